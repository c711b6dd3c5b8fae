// The optimised and orthogonal reductions of a developed system: the reduction
// engine is loaded with the system's lists (the developed columns, the columns
// the conditions refused, or every combination of the forecast), given the
// system's options, run, and its best solution replaces the columns. The system
// object fills TDatiRiduzione from its options and calls RiduciColonne from the
// development's reduction stage.
#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "core/TCombinazione.h"
#include "core/TProgresso.h"
#include "core/T_GestoreListaColonne.h"
#include "system/TContestoSviluppo.h"

class TRidEngineNox;
class TVistaRiduzione;

// What a reduction reads of the system, of its development and of the windows.
struct TDatiRiduzione {
    int LunghezzaColonne = 6;  // NumeriPerColonna
    bool UsaAutoRiduzione = false;
    bool UsaColonneEsterne = false;
    bool UsaOrtogonale = false;
    int GaranziaOrtogonale = 3;
    std::array<uint8_t, 2> TipoOttimizzazione{1, 1};
    // Rounds and coverage percent of the automatic reduction, then of the orthogonal one.
    std::array<int32_t, 4> Avanzate{100, 100, 100, 100};
    // The development selected combinations of GaranziaOrtogonale numbers
    // (orthogonal development with conditions or fixed numbers active).
    bool CombinazioniCondizionate = false;
    TCombinazione Pronostico;
    int Provenienza = 1;  // 1: the forecast
    bool RicalcoloInCorso = false;
    double CostoColonna = 1.0;
    // The development window: its cancel stops the enumeration and the engine
    // (not looked at during an automatic recalculation). Borrowed, may be null.
    TProgresso* FinestraAnnullamento = nullptr;
    TVistaRiduzione* Vista = nullptr;  // where the engine shows its run; may be null
    // Empty: the engine's own (the machine's memory load, the documents folder).
    std::function<int32_t()> MisuraCaricoMemoria;
    QString CartellaSemi;
    // Set to the engine for the length of the run, then back to null.
    TRidEngineNox** Riduttore = nullptr;
    // Set to true when a stop ended the run and the best reduction was kept.
    bool* MiglioreDopoStop = nullptr;
};

// The development window's cancel as the engine asks for it: "Annulla"
// pressed or the window hidden stops the run.
class TAnnullamentoSviluppo : public TProgresso {
public:
    explicit TAnnullamentoSviluppo(TContestoSviluppo& contesto) : contesto_(&contesto) {}
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return contesto_->Annullato() || !contesto_->FinestraVisibile(); }
    void ElaboraEventi() override { contesto_->ElaboraEventi(); }

private:
    TContestoSviluppo* contesto_;
};

class T_Elaborazione;

// What the reduction of a system reads of its options and state, with the
// current column length; the windows, the engine slot and the seed folder are
// left for the caller.
TDatiRiduzione DatiRiduzioneSistema(const T_Elaborazione& e, const TCombinazione& Pronostico, int Provenienza,
                                    bool CondizioniAttive, bool FisseAttive, bool RicalcoloInCorso,
                                    double CostoColonna);

// Shown when the chosen candidates cannot give the guarantee asked.
extern const char* const TestoRiduzioneImpossibile;
// Shown after "OK" or "Annulla" stopped a reduction: the system is left empty.
extern const char* const TestoRiduzioneInterrotta;
// Shown after a stop once a reduction gave the guarantee: the system keeps the
// best of them (%1: its columns).
extern const char* const TestoRiduzioneMigliore;

// Reduces colonne with the engine of kind K (1..3 errors; the orthogonal
// reduction reads only the guarantee). On true colonne holds the reduced
// columns (after a stop, the best reduction that gave the guarantee before it);
// on false (stopped before any, out of memory, or no cover possible) it is empty.
bool RiduciColonne(const TDatiRiduzione& dati, int K, T_GestoreListaColonne& colonne,
                   const T_GestoreListaColonne& escluse);
