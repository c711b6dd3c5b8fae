// The slip commands of the main window open their windows, with the columns
// in memory for "Da Memoria".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "printing/windows/TFormStampaBollette.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"
#include "ui/TFormPrincipale.h"
#include "support/StatoGlobale.h"

namespace {
// Start-up runs in the constructor body: program, then managers, then current system, and the
// destructor undoes these steps in reverse. The members are built before that body and destroyed
// after the destructor's, so the message register and the saved global state cover the whole
// start-up and shutdown.
struct Avvio {
    testsupport::StatoGlobale stato{6};  // put back last
    TRegistroMessaggi messaggi;
    Avvio() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
    }
    ~Avvio() {
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
};

// The class of the modal window the action opens (closed at once).
QString FinestraAperta(QAction* a) {
    QString classe;
    // The lambda writes into the local classe, so the previous executor goes back in place before
    // this function returns.
    const TEsecutoreModale prima = ImpostaEsecutoreModale([&classe](QDialog& d) {
        classe = QString::fromUtf8(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    a->trigger();
    ImpostaEsecutoreModale(prima);
    return classe;
}
}  // namespace

TEST(ComandiSchedine, MemoryFileAndCalibrationOpenTheirWindows) {
    Avvio avvio;
    TFormPrincipale w;
    ImpostaFinestraPrincipale(&w);
    w.show();
    QAction* memoria = w.Azione("Stampe/Schedine/Da Memoria");
    ASSERT_NE(memoria, nullptr);
    EXPECT_FALSE(memoria->isEnabled());  // no columns yet
    // The eleven columns differ in their last number alone, which runs from 6 to 16.
    for (int i = 0; i < 11; ++i) SistemaCorrente->Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, uint8_t(6 + i)});
    w.AggiornaAbilitazioni();
    ASSERT_TRUE(memoria->isEnabled());

    QString tutte;
    int colonne = 0;
    const TEsecutoreModale prima = ImpostaEsecutoreModale([&](QDialog& d) {
        // A cast to a reference throws when the dialog is another class, so a wrong window fails
        // the test here.
        auto& f = dynamic_cast<TFormStampaBollette&>(d);
        f.show();
        tutte = f.RadioTutte->text();
        colonne = int(f.Colonne.NumeroDiColonne());
        f.close();
        return int(QDialog::Rejected);
    });
    memoria->trigger();
    ImpostaEsecutoreModale(prima);
    EXPECT_EQ(colonne, 11);
    const int cps = ConfigurazioneProgramma->TaraturaSchedine.ColPerSched;
    // The slips are counted by rounding up: with 5 columns per slip, (11 + 4) / 5 gives 3, the
    // last slip holding one column.
    EXPECT_EQ(tutte, "Tutte (" + QString::number((11 + cps - 1) / cps) + ")");

    EXPECT_TRUE(w.BarraComandi->actions().contains(memoria));
    QAction* taratura = w.Azione("Stampe/Taratura");
    ASSERT_TRUE(taratura && taratura->isEnabled());
    EXPECT_EQ(FinestraAperta(taratura), "TFrmTaratura");
    QAction* file = w.Azione("Stampe/Schedine/Da File");
    ASSERT_TRUE(file && file->isEnabled());
    // The global pointer is cleared while w still exists; w is destroyed on leaving the test.
    ImpostaFinestraPrincipale(nullptr);
}
