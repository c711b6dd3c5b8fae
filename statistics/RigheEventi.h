// The rows of the statistics lists of numbers, pairs, SuperStar numbers and
// groups: the values an event table (TGestoreEventi) gives each event, with
// the delays of the event tables (counted draws only).
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

class TEvento;
class TGestoreEventi;

struct TRigaStatistica {
    QString NA;               // the number ("  7" style: a blank before 1..9) or the pair ("07-42")
    int32_t Codice = 0;       // the event's code
    int32_t Uscite = 0;
    double Frequenza = 0;     // counted draws / Uscite, 0 with none
    int32_t RitardoAttuale = 0;
    int32_t RitardoMassimo = 0;
    double IC = 0;
};

TRigaStatistica RigaEvento(const TEvento& Ev, int32_t EstrazioniValide, const QString& NA);
// A number with a blank before 1 to 9.
QString TestoNumeroLista(int n);
// The pair with two digits each, joined by "-".
QString TestoAmbo(int a, int b);

// One row per number 1..90 of a 90-event table (numbers or SuperStar).
std::vector<TRigaStatistica> RigheNumeri(const TGestoreEventi& Tabella);
// The 4005 pairs in code order, or with Capogioco 1..90 only the pairs that hold it.
std::vector<TRigaStatistica> RigheAmbi(const TGestoreEventi& Tabella, int Capogioco = 0);
// The first column of a list is drawn red when its IC is 1 or more.
inline bool ICEvidenziato(double ic) { return ic >= 1.0; }
