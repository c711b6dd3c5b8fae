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
// NumeriPerColonna places: a column is accepted when bit 0 of Parita[its
// parity code] and Somma[the sum of its Addendi] are both set. Bit 1 of
// Parita: the column passes the even/odd pre-test.
struct TTestPerNumero {
    static constexpr int MassimaSomma = 8 * 255;
    std::array<uint16_t, 256> Addendi{};
    std::array<uint8_t, 256> Parita{};
    std::array<uint8_t, MassimaSomma + 1> Somma{};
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
    // are only the plain even/odd and sum types on their tabulated paths, with
    // no recovery value, links, superlinks, Tra tallies or fixed numbers to
    // check. False: use ColonnaAccettata.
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
