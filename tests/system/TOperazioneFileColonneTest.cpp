/*
 * Checks the operations between two column lists, in memory and on files, and the shuffling of a
 * file, mostly against plain reference versions written here. Random lists from a seeded generator
 * go both through Esegui, which feeds TOperazioneFileColonne block by block, and through
 * ForzaBruta, and the two results must agree in content and order. The file tests write raw 8-byte
 * columns, call EseguiSuFile or DisordinaFile, and compare state, message, progress and output.
 * Column length is a global, NumeriPerColonna, which comparisons depend on, so the tests set it
 * through StatoGlobale and check that file operations put it back.
 */
#include "system/TOperazioneFileColonne.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "core/TProgresso.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "support/TestSupport.h"
#include "system/GeneratoreCasuale.h"
#include "support/StatoGlobale.h"

namespace {
using Colonne = std::vector<T_Colonna>;

// The operations as the window has always done them: a scan of the first
// list for every column of the second, on a plain vector.
Colonne ForzaBruta(int op, Colonne a, const Colonne& b, int lunghezza) {
    // ColonneUguali is given no length, so the global must hold lunghezza during the scan. The
    // guard puts the former value back on return, which the SuFile test needs: it expects 7 after
    // a call made here with 6.
    const testsupport::StatoGlobale stato(lunghezza);
    Colonne trovate;
    auto primoUguale = [&](const T_Colonna& c) {
        return std::find_if(a.begin(), a.end(), [&](const T_Colonna& x) { return ColonneUguali(x, c); });
    };
    for (const T_Colonna& c : b) {
        auto it = primoUguale(c);
        switch (op) {
        case ofOR:
            if (it == a.end()) a.push_back(c);
            break;
        case ofAND:
            if (it != a.end()) trovate.push_back(c);
            break;
        case ofXOR:
            // Only the first equal column goes, so further copies in a stay until b brings the
            // same column again.
            if (it != a.end()) a.erase(it);
            else a.push_back(c);
            break;
        case ofSottrazione:
            if (it != a.end()) a.erase(it);
            break;
        default: {
            // The three coverage operations must have consecutive values for k to be 1, 2 or 3.
            // With length 6, ofCopertura3 gives k = 3, so a column of b is covered once some
            // column of a shares at least 6 - 3 = 3 numbers with it.
            const int k = op - ofCopertura1 + 1;
            bool coperta = false;
            for (const T_Colonna& x : a) coperta = coperta || NumeriComuniColonne(x, c) >= lunghezza - k;
            if (!coperta) trovate.push_back(c);
        }
        }
    }
    // AND and coverage pick columns out of b, the others leave their result in the edited a. The
    // test on op relies on the coverage values being the highest.
    return op == ofAND || op >= ofCopertura1 ? trovate : a;
}

// Runs the same operation through the class. Blocks of seven leave a shorter last one, as 60
// columns make eight full blocks and one of four, so results must not depend on where a block
// ends.
Colonne Esegui(int op, const Colonne& a, const Colonne& b, int lunghezza) {
    T_GestoreListaColonne primo;
    for (const T_Colonna& c : a) primo.AggiungiColonna(c);
    TOperazioneFileColonne o(op, primo, lunghezza);
    // The second list arrives in uneven blocks.
    for (size_t i = 0; i < b.size(); i += 7) EXPECT_TRUE(o.Elabora(b.data() + i, int64_t(std::min<size_t>(7, b.size() - i))));
    T_GestoreListaColonne ris;
    EXPECT_TRUE(o.Risultato(ris));
    EXPECT_EQ(o.NumeroRisultati(), ris.NumeroDiColonne());
    return Colonne(ris.begin(), ris.end());
}

// Ascending columns over few numbers, so that files share and repeat columns.
T_Colonna Casuale(std::mt19937& g, int lunghezza, int numeri) {
    // Shuffling 1..numeri and sorting the first lunghezza gives distinct ascending numbers, with
    // the remaining places at 0. It needs lunghezza no greater than numeri or 8, and numeri within
    // a byte.
    std::vector<uint8_t> v(static_cast<size_t>(numeri));
    for (int i = 0; i < numeri; ++i) v[size_t(i)] = uint8_t(i + 1);
    std::shuffle(v.begin(), v.end(), g);
    T_Colonna c{};
    std::sort(v.begin(), v.begin() + lunghezza);
    std::copy_n(v.begin(), lunghezza, c.begin());
    return c;
}

Colonne FileCasuale(std::mt19937& g, int n, int lunghezza, int numeri, bool irregolari) {
    Colonne v;
    for (int i = 0; i < n; ++i) {
        T_Colonna c = Casuale(g, lunghezza, numeri);
        // About one column in nine is spoiled. The generator is drawn for this only when
        // irregolari is true, so regular lists use up no extra random numbers.
        if (irregolari && g() % 9 == 0) {
            // Out of order, an empty place, a byte with its top bit set.
            switch (g() % 3) {
            case 0: std::swap(c[0], c[1]); break;
            case 1: c[size_t(lunghezza - 1)] = 0; break;
            default: c[2] |= 0x80; break;
            }
        }
        v.push_back(c);
    }
    return v;
}

// Writes the columns as raw bytes, eight each. An extra from 1 to 7 leaves an incomplete column at
// the end of the file.
void ScriviColonne(const QString& nome, const Colonne& v, int extra = 0) {
    QByteArray b(reinterpret_cast<const char*>(v.data()), qsizetype(v.size() * 8));
    b.append(QByteArray(extra, '\x07'));
    ASSERT_TRUE(testsupport::ScriviFile(nome, b));
}

Colonne LeggiColonne(const QString& nome) {
    const QByteArray b = testsupport::LeggiFile(nome);
    // The integer division drops an incomplete last column.
    Colonne v(static_cast<size_t>(b.size() / 8));
    std::memcpy(v.data(), b.constData(), v.size() * 8);
    return v;
}

// Takes at most eight numbers, the size of the array; places not given stay 0.
T_Colonna Col(std::initializer_list<int> n) {
    T_Colonna c{};
    int i = 0;
    for (int x : n) c[size_t(i++)] = uint8_t(x);
    return c;
}

// Records what an operation reports and can ask it to stop. posizione starts at -1, so a later 0
// proves that Aggiorna was called.
class Progresso : public TProgresso {
public:
    int interrompiDopo = -1;  // calls of Annullato before it answers true
    int posizione = -1, massimo = 0, chiamate = 0;
    void Inizializza(int m) override { massimo = m; }
    void Aggiorna(int v) override { posizione = v; }
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override {
        // Annullato is const in the base class, hence the cast to count the call. The count goes
        // up before the comparison: with interrompiDopo at 10 the first ten calls answer false and
        // the eleventh true.
        ++const_cast<Progresso*>(this)->chiamate;
        return interrompiDopo >= 0 && chiamate > interrompiDopo;
    }
};
}  // namespace

