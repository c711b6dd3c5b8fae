// A small painted chart: bars with their labels, horizontal or vertical, each
// bar optionally marked with its value; several series side by side per label
// with a legend; a window of the bars in view (a scrolled chart); or a pie of
// the first series with percent marks. The same Disegna paints the screen and
// a page.
#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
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

    // Empties every series (their count, colours and names stay).
    void Clear();
    // A bar of the first series.
    void Aggiungi(double valore, const QString& etichetta);
    // A bar of series s (0-based); the labels are those of the first series.
    void AggiungiA(int s, double valore, const QString& etichetta = {});
    const std::vector<TBarra>& Barre(int s = 0) const { return serie_[size_t(s)]; }
    // n series, each with its colour and legend name; a hidden one is not painted.
    void ImpostaSerie(int n);
    int NumeroSerie() const { return int(serie_.size()); }

    bool Orizzontale = true;   // bars from the left edge, labels on the left
    bool MostraValori = true;  // each bar marked with its value
    bool Torta = false;        // a pie of the first series instead of bars
    bool MostraLegenda = false;
    QColor Colore{0, 0, 192};  // the first series
    std::vector<QColor> ColoriSerie;  // from the second series on; index 0 unused
    QStringList NomiSerie;
    std::vector<bool> SerieVisibili;
    QString Titolo;
    // The bars from PrimaBarra on, BarreInVista of them (0: all).
    int PrimaBarra = 0;
    int BarreInVista = 0;

    QColor ColoreSerie(int s) const;
    void Disegna(QPainter& p, const QRect& area) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void DisegnaTorta(QPainter& p, const QRect& area) const;
    std::vector<std::vector<TBarra>> serie_;
};
