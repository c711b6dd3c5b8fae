/*
 * Computes three values from a column, for the tables Tutti, Pari and Dispari, and checks, counts
 * and ranks each against its own table. CalcolaValori supplies them in the order t, d, p, while
 * tables and files go Tutti, Pari, Dispari. The statistics are shared by column accumulation,
 * archive analysis and ranking, so starting one of these discards what another left there. Prepara
 * must run after the tables or Abilitata change, as it recomputes Attiva.
 */
#include "conditions/T_Baricentri.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"

T_Baricentri::T_Baricentri(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabTutti(std::make_unique<T_Punteggio>(3, 88, int16_t(NumeriPerColonna), QStringLiteral("Tutti"), false,
                                             gestore ? gestore->Link : nullptr, gestore)),
      TabPari(std::make_unique<T_Punteggio>(0, 90, int16_t(NumeriPerColonna), QStringLiteral("Pari"), false,
                                            gestore ? gestore->Link : nullptr, gestore)),
      TabDispari(std::make_unique<T_Punteggio>(0, 89, int16_t(NumeriPerColonna), QStringLiteral("Dispari"), false,
                                               gestore ? gestore->Link : nullptr, gestore)),
      StatTuttiAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatTutti(std::make_unique<T_FrequenzeRitardi>()),
      StatPariAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatPari(std::make_unique<T_FrequenzeRitardi>()),
      StatDispariAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatDispari(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Baricentri");
}

// Each value is judged by its own table alone: a column refused by TabPari still enters
// StatTuttiAccettati if TabTutti takes its t. The final false leaves delays out. AzzeraStatistiche
// sets up the six accumulators beforehand.
void T_Baricentri::AccumulaColonna() {
    int32_t t = 0, d = 0, p = 0;
    CalcolaValori(ColonnaCorrente, t, d, p);
    StatTutti->AggiungiEvento(t, 0, false);
    if (TabTutti->ValoreAccettato(t, 0)) StatTuttiAccettati->AggiungiEvento(t, 0, false);
    StatPari->AggiungiEvento(p, 0, false);
    if (TabPari->ValoreAccettato(p, 0)) StatPariAccettati->AggiungiEvento(p, 0, false);
    StatDispari->AggiungiEvento(d, 0, false);
    if (TabDispari->ValoreAccettato(d, 0)) StatDispariAccettati->AggiungiEvento(d, 0, false);
}

bool T_Baricentri::VerificaColonna() {
    int32_t t = 0, d = 0, p = 0;
    CalcolaValori(ColonnaCorrente, t, d, p);
    T_GestoreCondizionamenti_Common* g = Gestore();
    // The three counts come before the verdict because the && below stops at the first refusal and
    // would leave later tables uncounted.
    ContaTraTabella(g, *TabTutti, t, 0);
    ContaTraTabella(g, *TabPari, p, 0);
    ContaTraTabella(g, *TabDispari, d, 0);
    return TabTutti->ValoreAccettato(t, 0) && TabPari->ValoreAccettato(p, 0) && TabDispari->ValoreAccettato(d, 0);
}

void T_Baricentri::ElencaErrori() {
    int32_t t = 0, d = 0, p = 0;
    CalcolaValori(ColonnaCorrente, t, d, p);
    TabTutti->RegistraErrore(t, 0, this);
    TabPari->RegistraErrore(p, 0, this);
    TabDispari->RegistraErrore(d, 0, this);
}

bool T_Baricentri::Salva(TFileBinario& f) {
    // Carica does not read the leading Codice byte back, so its caller must have consumed it
    // already. The order of the rest must match Carica.
    return ScriviValore<uint8_t>(f, Codice) && ScriviBooleano(f, Abilitata) && TabTutti->SalvaPunteggio(f) &&
           TabPari->SalvaPunteggio(f) && TabDispari->SalvaPunteggio(f);
}

bool T_Baricentri::Carica(TFileBinario& f) {
    // For files up to version 814 the calls below pass 89 for Pari and 88 for Dispari, each one
    // less than the maximum in the constructor.
    const bool vecchio = VersioneFileLetto <= 814;
    bool abilitata = false;
    // Reading goes into copies, so a failure at any point leaves Abilitata and the three tables as
    // they were.
    T_Punteggio t(*TabTutti), p(*TabPari), d(*TabDispari);
    if (!LeggiBooleano(f, abilitata) || !LeggiTabella(f, *TabTutti, t) ||
        !LeggiTabella(f, *TabPari, p, vecchio ? 89 : 0) || !LeggiTabella(f, *TabDispari, d, vecchio ? 88 : 0))
        return false;
    Abilitata = abilitata;
    *TabTutti = t;
    *TabPari = p;
    *TabDispari = d;
    return true;
}

void T_Baricentri::AzzeraStatistiche() {
    // The arguments repeat the upper bounds given to the tables in the constructor: 88, 90 and 89.
    // Changing a range means changing them here, in both analyses and in PassoClassifica.
    StatTuttiAccettati->Inizializza(88);
    StatTutti->Inizializza(88);
    StatPariAccettati->Inizializza(90);
    StatPari->Inizializza(90);
    StatDispariAccettati->Inizializza(89);
    StatDispari->Inizializza(89);
}

bool T_Baricentri::Prepara() {
    Attiva = false;
    for (T_Punteggio* t : {TabTutti.get(), TabPari.get(), TabDispari.get()}) {
        // Refreshed for each table even once Attiva is true, since Attivo must be current in all
        // three; one active table is enough to activate the condition.
        t->AggiornaAttiva(Abilitata);
        Attiva = Attiva || t->Attivo;
    }
    return Attiva;
}

void T_Baricentri::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    // A source of another type passes on only the base part, and the tables here stay unchanged.
    // Statistics are not copied by this method.
    if (const auto* s = dynamic_cast<const T_Baricentri*>(&sorgente)) {
        TabTutti->Assegna(*s->TabTutti);
        TabPari->Assegna(*s->TabPari);
        TabDispari->Assegna(*s->TabDispari);
    }
}

