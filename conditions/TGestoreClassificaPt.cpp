/*
 * Ranks the score tables of a fixed set of conditions draw by draw and counts how often each
 * ranking position changes hands. For each examined draw the chosen conditions feed ListaPunteggi,
 * from which the ranking is rebuilt and sorted by best IC. The previous ranking is saved before
 * the rebuild and compared after it, so this order of calls must be kept.
 */
#include "conditions/TGestoreClassificaPt.h"

#include <algorithm>

#include "conditions/AnalisiArchivio.h"
#include "conditions/T_Baricentri.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/T_DistanzeGlobali.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_NumeroDiSequenze.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Punteggio_Common.h"
#include "conditions/T_Resti.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_Specchi.h"
#include "core/Globali.h"
#include "core/ProgressoAnalisi.h"
#include "core/TArchivio.h"

TGestoreClassificaPt::TGestoreClassificaPt(T_GestoreCondizionamenti_Common* gestore) {
    // Without a manager of its own the ranking works on the global one.
    T_GestoreCondizionamenti_Common* g = gestore ? gestore : GestoreCondizionamenti;
    // The place in this list is the index that Scelte uses to choose conditions, so reordering
    // these lines would change what a caller's choice selects.
    ListaCondPtr[0] = std::make_unique<T_NumeriConsecutivi>(g);
    ListaCondPtr[1] = std::make_unique<T_Interruzioni>(g);
    ListaCondPtr[2] = std::make_unique<T_PariDispari>(g);
    ListaCondPtr[3] = std::make_unique<T_Simmetrie>(g);
    ListaCondPtr[4] = std::make_unique<T_BlackHall>(g);
    ListaCondPtr[5] = std::make_unique<T_Ripetizioni>(g);
    // Places 5 and 6 hold the same type and are told apart only by Variante.
    ListaCondPtr[5]->Variante = 0;
    ListaCondPtr[6] = std::make_unique<T_Ripetizioni>(g);
    ListaCondPtr[6]->Variante = 1;
    ListaCondPtr[7] = std::make_unique<T_Resti>(g);
    ListaCondPtr[8] = std::make_unique<T_Baricentri>(g);
    ListaCondPtr[9] = std::make_unique<T_DistanzeGlobali>(g);
    ListaCondPtr[10] = std::make_unique<T_Specchi>(g);
    ListaCondPtr[11] = std::make_unique<T_NumeroDiSequenze>(g);
}

TGestoreClassificaPt::~TGestoreClassificaPt() {
    // The entries point into the conditions: gone first.
    ClassificaPunteggi.Clear();
    VecchiaClassifica.Clear();
    ListaPunteggi.Clear();
}

int TGestoreClassificaPt::ConfrontaClassifica(const TClassificaPt& A, const TClassificaPt& B) {
    // The higher IC comes first. MiglioreIC turns non-finite ICs into 0, so NaN cannot upset the
    // ordering that the sort relies on.
    return A.ICMigliore > B.ICMigliore ? -1 : A.ICMigliore < B.ICMigliore ? 1 : 0;
}

void TGestoreClassificaPt::CreaClassifica() {
    ClassificaPunteggi.Clear();
    for (const auto& voce : ListaPunteggi.Voci) {
        ClassificaPunteggi.Aggiungi(nullptr, nullptr, nullptr).Copia(*voce);
        // A table with consecutive values gets a second entry on the same accumulator, differing
        // only in the series flag, so the two series of one table compete for separate positions.
        if (UsaConsecutivi && voce->Punt && voce->Punt->ConConsecutivi) {
            TClassificaPt& c = ClassificaPunteggi.Aggiungi(nullptr, nullptr, nullptr);
            c.Copia(*voce);
            c.Pt_O_Cs = false;
        }
    }
    // Each entry's best value once per draw, not once per comparison.
    for (auto& v : ClassificaPunteggi.Voci) v->MemorizzaMigliore();
    // The sort is stable, so equal ICs keep the order of insertion: 1.2, 3.0, 1.2 becomes 3.0,
    // then the first 1.2, then the second. An unstable sort could swap tied entries between draws
    // and count changes that did not happen.
    std::stable_sort(ClassificaPunteggi.Voci.begin(), ClassificaPunteggi.Voci.end(),
                     [](const auto& a, const auto& b) { return ConfrontaClassifica(*a, *b) < 0; });
}

void TGestoreClassificaPt::CopiaClassifica() {
    VecchiaClassifica.Clear();
    for (const auto& v : ClassificaPunteggi.Voci) VecchiaClassifica.Aggiungi(nullptr, nullptr, nullptr).Copia(*v);
}

void TGestoreClassificaPt::VerificaUsciteinClassifica() {
    // Only positions present in both rankings are compared, up to MassimoPosizioni.
    const int n = std::min({ClassificaPunteggi.Count(), VecchiaClassifica.Count(), MassimoPosizioni});
    // The count belongs to the position, not the table: when A, B, C becomes B, A, C and the
    // entries differ, positions 0 and 1 each gain one and position 2 none.
    for (int r = 0; r < n; ++r)
        if (ClassificaPunteggi[r].Diverso(VecchiaClassifica[r])) ++UscitePosInClassifica[size_t(r)];
}

bool TGestoreClassificaPt::CreaListaPunteggi(const std::array<bool, NumeroCondizioni>& Scelte, bool UsaFiltro) {
    for (auto& c : ListaCondPtr)
        if (c) c->ImpostaNomeEsteso(QString());
    ListaPunteggi.Clear();
    const TArchivio* a = ArchivioEstrazioni;
    const int n = a ? a->Count() : 0;
    IniziaAnalisiArchivio();
    // With the filter the scan starts at draw 0 and the filter decides; without it the draws
    // before PrimaEstrazioneReale are left out.
    const int primo = UsaFiltro ? 0 : PrimaEstrazioneReale;
    // For 100 draws starting from 10 the progress covers 90 steps; an archive shorter than the
    // start gives 0 rather than a negative length.
    if (!UsaFiltro && ProgressoAnalisi()) ProgressoAnalisi()->Inizializza(std::max(0, n - primo));
    UscitePosInClassifica.fill(0);
    bool Primo = true;
    for (int i = primo; i < n; ++i) {
        if (UsaFiltro && !a->ClasseDiEstrazioni.EstrazioneAccettata(a->Estrazioni[size_t(i)], i)) continue;
        // Tested before the ranking is copied or rebuilt, so an interrupted run returns false with
        // the ranking and counters of the last completed draw.
        if (AnalisiArchivioInterrotta()) return false;
        // The first examined draw has no ranking before it, so copying and comparing start from
        // the second. Primo also tells the conditions which step is the first, and it stays true
        // while the filter skips draws.
        if (!Primo) CopiaClassifica();
        for (int j = 0; j < NumeroCondizioni; ++j)
            if (Scelte[size_t(j)] && ListaCondPtr[size_t(j)]) ListaCondPtr[size_t(j)]->PassoClassifica(ListaPunteggi, Primo, i, 0);
        CreaClassifica();
        if (!Primo) VerificaUsciteinClassifica();
        Primo = false;
        AvanzaAnalisiArchivio();
    }
    ChiudiAnalisiArchivio();
    return true;
}
