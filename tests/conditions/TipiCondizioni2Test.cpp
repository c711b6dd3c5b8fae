// Values, records and load checks of the sequela, distance, barycentre,
// consecutiveness, remainder, specific-distance and filter conditions.
#include <QSet>

#include "SupportoCondizioni.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/T_Baricentri.h"
#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_CombinazioneSpeciale.h"
#include "conditions/T_DistanzeGlobali.h"
#include "conditions/T_DistanzeParticolari.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_Resti.h"
#include "conditions/T_Sequela.h"
#include "conditions/TErrore.h"
#include "core/TGestoreFormazioni.h"
#include "support/StatoGlobale.h"

namespace {
// Signs as letters: P even, D odd.
std::array<uint8_t, 8> Segni(const char* s) {
    // The array starts zero-filled, so places past the end of the string stay 0: "PP" gives 1 1 0
    // 0 0 0 0 0. The string may hold at most eight letters, and a character other than 'D' counts
    // as even.
    std::array<uint8_t, 8> r{};
    for (size_t i = 0; s[i]; ++i) r[i] = s[i] == 'D' ? 2 : 1;
    return r;
}

// A column whose numbers carry the signs given (ascending).
T_Colonna ColonnaDaSegni(const char* s) {
    T_Colonna c{};
    int v = 0;
    for (size_t i = 0; s[i]; ++i) {
        // Each number is the smallest one above its predecessor with the wanted parity: v rises by
        // one, and by one more when the parity is wrong. "PPDPPD" gives 2 4 5 6 8 9, and unfilled
        // places stay 0.
        ++v;
        if ((v % 2 == 1) != (s[i] == 'D')) ++v;
        c[i] = uint8_t(v);
    }
    return c;
}

// Score table that accepts only the given presence values.
void AccettaSolo(T_Punteggio_Common& t, std::initializer_list<int> valori) {
    // The table has to be marked in use as well as filled. Values 0 to Max are cleared first, so
    // marks from an earlier setup do not survive; the values passed must be valid indexes of
    // Valori.
    t.Presenza.Usata = true;
    for (int v = 0; v <= t.Max; ++v) t.Presenza.Valori[size_t(v)].Stato = 0;
    for (int v : valori) t.Presenza.Valori[size_t(v)].Stato = 1;
}

// Serialises a condition through its Salva. The first byte of the result is the type number and
// the body follows. A failed write is a non-fatal failure here, so the buffer still reaches the
// caller.
template <typename T>
QByteArray Record(T& c) {
    bool ok = false;
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return c.Salva(f); }, &ok);
    EXPECT_TRUE(ok);
    return d;
}

// Loads a record made by Record. The type byte is cut off because Carica reads only the body;
// choosing the class is the caller's job. The tests pass rimasti to check that a successful load
// leaves no byte unread.
template <typename T>
bool Rileggi(const QByteArray& record, T& c, qint64* rimasti = nullptr) {
    return LeggiDaMemoria(record.mid(1), [&](TFileBinario& f) { return c.Carica(f); }, rimasti);
}

}  // namespace

TEST(Sequela, Valori) {
    TAmbienteCondizioni amb;
    // trovata and nonTrovata are how far the window moves after a match and after a miss. modello
    // is the sign pattern, filled in only for kind 1.
    struct Caso {
        const char* colonna;
        int tipo, lunghezza, trovata, nonTrovata;
        const char* modello;
        int presenze, consecutivi;
    };
    // Looking for PP in PPDPPD with steps 1 and 1 tries the starts 0 to 4 and matches at 0 and 3,
    // with a miss between them: 2 presences, longest run 1. With a step of 3 after a match, the
    // walk goes straight from 0 to 3, so the same two matches form a run of 2. A window of 7 does
    // not fit in six numbers and gives 0 and 0.
    const Caso casi[] = {
        {"PPDPPD", 1, 2, 1, 1, "PP", 2, 1},
        {"PPDPPD", 1, 2, 3, 1, "PP", 2, 2},
        {"PPDPPD", 2, 3, 1, 1, "", 0, 0},
        {"PPDPPD", 3, 3, 1, 1, "", 4, 4},
        {"PPDPPD", 4, 3, 1, 1, "", 2, 2},
        {"PPPPPP", 4, 2, 1, 1, "", 5, 1},
        {"PPPPPP", 4, 2, 2, 1, "", 3, 3},  // non-overlap mode
        {"PPPPPP", 4, 6, 1, 1, "", 1, 0},
        {"PPDDPP", 5, 3, 1, 1, "", 2, 0},
        {"PDPDPD", 5, 3, 1, 1, "", 0, 0},  // PDP and DPD: palindromes, no mirror pair
        {"PPDPPD", 1, 7, 1, 1, "PPDPPDP", 0, 0},
        {"PPDPPD", 4, 7, 1, 1, "", 0, 0},
        {"PPDPPD", 5, 7, 1, 1, "", 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.colonna << " tipo " << c.tipo << " n " << c.lunghezza);
        T_Sequela s(&amb.gestore);
        s.TipoSequela = c.tipo;
        s.Lunghezza = c.lunghezza;
        s.PassoTrovata = c.trovata;
        s.PassoNonTrovata = c.nonTrovata;
        s.Sequela = Segni(c.modello);
        // No case expects -1, so a result that CalcolaValori left unwritten would show up as a
        // failure.
        int32_t p = -1, k = -1;
        s.CalcolaValori(ColonnaDaSegni(c.colonna), p, k);
        EXPECT_EQ(p, c.presenze);
        EXPECT_EQ(k, c.consecutivi);
    }
    // Actual numbers of the example: 2 4 7 8 10 13.
    T_Sequela s(&amb.gestore);
    // TipoSequela keeps its initial value here, which searches for the given pattern: TestoTipo
    // answers with the letters "PP" themselves.
    s.Lunghezza = 2;
    s.Sequela = Segni("PP");
    int32_t p = 0, k = 0;
    // The signs are P P D P P D, so the pairs 2 4 and 8 10 match and are not adjacent in the walk.
    s.CalcolaValori(Colonna({2, 4, 7, 8, 10, 13}), p, k);
    EXPECT_EQ(p, 2);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(s.TestoTipo(), "PP");
    // Kind 5 counts the smaller of (m + 1) div 2 and p pairings: PPD and DPP
    // twice each over eight places give one.
    const testsupport::StatoGlobale lunghezza(8);
    // The same object is reused, so kind and length both have to be replaced; the pattern left
    // from the PP search plays no part in kind 5.
    s.TipoSequela = 5;
    s.Lunghezza = 3;
    s.CalcolaValori(ColonnaDaSegni("PPDPPDPP"), p, k);  // PPD PDP DPP PPD PDP DPP
    EXPECT_EQ(p, 1);
}

