// Scripts are user input: random and mangled texts must end in an error or a
// value, never in a crash or a hang. Bounded and seeded, so the run is short and
// the same every time.
#include "platform/script/TScript.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Feeds TScript with broken and extreme sources and accepts either outcome, an error or a value,
// as long as control comes back. The first test builds texts in three ways from Campioni and
// Parole and hands them to Prova, which compiles and, when that succeeds, calls every function
// under a step limit. The second builds its own scripts, to tell deep nesting, which must be
// refused, from long flat sums, which must work. Sintassi and Campioni run in parallel: the same
// index gives a syntax and its sample.
const char* const Sintassi[] = {"PascalScript", "BasicScript", "JScript"};

// Each sample declares f with one parameter and mixes loops, a multi-way branch, an array and
// recursion, so that a small edit can land in many kinds of statement.
const char* const Campioni[] = {
    "function f(n: Integer): Integer;\nvar a: array[0..3] of Integer; i: Integer;\nbegin\n  for i := 0 to 3 do a[i] := i;\n"
    "  case n of 1: Result := a[1]; 2..3: Result := f(n - 1) else Result := 0 end;\n  while n > 0 do begin n := n - 1; if n = 2 then break; end;\nend;\nbegin end.",
    "Function f(n)\n  Dim a(3), i\n  For i = 0 To 3 Step 1\n    a(i) = i & \"x\"\n  Next\n  Select Case n\n    Case 1, 2\n      f = f(n - 1)\n"
    "    Case Is > 5\n      f = 2\n  End Select\n  Do While n > 0: n = n - 1: Loop\n  If n Then f = 1 Else f = 0\nEnd Function",
    "function f(n) {\n  var a = [1, 2, 3], i;\n  for (i = 0; i < 3; i++) { if (i == n) continue; a[i] += i; }\n"
    "  switch (n) { case 1: return f(n - 1); default: break; }\n  do { n--; } while (n > 0);\n  return n ? a[0] : a.length;\n}",
};

// Words of all three syntaxes together, with lone quotes and comment openers that can swallow the
// rest of a text. E1 is the host function Prova registers, so some texts reach a real call.
const char* const Parole[] = {
    "begin", "end", "end.", "function", "procedure", "var", "if", "then", "else", "for", "to", "downto", "do",
    "while", "repeat", "until", "case", "of", "Function", "End", "Sub", "Dim", "Next", "Loop", "Select", "Case",
    "Is", "Exit", "return", "switch", "default", "break", "continue", "{", "}", "(", ")", "[", "]", ";", ":", ",",
    ".", "..", ":=", "=", "==", "+", "-", "*", "/", "div", "mod", "\\", "%", "&", "&&", "||", "and", "or", "not",
    "xor", "<", ">", "<=", ">=", "<>", "!=", "?", "'", "\"", "x", "y", "f", "a", "Result", "123", "4.5", "0",
    "'testo'", "\"testo\"", "\n", " ", "_\n", "(*", "*)", "/*", "*/", "//", "#13", "$FF", "&H1", "new Array(3)",
    "Inc(x)", "E1", "array", "Integer", "As", "ByRef", "++", "--", "+=",
};

// Compiles one text and runs whatever compiled; what it checks itself is only the shape of a
// compile error.
void Prova(const char* sintassi, const QString& testo) {
    TScript s;
    s.ImpostaSintassi(QString::fromLatin1(sintassi));
    s.ImpostaLinee(testo.split(u'\n'));
    s.AggiungiFunzione("Function E1 : Integer", [](const TValoreScript*, int, TValoreScript& r, QString&) {
        r.ImpostaIntero(1);
        return true;
    });
    // Mangling easily makes a loop endless, and over 9000 texts go through here, so each call gets
    // a small budget.
    s.ImpostaLimitePassi(20000);
    if (!s.Compila()) {
        EXPECT_FALSE(s.Errore().messaggio.isEmpty());
        // Even an empty text, if refused, has to be placed on a row of the source.
        EXPECT_GE(s.Errore().riga, 1);
        return;
    }
    // The compiled program lists its functions in the order of the indices Chiama takes.
    const auto programma = s.Programma();
    for (int f = 0; f < static_cast<int>(programma->funzioni.size()); ++f) {
        // As many arguments as the function declares, all 3, whatever types it wants. In the
        // untouched Pascal sample 3 falls in the range 2..3, so f(3) calls f(2), which calls f(1).
        std::vector<TValoreScript> args(programma->funzioni[f].numeroParametri, TValoreScript::DaIntero(3));
        TValoreScript r;
        // The result is not checked: a run-time error is as good an outcome as a value.
        s.Chiama(f, args.data(), static_cast<int>(args.size()), r);
    }
}

}  // namespace

