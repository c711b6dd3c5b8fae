// The condition ranking from its main-window item, the insertion of ranked
// entries into the conditions menu and the main quadro, and the test
// combination with its double clicks.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QLocale>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <random>

#include "SupportoEditori.h"
#include "conditions/TClassificaPt.h"
#include "conditions/T_Baricentri.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreListaRI.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_Link_Common.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_Specchi.h"
#include "conditions/T_SuperLink_Common.h"
#include "core/TArchivio.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TEditNum.h"
#include "printing/windows/TFormDebug.h"
#include "ui/TFormClassificaCondizioni.h"
#include "support/TestiTagliati.h"
#include "ui/TFormTest.h"
#include "support/Elemento.h"

namespace {
// Check-list rows of the ranking window.
enum { Consecutivita, Interruzioni, PariDispari, Simmetrie, Vortici, RipNumeri, RipPariDispari, Resti, Baricentri };

// Gives a condition's presence tables as pointers into the condition, which still owns them, so
// they are valid only while it lives. The kinds not tested for here give an empty list, and a loop
// over it then checks nothing.
std::vector<T_Punteggio_Common*> Tabelle(T_Cond_Common* c) {
    if (auto* p = dynamic_cast<T_PariDispari*>(c)) return {p->TabPari.get(), p->TabDispari.get()};
    if (auto* s = dynamic_cast<T_Simmetrie*>(c)) return {s->TabDirette.get(), s->TabInverse.get(), s->TabTotali.get()};
    if (auto* i = dynamic_cast<T_Interruzioni*>(c)) return {i->TabGlobali.get(), i->TabPari.get(), i->TabDispari.get()};
    if (auto* b = dynamic_cast<T_Baricentri*>(c)) return {b->TabTutti.get(), b->TabPari.get(), b->TabDispari.get()};
    if (auto* r = dynamic_cast<T_Ripetizioni*>(c)) return {r->TabRipetizioni.get()};
    return {};
}
// Finds a table by its caption among those Tabelle gives for the condition. The result is null
// when the caption is absent or the kind is one Tabelle does not handle, so callers must know that
// their entry belongs to a handled kind.
T_Punteggio_Common* Tabella(T_Cond_Common* c, const QString& caption) {
    for (T_Punteggio_Common* t : Tabelle(c))
        if (t->Caption == caption) return t;
    return nullptr;
}
// The accepted presence values of a table.
std::vector<int> Accettati(const T_Punteggio_Common& t) {
    std::vector<int> v;
    // Max is itself a valid presence value, so the loop includes it. The result is in ascending
    // order: non-zero states at 5 and 2 give {2, 5}, which is why the expected lists in the tests
    // are sorted.
    for (int i = 0; i <= t.Max; ++i)
        if (t.Presenza.Valori[size_t(i)].Stato != 0) v.push_back(i);
    return v;
}
// Keeps the value that MiglioreIC hands back through its first argument and drops the index that
// comes with it. This is the presence value an insertion is expected to mark as accepted.
int32_t Migliore(const TClassificaPt& voce) {
    int32_t v = 0;
    double ic = 0;
    voce.MiglioreIC(v, ic);
    return v;
}

// Fixture whose three functions are what the tests do inside the windows. The modal hook looks
// them up when a window opens, so a test can replace one between two openings, and the insertion
// window can run nested within the ranking's function. An empty function means that the window is
// shown and closed again.
class Classifica : public TFinestraEditori {
protected:
    std::function<void(TFormClassificaCondizioni&)> classifica;
    std::function<void(TFormInsCondizioni&)> inserimento;
    std::function<void(TFormTest&)> test;
    bool inserimentoAperto = false;

