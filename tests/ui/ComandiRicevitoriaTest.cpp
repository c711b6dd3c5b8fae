// The shop's commands of the main window open their windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TRegistroMessaggi.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TGraphNumSelector.h"
#include "printing/windows/TFormPartecipanti.h"
#include "printing/windows/TFormStampaBollette.h"
#include "support/TestSupport.h"
#include "system/Matrici.h"
#include "system/windows/TFrmRidottiImmediati.h"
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
        // The main window lives in an inner block, so it is destroyed before the current system
        // and the global managers are taken down.
        auto w = std::make_unique<TFormPrincipale>();
        ImpostaFinestraPrincipale(w.get());
        w->show();
        QString aperta;
        // Takes the place of the modal execution: the window is shown, pending events are
        // processed, its class name is noted and Rejected is returned at once, so no trigger waits
        // for a user.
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
            {"Stampe/Prospetto", "TFormStampaProspetto"},
            {"Ricevitoria/Sistemi Automatici", "TFrmSistAutomatici"},
        };
        for (const auto& [comando, finestra] : casi) {
            SCOPED_TRACE(comando);
            // Without this, a command that opens nothing could pass on the name left by the one
            // before it.
            aperta.clear();
            QAction* a = w->Azione(QString::fromUtf8(comando));
            ASSERT_NE(a, nullptr);
            ASSERT_TRUE(a->isEnabled());
            a->trigger();
            EXPECT_EQ(aperta, QString::fromUtf8(finestra));
        }
        EXPECT_FALSE(SistemaCorrente->Modificato);  // nothing changed in the participants
        // The executor refers to the local aperta, so it is replaced with an empty one before the
        // block ends.
        ImpostaEsecutoreModale({});
        ImpostaFinestraPrincipale(nullptr);
    }
    DistruggiSistemaCorrente();
    DistruggiGestoriGlobali();
    FinalizzaProgramma();
    // This global outlives the test, so it is set to 6 for the tests that run after it in the same
    // process.
    NumeriPerColonna = 6;
}

TEST(ComandiRicevitoria, ReadyMadeProspectOpensOverAHiddenSlipWindow) {
    TRegistroMessaggi messaggi;
    ASSERT_TRUE(InizializzaProgramma());
    CreaGestoriGlobali();
    CreaSistemaCorrente();
    {
        auto w = std::make_unique<TFormPrincipale>();  // registers the print windows
        ImpostaFinestraPrincipale(w.get());
        const QString cartella = testsupport::NuovaCartella();
        T_GestoreListaColonne m;
        // The two columns use the numbers 1 to 10 between them, as many as the ten numbers
        // selected below; the last two places of each stay at zero.
        m.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
        m.AggiungiColonna(T_Colonna{1, 2, 7, 8, 9, 10, 0, 0});
        // The matrix has to be on disk, in the folder handed to the window, before the prospect is
        // asked for.
        ASSERT_TRUE(m.SalvaSuFile(cartella + "/" + NomeMatrice(10, 0, 3, 6, 5, 1)));
        TFrmRidottiImmediati f(nullptr, w.get(), cartella);
        f.Pagine->setCurrentIndex(1);
        TCombinazione pro;
        pro.ImpostaDaByte({11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
        f.NumSelectorPro->ImpostaSelezionati(pro);
        QString aperta;
        // A count is never negative, so -1 shows that the executor did not run.
        int64_t colonne = -1;
        bool bolletteNascoste = false;
        // The state is read here because it lasts only while the prospect is open: the current
        // system holds 2 columns now and 0 after StampaProspetto returns. The dialog itself is not
        // shown.
        ImpostaEsecutoreModale([&](QDialog& d) {
            aperta = QString::fromUtf8(d.metaObject()->className());
            colonne = SistemaCorrente->Colonne->NumeroDiColonne();
            // The flag starts false and is set only on finding a slip window that is not visible,
            // so a true result proves both that the window exists and that it is hidden.
            for (QWidget* x : QApplication::topLevelWidgets())
                if (qobject_cast<TFormStampaBollette*>(x)) bolletteNascoste = !x->isVisible();
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(f.StampaProspetto());
        ImpostaEsecutoreModale({});
        EXPECT_EQ(aperta, "TFormStampaProspetto");
        EXPECT_EQ(colonne, 2);
        EXPECT_TRUE(bolletteNascoste);
        EXPECT_EQ(SistemaCorrente->Colonne->NumeroDiColonne(), 0);
        // The slip window must be destroyed by now, not just hidden, so no top-level widget may be
        // of its class.
        for (QWidget* x : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TFormStampaBollette*>(x), nullptr);
        ImpostaFinestraPrincipale(nullptr);
    }
    DistruggiSistemaCorrente();
    DistruggiGestoriGlobali();
    FinalizzaProgramma();
    NumeriPerColonna = 6;
}
