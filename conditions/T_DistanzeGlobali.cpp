/*
 * Tests a column by the gaps between its adjacent numbers: the smallest, the largest and their
 * sum, each against its own score table. The column tests, the error list and the statistics all
 * start from the class's CalcolaValori. Prepara has to run before VerificaColonna or ElencaErrori,
 * because the Attivo flags it refreshes decide whether those two get computed values or just the
 * starting ones. One set of statistics takes archive draws and accumulated columns, the other the
 * accepted columns.
 */
#include "conditions/T_DistanzeGlobali.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/SupportoTipi.h"

// The total's table starts at 5 and the other two at 1: in a column of six distinct numbers there
// are five gaps of at least 1, so their sum cannot be below 5. A null gestore is allowed and gives
// the tables a null link.
T_DistanzeGlobali::T_DistanzeGlobali(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabMinima(std::make_unique<T_Punteggio>(1, 89, int16_t(NumeriPerColonna), QStringLiteral("Minima"), false,
                                              gestore ? gestore->Link : nullptr, gestore)),
      TabMassima(std::make_unique<T_Punteggio>(1, 89, int16_t(NumeriPerColonna), QStringLiteral("Massima"), false,
                                               gestore ? gestore->Link : nullptr, gestore)),
      TabTotale(std::make_unique<T_Punteggio>(5, 89, int16_t(NumeriPerColonna), QStringLiteral("Totale"), false,
                                              gestore ? gestore->Link : nullptr, gestore)),
      StatMinimaAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatMassimaAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatTotaleAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatMinima(std::make_unique<T_FrequenzeRitardi>()),
      StatMassima(std::make_unique<T_FrequenzeRitardi>()),
      StatTotale(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Distanze Globali");
}

void T_DistanzeGlobali::AccumulaColonna() {
    int32_t t = 0, mx = 0, mn = 0;
    // Passing true forces the computation even when no table is active, because the general
    // statistics count the column whether or not it is tested.
    CalcolaValori(ColonnaCorrente, true, t, mx, mn);
    StatMinima->AggiungiEvento(mn, 0, false);
    if (TabMinima->ValoreAccettato(mn, 0)) StatMinimaAccettati->AggiungiEvento(mn, 0, false);
    StatMassima->AggiungiEvento(mx, 0, false);
    if (TabMassima->ValoreAccettato(mx, 0)) StatMassimaAccettati->AggiungiEvento(mx, 0, false);
    StatTotale->AggiungiEvento(t, 0, false);
    if (TabTotale->ValoreAccettato(t, 0)) StatTotaleAccettati->AggiungiEvento(t, 0, false);
}

bool T_DistanzeGlobali::VerificaColonna() {
    int32_t t = 0, mx = 0, mn = 0;
    CalcolaValori(ColonnaCorrente, false, t, mx, mn);
    T_GestoreCondizionamenti_Common* g = Gestore();
    // The three tallies are counted before the return, since its && stops at the first refusal:
    // counting inside it would drop the total whenever the smallest gap is refused.
    ContaTraTabella(g, *TabMinima, mn, 0);
    ContaTraTabella(g, *TabMassima, mx, 0);
    ContaTraTabella(g, *TabTotale, t, 0);
    return TabMinima->ValoreAccettato(mn, 0) && TabMassima->ValoreAccettato(mx, 0) &&
           TabTotale->ValoreAccettato(t, 0);
}

void T_DistanzeGlobali::ElencaErrori() {
    int32_t t = 0, mx = 0, mn = 0;
    CalcolaValori(ColonnaCorrente, false, t, mx, mn);
    TabMinima->RegistraErrore(mn, 0, this);
    TabMassima->RegistraErrore(mx, 0, this);
    TabTotale->RegistraErrore(t, 0, this);
}

bool T_DistanzeGlobali::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Codice) && ScriviBooleano(f, Abilitata) && TabMinima->SalvaPunteggio(f) &&
           TabMassima->SalvaPunteggio(f) && TabTotale->SalvaPunteggio(f);
}

// Expects the type byte, which Salva writes first, to be consumed already. The rest is read in the
// order Salva wrote it: flag, smallest, largest, total.
bool T_DistanzeGlobali::Carica(TFileBinario& f) {
    bool abilitata = false;
    // The reads fill copies, which are committed only after the last one succeeds. A record cut
    // off in the third table therefore does not mix its first two with the old total.
    T_Punteggio mn(*TabMinima), mx(*TabMassima), t(*TabTotale);
    if (!LeggiBooleano(f, abilitata) || !LeggiTabella(f, *TabMinima, mn) || !LeggiTabella(f, *TabMassima, mx) ||
        !LeggiTabella(f, *TabTotale, t))
        return false;
    Abilitata = abilitata;
    *TabMinima = mn;
    *TabMassima = mx;
    *TabTotale = t;
    return true;
}

