// After the first call, calling a script with scalar values allocates nothing.
#include "platform/script/TScript.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
std::atomic<bool> Conta{false};
std::atomic<long> Allocazioni{0};
}  // namespace

// AddressSanitizer brings its own operator new: the count, and so the case,
// is in the normal builds only (the sanitizer run checks the same calls for
// faults, not for allocations).
#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t n) {
    if (Conta.load(std::memory_order_relaxed)) Allocazioni.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(ScriptAllocazioni, UnaChiamataConValoriScalariNonAlloca) {
    struct Caso { const char* sintassi; const char* sorgente; };
    const Caso casi[] = {
        {"PascalScript", "function f(n: Integer): Integer;\nvar i: Integer; r: Double;\nbegin\n  Result := 0; r := 0;\n"
                         "  for i := 1 to n do begin Result := Result + colonna(i) mod 7; r := r + i / 2; end;\n"
                         "  if r > 1 then Result := Result + g(Result);\nend;\nfunction g(x: Integer): Integer;\nbegin\n"
                         "  Result := Abs(x) * 2;\nend;\nbegin end."},
        {"BasicScript", "Function f(n)\n  Dim i\n  For i = 1 To n\n    f = f + colonna(i) \\ 2\n  Next\n  If f > 3 And Not (f = 4) Then f = f + 1\nEnd Function"},
        {"JScript", "function f(n) { var s = 0; for (var i = 1; i <= n; i++) { if (i % 2 == 0) continue; s += colonna(i); } return s > 0 ? s : -1; }"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.sintassi);
        TScript s;
        s.ImpostaSintassi(c.sintassi);
        s.ImpostaLinee(QString::fromLatin1(c.sorgente).split(u'\n'));
        s.AggiungiFunzione("function colonna (ind:Integer):integer", [](const TValoreScript* a, int, TValoreScript& r, QString&) {
            r.ImpostaIntero(a[0].i * 3);
            return true;
        });
        ASSERT_TRUE(s.Compila()) << s.Errore().messaggio.toStdString();
        const int f = s.IndiceFunzione("f");
        const TValoreScript arg = TValoreScript::DaIntero(6);
        TValoreScript r;
        ASSERT_TRUE(s.Chiama(f, &arg, 1, r));   // the first call sets up globals and stack
        Allocazioni = 0;
        Conta = true;
        for (int k = 0; k < 100; ++k) s.Chiama(f, &arg, 1, r);
        Conta = false;
        EXPECT_EQ(Allocazioni.load(), 0);
        EXPECT_GT(r.i, 0);
    }
}
#endif
