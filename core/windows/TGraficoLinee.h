// The chart in lines mode over one series of values (the delays of a number's
// outings), with the values kept as given.
#pragma once
#include <QRectF>
#include <vector>

#include "core/windows/TGrafico.h"

class TGraficoLinee : public TGrafico {
    Q_OBJECT
public:
    explicit TGraficoLinee(QWidget* parent = nullptr);

    void ImpostaValori(std::vector<double> valori);
    const std::vector<double>& Valori() const { return valori_; }
    using TGrafico::Disegna;
    void Disegna(QPainter& p, const QRectF& dove) const { TGrafico::Disegna(p, dove.toRect()); }

private:
    std::vector<double> valori_;
};
