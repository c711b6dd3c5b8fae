/*
 * Samples the forecast's combinations at a fixed step and scales the accepted ones up to an
 * estimated count. ExitPoll takes the step from PassoStima, prepares the condition manager, then
 * lets SviluppaCampioneDiretto hand it one sample at a time. Samples are judged by per-number
 * tables when the manager can supply them, otherwise by its full column test; both ways feed the
 * same counters. Progress, cancelling and the final result go through contesto_.
 */
#include "system/TStimaColonne.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Colonne.h"
#include "core/TProgresso.h"
#include "core/T_GestoreListaColonne.h"
#include "system/CampionamentoDiretto.h"
#include "system/TContestoSviluppo.h"
#include "system/TSviluppo.h"

namespace {
// Lets the sampler poll for a cancel and keep events running; its own progress calls are dropped
// because ExitPoll reports the progress itself.
class TAvanzamentoStima : public TProgresso {
public:
    explicit TAvanzamentoStima(TContestoSviluppo& c) : c_(c) {}
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return c_.Annullato(); }
    void ElaboraEventi() override { c_.ElaboraEventi(); }

private:
    TContestoSviluppo& c_;
};
}  // namespace

TStimaColonne::TStimaColonne(const TDatiStima& dati, TContestoSviluppo& contesto) : dati_(dati), contesto_(contesto) {}

int64_t TStimaColonne::PassoStima(int n) {
    if (n < 30) return 1;
    // For n = 40 this is 99800, and 99800 / 3600 + 1 = 28.72 gives a step of 29; for n = 90 the
    // step is 999.
    const int64_t d = int64_t(n - 30) * int64_t(n - 30) * 998;
    // nearbyint rounds to the nearest with ties to even (the default mode).
    return int64_t(std::nearbyint(double(d) / 3600.0 + 1.0));
}

int64_t TStimaColonne::ExitPoll() {
    CampioniEsaminati = CampioniAccettati = ContatoreStima = 0;
    Annullata = false;
    PassoCampione = PassoStima(dati_.Pronostico.NumElementi);
    if (dati_.Colonne) dati_.Colonne->Clear();
    T_GestoreCondizionamenti* g = dati_.Gestore;
    if (g) {
        contesto_.PreparaCondizionamenti(*g);
        // Set after the preparation, so that these are the values the sampling finds.
        g->VerificaFisseSempre = true;
        g->HaFisse = dati_.Fisse.NumElementi > 0;
    }
    const auto inizio = std::chrono::steady_clock::now();
    ColonneTotali = NumeroColonneSviluppo(dati_.Pronostico);
    contesto_.MostraProgressoStima(true, 0, 0, ColonneTotali);
    contesto_.InizioStima();

    uint8_t numeri[TCombinazione::Capacita];
    const int n = dati_.Pronostico.NumElementi;
    for (int i = 0; i < n; ++i) numeri[i] = uint8_t(dati_.Pronostico.Numeri[i + 1]);
    // Samples come out in the order of the forecast's numbers. When that is not ascending each one
    // is sorted before its test, which rules out the table route.
    const bool ordina = !std::is_sorted(numeri, numeri + n);
    const int L = NumeriPerColonna;
    const int64_t N = PassoCampione;
    TAvanzamentoStima avanzamento(contesto_);
    bool annullato = false;
    const auto conta = [&](bool accettata) {
        CampioniAccettati += accettata;
        ++CampioniEsaminati;
        // Reports at every 201st sample, with both counts multiplied by N so that they compare
        // with ColonneTotali.
        if (++ContatoreStima > 200) {
            contesto_.MostraProgressoStima(false, CampioniEsaminati * N, CampioniAccettati * N, ColonneTotali);
            ContatoreStima = 0;
        }
    };
    const std::span<const uint8_t> numeriSpan(numeri, size_t(n));
    // The per-number tables when the whole column test reduces to them.
    const auto tabelle = std::make_unique<TTestPerNumero>();
    const bool perNumero = g && !ordina && g->PreparaTestPerNumero(*tabelle);
    bool ok;
    if (perNumero) {
        const TTestPerNumero& t = *tabelle;
        // The table test bypasses the manager, so what it would have recorded is gathered here and
        // handed over by ConcludiTestPerNumero.
        T_Colonna ultima{};
        bool preTest = false, accettata = false, provata = false;
        ok = SviluppaCampioneDiretto(
            N, numeriSpan, L, annullato,
            [&](T_Colonna& c, int) {
                const unsigned e = t.Esito(c.data());
                const bool a = (e & TTestPerNumero::BitAccettata) != 0;
                preTest = preTest || (e & TTestPerNumero::BitPreTest) != 0;
                accettata = accettata || a;
                ultima = c;
                provata = true;
                conta(a);
            },
            &avanzamento);
        // Without a single sample, ultima would still be the empty column, so the manager is left
        // alone.
        if (provata) g->ConcludiTestPerNumero(ultima, preTest, accettata);
    } else {
        ok = SviluppaCampioneDiretto(
            N, numeriSpan, L, annullato,
            [&](T_Colonna& col, int) {
                // Sorting a copy leaves the sampler's own column as it was.
                T_Colonna c = col;
                if (ordina) OrdinaPrimiPosti(c, L);
                conta(!g || g->ColonnaAccettata(c));
            },
            &avanzamento);
    }
    if (!ok) {
        // A cancelled run still goes on to report and return a figure, made from the samples taken
        // so far; Annullata tells it apart.
        Annullata = true;
        contesto_.ChiudiFinestra();
    }
    // The product is a multiple of N, so it need not equal the exact total even when nothing
    // filters; the display then shows ColonneTotali, while the estimate is still what is returned.
    const int64_t stima = CampioniAccettati * N;
    if ((!g || g->NumeroAttive == 0) && dati_.Fisse.NumElementi == 0)
        contesto_.MostraProgressoStima(true, ColonneTotali, ColonneTotali, ColonneTotali);
    else
        contesto_.MostraProgressoStima(true, ColonneTotali, stima, ColonneTotali);
    contesto_.FineStima(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inizio).count());
    contesto_.CalcoloTerminato(stima);
    return stima;
}
