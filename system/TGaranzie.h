// The guarantees of a system: for every combination the draw could make with
// the forecast (with 0 to 3 drawn numbers outside it) or for every column of a
// comparison file, how many examined columns hit L, L - 1, L - 2, L - 3
// numbers, tabulated by outcome. The system owns one TGaranzie. The examined
// columns are a view (the system's own columns, or its ColonneMatrice filled
// from a file): nothing here owns or copies them. CalcolaGaranzie returns
// false, with the lists emptied, on a load failure, a length mismatch or a
// cancel.
#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Colonne.h"
#include "core/TCombinazione.h"
#include "system/T_Vincita.h"

class T_GestoreListaColonne;
class TProgresso;

struct TOpzioniGaranzie {
    int Lunghezza = 6;  // L, the column length of the system
    // Examined columns: the system's own (in memory) or a column file.
    bool InMemoria = true;
    const T_GestoreListaColonne* ColonneSistema = nullptr;
    QString FileEsaminate;
    // Compared combinations: from a column file, or generated from the forecast.
    bool ConfrontoDaFile = false;
    QString FileConfronto;
    TCombinazione Pronostico;
    std::array<bool, 4> Errori{true, false, false, false};  // 0, 1, 2, 3 errors on the forecast
    // The column test of the conditions, already prepared; empty: no conditions.
    std::function<bool(const T_Colonna&)> TestColonna;
};

class TGaranzie {
public:
    static constexpr int MinEstratti = 3, MaxEstratti = 8;

    // One list per count of drawn numbers in the forecast, 3 to 8, in
    // increasing order of (count for L, L - 1, L - 2, L - 3).
    std::array<std::vector<T_Vincita>, 6> ListeVincite;
    int32_t EstrattiGaranzie = 0;
    int64_t TotaleGaranzie = 0;
    int64_t ConfrontiGaranzie = 0;
    int64_t CombinazioniConsegnate = 0;  // handed to the comparison, for the bar
    int Lunghezza = 6;                    // L of the last computation
    // The examined columns while a computation runs; null otherwise.
    const T_GestoreListaColonne* ColonneEsaminate = nullptr;

    std::vector<T_Vincita>& Lista(int k) { return ListeVincite[size_t(k - MinEstratti)]; }
    const std::vector<T_Vincita>& Lista(int k) const { return ListeVincite[size_t(k - MinEstratti)]; }
    void Azzera();

    // ColonneMatrice is the system's list that receives examined columns read
    // from a file; it is emptied at the end. Options are read, never kept.
    bool CalcolaGaranzie(const TOpzioniGaranzie& opzioni, T_GestoreListaColonne& ColonneMatrice,
                         TProgresso* progresso);
};

// Texts of the table of guarantees.
inline constexpr const char* MessaggioFileNonCaricato = "Impossibile caricare il file";
inline constexpr const char* MessaggioFormatoIncompatibile =
    "Il formato delle combinazioni da confrontare è incompatibile";
QString StatoCalcoloGaranzie(int errori);  // "Calcolo Percentuali ... pronostico"

// "000.000" with the program's decimal separator, leading zeros before the
// units digit turned into blanks: 5.5 -> "  5,500".
QString TestoPercentuale(double percento);

using TRigaGaranzie = std::array<QString, 5>;
QString IntestazioneGaranzie(int colonna, int L);
// The rows under the header for the outcomes of one list (already divided by
// the comparisons): the outcomes or their groups, the separators, one empty
// row and the overall total.
std::vector<TRigaGaranzie> RigheGaranzie(const std::vector<T_Vincita>& lista, int L, bool raggruppa);