TEST(OperazioniFileColonne, ComeLaScansioneColonnaPerColonna) {
    std::mt19937 g(7);
    for (int lunghezza : {6, 7, 8}) {
        for (bool irregolari : {false, true}) {
            for (int prova = 0; prova < 6; ++prova) {
                // Few numbers: many duplicates and many columns near each other.
                const int numeri = lunghezza + 2 + prova % 3;
                // With length 6 and 8 numbers just 28 different ascending columns exist, so 40
                // regular draws must contain repeats.
                const Colonne a = FileCasuale(g, 40 + prova * 10, lunghezza, numeri, irregolari);
                const Colonne b = FileCasuale(g, 60, lunghezza, numeri, irregolari);
                // Walks all the operations by value, so the enumerators from ofOR to ofCopertura3
                // must stay contiguous.
                for (int op = ofOR; op <= ofCopertura3; ++op) {
                    SCOPED_TRACE(testing::Message() << "lunghezza " << lunghezza << " op " << op << " prova " << prova
                                                    << " irregolari " << irregolari);
                    EXPECT_EQ(Esegui(op, a, b, lunghezza), ForzaBruta(op, a, b, lunghezza));
                }
            }
        }
    }
    // Wider draws, where most columns are uncovered.
    for (int lunghezza : {6, 8}) {
        const Colonne a = FileCasuale(g, 300, lunghezza, 20, false);
        const Colonne b = FileCasuale(g, 300, lunghezza, 20, false);
        for (int op = ofOR; op <= ofCopertura3; ++op) {
            SCOPED_TRACE(op);
            EXPECT_EQ(Esegui(op, a, b, lunghezza), ForzaBruta(op, a, b, lunghezza));
        }
    }
}

