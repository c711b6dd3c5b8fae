/*
 * Counts how often one chosen digit turns up in the numbers of a column and accepts the column
 * when the score table takes that count. The digit and the two place switches belong to the
 * condition's state: CalcolaValori passes them on at each count, and Salva, Carica and Assegna
 * carry them along with the table. The column methods work on ColonnaCorrente, while the two
 * analysis methods go through archive draws or system columns and fill one accumulator each.
 */
#include "conditions/T_NumeroDiCifre.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "core/TmmPrinter.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"

// A number can add two to the count, one per place, so the top value 16 covers columns of eight
// numbers.
T_NumeroDiCifre::T_NumeroDiCifre(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabCifre(std::make_unique<T_Punteggio>(0, 16, 16, QStringLiteral("Numero di Cifre"), false,
                                             gestore ? gestore->Link : nullptr, gestore)),
      StatCifreAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatCifre(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Numero di Cifre");
}

void T_NumeroDiCifre::AccumulaColonna() {
    int32_t c = 0;
    CalcolaValori(ColonnaCorrente, c);
    StatCifre->AggiungiEvento(c, 0, false);
    if (TabCifre->ValoreAccettato(c, 0)) StatCifreAccettati->AggiungiEvento(c, 0, false);
}

bool T_NumeroDiCifre::VerificaColonna() {
    int32_t c = 0;
    CalcolaValori(ColonnaCorrente, c);
    // The count is handed over before the table judges it, so refused columns take part as well.
    ContaTraTabella(Gestore(), *TabCifre, c, 0);
    return TabCifre->ValoreAccettato(c, 0);
}

void T_NumeroDiCifre::ElencaErrori() {
    int32_t c = 0;
    CalcolaValori(ColonnaCorrente, c);
    TabCifre->RegistraErrore(c, 0, this, QString(), QStringLiteral(" "));
}

void T_NumeroDiCifre::ImpostaNomeEsteso(const QString& percorso) { ComponiNomeEsteso(percorso, Nome); }

bool T_NumeroDiCifre::Salva(TFileBinario& f) {
    // The order of these writes is the record layout that Carica relies on. The chain stops at the
    // first write that fails.
    return ScriviValore<uint8_t>(f, Codice) && ScriviBooleano(f, Abilitata) && ScriviValore<uint8_t>(f, Cifra) &&
           ScriviBooleano(f, PrimaCifra) && ScriviBooleano(f, SecondaCifra) && TabCifre->SalvaPunteggio(f);
}

bool T_NumeroDiCifre::Carica(TFileBinario& f) {
    bool abilitata = false, prima = false, seconda = false;
    uint8_t cifra = 0;
    T_Punteggio tab(*TabCifre);
    // Follows the order of Salva after the type code. Nothing is assigned to the members until the
    // whole chain has succeeded, so digit, places and table always come from the same record.
    if (!LeggiBooleano(f, abilitata) || !LeggiValore(f, cifra) || !LeggiBooleano(f, prima) ||
        !LeggiBooleano(f, seconda) || !LeggiTabella(f, *TabCifre, tab))
        return false;
    Abilitata = abilitata;
    Cifra = cifra;
    PrimaCifra = prima;
    SecondaCifra = seconda;
    *TabCifre = tab;
    return true;
}

void T_NumeroDiCifre::AzzeraStatistiche() {
    // Twice the length is the upper bound of the count: 12 for six numbers that each match in both
    // places.
    StatCifre->Inizializza(2 * NumeriPerColonna);
    StatCifreAccettati->Inizializza(2 * NumeriPerColonna);
}

bool T_NumeroDiCifre::Prepara() {
    TabCifre->AggiornaAttiva(Abilitata);
    // With both places off no digit is looked at and the count says nothing about the column, so
    // the condition stays inactive even if its table is active.
    Attiva = TabCifre->Attivo && (PrimaCifra || SecondaCifra);
    return Attiva;
}

void T_NumeroDiCifre::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_NumeroDiCifre*>(&sorgente)) {
        Cifra = s->Cifra;
        PrimaCifra = s->PrimaCifra;
        SecondaCifra = s->SecondaCifra;
        TabCifre->Assegna(*s->TabCifre);
    }
}

void T_NumeroDiCifre::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                     T_Cond_Common* oggetto) {
    TabCifre->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

QString T_NumeroDiCifre::CaptionStampa() const {
    QString c = QStringLiteral("Cifra ") + QString::number(Cifra);
    // The prefix appears only when exactly one place is on: digit 7 gives "Prima Cifra 7" with the
    // first place alone. Both on and both off give the same "Cifra 7".
    if (PrimaCifra && !SecondaCifra) c.prepend(QStringLiteral("Prima "));
    if (SecondaCifra && !PrimaCifra) c.prepend(QStringLiteral("Seconda "));
    return c;
}

void T_NumeroDiCifre::AnalizzaArchivio() {
    StatCifre->Inizializza(12);
    ScandisciArchivio([&](const TEstrazione& e, int) {
        int32_t c = 0;
        CalcolaValori(e.Comb, c);
        // The true flag keeps delays as well, which the passes over columns leave out with false.
        StatCifre->AggiungiEvento(c, 0, true);
    });
}

void T_NumeroDiCifre::AnalizzaColonne() {
    StatCifreAccettati->Inizializza(2 * NumeriPerColonna);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& col) {
        int32_t c = 0;
        CalcolaValori(col, c);
        StatCifreAccettati->AggiungiEvento(c, 0, false);
    });
}

void T_NumeroDiCifre::Stampa(double& y, TmmPrinter& stampante) {
    // Digit and places can change between prints, so the caption is built anew each time. It is
    // not put back afterwards: the constructor's caption lasts until the first print.
    TabCifre->Caption = CaptionStampa();
    StampaPunteggi({TabCifre.get()}, y, Variante != 0, stampante);
}
