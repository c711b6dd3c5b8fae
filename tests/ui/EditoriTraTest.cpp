// The twins-between and points-between editors: opened from the main window
// and from a quadro panel, the single-choice score, the group arrows and the
// group's tables, the bounds of the intervals, and what "OK" and "Annulla"
// leave in the condition and in the system's modified flag.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "SupportoEditori.h"
#include "conditions/SupportoCondizioni.h"
#include "conditions/T_Baricentri.h"
#include "conditions/T_CondizionatoreMultiplo.h"
#include "conditions/T_GemelliTra.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_PuntiTra.h"
#include "conditions/T_Quadro.h"
#include "conditions/windows/TGraphpt.h"
#include "core/windows/EsecuzioneModale.h"
#include "statistics/AnalisiTipiCondizione.h"
#include "statistics/StatisticheCondizione.h"
#include "statistics/windows/FinestreAnalisiCondizione.h"
#include "ui/TFormGemelliTra.h"
#include "ui/TFormPuntiTra.h"
#include "ui/TFrmQuadro.h"
#include "ui/TListaTabelleGruppo.h"
#include "support/Elemento.h"

namespace {

// Drives the two "between" editors against one known setup: a barycentre table in group 3 whose
// accepted values, 4 and 25, give that group its bounds and its single listed row. Tests change
// the editors through clicks and cell texts, then read the conditions back through the accessors
// below. The accessors cast to references, so a condition of another type throws instead of giving
// a null pointer.
class EditoriTra : public TFinestraEditori {
protected:
    void SetUp() override {
        Avvia(10);
        // The "Tutti" table of the barycentres in group 3, accepting 4 and 25.
        auto& b = dynamic_cast<T_Baricentri&>(*GestoreCondizionamenti->Condizione(3));
        // With one table in the group, its lowest and highest accepted values are the group's
        // bounds: the points editor shows 4 and 25 for group 3.
        for (int v : {4, 25}) b.TabTutti->Presenza.Valori[size_t(v)].Stato = 1;
        b.TabTutti->Presenza.GruppoTra = 3;
        b.Abilitata = true;
    }
    T_CondizionatoreMultiplo& Gemelli() {
        return dynamic_cast<T_CondizionatoreMultiplo&>(*GestoreCondizionamenti->Condizione(25));
    }
    // Reads the head of the list without a check, so the list must already hold an element; the
    // tests assert a count of 1 before they use it.
    T_GemelliTra& PrimoGemelli() { return dynamic_cast<T_GemelliTra&>(*Gemelli().Lista->Testa->Condizione); }
    T_PuntiTra& Punti() { return dynamic_cast<T_PuntiTra&>(*GestoreCondizionamenti->Condizione(26)); }
    // Takes the column before the row, the reverse of setItem. In the interval grid a column is
    // one interval, with its minimum in row 0 and its maximum in row 1.
    static void Cella(QTableWidget* g, int colonna, int riga, const QString& t) {
        // The grid takes ownership of the new item and deletes the one it replaces, so no pointer
        // to the old cell may be kept across this call.
        g->setItem(riga, colonna, new QTableWidgetItem(t));
    }
    // Marks value v of the graph, scrolling it into view.
    static void Marca(TGraphpt& g, int v) {
        while (v < g.PtIniziale() + g.Scorrimento()) QTest::mouseClick(&g, Qt::LeftButton, {}, g.RettangoloSinistra().center());
        // Scrolls until v lies in the visible boxes. With 10 boxes and v = 15, it clicks until the
        // first visible value is above 5. The value must be one the graph can scroll to, or the
        // loop would not end.
        while (v >= g.PtIniziale() + g.Scorrimento() + g.PtVisibili())
            QTest::mouseClick(&g, Qt::LeftButton, {}, g.RettangoloDestra().center());
        // Boxes are counted from the first visible one, so the starting value and the scroll are
        // both taken off v. This is worked out after the loops, which change the scroll.
        QTest::mouseClick(&g, Qt::LeftButton, {}, g.RettangoloBox(v - g.PtIniziale() - g.Scorrimento()).center());
    }
    // Reads the graph's own page of points, not the condition, so it shows edits that "OK" has not
    // stored yet. The range 0..99 covers the 100 values of the score graph.
    static std::vector<int> Marcati(const TGraphpt& g) {
        std::vector<int> m;
        for (int v = 0; v <= 99; ++v)
            if (g.Parte(TGraphpt::PaginaPunti).Valori[size_t(v)].Stato) m.push_back(v);
        return m;
    }
};

TEST_F(EditoriTra, TwinsOpenWithOneElementAndKeepOneScore) {
    s().Modificato = false;
    Apri("Gemelli Tra", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormGemelliTra&>(d);
        EXPECT_EQ(f.windowTitle(), "Gemelli Tra i condizionamenti");
        EXPECT_EQ(f.property("ContestoAiuto").toInt(), 58);
        EXPECT_EQ(f.PanelNumero->text(), "1/1");
        EXPECT_EQ(f.PanelTra->text(), "1");
        // -1 stands for no score marked, since 0 is itself a value of the graph.
        EXPECT_EQ(f.PunteggioMarcato(), -1);
        EXPECT_TRUE(f.PanelNavigatore->isVisible());
        EXPECT_EQ(f.PtPunteggio->PtTotali(), 100);
        EXPECT_EQ(f.PtPunteggio->PtVisibili(), 10);
        EXPECT_EQ(f.PtGemelli->PtVisibili(), 13);
        Marca(*f.PtPunteggio, 15);
        // Marking 20 must clear 15 without a second click on 15: the score is a single choice.
        Marca(*f.PtPunteggio, 20);
        EXPECT_EQ(Marcati(*f.PtPunteggio), std::vector<int>{20});
        f.OKBtn->click();
    });
    ASSERT_EQ(Gemelli().Lista->Conteggio, 1);
    EXPECT_EQ(PrimoGemelli().PunteggioScelto, 20);
    // No arrow was clicked, so the element keeps group 1, the one shown on opening.
    EXPECT_EQ(PrimoGemelli().GruppoTra, 1);
    EXPECT_TRUE(s().Modificato);