    void SetUp() override {
        Avvia(10);
        Archivio(300);
        s().Elaborazione.UsaCondizionamenti = true;
        ImpostaEsecutoreModale([this](QDialog& d) {
            d.show();
            if (auto* c = qobject_cast<TFormClassificaCondizioni*>(&d)) {
                if (classifica) classifica(*c);
            } else if (auto* i = qobject_cast<TFormInsCondizioni*>(&d)) {
                inserimentoAperto = true;
                if (inserimento) inserimento(*i);
            } else if (auto* t = qobject_cast<TFormTest*>(&d)) {
                if (test) test(*t);
            }
            // A window its function has already closed keeps the result it was given. One still
            // visible, because nothing was pressed or the insertion was refused, is rejected here
            // so that the command which opened it can return.
            if (d.isVisible()) d.reject();
            return d.result();
        });
    }
    // The hook captures this fixture, so it is removed before the base class takes the rest down.
    void TearDown() override {
        ImpostaEsecutoreModale({});
        TFinestraEditori::TearDown();
    }
    // Replaces the archive with n draws, three days apart. The seed is fixed and the generator's
    // sequence is set by the C++ standard, so a run ranks the same draws as the one before.
    static void Archivio(int n) {
        std::mt19937 gen(5);
        ArchivioEstrazioni->Estrazioni.clear();
        for (int i = 0; i < n; ++i) {
            TEstrazione e(TEstrazione::SenzaData{});
            e.Data = QDate(2015, 1, 3).addDays(i * 3);
            // The loop below counts the elements held and not the numbers drawn, so a repeated
            // number that adds nothing is simply followed by another draw until six are there.
            TCombinazione c;
            while (c.NumElementi < 6) c.AggiungiNumeri({uint8_t(gen() % 90 + 1)});
            uint8_t num[6];
            // The combination's numbers are read from index 1 and copied to an array from index 0,
            // hence the shift.
            for (int k = 0; k < 6; ++k) num[k] = uint8_t(c.Numeri[k + 1]);
            e.ImpostaNumeri(num);
            ArchivioEstrazioni->Estrazioni.push_back(e);
        }
    }
    // Triggers a menu command and returns only when its window has closed, so callers can read
    // what their function stored right after the call. A disabled action would do nothing when
    // triggered, so that is checked first. A failed assertion leaves this helper but not the
    // calling test.
    void Apri(const char* voce) {
        QAction* a = w->Azione(QString::fromUtf8(voce));
        ASSERT_NE(a, nullptr) << voce;
        ASSERT_TRUE(a->isEnabled()) << voce;
        a->trigger();
    }
    // Leaves exactly the given rows checked, whatever marks the window opened with. It must come
    // before "Calcola", since changing a mark empties the grid.
    static void Scegli(TFormClassificaCondizioni& f, std::initializer_list<int> righe) {
        for (int i = 0; i < f.CheckCondizioni->count(); ++i) Esiste(f.CheckCondizioni->item(i))->setCheckState(Qt::Unchecked);
        for (int r : righe) Esiste(f.CheckCondizioni->item(r))->setCheckState(Qt::Checked);
    }
    // Inserts with the window's controls as azione leaves them.
    void Inserisci(TFormClassificaCondizioni& f, std::function<void(TFormInsCondizioni&)> azione) {
        // The function is set only around this one opening: it applies azione, then presses the
        // insert button. It is emptied afterwards so that a later opening inserts nothing by
        // accident.
        inserimento = [azione](TFormInsCondizioni& i) {
            azione(i);
            i.BtnInserisce->click();
        };
        f.ApriInserimento();
        inserimento = {};
    }
    // Chooses the positions da..a, counted from 1 and both included.
    static void Intervallo(TFormInsCondizioni& i, int da, int a) {
        i.RadioInt->setChecked(true);
        // The final position goes first because the initial one is held down to it: with the final
        // position at 5, setting the initial one to 7 leaves 5.
        i.Pos2->setValue(a);
        i.Pos1->setValue(da);
    }
    T_Cond_Common* Condizione(int slot) { return GestoreCondizionamenti->Condizione(slot); }
    // The cast is dereferenced unchecked, so the slot T_Quadro::Codice must hold a quadro.
    T_Quadro& Radice() { return *dynamic_cast<T_Quadro*>(Condizione(T_Quadro::Codice)); }
};

TEST_F(Classifica, GridFromTheItemAndPositionsIntoTheMenu) {
    bool aperta = false;
    // This lambda returns void, so ASSERT macros work in it, but they leave only the lambda. The
    // flag aperta shows whether it ran at all, since a window that never opened would otherwise
    // let the test pass.
    classifica = [&](TFormClassificaCondizioni& f) {
        aperta = true;
        EXPECT_EQ(f.windowTitle(), "Classifica dei migliori punteggi per ogni condizione");
        // The list has more rows than the enum above names: the enum stops after the nine that
        // come first.
        EXPECT_EQ(f.CheckCondizioni->count(), 12);
        EXPECT_EQ(Esiste(f.CheckCondizioni->item(RipPariDispari))->checkState(), Qt::Unchecked);
        EXPECT_EQ(Esiste(f.CheckCondizioni->item(Resti))->checkState(), Qt::Checked);
        EXPECT_FALSE(f.BtnExcel->isEnabled());

        // One condition: its two tables, "Fr. pos." hidden.
        Scegli(f, {PariDispari});
        f.BtnCalcola->click();
        ASSERT_EQ(f.Tabella->rowCount(), 2);
        EXPECT_EQ(Esiste(f.Tabella->item(0, TFormClassificaCondizioni::ColPos))->text(), QString::fromUtf8("1º"));
        EXPECT_EQ(Esiste(f.Tabella->item(1, TFormClassificaCondizioni::ColPos))->text(), QString::fromUtf8("2º"));
        // A reference and not a copy: after the second calculation further down it gives the new
        // entries, which the loop over c relies on.
        const TListaClassifica& c = f.GestoreClassifica->ClassificaPunteggi;
        EXPECT_EQ(Esiste(f.Tabella->item(0, TFormClassificaCondizioni::ColTipo))->text(), c[0].Punt->Caption);
        EXPECT_EQ(Esiste(f.Tabella->item(0, TFormClassificaCondizioni::ColValore))->text(),
                  QString::number(Migliore(c[0])) + " Pres.");
        EXPECT_TRUE(f.Griglia->isColumnHidden(TFormClassificaCondizioni::ColUscitePos));
        EXPECT_TRUE(f.BtnExcel->isEnabled() && f.BtnStampa->isEnabled() && f.BtnCondizioni->isEnabled());
        // A check mark changed empties the grid and leaves the buttons.
        Esiste(f.CheckCondizioni->item(Simmetrie))->setCheckState(Qt::Checked);
        EXPECT_EQ(f.Tabella->rowCount(), 0);
        EXPECT_TRUE(f.BtnCondizioni->isEnabled());

        Scegli(f, {PariDispari, Simmetrie, Interruzioni, Baricentri});
        f.BtnCalcola->click();
        // Two tables for even and odd, and three each for symmetries, interruptions and
        // barycentres: 2 + 3 + 3 + 3 = 11.
        ASSERT_EQ(f.Tabella->rowCount(), 11);
        EXPECT_FALSE(f.Griglia->isColumnHidden(TFormClassificaCondizioni::ColUscitePos));

        inserimento = [](TFormInsCondizioni& i) {
            EXPECT_EQ(i.windowTitle(), "Inserisce le condizioni");
            EXPECT_FALSE(i.RadioSel->isEnabled());  // no row selected
            EXPECT_EQ(i.Pos1->value(), 1);
            // The interval opens on the whole ranking, so its end is the number of rows.
            EXPECT_EQ(i.Pos2->value(), 11);
            i.Pos2->setValue(5);
            i.Pos1->setValue(7);
            EXPECT_EQ(i.Pos1->value(), 5);  // lowered to the final position
            i.RadioQuadro->setChecked(true);
            EXPECT_FALSE(i.CheckAdd->isEnabled());
            // Enabled by force, because no row is selected and the choice would otherwise be out
            // of reach. This way the effect on the position box can be tested.
            i.RadioSel->setEnabled(true);
            i.RadioSel->setChecked(true);
            EXPECT_FALSE(i.Pos1->isEnabled());
        };
        f.BtnCondizioni->click();
        EXPECT_EQ(Radice().Lista->Conteggio, 0);  // closed without inserting

        // Cleared so that the later check proves the insertion itself marks the system as
        // modified.
        s().Modificato = false;
        Inserisci(f, [](TFormInsCondizioni& i) {
            i.RadioMenu->setChecked(true);
            Intervallo(i, 3, 5);
            // The third link, index 2, becomes the letter C, and the spin value becomes GruppoTra.
            // Both are read back from the tables that received a value.
            i.ComboLink->setCurrentIndex(2);
            i.dxSpinTra->setValue(4);
        });
        for (int k = 0; k < c.Count(); ++k) {
            SCOPED_TRACE(k);
            T_Punteggio_Common* t = Tabella(Condizione(c[k].ObjPtr->Tipo), c[k].Punt->Caption);
            ASSERT_NE(t, nullptr);
            // Positions 3 to 5 are the entries with index 2 to 4. Their tables must accept just
            // the best value at level 1, and the tables of the other entries must stay empty, so
            // an insertion shifted by one position would fail at both ends.
            if (k >= 2 && k <= 4) {
                EXPECT_EQ(Accettati(*t), std::vector<int>{Migliore(c[k])});
                EXPECT_EQ(t->Presenza.Valori[size_t(Migliore(c[k]))].Livello, 1);
                EXPECT_EQ(t->Presenza.Lettera, QChar('C'));
                EXPECT_EQ(t->Presenza.GruppoTra, 4);
            } else {
                EXPECT_TRUE(Accettati(*t).empty());
            }
        }
        EXPECT_TRUE(s().Modificato);
        EXPECT_TRUE(avvio.messaggi.Testi().contains(
            QString::fromUtf8("Le condizioni selezionate sono state inserite nel menù Condizioni")));
        // The condition buttons follow.
        for (int k = 2; k <= 4; ++k) {
            // The last alternative stands for any type other than 2, 7 and 8. That works because
            // only four kinds of condition were ranked.
            const QString voce = c[k].ObjPtr->Tipo == 2   ? "Pari e Dispari"
                                 : c[k].ObjPtr->Tipo == 7 ? "Simmetrie"
                                 : c[k].ObjPtr->Tipo == 8 ? "Interruzioni"
                                                          : "Baricentri";
            EXPECT_TRUE(w->Azione("Condizioni/" + voce)->isChecked()) << voce.toStdString();
        }
    };
    Apri("Statistiche/Classifica delle Condizioni");
    EXPECT_TRUE(aperta);
}

// The convenience index of every entry in the user's (Italian) format, two
// decimals: never the raw real with a point.
TEST_F(Classifica, ICInFormatoItaliano) {
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // A guard and not a plain statement at the end, so the default locale comes back on an early
    // return as well.
    const auto ripristina = qScopeGuard([&] { QLocale::setDefault(prima); });
    int righe = 0;
    classifica = [&](TFormClassificaCondizioni& f) {
        Scegli(f, {PariDispari, Simmetrie, Baricentri});
        f.BtnCalcola->click();
        const TListaClassifica& c = f.GestoreClassifica->ClassificaPunteggi;
        righe = f.Tabella->rowCount();
        ASSERT_EQ(righe, c.Count());
        for (int k = 0; k < c.Count(); ++k) {
            SCOPED_TRACE(k);
            int32_t valore = 0;
            double ic = 0;
            c[k].MiglioreIC(valore, ic);
            // Below 1000 the Italian format has no thousands separator, so swapping the point for
            // a comma gives the whole expected text: 12.5 becomes "12.50" and then "12,50".
            ASSERT_LT(ic, 1000.0);
            EXPECT_EQ(Esiste(f.Tabella->item(k, TFormClassificaCondizioni::ColIC))->text(),
                      QString::number(ic, 'f', 2).replace('.', ','));
        }
    };
    Apri("Statistiche/Classifica delle Condizioni");
    EXPECT_GT(righe, 0);
}

// After "Calcola" every heading ("Fr. pos." included) and every line whole,
// every column in view.
TEST_F(Classifica, TextsWholeAfterTheCalculation) {
    bool aperta = false;
    classifica = [&](TFormClassificaCondizioni& f) {
        aperta = true;
        Scegli(f, {PariDispari, Simmetrie, Interruzioni, Baricentri});
        f.BtnCalcola->click();
        ASSERT_FALSE(f.Griglia->isColumnHidden(TFormClassificaCondizioni::ColUscitePos));
        // Lets the pending layout and resize events run first, as the two checks below measure the
        // window as it is on screen.
        QApplication::processEvents();
        EXPECT_EQ(testsupport::TestiTagliati(f), "");
        EXPECT_EQ(testsupport::ColonneFuoriVista(*f.Griglia), "");
    };
    Apri("Statistiche/Classifica delle Condizioni");
    EXPECT_TRUE(aperta);
}

TEST_F(Classifica, TheSameEntryTwiceIntoTheQuadroAndAnIntervalPastTheEnd) {
    classifica = [&](TFormClassificaCondizioni& f) {
        Scegli(f, {PariDispari});
        f.BtnCalcola->click();
        const TListaClassifica& c = f.GestoreClassifica->ClassificaPunteggi;
        ASSERT_EQ(c.Count(), 2);
        const QString prima = c[0].Punt->Caption;
        const int v = Migliore(c[0]);
        // The interval 1..1 takes just the first entry.
        Inserisci(f, [](TFormInsCondizioni& i) {
            i.RadioQuadro->setChecked(true);
            Intervallo(i, 1, 1);
        });
        // The destination comes back from the window's snapshot.
        Inserisci(f, [](TFormInsCondizioni& i) {
            EXPECT_TRUE(i.RadioQuadro->isChecked());
            Intervallo(i, 1, 1);
        });
        T_Quadro& q = Radice();
        // Inserting the same entry twice makes two separate nodes; the second does not merge into
        // the first.
        ASSERT_EQ(q.Lista->Conteggio, 2);
        for (int n = 1; n <= 2; ++n) {
            T_Cond_Common* e = q.Lista->Nodo(n)->Condizione.get();
            ASSERT_EQ(e->Tipo, 2);
            // Within a node only the entry's own table has its value. The other table of the same
            // condition must be there and accept nothing.
            for (T_Punteggio_Common* t : Tabelle(e))
                EXPECT_EQ(Accettati(*t), t->Caption == prima ? std::vector<int>{v} : std::vector<int>{});
        }
        EXPECT_TRUE(avvio.messaggi.Testi().contains("Le condizioni selezionate sono state inserite nel Quadro principale"));
        // Positions past the last entry stop at it.
        Inserisci(f, [](TFormInsCondizioni& i) { Intervallo(i, 2, 9999); });
        // Of the positions 2 to 9999 only 2 exists, so one node is added to the two already there.
        // The destination is not set again and is still the quadro.
        ASSERT_EQ(q.Lista->Conteggio, 3);
        EXPECT_EQ(Accettati(*Tabella(q.Lista->Nodo(3)->Condizione.get(), c[1].Punt->Caption)),
                  std::vector<int>{Migliore(c[1])});
        // A full quadro skips the entry.
        while (q.Lista->Conteggio < T_Quadro::MassimoSottocondizioni)
            q.Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(T_Specchi::Codice));
        Inserisci(f, [](TFormInsCondizioni& i) { Intervallo(i, 1, 2); });
        // The filling uses another type of condition, so the type of the last node shows that
        // neither of the two entries has pushed in or taken a place.
        EXPECT_EQ(q.Lista->Conteggio, T_Quadro::MassimoSottocondizioni);
        EXPECT_EQ(q.Lista->Nodo(T_Quadro::MassimoSottocondizioni)->Condizione->Tipo, T_Specchi::Codice);
    };
    Apri("Statistiche/Classifica delle Condizioni");
}

