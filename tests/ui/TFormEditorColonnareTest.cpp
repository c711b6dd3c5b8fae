/*
 * Drives the columnar editor through its table, its files and its public methods, and checks the
 * list of columns, the messages and the bytes written. A subclass answers the two file questions
 * from fields, so no file dialog opens. Typed cells reach the list when the editor takes its view
 * in, and empty columns are dropped on the way. The tests share the global column length, which
 * the editor changes with its format and gives back when it is destroyed, so an editor must not
 * outlive the check of that length.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/Colonne.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"
#include "ui/TFormEditorColonnare.h"
#include "support/Elemento.h"

namespace {
class TEditorProva : public TFormEditorColonnare {
public:
    // Carica hides the base method of the same name, so the tests call that method with its class
    // name in front.
    QString Carica, Salva;

protected:
    QString ChiediFileCarica(const QString&) override { return Carica; }
    QString ChiediFileSalva(const QString&) override { return Salva; }
};

// Places beyond the given numbers stay zero: a column cut to six places equals Col({1, 2, 3, 4, 5,
// 6}) only if its other places were cleared. The list is not checked against the size of the
// column.
T_Colonna Col(std::initializer_list<uint8_t> n) {
    T_Colonna c{};
    size_t i = 0;
    for (uint8_t v : n) c[i++] = v;
    return c;
}

QString File(std::initializer_list<T_Colonna> colonne) {
    T_GestoreListaColonne l;
    for (const T_Colonna& c : colonne) l.AggiungiColonna(c);
    const QString nome = testsupport::NuovaCartella() + "/c.Cmb";
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in a
    // function returning QString.
    EXPECT_TRUE(l.SalvaSuFile(nome));
    return nome;
}

// Rows below the given numbers keep their text: {3, 3} written over 3, 5, 9, 10, 11, 12 gives 3,
// 3, 9, 10, 11, 12.
void Scrivi(TFormEditorColonnare& f, int colonna, std::initializer_list<int> numeri) {
    int r = 0;
    for (int n : numeri) Esiste(f.Tabella->item(r++, colonna))->setText(QString::number(n));
}
}  // namespace

TEST(EditorColonnare, TypedColumnsChecksSortAndSave) {
    TRegistroMessaggi messaggi;
    const int lunghezza = NumeriPerColonna;
    {
        // Lives in its own block, so that its destructor has run when the length is compared at
        // the end.
        TEditorProva f;
        Scrivi(f, 0, {5, 3, 9, 10, 11, 12});
        Scrivi(f, 5, {1, 2, 3, 4, 5, 6});  // far right: empty columns in between
        EXPECT_TRUE(f.DatiModificati);
        // Typed at table columns 0 and 5, the two columns move to places 0 and 1 of the list.
        f.SaltaUltima();
        EXPECT_EQ(f.NumeroColonne(), 2);  // the empty ones are dropped
        f.Ordina();
        EXPECT_EQ(f.Colonne[0], Col({1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(f.Colonne[1], Col({3, 5, 9, 10, 11, 12}));  // sorted within the column first
        // A repeated number stops the save on it.
        Scrivi(f, 1, {3, 3});
        EXPECT_FALSE(f.SalvaConNome(true));
        EXPECT_EQ(messaggi.Testi().last(), QString::fromUtf8("Il numero selezionato è stato inserito più di una volta"));
        // Rows count from 0: row 1 holds the second 3, the repeated one.
        EXPECT_EQ(f.Tabella->currentRow(), 1);
        Scrivi(f, 1, {3, 5});
        f.Salva = testsupport::NuovaCartella() + "/mie.Cmb";
        ASSERT_TRUE(f.SalvaConNome(true));
        // Two columns of eight bytes each, although six numbers are in use.
        EXPECT_EQ(testsupport::LeggiFile(f.Salva).size(), 16);
        EXPECT_TRUE(f.windowTitle().endsWith("mie.Cmb"));
        EXPECT_FALSE(f.DatiModificati);
        // Ottine to Sestine cuts every column to six places.
        f.ImpostaFormato(8);
        Scrivi(f, 0, {1, 2, 3, 4, 5, 6, 7, 8});
        // Takes the typed cells into the list first, so that the change of format cuts a stored
        // column of eight.
        f.AcquisisceVista();
        f.ImpostaFormato(6);
        EXPECT_EQ(f.Colonne[0], Col({1, 2, 3, 4, 5, 6}));
    }
    EXPECT_EQ(NumeriPerColonna, lunghezza);  // the caller's length comes back
}

// Columns ordered place by place over the length, whatever place differs first.
TEST(EditorColonnare, SortComparesPlaceByPlaceOverTheLength) {
    TRegistroMessaggi messaggi;
    struct Caso {
        int lunghezza;
        std::vector<T_Colonna> colonne, attese;
    };
    // The first case also needs the sort inside a column: 6, 5, 4, 3, 2, 1 must come out as 1 to 6
    // and go first. In the cases of 7 and 8 the first places are equal and the last one decides, 8
    // before 90 and 8 before 9.
    const Caso casi[] = {
        {6,
         {Col({2, 3, 4, 5, 6, 7}), Col({1, 2, 3, 4, 5, 9}), Col({1, 2, 3, 4, 6, 7}), Col({6, 5, 4, 3, 2, 1}),
          Col({1, 2, 3, 4, 5, 8}), Col({1, 3, 4, 5, 6, 7})},
         {Col({1, 2, 3, 4, 5, 6}), Col({1, 2, 3, 4, 5, 8}), Col({1, 2, 3, 4, 5, 9}), Col({1, 2, 3, 4, 6, 7}),
          Col({1, 3, 4, 5, 6, 7}), Col({2, 3, 4, 5, 6, 7})}},
        {7,
         {Col({1, 2, 3, 4, 5, 6, 90}), Col({1, 2, 3, 4, 5, 6, 8}), Col({10, 20, 30, 40, 50, 60, 70})},
         {Col({1, 2, 3, 4, 5, 6, 8}), Col({1, 2, 3, 4, 5, 6, 90}), Col({10, 20, 30, 40, 50, 60, 70})}},
        {8,
         {Col({1, 2, 3, 4, 5, 6, 7, 9}), Col({1, 2, 3, 4, 5, 6, 7, 8})},
         {Col({1, 2, 3, 4, 5, 6, 7, 8}), Col({1, 2, 3, 4, 5, 6, 7, 9})}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lunghezza);
        TEditorProva f;
        f.ImpostaFormato(c.lunghezza);
        f.Colonne = c.colonne;
        // Each case needs at least two columns for this position; with exactly two, the empty one
        // goes to the end.
        f.Colonne.insert(f.Colonne.begin() + 2, T_Colonna{});  // an empty one is dropped
        // The list was set directly, so the table must show it before the sort.
        f.AggiornaVista();
        f.Ordina();
        EXPECT_EQ(f.Colonne, c.attese);
        EXPECT_TRUE(messaggi.Testi().isEmpty());
    }
}

TEST(EditorColonnare, LoadInsertAndGroups) {
    TRegistroMessaggi messaggi;
    TEditorProva f;
    f.Carica = File({Col({1, 2, 3, 4, 5, 6, 7}), Col({2, 3, 4, 5, 6, 7, 8}), Col({3, 4, 5, 6, 7, 8, 9}),
                     Col({4, 5, 6, 7, 8, 9, 10}), Col({5, 6, 7, 8, 9, 10, 11})});
    f.TFormEditorColonnare::Carica();
    // No format was chosen in this test: loading columns of seven numbers sets both the length and
    // the combo.
    EXPECT_EQ(NumeriPerColonna, 7);
    EXPECT_EQ(f.ComboFormato->currentText(), "Settine");
    // A, B, C inserted before column 5.
    f.Carica = File({Col({60, 61, 62, 63, 64, 65, 66}), Col({70, 71, 72, 73, 74, 75, 76}),
                     Col({80, 81, 82, 83, 84, 85, 86})});
    // Cell column 4 is the fifth column, the one starting with 5. The three loaded columns take
    // places 4 to 6 and it moves to 7.
    f.Tabella->setCurrentCell(0, 4);
    f.InserisciFile();
    ASSERT_GE(f.NumeroColonne(), 8);
    EXPECT_EQ(f.Colonne[3][0], 4);
    EXPECT_EQ(f.Colonne[4][0], 60);
    EXPECT_EQ(f.Colonne[6][0], 80);
    EXPECT_EQ(f.Colonne[7][0], 5);
    const QString gruppo = testsupport::NuovaCartella() + "/g.Cmb";
    // Groups count from 1 and include both ends: 2 to 3 is two columns, 16 bytes.
    ASSERT_TRUE(f.SalvaGruppo(2, 3, gruppo));
    EXPECT_EQ(testsupport::LeggiFile(gruppo).size(), 16);
    // The first numbers are 1, 2, 3, 4, 60, 70, 80, 5 here; without the first four, 60 leads.
    f.CancellaGruppo(1, 4);
    EXPECT_EQ(f.Colonne[0][0], 60);
    // An unreadable file: the message, the list as it was.
    f.DatiModificati = false;
    f.Carica = testsupport::CartellaHome() + "/manca.Cmb";
    f.TFormEditorColonnare::Carica();
    EXPECT_EQ(messaggi.Testi().last(), "Impossibile Caricare le Combinazioni");
    EXPECT_EQ(f.Colonne[0][0], 60);
}

TEST(EditorColonnare, EnterMovesDownThenRightThenScrolls) {
    TEditorProva f;
    // Row 5 is the last of the six places.
    f.Tabella->setCurrentCell(5, 0);
    f.Avanza();
    EXPECT_EQ(f.Tabella->currentRow(), 0);
    EXPECT_EQ(f.Tabella->currentColumn(), 1);
    f.Tabella->setCurrentCell(5, 15);
    Scrivi(f, 15, {1, 2, 3, 4, 5, 6});
    f.Avanza();
    // No table column lies to the right of 15, so the view scrolls by one and the typed column is
    // now at 14.
    EXPECT_EQ(f.ScrollBar->value(), 1);
    EXPECT_EQ(f.Tabella->currentRow(), 0);
    EXPECT_EQ(Esiste(f.Tabella->item(0, 14))->text(), "1");  // the typed column kept, one place left
}

// At its opening size every command is in view, whole, with its hint, for
// each format.
TEST(EditorColonnare, EveryCommandInViewAtTheOpeningSize) {
    TEditorProva f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QStringList suggerimenti{"Azzera", "Carica Combinazioni", "Salva le Combinazioni",
                                   "Salva le Combinazioni con Nome", "Inserisci il File di Combinazioni",
                                   "Salta alla Combinazione", "Salta alla Prima", "Salta all'ultima",
                                   "Inserisce Combinazione", "Cancella Combinazione", "Cancella Gruppi di Combinazioni",
                                   "Salva un Gruppo di Combinazioni", "Ordina", "Stampa su Schedine", "Help", "Uscita"};
    for (int formato = 0; formato < 3; ++formato) {
        SCOPED_TRACE(formato);
        f.ComboFormato->setCurrentIndex(formato);
        f.ImpostaFormato(6 + formato);
        // Lets the layout settle after the change of format, before sizes are read.
        QApplication::processEvents();
        QStringList trovati;
        QList<QWidget*> comandi{f.ComboFormato};
        for (QToolButton* b : f.findChildren<QToolButton*>()) {
            trovati << b->toolTip();
            comandi << b;
        }
        // Whole lists are compared, so a missing, extra or reordered button fails.
        EXPECT_EQ(trovati, suggerimenti);
        for (QWidget* w : comandi) {
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            // A widget's own position is relative to its parent; mapTo turns it into window
            // coordinates.
            EXPECT_TRUE(f.rect().contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size()))) << w->objectName().toStdString();
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        }
        EXPECT_EQ(testsupport::TestiTagliati(f), "");
    }
}