TEST(Sequela, RecordEVersioni) {
    TAmbienteCondizioni amb;
    T_Sequela s(&amb.gestore);
    EXPECT_EQ(s.Tipo, 40);
    EXPECT_EQ(s.Nome, "Sequele");
    EXPECT_FALSE(s.Prepara());  // Lunghezza 0
    // Every field gets a value other than the one a new object holds, so a field lost in the round
    // trip shows. Valori[7] is the last entry of a table with Max 7 and checks that the table is
    // stored to its end.
    s.TipoSequela = 3;
    s.Lunghezza = 4;
    s.PassoTrovata = 2;
    s.PassoNonTrovata = 3;
    s.Sequela = Segni("PDDP");
    s.Abilitata = false;
    s.TabPresenze->Presenza.Valori[7].Stato = 1;
    const QByteArray d = Record(s);
    // The parts are the type byte, the Abilitata byte, the table, eight sign bytes and four 32-bit
    // integers. Table sizes in these tests follow 28 + 4 * Max bytes: Max 7 gives 56, Max 5 gives
    // 48.
    ASSERT_EQ(d.size(), 1 + 1 + 56 + 8 + 16);
    EXPECT_EQ(uint8_t(d[0]), 40);
    T_Sequela l(&amb.gestore);
    qint64 rimasti = -1;
    ASSERT_TRUE(Rileggi(d, l, &rimasti));
    EXPECT_EQ(rimasti, 0);
    EXPECT_EQ(l.TipoSequela, 3);
    EXPECT_EQ(l.Lunghezza, 4);
    EXPECT_EQ(l.PassoTrovata, 2);
    EXPECT_EQ(l.PassoNonTrovata, 3);
    EXPECT_EQ(l.Sequela, s.Sequela);
    EXPECT_FALSE(l.Abilitata);
    EXPECT_EQ(l.TabPresenze->Presenza.Valori[7].Stato, 1);

    // Version 406: the table has Max 5; the condition keeps Max 7.
    {
        T_Sequela vecchia(&amb.gestore);
        // Lowering Max before saving makes the current writer produce the shorter table of the
        // older layout: two values fewer, so 8 bytes less.
        vecchia.TabPresenze->Max = 5;
        vecchia.Lunghezza = 2;
        const QByteArray dv = Record(vecchia);
        ASSERT_EQ(dv.size(), 1 + 1 + 48 + 8 + 16);
        // The version has to be set before the load, since Carica picks the table size from it.
        // After the load the table must be back at its own Max, 7, not the 5 found in the record.
        const testsupport::StatoGlobale v(testsupport::VersioneLetta{406});
        T_Sequela r(&amb.gestore);
        ASSERT_TRUE(Rileggi(dv, r, &rimasti));
        EXPECT_EQ(rimasti, 0);
        EXPECT_EQ(r.TabPresenze->Max, 7);
        EXPECT_EQ(r.Lunghezza, 2);
    }

    // Parameters that would keep the window walk from ending are refused,
    // and the condition stays as it was.
    struct Guasto {
        int offset;  // from the body start
        int32_t valore;
    };
    // Offset of Lunghezza in the body, with the type byte already removed: 1 + 56 + 8 = 65. The
    // two steps follow at 69 and 73.
    const int base = 1 + 56 + 8;  // Lunghezza
    // A length must lie between 0 and 8, and a step must be at least 1; a step of 0 would leave
    // the window where it is.
    const Guasto guasti[] = {{base, 9}, {base, -1}, {base + 4, 0}, {base + 8, 0}, {base + 8, -3}};
    for (const Guasto& g : guasti) {
        SCOPED_TRACE(g.offset * 100 + g.valore);
        QByteArray b = d.mid(1);
        // Overwrites one integer in little-endian order, low byte first. The cast to unsigned
        // keeps the shifts well defined for negative values: -3 becomes FD FF FF FF.
        for (int i = 0; i < 4; ++i) b[g.offset + i] = char(uint32_t(g.valore) >> (8 * i));
        T_Sequela r(&amb.gestore);
        EXPECT_FALSE(LeggiDaMemoria(b, [&](TFileBinario& f) { return r.Carica(f); }));
        // The record was saved with Abilitata false and PassoTrovata 2, so finding the initial
        // values here shows that a refused load applies none of the fields checked.
        EXPECT_EQ(r.Lunghezza, 0);
        EXPECT_EQ(r.PassoTrovata, 1);
        EXPECT_TRUE(r.Abilitata);
    }
    // Short record.
    T_Sequela r(&amb.gestore);
    // The body has d.size() - 1 = 81 bytes and 79 are passed on, so the last integer is cut two
    // bytes short.
    EXPECT_FALSE(LeggiDaMemoria(d.mid(1, d.size() - 3), [&](TFileBinario& f) { return r.Carica(f); }));

    // Copy.
    T_Sequela c(&amb.gestore);
    c.Assegna(l);
    EXPECT_EQ(c.Sequela, l.Sequela);
    EXPECT_EQ(c.PassoNonTrovata, 3);
    EXPECT_EQ(c.TabPresenze->Presenza.Valori[7].Stato, 1);
}

