/*
 * Splits script source in three syntaxes (Pascal, Basic, JScript) into one flat token list. A
 * single cursor moves forward over the text: each round skips blanks and comments, notes the
 * position, then picks a reader for a name, number, text or symbol from the first character. Line
 * ends become tokens in Basic and are plain blanks in the other two. Failures are not thrown: they
 * come back as an error token carrying the message and position, which ends the list in place of
 * the normal end token.
 */
#include "platform/script/LessicoScript.h"

#include <QHash>

namespace {

struct TParola { const char* testo; TCod cod; };

// Keys must be in capitals in all three tables, because the lexer looks up the capitalised form of
// each name. Case is therefore ignored for JScript keywords too.
const TParola ParolePascal[] = {
    {"AND", TCod::kAnd}, {"ARRAY", TCod::kArray}, {"BEGIN", TCod::kBegin}, {"CASE", TCod::kCase},
    {"CONST", TCod::kConst}, {"DIV", TCod::kDiv}, {"DO", TCod::kDo}, {"DOWNTO", TCod::kDownto},
    {"ELSE", TCod::kElse}, {"END", TCod::kEnd}, {"FALSE", TCod::kFalse}, {"FOR", TCod::kFor},
    {"FORWARD", TCod::kForward}, {"FUNCTION", TCod::kFunction}, {"IF", TCod::kIf}, {"IN", TCod::kIn},
    {"MOD", TCod::kMod}, {"NIL", TCod::kNil}, {"NOT", TCod::kNot}, {"OF", TCod::kOf}, {"OR", TCod::kOr},
    {"OTHERWISE", TCod::kOtherwise}, {"PROCEDURE", TCod::kProcedure}, {"PROGRAM", TCod::kProgram},
    {"REPEAT", TCod::kRepeat}, {"SHL", TCod::kShl}, {"SHR", TCod::kShr}, {"THEN", TCod::kThen},
    {"TO", TCod::kTo}, {"TRUE", TCod::kTrue}, {"UNTIL", TCod::kUntil}, {"USES", TCod::kUses},
    {"VAR", TCod::kVar}, {"WHILE", TCod::kWhile}, {"XOR", TCod::kXor},
};

const TParola ParoleBasic[] = {
    {"AND", TCod::kAnd}, {"AS", TCod::kAs}, {"BYREF", TCod::kByRef}, {"BYVAL", TCod::kByVal},
    {"CALL", TCod::kCall}, {"CASE", TCod::kCase}, {"CONST", TCod::kConst}, {"DIM", TCod::kDim},
    {"DO", TCod::kDo}, {"ELSE", TCod::kElse}, {"ELSEIF", TCod::kElseIf}, {"EMPTY", TCod::kEmpty},
    {"END", TCod::kEnd}, {"ENDIF", TCod::kEndIf}, {"EXIT", TCod::kExit}, {"FALSE", TCod::kFalse},
    {"FOR", TCod::kFor}, {"FUNCTION", TCod::kFunction}, {"IF", TCod::kIf}, {"IS", TCod::kIs},
    {"LOOP", TCod::kLoop}, {"MOD", TCod::kMod}, {"NEXT", TCod::kNext}, {"NOT", TCod::kNot},
    {"NOTHING", TCod::kNil}, {"NULL", TCod::kNull}, {"OR", TCod::kOr}, {"REM", TCod::kRem},
    {"RETURN", TCod::kReturn}, {"SELECT", TCod::kSelect}, {"SET", TCod::kSet}, {"STEP", TCod::kStep},
    {"SUB", TCod::kSub}, {"THEN", TCod::kThen}, {"TO", TCod::kTo}, {"TRUE", TCod::kTrue},
    {"UNTIL", TCod::kUntil}, {"WEND", TCod::kWend}, {"WHILE", TCod::kWhile}, {"XOR", TCod::kXor},
};

// UNDEFINED yields the same code as EMPTY in Basic, just as NOTHING there shares its code with NIL
// in Pascal.
const TParola ParoleJScript[] = {
    {"BREAK", TCod::kBreak}, {"CASE", TCod::kCase}, {"CONTINUE", TCod::kContinue},
    {"DEFAULT", TCod::kDefault}, {"DO", TCod::kDo}, {"ELSE", TCod::kElse}, {"FALSE", TCod::kFalse},
    {"FOR", TCod::kFor}, {"FUNCTION", TCod::kFunction}, {"IF", TCod::kIf}, {"NEW", TCod::kNew},
    {"NULL", TCod::kNull}, {"RETURN", TCod::kReturn}, {"SWITCH", TCod::kSwitch}, {"TRUE", TCod::kTrue},
    {"TYPEOF", TCod::kTypeof}, {"VAR", TCod::kVar}, {"WHILE", TCod::kWhile},
    {"UNDEFINED", TCod::kEmpty},
};

// Each table is built once, on first use, and lives until the program ends, so a lexer can hold
// the returned reference.
const QHash<QString, TCod>& Parole(TSintassiScript s) {
    static const auto costruisci = [](const TParola* p, size_t n) {
        QHash<QString, TCod> h;
        for (size_t k = 0; k < n; ++k) h.insert(QString::fromLatin1(p[k].testo), p[k].cod);
        return h;
    };
    static const QHash<QString, TCod> pascal = costruisci(ParolePascal, std::size(ParolePascal));
    static const QHash<QString, TCod> basic = costruisci(ParoleBasic, std::size(ParoleBasic));
    static const QHash<QString, TCod> js = costruisci(ParoleJScript, std::size(ParoleJScript));
    return s == TSintassiScript::Pascal ? pascal : s == TSintassiScript::Basic ? basic : js;
}

bool InizioNome(QChar c) { return c.isLetter() || c == u'_'; }
bool ParteNome(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Works for one pass only, as the cursor is not rewound. It keeps a reference to the source, so
// the string must outlive the object.
class TLessico {
public:
    TLessico(const QString& s, TSintassiScript sin) : src(s), sintassi(sin), parole(Parole(sin)) {}

    // The list holds exactly one Fine or Errore token, in last place, so it is not empty even for
    // empty source. Callers can rely on it as a stop mark.
    std::vector<TToken> Esegui() {
        std::vector<TToken> out;
        out.reserve(src.size() / 3 + 8);
        for (;;) {
            const qsizetype prima = p;
            TToken t = Prossimo();
            // Every token but the end consumes text; anything else would never stop.
            if (p == prima && t.tipo != TToken::Fine && t.tipo != TToken::Errore)
                t = Errore(QStringLiteral("Carattere non valido: '%1'").arg(C()), t.riga, t.colonna);
            // Read before the push below, which moves t away.
            const bool fine = t.tipo == TToken::Fine || t.tipo == TToken::Errore;
            // Basic: collapse runs of line ends, drop one at the very start.
            if (t.tipo == TToken::FineRiga && (out.empty() || out.back().tipo == TToken::FineRiga)) continue;
            out.push_back(std::move(t));
            if (fine) break;
        }
        return out;
    }

private:
    const QString& src;
    TSintassiScript sintassi;
    const QHash<QString, TCod>& parole;
    qsizetype p = 0;
    int riga = 1;
    // Offset in src of the current line's first character; columns are counted from it, starting
    // at 1.
    qsizetype inizioRiga = 0;

    // Reading past the end gives a null character, which belongs to no name, digit or symbol. That
    // lets the readers look ahead and loop without bounds checks; a null character inside the
    // source counts as the end as well.
    QChar C(qsizetype k = 0) const { return p + k < src.size() ? src[p + k] : QChar(); }
    int Colonna() const { return static_cast<int>(p - inizioRiga) + 1; }
    // Call it after stepping over the line end, not before, or the columns of the new line would
    // be one too high.
    void A_Capo() { ++riga; inizioRiga = p; }

    TToken Errore(const QString& msg, int r, int c) {
        TToken t; t.tipo = TToken::Errore; t.testo = msg; t.riga = r; t.colonna = c; return t;
    }

    // Skips blanks and comments; false with an error token on an unterminated comment.
    bool SaltaSpazi(TToken& errore) {
        // Loops because blanks and comments can follow each other in any order; every branch that
        // continues has moved the cursor.
        for (;;) {
            const QChar c = C();
            if (c.isNull()) return true;
            if (c == u'\n') {
                // Left unread, so that Prossimo can turn it into a FineRiga token.
                if (sintassi == TSintassiScript::Basic) return true;
                ++p; A_Capo(); continue;
            }
            // Line ends must be dealt with before this test: isSpace accepts them too and would
            // skip them without counting the line.
            if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\f' || c.isSpace()) { ++p; continue; }
            if (sintassi == TSintassiScript::Basic) {
                // Stops in front of the line end, so the statement before the comment is still
                // closed by its FineRiga.
                if (c == u'\'') { while (!C().isNull() && C() != u'\n') ++p; continue; }
                // "_" at the end of a line continues the statement on the next one.
                if (c == u'_' && !ParteNome(C(1))) {
                    // Only blanks may stand between the underscore and the line end. The line end
                    // is then swallowed without a token, but still counted so that later positions
                    // stay right.
                    qsizetype q = p + 1;
                    while (q < src.size() && (src[q] == u' ' || src[q] == u'\t' || src[q] == u'\r')) ++q;
                    if (q >= src.size() || src[q] == u'\n') {
                        p = q;
                        if (p < src.size()) { ++p; A_Capo(); }
                        continue;
                    }
                }
                return true;
            }
            if (c == u'/' && C(1) == u'/') { while (!C().isNull() && C() != u'\n') ++p; continue; }
            // Saved before skipping, so that the error for an unclosed comment points to where it
            // opens and not to the end of the source.
            const int r = riga, col = Colonna();
            if (sintassi == TSintassiScript::JScript && c == u'/' && C(1) == u'*') {
                p += 2;
                while (!(C() == u'*' && C(1) == u'/')) {
                    if (C().isNull()) { errore = Errore(QStringLiteral("Commento non chiuso"), r, col); return false; }
                    if (C() == u'\n') { ++p; A_Capo(); } else ++p;
                }
                p += 2;
                continue;
            }
            if (sintassi == TSintassiScript::Pascal && (c == u'{' || (c == u'(' && C(1) == u'*'))) {
                // Each opener is closed only by its own partner: a "}" inside "(* *)" is plain
                // comment text, and comments do not nest.
                const bool graffa = c == u'{';
                p += graffa ? 1 : 2;
                for (;;) {
                    if (C().isNull()) { errore = Errore(QStringLiteral("Commento non chiuso"), r, col); return false; }
                    if (graffa && C() == u'}') { ++p; break; }
                    if (!graffa && C() == u'*' && C(1) == u')') { p += 2; break; }
                    if (C() == u'\n') { ++p; A_Capo(); } else ++p;
                }
                continue;
            }
            return true;
        }
    }

    // Reads one token at the cursor. The order of the tests matters: names come before numbers,
    // and the prefixed hexadecimal forms and quotes before Simbolo, which takes what is left and
    // rejects what it does not know.
    TToken Prossimo() {
        TToken err;
        if (!SaltaSpazi(err)) return err;
        TToken t;
        t.riga = riga;
        t.colonna = Colonna();
        const QChar c = C();
        if (c.isNull()) { t.tipo = TToken::Fine; return t; }
        // Reached in Basic only; for the other syntaxes SaltaSpazi has already consumed the line
        // end.
        if (c == u'\n') { ++p; A_Capo(); t.tipo = TToken::FineRiga; return t; }
        if (InizioNome(c)) {
            const qsizetype i0 = p;
            while (ParteNome(C())) ++p;
            t.testo = src.mid(i0, p - i0);
            // Only the lookup key is capitalised; testo keeps the spelling of the source, for
            // keywords as well.
            const auto it = parole.constFind(t.testo.toUpper());
            if (it != parole.constEnd()) {
                t.tipo = TToken::Parola;
                t.cod = *it;
                // The rest of the line is dropped but not its end, so the nested call returns the
                // FineRiga.
                if (t.cod == TCod::kRem) {   // Basic REM comment
                    while (!C().isNull() && C() != u'\n') ++p;
                    return Prossimo();
                }
            } else {
                t.tipo = TToken::Identificatore;
            }
            return t;
        }
        // ".5" is a number in Basic and JScript; in Pascal the dot becomes a symbol of its own.
        if (c.isDigit() || (c == u'.' && C(1).isDigit() && sintassi != TSintassiScript::Pascal)) return Numero(t);
        if (sintassi == TSintassiScript::Pascal && c == u'$') return Esadecimale(t, 1);
        if (sintassi == TSintassiScript::Basic && c == u'&' && (C(1) == u'H' || C(1) == u'h')) return Esadecimale(t, 2);
        if ((c == u'"' && sintassi != TSintassiScript::Pascal) || (c == u'\'' && sintassi != TSintassiScript::Basic) ||
            (c == u'#' && sintassi == TSintassiScript::Pascal))
            return Testo(t);
        return Simbolo(t);
    }

    TToken Numero(TToken& t) {
        const qsizetype i0 = p;
        if (sintassi == TSintassiScript::JScript && C() == u'0' && (C(1) == u'x' || C(1) == u'X'))
            return Esadecimale(t, 2);
        bool reale = false;
        while (C().isDigit()) ++p;
        // "1..5" is a range in Pascal, not a real.
        if (C() == u'.' && C(1) != u'.' && C(1).isDigit()) { reale = true; ++p; while (C().isDigit()) ++p; }
        // The exponent counts only if a digit follows, after an optional sign. The two characters
        // skipped are "e" and either the sign or the first digit, so in "2e10" the loop picks up
        // just the 0.
        if ((C() == u'e' || C() == u'E') &&
            (C(1).isDigit() || ((C(1) == u'+' || C(1) == u'-') && C(2).isDigit()))) {
            reale = true;
            p += 2;
            while (C().isDigit()) ++p;
        }
        // "12abc" is an error and not a number followed by a name. A bare "1e" fails here too.
        if (InizioNome(C())) return Errore(QStringLiteral("Numero non valido"), t.riga, t.colonna);
        const QString testo = src.mid(i0, p - i0);
        bool ok = false;
        // Whole numbers too large for 64 bits fall through and become Reale: 9223372036854775808
        // is one above the limit.
        if (!reale) {
            t.intero = testo.toLongLong(&ok);
            if (ok) { t.tipo = TToken::Intero; return t; }
        }
        t.reale = testo.toDouble(&ok);
        if (!ok) return Errore(QStringLiteral("Numero non valido"), t.riga, t.colonna);
        t.tipo = TToken::Reale;
        return t;
    }

    // salto is the length of the prefix to skip: 1 for "$", 2 for "&H" and "0x".
    TToken Esadecimale(TToken& t, int salto) {
        p += salto;
        const qsizetype i0 = p;
        while (C().isDigit() || (C().toLower() >= u'a' && C().toLower() <= u'f')) ++p;
        bool ok = false;
        // Parsed unsigned so that all 64 bits can be written; the cast below then makes sixteen F
        // digits -1. A prefix without digits, or a value beyond 64 bits, leaves ok false.
        const qulonglong v = src.mid(i0, p - i0).toULongLong(&ok, 16);
        // Basic allows a closing "&", so "&HFF&" is 255 and leaves no operator behind.
        if (sintassi == TSintassiScript::Basic && C() == u'&') ++p;
        if (!ok || InizioNome(C())) return Errore(QStringLiteral("Numero non valido"), t.riga, t.colonna);
        t.tipo = TToken::Intero;
        t.intero = static_cast<int64_t>(v);
        return t;
    }

    // Collects the decoded value, without quotes. A literal cannot run across a line end, so a
    // forgotten quote is reported where the text begins.
    TToken Testo(TToken& t) {
        t.tipo = TToken::Testo;
        if (sintassi == TSintassiScript::Pascal) {
            // 'abc''d'#13#10'x': quoted runs and character codes joined.
            for (;;) {
                if (C() == u'\'') {
                    ++p;
                    for (;;) {
                        if (C().isNull() || C() == u'\n')
                            return Errore(QStringLiteral("Testo non chiuso"), t.riga, t.colonna);
                        if (C() == u'\'') {
                            // A doubled quote stands for one, so '''' is a text holding a single
                            // quote.
                            if (C(1) == u'\'') { t.testo += u'\''; p += 2; continue; }
                            ++p;
                            break;
                        }
                        t.testo += C();
                        ++p;
                    }
                } else if (C() == u'#') {
                    ++p;
                    const qsizetype i0 = p;
                    int base = 10;
                    if (C() == u'$') { base = 16; ++p; }
                    const qsizetype c0 = p;
                    while (C().isDigit() || (base == 16 && C().toLower() >= u'a' && C().toLower() <= u'f')) ++p;
                    bool ok = false;
                    const uint v = src.mid(c0, p - c0).toUInt(&ok, base);
                    // The code must fit one UTF-16 unit, hence the upper limit; "#" without digits
                    // is refused as well.
                    if (!ok || v > 0xFFFF || p == i0)
                        return Errore(QStringLiteral("Codice di carattere non valido"), t.riga, t.colonna);
                    t.testo += QChar(static_cast<char16_t>(v));
                } else {
                    // Any other character ends the literal, even a blank: 'a' 'b' makes two
                    // tokens, 'a'#13'b' one.
                    return t;
                }
            }
        }
        // In JScript either quote can open the text and the other kind is then ordinary content.
        const QChar chiusura = C();
        ++p;
        for (;;) {
            const QChar c = C();
            if (c.isNull() || c == u'\n') return Errore(QStringLiteral("Testo non chiuso"), t.riga, t.colonna);
            if (c == chiusura) {
                // Basic only: "" inside the text adds one quote and goes on.
                if (sintassi == TSintassiScript::Basic && C(1) == u'"') { t.testo += u'"'; p += 2; continue; }
                ++p;
                return t;
            }
            if (sintassi == TSintassiScript::JScript && c == u'\\') {
                const QChar e = C(1);
                p += 2;
                switch (e.unicode()) {
                case 'n': t.testo += u'\n'; break;
                case 't': t.testo += u'\t'; break;
                case 'r': t.testo += u'\r'; break;
                case '0': t.testo += QChar(0); break;
                default:
                    if (e.isNull() || e == u'\n') return Errore(QStringLiteral("Testo non chiuso"), t.riga, t.colonna);
                    t.testo += e;
                }
                continue;
            }
            t.testo += c;
            ++p;
        }
    }

    // Tries the longest symbol first: in JScript "===" before "==" before "=", otherwise the
    // shorter one would split it. Characters foreign to the current syntax break out of the switch
    // to the error at the end.
    TToken Simbolo(TToken& t) {
        t.tipo = TToken::Simbolo;
        const QChar c = C(), d = C(1), e = C(2);
        auto prendi = [&](int n, TCod cod) { p += n; t.cod = cod; return t; };
        const bool pas = sintassi == TSintassiScript::Pascal, bas = sintassi == TSintassiScript::Basic;
        const bool js = sintassi == TSintassiScript::JScript;
        switch (c.unicode()) {
        case '+':
            if (js && d == u'+') return prendi(2, TCod::PiuPiu);
            if (js && d == u'=') return prendi(2, TCod::PiuUguale);
            return prendi(1, TCod::PiuS);
        case '-':
            if (js && d == u'-') return prendi(2, TCod::MenoMeno);
            if (js && d == u'=') return prendi(2, TCod::MenoUguale);
            return prendi(1, TCod::MenoS);
        case '*':
            if (js && d == u'=') return prendi(2, TCod::PerUguale);
            return prendi(1, TCod::PerS);
        case '/':
            if (js && d == u'=') return prendi(2, TCod::DivisoUguale);
            return prendi(1, TCod::DivisoS);
        case '\\': if (bas) return prendi(1, TCod::BarraInversa); break;
        case '^': return prendi(1, bas ? TCod::Potenza : TCod::Circonflesso);
        case '&':
            if (bas) return prendi(1, TCod::ECommerciale);
            if (js && d == u'&') return prendi(2, TCod::AndCorto);
            if (js) return prendi(1, TCod::ECommerciale);
            break;
        case '|':
            if (js && d == u'|') return prendi(2, TCod::OrCorto);
            if (js) return prendi(1, TCod::BarraV);
            break;
        case '%':
            if (js && d == u'=') return prendi(2, TCod::PercUguale);
            if (js) return prendi(1, TCod::Percento);
            break;
        case '~': if (js) return prendi(1, TCod::Tilde); break;
        case '!':
            if (js && d == u'=' && e == u'=') return prendi(3, TCod::NonIdentico);
            if (js && d == u'=') return prendi(2, TCod::Diverso);
            if (js) return prendi(1, TCod::Esclamativo);
            break;
        // The same sign is an assignment in JScript but UgualeS in Pascal and Basic.
        case '=':
            if (js && d == u'=' && e == u'=') return prendi(3, TCod::Identico);
            if (js && d == u'=') return prendi(2, TCod::DoppioUguale);
            if (js) return prendi(1, TCod::Assegna);
            return prendi(1, TCod::UgualeS);
        case '<':
            if (!js && d == u'>') return prendi(2, TCod::Diverso);
            if (d == u'=') return prendi(2, TCod::MinoreUguale);
            if (js && d == u'<') return prendi(2, TCod::ShlS);
            return prendi(1, TCod::Minore);
        case '>':
            if (d == u'=') return prendi(2, TCod::MaggioreUguale);
            if (js && d == u'>' && e == u'>') return prendi(3, TCod::ShrS);
            if (js && d == u'>') return prendi(2, TCod::ShrS);
            return prendi(1, TCod::Maggiore);
        case ':':
            if (pas && d == u'=') return prendi(2, TCod::Assegna);
            return prendi(1, TCod::DuePunti);
        case '(': return prendi(1, TCod::ParAperta);
        case ')': return prendi(1, TCod::ParChiusa);
        case '[': if (!bas) return prendi(1, TCod::QuadraAperta); break;
        case ']': if (!bas) return prendi(1, TCod::QuadraChiusa); break;
        case '{': if (js) return prendi(1, TCod::GraffaAperta); break;
        case '}': if (js) return prendi(1, TCod::GraffaChiusa); break;
        case ',': return prendi(1, TCod::Virgola);
        case ';': return prendi(1, TCod::PuntoVirgola);
        case '.':
            // Numero leaves both dots unread, so "1..5" becomes 1, PuntoPunto and 5.
            if (pas && d == u'.') return prendi(2, TCod::PuntoPunto);
            return prendi(1, TCod::Punto);
        case '?': if (js) return prendi(1, TCod::Interrogativo); break;
        default: break;
        }
        return Errore(QStringLiteral("Carattere non valido: '%1'").arg(c), t.riga, t.colonna);
    }
};

}  // namespace

std::vector<TToken> DividiInToken(const QString& sorgente, TSintassiScript sintassi) {
    return TLessico(sorgente, sintassi).Esegui();
}
