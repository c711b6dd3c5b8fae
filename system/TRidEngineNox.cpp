/*
 * Converts 8-byte columns into sorted 64-bit keys for the inherited search, and converts the
 * chosen keys back into columns. Loading comes first: it sizes the arrays, sets the count that the
 * percentages and the reduction factor are measured against, and starts the clock. From then on
 * Fase decides what is shown and which counters feed the bar. The display entry points do nothing
 * when Vista is null, so the engine also runs without a window.
 */
#include "system/TRidEngineNox.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/Numerici.h"

const char* const TestoFineRiduzioneInterrotta = "Elaborazione Interrotta: miglior ridotto trovato. Tempo : ";

namespace {
// Counts up to the first zero. The bound is tested before the element, so a full column of 8 is
// not read past its end: 3, 17, 42, 0... gives 3.
int NumeriIniziali(const T_Colonna& c) {
    int n = 0;
    while (n < 8 && c[size_t(n)] != 0) ++n;
    return n;
}

// The ways to pick 6 numbers out of the column: 28 for 8, 7 for 7. Other lengths count as one.
int SestineDiUnaColonna(int lunghezza) { return lunghezza == 8 ? 28 : (lunghezza == 7 ? 7 : 1); }
}  // namespace

// With errors the covered length is the whole column, otherwise the guarantee: L = 6 and E = 3
// give 6 or 3.
TRidEngineNox::TRidEngineNox(int tipo, const TOpzioniRiduzione& opzioni, TVistaRiduzione* vista)
    : TRidEngineNum(tipo), Opzioni(opzioni), Vista(vista) {
    LunghezzaRiduzione = opzioni.LunghezzaColonne;
    LunghezzaCoperta = opzioni.UsaAutoRiduzione ? opzioni.LunghezzaColonne : opzioni.GaranziaOrtogonale;
}

// The clone reports to the same Vista, and its lengths are derived again from Opzioni.
std::unique_ptr<TRidEngineGenerico> TRidEngineNox::Clona() const {
    return std::make_unique<TRidEngineNox>(Tipo, Opzioni, Vista);
}

namespace {
// These overloads let the one template read both list types. Prima needs a list that is not empty.
int64_t Quante(const std::vector<T_Colonna>& l) { return int64_t(l.size()); }
int64_t Quante(const T_GestoreListaColonne& l) { return l.NumeroDiColonne(); }
const T_Colonna& Prima(const std::vector<T_Colonna>& l) { return l.front(); }
const T_Colonna& Prima(const T_GestoreListaColonne& l) { return l.First(); }
}  // namespace

template <class LISTA>
bool TRidEngineNox::Carica(const LISTA& prima, const LISTA* seconda, uint8_t statoPrima, uint8_t statoSeconda) {
    Numeri.clear();
    Fase = 1;
    Inizio = std::chrono::steady_clock::now();
    const int64_t totale = Quante(prima) + (seconda ? Quante(*seconda) : 0);
    // The sum is made in 64 bits and checked before anything is sized, because column indexes are
    // int32_t.
    if (totale > std::numeric_limits<int32_t>::max()) {
        DimensionaColonne(0);
        ColonneIniziali = 0;
        return false;
    }
    // Only the first list counts here: 100 columns plus 500 in the second size the arrays for 600
    // but leave ColonneIniziali at 100.
    ColonneIniziali = int32_t(Quante(prima));
    // Must follow the assignment above, since phase 1 displays ColonneIniziali.
    MostraStato();
    DimensionaColonne(int32_t(totale));
    // Shared by both calls of the lambda, so the second list continues where the first ended.
    int32_t i = 0;
    auto carica = [&](const LISTA& lista, uint8_t stato) {
        if (Quante(lista) == 0) return;
        // The first column sets the length for its whole list, so a list must hold columns of one
        // length; the two lists may differ.
        const int lunghezza = NumeriIniziali(Prima(lista));
        for (const T_Colonna& c : lista) {
            Stati[size_t(i)] = stato;
            if (Opzioni.Provenienza != 1)
                for (int p = 0; p < lunghezza; ++p)
                    if (c[size_t(p)] != 0) AggiungiNumero(c[size_t(p)]);
            Chiavi[size_t(i)] = Chiave(c.data(), lunghezza);
            ++i;
        }
    };
    carica(prima, statoPrima);
    if (seconda) carica(*seconda, statoSeconda);
    // CercaChiave is a binary search and needs this order. Positions given during loading no
    // longer hold afterwards.
    OrdinaPerChiave();
    return true;
}

bool TRidEngineNox::CaricaColonne(const std::vector<T_Colonna>& prima, const std::vector<T_Colonna>* seconda,
                                  uint8_t statoPrima, uint8_t statoSeconda) {
    return Carica(prima, seconda, statoPrima, statoSeconda);
}

bool TRidEngineNox::CaricaColonne(const T_GestoreListaColonne& prima, const T_GestoreListaColonne* seconda,
                                  uint8_t statoPrima, uint8_t statoSeconda) {
    return Carica(prima, seconda, statoPrima, statoSeconda);
}

T_Colonna TRidEngineNox::ColonnaScelta(int32_t colonna) const {
    T_Colonna c{};
    uint8_t numeri[8];
    const int n = NumeriDaChiave(Chiavi[size_t(colonna)], numeri);
    // Only the bytes NumeriDaChiave filled are copied; the rest of c stays zero, which marks the
    // end of a short column.
    std::memcpy(c.data(), numeri, size_t(std::clamp(std::min(n, LunghezzaRiduzione), 0, 8)));
    return c;
}

