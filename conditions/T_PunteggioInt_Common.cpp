/*
 * Matches real values against intervals, reports those refused, and stores and prints the interval
 * table. A report finds the interval holding the value; when that interval is in recovery, the
 * link counters under the table's letter give the answer. Loading fills a local copy that Accetta
 * checks before any member changes, while printing runs one layout routine first to measure and
 * then to draw. Attivo gates reporting and printing, and loading leaves it alone, so
 * AggiornaAttiva has to follow a load.
 */
#include "conditions/T_PunteggioInt_Common.h"

#include "conditions/TEsameTraLink.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "core/TmmPrinter.h"
#include "platform/FileBinario.h"

#include <algorithm>

T_PunteggioInt_Common::T_PunteggioInt_Common(const QString& caption, T_ContatoriLink* link,
                                             T_GestoreCondizionamenti_Common* gestore)
    : Caption(caption), Link(link), Gestore(gestore) {
    Azzera();
}

// Caption, Link and Gestore survive, so an emptied table stays attached to its counters and
// manager.
void T_PunteggioInt_Common::Azzera() {
    Intervalli.fill(TIntervallo{});
    NumeroIntervalli = 0;
    Attivo = false;
    Lettera = u'A';
    GruppoTra = 0;
}

// Link and Gestore are not copied: the target goes on counting into its own link counters and
// reporting to its own manager.
void T_PunteggioInt_Common::Assegna(const T_PunteggioInt_Common& s) {
    Caption = s.Caption;
    Intervalli = s.Intervalli;
    NumeroIntervalli = s.NumeroIntervalli;
    Lettera = s.Lettera;
    GruppoTra = s.GruppoTra;
    Attivo = s.Attivo;
}

bool T_PunteggioInt_Common::Semplice() const {
    // Intervalli[0] can be read even with no intervals, since the array has a fixed 43 entries.
    return GruppoTra == 0 && NumeroIntervalli <= 1 && Intervalli[0].Stato <= 1;
}

void T_PunteggioInt_Common::SegnaLivelliUsati() {
    if (!Link) return;
    const int lettera = T_ContatoriLink::IndiceLettera(Lettera);
    for (const TIntervallo& t : Intervalli)
        if (t.Stato == 2) Link->SegnaLivelloUsato(lettera, t.Livello);
}

void T_PunteggioInt_Common::RegistraErrore(double valore, T_Cond_Common* oggetto, const QString& nomeCondizione,
                                           const QString& tipo) {
    if (!Gestore || !Attivo) return;
    const QString condizione =
        !nomeCondizione.isEmpty() ? nomeCondizione : (oggetto ? oggetto->NomeEsteso : QString());
    const QString t = !tipo.isEmpty() ? tipo : Caption;
    // In this mode the value is not tested and no counter moves. The entry keeps a pointer to this
    // table, which must outlive the list's use of it.
    if (Gestore->CalcoloRendimento) {
        TInfoCondizione i;
        i.Oggetto = oggetto;
        i.Condizione = condizione;
        i.Tipo = t;
        i.PunteggioInt = this;
        Gestore->ListaPunteggi.push_back(i);
        return;
    }
    SegnaLivelliUsati();
    const int k = CercaIntervallo(valore);
    bool accettato = false;
    if (k >= 0) {
        const TIntervallo& iv = Intervalli[size_t(k)];
        // The order of the tests matters: ContaErroreLink counts as it answers, so it may run only
        // for an interval in recovery. With no link a recovery is refused.
        accettato = iv.Stato == 1 || (iv.Stato == 2 && Link && Link->ContaErroreLink(Lettera, iv.Livello));
    }
    // With ElencaTutto accepted values are listed too. Fifteen digits keep 0.1 as "0.1", where
    // seventeen would give 0.10000000000000001.
    if (!accettato || Gestore->ElencaTutto)
        Gestore->ListaErrori.push_back(TErrore{oggetto, condizione, t, QString::number(valore, 'g', 15)});
}

void T_PunteggioInt_Common::ElencaPunteggio(TEsameTraLink& esame, QChar lettera, const QString& tipo,
                                            const T_Cond_Common* oggetto) const {
    if (lettera != Lettera || NumeroIntervalli <= 0) return;
    bool recuperi = false;
    for (int i = 0; i < NumeroIntervalli; ++i) recuperi = recuperi || Intervalli[size_t(i)].Stato == 2;
    // Without this exit a table with the right letter but no recovery would add an element that
    // marks no level.
    if (!recuperi) return;
    esame.Elementi.push_back(TElemTraLink{tipo.isEmpty() ? Caption : tipo, oggetto});
    for (int i = 0; i < NumeroIntervalli; ++i)
        if (Intervalli[size_t(i)].Stato == 2) esame.SegnaLivello(Intervalli[size_t(i)].Livello);
}

bool LeggiIntervalli(TFileBinario& f, TIntervallo* intervalli, int n) {
    // The bound is inclusive: n is the last index, so 42 reads 43 intervals.
    for (int i = 0; i <= n; ++i) {
        TIntervallo& t = intervalli[i];
        if (!LeggiReal48(f, t.Minimo) || !LeggiReal48(f, t.Massimo) || !LeggiValore(f, t.Stato) ||
            !LeggiValore(f, t.Livello))
            return false;
    }
    return true;
}

