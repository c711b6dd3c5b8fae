/*
 * Turns a column into four small values, place and turns for the direct and for the inverse
 * reading, and tests each against a table of its own. CalcolaValori supplies the pair of one
 * reading, and the methods here pass it on to the test, the error list or the accumulators. The
 * test and the error list skip a reading when both its tables are inactive, while the statistics
 * take both readings regardless. Column runs and archive runs share accumulators, so each analysis
 * initialises those it fills before it counts.
 */
#include "conditions/T_BlackHall.h"

#include <array>

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "core/TmmPrinter.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"

namespace {
// The tables cover values 1 to 8. A null manager gives a null link instead of being dereferenced.
std::unique_ptr<T_Punteggio> NuovaTabella(const char* caption, T_GestoreCondizionamenti_Common* g) {
    return std::make_unique<T_Punteggio>(1, 8, int16_t(NumeriPerColonna), QString::fromUtf8(caption), false,
                                         g ? g->Link : nullptr, g);
}

// Every value goes into the first accumulator and only those the table accepts into the second, so
// the two can be compared. The second argument of the event and of the test stays 0 because these
// tables judge a single value, not a pair.
void Aggiungi(T_FrequenzeRitardi& tutti, T_FrequenzeRitardi& accettati, T_Punteggio& tab, int v) {
    tutti.AggiungiEvento(v, 0, false);
    if (tab.ValoreAccettato(v, 0)) accettati.AggiungiEvento(v, 0, false);
}
}  // namespace

