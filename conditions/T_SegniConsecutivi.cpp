/*
 * Measures in a column the consecutiveness of the chosen Segno and tests it with TabConsecutivita.
 * Marcata comes first everywhere: a column it refuses passes the test and stays out of the
 * statistics and the error list. For the others, ConsecutivitaSegno gives the single value that
 * the test, the accumulators and the error list share. Prepara switches the condition on only when
 * both TabSegni and TabConsecutivita are active.
 */
#include "conditions/T_SegniConsecutivi.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include <QStringList>
#include <algorithm>
#include "core/TmmPrinter.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"

// Both tables take the column length in force at this moment, so NumeriPerColonna must be set
// before the condition is built.
T_SegniConsecutivi::T_SegniConsecutivi(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabSegni(std::make_unique<T_Punteggio>(1, 8, int16_t(NumeriPerColonna), QStringLiteral("Segni"), false,
                                             gestore ? gestore->Link : nullptr, gestore)),
      TabConsecutivita(std::make_unique<T_Punteggio>(1, 8, int16_t(NumeriPerColonna),
                                                     QStringLiteral("Consecutività"), false,
                                                     gestore ? gestore->Link : nullptr, gestore)),
      StatConsecutivitaAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatConsecutivita(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Consecutività");
}

// The value has no second component, hence the fixed 0 passed to the accumulators and to the
// table.
void T_SegniConsecutivi::AccumulaColonna() {
    if (!Marcata(ColonnaCorrente)) return;
    int32_t s = 0;
    ConsecutivitaSegno(ColonnaCorrente, s);
    StatConsecutivita->AggiungiEvento(s, 0, false);
    if (TabConsecutivita->ValoreAccettato(s, 0)) StatConsecutivitaAccettati->AggiungiEvento(s, 0, false);
}

bool T_SegniConsecutivi::VerificaColonna() {
    // The condition does not apply to such a column, so it must not reject it; returning before
    // ContaTraTabella also keeps the column out of that count.
    if (!Marcata(ColonnaCorrente)) return true;
    int32_t s = 0;
    ConsecutivitaSegno(ColonnaCorrente, s);
    ContaTraTabella(Gestore(), *TabConsecutivita, s, 0);
    return TabConsecutivita->ValoreAccettato(s, 0);
}

void T_SegniConsecutivi::ElencaErrori() {
    if (!Marcata(ColonnaCorrente)) return;
    int32_t s = 0;
    ConsecutivitaSegno(ColonnaCorrente, s);
    const QString tipo = QStringLiteral("Segno ") + TestoSegno();
    QString nome = NomeEsteso;
    // ImpostaNomeEsteso has put the sign into the name, and here it goes into tipo instead, so it
    // is cut out to avoid showing it twice. If TestoSegno gives "P", tipo is "Segno P", 7
    // characters, and 8 are removed to take the one after it too. The length comes from the
    // current Segno, so the name must have been composed with the same one.
    if (const qsizetype i = nome.indexOf(QStringLiteral("Segno ")); i >= 0) nome.remove(i, tipo.size() + 1);
    TabConsecutivita->RegistraErrore(s, 0, this, nome, tipo);
}

void T_SegniConsecutivi::ImpostaNomeEsteso(const QString& percorso) {
    ComponiNomeEsteso(percorso, Nome + QStringLiteral(" Segno ") + TestoSegno());
}

// Carica reads the same fields in the same order, but starts after Codice, which must already have
// been read.
bool T_SegniConsecutivi::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Codice) && ScriviBooleano(f, Abilitata) && ScriviValore<uint8_t>(f, Segno) &&
           TabSegni->SalvaPunteggio(f) && TabConsecutivita->SalvaPunteggio(f);
}

bool T_SegniConsecutivi::Carica(TFileBinario& f) {
    // Files up to version 406 hold tables of values 1..6.
    const int16_t maxFile = VersioneFileLetto <= 406 ? 6 : 0;
    // Locals first, members last: a failed read leaves Abilitata, Segno and the tables unassigned.
    bool abilitata = false;
    uint8_t segno = 0;
    T_Punteggio segni(*TabSegni), consecutivita(*TabConsecutivita);
    if (!LeggiBooleano(f, abilitata) || !LeggiValore(f, segno) || !LeggiTabella(f, *TabSegni, segni, maxFile) ||
        !LeggiTabella(f, *TabConsecutivita, consecutivita, maxFile))
        return false;
    Abilitata = abilitata;
    Segno = segno;
    *TabSegni = segni;
    *TabConsecutivita = consecutivita;
    return true;
}

