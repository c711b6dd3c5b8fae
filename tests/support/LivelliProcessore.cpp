// Tells which vector levels of the hot paths run on this processor, held to
// the BRIVASTO_PROCESSORE ceiling, and which it lacks: printed once by each
// test run. Exits 1 when a path runs above the ceiling, 2 on a ceiling
// it does not know.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Processore.h"
#include "printing/TConteggioStorico.h"
#include "printing/TVincite.h"

namespace {

struct TVoce {
    const char* Nome;
    bool Qui;
    processore::Tetto Richiede;
};

std::string Elenco(const std::vector<std::string>& nomi) {
    std::string s;
    for (const std::string& n : nomi) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

// One line for a path; false when a level above the ceiling runs.
bool Riga(const char* cosa, const std::vector<TVoce>& voci) {
    std::vector<std::string> qui, mancano;
    bool oltre = false;
    for (const TVoce& v : voci) {
        (v.Qui ? qui : mancano).push_back(v.Nome);
        oltre = oltre || (v.Qui && v.Richiede > processore::TettoInUso());
    }
    std::printf("  %s: run natively here: %s; this processor lacks: %s\n", cosa, Elenco(qui).c_str(),
                Elenco(mancano).c_str());
    return !oltre;
}

}  // namespace

int main() {
    using processore::Tetto;
    if (const char* v = std::getenv("BRIVASTO_PROCESSORE"); v && !processore::TettoDa(v)) {
        std::printf("BRIVASTO_PROCESSORE=%s: not avx512, avx2 or semplice.\n", v);
        return 2;
    }
    const std::string tetto = processore::TettoImpostato();
    std::printf("Vector levels%s:\n",
                tetto.empty() ? "" : (" as on a lesser processor (BRIVASTO_PROCESSORE=" + tetto + ")").c_str());
    bool ok = true;
    const TConteggioStorico::Livello storico = TConteggioStorico::LivelloInUso();
    ok &= Riga("historical check", {{"VectorPopcount", storico >= TConteggioStorico::VettoriAvx512, Tetto::Avx512},
                                    {"HardwarePopcount", storico >= TConteggioStorico::Popcnt, Tetto::Avx2},
                                    {"PlainLoop", true, Tetto::Semplice}});
    const int larghezza = LarghezzaSpoglio();
    ok &= Riga("\"Spoglio\" widths", {{"8 at a time", larghezza >= 8, Tetto::Avx512},
                                      {"4 at a time", larghezza >= 4, Tetto::Avx2},
                                      {"1 at a time", true, Tetto::Semplice}});
    ok &= Riga("development by number", {{"512-bit", processore::Avx512Vl(), Tetto::Avx512},
                                         {"256-bit", processore::Avx2Bmi2(), Tetto::Avx2},
                                         {"plain", true, Tetto::Semplice}});
    if (!ok) std::printf("A path runs above the ceiling.\n");
    return ok ? 0 : 1;
}
