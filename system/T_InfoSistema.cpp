/*
 * Replays the archive's accepted draws through a column test and turns the hits into statistics.
 * The overload taking a system prepares the global conditioning manager and passes its column test
 * to the overload that does the scan. The scan feeds a hit-or-miss series, from which it takes the
 * frequency and the current delay, and keeps the position of each hit to measure the gaps
 * afterwards. Both overloads change global or system state for the scan and put it back at the
 * end.
 */
#include "system/T_InfoSistema.h"

#include <cmath>
#include <vector>

#include "conditions/TTabelleArchivioScript.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TProgresso.h"
#include "system/T_Sistema.h"

// PercentualeStorica and RitardoCorrente dereference Frequenze without a null check, so the series
// must exist from construction.
T_InfoSistema::T_InfoSistema() : Info{std::make_unique<T_FrequenzeRitardi>()} {
    Info.Frequenze->SelezionaSerie(true);
    Info.Frequenze->Inizializza(1);
}

double T_InfoSistema::PercentualeStorica() const {
    const T_FrequenzeRitardi& f = *Info.Frequenze;
    return f.TotaleEventi > 0 ? double(f.ElementoSerie(true, 1).Frequenza) / f.TotaleEventi * 100.0 : 0.0;
}

bool T_InfoSistema::EsaminaArchivio(const TArchivio& archivio, const std::function<bool(const T_Colonna&)>& test,
                                    TProgresso* p) {
    // The length is saved before NumeriPerColonna is overwritten. A cancel leaves the loop with
    // break, not return, so the restore at the end still runs.
    SalvaLunghezzaColonne();
    NumeriPerColonna = 6;
    T_FrequenzeRitardi& f = *Info.Frequenze;
    f.SelezionaSerie(true);
    f.Inizializza(1);
    if (p) {
        p->ImpostaStato(QString::fromUtf8(TestoAnalisiInCorso));
        p->Inizializza(100);
        p->Aggiorna(0);
        p->ElaboraEventi();
    }
    std::vector<int32_t> presenze;
    // Positions count accepted draws only, from 1, so draws the filter refuses do not lengthen a
    // gap. The filter itself gets the archive index i.
    int32_t n = 0;
    const int totale = archivio.Count();
    bool annullato = false;
    for (int i = 0; i < totale; ++i) {
        const TEstrazione& e = archivio.Estrazioni[size_t(i)];
        if (archivio.ClasseDiEstrazioni.EstrazioneAccettata(e, i)) {
            if (p) p->Aggiorna(int(double(i) / totale * 100.0));
            ++n;
            T_Colonna c{};
            for (int k = 0; k < 6; ++k) c[size_t(k)] = e.Comb[size_t(k)];
            OrdinaColonna(c);
            if (test(c)) {
                f.AggiungiEvento(1, 0, true);
                presenze.push_back(n);
            } else {
                f.AggiungiEvento(0, 0, true);
            }
        }
        if (p) {
            p->ElaboraEventi();
            if (p->Annullato()) {
                annullato = true;
                break;
            }
        }
    }
    if (!annullato) {
        EstrazioniEsaminate = n;
        // Example: 17 accepted draws with hits at 1, 5, 6 and 12. The raw delay is 5, the last hit
        // 12, the average cycle 12 / 4 = 3, so RitardoAttuale is 5 - 3 = 2. With no hits the cycle
        // is 0 and the raw delay stays whole.
        const int32_t ritardo = f.ElementoSerie(true, 1).RitardoAttuale;
        const int32_t uscite = f.ElementoSerie(true, 1).Frequenza;
        Info.UltimaPresenza = uscite > 0 ? n - ritardo : 0;
        Info.CicloMedio = uscite > 0 ? double(Info.UltimaPresenza) / uscite : 0.0;
        const int32_t ciclo = int32_t(std::floor(Info.CicloMedio));
        Info.RitardoAttuale = std::max(0, ritardo - ciclo);
        Info.RitardoMinimo = Info.RitardoMassimo = 0;
        Info.RitardoMedio = 0;
        int32_t precedente = 0, contati = 0;
        int64_t somma = 0;
        // Only gaps longer than the whole-number cycle count as delays. In the same example the
        // gaps 1, 4, 1 and 6 exceed 3 by 1 and 3, giving minimum 1, maximum 3 and mean 2. The
        // first gap is measured from position 0.
        for (int32_t q : presenze) {
            const int32_t eccesso = q - precedente - ciclo;
            precedente = q;
            if (eccesso <= 0) continue;
            Info.RitardoMinimo = contati == 0 ? eccesso : std::min(Info.RitardoMinimo, eccesso);
            Info.RitardoMassimo = std::max(Info.RitardoMassimo, eccesso);
            somma += eccesso;
            ++contati;
        }
        if (contati > 0) Info.RitardoMedio = double(somma) / contati;
        if (p) {
            p->ImpostaStato(QStringLiteral("Concorsi Esaminati : %1 Su %2").arg(n).arg(totale));
            p->Aggiorna(100);
        }
    }
    RipristinaLunghezzaColonne();
    return !annullato;
}

bool T_InfoSistema::EsaminaArchivio(T_Sistema& s, TProgresso* p) {
    const TArchivio* archivio = ArchivioEstrazioni;
    if (!archivio) return false;
    // The source is set aside before the conditions are prepared: the column
    // test takes from the preparation whether it must check the fixed numbers.
    const uint8_t provenienza = s.Sorgente.Provenienza;
    s.Sorgente.Provenienza = T_Sorgente::spFileColonne;
    s.PerCondizionamenti().PreparaCondizionamenti();
    T_GestoreCondizionamenti* g = GestoreCondizionamenti;
    if (g) {
        g->VerificaFisseSempre = false;
        g->HaFisse = s.Fisse.NumElementi > 0;
    }
    TTabelleArchivioScript tabelleScript;  // what an active scripted condition reads, for the scan
    // Built after the preparation, and kept in a local so that it lasts for the whole scan.
    tabelleScript.Crea(g);
    const bool ok = EsaminaArchivio(
        *archivio, [g](const T_Colonna& c) { return g ? g->ColonnaAccettata(c) : true; }, p);
    s.Sorgente.Provenienza = provenienza;
    return ok;
}
