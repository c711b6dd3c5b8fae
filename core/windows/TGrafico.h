// A small painted chart: one series of bars with their labels, horizontal or
// vertical, each bar optionally marked with its value. The same Disegna paints
// the screen and a page.
#pragma once
#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

class TGrafico : public QWidget {
    Q_OBJECT
public:
    explicit TGrafico(QWidget* parent = nullptr);

    struct TBarra {
        QString Etichetta;
        double Valore = 0.0;
    };

    void Clear();
    void Aggiungi(double valore, const QString& etichetta);
    const std::vector<TBarra>& Barre() const { return barre_; }

    bool Orizzontale = true;   // bars from the left edge, labels on the left
    bool MostraValori = true;  // each bar marked with its value
    QColor Colore{0, 0, 192};

    void Disegna(QPainter& p, const QRect& area) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<TBarra> barre_;
};
