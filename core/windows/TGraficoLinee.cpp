/*
 * Loads a list of values into the base chart as unlabelled bars, painted as a line.
 */
#include "core/windows/TGraficoLinee.h"

TGraficoLinee::TGraficoLinee(QWidget* parent) : TGrafico(parent) {
    Linee = true;
    setMinimumSize(120, 80);
}

void TGraficoLinee::ImpostaValori(std::vector<double> valori) {
    valori_ = std::move(valori);
    Clear();
    for (double v : valori_) Aggiungi(v, QString());
}
