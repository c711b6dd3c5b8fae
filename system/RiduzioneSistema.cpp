/*
 * Reduces a list of developed columns to a smaller one that keeps a requested guarantee, with
 * TRidEngineNox doing the search. DatiRiduzioneSistema first gathers the settings into one
 * structure, and RiduciColonne then works from that. It loads the engine with columns to cover and
 * candidate columns, computes the coverages, runs the search and writes the result back into the
 * same list. That list is emptied once loading has been tried, so a false result leaves the caller
 * without the original columns.
 */
#include "system/RiduzioneSistema.h"

#include <QScopeGuard>
#include <algorithm>
#include <memory>

#include "core/Messaggi.h"
#include "system/SviluppoIntegrale.h"
#include "system/TRidEngineNox.h"
#include "system/T_Elaborazione.h"

// These texts are UTF-8 bytes and need QString::fromUtf8, as in RiduciColonne; read as Latin-1,
// the accented letters would come out wrong.
const char* const TestoRiduzioneImpossibile =
    "Le colonne sviluppate non permettono di ottenere la garanzia richiesta.";
const char* const TestoRiduzioneInterrotta =
    "La riduzione è stata interrotta: il sistema non contiene colonne.\nPer il sistema ridotto occorre sviluppare di "
    "nuovo.";
const char* const TestoRiduzioneMigliore =
    "La riduzione è stata interrotta: il sistema contiene il miglior ridotto trovato prima dell'interruzione (%1 "
    "colonne).";

namespace {

// Every combination of k numbers of the forecast appended to t; false when the
// enumeration was stopped or the list ran out of memory.
bool Combinazioni(const TCombinazione& pronostico, int k, T_GestoreListaColonne& t, TProgresso* finestra) {
    bool annullato = false, pieno = false;
    const bool ok = SviluppaIntegrale(
        pronostico, k,
        [&](T_Colonna& c, int) {
            // The enumerator may deliver more combinations before it notices the stop, and pieno
            // makes those be ignored.
            if (!pieno && !t.AggiungiColonna(c)) {
                pieno = true;
                annullato = true;  // the enumerator stops at its next check point
            }
        },
        annullato, 0, finestra);
    // A full list counts as failure whatever the enumerator returns, since a partial set would
    // leave combinations out of the reduction.
    return ok && !pieno;
}

}  // namespace

TDatiRiduzione DatiRiduzioneSistema(const T_Elaborazione& e, const TCombinazione& Pronostico, int Provenienza,
                                    bool CondizioniAttive, bool FisseAttive, bool RicalcoloInCorso,
                                    double CostoColonna) {
    TDatiRiduzione d;
    // Taken from the global at this moment; a later change of NumeriPerColonna does not reach the
    // structure.
    d.LunghezzaColonne = NumeriPerColonna;
    d.UsaAutoRiduzione = e.UsaAutoRiduzione;
    d.UsaColonneEsterne = e.UsaColonneEsterne;
    d.UsaOrtogonale = e.UsaOrtogonale;
    d.GaranziaOrtogonale = e.GaranziaOrtogonale;
    d.TipoOttimizzazione = e.TipoOttimizzazione;
    d.Avanzate = e.Avanzate;
    // Conditions or fixed numbers matter here only for an orthogonal reduction, where they swap
    // the roles of the two lists in RiduciColonne.
    d.CombinazioniCondizionate = e.UsaOrtogonale && (CondizioniAttive || FisseAttive);
    d.Pronostico.Copia(Pronostico);
    d.Provenienza = Provenienza;
    d.RicalcoloInCorso = RicalcoloInCorso;
    d.CostoColonna = CostoColonna;
    return d;
}

