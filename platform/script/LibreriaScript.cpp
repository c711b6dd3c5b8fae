/*
 * Implements the functions a script can call by name, and the lookup that finds them. The
 * functions in the table share one signature: arguments come in through an array, the result goes
 * out through a value, and false means failure with a message. They do not test how many arguments
 * they got but rely on the minimum and maximum stored beside them in the table. A caller asks for
 * an index by name and syntax, then turns it into the entry that holds the pointer and those
 * limits. No state is kept between calls apart from the name index, built once.
 */
#include "platform/script/LibreriaScript.h"

#include <QHash>
#include <cmath>
#include <vector>

namespace {

using V = TValoreScript;

// Fills e only when the conversion fails, so the functions below can return false straight after
// it with the message already in place.
bool Intero(const V& v, int64_t& i, QString& e) {
    if (v.InIntero(i)) return true;
    e = QStringLiteral("Valore non convertibile in un intero: '%1'").arg(v.InTesto());
    return false;
}
bool Reale(const V& v, double& r, QString& e) {
    if (v.InReale(r)) return true;
    e = QStringLiteral("Valore non convertibile in un numero: '%1'").arg(v.InTesto());
    return false;
}
// Turns NaN and the infinities into an error: Ln(0) gives minus infinity and Sqrt(-1) gives NaN,
// and both stop here instead of reaching the script as values.
bool RealeFinito(double r, V& out, QString& e) {
    if (!std::isfinite(r)) { e = QStringLiteral("Risultato non valido"); return false; }
    out.ImpostaReale(r);
    return true;
}

bool fVarToStr(const V* a, int, V& o, QString&) { o.ImpostaTesto(a[0].InTesto()); return true; }
// Text must read as an integer: one that NumeroDaTesto takes for a real is refused, not rounded.
// Values of other types go through the general conversion.
bool fStrToInt(const V* a, int, V& o, QString& e) {
    TValoreScript n;
    int64_t i;
    if (a[0].tipo == V::Testo) {
        if (!NumeroDaTesto(a[0].s, n) || n.tipo != V::Intero) {
            e = QStringLiteral("'%1' non è un intero valido").arg(a[0].s);
            return false;
        }
        o.ImpostaIntero(n.i);
        return true;
    }
    if (!Intero(a[0], i, e)) return false;
    o.ImpostaIntero(i);
    return true;
}
// The default is converted only when it is needed, so an unusable default raises no error while
// the text itself is a valid integer.
bool fStrToIntDef(const V* a, int, V& o, QString& e) {
    TValoreScript n;
    if (a[0].tipo == V::Testo && NumeroDaTesto(a[0].s, n) && n.tipo == V::Intero) { o.ImpostaIntero(n.i); return true; }
    int64_t d;
    if (!Intero(a[1], d, e)) return false;
    o.ImpostaIntero(d);
    return true;
}
bool fStrToFloat(const V* a, int, V& o, QString& e) {
    double r;
    if (!Reale(a[0], r, e)) return false;
    o.ImpostaReale(r);
    return true;
}
// Does not fail: text that is no number gives the integer 0, and text that is one keeps the type,
// integer or real, that NumeroDaTesto found.
bool fVal(const V* a, int, V& o, QString&) {
    TValoreScript n;
    if (a[0].tipo == V::Testo) {
        if (NumeroDaTesto(a[0].s, n)) o = n;
        else o.ImpostaIntero(0);
        return true;
    }
    double r = 0;
    if (!a[0].InReale(r)) r = 0;
    // The integer is taken from the argument and not from r, because a double cannot hold every
    // integer beyond 2^53.
    if (a[0].tipo == V::Intero) o.ImpostaIntero(a[0].i); else o.ImpostaReale(r);
    return true;
}
bool fCInt(const V* a, int, V& o, QString& e) {
    int64_t i;
    if (!Intero(a[0], i, e)) return false;
    o.ImpostaIntero(i);
    return true;
}
bool fCDbl(const V* a, int, V& o, QString& e) {
    double r;
    if (!Reale(a[0], r, e)) return false;
    o.ImpostaReale(r);
    return true;
}
bool fCBool(const V* a, int, V& o, QString& e) {
    bool b;
    if (!a[0].InBooleano(b)) { e = QStringLiteral("Valore non convertibile in un booleano"); return false; }
    o.ImpostaBooleano(b);
    return true;
}
// Int/Fix/Trunc/Round/Floor/Ceil: integer results, as the languages give them.
template <double (*F)(double)>
bool fIntero(const V* a, int, V& o, QString& e) {
    // An integer is already its own rounding; sending it through double could change its last
    // digits.
    if (a[0].tipo == V::Intero) { o.ImpostaIntero(a[0].i); return true; }
    double r;
    if (!Reale(a[0], r, e)) return false;
    int64_t i;
    // F has already produced a whole number, so this step only moves it to 64 bits and reports one
    // that does not fit.
    if (!ArrotondaScript(F(r), i)) { e = QStringLiteral("Valore fuori dai limiti"); return false; }
    o.ImpostaIntero(i);
    return true;
}
// Follows the current floating-point mode, which by default sends halves to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
double Arrotonda(double r) { return std::nearbyint(r); }
double Tronca(double r) { return std::trunc(r); }
// Differs from Tronca only below zero: -2.5 becomes -3 here and -2 there.
double Pavimento(double r) { return std::floor(r); }
double Soffitto(double r) { return std::ceil(r); }

// The fraction keeps the sign of the argument: -2.75 gives -0.75.
bool fFrac(const V* a, int, V& o, QString& e) {
    double r;
    if (!Reale(a[0], r, e)) return false;
    return RealeFinito(r - std::trunc(r), o, e);
}
bool fAbs(const V* a, int, V& o, QString& e) {
    // The negation is done unsigned because the lowest 64-bit integer has no positive counterpart
    // and negating it signed would be undefined; that one value comes back unchanged.
    if (a[0].tipo == V::Intero) { o.ImpostaIntero(a[0].i < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(a[0].i)) : a[0].i); return true; }
    double r;
    if (!Reale(a[0], r, e)) return false;
    return RealeFinito(std::fabs(r), o, e);
}
bool fQuadrato(const V* a, int, V& o, QString& e) {
    // Unsigned arithmetic makes an overflow wrap modulo 2^64 instead of being undefined: the
    // square of 4294967296 comes out as 0.
    if (a[0].tipo == V::Intero) { o.ImpostaIntero(static_cast<int64_t>(static_cast<uint64_t>(a[0].i) * static_cast<uint64_t>(a[0].i))); return true; }
    double r;
    if (!Reale(a[0], r, e)) return false;
    return RealeFinito(r * r, o, e);
}
template <double (*F)(double)>
bool fMat(const V* a, int, V& o, QString& e) {
    // Integers are converted too, so the result is real whatever the argument type; domain errors
    // show up as NaN or infinity and are caught by RealeFinito.
    double r;
    if (!Reale(a[0], r, e)) return false;
    return RealeFinito(F(r), o, e);
}
double Radice(double r) { return std::sqrt(r); }
double Esp(double r) { return std::exp(r); }
double Ln(double r) { return std::log(r); }
double Seno(double r) { return std::sin(r); }
double Coseno(double r) { return std::cos(r); }
double Tangente(double r) { return std::tan(r); }
double ArcoTan(double r) { return std::atan(r); }

