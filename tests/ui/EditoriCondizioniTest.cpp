// The condition editors: the list of views, the simple and list editors opened
// from the main window with their preview and confirmation, the quadro window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "conditions/T_CondizionatoreMultiplo.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_NumeroDiSequenze.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_PunteggioInt_Common.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Resti.h"
#include "conditions/T_DistanzeParticolari.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TEditorOggetto.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/TGraphNumSelector.h"
#include "platform/FileBinario.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"
#include "statistics/StatisticheCondizione.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"
#include "ui/EditoriCondizioni.h"
#include "ui/EditoriLista.h"
#include "ui/EditoriSemplici.h"
#include "ui/TFormPrincipale.h"
#include "ui/TFrmQuadro.h"
#include "ui/TGriglieLegate.h"
#include "ui/TListaViste_Common.h"
#include "support/StatoGlobale.h"
#include "SupportoEditori.h"
#include "support/Elemento.h"

namespace {

// Casting to a reference makes a slot that holds another type throw std::bad_cast, so a wrong slot
// number fails the test at once.
T_CondizionatoreMultiplo& Lista(int slot) {
    return dynamic_cast<T_CondizionatoreMultiplo&>(*GestoreCondizionamenti->Condizione(slot));
}

// ---------------------------------------------------------------------------
// The list of views

class TVisteProva : public TListaViste_Common {
public:
    using TListaViste_Common::TListaViste_Common;
    // The answer the next acquisition gives. Setting it to false plays a view whose input is not
    // acceptable, without any widget.
    bool valido = true;
    int acquisizioni = 0, mostrate = 0;
    // The base class calls this before it leaves or stores a view. The counter lets a test tell a
    // move that read the input from one that did not.
    bool AcquisisceCorrente() override {
        ++acquisizioni;
        return valido;
    }
    void MostraCorrente() override { ++mostrate; }
};

// Drives the list of views without a window: an empty group, then a chain of moves over three
// elements, then a single element. The views are working copies, so the group changes at
// SalvaViste and not before.
TEST(ListaViste, EdgeCases) {
    TAvvioEditori avvio;
    T_CondizionatoreMultiplo& resti = Lista(12);
    resti.Lista->Svuota();

    // An empty group opens with one fresh element; storing keeps exactly one.
    {
        TVisteProva v(GestoreCondizionamenti);
        v.ImpostaCondizione(&resti);
        EXPECT_FALSE(v.Singola);
        v.Apri(12);
        // ElementoCorrente is dereferenced next, so a missing view has to stop the test here.
        ASSERT_EQ(v.NumeroViste(), 1);
        EXPECT_EQ(v.ElementoCorrente()->Tipo, T_Resti::Codice);
        v.SalvaViste();
        ASSERT_EQ(resti.Lista->Conteggio, 1);
        // The stored element must carry the divisor of a freshly built T_Resti, which shows that
        // opening an empty group does not invent values.
        EXPECT_EQ(dynamic_cast<T_Resti&>(*resti.Lista->Testa->Condizione).Divisore, T_Resti(nullptr).Divisore);
    }

    // Three elements 3, 4, 5 for the navigation cases.
    resti.Lista->Svuota();
    // Different divisors make each element recognisable by value, so the later checks can tell
    // which view was deleted or added.
    for (int d : {3, 4, 5}) {
        auto e = GestoreCondizionamenti->CreaElemento(12);
        dynamic_cast<T_Resti&>(*e).Divisore = d;
        resti.Lista->Aggiungi(std::move(e));
    }
    auto divisore = [](const TListaViste_Common& v) { return dynamic_cast<T_Resti&>(*v.ElementoCorrente()).Divisore; };
    // One move and the state expected after it. corrente is a zero-based index, viste the number
    // of views, and acquisizioni the acquisitions made by this step alone.
    struct Passo {
        const char* nome;
        std::function<void(TListaViste_Common&)> azione;
        bool valido;
        int corrente, viste, acquisizioni;
    };
    // The steps run on one object and build on each other, so their order matters. The index stays
    // 0 through the refused moves, goes to 2 with "last", to 1 of two views with the delete, and
    // to 2 of three with the add. The delete runs with invalid input on purpose: a view being
    // thrown away is not acquired, hence its count of 0.
    const Passo passi[] = {
        {"previous on the first", [](auto& v) { v.VistaPrecedente(); }, true, 0, 3, 0},
        {"first acquires even when there", [](auto& v) { v.PrimaVista(); }, true, 0, 3, 1},
        {"invalid input keeps next", [](auto& v) { v.VistaSuccessiva(); }, false, 0, 3, 1},
        {"invalid input keeps add", [](auto& v) { v.AggiungiVista(); }, false, 0, 3, 1},
        {"invalid input keeps last", [](auto& v) { v.UltimaVista(); }, false, 0, 3, 1},
        {"last", [](auto& v) { v.UltimaVista(); }, true, 2, 3, 1},
        {"next on the last", [](auto& v) { v.VistaSuccessiva(); }, true, 2, 3, 0},
        {"last acquires even when there", [](auto& v) { v.UltimaVista(); }, true, 2, 3, 1},
        {"delete of the last of three", [](auto& v) { v.EliminaVista(); }, false, 1, 2, 0},
        {"add", [](auto& v) { v.AggiungiVista(); }, true, 2, 3, 1},
    };
    TVisteProva v(GestoreCondizionamenti);
    v.ImpostaCondizione(&resti);
    v.Apri(12);
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.nome);
        v.valido = p.valido;
        // Cleared before each step, so that the expected number is per step and not a running
        // total.
        v.acquisizioni = 0;
        p.azione(v);
        EXPECT_EQ(v.Corrente, p.corrente);
        EXPECT_EQ(v.NumeroViste(), p.viste);
        EXPECT_EQ(v.acquisizioni, p.acquisizioni);
    }
    // The text counts from one: index 2 of three views reads "3/3".
    EXPECT_EQ(v.TestoPosizione(), "3/3");
    // The index is set directly, bypassing navigation, to look at the middle view. It still holds
    // 4, so the delete took the view with 5.
    v.Corrente = 1;
    EXPECT_EQ(divisore(v), 4);
    // Nothing stored yet: the group is as before.
    ASSERT_EQ(resti.Lista->Conteggio, 3);
    // The group had 3, 4, 5 and the views now hold 3, 4 and a new element. The count is 3 both
    // before and after, so it is the values checked below that prove the store.
    v.SalvaViste();
    ASSERT_EQ(resti.Lista->Conteggio, 3);
    // The stored elements are objects of their own, not the views'.
    int i = 0;
    // Walks the stored nodes and the views in step. The count asserted just above keeps the index
    // inside the three views.
    for (TNodoCondizione* n = resti.Lista->Testa; n; n = n->Successivo, ++i)
        EXPECT_NE(n->Condizione.get(), v.Viste[size_t(i)]->Condizione.get());
    // Editing a view after the store must not reach the group: the first stored divisor stays 3
    // although its view now says 77.
    dynamic_cast<T_Resti&>(*v.Viste[0]->Condizione).Divisore = 77;
    EXPECT_EQ(dynamic_cast<T_Resti&>(*resti.Lista->Testa->Condizione).Divisore, 3);
    int k = 0;
    // Positions 0 and 1 give 3 and 4. Position 2 was added after the delete, so it has the default
    // divisor and not the old 5.
    for (TNodoCondizione* n = resti.Lista->Testa; n; n = n->Successivo, ++k)
        EXPECT_EQ(dynamic_cast<T_Resti&>(*n->Condizione).Divisore, k < 2 ? 3 + k : T_Resti(nullptr).Divisore);

    // Delete with one view does nothing.
    {
        TVisteProva una(GestoreCondizionamenti);
        // Given one element instead of the group, the list works in single mode. The element still
        // belongs to the group's first node.
        una.ImpostaCondizione(resti.Lista->Testa->Condizione.get());
        EXPECT_TRUE(una.Singola);
        una.Apri(12);
        una.EliminaVista();
        EXPECT_EQ(una.NumeroViste(), 1);
        // A single element is stored back from the first view only.
        dynamic_cast<T_Resti&>(*una.ElementoCorrente()).Divisore = 9;
        // A second view can be added even in single mode. It gets 11 while the first has 9, so the
        // value found after the store tells which view was used.
        una.AggiungiVista();
        dynamic_cast<T_Resti&>(*una.ElementoCorrente()).Divisore = 11;
        una.SalvaViste();
        EXPECT_EQ(dynamic_cast<T_Resti&>(*resti.Lista->Testa->Condizione).Divisore, 9);
        // Storing a single element changes it in place and adds nothing to the group that contains
        // it.
        EXPECT_EQ(resti.Lista->Conteggio, 3);
    }
}

