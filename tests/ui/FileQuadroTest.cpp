// The quadro window's files (.QDR, .CND) and the comment dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Quadro.h"
#include "core/Globali.h"
#include "platform/FileBinario.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "support/DiscoPieno.h"
#include "support/StatoGlobale.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"
#include "ui/TFormCommento.h"
#include "ui/TFormPrincipale.h"
#include "ui/TFrmAlbero.h"
#include "ui/TFormInsArc_File.h"
#include "conditions/T_ColonnaFiltro.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Colonne.h"
#include "core/TArchivio.h"
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include "ui/TFrmQuadro.h"

namespace {

// Brings the program's globals up in the constructor and takes them down in reverse order in the
// destructor. As the fixture's first member it is built before the windows and destroyed after
// them, so they find the managers and the current system in place.
struct TAvvioFile {
    testsupport::StatoGlobale stato{6};  // put back last
    TRegistroMessaggi messaggi;
    TAvvioFile() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
    }
    ~TAvvioFile() {
        // The tests install lambdas that capture their own locals by reference. Clearing the
        // executor here keeps such a lambda from being called after its test body has returned.
        ImpostaEsecutoreModale({});
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
};

// A file that can't be opened and an empty file both give an empty array, so callers compare the
// result with known bytes or check its size.
QByteArray Leggi(const QString& nome) {
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT needs a void function and leaves this helper alone: after a failed open the calling
// test goes on. The QFile closes at the end of the scope, so the bytes can be read back as soon as
// this returns.
void Scrivi(const QString& nome, const QByteArray& dati) {
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

// Each test gets a new fixture, and so its own program state, temporary directory and pair of
// windows. The quadro window works on whatever QuadroPtr points at, which SetUp makes the root.
class FileQuadro : public ::testing::Test {
protected:
    TAvvioFile avvio;
    QTemporaryDir dir;
    std::unique_ptr<TFormPrincipale> w;
    std::unique_ptr<TFrmQuadro> q;
    // Looks the root up again at each call. The cast to a reference throws std::bad_cast if
    // condition 18 is not a T_Quadro, so a wrong setup stops the test at once.
    T_Quadro& radice() { return dynamic_cast<T_Quadro&>(*GestoreCondizionamenti->Condizione(18)); }
    QString Nome(const char* n) const { return dir.filePath(QString::fromUtf8(n)); }
    void SetUp() override {
        w = std::make_unique<TFormPrincipale>();
        ImpostaFinestraPrincipale(w.get());
        q = std::make_unique<TFrmQuadro>(w.get());
        q->QuadroPtr = &radice();
    }
    // The quadro window was built on the main window, so it goes first. The global pointer is
    // cleared before the main window is destroyed, so that it never points at a dead object.
    void TearDown() override {
        q.reset();
        ImpostaFinestraPrincipale(nullptr);
        w.reset();
    }
    // Every type the manager creates, a sub-quadro in the accepted-count mode
    // holding another, comments on both.
    void RiempiAlbero() {
        T_Quadro& r = radice();
        r.Lista->Svuota();
        r.Nome = "Radice";
        r.Commento = QStringList{"prima riga", "", "terza"};
        r.UsaRelazione = true;
        r.Relazione = T_Quadro::RelazioneXOR;
        for (int t = 1; t <= 47; ++t) {
            if (t == T_Quadro::Codice) continue;
            // Codes for which the manager creates nothing give a null pointer and are skipped, so
            // the number of conditions is not fixed and the test reads it from Conteggio.
            if (auto c = GestoreCondizionamenti->CreaCondizione(uint8_t(t))) r.Lista->Aggiungi(std::move(c));
        }
        auto sub = std::make_unique<T_Quadro>(GestoreCondizionamenti);
        sub->Nome = "Sub Quadro";
        sub->Abilitata = false;
        sub->UsaRelazione = false;
        sub->Commento = QStringList{"sotto"};
        // One mark in an otherwise untouched table: the load test looks for it at index 3 to see
        // that the nested quadro's own table was read back.
        sub->TabAccettate->Presenza.Valori[3].Stato = 1;
        sub->Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(2));
        auto subsub = std::make_unique<T_Quadro>(GestoreCondizionamenti);
        subsub->Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(42));
        sub->Lista->Aggiungi(std::move(subsub));
        // Added last on purpose: nodes count from 1, so Nodo(Conteggio) is this sub-quadro, and
        // the test finds it that way both before and after the load.
        r.Lista->Aggiungi(std::move(sub));
    }
};

// Saves a full tree, empties the root, loads the file and saves again. Equal bytes in the two
// files show that nothing written is lost or changed by the load, including fields that have no
// check of their own here.
TEST_F(FileQuadro, QuadroSavedLoadedAndSavedAgainByteForByte) {
    RiempiAlbero();
    const int elementi = radice().Lista->Conteggio;
    // Guards the rest of the test: if the manager created few conditions, the comparison of bytes
    // would pass while covering little.
    ASSERT_GT(elementi, 20);
    // The root's relation table as the window keeps it.
    q->AggiornaVista(true);
    q->Modificato = true;
    q->AcquisisceVista();
    // Saved while a sub-quadro is shown: the whole root is written.
    q->QuadroPtr = dynamic_cast<T_Quadro*>(radice().Lista->Nodo(elementi)->Condizione.get());
    q->AggiornaVista(true);
    ASSERT_TRUE(q->SalvaQuadro(Nome("a.QDR")));
    EXPECT_EQ(q->FileName, Nome("a.QDR"));
    const QByteArray a = Leggi(Nome("a.QDR"));
    // The fixed part of the root: 4 header bytes, 1 type byte, 256 for the name, 3 flags, two
    // tables of 2010 and 4 for the range, 4288 in total. The comment and the conditions come after
    // it, so the file must be longer.
    ASSERT_GT(a.size(), 4 + 1 + 256 + 3 + 2 * 2010 + 4);
    // The header 2f 03 00 00 is 815 in little-endian order, and 0x12 is 18, the root's type byte.
    EXPECT_EQ(a.left(5), QByteArray::fromHex("2f03000012"));
    EXPECT_EQ(uint8_t(a.back()), 100);

    // The list and the comment are emptied so that what is checked after the load can have come
    // only from the file.
    radice().Lista->Svuota();
    radice().Commento.clear();
    // A value unlike the file's 815, so a load that left its own number behind would show.
    VersioneFileLetto = 123;
    ASSERT_TRUE(q->CaricaQuadro(Nome("a.QDR")));
    EXPECT_EQ(VersioneFileLetto, 123);  // put back after the load
    EXPECT_EQ(q->QuadroPtr, &radice());
    EXPECT_TRUE(q->Modificato);
    EXPECT_EQ(radice().Lista->Conteggio, elementi);
    EXPECT_EQ(radice().Nome, "Radice");
    EXPECT_EQ(radice().Commento, (QStringList{"prima riga", "", "terza"}));
    auto* sub = dynamic_cast<T_Quadro*>(radice().Lista->Nodo(elementi)->Condizione.get());
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->UsaRelazione);
    EXPECT_EQ(sub->Commento, QStringList{"sotto"});
    EXPECT_EQ(sub->TabAccettate->Presenza.Valori[3].Stato, 1);
    ASSERT_TRUE(q->SalvaQuadro(Nome("b.QDR")));
    {
        const QByteArray b = Leggi(Nome("b.QDR"));
        EXPECT_EQ(b.size(), a.size());
        // Stops at the shorter length, so files of different size are not read past their end, and
        // reports just the first differing offset instead of thousands.
        for (int i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) {
                ADD_FAILURE() << "at " << i << " " << int(b[i]) << " vs " << int(a[i]);
                break;
            }
    }

