/*
 * Stateless text helpers. MaiuscoloAscii is the base of the case-insensitive ones,
 * SostituisciTesto and CodicePariDispari, and changes characters one for one, so positions in its
 * result are also valid in the source text.
 */
#include "core/Testi.h"

QString MaiuscoloAscii(const QString& testo) {
    QString s = testo;
    // Accented letters stay: "però" becomes "PERò".
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

QString TogliSpazi(const QString& testo) {
    QString s = testo;
    s.remove(u' ');
    return s;
}

QString TogliSpaziEsterni(const QString& testo) {
    qsizetype a = 0, b = testo.size();
    while (a < b && testo[a] == u' ') ++a;
    while (b > a && testo[b - 1] == u' ') --b;
    return testo.mid(a, b - a);
}

// Signs and separators fail, so "1 2" passes but "-5" and "1.5" do not.
bool SoloCifre(const QString& testo) {
    for (QChar c : testo)
        if (c != u' ' && (c < u'0' || c > u'9')) return false;
    return true;
}

void SostituisciTesto(const QString& vecchio, const QString& nuovo, QString& testo) {
    if (vecchio.isEmpty()) return;
    const QString vecchioM = MaiuscoloAscii(vecchio);
    if (vecchioM == MaiuscoloAscii(nuovo)) return;
    // The position found in the upper-case copy is used on testo itself, which works because both
    // have the same length.
    qsizetype p = MaiuscoloAscii(testo).indexOf(vecchioM);
    if (p < 0) return;
    QString risultato = testo.left(p) + nuovo;
    qsizetype da = p + vecchio.size();
    for (;;) {
        // Case matters from here on: replacing "AB" with "x" in "ab AB ab" gives "x x ab".
        p = testo.indexOf(vecchio, da);
        if (p < 0) break;
        risultato += QStringView(testo).mid(da, p - da);
        risultato += nuovo;
        da = p + vecchio.size();
    }
    risultato += QStringView(testo).mid(da);
    testo = risultato;
}

QString TestoPariDispari(int codice) {
    switch (codice) {
        case 1: return QStringLiteral("P");
        case 2: return QStringLiteral("D");
        case 3: return QStringLiteral("PD");
        default: return QString();
    }
}

// Blanks are not trimmed, so " P" gives 0. "DP" gives 3, which TestoPariDispari turns back into
// "PD".
int CodicePariDispari(const QString& testo) {
    const QString t = MaiuscoloAscii(testo);
    if (t == u"P") return 1;
    if (t == u"D") return 2;
    if (t == u"PD" || t == u"DP") return 3;
    return 0;
}
