// The formations editor with its import and export windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/Globali.h"
#include "core/TElementoFormazione.h"
#include "core/TFormazione.h"
#include "core/TGestoreFormazioni.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "support/StatoGlobale.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"
#include "ui/TFormEditorFormazioni.h"
#include "ui/TFormPrincipale.h"
#include "support/Elemento.h"

namespace {

// Starts the program's globals for one test and ends them in the reverse order: system, managers,
// program. The members are built before the constructor body runs, so messages of the start-up are
// already recorded, and they are destroyed after the destructor body, so the recorder also
// outlives the shutdown.
struct TAvvioFormazioni {
    testsupport::StatoGlobale stato{6};  // put back last
    TRegistroMessaggi messaggi;
    TAvvioFormazioni() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
    }
    ~TAvvioFormazioni() {
        // Drops the test's modal runner first, because it may hold references to objects of a test
        // that has ended.
        ImpostaEsecutoreModale({});
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
};

// Builds a formation in memory from pairs of element name and numbers. The caller owns the result
// and hands it to the manager's list with its elements.
std::unique_ptr<TFormazione> Formazione(const QString& nome, std::initializer_list<std::pair<const char*, std::vector<uint8_t>>> el) {
    auto f = std::make_unique<TFormazione>();
    f->Nome = nome;
    for (const auto& [n, numeri] : el) {
        auto e = std::make_unique<TElementoFormazione>();
        e->Nome = QString::fromUtf8(n);
        e->Combinazione.AggiungiNumeri(numeri.data(), int(numeri.size()));
        f->Elementi.push_back(std::move(e));
    }
    return f;
}

// Gives each test a started program, a main window and two known formations: "Decine" at index 0
// with two elements and "Pari" at index 1 with one. The indices and row counts in the tests rest
// on this content.
class EditorFormazioni : public ::testing::Test {
protected:
    // Declared first, so the globals exist before the window is made and outlive the members
    // below.
    TAvvioFormazioni avvio;
    QTemporaryDir dir;
    std::unique_ptr<TFormPrincipale> w;
    // The formations file of the later tests, put back after each test.
    QByteArray file_;
    // Needed beside the bytes: an empty file and a missing one both leave file_ empty, but the
    // first must be written back and the second removed.
    bool esisteva_ = false;
    void SetUp() override {
        QFile f(TGestoreFormazioni::NomeFilePredefinito());
        esisteva_ = f.open(QIODevice::ReadOnly);
        if (esisteva_) file_ = f.readAll();
        w = std::make_unique<TFormPrincipale>();
        ImpostaFinestraPrincipale(w.get());
        // Drops whatever the start-up loaded, so that the two formations below are the whole list.
        GestoreFormazioni->Svuota();
        GestoreFormazioni->Formazioni.push_back(Formazione("Decine", {{"Prima", {1, 2, 3}}, {"Seconda", {11, 12}}}));
        GestoreFormazioni->Formazioni.push_back(Formazione("Pari", {{"Tutte le pari", {2, 4, 6}}}));
    }
    void TearDown() override {
        ImpostaEsecutoreModale({});
        // The window is withdrawn from the global before it is destroyed, so that no caller finds
        // a dead window there.
        ImpostaFinestraPrincipale(nullptr);
        w.reset();
        QFile f(TGestoreFormazioni::NomeFilePredefinito());
        if (esisteva_ && f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(file_);
        else if (!esisteva_) f.remove();
    }
    // Opens the editor from the main window; passo drives it.
    void Apri(std::function<void(TFormEditorFormazioni&)> passo) {
        // Shows that the command really reached the modal runner. Without it, a command that opens
        // nothing would skip all the checks in passo and still pass.
        bool aperta = false;
        // Stands in for the modal loop: the dialog is shown, driven by passo and closed within
        // this call, and its result goes back to the code that opened it.
        ImpostaEsecutoreModale([&](QDialog& d) {
            auto* f = dynamic_cast<TFormEditorFormazioni*>(&d);
            EXPECT_NE(f, nullptr);
            // A plain return, since ASSERT cannot be used in a lambda that returns a value.
            if (!f) return 0;
            aperta = true;
            f->show();
            passo(*f);
            // passo may have closed the editor with OK or Annulla, and that result must stay. If
            // it left the editor open, or a failed ASSERT ended it early, the editor is closed
            // here as cancelled.
            if (f->isVisible()) f->reject();
            return f->result();
        });
        QAction* a = w->Azione("Elaborazione/Editor di Formazioni Numeriche");
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_TRUE(aperta);
    }
    static void Cella(TFormEditorFormazioni& f, int r, int c, const QString& t) {
        // A cell without an item gives null. A new item belongs to the table once it is set, so
        // nobody deletes it here.
        auto* i = f.GrigliaCombinazioni->item(r, c);
        if (!i) f.GrigliaCombinazioni->setItem(r, c, i = new QTableWidgetItem());
        i->setText(t);
    }
};

TEST_F(EditorFormazioni, ChecksWithTheirMessagesAndFocus) {
    Apri([&](TFormEditorFormazioni& f) {
        ASSERT_EQ(f.Corrente, 0);
        EXPECT_EQ(f.GrigliaFormazioni->rowCount(), 2);
        EXPECT_EQ(Esiste(f.GrigliaCombinazioni->item(1, 1))->text(), "Seconda");
        // The second number of the second element: column 1 holds the name and the numbers start
        // at column 2.
        EXPECT_EQ(Esiste(f.GrigliaCombinazioni->item(1, 3))->text(), "12");
        struct Caso {
            const char* nome;
            QString nomeEl;
            QStringList numeri;  // columns 01.. of the first element
            QString messaggio;   // empty: accepted
            // Column that must have the focus after a refusal; not read for accepted cases.
            int colonna;
        };
        const int p = TFormEditorFormazioni::PrimaColonnaNumeri;
        // A repeated number is reported on its second place: in 5, 7, 5 that is p + 2. An element
        // with blanks and zeros alone counts as empty and the focus goes to the first number. The
        // reserved name is compared without outer spaces and without regard to case, but as a
        // whole, so "Tutte le pari" is accepted.
        const Caso casi[] = {
            {"a zero is skipped", "Prima", {"5", "0", "12"}, {}, 0},
            {"out of range", "Prima", {"5", "91"}, "La combinazione N. 1 contiene dei numeri non validi", p + 1},
            {"not a number", "Prima", {"x"}, "La combinazione N. 1 contiene dei numeri non validi", p},
            {"duplicate", "Prima", {"5", "7", "5"}, "La combinazione N. 1 contiene dei numeri duplicati", p + 2},
            {"empty", "Prima", {"", "0"}, QString::fromUtf8("La combinazione N. 1 è vuota"), p},
            {"blank name", "  ", {"4"}, QString::fromUtf8("Il nome della combinazione N. 1 è vuoto"), 1},
            {"tutte", " tutte ", {"4"}, QString::fromUtf8("Il nome della combinazione N. 1 non può essere \"Tutte\""), 1},
            {"begins with Tutte", "Tutte le pari", {"4"}, {}, 0},
        };
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.nome);
            avvio.messaggi.Messaggi.clear();
            Cella(f, 0, 1, c.nomeEl);
            // Writes five cells in each case, blank beyond the list, so that numbers of the case
            // before cannot remain.
            for (int k = 0; k < 5; ++k) Cella(f, 0, p + k, k < c.numeri.size() ? c.numeri[k] : QString());
            const bool ok = f.AcquisisceElementiFormazione();
            EXPECT_EQ(ok, c.messaggio.isEmpty());
            if (!ok) {
                ASSERT_FALSE(avvio.messaggi.Messaggi.isEmpty());
                EXPECT_EQ(avvio.messaggi.Messaggi.last().Testo, c.messaggio);
                EXPECT_EQ(f.GrigliaCombinazioni->currentRow(), 0);
                EXPECT_EQ(f.GrigliaCombinazioni->currentColumn(), c.colonna);
                // The other formation cannot be reached.
                f.GrigliaFormazioni->setCurrentCell(1, 1);
                // The grid had been sent to row 1; a refused element puts its current row back to
                // 0 and keeps the formation being edited.
                EXPECT_EQ(f.Corrente, 0);
                EXPECT_EQ(f.GrigliaFormazioni->currentRow(), 0);
            }
        }
        // The last case was accepted with the single number 4.
        EXPECT_EQ(GestoreFormazioni->Formazioni[0]->Elementi[0]->Combinazione.NumElementi, 1);
        Cella(f, 0, p, "5");
        Cella(f, 0, p + 1, "0");
        Cella(f, 0, p + 2, "12");
        ASSERT_TRUE(f.AcquisisceElementiFormazione());
        const TCombinazione& c = GestoreFormazioni->Formazioni[0]->Elementi[0]->Combinazione;
        ASSERT_EQ(c.NumElementi, 2);
        // Numbers are stored from index 1, and the skipped zero leaves no gap: 5, 0, 12 becomes 5
        // at 1 and 12 at 2.
        EXPECT_EQ(c.Numeri[1], 5);
        EXPECT_EQ(c.Numeri[2], 12);

        // A new formation is left only with a name and a named, filled element.
        f.AggiungiFormazioneBtn->click();
        // The new formation goes after the two existing ones and starts with one empty row.
        ASSERT_EQ(f.Corrente, 2);
        EXPECT_EQ(f.GrigliaCombinazioni->rowCount(), 1);
        avvio.messaggi.Messaggi.clear();
        f.GrigliaFormazioni->setCurrentCell(0, 1);
        EXPECT_EQ(f.Corrente, 2);
        EXPECT_EQ(avvio.messaggi.Testi(), QStringList{QString::fromUtf8("La combinazione N. 1 è vuota")});
        // With the element filled in, the next attempt to leave gets past the elements and stops
        // on the formation's own missing name.
        Cella(f, 0, p, "9");
        Cella(f, 0, 1, "Nove");
        f.GrigliaFormazioni->setCurrentCell(0, 1);
        EXPECT_EQ(avvio.messaggi.Testi().last(), QString::fromUtf8("Il nome della Formazione non può essere nullo"));
        Esiste(f.GrigliaFormazioni->item(2, 1))->setText("Nuova");
        // The name typed in the grid reaches the manager at once, before the formation is left.
        EXPECT_EQ(GestoreFormazioni->Formazioni[2]->Nome, "Nuova");
        f.GrigliaFormazioni->setCurrentCell(0, 1);
        EXPECT_EQ(f.Corrente, 0);
        f.OKBtn->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    ASSERT_EQ(GestoreFormazioni->Formazioni.size(), 3u);
    // A second manager reads from the disk, which shows that OK wrote the file and did not just
    // change the list in memory.
    TGestoreFormazioni letto;
    ASSERT_TRUE(letto.Carica());
    ASSERT_EQ(letto.Formazioni.size(), 3u);
    // Added at index 2 but read back at 1: the names are in alphabetical order, "Decine", "Nuova",
    // "Pari".
    EXPECT_EQ(letto.Formazioni[1]->Nome, "Nuova");
}

TEST_F(EditorFormazioni, DeletingAndAnnullaWithoutAFormationsFile) {
    // With the file gone, what Annulla brings back cannot have been read from the disk.
    QFile::remove(TGestoreFormazioni::NomeFilePredefinito());
    Apri([&](TFormEditorFormazioni& f) {
        f.CancellaFormazioneBtn->click();
        ASSERT_EQ(GestoreFormazioni->Formazioni.size(), 1u);
        // The editor moves on to the formation that is left and shows its elements.
        EXPECT_EQ(Esiste(f.GrigliaCombinazioni->item(0, 1))->text(), "Tutte le pari");
        f.GrigliaCombinazioni->setCurrentCell(0, 1);
        f.CancellaCombinazioneBtn->click();
        EXPECT_EQ(f.GrigliaCombinazioni->rowCount(), 0);
        // Column 2 of the formations shows the number of elements and follows the deletion.
        EXPECT_EQ(Esiste(f.GrigliaFormazioni->item(0, 2))->text(), "0");
        f.CancellaFormazioneBtn->click();
        EXPECT_TRUE(GestoreFormazioni->Formazioni.empty());
        // No formation left to edit; the commands that need one must be off.
        EXPECT_EQ(f.Corrente, -1);
        for (QPushButton* b : {f.AggiungiCombinazioneBtn, f.ImportaCombinazioniBtn, f.EsportaFormazioniBtn})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        f.CancelBtn->click();
    });
    ASSERT_EQ(GestoreFormazioni->Formazioni.size(), 2u);
    EXPECT_EQ(GestoreFormazioni->Formazioni[0]->Nome, "Decine");
    // The element deleted above is back too, so the cancel restores the content of the formations
    // and not just their number.
    EXPECT_EQ(GestoreFormazioni->Formazioni[1]->Elementi.size(), 1u);
    // Later start-ups in this run expect the file.
    ASSERT_TRUE(TGestoreFormazioni().Salva());
}

TEST_F(EditorFormazioni, ImportOfColumnFilesAndExport) {
    struct Caso {
        int record, larghezza;
        const char* primo;
        const char* ultimo;
    };
    // The counter in the names is padded to the digits of the record count: 1000 records give
    // 0001, 95 give 01 and 9 give 1. The last case reads records of ten bytes.
    for (const Caso& c : {Caso{1000, 8, "Prova 0001", "Prova 1000"}, Caso{95, 8, "Prova 01", "Prova 95"},
                          Caso{9, 10, "Prova 1", "Prova 9"}}) {
        SCOPED_TRACE(c.record);
        QByteArray dati;
        // Record r holds six numbers from r + 1 on, wrapping after 90, then zeros up to the width:
        // r = 88 gives 89, 90, 1, 2, 3, 4. All stay within 1 to 90 and differ within a record.
        for (int r = 0; r < c.record; ++r)
            for (int k = 0; k < c.larghezza; ++k) dati.append(char(k < 6 ? (r + k) % 90 + 1 : 0));
        const QString nome = dir.filePath("Prova.Cmb");
        QFile file(nome);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(dati);
        // Closed before the import, so that the buffered bytes are on the disk when it reads them.
        file.close();
        TFormazione f;
        TFormImportaCombEditorFormazioni d(f);
        (c.larghezza == 8 ? d.RadioBrivasto : d.Radio10)->setChecked(true);
        ASSERT_TRUE(d.Importa(nome));
        EXPECT_EQ(avvio.messaggi.Testi().last(), QString("Sono state inserite %1 Combinazioni").arg(c.record));
        ASSERT_EQ(int(f.Elementi.size()), c.record);
        EXPECT_EQ(f.Elementi.front()->Nome, c.primo);
        EXPECT_EQ(f.Elementi.back()->Nome, c.ultimo);
        // The zeros that fill the record are not counted as numbers.
        EXPECT_EQ(f.Elementi.front()->Combinazione.NumElementi, 6);
    }
    // A zero record gives an empty element; a cut record stops with the message.
    const QString nome = dir.filePath("Zeri.Cmb");
    QFile file(nome);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Eleven bytes at a width of 8: one whole record, then three bytes of a second.
    file.write(QByteArray(8, 0) + QByteArray(3, 7));
    file.close();
    TFormazione f;
    int k = 0;
    EXPECT_FALSE(ImportaCombinazioniFormazione(nome, 8, f, k));
    // The failure does not undo the record read before the cut.
    ASSERT_EQ(f.Elementi.size(), 1u);
    EXPECT_EQ(f.Elementi[0]->Combinazione.NumElementi, 0);

    // Export of the second formation; the file loads back.
    TFormEsportaFormazioni e(*GestoreFormazioni);
    EXPECT_FALSE(e.Esporta(dir.filePath("x.Frn")));
    EXPECT_EQ(avvio.messaggi.Testi().last(), "E' necessario selezionare almento una formazione");
    // Row 1 is "Pari"; the file must then hold that formation alone.
    e.Griglia->selectRow(1);
    ASSERT_TRUE(e.Esporta(dir.filePath("x.Frn")));
    TGestoreFormazioni letto;
    ASSERT_TRUE(letto.Carica(dir.filePath("x.Frn")));
    ASSERT_EQ(letto.Formazioni.size(), 1u);
    EXPECT_EQ(letto.Formazioni[0]->Nome, "Pari");
    // And imports into the editor, counted.
    Apri([&](TFormEditorFormazioni& ed) {
        ASSERT_TRUE(ed.ImportaFormazioni(dir.filePath("x.Frn")));
        EXPECT_EQ(avvio.messaggi.Testi().last(), "Sono state inserite 1 Formazioni");
        // Two formations plus the imported one: it is added although a "Pari" is already there.
        EXPECT_EQ(ed.GrigliaFormazioni->rowCount(), 3);
        EXPECT_FALSE(ed.ImportaFormazioni(dir.filePath("manca.Frn")));
        EXPECT_EQ(avvio.messaggi.Testi().last(), "Impossibile Caricare le Formazioni");
    });
}

}  // namespace
