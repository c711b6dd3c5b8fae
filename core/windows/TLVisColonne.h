// One betting slip drawn in a panel: a heading with the slip number, a box with
// up to five columns of numbers and, when SuperStar is played, the slip's
// SuperStar numbers. In check mode the numbers are coloured by whether they
// were drawn. The SuperStar forecast is borrowed from the owner.
#pragma once
#include <QColor>
#include <QFrame>
#include <QRect>
#include <array>
#include <vector>

#include "core/Colonne.h"
#include "core/TCombinazione.h"

class TPronosticoSuperStar;

class TLVisColonne : public QFrame {
    Q_OBJECT
public:
    explicit TLVisColonne(QWidget* parent = nullptr);

    void SetColonne(const T_Colonna& Col1, const T_Colonna& Col2, const T_Colonna& Col3, const T_Colonna& Col4,
                    const T_Colonna& Col5, const TCombinazione& ColRis, bool Tutto);
    void SetVisibilita(bool V1, bool V2, bool V3, bool V4, bool V5);
    void SetNumero(int N);
    int Numero() const { return FNumero; }
    int ColPerSchedina() const { return FColPerSchedina; }
    void SetColPerSchedina(int n);
    bool ModoSpoglio() const { return FModoSpoglio; }
    void SetModoSpoglio(bool m);

    TPronosticoSuperStar* LocalSuperStar = nullptr;  // borrowed; nil for none
    uint8_t VinSuperStar = 0;

    // What Disegna paints, item by item: a text (or a bare box) in its colour.
    struct TElemento {
        QRect Box;        // the white box behind the text (empty for none)
        QString Testo;
        QPoint Posizione;  // top-left of the text
        QColor Colore;
    };
    std::vector<TElemento> ElementiNumero() const;
    std::vector<TElemento> ElementiColonne() const;

    // The layout in pixels.
    int BW = 6, XS = 6, YS = 6, SH = 20, SW = 100, CW = 100, YC = 32, XC = 6, CH = 190;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ImpostaMisure(int larghezza, int altezza);
    void Disegna(QPainter& p) const;
    bool SuperStarGiocata() const;

    T5Colonne FCol{};
    std::array<bool, 5> FColVis{};
    TCombinazione FColvin;
    int FNumero = 0;
    int FColPerSchedina = 5;
    bool FModoSpoglio = false;
};
