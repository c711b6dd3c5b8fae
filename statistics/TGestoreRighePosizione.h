// Delays by position: over the last 201 positions up to L (from F when fewer),
// the 90 numbers ranked by current delay (one ranking place per distinct
// delay, the largest first), and for each number how many consecutive
// positions it has kept its place. Delays count positions, rejected draws
// included. Rows in ranking order, numbers ascending within a place:
// Codice the place (0 = largest delay), Evento.Uscite the number,
// Evento.SettimaneDiAssenza the delay of position, Evento.MassimaAssenza the
// current delay.
#pragma once
#include <vector>

#include "statistics/TRiga.h"

class TArchivio;

class TGestoreRighePosizione {
public:
    static constexpr int PosizioniEsaminate = 200;
    std::vector<TRiga> Righe;
    void Elabora(const TArchivio& Arc);
};