void T_DistanzeGlobali::AzzeraStatistiche() {
    for (T_FrequenzeRitardi* s : {StatMinimaAccettati.get(), StatMassimaAccettati.get(), StatTotaleAccettati.get(),
                                  StatMinima.get(), StatMassima.get(), StatTotale.get()})
        s->Inizializza(89);
}

bool T_DistanzeGlobali::Prepara() {
    Attiva = false;
    for (T_Punteggio* t : {TabMinima.get(), TabMassima.get(), TabTotale.get()}) {
        // Each table is refreshed in a statement of its own, outside the || below, so that a first
        // active table does not leave the flags of the others stale.
        t->AggiornaAttiva(Abilitata);
        Attiva = Attiva || t->Attivo;
    }
    return Attiva;
}

void T_DistanzeGlobali::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    // The statistics are not copied. A source of another type passes on only what the base class
    // copies.
    if (const auto* s = dynamic_cast<const T_DistanzeGlobali*>(&sorgente)) {
        TabMinima->Assegna(*s->TabMinima);
        TabMassima->Assegna(*s->TabMassima);
        TabTotale->Assegna(*s->TabTotale);
    }
}

void T_DistanzeGlobali::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                       T_Cond_Common* oggetto) {
    TabMinima->ElencaPunteggio(esame, modoLink, gruppo, lettera, QStringLiteral("Minima"), oggetto);
    TabMassima->ElencaPunteggio(esame, modoLink, gruppo, lettera, QStringLiteral("Massima"), oggetto);
    TabTotale->ElencaPunteggio(esame, modoLink, gruppo, lettera, QStringLiteral("Totale"), oggetto);
}

void T_DistanzeGlobali::Stampa(double& y, TmmPrinter& stampante) {
    StampaPunteggi({TabMinima.get(), TabMassima.get(), TabTotale.get()}, y, Variante != 0, stampante);
}

void T_DistanzeGlobali::AnalizzaArchivio() {
    // Only the general statistics restart here. AccumulaColonna adds to the same objects, so a new
    // archive scan discards what it had gathered.
    for (T_FrequenzeRitardi* s : {StatMinima.get(), StatMassima.get(), StatTotale.get()}) s->Inizializza(89);
    ScandisciArchivio([&](const TEstrazione& e, int) {
        int32_t t = 0, mx = 0, mn = 0;
        CalcolaValori(e.Comb, true, t, mx, mn);
        StatMinima->AggiungiEvento(mn, 0, true);
        StatMassima->AggiungiEvento(mx, 0, true);
        StatTotale->AggiungiEvento(t, 0, true);
    });
}

void T_DistanzeGlobali::AnalizzaColonne() {
    for (T_FrequenzeRitardi* s : {StatMinimaAccettati.get(), StatMassimaAccettati.get(), StatTotaleAccettati.get()})
        s->Inizializza(89);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        int32_t t = 0, mx = 0, mn = 0;
        CalcolaValori(c, true, t, mx, mn);
        // The values go straight into the accepted statistics with no table test, unlike in
        // AccumulaColonna: the columns visited here are those of the system.
        StatMinimaAccettati->AggiungiEvento(mn, 0, false);
        StatMassimaAccettati->AggiungiEvento(mx, 0, false);
        StatTotaleAccettati->AggiungiEvento(t, 0, false);
    });
}

void T_DistanzeGlobali::PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t) {
    // The first step empties the statistics before handing them to the list. Later steps must not
    // repeat this, or the draws counted so far would be lost; they only add the draw at their own
    // indice to the same objects.
    if (primo) {
        for (T_FrequenzeRitardi* s : {StatMinima.get(), StatMassima.get(), StatTotale.get()}) s->Inizializza(89);
        lista.Aggiungi(this, TabMinima.get(), StatMinima.get());
        lista.Aggiungi(this, TabMassima.get(), StatMassima.get());
        lista.Aggiungi(this, TabTotale.get(), StatTotale.get());
    }
    ContaEstrazioneClassifica(indice, [&](const TEstrazione& e) {
        int32_t t = 0, mx = 0, mn = 0;
        CalcolaValori(e.Comb, true, t, mx, mn);
        StatMinima->AggiungiEvento(mn, 0, true);
        StatMassima->AggiungiEvento(mx, 0, true);
        StatTotale->AggiungiEvento(t, 0, true);
    });
}