    // The stored score shows on opening again.
    Apri("Gemelli Tra", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormGemelliTra&>(d);
        EXPECT_EQ(Marcati(*f.PtPunteggio), std::vector<int>{20});
        f.CancelBtn->click();
    });
}

TEST_F(EditoriTra, TwinsGroupArrowsListTheGroupAndAloneMarkTheSystem) {
    // The first case stores the element the others edit.
    struct Caso {
        const char* nome;
        int destra, sinistra;
        bool ok;
        int mostrato, salvato;
        bool modificato;
    };
    // The order of the cases matters, since each starts from the group the one before stored. From
    // 3, two clicks right show 5, but "Annulla" leaves 3; three clicks left then go 2, 1 and stay
    // at 1. The last case ends on the group it began with and still marks the system: an arrow
    // that moved counts as an edit, one stopped at group 1 does not.
    const Caso casi[] = {
        {"two right, OK", 2, 0, true, 3, 3, true},
        {"two right, Annulla", 2, 0, false, 5, 3, false},
        {"left on group 1", 0, 3, true, 1, 1, true},
        {"left on group 1 again", 0, 1, true, 1, 1, false},
        {"right and back", 1, 1, true, 1, 1, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Cleared on every round, or the flag set by an earlier case would hide a case that should
        // leave it off.
        s().Modificato = false;
        Apri("Gemelli Tra", [&](QDialog& d) {
            auto& f = dynamic_cast<TFormGemelliTra&>(d);
            for (int i = 0; i < c.destra; ++i) f.BtnGruppoRight->click();
            for (int i = 0; i < c.sinistra; ++i) f.BtnGruppoLeft->click();
            EXPECT_EQ(f.PanelTra->text(), QString::number(c.mostrato));
            (c.ok ? f.OKBtn : f.CancelBtn)->click();
        });
        ASSERT_EQ(Gemelli().Lista->Conteggio, 1);
        EXPECT_EQ(PrimoGemelli().GruppoTra, c.salvato);
        EXPECT_EQ(s().Modificato, c.modificato);
    }

    // Group 3 lists the barycentres' table; 30 is the last group.
    Apri("Gemelli Tra", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormGemelliTra&>(d);
        // The stored group is 1 after the cases above, and the only table given a group is in 3.
        EXPECT_EQ(f.GridCondizioni->rowCount(), 0);
        f.BtnGruppoRight->click();
        f.BtnGruppoRight->click();
        ASSERT_EQ(f.GridCondizioni->rowCount(), 1);
        EXPECT_EQ(Esiste(f.GridCondizioni->item(0, 0))->text(),
                  GestoreCondizionamenti->Condizione(3)->NomeEsteso + " Tutti");
        EXPECT_EQ(Esiste(f.GridCondizioni->horizontalHeaderItem(0))->text(),
                  "               Condizioni contenute nel gruppo 3");
        // From group 3, 27 clicks reach 30 and the other 13 change nothing.
        for (int i = 0; i < 40; ++i) f.BtnGruppoRight->click();
        EXPECT_EQ(f.PanelTra->text(), "30");
        f.CancelBtn->click();
    });
}