    // Cut or foreign files leave the root as it was, and FileName too.
    TRegistroMessaggi messaggi;
    // The cuts fall in different parts of the layout: nothing at all, inside the header, after the
    // header, after the type byte, inside the name, right after the name (261), inside the first
    // table (2000), inside the first comment line (4300), halfway, and just before the closing
    // byte 100.
    for (int taglio : {0, 3, 4, 5, 100, 261, 2000, 4300, int(a.size()) / 2, int(a.size()) - 1}) {
        SCOPED_TRACE(taglio);
        Scrivi(Nome("c.QDR"), a.left(taglio));
        // Read again in each round because the save to d.QDR below changes FileName: it is b.QDR
        // in the first round and d.QDR from then on.
        const QString prima = q->FileName;
        EXPECT_FALSE(q->CaricaQuadro(Nome("c.QDR")));
        EXPECT_EQ(messaggi.Testi().last(), "Impossibile Caricare Il Quadro");
        EXPECT_EQ(q->FileName, prima);
        // Saving the root and comparing with the first file checks the whole tree at once: a
        // half-applied load would change some byte.
        ASSERT_TRUE(q->SalvaQuadro(Nome("d.QDR")));
        EXPECT_EQ(Leggi(Nome("d.QDR")), a);
    }
    EXPECT_FALSE(q->CaricaQuadro(Nome("manca.QDR")));
    // A failed save keeps the name and the file in place.
    EXPECT_FALSE(q->SalvaQuadro(Nome("nessuna/cartella/e.QDR")));
    EXPECT_EQ(messaggi.Testi().last(), "Impossibile Salvare Il Quadro");
    EXPECT_EQ(q->FileName, Nome("d.QDR"));
}

