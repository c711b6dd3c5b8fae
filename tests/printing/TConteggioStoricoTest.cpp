// The historical check against a plain loop over the draws, threaded and not.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <random>

#include "support/LivelliAttesi.h"
#include "support/TestSupport.h"
#include "core/ArchivioDiProva.h"
#include "core/TClasseDiEstrazioni.h"
#include "core/TProgresso.h"
#include "core/T_GestoreListaColonne.h"
#include "printing/SupportoSpoglio.h"
#include "printing/TConteggioStorico.h"

using namespace supporto_spoglio;

namespace {

// Category of a whole column, by looking at each of its numbers.
int CategoriaIngenua(const T_Colonna& c, const TEstrazione& e) {
    int n = 0, h = 0;
    bool jolly = false;
    for (int i = 0; i < 8 && c[size_t(i)]; ++i, ++n) {
        for (int k = 0; k < 6; ++k) h += c[size_t(i)] == e.Comb[size_t(k)];
        jolly = jolly || c[size_t(i)] == e.NumCompl;
    }
    if (n < 6) return -1;
    return h == 5 && jolly ? 7 : h;
}

void VerificaControCicloSemplice(const std::vector<TEstrazione>& estrazioni, const T_GestoreListaColonne& lista,
                                 const TConteggioStorico& s) {
    ASSERT_EQ(s.ConcorsiUtili(), int(estrazioni.size()));
    std::array<T_FreqRit, 8> f{};
    for (size_t r = 0; r < estrazioni.size(); ++r) {
        TVincite conta{};
        for (const T_Colonna& c : lista) {
            const int k = CategoriaIngenua(c, estrazioni[r]);
            if (k >= 0) ++conta[size_t(k)];
        }
        ASSERT_EQ(s.Righe[r].Conteggi, conta) << r;
        for (size_t k = 0; k < 8; ++k) {
            f[k].Frequenza += conta[k];
            f[k].RitardoAttuale = conta[k] ? 0 : f[k].RitardoAttuale + 1;
            f[k].RitardoMassimo = std::max(f[k].RitardoMassimo, f[k].RitardoAttuale);
        }
    }
    for (size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.FreqRit[k].Frequenza, f[k].Frequenza);
        EXPECT_EQ(s.FreqRit[k].RitardoAttuale, f[k].RitardoAttuale);
        EXPECT_EQ(s.FreqRit[k].RitardoMassimo, f[k].RitardoMassimo);
    }
}

class TProgressoAnnulla : public TProgresso {
public:
    int Valore = 0;
    int AnnullaDopo = 0;
    void Inizializza(int) override {}
    void Aggiorna(int v) override { Valore = v; }
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return Valore >= AnnullaDopo; }
};

TEstrazione Estrazione(int giorno, const std::vector<int>& sei, int jolly) {
    TEstrazione e(TEstrazione::SenzaData{});
    e.Data = QDate(2000, 1, 1).addDays(giorno);
    uint8_t n[6];
    for (size_t i = 0; i < 6; ++i) n[i] = uint8_t(sei[i]);
    e.ImpostaNumeri(n);
    e.NumCompl = uint8_t(jolly);
    return e;
}

