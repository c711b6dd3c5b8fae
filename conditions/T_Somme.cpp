/*
 * Sums the numbers of a column that sit at ticked places and belong to the chosen set, optionally
 * through picchetto weights, and tests either the sum against intervals or its digit figure
 * against a table. CalcolaValori works from the settings themselves; Prepara turns them into
 * lookup tables for AccumulaColonna and VerificaColonna. Prepara must therefore run after any
 * change of settings, loading and Assegna included, and before columns are evaluated. Error
 * listing and the two analyses use CalcolaValori, so both ways must give the same sum.
 */
#include "conditions/T_Somme.h"

#include <bit>
#include <cstdlib>

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include <algorithm>
#include "core/TmmPrinter.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"
#include "core/TGestorePicchetti.h"

T_Somme::T_Somme(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabFigura(std::make_unique<T_Punteggio>(1, 9, int16_t(NumeriPerColonna), QStringLiteral("Figura della Somma"),
                                              false, gestore ? gestore->Link : nullptr, gestore)),
      TabSomma(std::make_unique<T_PunteggioInt>(QStringLiteral("Somma"), gestore ? gestore->Link : nullptr, gestore)),
      StatSommaAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatSomma(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Somma");
}

const TPicchetto* T_Somme::PicchettoUsato() const {
    // Picchetto counts from 1, the manager's list from 0.
    return GestorePicchetti ? GestorePicchetti->Picchetto(Picchetto - 1) : nullptr;
}

void T_Somme::CalcolaValori(const T_Colonna& colonna, int32_t& somma) const {
    somma = 0;
    // A missing picchetto adds nothing rather than falling back to the plain numbers, so the sum
    // is then 0.
    const TPicchetto* p = UsaPicchetto ? PicchettoUsato() : nullptr;
    const int n = NumeriPerColonna < 8 ? NumeriPerColonna : 8;
    for (int i = 0; i < n; ++i) {
        const int x = colonna[size_t(i)];
        if (!Posizioni[size_t(i)] || !Numeri.Contiene(x)) continue;
        if (!UsaPicchetto)
            somma += x;
        else if (p && x >= 1 && x <= TPicchetto::NumeriValori)
            somma += p->Valori[x];
    }
    if (UsaFigura) somma = Figura(somma);
}

int32_t T_Somme::Figura(int32_t somma) {
    // Digits are added until one is left: 279 gives 18, then 9. Only a sum of 0 gives 0, which
    // lies below the table's 1..9. The 64-bit absolute value lets the lowest int32_t be negated
    // without overflow.
    int64_t s = std::llabs(int64_t(somma));
    while (s > 9) {
        int64_t t = 0;
        for (; s > 0; s /= 10) t += s % 10;
        s = t;
    }
    return int32_t(s);
}

// Used by VerificaColonna while TestVeloce holds but the lookup tables are not ready. It relies on
// what TestVeloce requires: six ticked places, no picchetto and a single accepted interval, so
// index 0 means accepted.
bool T_Somme::VerificaVeloce() {
    int s = 0;
    for (int i = 0; i < 6; ++i) {
        const int x = ColonnaCorrente[size_t(i)];
        if (TuttiNumeri || (SoloDispari ? (x & 1) : !(x & 1))) s += x;
    }
    return TabSomma->CercaIntervallo(s) == 0;
}

// Statistics are kept by figure or by interval index, not by the sum itself. With the figure, the
// caller passes a sum already reduced.
int32_t T_Somme::Valore(int32_t somma) const { return UsaFigura ? somma : IndiceIntervallo(*TabSomma, somma); }

void T_Somme::AccumulaColonna() {
    // The sum from what Prepara tabulated (the evaluation prepares first):
    // the same as CalcolaValori without its search of the set per number.
    int32_t s = 0;
    // Clearing the lowest set bit at each turn visits only the ticked places: posti_ = 5 reads
    // places 0 and 2.
    for (unsigned m = posti_; m; m &= m - 1) s += addendi_[ColonnaCorrente[size_t(std::countr_zero(m))]];
    if (UsaFigura) s = Figura(s);
    const int32_t v = Valore(s);
    StatSomma->AggiungiEvento(v, 0, false);
    const bool accettato = UsaFigura ? TabFigura->ValoreAccettato(s, 0) : TabSomma->ValoreAccettato(s);
    if (accettato) StatSommaAccettati->AggiungiEvento(v, 0, false);
}

bool T_Somme::VerificaColonna() {
    if (TestVeloce) {
        if (!velocePronto_) return VerificaVeloce();
        const T_Colonna& c = ColonnaCorrente;
        const unsigned s = unsigned(addendiVeloci_[c[0]]) + addendiVeloci_[c[1]] + addendiVeloci_[c[2]] +
                           addendiVeloci_[c[3]] + addendiVeloci_[c[4]] + addendiVeloci_[c[5]];
        // With the even set, the column 2 5 8 11 20 33 adds 2, 8 and 20 and looks up entry 30.
        return sommaVeloceAccettata_[s];
    }
    int32_t s = 0;
    for (unsigned m = posti_; m; m &= m - 1) s += addendi_[ColonnaCorrente[size_t(std::countr_zero(m))]];
    if (!UsaFigura) return TabSomma->ValoreAccettato(s);
    s = Figura(s);
    // The figure goes to ContaTraTabella before the verdict, so refused ones are passed too; the
    // interval test above returns without it.
    ContaTraTabella(Gestore(), *TabFigura, s, 0);
    return TabFigura->ValoreAccettato(s, 0);
}

void T_Somme::ElencaErrori() {
    int32_t s = 0;
    CalcolaValori(ColonnaCorrente, s);
    if (UsaFigura)
        TabFigura->RegistraErrore(s, 0, this);
    else
        TabSomma->RegistraErrore(s, this);
}

void T_Somme::AnalizzaArchivio() {
    StatSomma->Inizializza(UsaFigura ? 9 : 42);
    ScandisciArchivio([&](const TEstrazione& e, int) {
        int32_t s = 0;
        CalcolaValori(e.Comb, s);
        StatSomma->AggiungiEvento(Valore(s), 0, true);
    });
}

void T_Somme::AnalizzaColonne() {
    StatSommaAccettati->Inizializza(UsaFigura ? 9 : 42);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        int32_t s = 0;
        CalcolaValori(c, s);
        StatSommaAccettati->AggiungiEvento(Valore(s), 0, true);
    });
}

