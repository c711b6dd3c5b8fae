// The archive viewer's values: every band of a small random archive against
// the test's own count, the empty repetition fields of the first draws, the
// two kinds of rows, the footer summaries, the colours by the current
// conditions and a scripted condition that fails on some draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Personalizzata.h"
#include "conditions/T_Ritardi_IC.h"
#include "conditions/T_Sequela.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_NumeroDiCifre.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "statistics/TValoriArchivio.h"
#include "system/SupportoSistema.h"

namespace {
// The program's archive for one test: n random draws (sorted numbers), or
// the draws given.
struct TArchivioVisto {
    TArchivio archivio;
    // This initializer runs before the constructor body, so it saves the global before the body
    // replaces it. With two of these alive at once, the inner one hands the global back to the
    // outer one.
    TArchivio* precedente = ArchivioEstrazioni;
    // The fixed default seed gives the same draws at each run, so a failing row can be reproduced.
    explicit TArchivioVisto(int n, unsigned seme = 7) {
        std::mt19937 gen(seme);
        for (int i = 0; i < n; ++i) {
            TEstrazione e(TEstrazione::SenzaData{});
            e.Data = QDate(2000, 1, 1).addDays(3 * i);
            e.Numero = uint8_t(i % 150 + 1);
            // This set hides the parameter n inside the loop body only; the loop condition still
            // reads the number of draws. The set keeps the numbers distinct and in ascending
            // order.
            std::set<int> n;
            while (n.size() < 6) n.insert(int(gen() % 90) + 1);
            // Now and then a run of consecutive numbers.
            if (i % 5 == 0 && *n.begin() < 90) {
                // The successor of the smallest number becomes the second smallest, so trimming
                // from the top cannot remove it: {3, 10, 20, 30, 40, 50} becomes {3, 4, 10, 20,
                // 30, 40}. If it was already there, the set stays at six.
                n.insert(*n.begin() + 1);
                while (n.size() > 6) n.erase(std::prev(n.end()));
            }
            size_t k = 0;
            for (int x : n) e.Comb[k++] = uint8_t(x);
            e.NumCompl = uint8_t(gen() % 90 + 1);
            archivio.Estrazioni.push_back(e);
        }
        // The global now points into this object, so it must outlive the code that reads the
        // archive, and nested ones must end in reverse order of creation.
        ArchivioEstrazioni = &archivio;
    }
    ~TArchivioVisto() { ArchivioEstrazioni = precedente; }
    const T_Colonna& Comb(int i) const { return archivio.Estrazioni[size_t(i)].Comb; }
};

// A condition of the class C in slot i of the program's manager.
template <typename C>
C* Slot(int i) {
    auto c = std::make_unique<C>(GestoreCondizionamenti);
    // The address is taken before the unique_ptr is moved from. The tests go on setting the
    // condition through this raw pointer, which does not own it.
    C* p = c.get();
    GestoreCondizionamenti->ImpostaCondizione(i, std::move(c));
    return p;
}

// Turns a column's field name into the index that Valore, Esito and Riepilogo take. An unknown
// name fails the test without stopping it, and the 0 returned then makes later checks on that
// column meaningless.
int Campo(const char* nome) {
    for (const TColonnaArchivio& c : ColonneArchivio())
        if (QLatin1String(c.Campo) == QLatin1String(nome)) return c.Valore;
    ADD_FAILURE() << nome;
    return 0;
}

// The six numbers of a draw are distinct, so each finds at most one partner and the result lies in
// 0..6. Two empty columns would give 36, so callers must pass real draws.
int Comuni(const T_Colonna& a, const T_Colonna& b) {
    int n = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) n += a[size_t(i)] == b[size_t(j)];
    return n;
}
// Compares place by place, not as sets: {1,2,3,4,5,6} against {3,5,7,8,9,10} gives 5, since only
// the second place differs in parity.
int StessaParita(const T_Colonna& a, const T_Colonna& b) {
    int n = 0;
    for (int i = 0; i < 6; ++i) n += a[size_t(i)] % 2 == b[size_t(i)] % 2;
    return n;
}
// Longest run of places k..k+m-1 for which prende(k) holds.
template <typename F>
int Corsa(F&& prende) {
    // c is the run ending at place k and m the longest so far: even, even, odd, even, even, even
    // takes c through 1, 2, 0, 1, 2, 3 and returns 3.
    int m = 0, c = 0;
    for (int k = 0; k < 6; ++k) {
        c = prende(k) ? c + 1 : 0;
        m = std::max(m, c);
    }
    return m;
}
}  // namespace

