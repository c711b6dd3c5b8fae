// The estimated count of a system (exit poll): every N-th combination of the
// forecast put through the column test, N growing with the forecast's size,
// the accepted samples times N as the estimate.
#pragma once
#include <cstdint>

#include "core/TCombinazione.h"

class TContestoSviluppo;
class T_GestoreCondizionamenti;
class T_GestoreListaColonne;

struct TDatiStima {
    TCombinazione Pronostico;
    TCombinazione Fisse;
    T_GestoreListaColonne* Colonne = nullptr;     // emptied: the estimate keeps no column
    T_GestoreCondizionamenti* Gestore = nullptr;  // null: every sample accepted
};

class TStimaColonne {
public:
    TStimaColonne(const TDatiStima& dati, TContestoSviluppo& contesto);

    // The sampling step for n forecast numbers: 1 below 30, otherwise
    // (n - 30)^2 x 998 / 3600 + 1 rounded to the nearest, ties to even.
    static int64_t PassoStima(int n);

    // Samples the forecast and returns the estimate (CampioniAccettati x PassoStima).
    int64_t ExitPoll();

    int64_t PassoCampione = 1;
    int64_t CampioniEsaminati = 0;
    int64_t CampioniAccettati = 0;
    int64_t ContatoreStima = 0;
    int64_t ColonneTotali = 0;
    bool Annullata = false;

private:
    TDatiStima dati_;
    TContestoSviluppo& contesto_;
};
