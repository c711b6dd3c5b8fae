/*
 * Tests the symmetries of a column's even/odd pattern through three tables, handled in the order
 * Dirette, Inverse, Totali. CalcolaValori supplies two pairs of count and run, Coppie adds the
 * total and arranges the three, and shared table helpers do the accumulating, testing, error
 * listing, saving and loading. The column methods read ColonnaCorrente, while the archive and
 * system analyses pass their own columns to CalcolaValori. Prepara must come before the column
 * test, since the parts computed there depend on the active flags of the tables.
 */
#include "conditions/T_Simmetrie.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "core/TmmPrinter.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"

namespace {
std::unique_ptr<T_Punteggio> NuovaTabella(const char* caption, int16_t max, bool cons, T_GestoreCondizionamenti_Common* g) {
    // Without a manager the table is built with a null link.
    return std::make_unique<T_Punteggio>(0, max, int16_t(NumeriPerColonna), QString::fromUtf8(caption), cons,
                                         g ? g->Link : nullptr, g);
}
}  // namespace

T_Simmetrie::T_Simmetrie(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabDirette(NuovaTabella("Dirette", 4, true, gestore)),
      TabInverse(NuovaTabella("Inverse", 4, true, gestore)),
      TabTotali(NuovaTabella("Totali", 8, false, gestore)),
      StatDiretteAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatInverseAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatTotaliAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatDirette(std::make_unique<T_FrequenzeRitardi>()),
      StatInverse(std::make_unique<T_FrequenzeRitardi>()),
      StatTotali(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Simmetrie");
}

T_Simmetrie::TCoppie T_Simmetrie::Coppie(bool tutti) const {
    int32_t cd = 0, sd = 0, ci = 0, si = 0;
    CalcolaValori(ColonnaCorrente, tutti, cd, sd, ci, si);
    // The total has no run of its own, so its second value is 0: direct 2 with run 1 and inverse 1
    // with run 1 become {2,1}, {1,1}, {3,0}. When a part is skipped the total is partial, which
    // happens only while TabTotali is inactive.
    return TCoppie{{{cd, sd}, {ci, si}, {cd + ci, 0}}};
}

void T_Simmetrie::AccumulaColonna() {
    // All parts are asked for, so that a part whose tables are inactive is not recorded as 0.
    AccumulaCoppie(Tabelle(), {StatDirette.get(), StatInverse.get(), StatTotali.get()},
                   {StatDiretteAccettati.get(), StatInverseAccettati.get(), StatTotaliAccettati.get()}, Coppie(true).v);
}

bool T_Simmetrie::VerificaColonna() {
    return VerificaCoppie(Gestore(), Tabelle(), Coppie(false).v);
}

void T_Simmetrie::ElencaErrori() {
    ElencaErroriCoppie(Tabelle(), Coppie(false).v, this);
}

bool T_Simmetrie::Salva(TFileBinario& f) {
    if (!ScriviValore<uint8_t>(f, Codice) || !ScriviBooleano(f, Abilitata) || !ScriviValore<uint8_t>(f, Variante))
        return false;
    return SalvaTabelle(f, Tabelle());
}

bool T_Simmetrie::Carica(TFileBinario& f) {
    // Files up to version 406 hold tables of values 0..3, 0..3 and 0..6.
    const bool vecchio = VersioneFileLetto <= 406;
    const std::array<int16_t, 3> maxFile{int16_t(vecchio ? 3 : 0), int16_t(vecchio ? 3 : 0), int16_t(vecchio ? 6 : 0)};
    bool abilitata = false;
    uint8_t variante = 0;
    if (!LeggiBooleano(f, abilitata) || !LeggiValore(f, variante)) return false;
    // The tables are loaded before the two settings are assigned, so a failed read leaves
    // Abilitata and Variante unchanged.
    if (!CaricaTabelle(f, Tabelle(), maxFile)) return false;
    Abilitata = abilitata;
    Variante = variante;
    return true;
}

void T_Simmetrie::AzzeraStatistiche() {
    // The bounds follow the column length: six numbers give 3, 3 and 6, the same as the archive
    // analysis sets.
    StatDirette->Inizializza(NumeriPerColonna / 2);
    StatDiretteAccettati->Inizializza(NumeriPerColonna / 2);
    StatInverse->Inizializza(NumeriPerColonna / 2);
    StatInverseAccettati->Inizializza(NumeriPerColonna / 2);
    StatTotali->Inizializza(NumeriPerColonna);
    StatTotaliAccettati->Inizializza(NumeriPerColonna);
}

bool T_Simmetrie::Prepara() {
    Attiva = PreparaTabelle(Tabelle(), Abilitata);
    return Attiva;
}

void T_Simmetrie::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    // A source of another type gives only what the base class copies.
    if (const auto* s = dynamic_cast<const T_Simmetrie*>(&sorgente))
        AssegnaTabelle(Tabelle(), s->Tabelle());
}

