#include "conditions/T_Simmetrie.h"

#include <array>

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "core/TmmPrinter.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"

namespace {
std::unique_ptr<T_Punteggio> NuovaTabella(const char* caption, int16_t max, bool cons, T_GestoreCondizionamenti_Common* g) {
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
    return TCoppie{{{cd, sd}, {ci, si}, {cd + ci, 0}}};
}

void T_Simmetrie::AccumulaColonna() {
    const TCoppie c = Coppie(true);
    T_FrequenzeRitardi* tutti[3] = {StatDirette.get(), StatInverse.get(), StatTotali.get()};
    T_FrequenzeRitardi* accettati[3] = {StatDiretteAccettati.get(), StatInverseAccettati.get(),
                                        StatTotaliAccettati.get()};
    for (int i = 0; i < 3; ++i) {
        tutti[i]->AggiungiEvento(c.v[i][0], c.v[i][1], false);
        if (Tabella(i)->ValoreAccettato(c.v[i][0], c.v[i][1])) accettati[i]->AggiungiEvento(c.v[i][0], c.v[i][1], false);
    }
}

bool T_Simmetrie::VerificaColonna() {
    const TCoppie c = Coppie(false);
    T_GestoreCondizionamenti_Common* g = Gestore();
    for (int i = 0; i < 3; ++i) ContaTraTabella(g, *Tabella(i), c.v[i][0], c.v[i][1]);
    TVerificaTabelle v(g);
    for (int i = 0; i < 3 && v.Continua(); ++i) v.Prova(Tabella(i)->ValoreAccettato(c.v[i][0], c.v[i][1]));
    return v.Esito();
}

void T_Simmetrie::ElencaErrori() {
    const TCoppie c = Coppie(false);
    for (int i = 0; i < 3; ++i) Tabella(i)->RegistraErrore(c.v[i][0], c.v[i][1], this);
}

bool T_Simmetrie::Salva(TFileBinario& f) {
    if (!ScriviValore<uint8_t>(f, Codice) || !ScriviBooleano(f, Abilitata) || !ScriviValore<uint8_t>(f, Variante))
        return false;
    for (int i = 0; i < 3; ++i)
        if (!Tabella(i)->SalvaPunteggio(f)) return false;
    return true;
}

bool T_Simmetrie::Carica(TFileBinario& f) {
    // Files up to version 406 hold tables of values 0..3, 0..3 and 0..6.
    const bool vecchio = VersioneFileLetto <= 406;
    const int16_t maxFile[3] = {int16_t(vecchio ? 3 : 0), int16_t(vecchio ? 3 : 0), int16_t(vecchio ? 6 : 0)};
    bool abilitata = false;
    uint8_t variante = 0;
    if (!LeggiBooleano(f, abilitata) || !LeggiValore(f, variante)) return false;
    std::array<T_Punteggio, 3> lette{*TabDirette, *TabInverse, *TabTotali};
    for (int i = 0; i < 3; ++i)
        if (!LeggiTabella(f, *Tabella(i), lette[size_t(i)], maxFile[i])) return false;
    Abilitata = abilitata;
    Variante = variante;
    for (int i = 0; i < 3; ++i) *Tabella(i) = lette[size_t(i)];
    return true;
}

void T_Simmetrie::AzzeraStatistiche() {
    StatDirette->Inizializza(NumeriPerColonna / 2);
    StatDiretteAccettati->Inizializza(NumeriPerColonna / 2);
    StatInverse->Inizializza(NumeriPerColonna / 2);
    StatInverseAccettati->Inizializza(NumeriPerColonna / 2);
    StatTotali->Inizializza(NumeriPerColonna);
    StatTotaliAccettati->Inizializza(NumeriPerColonna);
}

bool T_Simmetrie::Prepara() {
    Attiva = false;
    for (int i = 0; i < 3; ++i) {
        Tabella(i)->AggiornaAttiva(Abilitata);
        Attiva = Attiva || Tabella(i)->Attivo;
    }
    return Attiva;
}

void T_Simmetrie::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_Simmetrie*>(&sorgente))
        for (int i = 0; i < 3; ++i) Tabella(i)->Assegna(*s->Tabella(i));
}

void T_Simmetrie::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                 T_Cond_Common* oggetto) {
    const char* tipi[3] = {"Dirette", "Inverse", "Totali"};
    for (int i = 0; i < 3; ++i)
        Tabella(i)->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString::fromLatin1(tipi[i]), oggetto);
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
    if (primo) {
        s[0]->Inizializza(3);
        s[1]->Inizializza(3);
        s[2]->Inizializza(6);
        for (int i = 0; i < 3; ++i) lista.Aggiungi(this, Tabella(i), s[i]);
    }
    ContaEstrazioneClassifica(indice, [&](const TEstrazione& e) { AggiungiEstrazione(e.Comb); });
}

void T_Simmetrie::AnalizzaColonne() {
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
