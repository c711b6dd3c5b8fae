// The counting operations against a plain checker that enumerates every
// sestina position by position and applies the category rule to it.
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <type_traits>
#include <vector>

#include "core/TPronosticoSuperStar.h"
#include "core/T_GestoreListaColonne.h"
#include "printing/TVincite.h"
#include "support/LivelliAttesi.h"

namespace {

using Numeri = std::vector<int>;

TCombinazione Comb(const Numeri& n) {
    TCombinazione c(int(n.size()));
    for (size_t i = 0; i < n.size(); ++i) c.Numeri[i + 1] = int16_t(n[i]);
    return c;
}

// Six drawn numbers in places 1..6, the Jolly in 7.
TCombinazione Estrazione(const Numeri& sei, int jolly) {
    Numeri n = sei;
    n.push_back(jolly);
    return Comb(n);
}

bool In(const Numeri& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The category rule on one sestina (or shorter combination).
int CategoriaIngenua(const Numeri& s, const Numeri& sei, int jolly, bool regolaJolly) {
    int h = 0;
    for (int x : s) h += In(sei, x);
    if (regolaJolly && h == 5) {
        Numeri sette = sei;
        sette.push_back(jolly);
        int tutti = 0;
        for (int x : s) tutti += In(sette, x);
        if (tutti == 6) return 7;
    }
    return h;
}

template <typename F>
void Scelte(const Numeri& v, int k, F&& f) {
    if (k < 0 || k > int(v.size())) return;
    std::vector<int> pos(static_cast<size_t>(k));
    for (int i = 0; i < k; ++i) pos[size_t(i)] = i;
    const int n = int(v.size());
    for (;;) {
        Numeri s;
        for (int p : pos) s.push_back(v[size_t(p)]);
        f(s);
        int i = k - 1;
        while (i >= 0 && pos[size_t(i)] == n - k + i) --i;
        if (i < 0) return;
        ++pos[size_t(i)];
        for (int m = i + 1; m < k; ++m) pos[size_t(m)] = pos[size_t(m - 1)] + 1;
    }
}

TVincite ColonnaIngenua(const Numeri& col, const Numeri& sei, int jolly, bool regolaJolly = true) {
    TVincite v{};
    Scelte(col, 6, [&](const Numeri& s) { ++v[size_t(CategoriaIngenua(s, sei, jolly, regolaJolly))]; });
    return v;
}

TVincite BVSIngenua(int b, const Numeri& basi, const Numeri& varianti, const Numeri& sei, int jolly) {
    TVincite v{};
    Numeri unione = basi;
    for (int x : varianti)
        if (!In(unione, x)) unione.push_back(x);
    int presenti = 0;
    for (int x : unione) presenti += In(sei, x);
    if (presenti <= 2) return v;
    Scelte(basi, b, [&](const Numeri& sb) {
        Scelte(varianti, 6 - b, [&](const Numeri& sv) {
            Numeri c = sb;
            for (int x : sv)
                if (!In(c, x)) c.push_back(x);
            ++v[size_t(CategoriaIngenua(c, sei, jolly, true))];
        });
    });
    return v;
}

Numeri Casuali(std::mt19937& g, int quanti, int massimo, const Numeri& esclusi = {}) {
    Numeri v;
    std::uniform_int_distribution<int> d(1, massimo);
    while (int(v.size()) < quanti) {
        const int x = d(g);
        if (!In(v, x) && !In(esclusi, x)) v.push_back(x);
    }
    std::sort(v.begin(), v.end());
    return v;
}

T_Colonna Colonna(const Numeri& n) {
    T_Colonna c{};
    for (size_t i = 0; i < n.size() && i < 8; ++i) c[i] = uint8_t(n[i]);
    return c;
}

// The columns checked 8, 4 and 1 at a time so far.
std::array<int64_t, 3> ColonneAllaVolta() {
    return {ColonneSpoglioAllaVolta[0].load(), ColonneSpoglioAllaVolta[1].load(), ColonneSpoglioAllaVolta[2].load()};
}

// f(ris, risSS) for `lista` checked against `estrazione` without SuperStar at
// each width the check has: 512-bit vectors, 256-bit ones and plain code; a
// width the processor lacks or the ceiling holds back runs the one the
// ceiling's table gives, and no column is taken wider. f's third argument:
// the columns taken 8, 4 and 1 at a time.
template <typename F>
void AOgniLarghezza(const T_GestoreListaColonne& lista, const TCombinazione& estrazione, F&& f) {
    for (int alla_volta : {8, 4, 1}) {
        ColonneAllaVoltaSpoglio = alla_volta;
        const auto rimetti = qScopeGuard([] { ColonneAllaVoltaSpoglio = 8; });
        const livelli_attesi::TRiga& attesa = livelli_attesi::Atteso(livelli_attesi::Spoglio, alla_volta);
        SCOPED_TRACE(testing::Message() << alla_volta << " at a time asked under "
                                        << livelli_attesi::NomeTetto(livelli_attesi::TettoDellAmbiente()) << ": "
                                        << attesa.Nome << " expected");
        EXPECT_EQ(LarghezzaSpoglio(), attesa.Livello);
        const std::array<int64_t, 3> prima = ColonneAllaVolta();
        TVincite ris{}, risSS{};
        SpoglioColonne(lista, estrazione, nullptr, 0, 5, ris, risSS);
        std::array<int64_t, 3> prese = ColonneAllaVolta();
        for (size_t w = 0; w < 3; ++w) prese[w] -= prima[w];
        EXPECT_EQ(prese[0] + prese[1] + prese[2], lista.NumeroDiColonne());
        EXPECT_EQ(prese[0] > 0 && attesa.Livello < 8, false) << prese[0] << " columns taken 8 at a time";
        EXPECT_EQ(prese[1] > 0 && attesa.Livello < 4, false) << prese[1] << " columns taken 4 at a time";
        if constexpr (std::is_invocable_v<F, const TVincite&, const TVincite&, const std::array<int64_t, 3>&>)
            f(ris, risSS, prese);
        else
            f(ris, risSS);
    }
}

// Every column of `lunghezza` numbers out of 1..massimo.
std::vector<Numeri> TutteLeColonne(int lunghezza, int massimo) {
    Numeri pool;
    for (int x = 1; x <= massimo; ++x) pool.push_back(x);
    std::vector<Numeri> colonne;
    Scelte(pool, lunghezza, [&](const Numeri& c) { colonne.push_back(c); });
    return colonne;
}

}  // namespace

// Draws and plays from a small pool, so that every category comes out.
TEST(Vincite, ClosedFormsEqualTheEnumeratedSestine) {
    std::mt19937 g(20260101);
    for (int prova = 0; prova < 400; ++prova) {
        const Numeri draw = Casuali(g, 7, 18);
        Numeri sei(draw.begin(), draw.begin() + 6);
        const int jolly = draw[6];
        std::shuffle(sei.begin(), sei.end(), g);
        const TCombinazione e = Estrazione(sei, jolly);
        const int n = 6 + prova % 11;  // 6..16
        const Numeri col = Casuali(g, n, 20);
        SCOPED_TRACE(Comb(col).ToString().toStdString() + " / " + e.ToString().toStdString());

        TVincite v{};
        ContaVinciteColonna(Comb(col), e, v);
        EXPECT_EQ(v, ColonnaIngenua(col, sei, jolly));
        TVincite w{1, 2, 3, 4, 5, 6, 7, 8};  // counts are added to
        ContaVinciteIntegrale(Comb(col), Comb(sei), w);
        TVincite atteso = ColonnaIngenua(col, sei, jolly, false);
        for (size_t i = 0; i < 8; ++i) atteso[i] += TVincite{1, 2, 3, 4, 5, 6, 7, 8}[i];
        EXPECT_EQ(w, atteso);

        // Base and variants, disjoint and sharing numbers.
        const int b = 1 + prova % 5;
        const Numeri basi = Casuali(g, b + prova % 3, 20);
        const Numeri varianti =
                Casuali(g, 6 - b + (prova / 3) % 4, 20, prova % 2 ? basi : Numeri{});
        TVincite bv{};
        ContaVinciteBVS(b, Comb(basi), Comb(varianti), Comb(sei), jolly, bv);
        EXPECT_EQ(bv, BVSIngenua(b, basi, varianti, sei, jolly))
                << Comb(basi).ToString().toStdString() << " | " << Comb(varianti).ToString().toStdString();
    }
}

TEST(Vincite, CheckOfAListWithSuperStarEqualsThePlainLoop) {
    std::mt19937 g(7);
    for (int prova = 0; prova < 40; ++prova) {
        const Numeri draw = Casuali(g, 7, 16);
        const Numeri sei(draw.begin(), draw.begin() + 6);
        const int jolly = draw[6];
        const int lunghezza = 6 + prova % 3;
        T_GestoreListaColonne lista;
        std::vector<Numeri> colonne;
        for (int i = 0; i < 37; ++i) {
            colonne.push_back(Casuali(g, lunghezza, 18));
            lista.AggiungiColonna(Colonna(colonne.back()));
        }
        TPronosticoSuperStar ss;
        ss.UsaSuperStar = prova % 4 != 3;
        ss.Pronostico = Comb(Casuali(g, 1 + prova % 9, 90));
        ss.NumeriPerSchedina = uint8_t(1 + prova % std::max(1, int(ss.Pronostico.NumElementi)));
        const int superStar = prova % 5 == 0 ? 0 : ss.Pronostico.Numeri[1 + prova % ss.Pronostico.NumElementi];
        const int k = prova % 2 ? 2 : 5;
        SCOPED_TRACE(prova);

        TVincite ris{}, risSS{}, attesoSS{};
        SpoglioColonne(lista, Estrazione(sei, jolly), &ss, superStar, k, ris, risSS);
        TVincite atteso{};
        for (size_t p = 0; p < colonne.size(); ++p) {
            const TVincite v = ColonnaIngenua(colonne[p], sei, jolly);
            for (size_t c = 0; c < 8; ++c) atteso[c] += v[c];
            TCombinazione s;
            ss.GetNumeriSchedina(int(p) / k + 1, s);
            if (ss.UsaSuperStar && superStar != 0 && s.Contiene(superStar)) {
                const TVincite w = ColonnaIngenua(colonne[p], sei, jolly, false);
                for (size_t c = 0; c < 8; ++c) attesoSS[c] += w[c];
            }
        }
        EXPECT_EQ(ris, atteso);
        EXPECT_EQ(risSS, attesoSS);
    }
}

// Lists long enough that the counts kept eight columns at a time are emptied
// many times over: from a pool of 12 numbers every category comes out, from
// one of 30 most columns hold one drawn number; with columns of every length
// now and then among the sixes.
TEST(Vincite, CheckOfALongListEqualsThePlainLoop) {
    std::mt19937 g(11);
    for (int prova = 0; prova < 3; ++prova) {
        const int massimo = prova == 0 ? 12 : 30;
        const Numeri draw = Casuali(g, 7, massimo);
        const Numeri sei(draw.begin(), draw.begin() + 6);
        const int jolly = draw[6];
        T_GestoreListaColonne lista;
        TVincite atteso{};
        for (int i = 0; i < 20000 + 37 * prova; ++i) {
            const int lunghezza = prova == 2 && i % 1500 == 7 ? 5 + i % 4 : 6;
            const Numeri c = Casuali(g, lunghezza, massimo);
            lista.AggiungiColonna(Colonna(c));
            const TVincite v = ColonnaIngenua(c, sei, jolly);
            for (size_t k = 0; k < 8; ++k) atteso[k] += v[k];
        }
        SCOPED_TRACE(prova);
        AOgniLarghezza(lista, Estrazione(sei, jolly), [&](const TVincite& ris, const TVincite& risSS) {
            EXPECT_EQ(ris, atteso);
            EXPECT_EQ(risSS, TVincite{});
        });
    }
}

TEST(Vincite, EdgeCases) {
    const Numeri sei{3, 14, 27, 40, 55, 81};
    const int jolly = 9;
    struct Caso {
        const char* nome;
        Numeri colonna;
        TVincite atteso;
    };
    const Caso casi[] = {
            {"five and the Jolly", {3, 9, 14, 27, 40, 55}, {0, 0, 0, 0, 0, 0, 0, 1}},
            {"five without the Jolly", {3, 10, 14, 27, 40, 55}, {0, 0, 0, 0, 0, 1, 0, 0}},
            {"seven with the six", {3, 14, 27, 40, 55, 81, 90}, {0, 0, 0, 0, 0, 6, 1, 0}},
            {"seven with the six and the Jolly", {3, 9, 14, 27, 40, 55, 81}, {0, 0, 0, 0, 0, 0, 1, 6}},
            {"shorter than six", {3, 14, 27, 40, 55}, {}},
            {"ninety numbers", [] { Numeri v; for (int i = 1; i <= 90; ++i) v.push_back(i); return v; }(),
             {Binomiale(84, 6), 6 * Binomiale(84, 5), 15 * Binomiale(84, 4), 20 * Binomiale(84, 3),
              15 * Binomiale(84, 2), 6 * 84 - 6, 1, 6}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TVincite v{};
        ContaVinciteColonna(Comb(c.colonna), Estrazione(sei, jolly), v);
        EXPECT_EQ(v, c.atteso);
    }
    // Two drawn numbers in bases and variants together: not even the zeros count.
    TVincite bv{};
    ContaVinciteBVS(2, Comb({3, 14, 60}), Comb({61, 62, 63, 64, 65}), Comb(sei), jolly, bv);
    EXPECT_EQ(bv, TVincite{});
    // SuperStar counts leave out the Jolly: five and the Jolly count as five.
    T_GestoreListaColonne lista;
    lista.AggiungiColonna(Colonna({3, 9, 14, 27, 40, 55}));
    lista.AggiungiColonna(Colonna({1, 2, 4, 5, 6, 7}));
    lista.AggiungiColonna(Colonna({3, 14, 27, 40, 55, 81}));
    TPronosticoSuperStar ss;
    ss.UsaSuperStar = true;
    ss.Pronostico = Comb({10, 20});
    ss.NumeriPerSchedina = 1;
    TVincite ris{}, risSS{};
    // Slip 1 (columns 1 and 2) plays 10, slip 2 (column 3) plays 20.
    SpoglioColonne(lista, Estrazione(sei, jolly), &ss, 10, 2, ris, risSS);
    EXPECT_EQ(ris, (TVincite{1, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(risSS, (TVincite{1, 0, 0, 0, 0, 1, 0, 0}));
    // With five columns a slip all three are on slip 1; a SuperStar of 0 counts nothing.
    risSS = {};
    SpoglioColonne(lista, Estrazione(sei, jolly), &ss, 10, 5, ris, risSS);
    EXPECT_EQ(risSS, (TVincite{1, 0, 0, 0, 0, 1, 1, 0}));
    risSS = {};
    SpoglioColonne(lista, Estrazione(sei, jolly), &ss, 0, 5, ris, risSS);
    EXPECT_EQ(risSS, TVincite{});
}

TEST(Vincite, WholeColumnsAreClassifiedUnsplit) {
    const uint8_t sei[6] = {3, 14, 27, 40, 55, 81};
    T_GestoreListaColonne lista;
    for (const Numeri& n : std::vector<Numeri>{{3, 14, 27, 40, 55, 81, 90},
                                               {3, 9, 14, 27, 40, 55, 70},
                                               {3, 14, 27, 40, 55},
                                               {1, 2, 3, 4, 5, 6, 7, 8},
                                               {14, 27, 40, 41, 42, 43}})
        lista.AggiungiColonna(Colonna(n));
    TVincite v{};
    ContaVinciteColonneIntere(lista, sei, 9, v);
    EXPECT_EQ(v, (TVincite{0, 1, 0, 1, 0, 0, 1, 1}));
    // A draw holding an empty place stays legal: 0 matches nothing.
    const uint8_t conZero[6] = {0, 14, 27, 40, 55, 81};
    v = {};
    ContaVinciteColonneIntere(lista, conZero, 9, v);
    EXPECT_EQ(v, (TVincite{1, 0, 0, 1, 1, 1, 0, 0}));
}

// A long list checked at once gives what its columns give one by one (a list
// of one column is read place by place): columns of every length, places
// after the first empty one, numbers of 128 and above, the Jolly.
TEST(SpoglioColonne, ListaIntereComeUnaColonnaAllaVolta) {
    std::mt19937 g(7);
    T_GestoreListaColonne lista;
    std::vector<T_Colonna> colonne;
    const Numeri sei = {3, 17, 29, 44, 61, 88};
    for (int i = 0; i < 4099; ++i) {
        T_Colonna c{};
        const int lunghezza = i % 5 == 0 ? int(g() % 9) : 6 + int(g() % 3);
        for (int p = 0; p < lunghezza; ++p) {
            const int r = int(g() % 10);
            c[size_t(p)] = uint8_t(r < 4 ? sei[size_t(g() % 6)] : r == 4 ? 50 : r == 5 ? 128 + g() % 128 : 1 + g() % 90);
        }
        if (i % 7 == 0 && lunghezza < 7) c[7] = uint8_t(1 + g() % 90);  // after the first empty place
        colonne.push_back(c);
        ASSERT_TRUE(lista.AggiungiColonna(c));
    }
    TVincite attese{}, attese2{};
    for (const T_Colonna& c : colonne) {
        T_GestoreListaColonne una;
        ASSERT_TRUE(una.AggiungiColonna(c));
        SpoglioColonne(una, Estrazione(sei, 50), nullptr, 0, 5, attese, attese2);
    }
    AOgniLarghezza(lista, Estrazione(sei, 50), [&](const TVincite& ris, const TVincite&) {
        EXPECT_EQ(ris, attese);
        EXPECT_GT(ris[6] + ris[5] + ris[7], 0);
    });
}

// Columns of six against a draw: at each width asked, the columns are taken
// at the width the ceiling's table gives for this processor, all but the
// last few of a list that is no multiple of it.
TEST(SpoglioColonne, EachWidthAskedTakesTheCeilingsOwn) {
    T_GestoreListaColonne lista;
    for (const Numeri& col : TutteLeColonne(6, 11)) lista.AggiungiColonna(Colonna(col));
    ASSERT_EQ(lista.NumeroDiColonne(), 462);
    AOgniLarghezza(lista, Estrazione({1, 3, 5, 7, 9, 11}, 2),
                   [](const TVincite& ris, const TVincite&, const std::array<int64_t, 3>& prese) {
                       EXPECT_EQ(ris[6], 1);
                       const int larghezza = LarghezzaSpoglio();
                       const int64_t attese = larghezza == 1 ? 462 : 462 / larghezza * larghezza;
                       EXPECT_EQ(prese[larghezza == 8 ? 0 : larghezza == 4 ? 1 : 2], attese);
                   });
}

// Draws as the check window gives them: a box left "*" or an empty draw
// place is 0 (also twice), a typed 99 is no number of a column, a Jolly "*"
// is 0. Columns of six leave their last two places 0 as well, so a 0 of the
// draw must match nothing at any width.
TEST(SpoglioColonne, DrawsWithEmptyPlacesAtEveryWidth) {
    const Numeri sestine[] = {{1, 2, 3, 4, 5, 6}, {0, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 99},
                              {1, 2, 0, 0, 5, 6}, {0, 0, 0, 0, 0, 0}};
    for (int lunghezza : {5, 6, 7, 8}) {
        const std::vector<Numeri> colonne = TutteLeColonne(lunghezza, 12);
        T_GestoreListaColonne lista;
        for (const Numeri& c : colonne) lista.AggiungiColonna(Colonna(c));
        for (const Numeri& sei : sestine)
            for (int jolly : {7, 0, 99}) {
                SCOPED_TRACE(testing::Message() << lunghezza << " numbers, draw "
                                                << Comb(sei).ToString().toStdString() << " Jolly " << jolly);
                TVincite atteso{};
                for (const Numeri& c : colonne) {
                    const TVincite v = ColonnaIngenua(c, sei, jolly);
                    for (size_t k = 0; k < 8; ++k) atteso[k] += v[k];
                }
                AOgniLarghezza(lista, Estrazione(sei, jolly),
                               [&](const TVincite& ris, const TVincite&) { EXPECT_EQ(ris, atteso); });
            }
    }
}

// The vector code keeps the columns of one category in one byte per lane:
// 3,003 columns of six all in category 0 give every lane more than a byte
// holds, four or eight at a time, unless the bytes are emptied in time. Once
// with the Jolly held by no column, once by all of them.
TEST(SpoglioColonne, ByteCountsAreEmptiedBeforeTheyOverflow) {
    struct Caso {
        const char* nome;
        int massimo;
        int tenuto;  // a number every column holds, 0 for none
        int jolly;
    };
    const Caso casi[] = {{"no drawn number, no Jolly", 14, 0, 26}, {"no drawn number, the Jolly", 16, 1, 1}};
    const Numeri sei{20, 21, 22, 23, 24, 25};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        T_GestoreListaColonne lista;
        for (const Numeri& col : TutteLeColonne(6, c.massimo))
            if (c.tenuto == 0 || In(col, c.tenuto)) lista.AggiungiColonna(Colonna(col));
        ASSERT_EQ(lista.NumeroDiColonne(), 3003);
        AOgniLarghezza(lista, Estrazione(sei, c.jolly), [](const TVincite& ris, const TVincite&) {
            EXPECT_EQ(ris, (TVincite{3003, 0, 0, 0, 0, 0, 0, 0}));
        });
    }
}