TEST(OperazioniFileColonne, DuplicatiEOrdine) {
    const T_Colonna x = Col({1, 2, 3, 4, 5, 6}), y = Col({1, 2, 3, 4, 5, 7}), z = Col({10, 20, 30, 40, 50, 60});
    // AND: B's columns found in A, in B's order, a repeated one counted twice.
    EXPECT_EQ(Esegui(ofAND, {x, y}, {z, y, x, y}, 6), (Colonne{y, x, y}));
    // XOR: the first occurrence removes A's column, the second appends it again.
    EXPECT_EQ(Esegui(ofXOR, {x, z}, {x, x}, 6), (Colonne{z, x}));
    // A holds x twice and B once, so one copy survives.
    EXPECT_EQ(Esegui(ofXOR, {x, x, z}, {x}, 6), (Colonne{x, z}));
    // The first two x of B remove the two copies in A; the third finds none and changes nothing.
    EXPECT_EQ(Esegui(ofSottrazione, {x, y, x}, {x, x, x}, 6), (Colonne{y}));
    // OR keeps A's own duplicates and adds B's new columns once.
    EXPECT_EQ(Esegui(ofOR, {x, x}, {y, z, y, x}, 6), (Colonne{x, x, y, z}));
    // Equality is over the length only.
    EXPECT_EQ(Esegui(ofAND, {Col({1, 2, 3, 4, 5, 6, 9})}, {Col({1, 2, 3, 4, 5, 6, 8})}, 6).size(), 1u);
    // At length 7 the seventh numbers, 9 and 8, count and the columns differ.
    EXPECT_EQ(Esegui(ofAND, {Col({1, 2, 3, 4, 5, 6, 9})}, {Col({1, 2, 3, 4, 5, 6, 8})}, 7).size(), 0u);
    // Coverage: y shares five numbers with x, z none.
    EXPECT_EQ(Esegui(ofCopertura1, {x}, {y, z}, 6), (Colonne{z}));
    // With nothing in A no column can be covered, even at the widest coverage.
    EXPECT_EQ(Esegui(ofCopertura3, {}, {y, z}, 6), (Colonne{y, z}));
}

TEST(OperazioniFileColonne, SuFile) {
    TRegistroMessaggi r;
    const QString dir = testsupport::NuovaCartella();
    const QString a = dir + "/a.Cmb", b = dir + "/b.Cmb", out = dir + "/out.Cmb";
    std::mt19937 g(3);
    const Colonne va = FileCasuale(g, 500, 6, 10, false), vb = FileCasuale(g, 2000, 6, 10, false);
    ScriviColonne(a, va);
    ScriviColonne(b, vb, 5);  // a partial column at the end is not one
    // The global is 7 while the files hold 6-number columns, so a right result shows that the
    // length is taken from the files, and the check for 7 after each call that the global is put
    // back.
    testsupport::StatoGlobale stato(7);
    for (int op = ofOR; op <= ofCopertura3; ++op) {
        SCOPED_TRACE(op);
        // The previous operation may have left an output, which would spoil the check that an
        // empty result creates no file.
        QFile::remove(out);
        Progresso p;
        const TEsitoOperazioneFile e = TOperazioneFileColonne::EseguiSuFile(op, a, b, out, &p);
        EXPECT_EQ(NumeriPerColonna, 7);  // restored
        ASSERT_EQ(e.Stato, TEsitoOperazioneFile::Completata);
        const Colonne atteso = ForzaBruta(op, va, vb, 6);
        EXPECT_EQ(e.Colonne, int64_t(atteso.size()));
        EXPECT_EQ(p.posizione, 100);
        const QString prefisso = op >= ofCopertura1 ? "Combinazioni Scoperte : " : "Combinazioni Ottenute : ";
        // An empty result still counts as completed: the state is Completata and progress reaches
        // 100, but the message changes and nothing is written.
        if (atteso.empty()) {
            EXPECT_EQ(e.Messaggio, prefisso + "0  Nessun File Creato");
            EXPECT_FALSE(QFile::exists(out));
        } else {
            EXPECT_EQ(e.Messaggio, prefisso + QString::number(atteso.size()));
            EXPECT_EQ(LeggiColonne(out), atteso);
        }
    }
    stato.Lunghezza(6);

    // OR of two identical files writes the first unchanged.
    auto e = TOperazioneFileColonne::EseguiSuFile(ofOR, a, a, out, nullptr);
    EXPECT_EQ(e.Messaggio, "Combinazioni Ottenute : " + QString::number(va.size()));
    EXPECT_EQ(testsupport::LeggiFile(out), testsupport::LeggiFile(a));
    // A file less itself is nothing.
    QFile::remove(out);
    // Repeats cancel too: each copy in the second list removes one copy from the first, and both
    // hold the same number of copies.
    e = TOperazioneFileColonne::EseguiSuFile(ofSottrazione, a, a, out, nullptr);
    EXPECT_EQ(e.Messaggio, "Combinazioni Ottenute : 0  Nessun File Creato");
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(r.Messaggi.isEmpty());
}

