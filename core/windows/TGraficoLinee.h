// A line chart of one series of values (the delays of a number's outings):
// painted with QPainter, so the same drawing goes on screen and on paper.
#pragma once
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

class TGraficoLinee : public QWidget {
    Q_OBJECT
public:
    explicit TGraficoLinee(QWidget* parent = nullptr);

    QString Titolo;
    void ImpostaValori(std::vector<double> valori);
    const std::vector<double>& Valori() const { return valori_; }
    // The chart inside dove: axes, the scale of the values and the line.
    void Disegna(QPainter& p, const QRectF& dove) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<double> valori_;
};
