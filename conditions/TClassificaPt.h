// One entry of the ranking of condition scores: a score table of a condition
// with the accumulator that the condition's ranking step feeds for it, ranked
// by the presence values (first series) or the consecutive ones (second).
// Owns nothing: the condition, its table and its accumulator stay the
// condition's; a copy shares the accumulator and so reads the current
// statistics.
#pragma once
#include <cstdint>

class T_Cond_Common;
class T_FrequenzeRitardi;
class T_Punteggio_Common;

class TClassificaPt {
public:
    T_Cond_Common* ObjPtr = nullptr;
    T_Punteggio_Common* Punt = nullptr;
    T_FrequenzeRitardi* StatPunt = nullptr;
    bool Pt_O_Cs = true;

    // The best value of the table (the smallest on a tie) and its IC. A value
    // the accumulator does not hold yet gives 0.
    void MiglioreIC(int32_t& Pt, double& IC) const;
    void Copia(const TClassificaPt& Sorgente);
    bool Diverso(const TClassificaPt& Sorgente) const;

    // MiglioreIC as taken by the ranking before its sort.
    int32_t PtMigliore = 0;
    double ICMigliore = 0;
    void MemorizzaMigliore() { MiglioreIC(PtMigliore, ICMigliore); }
};
