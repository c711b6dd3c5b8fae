/*
 * Converts script values to integer, real, Boolean and text, and parses numbers out of script
 * text. The numeric and Boolean conversions switch on the value's kind; text goes through the
 * number parser into a temporary, which is then converted by the same method. That recursion stops
 * after one step, because the parser yields only an integer or a real. A failed conversion returns
 * false and leaves the output argument untouched.
 */
#include "platform/script/ValoreScript.h"

#include <cmath>

bool ArrotondaScript(double v, int64_t& out) {
    // The limit sits just below 2^63 (about 9.223e18), so the cast below cannot overflow.
    if (!std::isfinite(v) || v >= 9.2e18 || v <= -9.2e18) return false;
    // 2.5 gives 2 and 3.5 gives 4.
    out = static_cast<int64_t>(std::nearbyint(v));   // default rounding: halves to even
    return true;
}

bool NumeroDaTesto(const QString& testo, TValoreScript& out) {
    const QString t = testo.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    int base = 0;
    QStringView cifre;
    bool negativo = false;
    QStringView v(t);
    if (v.startsWith(u'-')) { negativo = true; v = v.mid(1); }
    else if (v.startsWith(u'+')) v = v.mid(1);
    if (v.startsWith(u'$')) { base = 16; cifre = v.mid(1); }
    else if (v.startsWith(u"&H", Qt::CaseInsensitive)) { base = 16; cifre = v.mid(2); }
    else if (v.startsWith(u"0x", Qt::CaseInsensitive)) { base = 16; cifre = v.mid(2); }
    if (base == 16) {
        const qulonglong n = cifre.toULongLong(&ok, 16);
        if (!ok || cifre.isEmpty()) return false;
        // The digits are read as unsigned so that all 64 bits fit: "$FFFFFFFFFFFFFFFF" becomes -1,
        // and "-$10" becomes -16.
        out.ImpostaIntero(negativo ? -static_cast<int64_t>(n) : static_cast<int64_t>(n));
        return true;
    }
    // Integers are tried first so whole numbers keep full precision; one too large for 64 bits
    // falls through and becomes a real.
    const qlonglong n = t.toLongLong(&ok, 10);
    if (ok) { out.ImpostaIntero(n); return true; }
    QString decimale = t;
    // Accepts a decimal comma: "1,5" reads as 1.5, while "1.234,5" turns into "1.234.5" and fails.
    decimale.replace(u',', u'.');
    const double d = decimale.toDouble(&ok);
    if (!ok) return false;
    out.ImpostaReale(d);
    return true;
}

bool TValoreScript::InIntero(int64_t& v) const {
    switch (tipo) {
    case Vuoto: v = 0; return true;
    case Intero: v = i; return true;
    case Booleano: v = b ? 1 : 0; return true;
    case Reale: return ArrotondaScript(r, v);
    case Testo: {
        TValoreScript n;
        if (!NumeroDaTesto(s, n)) return false;
        return n.InIntero(v);
    }
    case Array: return false;
    }
    return false;
}

bool TValoreScript::InReale(double& v) const {
    switch (tipo) {
    case Vuoto: v = 0; return true;
    case Intero: v = static_cast<double>(i); return true;
    case Booleano: v = b ? 1 : 0; return true;
    case Reale: v = r; return true;
    case Testo: {
        TValoreScript n;
        if (!NumeroDaTesto(s, n)) return false;
        return n.InReale(v);
    }
    case Array: return false;
    }
    return false;
}

bool TValoreScript::InBooleano(bool& v) const {
    switch (tipo) {
    case Vuoto: v = false; return true;
    case Intero: v = i != 0; return true;
    case Booleano: v = b; return true;
    case Reale: v = r != 0; return true;
    case Testo: {
        // The words are matched before the parser, which would reject them.
        if (s.compare(u"true", Qt::CaseInsensitive) == 0) { v = true; return true; }
        if (s.compare(u"false", Qt::CaseInsensitive) == 0) { v = false; return true; }
        TValoreScript n;
        if (!NumeroDaTesto(s, n)) return false;
        return n.InBooleano(v);
    }
    case Array: return false;
    }
    return false;
}

QString TValoreScript::InTesto() const {
    switch (tipo) {
    case Vuoto: return QString();
    case Intero: return QString::number(i);
    case Booleano: return b ? QStringLiteral("True") : QStringLiteral("False");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
    case Reale: return QString::number(r, 'g', 15);
    case Testo: return s;
    case Array: return QString();
    }
    return QString();
}

bool TValoreScript::Vero() const {
    switch (tipo) {
    case Vuoto: return false;
    case Intero: return i != 0;
    case Booleano: return b;
    case Reale: return r != 0;
    // Unlike InBooleano, the text is not interpreted, so "0" and "False" count as true here.
    case Testo: return !s.isEmpty();
    case Array: return true;
    }
    return false;
}