TEST(Sequela, VerificaERapporto) {
    TAmbienteCondizioni amb;
    T_Sequela s(&amb.gestore);
    s.TipoSequela = 2;
    s.Lunghezza = 3;
    // Six numbers hold four windows of length 3, so accepting 1 to 4 means "at least one window of
    // a single sign" and refuses only a count of 0.
    AccettaSolo(*s.TabPresenze, {1, 2, 3, 4});
    ASSERT_TRUE(s.Prepara());
    ColonnaCorrente = ColonnaDaSegni("PPDPPD");  // no window of one sign
    EXPECT_FALSE(s.VerificaColonna());
    // The first window, PPP, has one sign, so the count is 1 and the column passes.
    // VerificaColonna takes its column from the global ColonnaCorrente, which must be set before
    // each call.
    ColonnaCorrente = ColonnaDaSegni("PPPDPD");
    EXPECT_TRUE(s.VerificaColonna());
    EXPECT_EQ(s.TestoTipo(), "Monotermine");
    s.TipoSequela = 3;
    EXPECT_EQ(s.TestoTipo(), "Bitermine");
    s.TipoSequela = 4;
    EXPECT_EQ(s.TestoTipo(), "Generica");
    s.TipoSequela = 5;
    EXPECT_EQ(s.TestoTipo(), "Specchio");
}

TEST(CondizioniColonna, ValoriDistanzeBaricentriConsecutivita) {
    TAmbienteCondizioni amb;
    T_DistanzeGlobali dg(&amb.gestore);
    T_Baricentri b(&amb.gestore);
    T_NumeriConsecutivi nc(&amb.gestore);
    struct Caso {
        T_Colonna colonna;
        int minima, massima, totale, tutti, pari, dispari, consecutivita;
    };
    // First case, 3 10 11 12 40 90: the gaps are 7 1 1 28 50, so minimum 1, maximum 50, total 87.
    // The mean of all is 166 / 6, cut to 27; the even numbers give 152 / 4 = 38 and the odd ones
    // 14 / 2 = 7. The run 10 11 12 gives 3. A column without even or odd numbers has 0 for that
    // mean, and one without neighbours has a run of 1.
    const Caso casi[] = {
        {Colonna({3, 10, 11, 12, 40, 90}), 1, 50, 87, 27, 38, 7, 3},
        {Colonna({1, 3, 5, 7, 9, 11}), 2, 2, 10, 6, 0, 6, 1},
        {Colonna({2, 4, 6, 8, 10, 12}), 2, 2, 10, 7, 7, 0, 1},
        {Colonna({1, 2, 3, 4, 5, 6}), 1, 1, 5, 3, 4, 3, 6},
        {Colonna({85, 86, 87, 88, 89, 90}), 1, 1, 5, 87, 88, 87, 6},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.colonna[0] * 100 + c.colonna[1]);
        int32_t t = 0, mx = 0, mn = 0;
        // The results come back as total, maximum, minimum. Passing true asks for all of them
        // although no table is in use.
        dg.CalcolaValori(c.colonna, true, t, mx, mn);
        EXPECT_EQ(mn, c.minima);
        EXPECT_EQ(mx, c.massima);
        EXPECT_EQ(t, c.totale);
        int32_t tu = 0, d = 0, p = 0;
        // The order of the results is all, odd, even, which differs from the order of the fields
        // in Caso.
        b.CalcolaValori(c.colonna, tu, d, p);
        EXPECT_EQ(tu, c.tutti);
        EXPECT_EQ(p, c.pari);
        EXPECT_EQ(d, c.dispari);
        int32_t v = 0;
        nc.CalcolaValori(c.colonna, v);
        EXPECT_EQ(v, c.consecutivita);
    }
    // No table active and not all values asked for: nothing computed.
    int32_t t = -1, mx = -1, mn = -1;
    dg.CalcolaValori(Colonna({3, 10, 11, 12, 40, 90}), false, t, mx, mn);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(mx, 0);
    // 90 is the starting value of the minimum, the highest number a column can hold, and it stays
    // when the gaps are not walked.
    EXPECT_EQ(mn, 90);
    // Eight places with eight-number columns.
    const testsupport::StatoGlobale lunghezza(8);
    int32_t v = 0;
    nc.CalcolaValori(Colonna({1, 2, 3, 4, 5, 6, 7, 8}), v);
    EXPECT_EQ(v, 8);
}

