// Compile errors with their place, and run-time errors with their line.
#include "platform/script/TScript.h"

#include <gtest/gtest.h>

namespace {

// Drives TScript down its failure paths: sources that must be refused with an exact row and
// column, and sources that compile but must fail when called, with a row and a word of the
// message. Prepara sets the syntax, the source lines and three host functions, and leaves
// compiling to the test, so that a step limit or a cancel flag can be set in between. Each test
// then calls Compila, Chiama and, after a failure, mostly Errore. The last tests cover cancelling,
// calls made from C++, a redeclared parameter and two instances of one program.
TScript Prepara(const char* sintassi, const QString& sorgente) {
    TScript s;
    s.ImpostaSintassi(QString::fromLatin1(sintassi));
    // One list entry per source row: the rows expected below count from 1, so entry 0 is row 1.
    s.ImpostaLinee(sorgente.split(u'\n'));
    // Always gives 5; the cases use its signature. One or three arguments must be refused at
    // compile time, while the text "abc" for NumEstr passes the Basic compiler and fails only in
    // the call.
    s.AggiungiFunzione("Function estrazione (NumEstr, Pos : Integer) : Integer",
                       [](const TValoreScript*, int, TValoreScript& r, QString&) { r.ImpostaIntero(5); return true; });
    // A host function fails by returning false with the reason in e; the run-time table looks for
    // that reason in the script's own message, at the row of the call.
    s.AggiungiFunzione("Function guasta (N : Integer) : Integer", [](const TValoreScript*, int, TValoreScript&, QString& e) {
        e = QStringLiteral("archivio assente");
        return false;
    });
    // The return type is spelled out because the body only throws: it would be deduced as void,
    // while the other callbacks return bool. The exception must come back from Chiama as a script
    // error that holds its text.
    s.AggiungiFunzione("Function eccezione : Integer", [](const TValoreScript*, int, TValoreScript&, QString&) -> bool {
        throw std::runtime_error("boom");
    });
    return s;
}

struct CasoErrore {
    const char* sintassi;
    const char* sorgente;
    // Both count from 1. A missing operand is placed at the token found instead, so "1 +" followed
    // by "end" on row 4 gives 4, 1.
    int riga, colonna;
};

}  // namespace

TEST(ScriptErrori, ErroriDiCompilazioneConRigaEColonna) {
    // Where an error points depends on its kind: an unclosed string or comment at its opening
    // mark, a wrong argument count at the function's name, a constant passed to a var parameter at
    // the argument itself. In Basic, where the row ends the statement, "  return 1 +" has 12
    // characters and gives column 13, just past them.
    const CasoErrore casi[] = {
        {"PascalScript", "function f: Integer;\nbegin\n  Result := 1 +\nend;\nbegin end.", 4, 1},
        {"PascalScript", "function f: Integer;\nbegin\n  Result := pippo;\nend;\nbegin end.", 3, 13},
        {"PascalScript", "function f: Integer;\nbegin\n  x := 1;\nend;\nbegin end.", 3, 3},
        {"PascalScript", "function f: Integer;\nbegin\n  Result := estrazione(1);\nend;\nbegin end.", 3, 13},
        {"PascalScript", "function f: Integer;\nvar a: Intero;\nbegin\nend;\nbegin end.", 2, 8},
        {"PascalScript", "function f: Integer;\nbegin\n  Result := 'abc;\nend;", 3, 13},
        {"PascalScript", "function f: Integer;\nbegin\n  if 1 then Result := 2\n  Result := 3;\nend;", 4, 3},
        {"PascalScript", "function f: Integer;\nbegin\n  break;\nend;", 3, 3},
        {"PascalScript", "{ commento aperto\nbegin end.", 1, 1},
        {"PascalScript", "uses Classes;\nbegin end.", 1, 1},
        {"PascalScript", "procedure p(var a: Integer);\nbegin end;\nbegin\n  p(1);\nend.", 4, 5},
        {"PascalScript", "const K = 1;\nbegin\n  K := 2;\nend.", 3, 3},
        {"BasicScript", "Function f\n  return 1 +\nEnd Function", 2, 13},
        {"BasicScript", "Function f\n  If x Then\n    f = 1\nEnd Function", 4, 5},
        {"BasicScript", "Function f\n  f = nonesiste(2)\nEnd Function", 2, 7},
        {"BasicScript", "Function f\n  Dim a\n  a = 1 @ 2\nEnd Function", 3, 9},
        {"BasicScript", "Function f\n  For i = 1 To 3\n  Next j\nEnd Function", 3, 8},
        {"BasicScript", "Function f\n  f = estrazione(1, 2, 3)\nEnd Function", 2, 7},
        {"BasicScript", "Function f\n  f = \"aperto\nEnd Function", 2, 7},
        {"JScript", "function f() {\n  return 1 +;\n}", 2, 13},
        {"JScript", "function f() {\n  var x = 1\n  x = = 2;\n}", 3, 7},
        {"JScript", "function f() {\n  return y;\n}", 2, 10},
        {"JScript", "function f() {\n  return 1;\n", 3, 1},
        {"JScript", "function f() {\n  continue;\n}", 2, 3},
        {"JScript", "function f() { /* aperto\n}", 1, 16},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.sintassi) + ": " + c.sorgente);
        TScript s = Prepara(c.sintassi, QString::fromUtf8(c.sorgente));
        // EXPECT and not ASSERT, so one wrong case is reported and the loop still tries the
        // others.
        EXPECT_FALSE(s.Compila());
        EXPECT_FALSE(s.Errore().messaggio.isEmpty());
        EXPECT_EQ(s.Errore().riga, c.riga) << s.Errore().messaggio.toStdString();
        EXPECT_EQ(s.Errore().colonna, c.colonna) << s.Errore().messaggio.toStdString();
    }
}

