/*
 * Finds the value of a score table with the highest IC and tells whether two ranking entries
 * differ. An entry only borrows its pointers, so each search reads what the accumulator holds at
 * that moment.
 */
#include "conditions/TClassificaPt.h"

#include <cmath>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio_Common.h"
#include "core/T_FrequenzeRitardi.h"

void TClassificaPt::MiglioreIC(int32_t& Pt, double& IC) const {
    Pt = Punt ? Punt->Min : 0;
    IC = 0;
    if (!StatPunt) return;
    T_FrequenzeRitardi& s = *StatPunt;
    // The selected series is state of the accumulator, which the presence and consecutive entries
    // of one table share, so each search selects its own again.
    s.SelezionaSerie(Pt_O_Cs);
    const int32_t ultimo = std::min(s.MassimoValore, s.NumeroValori() - 1);
    auto ic = [&](int32_t v) {
        const double x = v >= 0 && v <= ultimo ? s.IndiceConvenienza(v) : 0.0;
        return std::isfinite(x) ? x : 0.0;
    };
    IC = ic(Pt);
    for (int32_t v = Pt; v <= ultimo; ++v) {
        const double x = ic(v);
        // Strictly greater keeps the lowest value on a tie: from Min 1, ICs of 0.5, 1.2 and 1.2
        // give Pt 2.
        if (x > IC) {
            IC = x;
            Pt = v;
        }
    }
}

void TClassificaPt::Copia(const TClassificaPt& s) {
    ObjPtr = s.ObjPtr;
    Punt = s.Punt;
    Pt_O_Cs = s.Pt_O_Cs;
    StatPunt = s.StatPunt;
    PtMigliore = s.PtMigliore;
    ICMigliore = s.ICMigliore;
}

bool TClassificaPt::Diverso(const TClassificaPt& s) const {
    const uint8_t tipoA = ObjPtr ? ObjPtr->Tipo : 0, tipoB = s.ObjPtr ? s.ObjPtr->Tipo : 0;
    if (tipoA != tipoB || Pt_O_Cs != s.Pt_O_Cs) return true;
    if ((Punt ? Punt->Caption : QString()) != (s.Punt ? s.Punt->Caption : QString())) return true;
    // The same accumulator and series give the same best value.
    if (StatPunt == s.StatPunt && Punt == s.Punt) return false;
    // Here type, series and caption match but the table or accumulator differs; the best values
    // alone decide, whatever their ICs.
    int32_t a = 0, b = 0;
    double ia = 0, ib = 0;
    MiglioreIC(a, ia);
    s.MiglioreIC(b, ib);
    return a != b;
}
