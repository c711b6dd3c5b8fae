/*
 * Tests, reports, copies and prints a condition that is a list of others. The test and the report
 * hand the global ColonnaCorrente to Lista; the copy and the print walk its nodes here, in list
 * order.
 */
#include "conditions/T_CondizionatoreMultiplo.h"

#include "conditions/ColonnaCorrente.h"
#include "conditions/RegistroEditor.h"
#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "core/TmmPrinter.h"

void T_CondizionatoreMultiplo::ImpostaLista(uint8_t tipo, const QString& nome) {
    Abilitata = true;
    Attiva = false;
    Tipo = tipo;
    Nome = nome;
}

bool T_CondizionatoreMultiplo::VerificaColonna() { return Lista->VerificaColonna(ColonnaCorrente); }

void T_CondizionatoreMultiplo::ElencaErrori() { Lista->ElencaErroriAttive(ColonnaCorrente); }

void T_CondizionatoreMultiplo::Modifica() { ApriEditorCondizione(*this); }

void T_CondizionatoreMultiplo::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    const auto* s = dynamic_cast<const T_CondizionatoreMultiplo_Common*>(&sorgente);
    // Assigning to itself must stop here, before the list it would read from is emptied.
    if (!s || s == this) return;
    Lista->Svuota();
    T_GestoreCondizionamenti_Common* g = Gestore();
    if (!g) return;
    for (TNodoCondizione* n = s->Lista->Testa; n; n = n->Successivo) {
        // The factory picks the concrete class from Tipo; a type it cannot make is left out, so
        // the copy can be shorter than the source.
        std::unique_ptr<T_Cond_Common> c = g->CreaCondizione(n->Condizione->Tipo);
        if (!c) continue;
        c->Assegna(*n->Condizione);
        Lista->Aggiungi(std::move(c));
    }
}

void T_CondizionatoreMultiplo::Stampa(double& y, TmmPrinter& st) {
    for (TNodoCondizione* n = Lista->Testa; n; n = n->Successivo) {
        if (y > st.AltezzaPagina()) {
            st.NuovaPagina();
            y = 5;
        }
        T_Cond_Common& c = *n->Condizione;
        if (c.Attiva && c.Tipo != T_ColonnaFiltro::Codice) c.Stampa(y, st);
    }
}
