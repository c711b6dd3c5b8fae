// The links window "Recupero Condizioni" with its analysis and print, and the
// superlinks window "Super Link" with its filtered columns: opened from their
// main-window items and from the other windows' hooks, driven offscreen.
#include <QBuffer>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "SupportoEditori.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Punteggio.h"
#include "conditions/T_SuperLink_Common.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Stampanti.h"
#include "core/windows/EsecuzioneModale.h"
#include "platform/FileBinario.h"
#include "printing/windows/TFormDebug.h"
#include "statistics/windows/TFormRendimentoCondizioni.h"
#include "support/TestSupport.h"
#include "ui/TFormRecuperi.h"
#include "ui/TFormSuperLink.h"
#include "ui/TListaTabelleGruppo.h"
#include "support/Elemento.h"

namespace {

// What the user does in the print dialog when printing to the PDF writer:
// "Print to File (PDF)" on the writer's file. Qt's dialog turns its printer
// to the first print queue as it opens, when the machine has queues.
void ScegliFilePdf(QPrintDialog& d) { d.printer()->setOutputFileName(FileStampaPdf()); }

// The bytes a manager writes in the system file: equal bytes, equal manager.
template <class G>
QByteArray Byte(G& gestore) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    TFileBinario f(b);
    EXPECT_TRUE(gestore.Salva(f));
    return b.data();
}

struct TStato {
    QByteArray condizioni, link, superlink;
    bool modificato;
    bool operator==(const TStato&) const = default;
};

void Clic(TGraphpt& g, int valore) {
    QTest::mouseClick(&g, Qt::LeftButton, {}, g.RettangoloBox(valore - g.PtIniziale() - g.Scorrimento()).center());
}

class EditoriLink : public TFinestraEditori {
protected:
    T_PariDispari& pd() { return dynamic_cast<T_PariDispari&>(*GestoreCondizionamenti->Condizione(2)); }
    TStato Stato() {
        return {Byte(*GestoreCondizionamenti), Byte(*GestoreLink), Byte(*GestoreSuperlink), GestoreLink->Modificato};
    }
    // "Pari" accepts 0..6 even numbers; 2 and 3 only in recovery under
    // letter B, at levels 3 and 1: B's tables can make 4 errors.
    void LetteraB() {
        T_Punteggio& t = *pd().TabPari;
        for (int v = 0; v <= 6; ++v) t.Presenza.Valori[size_t(v)] = {1, 1};
        t.Presenza.Valori[2] = {2, 3};
        t.Presenza.Valori[3] = {2, 1};
        t.Presenza.Lettera = u'B';
        pd().Abilitata = true;
    }
    void SetUp() override {
        Avvia(8);
        avvio.messaggi.Messaggi.clear();
    }
    template <class F>
    static F& Finestra(QDialog& d) {
        auto* f = dynamic_cast<F*>(&d);
        EXPECT_NE(f, nullptr) << d.metaObject()->className();
        return *f;
    }
};

