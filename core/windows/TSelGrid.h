// A grid of texts whose cells the user toggles by clicking (with AutomaticSelect),
// drawn filled with SelColor. Only cells of columns 0 to 26 and rows 0 to 100 can
// be toggled. Cells are addressed (column, row) as Cells(c, r).
#pragma once
#include <QTableWidget>
#include <cstdint>

// Column-major flags of 27 columns by 101 rows (index column * 101 + row).
struct TGridArray {
    static constexpr int Colonne = 27, Righe = 101;
    bool Valori[Colonne * Righe] = {};
    bool Valido(int c, int r) const { return c >= 0 && c < Colonne && r >= 0 && r < Righe; }
    bool operator()(int c, int r) const { return Valido(c, r) && Valori[c * Righe + r]; }
    void Imposta(int c, int r, bool v) {
        if (Valido(c, r)) Valori[c * Righe + r] = v;
    }
};
static_assert(sizeof(TGridArray) == 2727);

class TSelGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TSelGrid(QWidget* parent = nullptr);

    TGridArray Selezionati;
    TGridArray Selezionabili;
    bool Limitato = false;
    bool AutomaticSelect = false;

    QColor SelColor() const { return selColor_; }
    void SetSelColor(const QColor& c);
    // Cells that count as fixed (drawn in FixedColor): the first columns and rows.
    int FixedCols = 0;
    int FixedRows = 0;
    QColor FixedColor = Qt::white;

    void ImpostaSelezionati(const TGridArray& a);
    void ImpostaSelezionabili(const TGridArray& a);

    QString Cells(int colonna, int riga) const;
    void SetCells(int colonna, int riga, const QString& testo);
    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    void SetColCount(int n) { setColumnCount(n); }
    void SetRowCount(int n) { setRowCount(n); }
    void SetDefaultColWidth(int w);
    void SetDefaultRowHeight(int h);

    // Draws one cell; the delegate calls it for every cell.
    virtual void DisegnaCella(QPainter& p, const QRect& cella, int colonna, int riga) const;
    bool CellaFissa(int colonna, int riga) const { return colonna < FixedCols || riga < FixedRows; }

signals:
    void OnChange();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    QColor selColor_ = QColor(0, 255, 255);
};