TEST(OperazioniFileColonne, IntegraleCopreSeStesso) {
    const QString dir = testsupport::NuovaCartella();
    Colonne v;
    // All 210 ways of taking 6 numbers out of 10, in ascending order, so v[0] is 1 2 3 4 5 6.
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b)
            for (int c = b + 1; c <= 10; ++c)
                for (int d = c + 1; d <= 10; ++d)
                    for (int e = d + 1; e <= 10; ++e)
                        for (int f = e + 1; f <= 10; ++f) v.push_back(Col({a, b, c, d, e, f}));
    ScriviColonne(dir + "/i.Cmb", v);
    const auto e = TOperazioneFileColonne::EseguiSuFile(ofCopertura1, dir + "/i.Cmb", dir + "/i.Cmb", dir + "/o.Cmb", nullptr);
    EXPECT_EQ(e.Messaggio, "Combinazioni Scoperte : 0  Nessun File Creato");
    // A single column of it leaves uncovered at N-1 all those sharing four or fewer.
    ScriviColonne(dir + "/uno.Cmb", {v[0]});
    const auto u = TOperazioneFileColonne::EseguiSuFile(ofCopertura1, dir + "/uno.Cmb", dir + "/i.Cmb", dir + "/o.Cmb", nullptr);
    // Taken off are the column itself and those sharing exactly five numbers, made by dropping one
    // of its 6 and adding one of the 4 outside: 210 - 1 - 24 = 185.
    EXPECT_EQ(u.Colonne, 210 - 1 - 6 * 4);
}

