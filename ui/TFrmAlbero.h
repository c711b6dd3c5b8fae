// The conditions tree: the root quadro drawn as boxes with their names, each
// quadro's conditions hanging to its right, the quadro shown in the quadro
// window highlighted. A double click on a box opens that sub-quadro in the
// quadro window or that condition's editor. Shown without being modal; the
// drawing area scrolls and is sized to the tree.
#pragma once
#include <QDialog>
#include <QHash>
#include <QLine>
#include <QRect>
#include <QStaticText>
#include <vector>

class QScrollArea;
class TAreaAlbero;
class T_Cond_Common;
class TFrmQuadro;

struct TAObj {
    T_Cond_Common* ObjPtr = nullptr;
    QRect Rec;  // edges included
};

// The boxes of the tree of radice in drawing order; altezza gets the y below
// the last box, linee the tree's lines (each from its first point to its
// second, the end point left out when drawn).
std::vector<TAObj> DisponiAlbero(T_Cond_Common& radice, int* altezza = nullptr, std::vector<QLine>* linee = nullptr);

class TFrmAlbero : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAlbero(TFrmQuadro* quadro, QWidget* parent = nullptr);

    void ImpostaOggetto(T_Cond_Common* radice, T_Cond_Common* corrente);
    void Disegna(bool clear);
    // The double click at the point of the drawing last pressed.
    void DoppioClick();

    T_Cond_Common* QuadroPtr = nullptr;
    T_Cond_Common* Curr = nullptr;
    std::vector<TAObj> Lista;
    std::vector<QLine> Linee;
    int UltimaX = -1, UltimaY = -1;
    TAreaAlbero* PaintBox1;
    QScrollArea* Scorrimento;

private:
    TFrmQuadro* quadro_;
};

// The drawing area of the tree window.
class TAreaAlbero : public QWidget {
    Q_OBJECT
public:
    explicit TAreaAlbero(TFrmAlbero& albero, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    TFrmAlbero& albero_;
    QHash<QString, QStaticText> nomi_;  // the names as written in a box, laid out once
};
