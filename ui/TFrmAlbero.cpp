/*
 * Lays out the tree of conditions as rectangles and lines, then paints them and finds the box
 * under a double click from that same layout. ImpostaOggetto just stores the root and the current
 * node; Disegna must follow to rebuild Lista and Linee, size the drawing area and ask for a paint.
 * Lista holds plain pointers that painting and clicking follow, so the nodes must outlive it and a
 * changed tree needs a new Disegna.
 */
#include "ui/TFrmAlbero.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "conditions/T_Quadro.h"
#include "core/windows/DisegnoTela.h"
#include "ui/TFrmQuadro.h"

namespace {
// 106 is a 10 pixel line into the box, the 86 of the box and a 10 pixel line out of it.
constexpr int Passo = 106;     // from a quadro's x to its conditions' x
constexpr int Riga = 20;       // from a box to the next below
constexpr int Larghezza = 86;  // box width
constexpr int Alto = 16;       // box height

// Returns the y where the next sibling goes.
int DisponiNodo(T_Cond_Common& c, int x, int y, bool radice, std::vector<TAObj>& lista, std::vector<QLine>& linee) {
    lista.push_back({&c, QRect(QPoint(x + 10, y - 8), QPoint(x + 96, y + 8))});
    if (!radice) linee.emplace_back(x, y, x + 10, y);
    auto* q = dynamic_cast<T_Quadro*>(&c);
    // A leaf takes one row, and so does a quadro without conditions. Otherwise the first child
    // shares its parent's y, and the height is that of the children alone.
    if (!q || q->Lista->Conteggio == 0) return y + Riga;
    linee.emplace_back(x + 96, y, x + Passo, y);
    int yy = y, ultimo = y;
    for (TNodoCondizione* n = q->Lista->Testa; n; n = n->Successivo) {
        ultimo = yy;
        yy = DisponiNodo(*n->Condizione, x + Passo, yy, false, lista, linee);
    }
    // yy is already the next free row, so ultimo keeps the last child's own y. A quadro at y 20
    // with three leaves puts them at 20, 40 and 60, draws this line from 20 to 60 and returns 80.
    linee.emplace_back(x + Passo, y, x + Passo, ultimo);  // down to the last child's box
    return yy;
}

QFont FontAlbero() {
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(9);
    return f;
}
}  // namespace

std::vector<TAObj> DisponiAlbero(T_Cond_Common& radice, int* altezza, std::vector<QLine>* linee) {
    std::vector<TAObj> lista;
    std::vector<QLine> l;
    const int y = DisponiNodo(radice, 10, 20, true, lista, l);
    if (altezza) *altezza = y;
    if (linee) *linee = std::move(l);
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
    // Every paint fills its area white first.
    Lista.clear();
    Linee.clear();
    int basso = 0;
    if (QuadroPtr) Lista = DisponiAlbero(*QuadroPtr, &basso, &Linee);
    int destra = 0;
    for (const TAObj& o : Lista) destra = std::max(destra, o.Rec.right());
    // Leaves a 20 pixel margin, with a floor of 200 by 100 that also serves an empty tree. A root
    // with five leaves has its right edge at 212 and its next row at 120, giving 232 by 140.
    PaintBox1->resize(std::max(destra + 20, 200), std::max(basso + 20, 100));
    PaintBox1->update();
}

void TFrmAlbero::DoppioClick() {
    for (const TAObj& o : Lista) {
        if (!o.Rec.contains(UltimaX, UltimaY)) continue;
        if (auto* q = dynamic_cast<T_Quadro*>(o.ObjPtr)) {
            if (quadro_) {
                // The quadro window takes in its view while the old quadro is still set, before
                // the clicked one replaces it.
                quadro_->AcquisisceVista();
                quadro_->ImpostaOggetto(q);
                quadro_->AggiornaVista(true);
            }
            Curr = q;
            Disegna(false);
        } else {
            o.ObjPtr->Modifica();
        }
        // Disegna has rebuilt Lista, so o and the loop's iterator are no longer valid: the loop
        // must not go on.
        return;
    }
}

TAreaAlbero::TAreaAlbero(TFrmAlbero& albero, QWidget* parent) : QWidget(parent), albero_(albero) {
    setAutoFillBackground(false);
}

namespace {
// One box without its name: every box of a colour is the same picture.
QImage Scatola(const QColor& colore, qreal dpr) {
    // Sized in device pixels but drawn in logical ones: at a ratio of 2 the image is 172 by 32 and
    // still covers 86 by 16.
    QImage im(QSize(Larghezza, Alto) * dpr, QImage::Format_ARGB32_Premultiplied);
    im.setDevicePixelRatio(dpr);
    QPainter p(&im);
    p.setBrush(colore);
    DisegnaPulsante(p, 0, 0, false, true, Alto, Larghezza);
    return im;
}
}  // namespace

void TAreaAlbero::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect area = e->rect();
    p.fillRect(area, Qt::white);
    // Lines and boxes never overlap: lines first, then the boxes in the exposed area.
    DisegnaLinee(p, Qt::black, albero_.Linee);
    const QFont font = FontAlbero();
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics fm(font);
    const QImage faccia = Scatola(palette().color(QPalette::Button), devicePixelRatioF());
    const QImage corrente = Scatola(QColor(0x00, 0x80, 0xFF), devicePixelRatioF());
    // Entries are keyed by name, so a rename leaves the old one behind. With 10 boxes the cache is
    // emptied once it passes 104 entries, and the visible names are laid out again.
    if (nomi_.size() > 4 * qsizetype(albero_.Lista.size()) + 64) nomi_.clear();  // names since renamed
    const int alto = (Alto - fm.height()) / 2;
    for (const TAObj& o : albero_.Lista) {
        if (!o.Rec.intersects(area)) continue;
        p.drawImage(o.Rec.topLeft(), o.ObjPtr == albero_.Curr ? corrente : faccia);
        auto t = nomi_.find(o.ObjPtr->Nome);
        if (t == nomi_.end()) {
            QStaticText s(fm.elidedText(o.ObjPtr->Nome, Qt::ElideRight, Larghezza - 4));
            // Without this a name that looks like markup would be laid out as rich text.
            s.setTextFormat(Qt::PlainText);
            s.prepare(p.transform(), font);
            t = nomi_.insert(o.ObjPtr->Nome, s);
        }
        p.drawStaticText(o.Rec.left() + 2, o.Rec.top() + alto, *t);
    }
}

void TAreaAlbero::mousePressEvent(QMouseEvent* e) {
    albero_.UltimaX = int(e->position().x());
    albero_.UltimaY = int(e->position().y());
    QWidget::mousePressEvent(e);
}

void TAreaAlbero::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click arrives here and not in mousePressEvent, so the point is
    // stored again. It is relative to the whole drawing, as the boxes are, however far the area is
    // scrolled.
    albero_.UltimaX = int(e->position().x());
    albero_.UltimaY = int(e->position().y());
    albero_.DoppioClick();
}