TEST_F(FileQuadro, SaveOnAFullDiskSaysSoAndKeepsTheOldFile) {
    RICHIEDE_MONTAGGIO();
    TRegistroMessaggi messaggi;
    const QString quadro = Nome("pieno/q.QDR"), condizioni = Nome("pieno2/c.CND");
    // The helper is given the path and the save to try on it. The two kinds of file use different
    // directories and different messages, so each count of 3 stands by itself.
    testsupport::VerificaSalvataggioImpossibile(quadro, [&] { return q->SalvaQuadro(quadro); });
    // Each of the three failed saves shows its message.
    EXPECT_EQ(messaggi.Testi().count("Impossibile Salvare Il Quadro"), 3);
    testsupport::VerificaSalvataggioImpossibile(condizioni, [&] { return q->SalvaCondizioni(condizioni); });
    EXPECT_EQ(messaggi.Testi().count("Impossibile Salvare le Condizioni"), 3);
}

// Builds the file by hand instead of with SalvaQuadro, so an error made in the same way by both
// the save and the load can't hide.
TEST_F(FileQuadro, QuadroFileBuiltFromTheLayout) {
    // The score table record: active, letter, Tra group, 1003 value pairs.
    auto tabella = [](int accettato) {
        QByteArray t;
        t.append(char(1)).append('A').append(QByteArray(2, 0));
        for (int v = 0; v <= 1002; ++v) t.append(char(v == accettato ? 1 : 0)).append(char(1));
        return t;
    };
    // Makes one quadro record; elementi holds records already built, which is how quadri nest. An
    // empty one takes 1 + 256 + 3 + 4020 + 4 + 7 + 4 + 1 = 4296 bytes.
    auto quadro = [&](uint8_t tipo, const QByteArray& nome, uint8_t relazione, const QByteArray& elementi) {
        QByteArray r;
        // The name field has a fixed width of 256: a length byte, the text, then zeros. "Prova"
        // gives 5, five letters and 250 zeros. Names longer than 255 bytes don't fit this form.
        r.append(char(tipo)).append(char(nome.size())).append(nome).append(QByteArray(255 - nome.size(), 0));
        // The second byte is read back as UsaRelazione: 0 for relation 1, so the root uses its
        // table, and 1 for the inner quadro with relation 3.
        r.append(char(1)).append(char(relazione == 1 ? 0 : 1)).append(char(relazione));  // OR: the table mode
        r.append(tabella(2)).append(tabella(-1));
        r.append(QByteArray::fromHex("0000e703"));              // range 0..999
        r.append(QByteArray::fromHex("03000000")).append("abc");  // one comment line
        // Each comment line starts with its length in four bytes, here 3 for "abc". A length of
        // ffffffff ends the list, so a quadro without comment would have just this.
        r.append(QByteArray::fromHex("ffffffff"));
        // The byte 100 closes the list of conditions. With nested quadri each level has its own,
        // the inner one coming first.
        r.append(elementi).append(char(100));
        return r;
    };
    ASSERT_EQ(tabella(0).size(), 2010);
    // The root is accepted with type byte 18 and also with 2. Either way it is saved again with
    // 18, as the expected bytes at the end of the loop show.
    for (uint8_t primo : {uint8_t(18), uint8_t(2)}) {
        SCOPED_TRACE(int(primo));
        const QByteArray dati = QByteArray::fromHex("2f030000") + quadro(primo, "Prova", 1, quadro(18, "Dentro", 3, {}));
        Scrivi(Nome("l.QDR"), dati);
        radice().Lista->Svuota();
        ASSERT_TRUE(q->CaricaQuadro(Nome("l.QDR")));
        EXPECT_FALSE(q->SpeedPreset->isChecked());
        EXPECT_FALSE(radice().UsaRelazione);
        EXPECT_EQ(radice().Nome, "Prova");
        EXPECT_EQ(radice().Relazione, T_Quadro::RelazioneOR);
        EXPECT_EQ(radice().Commento, QStringList{"abc"});
        EXPECT_EQ(radice().TabAccettate->Presenza.Valori[2].Stato, 1);
        ASSERT_EQ(radice().Lista->Conteggio, 1);
        auto* dentro = dynamic_cast<T_Quadro*>(radice().Lista->Testa->Condizione.get());
        ASSERT_NE(dentro, nullptr);
        EXPECT_EQ(dentro->Nome, "Dentro");
        EXPECT_EQ(dentro->Relazione, T_Quadro::RelazioneNOT);
        ASSERT_TRUE(q->SalvaQuadro(Nome("m.QDR")));
        const QByteArray m = Leggi(Nome("m.QDR")), atteso = QByteArray::fromHex("2f030000") + quadro(18, "Prova", 1, quadro(18, "Dentro", 3, {}));
        EXPECT_EQ(m.size(), atteso.size());
        for (int i = 0; i < std::min(m.size(), atteso.size()); ++i) if (m[i] != atteso[i]) { ADD_FAILURE() << "at " << i << " " << int(m[i]) << " vs " << int(atteso[i]); break; }
    }
}

