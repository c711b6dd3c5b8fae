// This game's reduction engine: loads the system's column lists into the
// numeric engine, reports phases and progress to the development or the
// automatic-recalculation window, and hands the reduced columns back.
// Columns travel as contiguous arrays of 8-byte columns.
#pragma once
#include <vector>

#include "core/Colonne.h"
#include "core/T_GestoreListaColonne.h"
#include "system/TRidEngineNum.h"
#include "system/TVistaRiduzione.h"

// What the engine reads of the current system and of the settings.
struct TOpzioniRiduzione {
    int LunghezzaColonne = 6;      // NumeriPerColonna
    bool UsaAutoRiduzione = true;  // errors (E = L) rather than orthogonal
    int GaranziaOrtogonale = 3;    // E of the orthogonal guarantee
    int Provenienza = 1;           // development source: 1 = the forecast
    bool RicalcoloInCorso = false; // automatic recalculation under way
    double CostoColonna = 1.0;     // price of one sestina
};

// The development window's state line after a run stopped once a reduction
// gave the guarantee, before the time.
extern const char* const TestoFineRiduzioneInterrotta;

class TRidEngineNox : public TRidEngineNum {
public:
    TRidEngineNox(int tipo, const TOpzioniRiduzione& opzioni, TVistaRiduzione* vista = nullptr);

    std::unique_ptr<TRidEngineGenerico> Clona() const override;
    void MostraProgresso() override;
    void MostraStato() override;

    // Loads the engine: the first list with its state, then the second (may be
    // null or empty). Returns false (engine left empty) when the columns are more
    // than an index can address.
    bool CaricaColonne(const std::vector<T_Colonna>& prima, const std::vector<T_Colonna>* seconda,
                       uint8_t statoPrima, uint8_t statoSeconda);
    bool CaricaColonne(const T_GestoreListaColonne& prima, const T_GestoreListaColonne* seconda,
                       uint8_t statoPrima, uint8_t statoSeconda);
    // Replaces the contents of a list with the columns of Migliore (false when
    // the column list ran out of memory).
    void ColonneRidotte(std::vector<T_Colonna>& lista) const;
    bool ColonneRidotte(T_GestoreListaColonne& lista) const;
    void MostraRisultato();

    TOpzioniRiduzione Opzioni;
    TVistaRiduzione* Vista;  // borrowed

private:
    template <class LISTA>
    bool Carica(const LISTA& prima, const LISTA* seconda, uint8_t statoPrima, uint8_t statoSeconda);
    T_Colonna ColonnaScelta(int32_t colonna) const;
    static QString TestoTempo(double secondi);
    // The improvement rounds in the development window: the bar over the
    // rounds done, the time left once measured.
    void MostraGiri();
};
