/*
 * Tests how many adjacent pairs of a column lie a given distance apart, and how many of them
 * follow one another. The pairs become a 7-bit mask that indexes a constant table of counts and
 * runs, so no loop over the column is needed. Prepara also stores the score table's answer for
 * each mask, and VerificaColonna uses it until Carica or Assegna discards it. The statistics and
 * the error list compute the two values directly through CalcolaValori.
 */
#include "conditions/T_PresenzaDistanza.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "platform/FileBinario.h"

T_PresenzaDistanza::T_PresenzaDistanza(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabDistanza(std::make_unique<T_Punteggio>(0, 7, int16_t(NumeriPerColonna), QStringLiteral("Distanza"), true,
                                                gestore ? gestore->Link : nullptr, gestore)),
      StatDistanzaAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatDistanza(std::make_unique<T_FrequenzeRitardi>()) {
    Attiva = false;
    Abilitata = true;
    Tipo = Codice;
    Nome = QStringLiteral("Presenza Distanza");
    Variante = 0;
}

void T_PresenzaDistanza::AccumulaColonna() {
    int32_t p = 0, c = 0;
    CalcolaValori(ColonnaCorrente, p, c);
    StatDistanza->AggiungiEvento(p, c, false);
    if (TabDistanza->ValoreAccettato(p, c)) StatDistanzaAccettati->AggiungiEvento(p, c, false);
}

// Uses the manager without a null check, so the caller must have made it, as VerificaColonna does.
void T_PresenzaDistanza::AlimentaTra(int32_t p, int32_t c) {
    T_GestoreCondizionamenti_Common* g = Gestore();
    if (g->PuntiTraAttiva()) T_Punteggio::AggiungiPuntiTra(*TabDistanza, p, c);
    if (g->GemelliTraAttiva()) TabDistanza->ContaTra(p, c);
}

bool T_PresenzaDistanza::VerificaColonna() {
    // With Distanza 2, a column starting 3 5 7 12 and no later match sets bits 0 and 1: mask 3,
    // two pairs, longest run 2.
    const unsigned m = MascheraCoppie(ColonnaCorrente, Distanza, NumeriPerColonna);
    const int32_t p = ValoriMaschera[m][0], c = ValoriMaschera[m][1];
    const T_GestoreCondizionamenti_Common* g = Gestore();
    // Done before any answer is returned, so that refused columns feed the sums and tallies as
    // well.
    if (g && (g->PuntiTraAttiva() || g->GemelliTraAttiva())) [[unlikely]]
        AlimentaTra(p, c);
    if (esitiPronti_) [[likely]]
        if (const uint8_t e = esiti_[m]; e != 2) return e != 0;
    return TabDistanza->ValoreAccettato(p, c);
}

void T_PresenzaDistanza::ElencaErrori() {
    int32_t p = 0, c = 0;
    CalcolaValori(ColonnaCorrente, p, c);
    const QString t = TestoDistanza();
    QString s = NomeEsteso;
    // The distance is passed to the table as a separate text, so it is cut from the name to avoid
    // showing it twice. The extra character removed is the one that follows it.
    if (const qsizetype i = s.indexOf(t); i >= 0) s.remove(i, t.size() + 1);
    TabDistanza->RegistraErrore(p, c, this, s, t);
}

void T_PresenzaDistanza::ImpostaNomeEsteso(const QString& percorso) { ComponiNomeEsteso(percorso, TestoDistanza()); }

void T_PresenzaDistanza::AnalizzaArchivio() {
    // Draws have six numbers whatever the current length.
    StatDistanza->Inizializza(6 - 1);
    ScandisciArchivio([this](const TEstrazione& e, int) {
        int32_t p = 0, c = 0;
        CalcolaValori(e.Comb, p, c);
        StatDistanza->AggiungiEvento(p, c, true);
    });
}

void T_PresenzaDistanza::AnalizzaColonne() {
    // A column of n numbers has n - 1 adjacent pairs, so with six numbers the highest possible
    // value is 5.
    StatDistanzaAccettati->Inizializza(NumeriPerColonna - 1);
    PerOgniColonnaSistema(Gestore(), [this](const T_Colonna& colonna) {
        int32_t p = 0, c = 0;
        CalcolaValori(colonna, p, c);
        StatDistanzaAccettati->AggiungiEvento(p, c, false);
    });
}

bool T_PresenzaDistanza::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Codice) && ScriviBooleano(f, Abilitata) && ScriviValore<int32_t>(f, Distanza) &&
           TabDistanza->SalvaPunteggio(f);
}

bool T_PresenzaDistanza::Carica(TFileBinario& f) {
    esitiPronti_ = false;  // tables change: built again by Prepara
    bool abilitata = false;
    int32_t distanza = 0;
    // The table is read last and straight into the member, while the flag and the distance wait in
    // locals until everything has succeeded.
    if (!LeggiBooleano(f, abilitata) || !LeggiValore(f, distanza) || !TabDistanza->CaricaPunteggio(f)) return false;
    Abilitata = abilitata;
    Distanza = distanza;
    return true;
}

void T_PresenzaDistanza::AzzeraStatistiche() {
    StatDistanza->Inizializza(NumeriPerColonna - 1);
    StatDistanzaAccettati->Inizializza(NumeriPerColonna - 1);
}

bool T_PresenzaDistanza::Prepara() {
    TabDistanza->AggiornaAttiva(Abilitata);
    Attiva = TabDistanza->Attivo;
    // The 128 entries cover every 7-bit mask, so the lookup cannot go out of range. They depend on
    // the table but not on Distanza, which matters only when the mask is made; a change to the
    // table's scores needs a new Prepara.
    for (unsigned m = 0; m < 128; ++m) esiti_[m] = TabDistanza->EsitoSenzaLink(ValoriMaschera[m][0], ValoriMaschera[m][1]);
    esitiPronti_ = true;
    return Attiva;
}

void T_PresenzaDistanza::Assegna(const T_Cond_Common& sorgente) {
    esitiPronti_ = false;  // tables change: built again by Prepara
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_PresenzaDistanza*>(&sorgente)) {
        Distanza = s->Distanza;
        TabDistanza->Assegna(*s->TabDistanza);
    }
}

void T_PresenzaDistanza::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                        T_Cond_Common* oggetto) {
    TabDistanza->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

void T_PresenzaDistanza::Stampa(double& y, TmmPrinter& stampante) {
    // The caption is refreshed at each print because Distanza may have changed since the table was
    // built.
    TabDistanza->Caption = TestoDistanza();
    StampaPunteggi({TabDistanza.get()}, y, Variante != 0, stampante);
}
