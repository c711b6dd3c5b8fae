// A small painted chart: bars with their labels, horizontal or vertical, each
// bar optionally marked with its value; several series side by side per label
// with a legend; a window of the bars in view (a scrolled chart); a pie of the
// first series with percent marks; or a line through the first series' values.
// The same Disegna paints the screen, a page, and (StampaSu) the millimetre
// layer's canvas.
#pragma once
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QFontMetrics;

class QPainter;
class TmmPrinter;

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
    bool MostraValori = true;  // each bar marked with its value, each slice with its percent
    bool Torta = false;        // a pie of the first series instead of bars
    bool Linee = false;        // a line through the first series instead of bars
    // The slices' colours in order (empty: the chart's palette).
    std::vector<QColor> ColoriFette;
    bool MostraLegenda = false;
    QColor Colore{0, 0, 192};  // the first series
    std::vector<QColor> ColoriSerie;  // from the second series on; index 0 unused
    QStringList NomiSerie;
    std::vector<bool> SerieVisibili;
    QString Titolo;
    // The bars from PrimaBarra on, BarreInVista of them (0: all).
    int PrimaBarra = 0;
    int BarreInVista = 0;

    // A two-slice pie: the first slice in percent (clamped to 0..100), the
    // second the rest; Primo reads it back.
    void ImpostaTorta(double primo);
    double Primo() const;
    // The percent marks of the pie's slices, as painted ("20 %"); empty slices have none.
    QStringList MarchePercentuali() const;
    // Where a pie drawn in area puts its circle and its marks: each mark
    // outside the circle by its slice's middle and inside area.
    struct TMarcaTorta {
        QString Testo;
        QRectF Riquadro;
    };
    struct TGeometriaTorta {
        QRect Cerchio;
        std::vector<TMarcaTorta> Marche;
    };
    TGeometriaTorta GeometriaTorta(const QRect& area, const QFontMetrics& fm) const;

    QColor ColoreSerie(int s) const;
    void Disegna(QPainter& p, const QRect& area) const;
    // The chart painted at the printer's resolution into the box (millimetres)
    // of the current page.
    void StampaSu(TmmPrinter& stampante, double x1, double y1, double x2, double y2) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void DisegnaTorta(QPainter& p, const QRect& area) const;
    void DisegnaLinee(QPainter& p, const QRect& area) const;
    std::vector<std::vector<TBarra>> serie_;
};

// The small two-slice pie of the development, estimate and statistics boxes:
// green the first slice, red the rest, no marks, on the parent's background.
TGrafico* CreaTorta(QWidget* parent);
