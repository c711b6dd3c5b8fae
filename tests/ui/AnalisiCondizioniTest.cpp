// An editor's "Archivio" and "Analisi" open the trend and the columnar
// windows over the editor's pending table, and the buttons of both work.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include "conditions/SupportoArchivio.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Globali.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/TGrafico.h"
#include "statistics/TGestoreGrDati.h"
#include "statistics/windows/FinestreAnalisiCondizione.h"
#include "statistics/windows/TFormRendimentoCondizioni.h"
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

// "Rendimento delle Condizioni" from the main window: the yield run develops
// the system again once per table, and the developed columns, the status line
// and the commands on them are as before afterwards.
TEST(AnalisiCondizioni, RendimentoDalMenuLasciaLeColonne) {
    TAvvio avvio;
    TFormPrincipale w;
    ImpostaFinestraPrincipale(&w);
    RegistraComandiAnalisiCondizioni();
    TCombinazione pronostico;
    for (int i = 1; i <= 10; ++i) pronostico.AggiungiNumeri({uint8_t(i)});
    SistemaCorrente->Pronostico.Copia(pronostico);
    w.ImpostaTutto();
    ImpostaEsecuzioneEditori([&](QDialog& d) {
        d.show();
        auto* pt = d.findChild<TGraphpt*>("PtPari");
        EXPECT_NE(pt, nullptr);
        if (pt) QTest::mouseClick(pt, Qt::LeftButton, {}, pt->RettangoloBox(3).center());
        if (auto* ok = d.findChild<QPushButton*>("OKBtn")) ok->click();
        return d.result();
    });
    w.Azione("Condizioni/Pari e Dispari")->trigger();
    T_Sistema& s = *SistemaCorrente;
    ASSERT_TRUE(s.Sviluppa());
    const int64_t n = s.Colonne->NumeroDiColonne();
    ASSERT_EQ(n, 100);  // 3 even of 5 and 3 odd of 5: 10 x 10
    T_GestoreListaColonne prima;
    prima.Copia(*s.Colonne);
    w.AggiornaStatusLine();
    w.AggiornaAbilitazioni();
    s.Modificato = false;
    const QString stato = w.TestoPannello(3);
    ASSERT_TRUE(stato.contains("100"));
    const QStringList daMemoria = {"Combinazioni/Visualizzazione/Da Memoria", "Combinazioni/Spoglio/Da Memoria",
                                   "Stampe/Schedine/Da Memoria", "Combinazioni/Salva"};
    for (const QString& c : daMemoria) ASSERT_TRUE(w.Azione(c)->isEnabled()) << c.toStdString();

    int righe = -1;
    ImpostaEsecutoreModale([&](QDialog& d) {
        d.show();
        if (auto* f = dynamic_cast<TFormRendimentoCondizioni*>(&d)) righe = f->MemDataCond->rowCount();
        d.reject();
        return int(QDialog::Rejected);
    });
    w.Azione("Elaborazione/Rendimento delle Condizioni")->trigger();
    EXPECT_GT(righe, 0);
    ASSERT_EQ(s.Colonne->NumeroDiColonne(), n);
    for (int64_t i = 0; i < n; ++i) ASSERT_EQ((*s.Colonne)[i], prima[i]) << i;
    EXPECT_EQ(s.ColonneFinali, n);
    EXPECT_EQ(w.TestoPannello(3), stato);
    for (const QString& c : daMemoria) EXPECT_TRUE(w.Azione(c)->isEnabled()) << c.toStdString();
    EXPECT_FALSE(s.Modificato);
    ImpostaFinestraPrincipale(nullptr);
}
