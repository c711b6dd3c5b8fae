/*
 * Both entries fill a local holder, let CalcolaDati do the work and hand the result to the
 * installed windows. The holder dies when the entry returns, so a window must not keep a reference
 * to it after its Mostra call.
 */
#include "statistics/StatisticheCondizione.h"

#include "conditions/AnalisiArchivio.h"
#include "core/Globali.h"

namespace {
TFinestreStatistiche* finestre = nullptr;
}  // namespace

void InstallaFinestreStatistiche(TFinestreStatistiche* f) { finestre = f; }
TFinestreStatistiche* FinestreStatistiche() { return finestre; }

bool ApriAndamentoStorico(T_Cond_Common& condizione, const TStatoEditore& stato) {
    TFinestreStatistiche* f = finestre;
    if (!f) return false;
    TGestoreGrDati dati;
    dati.Editore = stato;
    dati.CalcolaDati(condizione, 1);
    // The flag is global, so it is read straight after the computation it refers to.
    if (AnalisiAnnullata) return false;
    f->MostraAndamentoStorico(dati, condizione);
    return true;
}

bool ApriAnalisiColonnare(T_Cond_Common& condizione, const TStatoEditore& stato) {
    TFinestreStatistiche* f = finestre;
    if (!f) return false;
    TGestoreGrDati dati;
    dati.Editore = stato;
    dati.SeiNumeri = NumeriPerColonna == 6;
    dati.CalcolaDati(condizione, 0);
    if (AnalisiAnnullata || !dati.Completato) return false;
    f->MostraAnalisiColonnare(dati, condizione);
    return true;
}