TEST(CondizioniColonna, VerificaInOrdineDiTabella) {
    TAmbienteCondizioni amb;
    T_DistanzeGlobali dg(&amb.gestore);
    AccettaSolo(*dg.TabMassima, {50});
    AccettaSolo(*dg.TabTotale, {87});
    ASSERT_TRUE(dg.Prepara());
    ColonnaCorrente = Colonna({3, 10, 11, 12, 40, 90});
    EXPECT_TRUE(dg.VerificaColonna());
    // Changing 90 to 89 makes the largest gap 49 and the total 86, so neither table in use accepts
    // the column.
    ColonnaCorrente = Colonna({3, 10, 11, 12, 40, 89});
    EXPECT_FALSE(dg.VerificaColonna());
    // Switching the condition off makes Prepara report it inactive, and VerificaColonna then lets
    // through the very column it has just refused.
    dg.Abilitata = false;
    EXPECT_FALSE(dg.Prepara());
    EXPECT_TRUE(dg.VerificaColonna());

    // The consecutiveness table refuses values above the column length.
    T_NumeriConsecutivi nc(&amb.gestore);
    // Marks values up to 8 while columns have six numbers. Prepara clears the mark of 7 in the
    // table itself and keeps that of 6, the longest run possible.
    for (int v = 1; v <= 8; ++v) nc.TabConsecutivita->Presenza.Valori[size_t(v)].Stato = 1;
    nc.TabConsecutivita->Presenza.Usata = true;
    ASSERT_TRUE(nc.Prepara());
    EXPECT_EQ(nc.TabConsecutivita->Presenza.Valori[7].Stato, 0);
    EXPECT_EQ(nc.TabConsecutivita->Presenza.Valori[6].Stato, 1);
}

TEST(CondizioniColonna, RecordEVersioni) {
    TAmbienteCondizioni amb;
    // crea is called three times per case, for the writer, the reader and the truncated load, so
    // none of them sees the state of another. versione applies while reading, and dimensione
    // counts the type byte too.
    struct Caso {
        std::function<std::unique_ptr<T_Cond_Common>()> crea;
        int32_t versione;
        int dimensione;
        std::function<void(T_Cond_Common&)> vecchie;  // sets the older Max of the writer
        std::function<void(const T_Cond_Common&)> verifica;
    };
    const auto nulla = [](T_Cond_Common&) {};
    const Caso casi[] = {
        {[&] { return std::make_unique<T_DistanzeGlobali>(&amb.gestore); }, 815, 1 + 1 + 3 * 384, nulla,
         [](const T_Cond_Common& c) { EXPECT_EQ(static_cast<const T_DistanzeGlobali&>(c).TabTotale->Min, 5); }},
        {[&] { return std::make_unique<T_Baricentri>(&amb.gestore); }, 815, 1 + 1 + 380 + 388 + 384, nulla,
         [](const T_Cond_Common&) {}},
        {[&] { return std::make_unique<T_Baricentri>(&amb.gestore); }, 814, 1 + 1 + 380 + 384 + 380,
         [](T_Cond_Common& c) {
             auto& b = static_cast<T_Baricentri&>(c);
             // Max 89 and 88 shrink the two tables to 384 and 380 bytes, the sizes of the 814
             // layout. The reader must widen them again to 90 and 89.
             b.TabPari->Max = 89;
             b.TabDispari->Max = 88;
         },
         [](const T_Cond_Common& c) {
             const auto& b = static_cast<const T_Baricentri&>(c);
             EXPECT_EQ(b.TabPari->Max, 90);
             EXPECT_EQ(b.TabDispari->Max, 89);
         }},
        {[&] { return std::make_unique<T_NumeriConsecutivi>(&amb.gestore); }, 407, 1 + 1 + 60, nulla,
         [](const T_Cond_Common&) {}},
        {[&] { return std::make_unique<T_NumeriConsecutivi>(&amb.gestore); }, 406, 1 + 1 + 52,
         [](T_Cond_Common& c) { static_cast<T_NumeriConsecutivi&>(c).TabConsecutivita->Max = 6; },
         [](const T_Cond_Common& c) { EXPECT_EQ(static_cast<const T_NumeriConsecutivi&>(c).TabConsecutivita->Max, 8); }},
        {[&] {
             auto r = std::make_unique<T_Resti>(&amb.gestore);
             r->Divisore = 6;
             return r;
         }, 815, 1 + 1 + 4 + 424, nulla,
         [](const T_Cond_Common&) {}},
        {[&] { return std::make_unique<T_DistanzeParticolari>(&amb.gestore); }, 815, 1 + 1 + 8 + 384, nulla,
         [](const T_Cond_Common&) {}},
        {[&] { return std::make_unique<T_ColonnaFiltro>(&amb.gestore); }, 815, 1 + 60 + 1 + 1 + 202 + 31, nulla,
         [](const T_Cond_Common&) {}},
    };
    for (const Caso& c : casi) {
        auto w = c.crea();
        SCOPED_TRACE(testing::Message() << int(w->Tipo) << " v" << c.versione);
        w->Abilitata = false;
        // This must run before Record, because the Max in force at that moment decides how many
        // table values are written.
        c.vecchie(*w);
        const QByteArray d = Record(*w);
        // The writer holds the current layout; older layouts are cut to size.
        QByteArray corpo = d;
        ASSERT_EQ(corpo.size(), c.dimensione);
        EXPECT_EQ(uint8_t(corpo[0]), w->Tipo);
        const testsupport::StatoGlobale v(testsupport::VersioneLetta{c.versione});
        auto r = c.crea();
        qint64 rimasti = -1;
        ASSERT_TRUE(Rileggi(corpo, *r, &rimasti));
        EXPECT_EQ(rimasti, 0);
        EXPECT_FALSE(r->Abilitata);
        c.verifica(*r);
        // Every truncation fails.
        auto t = c.crea();
        // One byte is missing from the end of the body. The writer had Abilitata false, so a
        // reader that still has true has not taken over the flag from a record that failed.
        EXPECT_FALSE(LeggiDaMemoria(corpo.mid(1, corpo.size() - 2), [&](TFileBinario& f) { return t->Carica(f); }));
        EXPECT_TRUE(t->Abilitata);
    }
}

