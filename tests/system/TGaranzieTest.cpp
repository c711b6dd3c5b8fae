/*
 * Checks the guarantee percentages of TGaranzie against an independent recount on small systems.
 * EsitoBruto sets one combination against every column, Bruto repeats that for the K-number
 * subsets of a forecast and tallies equal outcomes, and ConfrontaLista walks that tally and the
 * computed list in step. Further tests fix what a run leaves behind after file input, load or
 * format errors and a cancel, how it reports progress, and how the results become text rows.
 * Random systems take fixed seeds, so a failing case can be run again.
 */
#include "system/TGaranzie.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>
#include <map>
#include <random>

#include "core/Colonne.h"
#include "core/Numerici.h"
#include "core/TProgresso.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "support/TestSupport.h"

namespace {

using Chiave = std::array<int32_t, 4>;  // columns hitting L, L-1, L-2, L-3
using Esiti = std::map<Chiave, int64_t>;

// Cells not given stay 0, so a column of six ends in two zeros, the same padding that
// ScriviColonne puts in the files.
T_Colonna Col(std::initializer_list<int> n) {
    T_Colonna c{};
    int i = 0;
    for (int x : n) c[size_t(i++)] = uint8_t(x);
    return c;
}

// Random distinct columns of L numbers taken from `numeri`.
void ColonneCasuali(T_GestoreListaColonne& l, const std::vector<int>& numeri, int L, int quante, unsigned seme) {
    // Seeding here, not once for the whole program, makes each system depend on its own arguments
    // and not on the order of the tests.
    std::mt19937 g(seme);
    for (int k = 0; k < quante; ++k) {
        std::vector<int> v = numeri;
        std::shuffle(v.begin(), v.end(), g);
        // Keeping the first L of a shuffled list cannot repeat a number as long as `numeri` has no
        // duplicates. It needs at least L entries, since resize would fill a shorter list with
        // zeros.
        v.resize(size_t(L));
        std::sort(v.begin(), v.end());
        T_Colonna c{};
        for (int i = 0; i < L; ++i) c[size_t(i)] = uint8_t(v[size_t(i)]);
        l.AggiungiColonna(c);
    }
}

// The outcome of one combination by comparing it with every column.
bool EsitoBruto(const T_GestoreListaColonne& l, const T_Colonna& c, int L, Chiave& k) {
    // Indexed by the numbers in common, 0 to 8, hence nine counters.
    std::array<int32_t, 9> t{};
    for (const T_Colonna& x : l) ++t[size_t(NumeriComuniMaschere(MascheraColonna(x, L), MascheraColonna(c, L)))];
    bool qualcuno = false;
    for (int j = 0; j < 4; ++j) {
        // With L = 6 the key takes t[6], t[5], t[4], t[3] in that order; columns with fewer hits
        // leave no trace in it.
        k[size_t(j)] = t[size_t(L - j)];
        qualcuno |= k[size_t(j)] != 0;
    }
    // False means that no column reaches L-3 hits; the callers then leave the combination out of
    // the tally.
    return qualcuno;
}

// Every K-subset of the forecast, compared one by one.
Esiti Bruto(const T_GestoreListaColonne& l, std::vector<int> pro, int K, int L, int64_t& confronti,
            const std::function<bool(const T_Colonna&)>& test = {}) {
    // Bits are read from low to high below, so sorting first makes each combination ascending.
    // Conditions that look at c[0] as the smallest number depend on it.
    std::sort(pro.begin(), pro.end());
    Esiti e;
    confronti = 0;
    const int n = int(pro.size());
    // Every bit pattern of n numbers is tried, 4096 for n = 12, and those with K bits set are
    // kept. This suits small forecasts only, and n has to stay below 32 for the shift.
    for (uint32_t m = 0; m < (1u << n); ++m) {
        if (std::popcount(m) != K) continue;
        T_Colonna c{};
        int i = 0;
        for (int b = 0; b < n; ++b)
            if (m >> b & 1) c[size_t(i++)] = uint8_t(pro[size_t(b)]);
        if (test && !test(c)) continue;
        // Counted before the outcome is known: combinations without an outcome belong to the
        // denominator of the percentages, while those refused by the test do not.
        ++confronti;
        Chiave k;
        if (EsitoBruto(l, c, L, k)) ++e[k];
    }
    // The map keeps its keys in ascending order, compared from L hits down to L-3, and
    // ConfrontaLista relies on that order.
    return e;
}

// The list must have the map's order as well as its contents, because entries are paired by
// position. The size assertion comes first since it leaves the function before lista[i++] could
// run past the end.
void ConfrontaLista(const std::vector<T_Vincita>& lista, const Esiti& atteso, int64_t confronti, int L) {
    ASSERT_EQ(lista.size(), atteso.size());
    size_t i = 0;
    for (const auto& [k, volte] : atteso) {
        SCOPED_TRACE(i);
        const T_Vincita& v = lista[i++];
        // TipoVincita holds the count for h hits in cell h-1: with L = 6, j = 0 reads cell 5 (six
        // hits) and j = 3 reads cell 2 (three hits).
        for (int j = 0; j < 4; ++j) EXPECT_EQ(v.TipoVincita[size_t(L - j - 1)], k[size_t(j)]);
        // Cells for 1 to L-4 hits must stay 0, which for L = 6 means cells 0 and 1.
        for (int j = 0; j < L - 4; ++j) EXPECT_EQ(v.TipoVincita[size_t(j)], 0);
        // Perc is a fraction of 1, not a value out of 100.
        EXPECT_DOUBLE_EQ(v.Perc, double(volte) / double(confronti));
    }
}

std::vector<int> Da1A(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

TCombinazione Comb(const std::vector<int>& v) {
    TCombinazione c;
    // Numeri is filled from index 1, so the count is raised before the write and afterwards is
    // also the index of the last number.
    for (int x : v) c.Numeri[++c.NumElementi] = int16_t(x);
    return c;
}

void ScriviColonne(const QString& nome, const std::vector<T_Colonna>& colonne) {
    QByteArray b;
    // A column goes to disk as its 8 raw bytes, with no header or separator, whatever its length.
    for (const T_Colonna& c : colonne) b.append(reinterpret_cast<const char*>(c.data()), 8);
    ASSERT_TRUE(testsupport::ScriviFile(nome, b));
}

// Records what a run reports and can cancel it at a repeatable point, counted in calls to
// ElaboraEventi and not in time.
class TProgressoProva : public TProgresso {
public:
    void Inizializza(int) override {}
    void Aggiorna(int v) override { valori.push_back(v); }
    void ImpostaStato(const QString& s) override { stati.push_back(s); }
    // With annullaDopo = 5 the cancel shows from the sixth ElaboraEventi on; the default of -1
    // never cancels.
    bool Annullato() const override { return annullaDopo >= 0 && eventi > annullaDopo; }
    void ElaboraEventi() override { ++eventi; }
    std::vector<int> valori;
    QStringList stati;
    int eventi = 0, annullaDopo = -1;
};

}  // namespace

TEST(TGaranzie, TabelleComeIlConfrontoUnoAUno) {
    struct Caso {
        int n, L, colonne;
        unsigned seme;
    };
    // The cases cover the three lengths 6, 7 and 8, and the last one is a system of a single
    // column.
    const Caso casi[] = {{9, 6, 12, 1}, {11, 6, 30, 2}, {10, 7, 15, 3}, {12, 8, 10, 4}, {8, 6, 1, 5}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.n * 100 + c.L);
        // Forecast numbers spread over both halves of the masks.
        std::vector<int> pro;
        // 37 and 90 share no factor, so the numbers cannot repeat for n up to 90: 1, 38, 75, 22,
        // 59, 6 and so on.
        for (int i = 0; i < c.n; ++i) pro.push_back(1 + (i * 37) % 90);
        T_GestoreListaColonne sistema, matrice;
        ColonneCasuali(sistema, pro, c.L, c.colonne, c.seme);
        TOpzioniGaranzie o;
        o.Lunghezza = c.L;
        o.ColonneSistema = &sistema;
        o.Pronostico = Comb(pro);
        // The position is the number of errors allowed, so all four passes run, on combinations of
        // L, L-1, L-2 and L-3 numbers.
        o.Errori = {true, true, true, true};
        TGaranzie g;
        ASSERT_TRUE(g.CalcolaGaranzie(o, matrice, nullptr));
        EXPECT_EQ(g.ColonneEsaminate, nullptr);
        EXPECT_EQ(sistema.NumeroDiColonne(), c.colonne);  // a view: the system keeps its columns
        for (int e = 0; e <= 3; ++e) {
            SCOPED_TRACE(e);
            int64_t confronti = 0;
            const Esiti atteso = Bruto(sistema, pro, c.L - e, c.L, confronti);
            // Each pass leaves its result in the list named by the size of its combinations: for L
            // = 6 and e = 2 that is Lista(4).
            ConfrontaLista(g.Lista(c.L - e), atteso, confronti, c.L);
        }
        // After several passes these fields describe the last one, with three errors. For n = 9
        // and L = 6 that means combinations of 3 numbers, 84 in total.
        EXPECT_EQ(g.EstrattiGaranzie, c.L - 3);
        EXPECT_EQ(g.TotaleGaranzie, CoefficienteBinomiale(c.n, c.L - 3));
    }
}