void T_SegniConsecutivi::AzzeraStatistiche() {
    StatConsecutivita->Inizializza(NumeriPerColonna);
    StatConsecutivitaAccettati->Inizializza(NumeriPerColonna);
}

bool T_SegniConsecutivi::Prepara() {
    TabSegni->AggiornaAttiva(Abilitata);
    TabConsecutivita->AggiornaAttiva(Abilitata);
    // Both are required: with TabConsecutivita active and TabSegni empty of choices the condition
    // stays off if TabSegni is not active.
    Attiva = TabSegni->Attivo && TabConsecutivita->Attivo;
    return Attiva;
}

// The base part is copied for any source, the sign and the tables only from a condition of this
// same type.
void T_SegniConsecutivi::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_SegniConsecutivi*>(&sorgente)) {
        TabConsecutivita->Assegna(*s->TabConsecutivita);
        Segno = s->Segno;
        TabSegni->Assegna(*s->TabSegni);
    }
}

// Only TabConsecutivita takes part, so the entry needs no text to tell it from another table.
void T_SegniConsecutivi::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                        T_Cond_Common* oggetto) {
    TabConsecutivita->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

void T_SegniConsecutivi::AnalizzaArchivio() {
    // Sized for draws of 6 numbers, while the accumulators for columns follow NumeriPerColonna.
    StatConsecutivita->Inizializza(6);
    ScandisciArchivio([&](const TEstrazione& e, int) {
        // This return leaves the lambda only: the draw is skipped and the scan goes on.
        if (!Marcata(e.Comb)) return;
        int32_t s = 0;
        ConsecutivitaSegno(e.Comb, s);
        StatConsecutivita->AggiungiEvento(s, 0, true);
    });
}

// Rebuilds StatConsecutivitaAccettati from the columns of the system; the table is not asked
// again, but columns refused by Marcata are still left out.
void T_SegniConsecutivi::AnalizzaColonne() {
    StatConsecutivitaAccettati->Inizializza(NumeriPerColonna);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        if (!Marcata(c)) return;
        int32_t s = 0;
        ConsecutivitaSegno(c, s);
        StatConsecutivitaAccettati->AggiungiEvento(s, 0, false);
    });
}

// Lists the values marked in TabSegni: with 2 and 3 marked and Segno 1 the text is "Con 2,3 Segni
// P"; a Segno other than 1 prints D. The loop includes Max, so Valori must hold Max + 1 entries.
QString T_SegniConsecutivi::TestoStampa() const {
    QStringList valori;
    for (int v = 0; v <= TabSegni->Max; ++v)
        if (TabSegni->Presenza.Valori[size_t(v)].Stato != 0) valori << QString::number(v);
    return QStringLiteral("Con ") + valori.join(QLatin1Char(',')) + QStringLiteral(" Segni ") +
           (Segno == 1 ? QStringLiteral("P") : QStringLiteral("D"));
}

void T_SegniConsecutivi::Stampa(double& y, TmmPrinter& stampante) {
    const QString testo = TestoStampa();
    // With disegna false nothing is written, yet x and ym are still worked out, so the space can
    // be measured before drawing.
    StampaBloccoTabelle(stampante, NomeEsteso, y, 1, InizioPaginaTipi, [&](int, double& x, double& yt, double& ym, bool disegna) {
        const double meta = TabConsecutivita->AltezzaBlocco(stampante) / 2;
        if (disegna) stampante.ScriviTesto(testo, 8, yt + meta);
        // Keeps the bottom of the block at least as low as the text, which starts halfway down the
        // table and could end below it.
        ym = std::max(ym, yt + meta + stampante.AltezzaTesto(testo));
        x = 8 + stampante.LarghezzaTesto(testo) + 6;
        TabConsecutivita->Stampa(x, yt, stampante, Variante != 0, ym, disegna);
    });
}