T_BlackHall::T_BlackHall(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabPosizioneDiretto(NuovaTabella("Posizione Diretto", gestore)),
      TabBracciDiretto(NuovaTabella("Bracci Diretto", gestore)),
      TabPosizioneInverso(NuovaTabella("Posizione Inverso", gestore)),
      TabBracciInverso(NuovaTabella("Bracci Inverso", gestore)),
      StatPosizioneDirettoAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatBracciDirettoAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatPosizioneInversoAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatBracciInversoAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatPosizioneDiretto(std::make_unique<T_FrequenzeRitardi>()),
      StatBracciDiretto(std::make_unique<T_FrequenzeRitardi>()),
      StatPosizioneInverso(std::make_unique<T_FrequenzeRitardi>()),
      StatBracciInverso(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Vortice");
}

// Unlike VerificaColonna this does not look at DirettoAttivo or InversoAttivo: an inactive reading
// is still counted. The variables p and b are reused, so the direct pair must be stored before the
// second CalcolaValori overwrites it.
void T_BlackHall::AccumulaColonna() {
    int32_t p = 0, b = 0;
    CalcolaValori(ColonnaCorrente, true, p, b);
    Aggiungi(*StatPosizioneDiretto, *StatPosizioneDirettoAccettati, *TabPosizioneDiretto, p);
    Aggiungi(*StatBracciDiretto, *StatBracciDirettoAccettati, *TabBracciDiretto, b);
    CalcolaValori(ColonnaCorrente, false, p, b);
    Aggiungi(*StatPosizioneInverso, *StatPosizioneInversoAccettati, *TabPosizioneInverso, p);
    Aggiungi(*StatBracciInverso, *StatBracciInversoAccettati, *TabBracciInverso, b);
}

bool T_BlackHall::VerificaColonna() {
    T_GestoreCondizionamenti_Common* g = Gestore();
    TVerificaTabelle v(g);
    int32_t p = 0, b = 0;
    if (DirettoAttivo()) {
        CalcolaValori(ColonnaCorrente, true, p, b);
        // Both tallies of the reading are fed before either value is tested, so a refused place
        // does not keep the turns from being counted.
        ContaTraTabella(g, *TabPosizioneDiretto, p, 0);
        ContaTraTabella(g, *TabBracciDiretto, b, 0);
        v.Prova(TabPosizioneDiretto->ValoreAccettato(p, 0));
        // Later tests run only while the verifier wants to go on. The first one above needs no
        // such check, since nothing has been tested yet.
        if (v.Continua()) v.Prova(TabBracciDiretto->ValoreAccettato(b, 0));
    }
    if (InversoAttivo()) {
        // The inverse reading feeds the tallies even after a refusal.
        CalcolaValori(ColonnaCorrente, false, p, b);
        ContaTraTabella(g, *TabPosizioneInverso, p, 0);
        ContaTraTabella(g, *TabBracciInverso, b, 0);
        if (v.Continua()) v.Prova(TabPosizioneInverso->ValoreAccettato(p, 0));
        if (v.Continua()) v.Prova(TabBracciInverso->ValoreAccettato(b, 0));
    }
    return v.Esito();
}

// Goes through both values of each active reading without stopping at a refusal, so one column can
// report errors from several tables. The reading is added to the name because the values of both
// readings come from the same condition.
void T_BlackHall::ElencaErrori() {
    int32_t p = 0, b = 0;
    if (DirettoAttivo()) {
        CalcolaValori(ColonnaCorrente, true, p, b);
        const QString nome = NomeEsteso + QStringLiteral(" Diretto");
        TabPosizioneDiretto->RegistraErrore(p, 0, this, nome, TabPosizioneDiretto->Caption);
        TabBracciDiretto->RegistraErrore(b, 0, this, nome, TabBracciDiretto->Caption);
    }
    if (InversoAttivo()) {
        CalcolaValori(ColonnaCorrente, false, p, b);
        const QString nome = NomeEsteso + QStringLiteral(" Inverso");
        TabPosizioneInverso->RegistraErrore(p, 0, this, nome, TabPosizioneInverso->Caption);
        TabBracciInverso->RegistraErrore(b, 0, this, nome, TabBracciInverso->Caption);
    }
}

bool T_BlackHall::Salva(TFileBinario& f) {
    // The type code comes first, but Carica does not read it back: whoever calls Carica must
    // already have consumed that byte. The order after it, enabled flag and then the tables as
    // Tabelle lists them, has to match Carica.
    if (!ScriviValore<uint8_t>(f, Codice) || !ScriviBooleano(f, Abilitata)) return false;
    return SalvaTabelle(f, Tabelle());
}

bool T_BlackHall::Carica(TFileBinario& f) {
    // Files up to version 406 hold tables of values 1..6.
    const int16_t maxFile = VersioneFileLetto <= 406 ? 6 : 0;
    bool abilitata = false;
    if (!LeggiBooleano(f, abilitata)) return false;
    if (!CaricaTabelle(f, Tabelle(), {maxFile, maxFile, maxFile, maxFile})) return false;
    // Assigned only once the tables have loaded, so a failed read leaves the enabled flag as it
    // was.
    Abilitata = abilitata;
    return true;
}

void T_BlackHall::AzzeraStatistiche() {
    for (T_FrequenzeRitardi* s :
         {StatPosizioneDirettoAccettati.get(), StatBracciDirettoAccettati.get(), StatPosizioneInversoAccettati.get(),
          StatBracciInversoAccettati.get(), StatPosizioneDiretto.get(), StatBracciDiretto.get(),
          StatPosizioneInverso.get(), StatBracciInverso.get()})
        s->Inizializza(NumeriPerColonna);
}

bool T_BlackHall::Prepara() {
    Attiva = PreparaTabelle(Tabelle(), Abilitata);
    return Attiva;
}

// The base part is copied for any source, the tables only when the source is of this same type.
// The accumulators are not copied, so the target keeps its own statistics.
void T_BlackHall::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_BlackHall*>(&sorgente))
        AssegnaTabelle(Tabelle(), s->Tabelle());
}

void T_BlackHall::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                 T_Cond_Common* oggetto) {
    // The names pair up by position with Tabelle: place and turns of the direct reading, then of
    // the inverse. Reordering one list means reordering the other.
    ElencaPunteggiTabelle(Tabelle(), {"Posizione", "Bracci", "Posizione", "Bracci"}, esame, modoLink, gruppo, lettera,
                          oggetto);
}

