// The selection grid of the statistics and check windows: it adds highlighted
// texts (drawn in ColEvidenziati) and an alignment per column. Only columns 0 to 40
// have an alignment and only rows 0 to 40 show selection and highlight. Texts too
// wide for their cell lose characters from their end. OnDrawCell, when set, is
// called last for each cell so the window can draw over it.
#pragma once
#include <array>
#include <functional>

#include "core/windows/TSelGrid.h"

class TSelColGrid : public TSelGrid {
    Q_OBJECT
public:
    explicit TSelColGrid(QWidget* parent = nullptr);

    TGridArray Evidenziati;
    std::array<uint8_t, 41> Allineamenti{};  // 0 left, 1 right, 2 centred

    QColor ColEvidenziati() const { return colEvidenziati_; }
    void SetColEvidenziati(const QColor& c);
    void ImpostaEvidenziati(const TGridArray& a);
    void ImpostaAllineamenti(const std::array<uint8_t, 41>& a);

    std::function<void(QPainter& p, const QRect& cella, int colonna, int riga)> OnDrawCell;

    // The text of a cell as drawn (cut to fit) and where; false when no text is drawn.
    bool PosizioneTesto(int colonna, int riga, const QRect& cella, const QFontMetrics& fm, QString& testo,
                        QRect& dove) const;
    void DisegnaCella(QPainter& p, const QRect& cella, int colonna, int riga) const override;

private:
    QColor colEvidenziati_ = Qt::red;
};
