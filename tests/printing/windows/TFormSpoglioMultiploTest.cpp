// The multiple check over column and system files in test folders: the plays,
// the warnings, the current system left alone, the scroll and the print.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/TmmPrinter.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TEditNum.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "printing/SupportoSpoglio.h"
#include "printing/windows/EsecuzioneModale.h"
#include "printing/windows/ProvaEstrazioniScritte.h"
#include "printing/windows/TFormSpoglioMultiplo.h"
#include "support/AvvioProgramma.h"
#include "support/StampaInUso.h"
#include "support/TestSupport.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"

using namespace supporto_spoglio;

namespace {


class SpoglioMultiplo : public ::testing::Test {
protected:
    TRegistroMessaggi messaggi;
    TAvvioGestori avvio;
    QString colonne = testsupport::NuovaCartella(), sistemi = testsupport::NuovaCartella();

    void SetUp() override {
        TFormSpoglioMultiplo::CartellaColonne = colonne;
        TFormSpoglioMultiplo::CartellaSistemi = sistemi;
    }
    void TearDown() override {
        TFormSpoglioMultiplo::CartellaColonne.clear();
        TFormSpoglioMultiplo::CartellaSistemi.clear();
        ImpostaEsecutoreModale({});
    }
    static void ScriviColonne(const QString& nome, const std::vector<T_Colonna>& c) {
        T_GestoreListaColonne l;
        for (const T_Colonna& x : c) l.AggiungiColonna(x);
        ASSERT_TRUE(l.SalvaSuFile(nome));
    }
    // A system file of the current system, with or without its columns.
    void ScriviSistema(const QString& nome, bool conColonne) {
        T_Sistema& s = *SistemaCorrente;
        const QString prima = s.NomeFile;
        s.Colonne->Clear();
        if (conColonne) s.Colonne->AggiungiColonna(Colonna({1, 2, 3, 4, 5, 6}));
        ConfigurazioneProgramma->SalvaCombNelSistema = conColonne;
        s.NomeFile = nome;
        ASSERT_TRUE(s.Salva());
        s.NomeFile = prima;
        s.Colonne->Clear();
        ConfigurazioneProgramma->SalvaCombNelSistema = true;
    }
    static QString Testo(QTableWidget* t, int r, int c) {
        const QTableWidgetItem* i = t->item(r, c);
        return i ? i->text() : QString();
    }
};

}  // namespace

TEST_F(SpoglioMultiplo, ColumnFilesWholeColumnsAndScroll) {
    ScriviColonne(colonne + "/a.Cmb", {Colonna({1, 2, 3, 4, 5, 6, 7}), Colonna({1, 2, 3, 4, 5, 9})});
    ScriviColonne(colonne + "/b.cmb", {Colonna({1, 2, 3, 40, 50, 60})});
    QFile(colonne + "/vuoto.CMB").open(QIODevice::WriteOnly);
    QFile(colonne + "/altro.txt").open(QIODevice::WriteOnly);
    TFormSpoglioMultiplo f;
    f.RadioCol->setChecked(true);
    f.show();
    ASSERT_EQ(f.ListBox->count(), 3);  // any case of the extension
    f.BtnTutti->click();
    bool mostrata = false;
    ImpostaEsecutoreModale([&](QDialog& d) {
        auto& r = static_cast<TFormSpoglioMultiploRis&>(d);
        d.show();
        mostrata = true;
        EXPECT_TRUE(Testo(r.GridSist, 0, 0).isEmpty());  // nothing until "Esegui"
        r.CombVinc->ImpostaCombinazione(Comb({1, 2, 3, 4, 5, 6}));
        r.Jolly->ImpostaCombinazione(Comb({9}));
        r.BtnCalcola->click();
        EXPECT_EQ(Testo(r.GridSist, 0, 0), "a.Cmb");
        EXPECT_EQ(Testo(r.GridSist, 0, 1), " 2");
        EXPECT_EQ(Testo(r.GridSist, 0, 2), "1");  // the 7-number column in "6", once
        EXPECT_EQ(Testo(r.GridSist, 0, 3), "1");  // five and the Jolly
        EXPECT_EQ(Testo(r.GridSist, 1, 6), "1");  // b: three
        EXPECT_EQ(Testo(r.GridSist, 2, 1), " 0");
        EXPECT_TRUE(Testo(r.GridSist, 3, 0).isEmpty());
        EXPECT_EQ(Testo(r.GridTot, 0, 0), "Riepilogo delle vincite");
        EXPECT_EQ(Testo(r.GridTot, 0, 1), "1");
        EXPECT_EQ(r.Scroll->maximum(), 0);

        // An empty place ("0" or 99) and an empty Jolly box ("0", "*" or 99):
        // no Jolly, so both columns of a five.
        for (const auto& [posto, jolly] : {std::pair{"0", "0"}, {"0", "*"}, {"0", "99"}, {"99", "99"}, {"99", "0"}}) {
            SCOPED_TRACE(testing::Message() << posto << ", Jolly " << jolly);
            r.CombVinc->Caselle[5]->setText(posto);
            r.Jolly->Caselle[0]->setText(jolly);
            r.BtnCalcola->click();
            EXPECT_EQ(Testo(r.GridSist, 0, 2), "0");
            EXPECT_EQ(Testo(r.GridSist, 0, 3), "0");
            EXPECT_EQ(Testo(r.GridSist, 0, 4), "2");
        }

        // 13 plays: one step of the scroll bar.
        for (int i = 0; i < 10; ++i) {
            auto g = std::make_unique<TGiocataSistema>();
            g->Nome = QString("p%1").arg(i + 4);
            r.AG->ListaSistemi.push_back(std::move(g));
        }
        r.BtnCalcola->click();
        EXPECT_EQ(r.Scroll->maximum(), 1);
        r.Scroll->setValue(1);
        EXPECT_EQ(Testo(r.GridSist, 11, 0), "p13");
        EXPECT_EQ(Testo(r.GridSist, 0, 0), "b.cmb");
        return 0;
    });
    f.BtnSpoglio->click();
    EXPECT_TRUE(mostrata);
    EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
}

