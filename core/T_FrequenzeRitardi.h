// Frequency and delay of each value over a series of events (draws or columns),
// counted for two series side by side: the first and the second value of each
// event. Counters live in two contiguous arrays indexed by value; they grow
// when an event brings a value above MassimoValore. A reader given a value
// outside 0..MassimoValore throws std::out_of_range (a list-index error).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// The counters of one value in one series.
struct TElemRFRM {
    int32_t RitardoAttuale = 0;  // events since the value last occurred
    int32_t RitardoMassimo = 0;  // longest delay closed by an occurrence
    int32_t Frequenza = 0;       // events in which the value occurred
    int32_t Ripetizioni = 0;     // length of the latest run of consecutive events
};

class T_FrequenzeRitardi {
public:
    std::vector<TElemRFRM> Primi;    // first series, index = value
    std::vector<TElemRFRM> Secondi;  // second series, index = value
    int32_t UltimoPrimo = -1;
    int32_t UltimoSecondo = -1;
    int32_t MassimoValore = 0;
    int32_t TotaleEventi = 0;
    bool SeriePrima = true;

    // Both series hold values 0..N, zeroed; SeriePrima is kept.
    void Inizializza(int32_t N);
    void AggiungiEvento(int32_t Primo, int32_t Secondo, bool AggiornaRitardi);
    void SelezionaSerie(bool Prima) { SeriePrima = Prima; }

    int32_t Frequenza(int32_t V) const { return Elemento(V).Frequenza; }
    int32_t Ritardo(int32_t V) const { return Elemento(V).RitardoAttuale; }
    int32_t RitardoMassimo(int32_t V) const { return Elemento(V).RitardoMassimo; }
    int32_t Ripetizioni(int32_t V) const { return Elemento(V).Ripetizioni; }
    // Frequency x current delay / events; 0 for a value never seen.
    double IndiceConvenienza(int32_t V) const;

    const TElemRFRM& Elemento(int32_t V) const;

private:
    void Cresci(int32_t nuovoMassimo);
};

// A new accumulator holding the counters of Origine.
std::unique_ptr<T_FrequenzeRitardi> Clona(const T_FrequenzeRitardi& Origine);
// Copies the counters of both series and TotaleEventi (not the last values nor
// the selected series). Copia grows first when it holds fewer values.
void CopiaFrequenzeRitardi(T_FrequenzeRitardi& Copia, const T_FrequenzeRitardi& Origine);