TEST(RestiEDistanzeSpecifiche, Valori) {
    TAmbienteCondizioni amb;
    T_Resti r(&amb.gestore);
    // A new T_Resti takes the column length as its divisor: 6 here, 7 under the guard below. Later
    // changes of the length do not alter an existing object.
    EXPECT_EQ(r.Divisore, 6);
    int32_t resto = -1;
    // The numbers add up to 21: divided by 6 this leaves 3, and divided by 7 it leaves 0.
    EXPECT_EQ(r.CalcolaValori(Colonna({1, 2, 3, 4, 5, 6}), resto), 3);
    EXPECT_EQ(resto, 3);
    r.Divisore = 7;
    EXPECT_EQ(r.CalcolaValori(Colonna({1, 2, 3, 4, 5, 6}), resto), 3);
    EXPECT_EQ(resto, 0);
    {
        const testsupport::StatoGlobale lunghezza(7);
        EXPECT_EQ(T_Resti(&amb.gestore).Divisore, 7);
    }

    T_DistanzeParticolari d(&amb.gestore);
    // Positions count from 1, so 2 and 5 pick 10 and 40, and the distance is 30.
    d.PrimaPosizione = 2;
    d.SecondaPosizione = 5;
    int32_t v = 0;
    d.CalcolaValori(Colonna({3, 10, 11, 12, 40, 90}), v);
    EXPECT_EQ(v, 30);
    // Places 7 and 8: inactive with six numbers, tested with eight.
    d.PrimaPosizione = 7;
    d.SecondaPosizione = 8;
    AccettaSolo(*d.TabDistanza, {1});
    // The table is in use and has an accepted value, so the positions beyond the sixth number are
    // what makes the condition inactive. With a length of eight, the same settings become active
    // and 8 - 7 = 1 is accepted.
    EXPECT_FALSE(d.Prepara());
    const testsupport::StatoGlobale lunghezza(8);
    EXPECT_TRUE(d.Prepara());
    ColonnaCorrente = Colonna({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_TRUE(d.VerificaColonna());
}

TEST(RestiEDistanzeSpecifiche, NomiERapporto) {
    TAmbienteCondizioni amb;
    T_DistanzeParticolari d(&amb.gestore);
    // The leading backslash is dropped and the description of the positions is added after the
    // group name. The number in brackets is appended by the caller afterwards.
    d.ImpostaNomeEsteso(QStringLiteral("\\Gruppo Distanze Particolari"));
    d.NomeEsteso += QStringLiteral(" [001]");
    EXPECT_EQ(d.NomeEsteso, "Gruppo Distanze Particolari\\Posizioni 1 e 2 [001]");
    AccettaSolo(*d.TabDistanza, {5});
    ASSERT_TRUE(d.Prepara());
    amb.gestore.ListaErrori.clear();
    ColonnaCorrente = Colonna({3, 10, 11, 12, 40, 90});
    // Positions 1 and 2 hold 3 and 10, a distance of 7 where only 5 is accepted. The error splits
    // the extended name: group and bracketed number go to Condizione, the positions go to Tipo.
    d.ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Gruppo Distanze Particolari\\[001]");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Posizioni 1 e 2");

    T_Resti r(&amb.gestore);
    r.ImpostaNomeEsteso(QStringLiteral("\\Gruppo Resti"));
    EXPECT_EQ(r.NomeEsteso, "Gruppo Resti\\Resto 6");
}

TEST(RestiEDistanzeSpecifiche, ParametriControllatiAlCaricamento) {
    TAmbienteCondizioni amb;
    struct Caso {
        int32_t divisore;
        bool ok;
    };
    // Divisors from 1 to 99 load; 0 would make the remainder undefined. Saving does not check the
    // value, which is how the test gets records with bad ones.
    for (const Caso& c : {Caso{0, false}, Caso{1, true}, Caso{99, true}, Caso{100, false}, Caso{-6, false}}) {
        SCOPED_TRACE(c.divisore);
        T_Resti w(&amb.gestore);
        w.Divisore = c.divisore;
        T_Resti r(&amb.gestore);
        // 5 is neither the initial divisor nor one of the values written, so finding it after a
        // refused load proves that the reader was left untouched.
        r.Divisore = 5;
        EXPECT_EQ(Rileggi(Record(w), r), c.ok);
        EXPECT_EQ(r.Divisore, c.ok ? c.divisore : 5);
    }
    struct Posti {
        int32_t prima, seconda;
        bool ok;
    };
    // The rule is 1 <= first < second <= 8. The pair 7 and 8 loads even with columns of six
    // numbers: the load checks against the largest length, and Prepara compares with the current
    // one.
    for (const Posti& c : {Posti{1, 2, true}, Posti{7, 8, true}, Posti{2, 2, false}, Posti{3, 2, false},
                           Posti{0, 2, false}, Posti{1, 9, false}}) {
        SCOPED_TRACE(c.prima * 10 + c.seconda);
        T_DistanzeParticolari w(&amb.gestore);
        w.PrimaPosizione = c.prima;
        w.SecondaPosizione = c.seconda;
        T_DistanzeParticolari r(&amb.gestore);
        EXPECT_EQ(Rileggi(Record(w), r), c.ok);
        EXPECT_EQ(r.SecondaPosizione, c.ok ? c.seconda : 2);
    }
}

TEST(ColonnaFiltro, ValoriEVersioni) {
    TAmbienteCondizioni amb;
    T_ColonnaFiltro f(&amb.gestore);
    EXPECT_EQ(f.Tipo, 37);
    EXPECT_EQ(f.Nome, "Combinazione Filtro");
    struct Caso {
        std::vector<uint8_t> filtro;
        T_Colonna colonna;
        int presenze, consecutivi;
    };
    // Runs are counted along the filter in the order its numbers were given, not along the column.
    // With 60 2 50 3 all four are present in a row, so the run is 4 although 3 and 50 are apart in
    // the column. With 60 1 50 3 the missing 1 breaks the run, which leaves 50 3 and a result of
    // 2.
    const Caso casi[] = {
        {{1, 2, 3, 10, 11}, Colonna({2, 3, 10, 40, 50, 60}), 3, 3},
        {{5, 9}, Colonna({1, 2, 3, 4, 6, 7}), 0, 0},
        {{60, 2, 50, 3}, Colonna({2, 3, 10, 40, 50, 60}), 4, 4},
        {{60, 1, 50, 3}, Colonna({2, 3, 10, 40, 50, 60}), 3, 2},
    };
    for (const Caso& c : casi) {
        f.Combinazione.ImpostaDaByte(c.filtro.data(), int(c.filtro.size()));
        int32_t k = -1, p = -1;
        // The run comes back before the presences, the reverse of the order in T_Sequela.
        f.CalcolaValori(c.colonna, true, k, p);
        EXPECT_EQ(p, c.presenze);
        EXPECT_EQ(k, c.consecutivi);
    }
    EXPECT_FALSE(f.Prepara());  // table not in use
    f.Combinazione.Azzera();
    // With the table now in use, the empty filter is the one remaining reason for Prepara to
    // refuse.
    AccettaSolo(*f.TabPresenze, {3});
    EXPECT_FALSE(f.Prepara());  // empty filter

    f.Combinazione.ImpostaDaByte({1, 2, 3, 10, 11});
    f.SoloPronostico = true;
    f.Etichetta = QStringLiteral("Etichetta");
    const QByteArray d = Record(f);
    // 1 type byte, 60 for the table with Max 8, 1 for Abilitata, 1 for SoloPronostico, 202 for the
    // numbers and 31 for the label.
    ASSERT_EQ(d.size(), 296);
    // Older layouts: 450 without the label, 399 also without SoloPronostico,
    // 406 with a table of Max 6.
    QByteArray v450 = d.left(d.size() - 31);
    T_ColonnaFiltro w6(&amb.gestore);
    w6.Assegna(f);
    w6.TabPresenze->Max = 6;
    QByteArray v399 = Record(w6).left(1 + 52 + 1 + 1 + 202);
    // The byte after the type, the 52-byte table and Abilitata is SoloPronostico. Removing it
    // moves the numbers to where the 399 layout has them.
    v399.remove(1 + 52 + 1, 1);
    {
        const testsupport::StatoGlobale v(testsupport::VersioneLetta{450});
        T_ColonnaFiltro r(&amb.gestore);
        // Text put in beforehand shows that loading a layout without a label empties the field and
        // does not leave the old text.
        r.Etichetta = QStringLiteral("x");
        qint64 rimasti = -1;
        ASSERT_TRUE(Rileggi(v450, r, &rimasti));
        EXPECT_EQ(rimasti, 0);
        EXPECT_TRUE(r.SoloPronostico);
        EXPECT_TRUE(r.Etichetta.isEmpty());
        EXPECT_EQ(r.Combinazione, f.Combinazione);
    }
    {
        const testsupport::StatoGlobale v(testsupport::VersioneLetta{399});
        T_ColonnaFiltro r(&amb.gestore);
        qint64 rimasti = -1;
        ASSERT_TRUE(Rileggi(v399, r, &rimasti));
        EXPECT_EQ(rimasti, 0);
        // The flag was true in the source object, but this layout does not carry it, so the reader
        // ends up with false.
        EXPECT_FALSE(r.SoloPronostico);
        EXPECT_EQ(r.Combinazione, f.Combinazione);
        EXPECT_EQ(r.TabPresenze->Presenza.Valori[3].Stato, 1);
    }
    {
        T_ColonnaFiltro w(&amb.gestore);
        w.TabPresenze->Max = 6;
        // Cuts off only the label. SoloPronostico stays in, because version 406 already has it.
        const QByteArray v406 = Record(w).left(1 + 52 + 1 + 1 + 202);
        const testsupport::StatoGlobale v(testsupport::VersioneLetta{406});
        T_ColonnaFiltro r(&amb.gestore);
        qint64 rimasti = -1;
        ASSERT_TRUE(Rileggi(v406, r, &rimasti));
        EXPECT_EQ(rimasti, 0);
        EXPECT_EQ(r.TabPresenze->Max, 8);
    }
    T_ColonnaFiltro r(&amb.gestore);
    ASSERT_TRUE(Rileggi(d, r));
    EXPECT_EQ(r.Etichetta, "Etichetta");
    T_ColonnaFiltro c(&amb.gestore);
    c.Assegna(r);
    EXPECT_EQ(c.Etichetta, "Etichetta");
    EXPECT_TRUE(c.SoloPronostico);
    EXPECT_EQ(c.Combinazione, f.Combinazione);
}

namespace {
// Builds a manager holding one formation, "Alfa", with three elements of three numbers that do not
// overlap. Ownership passes upwards: each element moves into the formation, and the formation into
// the manager.
std::unique_ptr<TGestoreFormazioni> Formazioni() {
    auto g = std::make_unique<TGestoreFormazioni>();
    auto f = std::make_unique<TFormazione>();
    f->Nome = QStringLiteral("Alfa");
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> elementi = {
        {"Uno", {1, 2, 3}}, {"Due", {10, 20, 30}}, {"Tre", {40, 50, 60}}};
    for (const auto& [nome, numeri] : elementi) {
        auto e = std::make_unique<TElementoFormazione>();
        e->Nome = QString::fromLatin1(nome);
        e->Combinazione.ImpostaDaByte(numeri.data(), int(numeri.size()));
        f->Elementi.push_back(std::move(e));
    }
    g->InserisciFormazione(std::move(f));
    return g;
}

// Installs the test formations in the global pointer for the length of a scope. prima is
// initialised before the constructor body replaces the pointer, so it holds the earlier value. The
// destructor puts that back before g is destroyed, so the global does not point to a deleted
// manager.
struct TFormazioniGlobali {
    std::unique_ptr<TGestoreFormazioni> g = Formazioni();
    TGestoreFormazioni* prima = GestoreFormazioni;
    TFormazioniGlobali() { GestoreFormazioni = g.get(); }
    ~TFormazioniGlobali() { GestoreFormazioni = prima; }
};
}  // namespace

TEST(CombinazioneSpeciale, ElementiETutte) {
    TAmbienteCondizioni amb;
    TFormazioniGlobali fg;
    T_CombinazioneSpeciale s(&amb.gestore);
    EXPECT_EQ(s.Tipo, 41);
    EXPECT_EQ(s.Nome, "Combinazione Speciale");
    // The names differ in case from the stored ones. The lookup still finds them, and Descrizione
    // shows the stored spelling.
    s.NomeFormazione = QStringLiteral("alfa");
    s.NomeElemento = QStringLiteral("due");
    s.RicavaCombinazioni();
    ASSERT_EQ(s.Combinazioni.size(), 1u);
    EXPECT_EQ(s.Descrizione, "Alfa: Due");
    EXPECT_EQ(s.Combinazione.NumElementi, 3);
    // Numeri is indexed from 1, so this is the first number of the element.
    EXPECT_EQ(s.Combinazione.Numeri[1], 10);
    // "tutte" in small letters names an element (there is none).
    s.NomeElemento = QStringLiteral("tutte");
    s.RicavaCombinazioni();
    EXPECT_TRUE(s.Combinazioni.empty());

    s.NomeElemento = QStringLiteral("TUTTE");
    // With all elements selected, each one is tested against the table by itself: here each must
    // have exactly one number in the column.
    AccettaSolo(*s.TabPresenze, {1});
    ASSERT_TRUE(s.Prepara());
    EXPECT_EQ(s.Descrizione, "Alfa: Tutte");
    ASSERT_EQ(s.Combinazioni.size(), 3u);
    ColonnaCorrente = Colonna({1, 10, 40, 70, 80, 90});
    EXPECT_TRUE(s.VerificaColonna());
    ColonnaCorrente = Colonna({1, 10, 20, 40, 80, 90});  // two of the second element
    EXPECT_FALSE(s.VerificaColonna());
    EXPECT_EQ(s.Combinazione.Numeri[1], 10);  // put back
    amb.gestore.ListaErrori.clear();
    s.ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    // The error names the failing element by its position in the formation, not by its name "Due".
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, QStringLiteral("Alfa: 2º"));

    // A formation that no longer exists leaves the condition inactive.
    s.NomeFormazione = QStringLiteral("Beta");
    EXPECT_FALSE(s.Prepara());
}