TEST(ScriptFuzz, TestiCasualiEMutatiNonFannoDanni) {
    // The fixed seed makes a failing text come back on the next run; the distributions are left to
    // the standard library, so another library may draw other texts.
    std::mt19937 gen(20240107);
    for (int sint = 0; sint < 3; ++sint) {
        SCOPED_TRACE(Sintassi[sint]);
        const QString campione = QString::fromLatin1(Campioni[sint]);
        Prova(Sintassi[sint], campione);
        for (int giro = 0; giro < 3000; ++giro) {
            QString t;
            // Takes turns, so each syntax gets 1000 texts of each kind.
            const int tipo = giro % 3;
            if (tipo == 0) {   // token soup
                const int n = std::uniform_int_distribution<int>(1, 120)(gen);
                for (int k = 0; k < n; ++k) {
                    // The upper bound is included in the draw, hence the size minus one.
                    t += QString::fromLatin1(Parole[std::uniform_int_distribution<size_t>(0, std::size(Parole) - 1)(gen)]);
                    t += u' ';
                }
            } else if (tipo == 1) {   // a valid script, mangled
                // The sample may belong to another syntax than the one under test.
                t = QString::fromLatin1(Campioni[std::uniform_int_distribution<int>(0, 2)(gen)]);
                const int n = std::uniform_int_distribution<int>(1, 6)(gen);
                // Removals can empty the text, and then the range 0 to size - 1 would be invalid
                // for the distribution.
                for (int k = 0; k < n && !t.isEmpty(); ++k) {
                    const qsizetype p = std::uniform_int_distribution<qsizetype>(0, t.size() - 1)(gen);
                    // One of three edits: cut up to 8 characters, insert a word, or overwrite one
                    // character with a code from 1 to 127.
                    switch (std::uniform_int_distribution<int>(0, 2)(gen)) {
                    case 0: t.remove(p, std::uniform_int_distribution<int>(1, 8)(gen)); break;
                    case 1: t.insert(p, QString::fromLatin1(Parole[std::uniform_int_distribution<size_t>(0, std::size(Parole) - 1)(gen)])); break;
                    default: t[p] = QChar(static_cast<char16_t>(std::uniform_int_distribution<int>(1, 127)(gen)));
                    }
                }
            } else {   // any characters
                // Zero is allowed, so the empty text is tried too; the codes go up to 0x2FF,
                // beyond Latin-1.
                const int n = std::uniform_int_distribution<int>(0, 200)(gen);
                for (int k = 0; k < n; ++k)
                    t += QChar(static_cast<char16_t>(std::uniform_int_distribution<int>(1, 0x2FF)(gen)));
            }
            Prova(Sintassi[sint], t);
        }
    }
}

// Nesting this deep could exhaust the stack of a recursive compiler, so Compila has to return
// false instead of going down.
TEST(ScriptFuzz, AnnidamentiECateneEstremi) {
    const QString parentesi = QString(20000, u'(') + "1" + QString(20000, u')');
    const QString meno = QString(50000, u'-') + "1";
    // Twenty thousand ones joined by plus signs: long but not nested, so it has to compile and
    // give 20000.
    QStringList somma;
    for (int i = 0; i < 20000; ++i) somma << "1";
    struct Caso { const char* sintassi; QString testo; bool compila; };
    // A chain of else-if looks flat but is refused at 5000 links like any other deep nesting, in
    // all three syntaxes.
    const Caso casi[] = {
        {"PascalScript", "function f: Integer; begin Result := " + parentesi + "; end; begin end.", false},
        {"BasicScript", "Function f\n f = " + meno + "\nEnd Function", false},
        {"JScript", "function f() { return " + parentesi + "; }", false},
        {"PascalScript", "function f: Integer; begin " + QString("begin ").repeated(5000) + " end; begin end.", false},
        {"BasicScript", "Function f\n" + QString("If 1 Then\n").repeated(5000) + "End Function", false},
        {"JScript", "function f() { " + QString("if (1) ").repeated(5000) + "return 1; }", false},
        {"JScript", "function f() { return a" + QString("[0]").repeated(5000) + "; }", false},
        {"BasicScript", "Function f\nIf 0 Then\n" + QString("ElseIf 0 Then\n").repeated(5000) + "End If\nEnd Function", false},
        {"JScript", "function f() { if (0) {} " + QString("else if (0) {} ").repeated(5000) + "}", false},
        {"PascalScript", "function f: Integer; begin if 0 = 1 then " + QString("else if 0 = 1 then ").repeated(5000) + "; end; begin end.", false},
        {"BasicScript", "Function f\n f = " + somma.join('+') + "\nEnd Function", true},
        {"PascalScript", "function f: Integer; begin Result := " + somma.join(" + ") + "; end; begin end.", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.sintassi);
        TScript s;
        s.ImpostaSintassi(c.sintassi);
        s.ImpostaLinee(c.testo.split(u'\n'));
        EXPECT_EQ(s.Compila(), c.compila) << s.Errore().messaggio.toStdString();
        // Only the two long sums go on to be run.
        if (!c.compila) continue;
        TValoreScript r;
        ASSERT_TRUE(s.Chiama("f", {}, r));
        EXPECT_EQ(r.i, 20000);
    }
}