bool T_Somme::Salva(TFileBinario& f) {
    if (!ScriviValore<uint8_t>(f, Codice) || !ScriviBooleano(f, Abilitata) || !Numeri.ScriviFissa(f) ||
        !TabSomma->SalvaPunteggio(f))
        return false;
    for (bool p : Posizioni)
        if (!ScriviBooleano(f, p)) return false;
    return ScriviBooleano(f, UsaPicchetto) && ScriviValore<int32_t>(f, Picchetto) && ScriviBooleano(f, UsaFigura) &&
           TabFigura->SalvaPunteggio(f);
}

bool T_Somme::Carica(TFileBinario& f) {
    velocePronto_ = false;  // tables change: built again by Prepara
    const int32_t versione = VersioneFileLetto;
    bool abilitata = false;
    TCombinazione numeri;
    T_PunteggioInt somma(*TabSomma);
    if (!LeggiBooleano(f, abilitata) || !numeri.LeggiFissa(f) || !LeggiTabella(f, *TabSomma, somma)) return false;
    // Files older than version 400 hold neither places nor picchetto: every place is then ticked
    // and plain numbers are summed. Picchetto keeps its present value.
    std::array<bool, 8> posizioni{true, true, true, true, true, true, true, true};
    bool usaPicchetto = false, usaFigura = false;
    int32_t picchetto = Picchetto;
    if (versione >= 400) {
        for (bool& p : posizioni)
            if (!LeggiBooleano(f, p)) return false;
        if (!LeggiBooleano(f, usaPicchetto) || !LeggiValore(f, picchetto)) return false;
    }
    T_Punteggio figura(*TabFigura);
    // Older files have no figure data, so the figure is switched off and the present table kept.
    if (versione >= 600) {
        // Files up to version 707 hold the figure table with values 1..7.
        if (!LeggiBooleano(f, usaFigura) || !LeggiTabella(f, *TabFigura, figura, versione <= 707 ? 7 : 0))
            return false;
    }
    // The settings are assigned only once every read has succeeded; a failed load has changed
    // nothing here but velocePronto_.
    Abilitata = abilitata;
    Numeri.Copia(numeri);
    *TabSomma = somma;
    Posizioni = posizioni;
    UsaPicchetto = usaPicchetto;
    Picchetto = picchetto;
    UsaFigura = usaFigura;
    if (versione >= 600) *TabFigura = figura;
    return true;
}

