// The summary of a draw's plays and the global check over it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include "core/CartelleDati.h"
#include "core/Numerici.h"
#include "core/TRegistroMessaggi.h"
#include "core/TmmPrinter.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TEditNum.h"
#include "printing/GiocateDiProva.h"
#include "printing/SupportoSpoglio.h"
#include "printing/TArchivioGiocate.h"
#include "printing/windows/EsecuzioneModale.h"
#include "printing/windows/TFormSpoglioGlobale.h"
#include "printing/windows/TFormVisGiocate.h"
#include "printing/windows/ProvaEstrazioniScritte.h"
#include "support/StampaInUso.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"

using namespace supporto_spoglio;

namespace {

class FinestreGiocate : public ::testing::Test {
protected:
    TRegistroMessaggi messaggi;
    void SetUp() override { ASSERT_TRUE(SalvaGiocateDelConcorso5()); }
    void TearDown() override { ImpostaEsecutoreModale({}); }
    static QString Testo(QTableWidget* t, int r, int c) {
        const QTableWidgetItem* i = t->item(r, c);
        return i ? i->text() : QString();
    }
};

}  // namespace

TEST_F(FinestreGiocate, SummaryArrowsAndDeletion) {
    TFormVisGiocate f;
    f.PanelConcorso->setText("5");  // as a restored snapshot
    f.show();
    EXPECT_EQ(Testo(f.GridRiepilogo, 0, 1), "             1");
    EXPECT_EQ(Testo(f.GridRiepilogo, 1, 1), "             1");
    EXPECT_EQ(Testo(f.GridRiepilogo, 3, 1), "             8");
    EXPECT_EQ(Testo(f.GridRiepilogo, 4, 1),
              (QString::fromUtf8("€ ") + FormattaImporto((2 + 45 + 8 * 280) * CostoDiUnaColonna(6))).rightJustified(14));
    EXPECT_EQ(Testo(f.GridSistemi, 0, 0), "   46");
    EXPECT_EQ(Testo(f.GridSistemi, 0, 1), "     40");
    EXPECT_EQ(f.Scroll->maximum(), 1);

    // The global check of the same plays.
    bool aperta = false;
    ImpostaEsecutoreModale([&](QDialog& d) {
        auto& g = static_cast<TFormSpoglioGlobale&>(d);
        d.show();
        aperta = true;
        EXPECT_EQ(g.LabelRiepilogo->text(), QString::fromUtf8("Riepilogo delle vincite del concorso Nº 5"));
        g.CombVinc->ImpostaCombinazione(Comb({1, 2, 3, 4, 5, 6}));
        g.Jolly->ImpostaCombinazione(Comb({9}));
        g.BtnCalcola->click();
        EXPECT_EQ(Testo(g.TabGenvinc, 0, 2), "  1");  // the slip's six
        EXPECT_EQ(Testo(g.TabGenvinc, 0, 3), "  1");  // and its five with the Jolly
        EXPECT_EQ(Testo(g.TabGenvinc, 3, 2), "  320");  // 8 x 40 whole columns with the six
        EXPECT_EQ(Testo(g.TabGenvinc, 4, 1), StringaSpazi(20) + "10");
        EXPECT_EQ(Testo(g.GridSistVinc, 0, 4), "40");
        // Every header and count whole, every column in view.
        QApplication::processEvents();
        EXPECT_EQ(testsupport::TestiTagliati(g), "");
        for (QTableWidget* t : {g.TabGenvinc, g.GridSistVinc}) EXPECT_EQ(testsupport::ColonneFuoriVista(*t), "");
        QPdfWriter pdf(testsupport::NuovaCartella() + "/g.pdf");
        pdf.setPageSize(QPageSize(QPageSize::A4));
        TmmPrinter st(pdf);
        EXPECT_TRUE(st.InizioStampa());
        g.Stampa(st);
        EXPECT_TRUE(st.FineStampa());
        EXPECT_EQ(st.StampanteAnteprima().NumeroPagine(), 2);
        return 0;
    });
    f.BtnSpoglio->click();
    EXPECT_TRUE(aperta);

    f.BtnAzzeraConc->click();
    EXPECT_EQ(Testo(f.GridRiepilogo, 0, 1), "             0");
    EXPECT_EQ(Testo(f.GridRiepilogo, 4, 1), (QString::fromUtf8("€ ") + FormattaImporto(0.0)).rightJustified(14));
    EXPECT_TRUE(Testo(f.GridSistemi, 0, 0).isEmpty());

    f.PanelConcorso->setText("1");
    f.BtnPrec->click();
    EXPECT_EQ(f.Concorso(), 1);
    f.VaiAlConcorso(TFormVisGiocate::UltimoConcorso);
    f.BtnSucc->click();
    EXPECT_EQ(f.Concorso(), TFormVisGiocate::UltimoConcorso);
    f.BtnPrec->click();
    EXPECT_EQ(f.Concorso(), TFormVisGiocate::UltimoConcorso - 1);
}

