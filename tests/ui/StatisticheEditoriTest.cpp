// What the condition editors' "Archivio" and "Analisi" hand the analysis
// routines: the values pending in the window reach the series, and the
// condition stays as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>

#include "SupportoEditori.h"
#include "conditions/SupportoArchivio.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Ritardi_IC.h"
#include "core/Numerici.h"
#include "core/TElementoFormazione.h"
#include "core/TFormazione.h"
#include "core/TGestoreFormazioni.h"
#include "statistics/AnalisiTipiCondizione.h"
#include "statistics/StatisticheCondizione.h"
#include "ui/EditoriLista.h"
#include "ui/TFormRitardiIC.h"
#include "ui/TFrmCombSpeciali.h"
#include "ui/TFrmSequela.h"

namespace {

// What a routine left in the holder, per window opened.
struct TRiportato {
    // True when the historical window was asked for, false for the columnar one. The fields are
    // copied out during the call, so a test can read them after the editor has closed.
    bool archivio;
    QString titolo;  // the statistics' title, or the columnar one
    QStringList etichette;
    bool intervalli;
    bool attivata;
    TStatoEditore editore;
    // This and the fields below keep their empty values when the series carries no table of
    // intervals.
    int numeroIntervalli = 0;
    double minimo = 0, massimo = 0;
    QChar lettera;
};

// Takes the place of the real statistics windows: a request is noted in Aperte, in the order of
// arrival, and nothing is shown. The tests can therefore click both buttons and afterwards compare
// what each one handed over.
class TFinestreRegistrate : public TFinestreStatistiche {
public:
    std::vector<TRiportato> Aperte;
    void MostraAndamentoStorico(TGestoreGrDati& d, T_Cond_Common&) override { Registra(d, true); }
    void MostraAnalisiColonnare(TGestoreGrDati& d, T_Cond_Common&) override { Registra(d, false); }

private:
    void Registra(const TGestoreGrDati& d, bool archivio) {
        TRiportato r{archivio, archivio ? d.TitoloStatistica : d.TitoloColonnare, d.Serie[1].Etichette,
                     d.Intervalli, d.Attivata, d.Editore, 0, 0, 0, QChar()};
        // The table is optional. When there is one, its first interval and its letter are kept,
        // enough for tests that fill in a single interval.
        if (const T_PunteggioInt_Common* t = d.Serie[1].TabellaIntervalli.get()) {
            r.numeroIntervalli = t->NumeroIntervalli;
            r.minimo = t->Intervalli[0].Minimo;
            r.massimo = t->Intervalli[0].Massimo;
            r.lettera = t->Lettera;
        }
        Aperte.push_back(r);
    }
};

// Swaps the global statistics windows for the recording ones for the length of a test. Tests click
// "Archivio" and "Analisi" in an editor opened through Apri, then look at finestre.Aperte once the
// editor is closed.
class StatisticheEditori : public TFinestraEditori {
protected:
    TFinestreRegistrate finestre;
    TFinestreStatistiche* installate = nullptr;
    void SetUp() override {
        Avvia(10);
        // Read before the recording windows are installed; afterwards it would return those, and
        // the former ones could not be put back.
        installate = FinestreStatistiche();
        RegistraAnalisiTipiCondizione();
        InstallaFinestreStatistiche(&finestre);
    }
    void TearDown() override {
        // finestre is a member and dies with the fixture, so the global must stop pointing to it
        // first.
        InstallaFinestreStatistiche(installate);
        TFinestraEditori::TearDown();
    }
    // Takes the column before the row, the reverse of setItem: Cella(g, 0, 1, t) writes the second
    // row of the first column. The table owns the new item and deletes the one it replaces.
    static void Cella(QTableWidget* g, int colonna, int riga, const QString& t) {
        g->setItem(riga, colonna, new QTableWidgetItem(t));
    }
};

// Fills in one interval, a letter and the opposite state on each page, asks for both analyses and
// then cancels. The records must show the pending values of the page in view, and the condition
// its old ones. The last part tries the upper bound of the delays.
TEST_F(StatisticheEditori, DelaysAndICHandOverThePageShownWithItsIntervals) {
    auto& c = dynamic_cast<T_Ritardi_IC&>(*GestoreCondizionamenti->Condizione(22));
    TArchivioDiProva archivio({{1, 2, 3, 4, 5, 6}, {2, 5, 40, 50, 60, 70}, {7, 8, 9, 10, 11, 12}});
    // Developing from the forecast: the bounds come from the delays and the IC.
    s().Sorgente.Provenienza = T_Sorgente::spPronostico;
    // The letters are indexes 2 and 3, that is C and D. They differ from each other and from the
    // stored A, so neither the stored letter nor the other page's can pass for the right one.
    struct Caso {
        int pagina;
        int lettera;
        const char *statistica, *colonnare;
    };
    const Caso casi[] = {
        {0, 2, "Analisi Statistica della Somma dei Ritardi", "Analisi Colonnare della Somma dei Ritardi"},
        {1, 3, "Analisi Statistica della Somma degli IC", "Analisi Colonnare Somma degli IC"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.pagina);
        const bool abilitata = c.Abilitata;
        finestre.Aperte.clear();
        QString minimo, massimo;
        Apri("Ritardi e IC", [&](QDialog& d) {
            auto& f = dynamic_cast<TFormRitardiIC&>(d);
            ASSERT_TRUE(f.ArchivioBtn->isEnabled());
            f.PageControl->setCurrentIndex(k.pagina);
            TFormRitardiIC::TPagina& p = k.pagina == 1 ? f.IC : f.Ritardi;
            // An interval inside the page's bounds: whole numbers for the delays.
            const double da = k.pagina == 1 ? f.MinIC : f.MinRit, a = k.pagina == 1 ? f.MaxIC : f.MaxRit;
            ASSERT_LT(da + 1, a);
            // For the IC the interval drops a quarter at each end: bounds 0 and 8 give 2 and 6.
            // For the delays it is rounded to whole numbers inside the bounds: 2.5 and 10.7 give 3
            // and 9. The texts are kept because the expected label is built from them.
            minimo = TestoReale(k.pagina == 1 ? da + (a - da) / 4 : std::ceil(da));
            massimo = TestoReale(k.pagina == 1 ? a - (a - da) / 4 : std::floor(a) - 1);
            // Column 0 is the first interval, with its minimum in row 0 and its maximum in row 1.
            Cella(p.Griglia, 0, 0, minimo);
            Cella(p.Griglia, 0, 1, massimo);
            p.Lettere->setCurrentIndex(k.lettera);
            (abilitata ? f.Disattivato : f.Attivato)->setChecked(true);
            f.ArchivioBtn->click();
            f.AnalisiBtn->click();
            f.CancelBtn->click();
        });
        // One record per button. This also stops the test if an ASSERT inside the function above
        // ended it early, since that leaves just the function.
        ASSERT_EQ(finestre.Aperte.size(), 2u);
        for (const TRiportato& r : finestre.Aperte) {
            SCOPED_TRACE(r.archivio);
            EXPECT_EQ(r.titolo, r.archivio ? k.statistica : k.colonnare);
            EXPECT_EQ(r.editore.PaginaRitardi, k.pagina);
            EXPECT_TRUE(r.intervalli);
            // One interval gives two labels: the interval itself, and "Altri" for what falls
            // outside it.
            EXPECT_EQ(r.etichette, QStringList({minimo + "-" + massimo, "Altri"}));
            ASSERT_EQ(r.numeroIntervalli, 1);
            EXPECT_DOUBLE_EQ(r.minimo, minimo.toDouble());
            EXPECT_DOUBLE_EQ(r.massimo, massimo.toDouble());
            EXPECT_EQ(r.lettera, QChar(u'A' + k.lettera));
            EXPECT_EQ(r.attivata, !abilitata);
        }
        // "Annulla": the condition never took the pending values.
        EXPECT_EQ(c.TabSommaRitardi->NumeroIntervalli, 0);
        EXPECT_EQ(c.TabSommaIC->NumeroIntervalli, 0);
        EXPECT_EQ(c.TabSommaRitardi->Lettera, QChar(u'A'));
        EXPECT_EQ(c.TabSommaIC->Lettera, QChar(u'A'));
        EXPECT_EQ(c.Abilitata, abilitata);
    }

    // A sum of delays beyond the bounds opens nothing.
    finestre.Aperte.clear();
    Apri("Ritardi e IC", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormRitardiIC&>(d);
        // Starts exactly at the lower bound and ends one above the upper one. The first click must
        // give a message and open nothing; with the maximum brought back to the bound the second
        // click is accepted, so the bounds themselves are allowed. The single record checked below
        // belongs to that second click.
        Cella(f.Ritardi.Griglia, 0, 0, TestoReale(f.MinRit));
        Cella(f.Ritardi.Griglia, 0, 1, TestoReale(f.MaxRit + 1));
        avvio.messaggi.Messaggi.clear();
        f.ArchivioBtn->click();
        EXPECT_FALSE(avvio.messaggi.Testi().isEmpty());
        Cella(f.Ritardi.Griglia, 0, 1, TestoReale(f.MaxRit));
        f.ArchivioBtn->click();
    });
    ASSERT_EQ(finestre.Aperte.size(), 1u);
    EXPECT_EQ(finestre.Aperte[0].numeroIntervalli, 1);
}

