/*
 * Answers queries about the series of one condition and their score tables. Per-series methods
 * resolve s through SerieNumero and fall back to false, zero or an empty table when the series or
 * its table is missing. Loops bounded by NumeroSerie also stop at MassimoSerie, which keeps an
 * oversized count inside the array. After LiberaPunteggi the score queries give those fallbacks,
 * while labels and statistics stay.
 */
#include "conditions/TGestoreGrDati_Common.h"

#include <algorithm>

#include "core/Testi.h"

bool TGestoreGrDati_Common::HaConsecutivi(int s) const {
    if (Intervalli) return false;
    const TSerieGrDati* serie = SerieNumero(s);
    return serie && serie->TabellaPunti && serie->TabellaPunti->ConConsecutivi;
}

int32_t TGestoreGrDati_Common::ValoreMassimo(int s) const {
    const TSerieGrDati* serie = SerieNumero(s);
    if (!serie) return 0;
    // In interval mode the values are indices and the last one stands for whatever lies outside: 5
    // intervals use 0..4 plus 5, so the count itself is the maximum.
    if (Intervalli) return serie->TabellaIntervalli ? serie->TabellaIntervalli->NumeroIntervalli : 0;
    return serie->TabellaPunti ? serie->TabellaPunti->Max : 0;
}

int32_t TGestoreGrDati_Common::ValoreMinimo(int s) const {
    const TSerieGrDati* serie = SerieNumero(s);
    if (!serie || Intervalli) return 0;
    return serie->TabellaPunti ? serie->TabellaPunti->Min : 0;
}

// A series without its table enters as 0 and so pulls the minimum down; series spanning 3..88 and
// 0..90 give 0 and 90.
void TGestoreGrDati_Common::EstremiValori(int32_t& minimo, int32_t& massimo) const {
    minimo = 10000;
    massimo = 0;
    for (int s = 1; s <= NumeroSerie && s <= MassimoSerie; ++s) {
        minimo = std::min(minimo, ValoreMinimo(s));
        massimo = std::max(massimo, ValoreMassimo(s));
    }
}

void TGestoreGrDati_Common::CopiaTabellaPresenze(int s, TPartePunteggio& tabella) const {
    const TSerieGrDati* serie = SerieNumero(s);
    tabella = serie && serie->TabellaPunti ? serie->TabellaPunti->Presenza : TPartePunteggio{};
}

void TGestoreGrDati_Common::CopiaTabellaConsecutivi(int s, TPartePunteggio& tabella) const {
    const TSerieGrDati* serie = SerieNumero(s);
    tabella = serie && serie->TabellaPunti ? serie->TabellaPunti->Consecutivi : TPartePunteggio{};
}

bool TGestoreGrDati_Common::PunteggioAttivo(int s) {
    TSerieGrDati* serie = SerieNumero(s);
    if (!serie || !serie->TabellaPunti) return false;
    // The copy is shown as the table would work: the condition's own choice is
    // kept apart in Attivata.
    serie->TabellaPunti->AggiornaAttiva(true);
    return serie->TabellaPunti->Attivo;
}

void TGestoreGrDati_Common::AttivaIntervalli(int s) {
    TSerieGrDati* serie = SerieNumero(s);
    if (serie && serie->TabellaIntervalli) serie->TabellaIntervalli->AggiornaAttiva(true);
}

void TGestoreGrDati_Common::LiberaPunteggi() {
    // Runs over the five places whatever NumeroSerie says, so tables left beyond the current count
    // are freed too.
    for (int s = 1; s <= MassimoSerie; ++s) {
        Serie[size_t(s)].TabellaPunti.reset();
        Serie[size_t(s)].TabellaIntervalli.reset();
    }
}

void TGestoreGrDati_Common::Etichetta(int v, QString& testo) const {
    testo.clear();
    if (v < 0) return;
    for (int s = 1; s <= NumeroSerie && s <= MassimoSerie; ++s) {
        const QStringList& etichette = Serie[size_t(s)].Etichette;
        // The first list long enough wins: with lists of 3 and 10 labels, v = 5 passes over the
        // first and reads the second.
        if (v < etichette.size()) {
            testo = etichette[v];
            return;
        }
    }
}

bool TGestoreGrDati_Common::EtichetteNumeriche() const {
    for (int s = 1; s <= NumeroSerie && s <= MassimoSerie; ++s)
        for (const QString& etichetta : Serie[size_t(s)].Etichette)
            if (!SoloCifre(etichetta)) return false;
    return true;
}