// The global check of every kind of typed draw, against the plays counted one
// by one: an empty box is no number and an empty Jolly box no Jolly; a real
// Jolly among the six is refused and the tables keep what they showed.
TEST_F(FinestreGiocate, GlobalCheckOfEveryKindOfTypedDraw) {
    const std::vector<T_Colonna> schedina = {Colonna({1, 2, 3, 4, 5, 6}), Colonna({1, 2, 3, 4, 5, 9})};
    std::vector<T_Colonna> sistemi;
    for (int s = 0; s < 8; ++s)
        for (int i = 0; i < 40; ++i) sistemi.push_back(Colonna({1, 2, 3, 4, 5, 6, 10 + i}));
    TFormVisGiocate f;
    f.PanelConcorso->setText("5");
    f.show();
    bool aperta = false;
    ImpostaEsecutoreModale([&](QDialog& d) {
        auto& g = static_cast<TFormSpoglioGlobale&>(d);
        d.show();
        aperta = true;
        // The slip's and the systems' rows, from the third column: 6, 5+1, 5, 4, 3.
        const auto righe = [&] {
            QStringList t;
            for (int r : {0, 3})
                for (int c = 2; c < 7; ++c) t << Testo(g.TabGenvinc, r, c).trimmed();
            return t;
        };
        ProvaEstrazioniScritte(*g.CombVinc, *g.Jolly, *g.BtnCalcola, messaggi, righe, [&](const TEstrazioneScritta& e) {
            return TestiCategorie(CategorieColonneIntere(schedina, e), {6, 7, 5, 4, 3}) +
                   TestiCategorie(CategorieColonneIntere(sistemi, e), {6, 7, 5, 4, 3});
        });
        return 0;
    });
    f.BtnSpoglio->click();
    EXPECT_TRUE(aperta);
}

// The summary of the draw's plays and its global check, each printed by its
// "Stampa" on the paper of the page set-up, whatever paper the queue the
// print dialog shows starts with.
TEST_F(FinestreGiocate, OgniStampaSullaCartaImpostata) {
    RICHIEDE_CODA_LETTERA();
    const struct {
        const char* finestra;
        std::function<void(TFormVisGiocate&)> stampa;
    } casi[] = {
        {"Giocate", [](TFormVisGiocate& f) { f.BtnStampa->click(); }},
        {"Spoglio globale",
         [](TFormVisGiocate& f) {
             ImpostaEsecutoreModale([](QDialog& d) {
                 auto& g = static_cast<TFormSpoglioGlobale&>(d);
                 d.show();
                 g.CombVinc->ImpostaCombinazione(Comb({1, 2, 3, 4, 5, 6}));
                 g.Jolly->ImpostaCombinazione(Comb({9}));
                 g.BtnCalcola->click();
                 g.BtnStampa->click();
                 return 0;
             });
             f.BtnSpoglio->click();
             ImpostaEsecutoreModale({});
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        testsupport::VerificaCartaDopoIlDialogo("612 x 792", "792 x 612", [&] {
            TRegistroMessaggi stampa;
            TFormVisGiocate f;
            f.PanelConcorso->setText("5");
            f.show();
            c.stampa(f);
            return stampa.Testi();
        });
    }
}