TEST_F(EditoriTra, TwinsElementFromAQuadroPanelIsEditedAlone) {
    auto& radice = dynamic_cast<T_Quadro&>(*GestoreCondizionamenti->Condizione(18));
    // The element is made by its type number, 44; the cast on the next line checks that it really
    // is a twins condition.
    radice.Lista->Aggiungi(GestoreCondizionamenti->CreaElemento(44));
    auto& elemento = dynamic_cast<T_GemelliTra&>(*radice.Lista->Testa->Condizione);
    TFrmQuadro q(w.get());
    q.ImpostaOggetto(&radice);
    q.show();
    // The checks on the editor sit in the callback and would be skipped unnoticed if no window
    // opened; this flag catches that.
    bool aperta = false;
    // The callback stands in for the modal run: it shows the editor, works it to "OK" and hands
    // the dialog's result back to the quadro.
    ImpostaEsecuzioneEditori([&](QDialog& d) {
        aperta = true;
        d.show();
        auto& f = dynamic_cast<TFormGemelliTra&>(d);
        EXPECT_TRUE(f.Viste().Singola);
        // The navigator stays, but a single element cannot grow into a list.
        EXPECT_TRUE(f.PanelNavigatore->isVisible());
        EXPECT_FALSE(f.AggiungiBtn->isEnabled());
        Marca(*f.PtPunteggio, 7);
        f.BtnGruppoRight->click();
        f.Disattivato->click();
        f.OKBtn->click();
        return d.result();
    });
    q.DoppioClickPannello(1);
    EXPECT_TRUE(aperta);
    // These read the very object held in the quadro's list, so they prove that "OK" wrote to it
    // and not just to a copy.
    EXPECT_EQ(elemento.PunteggioScelto, 7);
    EXPECT_EQ(elemento.GruppoTra, 2);
    EXPECT_FALSE(elemento.Abilitata);
    EXPECT_EQ(radice.Lista->Conteggio, 1);
    q.reject();
    // The callback refers to a local of this test, so it is removed before the test returns.
    ImpostaEsecuzioneEditori({});
    // Emptied after the checks, which still read the element through its reference.
    radice.Lista->Svuota();
}

