/*
 * Reduces a column to one value that depends on Divisore and tests it with TabResto. Each path,
 * from column test to archive scan, computes the value afresh through CalcolaValori, so no call
 * relies on an earlier one having left a result. StatResto collects the values met and
 * StatRestoAccettati those of accepted or system columns. Both are sized by Divisore and must be
 * initialised again when it changes.
 */
#include "conditions/T_Resti.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/SupportoTipi.h"

T_Resti::T_Resti(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      Divisore(NumeriPerColonna),
      TabResto(std::make_unique<T_Punteggio>(0, 99, int16_t(NumeriPerColonna), QStringLiteral("Resto"), false,
                                             gestore ? gestore->Link : nullptr, gestore)),
      StatRestoAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatResto(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Resti");
}

void T_Resti::AccumulaColonna() {
    int32_t r = 0;
    CalcolaValori(ColonnaCorrente, r);
    StatResto->AggiungiEvento(r, 0, false);
    if (TabResto->ValoreAccettato(r, 0)) StatRestoAccettati->AggiungiEvento(r, 0, false);
}

bool T_Resti::VerificaColonna() {
    int32_t r = 0;
    CalcolaValori(ColonnaCorrente, r);
    ContaTraTabella(Gestore(), *TabResto, r, 0);
    return TabResto->ValoreAccettato(r, 0);
}

void T_Resti::ElencaErrori() {
    int32_t r = 0;
    CalcolaValori(ColonnaCorrente, r);
    TabResto->RegistraErrore(r, 0, this, QString(), QStringLiteral(" "));
}

// The name contains Divisore, so it has to be composed again after the divisor changes.
void T_Resti::ImpostaNomeEsteso(const QString& percorso) {
    ComponiNomeEsteso(percorso, QStringLiteral("Resto ") + QString::number(Divisore));
}

bool T_Resti::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Codice) && ScriviBooleano(f, Abilitata) && ScriviValore<int32_t>(f, Divisore) &&
           TabResto->SalvaPunteggio(f);
}

bool T_Resti::Carica(TFileBinario& f) {
    bool abilitata = false;
    int32_t divisore = 0;
    // The table is read into a copy, so a failed read or a refused divisor leaves the condition as
    // it was.
    T_Punteggio t(*TabResto);
    if (!LeggiBooleano(f, abilitata) || !LeggiValore(f, divisore) || !LeggiTabella(f, *TabResto, t)) return false;
    // Zero and negative divisors are refused; the upper limit matches the top value of TabResto.
    if (divisore < 1 || divisore > 99) return false;
    Abilitata = abilitata;
    Divisore = divisore;
    *TabResto = t;
    return true;
}

void T_Resti::AzzeraStatistiche() {
    StatResto->Inizializza(Divisore);
    StatRestoAccettati->Inizializza(Divisore);
}

bool T_Resti::Prepara() {
    TabResto->AggiornaAttiva(Abilitata);
    // The table alone decides the state: Abilitata enters through AggiornaAttiva.
    Attiva = TabResto->Attivo;
    return Attiva;
}

void T_Resti::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_Resti*>(&sorgente)) {
        TabResto->Assegna(*s->TabResto);
        Divisore = s->Divisore;
    }
}

void T_Resti::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                             T_Cond_Common* oggetto) {
    TabResto->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

void T_Resti::Stampa(double& y, TmmPrinter& stampante) {
    // The table was built with the plain caption, so the current divisor is put in before each
    // print.
    TabResto->Caption = QStringLiteral("Resto ") + QString::number(Divisore);
    StampaPunteggi({TabResto.get()}, y, Variante != 0, stampante);
}

void T_Resti::AnalizzaArchivio() {
    StatResto->Inizializza(Divisore);
    ScandisciArchivio([&](const TEstrazione& e, int) {
        int32_t r = 0;
        CalcolaValori(e.Comb, r);
        // The last argument is true for archive draws and false where columns are counted.
        StatResto->AggiungiEvento(r, 0, true);
    });
}

void T_Resti::AnalizzaColonne() {
    StatRestoAccettati->Inizializza(Divisore);
    // Columns are counted without asking TabResto.
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        int32_t r = 0;
        CalcolaValori(c, r);
        StatRestoAccettati->AggiungiEvento(r, 0, false);
    });
}

// Builds the ranking step by step: the first call empties StatResto and enters it in the list, and
// each call then passes one index to be counted. The list receives plain pointers, so this object
// keeps ownership and must outlive their use. AnalizzaArchivio and AccumulaColonna write to the
// same StatResto, so running them between steps would disturb the counts.
void T_Resti::PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t) {
    if (primo) {
        StatResto->Inizializza(Divisore);
        lista.Aggiungi(this, TabResto.get(), StatResto.get());
    }
    ContaEstrazioneClassifica(indice, [&](const TEstrazione& e) {
        int32_t r = 0;
        CalcolaValori(e.Comb, r);
        StatResto->AggiungiEvento(r, 0, true);
    });
}
