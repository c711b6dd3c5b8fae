// The conditioning manager in use (the global GestoreCondizionamenti): the
// factory by type code, the column test that every development, exit poll,
// statistics run and guarantee asks for each column, the rejection report and
// the conditions section of the system file. Prepara and AggiornaAttive must
// run before the column test; the test then allocates nothing.
#pragma once
#include <bit>

#include "conditions/ColonnaCorrente.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/T_ContatoriLink.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_SistemaCondizionamenti.h"

// The column test as tables per number, for a run whose columns have
// `Lunghezza` places (numbers ascending). A column's code: bit k (k < L) set
// when place k holds an odd number, then for each of the `Distanze` distances
// d_j the L - 1 bits L + j (L - 1) + k, set when places k and k + 1 are d_j
// apart. Codici[code]: bit 0 the code's conditions accept, bit 1 the column
// passes the even/odd pre-test. A column is accepted when bit 0 of its code's
// entry and, for each of the `Somme` sums, Somma[j][the sum of Addendi[j] over
// its numbers] are set.
struct TTestPerNumero {
    static constexpr int MassimaSomma = 8 * 255;
    static constexpr int MassimoSomme = 3;
    static constexpr int MassimoDistanze = 2;
    static constexpr int BitCodice = 16;
    // The bits of an entry of Codici.
    static constexpr unsigned BitAccettata = 1u, BitPreTest = 2u;
    int Lunghezza = 6;
    int Somme = 0;
    int Distanze = 0;
    std::array<int, MassimoDistanze> Distanza{};
    std::array<std::array<uint16_t, 256>, MassimoSomme> Addendi{};
    std::array<std::array<uint8_t, MassimaSomma + 1>, MassimoSomme> Somma{};
    std::array<uint8_t, size_t(1) << BitCodice> Codici{};

    // The first bit of distance j's pairs.
    int BitDistanza(int j) const { return Lunghezza + j * (Lunghezza - 1); }
    // The code bits of number x at place j: its parity and, past the first
    // place, its pairs with the number before it (precedente).
    unsigned BitPosto(unsigned x, unsigned precedente, int j) const {
        unsigned c = (x & 1u) << j;
        if (j > 0)
            for (int q = 0; q < Distanze; ++q)
                c |= unsigned(int(x) - int(precedente) == Distanza[size_t(q)]) << (BitDistanza(q) + j - 1);
        return c;
    }
    // The entry of Codici a column's code reads (bit 1 the pre-test), with
    // bit 0 cleared when a sum is refused.
    unsigned Esito(const uint8_t* x) const {
        const int L = Lunghezza;
        unsigned codice = 0;
        unsigned s[MassimoSomme] = {0, 0, 0};
        for (int i = 0; i < L; ++i)
            for (int j = 0; j < Somme; ++j) s[j] += Addendi[size_t(j)][x[i]];
        codice = x[0] & 1u;
        for (int i = 1; i < L; ++i) codice |= BitPosto(x[i], x[i - 1], i);
        unsigned e = Codici[codice];
        for (int j = 0; j < Somme; ++j) e &= BitPreTest | Somma[size_t(j)][s[j]];
        return e;
    }
};

class T_GestoreCondizionamenti : public T_GestoreCondizionamenti_Common {
public:
    static constexpr int NumeroCondizioniSistema = 26;

    void ImpostaNumeroCondizioni(int32_t n) override;
    void RaccogliPunteggi() override;
    // Codes 1..26 and the list items 34..37, 40..47, when their type is built.
    std::unique_ptr<T_Cond_Common> CreaCondizione(uint8_t tipo) override;
    // The item of a list condition, from the list's code or the item's code.
    std::unique_ptr<T_Cond_Common> CreaElemento(uint8_t tipo) override;

    bool ColonnaAccettata(const T_Colonna& colonna) {
        ValutazioneCompleta = valutazioneCompletaImpostata_ &&
                              (puntiTra_ || gemelliTraAttiva_ || (Link && Link->LinkAttivi()) ||
                               (Superlink && Superlink->SuperlinkAttivi()));
        ColonnaCorrente = colonna;
        // The even/odd pre-test inlined when the slot holds the plain type.
        if (pariDispari_ &&
            !(pariDispariDiretto_ ? static_cast<T_PariDispari*>(pariDispari_)->T_PariDispari::VerificaVeloce()
                                  : pariDispari_->VerificaVeloce()))
            return false;
        AzzeraContatoriColonna();
        if (HaFisse && (VerificaFisseSempre || !sorgenteDaPronostico_) && FisseInColonna(colonna) != numeroFisse_)
            return false;
        for (int i = 1; i <= NumeroAttive; ++i)
            if (!Attive[size_t(i)]->VerificaColonna()) return false;
        if (Link && !Link->VerificaColonna()) return false;
        return Superlink ? Superlink->VerificaColonna() : true;
    }

    // Fills t when the whole column test reduces to it: the active conditions
    // are even/odd, sums and presence of distances, alone or as the items of
    // the sums and distances lists (each list the AND of its active items),
    // each on a tabulated path with no recovery value, and no links,
    // superlinks, Tra tallies or fixed numbers to check. False: use
    // ColonnaAccettata.
    bool PreparaTestPerNumero(TTestPerNumero& t);
    // After a run on those tables, leaves the manager as ColonnaAccettata
    // would have: ultima is the last column tested, preTest whether any
    // column passed the pre-test, accettata whether any was accepted.
    void ConcludiTestPerNumero(const T_Colonna& ultima, bool preTest, bool accettata) {
        ValutazioneCompleta = false;  // nothing that asks for it is active
        ColonnaCorrente = ultima;
        if (preTest) AzzeraContatoriColonna();
        if (accettata && Link) Link->VerificaColonna();
    }

    // Fills ListaErrori with the reasons why the column is refused (every value
    // with elencaTutto). The list is emptied first.
    void ElencaErrori(const T_Colonna& colonna, bool elencaTutto);
    // Every active condition tested on the column, results ignored, to fill the
    // link counters and the Tra tallies before a report.
    void VerificaAttive(const T_Colonna& colonna);
    // The conditions section of the system file by VersioneFileLetto.
    bool Carica(TFileBinario& f);

private:
    void AzzeraContatoriColonna() {
        if (Link) Link->AzzeraContatori();
        if (puntiTra_) puntiTra_->AzzeraContatori();
        if (gemelliTraAttiva_) AzzeraContatoriTra();
    }
    int FisseInColonna(const T_Colonna& colonna) const {
        uint64_t m[2] = {0, 0};
        for (int k = 0; k < NumeriPerColonna; ++k) {
            const unsigned n = colonna[size_t(k)] & 127u;
            m[n >> 6] |= uint64_t(1) << (n & 63);
        }
        return std::popcount(m[0] & mascheraFisse_[0]) + std::popcount(m[1] & mascheraFisse_[1]);
    }
    bool LeggiCondizione(TFileBinario& f, int i);
    void RicreaCondizione(int i);
    // The presets library given to condition 23 when it is created.
    void CaricaPresetCondizione23();
};
