/*
 * Moves intervals between a score table and the text cells of two grids. Accepted intervals live
 * only in the view's cells, while recovery intervals live in Recuperi and pass through three
 * visible columns, so those cells must be read back before the columns scroll or Recuperi is used.
 * ImpostaPunteggio loads a table and sets aside what finds no column; AcquisiscePunteggio checks
 * the cells and writes the table only when they all pass.
 */
#include "conditions/TGestoreGrid.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "core/Messaggi.h"
#include "core/Testi.h"

namespace {
// These values also serve as page numbers for MostraPagina, and each is one less than the Stato of
// its intervals.
constexpr int kAmmessi = 0;
constexpr int kRecuperi = 1;
}  // namespace

bool ValidaNumero(const QString& Testo, double& Valore, bool SoloInteri, double Minimo, double Massimo) {
    const QString t = TogliSpaziEsterni(Testo);
    if (t.isEmpty()) return true;
    QLocale c = QLocale::c();
    // The C locale would otherwise take the comma as a thousands separator and read "1,000" as
    // 1000.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    // Texts such as "nan" parse as numbers, and a NaN would slip through the range test because
    // both comparisons are false.
    if (!ok || !std::isfinite(v)) return false;
    // Stored before the range and whole-number tests, so a false return can still have changed
    // Valore: "7.5" with SoloInteri fails but leaves 7.5 there.
    Valore = v;
    if (!(Minimo == 0 && Massimo == 0) && (v < Minimo || v > Massimo)) return false;
    if (SoloInteri && std::floor(v) != v) return false;
    return true;
}