// ---------------------------------------------------------------------------
// Windows opened from the main window

class Editori : public TFinestraEditori {
protected:
    // The base fixture starts with eight numbers. The expected counts of the tests that set no
    // others, such as 28 and 16, rest on this.
    void SetUp() override { Avvia(8); }
    // Finds a button by object name and clicks it. A failed ASSERT leaves only this helper, not
    // the calling test, so the null check protects the click while the caller goes on with the
    // failure recorded.
    static void Premi(QDialog& d, const char* nome) {
        auto* b = d.findChild<QAbstractButton*>(QString::fromUtf8(nome));
        ASSERT_NE(b, nullptr) << nome;
        b->click();
    }
    // Sends a real mouse click to the centre of a box, so the graph's own event handling and the
    // signals behind it run as they do for a user. Boxes count from zero.
    static void Box(QDialog& d, const char* grafico, int indice) {
        auto* g = d.findChild<TGraphpt*>(QString::fromUtf8(grafico));
        ASSERT_NE(g, nullptr) << grafico;
        QTest::mouseClick(g, Qt::LeftButton, {}, g->RettangoloBox(indice).center());
    }
};

// Opens each menu item at three lengths and checks the window's name, title and graph size. The
// graph sizes depend on the length for some conditions and are constant for others.
TEST_F(Editori, EveryItemOfTheseTypesOpensItsWindow) {
    struct Caso {
        const char* voce;
        const char* finestra;
        const char* titolo;
        const char* grafico;
        int valori[3];  // at L = 6, 7, 8
    };
    // "Posizioni" has no graph to check: its null name skips that check and its zeros are not
    // read.
    const Caso casi[] = {
        {"Pari e Dispari", "FrmPariDispari", "Pari e Dispari", "PtPari", {7, 8, 9}},
        {"Baricentri", "FrmBaricentri", "Baricentri", "PtTutti", {88, 88, 88}},
        {"Distanze Globali", "FrmDistanzeGlb", "Distanze Globali", "PtTotale", {89, 89, 89}},
        {"Vortici", "FrmBlackHall", "Vortice Pari Dispari", "PtBracciI", {6, 7, 8}},
        {"Consecutività Numerica", "FrmNumCons", "Numeri Consecutivi", "PtConsecutivita", {6, 7, 8}},
        {"Simmetrie", "FrmSimmetrie", "Simmetrie Pari Dispari", "PtDirette", {4, 4, 5}},
        {"Interruzioni", "FrmInterruzioni", "Interruzioni Pari Dispari", "PtPari", {4, 4, 5}},
        {"Numero di Sequenze", "FrmNumeroDiSequenze", "Numero di Sequenze", "PtPresenze", {7, 8, 9}},
        {"Specchi", "FormSpecchi", "Specchi", "PtSpecchi", {6, 7, 8}},
        {"Combinazioni Filtro", "FrmListaCombFiltro", "Combinazioni Filtro", "PtPunti", {7, 8, 9}},
        {"Distanze Specifiche", "FrmDistanzePart", "Distanze Specifiche", "PtDistanza", {89, 89, 89}},
        {"Resti", "FrmResti", "Resti", "PtResto", {99, 99, 99}},
        {"Consecutività Differenziata", "FrmConsecDiff", "Consecutività  Differenziata dei Segni", "PtSegni", {6, 7, 8}},
        {"Presenza delle Distanze", "FormPresenzaDistanza", "Presenze delle Distanze", "PtPresenza", {6, 7, 8}},
        {"Posizioni", "FormListaPosizioni", "Posizioni", nullptr, {0, 0, 0}},
        {"Numero di Cifre", "FormNumeroDiCifre", "Numero di Cifre", "PtCifre", {13, 15, 17}},
    };
    Pronostico(10);
    // The installed statistics windows are shared by the whole program, so they are remembered
    // here and put back after the loop for the tests that follow.
    TFinestreStatistiche* installate = FinestreStatistiche();
    InstallaFinestreStatistiche(nullptr);
    for (const Caso& c : casi) {
        for (int L = 6; L <= 8; ++L) {
            SCOPED_TRACE(std::string(c.voce) + " L=" + std::to_string(L));
            // The length has to be set before the window opens, because the box counts compared
            // below are those for the current length.
            avvio.stato.Lunghezza(L);
            // Cleared for each opening, so the flag read after "OK" reflects this window and not
            // an earlier one.
            s().Modificato = false;
            // The callback runs while the window is open and ends by pressing "OK", so the checks
            // after this call see the state after confirmation.
            Apri(c.voce, [&](QDialog& d) {
                EXPECT_EQ(d.objectName(), c.finestra);
                EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titolo));
                if (c.grafico) {
                    auto* g = d.findChild<TGraphpt*>(QString::fromUtf8(c.grafico));
                    ASSERT_NE(g, nullptr);
                    // The table starts at length 6, so length 7 reads index 1: for "Pari e
                    // Dispari" that is 8, the values 0 to 7.
                    EXPECT_EQ(g->PtTotali(), c.valori[L - 6]);
                }
                // No statistics windows are installed: both stay disabled.
                EXPECT_FALSE(d.findChild<QPushButton*>("ArchivioBtn")->isEnabled());
                EXPECT_FALSE(d.findChild<QPushButton*>("AnalisiBtn")->isEnabled());
                Premi(d, "OKBtn");
            });
            // Members whose state buttons react to the program's checks mark
            // the system modified by showing and "OK".
            const bool segnano = QString(c.finestra).contains(QRegularExpression(
                "FrmResti|FrmConsecDiff|FormPresenzaDistanza|FormListaPosizioni|FormNumeroDiCifre"));
            EXPECT_EQ(s().Modificato, segnano);
        }
    }
    InstallaFinestreStatistiche(installate);
}

