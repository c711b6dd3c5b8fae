/*
 * Counts, for run lengths 1 to 4, how many runs of that length a column holds, and tests each
 * count with its own table. CalcolaValori fills an array indexed by length and Tabella(L) picks
 * the matching table, so most methods are loops over L. Statistics cover one length at a time, the
 * one Lunghezza() returns, except in the ranking, which is fixed to length 2. Archive analysis,
 * ranking and column statistics share StatSequenza, and each needs it initialised before its first
 * event.
 */
#include "conditions/T_NumeroDiSequenze.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "core/TmmPrinter.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"

namespace {
// Builds the table for length L, with max as its highest count. A null manager is allowed and
// gives the table a null Link.
std::unique_ptr<T_Punteggio> NuovaTabella(int L, int16_t max, T_GestoreCondizionamenti_Common* g) {
    return std::make_unique<T_Punteggio>(0, max, int16_t(NumeriPerColonna), QStringLiteral("Lunghezza %1").arg(L),
                                         false, g ? g->Link : nullptr, g);
}
}  // namespace

// The top values are what fits in eight places: 8 runs of one, 4 of two, 2 of three and 2 of four.
// The array tabelle_ copies raw pointers from the four owners, so it must stay declared after them
// in the class, since members are initialised in declaration order.
T_NumeroDiSequenze::T_NumeroDiSequenze(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabLunghezza1(NuovaTabella(1, 8, gestore)),
      TabLunghezza2(NuovaTabella(2, 4, gestore)),
      TabLunghezza3(NuovaTabella(3, 2, gestore)),
      TabLunghezza4(NuovaTabella(4, 2, gestore)),
      StatSequenza(std::make_unique<T_FrequenzeRitardi>()),
      StatSequenzaAccettati(std::make_unique<T_FrequenzeRitardi>()),
      tabelle_{TabLunghezza1.get(), TabLunghezza2.get(), TabLunghezza3.get(), TabLunghezza4.get()} {
    Tipo = Codice;
    Nome = QStringLiteral("Numero di Sequenze");
}

void T_NumeroDiSequenze::AccumulaColonna() {
    // Nine entries let the run length itself be the index, up to 8.
    uint8_t c[9];
    CalcolaValori(ColonnaCorrente, c);
    const int L = Lunghezza();
    // Only the chosen length is recorded. If SequenzaCorrente changes between two calls, the
    // accumulator mixes counts of different lengths unless it is initialised again.
    StatSequenza->AggiungiEvento(c[L], 0, false);
    if (Tabella(L).ValoreAccettato(c[L], 0)) StatSequenzaAccettati->AggiungiEvento(c[L], 0, false);
}

bool T_NumeroDiSequenze::VerificaColonna() {
    uint8_t c[9];
    CalcolaValori(ColonnaCorrente, c);
    T_GestoreCondizionamenti_Common* g = Gestore();
    // Counting has its own loop because the test loop below can stop early, which would leave the
    // later tables uncounted.
    for (int L = 1; L <= 4; ++L)
        if (Tabella(L).Attivo) ContaTraTabella(g, Tabella(L), c[L], 0);
    TVerificaTabelle v(g);
    for (int L = 1; L <= 4 && v.Continua(); ++L)
        if (Tabella(L).Attivo) v.Prova(Tabella(L).ValoreAccettato(c[L], 0));
    return v.Esito();
}

void T_NumeroDiSequenze::ElencaErrori() {
    uint8_t c[9];
    CalcolaValori(ColonnaCorrente, c);
    // Goes through all active tables with no early end, so a column can yield an error for more
    // than one length.
    for (int L = 1; L <= 4; ++L)
        if (Tabella(L).Attivo) Tabella(L).RegistraErrore(c[L], 0, this, QString(), QStringLiteral("Lunghezza %1").arg(L));
}

bool T_NumeroDiSequenze::Salva(TFileBinario& f) {
    if (!ScriviValore<uint8_t>(f, Codice)) return false;
    // Here the tables come before the enabled flag and the length, and Carica reads them in that
    // same order.
    for (int L = 1; L <= 4; ++L)
        if (!Tabella(L).SalvaPunteggio(f)) return false;
    return ScriviBooleano(f, Abilitata) && ScriviValore<uint8_t>(f, SequenzaCorrente);
}

bool T_NumeroDiSequenze::Carica(TFileBinario& f) {
    // The copies hold the record until the length has been checked too, so a damaged record cannot
    // leave some tables new and others old.
    std::array<T_Punteggio, 4> lette{*TabLunghezza1, *TabLunghezza2, *TabLunghezza3, *TabLunghezza4};
    for (int L = 1; L <= 4; ++L)
        if (!LeggiTabella(f, Tabella(L), lette[size_t(L - 1)])) return false;
    bool abilitata = false;
    uint8_t sequenza = 0;
    if (!LeggiBooleano(f, abilitata) || !LeggiValore(f, sequenza)) return false;
    // The length chooses a table: a value outside 1..4 is a damaged record.
    if (sequenza < 1 || sequenza > 4) return false;
    // Assigns into the existing objects instead of replacing them, which keeps the pointers in
    // tabelle_ valid.
    for (int L = 1; L <= 4; ++L) Tabella(L) = lette[size_t(L - 1)];
    Abilitata = abilitata;
    SequenzaCorrente = sequenza;
    return true;
}

void T_NumeroDiSequenze::AzzeraStatistiche() {
    StatSequenza->Inizializza(NumeriPerColonna);
    StatSequenzaAccettati->Inizializza(NumeriPerColonna);
}

bool T_NumeroDiSequenze::Prepara() {
    Attiva = false;
    for (int L = 1; L <= 4; ++L) {
        // Called before the || below, so every table gets its state updated even once Attiva is
        // already true.
        Tabella(L).AggiornaAttiva(Abilitata);
        Attiva = Attiva || Tabella(L).Attivo;
    }
    return Attiva;
}

void T_NumeroDiSequenze::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_NumeroDiSequenze*>(&sorgente)) {
        for (int L = 1; L <= 4; ++L) Tabella(L).Assegna(s->Tabella(L));
        SequenzaCorrente = s->SequenzaCorrente;
    }
}

