// The automatic slips' formats, costs and draws: five-column and two-column
// slip formats (the length of each panel's column, 0 an empty panel) ordered
// by the sestine they hold, the base-and-variant split, and the slips drawn
// for one run. The format indexes and the logo of the automatic slips live
// for the program run.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Colonne.h"

class T_GestoreListaColonne;
class TGenColonneCasuali;
class TLogoProspetto;
class TPronosticoSuperStar;

namespace SchedineAutomatiche {
constexpr int FormatiCinque = 24;  // the five-column formats defined
constexpr int FormatiDue = 9;      // the two-column formats defined
constexpr int UltimoFormatoDue = 8;

// The length of panel p (0-based) of format f (1-based) of a slip of
// pannelli (5 or 2) columns; 0 for an empty panel or a format out of the table.
int LunghezzaPannello(int pannelli, int formato, int p);
// Every panel has the length of the first: the columns share one length.
bool FormatoUniforme(int pannelli, int formato);
// Sum of the panels' column costs times the SuperStar factor.
double CostoFormato(int pannelli, int formato, const TPronosticoSuperStar& superStar);
// The highest index the increase buttons reach.
inline int UltimoFormato(int pannelli) { return pannelli == 5 ? FormatiCinque : UltimoFormatoDue; }
}  // namespace SchedineAutomatiche

// The indexes of the normal slips, for the program run.
struct TFormatiSchedine {
    int NumeroPannelli = 5;
    int FormatoFisso = 4, FormatoMinimo = 1, FormatoMassimo = 8;
    int UltimoFormato() const { return SchedineAutomatiche::UltimoFormato(NumeroPannelli); }
    void Cinque() { NumeroPannelli = 5, FormatoFisso = 4, FormatoMinimo = 1, FormatoMassimo = 8; }
    void Due() { NumeroPannelli = 2, FormatoFisso = 1, FormatoMinimo = 1, FormatoMassimo = 4; }
};
TFormatiSchedine& FormatiSchedineAutomatiche();
// A zodiac logo with no sign chosen; takes the system's logo at every close.
TLogoProspetto& LogoSchedineAutomatiche();
// A zodiac logo whose sign is drawn at each print, as the shop windows start with.
TLogoProspetto LogoSegnoCasuale();

// The selected base counts B1..B5 and the smallest and largest selected.
struct TStatoBasi {
    int Min = 5, Max = 0;
    std::array<bool, 5> Sel{};
    static TStatoBasi Da(const std::array<bool, 5>& sel);
};
// The next selected base count after cursore (-1 at the start of a run),
// cyclically; 0 when none is selected.
int ProssimaBase(const std::array<bool, 5>& sel, int& cursore);

// One column of n + m distinct numbers in drawing order: the first n are the
// bases, the next m the variants. False when they cannot be drawn.
bool DividiBaseVariante(TGenColonneCasuali& g, int n, int m, TCombinazione& basi, TCombinazione& varianti);

// A format between minimo and massimo, drawn; a minimum above the maximum
// draws between the two all the same.
int FormatoCasuale(int minimo, int massimo);

// numSc slips of the fixed format, or each of a format drawn in the range:
// every slip takes exactly `pannelli` places in colonne (empty places all
// zero, after the slip's columns) and one entry in schedine. False, with
// nothing appended, when a column cannot be drawn.
bool GeneraSchedineNormali(TGenColonneCasuali& g, int pannelli, bool casuale, int fisso, int minimo, int massimo,
                           int numSc, T_GestoreListaColonne& colonne, std::vector<T5Colonne>& schedine);
// n columns of length l, sorted; false when they cannot be drawn.
bool GeneraColonne(TGenColonneCasuali& g, int l, int64_t n, T_GestoreListaColonne& colonne);

// The generator of one command, seeded once (later rounds continue the
// sequence), with the weights of the technique chosen: uniform, statistical
// or the picchetto np (0-based); with usaPro only the numbers of the current
// system's forecast. A picchetto that is not valid gets "Il picchetto
// selezionato non è valido." and null.
std::unique_ptr<TGenColonneCasuali> PreparaGeneratore(bool casuale, bool usaPro, int np, bool picchetto);

// Puts back the settings' slip type and columns per slip when it ends.
struct TRipristinoSchedina {
    int tipo = 5, cps = 5;
    TRipristinoSchedina();
    ~TRipristinoSchedina();
    TRipristinoSchedina(const TRipristinoSchedina&) = delete;
    TRipristinoSchedina& operator=(const TRipristinoSchedina&) = delete;
};