TEST_F(Classifica, MenuInsertionReplacesOrAddsToTheValues) {
    struct Caso {
        // The ways of inserting: from selected rows or from an interval, and with or without the
        // option to add. The field tenuti says whether the values already in the menu must
        // survive.
        const char* nome;
        bool selezione, aggiungi, tenuti;
    };
    const Caso casi[] = {{"interval", false, false, false},
                         {"interval with the option", false, true, true},
                         {"selected rows", true, false, true}};
    classifica = [&](TFormClassificaCondizioni& f) {
        Scegli(f, {PariDispari});
        f.BtnCalcola->click();
        const TListaClassifica& c = f.GestoreClassifica->ClassificaPunteggi;
        // Which of the two tables ranks first depends on the draws, so the row of "Pari" is looked
        // up.
        int riga = c[0].Punt->Caption == "Pari" ? 0 : 1;
        const int v = Migliore(c[riga]);
        // A value surely different from the one to be inserted: 1 when v is 0, otherwise 0.
        const int x = v == 0 ? 1 : 0;
        auto* pd = dynamic_cast<T_PariDispari*>(Condizione(2));
        for (const Caso& k : casi) {
            SCOPED_TRACE(k.nome);
            // The cases share one condition, so both tables are emptied and given their known
            // values again each time. Otherwise the result of one case would leak into the next.
            pd->TabPari->Azzera();
            pd->TabDispari->Azzera();
            pd->TabPari->Presenza.Valori[size_t(x)].Stato = 1;
            pd->TabDispari->Presenza.Valori[3].Stato = 1;
            // The window opens on the selected rows whenever there are some, so a selection left
            // from an earlier case would change its starting choice.
            f.Griglia->clearSelection();
            if (k.selezione) f.Griglia->selectRow(riga);
            Inserisci(f, [&](TFormInsCondizioni& i) {
                EXPECT_EQ(i.RadioSel->isChecked(), k.selezione);
                i.RadioMenu->setChecked(true);
                if (!k.selezione) Intervallo(i, riga + 1, riga + 1);
                i.CheckAdd->setChecked(k.aggiungi);
            });
            // With v = 3, x is 0: kept values give {0, 3} and replaced ones {3}. For selected rows
            // the old value stays even with the option unchecked.
            const std::vector<int> pari = k.tenuti ? std::vector<int>{std::min(x, v), std::max(x, v)} : std::vector<int>{v};
            EXPECT_EQ(Accettati(*pd->TabPari), pari);
            // Replacing reaches the whole condition: the 3 accepted in "Dispari" goes too,
            // although the entry inserted is for "Pari".
            EXPECT_EQ(Accettati(*pd->TabDispari), k.tenuti ? std::vector<int>{3} : std::vector<int>{});
        }
    };
    Apri("Statistiche/Classifica delle Condizioni");
}

