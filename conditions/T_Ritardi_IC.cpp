/*
 * Adds up the delays and the IC values of a column's numbers and accepts the column when both
 * interval tables accept their sums. Numeri90 works out the figures from the archive,
 * AggiornaTabella copies them into two arrays indexed by number, and CalcolaValori reads only
 * those arrays. Prepara must therefore run before columns are tested, and again after
 * AnalizzaArchivio, which replaces Numeri90 and leaves the arrays as its last step set them.
 */
#include "conditions/T_Ritardi_IC.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "core/TmmPrinter.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"

T_Ritardi_IC::T_Ritardi_IC(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabSommaRitardi(std::make_unique<T_PunteggioInt>(QStringLiteral("Somma Ritardi"),
                                                       gestore ? gestore->Link : nullptr, gestore)),
      TabSommaIC(std::make_unique<T_PunteggioInt>(QStringLiteral("Somma IC"), gestore ? gestore->Link : nullptr,
                                                  gestore)),
      StatRitardiAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatRitardi(std::make_unique<T_FrequenzeRitardi>()),
      StatICAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatIC(std::make_unique<T_FrequenzeRitardi>()),
      Numeri90(std::make_unique<TGestore90Numeri>(ArchivioEstrazioni)) {
    Tipo = Codice;
    Nome = QStringLiteral("Somme Ritardi e IC");
    AggiornaTabella();
}

// The arrays are copies, so this must be called after each change to Numeri90. Events are numbered
// from 0: number 90 comes from Evento(89). Entries 0 and 91 to 255 stay 0, which lets
// CalcolaValori index with any byte and no range check.
void T_Ritardi_IC::AggiornaTabella() {
    ritardi_.fill(0);
    ic_.fill(0);
    const TGestoreEventi& e = Numeri90->GestoreEventi;
    const int32_t estrazioni = e.NumeroDiEventi();
    for (int x = 1; x <= 90; ++x) {
        const TEvento& ev = e.Evento(x - 1);
        ritardi_[size_t(x)] = ev.SettimaneDiAssenza;
        ic_[size_t(x)] = ev.IC(estrazioni);
    }
}

// Passing true computes both sums even when one table is inactive, so the statistics of both are
// filled.
void T_Ritardi_IC::AccumulaColonna() {
    double ic = 0;
    int32_t r = 0;
    CalcolaValori(ColonnaCorrente, true, ic, r);
    const int ir = IndiceIntervallo(*TabSommaRitardi, r), ii = IndiceIntervallo(*TabSommaIC, ic);
    StatRitardi->AggiungiEvento(ir, 0, true);
    if (TabSommaRitardi->ValoreAccettato(r)) StatRitardiAccettati->AggiungiEvento(ir, 0, true);
    StatIC->AggiungiEvento(ii, 0, true);
    if (TabSommaIC->ValoreAccettato(ic)) StatICAccettati->AggiungiEvento(ii, 0, true);
}

// Passing false spares the sum of an inactive table, which stays 0 and is still handed to that
// table's ValoreAccettato. The IC sum is tested only after the delays have been accepted.
bool T_Ritardi_IC::VerificaColonna() {
    double ic = 0;
    int32_t r = 0;
    CalcolaValori(ColonnaCorrente, false, ic, r);
    return TabSommaRitardi->ValoreAccettato(r) && TabSommaIC->ValoreAccettato(ic);
}

void T_Ritardi_IC::ElencaErrori() {
    double ic = 0;
    int32_t r = 0;
    CalcolaValori(ColonnaCorrente, true, ic, r);
    TabSommaRitardi->RegistraErrore(r, this, QString(), QStringLiteral("Somma Ritardi"));
    TabSommaIC->RegistraErrore(ic, this, QString(), QStringLiteral("Somma IC"));
}

void T_Ritardi_IC::AnalizzaArchivio() {
    StatRitardi->Inizializza(42);
    StatIC->Inizializza(42);
    IniziaAnalisiArchivio();
    // Starts from an empty table of numbers; keeping the one left by Prepara would mix the whole
    // archive into the delays of the first draws.
    Numeri90 = std::make_unique<TGestore90Numeri>(ArchivioEstrazioni);
    const TArchivio* a = ArchivioEstrazioni;
    // Each draw is measured against the delays of the draws before it; the
    // column length stays as it is (the empty places of a draw count nothing).
    for (int i = 0; a && i + 1 < a->Count(); ++i) {
        const TEstrazione& e = a->Estrazioni[size_t(i)];
        if (!a->ClasseDiEstrazioni.EstrazioneAccettata(e, i)) continue;
        // The order matters: feed draw i, refresh the arrays, then measure the next draw. Fed
        // before being measured, a draw would be judged by delays that already include its own
        // numbers.
        Numeri90->AnalizzaEstrazione(e, true);
        AggiornaTabella();
        double ic = 0;
        int32_t r = 0;
        CalcolaValori(a->Estrazioni[size_t(i + 1)].Comb, true, ic, r);
        StatRitardi->AggiungiEvento(IndiceIntervallo(*TabSommaRitardi, r), 0, true);
        StatIC->AggiungiEvento(IndiceIntervallo(*TabSommaIC, ic), 0, true);
        AvanzaAnalisiArchivio();
    }
    ChiudiAnalisiArchivio();
}

// Uses the arrays as they stand and does not refresh them, so the delays are those of the last
// Prepara or archive scan.
void T_Ritardi_IC::AnalizzaColonne() {
    StatRitardiAccettati->Inizializza(42);
    StatICAccettati->Inizializza(42);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        double ic = 0;
        int32_t r = 0;
        CalcolaValori(c, true, ic, r);
        StatRitardiAccettati->AggiungiEvento(IndiceIntervallo(*TabSommaRitardi, r), 0, false);
        StatICAccettati->AggiungiEvento(IndiceIntervallo(*TabSommaIC, ic), 0, false);
    });
}