TEST(CombinazioneSpeciale, Record) {
    TAmbienteCondizioni amb;
    TFormazioniGlobali fg;
    T_CombinazioneSpeciale s(&amb.gestore);
    s.NomeFormazione = QStringLiteral("Alfa");
    s.NomeElemento = QStringLiteral("Tre");
    const QByteArray d = Record(s);
    // Type byte, table and Abilitata, then the two names, each with a length byte in front: "Alfa"
    // takes 5 bytes and "Tre" takes 4. The numbers are not stored, so the load needs the global
    // formations to find them again.
    ASSERT_EQ(d.size(), 1 + 60 + 1 + 5 + 4);
    T_CombinazioneSpeciale r(&amb.gestore);
    qint64 rimasti = -1;
    ASSERT_TRUE(Rileggi(d, r, &rimasti));
    EXPECT_EQ(rimasti, 0);
    EXPECT_EQ(r.NomeElemento, "Tre");
    ASSERT_EQ(r.Combinazioni.size(), 1u);  // derived on load
    EXPECT_EQ(r.Combinazione.Numeri[3], 60);

    // Before 500: two dropped Int16 and the numbers, no formation.
    T_ColonnaFiltro vecchia(&amb.gestore);
    vecchia.Combinazione.ImpostaDaByte({7, 8});
    // The old layout begins like a filter record, so its head is borrowed: type, table and
    // Abilitata. The type byte is that of the filter, which does not matter because Rileggi drops
    // it.
    QByteArray dv = Record(vecchia).left(1 + 60 + 1);
    dv.append(QByteArray(4, '\x01'));
    // Starts one byte further on, past SoloPronostico, and takes just the 202 bytes of the
    // numbers.
    dv.append(Record(vecchia).mid(1 + 60 + 1 + 1, 202));
    const testsupport::StatoGlobale v(testsupport::VersioneLetta{450});
    T_CombinazioneSpeciale rv(&amb.gestore);
    ASSERT_TRUE(Rileggi(dv, rv, &rimasti));
    EXPECT_EQ(rimasti, 0);
    EXPECT_TRUE(rv.NomeFormazione.isEmpty());
    EXPECT_TRUE(rv.Combinazioni.empty());
    EXPECT_EQ(rv.Combinazione.NumElementi, 2);
}