TEST(ValoriArchivio, OgniBandaControUnConteggioDelTest) {
    TAmbienteAvvio amb;
    // 260 draws are enough for the sums over 200 to hold a value in 59 rows, 201 to 259.
    TArchivioVisto a(260);
    TValoriArchivio v(GestoreCondizionamenti);
    v.Aggiorna(false);
    ASSERT_EQ(v.Righe(), 260);
    // A fixed count: adding or removing a column means changing it here too.
    EXPECT_EQ(int(ColonneArchivio().size()), 120);
    T_Interruzioni interr(nullptr);
    T_Simmetrie simm(nullptr);
    T_BlackHall vortice(nullptr);
    T_NumeroDiCifre cifre(nullptr);
    // The rows sit on both sides of the limits where repetition fields stop being empty (1, 3, 10
    // and 200), plus the first and last rows.
    for (int r : {0, 1, 3, 4, 10, 11, 57, 200, 201, 259}) {
        SCOPED_TRACE(r);
        // No place in this archive is empty, so row and archive position coincide; the checks
        // below rely on it when they read a.Comb(r).
        ASSERT_EQ(v.IndiceEstrazione(r), r);
        const T_Colonna& c = a.Comb(r);
        auto val = [&](const char* nome) { return v.Valore(r, Campo(nome)); };
        int tutti = 0, pari = 0, dispari = 0, np = 0;
        for (int k = 0; k < 6; ++k) {
            tutti += c[size_t(k)];
            (c[size_t(k)] % 2 ? dispari : pari) += c[size_t(k)];
            np += c[size_t(k)] % 2 == 0;
        }
        // Digits are folded until one is left: 273 gives 27 + 3 = 30, then 3 + 0 = 3.
        int figura = tutti;
        while (figura > 9) figura = figura / 10 + figura % 10;
        EXPECT_EQ(val("SommeTutti"), tutti);
        EXPECT_EQ(val("SommePari"), pari);
        EXPECT_EQ(val("SommeDispari"), dispari);
        EXPECT_EQ(val("SommaFigura"), figura);
        EXPECT_EQ(val("PariDispariPpt"), np);
        EXPECT_EQ(val("PariDispariDpt"), 6 - np);
        EXPECT_EQ(val("PariDispariPcs"), Corsa([&](int k) { return c[size_t(k)] % 2 == 0; }));
        EXPECT_EQ(val("PariDispariDcs"), Corsa([&](int k) { return c[size_t(k)] % 2 == 1; }));
        EXPECT_EQ(val("Resto6"), tutti % 6);
        EXPECT_EQ(val("BaricentriTutti"), tutti / 6);
        // Means are integer divisions, so 10, 20 and 40 give 70 / 3 = 23. With no even number the
        // field is expected to be 0, and the test avoids dividing by zero.
        EXPECT_EQ(val("BaricentriPari"), np ? pari / np : 0);
        EXPECT_EQ(val("BaricentriDispari"), np < 6 ? dispari / (6 - np) : 0);
        // 90 is above the largest possible gap, 89, so the first difference replaces it.
        int dmin = 90, dmax = 0;
        for (int k = 1; k < 6; ++k) {
            dmin = std::min(dmin, c[size_t(k)] - c[size_t(k - 1)]);
            dmax = std::max(dmax, c[size_t(k)] - c[size_t(k - 1)]);
        }
        EXPECT_EQ(val("DistanzeMin"), dmin);
        EXPECT_EQ(val("DistanzeMax"), dmax);
        EXPECT_EQ(val("DistanzeTot"), c[5] - c[0]);
        // Runs of consecutive numbers: the longest, and how many of each length.
        int lunghe[7] = {}, corsa = 1, massima = 1;
        // The extra pass at k = 6 closes the last run, and k < 6 is tested first so that c[6] is
        // not read. {4,5,6,20,21,40} gives one run each of lengths 3, 2 and 1, with 3 as the
        // longest.
        for (int k = 1; k <= 6; ++k) {
            if (k < 6 && c[size_t(k)] == c[size_t(k - 1)] + 1) {
                ++corsa;
            } else {
                ++lunghe[corsa];
                corsa = 1;
            }
            massima = std::max(massima, corsa);
        }
        EXPECT_EQ(val("Consecutivi"), massima);
        // Relies on the four length columns having consecutive indexes starting at SequenzeL1.
        for (int l = 1; l <= 4; ++l) EXPECT_EQ(v.Valore(r, Campo("SequenzeL1") + l - 1), lunghe[l]) << l;
        EXPECT_EQ(val("SimmetrieTot"), val("SimmetrieDPt") + val("SimmetrieIPt"));
        // The types whose counts the conditions define, through them on the draw.
        int32_t q[4];
        interr.CalcolaValori(c, true, q);
        EXPECT_EQ(val("InterruzioniGPt"), q[0]);
        EXPECT_EQ(val("InterruzioniD"), q[3]);
        int32_t s0, s1, s2, s3;
        simm.CalcolaValori(c, true, s0, s1, s2, s3);
        EXPECT_EQ(val("SimmetrieIPt"), s2);
        // s0 and s1 are reused by the next calls, so each result must be checked before the
        // following CalcolaValori.
        vortice.CalcolaValori(c, false, s0, s1);
        EXPECT_EQ(val("VorticeIPs"), s0);
        EXPECT_EQ(val("VorticeIBr"), s1);
        cifre.Cifra = 3;
        cifre.CalcolaValori(c, s0);
        EXPECT_EQ(val("Cifra3"), s0);
        // Repetitions: empty up to position d (N for the sums), then the count.
        for (int d = 1; d <= 3; ++d) {
            // The columns for distances 1, 2 and 3 are two indexes apart, so d = 3 reads the first
            // one plus 4.
            const int pt = v.Valore(r, Campo("RipetizioniNum1Pt") + 2 * (d - 1));
            const int pd = v.Valore(r, Campo("Ripetizioni1Pt") + 2 * (d - 1));
            // The row r == d is empty too, although the draw d places back exists: for d = 1 the
            // first value is in row 2, not row 1.
            if (r <= d) {
                EXPECT_EQ(pt, TValoriArchivio::Vuoto) << d;
                EXPECT_EQ(pd, TValoriArchivio::Vuoto) << d;
            } else {
                EXPECT_EQ(pt, Comuni(c, a.Comb(r - d))) << d;
                EXPECT_EQ(pd, StessaParita(c, a.Comb(r - d))) << d;
            }
        }
        const char* const somme[] = {"RipetizioniNumS10", "RipetizioniNumS50", "RipetizioniNumS200"};
        const int quante[] = {10, 50, 200};
        for (int k = 0; k < 3; ++k) {
            int s = 0, sp = 0;
            // Stopping at j <= r keeps the look-back inside the archive. The partial sum this
            // leaves in early rows is not compared, since those fields must be empty.
            for (int j = 1; j <= quante[k] && j <= r; ++j) {
                s += Comuni(c, a.Comb(r - j));
                sp += StessaParita(c, a.Comb(r - j));
            }
            const int f = Campo(somme[k]);
            EXPECT_EQ(v.Valore(r, f), r <= quante[k] ? TValoriArchivio::Vuoto : s) << somme[k];
            // The same-parity sum is expected 13 indexes after the common-number sum over the same
            // span; a change in column order breaks this offset.
            EXPECT_EQ(v.Valore(r, f + 13), r <= quante[k] ? TValoriArchivio::Vuoto : sp) << somme[k];
        }
        // Delays of the six numbers over the draws before this one.
        int ritardi = 0;
        for (int k = 0; k < 6; ++k) {
            // Walks back to the last draw holding the number. In row 10, a number last seen in
            // draw 7 adds 2, one seen in draw 9 adds 0, and one not seen before leaves j at -1 and
            // adds 10.
            int j = r - 1;
            while (j >= 0 && !std::count(a.Comb(j).begin(), a.Comb(j).begin() + 6, c[size_t(k)])) --j;
            ritardi += r - 1 - j;
        }
        EXPECT_EQ(val("SommaRitardi"), ritardi);
    }
    // The footer over the rows that hold a value.
    const int f = Campo("SommeTutti");
    double somma = 0, minimo = 1e9, massimo = 0;
    for (int r = 0; r < v.Righe(); ++r) {
        somma += v.Valore(r, f);
        minimo = std::min<double>(minimo, v.Valore(r, f));
        massimo = std::max<double>(massimo, v.Valore(r, f));
    }
    EXPECT_DOUBLE_EQ(v.Riepilogo(f, TValoriArchivio::TRiepilogo::Media), somma / v.Righe());
    EXPECT_DOUBLE_EQ(v.Riepilogo(f, TValoriArchivio::TRiepilogo::Minimo), minimo);
    EXPECT_DOUBLE_EQ(v.Riepilogo(f, TValoriArchivio::TRiepilogo::Massimo), massimo);
    // The sum over 200 draws exists from position 201 on: its mean is over those rows.
    const int s200 = Campo("RipetizioniNumS200");
    double s = 0;
    // Rows 0 to 200 hold the empty marker, so they must stay out of both the sum and the divisor.
    for (int r = 201; r < v.Righe(); ++r) s += v.Valore(r, s200);
    EXPECT_DOUBLE_EQ(v.Riepilogo(s200, TValoriArchivio::TRiepilogo::Media), s / (v.Righe() - 201));
}