// Follows one condition through preview, "Annulla", a plain "OK", an edit confirmed, a reset
// cancelled and a change of state. Each stage starts from what the previous one left, so they
// can't be reordered.
TEST_F(Editori, SimpleEditorPreviewsConfirmsAndCancels) {
    // The tests here that expect a preview to change the column count turn on both of these
    // options first.
    s().Elaborazione.UsaRicalcolo = true;
    s().Elaborazione.CalcoloReale = true;
    // The reference is kept over several openings: the editor is expected to write its result into
    // this same object.
    auto& pd = dynamic_cast<T_PariDispari&>(*GestoreCondizionamenti->Condizione(2));
    s().Ricalcola();
    ASSERT_EQ(s().Colonne->NumeroDiColonne(), 28);  // C(8,6)
    s().Modificato = false;

    // Exactly three even numbers: C(4,3) x C(4,3) = 16 columns while the
    // window shows the edit; "Annulla" counts the columns of the condition
    // as it stayed.
    Apri("Pari e Dispari", [&](QDialog& d) {
        // Box 3 stands for three even numbers, since the boxes start from zero. It corresponds to
        // Valori[3] in the condition.
        Box(d, "PtPari", 3);
        EXPECT_EQ(s().Colonne->NumeroDiColonne(), 16);
        EXPECT_TRUE(w->TestoPannello(3).startsWith(" Combinazioni Finali : 16")) << w->TestoPannello(3).toStdString();
        EXPECT_EQ(pd.TabPari->Presenza.Valori[3].Stato, 0);  // the preview restored it
        Premi(d, "CancelBtn");
    });
    EXPECT_EQ(pd.TabPari->Presenza.Valori[3].Stato, 0);
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 28);
    EXPECT_FALSE(s().Modificato);

    // Opening and "OK" without touching anything leaves the flag.
    Apri("Pari e Dispari", [&](QDialog& d) { Premi(d, "OKBtn"); });
    EXPECT_FALSE(s().Modificato);

    Apri("Pari e Dispari", [&](QDialog& d) {
        // The same click as in the cancelled stage, now confirmed: the value reaches the condition
        // and the flag is set.
        Box(d, "PtPari", 3);
        Premi(d, "OKBtn");
    });
    EXPECT_EQ(pd.TabPari->Presenza.Valori[3].Stato, 1);
    EXPECT_TRUE(s().Modificato);

    // "Azzera " then "Annulla" leaves the condition as it was.
    Apri("Pari e Dispari", [&](QDialog& d) {
        // The reset touches the window's data only. Were it applied to the condition, the mark on
        // three would be lost and the checks below would fail.
        Premi(d, "AzzeraBtn");
        Premi(d, "CancelBtn");
    });
    EXPECT_EQ(pd.TabPari->Presenza.Valori[3].Stato, 1);
    // Counts afresh from the stored condition, so 16 shows that the mark is effective and not
    // merely present in the table.
    s().Ricalcola();
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 16);
    // Switching the state marks the system at "OK".
    s().Modificato = false;
    Apri("Pari e Dispari", [&](QDialog& d) {
        Premi(d, "Disattivato");
        Premi(d, "OKBtn");
    });
    EXPECT_FALSE(pd.Abilitata);
    EXPECT_TRUE(s().Modificato);
}

// Every member with a graph: accepting one value previews a different count,
// the condition holds its old values meanwhile and afterwards, and "Annulla"
// brings the count of the condition as it stayed.
TEST_F(Editori, EveryGraphPreviewsAndCancelRestores) {
    // indice is the box whose click must lower the count; slot is where the condition is found for
    // the comparison of its saved bytes.
    struct Caso {
        const char* voce;
        int slot;
        const char* grafico;
        int indice;
        const char* primo = nullptr;  // a graph clicked first, without preview
        int indicePrimo = 0;
    };
    // The signs window needs a sign count marked before its other graph has an effect, hence the
    // extra first click. That first click alone must leave the count at 210.
    const Caso casi[] = {
        {"Pari e Dispari", 2, "PtDispari", 2},       {"Baricentri", 3, "PtTutti", 5},
        {"Distanze Globali", 4, "PtMassima", 3},     {"Vortici", 5, "PtPosizioneD", 0},
        {"Consecutività Numerica", 6, "PtConsecutivita", 0}, {"Simmetrie", 7, "PtTotali", 1},
        {"Interruzioni", 8, "PtGlobali", 1},         {"Specchi", 20, "PtSpecchi", 1},
        {"Combinazioni Filtro", 15, "PtPunti", 1},   {"Distanze Specifiche", 11, "PtDistanza", 0},
        {"Consecutività Differenziata", 13, "PtConsecutivita", 0, "PtSegni", 2},
        {"Presenza delle Distanze", 21, "PtPresenza", 1}, {"Numero di Cifre", 19, "PtCifre", 1},
    };
    Pronostico(10);
    s().Elaborazione.UsaRicalcolo = true;
    s().Elaborazione.CalcoloReale = true;
    s().Ricalcola();
    const int64_t tutte = s().Colonne->NumeroDiColonne();
    ASSERT_EQ(tutte, 210);  // C(10,6)
    // Saves a condition to memory and returns the bytes. Comparing two such records covers
    // whatever the condition writes to a file, without a list of fields for each type.
    auto registra = [](int slot) {
        QByteArray dati;
        QBuffer b(&dati);
        b.open(QIODevice::WriteOnly);
        TFileBinario f(b);
        GestoreCondizionamenti->Condizione(slot)->Salva(f);
        return dati;
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
        const QByteArray prima = registra(c.slot);
        Apri(c.voce, [&](QDialog& d) {
            if (c.primo) Box(d, c.primo, c.indicePrimo);
            // The filter window needs some numbers to compare with before a click on its points
            // can exclude columns. They are set through the selector, and the count must still be
            // the full one afterwards.
            if (auto* cf = dynamic_cast<TFrmListaCombFiltro*>(&d)) {
                TCombinazione numeri;
                numeri.AggiungiNumeri({1, 2, 3, 4});
                cf->ProSelector->ImpostaSelezionati(numeri);
            }
            // Checks that opening the window and preparing it did not restrict anything, so that
            // the drop below can be credited to the click.
            EXPECT_EQ(s().Colonne->NumeroDiColonne(), tutte);
            Box(d, c.grafico, c.indice);
            // Only a drop is required, since the exact count differs from condition to condition.
            EXPECT_LT(s().Colonne->NumeroDiColonne(), tutte);
            // Compared while the window is still open: the preview must have put the old values
            // back as soon as its recount ended, not at closing time.
            EXPECT_EQ(registra(c.slot), prima);
            Premi(d, "CancelBtn");
        });
        EXPECT_EQ(registra(c.slot), prima);
        EXPECT_EQ(s().Colonne->NumeroDiColonne(), tutte);
    }
}

