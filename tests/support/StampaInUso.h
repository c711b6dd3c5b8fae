// A window's print on the printer in use, for the window tests: on the PDF
// writer its file is written and nothing told; on a queue that refuses the
// job nothing is written and the refusal is told. stampa makes the window,
// presses its print command and gives back the messages told. Without the
// tests' own print system the queue's half cannot run: the case is then
// skipped, with the reason, after the writer's half.
#pragma once
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "core/LavoroPdf.h"
#include "core/Stampanti.h"
#include "support/CodeDiProva.h"
#include "support/TestSupport.h"
#include "support/UtenteDiStampa.h"

namespace testsupport {

inline void VerificaStampaSullaStampanteInUso(const QString& rifiutata, int dialoghi, int anteprime,
                                              const std::function<QStringList()>& stampa) {
    const QString prima = NomeStampanteSelezionata();
    const bool code = CodeDiProvaPronte();
    for (const bool pdf : {true, false}) {
        if (!pdf && !code) break;
        const QString nome = pdf ? NomeStampantePdf : QStringLiteral("BrivastoRifiuta");
        SCOPED_TRACE(nome.toStdString());
        const QString file = NuovaCartella() + "/stampa.pdf";
        ImpostaFileStampaPdf(file);
        ASSERT_TRUE(SelezionaStampante(nome));
        QStringList testi;
        {
            TUtenteDiStampa utente;
            testi = stampa();
            EXPECT_EQ(utente.dialoghi, dialoghi);
            EXPECT_EQ(utente.anteprime, anteprime);
        }
        EXPECT_EQ(PdfCompleto(LeggiFile(file)), pdf);
        EXPECT_EQ(testi.join("; ").toStdString(), pdf ? std::string() : rifiutata.toStdString());
        EXPECT_EQ(NomeStampanteSelezionata(), nome);
    }
    ImpostaFileStampaPdf(QString());
    EXPECT_TRUE(SelezionaStampante(prima));
    RICHIEDE_CODE_DI_PROVA();
}

}  // namespace testsupport
