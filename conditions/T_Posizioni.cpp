/*
 * Checks that the numbers at chosen places of a column belong to a given set. Prepara turns the
 * ticked places and the set into bit masks, which the column test in the header reads, so it must
 * run again after Carica, Assegna or an edit. The error list works from the plain fields instead,
 * and the statistics look at the single place CurrPosizione.
 */
#include "conditions/T_Posizioni.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include <algorithm>
#include "core/TmmPrinter.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "platform/FileBinario.h"

T_Posizioni::T_Posizioni(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      StatPosizione(std::make_unique<T_FrequenzeRitardi>()),
      StatPosizioneAccettati(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Posizioni");
}

// Returning 0 for an oversized byte makes the test refuse it: Prepara never sets bit 0 of the set,
// so 130 becomes 0 and is not found.
unsigned T_Posizioni::ColonnaCorrenteNumero(int k) {
    // A byte above 127 is no number of any set.
    const unsigned x = ColonnaCorrente[size_t(k)];
    return x < 128 ? x : 0;
}

int T_Posizioni::NumeroAlPosto(const T_Colonna& colonna) const {
    const int p = CurrPosizione >= 1 && CurrPosizione <= 8 ? CurrPosizione : 1;
    return colonna[size_t(p - 1)];
}

void T_Posizioni::AccumulaColonna() {
    const int x = NumeroAlPosto(ColonnaCorrente);
    StatPosizione->AggiungiEvento(x, 0, false);
    // Acceptance here concerns the followed place alone; the other ticked places have no say.
    if (NumeriInGioco.Contiene(x)) StatPosizioneAccettati->AggiungiEvento(x, 0, false);
}

void T_Posizioni::ElencaErrori() {
    T_GestoreCondizionamenti_Common* g = Gestore();
    if (!g) return;
    // Goes through all the ticked places and adds one entry for each wrong number, where the
    // column test stops at the first.
    for (int i = 1; i <= NumeriPerColonna && i <= 8; ++i) {
        if (!Posizioni[size_t(i - 1)]) continue;
        const int x = ColonnaCorrente[size_t(i - 1)];
        if (!NumeriInGioco.Contiene(x))
            g->ListaErrori.push_back(TErrore{this, NomeEsteso, QStringLiteral("Pos. %1").arg(i), QString::number(x)});
    }
}

bool T_Posizioni::Salva(TFileBinario& f) {
    if (!ScriviValore<uint8_t>(f, Codice) || !ScriviBooleano(f, Abilitata)) return false;
    // All eight flags are written whatever the column length, so the record size does not depend
    // on it and Carica can read the same eight.
    for (bool p : Posizioni)
        if (!ScriviBooleano(f, p)) return false;
    return NumeriInGioco.ScriviFissa(f);
}

bool T_Posizioni::Carica(TFileBinario& f) {
    bool abilitata = false;
    std::array<bool, 8> posizioni{};
    TCombinazione numeri;
    if (!LeggiBooleano(f, abilitata)) return false;
    for (bool& p : posizioni)
        if (!LeggiBooleano(f, p)) return false;
    if (!numeri.LeggiFissa(f)) return false;
    // Assigned after the last read has succeeded, so a truncated record changes nothing.
    Abilitata = abilitata;
    Posizioni = posizioni;
    NumeriInGioco.Copia(numeri);
    return true;
}

void T_Posizioni::AzzeraStatistiche() {
    StatPosizione->Inizializza(90);
    StatPosizioneAccettati->Inizializza(90);
}

bool T_Posizioni::Prepara() {
    posizioniAttive_ = 0;
    // Ticks beyond the column length are left out of the mask. Places 1 and 3 give binary 101,
    // that is 5.
    for (int i = 1; i <= NumeriPerColonna && i <= 8; ++i)
        if (Posizioni[size_t(i - 1)]) posizioniAttive_ |= 1u << (i - 1);
    insieme_ = {};
    // Number 70 goes to word 1 (70 >> 6), bit 6 (70 & 63). The one is widened to 64 bits because
    // the shift can reach 63.
    for (int n : NumeriInGioco)
        if (n > 0 && n < 128) insieme_[size_t(n >> 6)] |= uint64_t(1) << (n & 63);
    // With no usable place or an empty set there is nothing to test, so the condition stays out of
    // the run.
    Attiva = posizioniAttive_ != 0 && NumeriInGioco.NumElementi > 0;
    return Attiva;
}

void T_Posizioni::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_Posizioni*>(&sorgente)) {
        Posizioni = s->Posizioni;
        NumeriInGioco.Copia(s->NumeriInGioco);
        // Copies made for the statistics follow the editor's place.
        CurrPosizione = s->CurrPosizione;
    }
}

void T_Posizioni::AnalizzaArchivio() {
    StatPosizione->Inizializza(90);
    ScandisciArchivio([&](const TEstrazione& e, int) { StatPosizione->AggiungiEvento(NumeroAlPosto(e.Comb), 0, true); });
}

void T_Posizioni::AnalizzaColonne() {
    StatPosizioneAccettati->Inizializza(90);
    PerOgniColonnaSistema(Gestore(),
                             [&](const T_Colonna& c) { StatPosizioneAccettati->AggiungiEvento(NumeroAlPosto(c), 0, false); });
}

void T_Posizioni::Stampa(double& y, TmmPrinter& stampante) {
    QString testo = QStringLiteral("Posizioni : ");
    for (int i = 1; i <= NumeriPerColonna && i <= 8; ++i)
        if (Posizioni[size_t(i - 1)]) testo += QString::number(i) + QLatin1Char(' ');
    testo += QStringLiteral("  Numeri in gioco : ");
    // The layout is computed in the same way whether or not disegna is set, so a pass that draws
    // nothing still reports the right height through ym.
    StampaBloccoTabelle(stampante, NomeEsteso, y, 1, InizioPaginaTipi, [&](int, double&, double& yt, double& ym, bool disegna) {
        double riga = yt;
        if (disegna) stampante.ScriviTesto(testo, 8, riga);
        const double inizio = 8 + stampante.LarghezzaTesto(testo);
        double x = inizio;
        for (int n : NumeriInGioco) {
            const QString t = QString::number(n) + QLatin1Char(' ');
            // A number that would cross the right margin starts a new line, aligned under the
            // first number rather than under the label.
            if (x + stampante.LarghezzaTesto(t) > stampante.LarghezzaPagina() - 13) {
                riga += stampante.AltezzaTesto(QStringLiteral("XXXX"));
                x = inizio;
            }
            if (disegna) stampante.ScriviTesto(t, x, riga);
            x += stampante.LarghezzaTesto(t);
        }
        ym = std::max(ym, riga + stampante.AltezzaTesto(QStringLiteral("X")) + 1);
    });
}
