/*
 * Counts, for each value of two parallel series, how often it came, its run of consecutive
 * repeats, its current delay and its longest closed one. Delays are not stored up to date:
 * eventiRitardo_ counts the events that age them and Riferimento marks where a counter was last
 * settled, so an event touches only the values drawn and ElementoSerie adds the difference on
 * reading. Inizializza leaves the vectors empty, and Cresci fills them when a write first needs
 * them.
 */
#include "core/T_FrequenzeRitardi.h"

#include <algorithm>
#include <stdexcept>

void T_FrequenzeRitardi::Inizializza(int32_t N) {
    // A negative N counts as 0; N = 90 gives 91 values, from 0 to 90.
    const size_t n = size_t(std::max<int32_t>(N, 0)) + 1;
    // Relies on azzerato_ being cleared by whatever writes counters; otherwise this return would
    // skip a reset that is needed.
    if (azzerato_ && size_t(NumeroValori()) == n && MassimoValore == int32_t(n - 1) && TotaleEventi == 0 &&
        UltimoPrimo == -1 && UltimoSecondo == -1)
        return;
    // The zeros are written by the first event: a series never counted costs nothing.
    primi_.clear();
    secondi_.clear();
    differito_ = true;
    eventiRitardo_ = 0;
    MassimoValore = int32_t(n - 1);
    TotaleEventi = 0;
    UltimoPrimo = -1;
    UltimoSecondo = -1;
    azzerato_ = true;
}

void T_FrequenzeRitardi::Cresci(int32_t nuovoMassimo) {
    // New values start from zero at this point of the count.
    azzerato_ = false;
    differito_ = false;
    TContatori nuovo;
    nuovo.Riferimento = eventiRitardo_;
    // resize keeps the counters already there but would also cut a longer vector, so
    // AggiungiEventoCompleto and ImpostaElemento pass at least MassimoValore.
    primi_.resize(size_t(nuovoMassimo) + 1, nuovo);
    secondi_.resize(size_t(nuovoMassimo) + 1, nuovo);
    MassimoValore = nuovoMassimo;
}

void T_FrequenzeRitardi::Conta(std::vector<TContatori>& serie, int32_t valore, int32_t ultimo,
                               bool aggiornaRitardi) const {
    TContatori& c = serie[size_t(valore)];
    c.Frequenza++;
    // Needs the previous event's value, so the caller updates UltimoPrimo and UltimoSecondo only
    // after counting: 7, 7, 3, 7 leaves 7 with a run of 1.
    c.Ripetizioni = valore == ultimo ? c.Ripetizioni + 1 : 1;
    if (!aggiornaRitardi) return;
    // The value drawn closes its delay; every other one ages by this event.
    const int64_t ritardo = c.Ritardo + (eventiRitardo_ - c.Riferimento);
    if (ritardo > c.RitardoMassimo) c.RitardoMassimo = ritardo;
    c.Ritardo = 0;
    // One ahead, because the caller raises the count after both series: drawn at count 5, the mark
    // is 6, the delay reads 0 once the count is 6, and 1 after the next event without this value.
    c.Riferimento = eventiRitardo_ + 1;
}

void T_FrequenzeRitardi::AggiungiEventoCompleto(int32_t Primo, int32_t Secondo, bool AggiornaRitardi) {
    // Checked before anything changes, so a refused event leaves the counts as they were.
    if (Primo < 0 || Secondo < 0) throw std::out_of_range("T_FrequenzeRitardi: negative value");
    TotaleEventi++;
    azzerato_ = false;
    const int32_t massimo = std::max(Primo, Secondo);
    if (massimo > MassimoValore || primi_.empty()) Cresci(std::max(massimo, MassimoValore));
    Conta(primi_, Primo, UltimoPrimo, AggiornaRitardi);
    Conta(secondi_, Secondo, UltimoSecondo, AggiornaRitardi);
    if (AggiornaRitardi) eventiRitardo_++;
    UltimoPrimo = Primo;
    UltimoSecondo = Secondo;
}

TElemRFRM T_FrequenzeRitardi::ElementoSerie(bool Prima, int32_t V) const {
    if (differito_) {
        if (V < 0 || V > MassimoValore) throw std::out_of_range("T_FrequenzeRitardi: value out of range");
        return {};
    }
    const std::vector<TContatori>& serie = Prima ? primi_ : secondi_;
    if (V < 0 || size_t(V) >= serie.size()) throw std::out_of_range("T_FrequenzeRitardi: value out of range");
    const TContatori& c = serie[size_t(V)];
    return {c.Ritardo + (eventiRitardo_ - c.Riferimento), c.RitardoMassimo, c.Frequenza, c.Ripetizioni};
}

void T_FrequenzeRitardi::ImpostaElemento(bool Prima, int32_t V, const TElemRFRM& e, int64_t eventi) {
    if (V < 0) throw std::out_of_range("T_FrequenzeRitardi: negative value");
    azzerato_ = false;
    if (V > MassimoValore || primi_.empty()) Cresci(std::max(V, MassimoValore));
    // The other values keep their delays relative to the new count.
    for (auto* serie : {&primi_, &secondi_})
        for (TContatori& c : *serie) c.Riferimento += eventi - eventiRitardo_;
    // With the marks just shifted, a delay of 4 (count 10, mark 6) is still 4 at a new count of
    // 20, its mark now 16.
    eventiRitardo_ = eventi;
    TotaleEventi = eventi;
    TContatori& c = (Prima ? primi_ : secondi_)[size_t(V)];
    c = {e.RitardoAttuale, eventi, e.RitardoMassimo, e.Frequenza, e.Ripetizioni};
}

double T_FrequenzeRitardi::IndiceConvenienza(int32_t V) const {
    const TElemRFRM e = Elemento(V);
    // Also keeps the division below from a zero total. A value drawn 20 times in 180 events with a
    // delay of 9 scores 1.
    if (e.Frequenza <= 0 || TotaleEventi == 0) return 0.0;
    return double(e.Frequenza) * double(e.RitardoAttuale) / double(TotaleEventi);
}

std::unique_ptr<T_FrequenzeRitardi> Clona(const T_FrequenzeRitardi& Origine) {
    auto copia = std::make_unique<T_FrequenzeRitardi>();
    copia->Inizializza(Origine.MassimoValore);
    CopiaFrequenzeRitardi(*copia, Origine);
    return copia;
}

void CopiaFrequenzeRitardi(T_FrequenzeRitardi& Copia, const T_FrequenzeRitardi& Origine) {
    const int32_t n = Origine.NumeroValori();
    Copia.azzerato_ = false;
    if (Copia.differito_ || Copia.NumeroValori() < n) Copia.Cresci(std::max(n - 1, Copia.NumeroValori() - 1));
    auto copiaSerie = [&](bool prima, std::vector<T_FrequenzeRitardi::TContatori>& dest) {
        for (int32_t v = 0; v < n; ++v) {
            const TElemRFRM e = Origine.ElementoSerie(prima, v);
            // The delay is settled first, then tied to the copy's own count: 3 stored plus 5
            // elapsed is written as 8 and ages from there.
            dest[size_t(v)] = {e.RitardoAttuale, Copia.eventiRitardo_, e.RitardoMassimo, e.Frequenza, e.Ripetizioni};
        }
    };
    copiaSerie(true, Copia.primi_);
    copiaSerie(false, Copia.secondi_);
    Copia.TotaleEventi = Origine.TotaleEventi;
}