void T_Somme::AzzeraStatistiche() {
    StatSomma->Inizializza(UsaFigura ? 9 : 42);
    StatSommaAccettati->Inizializza(UsaFigura ? 9 : 42);
}

bool T_Somme::Prepara() {
    const int n = NumeriPerColonna < 8 ? NumeriPerColonna : 8;
    TuttePosizioni = true;
    posti_ = 0;
    for (int i = 0; i < n; ++i) {
        TuttePosizioni = TuttePosizioni && Posizioni[size_t(i)];
        // Places 1 and 3 ticked give posti_ = 5. Places beyond the column length count neither
        // here nor in TuttePosizioni.
        if (Posizioni[size_t(i)]) posti_ |= 1u << i;
    }
    TabSomma->AggiornaAttiva(Abilitata);
    TabFigura->AggiornaAttiva(Abilitata);
    // Both active flags must be refreshed before this. An empty set turns off the interval test,
    // while the figure test does not look at the set.
    Attiva = (TabSomma->Attivo && Numeri.NumElementi > 0 && !UsaFigura) || (TabFigura->Attivo && UsaFigura);
    int pari = 0, dispari = 0;
    for (int x : Numeri) (x % 2 ? dispari : pari) += 1;
    TuttiNumeri = Numeri.NumElementi == 90;
    // Of 90 numbers 45 are even, so 45 elements of one parity are the complete half.
    SoloPari = Numeri.NumElementi == 45 && pari == 45;
    SoloDispari = Numeri.NumElementi == 45 && dispari == 45;
    // The single interval accepted (a refused one takes the table's path).
    TestVeloce = Attiva && TabSomma->NumeroIntervalli == 1 && TabSomma->Intervalli[0].Stato == 1 &&
                 (TuttiNumeri || SoloPari || SoloDispari) &&
                 TabSomma->Semplice() && NumeriPerColonna == 6 && TuttePosizioni && !UsaPicchetto && !UsaFigura;
    const int picchetti = GestorePicchetti ? GestorePicchetti->Conteggio() : 0;
    // The choice is lowered to the last existing picchetto, or to 0 with none, before
    // PicchettoUsato reads it below. The setting itself changes, so Salva then writes the lowered
    // value.
    if (Picchetto > picchetti) Picchetto = picchetti;
    // What each number adds at a ticked place: nothing outside the set, its
    // weight with the picchetto (none when there is no such picchetto).
    addendi_.fill(0);
    const TPicchetto* p = UsaPicchetto ? PicchettoUsato() : nullptr;
    for (int x : Numeri) {
        if (x < 1 || x > 255) continue;
        if (!UsaPicchetto)
            addendi_[size_t(x)] = x;
        else
            addendi_[size_t(x)] = p && x <= TPicchetto::NumeriValori ? p->Valori[x] : 0;
    }
    // The same sums and bounds as VerificaVeloce, looked up.
    velocePronto_ = TestVeloce;
    if (TestVeloce) {
        for (int x = 0; x < 256; ++x)
            addendiVeloci_[size_t(x)] = uint16_t((TuttiNumeri || (SoloDispari ? (x & 1) : !(x & 1))) ? x : 0);
        for (int s = 0; s < int(sommaVeloceAccettata_.size()); ++s)
            sommaVeloceAccettata_[size_t(s)] = TabSomma->CercaIntervallo(s) == 0;
    }
    return Attiva;
}

// Gives the test as two plain tables, an addend per number and an answer per sum, taken from what
// Prepara built. Returns false when they cannot express it; the output may then be partly written
// and must not be used.
bool T_Somme::TabellaPerNumero(std::array<uint16_t, 256>& addendi,
                               std::array<uint8_t, 8 * 255 + 1>& accettata) const {
    const int L = NumeriPerColonna;
    if (TestVeloce) {
        if (!velocePronto_ || L != 6) return false;
        addendi = addendiVeloci_;
        for (size_t s = 0; s < accettata.size(); ++s)
            accettata[s] = s < sommaVeloceAccettata_.size() && sommaVeloceAccettata_[s];
        return true;
    }
    // An addend per number cannot tell places apart, so every place must count: with six numbers
    // posti_ has to be 63.
    if (L < 1 || L > 8 || posti_ != (1u << L) - 1u) return false;
    for (size_t x = 0; x < addendi.size(); ++x) {
        // Addends outside 0..255 are refused, which keeps the largest sum at 8 * 255 = 2040, the
        // last index of accettata.
        if (addendi_[x] < 0 || addendi_[x] > 255) return false;
        addendi[x] = uint16_t(addendi_[x]);
    }
    for (size_t s = 0; s < accettata.size(); ++s) {
        const uint8_t e = UsaFigura ? TabFigura->EsitoSenzaLink(Figura(int32_t(s)), 0) : TabSomma->EsitoSenzaLink(double(s));
        // Outcome 2 cannot be stored as a plain yes or no, so the whole table is given up.
        if (e == 2) return false;
        accettata[s] = e;
    }
    return true;
}