void T_NumeroDiSequenze::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                        T_Cond_Common* oggetto) {
    for (int L = 1; L <= 4; ++L)
        if (Tabella(L).Attivo) Tabella(L).ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

void T_NumeroDiSequenze::AnalizzaArchivio() {
    // Taken once, so the whole pass counts the same length.
    const int L = Lunghezza();
    StatSequenza->Inizializza(6);
    ScandisciArchivio([&](const TEstrazione& e, int) { AggiungiEstrazione(e.Comb, L); });
}

void T_NumeroDiSequenze::AggiungiEstrazione(const T_Colonna& col, int L) {
    uint8_t c[9];
    CalcolaValori(col, c);
    StatSequenza->AggiungiEvento(c[L], 0, true);
}

// The ranking follows the runs of two, whatever length the statistics windows show.
void T_NumeroDiSequenze::PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t) {
    if (primo) {
        // The registered table and the length 2 in the call below belong together: changing one
        // alone would rank the counts of one length with the table of another.
        StatSequenza->Inizializza(6);
        lista.Aggiungi(this, TabLunghezza2.get(), StatSequenza.get());
    }
    ContaEstrazioneClassifica(indice, [&](const TEstrazione& e) { AggiungiEstrazione(e.Comb, 2); });
}

void T_NumeroDiSequenze::AnalizzaColonne() {
    const int L = Lunghezza();
    StatSequenzaAccettati->Inizializza(NumeriPerColonna);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& col) {
        uint8_t c[9];
        CalcolaValori(col, c);
        StatSequenzaAccettati->AggiungiEvento(c[L], 0, false);
    });
}

void T_NumeroDiSequenze::Stampa(double& y, TmmPrinter& stampante) {
    // All four tables are passed on, inactive ones included, whereas ElencaPunteggi skips those.
    StampaPunteggi({TabLunghezza1.get(), TabLunghezza2.get(), TabLunghezza3.get(), TabLunghezza4.get()}, y,
                   Variante != 0, stampante);
}