// A change that arrives while the columns are recounted (an event handled
// during the recount) is counted right after, never inside the recount.
TEST_F(Editori, APreviewDuringARecountFollowsIt) {
    // Takes the place of the quadro window. It reports itself visible, and the test uses its
    // AcquisisceVista as the point where code runs in the middle of a preview.
    struct TSonda : TFinestraQuadro {
        TFrmEditorCondizione* editor = nullptr;
        int acquisizioni = 0;
        bool disabilitato = false;
        void ImpostaOggetto(T_Cond_Common*) override {}
        int ShowModal() override { return 0; }
        bool Visibile() const override { return true; }
        void AcquisisceVista() override {
            ++acquisizioni;
            // Once true it stays true, so the check after the click still sees that the editor was
            // disabled during a recount although it has been enabled again since.
            disabilitato = disabilitato || !editor->isEnabled();
            // Only the first call asks for another preview. Without this condition each recount
            // would request the next one and the chain would not end.
            if (acquisizioni == 1) editor->Anteprima();
        }
    } sonda;
    // Installs a pointer to a local object, so it has to be withdrawn before this function
    // returns.
    ImpostaFinestraQuadro(&sonda);
    s().Elaborazione.UsaRicalcolo = true;
    s().Elaborazione.CalcoloReale = true;
    Apri("Pari e Dispari", [&](QDialog& d) {
        // Must be set before the click, because AcquisisceVista uses the pointer during the
        // preview.
        sonda.editor = &dynamic_cast<TFrmEditorCondizione&>(d);
        Box(d, "PtPari", 3);
        // The click starts preview one, whose call to the probe requests preview two; the probe's
        // second call requests nothing. That makes two calls and two previews.
        EXPECT_EQ(sonda.acquisizioni, 2);
        EXPECT_TRUE(sonda.disabilitato);
        EXPECT_TRUE(d.isEnabled());
        EXPECT_EQ(sonda.editor->AnteprimeEseguite(), 2);
        // The delayed preview must give the same result as the first: 16 columns with exactly
        // three even numbers.
        EXPECT_EQ(s().Colonne->NumeroDiColonne(), 16);
    });
    ImpostaFinestraQuadro(nullptr);
}

TEST_F(Editori, NumberOfSequencesKeepsEachLengthAndPreviewsThePendingEdit) {
    avvio.stato.Lunghezza(8);
    Pronostico(10);
    Apri("Numero di Sequenze", [&](QDialog& d) {
        auto& f = dynamic_cast<TFrmNumeroDiSequenze&>(d);
        // Each button chooses a sequence length and the graph shows how many such sequences can
        // occur. At length 8 sequences of three fit at most twice, so the values 0, 1, 2 make 3
        // boxes; sequences of one give 0 to 8, so 9.
        Premi(d, "SpeedButton3");
        EXPECT_EQ(f.Grafici[0]->PtTotali(), 3);
        Premi(d, "SpeedButton1");
        EXPECT_EQ(f.Grafici[0]->PtTotali(), 9);
        Premi(d, "CancelBtn");
    });
    // The second half needs a small case whose count can be worked out by hand: columns of six
    // from eight numbers.
    avvio.stato.Lunghezza(6);
    Pronostico(8);
    s().Elaborazione.UsaRicalcolo = true;
    s().Elaborazione.CalcoloReale = true;
    s().Modificato = false;
    auto& ns = dynamic_cast<T_NumeroDiSequenze&>(*GestoreCondizionamenti->Condizione(17));
    Apri("Numero di Sequenze", [&](QDialog& d) {
        Premi(d, "SpeedButton2");
        Box(d, "PtPresenze", 0);  // no sequence of two
        // There are 28 ways to leave out two of the eight numbers. In 13 of them some run of
        // consecutive numbers is exactly two long, for example 1 2, 4 5 6 7, which leaves 15
        // columns.
        EXPECT_EQ(s().Colonne->NumeroDiColonne(), 15);
        // The condition still has the old value although the preview has just used the new one.
        EXPECT_EQ(ns.Tabella(2).Presenza.Valori[0].Stato, 0);
        // Going to another length and back must not lose the mark, which at this point exists in
        // the window only.
        Premi(d, "SpeedButton3");
        Premi(d, "SpeedButton2");
        EXPECT_EQ(dynamic_cast<TFrmNumeroDiSequenze&>(d).Grafici[0]->Parte(0).Valori[0].Stato, 1);
        Premi(d, "OKBtn");
    });
    EXPECT_EQ(ns.Tabella(2).Presenza.Valori[0].Stato, 1);
    EXPECT_TRUE(s().Modificato);
}

TEST_F(Editori, ListEditorAddsNavigatesAndStores) {
    T_CondizionatoreMultiplo& dp = Lista(11);
    // Emptied so that the editor opens with a single fresh view, "1/1".
    dp.Lista->Svuota();
    s().Modificato = false;
    Apri("Distanze Specifiche", [&](QDialog& d) {
        auto& f = dynamic_cast<TFrmDistanzePart&>(d);
        EXPECT_TRUE(f.PanelNavigatore->isVisible());
        EXPECT_EQ(f.PanelNumero->text(), "1/1");
        // The first position stays below the second.
        f.SpinSeconda->setValue(5);
        f.SpinPrima->setValue(5);
        EXPECT_EQ(f.SpinPrima->value(), 4);
        f.SpinPrima->setValue(3);
        // The same rule from the other side: with the first at 3, a request for 3 is corrected to
        // 4.
        f.SpinSeconda->setValue(3);
        EXPECT_EQ(f.SpinSeconda->value(), 4);
        // Acquires 3 and 4 into the first view and opens a new one with the starting positions 1
        // and 2.
        Premi(d, "AggiungiBtn");
        EXPECT_EQ(f.PanelNumero->text(), "2/2");
        EXPECT_EQ(f.SpinPrima->value(), 1);
        EXPECT_EQ(f.SpinSeconda->value(), 2);
        // The order matters: with the second position still at 2, the first could not go beyond 1.
        f.SpinSeconda->setValue(6);
        f.SpinPrima->setValue(5);
        Premi(d, "AggiungiBtn");
        Premi(d, "EliminaBtn");  // the third: back on the second, 2/2
        EXPECT_EQ(f.PanelNumero->text(), "2/2");
        Premi(d, "PrimoBtn");
        EXPECT_EQ(f.SpinPrima->value(), 3);
        EXPECT_EQ(f.SpinSeconda->value(), 4);
        // "DisattivatoS" acts on the element shown, here the first, while "Disattivato" used
        // further down acts on the whole group.
        Premi(d, "DisattivatoS");
        Premi(d, "OKBtn");
    });
    ASSERT_EQ(dp.Lista->Conteggio, 2);
    // Nodo counts from one. The reference is also used at the end of the test to recognise the
    // object after a cancelled edit.
    auto& a = dynamic_cast<T_DistanzeParticolari&>(*dp.Lista->Nodo(1)->Condizione);
    auto& b = dynamic_cast<T_DistanzeParticolari&>(*dp.Lista->Nodo(2)->Condizione);
    EXPECT_EQ(a.PrimaPosizione, 3);
    EXPECT_EQ(a.SecondaPosizione, 4);
    EXPECT_FALSE(a.Abilitata);
    EXPECT_EQ(b.PrimaPosizione, 5);
    EXPECT_EQ(b.SecondaPosizione, 6);
    EXPECT_TRUE(s().Modificato);

    // "Annulla" after adding and deleting leaves the list as it was.
    Apri("Distanze Specifiche", [&](QDialog& d) {
        // The edits mix an addition, the group's state, a move and a deletion, so that "Annulla"
        // has something of each kind to discard.
        Premi(d, "AggiungiBtn");
        Premi(d, "Disattivato");
        Premi(d, "SinistraBtn");
        Premi(d, "EliminaBtn");
        Premi(d, "CancelBtn");
    });
    EXPECT_EQ(dp.Lista->Conteggio, 2);
    EXPECT_TRUE(dp.Abilitata);
    // Compares addresses, not values: a cancelled edit must leave the stored elements in place and
    // not replace them with equal copies.
    EXPECT_EQ(&a, dp.Lista->Nodo(1)->Condizione.get());
}

