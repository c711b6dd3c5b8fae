/*
 * Counts how many score tables of one Tra group met a chosen value and tests that count. It gets
 * the count in two ways: VerificaColonna and ElencaErrori read the tallies that the other
 * conditions have already left in the manager, while the statistics rebuild the tallies by running
 * the group's conditions themselves. Rebuilding needs an examination, which lists the group's
 * tables with their owners.
 */
#include "conditions/T_GemelliTra.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/RegistroGrDati.h"
#include "conditions/TEsameTraLink.h"

T_GemelliTra::T_GemelliTra(T_GestoreCondizionamenti_Common* gestore) : T_GemelliTra_Common(gestore) {
    Nome = QStringLiteral("Gemelli Tra");
}

void T_GemelliTra::Modifica() { ApriEditorConDati(*this); }

template <typename F>
void T_GemelliTra::ConEsame(F&& f) {
    // A borrowed examination is used as it is; otherwise a local one lives only for this call, so
    // f must not keep a reference to it. Without a manager it stays unfilled, and Valore then
    // returns 0.
    if (Esame) {
        f(*Esame);
        return;
    }
    TEsameTraLink esame;
    if (Gestore()) esame.Esamina(*Gestore(), false, GruppoTra, u'A');
    f(esame);
}

void T_GemelliTra::Valore(const T_Colonna& colonna, const TEsameTraLink& esame, int32_t& valore) {
    T_GestoreCondizionamenti_Common* g = Gestore();
    valore = 0;
    if (!g) return;
    // The rebuild replaces the tallies of whatever column was tested before, and ColonnaCorrente
    // below is overwritten too.
    g->AzzeraContatoriTra();
    // Each condition once, in the examination's order (a condition with
    // several tables of the group counts them all in one test).
    const size_t n = esame.Elementi.size();
    for (size_t i = 0; i < n; ++i) {
        const T_Cond_Common* c = esame.Elementi[i].Oggetto;
        bool visto = false;
        // If elements 0 and 2 belong to the same condition, the second is skipped; testing it
        // again would count its tables twice.
        for (size_t j = 0; j < i && !visto; ++j) visto = esame.Elementi[j].Oggetto == c;
        if (visto || !c) continue;
        ColonnaCorrente = colonna;
        // The verdict is ignored: the test is run for the tallies it adds.
        const_cast<T_Cond_Common*>(c)->VerificaColonna();
    }
    valore = Gemelli();
}

void T_GemelliTra::CalcolaValori(const T_Colonna& colonna, int32_t& valore) {
    ConEsame([&](const TEsameTraLink& e) { Valore(colonna, e, valore); });
}

void T_GemelliTra::AccumulaColonna() {
    int32_t v = 0;
    CalcolaValori(ColonnaCorrente, v);
    StatGemelli->AggiungiEvento(v, 0, false);
    if (TabGemelli->ValoreAccettato(v, 0)) StatGemelliAccettati->AggiungiEvento(v, 0, false);
}

// Depends on the group's conditions having been tested on this column first, with the tallies
// zeroed before them.
bool T_GemelliTra::VerificaColonna() { return TabGemelli->ValoreAccettato(Gemelli(), 0); }

void T_GemelliTra::ElencaErrori() {
    TabGemelli->RegistraErrore(Gemelli(), 0, this, QStringLiteral("Gemelli Tra"),
                               QStringLiteral("Gruppo %1      Punteggio %2").arg(GruppoTra).arg(PunteggioScelto));
}

void T_GemelliTra::AnalizzaArchivio() {
    StatGemelli->Inizializza(99);
    const TArchivio* a = ArchivioEstrazioni;
    if (!a) return;
    ConEsame([&](const TEsameTraLink& e) {
        for (int i = 0; i < a->Count(); ++i) {
            const TEstrazione& d = a->Estrazioni[size_t(i)];
            // Draws refused by the archive's class filter do not enter the statistics.
            if (!a->ClasseDiEstrazioni.EstrazioneAccettata(d, i)) continue;
            int32_t v = 0;
            Valore(d.Comb, e, v);
            StatGemelli->AggiungiEvento(v, 0, true);
        }
    });
}

void T_GemelliTra::AnalizzaColonne() {
    StatGemelliAccettati->Inizializza(99);
    ConEsame([&](const TEsameTraLink& e) {
        PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
            int32_t v = 0;
            Valore(c, e, v);
            StatGemelliAccettati->AggiungiEvento(v, 0, false);
        });
    });
}