TEST(OperazioniFileColonne, LunghezzeDiverseEdErrori) {
    TRegistroMessaggi r;
    const QString dir = testsupport::NuovaCartella();
    ScriviColonne(dir + "/sei.Cmb", {Col({1, 2, 3, 4, 5, 6})});
    ScriviColonne(dir + "/sette.Cmb", {Col({1, 2, 3, 4, 5, 6, 7})});
    ScriviColonne(dir + "/vuoto.Cmb", {});
    auto e = TOperazioneFileColonne::EseguiSuFile(ofOR, dir + "/sei.Cmb", dir + "/sette.Cmb", dir + "/o.Cmb", nullptr);
    EXPECT_EQ(e.Stato, TEsitoOperazioneFile::LunghezzeDiverse);
    EXPECT_EQ(r.Testi(), QStringList{"Impossibile effettuare operazioni su combinazioni di lunghezza differente"});
    EXPECT_TRUE(e.Messaggio.isEmpty());
    EXPECT_FALSE(QFile::exists(dir + "/o.Cmb"));

    // An empty first file takes the second's length: 7-number columns that
    // differ only in their seventh number stay apart.
    ScriviColonne(dir + "/sette2.Cmb", {Col({1, 2, 3, 4, 5, 6, 7}), Col({1, 2, 3, 4, 5, 6, 8})});
    e = TOperazioneFileColonne::EseguiSuFile(ofOR, dir + "/vuoto.Cmb", dir + "/sette2.Cmb", dir + "/o.Cmb", nullptr);
    // Compared over six numbers the two columns would be equal, and OR would append only one.
    EXPECT_EQ(e.Colonne, 2);
    // No guard is set in this test, so it relies on the global being 6 when it starts.
    EXPECT_EQ(NumeriPerColonna, 6);

    for (const auto& [primo, secondo] : {std::pair{"manca.Cmb", "sei.Cmb"}, std::pair{"sei.Cmb", "manca.Cmb"}}) {
        // The OR above has written this file, and the failed call must be seen to create none.
        QFile::remove(dir + "/o.Cmb");
        e = TOperazioneFileColonne::EseguiSuFile(ofAND, dir + "/" + primo, dir + "/" + secondo, dir + "/o.Cmb", nullptr);
        EXPECT_EQ(e.Stato, TEsitoOperazioneFile::Errore);
        EXPECT_EQ(e.Messaggio, "Impossibile effettuare le operazioni sui Files");
        EXPECT_FALSE(QFile::exists(dir + "/o.Cmb"));
    }
    // An output that cannot be written.
    e = TOperazioneFileColonne::EseguiSuFile(ofOR, dir + "/sei.Cmb", dir + "/sei.Cmb", dir + "/no/o.Cmb", nullptr);
    EXPECT_EQ(e.Messaggio, "Impossibile effettuare le operazioni sui Files");
}

TEST(OperazioniFileColonne, Interrompi) {
    const QString dir = testsupport::NuovaCartella();
    std::mt19937 g(5);
    ScriviColonne(dir + "/a.Cmb", FileCasuale(g, 100, 6, 12, false));
    ScriviColonne(dir + "/b.Cmb", FileCasuale(g, 5000, 6, 12, false));
    Progresso p;
    // The second file is long enough for Annullato to be asked more than ten times, so the stop
    // comes while work is under way. Progress must then return to 0 and no output may remain.
    p.interrompiDopo = 10;
    const auto e = TOperazioneFileColonne::EseguiSuFile(ofOR, dir + "/a.Cmb", dir + "/b.Cmb", dir + "/o.Cmb", &p);
    EXPECT_EQ(e.Stato, TEsitoOperazioneFile::Interrotta);
    EXPECT_TRUE(e.Messaggio.isEmpty());
    EXPECT_EQ(p.posizione, 0);
    EXPECT_FALSE(QFile::exists(dir + "/o.Cmb"));
}

