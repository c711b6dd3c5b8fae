// A system of the numbers 1..n developed from its forecast in memory, with two
// real conditions set as their editors set them: two to four even numbers
// ("Pari e Dispari") and no run of three consecutive numbers ("Consecutività
// Numerica"). The tests count the expected columns on their own with the
// predicates below.
#pragma once
#include <algorithm>
#include <array>
#include <initializer_list>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_PariDispari.h"
#include "core/Globali.h"
#include "core/TCombinazione.h"
#include "system/T_Sistema.h"

namespace sistema_condizionato {

// The forecast 1..n developed in memory with the conditions in use.
inline void ImpostaPronostico(T_Sistema& s, int n) {
    TCombinazione c;
    for (int i = 1; i <= n; ++i) c.AggiungiNumeri({uint8_t(i)});
    s.Pronostico.Copia(c);
    s.Sorgente.Provenienza = T_Sorgente::spPronostico;
    s.Elaborazione.UsaCondizionamenti = true;
    s.Elaborazione.SviluppaInMemoria = true;
}

inline void Imposta(T_Sistema& s, int n) {
    ImpostaPronostico(s, n);
    auto& pd = dynamic_cast<T_PariDispari&>(*GestoreCondizionamenti->Condizione(2));
    for (int k : {2, 3, 4}) pd.TabPari->Presenza.Valori[size_t(k)].Stato = 1;
    auto& cons = dynamic_cast<T_NumeriConsecutivi&>(*GestoreCondizionamenti->Condizione(6));
    for (int k : {1, 2}) cons.TabConsecutivita->Presenza.Valori[size_t(k)].Stato = 1;
}

// The same two conditions as their editors set them on a manager: a copy of
// each made by the factory, its table set, assigned to the manager's slot.
// pari: the even counts accepted; corse: the longest runs accepted.
inline void ImpostaComeGliEditori(T_GestoreCondizionamenti& g, std::initializer_list<int> pari,
                                  std::initializer_list<int> corse) {
    auto pd = g.CreaCondizione(T_PariDispari::Codice);
    for (int k : pari) dynamic_cast<T_PariDispari&>(*pd).TabPari->Presenza.Valori[size_t(k)].Stato = 1;
    g.Condizione(T_PariDispari::Codice)->Assegna(*pd);
    auto cons = g.CreaCondizione(T_NumeriConsecutivi::Codice);
    for (int k : corse)
        dynamic_cast<T_NumeriConsecutivi&>(*cons).TabConsecutivita->Presenza.Valori[size_t(k)].Stato = 1;
    g.Condizione(T_NumeriConsecutivi::Codice)->Assegna(*cons);
}

// The even numbers of a sorted column of six, and its longest run of consecutive numbers.
inline int Pari(const std::array<int, 6>& c) {
    return int(std::count_if(c.begin(), c.end(), [](int x) { return x % 2 == 0; }));
}
inline int CorsaMassima(const std::array<int, 6>& c) {
    int corsa = 1, massima = 1;
    for (size_t i = 1; i < c.size(); ++i) {
        corsa = c[i] == c[i - 1] + 1 ? corsa + 1 : 1;
        massima = std::max(massima, corsa);
    }
    return massima;
}

// The two tests of Imposta.
inline bool PariAccettati(const std::array<int, 6>& c) { return Pari(c) >= 2 && Pari(c) <= 4; }
inline bool CorseAccettate(const std::array<int, 6>& c) { return CorsaMassima(c) <= 2; }

}  // namespace sistema_condizionato
