/*
 * Tests the number of even and odd places of a column, together with their longest runs, with two
 * tables that must both accept. Prepara works out the answer for each parity code in advance, so
 * VerificaColonna normally needs a single lookup and goes through the tables only when they have
 * something to count or decide. The stored answers hold for one column length and one state of the
 * tables. After a load, an assignment or a change of length, Prepara has to run again; until then
 * the column test takes the slower path through the tables.
 */
#include "conditions/T_PariDispari.h"
#include "conditions/SupportoTipi.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "platform/FileBinario.h"

// Both tables are built with true, where conditions with a single value pass false, because each
// presence value here comes with a run length.
T_PariDispari::T_PariDispari(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabPari(std::make_unique<T_Punteggio>(0, 10, int16_t(NumeriPerColonna), QStringLiteral("Pari"), true,
                                            gestore ? gestore->Link : nullptr, gestore)),
      TabDispari(std::make_unique<T_Punteggio>(0, 10, int16_t(NumeriPerColonna), QStringLiteral("Dispari"), true,
                                               gestore ? gestore->Link : nullptr, gestore)),
      StatPariAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatDispariAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatPari(std::make_unique<T_FrequenzeRitardi>()),
      StatDispari(std::make_unique<T_FrequenzeRitardi>()) {
    Attiva = false;
    Abilitata = true;
    Tipo = Codice;
    Nome = QStringLiteral("Pari e Dispari");
    TestVeloce = false;
}

void T_PariDispari::AccumulaColonna() {
    int32_t p, pc, d, dc;
    // Passing true computes both pairs even if a table is inactive; otherwise the statistics would
    // record zeros for it.
    CalcolaValori(ColonnaCorrente, true, p, pc, d, dc);
    StatPari->AggiungiEvento(p, pc, false);
    StatDispari->AggiungiEvento(d, dc, false);
    if (TabPari->ValoreAccettato(p, pc)) StatPariAccettati->AggiungiEvento(p, pc, false);
    if (TabDispari->ValoreAccettato(d, dc)) StatDispariAccettati->AggiungiEvento(d, dc, false);
}

bool T_PariDispari::VerificaColonna() {
    T_GestoreCondizionamenti_Common* g = Gestore();
    // While either manager count is on, the values must reach the tables below, and the stored
    // answer would bypass that.
    const bool tra = g && (g->PuntiTraAttiva() || g->GemelliTraAttiva());
    // After Carica or Assegna the stored length is -1, which matches no real column length, so
    // outdated answers are not used.
    if (!tra && NumeriPerColonna == lunghezzaEsiti_) [[likely]] {
        const uint8_t e = esiti_[CodiceParita(ColonnaCorrente, NumeriPerColonna)];
        if (e != 2) return e != 0;
    }
    int32_t p, pc, d, dc;
    // With false, the pair of an inactive table is 0, the same input Prepara used for the stored
    // answers, so both paths judge the same values.
    CalcolaValori(ColonnaCorrente, false, p, pc, d, dc);
    if (g && g->PuntiTraAttiva()) {
        T_Punteggio::AggiungiPuntiTra(*TabPari, p, pc);
        T_Punteggio::AggiungiPuntiTra(*TabDispari, d, dc);
    }
    if (g && g->GemelliTraAttiva()) {
        TabPari->ContaTra(p, pc);
        TabDispari->ContaTra(d, dc);
    }
    // The odd table is not asked once the even one refuses. Prepara reproduces this order when it
    // combines the two answers.
    return TabPari->ValoreAccettato(p, pc) && TabDispari->ValoreAccettato(d, dc);
}

void T_PariDispari::ElencaErrori() {
    int32_t p, pc, d, dc;
    // Both tables are visited even if the first reports an error, unlike in the column test.
    CalcolaValori(ColonnaCorrente, false, p, pc, d, dc);
    TabPari->RegistraErrore(p, pc, this, QString(), QStringLiteral("Pari"));
    TabDispari->RegistraErrore(d, dc, this, QString(), QStringLiteral("Dispari"));
}

void T_PariDispari::AnalizzaArchivio() {
    StatPari->Inizializza(6);
    StatDispari->Inizializza(6);
    ScandisciArchivio([this](const TEstrazione& e, int) { AggiungiEstrazione(e.Comb); });
}

void T_PariDispari::AggiungiEstrazione(const T_Colonna& c) {
    int32_t p, pc, d, dc;
    CalcolaValori(c, true, p, pc, d, dc);
    StatPari->AggiungiEvento(p, pc, true);
    StatDispari->AggiungiEvento(d, dc, true);
}

void T_PariDispari::PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t) {
    if (primo) {
        StatPari->Inizializza(6);
        StatDispari->Inizializza(6);
        // Evens and odds enter the ranking as two separate entries, each with its own table and
        // accumulator, and both are fed by the same draw.
        lista.Aggiungi(this, TabPari.get(), StatPari.get());
        lista.Aggiungi(this, TabDispari.get(), StatDispari.get());
    }
    ContaEstrazioneClassifica(indice, [this](const TEstrazione& e) { AggiungiEstrazione(e.Comb); });
}