TEST_F(Classifica, RepetitionsIntoTheMenu) {
    classifica = [&](TFormClassificaCondizioni& f) {
        // The repetitions have no ranking step: their entries are made here,
        // with statistics whose best values are 2 and 5.
        Scegli(f, {RipNumeri, RipPariDispari});
        f.BtnCalcola->click();
        TListaClassifica& c = f.GestoreClassifica->ClassificaPunteggi;
        ASSERT_EQ(c.Count(), 0);
        // Indexes 5 and 6 are the two repetition rows of the check list, in the same order.
        for (int k : {5, 6}) {
            auto* r = dynamic_cast<T_Ripetizioni*>(f.GestoreClassifica->ListaCondPtr[size_t(k)].get());
            r->StatRipetizioni->Inizializza(8);
            // Every fourth of the 20 events, 5 in all, carries the value 2 for the first kind or 5
            // for the second, and the other 15 carry 0.
            for (int e = 0; e < 20; ++e) r->StatRipetizioni->AggiungiEvento(e % 4 ? 0 : (k == 5 ? 2 : 5), 0, true);
            c.Aggiungi(r, r->TabRipetizioni.get(), r->StatRipetizioni.get());
        }
        ASSERT_EQ(c[1].ObjPtr->Variante, 1);
        auto& lista = *dynamic_cast<T_GestoreListaRI*>(Condizione(T_GestoreListaRI::Codice))->Lista;
        const int prima = lista.Conteggio;

        // Both kinds at once: refused, the window stays open.
        bool aperta = false;
        // Set directly and not through Inserisci, because the visibility has to be read after the
        // button is pressed and before the hook closes the window.
        inserimento = [&](TFormInsCondizioni& i) {
            i.RadioMenu->setChecked(true);
            Intervallo(i, 1, 2);
            i.BtnInserisce->click();
            aperta = i.isVisible();
        };
        f.ApriInserimento();
        EXPECT_TRUE(aperta);
        EXPECT_TRUE(avvio.messaggi.Testi().contains(
            QString::fromUtf8("Non è possibile inserire entrambi i tipi di Ripetizioni nel menù Condizioni")));
        EXPECT_EQ(lista.Conteggio, prima);

        // Without the option a new element of the entry's kind; with it, into the first element.
        const int v = Migliore(c[0]);
        Inserisci(f, [](TFormInsCondizioni& i) {
            Intervallo(i, 1, 1);
            i.CheckAdd->setChecked(false);
        });
        // An insertion without the option appends, so the new element is the last node whatever
        // the list held before.
        ASSERT_EQ(lista.Conteggio, prima + 1);
        auto* nuovo = dynamic_cast<T_Ripetizioni*>(lista.Nodo(lista.Conteggio)->Condizione.get());
        ASSERT_NE(nuovo, nullptr);
        EXPECT_EQ(nuovo->Variante, c[0].ObjPtr->Variante);
        EXPECT_EQ(Accettati(*nuovo->TabRipetizioni), std::vector<int>{v});

        auto* primo = dynamic_cast<T_Ripetizioni*>(lista.Nodo(1)->Condizione.get());
        // Values the insertion must overwrite: afterwards the list is expected to be {1}, and the
        // variant that of the inserted entry.
        primo->Concorsi = {2, 3};
        Inserisci(f, [](TFormInsCondizioni& i) {
            Intervallo(i, 2, 2);
            i.CheckAdd->setChecked(true);
        });
        EXPECT_EQ(lista.Conteggio, prima + 1);
        EXPECT_EQ(primo->Concorsi, std::vector<int32_t>{1});
        EXPECT_EQ(primo->Variante, c[1].ObjPtr->Variante);
        std::vector<int> attesi{Migliore(c[1])};
        // If the list was empty at the start, the first element is the one just appended and
        // already accepts v. Adding then gives both values in ascending order, {2, 5}. If it was
        // not empty, its earlier values are not known here and only the added one is checked.
        if (prima == 0 && v != attesi[0]) attesi = {std::min(v, attesi[0]), std::max(v, attesi[0])};
        if (prima == 0) {
            EXPECT_EQ(Accettati(*primo->TabRipetizioni), attesi);
        }
        EXPECT_NE(primo->TabRipetizioni->Presenza.Valori[size_t(Migliore(c[1]))].Stato, 0);
    };
    Apri("Statistiche/Classifica delle Condizioni");
}

