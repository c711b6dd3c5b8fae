// The two entries the condition editors call: the historical trend over the
// archive ("Archivio") and the column analysis over the system ("Analisi").
// Each fills a fresh holder with the condition (a copy holding the editor's
// pending values) and what the per-type routine reads of the editor beyond it,
// then shows the trend or the analysis window, computed first and shown only
// when the computation was not cancelled (the analysis only when completed).
// The windows are reached through TFinestreStatistiche, installed at start-up;
// without them the editors keep both buttons disabled.
#pragma once
#include <memory>

#include "statistics/TGestoreGrDati.h"

class T_Cond_Common;

// The windows that show a filled holder; the holder stays the caller's.
class TFinestreStatistiche {
public:
    virtual ~TFinestreStatistiche() = default;
    virtual void MostraAndamentoStorico(TGestoreGrDati& dati, T_Cond_Common& condizione) = 0;
    virtual void MostraAnalisiColonnare(TGestoreGrDati& dati, T_Cond_Common& condizione) = 0;
};

// Borrowed; null removes them.
void InstallaFinestreStatistiche(TFinestreStatistiche* finestre);
TFinestreStatistiche* FinestreStatistiche();
inline bool FinestreStatisticheInstallate() { return FinestreStatistiche() != nullptr; }

// False when the trend was cancelled (or no window is installed): nothing shown.
bool ApriAndamentoStorico(T_Cond_Common& condizione, const TStatoEditore& stato = {});
// False when cancelled, incomplete or unread: nothing shown.
bool ApriAnalisiColonnare(T_Cond_Common& condizione, const TStatoEditore& stato = {});
