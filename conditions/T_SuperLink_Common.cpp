/*
 * A superlink reads counters that the link manager keeps for the current column, so those must be
 * up to date before VerificaColonna or ElencaErrori is called. Both go through Somma and give the
 * result to TabErrori; TabLivelli is only a selection of levels and tests nothing.
 */
#include "conditions/T_SuperLink_Common.h"

#include "conditions/T_ContatoriLink.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "platform/FileBinario.h"

T_SuperLink_Common::T_SuperLink_Common(int32_t numero, T_ContatoriLink* link, T_GestoreCondizionamenti_Common* gestore)
    : TabLivelli(std::make_unique<T_Punteggio_Common>(1, 99, 99, QStringLiteral("Livelli"), false, link, gestore)),
      TabErrori(std::make_unique<T_Punteggio_Common>(0, 999, 999, QStringLiteral("Errori"), false, link, gestore)),
      Link(link),
      Gestore(gestore),
      Numero(numero),
      Stat(std::make_unique<T_FrequenzeRitardi>()) {}

// Letters A and C with levels 1 and 2 present add four counters. Without a link manager the sum is
// 0, which is still tested like any other.
int32_t T_SuperLink_Common::Somma() const {
    if (!Link) return 0;
    int32_t somma = 0;
    for (int l = 0; l < 26; ++l) {
        if (!LettereScelte[size_t(l)]) continue;
        for (int v = 1; v <= 99; ++v)
            if (TabLivelli->Presenza.Valori[size_t(v)].Stato != 0) somma += Link->ContatoreLivello(l, v);
    }
    return somma;
}

// Stat receives only the refused sums; an accepted one returns before it is counted.
bool T_SuperLink_Common::VerificaColonna() {
    const int32_t s = Somma();
    if (TabErrori->ValoreAccettato(s, 0)) return true;
    Stat->AggiungiEvento(s, 0, false);
    return false;
}

void T_SuperLink_Common::ElencaErrori() {
    TabErrori->RegistraErrore(Somma(), 0, nullptr, QStringLiteral("Super Link"),
                              QStringLiteral("N. ") + QString::number(Numero));
}

bool T_SuperLink_Common::Prepara() {
    TabLivelli->AggiornaAttiva(Abilitato);
    TabErrori->AggiornaAttiva(Abilitato);
    bool lettera = false;
    for (uint8_t b : LettereScelte) lettera = lettera || b;
    // With no letter chosen the sum could only be 0, so at least one is required besides the two
    // active tables.
    Attivo = TabLivelli->Attivo && TabErrori->Attivo && lettera;
    return Attivo;
}

bool T_SuperLink_Common::Salva(TFileBinario& f) const {
    return ScriviBlocco(f, LettereScelte.data(), 26) && ScriviBooleano(f, Abilitato) && TabLivelli->SalvaPunteggio(f) &&
           TabErrori->SalvaPunteggio(f);
}

bool T_SuperLink_Common::Carica(TFileBinario& f) {
    std::array<uint8_t, 26> lettere{};
    bool abilitato = false;
    // The temporaries need the same bounds as the constructor's tables, and the reads must follow
    // the order of Salva.
    T_Punteggio_Common livelli(1, 99, 99, TabLivelli->Caption, false, Link, Gestore);
    T_Punteggio_Common errori(0, 999, 999, TabErrori->Caption, false, Link, Gestore);
    if (!LeggiBlocco(f, lettere.data(), 26) || !LeggiBooleano(f, abilitato) || !livelli.CaricaPunteggio(f) ||
        !errori.CaricaPunteggio(f))
        return false;
    LettereScelte = lettere;
    Abilitato = abilitato;
    TabLivelli->Assegna(livelli);
    TabErrori->Assegna(errori);
    return true;
}

// Numero, Link, Gestore and Stat stay those of the target.
void T_SuperLink_Common::Assegna(const T_SuperLink_Common& s) {
    Abilitato = s.Abilitato;
    LettereScelte = s.LettereScelte;
    TabLivelli->Assegna(*s.TabLivelli);
    TabErrori->Assegna(*s.TabErrori);
}
