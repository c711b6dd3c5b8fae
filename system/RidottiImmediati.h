// Ready-made reduced systems: the filter of the systems listed, the rows of
// the list built from the matrices, and the reduced-system file (".Rid").
// The filter and the chosen list indexes live for the program run.
#pragma once
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "core/TCombinazione.h"
#include "core/TPronosticoSuperStar.h"

class TGestoreListaMatrici;

// [0] any count of fixed numbers, [1..5] exactly 0..4, [6] "Ortogonale",
// [7] "Ridotto", [8..11] guarantee "Due" .. "Cinque".
using TFiltroRidotti = std::array<bool, 12>;
TFiltroRidotti FiltroRidottiPredefinito();
TFiltroRidotti& FiltroRidotti();
std::array<int, 2>& IndiceRidotto();  // the chosen entry of page 1 and of page 2

bool FiltroValido(const TFiltroRidotti& filtro, int F, int G, int E);

// The prize category name of a guarantee ("Tre" ... "Sei", "Cinque+"), else its number.
QString NomeCategoriaRidotto(int g);

struct TRigaRidotto {
    int N = 0, F = 0, G = 0, V = 0, E = 0, L = 0;
    int64_t Colonne = 0;
    double Costo = 0;
    int NumeroSistema = 0;  // the list index
    QString Tipo() const;      // "Ortog." or "Ridotto"
    QString Garanzia() const;  // "Tre", "2 Quattro", "1*(N-2)", ...
    QString Formato() const;   // "Sestine", "Settine", "Ottine"
};

// Page 1: the entries passing the filter; page 2: those of fisse fixed and
// numeri numbers. Entries whose file holds no column are left out.
std::vector<TRigaRidotto> RigheRidotti(const TGestoreListaMatrici& lista, int pagina, const TFiltroRidotti& filtro,
                                       int fisse, int numeri, const TPronosticoSuperStar& superStar);

// The description of entry i of the list: the text beside its matrix file,
// else "default.txt" of the folder (empty when neither reads); for a matrix
// file that holds no column, the lines saying it was not imported.
QString DescrizioneRidotto(const TGestoreListaMatrici& lista, int i);
// Whether the matrix file of entry i holds a column.
bool MatriceConColonne(const TGestoreListaMatrici& lista, int i);

struct TDatiRidotto {
    static constexpr int Versione = 815;
    int32_t Pagina = 1;
    QString Voce;  // the chosen entry's name
    TCombinazione Numeri1, Numeri2, Fisse2;
    TPronosticoSuperStar SuperStar;
    QString Nome;  // "Nome del sistema", at most 50
    int32_t Quote = 1;
    bool CedolaPerQuota = true;
    bool StampaConcorso = true;
};

enum class TEsitoRidotto { Letto, Vecchio, Illeggibile };
// Written whole in one step; false on failure.
bool SalvaRidotto(const QString& nomeFile, const TDatiRidotto& d);
// Read whole before d changes: an old (below 600), cut or damaged file leaves d untouched.
TEsitoRidotto CaricaRidotto(const QString& nomeFile, TDatiRidotto& d, int32_t* versione = nullptr);

class T_Sistema;
class T_GestoreListaColonne;
class TListaSoci_Common;

// What the prospect and the check of a ready-made system replace in the
// current system for their run: options, source, fixed numbers, forecast,
// file name, participants, SuperStar forecast, the developed columns and
// their length, and the state flags. All of it is put back when the guard
// ends, whatever way the run ended; the columns are moved aside, not copied.
class TSistemaMessoDaParte {
public:
    explicit TSistemaMessoDaParte(T_Sistema& s);
    ~TSistemaMessoDaParte();
    TSistemaMessoDaParte(const TSistemaMessoDaParte&) = delete;
    TSistemaMessoDaParte& operator=(const TSistemaMessoDaParte&) = delete;

private:
    struct TDati;
    T_Sistema& s_;
    std::unique_ptr<TDati> d_;
};

// A private system with private managers (links, conditions with their 26
// conditions and presets, superlinks, picchetti) installed in place of the
// current ones for as long as the guard lives; then the private ones are
// freed and the set-aside system and managers put back.
class TSistemaPrivatoInstallato {
public:
    TSistemaPrivatoInstallato();
    ~TSistemaPrivatoInstallato();
    TSistemaPrivatoInstallato(const TSistemaPrivatoInstallato&) = delete;
    TSistemaPrivatoInstallato& operator=(const TSistemaPrivatoInstallato&) = delete;
    T_Sistema& Sistema() { return *privato_; }

private:
    struct TGestori;
    T_Sistema* messo_;
    std::unique_ptr<T_Sistema> privato_;
    std::unique_ptr<TGestori> gestori_;
};