TEST(TGaranzie, PronosticoDiLNumeriUnSoloEsitoAlCento) {
    T_GestoreListaColonne sistema, matrice;
    sistema.AggiungiColonna(Col({1, 2, 3, 4, 5, 6}));
    sistema.AggiungiColonna(Col({1, 2, 3, 4, 5, 7}));
    sistema.AggiungiColonna(Col({1, 2, 3, 4, 8, 9}));
    sistema.AggiungiColonna(Col({1, 2, 3, 10, 11, 12}));
    sistema.AggiungiColonna(Col({20, 21, 22, 23, 24, 25}));
    TOpzioniGaranzie o;
    o.ColonneSistema = &sistema;
    // Given in descending order on purpose: the result must not depend on how the forecast is
    // sorted.
    o.Pronostico = Comb({6, 5, 4, 3, 2, 1});
    TGaranzie g;
    ASSERT_TRUE(g.CalcolaGaranzie(o, matrice, nullptr));
    ASSERT_EQ(g.Lista(6).size(), 1u);
    const T_Vincita& v = g.Lista(6)[0];
    // The five columns share 6, 5, 4, 3 and 0 numbers with the forecast, so cells 5 down to 2 hold
    // 1 each and the last column counts nowhere.
    EXPECT_EQ(v.TipoVincita, (T_ElencoVincite{0, 0, 1, 1, 1, 1, 0, 0}));
    EXPECT_DOUBLE_EQ(v.Perc, 1.0);
    EXPECT_EQ(g.ConfrontiGaranzie, 1);
    // Errori was left at its default, which asks only for the pass without errors.
    for (int k = 3; k <= 5; ++k) EXPECT_TRUE(g.Lista(k).empty());
}