TEST(ValoriArchivio, RigheDeiConcorsiRealiEDelleImpostazioni) {
    TAmbienteAvvio amb;
    TArchivioVisto corto(TArchivio::NumeroEstrazioniStoriche);
    // The column length of a system of sevens comes back after the work at 6.
    NumeriPerColonna = 7;
    TValoriArchivio v(GestoreCondizionamenti);
    EXPECT_EQ(NumeriPerColonna, 7);
    v.Aggiorna(true);
    EXPECT_EQ(NumeriPerColonna, 7);
    EXPECT_EQ(v.Righe(), 0);  // 6451 draws or fewer: no real draw
    {
        // While this block lasts the global points to the longer archive; at its end it goes back
        // to corto.
        TArchivioVisto lungo(TArchivio::NumeroEstrazioniStoriche + 12);
        // An empty record (numbers 0) is no row in either kind.
        lungo.archivio.Estrazioni[TArchivio::NumeroEstrazioniStoriche + 3].Comb = {};
        lungo.archivio.Estrazioni[5].Comb = {};
        v.Aggiorna(true);
        // Twelve draws follow the historical ones and one of them was emptied, which leaves 11
        // rows. Row 3 therefore skips a place and stands for offset 4.
        ASSERT_EQ(v.Righe(), 11);
        EXPECT_EQ(v.IndiceEstrazione(0), TArchivio::NumeroEstrazioniStoriche);
        EXPECT_EQ(v.IndiceEstrazione(3), TArchivio::NumeroEstrazioniStoriche + 4);
        // Six places evaluated, none of a seventh.
        const T_Colonna& d = lungo.Comb(v.IndiceEstrazione(0));
        EXPECT_EQ(v.Valore(0, Campo("Resto6")), (d[0] + d[1] + d[2] + d[3] + d[4] + d[5]) % 6);
        // The delays count only the draws from position 6450 on.
        const int r0 = TArchivio::NumeroEstrazioniStoriche;
        const T_Colonna& c = lungo.Comb(r0 + 1);
        int ritardi = 0;
        for (int k = 0; k < 6; ++k) {
            const bool ultimo = std::count(lungo.Comb(r0).begin(), lungo.Comb(r0).begin() + 6, c[size_t(k)]);
            const bool prima = std::count(lungo.Comb(r0 - 1).begin(), lungo.Comb(r0 - 1).begin() + 6, c[size_t(k)]);
            // Row 1 has just two earlier draws that count, r0 and r0 - 1, so a number adds 0 if it
            // is in the nearer, 1 if only in the farther, and 2 if in neither.
            ritardi += ultimo ? 0 : prima ? 1 : 2;
        }
        EXPECT_EQ(v.Valore(1, Campo("SommaRitardi")), ritardi);
        lungo.archivio.ClasseDiEstrazioni.Tutte = false;
        lungo.archivio.ClasseDiEstrazioni.SoloIntervallo = true;
        lungo.archivio.ClasseDiEstrazioni.PosizioneIniziale = 6000;
        // The selection is read again only through a new Aggiorna, and false here means the
        // archive's own choice of draws, now the interval starting at zero-based position 6000.
        v.Aggiorna(false);
        // One row is subtracted for the emptied record after the historical draws; the one at
        // position 5 lies before the interval.
        EXPECT_EQ(v.Righe(), TArchivio::NumeroEstrazioniStoriche + 12 - 6000 - 1);
        EXPECT_EQ(v.IndiceEstrazione(0), 6000);
    }
}

