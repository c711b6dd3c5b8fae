/*
 * Measures one value per column, the length of its longest run of consecutive numbers, and tests
 * it with a single score table. The column methods read the shared ColonnaCorrente, the analysis
 * methods walk archive draws or system columns, and both get the value from CalcolaValori. Prepara
 * settles whether the table, and with it the condition, is active. AccumulaColonna does not
 * initialise the accumulators it fills, so AzzeraStatistiche has to run before a series of
 * columns, whereas the analysis methods initialise their own.
 */
#include "conditions/T_NumeriConsecutivi.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"

// The table starts at 1 because a lone number already counts as a run of one, and ends at 8, the
// most places CalcolaValori looks at.
T_NumeriConsecutivi::T_NumeriConsecutivi(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabConsecutivita(std::make_unique<T_Punteggio>(1, 8, int16_t(NumeriPerColonna),
                                                     QStringLiteral("Consecutività"), false,
                                                     gestore ? gestore->Link : nullptr, gestore)),
      StatConsecutivitaAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatConsecutivita(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Consecutività Numerica");
}

void T_NumeriConsecutivi::AccumulaColonna() {
    int32_t v = 0;
    CalcolaValori(ColonnaCorrente, v);
    StatConsecutivita->AggiungiEvento(v, 0, false);
    if (TabConsecutivita->ValoreAccettato(v, 0)) StatConsecutivitaAccettati->AggiungiEvento(v, 0, false);
}

bool T_NumeriConsecutivi::VerificaColonna() {
    int32_t v = 0;
    CalcolaValori(ColonnaCorrente, v);
    // Runs before the verdict and regardless of it, so a column about to be refused is passed to
    // the counting too.
    ContaTraTabella(Gestore(), *TabConsecutivita, v, 0);
    return TabConsecutivita->ValoreAccettato(v, 0);
}

void T_NumeriConsecutivi::ElencaErrori() {
    int32_t v = 0;
    CalcolaValori(ColonnaCorrente, v);
    TabConsecutivita->RegistraErrore(v, 0, this, QString(), QStringLiteral(" "));
}

void T_NumeriConsecutivi::ImpostaNomeEsteso(const QString& percorso) { ComponiNomeEsteso(percorso, Nome); }

bool T_NumeriConsecutivi::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Codice) && ScriviBooleano(f, Abilitata) && TabConsecutivita->SalvaPunteggio(f);
}

// The type code that Salva writes first is not read here, so the stream must already stand past
// it.
bool T_NumeriConsecutivi::Carica(TFileBinario& f) {
    bool abilitata = false;
    // Reads go into locals, and the members are assigned only after both succeed, so a record that
    // breaks off does not leave a new flag beside an old table.
    T_Punteggio t(*TabConsecutivita);
    if (!LeggiBooleano(f, abilitata) ||
        !LeggiTabella(f, *TabConsecutivita, t, VersioneFileLetto <= 406 ? 6 : 0))
        return false;
    Abilitata = abilitata;
    *TabConsecutivita = t;
    return true;
}

void T_NumeriConsecutivi::AzzeraStatistiche() {
    StatConsecutivita->Inizializza(NumeriPerColonna);
    StatConsecutivitaAccettati->Inizializza(NumeriPerColonna);
}

bool T_NumeriConsecutivi::Prepara() {
    // The values are cleared before AggiornaAttiva, so the active state is judged on the table as
    // it will be used.
    TabConsecutivita->AzzeraValoriOltreColonna();
    TabConsecutivita->AggiornaAttiva(Abilitata);
    Attiva = TabConsecutivita->Attivo;
    return Attiva;
}

void T_NumeriConsecutivi::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    // A source of another type gives null here: the common part is copied and the table stays as
    // it is.
    if (const auto* s = dynamic_cast<const T_NumeriConsecutivi*>(&sorgente))
        TabConsecutivita->Assegna(*s->TabConsecutivita);
}

void T_NumeriConsecutivi::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                         T_Cond_Common* oggetto) {
    TabConsecutivita->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

void T_NumeriConsecutivi::Stampa(double& y, TmmPrinter& stampante) {
    StampaPunteggi({TabConsecutivita.get()}, y, Variante != 0, stampante);
}

void T_NumeriConsecutivi::AnalizzaArchivio() {
    StatConsecutivita->Inizializza(6);
    ScandisciArchivio([&](const TEstrazione& e, int) {
        int32_t v = 0;
        CalcolaValori(e.Comb, v);
        StatConsecutivita->AggiungiEvento(v, 0, true);
    });
}

void T_NumeriConsecutivi::AnalizzaColonne() {
    StatConsecutivitaAccettati->Inizializza(NumeriPerColonna);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        int32_t v = 0;
        CalcolaValori(c, v);
        // Each column handed over counts as accepted; the table is not asked again, unlike in
        // AccumulaColonna.
        StatConsecutivitaAccettati->AggiungiEvento(v, 0, false);
    });
}

void T_NumeriConsecutivi::PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t) {
    // The state between steps lives in StatConsecutivita: the first step initialises it and
    // registers it, and later steps only add draws.
    if (primo) {
        StatConsecutivita->Inizializza(6);
        lista.Aggiungi(this, TabConsecutivita.get(), StatConsecutivita.get());
    }
    ContaEstrazioneClassifica(indice, [&](const TEstrazione& e) {
        int32_t v = 0;
        CalcolaValori(e.Comb, v);
        StatConsecutivita->AggiungiEvento(v, 0, true);
    });
}