TEST(TGaranzie, CondizioniSoloSulleCombinazioniAccettate) {
    const std::vector<int> pro = Da1A(10);
    T_GestoreListaColonne sistema, matrice;
    ColonneCasuali(sistema, pro, 6, 20, 9);
    // Looking at c[0] is enough because the numbers are ascending, so a 1 can only come first.
    auto test = [](const T_Colonna& c) { return c[0] != 1; };  // refuses every combination with 1
    TOpzioniGaranzie o;
    o.ColonneSistema = &sistema;
    o.Pronostico = Comb(pro);
    o.TestColonna = test;
    TGaranzie g;
    ASSERT_TRUE(g.CalcolaGaranzie(o, matrice, nullptr));
    int64_t confronti = 0;
    const Esiti atteso = Bruto(sistema, pro, 6, 6, confronti, test);
    EXPECT_EQ(confronti, CoefficienteBinomiale(9, 6));
    EXPECT_EQ(g.ConfrontiGaranzie, confronti);
    // All 210 combinations are delivered, but only the 84 without the number 1 are compared, and
    // the percentages are shares of those 84.
    EXPECT_EQ(g.CombinazioniConsegnate, CoefficienteBinomiale(10, 6));
    ConfrontaLista(g.Lista(6), atteso, confronti, 6);
}