TEST_F(EditoriLink, EachWindowOpensFromItsItemAndFromTheOtherWindowsHooks) {
    Apri("Link", [&](QDialog& d) {
        auto& f = Finestra<TFormRecuperi>(d);
        EXPECT_EQ(f.windowTitle(), "Recupero Condizioni");
        EXPECT_EQ(f.property("ContestoAiuto").toInt(), 75);
        EXPECT_EQ(f.HelpAnalisi, 8);
        EXPECT_EQ(f.Link, GestoreLink);
        EXPECT_EQ(f.Sistema, SistemaCorrente);
        EXPECT_EQ(f.WichDown(), u'A');
        EXPECT_EQ(f.Lettere[25]->objectName(), "SpeedButtonZ");
        EXPECT_EQ(f.Lettere[25]->property("Tag").toInt(), 26);
        EXPECT_EQ(f.PtLink->Titolo(), "Errori ammessi nella Link A");
        EXPECT_EQ(f.PtLink->PtTotali(), 100);
        EXPECT_EQ(f.PtLink->PtVisibili(), 14);
    });
    Apri("Super Link", [&](QDialog& d) {
        auto& f = Finestra<TFormSuperLink>(d);
        EXPECT_EQ(f.windowTitle(), "Super Link");
        EXPECT_EQ(f.property("ContestoAiuto").toInt(), 160);
        EXPECT_EQ(f.HelpFiltrate, 170);
        EXPECT_EQ(f.Superlink, GestoreSuperlink);
        EXPECT_EQ(f.PanelNumero->text(), "1/1");
        EXPECT_EQ(f.PtErrori->PtTotali(), 1000);
        EXPECT_EQ(f.PtLivelli->PtIniziale(), 1);
    });
    EXPECT_EQ(w->Azione("ToolBar/LK"), w->Azione("Condizioni/Link"));
    EXPECT_EQ(w->Azione("ToolBar/SK"), w->Azione("Condizioni/Super Link"));

    struct Caso {
        const char* nome;
        std::function<void()>* gancio;
        const char* finestra;
    };
    const Caso casi[] = {
        {"debug link", &TFormDebug::ApriLink, "TFormRecuperi"},
        {"debug superlink", &TFormDebug::ApriSuperlink, "TFormSuperLink"},
        {"yield link", &TFormRendimentoCondizioni::ApriLink, "TFormRecuperi"},
        {"yield superlink", &TFormRendimentoCondizioni::ApriSuperlink, "TFormSuperLink"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(bool(*c.gancio));
        QString aperta;
        ImpostaEsecuzioneEditori([&](QDialog& d) {
            aperta = d.metaObject()->className();
            return int(QDialog::Rejected);
        });
        (*c.gancio)();
        EXPECT_EQ(aperta, c.finestra);
    }
}

// The yield window's rows open the windows on the managers it was given.
TEST_F(EditoriLink, TheYieldWindowsHooksOpenItsOwnManagers) {
    TGestoriSistema propri = CreaGestoriSistema(nullptr);
    TFormRendimentoCondizioni r;
    r.LocLink = propri.Link.get();
    r.LocCondizionamenti = propri.Condizionamenti.get();
    r.LocGestoreSuperLink = propri.Superlink.get();
    r.LocSistema = SistemaCorrente;
    r.setModal(true);
    r.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &r);
    const void* link = nullptr;
    const void* superlink = nullptr;
    int contesto = 0;
    ImpostaEsecuzioneEditori([&](QDialog& d) {
        if (auto* f = dynamic_cast<TFormRecuperi*>(&d)) link = f->Link, contesto = f->property("ContestoAiuto").toInt();
        if (auto* f = dynamic_cast<TFormSuperLink*>(&d)) superlink = f->Superlink;
        return int(QDialog::Rejected);
    });
    TFormRendimentoCondizioni::ApriLink();
    TFormRendimentoCondizioni::ApriSuperlink();
    EXPECT_EQ(link, propri.Link.get());
    EXPECT_EQ(contesto, 75);
    EXPECT_EQ(superlink, propri.Superlink.get());
    r.hide();
}

