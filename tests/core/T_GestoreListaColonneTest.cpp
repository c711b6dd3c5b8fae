/*
 * Tests the column list: its order when it grows at either end across memory blocks, the limit on
 * those blocks, raw files of 8-byte columns, the refusal of damaged files, minimum distance, cost,
 * text export and the hand-over to a window. Columns are mostly made from an index and lists are
 * compared as byte arrays, so the same bytes can stand for the expected list and for the expected
 * file. Messages go to a recorder and are compared as whole sequences, which also catches one too
 * many. The memory limit and the count of memory in use are static, shared by all lists, so tests
 * measure from a starting value and put a changed limit back.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "core/TPronosticoSuperStar.h"
#include "core/T_GestoreListaColonne.h"
#include "core/TRegistroMessaggi.h"
#include "platform/FileBinario.h"
#include "support/DispositivoPieno.h"
#include "support/TestSupport.h"
#include "support/StatoGlobale.h"

namespace {
// Numbers go in as given, without sorting, and the places left over stay 0, which is how a column
// shorter than eight ends. The caller must give at most eight numbers, each fitting a byte.
T_Colonna Col(std::initializer_list<int> numeri) {
    T_Colonna c{};
    int i = 0;
    for (int n : numeri) c[size_t(i++)] = uint8_t(n);
    return c;
}

// An ascending column made from its index, different for every index below 22^4.
T_Colonna ColonnaDi(int64_t i) {
    // The index is written in base 22, and each of its four digits is shifted into a range of its
    // own (1-22, 23-44, 45-66, 67-88), so the places always rise. Index 500 has the digits 16, 0,
    // 1, 0 and gives 17, 23, 46, 67, 89, 90.
    return Col({int(i % 22) + 1, int(i / 22 % 22) + 23, int(i / 484 % 22) + 45, int(i / 10648 % 22) + 67, 89, 90});
}

// Records the messages shown while it lives.
struct Avvisi {
    TRegistroMessaggi registro;
    // The texts pile up for the life of the object, so a test that checks twice either clears
    // Messaggi in between or compares the whole sequence.
    QStringList Testi() const { return registro.Testi(); }
};

// Walks the list with its iterator and joins the 8 bytes of each column, zeros included, which is
// also the layout of a .Cmb file.
QByteArray ByteDi(const T_GestoreListaColonne& l) {
    QByteArray b;
    for (const T_Colonna& c : l) b.append(reinterpret_cast<const char*>(c.data()), 8);
    return b;
}
}  // namespace

// Three full blocks and 17 columns more make both lists cross several block boundaries. The list
// filled at the tail then serves as the reference for the other ways of filling one.
TEST(GestoreListaColonne, OrdineInCodaEInTestaOltreIBlocchi) {
    const int64_t n = 3 * T_GestoreListaColonne::ColonneMemoria + 17;
    T_GestoreListaColonne coda, testa;
    for (int64_t i = 0; i < n; ++i) {
        ASSERT_TRUE(coda.AggiungiColonna(ColonnaDi(i)));
        // The column just added becomes the current one, at whichever end it went in.
        EXPECT_EQ(coda.Current(), ColonnaDi(i));
        ASSERT_TRUE(testa.AggiungiColonnaInizio(ColonnaDi(i)));
        EXPECT_EQ(testa.Current(), ColonnaDi(i));
    }
    ASSERT_EQ(coda.NumeroDiColonne(), n);
    ASSERT_EQ(testa.NumeroDiColonne(), n);
    // Adding at the head reverses the order: the last column added, n - 1, is at index 0.
    for (int64_t i = 0; i < n; ++i) {
        ASSERT_EQ(coda[i], ColonnaDi(i));
        ASSERT_EQ(testa[i], ColonnaDi(n - 1 - i));
    }
    int64_t k = 0;
    // The macro evaluates its arguments once, so k moves one step a column and ends as the number
    // of columns the iterator visited.
    for (const T_Colonna& c : testa) ASSERT_EQ(c, ColonnaDi(n - 1 - k++));
    EXPECT_EQ(k, n);

    // Room made at the tail in runs of any length and written afterwards: the
    // same list as one column at a time.
    T_GestoreListaColonne lunga;
    // Each run is a pointer and a length, kept in the order received. The pointers are used only
    // after all the growth is done, so a block must not move when later ones are added.
    std::vector<std::pair<T_Colonna*, int64_t>> posti;
    int64_t date = 0;
    // With B columns a block, the runs add up to 5 + 0 + (B - 5) + (2B + 3) + 14 = 3B + 17 = n.
    // The first and third fill one block exactly, the fourth runs over several, and the empty one
    // must leave the count as it is.
    for (const int64_t quante : {int64_t(5), int64_t(0), T_GestoreListaColonne::ColonneMemoria - 5,
                                 2 * T_GestoreListaColonne::ColonneMemoria + 3, int64_t(14)}) {
        ASSERT_TRUE(lunga.AllungaCoda(quante, [&](T_Colonna* p, int64_t k) { posti.emplace_back(p, k); }));
        date += quante;
        EXPECT_EQ(lunga.NumeroDiColonne(), date);
    }
    ASSERT_EQ(date, n);
    int64_t scritte = 0;
    for (const auto& [p, k] : posti)
        for (int64_t i = 0; i < k; ++i) p[i] = ColonnaDi(scritte++);
    EXPECT_EQ(ByteDi(lunga), ByteDi(coda));
    EXPECT_EQ(lunga.Current(), ColonnaDi(n - 1));

    // Blocks made ready ahead change nothing of the order; those unused go back.
    const int64_t byteBlocco = T_GestoreListaColonne::ColonneMemoria * 8;
    // The lists above still hold their blocks, so only the difference from this value belongs to
    // the new list.
    const int64_t prima = T_GestoreListaColonne::MemoriaInUso();
    T_GestoreListaColonne pronta;
    pronta.PreparaCoda(5 * T_GestoreListaColonne::ColonneMemoria);
    // Blocks made ready count as memory in use at once, before any column is in them.
    EXPECT_EQ(T_GestoreListaColonne::MemoriaInUso() - prima, 5 * byteBlocco);
    for (int64_t i = 0; i < n; ++i) ASSERT_TRUE(pronta.AggiungiColonna(ColonnaDi(i)));
    pronta.LiberaCodaVuota();
    // The n columns fill three blocks and 17 places of a fourth, so one of the five goes back.
    EXPECT_EQ(T_GestoreListaColonne::MemoriaInUso() - prima, 4 * byteBlocco);
    EXPECT_EQ(ByteDi(pronta), ByteDi(coda));

    T_GestoreListaColonne copia;
    // A column already present shows that Copia replaces the content instead of adding to it.
    copia.AggiungiColonna(Col({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(copia.Copia(testa));
    EXPECT_EQ(ByteDi(copia), ByteDi(testa));
    copia.Clear();
    EXPECT_EQ(copia.NumeroDiColonne(), 0);
    EXPECT_TRUE(copia.Vuota());
    // An empty list answers a column of zeros for its first and current column, so callers can ask
    // without checking first.
    EXPECT_EQ(copia.First(), T_Colonna{});
    EXPECT_EQ(copia.Current(), T_Colonna{});
}

TEST(GestoreListaColonne, FileCmbABlocchiByteEsatti) {
    const QString cartella = testsupport::NuovaCartella();
    struct Caso { int colonne; qint64 byte; };
    // The sizes lie around 1000 columns, the block in which files are read: none, one, one short
    // of a block, a full block, one over, and two blocks and a half.
    const Caso casi[] = {{0, 0}, {1, 8}, {999, 7992}, {1000, 8000}, {1001, 8008}, {2500, 20000}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.colonne);
        T_GestoreListaColonne l;
        QByteArray attesi;
        for (int i = 0; i < c.colonne; ++i) {
            // Each index divisible by 3 gets eight numbers, so the last two bytes carry data too.
            // The eighth is i % 80 + 8, from 8 to 87, and so stays above the 7 before it. The
            // other columns leave those two bytes at 0.
            T_Colonna col = i % 3 ? ColonnaDi(i) : Col({1, 2, 3, 4, 5, 6, 7, i % 80 + 8});
            l.AggiungiColonna(col);
            attesi.append(reinterpret_cast<const char*>(col.data()), 8);
        }
        const QString nome = cartella + QString("/c%1.Cmb").arg(c.colonne);
        ASSERT_TRUE(l.SalvaSuFile(nome));
        const QByteArray scritti = testsupport::LeggiFile(nome);
        EXPECT_EQ(scritti.size(), c.byte);
        EXPECT_EQ(scritti, attesi);

        T_GestoreListaColonne letta;
        // This column must be gone after the load, even when the file is empty.
        letta.AggiungiColonna(Col({9, 9, 9, 9, 9, 9}));
        ASSERT_TRUE(letta.CaricaDaFileFN(nome));
        EXPECT_EQ(letta.NumeroDiColonne(), c.colonne);
        EXPECT_EQ(ByteDi(letta), attesi);
    }
}

TEST(GestoreListaColonne, ByteOltreLUltimaColonnaIgnorati) {
    const QString nome = testsupport::NuovaCartella() + "/x.Cmb";
    QByteArray dati;
    for (int i = 0; i < 1000; ++i) dati.append(reinterpret_cast<const char*>(ColonnaDi(i).data()), 8);
    // 8003 bytes are 1000 columns and 3 bytes over. The rest is less than a column and does not
    // make the load fail.
    dati.append("abc", 3);
    ASSERT_TRUE(testsupport::ScriviFile(nome, dati));
    T_GestoreListaColonne l;
    ASSERT_TRUE(l.CaricaDaFileFN(nome));
    EXPECT_EQ(l.NumeroDiColonne(), 1000);
    EXPECT_EQ(l[999], ColonnaDi(999));
}

// A device that says it holds more than it gives: a read falls short.
class TDispositivoCorto : public QIODevice {
public:
    TDispositivoCorto(QByteArray dati, qint64 dichiarati) : dati_(std::move(dati)), dichiarati_(dichiarati) {
        // Unbuffered, so that QIODevice does not read ahead into a buffer of its own and requests
        // reach readData directly.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // The declared length, not that of dati_: the gap between the two is what makes a read come up
    // short.
    qint64 size() const override { return dichiarati_; }
    bool isSequential() const override { return false; }

protected:
    // Gives what is left, up to n, and then 0, which is a short read and not an error: with 5600
    // bytes left, a request for 8000 gets 5600. The position dato_ moves only here, so the data
    // comes out front to back whatever seeks are made.
    qint64 readData(char* d, qint64 n) override {
        const qint64 k = std::min<qint64>(n, dati_.size() - dato_);
        std::memcpy(d, dati_.constData() + dato_, size_t(k));
        dato_ += k;
        return k;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray dati_;
    qint64 dichiarati_, dato_ = 0;
};

// After a short read the list holds the whole blocks of 1000 columns read
// before it, and the load answers false; a file cut inside the first block
// leaves no column.
TEST(GestoreListaColonne, LetturaCortaTieneIBlocchiInteri) {
    QByteArray dati;
    for (int i = 0; i < 20000; ++i) dati.append(reinterpret_cast<const char*>(ColonnaDi(i).data()), 8);
    struct Caso { qint64 dati, dichiarati, tenute; };
    // In the first case 1700 columns arrive of 2500 declared: the first 1000 stay and the 700 of
    // the broken second block are dropped. Likewise 17321 leave 17000. In the last case only the 3
    // bytes beyond the 20000th column are lacking, so no column is missing and the load succeeds.
    const Caso casi[] = {{1700 * 8, 2500 * 8, 1000}, {999 * 8 + 5, 3000 * 8, 0}, {17321 * 8, 20000 * 8, 17000},
                         {20000 * 8, 20000 * 8 + 3, 20000}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dati);
        TDispositivoCorto d(dati.left(int(c.dati)), c.dichiarati);
        TFileBinario f(d);
        T_GestoreListaColonne l;
        // Only the last case keeps 20000 columns, so that number also marks the one load that must
        // answer true.
        EXPECT_EQ(l.CaricaDaFile(f), c.tenute == 20000);
        ASSERT_EQ(l.NumeroDiColonne(), c.tenute);
        EXPECT_EQ(ByteDi(l), dati.left(int(c.tenute * 8)));
        // After a short read the current column is the last one kept, not one from the dropped
        // block.
        if (c.tenute) EXPECT_EQ(l.Current(), ColonnaDi(int(c.tenute - 1)));
    }
}

TEST(GestoreListaColonne, ColonneInCodaAUnFileAperto) {
    T_GestoreListaColonne l;
    for (int i = 0; i < 1234; ++i) l.AggiungiColonna(ColonnaDi(i));
    QByteArray dati("TESTA", 5);
    QBuffer b(&dati);
    b.open(QIODevice::ReadWrite);
    // A buffer opened for reading and writing starts at 0. Without this step the columns would
    // overwrite the five bytes instead of following them.
    b.seek(5);
    TFileBinario f(b);
    ASSERT_TRUE(l.SalvaSuFileSN(f));
    EXPECT_EQ(dati.size(), 5 + 1234 * 8);
    // Writing left the position at the end. Reading starts from the present position, so it has to
    // go back to the first column, past the five bytes.
    b.seek(5);
    T_GestoreListaColonne letta;
    ASSERT_TRUE(letta.CaricaDaFile(f));
    EXPECT_EQ(ByteDi(letta), ByteDi(l));
}

TEST(GestoreListaColonne, ScritturaCortaEErroriDiLettura) {
    T_GestoreListaColonne l;
    for (int i = 0; i < 1500; ++i) l.AggiungiColonna(ColonnaDi(i));
    // The 1500 columns take 12000 bytes. These sizes end the room inside the first 1000 columns,
    // exactly after them, and inside the rest, and each time the save must answer false.
    for (qint64 spazio : {qint64(100), qint64(8000), qint64(11000)}) {
        TDispositivoPieno disco(spazio);
        TFileBinario f(disco);
        EXPECT_FALSE(l.SalvaSuFileSN(f)) << spazio;
    }
    {
        // Room for exactly 12000 bytes is enough.
        TDispositivoPieno disco(12000);
        TFileBinario f(disco);
        EXPECT_TRUE(l.SalvaSuFileSN(f));
    }

    // A file not open for reading is an input/output error: told, false, and
    // the list keeps its columns.
    Avvisi avvisi;
    QBuffer chiuso;
    TFileBinario f(chiuso);
    EXPECT_FALSE(l.CaricaDaFile(f));
    EXPECT_EQ(l.NumeroDiColonne(), 1500);
    EXPECT_EQ(avvisi.Testi(), QStringList{"Errore Di Lettura Sul File. Impossibile Leggere le Colonne."});

    avvisi.registro.Messaggi.clear();
    // A file that cannot be found gets another message than one that cannot be read.
    EXPECT_FALSE(l.CaricaDaFileFN(testsupport::NuovaCartella() + "/manca.Cmb"));
    EXPECT_EQ(avvisi.Testi(), QStringList{"Impossibile Caricare il File di Combinazioni"});
}

TEST(GestoreListaColonne, MemoriaEsauritaUnSoloMessaggioEFallimento) {
    Avvisi avvisi;
    // Kept to be put back below, since the limit holds for the lists of later tests as well.
    const int64_t limite = T_GestoreListaColonne::LimiteMemoria();
    // Room for two storage blocks beyond what other lists hold now.
    T_GestoreListaColonne::ImpostaLimiteMemoria(T_GestoreListaColonne::MemoriaInUso() +
                                                2 * T_GestoreListaColonne::ColonneMemoria * 8);
    T_GestoreListaColonne l;
    // Made ready as far as the limit allows, without a message.
    l.PreparaCoda(10 * T_GestoreListaColonne::ColonneMemoria);
    EXPECT_TRUE(avvisi.Testi().isEmpty());
    EXPECT_FALSE(l.MemoriaEsaurita());
    int64_t aggiunte = 0;
    bool ok = true;
    // The bound of ten blocks ends the loop even if the limit never acts; ok would then still be
    // true and the check after it fails.
    while (ok && aggiunte < 10 * T_GestoreListaColonne::ColonneMemoria) {
        ok = l.AggiungiColonna(ColonnaDi(aggiunte));
        if (ok) ++aggiunte;
    }
    EXPECT_FALSE(ok);
    // The two blocks allowed fill up completely, and the first column that needs a third is
    // refused.
    EXPECT_EQ(aggiunte, 2 * T_GestoreListaColonne::ColonneMemoria);
    EXPECT_EQ(l.NumeroDiColonne(), aggiunte);
    EXPECT_TRUE(l.MemoriaEsaurita());
    // Once exhausted, the list refuses columns at both ends and room at the tail, without calling
    // the function that would receive the room. The count stays as it was and no second message
    // appears.
    EXPECT_FALSE(l.AggiungiColonna(ColonnaDi(0)));
    EXPECT_FALSE(l.AggiungiColonnaInizio(ColonnaDi(0)));
    EXPECT_FALSE(l.AllungaCoda(1, [](T_Colonna*, int64_t) { ADD_FAILURE(); }));
    EXPECT_EQ(l.NumeroDiColonne(), aggiunte);
    EXPECT_EQ(avvisi.Testi(), QStringList{"Memoria Esaurita. Impossibile Completare lo Sviluppo"});

    // Loading a file too big for the memory left fails and keeps nothing.
    const QString nome = testsupport::NuovaCartella() + "/grande.Cmb";
    // An exhausted list can still be saved. The file holds two blocks of columns, while the limit
    // set next leaves room for one.
    ASSERT_TRUE(l.SalvaSuFile(nome));
    T_GestoreListaColonne::ImpostaLimiteMemoria(T_GestoreListaColonne::MemoriaInUso() +
                                                T_GestoreListaColonne::ColonneMemoria * 8);
    T_GestoreListaColonne letta;
    EXPECT_FALSE(letta.CaricaDaFileFN(nome));
    EXPECT_EQ(letta.NumeroDiColonne(), 0);
    EXPECT_TRUE(letta.MemoriaEsaurita());
    T_GestoreListaColonne::ImpostaLimiteMemoria(limite);

    // Clear also ends the exhausted state, so the list takes columns again.
    l.Clear();
    EXPECT_FALSE(l.MemoriaEsaurita());
    EXPECT_TRUE(l.AggiungiColonna(ColonnaDi(1)));
}

// The blocks kept for the next columns count only once taken again, and the
// limit stops the list at the same column as with new blocks.
TEST(GestoreListaColonne, BlocchiTenutiContatiSoloQuandoRipresi) {
    Avvisi avvisi;
    const int64_t limite = T_GestoreListaColonne::LimiteMemoria();
    const int64_t blocco = T_GestoreListaColonne::ColonneMemoria * 8;
    // Blocks held by other lists, so that the sums below count only this list's own.
    const int64_t base = T_GestoreListaColonne::MemoriaInUso();
    T_GestoreListaColonne l;
    for (int64_t i = 0; i < 3 * T_GestoreListaColonne::ColonneMemoria; ++i) ASSERT_TRUE(l.AggiungiColonna(ColonnaDi(i)));
    EXPECT_EQ(T_GestoreListaColonne::MemoriaInUso(), base + 3 * blocco);
    // Empties the list but keeps its three blocks for reuse, and they leave the count of memory in
    // use.
    l.SvuotaTenendoBlocchi();
    EXPECT_EQ(l.NumeroDiColonne(), 0);
    EXPECT_EQ(T_GestoreListaColonne::MemoriaInUso(), base);
    // Three blocks are kept but only two are allowed, so taking the third again must fail just as
    // a new one would.
    T_GestoreListaColonne::ImpostaLimiteMemoria(base + 2 * blocco);
    int64_t aggiunte = 0;
    // The shift by 7 makes each column differ from the one its place held before, so old content
    // left in a reused block would show. The last one added, at index aggiunte - 1, is therefore
    // ColonnaDi(aggiunte + 6).
    while (aggiunte < 4 * T_GestoreListaColonne::ColonneMemoria && l.AggiungiColonna(ColonnaDi(aggiunte + 7)))
        ++aggiunte;
    EXPECT_EQ(aggiunte, 2 * T_GestoreListaColonne::ColonneMemoria);
    EXPECT_EQ(T_GestoreListaColonne::MemoriaInUso(), base + 2 * blocco);
    EXPECT_EQ(l[0], ColonnaDi(7));
    EXPECT_EQ(l[aggiunte - 1], ColonnaDi(aggiunte + 6));
    EXPECT_EQ(avvisi.Testi(), QStringList{"Memoria Esaurita. Impossibile Completare lo Sviluppo"});
    T_GestoreListaColonne::ImpostaLimiteMemoria(limite);
    // Frees the block still kept aside. It was not counted, so neither the memory in use nor the
    // columns change.
    l.LiberaRiserva();
    EXPECT_EQ(T_GestoreListaColonne::MemoriaInUso(), base + 2 * blocco);
    EXPECT_EQ(l.NumeroDiColonne(), aggiunte);
    l.Clear();
    EXPECT_EQ(T_GestoreListaColonne::MemoriaInUso(), base);
}

// Checks DistanzaMinima against a plain count of common numbers, for the three lengths and for
// each distance from 0 to the length. The fixed seed makes each run draw the same columns.
TEST(GestoreListaColonne, DistanzaMinimaComeIlConfrontoColonnaPerColonna) {
    std::mt19937 gen(7);
    testsupport::StatoGlobale stato;
    for (int lunghezza : {6, 7, 8}) {
        stato.Lunghezza(lunghezza);
        T_GestoreListaColonne l;
        // With no column in the list there is nothing to be too close to, so the answer is true.
        EXPECT_TRUE(l.DistanzaMinima(ColonnaDi(0), 3));
        // Draws until there are enough different numbers from 1 to 12, then sorts them; the places
        // after the last stay 0.
        auto casuale = [&] {
            T_Colonna c{};
            std::vector<int> v;
            while (int(v.size()) < lunghezza) {
                const int x = int(gen() % 12) + 1;  // few numbers: many shared
                if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
            }
            std::sort(v.begin(), v.end());
            for (int i = 0; i < lunghezza; ++i) c[size_t(i)] = uint8_t(v[size_t(i)]);
            return c;
        };
        for (int i = 0; i < 300; ++i) {
            const T_Colonna prova = casuale();
            for (int dist = 0; dist <= lunghezza; ++dist) {
                // The distance holds when no column of the list shares more than lunghezza - dist
                // numbers with the new one. With length 6 and distance 2, four common numbers pass
                // and five do not. At distance 0 the bound is the whole length, so the answer is
                // true for any list.
                bool atteso = true;
                for (const T_Colonna& c : l)
                    if (NumeriComuniColonne(c, prova) > lunghezza - dist) atteso = false;
                ASSERT_EQ(l.DistanzaMinima(prova, dist), atteso) << lunghezza << " " << dist;
            }
            // The column is added only after its checks, by turns at the tail and at the head, so
            // the search has to cover blocks filled from either end.
            if (i % 2) l.AggiungiColonna(prova);
            else l.AggiungiColonnaInizio(prova);
        }
    }
}

// The length comes from the numbers in the file, and -1 stands both for a file that is not there
// and for one too short to hold a single column.
TEST(GestoreListaColonne, LunghezzaColonneFile) {
    const QString cartella = testsupport::NuovaCartella();
    EXPECT_EQ(LunghezzaColonneFile(cartella + "/manca.Cmb"), -1);
    testsupport::ScriviFile(cartella + "/corto.Cmb", QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(LunghezzaColonneFile(cartella + "/corto.Cmb"), -1);
    T_GestoreListaColonne l;
    l.AggiungiColonna(Col({1, 2, 3, 4, 5, 6, 7}));
    ASSERT_TRUE(l.SalvaSuFile(cartella + "/sette.Cmb"));
    EXPECT_EQ(LunghezzaColonneFile(cartella + "/sette.Cmb"), 7);
}

namespace {
// A window that a test drives: tipo and nome are set beforehand, fileScelto is the answer to the
// file question, and an empty one means cancelled. It owns the list whose methods receive the
// window itself as argument.
class FinestraFinta : public IFinestraColonne {
public:
    Tipo tipo = Tipo::Altra;
    QString nome;
    QString fileScelto;
    int mostrata = 0;
    int lunghezzaMostrata = 0;
    T_GestoreListaColonne Colonne;
    Tipo TipoFinestra() const override { return tipo; }
    QString NomeDelSistema() const override { return nome; }
    void ImpostaNomeDelSistema(const QString& n) override { nome = n; }
    QString ChiediFileCombinazioni() override { return fileScelto; }
    // Returns at once instead of waiting for a user. The column length is noted here because
    // ImpostaDaFile changes it only while the window is shown; after the call the old value is
    // back.
    void MostraModale() override {
        ++mostrata;
        lunghezzaMostrata = NumeriPerColonna;
    }
};
}  // namespace

TEST(GestoreListaColonne, ImpostaDaMemoriaMostraUnaCopia) {
    T_GestoreListaColonne sistema;
    for (int i = 0; i < 5; ++i) sistema.AggiungiColonna(ColonnaDi(i));
    struct Caso { IFinestraColonne::Tipo tipo; const char* nomePrima; const char* nomeDopo; };
    // A terminal window without a name takes that of the file, less the folder and the last suffix
    // only, so the dot inside "Prova.uno" stays. A name already there is kept, and the other kind
    // of window gets none.
    const Caso casi[] = {{IFinestraColonne::Tipo::Terminale, "", "Prova.uno"},
                         {IFinestraColonne::Tipo::Terminale, "Scelto", "Scelto"},
                         {IFinestraColonne::Tipo::Altra, "", ""}};
    for (const Caso& c : casi) {
        FinestraFinta f;
        f.tipo = c.tipo;
        f.nome = c.nomePrima;
        f.Colonne.ImpostaDaMemoria(sistema, f, "/home/x/Sistemi/Prova.uno.Qst");
        EXPECT_EQ(f.mostrata, 1);
        EXPECT_EQ(f.nome, QString(c.nomeDopo));
        EXPECT_EQ(ByteDi(f.Colonne), ByteDi(sistema));
    }
}

// A file of seven-number columns is opened while the current length is 6, with SuperStar data in a
// .str file of the same base name beside it. The window must see 7, and 6 must be back afterwards.
TEST(GestoreListaColonne, ImpostaDaFileConLaLunghezzaDelFileELaSuperStar) {
    Avvisi avvisi;
    const QString cartella = testsupport::NuovaCartella();
    T_GestoreListaColonne sette;
    sette.AggiungiColonna(Col({1, 2, 3, 4, 5, 6, 7}));
    sette.AggiungiColonna(Col({8, 9, 10, 11, 12, 13, 14}));
    ASSERT_TRUE(sette.SalvaSuFile(cartella + "/Sette.Cmb"));
    TPronosticoSuperStar ss;
    ss.UsaSuperStar = true;
    ss.NumeriPerSchedina = 2;
    ss.Pronostico.ImpostaDaByte({5, 77});
    ASSERT_TRUE(ss.SalvaSuFile(cartella + "/Sette.str"));

    struct Caso { IFinestraColonne::Tipo tipo; const char* nomePrima; const char* nomeDopo; };
    // The terminal takes the file's name only when it has none, slip printing takes it even over
    // an existing one, and the other kind keeps its own.
    const Caso casi[] = {{IFinestraColonne::Tipo::Terminale, "", "Sette"},
                         {IFinestraColonne::Tipo::Terminale, "Mio", "Mio"},
                         {IFinestraColonne::Tipo::StampaSchedine, "Mio", "Sette"},
                         {IFinestraColonne::Tipo::Altra, "Mio", "Mio"}};
    for (const Caso& c : casi) {
        FinestraFinta f;
        f.tipo = c.tipo;
        f.nome = c.nomePrima;
        f.fileScelto = cartella + "/Sette.Cmb";
        // A fresh object in each round, so the flag and the two numbers checked below can only
        // come from the .str file.
        TPronosticoSuperStar locale;
        ASSERT_EQ(NumeriPerColonna, 6);
        ASSERT_TRUE(f.Colonne.ImpostaDaFile(f, &locale));
        EXPECT_EQ(f.mostrata, 1);
        EXPECT_EQ(f.lunghezzaMostrata, 7);
        EXPECT_EQ(NumeriPerColonna, 6);
        EXPECT_EQ(f.nome, QString(c.nomeDopo));
        EXPECT_EQ(f.Colonne.NumeroDiColonne(), 2);
        EXPECT_TRUE(locale.UsaSuperStar);
        EXPECT_EQ(locale.Pronostico.NumElementi, 2);
    }
    EXPECT_TRUE(avvisi.Testi().isEmpty());

    // Cancelled: nothing shown, nothing said. A missing file: the message.
    FinestraFinta f;
    // The null pointer means that the caller wants no SuperStar data.
    EXPECT_FALSE(f.Colonne.ImpostaDaFile(f, nullptr));
    f.fileScelto = cartella + "/Manca.Cmb";
    EXPECT_FALSE(f.Colonne.ImpostaDaFile(f, nullptr));
    EXPECT_EQ(f.mostrata, 0);
    EXPECT_EQ(avvisi.Testi(), QStringList{"Impossibile Caricare il File di Combinazioni"});

    // An empty file shows an empty window with the current length.
    testsupport::ScriviFile(cartella + "/Vuoto.Cmb", QByteArray());
    f.fileScelto = cartella + "/Vuoto.Cmb";
    // An empty file has no column to take a length from, so the 8 set here must reach the window
    // unchanged.
    const testsupport::StatoGlobale lunghezza(8);
    EXPECT_TRUE(f.Colonne.ImpostaDaFile(f, nullptr));
    EXPECT_EQ(f.lunghezzaMostrata, 8);
}

// Each column is paid by its own count of numbers: seven hold 7 combinations of six and eight hold
// 28, so the three columns cost 1 + 7 + 28 = 36.
TEST(GestoreListaColonne, CostoDelleColonne) {
    T_GestoreListaColonne l;
    EXPECT_EQ(l.CalcolaCosto(), 0.0);
    l.AggiungiColonna(Col({1, 2, 3, 4, 5, 6}));
    l.AggiungiColonna(Col({1, 2, 3, 4, 5, 6, 7}));
    l.AggiungiColonna(Col({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_DOUBLE_EQ(l.CalcolaCosto(), 1.0 + 7.0 + 28.0);  // 1 euro a combination without settings
}

TEST(GestoreListaColonne, FileDiTestoPerIlTerminale) {
    const QString cartella = testsupport::NuovaCartella();
    T_GestoreListaColonne l;
    // At five columns a slip, these eight fill slip 1 and three places of slip 2.
    for (int i = 0; i < 8; ++i) l.AggiungiColonna(Col({i + 1, 20, 30, 40, 50, 60}));
    TPronosticoSuperStar senza;
    const QString nome = cartella + "/Ostrane.txt";
    ASSERT_TRUE(l.EsportaInOstrane(nome, "", 1, 2, senza));
    const QStringList righe = QString::fromLatin1(testsupport::LeggiFile(nome)).split("\r\n");
    // 17 lines come before the combinations, then 8 of them, and the split adds an empty string
    // after the last line end.
    ASSERT_EQ(righe.size(), 17 + 8 + 1);
    EXPECT_EQ(righe.mid(0, 8), (QStringList{"[Generale]", "release=3.0", "gioco=SuperEnalotto", "superstar=0",
                                            "colonne=8", "pannelli=8", "max_marche_per_pannello=8", ""}));
    EXPECT_EQ(righe[8], "[Descrizione]");
    EXPECT_EQ(righe[9], "nome=SenzaNome");
    EXPECT_TRUE(righe[10].startsWith("1=Brivasto ") && righe[10].endsWith(" by Marlocor"));
    EXPECT_EQ(righe[16], "[Combinazioni]");
    EXPECT_EQ(righe[17], "000001=1-20-30-40-50-60");
    EXPECT_EQ(righe[24], "000008=8-20-30-40-50-60");
    EXPECT_EQ(righe[25], "");

    struct CasoNome { QString dato, scritto; };
    // The name is cut at 22 characters: 22 pass whole and 30 lose the last eight. A name of blanks
    // counts as none.
    const CasoNome nomi[] = {{QString(22, 'a'), QString(22, 'a')}, {QString(30, 'b'), QString(22, 'b')},
                             {"   ", "SenzaNome"}};
    for (const CasoNome& c : nomi) {
        ASSERT_TRUE(l.EsportaInOstrane(nome, c.dato, 2, 2, senza));
        const QStringList r = QString::fromLatin1(testsupport::LeggiFile(nome)).split("\r\n");
        EXPECT_EQ(r[9], "nome=" + c.scritto);
        EXPECT_EQ(r[4], "colonne=3");  // slip 2 holds columns 6 to 8
        // The numbering starts again from 1 in each export, although this is the sixth column of
        // the list.
        EXPECT_EQ(r[17], "000001=6-20-30-40-50-60");
    }

    // SuperStar with numbers, two a slip: one panel per column and number.
    TPronosticoSuperStar ss;
    ss.UsaSuperStar = true;
    ss.NumeriPerSchedina = 2;
    ss.Pronostico.ImpostaDaByte({3, 7, 11, 15});
    ASSERT_TRUE(l.EsportaInOstrane(nome, "Prova", 1, 1, ss));
    const QStringList r = QString::fromLatin1(testsupport::LeggiFile(nome)).split("\r\n");
    EXPECT_EQ(r[3], "superstar=2");
    EXPECT_EQ(r[4], "colonne=10");
    EXPECT_EQ(r[5], "pannelli=10");
    TCombinazione primi;
    // Asks the object itself which numbers go with slip 1, so the test does not fix how they are
    // shared out. Numeri is read from index 1.
    ss.GetNumeriSchedina(1, primi);
    ASSERT_EQ(primi.NumElementi, 2);
    EXPECT_EQ(r[17], QString("000001=1-20-30-40-50-60*%1").arg(primi.Numeri[1]));
    EXPECT_EQ(r[18], QString("000002=1-20-30-40-50-60*%1").arg(primi.Numeri[2]));
    // Five columns with two numbers each make ten panels, and the two panels of a column stand
    // together, so the tenth is column 5 with the second number.
    EXPECT_EQ(r[26], QString("000010=5-20-30-40-50-60*%1").arg(primi.Numeri[2]));

    ss.Pronostico.NumElementi = 0;  // SuperStar played, no numbers chosen
    ASSERT_TRUE(l.EsportaInOstrane(nome, "Prova", 1, 1, ss));
    EXPECT_EQ(QString::fromLatin1(testsupport::LeggiFile(nome)).split("\r\n")[3], "superstar=1");
    // The folder does not exist, so the file cannot be created.
    EXPECT_FALSE(l.EsportaInOstrane(cartella + "/manca/Ostrane.txt", "x", 1, 1, senza));
}

// A column is accepted when its numbers run from 1 to 90, rise strictly and have zeros only after
// the last one, with at least one number. Unlike a short read, a bad column keeps nothing of the
// file: the list stays as it was, even when the fault lies beyond the first 1000 columns.
TEST(GestoreListaColonne, FileCheNonSonoDiColonneRifiutati) {
    const QString cartella = testsupport::NuovaCartella();
    QByteArray buono;
    for (int i = 0; i < 1500; ++i) buono.append(reinterpret_cast<const char*>(ColonnaDi(i).data()), 8);
    QByteArray corte;  // short columns: zeros after the last number
    for (int i = 0; i < 20; ++i) corte.append(reinterpret_cast<const char*>(Col({1 + i, 50, 90}).data()), 8);
    // Changes one byte of the good file. The position is column * 8 + place, so 999 * 8 + 5 is the
    // sixth number of column 999: its 90 becomes 89, equal to the number before it.
    const auto Cambia = [&](qint64 posto, char valore) {
        QByteArray d = buono;
        d[posto] = valore;
        return d;
    };
    const auto Byte = [](const T_Colonna& c) { return QByteArray(reinterpret_cast<const char*>(c.data()), 8); };
    struct Caso { const char* nome; QByteArray dati; bool accettato; };
    const Caso casi[] = {
        {"vuoto", QByteArray(), true},
        {"propri", buono, true},
        {"colonne corte", corte, true},
        {"coda di una colonna parziale", buono + QByteArray("\xff\xff\xff", 3), true},
        {"91 al primo posto", Cambia(0, 91), false},
        {"91 all'ottavo posto", Cambia(7, 91), false},
        {"255 nel primo blocco", Cambia(999 * 8 + 3, char(255)), false},
        {"128 nell'ultimo blocco", Cambia(1499 * 8 + 5, char(128)), false},
        {"0 dentro la colonna", Cambia(1200 * 8 + 2, 0), false},
        {"0 al primo posto", Cambia(3 * 8, 0), false},
        {"numero ripetuto", Cambia(999 * 8 + 5, 89), false},
        {"numeri non crescenti", Cambia(8 + 1, 50), false},
        {"numero dopo lo 0 di una colonna corta", corte + Byte(Col({3, 50, 0, 0, 0, 0, 7})), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString nome = cartella + "/" + c.nome + ".Cmb";
        ASSERT_TRUE(testsupport::ScriviFile(nome, c.dati));
        T_GestoreListaColonne l;
        // Seven columns that are in none of the files, to tell a list left alone from one emptied
        // or partly loaded.
        for (int i = 0; i < 7; ++i) l.AggiungiColonna(Col({9, 10, 11, 12, 13, 14 + i}));
        const QByteArray prima = ByteDi(l);
        Avvisi avvisi;
        EXPECT_EQ(l.CaricaDaFileFN(nome), c.accettato);
        if (c.accettato) {
            EXPECT_TRUE(avvisi.Testi().isEmpty());
            // The division drops a partial column at the end: 12003 bytes leave 12000, and the
            // three 0xff bytes after them are not checked as numbers.
            EXPECT_EQ(ByteDi(l), c.dati.left(c.dati.size() / 8 * 8));
        } else {
            EXPECT_EQ(avvisi.Testi(), QStringList{"Errore Di Lettura Sul File. Impossibile Leggere le Colonne."});
            EXPECT_EQ(ByteDi(l), prima);
        }
    }
}

// The columns and the SuperStar data are taken over together or not at all. If either file is bad,
// the window is not shown and both the list and the caller's object keep their old content.
TEST(GestoreListaColonne, ImpostaDaFileGuastoNonCambiaNulla) {
    const QString cartella = testsupport::NuovaCartella();
    T_GestoreListaColonne sei;
    sei.AggiungiColonna(Col({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(sei.SalvaSuFile(cartella + "/Buono.Cmb"));
    QByteArray fuori = testsupport::LeggiFile(cartella + "/Buono.Cmb");
    fuori[2] = 91;
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/Fuori.Cmb", fuori));
    TPronosticoSuperStar ss;
    ss.UsaSuperStar = true;
    // SalvaSuFile writes the 91 without complaint, so it is the load that has to refuse it.
    ss.Pronostico.ImpostaDaByte({5, 91});
    ASSERT_TRUE(ss.SalvaSuFile(cartella + "/Buono.str"));

    struct Caso { const char* file; const char* messaggio; };
    // Buono.Cmb is good in itself and fails because of the .str file beside it, with the general
    // message. Fuori.Cmb fails on its third number, with the message for bad columns.
    const Caso casi[] = {{"Buono.Cmb", "Impossibile Caricare il File di Combinazioni"},
                         {"Fuori.Cmb", "Errore Di Lettura Sul File. Impossibile Leggere le Colonne."}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        Avvisi avvisi;
        FinestraFinta f;
        f.Colonne.AggiungiColonna(Col({7, 8, 9, 10, 11, 12}));
        f.fileScelto = cartella + "/" + c.file;
        TPronosticoSuperStar locale;
        // One number set beforehand, so that a load that clears or fills the object before failing
        // would show.
        locale.Pronostico.ImpostaDaByte({33});
        EXPECT_FALSE(f.Colonne.ImpostaDaFile(f, &locale));
        EXPECT_EQ(f.mostrata, 0);
        EXPECT_EQ(avvisi.Testi(), QStringList{c.messaggio});
        ASSERT_EQ(f.Colonne.NumeroDiColonne(), 1);
        EXPECT_EQ(f.Colonne[0], Col({7, 8, 9, 10, 11, 12}));
        EXPECT_FALSE(locale.UsaSuperStar);
        EXPECT_EQ(locale.Pronostico.NumElementi, 1);
    }
}
