/*
 * Colours a script one line at a time, by a hand-written scan from left to right that consumes a
 * whole comment, text, number or word at each step. ImpostaSintassi picks the keyword set and the
 * flags that highlightBlock tests. The only thing passed from one line to the next is the block
 * state, which says whether a block comment is still open and of which kind.
 */
#include "core/windows/TEvidenziatoreScript.h"

namespace {

// The three tables are in capitals because words are put in capitals before they are looked up; an
// entry in small letters would never match.
const char* const ParolePascal[] = {
    "AND", "ARRAY", "BEGIN", "CASE", "CONST", "DIV", "DO", "DOWNTO", "ELSE", "END", "FALSE", "FOR", "FUNCTION",
    "IF", "IN", "MOD", "NIL", "NOT", "OF", "OR", "PROCEDURE", "PROGRAM", "REPEAT", "SHL", "SHR", "THEN", "TO",
    "TRUE", "UNTIL", "VAR", "WHILE", "XOR", "EXIT", "BREAK", "CONTINUE", "RESULT", "INTEGER", "STRING", "BOOLEAN",
    "DOUBLE", "REAL", "BYTE", "VARIANT", "CHAR",
};
const char* const ParoleBasic[] = {
    "AND", "AS", "BYREF", "BYVAL", "CALL", "CASE", "CONST", "DIM", "DO", "EACH", "ELSE", "ELSEIF", "EMPTY", "END",
    "ENDIF", "EXIT", "FALSE", "FOR", "FUNCTION", "IF", "IS", "LOOP", "MOD", "NEXT", "NOT", "NOTHING", "NULL", "OR",
    "RETURN", "SELECT", "SET", "STEP", "SUB", "THEN", "TO", "TRUE", "UNTIL", "WEND", "WHILE", "XOR",
};
const char* const ParoleJScript[] = {
    "BREAK", "CASE", "CONTINUE", "DEFAULT", "DO", "ELSE", "FALSE", "FOR", "FUNCTION", "IF", "NEW", "NULL",
    "RETURN", "SWITCH", "TRUE", "TYPEOF", "UNDEFINED", "VAR", "WHILE",
};

template <size_t N>
QSet<QString> Insieme(const char* const (&p)[N]) {
    QSet<QString> s;
    for (const char* x : p) s.insert(QString::fromLatin1(x));
    return s;
}

}  // namespace

TEvidenziatoreScript::TEvidenziatoreScript(const QString& sintassi, QTextDocument* documento)
    : QSyntaxHighlighter(documento) {
    ImpostaSintassi(sintassi);
    formatoParola.setForeground(QColor(0, 0, 128));
    formatoParola.setFontWeight(QFont::Bold);
    formatoNumero.setForeground(QColor(0, 128, 128));
    formatoTesto.setForeground(QColor(160, 0, 0));
    formatoCommento.setForeground(QColor(110, 110, 110));
    formatoCommento.setFontItalic(true);
}

// A name that is neither Pascal nor JScript, whatever it says, selects Basic. The document is
// highlighted again last, because that run reads the flags and the keyword set at once.
void TEvidenziatoreScript::ImpostaSintassi(const QString& sintassi) {
    pascal = sintassi.compare(u"PascalScript", Qt::CaseInsensitive) == 0;
    js = sintassi.compare(u"JScript", Qt::CaseInsensitive) == 0;
    basic = !pascal && !js;
    sintassi_ = pascal ? QStringLiteral("PascalScript") : js ? QStringLiteral("JScript") : QStringLiteral("BasicScript");
    parole = pascal ? Insieme(ParolePascal) : js ? Insieme(ParoleJScript) : Insieme(ParoleBasic);
    rehighlight();
}