TEST_F(EditoriLink, ErrorsBeyondTheLettersLevelsAreRefused) {
    LetteraB();
    s().Modificato = false;
    Apri("Link", [&](QDialog& d) {
        auto& f = Finestra<TFormRecuperi>(d);
        // B is in use: blue, with its one table and levels 3 + 1.
        EXPECT_EQ(f.Lettere[1]->palette().color(QPalette::ButtonText), QColor(Qt::blue));
        EXPECT_EQ(f.Lettere[0]->palette().color(QPalette::ButtonText), QColor(Qt::black));
        EXPECT_EQ(f.EditMax->text(), "0");
        EXPECT_EQ(f.EditMaxLinks->text(), "4");
        f.Lettere[1]->click();
        EXPECT_EQ(f.WichDown(), u'B');
        EXPECT_EQ(f.EditMax->text(), "4");
        EXPECT_EQ(f.PtLink->Titolo(), "Errori ammessi nella Link B");
        ASSERT_EQ(f.ListaCondizioni->rowCount(), 1);
        EXPECT_EQ(Esiste(f.ListaCondizioni->horizontalHeaderItem(0))->text(),
                  "          Condizioni contenute nella Link B");
        EXPECT_TRUE(Esiste(f.ListaCondizioni->item(0, 0))->text().contains("Pari")) << Esiste(f.ListaCondizioni->item(0, 0))->text().toStdString();

        // 5 errors: refused, B stays.
        Clic(*f.PtLink, 5);
        f.Lettere[2]->click();
        EXPECT_EQ(avvio.messaggi.Testi(), QStringList{"Il numero degli errori nella link è troppo alto."});
        EXPECT_EQ(f.WichDown(), u'B');
        EXPECT_EQ(f.LetteraCorrente(), u'B');
        // 4 errors: taken, the letter changes.
        Clic(*f.PtLink, 5);
        Clic(*f.PtLink, 4);
        f.Lettere[2]->click();
        EXPECT_EQ(f.WichDown(), u'C');
        EXPECT_EQ(f.EditMax->text(), "0");
        EXPECT_EQ(f.ListaCondizioni->rowCount(), 0);

        // Over all letters: at most 4 as well; "OK" stays open when refused.
        avvio.messaggi.Messaggi.clear();
        Clic(*f.PtTutteLink, 5);
        f.OKBtn->click();
        EXPECT_EQ(avvio.messaggi.Testi(), QStringList{"Il numero degli errori totali è troppo alto."});
        EXPECT_TRUE(f.isVisible());
        Clic(*f.PtTutteLink, 5);
        Clic(*f.PtTutteLink, 3);
        f.OKBtn->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(GestoreLink->Lettera(u'B').ErroriAmmessi->Presenza.Valori[4].Stato, 1);
    EXPECT_EQ(GestoreLink->Lettera(u'B').ErroriAmmessi->Presenza.Valori[5].Stato, 0);
    EXPECT_EQ(GestoreLink->ErroriAmmessiTotale->Presenza.Valori[3].Stato, 1);
    EXPECT_TRUE(GestoreLink->Modificato);
    EXPECT_TRUE(s().Modificato);
}

// A letter's table edited and left for another letter still marks the
// system at "OK"; coming back to the window keeps what the editors hold; a
// double click on a table opens its condition's editor and lists again.
TEST_F(EditoriLink, EditsSurviveLetterChangesActivationsAndTheListsEditor) {
    LetteraB();
    s().Modificato = false;
    QStringList aperte;
    Apri("Link", [&](QDialog& d) {
        aperte << d.objectName();
        if (dynamic_cast<TFormRecuperi*>(&d) == nullptr) {
            // The owner's editor: B's recovery at level 3 becomes level 2.
            pd().TabPari->Presenza.Valori[2].Livello = 2;
            return;
        }
        auto& f = Finestra<TFormRecuperi>(d);
        f.Lettere[1]->click();
        Clic(*f.PtLink, 3);
        f.Lettere[0]->click();
        EXPECT_EQ(f.WichDown(), u'A');
        EXPECT_EQ(GestoreLink->Lettera(u'B').ErroriAmmessi->Presenza.Valori[3].Stato, 0);  // not before "OK"
        // Pending edits of the total table stay through an activation.
        Clic(*f.PtTutteLink, 2);
        f.FormActivate();
        EXPECT_TRUE(f.PtTutteLink->Modificato());
        EXPECT_EQ(f.PtTutteLink->Parte(TGraphpt::PaginaPunti).Valori[2].Stato, 1);
        Clic(*f.PtTutteLink, 2);  // undone again

        f.Lettere[1]->click();
        EXPECT_EQ(f.EditMax->text(), "4");
        ASSERT_EQ(f.ListaCondizioni->rowCount(), 1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        const QPoint centro = f.ListaCondizioni->visualItemRect(f.ListaCondizioni->item(0, 0)).center();
        QTest::mouseClick(f.ListaCondizioni->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(f.ListaCondizioni->viewport(), Qt::LeftButton, {}, centro);
        EXPECT_EQ(f.EditMax->text(), "3");  // levels 1 and 2 now
        EXPECT_EQ(f.ListaCondizioni->rowCount(), 1);
        f.OKBtn->click();
    });
    EXPECT_EQ(aperte, (QStringList{"FormRecuperi", "FrmPariDispari"}));
    EXPECT_EQ(GestoreLink->Lettera(u'B').ErroriAmmessi->Presenza.Valori[3].Stato, 1);
    EXPECT_TRUE(s().Modificato);
}

TEST_F(EditoriLink, PtValidoAllowsNoValueAboveTheLimit) {
    struct Caso {
        const char* nome;
        int max;
        std::vector<int> accettati;
        int n;
        bool valido;
    };
    const Caso casi[] = {
        {"Max within the limit", 4, {4}, 4, true},
        {"nothing above", 99, {0, 1, 4}, 4, true},
        {"one value above", 99, {0, 5}, 4, false},
        {"the last value", 99, {99}, 98, false},
        {"no level: only 0", 99, {0}, 0, true},
        {"no level: 1 refused", 99, {1}, 0, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        T_Punteggio_Common t(0, int16_t(c.max), int16_t(c.max), "t", false, nullptr, nullptr);
        for (int v : c.accettati) t.Presenza.Valori[size_t(v)].Stato = 1;
        EXPECT_EQ(TFormRecuperi::PtValido(t, c.n), c.valido);
    }
}

TEST_F(EditoriLink, AnalisiOnlyWhileTheLinksAreThoseOfTheLastDevelopment) {
    struct Caso {
        const char* nome;
        bool lettera;     // B in use
        bool modificate;  // the allowed errors edited since the development
        bool cambiata;    // a level of B's table changed since
        bool abilitata;
    };
    const Caso casi[] = {
        {"no letter in use", false, false, false, false},
        {"as developed", true, false, false, true},
        {"edited since", true, true, false, false},
        {"a level changed since", true, false, true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        pd().TabPari->Azzera();
        if (c.lettera) LetteraB();
        // The examination a development makes.
        GestoreLink->AggiornaLinkUsate();
        GestoreLink->Modificato = c.modificate;
        if (c.cambiata) pd().TabPari->Presenza.Valori[2].Livello = 5;
        Apri("Link", [&](QDialog& d) {
            auto& f = Finestra<TFormRecuperi>(d);
            EXPECT_EQ(f.AnalisiBtn->isEnabled(), c.abilitata);
            if (!c.abilitata) return;
            // Any edit turns it off.
            Clic(*f.PtTutteLink, 0);
            EXPECT_FALSE(f.AnalisiBtn->isEnabled());
        });
    }
    GestoreLink->Modificato = false;
}

TEST_F(EditoriLink, PreviewsLeaveConditionsLinksAndSuperlinksAsTheyWere) {
    LetteraB();
    T_SuperLink_Common& sl = *GestoreSuperlink->SuperLink[0];
    sl.LettereScelte[1] = 1;
    sl.TabLivelli->Presenza.Valori[1].Stato = sl.TabLivelli->Presenza.Valori[3].Stato = 1;
    s().Elaborazione.UsaRicalcolo = true;
    s().Elaborazione.CalcoloReale = true;
    s().Ricalcola();
    ASSERT_EQ(s().Colonne->NumeroDiColonne(), 28);  // C(8,6): every count of evens accepted
    s().Modificato = false;
    const TStato prima = Stato();

    // B allows no error: only the columns of four evens (6) while the window
    // previews it; the managers hold their own tables meanwhile.
    Apri("Link", [&](QDialog& d) {
        auto& f = Finestra<TFormRecuperi>(d);
        f.Lettere[1]->click();
        Clic(*f.PtLink, 0);
        EXPECT_EQ(f.AnteprimeEseguite(), 1);
        EXPECT_EQ(s().Colonne->NumeroDiColonne(), 6);
        EXPECT_TRUE(Stato() == prima);
        f.AzzeraBtn->click();
        EXPECT_EQ(s().Colonne->NumeroDiColonne(), 28);
        EXPECT_TRUE(Stato() == prima);
        Clic(*f.PtLink, 0);
        f.CancelBtn->click();
    });
    EXPECT_TRUE(Stato() == prima);
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 28);
    EXPECT_FALSE(s().Modificato);

    // The superlinks are edited in place while shown; "Annulla" and the close
    // box both put everything back and count again.
    for (const bool chiusura : {false, true}) {
        SCOPED_TRACE(chiusura ? "close box" : "Annulla");
        Apri("Super Link", [&](QDialog& d) {
            auto& f = Finestra<TFormSuperLink>(d);
            Clic(*f.PtErrori, 5);  // B's recoveries summing to 5 only: no column
            EXPECT_EQ(f.AnteprimeEseguite(), 1);
            EXPECT_EQ(s().Colonne->NumeroDiColonne(), 0);
            f.AggiungiBtn->click();
            if (chiusura)
                f.close();
            else
                f.CancelBtn->click();
        });
        EXPECT_TRUE(Stato() == prima);
        EXPECT_EQ(s().Colonne->NumeroDiColonne(), 28);
        EXPECT_FALSE(s().Modificato);
    }
}

TEST_F(EditoriLink, SuperlinkLettersLevelsDeleteRulesAndAnnulla) {
    LetteraB();
    GestoreSuperlink->SuperLink[0]->LettereScelte[1] = 1;
    w->Condizioni1Click();  // the tables prepared, as after any window
    const TStato prima = Stato();
    s().Modificato = false;
    const auto giallo = [](QTableWidget* g, int r, int c) { return Esiste(g->item(r, c))->background().color() == Qt::yellow; };

    Apri("Super Link", [&](QDialog& d) {
        auto& f = Finestra<TFormSuperLink>(d);
        // Only B is used: the others greyed, B's row yellow at levels 1 and 3.
        ASSERT_EQ(f.CheckLink->count(), 26);
        for (int i = 0; i < 26; ++i)
            EXPECT_EQ(bool(Esiste(f.CheckLink->item(i))->flags() & Qt::ItemIsEnabled), i == 1) << i;
        EXPECT_EQ(Esiste(f.CheckLink->item(1))->checkState(), Qt::Checked);
        for (int c = 0; c < 99; ++c) {
            EXPECT_EQ(giallo(f.GridLiv, 1, c), c == 0 || c == 2) << c;
            EXPECT_FALSE(giallo(f.GridLiv, 0, c)) << c;
        }
        EXPECT_EQ(Esiste(f.GridLiv->item(1, 2))->text(), "3");
        // Each grid row faces its letter.
        QApplication::processEvents();  // the list lays its items out
        EXPECT_EQ(f.CheckLink->verticalScrollBar()->maximum(), f.GridLiv->verticalScrollBar()->maximum());
        f.GridLiv->verticalScrollBar()->setValue(5);
        EXPECT_EQ(f.CheckLink->verticalScrollBar()->value(), 5);
        EXPECT_EQ(f.CheckLink->indexAt(QPoint(2, 2)).row(), 5);

        // Deleting the only superlink does nothing.
        f.EliminaBtn->click();
        EXPECT_EQ(GestoreSuperlink->SuperLink.size(), 1u);
        EXPECT_EQ(f.PanelNumero->text(), "1/1");
        EXPECT_FALSE(f.Modificato);
        // Three, the last deleted: the second shown, 2 of 2.
        f.AggiungiBtn->click();
        f.AggiungiBtn->click();
        EXPECT_EQ(f.PanelNumero->text(), "3/3");
        EXPECT_EQ(Esiste(f.CheckLink->item(1))->checkState(), Qt::Unchecked);
        f.EliminaBtn->click();
        EXPECT_EQ(f.PanelNumero->text(), "2/2");
        EXPECT_EQ(f.Corrente, 1);
        // The first edited: its letter unchecked, its state off.
        f.PrimoBtn->click();
        EXPECT_EQ(Esiste(f.CheckLink->item(1))->checkState(), Qt::Checked);
        Esiste(f.CheckLink->item(1))->setCheckState(Qt::Unchecked);
        f.DisattivatoS->click();
        f.DestraBtn->click();
        f.SinistraBtn->click();
        EXPECT_EQ(GestoreSuperlink->SuperLink[0]->LettereScelte[1], 0);
        EXPECT_FALSE(GestoreSuperlink->SuperLink[0]->Abilitato);
        f.CancelBtn->click();
    });
    EXPECT_TRUE(Stato() == prima);
    EXPECT_FALSE(s().Modificato);

    // "OK" keeps the edits; with no recalculation nothing was counted, and
    // the system is marked.
    Apri("Super Link", [&](QDialog& d) {
        auto& f = Finestra<TFormSuperLink>(d);
        f.AggiungiBtn->click();
        f.RadioDisattivato->click();
        EXPECT_EQ(f.AnteprimeEseguite(), 0);
        f.OKBtn->click();
    });
    EXPECT_EQ(GestoreSuperlink->SuperLink.size(), 2u);
    EXPECT_FALSE(GestoreSuperlink->Abilitato);
    EXPECT_TRUE(s().Modificato);
}

TEST_F(EditoriLink, FilteredColumnsOfTheCurrentSuperlink) {
    GestoreSuperlink->Aggiungi();
    T_FrequenzeRitardi& st = *GestoreSuperlink->SuperLink[1]->Stat;
    st.Inizializza(3);
    st.AggiungiEvento(2, 0, false);
    st.AggiungiEvento(2, 0, false);
    st.AggiungiEvento(3, 0, false);
    QString celle;
    int aperte = 0;
    // The filtered-columns window runs through the same executor.
    Apri("Super Link", [&](QDialog& d) {
        ++aperte;
        if (auto* cf = dynamic_cast<TFormCFSuperLink*>(&d)) {
            const QTableWidget& g = *cf->Griglia;
            EXPECT_EQ(cf->windowTitle(), "Colonne Filtrate dalla Super Link");
            EXPECT_EQ(cf->property("ContestoAiuto").toInt(), 170);
            EXPECT_EQ(g.columnCount(), 1001);
            for (int c : {0, 1, 3, 4, 5, 1000}) celle += g.item(0, c)->text() + "|" + g.item(1, c)->text() + ";";
            return;
        }
        auto& f = Finestra<TFormSuperLink>(d);
        f.UltimoBtn->click();
        f.AnalisiBtn->click();
    });
    EXPECT_EQ(aperte, 2);
    // Past the highest sum seen the cells are empty.
    EXPECT_EQ(celle, "Punti|Col. Filt.;  0|0;  2|2;  3|1;  4|;  999|;");
}

TEST_F(EditoriLink, RecoveryAnalysisShowsTheAccumulatorsAndPrintsThem) {
    const struct {
        double v;
        const char* testo;
    } numeri[] = {{0, "0"}, {12, "12"}, {12.5, "12.5"}, {100.0 / 3, "33.33333"}, {0.000001, "0"}};
    for (const auto& n : numeri) EXPECT_EQ(TFormAnalisiRecuperi::Numero(n.v), n.testo) << n.testo;

    T_RecCondizioni_Common& b = GestoreLink->Lettera(u'B');
    b.StatLivelli->Inizializza(255);
    b.StatLivelli->AggiungiEvento(3, 0, false);
    b.StatLivelli->AggiungiEvento(3, 0, false);
    b.StatLivelli->AggiungiEvento(40, 0, false);
    GestoreLink->Eventi[1] = 8;
    b.StatErrori->Inizializza(255);  // empty: raw values even in "%"
    GestoreLink->StatTotale->Inizializza(255);
    GestoreLink->StatTotale->AggiungiEvento(1, 0, false);

    TFormAnalisiRecuperi f(*GestoreLink, u'B', 8);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Analisi Delle Colonne Filtrate");
    EXPECT_TRUE(f.Valori->isChecked());
    ASSERT_EQ(f.GridLivelli->rowCount(), 256);
    ASSERT_EQ(f.GridErrTotali->rowCount(), 257);
    EXPECT_EQ(Esiste(f.GridLivelli->item(0, 0))->text(), "Liv.");
    EXPECT_EQ(Esiste(f.GridErrTotali->item(1, 0))->text(), "0");
    EXPECT_EQ(Esiste(f.GridLivelli->item(3, 1))->text(), "2");
    EXPECT_EQ(Esiste(f.GridErrTotaliLinks->item(2, 1))->text(), "1");
    EXPECT_EQ(f.UltimaRiga, (std::array<int, 3>{40, 0, 2}));
    f.Percentuale->click();
    EXPECT_EQ(Esiste(f.GridLivelli->item(3, 1))->text(), "25");
    EXPECT_EQ(Esiste(f.GridLivelli->item(40, 1))->text(), "12.5");
    EXPECT_EQ(Esiste(f.GridErrTotali->item(1, 1))->text(), "0");
    EXPECT_EQ(Esiste(f.GridErrTotaliLinks->item(2, 1))->text(), "100");

    // "Stampa": the preview closed, then the printer chosen: 42 rows in
    // blocks of 35, two pages on the PDF.
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    const QString prima = FileStampaPdf(), stampante = NomeStampanteSelezionata();
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    const QString pdf = testsupport::NuovaCartella() + "/analisi.pdf";
    ImpostaFileStampaPdf(pdf);
    int anteprime = 0, scelte = 0;
    const auto chiudiAnteprima = [&] {
        QTimer::singleShot(0, [&] {
            if (auto* p = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                ++anteprime;
                p->reject();
            }
        });
    };
    for (const bool conferma : {false, true}) {
        const TEsecutoreModale vecchio = ImpostaEsecutoreModale([&](QDialog& d) {
            if (auto* scelta = qobject_cast<QPrintDialog*>(&d)) {
                ++scelte;
                ScegliFilePdf(*scelta);
            }
            return int(conferma ? QDialog::Accepted : QDialog::Rejected);
        });
        chiudiAnteprima();
        f.StampaBtn->click();
        ImpostaEsecutoreModale(vecchio);
        EXPECT_EQ(QFileInfo::exists(pdf), conferma);
    }
    EXPECT_EQ(anteprime, 2);
    EXPECT_EQ(scelte, 2);
    EXPECT_TRUE(avvio.messaggi.Testi().isEmpty()) << avvio.messaggi.Testi().join("; ").toStdString();
    {
        // A file where the folder should be: the print fails with its message.
        const QString blocco = testsupport::NuovaCartella() + "/blocco";
        testsupport::ScriviFile(blocco, "x");
        ImpostaFileStampaPdf(blocco + "/analisi.pdf");
        const TEsecutoreModale vecchio = ImpostaEsecutoreModale([](QDialog& d) {
            if (auto* scelta = qobject_cast<QPrintDialog*>(&d)) ScegliFilePdf(*scelta);
            return int(QDialog::Accepted);
        });
        chiudiAnteprima();
        f.StampaBtn->click();
        ImpostaEsecutoreModale(vecchio);
        EXPECT_EQ(avvio.messaggi.Testi(), QStringList{"Impossibile Stampare Le Tabella"});
    }

    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2\\n")));
    for (int pagina : {1, 2}) {
        SCOPED_TRACE(pagina);
        QProcess pr;
        const QString png = pdf + "-" + QString::number(pagina);
        pr.start("pdftoppm", {"-r", "72", "-png", "-f", QString::number(pagina), "-l", QString::number(pagina),
                              "-singlefile", pdf, png});
        ASSERT_TRUE(pr.waitForFinished(60000));
        const QImage im(png + ".png");
        ASSERT_FALSE(im.isNull());
        // Ink in the three grids, side by side, and in the heading above them.
        int sinistra = 0, centro = 0, destra = 0, alto = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                if (qGray(im.pixel(x, y)) >= 128) continue;
                const double fy = double(y) / im.height(), fx = double(x) / im.width();
                if (fy < 0.09) ++alto;
                else if (fx < 0.37) ++sinistra;
                else if (fx < 0.63) ++centro;
                else ++destra;
            }
        EXPECT_GT(alto, 30);
        EXPECT_GT(sinistra, 100);
        EXPECT_GT(centro, 100);
        EXPECT_GT(destra, 100);
    }
    ImpostaFileStampaPdf(prima);
    SelezionaStampante(stampante);
}

}  // namespace