void TRidEngineNox::ColonneRidotte(std::vector<T_Colonna>& lista) const {
    lista.clear();
    lista.reserve(Migliore.size());
    for (const auto& e : Migliore) lista.push_back(ColonnaScelta(e.Colonna));
}

bool TRidEngineNox::ColonneRidotte(T_GestoreListaColonne& lista) const {
    lista.Clear();
    // On failure the columns already added stay in the list.
    for (const auto& e : Migliore)
        if (!lista.AggiungiColonna(ColonnaScelta(e.Colonna))) return false;
    return true;
}

QString TRidEngineNox::TestoTempo(double secondi) {
    // Capped at 86399 seconds, one second short of a day, then passed on in milliseconds.
    return TestoDurata(int64_t(std::clamp(secondi, 0.0, 86399.0) * 1000));
}

void TRidEngineNox::MostraRisultato() {
    if (!Vista) return;
    // While phase 3 builds, the count follows the solution in progress; in the other phases it
    // follows the best one kept.
    const int n = int(Fase == 3 ? Soluzione.size() : Migliore.size());
    // For example, 10 columns of 7 numbers at 1.0 each cost 10 * 7 * 1.0 = 70.
    const double importo = double(n) * SestineDiUnaColonna(LunghezzaRiduzione) * Opzioni.CostoColonna;
    Vista->ImpostaColonneFinali(FormattaIntero(n) + " (€ " + Vista->TestoImporto(importo) + ")");
    Vista->ImpostaScoperte(Scoperte);
    Vista->ImpostaFattore(n == 0 ? QString() : FormattaDecimale(double(ColonneIniziali) / n, 2));
    Vista->RidisegnaTestoProgresso();
}

void TRidEngineNox::MostraProgresso() {
    if (!Vista) return;
    if (Fase == 2) {
        const int n = NumeroColonne();
        const int v = n > 0 ? int(double(Progresso) / n * 100) : 100;
        // The bar is touched only when it would advance or is complete, which spares the window
        // repeated updates.
        if (v > Vista->ValoreBarra() || v == 100) Vista->ImpostaBarra(v);
    } else if (Fase == 4) {
        if (!Opzioni.RicalcoloInCorso) MostraGiri();
    } else if (Fase == 3) {
        if (Opzioni.RicalcoloInCorso) {
            Vista->AggiornaRidOtt(ColonneIniziali - Scoperte, int(Soluzione.size()), ColonneIniziali);
        } else {
            const int v =
                ColonneIniziali > 0 ? int(double(ColonneIniziali - Scoperte) / ColonneIniziali * 100) : 100;
            // Zero uncovered columns force a last refresh even if the bar already stands at this
            // value.
            if (v > Vista->ValoreBarra() || Scoperte == 0) {
                Vista->ImpostaBarra(v);
                MostraRisultato();
            }
        }
    }
}

// Does not test Vista: both callers have done so.
void TRidEngineNox::MostraGiri() {
    // From the first round: the bar never waits for the third, and the time
    // left shows as soon as the rounds done give its measure.
    const double fatti = Giro + std::clamp(AvanzamentoGiro, 0.0, 1.0);
    // The round under way counts in part: Giro 2, half annealed, out of 10 gives 25.
    const int p = Giri > 0 ? int(fatti / Giri * 100) : 100;
    if (TempoRimanente >= 0) Vista->ImpostaTempoRimanente("Tempo Rimanente : " + TestoTempo(TempoRimanente));
    if (Vista->ValoreBarra() < p || Giro == Giri) {
        Vista->ImpostaBarra(p);
        MostraRisultato();
    }
}

void TRidEngineNox::MostraStato() {
    if (!Vista) return;
    const bool ricalcolo = Opzioni.RicalcoloInCorso;
    switch (Fase) {
    case 1:
        if (ricalcolo) break;
        Vista->ImpostaTestoProgresso("Preparazione all'autoriduzione...");
        Vista->ImpostaBarra(0);
        Vista->ImpostaColonneFinali("0");
        Vista->ImpostaFattore(QString());
        Vista->ImpostaScoperte(ColonneIniziali);
        Vista->ImpostaColonneIniziali(ColonneIniziali);
        Vista->AggiornaRiquadro();
        break;
    case 2:
        if (!ricalcolo) Vista->ImpostaTestoProgresso("Preparazione all'autoriduzione...");
        break;
    case 3:
        if (ricalcolo) break;
        Vista->ImpostaTestoProgresso("Autoriduzione in corso...");
        // Back to zero because MostraProgresso only lets the bar rise, and phase 2 may have left
        // it at 100.
        Vista->ImpostaBarra(0);
        break;
    case 4:
        if (ricalcolo) {
            Vista->AggiornaRidOtt(Giro, int(Soluzione.size()), Giri);
        } else {
            if (Giro < 2) Vista->ImpostaTestoProgresso("Ottimizzazione in corso...");
            MostraGiri();
        }
        break;
    case 7:
        if (ricalcolo) {
            Vista->CalcoloTerminato(int(Migliore.size()));
        } else {
            const double trascorsi =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - Inizio).count();
            const bool interrotta = Interrotto() && !Migliore.empty();
            Vista->ImpostaTestoProgresso((interrotta ? QString::fromUtf8(TestoFineRiduzioneInterrotta)
                                                     : QStringLiteral("Elaborazione Completata. Tempo : ")) +
                                         TestoTempo(trascorsi));
            Vista->ImpostaBarra(100);
            Vista->ImpostaTempoRimanente(QString());
            // Fase is 7 here, so the figures shown are those of Migliore.
            MostraRisultato();
            Vista->FineRid(int(Migliore.size()), Scoperte, ColonneIniziali);
        }
        break;
    default:
        break;
    }
}