QString TestoNumeroIntervallo(double X) {
    if (!std::isfinite(X)) return QString::number(X);
    // The limit keeps the cast within qint64. Zero leaves here as well, so the logarithm below
    // never receives it.
    if (std::floor(X) == X && std::fabs(X) < 9.0e18) return QString::number(qint64(X));
    // Ten significant digits in fixed form (at most 16 decimals). QString::number
    // ignores the locale: "." as the point, no grouping.
    const int esponente = int(std::floor(std::log10(std::fabs(X))));
    // For 12.5 the exponent is 1, giving 8 decimals and "12.50000000", later trimmed to "12.5".
    // From an exponent of 9 upwards no decimals remain.
    const int decimali = std::clamp(9 - esponente, 0, 16);
    QString s = QString::number(X, 'f', decimali);
    // Without a point the zeros are part of the number: 1234567890.25 prints as "1234567890" and
    // must not lose its last digit.
    if (!s.contains(u'.')) return s;
    while (s.size() >= 4 && s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

TGestoreGrid::TGestoreGrid(TVistaGriglieIntervalli& vista) : vista_(vista) {
    vista_.MostraPagina(0);
    Modificato = false;
}

void TGestoreGrid::AcquisisceVisibili(int Posizione) {
    for (int i = 0; i < ColonneVisibili; ++i) {
        const int k = Posizione + i;
        // Posizione is not clamped here, so columns past the grid are skipped: 19 stores only 19
        // and 20.
        if (k < 0 || k >= ColonneGriglia) continue;
        TRecupero& r = Recuperi[size_t(k)];
        r.Minimo = vista_.Cella(kRecuperi, i, 0);
        r.Massimo = vista_.Cella(kRecuperi, i, 1);
        r.Livello = vista_.Livello(i);
    }
}

void TGestoreGrid::MostraVisibili(int Posizione) {
    Posizione = std::clamp(Posizione, 0, MassimoBarra);
    for (int i = 0; i < ColonneVisibili; ++i) {
        const TRecupero& r = Recuperi[size_t(Posizione + i)];
        vista_.ImpostaCella(kRecuperi, i, 0, r.Minimo);
        vista_.ImpostaCella(kRecuperi, i, 1, r.Massimo);
        vista_.ImpostaLivello(i, r.Livello);
    }
    mostrata_ = Posizione;
    // Each redraw clears the flag, so a caller that needs it set must do so afterwards, as Azzera
    // does, or save and restore it, as MostraErrore does.
    Modificato = false;
}

void TGestoreGrid::ScorriRecuperi(int Posizione) {
    // The cells still hold the intervals from mostrata_ on, whatever the new position. Going from
    // 4 to 10 stores 4..6, then shows 10..12.
    AcquisisceVisibili(mostrata_);
    MostraVisibili(Posizione);
}

void TGestoreGrid::Azzera(int Quale) {
    const int stato = Quale == 1 ? 1 : 2;
    // Leftovers of the same kind go too, or the next AcquisiscePunteggio would write them back
    // into a table the user had emptied.
    eccedenti_.erase(std::remove_if(eccedenti_.begin(), eccedenti_.end(),
                                    [stato](const TIntervallo& t) { return t.Stato == stato; }),
                     eccedenti_.end());
    if (Quale == 1) {
        for (int c = 0; c < ColonneGriglia; ++c) {
            vista_.ImpostaCella(kAmmessi, c, 0, {});
            vista_.ImpostaCella(kAmmessi, c, 1, {});
        }
        vista_.PrimaColonnaAmmessi(0);
        vista_.PortaCursore(kAmmessi, 0, 0);
    } else {
        Recuperi.fill(TRecupero{});
        vista_.ImpostaPosizioneBarra(0);
        MostraVisibili(0);
        vista_.PortaCursore(kRecuperi, 0, 0);
    }
    Modificato = true;
}

void TGestoreGrid::MostraErrore(int griglia, int colonna, int riga, const QString& testo) {
    // The last three columns share one scroll position: column 20 scrolls to 18 and, in the
    // recovery grid, puts the cursor on visible column 2.
    const int prima = std::min(colonna, MassimoBarra);
    vista_.MostraPagina(griglia);
    if (griglia == kAmmessi) {
        vista_.PrimaColonnaAmmessi(prima);
        vista_.PortaCursore(kAmmessi, colonna, riga);
    } else {
        const bool modificato = Modificato;
        vista_.ImpostaPosizioneBarra(prima);
        // Redrawing loses no typed text, because AcquisiscePunteggio has already stored the
        // visible cells in Recuperi.
        MostraVisibili(prima);
        Modificato = modificato;
        vista_.PortaCursore(kRecuperi, colonna - prima, riga);
    }
    MostraMessaggio(testo, mtAttenzione, mbOK);
}

bool TGestoreGrid::AcquisiscePunteggio(T_PunteggioInt_Common& Tabella, bool SoloInteri, double Minimo,
                                       double Massimo) {
    // Filled aside: a table that fails the check keeps what it held.
    std::array<TIntervallo, T_PunteggioInt_Common::MassimoIntervalli> intervalli{};
    AcquisisceVisibili(vista_.PosizioneBarra());

    int n = 0;
    const auto separati = [](const TIntervallo& a, double minimo, double massimo) {
        // Strict comparisons make a shared bound an overlap: 1..5 and 5..9 are refused, 1..5 and
        // 6..9 pass.
        return a.Massimo < minimo || a.Minimo > massimo;
    };
    for (int griglia = kAmmessi; griglia <= kRecuperi; ++griglia) {
        for (int c = 0; c < ColonneGriglia; ++c) {
            QString tMin, tMax;
            int livello = 0;
            if (griglia == kAmmessi) {
                tMin = vista_.Cella(kAmmessi, c, 0);
                tMax = vista_.Cella(kAmmessi, c, 1);
            } else {
                tMin = Recuperi[size_t(c)].Minimo;
                tMax = Recuperi[size_t(c)].Massimo;
                livello = Recuperi[size_t(c)].Livello;
            }
            tMin = TogliSpaziEsterni(tMin);
            tMax = TogliSpaziEsterni(tMax);
            // Blank columns may lie between filled ones; the table receives the intervals without
            // the gaps.
            if (tMin.isEmpty() && tMax.isEmpty()) continue;
            // Leftovers count towards the limit because they are appended to the same fixed array
            // at the end.
            if (n + int(eccedenti_.size()) >= T_PunteggioInt_Common::MassimoIntervalli) {
                MostraErrore(griglia, c, 0, QStringLiteral("Errore. Non si possono impostare più di %1 intervalli")
                                                .arg(T_PunteggioInt_Common::MassimoIntervalli));
                return false;
            }
            TIntervallo t;
            t.Stato = int16_t(griglia == kAmmessi ? 1 : 2);
            t.Livello = int16_t(griglia == kAmmessi ? 0 : livello);
            // A blank bound keeps the limit preset here: with limits 3..88, a blank minimum and a
            // maximum of 20 give 3..20.
            double v = Minimo;
            if (!ValidaNumero(tMin, v, SoloInteri, Minimo, Massimo)) {
                MostraErrore(griglia, c, 0, QStringLiteral("Errore nel valore minimo dell' intervallo"));
                return false;
            }
            t.Minimo = v;
            v = Massimo;
            if (!ValidaNumero(tMax, v, SoloInteri, Minimo, Massimo)) {
                MostraErrore(griglia, c, 1, QStringLiteral("Errore nel valore massimo dell' intervallo"));
                return false;
            }
            t.Massimo = v;
            if (t.Massimo < t.Minimo) {
                MostraErrore(griglia, c, 0, QStringLiteral("Errore. Il valore minimo è superiore a quello massimo"));
                return false;
            }
            // Only the first n places are compared, since the unused ones are not intervals and
            // must not cause a clash.
            bool ok = std::all_of(intervalli.begin(), intervalli.begin() + n,
                                  [&](const TIntervallo& a) { return separati(a, t.Minimo, t.Massimo); });
            ok = ok && std::all_of(eccedenti_.begin(), eccedenti_.end(),
                                   [&](const TIntervallo& a) { return separati(a, t.Minimo, t.Massimo); });
            if (!ok) {
                MostraErrore(griglia, c, 0, QStringLiteral("Errore. Gli intervalli non sono contigui"));
                return false;
            }
            intervalli[size_t(n++)] = t;
        }
    }
    for (const TIntervallo& t : eccedenti_) intervalli[size_t(n++)] = t;
    Tabella.Intervalli = intervalli;
    Tabella.NumeroIntervalli = int16_t(n);
    return true;
}

void TGestoreGrid::ImpostaPunteggio(const T_PunteggioInt_Common& Tabella) {
    for (int c = 0; c < ColonneGriglia; ++c) {
        vista_.ImpostaCella(kAmmessi, c, 0, {});
        vista_.ImpostaCella(kAmmessi, c, 1, {});
    }
    vista_.PrimaColonnaAmmessi(0);
    Recuperi.fill(TRecupero{});
    vista_.ImpostaPosizioneBarra(0);
    eccedenti_.clear();
    int ammessi = 0, recuperi = 0;
    // Every place, the 43rd too: what finds no column is kept aside.
    for (const TIntervallo& t : Tabella.Intervalli) {
        // Places are chosen by Stato, not by NumeroIntervalli. With 23 accepted intervals, 21 fill
        // the grid and 2 go to the leftovers.
        if (t.Stato == 1 && ammessi < ColonneGriglia) {
            vista_.ImpostaCella(kAmmessi, ammessi, 0, TestoNumeroIntervallo(t.Minimo));
            vista_.ImpostaCella(kAmmessi, ammessi, 1, TestoNumeroIntervallo(t.Massimo));
            ++ammessi;
        } else if (t.Stato == 2 && recuperi < ColonneGriglia) {
            TRecupero& r = Recuperi[size_t(recuperi++)];
            r.Minimo = TestoNumeroIntervallo(t.Minimo);
            r.Massimo = TestoNumeroIntervallo(t.Massimo);
            r.Livello = t.Livello;
        } else if (t.Stato == 1 || t.Stato == 2) {
            eccedenti_.push_back(t);
        }
    }
    // Comes last because it draws from the filled Recuperi; it also leaves a freshly loaded table
    // marked as unmodified.
    MostraVisibili(0);
}