// Every kind of typed draw against a column file, counted one by one: an
// empty box is no number and an empty Jolly box no Jolly; a real Jolly among
// the six is refused and the table keeps what it showed.
TEST_F(SpoglioMultiplo, EveryKindOfTypedDraw) {
    const std::vector<T_Colonna> giocate = {Colonna({1, 2, 3, 4, 5, 6}),    Colonna({1, 2, 3, 4, 5, 9}),
                                            Colonna({1, 2, 3, 4, 6, 9}),    Colonna({2, 3, 4, 5, 6, 7}),
                                            Colonna({1, 2, 3, 4, 5, 6, 7}), Colonna({1, 3, 5, 6, 7, 8}),
                                            Colonna({10, 11, 12, 13, 14, 15})};
    ScriviColonne(colonne + "/a.Cmb", giocate);
    TFormSpoglioMultiplo f;
    f.RadioCol->setChecked(true);
    f.show();
    f.BtnTutti->click();
    bool mostrata = false;
    ImpostaEsecutoreModale([&](QDialog& d) {
        auto& r = static_cast<TFormSpoglioMultiploRis&>(d);
        d.show();
        mostrata = true;
        // The file's row, from the third column: 6, 5+1, 5, 4, 3, 2.
        const auto riga = [&] {
            QStringList t;
            for (int c = 2; c < 8; ++c) t << Testo(r.GridSist, 0, c).trimmed();
            return t;
        };
        ProvaEstrazioniScritte(*r.CombVinc, *r.Jolly, *r.BtnCalcola, messaggi, riga, [&](const TEstrazioneScritta& e) {
            return TestiCategorie(CategorieColonneIntere(giocate, e), {6, 7, 5, 4, 3, 2});
        });
        return 0;
    });
    f.BtnSpoglio->click();
    EXPECT_TRUE(mostrata);
}

TEST_F(SpoglioMultiplo, SystemFilesLeaveTheCurrentSystemAlone) {
    ScriviSistema(sistemi + "/con.Qst", true);
    ScriviSistema(sistemi + "/senza.qst", false);
    QFile guasto(sistemi + "/guasto.Qst");
    guasto.open(QIODevice::WriteOnly);
    guasto.write("xx");
    guasto.close();
    T_Sistema& s = *SistemaCorrente;
    s.Colonne->AggiungiColonna(Colonna({10, 20, 30, 40, 50, 60, 70}));
    avvio.stato.Lunghezza(7);
    s.Modificato = true;
    const T_GestoreCondizionamenti* gestore = GestoreCondizionamenti;

    TFormSpoglioMultiplo f;
    f.show();
    ASSERT_EQ(f.ListBox->count(), 3);
    f.BtnTutti->click();
    size_t giocate = 0;
    ImpostaEsecutoreModale([&](QDialog& d) {
        giocate = static_cast<TFormSpoglioMultiploRis&>(d).AG->ListaSistemi.size();
        return 0;
    });
    f.BtnSpoglio->click();
    EXPECT_EQ(giocate, 2u);  // the damaged file is left out
    EXPECT_EQ(messaggi.Testi(),
              QStringList({"Errore durante il caricamento del file guasto.Qst",
                           QString::fromUtf8("Attenzione. Uno o più sistemi selezionati non contengono colonne.")}));
    EXPECT_EQ(NumeriPerColonna, 7);
    EXPECT_TRUE(s.Modificato);
    EXPECT_EQ(s.Colonne->NumeroDiColonne(), 1);
    EXPECT_EQ(GestoreCondizionamenti, gestore);
}

namespace {
// The results window over n plays named s0, s1, ...
void ConGiocate(TFormSpoglioMultiploRis& r, int n) {
    r.AG = std::make_unique<TArchivioGiocate>(0);
    for (int i = 0; i < n; ++i) {
        auto g = std::make_unique<TGiocataSistema>();
        g->Nome = QString("s%1").arg(i);
        r.AG->ListaSistemi.push_back(std::move(g));
    }
}
}  // namespace

TEST_F(SpoglioMultiplo, FortySixPlaysPrintOnTwoPages) {
    TFormSpoglioMultiploRis r;
    ConGiocate(r, 46);
    QPdfWriter pdf(testsupport::NuovaCartella() + "/m.pdf");
    pdf.setPageSize(QPageSize(QPageSize::A4));
    TmmPrinter st(pdf);
    ASSERT_TRUE(st.InizioStampa());
    r.RigaStampaSpoglioMultiplo(st);
    ASSERT_TRUE(st.FineStampa());
    EXPECT_EQ(st.StampanteAnteprima().NumeroPagine(), 2);
}

// The results' "Stampa" on the paper of the page set-up, whatever paper the
// queue the print dialog shows starts with.
TEST_F(SpoglioMultiplo, LaStampaSullaCartaImpostata) {
    RICHIEDE_CODA_LETTERA();
    testsupport::VerificaCartaDopoIlDialogo("612 x 792", "792 x 612", [] {
        TRegistroMessaggi stampa;
        TFormSpoglioMultiploRis r;
        ConGiocate(r, 3);
        r.show();
        r.BtnStampa->click();
        return stampa.Testi();
    });
}