TEST_F(EditoriTra, PointsBoundsEmptyMaximumAndRefusedValue) {
    s().Modificato = false;
    Apri("Punti Tra", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormPuntiTra&>(d);
        EXPECT_EQ(f.windowTitle(), "Punti Tra");
        EXPECT_EQ(f.property("ContestoAiuto").toInt(), 100);
        EXPECT_EQ(f.PanelTra->text(), "1");
        // "left" on group 1 does nothing.
        f.BtnGruppoLeft->click();
        EXPECT_EQ(f.GruppoCorrente(), 1);
        f.BtnGruppoRight->click();
        f.BtnGruppoRight->click();
        EXPECT_EQ(f.EditMin->text(), "4");
        EXPECT_EQ(f.EditMax->text(), "25");
        EXPECT_EQ(f.GridCondizioni->rowCount(), 1);
        EXPECT_EQ(Esiste(f.GridCondizioni->horizontalHeaderItem(0))->text(),
                  "              Condizioni contenute nel gruppo 3");
        // Out of 4..25: refused, the group and the window stay.
        Cella(f.StringGrid1, 0, 0, "10");
        // 10 is within the bounds and 26 is one above 25, so only the maximum is wrong and the
        // message names it.
        Cella(f.StringGrid1, 0, 1, "26");
        avvio.messaggi.Messaggi.clear();
        f.BtnGruppoRight->click();
        EXPECT_EQ(f.GruppoCorrente(), 3);
        f.OKBtn->click();
        EXPECT_TRUE(f.isVisible());
        // Two equal messages, one for the arrow and one for "OK": both ways out of the group check
        // the interval. The list was cleared just before, so nothing older is counted.
        EXPECT_EQ(avvio.messaggi.Testi(), QStringList(2, "Errore nel valore massimo dell' intervallo"));
        // An empty maximum takes the group's highest sum.
        Cella(f.StringGrid1, 0, 1, "");
        f.OKBtn->click();
        EXPECT_FALSE(f.isVisible());
    });
    const T_PunteggioInt& t = *Punti().Tabelle[3];
    ASSERT_EQ(t.NumeroIntervalli, 1);
    EXPECT_DOUBLE_EQ(t.Intervalli[0].Minimo, 10);
    // 25 comes from the empty cell, filled in with the group's highest sum.
    EXPECT_DOUBLE_EQ(t.Intervalli[0].Massimo, 25);
    EXPECT_TRUE(s().Modificato);

    // A group whose tables reach 4 at most refuses 5 ("right" on 30 does nothing).
    auto& b = dynamic_cast<T_Baricentri&>(*GestoreCondizionamenti->Condizione(3));
    // With 25 no longer accepted, 4 is the table's only value, and so the highest sum of the group
    // it moves to.
    b.TabTutti->Presenza.Valori[25].Stato = 0;
    b.TabTutti->Presenza.GruppoTra = 30;
    Apri("Punti Tra", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormPuntiTra&>(d);
        // From group 1 to 30 there are 29 steps, so 35 clicks go past the end whatever the
        // starting group.
        for (int i = 0; i < 35; ++i) f.BtnGruppoRight->click();
        EXPECT_EQ(f.GruppoCorrente(), 30);
        EXPECT_EQ(f.EditMax->text(), "4");
        Cella(f.StringGrid1, 0, 0, "4");
        Cella(f.StringGrid1, 0, 1, "5");
        avvio.messaggi.Messaggi.clear();
        f.OKBtn->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(avvio.messaggi.Testi(), QStringList{"Errore nel valore massimo dell' intervallo"});
        // An interval of one value, 4 to 4, is accepted: the maximum may equal both the minimum
        // and the group's bound.
        Cella(f.StringGrid1, 0, 1, "4");
        f.OKBtn->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_DOUBLE_EQ(Punti().Tabelle[30]->Intervalli[0].Massimo, 4);
}

TEST_F(EditoriTra, PointsAnnullaLeavesEveryGroupAndMovingKeepsTheEdit) {
    Punti().Tabelle[3]->NumeroIntervalli = 1;
    Punti().Tabelle[3]->Intervalli[0] = {5, 20, 1, 0};
    // Taken before the loop, so that both rounds click the button opposite to the state found at
    // the start.
    const bool abilitata = Punti().Abilitata;
    // "Annulla" goes first: the second round expects to find 5 again, which also shows that the
    // cancelled 8 was dropped. With "OK" first, the cell would already hold 8.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Annulla");
        s().Modificato = false;
        Apri("Punti Tra", [&](QDialog& d) {
            auto& f = dynamic_cast<TFormPuntiTra&>(d);
            f.BtnGruppoRight->click();
            f.BtnGruppoRight->click();
            EXPECT_EQ(Esiste(f.StringGrid1->item(0, 0))->text(), "5");
            Cella(f.StringGrid1, 0, 0, "8");
            // Leaving group 3 must keep its pending 8, since "OK" is pressed with group 4 on
            // screen.
            f.BtnGruppoRight->click();
            EXPECT_EQ(f.GruppoCorrente(), 4);
            (abilitata ? f.Disattivato : f.Attivato)->click();
            (ok ? f.OKBtn : f.CancelBtn)->click();
        });
        EXPECT_DOUBLE_EQ(Punti().Tabelle[3]->Intervalli[0].Minimo, ok ? 8 : 5);
        EXPECT_EQ(Punti().Abilitata, ok ? !abilitata : abilitata);
        // The edit of group 3 reaches the system file although group 4 was shown last.
        EXPECT_EQ(s().Modificato, ok);
    }
}