TEST(ScriptErrori, ErroriDiEsecuzioneConLaLoroRiga) {
    struct Caso {
        const char* sintassi;
        const char* sorgente;
        // Row of the statement that was running; for endless recursion, the row of the call that
        // recurses.
        int riga;
        const char* parola;   // part of the message
    };
    // The bounds cases differ by syntax: Pascal 1..3 refuses 4, Basic Dim a(3) refuses 4, JScript
    // refuses -1 and a far too large index. The doubling string holds 2^20 characters after 20
    // turns, so its length limit has to act long before the step limit does.
    const Caso casi[] = {
        {"PascalScript", "function f: Integer;\nvar z: Integer;\nbegin\n  z := 0;\n  Result := 10 div z;\nend;\nbegin end.", 5, "zero"},
        {"PascalScript", "function f: Integer;\nvar a: array[1..3] of Integer;\nbegin\n  a[4] := 1;\nend;\nbegin end.", 4, "limiti"},
        {"PascalScript", "function f: Integer;\nbegin\n  Result := 0;\n  while true do Result := Result + 1;\nend;\nbegin end.", 4, "esaurito"},
        {"PascalScript", "function f: Integer;\nbegin\n  Result := f + 1;\nend;\nbegin end.", 3, "annidate"},
        {"PascalScript", "function f: Integer;\nbegin\n  Result := 1;\n  Result := guasta(Result);\nend;\nbegin end.", 4, "archivio assente"},
        {"PascalScript", "function f: Integer;\nbegin\n  Result := eccezione;\nend;\nbegin end.", 3, "boom"},
        {"BasicScript", "Function f\n  Dim z\n  z = 0\n  f = 7 Mod z\nEnd Function", 4, "zero"},
        {"BasicScript", "Function f\n  Dim a(3)\n  f = a(4)\nEnd Function", 3, "limiti"},
        {"BasicScript", "Function f\n  Do\n    f = 1\n  Loop\nEnd Function", 2, "esaurito"},
        {"BasicScript", "Function g(n)\n  g = g(n + 1)\nEnd Function\nFunction f\n  f = g(1)\nEnd Function", 2, "annidate"},
        {"BasicScript", "Function f\n  f = estrazione(\"abc\", 1)\nEnd Function", 2, "intero"},
        {"JScript", "function f() {\n  var z = 0;\n  return 5 / z;\n}", 3, "zero"},
        {"JScript", "function f() {\n  var a = [1, 2];\n  return a[-1];\n}", 3, "limiti"},
        {"JScript", "function f() {\n  for (;;) { }\n}", 2, "esaurito"},
        {"JScript", "function f() {\n  return f();\n}", 2, "annidate"},
        {"JScript", "function f() {\n  var s = 'x';\n  while (true) s = s + s;\n}", 3, "troppo lungo"},
        {"JScript", "function f() {\n  var a = [];\n  a[99999999] = 1;\n}", 3, "limiti"},
        {"BasicScript", "Function f\n  Dim a(9999, 9999)\nEnd Function", 2, "dimensioni"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.sintassi) + ": " + c.sorgente);
        TScript s = Prepara(c.sintassi, QString::fromUtf8(c.sorgente));
        // Ends the endless loops, which expect "esaurito". The recursive cases must reach the
        // nesting limit before this one, as they expect "annidate".
        s.ImpostaLimitePassi(200000);
        // A source that did not compile would make Chiama fail for another reason, so the test
        // stops here.
        ASSERT_TRUE(s.Compila()) << s.PosizioneErrore().toStdString() << " " << s.Errore().messaggio.toStdString();
        TValoreScript r;
        EXPECT_FALSE(s.Chiama("f", {}, r));
        EXPECT_EQ(s.Errore().riga, c.riga) << s.Errore().messaggio.toStdString();
        EXPECT_TRUE(s.Errore().messaggio.contains(QString::fromUtf8(c.parola), Qt::CaseInsensitive))
            << s.Errore().messaggio.toStdString();
        // The instance survives the error: the next call runs again from a clean stack.
        EXPECT_FALSE(s.Chiama("f", {}, r));
        // The same row proves that the second call got a fresh step budget: with a spent one, the
        // Pascal endless loop could stop at row 3, before reaching its loop on row 4.
        EXPECT_EQ(s.Errore().riga, c.riga);
    }
}