void T_PariDispari::AnalizzaColonne() {
    StatPariAccettati->Inizializza(NumeriPerColonna);
    StatDispariAccettati->Inizializza(NumeriPerColonna);
    PerOgniColonnaSistema(Gestore(), [this](const T_Colonna& c) {
        int32_t p, pc, d, dc;
        CalcolaValori(c, true, p, pc, d, dc);
        StatPariAccettati->AggiungiEvento(p, pc, false);
        StatDispariAccettati->AggiungiEvento(d, dc, false);
    });
}

bool T_PariDispari::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Codice) && ScriviBooleano(f, Abilitata) && TabPari->SalvaPunteggio(f) &&
           TabDispari->SalvaPunteggio(f);
}

bool T_PariDispari::Carica(TFileBinario& f) {
    lunghezzaEsiti_ = -1;  // tables change: built again by Prepara
    bool abilitata = false;
    if (!LeggiBooleano(f, abilitata)) return false;
    Abilitata = abilitata;
    return TabPari->CaricaPunteggio(f) && TabDispari->CaricaPunteggio(f);
}

void T_PariDispari::AzzeraStatistiche() {
    StatPari->Inizializza(NumeriPerColonna);
    StatDispari->Inizializza(NumeriPerColonna);
    StatPariAccettati->Inizializza(NumeriPerColonna);
    StatDispariAccettati->Inizializza(NumeriPerColonna);
}

bool T_PariDispari::Prepara() {
    // The order matters: values are cleared first, then the active states are updated, and only
    // then are they copied into the two flags that the loop below and the fast pre-test read.
    TabPari->AzzeraValoriOltreColonna();
    TabDispari->AzzeraValoriOltreColonna();
    TabPari->AggiornaAttiva(Abilitata);
    TabDispari->AggiornaAttiva(Abilitata);
    pariAttiva_ = TabPari->Attivo;
    dispariAttiva_ = TabDispari->Attivo;
    Attiva = pariAttiva_ || dispariAttiva_;
    // The pre-test reads only the presence values and the six-place row, so it can stand for the
    // tables only when both are simple and the length is six.
    TestVeloce = Attiva && TabPari->Semplice() && TabDispari->Semplice() && NumeriPerColonna == 6;
    // The column test's answer per parity code; recovery values (2) still go
    // through the tables, which count them.
    const int n = NumeriPerColonna < 0 ? 0 : NumeriPerColonna > 8 ? 8 : NumeriPerColonna;
    // Codes with bits past the length get all-zero values; they are not looked up, because
    // CodiceParita masks those bits.
    for (unsigned m = 0; m < 256; ++m) {
        // Example with six places and m = 11 (binary 001011): places 1, 2 and 4 are odd, so
        // Dispari is 3 with a run of 2, and places 3, 5 and 6 are even, so Pari is 3 with a run of
        // 2.
        const TValori v = ValoriCodice(m, n);
        const uint8_t ep = TabPari->EsitoSenzaLink(pariAttiva_ ? v.Pari : 0, pariAttiva_ ? v.PariCons : 0);
        const uint8_t ed =
            TabDispari->EsitoSenzaLink(dispariAttiva_ ? v.Dispari : 0, dispariAttiva_ ? v.DispariCons : 0);
        // A refusal by the even table is final, even if ed is 2, since the odd table would not be
        // reached. With ep 2 and ed 0 the code stays 2: the even table must still count its
        // recovery value before the odd one refuses. With ep 1 the odd answer decides.
        esiti_[m] = ep == 0 ? 0 : (ep == 2 || ed == 2) ? 2 : ed;
    }
    // Stores the length as it is, not the capped n, because VerificaColonna and EsitiCodice
    // compare it with NumeriPerColonna.
    lunghezzaEsiti_ = NumeriPerColonna;
    return Attiva;
}

void T_PariDispari::Assegna(const T_Cond_Common& sorgente) {
    lunghezzaEsiti_ = -1;  // tables change: built again by Prepara
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_PariDispari*>(&sorgente)) {
        TabPari->Assegna(*s->TabPari);
        TabDispari->Assegna(*s->TabDispari);
    }
}

void T_PariDispari::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                   T_Cond_Common* oggetto) {
    // The label tells the two tables' entries apart in the list.
    TabPari->ElencaPunteggio(esame, modoLink, gruppo, lettera, QStringLiteral("Pari"), oggetto);
    TabDispari->ElencaPunteggio(esame, modoLink, gruppo, lettera, QStringLiteral("Dispari"), oggetto);
}

void T_PariDispari::Stampa(double& y, TmmPrinter& stampante) {
    // Max is lowered only while printing, so that six-number columns print values up to 6 instead
    // of 10. The 10 put back afterwards repeats the constructor's value and has to change with it.
    TabPari->Max = int16_t(NumeriPerColonna);
    TabDispari->Max = int16_t(NumeriPerColonna);
    StampaPunteggi({TabPari.get(), TabDispari.get()}, y, Variante != 0, stampante);
    TabPari->Max = 10;
    TabDispari->Max = 10;
}
