#include "ui/TFrmAlbero.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "conditions/T_Quadro.h"
#include "core/windows/DisegnoTela.h"
#include "ui/TFrmQuadro.h"

namespace {
constexpr int Passo = 106;     // from a quadro's x to its conditions' x
constexpr int Riga = 20;       // from a box to the next below
constexpr int Larghezza = 86;  // box width
constexpr int Alto = 16;       // box height

// Returns the y where the next sibling goes.
int DisponiNodo(T_Cond_Common& c, int x, int y, std::vector<TAObj>& lista) {
    lista.push_back({&c, QRect(QPoint(x + 10, y - 8), QPoint(x + 96, y + 8))});
    auto* q = dynamic_cast<T_Quadro*>(&c);
    if (!q || q->Lista->Conteggio == 0) return y + Riga;
    int yy = y;
    for (TNodoCondizione* n = q->Lista->Testa; n; n = n->Successivo) yy = DisponiNodo(*n->Condizione, x + Passo, yy, lista);
    return yy;
}

QFont FontAlbero() {
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(9);
    return f;
}
}  // namespace

std::vector<TAObj> DisponiAlbero(T_Cond_Common& radice, int* altezza) {
    std::vector<TAObj> lista;
    const int y = DisponiNodo(radice, 10, 20, lista);
    if (altezza) *altezza = y;
    return lista;
}

TFrmAlbero::TFrmAlbero(TFrmQuadro* quadro, QWidget* parent) : QDialog(parent), quadro_(quadro) {
    setObjectName("FrmAlbero");
    setWindowTitle(QStringLiteral("Albero Delle Condizioni"));
    setProperty("ContestoAiuto", 4);
    setModal(false);
    resize(640, 480);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Scorrimento = new QScrollArea(this);
    Scorrimento->setObjectName("Scorrimento");
    Scorrimento->setBackgroundRole(QPalette::Base);
    PaintBox1 = new TAreaAlbero(*this, Scorrimento);
    PaintBox1->setObjectName("PaintBox1");
    Scorrimento->setWidget(PaintBox1);
    l->addWidget(Scorrimento);
}

void TFrmAlbero::ImpostaOggetto(T_Cond_Common* radice, T_Cond_Common* corrente) {
    QuadroPtr = radice;
    Curr = corrente;
}

void TFrmAlbero::Disegna(bool) {
    // The whole area is repainted white on every paint.
    Lista.clear();
    int basso = 0;
    if (QuadroPtr) Lista = DisponiAlbero(*QuadroPtr, &basso);
    int destra = 0;
    for (const TAObj& o : Lista) destra = std::max(destra, o.Rec.right());
    PaintBox1->resize(std::max(destra + 20, 200), std::max(basso + 20, 100));
    PaintBox1->update();
}

void TFrmAlbero::DoppioClick() {
    for (const TAObj& o : Lista) {
        if (!o.Rec.contains(UltimaX, UltimaY)) continue;
        if (auto* q = dynamic_cast<T_Quadro*>(o.ObjPtr)) {
            if (quadro_) {
                quadro_->AcquisisceVista();
                quadro_->ImpostaOggetto(q);
                quadro_->AggiornaVista(true);
            }
            Curr = q;
            Disegna(false);
        } else {
            o.ObjPtr->Modifica();
        }
        return;
    }
}

TAreaAlbero::TAreaAlbero(TFrmAlbero& albero, QWidget* parent) : QWidget(parent), albero_(albero) {
    setAutoFillBackground(false);
}

void TAreaAlbero::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(FontAlbero());
    const QFontMetrics fm(p.font());
    const QColor faccia = palette().color(QPalette::Button);
    // Lines first, boxes over them, in the order the boxes were laid out.
    std::vector<int> ultimoFiglio;
    for (const TAObj& o : albero_.Lista) {
        const int x = o.Rec.left() - 10, y = o.Rec.top() + 8;
        if (o.ObjPtr != albero_.QuadroPtr) DisegnaLinea(p, x, y, Qt::black, y, x + 10);
        auto* q = dynamic_cast<T_Quadro*>(o.ObjPtr);
        if (q && q->Lista->Conteggio > 0) {
            DisegnaLinea(p, x + 96, y, Qt::black, y, x + Passo);
            // The vertical line down to the last child's box.
            const T_Cond_Common* ultimo = q->Lista->Coda->Condizione.get();
            for (const TAObj& f : albero_.Lista)
                if (f.ObjPtr == ultimo) DisegnaLinea(p, x + Passo, y, Qt::black, f.Rec.top() + 8, x + Passo);
        }
        p.setBrush(o.ObjPtr == albero_.Curr ? QColor(0x00, 0x80, 0xFF) : faccia);
        DisegnaPulsante(p, x + 10, y - 8, false, true, Alto, Larghezza);
        p.setPen(Qt::black);
        const QString nome = fm.elidedText(o.ObjPtr->Nome, Qt::ElideRight, Larghezza - 4);
        p.drawText(x + 12, y - 8 + (Alto - fm.height()) / 2 + fm.ascent(), nome);
    }
}

void TAreaAlbero::mousePressEvent(QMouseEvent* e) {
    albero_.UltimaX = int(e->position().x());
    albero_.UltimaY = int(e->position().y());
    QWidget::mousePressEvent(e);
}

void TAreaAlbero::mouseDoubleClickEvent(QMouseEvent* e) {
    albero_.UltimaX = int(e->position().x());
    albero_.UltimaY = int(e->position().y());
    albero_.DoppioClick();
}