#include "SupportoArchivio.h"
#include "conditions/T_Personalizzata.h"

TEST(CondizioniColonna, AnalisiArchivio) {
    TAmbienteCondizioni amb;
    TArchivioDiProva a({{3, 10, 11, 12, 40, 90}, {1, 2, 3, 4, 5, 6}, {3, 10, 11, 12, 40, 90}});
    TProgressoDiProva progresso;
    const testsupport::StatoGlobale lunghezza(8);  // the scan works on the six numbers and restores the length
    // stat picks the one statistic to check after the scan, and frequenza is how many of the three
    // draws gave valore.
    struct Caso {
        std::function<std::unique_ptr<T_Cond_Common>()> crea;
        std::function<const T_FrequenzeRitardi&(const T_Cond_Common&)> stat;
        int valore, frequenza;
    };
    const Caso casi[] = {
        {[&] { return std::make_unique<T_DistanzeGlobali>(&amb.gestore); },
         [](const T_Cond_Common& c) -> const T_FrequenzeRitardi& { return *static_cast<const T_DistanzeGlobali&>(c).StatTotale; },
         87, 2},
        {[&] { return std::make_unique<T_Baricentri>(&amb.gestore); },
         [](const T_Cond_Common& c) -> const T_FrequenzeRitardi& { return *static_cast<const T_Baricentri&>(c).StatPari; },
         38, 2},
        {[&] { return std::make_unique<T_NumeriConsecutivi>(&amb.gestore); },
         [](const T_Cond_Common& c) -> const T_FrequenzeRitardi& {
             return *static_cast<const T_NumeriConsecutivi&>(c).StatConsecutivita;
         },
         6, 1},
        {[&] {
             auto r = std::make_unique<T_Resti>(&amb.gestore);
             // Set explicitly because the object is created while the length is 8, which would
             // otherwise become its divisor.
             r->Divisore = 6;
             return r;
         },
         [](const T_Cond_Common& c) -> const T_FrequenzeRitardi& { return *static_cast<const T_Resti&>(c).StatResto; },
         3, 1},  // 21 mod 6 (166 mod 6 = 4)
        {[&] {
             auto d = std::make_unique<T_DistanzeParticolari>(&amb.gestore);
             d->PrimaPosizione = 2;
             d->SecondaPosizione = 5;
             return d;
         },
         [](const T_Cond_Common& c) -> const T_FrequenzeRitardi& {
             return *static_cast<const T_DistanzeParticolari&>(c).StatDistanza;
         },
         30, 2},
        {[&] {
             auto f = std::make_unique<T_ColonnaFiltro>(&amb.gestore);
             f->Combinazione.ImpostaDaByte({1, 2, 3, 10, 11});
             return f;
         },
         [](const T_Cond_Common& c) -> const T_FrequenzeRitardi& { return *static_cast<const T_ColonnaFiltro&>(c).StatPresenze; },
         3, 3},  // 3 10 11 twice, 1 2 3 once
        {[&] {
             auto s = std::make_unique<T_Sequela>(&amb.gestore);
             // Kind 3 counts the windows holding both signs. 1 to 6 has five such pairs; 3 10 11
             // 12 40 90 has the signs D P D P P P and only three, so 5 occurs once.
             s->TipoSequela = 3;
             s->Lunghezza = 2;
             return s;
         },
         [](const T_Cond_Common& c) -> const T_FrequenzeRitardi& { return *static_cast<const T_Sequela&>(c).StatPresenze; },
         5, 1},  // 1 2 3 4 5 6 alternates
    };
    for (const Caso& c : casi) {
        auto cond = c.crea();
        SCOPED_TRACE(int(cond->Tipo));
        cond->AnalizzaArchivio();
        // The scan changes the global length to six while it works, so this checks that the 8 is
        // back afterwards.
        EXPECT_EQ(NumeriPerColonna, 8);
        const T_FrequenzeRitardi& s = c.stat(*cond);
        EXPECT_EQ(s.TotaleEventi, 3);
        EXPECT_EQ(s.Frequenza(c.valore), c.frequenza);
    }
}