// With the statistics windows installed, each member's rule: "Archivio" only
// with six numbers, "Analisi" always (the signs window: both only at six with
// a sign count marked).
TEST_F(Editori, StatisticsButtonsFollowEachMembersRule) {
    // Counts the requests for the historical window instead of opening one, which lets the test
    // press "Archivio" and see that the call arrives.
    struct TFinestre : TFinestreStatistiche {
        int storici = 0;
        void MostraAndamentoStorico(TGestoreGrDati&, T_Cond_Common&) override { ++storici; }
        void MostraAnalisiColonnare(TGestoreGrDati&, T_Cond_Common&) override {}
    } finestre;
    // A pointer to a local object again; the last line of the test removes it before the object is
    // destroyed.
    InstallaFinestreStatistiche(&finestre);
    struct Caso {
        const char* voce;
        int L;
        bool archivio, analisi;
    };
    // "Pari e Dispari" and "Resti" appear at 6 and at 7 to show that "Archivio" goes off with the
    // length while "Analisi" stays on.
    const Caso casi[] = {
        {"Pari e Dispari", 6, true, true},  {"Pari e Dispari", 7, false, true}, {"Baricentri", 8, false, true},
        {"Resti", 6, true, true},           {"Resti", 7, false, true},
        {"Consecutività Differenziata", 6, false, false},  // no sign count marked yet
        {"Consecutività Differenziata", 7, false, false},
    };
    Pronostico(10);
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.voce) + " L=" + std::to_string(c.L));
        avvio.stato.Lunghezza(c.L);
        Apri(c.voce, [&](QDialog& d) {
            EXPECT_EQ(d.findChild<QPushButton*>("ArchivioBtn")->isEnabled(), c.archivio);
            EXPECT_EQ(d.findChild<QPushButton*>("AnalisiBtn")->isEnabled(), c.analisi);
            // At six, marking a sign count turns both buttons on and clearing the window turns
            // "Archivio" off again, so the rule is followed live and not only at opening.
            if (QString(c.voce).startsWith("Consecut") && c.L == 6) {
                Box(d, "PtSegni", 2);
                EXPECT_TRUE(d.findChild<QPushButton*>("ArchivioBtn")->isEnabled());
                EXPECT_TRUE(d.findChild<QPushButton*>("AnalisiBtn")->isEnabled());
                Premi(d, "AzzeraBtn");
                EXPECT_FALSE(d.findChild<QPushButton*>("ArchivioBtn")->isEnabled());
            }
            if (c.archivio) {
                Premi(d, "ArchivioBtn");
                EXPECT_EQ(finestre.storici, 1);
                // Reset here so that the next case with "Archivio" expects 1 again.
                finestre.storici = 0;
            }
        });
    }
    // The loop ends at length 7, so six is put back.
    avvio.stato.Lunghezza(6);
    InstallaFinestreStatistiche(nullptr);
}

// The two statistics buttons are on when exactly one position is checked. The test passes through
// two checked boxes and then goes back to one.
TEST_F(Editori, PositionsButtonsFollowThePositionBoxes) {
    class TFinestre : public TFinestreStatistiche {
        void MostraAndamentoStorico(TGestoreGrDati&, T_Cond_Common&) override {}
        void MostraAnalisiColonnare(TGestoreGrDati&, T_Cond_Common&) override {}
    } finestre;
    InstallaFinestreStatistiche(&finestre);
    Apri("Posizioni", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormListaPosizioni&>(d);
        EXPECT_EQ(f.AnalisiBtn->text(), "Analisi ");
        // Gives the first box a known state, so that the click after it checks the box whatever
        // the window started with.
        f.Posizioni[0]->setChecked(false);
        QTest::mouseClick(f.Posizioni[0], Qt::LeftButton);
        QTest::mouseClick(f.Posizioni[2], Qt::LeftButton);
        EXPECT_FALSE(f.ArchivioBtn->isEnabled());
        EXPECT_FALSE(f.AnalisiBtn->isEnabled());
        // The second click on the first box unchecks it, leaving the third as the only one.
        QTest::mouseClick(f.Posizioni[0], Qt::LeftButton);
        EXPECT_TRUE(f.ArchivioBtn->isEnabled());
        EXPECT_TRUE(f.AnalisiBtn->isEnabled());
        // Positions count from one, so the box at index 2 is position 3.
        EXPECT_EQ(f.CurrPosizione, 3);
        EXPECT_EQ(testsupport::TestiTagliati(d), "");  // the "º" of every position
    });
    InstallaFinestreStatistiche(nullptr);
}

// The even/odd table and a remainders list set through their editors; the
// count developed equals a count made here.
TEST_F(Editori, EndToEndCountEqualsAnIndependentCount) {
    Pronostico(12);
    Apri("Pari e Dispari", [&](QDialog& d) {
        // Two boxes accepted in the same graph are alternatives: a column passes with two or with
        // three even numbers.
        Box(d, "PtPari", 2);
        Box(d, "PtPari", 3);
        Premi(d, "OKBtn");
    });
    Lista(12).Lista->Svuota();
    Apri("Resti", [&](QDialog& d) {
        auto& f = dynamic_cast<TFrmResti&>(d);
        f.SpinDivisore->setValue(5);
        // With divisor 5 the accepted remainders are 0, 1 and 2, which the enumeration below
        // writes as "at most 2".
        for (int r : {0, 1, 2}) Box(d, "PtResto", r);
        Premi(d, "OKBtn");
    });
    ASSERT_EQ(Lista(12).Lista->Conteggio, 1);
    ASSERT_TRUE(s().Sviluppa());
    int64_t attese = 0;
    uint8_t n[6];
    // Builds the combinations in rising order: k numbers are already chosen and the next is at
    // least da. Rising order produces each set once. It is a std::function because the lambda has
    // to call itself.
    std::function<void(int, int)> conta = [&](int da, int k) {
        if (k == 6) {
            int pari = 0, somma = 0;
            for (uint8_t x : n) {
                pari += x % 2 == 0;
                somma += x;
            }
            // The condition adds 1 or 0. For example 1 2 3 4 5 7 has two even numbers and sum 22,
            // remainder 2, so it counts; 1 2 3 4 5 8 has three, but sum 23 leaves 3, so it does
            // not.
            attese += (pari == 2 || pari == 3) && somma % 5 <= 2;
            return;
        }
        // A branch that runs out of numbers before the sixth just ends its loop and adds nothing.
        for (int x = da; x <= 12; ++x) {
            n[k] = uint8_t(x);
            conta(x + 1, k + 1);
        }
    };
    conta(1, 0);
    // Rules out an agreement between two zeros, which would prove nothing.
    EXPECT_GT(attese, 0);
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), attese);
}

// ---------------------------------------------------------------------------
// The quadro window