// quanti distinct numbers out of 1..massimo, in random order.
std::vector<int> Distinti(std::mt19937& g, int quanti, int massimo) {
    std::vector<int> v;
    std::uniform_int_distribution<int> d(1, massimo);
    while (int(v.size()) < quanti)
        if (const int x = d(g); std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
    return v;
}

// Columns of random lengths da..a out of 1..massimo, sorted.
void ColonneCasuali(std::mt19937& g, int quante, int da, int a, int massimo, std::vector<T_Colonna>& lista) {
    for (int i = 0; i < quante; ++i) {
        std::vector<int> n = Distinti(g, da + i % (a - da + 1), massimo);
        std::sort(n.begin(), n.end());
        T_Colonna c{};
        for (size_t k = 0; k < n.size(); ++k) c[k] = uint8_t(n[k]);
        lista.push_back(c);
    }
}

std::vector<TEstrazione> EstrazioniCasuali(std::mt19937& g, int quante, int massimo) {
    std::vector<TEstrazione> v;
    for (int i = 0; i < quante; ++i) {
        const std::vector<int> n = Distinti(g, 7, massimo);
        v.push_back(Estrazione(i, n, n[6]));
    }
    return v;
}

struct TCasoStorico {
    std::string Nome;
    std::vector<T_Colonna> Colonne;
    std::vector<TEstrazione> Estrazioni;
};

// Lists and archives that reach the ends of the count: no column, column
// counts around the vector width and the block, columns with empty places,
// the same category over more columns than a counter field holds, an odd
// number of draws and more draws than a chunk.
const std::vector<TCasoStorico>& CasiStorici() {
    static const std::vector<TCasoStorico> casi = [] {
        std::vector<TCasoStorico> v;
        std::mt19937 g(64);
        const std::vector<TEstrazione> tre = {Estrazione(0, {1, 2, 3, 4, 5, 7}, 6),
                                              Estrazione(1, {60, 63, 64, 65, 88, 90}, 89),
                                              Estrazione(2, {1, 2, 3, 4, 5, 6}, 8)};
        v.push_back({"no column", {}, tre});
        TCasoStorico uno{"one column", {}, {tre[0]}};
        uno.Colonne.push_back(Colonna({1, 2, 3, 4, 5, 6}));
        v.push_back(std::move(uno));
        const auto colonneVuote = [] {
            return std::vector<T_Colonna>{Colonna({1, 2, 3, 4, 5, 6}),         Colonna({1, 2, 3, 4, 5, 6, 7}),
                                          Colonna({1, 2, 3, 4, 5, 6, 7, 8}),   Colonna({1, 2, 3, 4, 5}),
                                          Colonna({1, 2, 3, 4, 5, 6, 0, 9}),   T_Colonna{},
                                          Colonna({1, 2, 3, 0, 4, 5, 6, 7}),   Colonna({63, 64, 65, 88, 89, 90}),
                                          Colonna({60, 61, 62, 63, 64, 65, 88, 90})};
        };
        TCasoStorico vuoti{"empty places, nine columns", colonneVuote(), tre};
        v.push_back(std::move(vuoti));
        // What the archive holds besides: an empty historical place (no
        // number, no Jolly) and draws without a Jolly, against columns with
        // empty places and of every length.
        TCasoStorico senza{"draws with no Jolly or no number", {}, {}};
        senza.Estrazioni = {Estrazione(0, {0, 0, 0, 0, 0, 0}, 0), Estrazione(1, {1, 2, 3, 4, 5, 6}, 0),
                            Estrazione(2, {1, 2, 3, 4, 5, 7}, 0), Estrazione(3, {0, 0, 0, 0, 0, 0}, 0),
                            Estrazione(4, {2, 3, 4, 5, 6, 7}, 1)};
        senza.Colonne = colonneVuote();
        v.push_back(std::move(senza));
        for (int quante : {7, 9, 1023, 1025, 1027}) {
            TCasoStorico c{"a pool of 12, " + std::to_string(quante) + " columns", {}, EstrazioniCasuali(g, 9, 12)};
            ColonneCasuali(g, quante, 6, 8, 12, c.Colonne);
            v.push_back(std::move(c));
        }
        TCasoStorico stessa{"one column 1030 times", {}, tre};
        stessa.Colonne.assign(1030, Colonna({1, 2, 3, 4, 5, 6}));
        v.push_back(std::move(stessa));
        TCasoStorico lungo{"numbers up to 90, 2049 draws", {}, EstrazioniCasuali(g, 2049, 90)};
        ColonneCasuali(g, 301, 5, 8, 90, lungo.Colonne);
        v.push_back(std::move(lungo));
        return v;
    }();
    return casi;
}

// A level of the count, asked of the program as a test or the bench asks it.
struct TLivelloProva {
    TConteggioStorico::Livello Livello;
    const char* Nome;
};
const TLivelloProva LivelliProva[] = {
        {TConteggioStorico::VettoriAvx512, "VectorPopcount"},
        {TConteggioStorico::Popcnt, "HardwarePopcount"},
        {TConteggioStorico::CicloSemplice, "PlainLoop"},
};

class LivelliConteggioStorico : public ::testing::TestWithParam<TLivelloProva> {};

}  // namespace

