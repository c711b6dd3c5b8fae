/*
 * Replays the accepted draws in archive order and keeps, for each combination, hit counts and
 * absences in seven classes. For each draw Calcola clears the AppenaUscito flags, puts each
 * combination in at most one class and flags it, then lengthens the absence of the classes left
 * unflagged. After a run the flags still show what the last counted draw hit.
 */
#include "core/TAnalisiCombinazioniMultiple.h"

#include <algorithm>

#include "core/ProgressoAnalisi.h"
#include "core/TArchivio.h"
#include "core/TProgresso.h"

void TAnalisiCombinazioniMultiple::Azzera() {
    for (auto& c : Combinazioni)
        for (TEvento& e : c.Eventi) e.AppenaUscito = false;
}

bool TAnalisiCombinazioniMultiple::Calcola(bool ShowProgress) {
    if (!ShowProgress) return Calcola(static_cast<TProgresso*>(nullptr));
    TUsoProgressoAnalisi finestra;
    return Calcola(finestra.Progresso());
}

bool TAnalisiCombinazioniMultiple::Calcola(TProgresso* progresso) {
    Azzera();
    Annullata = false;
    NumeroDiEventi = 0;
    for (auto& c : Combinazioni) c.Eventi = {};
    // The results are already cleared here, so a run without an archive succeeds with zero counts.
    if (!Archivio) return true;
    const auto& estrazioni = Archivio->Estrazioni;
    if (progresso) {
        progresso->ImpostaStato(TestoAnalisiArchivio);
        progresso->Inizializza(Archivio->NumeroDiEstrazioni());
    }
    int passi = 0;
    for (size_t i = 0; i < estrazioni.size(); ++i) {
        const TEstrazione& est = estrazioni[i];
        if (!Archivio->ClasseDiEstrazioni.EstrazioneAccettata(est, int(i))) continue;
        // A draw with a 0 among its six (an empty historical record) is no draw.
        if (std::find(est.Comb.begin(), est.Comb.begin() + 6, uint8_t(0)) != est.Comb.begin() + 6) continue;
        Azzera();
        ++NumeroDiEventi;
        bool estratto[91] = {};
        for (int k = 0; k < 6; ++k)
            if (est.Comb[size_t(k)] <= 90) estratto[est.Comb[size_t(k)]] = true;
        estratto[0] = false;
        // An out-of-range Jolly becomes 0, which matches nothing because the loop below skips
        // numbers under 1.
        const int jolly = est.NumCompl <= 90 ? est.NumCompl : 0;
        for (auto& c : Combinazioni) {
            int presenze = 0;
            bool conJolly = false;
            for (int16_t n : c.Combinazione) {
                if (n < 1 || n > 90) continue;
                if (estratto[n]) ++presenze;
                else if (n == jolly) conJolly = true;
            }
            // Five of the six and the Jolly: six of the seven numbers.
            const int classe = presenze == 5 && conJolly ? 7 : presenze;
            // Only the exact class is credited: three matches count in class 3, not in 1 or 2.
            if (classe > 0) {
                TEvento& e = c.Evento(classe);
                // The maximum is raised only by a hit: after 12 missed draws the hit compares 12
                // with it, then restarts the absence at 0. An absence still running is therefore
                // not in MassimaAssenza.
                if (e.SettimaneDiAssenza > e.MassimaAssenza) e.MassimaAssenza = e.SettimaneDiAssenza;
                e.SettimaneDiAssenza = 0;
                e.AppenaUscito = true;
                ++e.Uscite;
            }
        }
        for (auto& c : Combinazioni)
            for (TEvento& e : c.Eventi)
                if (!e.AppenaUscito) ++e.SettimaneDiAssenza;
        if (progresso) {
            progresso->Aggiorna(++passi);
            // A cancelled run keeps the counts reached so far.
            if (passi % 50 == 0 && progresso->Annullato()) {
                Annullata = true;
                return false;
            }
        }
    }
    return true;
}
