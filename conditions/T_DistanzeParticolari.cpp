/*
 * Tests the difference between the numbers at two chosen places of a column against one score
 * table. Each test or scan takes the value from CalcolaValori, which subtracts the first place's
 * number from the second's. The pair of places is part of the settings: it is saved, loaded and
 * assigned with the table, and it also makes up the text that tells one item from another in
 * names, reports and prints. Prepara leaves the condition inactive when the column is too short
 * for the second place.
 */
#include "conditions/T_DistanzeParticolari.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/SupportoTipi.h"

T_DistanzeParticolari::T_DistanzeParticolari(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabDistanza(std::make_unique<T_Punteggio>(1, 89, int16_t(NumeriPerColonna), QStringLiteral("Distanza"), false,
                                                gestore ? gestore->Link : nullptr, gestore)),
      StatDistanzaAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatDistanza(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Distanze Specifiche");
}

QString T_DistanzeParticolari::TestoPosizioni() const {
    return QStringLiteral("Posizioni %1 e %2").arg(PrimaPosizione).arg(SecondaPosizione);
}

void T_DistanzeParticolari::AccumulaColonna() {
    int32_t v = 0;
    // With places 1 and 3, the column 5, 12, 20 gives 20 - 5 = 15. The sign is kept, which is what
    // lets the next check recognise an empty second place: 0 - 5 is negative.
    CalcolaValori(ColonnaCorrente, v);
    if (v < 0) return;  // a place past the column's numbers
    StatDistanza->AggiungiEvento(v, 0, false);
    if (TabDistanza->ValoreAccettato(v, 0)) StatDistanzaAccettati->AggiungiEvento(v, 0, false);
}

bool T_DistanzeParticolari::VerificaColonna() {
    int32_t v = 0;
    CalcolaValori(ColonnaCorrente, v);
    // The tally is counted whatever the verdict, so a refused column still contributes to the Tra
    // counts.
    ContaTraTabella(Gestore(), *TabDistanza, v, 0);
    return TabDistanza->ValoreAccettato(v, 0);
}

void T_DistanzeParticolari::ElencaErrori() {
    int32_t v = 0;
    CalcolaValori(ColonnaCorrente, v);
    const QString t = TestoPosizioni();
    QString s = NomeEsteso;
    // Takes the places out of the extended name because they are passed separately to the report.
    // One character more than the text goes with it: for "Posizioni 1 e 2", 15 characters long, 16
    // are removed. QString::remove stops at the end of the string, so a name ending with the text
    // is handled too.
    if (const qsizetype i = s.indexOf(t); i >= 0) s.remove(i, t.size() + 1);
    TabDistanza->RegistraErrore(v, 0, this, s, t);
}

void T_DistanzeParticolari::ImpostaNomeEsteso(const QString& percorso) {
    ComponiNomeEsteso(percorso, TestoPosizioni());
}

bool T_DistanzeParticolari::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Codice) && ScriviBooleano(f, Abilitata) &&
           ScriviValore<int32_t>(f, PrimaPosizione) && ScriviValore<int32_t>(f, SecondaPosizione) &&
           TabDistanza->SalvaPunteggio(f);
}

bool T_DistanzeParticolari::Carica(TFileBinario& f) {
    bool abilitata = false;
    int32_t prima = 0, seconda = 0;
    T_Punteggio t(*TabDistanza);
    if (!LeggiBooleano(f, abilitata) || !LeggiValore(f, prima) || !LeggiValore(f, seconda) ||
        !LeggiTabella(f, *TabDistanza, t))
        return false;
    // The places become indexes after subtracting 1, so 1..8 maps to 0..7. Equal places, such as 3
    // and 3, are refused as well. Nothing of the item has been assigned at this point.
    if (prima < 1 || prima >= seconda || seconda > 8) return false;
    Abilitata = abilitata;
    PrimaPosizione = prima;
    SecondaPosizione = seconda;
    *TabDistanza = t;
    return true;
}

void T_DistanzeParticolari::AzzeraStatistiche() {
    StatDistanza->Inizializza(89);
    StatDistanzaAccettati->Inizializza(89);
}

bool T_DistanzeParticolari::Prepara() {
    TabDistanza->AggiornaAttiva(Abilitata);
    // Checking the second place covers both, since Carica accepts only a first place below it.
    // Places 2 and 7 make the condition inactive for columns of six numbers.
    Attiva = TabDistanza->Attivo && SecondaPosizione <= NumeriPerColonna;
    return Attiva;
}

void T_DistanzeParticolari::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_DistanzeParticolari*>(&sorgente)) {
        TabDistanza->Assegna(*s->TabDistanza);
        PrimaPosizione = s->PrimaPosizione;
        SecondaPosizione = s->SecondaPosizione;
    }
}

void T_DistanzeParticolari::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                           T_Cond_Common* oggetto) {
    TabDistanza->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

void T_DistanzeParticolari::Stampa(double& y, TmmPrinter& stampante) {
    // The caption is rebuilt at each print because the places may have changed since the table was
    // made.
    TabDistanza->Caption = QStringLiteral("Distanza %1-%2").arg(PrimaPosizione).arg(SecondaPosizione);
    StampaPunteggi({TabDistanza.get()}, y, Variante != 0, stampante);
}

void T_DistanzeParticolari::AnalizzaArchivio() {
    StatDistanza->Inizializza(89);
    ScandisciArchivio([&](const TEstrazione& e, int) {
        int32_t v = 0;
        CalcolaValori(e.Comb, v);
        if (v >= 0) StatDistanza->AggiungiEvento(v, 0, true);  // places past the six numbers give no value
    });
}

void T_DistanzeParticolari::AnalizzaColonne() {
    StatDistanzaAccettati->Inizializza(89);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        int32_t v = 0;
        CalcolaValori(c, v);
        if (v >= 0) StatDistanzaAccettati->AggiungiEvento(v, 0, false);
    });
}