bool T_Ritardi_IC::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Codice) && ScriviBooleano(f, Abilitata) && TabSommaRitardi->SalvaPunteggio(f) &&
           TabSommaIC->SalvaPunteggio(f);
}

// The members change only after both tables have been read. The delays are not in the file;
// Prepara computes them from the archive.
bool T_Ritardi_IC::Carica(TFileBinario& f) {
    bool abilitata = false;
    T_PunteggioInt ritardi(*TabSommaRitardi), ic(*TabSommaIC);
    if (!LeggiBooleano(f, abilitata) || !LeggiTabella(f, *TabSommaRitardi, ritardi) ||
        !LeggiTabella(f, *TabSommaIC, ic))
        return false;
    Abilitata = abilitata;
    *TabSommaRitardi = ritardi;
    *TabSommaIC = ic;
    return true;
}

void T_Ritardi_IC::AzzeraStatistiche() {
    for (T_FrequenzeRitardi* s : {StatRitardiAccettati.get(), StatRitardi.get(), StatICAccettati.get(), StatIC.get()})
        s->Inizializza(42);
}

// A new Numeri90 each time keeps a second call from counting the same draws twice. The analysis
// must come before AggiornaTabella, which copies its result.
bool T_Ritardi_IC::Prepara() {
    Numeri90 = std::make_unique<TGestore90Numeri>(ArchivioEstrazioni);
    if (ArchivioEstrazioni) Numeri90->AnalizzaArchivio(true);
    AggiornaTabella();
    TabSommaRitardi->AggiornaAttiva(Abilitata);
    TabSommaIC->AggiornaAttiva(Abilitata);
    // One active table is enough here, although VerificaColonna asks both.
    Attiva = TabSommaRitardi->Attivo || TabSommaIC->Attivo;
    return Attiva;
}

// Copies the two tables but not the delays: the target keeps its own Numeri90 and arrays until its
// next Prepara.
void T_Ritardi_IC::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_Ritardi_IC*>(&sorgente)) {
        TabSommaRitardi->Assegna(*s->TabSommaRitardi);
        TabSommaIC->Assegna(*s->TabSommaIC);
    }
}

void T_Ritardi_IC::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t, QChar lettera,
                                  T_Cond_Common* oggetto) {
    // Interval tables have no Tra group: they take part in link examinations only.
    if (!modoLink) return;
    // Both entries carry the same letter and owner; the text tells them apart.
    TabSommaRitardi->ElencaPunteggio(esame, lettera, QStringLiteral("Ritardi"), oggetto);
    TabSommaIC->ElencaPunteggio(esame, lettera, QStringLiteral("IC"), oggetto);
}

void T_Ritardi_IC::Stampa(double& y, TmmPrinter& stampante) {
    StampaPunteggiInt({TabSommaRitardi.get(), TabSommaIC.get()}, y, stampante);
}
