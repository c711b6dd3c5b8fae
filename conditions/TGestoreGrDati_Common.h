// The statistics holder of one condition's analysis: up to five series, each
// with its name, value labels, four frequency-and-delay statistics and copies
// of its score and interval tables, plus the titles the statistics windows
// show. It owns everything it holds; a series whose objects were never made
// answers with empty or zero results. The filling (CalcolaDati) and the
// columns of the system belong to the statistics layer, which derives from it
// and registers its holder in RegistroGrDati.h.
#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

#include "conditions/T_PunteggioInt_Common.h"
#include "conditions/T_Punteggio_Common.h"
#include "core/T_FrequenzeRitardi.h"

class T_Cond_Common;

struct TSerieGrDati {
    static constexpr int LunghezzaNome = 30;

    QString NomeSerie;  // at most 30 characters
    QStringList Etichette;  // entry v labels value index v
    std::unique_ptr<T_FrequenzeRitardi> StatArchivio;
    std::unique_ptr<T_FrequenzeRitardi> StatIntegrale;
    std::unique_ptr<T_FrequenzeRitardi> StatMemoria;
    std::unique_ptr<T_FrequenzeRitardi> StatSingola;
    std::unique_ptr<T_Punteggio_Common> TabellaPunti;
    std::unique_ptr<T_PunteggioInt_Common> TabellaIntervalli;

    // Longer names are cut to 30 characters.
    void ImpostaNome(const QString& nome) { NomeSerie = nome.left(LunghezzaNome); }
};

class TGestoreGrDati_Common {
public:
    static constexpr int MassimoSerie = 5;

    TGestoreGrDati_Common() = default;
    virtual ~TGestoreGrDati_Common() = default;
    TGestoreGrDati_Common(const TGestoreGrDati_Common&) = delete;
    TGestoreGrDati_Common& operator=(const TGestoreGrDati_Common&) = delete;

    // 1-based: Serie[1] .. Serie[5]; Serie[0] is never used.
    std::array<TSerieGrDati, MassimoSerie + 1> Serie;
    int32_t NumeroSerie = 0;
    // Divisor of every column percentage; 64-bit, as a development of eight
    // numbers can pass 2^31 columns.
    int64_t ColonneAnalizzate = 0;
    // Value index i stands for interval i of TabellaIntervalli, index count for
    // every value outside the intervals.
    bool Intervalli = false;
    bool Completato = false;
    uint8_t Modo = 0;  // 0 archive and columns, 1 archive only
    QString TitoloStatistica;
    QString TitoloFrequenze;
    QString TitoloRitardi;
    QString TitoloColonnare;
    bool SeiNumeri = true;
    bool Attivata = false;

    // The series s, or null outside 1..5.
    TSerieGrDati* SerieNumero(int s) { return s >= 1 && s <= MassimoSerie ? &Serie[size_t(s)] : nullptr; }
    const TSerieGrDati* SerieNumero(int s) const {
        return s >= 1 && s <= MassimoSerie ? &Serie[size_t(s)] : nullptr;
    }

    virtual void CalcolaDati(T_Cond_Common& /*condizione*/, uint8_t /*modo*/) {}
    virtual bool HaColonne() const { return false; }
    virtual bool HaConsecutivi(int s) const;
    virtual int32_t ValoreMassimo(int s) const;
    virtual int32_t ValoreMinimo(int s) const;
    // Over series 1..NumeroSerie; min 10000 and max 0 when there is none.
    virtual void EstremiValori(int32_t& minimo, int32_t& massimo) const;
    virtual void CopiaTabellaPresenze(int s, TPartePunteggio& tabella) const;
    virtual void CopiaTabellaConsecutivi(int s, TPartePunteggio& tabella) const;
    virtual bool PunteggioAttivo(int s);
    virtual void AttivaIntervalli(int s);
    virtual void LiberaPunteggi();

    // The label v of the first series (1..NumeroSerie) that has one; empty
    // when none has.
    void Etichetta(int v, QString& testo) const;
    // Every label of the series in use holds only digits once its blanks are
    // removed (an empty label counts as numeric).
    bool EtichetteNumeriche() const;
};
