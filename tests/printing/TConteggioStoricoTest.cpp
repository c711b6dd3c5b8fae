// The historical check against a plain loop over the draws, threaded and not.
#include <gtest/gtest.h>

#include <random>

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

}  // namespace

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
    // The plain loop gives the same as the vector one.
    TConteggioStorico::UsaVettori = false;
    TConteggioStorico semplice(estrazioni, nullptr);
    ASSERT_TRUE(semplice.Esegui(lista, nullptr, 3));
    TConteggioStorico::UsaVettori = true;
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
