// The main window's commands of the checks: each is enabled and opens its window.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QTest>

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TRegistroMessaggi.h"
#include "printing/windows/EsecuzioneModale.h"
#include "printing/windows/TFormSpoglioMultiplo.h"
#include "printing/windows/TFormSpoglioStorico.h"
#include "printing/windows/TFrmSpoglio.h"
#include "support/AvvioProgramma.h"
#include "support/TestSupport.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"
#include "ui/TFormPrincipale.h"

namespace {

// Fixture that puts a four-draw archive in place of the global one and builds the main window over
// it. The message register is declared before the start-up object, so it exists while the managers
// start and is destroyed after them.
class ComandiSpoglio : public ::testing::Test {
protected:
    TRegistroMessaggi messaggi;
    TAvvioGestori avvio;
    TArchivio archivio;
    TArchivio* prima = nullptr;
    std::unique_ptr<TFormPrincipale> w;

    void SetUp() override {
        // Draw i holds 1 + i and the five fixed numbers 11 to 51; the dates run from 2 to 8
        // January in steps of two days.
        for (int i = 0; i < 4; ++i) {
            TEstrazione e(TEstrazione::SenzaData{});
            e.Data = QDate(2024, 1, 2 + 2 * i);
            e.Numero = uint8_t(i + 1);
            const uint8_t n[6] = {uint8_t(1 + i), 11, 21, 31, 41, 51};
            e.ImpostaNumeri(n);
            e.NumCompl = 61;
            archivio.Estrazioni.push_back(e);
        }
        prima = ArchivioEstrazioni;
        ArchivioEstrazioni = &archivio;
        ConcorsoSpoglio = -1;
        // The window is built after the global pointer is switched, so what it reads through
        // ArchivioEstrazioni is the four draws above.
        w = std::make_unique<TFormPrincipale>();
        ImpostaFinestraPrincipale(w.get());
        w->show();
    }
    void TearDown() override {
        ImpostaEsecutoreModale({});
        ImpostaSceltaFile({});
        ImpostaFinestraPrincipale(nullptr);
        // The window goes first, while ArchivioEstrazioni still points to the test's archive; the
        // earlier pointer comes back afterwards.
        w.reset();
        ArchivioEstrazioni = prima;
        ConcorsoSpoglio = -1;
    }
    // Triggers the command; returns the window it showed (its class name).
    QString Apri(const char* nome, const std::function<void(QDialog&)>& guarda = {}) {
        QString aperta;
        // The lambda refers to locals of this call. Each call installs its own executor before
        // triggering, and TearDown removes the last one.
        ImpostaEsecutoreModale([&](QDialog& d) {
            aperta = d.metaObject()->className();
            d.show();
            if (guarda) guarda(d);
            d.close();
            return 0;
        });
        QAction* a = w->Azione(QString::fromUtf8(nome));
        // An unknown path gives the same answer as a disabled command. A command that runs without
        // showing a window gives an empty string instead.
        if (!a || !a->isEnabled()) return "disabled";
        a->trigger();
        return aperta;
    }
};

}  // namespace

TEST_F(ComandiSpoglio, EveryCommandIsEnabledAndOpensItsWindow) {
    // Without columns the memory commands wait for a development.
    EXPECT_EQ(Apri("Combinazioni/Spoglio/Da Memoria"), "disabled");
    // The columns start with 1, 2 and 3 and share 11 to 51 with the draws. The last draw starts
    // with 4, so all three columns score exactly five on it: that is the 3 expected in Ris[5].
    for (int i = 0; i < 3; ++i)
        SistemaCorrente->Colonne->AggiungiColonna(T_Colonna{uint8_t(1 + i), 11, 21, 31, 41, 51, 0, 0});
    w->AggiornaAbilitazioni();

    // F7 opens the check on the last draw, with the system's columns.
    EXPECT_EQ(w->Azione("Combinazioni/Spoglio/Da Memoria")->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(Apri("Combinazioni/Spoglio/Da Memoria",
                   [](QDialog& d) {
                       auto& f = static_cast<TFrmSpoglio&>(d);
                       // The index counts from 0, so 3 is the last of the four draws.
                       EXPECT_EQ(ConcorsoSpoglio, 3);
                       EXPECT_EQ(f.Colonne.NumeroDiColonne(), 3);
                       EXPECT_TRUE(f.SpoglioEffettuato);
                       EXPECT_EQ(f.Ris[5], 3);
                   }),
              "TFrmSpoglio");

    const QString file = testsupport::NuovaCartella() + "/c.Cmb";
    ASSERT_TRUE(SistemaCorrente->Colonne->SalvaSuFile(file));
    // The file choice is answered with the file just saved, whatever the flag, so the "Da File"
    // commands below run without a dialog.
    ImpostaSceltaFile([&](bool) { return file; });
    EXPECT_EQ(Apri("Combinazioni/Spoglio/Da File"), "TFrmSpoglio");
    EXPECT_EQ(Apri("Combinazioni/Visualizzazione/Da Memoria"), "TFormVisualizzaComb");
    EXPECT_EQ(Apri("Combinazioni/Visualizzazione/Da File"), "TFormVisualizzaComb");
    EXPECT_EQ(Apri("Combinazioni/Spoglio Storico/Da Memoria",
                   [](QDialog& d) { EXPECT_EQ(static_cast<TFormSpoglioStorico&>(d).ConcorsiUtili, 4); }),
              "TFormSpoglioStorico");
    EXPECT_EQ(Apri("Combinazioni/Spoglio Storico/Da File"), "TFormSpoglioStorico");
    EXPECT_EQ(Apri("Combinazioni/Spoglio Multilplo"), "TFormSpoglioMultiplo");
    EXPECT_EQ(Apri("Ricevitoria/Archivio Giocate"), "TFormVisGiocate");
    // No command may have left a message; on failure the texts are printed joined by a bar.
    EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
}
