// The history of a group of numbers (one number, a pair, up to six) over the
// draws the archive's filter accepts: every outing (a counted draw whose six
// numbers hold the whole group) with the delay before it, the frequencies,
// the convenience index and the delays against the effective frequency.
// Delays are distances in positions (TPosizioniArchivio): draws the filter
// rejects inside a gap count too, unlike the event tables of the list
// windows. Computed whole by the constructor and read-only afterwards; owns
// its outings, copies the group.
#pragma once
#include <QDate>
#include <cstdint>
#include <vector>

#include "core/Colonne.h"
#include "core/TCombinazione.h"

class TArchivio;
class TProgresso;

class TDettagliUscite {
public:
    TDettagliUscite() : Data(QDate::currentDate()) {}
    QDate Data;
    int32_t Concorso = 0;   // the draw's number within its year
    int32_t Ritardo = 0;    // positions strictly between this outing and the previous one
    T_Colonna Numeri{};     // the draw's six numbers as stored
    int32_t Posizione = 0;  // archive index of the draw
};

struct TRispFreqEff {
    double RitardoMedio = 0;       // positive excesses summed, integer-divided by the outings
    int32_t RitardoRelativo = 0;   // SettimaneDiAssenza - trunc(FrequenzaEffettiva)
    int32_t RitardoMin = 0;        // smallest positive excess, 0 when none
    int32_t RitardoMax = 0;        // largest positive excess, 0 when none
};

class TAnalisiNumeri {
public:
    // Scans Arc (the program's archive when null) with the analysis progress
    // window, or with progresso when one is given.
    explicit TAnalisiNumeri(const TCombinazione& Gruppo, const TArchivio* Arc = nullptr,
                            TProgresso* progresso = nullptr);

    TCombinazione Numeri;
    TRispFreqEff RispFreqEff;
    double FrequenzaEffettiva = 0;  // counted draws per outing
    double FrequenzaTeorica = 0;    // C(90,k) / C(6,k)
    double IC = 0;
    double SQM = 0;                 // mean of the squared excesses
    double PercRitardiSupFreqEff = 0;
    int32_t EventiValidi = 0;
    int32_t UsciteEffettive = 0;
    int32_t UsciteTeoriche = 0;
    int32_t SettimaneDiAssenza = 0;  // L minus the last outing's position (or F)
    int32_t MassimaAssenza = 0;      // the largest outing delay
    int32_t EstrazionePrevista = 0;  // 1-based archive position of the next expected outing
    int32_t UltimaEstrazione = 0;    // 1-based archive position of the last outing, 0 with none
    int32_t UltimaEstrazioneUtile = 0;  // archive index of L
    std::vector<TDettagliUscite> ListaUscite;

private:
    void Calcola(const TArchivio& Arc, TProgresso* progresso);
};
