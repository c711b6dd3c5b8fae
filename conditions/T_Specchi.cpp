/*
 * Each operation here brings a column or a draw down to one number through CalcolaValori, then
 * hands that number to the table or to an accumulator. Column work reads the shared
 * ColonnaCorrente, so it must hold the column before AccumulaColonna, VerificaColonna or
 * ElencaErrori runs. StatSpecchi takes every value it is given, while StatSpecchiAccettati is kept
 * for accepted columns and for those of the system.
 */
#include "conditions/T_Specchi.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "core/TmmPrinter.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"

// The table ends at 7 because ContaSpecchi looks at no more than eight places, which form seven
// adjacent pairs. A null gestore is allowed here and gives the table a null link.
T_Specchi::T_Specchi(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabSpecchi(std::make_unique<T_Punteggio>(0, 7, 7, QStringLiteral("Specchi"), false,
                                               gestore ? gestore->Link : nullptr, gestore)),
      StatSpecchiAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatSpecchi(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Specchi");
}

void T_Specchi::AccumulaColonna() {
    int32_t s = 0;
    // For 5 12 23 34 50 60 the pairs 12 23 and 23 34 match and the others do not, so s is 2.
    CalcolaValori(ColonnaCorrente, s);
    StatSpecchi->AggiungiEvento(s, 0, false);
    if (TabSpecchi->ValoreAccettato(s, 0)) StatSpecchiAccettati->AggiungiEvento(s, 0, false);
}

bool T_Specchi::VerificaColonna() {
    int32_t s = 0;
    CalcolaValori(ColonnaCorrente, s);
    ContaTraTabella(Gestore(), *TabSpecchi, s, 0);
    return TabSpecchi->ValoreAccettato(s, 0);
}

void T_Specchi::ElencaErrori() {
    int32_t s = 0;
    CalcolaValori(ColonnaCorrente, s);
    TabSpecchi->RegistraErrore(s, 0, this, QString(), QStringLiteral(" "));
}

void T_Specchi::ImpostaNomeEsteso(const QString& percorso) { ComponiNomeEsteso(percorso, Nome); }

bool T_Specchi::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Codice) && ScriviBooleano(f, Abilitata) && TabSpecchi->SalvaPunteggio(f);
}

// Reading starts at Abilitata although Salva writes Codice first, so the caller must already have
// consumed the code byte. The members are assigned only after both reads succeed.
bool T_Specchi::Carica(TFileBinario& f) {
    bool abilitata = false;
    T_Punteggio tab(*TabSpecchi);
    if (!LeggiBooleano(f, abilitata) || !LeggiTabella(f, *TabSpecchi, tab)) return false;
    Abilitata = abilitata;
    *TabSpecchi = tab;
    return true;
}

void T_Specchi::AzzeraStatistiche() {
    // A column of n numbers has n - 1 adjacent pairs, so 6 numbers give at most 5.
    StatSpecchi->Inizializza(NumeriPerColonna - 1);
    StatSpecchiAccettati->Inizializza(NumeriPerColonna - 1);
}

bool T_Specchi::Prepara() {
    TabSpecchi->AzzeraValoriOltreColonna();
    TabSpecchi->AggiornaAttiva(Abilitata);
    Attiva = TabSpecchi->Attivo;
    return Attiva;
}

void T_Specchi::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    // A source of another type passes on only the common part and leaves this table as it was. The
    // accumulators are not copied.
    if (const auto* s = dynamic_cast<const T_Specchi*>(&sorgente)) TabSpecchi->Assegna(*s->TabSpecchi);
}

void T_Specchi::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                               T_Cond_Common* oggetto) {
    TabSpecchi->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

void T_Specchi::AnalizzaArchivio() {
    StatSpecchi->Inizializza(5);
    ScandisciArchivio([&](const TEstrazione& e, int) { AggiungiEstrazione(e.Comb); });
}

void T_Specchi::AggiungiEstrazione(const T_Colonna& c) {
    int32_t s = 0;
    CalcolaValori(c, s);
    StatSpecchi->AggiungiEvento(s, 0, true);
}

void T_Specchi::PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t) {
    // The first step has to come with primo set, since it empties the accumulator and enters it in
    // the list; later steps only add draws to it. The list gets plain pointers, and ownership
    // stays here.
    if (primo) {
        StatSpecchi->Inizializza(5);
        lista.Aggiungi(this, TabSpecchi.get(), StatSpecchi.get());
    }
    ContaEstrazioneClassifica(indice, [&](const TEstrazione& e) { AggiungiEstrazione(e.Comb); });
}

void T_Specchi::AnalizzaColonne() {
    StatSpecchiAccettati->Inizializza(NumeriPerColonna - 1);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        int32_t s = 0;
        CalcolaValori(c, s);
        StatSpecchiAccettati->AggiungiEvento(s, 0, false);
    });
}

void T_Specchi::Stampa(double& y, TmmPrinter& stampante) {
    StampaPunteggi({TabSpecchi.get()}, y, Variante != 0, stampante);
}
