// Frequency and delay of each value over a series of events (draws or columns),
// counted for two series side by side: the first and the second value of each
// event. Counters live in two contiguous arrays indexed by value; they grow
// when an event brings a value above MassimoValore. Delays are kept as the
// event count of a value's last occurrence, so an event costs the same
// whatever the number of values. A reader given a value outside
// 0..MassimoValore throws std::out_of_range (a list-index error).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// The counters of one value in one series.
// 64-bit: a development of seven or eight numbers passes 2^31 columns.
struct TElemRFRM {
    int64_t RitardoAttuale = 0;  // events since the value last occurred
    int64_t RitardoMassimo = 0;  // longest delay closed by an occurrence
    int64_t Frequenza = 0;       // events in which the value occurred
    int64_t Ripetizioni = 0;     // length of the latest run of consecutive events
};

class T_FrequenzeRitardi {
public:
    int32_t UltimoPrimo = -1;
    int32_t UltimoSecondo = -1;
    int32_t MassimoValore = 0;
    int64_t TotaleEventi = 0;
    bool SeriePrima = true;

    // Both series hold values 0..N, zeroed; SeriePrima is kept. Until the first
    // Inizializza (or event) the series are empty.
    void Inizializza(int32_t N);
    void AggiungiEvento(int32_t Primo, int32_t Secondo, bool AggiornaRitardi) {
        // The column accumulators' case, inline: both values known, no delays.
        if (!AggiornaRitardi && unsigned(Primo) <= unsigned(MassimoValore) &&
            unsigned(Secondo) <= unsigned(MassimoValore) && !primi_.empty()) [[likely]] {
            ++TotaleEventi;
            azzerato_ = false;
            TContatori& a = primi_[size_t(Primo)];
            ++a.Frequenza;
            a.Ripetizioni = Primo == UltimoPrimo ? a.Ripetizioni + 1 : 1;
            TContatori& b = secondi_[size_t(Secondo)];
            ++b.Frequenza;
            b.Ripetizioni = Secondo == UltimoSecondo ? b.Ripetizioni + 1 : 1;
            UltimoPrimo = Primo;
            UltimoSecondo = Secondo;
            return;
        }
        AggiungiEventoCompleto(Primo, Secondo, AggiornaRitardi);
    }
    void SelezionaSerie(bool Prima) { SeriePrima = Prima; }

    int64_t Frequenza(int32_t V) const { return Elemento(V).Frequenza; }
    int64_t Ritardo(int32_t V) const { return Elemento(V).RitardoAttuale; }
    int64_t RitardoMassimo(int32_t V) const { return Elemento(V).RitardoMassimo; }
    int64_t Ripetizioni(int32_t V) const { return Elemento(V).Ripetizioni; }
    // Frequency x current delay / events; 0 for a value never seen.
    double IndiceConvenienza(int32_t V) const;

    // The counters of V in the selected series, or in the one asked for.
    TElemRFRM Elemento(int32_t V) const { return ElementoSerie(SeriePrima, V); }
    TElemRFRM ElementoSerie(bool Prima, int32_t V) const;
    int32_t NumeroValori() const { return differito_ ? MassimoValore + 1 : int32_t(primi_.size()); }
    // Puts counts as after `eventi` delay events with V's counters at e (a
    // long count resumed without replaying it).
    void ImpostaElemento(bool Prima, int32_t V, const TElemRFRM& e, int64_t eventi);

private:
    struct TContatori {
        int64_t Ritardo = 0;       // delay at the time of Riferimento
        int64_t Riferimento = 0;   // delay events counted then
        int64_t RitardoMassimo = 0;
        int64_t Frequenza = 0;
        int64_t Ripetizioni = 0;
    };
    void AggiungiEventoCompleto(int32_t Primo, int32_t Secondo, bool AggiornaRitardi);
    void Cresci(int32_t nuovoMassimo);
    void Conta(std::vector<TContatori>& serie, int32_t valore, int32_t ultimo, bool aggiornaRitardi) const;

    std::vector<TContatori> primi_, secondi_;
    int64_t eventiRitardo_ = 0;  // events counted with AggiornaRitardi
    // Nothing counted since the last Inizializza: another of the same size
    // has nothing to clear.
    bool azzerato_ = false;
    // Initialised, all zero, and not yet written: the series are empty.
    bool differito_ = false;

    friend void CopiaFrequenzeRitardi(T_FrequenzeRitardi& Copia, const T_FrequenzeRitardi& Origine);
};

// A new accumulator holding the counters of Origine.
std::unique_ptr<T_FrequenzeRitardi> Clona(const T_FrequenzeRitardi& Origine);
// Copies the counters of both series and TotaleEventi (not the last values nor
// the selected series). Copia grows first when it holds fewer values.
void CopiaFrequenzeRitardi(T_FrequenzeRitardi& Copia, const T_FrequenzeRitardi& Origine);