TEST(OperazioniFileColonne, Disordinatore) {
    // Against the insertion into a list, with the same random numbers.
    std::mt19937 g(11);
    for (int n : {1, 2, 3, 10, 257}) {
        SCOPED_TRACE(n);
        const Colonne v = FileCasuale(g, n, 6, 40, false);
        // The same seed is set again before Disordina, so both sides draw the same sequence.
        // Disordina must therefore make its draws with the same limits and in the same order as
        // this loop.
        SemeCasuale = 12345u + uint32_t(n);
        Colonne lista;
        int32_t r = 0;
        for (const T_Colonna& c : v) {
            // The limit is the size plus one because a column may also go after the last. The
            // first draw has limit 1 and gives 0.
            r = CasualeSotto(int32_t(lista.size() + 1));
            lista.insert(lista.begin() + r, c);
        }
        // The front column finally moves to the place of the last draw. With A, B, C and draws 0,
        // 0, 2 the list goes A, then B A, then B A C, and moving B to place 2 gives A C B. One
        // column fewer remains after the erase, so r is still a valid place even when it was the
        // end.
        const T_Colonna primo = lista.front();
        lista.erase(lista.begin());
        lista.insert(lista.begin() + r, primo);
        SemeCasuale = 12345u + uint32_t(n);
        EXPECT_EQ(TOperazioneFileColonne::Disordina(v), lista);
    }

    const QString dir = testsupport::NuovaCartella();
    TRegistroMessaggi reg;
    ScriviColonne(dir + "/uno.Cmb", {Col({3, 4, 5, 6, 7, 8})});
    auto e = TOperazioneFileColonne::DisordinaFile(dir + "/uno.Cmb", dir + "/o.Cmb", nullptr);
    EXPECT_EQ(e.Messaggio, "Elaborazione Terminata.");
    EXPECT_EQ(testsupport::LeggiFile(dir + "/o.Cmb"), testsupport::LeggiFile(dir + "/uno.Cmb"));

    Colonne molte = FileCasuale(g, 1000, 7, 30, false);
    ScriviColonne(dir + "/molte.Cmb", molte);
    Progresso p;
    e = TOperazioneFileColonne::DisordinaFile(dir + "/molte.Cmb", dir + "/o.Cmb", &p);
    EXPECT_EQ(e.Colonne, 1000);
    EXPECT_EQ(p.posizione, 100);
    Colonne mescolate = LeggiColonne(dir + "/o.Cmb");
    EXPECT_NE(mescolate, molte);
    // Sorting both lists shows that the shuffle lost, added or altered no column, repeats
    // included.
    std::sort(mescolate.begin(), mescolate.end());
    std::sort(molte.begin(), molte.end());
    EXPECT_EQ(mescolate, molte);

    ScriviColonne(dir + "/vuoto.Cmb", {});
    // An empty file is an error here, like a missing one, whereas EseguiSuFile accepts an empty
    // first list.
    for (const QString& f : {dir + "/vuoto.Cmb", dir + "/manca.Cmb"}) {
        e = TOperazioneFileColonne::DisordinaFile(f, dir + "/o.Cmb", nullptr);
        EXPECT_EQ(e.Stato, TEsitoOperazioneFile::Errore);
        EXPECT_EQ(e.Messaggio, "Impossibile Effettuare le Operazioni sul File");
    }
    EXPECT_TRUE(reg.Messaggi.isEmpty());
}

TEST(OperazioniFileColonne, FileCheNonSonoDiColonneNonDannoUscita) {
    TRegistroMessaggi r;
    const QString dir = testsupport::NuovaCartella();
    ScriviColonne(dir + "/buono.Cmb", {Col({1, 2, 3, 4, 5, 6}), Col({1, 2, 3, 4, 5, 7})});
    // Each column breaks one rule for files: no 0 before a further number, no repeats, ascending
    // order, nothing as high as 91. In memory Elabora is expected to accept irregular columns, so
    // the refusal belongs to the file operations.
    const struct {
        const char* caso;
        T_Colonna col;
    } guasti[] = {
        {"0 in mezzo", Col({1, 2, 0, 4, 5, 6})},
        {"numero ripetuto", Col({1, 2, 3, 3, 5, 6})},
        {"non crescente", Col({6, 5, 4, 3, 2, 1})},
        {"91", Col({1, 2, 3, 4, 5, 91})},
    };
    const QString uscita = dir + "/uscita.Cmb";
    for (const auto& g : guasti) {
        SCOPED_TRACE(g.caso);
        // The bad column comes second, after a good one, so checking just the start of the file
        // would not find it.
        ScriviColonne(dir + "/guasto.Cmb", {Col({1, 2, 3, 4, 5, 8}), g.col});
        // An output already present must keep its old content when the operation is refused, so
        // the target may not be emptied or replaced before the input has been checked.
        ASSERT_TRUE(testsupport::ScriviFile(uscita, "vecchia"));
        for (int op : {ofOR, ofAND, ofSottrazione}) {
            SCOPED_TRACE(op);
            EXPECT_NE(TOperazioneFileColonne::EseguiSuFile(op, dir + "/buono.Cmb", dir + "/guasto.Cmb", uscita, nullptr).Stato,
                      TEsitoOperazioneFile::Completata);
            EXPECT_EQ(testsupport::LeggiFile(uscita), "vecchia");
        }
        const TEsitoOperazioneFile d = TOperazioneFileColonne::DisordinaFile(dir + "/guasto.Cmb", uscita, nullptr, false);
        EXPECT_FALSE(d.FileScritto);
        EXPECT_EQ(testsupport::LeggiFile(uscita), "vecchia");
    }
}