void T_Somme::Assegna(const T_Cond_Common& sorgente) {
    velocePronto_ = false;  // tables change: built again by Prepara
    T_Cond_Common::Assegna(sorgente);
    // The place mask and the addends are not copied, so Prepara must run before columns are tested
    // again.
    if (const auto* s = dynamic_cast<const T_Somme*>(&sorgente)) {
        TabSomma->Assegna(*s->TabSomma);
        Numeri.Copia(s->Numeri);
        UsaPicchetto = s->UsaPicchetto;
        Picchetto = s->Picchetto;
        UsaFigura = s->UsaFigura;
        Posizioni = s->Posizioni;
        TabFigura->Assegna(*s->TabFigura);
    }
}

void T_Somme::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                             T_Cond_Common* oggetto) {
    if (UsaFigura)
        TabFigura->ElencaPunteggio(esame, modoLink, gruppo, lettera, QStringLiteral("Figura"), oggetto);
    else if (modoLink)  // interval tables have no Tra group
        TabSomma->ElencaPunteggio(esame, lettera, QString(), oggetto);
}

void T_Somme::Stampa(double& y, TmmPrinter& stampante) {
    const QString etichetta = QStringLiteral("Numeri selezionati : ");
    QString seconda = QStringLiteral("Posizioni : ");
    // TuttePosizioni, SoloPari and SoloDispari come from the last Prepara, so the printed text
    // follows the settings as they were then.
    if (TuttePosizioni) {
        seconda += QStringLiteral("Tutte");
    } else {
        for (int i = 1; i <= NumeriPerColonna && i <= 8; ++i)
            if (Posizioni[size_t(i - 1)]) seconda += QString::number(i) + QLatin1Char(' ');
    }
    seconda += QStringLiteral("     Valori utilizzati per la somma : ");
    seconda += UsaPicchetto ? QStringLiteral("Picchetto Nº ") + QString::number(Picchetto) : QStringLiteral("Numeri");
    StampaBloccoTabelle(stampante, NomeEsteso, y, 1, InizioPaginaTipi, [&](int, double& x, double& yt, double& ym, bool disegna) {
        // The height depends on how many lines the numbers take, so the layout is worked through
        // even when disegna is false.
        double riga = yt;
        if (disegna) stampante.ScriviTesto(etichetta, 8, riga);
        const double inizio = 8 + stampante.LarghezzaTesto(etichetta);
        const double hEtichetta = stampante.AltezzaTesto(etichetta);
        QString riassunto;
        if (Numeri.NumElementi == 90) riassunto = QStringLiteral("Tutti    ");
        else if (SoloPari) riassunto = QStringLiteral("Numeri Pari    ");
        else if (SoloDispari) riassunto = QStringLiteral("Numeri Dispari    ");
        if (!riassunto.isEmpty()) {
            if (disegna) stampante.ScriviTesto(riassunto + seconda, inizio, riga);
        } else {
            double xn = inizio;
            for (int n : Numeri) {
                const QString t = QString::number(n) + QLatin1Char(' ');
                if (disegna) stampante.ScriviTesto(t, xn, riga);
                xn += stampante.LarghezzaTesto(t);
                // The line breaks after a number has passed the margin, and the next one starts
                // under the first number rather than under the label.
                if (xn > stampante.LarghezzaPagina() - 8) {
                    riga += stampante.AltezzaTesto(QStringLiteral("XXXX"));
                    xn = inizio;
                }
            }
            riga += hEtichetta + 1;
            if (disegna) stampante.ScriviTesto(seconda, 8, riga);
        }
        riga += hEtichetta + 1;
        ym = std::max(ym, riga);
        x = 8;
        double yTab = riga;
        if (UsaFigura)
            TabFigura->Stampa(x, yTab, stampante, Variante != 0, ym, disegna);
        else
            TabSomma->Stampa(x, yTab, stampante, ym, disegna);
    });
}