TEST(TGaranzie, CombinazioniSenzaEsitoContanoNeiConfronti) {
    T_GestoreListaColonne sistema, matrice;
    sistema.AggiungiColonna(Col({1, 2, 3, 4, 5, 6}));
    TOpzioniGaranzie o;
    o.ColonneSistema = &sistema;
    o.Pronostico = Comb(Da1A(12));
    TGaranzie g;
    ASSERT_TRUE(g.CalcolaGaranzie(o, matrice, nullptr));
    double totale = 0;
    for (const T_Vincita& v : g.Lista(6)) totale += v.Perc;
    EXPECT_EQ(g.ConfrontiGaranzie, 924);
    // Of the 924 combinations, 1 + 36 + 225 = 262 share 0, 1 or 2 numbers with the column, so the
    // shares add up to 662/924, about 0.716.
    EXPECT_LT(totale, 1.0);  // combinations sharing under 3 numbers with 1..6 have no outcome
    const auto righe = RigheGaranzie(g.Lista(6), 6, true);
    EXPECT_NE(righe.back()[4], "Tot. " + TestoPercentuale(100));
}

TEST(TGaranzie, FileEsaminatiEFileDiConfronto) {
    TRegistroMessaggi msg;
    const QString cartella = testsupport::NuovaCartella();
    const std::vector<T_Colonna> esaminate = {Col({1, 2, 3, 4, 5, 6}), Col({4, 5, 6, 7, 8, 9}),
                                              Col({10, 11, 12, 13, 14, 15})};
    const std::vector<T_Colonna> confronto = {Col({1, 2, 3, 4, 5, 6}), Col({1, 2, 3, 7, 8, 9}),
                                              Col({4, 5, 6, 7, 8, 9}), Col({30, 31, 32, 33, 34, 35}),
                                              Col({1, 2, 3, 4, 5, 6})};
    ScriviColonne(cartella + "/e.Cmb", esaminate);
    ScriviColonne(cartella + "/c.Cmb", confronto);
    T_GestoreListaColonne matrice, sistema;
    // Used by the recount alone; the options never point to it, so the run has to take its columns
    // from the file.
    for (const T_Colonna& c : esaminate) sistema.AggiungiColonna(c);
    TOpzioniGaranzie o;
    o.InMemoria = false;
    o.FileEsaminate = cartella + "/e.Cmb";
    o.ConfrontoDaFile = true;
    o.FileConfronto = cartella + "/c.Cmb";
    TGaranzie g;
    ASSERT_TRUE(g.CalcolaGaranzie(o, matrice, nullptr));
    EXPECT_TRUE(matrice.Vuota());  // the file's columns are dropped afterwards
    EXPECT_EQ(g.TotaleGaranzie, 5);
    EXPECT_EQ(g.ConfrontiGaranzie, 5);
    // Worked by hand: the two copies of 1..6 and 4..9 each give one six and one three, a share of
    // 3/5; 1 2 3 7 8 9 gives two threes, 1/5; 30..35 gives nothing. The repeated column counts
    // twice.
    Esiti atteso;
    for (const T_Colonna& c : confronto) {
        Chiave k;
        if (EsitoBruto(sistema, c, 6, k)) ++atteso[k];
    }
    ConfrontaLista(g.Lista(6), atteso, 5, 6);
    EXPECT_TRUE(msg.Messaggi.isEmpty());
}