// Goes from two draws to one by shortening the same archive, and opens the editor afresh each
// time. "Analisi" must stay available in both cases, and the state handed to the statistics must
// agree with the button.
TEST_F(StatisticheEditori, DelaysArchiveNeedsMoreThanOneDraw) {
    TArchivioDiProva archivio({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    for (int estrazioni : {2, 1}) {
        SCOPED_TRACE(estrazioni);
        archivio.archivio.Estrazioni.resize(size_t(estrazioni));
        Apri("Ritardi e IC", [&](QDialog& d) {
            auto& f = dynamic_cast<TFormRitardiIC&>(d);
            EXPECT_EQ(f.ArchivioBtn->isEnabled(), estrazioni > 1);
            EXPECT_TRUE(f.AnalisiBtn->isEnabled());
            EXPECT_EQ(f.StatoEditore().ArchivioAbilitato, estrazioni > 1);
        });
    }
}

TEST_F(StatisticheEditori, SequeleHandOverTheReadBackAndTheElementsState) {
    // "Archivio" is not tied to the column length in this window.
    avvio.stato.Lunghezza(7);
    Pronostico(10);
    Apri("Sequele", [&](QDialog& d) {
        auto& f = dynamic_cast<TFrmSequela&>(d);
        ASSERT_TRUE(f.ArchivioBtn->isEnabled());
        f.BtnTipo[1]->click();  // "M", not stored yet
        // The two groups of buttons are set to opposite states, so the false expected below can
        // come just from the element's group and not from this one.
        f.Attivato->setChecked(true);
        f.DisattivatoS->setChecked(true);
        f.ArchivioBtn->click();
        f.AnalisiBtn->click();
        f.CancelBtn->click();
    });
    ASSERT_EQ(finestre.Aperte.size(), 2u);
    EXPECT_EQ(finestre.Aperte[0].titolo, "Analisi Statistica delle Sequele Monotermine");
    EXPECT_EQ(finestre.Aperte[1].titolo, "Analisi delle Sequele Monotermine");
    for (const TRiportato& r : finestre.Aperte) {
        EXPECT_TRUE(r.editore.ArchivioAbilitato);
        EXPECT_TRUE(r.editore.StatoElementoVisibile);
        EXPECT_FALSE(r.attivata);  // the element's group, shown with the navigator
    }
}

// Two groups are made, G1 with 1 2 and G2 with 11 12. The old formations are cleared first, so the
// rows of the list are known: 0 and 1 are the groups and 2 is the entry for all of them.
TEST_F(StatisticheEditori, SpecialCombinationsHandOverTheGroupShown) {
    GestoreFormazioni->Formazioni.clear();
    auto f = std::make_unique<TFormazione>();
    f->Nome = "Cadenze";
    for (int g = 0; g < 2; ++g) {
        auto e = std::make_unique<TElementoFormazione>();
        e->Nome = QStringLiteral("G%1").arg(g + 1);
        e->Combinazione.AggiungiNumeri({uint8_t(g * 10 + 1), uint8_t(g * 10 + 2)});
        f->InserisciElemento(std::move(e));
    }
    GestoreFormazioni->InserisciFormazione(std::move(f));
    Apri("Combinazioni Speciali", [&](QDialog& d) {
        // This f hides the pointer of the same name outside, which is empty by now because the
        // formation was moved into the manager.
        auto& f = dynamic_cast<TFrmCombSpeciali&>(d);
        f.ListBoxCombinazioni->setCurrentRow(1);
        f.ListBoxCombinazioniClick();
        ASSERT_EQ(f.EditComb->text(), "11 12");
        f.ArchivioBtn->click();
        f.AnalisiBtn->click();
        // With all the groups chosen there is no single combination to analyse, so both buttons
        // must go off. The two records counted below come from the clicks on row 1.
        f.ListBoxCombinazioni->setCurrentRow(2);  // "Tutte"
        f.ListBoxCombinazioniClick();
        EXPECT_FALSE(f.ArchivioBtn->isEnabled());
        EXPECT_FALSE(f.AnalisiBtn->isEnabled());
        f.CancelBtn->click();
    });
    ASSERT_EQ(finestre.Aperte.size(), 2u);
    EXPECT_EQ(finestre.Aperte[0].titolo, "Analisi Statistica della Combinazione 11 12");
    EXPECT_EQ(finestre.Aperte[1].titolo, "Analisi della Combinazione 11 12");
    for (const TRiportato& r : finestre.Aperte) {
        EXPECT_EQ(r.editore.TestoCombinazione, "11 12");
        EXPECT_TRUE(r.editore.ArchivioAbilitato);
    }
}

TEST_F(StatisticheEditori, SingleElementEditorsHandOverAttivato) {
    // Edited alone (from a quadro panel) the element's state is "Attivato".
    struct Caso {
        // The condition type and the editor made for it must go together, as the editor is given a
        // condition of this type.
        uint8_t tipo;
        std::function<std::unique_ptr<TFrmEditorLista>()> crea;
    };
    const Caso casi[] = {
        {40, [] { return std::make_unique<TFrmSequela>(); }},
        {34, [] { return std::make_unique<TFrmConsecDiff>(); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(c.tipo));
        std::unique_ptr<T_Cond_Common> e = GestoreCondizionamenti->CreaCondizione(c.tipo);
        ASSERT_NE(e, nullptr);
        // Stored as disabled, so a true Attivato in the state must come from the button checked in
        // the window.
        e->Abilitata = false;
        // Declared after the condition it works on, so it is destroyed first and does not outlive
        // it.
        std::unique_ptr<TFrmEditorLista> f = c.crea();
        f->ImpostaOggetto(e.get());
        f->show();
        ASSERT_FALSE(f->PanelNavigatore->isVisible());
        f->Attivato->setChecked(true);
        const TStatoEditore stato = static_cast<TFrmEditorCondizione&>(*f).StatoEditore();
        // Without the navigator the separate state of the element is reported as not visible, and
        // Attivato carries the choice. It is read again after the opposite button is checked, to
        // show that it follows the window both ways.
        EXPECT_FALSE(stato.StatoElementoVisibile);
        EXPECT_TRUE(stato.Attivato);
        f->Disattivato->setChecked(true);
        EXPECT_FALSE(static_cast<TFrmEditorCondizione&>(*f).StatoEditore().Attivato);
        f->reject();
    }
}

}  // namespace