// Covers saving the selected conditions, inserting them at the window's current position, and the
// cases where a load must leave the list untouched.
TEST_F(FileQuadro, ConditionsSavedAndInsertedAtThePastePosition) {
    T_Quadro& r = radice();
    r.Lista->Svuota();
    for (int i = 0; i < 20; ++i) r.Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(2));
    ASSERT_TRUE(q->SalvaCondizioni(Nome("vuoto.CND")));
    // None of the 20 conditions is selected, so the file is the bare header. Loading it still
    // succeeds and marks the quadro as modified, though nothing is added.
    EXPECT_EQ(Leggi(Nome("vuoto.CND")), QByteArray::fromHex("2f030000"));
    q->Modificato = false;
    ASSERT_TRUE(q->CaricaCondizioni(Nome("vuoto.CND")));
    EXPECT_EQ(r.Lista->Conteggio, 20);
    EXPECT_TRUE(q->Modificato);

    // Sums, then a sub-quadro holding pari e dispari, in file order.
    r.Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(42));
    auto sub = std::make_unique<T_Quadro>(GestoreCondizionamenti);
    sub->Nome = "Sotto";
    sub->Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(2));
    r.Lista->Aggiungi(std::move(sub));
    // Selezionata decides what SalvaCondizioni writes. Nodes 21 and 22 are the two conditions just
    // added; the 20 before them stay out of the file.
    r.Lista->Nodo(21)->Condizione->Selezionata = 1;
    r.Lista->Nodo(22)->Condizione->Selezionata = 1;
    ASSERT_TRUE(q->SalvaCondizioni(Nome("due.CND")));
    const QByteArray due = Leggi(Nome("due.CND"));
    // From the end backwards: removing 21 first would turn node 22 into 21, and the second call
    // would miss it.
    r.Lista->Elimina(22);
    r.Lista->Elimina(21);

    // The place comes from the two values together: 10 + 3 = 13. The loaded conditions become
    // nodes 13 and 14, and the one that was at 13 moves to 15.
    r.PrimaVisibile = 10;
    q->UltimoPannello = 3;
    ASSERT_TRUE(q->CaricaCondizioni(Nome("due.CND")));
    ASSERT_EQ(r.Lista->Conteggio, 22);
    EXPECT_EQ(r.Lista->Nodo(13)->Condizione->Tipo, 42);
    EXPECT_EQ(r.Lista->Nodo(14)->Condizione->Nome, "Sotto");
    EXPECT_EQ(r.Lista->Nodo(15)->Condizione->Tipo, 2);

    TRegistroMessaggi messaggi;
    // Cut in the first record or in the second: the quadro stays as it was,
    // the first condition read included.
    const int primo = int(due.indexOf(char(18), 5));
    ASSERT_GT(primo, 5);
    for (const int lunghezza : {4 + 3, primo + 10, int(due.size()) - 1}) {
        SCOPED_TRACE(lunghezza);
        Scrivi(Nome("rotto.CND"), due.left(lunghezza));
        // Compares the addresses of the conditions, not their number: a load that removed and
        // rebuilt equal conditions, or changed their order, would be noticed.
        std::vector<T_Cond_Common*> prima;
        for (TNodoCondizione* n = r.Lista->Testa; n; n = n->Successivo) prima.push_back(n->Condizione.get());
        q->Modificato = false;
        EXPECT_FALSE(q->CaricaCondizioni(Nome("rotto.CND")));
        EXPECT_EQ(messaggi.Testi().last(), "Impossibile Caricare Le Condizioni");
        std::vector<T_Cond_Common*> dopo;
        for (TNodoCondizione* n = r.Lista->Testa; n; n = n->Successivo) dopo.push_back(n->Condizione.get());
        EXPECT_EQ(dopo, prima);
        EXPECT_FALSE(q->Modificato);
    }
    // A good header followed by 0xc8, that is 200, where a condition's type byte belongs: a type
    // that can't be loaded is refused like a cut file.
    Scrivi(Nome("ignoto.CND"), QByteArray::fromHex("2f030000c8"));
    EXPECT_FALSE(q->CaricaCondizioni(Nome("ignoto.CND")));
    EXPECT_EQ(messaggi.Testi().last(), "Impossibile Caricare Le Condizioni");

    // Past 999 conditions nothing is inserted.
    while (r.Lista->Conteggio < T_Quadro::MassimoSottocondizioni - 1)
        r.Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(2));
    EXPECT_FALSE(q->CaricaCondizioni(Nome("due.CND")));
    EXPECT_EQ(messaggi.Messaggi.last().Testo, "Spazio Insufficiente !");
    EXPECT_EQ(messaggi.Messaggi.last().Tipo, mtInformazione);
    EXPECT_EQ(r.Lista->Conteggio, T_Quadro::MassimoSottocondizioni - 1);
}