class Quadro : public Editori {
protected:
    // Owned by the fixture, although its Qt parent is the main window; TearDown depends on this.
    std::unique_ptr<TFrmQuadro> q;
    // Looks the root up in slot 18 at each call, so no reference is kept across edits that may
    // replace parts of the tree.
    T_Quadro& radice() { return dynamic_cast<T_Quadro&>(*GestoreCondizionamenti->Condizione(18)); }
    void SetUp() override {
        // The base set-up has to come first, because the quadro window takes the main window as
        // its parent.
        Editori::SetUp();
        q = std::make_unique<TFrmQuadro>(w.get());
        ImpostaFinestraQuadro(q.get());
    }
    void TearDown() override {
        // The quadro window must go before the main window. A Qt parent deletes its children, so
        // in the opposite order the unique_ptr would delete the window a second time.
        q.reset();
        Editori::TearDown();
    }
    void ApriQuadro(std::function<void(TFrmQuadro&)> azione) {
        Apri("Quadri", [&](QDialog& d) {
            // Makes sure the menu opened the fixture's own window. If not, the assertion returns
            // before the action works on a window that isn't shown.
            ASSERT_EQ(&d, q.get());
            azione(*q);
        });
    }
    // Returns the type numbers of the direct children in list order, as text, and not their names.
    // Sub-quadri appear as "18" and are not entered.
    static QStringList Nomi(const T_Quadro& x) {
        QStringList n;
        for (TNodoCondizione* c = x.Lista->Testa; c; c = c->Successivo) n << QString::number(c->Condizione->Tipo);
        return n;
    }
    static QStringList Selezionate(const T_Quadro& x) {
        QStringList n;
        int p = 0;
        // The position advances for every node, selected or not, through the comma expression in
        // the test below; the result holds positions counted from one.
        for (TNodoCondizione* c = x.Lista->Testa; c; c = c->Successivo)
            if (++p, c->Condizione->Selezionata) n << QString::number(p);
        return n;
    }
};

TEST_F(Quadro, SelectionAndPasteRules) {
    ApriQuadro([&](TFrmQuadro& f) {
        // Types 2 to 6 land at positions 1 to 5, so a type is its position plus one. The type
        // lists further down can be read back to positions this way.
        for (int t : {2, 3, 4, 5, 6}) ASSERT_TRUE(f.AggiungeCondizione(uint8_t(t)));
        struct Passo {
            const char* nome;
            int pannello;
            Qt::MouseButton pulsante;
            Qt::KeyboardModifiers tasti;
            QStringList attese;
        };
        // Each step starts from the selection left by the one before. With only 4 selected, Shift
        // on 5 gives 4 and 5; Shift on 2 then extends backwards to 2, 3, 4, 5. With nothing
        // selected, Shift starts from the first condition.
        const Passo passi[] = {
            {"Shift with nothing selected", 3, Qt::LeftButton, Qt::ShiftModifier, {"1", "2", "3"}},
            {"plain click", 2, Qt::LeftButton, {}, {"2"}},
            {"Ctrl adds", 4, Qt::LeftButton, Qt::ControlModifier, {"2", "4"}},
            {"Ctrl removes", 2, Qt::LeftButton, Qt::ControlModifier, {"4"}},
            {"Shift after", 5, Qt::LeftButton, Qt::ShiftModifier, {"4", "5"}},
            {"Shift before", 2, Qt::LeftButton, Qt::ShiftModifier, {"2", "3", "4", "5"}},
            {"right click only moves the paste position", 1, Qt::RightButton, {}, {"2", "3", "4", "5"}},
        };
        for (const Passo& p : passi) {
            SCOPED_TRACE(p.nome);
            f.PremiPannello(p.pannello, p.pulsante, p.tasti);
            EXPECT_EQ(Selezionate(radice()), p.attese);
        }
        EXPECT_EQ(f.UltimoPannello, 1);
        // Copy 3 and 4, paste twice before the condition at position 5.
        f.PremiPannello(2, Qt::LeftButton, {});
        f.PremiPannello(3, Qt::LeftButton, Qt::ShiftModifier);
        // The argument true copies and false cuts.
        f.CopiaTaglia(true);
        f.PremiPannello(5, Qt::RightButton, {});
        f.IncollaClick();
        // The copies of types 3 and 4 go in before type 6, which was at position 5. They become
        // positions 5 and 6 and are the new selection in place of the originals.
        EXPECT_EQ(Nomi(radice()), (QStringList{"2", "3", "4", "5", "3", "4", "6"}));
        EXPECT_EQ(Selezionate(radice()), (QStringList{"5", "6"}));
        f.IncollaClick();
        EXPECT_EQ(Nomi(radice()).size(), 9);
        // Positions 5 and 7 both hold a type 3 from different pastes. Different addresses show
        // that each paste makes new objects, so editing one does not change the other.
        EXPECT_NE(radice().Lista->Nodo(5)->Condizione.get(), radice().Lista->Nodo(7)->Condizione.get());
        // A plain click in a sub-quadro deselects the whole tree.
        ASSERT_TRUE(f.AggiungeCondizione(18));
        // This is the tenth condition and the view has scrolled by 3 to show it. Panel 7 is
        // therefore condition 3 + 7 = 10, the sub-quadro opened next.
        EXPECT_EQ(radice().PrimaVisibile, 3);
        f.DoppioClickPannello(7);
        ASSERT_EQ(f.QuadroPtr->Tipo, 18);
        ASSERT_NE(f.QuadroPtr, &radice());
        f.AggiungeCondizione(2);
        f.PremiPannello(1, Qt::LeftButton, {});
        EXPECT_TRUE(Selezionate(radice()).isEmpty());
        // The paste goes before the panel last pressed.
        f.IncollaClick();
        EXPECT_EQ(Nomi(*f.QuadroPtr), (QStringList{"3", "4", "2"}));
        f.QuadroPrecedente();
        EXPECT_EQ(f.QuadroPtr, &radice());
        // At the root there is no level above, so a further step up changes nothing.
        f.QuadroPrecedente();
        EXPECT_EQ(f.QuadroPtr, &radice());
        // Cutting the last conditions of a scrolled quadro scrolls back.
        f.SelezionaTutto();
        // Ten conditions are selected and the first three released, so the cut removes seven. With
        // three left, the old scroll offset of 3 would show an empty view, so it must return to 0.
        for (int p = 1; p <= 3; ++p) radice().Lista->Nodo(p)->Condizione->Selezionata = 0;
        EXPECT_EQ(Selezionate(radice()).size(), 7);
        f.CopiaTaglia(false);
        EXPECT_EQ(radice().Lista->Conteggio, 3);
        EXPECT_EQ(radice().PrimaVisibile, 0);
        f.OKBtn->click();
    });
    EXPECT_EQ(radice().Lista->Conteggio, 3);
}

