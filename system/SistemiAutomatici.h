// The automatic systems' engine: the matrix of a requested system and its
// cost, the candidates of a cost range, the random forecast, the receipt's
// texts, the 19 systems of the reduced-systems slip, and the systems
// memorised under a five-digit code (the code + ".cmb" and the code + ".str"
// in the automatic-systems folder). The logo of the automatic systems lives
// for the program run.
#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class T_GestoreListaColonne;
class TCombinazione;
class TGenColonneCasuali;
class TGestoreListaMatrici;
class TLogoProspetto;
class TPronosticoSuperStar;
struct TRichiestaStampa;

// A zodiac logo with no sign chosen; takes the system's logo at every close.
TLogoProspetto& LogoSistemiAutomatici();

// The matrix name of a reduced (E = 6) or orthogonal (E = g) system of n
// numbers, f fixed, guarantee g, columns of 6, one win.
QString NomeSistemaRichiesto(int n, int f, int g, bool ortogonale);

// The fixed-cost text of a reduced or orthogonal system: " Non disp." when
// its matrix is not in the folder, else "  € " + its columns' cost times the
// SuperStar factor. The column length is put back.
QString CostoSistema(const TGestoreListaMatrici& lista, int NumNum, int NumFisse, int Gar, bool ortogonale,
                     const TPronosticoSuperStar& superStar);
// "  € " + the cost of one column of n numbers times the SuperStar factor.
QString CostoIntegrale(int n, const TPronosticoSuperStar& superStar);

// One candidate system of the random-cost mode.
struct TSistCas {
    int NumNum = 0, NumFisse = 0, Garanzia = 0;
    double Costo = 0;  // without the SuperStar factor
    QString NomeSistema;
};

struct TFiltroCosto {
    double Minimo = 3, Massimo = 10;  // both inclusive
    bool Ortogonali = false;          // else reduced systems
    bool ConFisse = true;
    std::array<bool, 3> Garanzie{true, false, false};  // 3, 4, 5
};
// The matrices of the list that fit, by ascending cost (equal costs keep the
// list's order). Only the guarantees ticked are taken.
std::vector<TSistCas> CreaListaSistemiPerCosto(const TGestoreListaMatrici& lista, const TFiltroCosto& filtro);
// The candidates' positions a run of numSist systems prints when every one
// prints: k from 0 by candidates div numSist (at least 1), modulo candidates.
std::vector<int> PosizioniCandidati(int candidati, int numSist);

// numNum - numFisse rotating numbers, then numFisse fixed numbers drawn among
// those left, in one draw (each with its weight among the numbers left): the
// forecast is the fixed numbers followed by the rotating ones, unsorted.
// False, after the generator's message, when fewer numbers can be drawn.
bool GeneraPronosticoCasuale(TGenColonneCasuali& g, int numNum, int numFisse, TCombinazione& pronostico);

// The receipt of an automatic system. nome is the requested matrix name
// (ignored for an integral system); codice the memorised code, 0 for none.
struct TCedolaSistema {
    int NumNum = 0, NumFisse = 0, Gar = 0, NumSist = 1, Codice = 0;
    bool Integrale = false, StampaConcorso = true;
    int Concorso = 1;
    QString Nome;
};
// The receipt's numbers: "12 Numeri con 2 fisse", the fixed numbers (the
// first numFisse of numeri) in the first combination and the others in the
// second; without fixed numbers all of them in the first.
void ImpostaNumeriCedola(TRichiestaStampa& r, const TCombinazione& numeri, int numNum, int numFisse);
void ImpostaCedolaSistema(TRichiestaStampa& r, const TCombinazione& pronostico, const TCedolaSistema& c);

// One system of the reduced-systems slip.
struct TSchedaRidotto {
    int Numeri, Garanzia, Colonne;
};
const std::vector<TSchedaRidotto>& SistemiSchedeRidotti();  // the 19, in table order
// CostoDiUnaColonna(6 + ruotanti) x columns x the SuperStar factor.
double CostoSchedaRidotto(const TSchedaRidotto& s, int ruotanti, const TPronosticoSuperStar& superStar);
// From cursore (a row) forward to the next selected row, wrapping past the
// end; -1 when none is selected.
int ProssimoSistemaSelezionato(const std::vector<bool>& selezionate, int cursore);
// The system's numbers and, apart from them, the rotating ones, each sorted.
bool NumeriSchedaRidotto(TGenColonneCasuali& g, int numeri, int ruotanti, TCombinazione& sistema,
                         TCombinazione& ruotantiComb);

// Memorised systems.
// Exactly five digits.
bool CodiceSistemaValido(const QString& codice);
// Writes colonne and superStar under a new code drawn from 10000 to 99999 that
// names no file yet; 0, with nothing left behind, when either file is not
// written.
int MemorizzaSviluppo(const QString& cartella, const T_GestoreListaColonne& colonne,
                      const TPronosticoSuperStar& superStar);
// The memorised codes starting with prefisso (digits only), sorted.
QStringList SistemiMemorizzati(const QString& cartella, const QString& prefisso);
bool EsisteSistemaMemorizzato(const QString& cartella, const QString& codice);
// Deletes both files; false when the code is not a memorised system.
bool EliminaSistemaMemorizzato(const QString& cartella, const QString& codice);