// The depth that counts is that of the target plus that of the file. At level 14 the three quadri
// would reach level 17 and are refused; at level 2 they reach level 5 and are taken.
TEST_F(FileQuadro, ConditionsNestedTooDeepAreRefused) {
    // A file holding quadri 3 deep, loaded into the quadro at level 14.
    T_Quadro& r = radice();
    r.Lista->Svuota();
    T_Quadro* livello = &r;
    // The root is level 1. Each pass adds a quadro inside the last one and steps into it through
    // Coda, so 13 passes leave livello at level 14.
    for (int l = 2; l <= 14; ++l) {
        livello->Lista->Aggiungi(std::make_unique<T_Quadro>(GestoreCondizionamenti));
        livello = dynamic_cast<T_Quadro*>(livello->Lista->Coda->Condizione.get());
    }
    auto a = std::make_unique<T_Quadro>(GestoreCondizionamenti);
    auto b = std::make_unique<T_Quadro>(GestoreCondizionamenti);
    b->Lista->Aggiungi(std::make_unique<T_Quadro>(GestoreCondizionamenti));
    a->Lista->Aggiungi(std::move(b));
    a->Selezionata = 1;
    // The list takes ownership of the quadro, so a plain pointer is kept to clear the selection
    // once the file is written.
    T_Quadro* aPtr = a.get();
    r.Lista->Aggiungi(std::move(a));
    ASSERT_TRUE(q->SalvaCondizioni(Nome("tre.CND")));
    aPtr->Selezionata = 0;

    TRegistroMessaggi messaggi;
    // Loading acts on the quadro shown, so moving QuadroPtr is how the test picks the level.
    q->QuadroPtr = livello;
    EXPECT_FALSE(q->CaricaCondizioni(Nome("tre.CND")));
    EXPECT_EQ(messaggi.Testi().last(), "Spazio Insufficiente !");
    EXPECT_EQ(livello->Lista->Conteggio, 0);
    q->QuadroPtr = dynamic_cast<T_Quadro*>(r.Lista->Testa->Condizione.get());  // level 2
    EXPECT_TRUE(q->CaricaCondizioni(Nome("tre.CND")));
}

