// Tells which vector levels of the hot paths run here, which the
// BRIVASTO_PROCESSORE ceiling holds back and which this processor lacks:
// printed once by each test run. The ceiling and the processor's features are
// read here, the level each path runs is the program's own. Exits 1 when a
// path runs another level than its ceiling's table gives for this processor
// (above the ceiling, or below what it allows), 2 on a ceiling it does not
// know.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "printing/TConteggioStorico.h"
#include "printing/TVincite.h"
#include "LivelliAttesi.h"
#include "system/PercorsoPerNumero.h"

namespace {

using namespace livelli_attesi;

std::string Elenco(const std::vector<std::string>& nomi) {
    std::string s;
    for (const std::string& n : nomi) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

// One line for a path whose levels are `tabella`'s, running `qui` and the
// levels below it; false when that is not the level the table gives.
template <size_t N>
bool Riga(const char* cosa, const TRiga (&tabella)[N], Tetto tetto, int qui) {
    std::vector<std::string> corrono, trattenuti, mancano, lasciati;
    for (const TRiga& r : tabella) {
        if (r.Sotto != Tetto::Nessuno) continue;  // every level once
        const bool ammesso = [&] {
            for (const TRiga& t : tabella)
                if (t.Sotto == tetto && t.Livello == r.Livello) return true;
            return false;
        }();
        (r.Livello <= qui ? corrono : !ProcessoreHa(r.Serve) ? mancano : !ammesso ? trattenuti : lasciati)
                .push_back(r.Nome);
    }
    std::printf("  %s: run here: %s", cosa, Elenco(corrono).c_str());
    if (tetto != Tetto::Nessuno) std::printf("; held back by the ceiling: %s", Elenco(trattenuti).c_str());
    std::printf("; this processor lacks: %s", Elenco(mancano).c_str());
    if (!lasciati.empty()) std::printf("; allowed but not taken: %s", Elenco(lasciati).c_str());
    std::printf("\n");
    const TRiga& atteso = Atteso(tabella, tetto, tabella[0].Livello);
    if (qui == atteso.Livello) return true;
    std::printf("  %s runs %s where %s is expected %s.\n", cosa, Nome(tabella, qui), atteso.Nome,
                qui > atteso.Livello ? "(above the ceiling or the processor)" : "(below what is allowed here)");
    return false;
}

}  // namespace

int main() {
    const char* v = std::getenv("BRIVASTO_PROCESSORE");
    const std::optional<Tetto> tetto = v ? TettoDa(v) : Tetto::Nessuno;
    if (!tetto) {
        std::printf("BRIVASTO_PROCESSORE=%s: not avx512, avx2 or semplice.\n", v);
        return 2;
    }
    std::printf("Vector levels%s:\n", *tetto == Tetto::Nessuno
                                              ? ""
                                              : (std::string(" as on a lesser processor (BRIVASTO_PROCESSORE=") + v +
                                                 ")")
                                                        .c_str());
    bool ok = true;
    ok &= Riga("historical check", Storico, *tetto, int(TConteggioStorico::LivelloInUso()));
    ok &= Riga("\"Spoglio\" widths", Spoglio, *tetto, LarghezzaSpoglio());
    ok &= Riga("development by number", PerNumero, *tetto, per_numero::CamminoInUso());
    if (!ok) std::printf("A path runs another level than its ceiling allows on this processor.\n");
    return ok ? 0 : 1;
}
