// The slip print engine: the columns, number sets, texts and modes of one
// print run, and the driver that prints them on the official slips (one slip
// per page) or as a tabulate, on a TmmPrinter the caller hands in. It never
// creates a printer: the window (or a test) does, and shows the preview.
// Owns its columns and sets; borrows the logo, the calibration and the
// progress. A failing run shows its message and answers false.
#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "core/TCombinazione.h"
#include "core/TParserStampa.h"
#include "core/TPronosticoSuperStar.h"
#include "core/T_GestoreListaColonne.h"
#include "core/T_TaraturaStampante.h"

class TmmPrinter;
class TLogoProspetto;
class TProgresso;
class T_Sistema;
class T_TaraturaSchedine;
class TMarcaturaSchedina;
class TImpTabulato;

class TStampaSchedine {
public:
    static constexpr int NumeroComb = 20;

    TStampaSchedine();
    virtual ~TStampaSchedine();
    TStampaSchedine(const TStampaSchedine&) = delete;
    TStampaSchedine& operator=(const TStampaSchedine&) = delete;

    TParserStampa ParserStampa;
    T_GestoreListaColonne Colonne;
    int32_t MaxSchedine = 0;
    int32_t CurrTipo = 5;
    bool StampaCompleta = false;
    bool StampaDiTaratura = false;
    bool Stampato = false;
    // The last run was cancelled by the user (no page of it printed).
    bool StampaAnnullata = false;
    TPronosticoSuperStar LocalSuperStar;

    bool Metodi = false;
    bool CedolaPerProspetto = false;
    bool SchedineSingole = false;
    bool SchedineBV = false;
    bool SchedaRidotti = false;
    bool SistemiAutomatici = false;
    bool RidottiImmediati = false;
    int32_t NumeroScBV = 0;
    int32_t NumeroBasi = 0;
    double SchedaRidotti_Costo = 0;
    int32_t SchedaRidotti_Garanzia = 2;
    QString NomeDelSistema;
    QString Ced_NumerieFisse;
    QString Ced_Concorso;
    QString Ced_Garanzia;
    std::array<TCombinazione, NumeroComb + 1> Comb;  // 1..20; [0] unused
    int32_t NumeroDelSistema = 0;

    // What the window's controls and the calling windows give the driver.
    int32_t ColonnePerSchedina = 5;   // "Comb. per Sched."
    int32_t IndiceAbbonamento = 0;    // 0 none, 1..8 for "2".."15"
    bool StampaCedolina = false;      // "Stampa Cedolina" checked and offered
    bool PausaTraSchedine = false;    // "Pausa tra due Schedine"
    bool ScrittaGrande = false;       // the automatic slips' big text line
    int32_t Quote = 1;                // shares of a ready-made reduction
    bool CedolaPerCopia = false;      // one cedola per share
    TLogoProspetto* LogoDelSistema = nullptr;      // null: the current system's
    const T_TaraturaSchedine* Taratura = nullptr;  // null: the settings'
    TProgresso* Progresso = nullptr;
    // Between two slips with "Pausa tra due Schedine", with the document ended.
    std::function<void()> Pausa;

    // MaxSchedine from the columns and the columns per slip.
    void ContaSchedine();
    // The slips to print: all of them, or those of the text ("1,6,10-14");
    // a bad text is told to the user and gives false.
    bool PreparaSelezione(bool tutte, const QString& testo);
    // The cedola's texts and sets for the system.
    void ImpostaCedolaGenerale(const T_Sistema& sistema);

    // SuperStar factor: 1 without SuperStar.
    double FattoreSuperStar() const;
    // Cost of one column of n numbers on a slip, subscription included.
    double CostoColonnaSchedina(int n) const;
    QString TestoCosto(double importo, bool conTotale) const;
    // The cedola's total: every column of the list (or Comb[3]), SuperStar included.
    double CostoTotale() const;

    // The driver: every selected slip on p; false when it failed or was
    // cancelled ("Impossibile Stampare le Schedine" for a failure).
    bool StampaSchedine(TmmPrinter& p);
    // The tabulate of the selected slips; false on failure or cancel.
    bool StampaSuTabulato(TmmPrinter& p, bool titoloConNome, double yInizio);
    // The driver or the tabulate, then the end of the job: true when the pages
    // are complete and the job ended well. A cancelled run gives its job up
    // and says so.
    bool EseguiStampa(TmmPrinter& p, bool schedine);

    // Text line of slip s with its cost, as the modes want it.
    QString TestoScritta(int s, double costo);

    const T_TaraturaSchedine& TaraturaInUso() const;
    TSchedinaEnalotto Layout() const;
    TLogoProspetto* Logo() const;

private:
    void StampaCedolinaCopie(TMarcaturaSchedina& m);
    void StampaBloccoLogo(TMarcaturaSchedina& m, double ax, double ay, double lato, double yOrizzTesto,
                          double yOrizzFigura);
    void StampaSchedaRidottiSu(TMarcaturaSchedina& m);
    void StampaSchedinaBVSu(TMarcaturaSchedina& m);
    void StampaQuadroSingolo(TMarcaturaSchedina& m);
    void ScrittaSeRichiesta(TMarcaturaSchedina& m, int s, double costo);
    bool Annullato(int s) const;
    // Begins the page a slip or the cedola left to begin, if any.
    void ApriPagina(TmmPrinter& p);
    bool paginaDaAprire_ = false;
    QString NomeSistemaSenzaCartella() const;
    // An empty system name becomes the current system's file name.
    void NomeSistemaPredefinito();
};

inline constexpr const char* MessaggioIntervalliNonValidi = "Gli intervalli o le schedine indicate non sono validi";
inline constexpr const char* MessaggioSchedineNonStampate = "Impossibile Stampare le Schedine";
inline constexpr const char* MessaggioStampaNonRiuscita = "Impossibile Stampare le schedine.";
inline constexpr const char* MessaggioTabulatoNonStampato = "Impossibile Stampare il Tabulato";
inline constexpr const char* MessaggioStampaAnnullata = "Stampa annullata: nessuna pagina è stata stampata.";
inline constexpr const char* MessaggioPausaSchedine = "Stampa schedine in pausa ( Ok Per Continuare )";

// The tabulate's measured quantities, in millimetres (the cell font set on p).
struct TMisureTabulato {
    double w = 0, wp = 0, h = 0, hp = 0;
    double W = 0, Hh = 0, Hn = 0, Hs = 0;
};
TMisureTabulato MisuraTabulato(TmmPrinter& p, int colonnePerSchedina, int lunghezzaColonna, bool superStar,
                               int superStarPerSchedina);