TEST_F(FileQuadro, ButtonsAndMenuItemsEnabled) {
    EXPECT_TRUE(q->SpeedSalvaQuadro->isEnabled());
    EXPECT_TRUE(q->SpeedCaricaQuadro->isEnabled());
    for (const char* v : {"Salva", "Carica", "Commento", "Ins. e modifica Comb. Filtro"}) {
        // Voce returns a pointer looked up by caption. The ASSERT stops the test before the next
        // line would use a null one.
        ASSERT_NE(q->Voce(v), nullptr) << v;
        EXPECT_TRUE(q->Voce(v)->isEnabled()) << v;
    }
}

// Opens the dialog from the menu once for each case. Modificato must follow the button pressed: OK
// sets it even when the text is all blank and the comment ends up empty.
TEST_F(FileQuadro, CommentDialog) {
    struct Caso {
        const char* nome;
        QString testo;
        bool ok;
        QStringList attesa;
    };
    const Caso casi[] = {
        {"blank lines become no comment", "   \n  ", true, {}},
        {"one non-blank line keeps the blanks", " \nriga\n ", true, {" ", "riga", " "}},
        {"Annulla changes nothing", "altro", false, {"prima"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        radice().Commento = QStringList{"prima"};
        q->Modificato = false;
        // Runs in place of the user while trigger() is under way: it receives the dialog, fills it
        // in, presses a button and returns the result. The captured locals are still alive at that
        // point.
        ImpostaEsecutoreModale([&](QDialog& d) {
            auto* f = dynamic_cast<TFormCommento*>(&d);
            EXPECT_NE(f, nullptr);
            // A fatal ASSERT can't be used in a lambda that returns a value, so the null case is
            // reported by the EXPECT and left by hand.
            if (!f) return 0;
            EXPECT_EQ(f->windowTitle(), "Commento");
            EXPECT_EQ(f->Memo->toPlainText(), "prima");
            f->Memo->setPlainText(c.testo);
            (c.ok ? f->OKBtn : f->CancelBtn)->click();
            return f->result();
        });
        q->Voce("Commento")->trigger();
        EXPECT_EQ(radice().Commento, c.attesa);
        EXPECT_EQ(q->Modificato, c.ok);
    }
}

TEST_F(FileQuadro, TreeLayoutAndDoubleClick) {
    T_Quadro& r = radice();
    r.Lista->Svuota();
    {
        const std::vector<TAObj> l = DisponiAlbero(r);
        ASSERT_EQ(l.size(), 1u);
        // The two corners belong to the box, so it is 87 pixels wide and 17 high, with the middle
        // of its left edge at (20, 20). The positions further down are given by that same point.
        EXPECT_EQ(l[0].Rec, QRect(QPoint(20, 12), QPoint(106, 28)));
    }
    r.Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(2));
    auto sub = std::make_unique<T_Quadro>(GestoreCondizionamenti);
    T_Quadro* s = sub.get();
    sub->Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(3));
    sub->Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(4));
    r.Lista->Aggiungi(std::move(sub));
    r.Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(5));
    const std::vector<TAObj> l = DisponiAlbero(r);
    // Each level is 106 pixels to the right and each row 20 down. A quadro's first child shares
    // its row, so the sub-quadro and its first condition are both at y 40. The next sibling goes
    // below the whole branch: after 60 comes 80.
    const QPoint attesi[] = {{20, 20}, {126, 20}, {126, 40}, {232, 40}, {232, 60}, {126, 80}};
    ASSERT_EQ(l.size(), std::size(attesi));
    for (size_t i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].Rec, QRect(attesi[i] - QPoint(0, 8), attesi[i] + QPoint(86, 8)));
    }
    EXPECT_EQ(l[2].ObjPtr, s);

    // The window from the quadro window's button; the edge pixel of the
    // sub-quadro's box shows it in the quadro window.
    q->QuadroPtr = &r;
    ASSERT_TRUE(q->Speedalbero->isEnabled());
    q->Speedalbero->click();
    ASSERT_NE(q->Albero, nullptr);
    TFrmAlbero& a = *q->Albero;
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(a.windowTitle(), "Albero Delle Condizioni");
    EXPECT_EQ(a.Lista.size(), 6u);
    // The rightmost boxes start at 232 and end 86 pixels later, at 318.
    EXPECT_GE(a.PaintBox1->width(), 318);
    // Point (5, 5) lies outside every box, so the double click must leave the quadro window where
    // it is.
    a.UltimaX = 5;
    a.UltimaY = 5;
    a.DoppioClick();
    EXPECT_EQ(q->QuadroPtr, &r);
    a.UltimaX = 126 + 86;
    a.UltimaY = 40 + 8;
    a.DoppioClick();
    EXPECT_EQ(q->QuadroPtr, s);
    EXPECT_EQ(a.Curr, s);
    // A change of shape redraws it.
    ASSERT_TRUE(q->AggiungeCondizione(2));
    EXPECT_EQ(a.Lista.size(), 7u);
    const QImage im = a.PaintBox1->grab().toImage();
    EXPECT_EQ(im.pixelColor(126 + 78, 40 + 4), QColor(0x00, 0x80, 0xFF));  // the quadro shown
    // The lines: the root's to its conditions, down to the last one's box (y
    // 100), and the sub-quadro's to its three; nothing past the last child.
    for (const auto& [x, y, nero] : std::initializer_list<std::tuple<int, int, bool>>{
             {110, 20, true}, {116, 90, true}, {120, 100, true}, {116, 105, false},
             {214, 40, true}, {222, 70, true}, {226, 80, true}, {222, 85, false}}) {
        SCOPED_TRACE(QString("%1,%2").arg(x).arg(y).toStdString());
        EXPECT_EQ(im.pixelColor(x, y), nero ? QColor(Qt::black) : QColor(Qt::white));
    }
    q->ChiudiAlbero();
    EXPECT_FALSE(a.isVisible());
}