void T_Baricentri::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                  T_Cond_Common* oggetto) {
    TabTutti->ElencaPunteggio(esame, modoLink, gruppo, lettera, QStringLiteral("Tutti"), oggetto);
    TabPari->ElencaPunteggio(esame, modoLink, gruppo, lettera, QStringLiteral("Pari"), oggetto);
    TabDispari->ElencaPunteggio(esame, modoLink, gruppo, lettera, QStringLiteral("Dispari"), oggetto);
}

void T_Baricentri::Stampa(double& y, TmmPrinter& stampante) {
    StampaPunteggi({TabTutti.get(), TabPari.get(), TabDispari.get()}, y, Variante != 0, stampante);
}

void T_Baricentri::AnalizzaArchivio() {
    // Only the unfiltered trio is reset and filled; the Accettati accumulators keep their
    // contents.
    StatTutti->Inizializza(88);
    StatPari->Inizializza(90);
    StatDispari->Inizializza(89);
    ScandisciArchivio([&](const TEstrazione& e, int) {
        int32_t t = 0, d = 0, p = 0;
        CalcolaValori(e.Comb, t, d, p);
        StatTutti->AggiungiEvento(t, 0, true);
        StatPari->AggiungiEvento(p, 0, true);
        StatDispari->AggiungiEvento(d, 0, true);
    });
}

// The system's columns are counted with delays here, unlike the other types.
void T_Baricentri::AnalizzaColonne() {
    // The Accettati trio is reused for the system's columns: no table is consulted here, and
    // counts left by AccumulaColonna are lost.
    StatTuttiAccettati->Inizializza(88);
    StatPariAccettati->Inizializza(90);
    StatDispariAccettati->Inizializza(89);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        int32_t t = 0, d = 0, p = 0;
        CalcolaValori(c, t, d, p);
        StatTuttiAccettati->AggiungiEvento(t, 0, true);
        StatPariAccettati->AggiungiEvento(p, 0, true);
        StatDispariAccettati->AggiungiEvento(d, 0, true);
    });
}

void T_Baricentri::PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t) {
    // The entries point to this object's own tables and accumulators, so they are registered once
    // and later calls simply keep feeding them. The list must not be used after this condition is
    // destroyed.
    if (primo) {
        StatTutti->Inizializza(88);
        StatPari->Inizializza(90);
        StatDispari->Inizializza(89);
        lista.Aggiungi(this, TabTutti.get(), StatTutti.get());
        lista.Aggiungi(this, TabPari.get(), StatPari.get());
        lista.Aggiungi(this, TabDispari.get(), StatDispari.get());
    }
    // Runs on the first call too, so the draw that opens the ranking is also passed on for
    // counting.
    ContaEstrazioneClassifica(indice, [&](const TEstrazione& e) {
        int32_t t = 0, d = 0, p = 0;
        CalcolaValori(e.Comb, t, d, p);
        StatTutti->AggiungiEvento(t, 0, true);
        StatPari->AggiungiEvento(p, 0, true);
        StatDispari->AggiungiEvento(d, 0, true);
    });
}
