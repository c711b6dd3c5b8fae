/*
 * Answers the script functions from the program's globals: archive, current draw and column,
 * number and pair tables, method tables. The queries that can fail check that their source exists
 * and the index is in range, then fill the outputs and return true; on false the outputs are left
 * as they were. No result is cached here, and the one call that goes the other way, the multiple
 * forecast signal, passes through a callback.
 */
#include "conditions/TContestoScriptProgramma.h"

#include "conditions/ColonnaCorrente.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TEngine.h"
#include "core/TEngineMetodi.h"

namespace {
const TEstrazione* Draw(int indice) {
    const TArchivio* a = ArchivioEstrazioni;
    // An empty historical record answers as a draw number outside the archive.
    if (!a || indice < 0 || indice >= a->Count()) return nullptr;
    // The returned pointer refers into the archive's own storage, so callers use it at once and do
    // not keep it.
    const TEstrazione& e = a->Estrazioni[size_t(indice)];
    return e.Vuota() ? nullptr : &e;
}
}  // namespace

int TContestoScriptProgramma::NumeroEstrazioni() const {
    return ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0;
}

bool TContestoScriptProgramma::Estrazione(int indice, TEstrazioneScript& e) const {
    const TEstrazione* d = Draw(indice);
    if (!d) return false;
    for (size_t i = 0; i < 6; ++i) e.numeri[i] = d->Comb[i];
    e.jolly = d->NumCompl;
    e.data = d->Data;
    e.numeroNellAnno = d->Numero;
    return true;
}

bool TContestoScriptProgramma::EstrazioneAccettata(int indice) const {
    const TEstrazione* d = Draw(indice);
    // A non-null draw also proves that the archive exists, which is why ArchivioEstrazioni is not
    // tested again.
    return d && ArchivioEstrazioni->ClasseDiEstrazioni.EstrazioneAccettata(*d, indice);
}

// The :: is needed: inside the class the bare name means this method, not the global variable.
int TContestoScriptProgramma::IndiceEstrazioneCorrente() const { return ::IndiceEstrazioneCorrente; }

int TContestoScriptProgramma::NumeriPerColonna() const { return ::NumeriPerColonna; }

void TContestoScriptProgramma::ColonnaCorrente(uint8_t numeri[8]) const {
    // All eight places are copied whatever the column length, so a script must use
    // NumeriPerColonna to know how many count.
    for (size_t i = 0; i < 8; ++i) numeri[i] = ::ColonnaCorrente[i];
}

bool TContestoScriptProgramma::StatisticaNumero(int numero, int& ritardo, int& uscite) const {
    const TEngine* t = EngineArchivio;
    if (!t || numero < 1 || numero > 90 || t->TabNumeri.GestoreEventi.Count() < 90) return false;
    // Events are stored from 0, so number 90 is event 89; hence the test for at least 90 events
    // above.
    const TEvento& ev = t->TabNumeri.GestoreEventi.Evento(numero - 1);
    ritardo = ev.SettimaneDiAssenza;
    uscite = ev.Uscite;
    return true;
}

bool TContestoScriptProgramma::StatisticaAmbo(int numero1, int numero2, int& ritardo, int& uscite) const {
    const TEngine* t = EngineArchivio;
    if (!t || numero1 < 1 || numero1 > 90 || numero2 < 1 || numero2 > 90) return false;
    // The pair is looked up by its code, and a code outside the event list is answered with false.
    const int codice = t->TabAmbi.AmboNum2Codice(numero1, numero2);
    if (codice < 0 || codice >= t->TabAmbi.GestoreEventi.Count()) return false;
    const TEvento& ev = t->TabAmbi.GestoreEventi.Evento(codice);
    ritardo = ev.SettimaneDiAssenza;
    uscite = ev.Uscite;
    return true;
}

bool TContestoScriptProgramma::TabelleMetodi(int ritardi[91], int uscite[91]) const {
    return LeggiTabelleMetodi(EngineMetodi, ritardi, uscite);
}

bool TContestoScriptProgramma::LeggiTabelleMetodi(const TEngineMetodi* t, int ritardi[91], int uscite[91]) {
    if (!t) return false;
    const std::vector<TEvento>& eventi = t->TabNumeriCalcolata.GestoreEventi.Eventi();
    // Checked before the first write, so a table that is too short leaves both arrays untouched.
    if (eventi.size() < 90) return false;
    // The arrays are indexed by the number itself: place 0 has no number and is zeroed, while
    // number 45 comes from eventi[44].
    ritardi[0] = uscite[0] = 0;
    for (size_t n = 1; n <= 90; ++n) {
        ritardi[n] = eventi[n - 1].SettimaneDiAssenza;
        uscite[n] = eventi[n - 1].Uscite;
    }
    return true;
}

void TContestoScriptProgramma::SegnalaPronosticoMultiplo() {
    // Calling an empty std::function would throw, so without a callback the signal is dropped.
    if (AlPronosticoMultiplo) AlPronosticoMultiplo();
}
