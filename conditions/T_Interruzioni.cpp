/*
 * Counts the changes between even and odd along a column and tests them against three score
 * tables. CalcolaValori supplies four values, which Coppie arranges as one pair per table for the
 * shared helpers. The column test asks only for the values of active tables, while the statistics
 * take all of them. The plain accumulators serve both the column test and the archive analysis, so
 * each analysis starts by resetting them.
 */
#include "conditions/T_Interruzioni.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "core/TmmPrinter.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"

namespace {
// Builds a table starting at 0. A null manager is allowed here and gives the table a null link
// manager.
std::unique_ptr<T_Punteggio> NuovaTabella(const char* caption, int16_t max, bool cons, T_GestoreCondizionamenti_Common* g) {
    return std::make_unique<T_Punteggio>(0, max, int16_t(NumeriPerColonna), QString::fromUtf8(caption), cons,
                                         g ? g->Link : nullptr, g);
}
}  // namespace

T_Interruzioni::T_Interruzioni(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabGlobali(NuovaTabella("Globali", 7, true, gestore)),
      TabPari(NuovaTabella("Pari", 4, false, gestore)),
      TabDispari(NuovaTabella("Dispari", 4, false, gestore)),
      StatGlobaliAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatPariAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatDispariAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatGlobali(std::make_unique<T_FrequenzeRitardi>()),
      StatPari(std::make_unique<T_FrequenzeRitardi>()),
      StatDispari(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Interruzioni");
}

// Only Globali has a second value, the longest run; the others get 0. Values 3, 2, 1, 2 become {3,
// 2}, {1, 0}, {2, 0}.
T_Interruzioni::TCoppie T_Interruzioni::Coppie(bool tutti) const {
    int32_t v[4];
    CalcolaValori(ColonnaCorrente, tutti, v);
    return TCoppie{{{v[0], v[1]}, {v[2], 0}, {v[3], 0}}};
}

// Asks for all values, so the statistics also cover tables that take no part in the test.
void T_Interruzioni::AccumulaColonna() {
    AccumulaCoppie(Tabelle(), {StatGlobali.get(), StatPari.get(), StatDispari.get()},
                   {StatGlobaliAccettati.get(), StatPariAccettati.get(), StatDispariAccettati.get()}, Coppie(true).v);
}

// Values of inactive tables are left at 0 here, as they have no say in the verdict.
bool T_Interruzioni::VerificaColonna() {
    return VerificaCoppie(Gestore(), Tabelle(), Coppie(false).v);
}

void T_Interruzioni::ElencaErrori() {
    ElencaErroriCoppie(Tabelle(), Coppie(false).v, this);
}

// Writes the type code first, but Carica starts at Variante: the caller has to consume the code
// byte, which tells it the type to create.
bool T_Interruzioni::Salva(TFileBinario& f) {
    if (!ScriviValore<uint8_t>(f, Codice) || !ScriviValore<uint8_t>(f, Variante) || !ScriviBooleano(f, Abilitata))
        return false;
    return SalvaTabelle(f, Tabelle());
}

bool T_Interruzioni::Carica(TFileBinario& f) {
    // Files up to version 406 hold tables of values 0..5, 0..3 and 0..3.
    const bool vecchio = VersioneFileLetto <= 406;
    const std::array<int16_t, 3> maxFile{int16_t(vecchio ? 5 : 0), int16_t(vecchio ? 3 : 0), int16_t(vecchio ? 3 : 0)};
    bool abilitata = false;
    uint8_t variante = 0;
    if (!LeggiValore(f, variante) || !LeggiBooleano(f, abilitata)) return false;
    if (!CaricaTabelle(f, Tabelle(), maxFile)) return false;
    // The two fields change only after all three tables have loaded.
    Abilitata = abilitata;
    Variante = variante;
    return true;
}

void T_Interruzioni::AzzeraStatistiche() {
    // N numbers have N - 1 adjacent pairs, hence at most N - 1 changes. Changes into even and into
    // odd alternate, so either kind reaches at most N / 2: with 6 numbers, 5 changes and 3 of one
    // kind.
    StatGlobali->Inizializza(NumeriPerColonna - 1);
    StatGlobaliAccettati->Inizializza(NumeriPerColonna - 1);
    for (T_FrequenzeRitardi* s : {StatPari.get(), StatPariAccettati.get(), StatDispari.get(), StatDispariAccettati.get()})
        s->Inizializza(NumeriPerColonna / 2);
}

bool T_Interruzioni::Prepara() {
    Attiva = PreparaTabelle(Tabelle(), Abilitata);
    return Attiva;
}

// A source of another type passes on only the common part; the tables then stay as they are.
void T_Interruzioni::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_Interruzioni*>(&sorgente))
        AssegnaTabelle(Tabelle(), s->Tabelle());
}

void T_Interruzioni::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                    T_Cond_Common* oggetto) {
    ElencaPunteggiTabelle(Tabelle(), {"Globali", "Pari", "Dispari"}, esame, modoLink, gruppo, lettera, oggetto);
}

void T_Interruzioni::AnalizzaArchivio() {
    // The limits 5 and 3 are what six numbers can give: five adjacent pairs, and at most three
    // changes in one direction.
    StatGlobali->Inizializza(5);
    StatPari->Inizializza(3);
    StatDispari->Inizializza(3);
    ScandisciArchivio([&](const TEstrazione& e, int) { AggiungiEstrazione(e.Comb); });
}

// Shared by the full archive scan and the step-by-step ranking, so both count a draw alike.
void T_Interruzioni::AggiungiEstrazione(const T_Colonna& c) {
    int32_t v[4];
    CalcolaValori(c, true, v);
    StatGlobali->AggiungiEvento(v[0], v[1], true);
    StatPari->AggiungiEvento(v[2], 0, true);
    StatDispari->AggiungiEvento(v[3], 0, true);
}

// The first call must have primo set: it resets the accumulators and enters each table with its
// own in the list. Later calls only add the draw at indice, so the counts build up from step to
// step. The list gets plain pointers; ownership stays here.
void T_Interruzioni::PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t) {
    if (primo) {
        StatGlobali->Inizializza(5);
        StatPari->Inizializza(3);
        StatDispari->Inizializza(3);
        lista.Aggiungi(this, TabGlobali.get(), StatGlobali.get());
        lista.Aggiungi(this, TabPari.get(), StatPari.get());
        lista.Aggiungi(this, TabDispari.get(), StatDispari.get());
    }
    ContaEstrazioneClassifica(indice, [&](const TEstrazione& e) { AggiungiEstrazione(e.Comb); });
}

// Refills the accepted-columns statistics from the system's columns, replacing what the column
// test had gathered. Events are added with false as last argument, where archive draws pass true
// to track delays.
void T_Interruzioni::AnalizzaColonne() {
    StatGlobaliAccettati->Inizializza(NumeriPerColonna - 1);
    StatPariAccettati->Inizializza(NumeriPerColonna / 2);
    StatDispariAccettati->Inizializza(NumeriPerColonna / 2);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        int32_t v[4];
        CalcolaValori(c, true, v);
        StatGlobaliAccettati->AggiungiEvento(v[0], v[1], false);
        StatPariAccettati->AggiungiEvento(v[2], 0, false);
        StatDispariAccettati->AggiungiEvento(v[3], 0, false);
    });
}

void T_Interruzioni::Stampa(double& y, TmmPrinter& stampante) {
    StampaPunteggi({TabGlobali.get(), TabPari.get(), TabDispari.get()}, y, Variante != 0, stampante);
}