#include "conditions/TListaClassifica.h"

TEST(CondizioniColonna, PassoClassifica) {
    TAmbienteCondizioni amb;
    TArchivioDiProva a({{3, 10, 11, 12, 40, 90}, {1, 2, 3, 4, 5, 6}, {3, 10, 11, 12, 40, 90}});
    T_DistanzeGlobali dg(&amb.gestore);
    T_Baricentri b(&amb.gestore);
    T_NumeriConsecutivi nc(&amb.gestore);
    T_Resti r(&amb.gestore);
    TListaClassifica lista;
    {
        const testsupport::StatoGlobale lunghezza(7);
        // One step per draw for each condition. Only the first step, with i == 0, may add entries
        // to the list: eight entries after twelve calls show that the later ones just count.
        for (int i = 0; i < 3; ++i)
            for (T_Cond_Common* c : std::initializer_list<T_Cond_Common*>{&nc, &r, &b, &dg})
                c->PassoClassifica(lista, i == 0, i, 0);
        EXPECT_EQ(NumeriPerColonna, 7);
    }
    ASSERT_EQ(lista.Count(), 1 + 1 + 3 + 3);
    // Entries follow the order of the calls: index 0 for nc, 1 for r, 2 to 4 for b, 5 to 7 for dg.
    // They point at the tables and statistics held by the conditions, so the conditions must
    // outlive the list.
    EXPECT_EQ(lista[0].Punt, nc.TabConsecutivita.get());
    EXPECT_EQ(lista[1].StatPunt, r.StatResto.get());
    EXPECT_EQ(lista[3].Punt, b.TabPari.get());
    EXPECT_EQ(lista[7].StatPunt, dg.StatTotale.get());
    // The first and third draws are the same and contain 10 11 12, hence a run of 3 twice; 1 to 6
    // gives the single run of 6.
    EXPECT_EQ(nc.StatConsecutivita->Frequenza(3), 2);
    EXPECT_EQ(nc.StatConsecutivita->Frequenza(6), 1);
    EXPECT_EQ(r.StatResto->Frequenza(3), 1);  // 21 mod 6 (the divisor when it was made)
    EXPECT_EQ(b.StatPari->Frequenza(38), 2);
    EXPECT_EQ(dg.StatTotale->Frequenza(87), 2);
    EXPECT_EQ(dg.StatTotale->TotaleEventi, 3);
}