TEST_F(Classifica, TestCombinationLinesAndDoubleClicks) {
    auto* pd = dynamic_cast<T_PariDispari*>(Condizione(2));
    // One accepted value in the even table, one in the first super link and one in the total link
    // errors, so that each of the three sources has a line to show.
    pd->TabPari->Presenza.Valori[3].Stato = 1;
    GestoreSuperlink->SuperLink[0]->TabErrori->Presenza.Valori[0].Stato = 1;
    GestoreLink->ErroriAmmessiTotale->Presenza.Valori[0].Stato = 1;
    QStringList editori;
    // Records the name of the editor asked for without showing it, so a double click returns at
    // once.
    ImpostaEsecuzioneEditori([&](QDialog& d) {
        editori << d.objectName();
        return 0;
    });
    int superlink = 0, link = 0;
    auto righe = [](const TFormTest& t) {
        QStringList r;
        for (int i = 0; i < t.Tabella->rowCount(); ++i)
            r << Esiste(t.Tabella->item(i, 0))->text() + "|" + Esiste(t.Tabella->item(i, 1))->text() + "|" + Esiste(t.Tabella->item(i, 2))->text();
        return r;
    };
    // Row of the first line whose first column begins with the given text, or -1. Beginnings are
    // enough here because the three lines start with different words.
    auto riga = [](const TFormTest& t, const QString& inizio) {
        for (int i = 0; i < t.Tabella->rowCount(); ++i)
            if (Esiste(t.Tabella->item(i, 0))->text().startsWith(inizio)) return i;
        return -1;
    };
    test = [&](TFormTest& t) {
        EXPECT_EQ(t.windowTitle(), "Combinazione Test");
        EXPECT_EQ(t.Tabella->rowCount(), 0);
        EXPECT_TRUE(avvio.messaggi.Testi().isEmpty());  // the first examination reports nothing
        TCombinazione sei;
        sei.AggiungiNumeri({1, 2, 3, 4, 5, 6});
        t.ProVinc->ImpostaCombinazione(sei);
        t.BtnEsamina->click();
        // The numbers 1 to 6 hold three even ones, 2, 4 and 6, hence "3 (Pres.)". The order of the
        // lines is part of the check.
        EXPECT_EQ(righe(t).join(";").toStdString(),
                  "Pari e Dispari|Pari|3 (Pres.);Errori ammessi tra tutte le Link| |0;Super Link|N. 1|0");
        EXPECT_EQ(t.Griglia->currentIndex().row(), 0);

        // The counts are running totals after each double click, not the change it makes. The
        // sequence 1,0,0 then 1,1,0 then 1,1,1 shows that a line calls its own opener and leaves
        // the other two alone.
        struct Caso {
            const char* riga;
            int editori, superlink, link;
        };
        for (const Caso& k : {Caso{"Pari", 1, 0, 0}, Caso{"Super", 1, 1, 0}, Caso{"Errori", 1, 1, 1}}) {
            SCOPED_TRACE(k.riga);
            const int r = riga(t, k.riga);
            ASSERT_GE(r, 0);
            t.DoppioClick(r);
            EXPECT_EQ(editori.size(), k.editori);
            EXPECT_EQ(superlink, k.superlink);
            EXPECT_EQ(link, k.link);
            EXPECT_EQ(t.Griglia->currentIndex().row(), r);
        }
        EXPECT_EQ(editori.value(0), "FrmPariDispari");
        // Unset hooks open nothing.
        TFormDebug::ApriLink = {};
        t.DoppioClick(riga(t, "Errori"));
        EXPECT_EQ(link, 1);

        // A changed condition is seen by the examination after the editor.
        pd->TabPari->Presenza.Valori[3].Stato = 0;
        // The accepted value moves from 3 to 4 while the combination still has three even numbers.
        // The line is expected to stay, so three lines are counted again.
        pd->TabPari->Presenza.Valori[4].Stato = 1;
        t.DoppioClick(riga(t, "Pari"));
        EXPECT_EQ(righe(t).size(), 3);

        // An incomplete combination: the selector's message, the grid kept.
        t.ProVinc->Caselle[5]->clear();
        t.BtnEsamina->click();
        EXPECT_TRUE(avvio.messaggi.Testi().contains("Non sono stati inseriti tutti i numeri."));
        EXPECT_EQ(righe(t).size(), 3);
        // Puts the full combination back before the window closes, since the next opening takes it
        // from the snapshot and expects its three lines.
        t.ProVinc->ImpostaCombinazione(sei);
    };
    // The hooks the program set at start-up come back afterwards.
    const std::function<void()> superlinkPrima = TFormDebug::ApriSuperlink, linkPrima = TFormDebug::ApriLink;
    TFormDebug::ApriSuperlink = [&] { ++superlink; };
    TFormDebug::ApriLink = [&] { ++link; };
    Apri("Combinazioni/Combinazione Test");
    TFormDebug::ApriSuperlink = superlinkPrima;
    TFormDebug::ApriLink = linkPrima;

    // Reopened: the combination from the snapshot, examined at show.
    int righeAllaRiapertura = -1;
    // Reads the row count without pressing the examine button, so the lines can only come from the
    // examination made at show.
    test = [&](TFormTest& t) { righeAllaRiapertura = t.Tabella->rowCount(); };
    Apri("Combinazioni/Combinazione Test");
    EXPECT_EQ(righeAllaRiapertura, 3);

    // Conditioning off: no lines.
    s().Elaborazione.UsaCondizionamenti = false;
    // The variable still holds 3 from the reopening above, so a 0 proves that this window opened
    // too. The conditions themselves remain set and only the switch is off.
    test = [&](TFormTest& t) { righeAllaRiapertura = t.Tabella->rowCount(); };
    Apri("Combinazioni/Combinazione Test");
    EXPECT_EQ(righeAllaRiapertura, 0);
}

TEST_F(Classifica, TestCombinationOnlyForSixNumbers) {
    // Columns of seven numbers instead of six. The command stays enabled, as Apri requires, and it
    // is the trigger that answers with a message in place of the window.
    avvio.stato.Lunghezza(7);
    bool aperta = false;
    test = [&](TFormTest&) { aperta = true; };
    Apri("Combinazioni/Combinazione Test");
    EXPECT_FALSE(aperta);
    EXPECT_TRUE(avvio.messaggi.Testi().contains(
        QString::fromUtf8("La combinazione test può essere applicata solo a sistemi sviluppati in sestine.")));
}
}  // namespace
