/*
 * Judges a column by the errors counted for each link letter and by their total. Inizializza
 * builds the letters and the total table, AggiornaLinkUsate finds which letters the conditions
 * use, and Prepara refreshes the tables. VerificaColonna, ElencaErrori and AzzeraStatistiche walk
 * only the letters in use, so that list must be current before they run.
 */
#include "conditions/T_Link_Common.h"

#include "conditions/StampaCondizioni.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "core/TmmPrinter.h"

T_Link_Common::T_Link_Common() : StatTotale(std::make_unique<T_FrequenzeRitardi>()) {}

// A virtual call made during construction reaches this class's Inizializza, not an override in a
// derived class.
T_Link_Common::T_Link_Common(T_GestoreCondizionamenti_Common* gestore) : T_Link_Common() { Inizializza(gestore); }

void T_Link_Common::Inizializza(T_GestoreCondizionamenti_Common* gestore) {
    Gestore = gestore;
    for (int i = 0; i < NumeroLettere; ++i) {
        const QChar c(char16_t(u'A' + i));
        Lettere[size_t(i)] = std::make_unique<T_RecCondizioni_Common>(c, this, gestore);
        Lettere[size_t(i)]->ErroriAmmessi->Caption = QStringLiteral("Errori Ammessi nella Link ") + c;
    }
    ErroriAmmessiTotale = std::make_unique<T_Punteggio_Common>(0, 99, 99, QStringLiteral("Errori Ammessi in Totale"),
                                                               false, this, gestore);
}

// Rebuilds the used letters in two parallel forms, text and indexes, along with the sum of their
// maximum levels. If only A and C have elements, with maxima 3 and 5, LinkUsate is "AC", usate_
// starts 0, 2 and TotaleLivelli is 8. Without a manager all three end up empty or zero.
void T_Link_Common::AggiornaLinkUsate() {
    LinkUsate.clear();
    TotaleLivelli = 0;
    numeroUsate_ = 0;
    if (!Gestore) return;
    for (auto& l : Lettere) {
        if (!l) continue;
        l->Esame.Esamina(*Gestore, true, 0, l->Lettera);
        if (l->Esame.Elementi.empty() || LinkUsate.size() >= MassimoLinkUsate) continue;
        LinkUsate += l->Lettera;
        usate_[size_t(numeroUsate_++)] = int8_t(l->Indice());
        TotaleLivelli += l->Esame.SommaMassimi;
    }
}

bool T_Link_Common::Prepara() {
    attivi_ = false;
    for (auto& l : Lettere) {
        if (!l) continue;
        // Kept apart from the || below, so that each table is refreshed even after an active one
        // has been found.
        l->ErroriAmmessi->AggiornaAttiva(true);
        attivi_ = attivi_ || l->ErroriAmmessi->Attivo;
    }
    if (ErroriAmmessiTotale) {
        ErroriAmmessiTotale->AggiornaAttiva(true);
        attivi_ = attivi_ || ErroriAmmessiTotale->Attivo;
    }
    return attivi_;
}

bool T_Link_Common::VerificaColonna() {
    TotaleErrori = 0;
    bool ok = true;
    for (int k = 0; k < numeroUsate_; ++k) {
        T_RecCondizioni_Common& l = *Lettere[size_t(usate_[size_t(k)])];
        // After the first refusal the other letters are no longer tested, but their errors still
        // count: with errors 1, 2, 0 and the second letter refused, TotaleErrori is 3.
        if (ok) ok = l.VerificaErrori();
        TotaleErrori += l.Errori();
    }
    if (!ok) return false;
    if (!ErroriAmmessiTotale || ErroriAmmessiTotale->ValoreAccettato(TotaleErrori, 0)) return true;
    // StatTotale records only columns that passed each letter and failed on the total alone.
    StatTotale->AggiungiEvento(TotaleErrori, 0, false);
    return false;
}

// Adds up the total afresh, since the report must not depend on an earlier verdict.
void T_Link_Common::ElencaErrori(T_GestoreCondizionamenti_Common&) {
    TotaleErrori = 0;
    for (int k = 0; k < numeroUsate_; ++k) {
        T_RecCondizioni_Common& l = *Lettere[size_t(usate_[size_t(k)])];
        l.ElencaErrori();
        TotaleErrori += l.Errori();
    }
    if (ErroriAmmessiTotale)
        ErroriAmmessiTotale->RegistraErrore(TotaleErrori, 0, nullptr, QStringLiteral("Errori ammessi tra tutte le Link"),
                                            QStringLiteral(" "));
}

// There is a single saved copy, so a second save before the restore replaces the first.
void T_Link_Common::SalvaContatori() {
    T_ContatoriLink::SalvaContatori();
    TotaleErroriSalvato = TotaleErrori;
}

void T_Link_Common::RipristinaContatori() {
    T_ContatoriLink::RipristinaContatori();
    TotaleErrori = TotaleErroriSalvato;
}

// Letters not in use keep their old statistics, which spares the reset of accumulators the test
// does not fill.
void T_Link_Common::AzzeraStatistiche() {
    for (int k = 0; k < numeroUsate_; ++k) {
        const int i = usate_[size_t(k)];
        Lettere[size_t(i)]->StatLivelli->Inizializza(255);
        Lettere[size_t(i)]->StatErrori->Inizializza(255);
        Eventi[size_t(i)] = 0;
    }
    Modificato = false;
    StatTotale->Inizializza(255);
}

void T_Link_Common::LivelloRifiutato(int lettera, int livello) {
    if (auto& l = Lettere[size_t(lettera)]) l->StatLivelli->AggiungiEvento(livello, 0, false);
}

void T_Link_Common::Stampa(double& y, TmmPrinter& st) {
    // One block more than the letters: index 26 is the total table. The letters must exist by now,
    // as they are used without a null check.
    StampaBloccoTabelle(st, QStringLiteral("Link"), y, NumeroLettere + 1,
                        [&](int i, double& x, double& yt, double& ym, bool disegna) {
                            T_Punteggio_Common* t =
                                i < NumeroLettere ? Lettere[size_t(i)]->ErroriAmmessi.get() : ErroriAmmessiTotale.get();
                            if (t) t->Stampa(x, yt, st, false, ym, disegna);
                        });
}

// The order is A to Z, then the total, and Carica relies on it. Before Inizializza has run, both
// fail at the first letter.
bool T_Link_Common::Salva(TFileBinario& f) const {
    for (const auto& l : Lettere)
        if (!l || !l->Salva(f)) return false;
    return ErroriAmmessiTotale && ErroriAmmessiTotale->SalvaPunteggio(f);
}

bool T_Link_Common::Carica(TFileBinario& f) {
    for (auto& l : Lettere)
        if (!l || !l->Carica(f)) return false;
    return ErroriAmmessiTotale && ErroriAmmessiTotale->CaricaPunteggio(f);
}

// Copies the allowed-errors tables and Modificato only; the letters in use and TotaleErrori stay
// as they were.
void T_Link_Common::Assegna(const T_Link_Common& s) {
    for (int i = 0; i < NumeroLettere; ++i)
        if (Lettere[size_t(i)] && s.Lettere[size_t(i)])
            Lettere[size_t(i)]->ErroriAmmessi->Assegna(*s.Lettere[size_t(i)]->ErroriAmmessi);
    if (ErroriAmmessiTotale && s.ErroriAmmessiTotale) ErroriAmmessiTotale->Assegna(*s.ErroriAmmessiTotale);
    Modificato = s.Modificato;
}
