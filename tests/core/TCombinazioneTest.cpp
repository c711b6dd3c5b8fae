/*
 * Checks a fixed-capacity combination of numbers: its set operations, comparisons, text form and
 * two binary forms. Several tests are tables of cases run in one loop, with SCOPED_TRACE so that a
 * failure names its case. Di builds the input, Elenco lists what a combination holds, and Scrivi
 * and Leggi run a write or read method over bytes in memory. Numbers sit at places 1 to
 * NumElementi of Numeri. The places past the count hold no number but still matter, because the
 * tests pin when they are zeroed, kept or written.
 */
#include <QBuffer>
#include <functional>
#include <type_traits>
#include <vector>

#include "core/TCombinazione.h"
#include "platform/FileBinario.h"
#include "support/TestSupport.h"

namespace {
// The pre-increment puts the first number at place 1: Di({7, 2}) gives NumElementi 2, Numeri[1] =
// 7 and Numeri[2] = 2. Order and repeats are kept, and nothing checks the capacity, so a list must
// not be longer than Capacita.
TCombinazione Di(std::initializer_list<int> numeri) {
    TCombinazione c;
    for (int n : numeri) c.Numeri[++c.NumElementi] = int16_t(n);
    return c;
}

std::vector<int> Elenco(const TCombinazione& c) { return std::vector<int>(c.begin(), c.end()); }

QByteArray Scrivi(const std::function<bool(TFileBinario&)>& fn) {
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    TFileBinario f(b);
    EXPECT_TRUE(fn(f));
    return dati;
}

// The bytes come by value because QBuffer needs an array it may change. The result of fn is
// returned, not expected, so that refused reads can be tested too.
bool Leggi(QByteArray dati, const std::function<bool(TFileBinario&)>& fn) {
    QBuffer b(&dati);
    b.open(QIODevice::ReadOnly);
    TFileBinario f(b);
    return fn(f);
}
}  // namespace

TEST(TCombinazione, ValoreSenzaHeap) {
    // Stops the build if a member with its own copying, such as a std::vector, is added.
    static_assert(std::is_trivially_copyable_v<TCombinazione>);
    TCombinazione c(3);
    EXPECT_EQ(c.NumElementi, 3);
    for (int i = 0; i <= TCombinazione::Capacita; ++i) EXPECT_EQ(c.Numeri[i], 0);
}