bool RiduciColonne(const TDatiRiduzione& d, int K, T_GestoreListaColonne& colonne,
                   const T_GestoreListaColonne& escluse) {
    // Selects the settings of the mode: automatic reduction uses TipoOttimizzazione[0] with
    // Avanzate[0] and [1], the other mode TipoOttimizzazione[1] with Avanzate[2] and [3].
    const int idx = d.UsaAutoRiduzione ? 0 : 1;
    TOpzioniRiduzione o;
    o.LunghezzaColonne = d.LunghezzaColonne;
    o.UsaAutoRiduzione = d.UsaAutoRiduzione;
    o.GaranziaOrtogonale = d.GaranziaOrtogonale;
    o.Provenienza = d.Provenienza;
    o.RicalcoloInCorso = d.RicalcoloInCorso;
    o.CostoColonna = d.CostoColonna;

    auto riduttore = std::make_unique<TRidEngineNox>(K, o, d.Vista);
    // Lets the caller reach the engine during the run. The scope guard is declared after the
    // engine and so runs before its destruction, clearing the pointer on every way out.
    if (d.Riduttore) *d.Riduttore = riduttore.get();
    const auto fine = qScopeGuard([&] {
        if (d.Riduttore) *d.Riduttore = nullptr;
    });
    if (d.MisuraCaricoMemoria) riduttore->MisuraCaricoMemoria = d.MisuraCaricoMemoria;
    if (!d.CartellaSemi.isEmpty()) riduttore->CartellaSemi = d.CartellaSemi;
    // An automatic recalculation cannot be stopped.
    TProgresso* finestra = d.RicalcoloInCorso ? nullptr : d.FinestraAnnullamento;
    riduttore->FinestraAnnullamento = finestra;

    bool caricato = false;
    if (idx == 0) {
        // The developed columns are both what must be covered and what may be chosen; external
        // columns, when used, only add candidates.
        caricato = riduttore->CaricaColonne(colonne, d.UsaColonneEsterne ? &escluse : nullptr,
                                            StatoCandidata | StatoDaCoprire, StatoCandidata);
        riduttore->Scoperte = int32_t(colonne.NumeroDiColonne());
    } else {
        T_GestoreListaColonne t;
        if (d.UsaOrtogonale && d.CombinazioniCondizionate) {
            // The conditioned combinations of G numbers are covered by whole columns.
            if (Combinazioni(d.Pronostico, d.LunghezzaColonne, t, finestra)) {
                caricato = riduttore->CaricaColonne(colonne, &t, StatoDaCoprire, StatoCandidata);
                riduttore->Scoperte = int32_t(colonne.NumeroDiColonne());
            }
        } else if (Combinazioni(d.Pronostico, d.GaranziaOrtogonale, t, finestra)) {
            // The plain orthogonal case is the reverse: the developed columns are the candidates
            // and each combination of GaranziaOrtogonale numbers is to be covered. Scoperte starts
            // as the size of the list to cover, here t.
            caricato = riduttore->CaricaColonne(t, &colonne, StatoDaCoprire, StatoCandidata);
            riduttore->Scoperte = int32_t(t.NumeroDiColonne());
        }
    }
    // The engine holds the columns from here on (or the run stopped).
    colonne.Clear();
    // Also taken when the enumeration stopped or ran out of memory, as caricato then stays false.
    if (!caricato) return false;

    if (d.Provenienza == 1)
        for (int16_t n : d.Pronostico) riduttore->AggiungiNumero(uint8_t(n));
    if (!riduttore->CalcolaCoperture()) return false;

    const int tipo = d.TipoOttimizzazione[size_t(idx)];
    const int64_t percento = std::clamp(d.Avanzate[size_t(2 * idx + 1)], 0, 100);
    riduttore->UsaRicottura = tipo == 3;
    // The share left uncovered is rounded down: 95 percent of 2050 initial columns allows 102. The
    // 64-bit percento keeps the product from overflowing on large lists.
    riduttore->ScoperteAmmesse =
        percento == 100 ? 0 : int32_t((100 - percento) * riduttore->ColonneIniziali / 100);
    riduttore->SoloScoperte = tipo == 1 && d.UsaAutoRiduzione;
    // False means the run was stopped, and an empty Migliore then leaves nothing to keep.
    // MiglioreDopoStop is only ever set to true here, so the caller has to clear it beforehand.
    if (!riduttore->Esegui(std::max(0, d.Avanzate[size_t(2 * idx)]))) {
        // Stopped: a reduction that already gives the guarantee is kept.
        if (riduttore->Migliore.empty()) return false;
        if (d.MiglioreDopoStop) *d.MiglioreDopoStop = true;
    } else if (riduttore->Migliore.empty() && riduttore->CoperturaImpossibile()) {
        // No solution met the guarantee: the candidates cannot cover every column.
        MostraMessaggio(QString::fromUtf8(TestoRiduzioneImpossibile), mtAttenzione, mbOK);
        return false;
    }
    // Refills the emptied list with the result; if that fails, a partial fill is removed so that
    // it cannot pass for a complete reduction.
    if (!riduttore->ColonneRidotte(colonne)) {
        colonne.Clear();
        return false;
    }
    return true;
}