// The empty places before the draws are no draws: the repetitions look back
// over the draws only, and are empty as at the start of an archive.
TEST(ValoriArchivio, RipetizioniDopoIPostiVuoti) {
    TAmbienteAvvio amb;
    constexpr int vuote = 4;
    TArchivioVisto a(vuote + 30);
    for (int i = 0; i < vuote; ++i) {
        // An empty place has both zero numbers and the date of serial 0. Counted as a draw, its
        // zeros would match even numbers in the parity comparison.
        a.archivio.Estrazioni[size_t(i)].Comb = {};
        a.archivio.Estrazioni[size_t(i)].Data = TEstrazione::SerialeInData(0);
    }
    TValoriArchivio v(GestoreCondizionamenti);
    v.Aggiorna(false);
    ASSERT_EQ(v.Righe(), 30);
    for (int r : {0, 1, 2, 3, 4, 10, 11, 29}) {
        SCOPED_TRACE(r);
        ASSERT_EQ(v.IndiceEstrazione(r), vuote + r);
        const T_Colonna& c = a.Comb(vuote + r);
        for (int d = 1; d <= 3; ++d) {
            const int pt = v.Valore(r, Campo("RipetizioniNum1Pt") + 2 * (d - 1));
            const int pd = v.Valore(r, Campo("Ripetizioni1Pt") + 2 * (d - 1));
            // The limit counts draws, not archive places: row 3 stands at place 7 but is still
            // empty for d = 3.
            EXPECT_EQ(pt, r <= d ? TValoriArchivio::Vuoto : Comuni(c, a.Comb(vuote + r - d))) << d;
            EXPECT_EQ(pd, r <= d ? TValoriArchivio::Vuoto : StessaParita(c, a.Comb(vuote + r - d))) << d;
        }
        int s = 0;
        for (int j = 1; j <= 10 && j <= r; ++j) s += Comuni(c, a.Comb(vuote + r - j));
        EXPECT_EQ(v.Valore(r, Campo("RipetizioniNumS10")), r <= 10 ? TValoriArchivio::Vuoto : s);
    }
}