bool fPower(const V* a, int, V& o, QString& e) {
    double x, y;
    if (!Reale(a[0], x, e) || !Reale(a[1], y, e)) return false;
    return RealeFinito(std::pow(x, y), o, e);
}
bool fPi(const V*, int, V& o, QString&) { o.ImpostaReale(M_PI); return true; }
// Compares as reals but returns the winning argument itself, with its own type. The test is
// strict, so on a tie the earlier argument stays: Max(2, 2.0) gives the integer 2.
bool fMaxMin(const V* a, int n, V& o, QString& e, bool massimo) {
    o = a[0];
    for (int k = 1; k < n; ++k) {
        double x, y;
        if (!Reale(o, x, e) || !Reale(a[k], y, e)) return false;
        if (massimo ? y > x : y < x) o = a[k];
    }
    return true;
}
bool fMax(const V* a, int n, V& o, QString& e) { return fMaxMin(a, n, o, e, true); }
bool fMin(const V* a, int n, V& o, QString& e) { return fMaxMin(a, n, o, e, false); }

// For an array this is the number of stored elements, not the extent of one dimension. Other
// values are measured as text, in UTF-16 units, so a character outside the basic plane counts as
// 2.
bool fLength(const V* a, int, V& o, QString&) {
    if (a[0].tipo == V::Array) o.ImpostaIntero(static_cast<int64_t>(a[0].a->elementi.size()));
    else o.ImpostaIntero(a[0].InTesto().size());
    return true;
}
// Copy(s, i, n) and Mid(s, i[, n]): 1-based.
bool fCopy(const V* a, int n, V& o, QString& e) {
    // Copy("abcdef", 3, 2) takes two characters from offset 2 and gives "cd". Without the third
    // argument l stays at the full length, which means up to the end.
    const QString s = a[0].InTesto();
    int64_t i, l = s.size();
    if (!Intero(a[1], i, e)) return false;
    if (n > 2 && !Intero(a[2], l, e)) return false;
    // Raising the start does not shorten the count: Copy("abc", 0, 2) still gives "ab".
    if (i < 1) i = 1;
    if (l < 0) l = 0;
    if (i > s.size()) { o.ImpostaTesto(QString()); return true; }
    o.ImpostaTesto(s.mid(i - 1, std::min<int64_t>(l, s.size())));
    return true;
}
bool fLeft(const V* a, int, V& o, QString& e) {
    int64_t l;
    if (!Intero(a[1], l, e)) return false;
    // A negative count must become 0 first, because QString::left returns the whole text for it.
    // The upper bound keeps the count within the range of an int.
    o.ImpostaTesto(a[0].InTesto().left(std::max<int64_t>(0, std::min<int64_t>(l, 1 << 30))));
    return true;
}
bool fRight(const V* a, int, V& o, QString& e) {
    int64_t l;
    if (!Intero(a[1], l, e)) return false;
    o.ImpostaTesto(a[0].InTesto().right(std::max<int64_t>(0, std::min<int64_t>(l, 1 << 30))));
    return true;
}
// indexOf gives -1 when nothing is found, so adding 1 yields both the 1-based position and 0 for
// "not found".
bool fPos(const V* a, int, V& o, QString&) {   // Pos(sub, s)
    o.ImpostaIntero(a[1].InTesto().indexOf(a[0].InTesto()) + 1);
    return true;
}
// With three arguments the start comes first, and b moves the other two along by one. The result
// counts from the beginning of s, not from the start: InStr(3, "abcabc", "a") gives 4.
bool fInStr(const V* a, int n, V& o, QString& e) {   // InStr([start,] s, sub)
    int64_t inizio = 1;
    int b = 0;
    if (n == 3) {
        if (!Intero(a[0], inizio, e)) return false;
        b = 1;
    }
    if (inizio < 1) inizio = 1;
    const QString s = a[b].InTesto();
    if (inizio > s.size() + 1) { o.ImpostaIntero(0); return true; }
    o.ImpostaIntero(s.indexOf(a[b + 1].InTesto(), inizio - 1) + 1);
    return true;
}
bool fUpper(const V* a, int, V& o, QString&) { o.ImpostaTesto(a[0].InTesto().toUpper()); return true; }
bool fLower(const V* a, int, V& o, QString&) { o.ImpostaTesto(a[0].InTesto().toLower()); return true; }
bool fTrim(const V* a, int, V& o, QString&) { o.ImpostaTesto(a[0].InTesto().trimmed()); return true; }
// isSpace also covers tabs, line ends and the other Unicode spaces, not just the blank.
bool fLTrim(const V* a, int, V& o, QString&) {
    const QString s = a[0].InTesto();
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace()) ++i;
    o.ImpostaTesto(s.mid(i));
    return true;
}
bool fRTrim(const V* a, int, V& o, QString&) {
    QString s = a[0].InTesto();
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    o.ImpostaTesto(s);
    return true;
}
// Builds a single UTF-16 unit, hence the limit of 0xFFFF; a higher code would need two.
bool fChr(const V* a, int, V& o, QString& e) {
    int64_t c;
    if (!Intero(a[0], c, e)) return false;
    if (c < 0 || c > 0xFFFF) { e = QStringLiteral("Codice di carattere fuori dai limiti"); return false; }
    o.ImpostaTesto(QString(QChar(static_cast<char16_t>(c))));
    return true;
}
// Only text is read by its first character: Ord("5") gives 53, while the number 5 is converted as
// an integer and gives 5.
bool fOrd(const V* a, int, V& o, QString& e) {
    if (a[0].tipo == V::Testo) {
        if (a[0].s.isEmpty()) { e = QStringLiteral("Testo vuoto"); return false; }
        o.ImpostaIntero(a[0].s[0].unicode());
        return true;
    }
    int64_t i;
    if (!Intero(a[0], i, e)) return false;
    o.ImpostaIntero(i);
    return true;
}
// Only the first character of the text is repeated, so "ab" with 3 gives "aaa"; an empty text
// gives an empty result whatever the count.
bool fStringa(const V* a, int, V& o, QString& e) {   // StringOfChar(c, n) / String(n, c) handled by order
    int64_t n;
    if (!Intero(a[1], n, e)) return false;
    if (n < 0) n = 0;
    // Bounds the memory a single call can ask for; fSpace keeps the same limit.
    if (n > 1000000) { e = QStringLiteral("Testo troppo lungo"); return false; }
    const QString c = a[0].InTesto();
    o.ImpostaTesto(c.isEmpty() ? QString() : QString(n, c[0]));
    return true;
}
bool fSpace(const V* a, int, V& o, QString& e) {
    int64_t n;
    if (!Intero(a[0], n, e)) return false;
    if (n < 0) n = 0;
    if (n > 1000000) { e = QStringLiteral("Testo troppo lungo"); return false; }
    o.ImpostaTesto(QString(n, u' '));
    return true;
}
// Only numbers and text that parses as a number count; a boolean or an empty value gives false.
bool fIsNumeric(const V* a, int, V& o, QString&) {
    TValoreScript n;
    o.ImpostaBooleano(a[0].tipo == V::Intero || a[0].tipo == V::Reale ||
                      (a[0].tipo == V::Testo && NumeroDaTesto(a[0].s, n)));
    return true;
}
bool fOdd(const V* a, int, V& o, QString& e) {
    int64_t i;
    if (!Intero(a[0], i, e)) return false;
    // Compared with 0 and not with 1, because in C++ -3 % 2 is -1.
    o.ImpostaBooleano(i % 2 != 0);
    return true;
}
bool fIntToHex(const V* a, int n, V& o, QString& e) {
    int64_t i, cifre = 1;
    if (!Intero(a[0], i, e)) return false;
    if (n > 1 && !Intero(a[1], cifre, e)) return false;
    // A negative number shows its 64-bit two's complement, so -1 gives sixteen F. The digits are a
    // minimum width and cut nothing: 10 with 4 gives "000A".
    o.ImpostaTesto(QString::number(static_cast<qulonglong>(i), 16).toUpper().rightJustified(std::clamp<int64_t>(cifre, 0, 64), u'0'));
    return true;
}
// Dimensions are numbered from 1 and the first is the default. Each is stored as first index and
// count, so first index 0 with count 11 has upper bound 10.
bool fBound(const V* a, int n, V& o, QString& e, bool alto) {
    if (a[0].tipo != V::Array) { e = QStringLiteral("Serve un array"); return false; }
    int64_t d = 1;
    if (n > 1 && !Intero(a[1], d, e)) return false;
    const auto& dims = a[0].a->dimensioni;
    if (d < 1 || d > static_cast<int64_t>(dims.size())) { e = QStringLiteral("Dimensione inesistente"); return false; }
    const auto& x = dims[d - 1];
    o.ImpostaIntero(alto ? x.first + x.second - 1 : x.first);
    return true;
}
bool fUBound(const V* a, int n, V& o, QString& e) { return fBound(a, n, o, e, true); }
bool fLBound(const V* a, int n, V& o, QString& e) { return fBound(a, n, o, e, false); }
bool fVarIsEmpty(const V* a, int, V& o, QString&) { o.ImpostaBooleano(a[0].tipo == V::Vuoto); return true; }
bool fParseInt(const V* a, int, V& o, QString&) {
    TValoreScript n;
    // Both branches leave the candidate in n: text is parsed into it, while another value is
    // copied by the comma expression and then tested for being numeric.
    if (a[0].tipo == V::Testo ? NumeroDaTesto(a[0].s, n) : (n = a[0], a[0].Numerico())) {
        int64_t i;
        // Truncating first makes 3.9 give 3 and -3.9 give -3. A number that does not fit falls
        // through to the 0 below.
        if (n.tipo == V::Reale ? ArrotondaScript(std::trunc(n.r), i) : n.InIntero(i)) { o.ImpostaIntero(i); return true; }
    }
    o.ImpostaIntero(0);   // no NaN here: the program reads results as integers
    return true;
}