TEST_F(FileQuadro, FilterCombinationsFromTheArchiveAndEmpty) {
    ArchivioEstrazioni->Estrazioni.clear();
    for (int i = 0; i < 5; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        // Draw i starts with i + 1 and goes up by tens, so the first number alone tells which draw
        // a filter came from: 1, 11, 21 and so on for the first, 2, 12, 22 for the second.
        const uint8_t n[6] = {uint8_t(i + 1), uint8_t(i + 11), uint8_t(i + 21), uint8_t(i + 31), uint8_t(i + 41), uint8_t(i + 51)};
        e.ImpostaNumeri(n);
        ArchivioEstrazioni->Estrazioni.push_back(e);
    }
    T_Quadro& r = radice();
    r.Lista->Svuota();
    while (r.Lista->Conteggio < 997) r.Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(2));
    // Differs from the six numbers of the draws, so the test can see that the filters take six
    // elements while this global keeps its value.
    NumeriPerColonna = 7;
    bool aperta = false;
    ImpostaEsecutoreModale([&](QDialog& d) {
        auto* f = dynamic_cast<TFormInsArc_File*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return 0;
        aperta = true;
        f->show();
        EXPECT_EQ(f->SpinPos2->value(), 5);
        EXPECT_FALSE(f->SpinVuote->isEnabled());
        f->SpinPos1->setValue(1);
        f->SpinPos2->setValue(3);
        f->SpinPos1->setValue(4);  // a start above the end is lowered to it
        EXPECT_EQ(f->SpinPos1->value(), 3);
        f->SpinPos1->setValue(1);
        f->InserisciBtn->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->LabelCF->text(), "2");
        f->hide();
        return 0;
    });
    q->Voce("Ins. e modifica Comb. Filtro")->trigger();
    ASSERT_TRUE(aperta);
    EXPECT_EQ(NumeriPerColonna, 7);
    ASSERT_EQ(r.Lista->Conteggio, 999);
    auto* f1 = dynamic_cast<T_ColonnaFiltro*>(r.Lista->Nodo(998)->Condizione.get());
    auto* f2 = dynamic_cast<T_ColonnaFiltro*>(r.Lista->Nodo(999)->Condizione.get());
    ASSERT_TRUE(f1 && f2);
    EXPECT_EQ(f1->Combinazione.NumElementi, 6);
    // Numeri counts from 1, and the second draw starts with 2.
    EXPECT_EQ(f2->Combinazione.Numeri[1], 2);

    // "Modifica" with three empty ones on two filters: refused; with two, the tables only.
    TRegistroMessaggi messaggi;
    TFormInsArc_File d(*q);
    d.show();
    d.RadioVuote->setChecked(true);
    d.SpinVuote->setValue(3);
    // Modifica needs as many combinations as the quadro has filters, here two; the 997 other
    // conditions don't count.
    EXPECT_FALSE(d.Modifica());
    EXPECT_TRUE(messaggi.Testi().last().startsWith(QString::fromUtf8("Il numero di combinazioni filtro contenute nel quadro è diverso")));
    d.SpinVuote->setValue(2);
    TPartePunteggio presenze, cons;
    presenze.Valori[4].Stato = 1;
    d.GrPunti->ImpostaPunteggio(presenze, cons, uint32_t(7) << 16);
    EXPECT_TRUE(d.Modifica());
    EXPECT_EQ(f1->TabPresenze->Presenza.Valori[4].Stato, 1);
    // With empty combinations the tables are replaced but the numbers stay: the filter still
    // starts with 1, as in the first draw.
    EXPECT_EQ(f1->Combinazione.Numeri[1], 1);
    EXPECT_EQ(NumeriPerColonna, 7);

    // From the archive over positions that touch an empty historical record:
    // it is no draw, as for "Inserisci", so two draws for two filters.
    TEstrazione vuota(TEstrazione::SenzaData{});
    vuota.Data = TEstrazione::SerialeInData(0);
    // Put in front, the empty record takes position 1 and moves the draws up by one. Positions 1
    // to 3 now hold the empty record and the draws starting with 1 and 2.
    ArchivioEstrazioni->Estrazioni.insert(ArchivioEstrazioni->Estrazioni.begin(), vuota);
    TFormInsArc_File a(*q);
    a.show();
    a.RadioArc->setChecked(true);
    // Both limits are moved away and then back to 1 and 3. The checks that follow make sure that
    // neither was adjusted on the way, since the count of draws depends on the exact range.
    a.SpinPos2->setValue(4);
    a.SpinPos1->setValue(2);
    a.SpinPos1->setValue(1);
    a.SpinPos2->setValue(3);
    ASSERT_EQ(a.SpinPos1->value(), 1);
    ASSERT_EQ(a.SpinPos2->value(), 3);
    EXPECT_TRUE(a.Modifica()) << messaggi.Testi().join("|").toStdString();
    EXPECT_EQ(f1->Combinazione.Numeri[1], 1);
    EXPECT_EQ(f2->Combinazione.Numeri[1], 2);
    NumeriPerColonna = 6;
}

// The same dialog class, opened from the main window, edits the comment of the current system.
// Annulla must leave text and Modificato alone; OK stores one list entry for each line.
TEST_F(FileQuadro, SystemCommentFromTheMainWindow) {
    QAction* a = w->Azione("Sistemi/Commento");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        SistemaCorrente->Commento = QStringList{"vecchio"};
        SistemaCorrente->Modificato = false;
        ImpostaEsecutoreModale([&](QDialog& d) {
            // The cast to a reference throws if another dialog is opened, so no null check is
            // needed here.
            auto& f = dynamic_cast<TFormCommento&>(d);
            f.Memo->setPlainText("nuovo\nsistema");
            (ok ? f.OKBtn : f.CancelBtn)->click();
            return f.result();
        });
        a->trigger();
        EXPECT_EQ(SistemaCorrente->Commento, ok ? QStringList({"nuovo", "sistema"}) : QStringList{"vecchio"});
        EXPECT_EQ(SistemaCorrente->Modificato, ok);
    }
}

}  // namespace
