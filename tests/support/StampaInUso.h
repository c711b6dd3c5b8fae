// A window's print on the printer in use, for the window tests: on the PDF
// writer its file is written and nothing told; on a queue that refuses the
// job nothing is written and the refusal is told. stampa makes the window,
// presses its print command and gives back the messages told. Without the
// tests' own print system the queue's half cannot run: the case is then
// skipped, with the reason, after the writer's half.
//
// VerificaCartaDopoIlDialogo: the paper of the page set-up kept through a
// window's print dialog, read on the pages printed.
#pragma once
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "core/LavoroPdf.h"
#include "core/Stampanti.h"
#include "core/windows/AnteprimaStampa.h"
#include "core/windows/Stampanti.h"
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

// The paper and orientation chosen in a page set-up (Qt's page widget, in the
// page set-up dialog or in the print dialog's properties): false when the
// widget does not offer them.
inline bool ScegliCarta(QWidget& pagina, QPageSize::PageSizeId carta, QPageLayout::Orientation verso) {
    auto* carte = pagina.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* radio = pagina.findChild<QRadioButton*>(verso == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                                  : QStringLiteral("portrait"));
    if (!carte || !radio) return false;
    int i = 0;
    while (i < carte->count() && qvariant_cast<QPageSize>(carte->itemData(i)).id() != carta) ++i;
    if (i == carte->count()) return false;
    carte->setCurrentIndex(i);
    if (!radio->isChecked()) radio->click();
    return true;
}

// The paper a page widget shows, in points as pdfinfo gives it ("792 x 612").
inline QString CartaMostrata(QWidget& pagina) {
    auto* carte = pagina.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* orizzontale = pagina.findChild<QRadioButton*>(QStringLiteral("landscape"));
    if (!carte || !orizzontale) return {};
    QSizeF s = qvariant_cast<QPageSize>(carte->currentData()).size(QPageSize::Point);
    if (orizzontale->isChecked()) s.transpose();
    return QStringLiteral("%1 x %2").arg(qRound(s.width())).arg(qRound(s.height()));
}

// The page the printer in use is set to, in the same points.
inline QString CartaInUso() {
    const QSizeF s = StampanteSelezionata().pageLayout().fullRect(QPageLayout::Point).size();
    return QStringLiteral("%1 x %2").arg(qRound(s.width())).arg(qRound(s.height()));
}

// The page set-up of the printer in use (ProprietaStampante), as the player makes it.
inline void ImpostaCarta(QPageSize::PageSizeId carta, QPageLayout::Orientation verso) {
    TUtenteDiStampa utente;
    utente.Scelte = [&](QDialog& d) { EXPECT_TRUE(ScegliCarta(d, carta, verso)); };
    EXPECT_TRUE(ProprietaStampante(nullptr));
    EXPECT_EQ(utente.dialoghi, 1);
}

// The printer in use and its page, put back as the case ends.
struct TStampanteInUsoRimessa {
    const QString nome = NomeStampanteSelezionata();
    const QPageLayout pagina = StampanteSelezionata().pageLayout();
    ~TStampanteInUsoRimessa() {
        EXPECT_TRUE(SelezionaStampante(nome));
        StampanteSelezionata().setPageLayout(pagina);
    }
};

// The queue of the tests' print system that offers letter paper besides A4.
inline const QString CodaLettera = QStringLiteral("BrivastoTabella");
inline QString FileCodaLettera() { return qEnvironmentVariable("BRIVASTO_CUPS_USCITA") + "/tabella.pdf"; }

#define RICHIEDE_CODA_LETTERA()                                                                        \
    RICHIEDE_CODE_DI_PROVA();                                                                          \
    if (!QPrinterInfo::availablePrinterNames().contains(testsupport::CodaLettera))                     \
        GTEST_SKIP() << "the print system of the tests has no queue BrivastoTabella (scripts/cups-privato)"; \
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "pdfinfo is not installed"

// One print of stampa (its window made and its print command pressed, the
// messages told given back), its print dialog confirmed after scelte: the
// page printed, on the queue CodaLettera or on the PDF writer.
inline QString PaginaStampata(const std::function<QStringList()>& stampa,
                              const std::function<void(QDialog&)>& scelte = {}) {
    QFile::remove(FileCodaLettera());
    const QString pdf = NuovaCartella() + "/stampa.pdf";
    ImpostaFileStampaPdf(pdf);
    QStringList testi;
    {
        TUtenteDiStampa utente;
        utente.Scelte = scelte;
        testi = stampa();
        EXPECT_GE(utente.dialoghi, 1);
    }
    ImpostaFileStampaPdf(QString());
    EXPECT_EQ(testi.join("; ").toStdString(), "");
    QString file = pdf;
    if (!PdfCompleto(LeggiFile(pdf))) {
        file = FileCodaLettera();
        if (!AttendiFileDellaCoda(file)) return QStringLiteral("nothing printed");
    }
    return FormatoPrimaPagina(file);
}

// The paper of the page set-up, letter landscape, kept through stampa's print
// dialog: with the queue CodaLettera in use; with the PDF writer in use and
// the queue picked in the dialog; then on the PDF writer again. Each print
// comes out on the queue's sheet sullaCoda or on the writer's page nelFile
// (pdfinfo's points: "612 x 792" and "792 x 612" for the printer's own page,
// the queue turning a landscape page on its sheet) and leaves the printer in
// use on letter landscape.
inline void VerificaCartaDopoIlDialogo(const QString& sullaCoda, const QString& nelFile,
                                       const std::function<QStringList()>& stampa) {
    const TStampanteInUsoRimessa rimessa;
    const auto scegliCoda = [](QDialog& d) {
        auto* stampanti = d.findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(stampanti, nullptr);
        ASSERT_GE(stampanti->findText(CodaLettera), 0);
        stampanti->setCurrentIndex(stampanti->findText(CodaLettera));
    };
    const struct {
        const char* caso;
        QString inUso;
        bool impostaCarta, scegliCoda;
    } strade[] = {
        {"the queue in use", CodaLettera, true, false},
        {"the writer in use, the queue picked", NomeStampantePdf, true, true},
        {"the writer in use, after the queue", NomeStampantePdf, false, false},
    };
    for (const auto& s : strade) {
        SCOPED_TRACE(s.caso);
        if (s.impostaCarta) {
            ASSERT_TRUE(SelezionaStampante(s.inUso));
            ImpostaCarta(QPageSize::Letter, QPageLayout::Landscape);
            ASSERT_EQ(CartaInUso().toStdString(), "792 x 612");
        }
        const bool coda = s.inUso != NomeStampantePdf || s.scegliCoda;
        EXPECT_EQ(PaginaStampata(stampa, s.scegliCoda ? std::function<void(QDialog&)>(scegliCoda) : nullptr)
                      .toStdString(),
                  (coda ? sullaCoda : nelFile).toStdString());
        EXPECT_EQ(NomeStampanteSelezionata(), s.inUso);
        EXPECT_EQ(CartaInUso().toStdString(), "792 x 612");
    }
}

// caso run with the queue CodaLettera in use, then with the PDF writer, each
// set to letter landscape in the page set-up first.
inline void SuCodaESuFileConCartaLettera(const std::function<void(const QString& inUso)>& caso) {
    const TStampanteInUsoRimessa rimessa;
    for (const QString& inUso : {CodaLettera, NomeStampantePdf}) {
        SCOPED_TRACE(inUso.toStdString());
        ASSERT_TRUE(SelezionaStampante(inUso));
        ImpostaCarta(QPageSize::Letter, QPageLayout::Landscape);
        caso(inUso);
    }
}

}  // namespace testsupport