TEST(TGaranzie, ErroriDiCaricamentoEFormato) {
    const QString cartella = testsupport::NuovaCartella();
    ScriviColonne(cartella + "/sette.Cmb", {Col({1, 2, 3, 4, 5, 6, 7})});
    ScriviColonne(cartella + "/sei.Cmb", {Col({1, 2, 3, 4, 5, 6})});
    struct Caso {
        const char* nome;
        bool inMemoria;
        QString esaminate;
        bool daFile;
        QString confronto;
        QString messaggio;
    };
    const Caso casi[] = {
        {"esaminate mancanti", false, cartella + "/no.Cmb", false, {}, MessaggioFileNonCaricato},
        {"confronto mancante", true, {}, true, cartella + "/no.Cmb", MessaggioFileNonCaricato},
        {"confronto di sette", true, {}, true, cartella + "/sette.Cmb", QString::fromUtf8(MessaggioFormatoIncompatibile)},
        {"esaminate di sette, 0 errori", false, cartella + "/sette.Cmb", false, {},
         QString::fromUtf8(MessaggioFormatoIncompatibile)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TRegistroMessaggi msg;
        T_GestoreListaColonne sistema, matrice;
        sistema.AggiungiColonna(Col({1, 2, 3, 4, 5, 6}));
        TGaranzie g;
        // A leftover result is planted first, so the empty lists below show that a failed run
        // clears what an earlier one left.
        g.Lista(6).push_back(T_Vincita{});
        TOpzioniGaranzie o;
        o.ColonneSistema = &sistema;
        o.InMemoria = c.inMemoria;
        o.FileEsaminate = c.esaminate;
        o.ConfrontoDaFile = c.daFile;
        o.FileConfronto = c.confronto;
        o.Pronostico = Comb(Da1A(8));
        EXPECT_FALSE(g.CalcolaGaranzie(o, matrice, nullptr));
        // Exactly one message for each failure, hence a new register in every case.
        EXPECT_EQ(msg.Testi(), QStringList{c.messaggio});
        for (int k = 3; k <= 8; ++k) EXPECT_TRUE(g.Lista(k).empty());
        EXPECT_TRUE(matrice.Vuota());
        EXPECT_EQ(g.ColonneEsaminate, nullptr);
        EXPECT_EQ(sistema.NumeroDiColonne(), 1);
    }
}

TEST(TGaranzie, InterruzioneSvuotaLeListe) {
    T_GestoreListaColonne sistema, matrice;
    ColonneCasuali(sistema, Da1A(20), 6, 50, 3);
    TOpzioniGaranzie o;
    o.ColonneSistema = &sistema;
    o.Pronostico = Comb(Da1A(20));
    o.Errori = {true, true, false, false};
    TProgressoProva p;
    // The run stops at the sixth ElaboraEventi, with 38760 combinations of six to go through in
    // the first pass alone.
    p.annullaDopo = 5;
    TGaranzie g;
    EXPECT_FALSE(g.CalcolaGaranzie(o, matrice, &p));
    // Partial percentages would look like valid ones, so a cancel must leave every list empty,
    // that of the interrupted pass included.
    for (int k = 3; k <= 8; ++k) EXPECT_TRUE(g.Lista(k).empty());
    EXPECT_EQ(p.stati.first(), "Calcolo Percentuali senza errori sul pronostico");
}

TEST(TGaranzie, BarraAvanzaPerGradini) {
    T_GestoreListaColonne sistema, matrice;
    ColonneCasuali(sistema, Da1A(16), 6, 10, 4);
    TOpzioniGaranzie o;
    o.ColonneSistema = &sistema;
    o.Pronostico = Comb(Da1A(16));
    // Only the passes with one and three errors run, which fill Lista(5) and Lista(3). The state
    // texts follow the same order and end with an empty one.
    o.Errori = {false, true, false, true};
    TProgressoProva p;
    TGaranzie g;
    ASSERT_TRUE(g.CalcolaGaranzie(o, matrice, &p));
    EXPECT_EQ(p.stati, (QStringList{"Calcolo Percentuali con un errore sul pronostico",
                                    "Calcolo Percentuali con tre errori sul pronostico", ""}));
    // Within a pass the bar only moves by more than 2 until it reaches 99.
    for (size_t i = 1; i < p.valori.size(); ++i) {
        // Zeros are skipped because the bar may start again from 0 between passes, and equal
        // values because they are no advance.
        if (p.valori[i] != 0 && p.valori[i - 1] != 0 && p.valori[i] < 99 && p.valori[i] > p.valori[i - 1]) {
            EXPECT_GT(p.valori[i] - p.valori[i - 1], 2);
        }
    }
    EXPECT_EQ(p.valori.back(), 100);
    EXPECT_TRUE(g.Lista(6).empty());
    EXPECT_FALSE(g.Lista(5).empty());
    EXPECT_FALSE(g.Lista(3).empty());
}

TEST(TGaranzie, TestoPercentuale) {
    const QString v = QLocale().decimalPoint();
    struct Caso {
        double x;
        const char* atteso;
    };
    // The text is padded on the left to seven characters with three decimals. The expected strings
    // use a comma, replaced by the decimal sign of the current locale so that the test holds under
    // any.
    const Caso casi[] = {{5.5, "  5,500"}, {0, "  0,000"}, {100, "100,000"}, {12.3456, " 12,346"}, {0.05, "  0,050"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(TestoPercentuale(c.x), QString(c.atteso).replace(',', v));
    }
}

TEST(TGaranzie, IntestazioniPerLunghezza) {
    EXPECT_EQ(IntestazioneGaranzie(0, 6), " Sei");
    EXPECT_EQ(IntestazioneGaranzie(3, 6), " Tre");
    // Lengths other than six show the number of hits as a digit: column i stands for L-i, so
    // column 2 of length 8 is 6. Column 4 is the percentage for each length.
    EXPECT_EQ(IntestazioneGaranzie(0, 7), " 7");
    EXPECT_EQ(IntestazioneGaranzie(2, 8), "   6");
    EXPECT_EQ(IntestazioneGaranzie(4, 8), "  Perc %");
}

TEST(TGaranzie, RigheRaggruppateESeparate) {
    auto V = [](int c6, int c5, int c4, int c3, double p) {
        T_Vincita v;
        // The arguments run from six hits down to three, the cells from low to high, hence the
        // reversed order.
        v.TipoVincita = {0, 0, c3, c4, c5, c6, 0, 0};
        v.Perc = p;
        return v;
    };
    // The first two entries differ only in their threes, 3 and 5. Grouping joins them as "3-5"
    // with 25 + 25 = 50; the third differs in its sixes and starts a new group.
    const std::vector<T_Vincita> lista = {V(0, 1, 2, 3, 0.25), V(0, 1, 2, 5, 0.25), V(1, 0, 0, 1, 0.5)};
    const auto P = [](double x) { return TestoPercentuale(x); };
    using R = TRigaGaranzie;
    const std::vector<R> raggr = {{"   0", "   1", "   2", "3-5", "Tot. " + P(50)},
                                  {"   1", "   0", "   0", "   1", "Tot. " + P(50)},
                                  R{},
                                  {"", "", "", "", "Tot. " + P(100)}};
    EXPECT_EQ(RigheGaranzie(lista, 6, true), raggr);
    const std::vector<R> separate = {{" 0", "   1", "   2", "   3", "     " + P(25)},
                                     {" 0", "   1", "   2", "   5", "     " + P(25)},
                                     {"-------", "-------", "-------", "-------", "Tot. " + P(50)},
                                     {" 1", "   0", "   0", "   1", "     " + P(50)},
                                     {"-------", "-------", "-------", "-------", "Tot. " + P(50)},
                                     R{},
                                     {"", "", "", "", "Tot. " + P(100)}};
    EXPECT_EQ(RigheGaranzie(lista, 6, false), separate);
    // One group without grouping: no separator at all.
    const std::vector<T_Vincita> uno = {lista[0], lista[1]};
    const auto righe = RigheGaranzie(uno, 6, false);
    // Two entries, the empty row and the total: with a single group its subtotal would only repeat
    // the total.
    ASSERT_EQ(righe.size(), 4u);
    EXPECT_EQ(righe[2], R{});
    EXPECT_TRUE(RigheGaranzie({}, 6, true).empty());
}