void T_Simmetrie::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                 T_Cond_Common* oggetto) {
    ElencaPunteggiTabelle(Tabelle(), {"Dirette", "Inverse", "Totali"}, esame, modoLink, gruppo, lettera, oggetto);
}

void T_Simmetrie::AnalizzaArchivio() {
    T_FrequenzeRitardi* s[3] = {StatDirette.get(), StatInverse.get(), StatTotali.get()};
    s[0]->Inizializza(3);
    s[1]->Inizializza(3);
    s[2]->Inizializza(6);
    ScandisciArchivio([&](const TEstrazione& e, int) { AggiungiEstrazione(e.Comb); });
}

void T_Simmetrie::AggiungiEstrazione(const T_Colonna& c) {
    int32_t cd = 0, sd = 0, ci = 0, si = 0;
    CalcolaValori(c, true, cd, sd, ci, si);
    StatDirette->AggiungiEvento(cd, sd, true);
    StatInverse->AggiungiEvento(ci, si, true);
    StatTotali->AggiungiEvento(cd + ci, 0, true);
}

void T_Simmetrie::PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t) {
    T_FrequenzeRitardi* s[3] = {StatDirette.get(), StatInverse.get(), StatTotali.get()};
    // The first step resets the accumulators and registers each with its table; every step, the
    // first included, then passes its indice on to be counted. A reset in later steps would lose
    // the draws already added.
    if (primo) {
        s[0]->Inizializza(3);
        s[1]->Inizializza(3);
        s[2]->Inizializza(6);
        for (int i = 0; i < 3; ++i) lista.Aggiungi(this, Tabelle()[size_t(i)], s[i]);
    }
    ContaEstrazioneClassifica(indice, [&](const TEstrazione& e) { AggiungiEstrazione(e.Comb); });
}

void T_Simmetrie::AnalizzaColonne() {
    // The accumulators of accepted values are refilled from the system's columns with no table
    // test, so what AccumulaColonna gathered there is lost.
    T_FrequenzeRitardi* s[3] = {StatDiretteAccettati.get(), StatInverseAccettati.get(), StatTotaliAccettati.get()};
    s[0]->Inizializza(NumeriPerColonna / 2);
    s[1]->Inizializza(NumeriPerColonna / 2);
    s[2]->Inizializza(NumeriPerColonna);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        int32_t cd = 0, sd = 0, ci = 0, si = 0;
        CalcolaValori(c, true, cd, sd, ci, si);
        s[0]->AggiungiEvento(cd, sd, false);
        s[1]->AggiungiEvento(ci, si, false);
        s[2]->AggiungiEvento(cd + ci, 0, false);
    });
}

void T_Simmetrie::Stampa(double& y, TmmPrinter& stampante) {
    StampaPunteggi({TabDirette.get(), TabInverse.get(), TabTotali.get()}, y, Variante != 0, stampante);
}