TEST(ValoriArchivio, VerdeERossoDalleCondizioniCorrenti) {
    TAmbienteAvvio amb;
    TArchivioVisto a(30);
    auto* pd = Slot<T_PariDispari>(2);
    // Three even numbers accepted; the runs of even numbers up to 2.
    pd->Abilitata = true;
    pd->TabPari->Presenza.Usata = true;
    // Only the entry for 3 is given a state, so the other counts of even numbers must come out
    // refused.
    pd->TabPari->Presenza.Valori[3].Stato = 1;
    pd->TabPari->Consecutivi.Usata = true;
    pd->TabPari->Consecutivi.Valori[1].Stato = 1;
    pd->TabPari->Consecutivi.Valori[2].Stato = 2;  // in recovery: accepted, no link spent
    // Prepara comes after the fields are set and before the viewer looks the conditions up.
    ASSERT_TRUE(pd->Prepara());
    auto* ic = Slot<T_Ritardi_IC>(22);
    ic->Abilitata = true;
    ic->TabSommaRitardi->NumeroIntervalli = 1;
    ic->TabSommaRitardi->Intervalli[0] = {0, 20, 1, 0};
    ASSERT_TRUE(ic->Prepara());
    TValoriArchivio v(GestoreCondizionamenti);
    v.Aggiorna(false);
    v.CercaCondizioniNonStandard(GestoreCondizionamenti);
    using E = TValoriArchivio::TEsito;
    int verdi = 0, rossi = 0;
    for (int r = 0; r < v.Righe(); ++r) {
        const int pari = v.Valore(r, Campo("PariDispariPpt"));
        const E e = v.Esito(r, Campo("PariDispariPpt"));
        EXPECT_EQ(e, pari == 3 ? E::Accettato : E::Rifiutato) << r;
        (e == E::Accettato ? verdi : rossi) += 1;
        const int cs = v.Valore(r, Campo("PariDispariPcs"));
        EXPECT_EQ(v.Esito(r, Campo("PariDispariPcs")), cs == 1 || cs == 2 ? E::Accettato : E::Rifiutato) << r;
        // The single interval set above runs from 0 to 20 with both ends included, so a sum of 20
        // is still accepted.
        EXPECT_EQ(v.Esito(r, Campo("SommaRitardi")), v.Valore(r, Campo("SommaRitardi")) <= 20 ? E::Accettato : E::Rifiutato);
        // Odd numbers: their table is not used, so no colour.
        EXPECT_EQ(v.Esito(r, Campo("PariDispariDpt")), E::Nessuno);
        EXPECT_EQ(v.Esito(r, Campo("SommeTutti")), E::Nessuno);
    }
    // Both colours must occur, or the loop would have checked just one side of the condition.
    EXPECT_GT(verdi, 0);
    EXPECT_GT(rossi, 0);
    // An inactive condition colours nothing.
    pd->Abilitata = false;
    pd->Prepara();
    // Colours are looked up again by this call alone; the row values from the earlier Aggiorna
    // stay in use.
    v.CercaCondizioniNonStandard(GestoreCondizionamenti);
    EXPECT_EQ(v.Esito(0, Campo("PariDispariPpt")), E::Nessuno);
}