bool ScriviIntervalli(TFileBinario& f, const TIntervallo* intervalli, int n) {
    for (int i = 0; i <= n; ++i) {
        const TIntervallo& t = intervalli[i];
        if (!ScriviReal48(f, t.Minimo) || !ScriviReal48(f, t.Massimo) || !ScriviValore(f, t.Stato) ||
            !ScriviValore(f, t.Livello))
            return false;
    }
    return true;
}

bool T_PunteggioInt_Common::SalvaPunteggio(TFileBinario& f) const {
    // 43 intervals of 6 + 6 + 2 + 2 bytes make 688; the count adds 2 and the letter 1, giving 691.
    // CaricaPunteggio reads the fields in this same order.
    return ScriviIntervalli(f, Intervalli.data(), MassimoIntervalli - 1) && ScriviValore(f, NumeroIntervalli) &&
           ScriviValore<uint8_t>(f, uint8_t(Lettera.unicode() & 0xFF));
}

bool T_PunteggioInt_Common::Accetta(const std::array<TIntervallo, MassimoIntervalli>& intervalli, int16_t numero,
                                    QChar lettera) {
    if (numero < 0 || numero > MassimoIntervalli) return false;
    for (int i = 0; i < numero; ++i) {
        const TIntervallo& t = intervalli[size_t(i)];
        if (t.Stato != 2) continue;
        if (t.Livello < 1 || t.Livello > T_ContatoriLink::MassimoLivello) return false;
        if (T_ContatoriLink::IndiceLettera(lettera) < 0) return false;
    }
    Intervalli = intervalli;
    NumeroIntervalli = numero;
    Lettera = lettera;
    return true;
}

bool T_PunteggioInt_Common::CaricaPunteggio(TFileBinario& f) {
    std::array<TIntervallo, MassimoIntervalli> intervalli{};
    int16_t numero = 0;
    uint8_t lettera = 0;
    if (!LeggiIntervalli(f, intervalli.data(), MassimoIntervalli - 1) || !LeggiValore(f, numero) ||
        !LeggiValore(f, lettera))
        return false;
    return Accetta(intervalli, numero, QChar(char16_t(lettera)));
}

void T_PunteggioInt_Common::Disegna(TmmPrinter& st, double x0, double y, bool disegna, double& destra,
                                    double& fondo) {
    const double h = st.AltezzaTesto(QStringLiteral("13"));
    const double limite = st.LarghezzaPagina() - 10;
    if (disegna) st.ScriviTesto(Caption, x0, y);
    const double alto = y + st.AltezzaTesto(Caption);
    double yl = alto + 0.5, x = x0 + 1.3;
    destra = x0 + st.LarghezzaTesto(Caption);
    auto pezzo = [&](const QString& t) {
        const double w = st.LarghezzaTesto(t);
        // An item that would pass the limit starts a new line, unless it is already the first on
        // its line: wrapping that one would only leave an empty line.
        if (x + w > limite && x > x0 + 1.3) {
            yl += h;
            x = x0 + 1.3;
        }
        if (disegna) st.ScriviTesto(t, x, yl);
        x += w;
        destra = std::max(destra, x);
    };
    auto numero = [](double v) { return QString::number(v, 'g', 15); };
    pezzo(QStringLiteral("Intervalli Ammessi : "));
    for (int i = 0; i < NumeroIntervalli; ++i)
        if (const TIntervallo& t = Intervalli[size_t(i)]; t.Stato == 1)
            pezzo(numero(t.Minimo) + QLatin1Char('-') + numero(t.Massimo) + QStringLiteral("  "));
    yl += h;
    x = x0 + 1.3;
    pezzo(QStringLiteral("Intervalli in Recupero (Link ") + Lettera + QStringLiteral(") : "));
    for (int i = 0; i < NumeroIntervalli; ++i)
        if (const TIntervallo& t = Intervalli[size_t(i)]; t.Stato == 2)
            pezzo(numero(t.Minimo) + QLatin1Char('-') + numero(t.Massimo) + QStringLiteral("(Liv ") +
                  QString::number(t.Livello) + QStringLiteral(")  "));
    destra += 1;
    fondo = yl + h + 0.5;
    if (disegna) st.Rettangolo(x0, alto, destra, fondo);
}

void T_PunteggioInt_Common::Stampa(double& x, double& y, TmmPrinter& st, double& yMassimo, bool disegna) {
    if (!Attivo) return;
    TTelaStampa& tela = st.TelaStampa();
    // The pen width belongs to the printer's canvas, so it is put back at the end for whatever is
    // drawn next.
    const int spessore = tela.SpessorePenna;
    tela.SpessorePenna = 1;
    double destra = 0, fondo = 0;
    Disegna(st, x, y, false, destra, fondo);
    // On a page 200 wide, a right edge of 195 passes 194 and moves the block, unless it already
    // starts at 8 or less.
    if (destra > st.LarghezzaPagina() - 6 && x > 8) {
        x = 8;
        y = yMassimo;
        // Line wrapping depends on where the block starts, so the extents must be measured again
        // after the move.
        Disegna(st, x, y, false, destra, fondo);
    }
    if (disegna) Disegna(st, x, y, true, destra, fondo);
    x = destra + 2;
    yMassimo = std::max(yMassimo, fondo + 2);
    tela.SpessorePenna = spessore;
}