// One name may own several entries with different numbers in sintassi, which is how a word changes
// meaning between syntaxes.
struct TVoce {
    TFunzioneLibreria f;
    int sintassi;   // -1 every syntax, else the only one
};

// The position in this table is the index handed to callers. Entries of one name are tried in
// table order, so a -1 entry placed before a specific one would hide it. Int and Sqr have entries
// for 0 and 1 only and are not found under 2.
const TVoce Voci[] = {
    {{"VarToStr", 1, 1, fVarToStr}, -1}, {{"IntToStr", 1, 1, fVarToStr}, -1}, {{"FloatToStr", 1, 1, fVarToStr}, -1},
    {{"CStr", 1, 1, fVarToStr}, -1}, {{"Str", 1, 1, fVarToStr}, -1}, {{"String", 1, 1, fVarToStr}, 2},
    {{"StrToInt", 1, 1, fStrToInt}, -1}, {{"StrToIntDef", 2, 2, fStrToIntDef}, -1},
    {{"StrToFloat", 1, 1, fStrToFloat}, -1}, {{"Val", 1, 1, fVal}, -1}, {{"Number", 1, 1, fStrToFloat}, 2},
    {{"parseFloat", 1, 1, fStrToFloat}, 2}, {{"parseInt", 1, 1, fParseInt}, 2},
    {{"CInt", 1, 1, fCInt}, -1}, {{"CLng", 1, 1, fCInt}, -1}, {{"CByte", 1, 1, fCInt}, -1},
    {{"CDbl", 1, 1, fCDbl}, -1}, {{"CSng", 1, 1, fCDbl}, -1}, {{"CBool", 1, 1, fCBool}, -1},
    {{"Int", 1, 1, fIntero<Pavimento>}, 1}, {{"Int", 1, 1, fIntero<Tronca>}, 0},
    {{"Fix", 1, 1, fIntero<Tronca>}, -1}, {{"Trunc", 1, 1, fIntero<Tronca>}, -1},
    {{"Round", 1, 1, fIntero<Arrotonda>}, -1}, {{"Floor", 1, 1, fIntero<Pavimento>}, -1},
    {{"Ceil", 1, 1, fIntero<Soffitto>}, -1}, {{"Frac", 1, 1, fFrac}, -1}, {{"Abs", 1, 1, fAbs}, -1},
    {{"Sqr", 1, 1, fQuadrato}, 0}, {{"Sqr", 1, 1, fMat<Radice>}, 1}, {{"Sqrt", 1, 1, fMat<Radice>}, -1},
    {{"Exp", 1, 1, fMat<Esp>}, -1}, {{"Ln", 1, 1, fMat<Ln>}, -1}, {{"Log", 1, 1, fMat<Ln>}, -1},
    {{"Sin", 1, 1, fMat<Seno>}, -1}, {{"Cos", 1, 1, fMat<Coseno>}, -1}, {{"Tan", 1, 1, fMat<Tangente>}, -1},
    {{"ArcTan", 1, 1, fMat<ArcoTan>}, -1}, {{"Atn", 1, 1, fMat<ArcoTan>}, -1}, {{"Atan", 1, 1, fMat<ArcoTan>}, -1},
    {{"Power", 2, 2, fPower}, -1}, {{"Pow", 2, 2, fPower}, -1}, {{"Pi", 0, 0, fPi}, -1},
    {{"Max", 2, 16, fMax}, -1}, {{"Min", 2, 16, fMin}, -1},
    {{"Length", 1, 1, fLength}, -1}, {{"Len", 1, 1, fLength}, -1},
    {{"Copy", 2, 3, fCopy}, -1}, {{"Mid", 2, 3, fCopy}, -1}, {{"Left", 2, 2, fLeft}, -1},
    {{"Right", 2, 2, fRight}, -1}, {{"Pos", 2, 2, fPos}, -1}, {{"InStr", 2, 3, fInStr}, -1},
    {{"UpperCase", 1, 1, fUpper}, -1}, {{"LowerCase", 1, 1, fLower}, -1}, {{"UCase", 1, 1, fUpper}, -1},
    {{"LCase", 1, 1, fLower}, -1}, {{"Trim", 1, 1, fTrim}, -1}, {{"LTrim", 1, 1, fLTrim}, -1},
    {{"RTrim", 1, 1, fRTrim}, -1}, {{"Chr", 1, 1, fChr}, -1}, {{"Ord", 1, 1, fOrd}, -1}, {{"Asc", 1, 1, fOrd}, -1},
    {{"StringOfChar", 2, 2, fStringa}, -1}, {{"Space", 1, 1, fSpace}, -1},
    {{"IsNumeric", 1, 1, fIsNumeric}, -1}, {{"Odd", 1, 1, fOdd}, -1}, {{"IntToHex", 1, 2, fIntToHex}, -1},
    {{"UBound", 1, 2, fUBound}, -1}, {{"LBound", 1, 2, fLBound}, -1}, {{"High", 1, 1, fUBound}, 0},
    {{"Low", 1, 1, fLBound}, 0}, {{"VarIsEmpty", 1, 1, fVarIsEmpty}, -1}, {{"IsEmpty", 1, 1, fVarIsEmpty}, -1},
};

}  // namespace

// The index is built on the first call, with upper-case keys and a list of positions because names
// repeat. A name that exists only for another syntax gives -1, like an unknown one.
int TrovaFunzioneLibreria(const QString& nome, TSintassiScript sintassi) {
    static const QHash<QString, std::vector<int>> indice = [] {
        QHash<QString, std::vector<int>> h;
        for (int i = 0; i < static_cast<int>(std::size(Voci)); ++i) h[QString::fromLatin1(Voci[i].f.nome).toUpper()].push_back(i);
        return h;
    }();
    const auto it = indice.constFind(nome.toUpper());
    if (it == indice.constEnd()) return -1;
    for (int i : *it)
        if (Voci[i].sintassi < 0 || Voci[i].sintassi == static_cast<int>(sintassi)) return i;
    return -1;
}

// The index must come from TrovaFunzioneLibreria and must not be -1. The reference stays valid for
// the whole run, since the table is static.
const TFunzioneLibreria& FunzioneLibreria(int indice) { return Voci[indice].f; }