// Each level of the count on every case, against a plain loop over columns
// and draws, on one thread and on three. The level run is the one the
// ceiling's table gives for this processor (a level the processor lacks or
// the BRIVASTO_PROCESSORE ceiling holds back runs the highest one below it),
// and the blocks counted are counted at that level only.
TEST_P(LivelliConteggioStorico, EveryCaseEqualsAPlainLoop) {
    const TLivelloProva& l = GetParam();
    const livelli_attesi::TRiga& atteso = livelli_attesi::Atteso(livelli_attesi::Storico, l.Livello);
    TConteggioStorico::LivelloMassimo = l.Livello;
    const auto rimetti = qScopeGuard([] { TConteggioStorico::LivelloMassimo = TConteggioStorico::VettoriAvx512; });
    SCOPED_TRACE(testing::Message() << l.Nome << " asked under "
                                    << livelli_attesi::NomeTetto(livelli_attesi::TettoDellAmbiente()) << ": "
                                    << atteso.Nome << " expected");
    ASSERT_EQ(int(TConteggioStorico::LivelloInUso()), atteso.Livello);
    for (const TCasoStorico& c : CasiStorici()) {
        T_GestoreListaColonne lista;
        for (const T_Colonna& col : c.Colonne) ASSERT_TRUE(lista.AggiungiColonna(col));
        for (int thread : {1, 3}) {
            SCOPED_TRACE(testing::Message() << c.Nome << ", " << thread << " threads");
            std::array<int64_t, 3> prima{};
            for (int v = 0; v < 3; ++v) prima[size_t(v)] = TConteggioStorico::BlocchiPerLivello[v].load();
            TConteggioStorico s(c.Estrazioni, nullptr);
            ASSERT_TRUE(s.Esegui(lista, nullptr, thread));
            VerificaControCicloSemplice(c.Estrazioni, lista, s);
            for (int v = 0; v < 3; ++v) {
                const int64_t blocchi = TConteggioStorico::BlocchiPerLivello[v].load() - prima[size_t(v)];
                SCOPED_TRACE(livelli_attesi::Nome(livelli_attesi::Storico, v));
                EXPECT_EQ(blocchi > 0, v == atteso.Livello && !c.Colonne.empty()) << blocchi << " blocks";
            }
        }
    }
}
INSTANTIATE_TEST_SUITE_P(, LivelliConteggioStorico, ::testing::ValuesIn(LivelliProva),
                         [](const ::testing::TestParamInfo<TLivelloProva>& i) { return std::string(i.param.Nome); });

TEST(ConteggioStorico, RealDrawsEqualAPlainLoopThreadedOrNot) {
    RICHIEDE_DATI_CONDIVISI(superenalotto, "draws-superenalotto.csv");
    const std::vector<TEstrazione> estrazioni = archivio_prova::LeggiCsv(superenalotto);
    ASSERT_GT(estrazioni.size(), 3000u);
    std::mt19937 g(5);
    std::uniform_int_distribution<int> d(1, 90);
    T_GestoreListaColonne lista;
    for (int i = 0; i < 300; ++i) {
        TCombinazione c;
        const int n = i % 10 == 0 ? 5 : 6 + i % 3;
        while (c.NumElementi < n) {
            const int x = d(g);
            if (!c.Contiene(x)) c.Numeri[++c.NumElementi] = int16_t(x);
        }
        c.Ordina();
        T_Colonna col;
        CombinazioneAColonna(c, col);
        lista.AggiungiColonna(col);
    }
    // The first draw's own six, so that category 6 comes out.
    lista.AggiungiColonna(estrazioni[0].Comb);
    TConteggioStorico uno(estrazioni, nullptr), molti(estrazioni, nullptr);
    ASSERT_TRUE(uno.Esegui(lista, nullptr, 1));
    ASSERT_TRUE(molti.Esegui(lista, nullptr, 7));
    VerificaControCicloSemplice(estrazioni, lista, uno);
    EXPECT_GE(uno.FreqRit[6].Frequenza, 1);
    for (size_t r = 0; r < uno.Righe.size(); ++r) ASSERT_EQ(uno.Righe[r].Conteggi, molti.Righe[r].Conteggi);
    // The program's plain loop gives the same as its highest level.
    TConteggioStorico::LivelloMassimo = TConteggioStorico::CicloSemplice;
    const auto rimetti = qScopeGuard([] { TConteggioStorico::LivelloMassimo = TConteggioStorico::VettoriAvx512; });
    TConteggioStorico semplice(estrazioni, nullptr);
    ASSERT_TRUE(semplice.Esegui(lista, nullptr, 3));
    VerificaControCicloSemplice(estrazioni, lista, semplice);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(uno.FreqRit[k].Frequenza, molti.FreqRit[k].Frequenza);
        EXPECT_EQ(uno.ConcorsiVincenti[k], molti.ConcorsiVincenti[k]);
    }
}