void TEvidenziatoreScript::highlightBlock(const QString& t) {
    const qsizetype n = t.size();
    qsizetype i = 0;
    // The line before the first one reports -1, which counts as no open comment.
    int stato = previousBlockState() < 0 ? Normale : previousBlockState();
    // Colours up to and including the closing mark and moves i past it. Without a closing mark it
    // takes the rest of the line and returns false, so stato stays as it was and the next line
    // goes on inside the comment.
    auto chiudi = [&](const QString& fine) {   // inside a block comment from i
        const qsizetype k = t.indexOf(fine, i);
        if (k < 0) {
            setFormat(static_cast<int>(i), static_cast<int>(n - i), formatoCommento);
            i = n;
            return false;
        }
        setFormat(static_cast<int>(i), static_cast<int>(k + fine.size() - i), formatoCommento);
        i = k + fine.size();
        return true;
    };
    if (stato == GraffaPascal && chiudi(QStringLiteral("}"))) stato = Normale;
    else if (stato == ParentesiPascal && chiudi(QStringLiteral("*)"))) stato = Normale;
    else if (stato == CommentoC && chiudi(QStringLiteral("*/"))) stato = Normale;
    while (i < n) {
        const QChar c = t[i];
        const QChar d = i + 1 < n ? t[i + 1] : QChar();
        // A line comment ends the scan with stato at Normale, so it does not reach the next line.
        if ((!basic && c == u'/' && d == u'/') || (basic && c == u'\'')) {
            setFormat(static_cast<int>(i), static_cast<int>(n - i), formatoCommento);
            break;
        }
        if ((pascal && (c == u'{' || (c == u'(' && d == u'*'))) || (js && c == u'/' && d == u'*')) {
            const int nuovo = c == u'{' ? GraffaPascal : c == u'(' ? ParentesiPascal : CommentoC;
            const qsizetype inizio = i;
            i += nuovo == GraffaPascal ? 1 : 2;
            const QString fine = nuovo == GraffaPascal ? QStringLiteral("}") : nuovo == ParentesiPascal ? QStringLiteral("*)") : QStringLiteral("*/");
            // The closing mark is searched for after the whole opening one, so the two cannot
            // share a character: in "(*)" the search starts at position 2 and the comment stays
            // open. The colour still starts at inizio.
            const qsizetype dopo = i;
            i = inizio;
            const qsizetype k = t.indexOf(fine, dopo);
            if (k < 0) {
                setFormat(static_cast<int>(i), static_cast<int>(n - i), formatoCommento);
                stato = nuovo;
                i = n;
                break;
            }
            setFormat(static_cast<int>(i), static_cast<int>(k + fine.size() - i), formatoCommento);
            i = k + fine.size();
            continue;
        }
        // The quote that opens the text must also close it. An unclosed text stops at the end of
        // the line and sets no state. Comment marks inside a text are skipped with it.
        if (c == u'"' || (c == u'\'' && !basic)) {
            qsizetype k = i + 1;
            while (k < n && t[k] != c) k += (js && t[k] == u'\\') ? 2 : 1;
            // A JScript backslash skips two characters and can carry k past the end. For a line of
            // 3 characters, a quote, an a and a backslash, k reaches 4 and is brought back to 3.
            k = std::min(k + 1, n);
            setFormat(static_cast<int>(i), static_cast<int>(k - i), formatoTesto);
            i = k;
            continue;
        }
        // Letters and points are taken along, so "1E5" and "0xFF" are each one number. Digits
        // inside a name, as in "x1", do not get here because the word branch has consumed them.
        if (c.isDigit()) {
            qsizetype k = i;
            while (k < n && (t[k].isLetterOrNumber() || t[k] == u'.')) ++k;
            setFormat(static_cast<int>(i), static_cast<int>(k - i), formatoNumero);
            i = k;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            qsizetype k = i;
            while (k < n && (t[k].isLetterOrNumber() || t[k] == u'_')) ++k;
            const QString parola = t.mid(i, k - i).toUpper();
            // Tested on the whole word, so REMOVE does not start a comment.
            if (basic && parola == u"REM") {
                setFormat(static_cast<int>(i), static_cast<int>(n - i), formatoCommento);
                break;
            }
            if (parole.contains(parola)) setFormat(static_cast<int>(i), static_cast<int>(k - i), formatoParola);
            i = k;
            continue;
        }
        ++i;
    }
    // Must run on every path, which is why the scan leaves with break and not return. When the
    // value differs from the line's former one, Qt highlights the following line too.
    setCurrentBlockState(stato);
}
