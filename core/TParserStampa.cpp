/*
 * Turns the typed selection into items and answers, number by number, whether to print it. Call
 * Tutti or Analizza first: they set the mode and Ultimo, on which Selezionato and
 * UltimoSelezionato rely.
 */
#include "core/TParserStampa.h"

#include <QStringList>

#include "core/Testi.h"

namespace {
bool Intero(const QString& s, int32_t& v) {
    bool ok = false;
    const int x = s.toInt(&ok);
    if (ok) v = x;
    return ok;
}
}  // namespace

// Old items may stay in Elementi; ModoTutti makes Selezionato ignore them.
void TParserStampa::Tutti(int32_t n) {
    NumeroMassimo = n;
    Ultimo = n;
    ModoTutti = true;
}

bool TParserStampa::Analizza(const QString& testo, int32_t n) {
    NumeroMassimo = n;
    const QString t = TogliSpazi(testo);
    Elementi.clear();
    ModoTutti = false;

    bool valida = !t.isEmpty();
    const QStringList parti = t.split(QLatin1Char(','));
    // A comma at the end adds nothing; an empty item anywhere else is bad.
    for (qsizetype i = 0; valida && i < parti.size(); ++i) {
        const QString& p = parti[i];
        if (p.isEmpty() && i == parti.size() - 1 && i > 0) break;
        TParsed e;
        const qsizetype trattino = p.indexOf(QLatin1Char('-'));
        if (trattino >= 0) {
            e.Intervallo = true;
            valida = Intero(p.left(trattino), e.Inizio) && Intero(p.mid(trattino + 1), e.Fine) &&
                     e.Fine >= e.Inizio && e.Fine <= n;
        } else {
            valida = Intero(p, e.Valore) && e.Valore <= n;
        }
        // The first bad item ends the loop but the earlier ones stay: "1,6,10-14" with n 12
        // returns false and keeps 1 and 6.
        if (valida) Elementi.push_back(e);
    }

    Ultimo = 0;
    // Searched downwards, so Ultimo is the greatest selected number in whatever order they were
    // typed, or 0 when none is.
    for (int32_t k = n; k >= 1; --k)
        if (Selezionato(k)) {
            Ultimo = k;
            break;
        }
    return valida;
}

bool TParserStampa::Selezionato(int32_t k) const {
    if (ModoTutti) return k <= Ultimo;
    for (const TParsed& e : Elementi) {
        if (e.Intervallo ? (e.Inizio <= k && k <= e.Fine) : e.Valore == k) return true;
    }
    return false;
}