// Triggers each entry of the "Nuova" menu and checks the type number of the condition it creates,
// then the enabled state of the other commands.
TEST_F(Quadro, NewMenuCreatesEveryTypeAndTheFileCommandsAreEnabled) {
    struct Caso {
        const char* voce;
        int tipo;
    };
    const Caso casi[] = {
        {"Somme/Singolo", 42}, {"Somme/Multiplo", 1}, {"Numero di Sequenze", 17},
        {"Consecutività Numerica", 6}, {"Pari e Dispari", 2}, {"Numero di Cifre/Singolo", 46},
        {"Numero di Cifre/Multiplo", 19}, {"Consecutività Differenziata/Singolo", 34},
        {"Consecutività Differenziata/Multiplo", 13}, {"Presenza delle Distanze/Singolo", 45},
        {"Presenza delle Distanze/Multiplo", 21}, {"Distanze Globali", 4}, {"Distanze Specifiche/Singolo", 35},
        {"Distanze Specifiche/Multiplo", 11}, {"Posizioni/Singolo", 43}, {"Posizioni/Multiplo", 10},
        {"Resti/Singolo", 36}, {"Resti/Multiplo", 12}, {"Baricentri", 3}, {"Interruzioni", 8},
        {"Simmetrie", 7}, {"Ritardi e IC", 22}, {"Specchi", 20}, {"Vortici", 5}, {"Ripetizioni/Singolo", 47},
        {"Ripetizioni/Multiplo", 9}, {"Combinazioni Speciali/Singolo", 41}, {"Combinazioni Speciali/Multiplo", 16},
        {"Combinazioni Filtro/Singolo", 37}, {"Combinazioni Filtro/Multiplo", 15}, {"Sequele/Singolo", 40},
        {"Sequele/Multiplo", 14}, {"Personalizzata", 24}, {"Sub Quadro", 18},
    };
    ApriQuadro([&](TFrmQuadro& f) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.voce);
            // A slash separates submenu levels, so "Somme/Singolo" is looked up as
            // "Nuova/Somme/Singolo".
            QAction* a = f.Voce("Nuova/" + QString::fromUtf8(c.voce));
            ASSERT_NE(a, nullptr);
            a->trigger();
            // A new condition is expected at the end of the list, so the tail is the one just
            // created.
            ASSERT_NE(radice().Lista->Coda, nullptr);
            EXPECT_EQ(radice().Lista->Coda->Condizione->Tipo, c.tipo);
        }
        EXPECT_EQ(radice().Lista->Coda->Condizione->Nome, "Sub Quadro");
        // The quadro files and the tree are built now: their commands are on.
        for (const char* v : {"Salva", "Carica", "Commento"}) {
            SCOPED_TRACE(v);
            EXPECT_TRUE(f.Voce(QString::fromUtf8(v))->isEnabled());
        }
        EXPECT_TRUE(f.Speedalbero->isEnabled());
        EXPECT_TRUE(f.SpeedSalvaQuadro->isEnabled());
        EXPECT_TRUE(f.SpeedCaricaQuadro->isEnabled());
        // The menu's state: paste needs a buffer, cut, copy and delete a selection.
        f.AggiornaVista(false);
        EXPECT_FALSE(f.Voce("Taglia")->isEnabled());
        // Pressing a panel selects its condition, and that is enough to turn "Taglia" on.
        f.PremiPannello(1, Qt::LeftButton, {});
        EXPECT_TRUE(f.Voce("Taglia")->isEnabled());
        f.CancelBtn->click();
    });
    EXPECT_EQ(radice().Lista->Conteggio, 0);
}

// With the preset and the "and" option on, the accepted count follows the number of conditions.
// The test then fills the quadro to its limit of 999.
TEST_F(Quadro, LimitsAndTheAndCount) {
    ApriQuadro([&](TFrmQuadro& f) {
        ASSERT_TRUE(f.SpeedPreset->isChecked());
        ASSERT_TRUE(f.CheckAnd->isChecked());
        for (int i = 0; i < 3; ++i) f.AggiungeCondizione(2);
        f.AcquisisceVista();
        EXPECT_EQ(radice().TabAccettate->Presenza.Valori[3].Stato, 1);
        f.AggiungeCondizione(3);
        f.AcquisisceVista();
        // With a fourth condition the mark has to move, not just be added: had 3 stayed accepted,
        // columns failing one condition would pass.
        EXPECT_EQ(radice().TabAccettate->Presenza.Valori[3].Stato, 0);
        EXPECT_EQ(radice().TabAccettate->Presenza.Valori[4].Stato, 1);
        while (f.ControllaNumCond()) f.AggiungeCondizione(6);
        EXPECT_EQ(radice().Lista->Conteggio, 999);
        EXPECT_FALSE(f.AggiungeCondizione(6));
        // Pasting that would reach 1000 pastes nothing.
        radice().Lista->Nodo(1)->Condizione->Selezionata = 1;
        f.CopiaTaglia(true);
        // Cleared so that the list compared below holds the messages of this paste alone.
        avvio.messaggi.Messaggi.clear();
        f.IncollaClick();
        EXPECT_EQ(radice().Lista->Conteggio, 999);
        EXPECT_EQ(avvio.messaggi.Testi(), QStringList{"Spazio Insufficiente !"});
        f.OKBtn->click();
    });
}

TEST_F(Quadro, NestingBeyondWhatAFileHoldsIsRefused) {
    ApriQuadro([&](TFrmQuadro& f) {
        // Root at level 1 and fifteen sub-quadri: 16 levels.
        for (int livello = 2; livello <= T_Quadro::MassimoAnnidamento; ++livello) {
            // Each turn adds a sub-quadro to the quadro shown and enters it, so the tree is a
            // single chain.
            ASSERT_TRUE(f.AggiungeCondizione(18)) << livello;
            f.DoppioClickPannello(1);
        }
        EXPECT_EQ(f.Livello(f.QuadroPtr), 16);
        avvio.messaggi.Messaggi.clear();
        EXPECT_FALSE(f.AggiungeCondizione(18));
        EXPECT_EQ(avvio.messaggi.Messaggi.size(), 1);
        // The limit concerns quadri only: an ordinary condition still fits at the deepest level,
        // and it is the one child counted after the refused paste.
        EXPECT_TRUE(f.AggiungeCondizione(2));
        // Copying a sub-quadro of level 2 and pasting it at level 16.
        f.QuadroPtr = &radice();
        radice().Lista->Nodo(1)->Condizione->Selezionata = 1;
        // The copied branch is itself 15 levels high. Pasted into level 16 it would reach level
        // 31, so a check of the destination's depth alone is not enough; the height of what is
        // pasted counts too.
        f.CopiaTaglia(true);
        f.QuadroPtr = f.Precedente(nullptr);
        T_Quadro* fondo = &radice();
        // Follows the first child down while it is a quadro. The type check is what makes the
        // static_cast valid, and the ordinary condition at the bottom ends the walk.
        while (fondo->Lista->Testa && fondo->Lista->Testa->Condizione->Tipo == 18)
            fondo = static_cast<T_Quadro*>(fondo->Lista->Testa->Condizione.get());
        f.ImpostaOggetto(fondo);
        avvio.messaggi.Messaggi.clear();
        f.IncollaClick();
        EXPECT_EQ(avvio.messaggi.Messaggi.size(), 1);
        EXPECT_EQ(fondo->Lista->Conteggio, 1);
        f.OKBtn->click();
    });
    // The tree saved loads again.
    QByteArray dati;
    {
        QBuffer b(&dati);
        b.open(QIODevice::WriteOnly);
        TFileBinario file(b);
        ASSERT_TRUE(radice().Salva(file));
    }
    QBuffer b(&dati);
    b.open(QIODevice::ReadOnly);
    TFileBinario file(b);
    uint8_t tipo = 0;
    // Salva writes the type ahead of the contents, so that byte has to be consumed before Carica
    // can start at the right place.
    ASSERT_TRUE(LeggiValore(file, tipo));
    T_Quadro letto(GestoreCondizionamenti);
    EXPECT_TRUE(letto.Carica(file));
    // The height counts the root as one level, so the chain of fifteen sub-quadri gives 16.
    EXPECT_EQ(TFrmQuadro::Altezza(letto), 16);
}

