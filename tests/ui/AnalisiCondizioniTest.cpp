// An editor's "Archivio" and "Analisi" open the trend and the columnar
// windows over the editor's pending table, and the buttons of both work.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "conditions/SupportoArchivio.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Globali.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TGrafico.h"
#include "statistics/TGestoreGrDati.h"
#include "statistics/windows/FinestreAnalisiCondizione.h"
#include "statistics/windows/TabellaBande.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"
#include "ui/EditoriCondizioni.h"
#include "ui/TFormPrincipale.h"

void RegistraComandiAnalisiCondizioni();

namespace {
struct TAvvio {
    TRegistroMessaggi messaggi;
    TAvvio() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
    }
    ~TAvvio() {
        ImpostaEsecuzioneEditori({});
        ImpostaEsecutoreModale({});
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
        NumeriPerColonna = 6;
    }
};
}  // namespace

TEST(AnalisiCondizioni, ArchivioEAnalisiDaUnEditore) {
    TAvvio avvio;
    TFormPrincipale w;
    ImpostaFinestraPrincipale(&w);
    RegistraComandiAnalisiCondizioni();
    // Even counts 3, 2, 6, 3 over four draws.
    TArchivioDiProva archivio({{2, 4, 6, 7, 9, 11}, {2, 4, 5, 7, 9, 11}, {2, 4, 6, 8, 10, 12}, {2, 4, 6, 7, 9, 11}});
    TCombinazione pronostico;
    for (int i = 1; i <= 8; ++i) pronostico.AggiungiNumeri({uint8_t(i)});
    SistemaCorrente->Pronostico.Copia(pronostico);
    w.ImpostaTutto();

    QStringList viste;
    int archivioInPercento = -1;
    ImpostaEsecutoreModale([&](QDialog& d) {
        d.show();
        if (auto* a = dynamic_cast<TFrmArchivio*>(&d)) {
            viste << a->windowTitle();
            archivioInPercento = int(a->Chart->Barre()[3].Valore);  // 3 even numbers: 2 of 4 draws
            QTest::mouseClick(a->SpeedValori, Qt::LeftButton);
            EXPECT_EQ(a->GridFreq->Modello->Cella(3, 2), "       2");
            QTest::mouseClick(a->SpeedTabella, Qt::LeftButton);
            EXPECT_TRUE(a->GridFreq->isVisible());
            QTest::mouseClick(a->PulsantiSerie[1], Qt::LeftButton);
            EXPECT_EQ(a->SerieSelezionata(), 2);
        } else if (auto* c = dynamic_cast<TFrmAnalisiCf*>(&d)) {
            viste << c->windowTitle();
            EXPECT_EQ(c->GrDati->ColonneAnalizzate, 28);
            QTest::mouseClick(c->SpeedGlobale, Qt::LeftButton);
            EXPECT_TRUE(c->VistaGlobale->isVisible());
            // Only the pending "3 even" accepted: 3-even columns of 1..8 are 16 of 28.
            EXPECT_NEAR(c->CF, 12.0 / 28.0 * 100.0, 1e-9);
            EXPECT_NEAR(c->FS, 50.0, 1e-9);
            QTest::mouseClick(c->SpeedTabella, Qt::LeftButton);
            EXPECT_TRUE(c->SpeedSingola->isChecked());
        }
        d.accept();
        return int(QDialog::Accepted);
    });
    bool aperta = false;
    ImpostaEsecuzioneEditori([&](QDialog& d) {
        aperta = true;
        d.show();
        auto* pt = d.findChild<TGraphpt*>("PtPari");
        EXPECT_NE(pt, nullptr);
        if (pt) QTest::mouseClick(pt, Qt::LeftButton, {}, pt->RettangoloBox(3).center());
        auto* archivioBtn = d.findChild<QPushButton*>("ArchivioBtn");
        auto* analisiBtn = d.findChild<QPushButton*>("AnalisiBtn");
        EXPECT_TRUE(archivioBtn && archivioBtn->isEnabled());
        EXPECT_TRUE(analisiBtn && analisiBtn->isEnabled());
        if (archivioBtn) archivioBtn->click();
        if (analisiBtn) analisiBtn->click();
        d.reject();
        return int(QDialog::Rejected);
    });
    QAction* a = w.Azione("Condizioni/Pari e Dispari");
    ASSERT_NE(a, nullptr);
    a->trigger();
    EXPECT_TRUE(aperta);
    EXPECT_EQ(viste, QStringList({"Analisi Statistica dei Pari e Dispari", "Analisi dei Pari e Dispari"}));
    EXPECT_EQ(archivioInPercento, 50);
    ImpostaFinestraPrincipale(nullptr);
}
