/*
 * Computes shared numeric results and turns numbers into text along two roads. The Formatta
 * functions go through QLocale() and follow the default locale, while TestoReale,
 * TestoRealeDecimali and the Numero functions use QString::number, which writes the same text in
 * any locale. TogliZeriFinali serves the first two of these and needs a text with a decimal point,
 * or it would eat the zeros of a whole number.
 */
#include "core/Numerici.h"

#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

int32_t Massimo(int32_t a, int32_t b) { return a > b ? a : b; }

int32_t ArrotondaGrande(double x) {
    // nearbyint follows the current rounding mode, which is to nearest-even.
    return int32_t(std::nearbyint(x));
}

// 0.125 becomes 12.5, then 12, then 0.12. The product passes through int32_t, so |x| must stay
// below about 21 million.
double Arrotonda2Decimali(double x) { return ArrotondaGrande(x * 100.0) / 100.0; }

// A double holds the result exactly up to 22!; from 171! it is infinity.
double Fattoriale(int32_t n) {
    double r = 1.0;
    for (int32_t i = 2; i <= n; ++i) r *= i;
    return r;
}

int64_t CoefficienteBinomiale(int32_t n, int32_t k) {
    if (k <= 0) return 1;
    if (n >= 0) {
        if (k > n) return 0;
        if (k > n - k) k = n - k;  // same value, fewer and smaller steps
    }
    // C(n, i + 1) = C(n, i) * (n - i) / (i + 1): every partial result is a
    // binomial, so each division is exact.
    __int128 r = 1;
    // C(5, 2) runs 1, 5, 10. The product comes before the division and can pass 64 bits even when
    // the result fits, hence __int128. A negative n skips the shortcut above and works too: C(-2,
    // 3) runs 1, -2, 3, -4.
    for (int32_t i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
    return int64_t(r);
}

// The logarithm needs a positive base: a negative one gives NaN even with a whole exponent.
double Potenza(double base, double esponente) { return std::exp(std::log(base) * esponente); }

int32_t CaricoMemoria() {
    std::ifstream f("/proc/meminfo");
    if (!f) return 0;
    long long totale = -1, disponibile = -1;
    std::string riga;
    while (std::getline(f, riga) && (totale < 0 || disponibile < 0)) {
        std::istringstream s(riga);
        std::string chiave;
        long long valore = 0;
        if (!(s >> chiave >> valore)) continue;
        if (chiave == "MemTotal:") totale = valore;
        else if (chiave == "MemAvailable:") disponibile = valore;
    }
    if (totale <= 0 || disponibile < 0 || disponibile > totale) return 0;
    // Adding totale / 2 rounds to the nearest percent: 665 used of 1000 gives 67000 / 1000 = 67.
    return int32_t(((totale - disponibile) * 100 + totale / 2) / totale);
}

QString FormattaImporto(double x) { return QLocale().toString(x, 'f', 2); }
QString FormattaIntero(int64_t n) { return QLocale().toString(qlonglong(n)); }
QString FormattaDecimale(double x, int32_t decimali) { return QLocale().toString(x, 'f', decimali); }
QString FormattaPercentuale(double percento, int32_t decimali) {
    return FormattaDecimale(percento, decimali) + QStringLiteral(" %");
}
QString FormattaDecimaleBreve(double x, int32_t decimali) {
    QLocale l;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    QString t = l.toString(x, 'f', std::max(decimali, 0));
    // With no decimals the zeros belong to the number: 100 must not become 1.
    if (decimali > 0) {
        while (t.endsWith(l.zeroDigit())) t.chop(l.zeroDigit().size());
        if (t.endsWith(l.decimalPoint())) t.chop(l.decimalPoint().size());
    }
    // For example -0.04 with one decimal, cut down to "-0" by now.
    if (t == l.negativeSign() + l.zeroDigit()) t = l.zeroDigit();
    return t;
}

namespace {
// Trailing zeros (never the first character), then a trailing point.
void TogliZeriFinali(QString& s) {
    qsizetype n = s.size();
    while (n > 1 && s[n - 1] == u'0') --n;
    s.truncate(n);
    if (s.endsWith(u'.')) s.chop(1);
}
}  // namespace

QString TestoReale(double x) {
    QString s = QString::number(x, 'f', 8);  // "." whatever the locale
    TogliZeriFinali(s);
    return s;
}

void TestoRealeDecimali(int32_t larghezza, int32_t decimali, bool mostraZero, QString& testo, double x) {
    if (std::fabs(x) <= 1e-7) {
        testo = mostraZero ? QStringLiteral("0") : QString();
        return;
    }
    testo = QString::number(x, 'f', decimali < 0 ? 0 : decimali);
    // Padding comes before the zeros are dropped, so decimal points line up in a column: 2.5 with
    // width 6 and two decimals is "  2.50", then "  2.5".
    if (testo.size() < larghezza) testo.prepend(QString(larghezza - testo.size(), u' '));
    // Only a fraction has zeros to drop: "100" with no decimals stays.
    if (testo.contains(u'.')) TogliZeriFinali(testo);
}

QString NumeroConZeri(int32_t n, int32_t cifre) {
    QString s = QString::number(n);
    // A number already longer than cifre is kept whole.
    if (s.size() < cifre) s.prepend(QString(cifre - s.size(), u'0'));
    return s;
}

QString NumeroConSpazi(int32_t n, int32_t larghezza) {
    QString s = QString::number(n);
    if (s.size() < larghezza) s.prepend(QString(larghezza - s.size(), u' '));
    return s;
}

QString StringaSpazi(int32_t n) { return n > 0 ? QString(n, u' ') : QString(); }

QString TestoDurata(int64_t ms) {
    // The remainder fits an int and wraps at one day: 90000000 ms shows as 01:00:00.
    return QTime(0, 0).addMSecs(int(ms % 86400000)).toString(QStringLiteral("hh:mm:ss"));
}