TEST(ValoriArchivio, CondizionePersonalizzata) {
    TAmbienteAvvio amb;
    TArchivioVisto a(40);
    // A first number of 5 makes the divisor of the second script zero. Two such draws are planted,
    // and random ones may add more, so the test counts them later.
    a.archivio.Estrazioni[7].Comb = {5, 20, 30, 40, 50, 60, 0, 0};
    a.archivio.Estrazioni[9].Comb = {5, 21, 30, 40, 50, 61, 0, 0};
    auto* p = Slot<T_Personalizzata>(24);
    struct TCaso {
        QStringList script;
        bool usata;
        // Expected number of failed rows; -1 means as many as there are draws starting with 5.
        int fallite;
    };
    const TCaso casi[] = {
        {{"Function Calcola", "  return combinazione(1) + combinazione(6)", "End Function"}, true, 0},
        {{"Function Calcola", "  return 10 \\ (5 - combinazione(1)) + 20", "End Function"}, true, -1},
        {{"Function Calcola", "  return (", "End Function"}, false, 0},  // does not compile
    };
    for (const TCaso& k : casi) {
        SCOPED_TRACE(k.script.join(' ').toStdString());
        p->ScriptBasic = k.script;
        // The viewer is built anew after the script is set, because UsaPersonalizzata is already
        // decided before Aggiorna runs.
        TValoriArchivio v(GestoreCondizionamenti);
        EXPECT_EQ(v.UsaPersonalizzata, k.usata);
        v.Aggiorna(false);
        // Failing where the first number is 5.
        int fallite = 0;
        for (int r = 0; r < v.Righe(); ++r) fallite += a.Comb(r)[0] == 5;
        ASSERT_GE(fallite, 2);
        EXPECT_EQ(v.RigheFallite, k.fallite < 0 ? fallite : k.fallite);
        // The error text goes with failed rows: a script that does not compile is left unused and
        // leaves it empty too.
        EXPECT_EQ(v.ErrorePersonalizzata.isEmpty(), k.fallite == 0);
        const int f = Campo("Personalizzata");
        for (int r = 0; r < v.Righe(); ++r) {
            const T_Colonna& c = a.Comb(r);
            // An unused script leaves the field empty, while a failed row holds 0. The division
            // truncates toward zero: a first number of 1 gives 10 / 4 + 20 = 22, and 8 gives 10 /
            // -3 + 20 = 17.
            if (!k.usata)
                EXPECT_EQ(v.Valore(r, f), TValoriArchivio::Vuoto);
            else if (k.fallite == 0)
                EXPECT_EQ(v.Valore(r, f), c[0] + c[5]);
            else
                EXPECT_EQ(v.Valore(r, f), c[0] == 5 ? 0 : 10 / (5 - c[0]) + 20) << r;
        }
    }
    // The column length must be back at 6 even after scripts that failed on some rows.
    EXPECT_EQ(NumeriPerColonna, 6);
}