TEST(TCombinazione, OperazioniInsiemistiche) {
    using Op = std::function<void(TCombinazione&)>;
    struct Caso { const char* nome; TCombinazione prima; Op op; std::vector<int> dopo; };
    // The rules pinned here: AggiungiNumeri, Unisci and DifferenzaSimmetrica leave the numbers
    // sorted, Interseca keeps the order of its own object, and TogliNumeri takes away one
    // occurrence for each number listed.
    const Caso casi[] = {
        {"Ordina vuota", Di({}), [](TCombinazione& c) { c.Ordina(); }, {}},
        {"Ordina uno", Di({7}), [](TCombinazione& c) { c.Ordina(); }, {7}},
        {"Ordina ripetuti", Di({9, 2, 9, 1}), [](TCombinazione& c) { c.Ordina(); }, {1, 2, 9, 9}},
        {"AggiungiNumeri ripetuto una volta", Di({5}), [](TCombinazione& c) { c.AggiungiNumeri({7, 7, 3}); }, {3, 5, 7}},
        {"TogliNumeri assente", Di({1, 2}), [](TCombinazione& c) { c.TogliNumeri({4}); }, {1, 2}},
        {"TogliNumeri prima occorrenza", Di({4, 4, 9}), [](TCombinazione& c) { c.TogliNumeri({4}); }, {4, 9}},
        {"TogliNumeri due volte", Di({4, 4, 9}), [](TCombinazione& c) { c.TogliNumeri({4, 4}); }, {9}},
        {"Interseca tiene l'ordine", Di({5, 1, 3}), [](TCombinazione& c) { c.Interseca(Di({3, 5})); }, {5, 3}},
        {"Interseca vuota", Di({5, 1}), [](TCombinazione& c) { c.Interseca(Di({})); }, {}},
        {"DifferenzaSimmetrica", Di({1, 2, 3}), [](TCombinazione& c) { c.DifferenzaSimmetrica(Di({2, 3, 4})); }, {1, 4}},
        {"DifferenzaSimmetrica con se", Di({3, 1, 2}), [](TCombinazione& c) { c.DifferenzaSimmetrica(Di({3, 1, 2})); }, {}},
        {"DifferenzaSimmetrica ordina", Di({9, 1}), [](TCombinazione& c) { c.DifferenzaSimmetrica(Di({5})); }, {1, 5, 9}},
        {"Unisci", Di({9, 2}), [](TCombinazione& c) { c.Unisci(Di({2, 1})); }, {1, 2, 9}},
        {"ImpostaDaByte", Di({8, 8, 8, 8}), [](TCombinazione& c) { c.ImpostaDaByte({30, 1}); }, {30, 1}},
        {"Copia", Di({1}), [](TCombinazione& c) { c.Copia(Di({4, 3})); }, {4, 3}},
        {"Azzera", Di({1, 2}), [](TCombinazione& c) { c.Azzera(); }, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TCombinazione x = c.prima;
        c.op(x);
        EXPECT_EQ(Elenco(x), c.dopo);
        // Places past the count that an operation freed are 0.
        if (x.NumElementi < c.prima.NumElementi && std::string(c.nome) != "Copia") {
            for (int i = x.NumElementi + 1; i <= c.prima.NumElementi; ++i) {
                EXPECT_EQ(x.Numeri[i], 0) << i;
            }
        }
    }
}

TEST(TCombinazione, CapacitaNonSuperata) {
    TCombinazione c;
    // The numbers are distinct, so that none is dropped as a repeat. They fill the 100 places, and
    // 200 then finds no room and is left out.
    for (int n = 1; n <= 100; ++n) c.AggiungiNumeri({uint8_t(n % 256)});
    c.AggiungiNumeri({200});
    EXPECT_EQ(c.NumElementi, 100);
    EXPECT_FALSE(c.Contiene(200));
}

TEST(TCombinazione, Interrogazioni) {
    // The first place that differs decides: {1, 2, 9} against {1, 3, 4} is settled by 2 < 3, and
    // the 9 does not count. When one is the start of the other, the longer is the greater.
    EXPECT_TRUE(Di({1, 2, 3}).MaggioreUguale(Di({1, 2})));
    EXPECT_FALSE(Di({1, 2}).MaggioreUguale(Di({1, 2, 3})));
    EXPECT_FALSE(Di({1, 2, 9}).MaggioreUguale(Di({1, 3, 4})));
    EXPECT_TRUE(Di({1, 3, 4}).MaggioreUguale(Di({1, 2, 9})));
    EXPECT_TRUE(Di({1, 2, 3}).MaggioreUguale(Di({1, 2, 3})));
    EXPECT_EQ(Di({1, 2, 3}).NumeriComuni(Di({3, 4})), 1);
    EXPECT_EQ(Di({}).NumeriComuni(Di({3, 4})), 0);
    EXPECT_EQ(Di({4, 4}).NumeriComuni(Di({4})), 2);  // pairs of equal places
    TCombinazione c = Di({5, 6});
    c.Numeri[3] = 7;  // past the count: not held
    EXPECT_TRUE(c.Contiene(6));
    EXPECT_FALSE(c.Contiene(7));
}

TEST(TCombinazione, TestoAndataERitorno) {
    struct Caso { TCombinazione c; bool conSpazio; const char* testo; };
    // With conSpazio a number below 10 gets a blank in front, to fill two characters, besides the
    // blank between neighbours.
    const Caso casi[] = {
        {Di({1, 5, 23}), true, " 1  5 23"},
        {Di({1, 5, 23}), false, "1 5 23"},
        {Di({91, 92, 95}), false, "R1 R2 E"},
        {Di({90, 10, 9}), true, "90 10  9"},
        {Di({}), true, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(c.c.ComeTesto(c.conSpazio), QString(c.testo));
    }
    EXPECT_EQ(Di({}).ToString(), QString());
    EXPECT_EQ(Di({3, 45, 7}).ToString(), QString("3 45 7"));

    // Everything ComeTesto writes for numbers up to 90 reads back exactly.
    for (bool conSpazio : {false, true}) {
        TCombinazione tutti;
        // Descending, so that a reader that sorted the numbers would be caught.
        for (int n = 90; n >= 1; --n) tutti.Numeri[++tutti.NumElementi] = int16_t(n);
        TCombinazione letta;
        ASSERT_TRUE(DaTesto(tutti.ComeTesto(conSpazio), letta));
        EXPECT_EQ(letta, tutti);
    }
}

TEST(TCombinazione, DaTesto) {
    struct Caso { const char* testo; bool ok; std::vector<int> numeri; };
    // A run of digits followed by more text is cut after two digits, so "333 5" gives 33, 3 and 5,
    // while 123 at the very end is taken whole. On a failure the numbers read before the bad
    // character stay.
    const Caso casi[] = {
        {"  5 12  7 ", true, {5, 12, 7}},
        {"", true, {}},
        {"   ", true, {}},
        {"333 5", true, {33, 3, 5}},
        {"7", true, {7}},
        {"1 2 123", true, {1, 2, 123}},
        {"4 R1 5", false, {4}},
        {"x", false, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        // Starts with other numbers, to show that DaTesto empties its target first, even when it
        // then fails.
        TCombinazione comb = Di({60, 61, 62, 63, 64});
        EXPECT_EQ(DaTesto(c.testo, comb), c.ok);
        EXPECT_EQ(Elenco(comb), c.numeri);
    }
}

TEST(TCombinazione, FormaFissa) {
    TCombinazione c = Di({3, 90, 17});
    c.Numeri[50] = 44;  // past the count: written as held, ignored when read
    const QByteArray d = Scrivi([&](TFileBinario& f) { return c.ScriviFissa(f); });
    // 2 bytes of count plus 100 places of 2 bytes each, whatever the count.
    ASSERT_EQ(d.size(), 202);
    // Low byte first: 0300 is the count, then come 3, 90 (5a00) and 17 (1100).
    EXPECT_EQ(d.left(8).toHex(), QByteArray("030003005a001100"));
    TCombinazione letta = Di({1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(Leggi(d, [&](TFileBinario& f) { return letta.LeggiFissa(f); }));
    EXPECT_EQ(Elenco(letta), (std::vector<int>{3, 90, 17}));
    EXPECT_EQ(letta.Numeri[50], 44);
}

TEST(TCombinazione, FormaCompatta) {
    const TCombinazione c = Di({3, 90, 17});
    const QByteArray d = Scrivi([&](TFileBinario& f) { return c.ScriviCompatta(f); });
    // The same layout cut after the last held number: 2 + 3 * 2 = 8 bytes.
    EXPECT_EQ(d.toHex(), QByteArray("03000300" "5a001100"));
    TCombinazione letta = Di({1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(Leggi(d, [&](TFileBinario& f) { return letta.LeggiCompatta(f); }));
    EXPECT_EQ(Elenco(letta), (std::vector<int>{3, 90, 17}));
    EXPECT_EQ(letta.Numeri[4], 4);  // places past the count keep their value
}

TEST(TCombinazione, LetturaDannataFallisceSenzaToccare) {
    // Builds a count, low byte first, followed by the given number of zero bytes; -1 becomes FF
    // FF.
    auto conConteggio = [](int16_t n, int bytes) {
        QByteArray d(2 + bytes, '\0');
        d[0] = char(n & 0xFF);
        d[1] = char((n >> 8) & 0xFF);
        return d;
    };
    struct Caso { const char* nome; QByteArray dati; bool fissa; };
    // The sizes isolate the cause: 199 is one byte short of the 200 the places need, and 5 is one
    // short of 6, while the count of 30000 comes with all its 60000 bytes, so only the limit of
    // 100 can refuse it.
    const Caso casi[] = {
        {"fissa corta", conConteggio(3, 199), true},
        {"fissa conteggio oltre 100", conConteggio(101, 200), true},
        {"fissa conteggio negativo", conConteggio(-1, 200), true},
        {"fissa vuota", QByteArray(), true},
        {"compatta corta", conConteggio(3, 5), false},
        {"compatta conteggio oltre 100", conConteggio(30000, 60000), false},
        {"compatta conteggio negativo", conConteggio(-5, 20), false},
        {"compatta mezzo conteggio", QByteArray(1, '\x03'), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TCombinazione x = Di({7, 8, 9});
        const TCombinazione prima = x;
        EXPECT_FALSE(Leggi(c.dati, [&](TFileBinario& f) { return c.fissa ? x.LeggiFissa(f) : x.LeggiCompatta(f); }));
        EXPECT_EQ(x, prima);
        // Place 0 and the places past the count are compared too, so a read that fills some places
        // before failing would show.
        for (int i = 0; i <= TCombinazione::Capacita; ++i) EXPECT_EQ(x.Numeri[i], prima.Numeri[i]);
    }
}

TEST(TCombinazione, TestoNumero) {
    EXPECT_EQ(TestoNumero(1), "1");
    EXPECT_EQ(TestoNumero(90), "90");
    EXPECT_EQ(TestoNumero(91), "R1");
    EXPECT_EQ(TestoNumero(92), "R2");
    EXPECT_EQ(TestoNumero(93), "E");
    EXPECT_EQ(TestoNumero(99), "E");
}

TEST(TCombinazione, CostruzioneVuota) {
    // Compiles only while an empty combination can be built implicitly from an empty brace list.
    auto vuota = []() -> TCombinazione { return {}; };
    EXPECT_EQ(vuota().NumElementi, 0);
    EXPECT_EQ(TCombinazione(200).NumElementi, 100);  // never past the capacity
}