TEST_F(EditoriTra, AnalysesReadTheEditorAndLeaveConditionTwentySixAsFound) {
    // Kept so that the end of the test can put back the statistics windows that were installed
    // before it.
    TFinestreStatistiche* installate = FinestreStatistiche();
    RegistraAnalisiTipiCondizione();
    InstallaFinestreAnalisiCondizione();
    QStringList viste;
    // Records each analysis window instead of showing it: its title and the name of series 1,
    // taken from whichever of the two window types it is. Other dialogs are accepted without a
    // record.
    ImpostaEsecutoreModale([&](QDialog& d) {
        const TGestoreGrDati_Common* dati = nullptr;
        if (auto* a = dynamic_cast<TFrmArchivio*>(&d)) dati = a->GrDati;
        if (auto* c = dynamic_cast<TFrmAnalisiCf*>(&d)) dati = c->GrDati;
        if (dati) viste << d.windowTitle() + " / " + dati->Serie[1].NomeSerie;
        return int(QDialog::Accepted);
    });

    // The twins: the score marked and the group shown, not yet stored.
    Apri("Gemelli Tra", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormGemelliTra&>(d);
        f.BtnGruppoRight->click();
        f.BtnGruppoRight->click();
        Marca(*f.PtPunteggio, 4);
        // A click on a disabled button does nothing, so this is checked first. A failed assertion
        // here leaves only the callback, and the test goes on after it.
        ASSERT_TRUE(f.ArchivioBtn->isEnabled());
        f.ArchivioBtn->click();
        f.AnalisiBtn->click();
        f.CancelBtn->click();
    });
    // Score 4 was only marked in the graph, so its presence in both names shows that the analyses
    // read the editor.
    EXPECT_EQ(viste, QStringList({"Analisi Statistica dei Gemelli / Gemelli Tra : Punteggio 4",
                                  "Analisi Colonnare dei Gemelli / Gemelli Tra : Punteggio 4"}));

    // Points between: an analysis, then "Annulla".
    T_PuntiTra& c = Punti();
    c.Tabelle[3]->NumeroIntervalli = 1;
    c.Tabelle[3]->Intervalli[0] = {6, 9, 1, 0};
    // Joins the bytes the condition saves with four of its fields, so one comparison covers both
    // the stored form and the working state an analysis could disturb.
    auto foto = [&] {
        QByteArray b = ScriviInMemoria([&](TFileBinario& f) { return c.Salva(f); });
        return std::make_tuple(b, c.Attiva, c.Abilitata, c.GruppoStatistica, c.EsameTra);
    };
    // As the main window leaves it after an editor (it prepares every condition).
    w->Condizioni1Click();
    // Taken after the main window has prepared the conditions, or that preparation would look like
    // a change made by the editor.
    const auto prima = foto();
    viste.clear();
    s().Modificato = false;
    Apri("Punti Tra", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormPuntiTra&>(d);
        // No interval in group 1: nothing to analyse.
        avvio.messaggi.Messaggi.clear();
        f.AnalisiBtn->click();
        EXPECT_EQ(avvio.messaggi.Testi(), QStringList{"Non è stato impostato alcun intervallo."});
        f.BtnGruppoRight->click();
        f.BtnGruppoRight->click();
        // The edit 5..20 differs from the stored 6..9 but stays within 4..25, so the analyses can
        // run and any leak into the condition would show.
        Cella(f.StringGrid1, 0, 0, "5");
        Cella(f.StringGrid1, 0, 1, "20");
        (c.Abilitata ? f.Disattivato : f.Attivato)->click();
        f.AnalisiBtn->click();
        f.ArchivioBtn->click();
        EXPECT_TRUE(f.isVisible());
        f.CancelBtn->click();
    });
    // Just two entries: the attempt on group 1 gave its message and opened no window.
    EXPECT_EQ(viste, QStringList({"Analisi dei Punti Tra del Gruppo 3 / Punti Tra",
                                  "Analisi Statistica dei Punti Tra del Gruppo 3 / Punti Tra"}));
    // The analyses ran on the edited interval and the state button was clicked, yet after
    // "Annulla" the bytes and the four fields must equal the first snapshot.
    EXPECT_TRUE(foto() == prima);
    ASSERT_EQ(c.Tabelle[3]->NumeroIntervalli, 1);
    EXPECT_DOUBLE_EQ(c.Tabelle[3]->Intervalli[0].Minimo, 6);
    EXPECT_FALSE(s().Modificato);
    // The recorder writes to a local list, so it is removed before the test returns; the earlier
    // statistics windows follow, for the tests that run next.
    ImpostaEsecutoreModale({});
    InstallaFinestreStatistiche(installate);
}

}  // namespace
