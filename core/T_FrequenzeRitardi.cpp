#include "core/T_FrequenzeRitardi.h"

#include <algorithm>
#include <stdexcept>

void T_FrequenzeRitardi::Inizializza(int32_t N) {
    const size_t n = size_t(std::max<int32_t>(N, 0)) + 1;
    Primi.assign(n, TElemRFRM{});
    Secondi.assign(n, TElemRFRM{});
    MassimoValore = int32_t(n - 1);
    TotaleEventi = 0;
    UltimoPrimo = -1;
    UltimoSecondo = -1;
}

void T_FrequenzeRitardi::Cresci(int32_t nuovoMassimo) {
    Primi.resize(size_t(nuovoMassimo) + 1);
    Secondi.resize(size_t(nuovoMassimo) + 1);
    MassimoValore = nuovoMassimo;
}

namespace {
void AggiornaSerie(std::vector<TElemRFRM>& serie, int32_t valore, int32_t ultimo, bool aggiornaRitardi) {
    TElemRFRM& e = serie[size_t(valore)];
    e.Frequenza++;
    e.Ripetizioni = valore == ultimo ? e.Ripetizioni + 1 : 1;
    if (!aggiornaRitardi) return;
    // Every other value ages by one event; the value drawn closes its delay.
    for (TElemRFRM& a : serie) a.RitardoAttuale++;
    e.RitardoAttuale--;
    if (e.RitardoAttuale > e.RitardoMassimo) e.RitardoMassimo = e.RitardoAttuale;
    e.RitardoAttuale = 0;
}
}  // namespace

void T_FrequenzeRitardi::AggiungiEvento(int32_t Primo, int32_t Secondo, bool AggiornaRitardi) {
    if (Primo < 0 || Secondo < 0) throw std::out_of_range("T_FrequenzeRitardi: negative value");
    TotaleEventi++;
    const int32_t massimo = std::max(Primo, Secondo);
    // Lists empty before Inizializza: the first event sizes them.
    if (massimo > MassimoValore || Primi.empty()) Cresci(std::max(massimo, MassimoValore));
    AggiornaSerie(Primi, Primo, UltimoPrimo, AggiornaRitardi);
    AggiornaSerie(Secondi, Secondo, UltimoSecondo, AggiornaRitardi);
    UltimoPrimo = Primo;
    UltimoSecondo = Secondo;
}

const TElemRFRM& T_FrequenzeRitardi::Elemento(int32_t V) const {
    const std::vector<TElemRFRM>& serie = SeriePrima ? Primi : Secondi;
    if (V < 0 || size_t(V) >= serie.size()) throw std::out_of_range("T_FrequenzeRitardi: value out of range");
    return serie[size_t(V)];
}

double T_FrequenzeRitardi::IndiceConvenienza(int32_t V) const {
    const TElemRFRM& e = Elemento(V);
    if (e.Frequenza <= 0 || TotaleEventi == 0) return 0.0;
    return double(int64_t(e.Frequenza) * e.RitardoAttuale) / TotaleEventi;
}

std::unique_ptr<T_FrequenzeRitardi> Clona(const T_FrequenzeRitardi& Origine) {
    auto copia = std::make_unique<T_FrequenzeRitardi>();
    copia->Inizializza(Origine.MassimoValore);
    CopiaFrequenzeRitardi(*copia, Origine);
    return copia;
}

void CopiaFrequenzeRitardi(T_FrequenzeRitardi& Copia, const T_FrequenzeRitardi& Origine) {
    const size_t n = Origine.Primi.size();
    if (Copia.Primi.size() < n) {
        Copia.Primi.resize(n);
        Copia.Secondi.resize(n);
        Copia.MassimoValore = int32_t(n) - 1;
    }
    std::copy(Origine.Primi.begin(), Origine.Primi.end(), Copia.Primi.begin());
    std::copy(Origine.Secondi.begin(), Origine.Secondi.end(), Copia.Secondi.begin());
    Copia.TotaleEventi = Origine.TotaleEventi;
}