// Runs several destructive edits, cancels each, and expects the same tree, name, comment and flag
// every time. A last round opens the window directly on the sub-quadro.
TEST_F(Quadro, CancelPutsBackTheTreeItsCommentsAndTheFlag) {
    // A root with a commented sub-quadro holding two conditions.
    auto sotto = std::make_unique<T_Quadro>(GestoreCondizionamenti);
    sotto->Nome = "Interno";
    sotto->Commento = QStringList{"nota"};
    sotto->Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(2));
    sotto->Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(3));
    radice().Lista->Aggiungi(std::move(sotto));
    radice().Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(4));
    s().Modificato = false;
    // The sub-quadro is fetched again at each call, because a reference taken before a cut or a
    // reset might not outlive it.
    auto controlla = [&] {
        EXPECT_EQ(Nomi(radice()), (QStringList{"18", "4"}));
        auto& s2 = dynamic_cast<T_Quadro&>(*radice().Lista->Testa->Condizione);
        EXPECT_EQ(Nomi(s2), (QStringList{"2", "3"}));
        EXPECT_EQ(s2.Nome, "Interno");
        EXPECT_EQ(s2.Commento, QStringList{"nota"});
        EXPECT_FALSE(s().Modificato);
    };
    struct Caso {
        const char* nome;
        std::function<void(TFrmQuadro&)> azione;
    };
    const Caso casi[] = {
        {"edits in the sub-quadro",
         [](TFrmQuadro& f) {
             f.DoppioClickPannello(1);
             f.AggiungeCondizione(6);
             f.PremiPannello(1, Qt::LeftButton, {});
             f.EliminaClick();
             f.EditNome->setText("Altro");
         }},
        {"the sub-quadro shown is cut in its parent",
         [](TFrmQuadro& f) {
             f.DoppioClickPannello(1);
             // Kept for its address only. After the cut the object may be gone, so the pointer is
             // compared and not followed.
             T_Quadro* mostrato = f.QuadroPtr;
             f.QuadroPrecedente();
             f.PremiPannello(1, Qt::LeftButton, {});
             f.CopiaTaglia(false);
             f.ImpostaOggetto(f.Radice());
             EXPECT_NE(f.QuadroPtr, mostrato);
         }},
        {"Azzera on the sub-quadro shown",
         [&](TFrmQuadro& f) {
             f.DoppioClickPannello(1);
             // The answer to the confirmation is prepared before the command that asks for it.
             avvio.messaggi.Rispondi(mrSi);
             f.AzzeraClick();
             // The reset empties the whole tree from the root, although the window was showing the
             // sub-quadro.
             EXPECT_EQ(radice().Lista->Conteggio, 0);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ApriQuadro([&](TFrmQuadro& f) {
            c.azione(f);
            f.CancelBtn->click();
        });
        controlla();
        // After "Annulla" the window must point at the root again, and not at a sub-quadro that
        // the edit may have removed.
        EXPECT_EQ(q->QuadroPtr, &radice());
    }
    // Opened on the sub-quadro (from a report line), then cancelled.
    auto* s2 = static_cast<T_Quadro*>(radice().Lista->Testa->Condizione.get());
    // This opening does not go through the menu helper, so the test supplies the function that
    // runs the window: it adds a condition and rejects.
    ImpostaEsecuzioneEditori([&](QDialog& d) {
        d.show();
        q->AggiungeCondizione(7);
        d.reject();
        return d.result();
    });
    s2->Modifica();
    controlla();
}

// Two windows are nested here: the quadro, and the editor of a condition that exists only in the
// unconfirmed quadro. The inner edit is confirmed and the outer one cancelled.
TEST_F(Quadro, CancelAfterAPreviewRecountsTheConditionAsItStayed) {
    s().Elaborazione.UsaRicalcolo = true;
    s().Elaborazione.CalcoloReale = true;
    s().Ricalcola();
    ASSERT_EQ(s().Colonne->NumeroDiColonne(), 28);
    // The quadro gets an even/odd condition whose editor, opened by a double
    // click in single mode, accepts exactly three even numbers; the quadro
    // previews, then "Annulla".
    bool singola = false;
    // The same function runs both windows. The double click opens the inner editor, which calls
    // this function again while the call for the quadro is still in progress.
    ImpostaEsecuzioneEditori([&](QDialog& d) {
        d.show();
        if (&d == q.get()) {
            q->AggiungeCondizione(2);
            q->DoppioClickPannello(1);
            // Called directly in place of a click on the accepted-count graph, to make the quadro
            // ask for its own preview.
            q->PtAccettateModificato();
            EXPECT_EQ(s().Colonne->NumeroDiColonne(), 16);
            q->CancelBtn->click();
        } else {
            singola = true;
            Box(d, "PtPari", 3);
            EXPECT_EQ(s().Colonne->NumeroDiColonne(), 16);
            d.findChild<QAbstractButton*>("OKBtn")->click();
        }
        return d.result();
    });
    w->Azione("Condizioni/Quadri")->trigger();
    // Without this check, an inner editor that did not open would leave its expectations
    // unexecuted without any sign.
    EXPECT_TRUE(singola);
    EXPECT_EQ(radice().Lista->Conteggio, 0);
    // The confirmed inner edit disappears with the cancelled quadro, so the count goes back from
    // 16 to all 28 columns.
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 28);
}

}  // namespace

namespace {
// Loads an interval table into the linked grids and reads it back untouched, with a bad value,
// with a good one, and after a reset.
TEST(GriglieLegate, IntervalTableBinding) {
    // Collects the messages raised during the test, so the refusal further down can be checked
    // through it.
    TRegistroMessaggi messaggi;
    T_PunteggioInt_Common t(QStringLiteral("Somma"), nullptr, nullptr);
    // One interval from 21 to 60; NumeroIntervalli has to say that one entry is in use.
    t.Intervalli[0] = {21, 60, 1, 1};
    t.NumeroIntervalli = 1;
    t.Lettera = u'C';
    TGriglieLegate g({"Griglie", true, 21, 345, nullptr});
    g.Carica(t);
    EXPECT_FALSE(g.Modificato());
    // The rows are the fields of an interval: row 0 holds the minimum and row 1 the maximum,
    // edited below.
    EXPECT_EQ(Esiste(g.GrigliaAmmessi->item(0, 0))->text(), "21");
    EXPECT_EQ(g.Lettera->currentText(), "C");
    // Untouched: nothing copied.
    T_PunteggioInt_Common copia(QString(), nullptr, nullptr);
    // Having nothing to copy counts as success: the result is true and the target, still without
    // intervals, proves it was not written.
    EXPECT_TRUE(g.Acquisisce(copia));
    EXPECT_EQ(copia.NumeroIntervalli, 0);
    // A value that is not whole is refused and the table kept.
    Esiste(g.GrigliaAmmessi->item(1, 0))->setText("60.5");
    EXPECT_TRUE(g.Modificato());
    // Set beforehand as a marker: a refused acquisition must leave it true, while a successful one
    // clears it.
    t.Attivo = true;
    EXPECT_FALSE(g.Acquisisce(t));
    EXPECT_EQ(t.Intervalli[0].Massimo, 60);
    EXPECT_TRUE(t.Attivo);
    EXPECT_FALSE(messaggi.Messaggi.isEmpty());
    Esiste(g.GrigliaAmmessi->item(1, 0))->setText("70");
    // The same cell with a whole number is accepted, so the earlier refusal left the grids usable.
    ASSERT_TRUE(g.Acquisisce(t));
    EXPECT_EQ(t.Intervalli[0].Massimo, 70);
    EXPECT_EQ(t.Lettera, u'C');
    EXPECT_FALSE(t.Attivo);
    g.Azzera();
    // A reset counts as a change, so this time the table is written: no intervals, and the letter
    // goes back from C to A.
    ASSERT_TRUE(g.Acquisisce(t));
    EXPECT_EQ(t.NumeroIntervalli, 0);
    EXPECT_EQ(t.Lettera, u'A');
}
}  // namespace