TEST(ScriptErrori, IlFlagDiAnnullamentoFermaUnCiclo) {
    TScript s = Prepara("PascalScript", "procedure p;\nbegin\n  repeat until false;\nend;\nbegin end.");
    // Already raised before the call, so no second thread is needed to see the loop stop.
    std::atomic<bool> annulla{true};
    // With 0 the step budget must not be what ends the loop, or the message would not be the
    // cancellation one.
    s.ImpostaLimitePassi(0);
    s.ImpostaAnnullamento(&annulla);
    ASSERT_TRUE(s.Compila());
    TValoreScript r;
    EXPECT_FALSE(s.Chiama("p", {}, r));
    EXPECT_EQ(s.Errore().riga, 3);
    EXPECT_TRUE(s.Errore().messaggio.contains("interrotta"));
}

TEST(ScriptErrori, ChiamateDalProgrammaControllate) {
    TScript s = Prepara("JScript", "function somma(a, b) { return a + b; }");
    TValoreScript r;
    EXPECT_FALSE(s.Chiama("somma", {}, r));   // not compiled
    ASSERT_TRUE(s.Compila());
    EXPECT_FALSE(s.Chiama("manca", {}, r));
    // Too few arguments are refused, not filled in with defaults.
    EXPECT_FALSE(s.Chiama("somma", {TValoreScript::DaIntero(1)}, r));
    // Names match without regard to case even in JScript, and an integer plus a real gives a real:
    // 1 + 0.5 = 1.5.
    ASSERT_TRUE(s.Chiama("SOMMA", {TValoreScript::DaIntero(1), TValoreScript::DaReale(0.5)}, r));
    EXPECT_EQ(r.tipo, TValoreScript::Reale);
    EXPECT_DOUBLE_EQ(r.r, 1.5);
    // With a text on one side, + joins: "a" and 2 give "a2".
    ASSERT_TRUE(s.Chiama("somma", {TValoreScript::DaTesto("a"), TValoreScript::DaIntero(2)}, r));
    EXPECT_EQ(r.InTesto(), "a2");
}

// Redeclaring a parameter with var must neither be an error nor clear its value: 4 comes in and 5
// goes out.
TEST(ScriptErrori, VarSulParametroInJScript) {
    TScript s = Prepara("JScript", "function f(a) { var a; a = a + 1; return a; }");
    ASSERT_TRUE(s.Compila()) << s.Errore().messaggio.toStdString();
    TValoreScript r;
    ASSERT_TRUE(s.Chiama("f", {TValoreScript::DaIntero(4)}, r));
    EXPECT_EQ(r.i, 5);
}

TEST(ScriptErrori, IstanzeSeparateSulloStessoProgramma) {
    TScript s = Prepara("BasicScript", "Dim n\nFunction conta\n  n = n + 1\n  conta = n\nEnd Function");
    ASSERT_TRUE(s.Compila());
    // Made after Compila and never compiled itself: it runs the program s has compiled.
    auto altra = s.NuovaIstanza();
    TValoreScript r;
    ASSERT_TRUE(s.Chiama("conta", {}, r));
    // n is never given a value, so an unset Basic variable has to count as 0; the two calls then
    // give 1 and 2.
    ASSERT_TRUE(s.Chiama("conta", {}, r));
    EXPECT_EQ(r.i, 2);
    // The index is looked up once by name, again without regard to case, and goes to the overload
    // that takes a pointer and a count.
    const int f = altra->IndiceFunzione("CONTA");
    ASSERT_TRUE(altra->Chiama(f, nullptr, 0, r));
    EXPECT_EQ(r.i, 1);   // its own globals
}