TEST(ConteggioStorico, AmountsInEuroFilterAndCancel) {
    std::vector<TEstrazione> estrazioni;
    for (int i = 0; i < 3; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Data = QDate(2001 + i, 3, 1);
        const uint8_t n[6] = {1, 2, 3, 4, 5, uint8_t(6 + 10 * i)};
        e.ImpostaNumeri(n);
        e.NumCompl = 90;
        e.Quote.VinCat[5].Quota = i == 0 ? 1936270.0 : 50.0;
        e.Quote.VinCat[6].Quota = 1000.0;
        estrazioni.push_back(e);
    }
    T_GestoreListaColonne lista;
    lista.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 6, 7}));  // whole: six in 2001, then five
    lista.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 8}));     // five every time
    lista.AggiungiColonna(Colonna({1, 2, 3, 4, 5}));        // too short: nothing
    TConteggioStorico s(estrazioni, nullptr);
    ASSERT_TRUE(s.Esegui(lista, nullptr, 2));
    EXPECT_EQ(s.Righe[0].Conteggi, (TVincite{0, 0, 0, 0, 0, 1, 1, 0}));
    EXPECT_DOUBLE_EQ(s.Righe[0].Importi[5], 1000.0);          // 1,936,270 lire
    EXPECT_DOUBLE_EQ(s.Righe[0].Importi[6], 1000.0 / LirePerEuro);
    EXPECT_EQ(s.Righe[2].Conteggi, (TVincite{0, 0, 0, 0, 0, 2, 0, 0}));
    EXPECT_DOUBLE_EQ(s.Vincite[5], 1000.0 + 4 * 50.0);
    // A category that never came out: delays equal the draws examined.
    EXPECT_EQ(s.FreqRit[7].Frequenza, 0);
    EXPECT_EQ(s.FreqRit[7].RitardoAttuale, 3);
    EXPECT_EQ(s.FreqRit[7].RitardoMassimo, 3);
    EXPECT_EQ(s.FreqRit[5].RitardoAttuale, 0);
    EXPECT_EQ(s.ConcorsiVincenti[6], 1);

    // A filter accepting no draw.
    TClasseDiEstrazioni nessuna;
    nessuna.Tutte = false;
    nessuna.PosizioneIniziale = 10;
    TConteggioStorico vuoto(estrazioni, &nessuna);
    ASSERT_TRUE(vuoto.Esegui(lista, nullptr, 2));
    EXPECT_EQ(vuoto.ConcorsiUtili(), 0);
    EXPECT_EQ(vuoto.VincitaTotale, 0.0);

    // Saving by score, in both modes.
    T_GestoreListaColonne ris;
    std::array<bool, 8> seiSoltanto{};
    seiSoltanto[6] = true;
    TConteggioStorico::ColonneVincenti(lista, estrazioni, nullptr, seiSoltanto, ris, 3);
    ASSERT_EQ(ris.NumeroDiColonne(), 1);
    EXPECT_EQ(ris[0], lista[0]);
    std::array<bool, 8> cinque{};
    cinque[5] = true;
    s.EstrazioniVincenti(estrazioni, cinque, ris);
    EXPECT_EQ(ris.NumeroDiColonne(), 3);  // once per draw

    // A cancel at the start keeps nothing.
    TProgressoAnnulla p;
    TConteggioStorico annullato(estrazioni, nullptr);
    EXPECT_FALSE(annullato.Esegui(lista, &p, 2));
    EXPECT_EQ(annullato.ConcorsiUtili(), 0);
}
