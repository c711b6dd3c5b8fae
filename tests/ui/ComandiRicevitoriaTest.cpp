// The shop's commands of the main window open their windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TRegistroMessaggi.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/EsecuzioneModale.h"
#include "printing/windows/TFormPartecipanti.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"
#include "system/windows/TFormGeneraSchedine.h"
#include "ui/TFormPrincipale.h"

TEST(ComandiRicevitoria, EachCommandIsEnabledAndOpensItsWindow) {
    TRegistroMessaggi messaggi;
    ASSERT_TRUE(InizializzaProgramma());
    CreaGestoriGlobali();
    CreaSistemaCorrente();
    {
        auto w = std::make_unique<TFormPrincipale>();
        ImpostaFinestraPrincipale(w.get());
        w->show();
        QString aperta;
        ImpostaEsecutoreModale([&](QDialog& d) {
            d.show();
            QApplication::processEvents();
            aperta = QString::fromUtf8(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        const std::pair<const char*, const char*> casi[] = {
            {"Sistemi/Partecipanti", "TFormPartecipanti"},
            {"Ricevitoria/Dati Ricevitoria", "TFormDatiRicevitoria"},
            {"Ricevitoria/Schedine Automatiche", "TFormGeneraSchedine"},
            {"Ricevitoria/Ridotti Immediati", "TFrmRidottiImmediati"},
            {"Ricevitoria/Sistemi Automatici", "TFrmSistAutomatici"},
        };
        for (const auto& [comando, finestra] : casi) {
            SCOPED_TRACE(comando);
            aperta.clear();
            QAction* a = w->Azione(QString::fromUtf8(comando));
            ASSERT_NE(a, nullptr);
            ASSERT_TRUE(a->isEnabled());
            a->trigger();
            EXPECT_EQ(aperta, QString::fromUtf8(finestra));
        }
        EXPECT_FALSE(SistemaCorrente->Modificato);  // nothing changed in the participants
        ImpostaEsecutoreModale({});
        ImpostaFinestraPrincipale(nullptr);
    }
    DistruggiSistemaCorrente();
    DistruggiGestoriGlobali();
    FinalizzaProgramma();
    NumeriPerColonna = 6;
}
