/*
 * Keeps the numbered superlinks and combines their verdicts on a column. Prepara refreshes each
 * one and sets Attivo; VerificaColonna then accepts a column only if no superlink refuses it. The
 * switch Abilitato turns the whole test off, so that each column passes. Construction, copying and
 * loading all end with at least one superlink in the list.
 */
#include "conditions/T_GestoreSuperlink_Common.h"

#include <algorithm>

#include "platform/FileBinario.h"

T_GestoreSuperlink_Common::T_GestoreSuperlink_Common(T_ContatoriLink* link, T_GestoreCondizionamenti_Common* gestore)
    : Link(link), Gestore(gestore) {
    Aggiungi();
}

T_SuperLink_Common& T_GestoreSuperlink_Common::Aggiungi() {
    SuperLink.push_back(std::make_unique<T_SuperLink_Common>(int32_t(SuperLink.size() + 1), Link, Gestore));
    return *SuperLink.back();
}

// Restores the rule that Numero is the position plus one, for instance after a removal from the
// public vector.
void T_GestoreSuperlink_Common::Rinumera() {
    for (size_t i = 0; i < SuperLink.size(); ++i) SuperLink[i]->Numero = int32_t(i + 1);
}

bool T_GestoreSuperlink_Common::Prepara() {
    bool qualcuno = false;
    // The call stands left of the || so that it runs for each superlink; the other way round,
    // those after the first active one would not be prepared.
    for (auto& s : SuperLink) qualcuno = s->Prepara() || qualcuno;
    Rinumera();
    Attivo = Abilitato && qualcuno;
    return Attivo;
}

// A missing errors table counts as able to refuse, so the answer is true only when no superlink
// can reject a column.
bool T_GestoreSuperlink_Common::AccettaOgniColonna() const {
    if (!Abilitato) return true;
    for (const auto& s : SuperLink)
        if (!s->TabErrori || s->TabErrori->Attivo) return false;
    return true;
}

bool T_GestoreSuperlink_Common::VerificaColonna() {
    if (!Abilitato) return true;
    for (auto& s : SuperLink)
        if (!s->VerificaColonna()) return false;
    return true;
}

void T_GestoreSuperlink_Common::ElencaErrori() {
    for (auto& s : SuperLink) s->ElencaErrori();
}

void T_GestoreSuperlink_Common::AzzeraStatistiche() {
    for (auto& s : SuperLink) s->Stat->Inizializza(999);
}

// The source must be another object, since the own list is cleared before the source's is read.
void T_GestoreSuperlink_Common::Assegna(const T_GestoreSuperlink_Common& sorgente) {
    SuperLink.clear();
    for (const auto& s : sorgente.SuperLink) Aggiungi().Assegna(*s);
    if (SuperLink.empty()) Aggiungi();
    Abilitato = sorgente.Abilitato;
}

bool T_GestoreSuperlink_Common::Salva(TFileBinario& f) const {
    if (!ScriviBooleano(f, Abilitato) || !ScriviValore<int32_t>(f, int32_t(SuperLink.size()))) return false;
    for (const auto& s : SuperLink)
        if (!s->Salva(f)) return false;
    return true;
}

bool T_GestoreSuperlink_Common::Carica(TFileBinario& f) {
    bool abilitato = false;
    int32_t n = 0;
    if (!LeggiBooleano(f, abilitato) || !LeggiValore(f, n)) return false;
    // The count sizes nothing before it is known to fit the file.
    if (n < 0 || n > MassimoSuperlink || qint64(n) * T_SuperLink_Common::DimensioneRecord > f.BytesRimasti())
        return false;
    std::vector<std::unique_ptr<T_SuperLink_Common>> letti;
    for (int32_t i = 0; i < n; ++i) {
        auto s = std::make_unique<T_SuperLink_Common>(i + 1, Link, Gestore);
        if (!s->Carica(f)) return false;
        letti.push_back(std::move(s));
    }
    SuperLink = std::move(letti);
    // A stored count of 0 is valid and gives one new superlink.
    if (SuperLink.empty()) Aggiungi();
    Abilitato = abilitato;
    return true;
}
