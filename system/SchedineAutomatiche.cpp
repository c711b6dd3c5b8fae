/*
 * Turns format numbers into panel lengths and costs, and draws the columns of the automatic slips.
 * The two tables are read through LunghezzaPannello, which the uniformity test, the cost and the
 * slip draw share, so a zero length means an empty panel in all three. A run takes its generator
 * from PreparaGeneratore and passes it to the draw functions, which stop at the first failed draw.
 * The chosen formats and the logo are function-local statics, so callers share one copy of each.
 */
#include "system/SchedineAutomatiche.h"

#include <algorithm>

#include "core/CostoColonna.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TConfigurazione.h"
#include "core/TGestorePicchetti.h"
#include "core/TPicchetto.h"
#include "core/TLogoProspetto.h"
#include "core/TPronosticoSuperStar.h"
#include "core/T_GestoreListaColonne.h"
#include "system/GeneratoreCasuale.h"
#include "system/TGenColonneCasuali.h"
#include "system/T_Sistema.h"

namespace {
using F5 = std::array<uint8_t, 5>;
// Format f is row f - 1 and the places a row leaves out are zero-filled: format 7 is {7, 6, 0, 0,
// 0}, two filled panels and three empty ones. Inserting a row renumbers the formats after it.
const F5 Cinque[SchedineAutomatiche::FormatiCinque] = {
    {6}, {6, 6}, {6, 6, 6}, {6, 6, 6, 6}, {6, 6, 6, 6, 6},
    {7}, {7, 6}, {7, 6, 6}, {7, 6, 6, 6}, {7, 6, 6, 6, 6},
    {7, 7}, {7, 7, 6}, {7, 7, 6, 6}, {7, 7, 6, 6, 6}, {7, 7, 7},
    {7, 7, 7, 6}, {7, 7, 7, 6, 6}, {7, 7, 7, 7}, {7, 7, 7, 7, 6}, {7, 7, 7, 7, 7},
    {8, 7, 6}, {8, 7, 6, 6}, {8, 7, 6, 6, 6}, {8, 7, 7},
};
const std::array<uint8_t, 2> Due[SchedineAutomatiche::FormatiDue] = {
    {6}, {6, 6}, {7}, {7, 6}, {7, 7}, {8}, {8, 6}, {8, 7}, {8, 8},
};

// Numeri is read from index 1 and the column is written from 0. A shorter combination leaves
// trailing zeros; numbers past the eighth are dropped.
T_Colonna InColonna(const TCombinazione& c) {
    T_Colonna col{};
    for (int i = 0; i < std::min<int>(c.NumElementi, 8); ++i) col[size_t(i)] = uint8_t(c.Numeri[i + 1]);
    return col;
}
}  // namespace

namespace SchedineAutomatiche {
int LunghezzaPannello(int pannelli, int formato, int p) {
    if (p < 0 || p >= pannelli || formato < 1) return 0;
    if (pannelli == 5) return formato <= FormatiCinque ? Cinque[formato - 1][size_t(p)] : 0;
    if (pannelli == 2) return formato <= FormatiDue ? Due[formato - 1][size_t(p)] : 0;
    return 0;
}

// An empty panel counts as a different length, so {6, 6} on five panels is not uniform; there only
// formats 5 and 20 are.
bool FormatoUniforme(int pannelli, int formato) {
    const int primo = LunghezzaPannello(pannelli, formato, 0);
    if (primo == 0) return false;
    for (int p = 1; p < pannelli; ++p)
        if (LunghezzaPannello(pannelli, formato, p) != primo) return false;
    return true;
}

double CostoFormato(int pannelli, int formato, const TPronosticoSuperStar& superStar) {
    double c = 0;
    for (int p = 0; p < pannelli; ++p)
        if (const int n = LunghezzaPannello(pannelli, formato, p); n > 0) c += CostoDiUnaColonna(n);
    return c * superStar.FattoreCosto();
}
}  // namespace SchedineAutomatiche

TFormatiSchedine& FormatiSchedineAutomatiche() {
    static TFormatiSchedine f;
    return f;
}

TLogoProspetto LogoSegnoCasuale() {
    TLogoProspetto l;
    l.SegnoScelto = 0;
    return l;
}

TLogoProspetto& LogoSchedineAutomatiche() {
    static TLogoProspetto logo = LogoSegnoCasuale();
    return logo;
}

// With nothing selected Min stays 5 and Max 0, so Min above Max marks an empty choice; B2 and B4
// give 2 and 4.
TStatoBasi TStatoBasi::Da(const std::array<bool, 5>& sel) {
    TStatoBasi s;
    s.Sel = sel;
    for (int i = 0; i < 5; ++i)
        if (sel[size_t(i)]) {
            s.Min = std::min(s.Min, i + 1);
            s.Max = std::max(s.Max, i + 1);
        }
    return s;
}

