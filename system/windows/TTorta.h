// A two-slice pie painted with QPainter: the first slice's percent and the
// rest, as the development, estimate and reduction boxes show them.
#pragma once
#include <QWidget>

class TTorta : public QWidget {
public:
    explicit TTorta(QWidget* parent = nullptr);
    // First slice in percent (clamped to 0..100); the second is the rest.
    void ImpostaValori(double primo);
    double Primo() const { return primo_; }
    QSize sizeHint() const override { return {90, 90}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double primo_ = 0;
};
