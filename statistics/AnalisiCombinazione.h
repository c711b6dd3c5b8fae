// The history of one combination of six or more numbers by prize level over
// the draws the filter accepts: level h = how many of a draw's six numbers it
// holds (0..6), 7 ("5+1") for five and the draw's Jolly. Also the other
// analyses of combinations and numbers the statistics windows share: the
// order of the formation groups, the frequency of the numbers in a column
// list, the top ten.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/TEvento.h"

class TAnalisiCombinazioniMultiple;
class TArchivio;
class TCombinazione;
class TGestoreEventi;
class TProgresso;
class T_GestoreListaColonne;

// The levels in the order the result table shows them: 0..5, 5+1, 6.
inline constexpr int OrdineLivelli[8] = {0, 1, 2, 3, 4, 5, 7, 6};
inline constexpr const char* EtichetteLivelli[8] = {"0", "1", "2", "3", "4", "5", "5+1", "6"};

int LivelloCombinazione(const TCombinazione& Comb, const uint8_t* sei, int jolly);

// An 8-event table (codes = levels). Pending events are processed every 100
// archive positions, where a cancel of the progress stops the scan: null then.
// The column length is 6 during the scan and comes back on every path.
std::unique_ptr<TGestoreEventi> AnalizzaCombinazione(const TArchivio& Arc, const TCombinazione& Comb,
                                                     TProgresso* progresso);

// Adds a copy of Comb to the groups before the first one greater or equal
// (fewer numbers first, then by the numbers in order).
void InserisciCombinazioneOrdinata(TAnalisiCombinazioniMultiple& Analisi, const TCombinazione& Comb);

// How many columns of the list hold each number, over the first Lunghezza places.
std::array<int32_t, 91> FrequenzeNelleColonne(const T_GestoreListaColonne& Colonne, int Lunghezza);

// The ten most delayed (current delay) or most frequent numbers over the
// accepted draws as sestine; Codice is number - 1.
std::vector<TEvento> TopTen(const TArchivio& Arc, bool Ritardati);

// The column length set for a piece of work and put back on every path.
class TLunghezzaColonneTemporanea {
public:
    explicit TLunghezzaColonneTemporanea(int lunghezza);
    ~TLunghezzaColonneTemporanea();
    TLunghezzaColonneTemporanea(const TLunghezzaColonneTemporanea&) = delete;
    TLunghezzaColonneTemporanea& operator=(const TLunghezzaColonneTemporanea&) = delete;
};