void T_BlackHall::AnalizzaArchivio() {
    T_FrequenzeRitardi* s[4] = {StatPosizioneDiretto.get(), StatBracciDiretto.get(), StatPosizioneInverso.get(),
                                StatBracciInverso.get()};
    // Archive draws use 6 here, where the column statistics use NumeriPerColonna. Only the
    // all-values accumulators are touched.
    for (T_FrequenzeRitardi* x : s) x->Inizializza(6);
    ScandisciArchivio([&](const TEstrazione& e, int) { AggiungiEstrazione(e.Comb); });
}

void T_BlackHall::AggiungiEstrazione(const T_Colonna& c) {
    int32_t v[4];
    CalcolaValori(c, true, v[0], v[1]);
    CalcolaValori(c, false, v[2], v[3]);
    StatPosizioneDiretto->AggiungiEvento(v[0], 0, true);
    StatBracciDiretto->AggiungiEvento(v[1], 0, true);
    StatPosizioneInverso->AggiungiEvento(v[2], 0, true);
    StatBracciInverso->AggiungiEvento(v[3], 0, true);
}

// One step of a ranking over the archive. The first step resets the accumulators and registers
// each with its table, and every step, the first included, then counts the draw at indice. The
// array must keep the order of Tabelle, or a table would be ranked on another one's counts.
void T_BlackHall::PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t) {
    T_FrequenzeRitardi* s[4] = {StatPosizioneDiretto.get(), StatBracciDiretto.get(), StatPosizioneInverso.get(),
                                StatBracciInverso.get()};
    if (primo)
        for (int i = 0; i < 4; ++i) {
            s[i]->Inizializza(6);
            lista.Aggiungi(this, Tabelle()[size_t(i)], s[i]);
        }
    ContaEstrazioneClassifica(indice, [&](const TEstrazione& e) { AggiungiEstrazione(e.Comb); });
}

// Counts the columns of the system into the "Accettati" accumulators with no table test of its
// own, and so replaces what AccumulaColonna had gathered there.
void T_BlackHall::AnalizzaColonne() {
    T_FrequenzeRitardi* s[4] = {StatPosizioneDirettoAccettati.get(), StatBracciDirettoAccettati.get(),
                                StatPosizioneInversoAccettati.get(), StatBracciInversoAccettati.get()};
    for (T_FrequenzeRitardi* x : s) x->Inizializza(NumeriPerColonna);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        int32_t v[4];
        CalcolaValori(c, true, v[0], v[1]);
        CalcolaValori(c, false, v[2], v[3]);
        // The order of v matches that of s: 0 and 1 are the direct pair, 2 and 3 the inverse one.
        for (int i = 0; i < 4; ++i) s[i]->AggiungiEvento(v[i], 0, false);
    });
}

void T_BlackHall::Stampa(double& y, TmmPrinter& stampante) {
    // Each reading is a block of its own: only the one that does not fit
    // moves to the next page.
    const auto lettura = [&](const QString& nome, T_Punteggio& posizione, T_Punteggio& bracci) {
        T_Punteggio* tabelle[2] = {&posizione, &bracci};
        StampaBloccoTabelle(stampante, NomeEsteso + nome, y, 2, InizioPaginaTipi,
                            [&](int i, double& x, double& yt, double& ym, bool disegna) {
                                tabelle[i]->Stampa(x, yt, stampante, Variante != 0, ym, disegna);
                            });
    };
    // Both calls share y through the lambda, so the inverse block starts from where the direct one
    // left it.
    if (DirettoAttivo()) lettura(QStringLiteral(" Diretto"), *TabPosizioneDiretto, *TabBracciDiretto);
    if (InversoAttivo()) lettura(QStringLiteral(" Inverso"), *TabPosizioneInverso, *TabBracciInverso);
}