int ProssimaBase(const std::array<bool, 5>& sel, int& cursore) {
    // Once a base has been returned, the fifth step comes back to it, so a lone selected base
    // repeats. Adding 5 keeps the starting -1 in range: (-1 + 1 + 5) % 5 = 0.
    for (int passo = 1; passo <= 5; ++passo) {
        const int i = (cursore + passo + 5) % 5;
        if (sel[size_t(i)]) {
            cursore = i;
            return i + 1;
        }
    }
    return 0;
}

bool DividiBaseVariante(TGenColonneCasuali& g, int n, int m, TCombinazione& basi, TCombinazione& varianti) {
    TCombinazione tutte;
    // A single draw keeps the two groups disjoint. It must stay in drawing order: a sorted column
    // would give the lowest numbers to the bases.
    if (!g.ColonnaCasuale(n + m, tutte, false)) return false;
    std::vector<uint8_t> numeri;
    for (int x : tutte) numeri.push_back(uint8_t(x));
    basi.ImpostaDaByte(numeri.data(), n);
    varianti.ImpostaDaByte(numeri.data() + n, m);
    return true;
}

int FormatoCasuale(int minimo, int massimo) {
    if (minimo > massimo) std::swap(minimo, massimo);
    // The + 1 makes both ends reachable: 3 to 8 draws among six values.
    return minimo + CasualeSotto(massimo - minimo + 1);
}

bool GeneraSchedineNormali(TGenColonneCasuali& g, int pannelli, bool casuale, int fisso, int minimo, int massimo,
                           int numSc, T_GestoreListaColonne& colonne, std::vector<T5Colonne>& schedine) {
    // Slips wait here until all are drawn, so a failure leaves colonne and schedine untouched.
    std::vector<T5Colonne> nuove;
    for (int s = 0; s < numSc; ++s) {
        const int f = casuale ? FormatoCasuale(minimo, massimo) : fisso;
        T5Colonne slip{};
        int posto = 0;
        for (int p = 0; p < pannelli; ++p) {
            const int l = SchedineAutomatiche::LunghezzaPannello(pannelli, f, p);
            if (l == 0) continue;
            TCombinazione c;
            if (!g.ColonnaCasuale(l, c, true)) return false;
            // The fixed format keeps each column in its panel; a drawn one
            // puts its columns first and the empty places after.
            slip[size_t(casuale ? posto++ : p)] = InColonna(c);
        }
        nuove.push_back(slip);
    }
    for (const T5Colonne& slip : nuove) {
        // Empty panels are added too, which keeps each slip's columns at a fixed stride of
        // pannelli.
        for (int p = 0; p < pannelli; ++p) colonne.AggiungiColonna(slip[size_t(p)]);
        schedine.push_back(slip);
    }
    return true;
}

// Columns are appended as they are drawn, so after a false the earlier ones remain in colonne.
bool GeneraColonne(TGenColonneCasuali& g, int l, int64_t n, T_GestoreListaColonne& colonne) {
    for (int64_t i = 0; i < n; ++i) {
        TCombinazione c;
        if (!g.ColonnaCasuale(l, c, true)) return false;
        colonne.AggiungiColonna(InColonna(c));
    }
    return true;
}

std::unique_ptr<TGenColonneCasuali> PreparaGeneratore(bool casuale, bool usaPro, int np, bool picchetto) {
    if (picchetto) {
        const TPicchetto* p = GestorePicchetti ? GestorePicchetti->Picchetto(np) : nullptr;
        if (!p || !p->Valido()) {
            MostraMessaggio(QString::fromUtf8("Il picchetto selezionato non è valido."), mtInformazione, mbOK);
            return nullptr;
        }
    }
    auto g = std::make_unique<TGenColonneCasuali>();
    g->PreparaPesi(casuale, usaPro, np, picchetto, SistemaCorrente ? &SistemaCorrente->Pronostico : nullptr);
    return g;
}

TRipristinoSchedina::TRipristinoSchedina() {
    if (ConfigurazioneProgramma)
        tipo = ConfigurazioneProgramma->TipoSchedina, cps = ConfigurazioneProgramma->TaraturaSchedine.ColPerSched;
}

// Runs on every exit from the scope, early returns included.
TRipristinoSchedina::~TRipristinoSchedina() {
    if (ConfigurazioneProgramma)
        ConfigurazioneProgramma->TipoSchedina = tipo, ConfigurazioneProgramma->TaraturaSchedine.ColPerSched = cps;
}
