/*
 * Keeps a grid of edit boxes in step with the selector's properties and reads what was typed back
 * into a combination. The setters that affect the boxes end in Ricostruisci, which adds or removes
 * boxes, rewrites their texts from Numeri and has Disponi place them and fix the widget's size.
 * Typing changes the boxes alone, not Numeri, so a rebuild puts the contents of Numeri back.
 * AcquisisceCombinazione is the way from the boxes to a combination and leaves Numeri as it is.
 */
#include "core/windows/TCasSelector.h"

#include <QPainter>

#include "core/Messaggi.h"
#include "core/TTranslator.h"
#include "core/Testi.h"
#include "core/windows/TEditNum.h"

TCasSelector::TCasSelector(QWidget* parent) : QWidget(parent) {
    fontFisse_.Color = clRosso;
    fontNormale_.Color = clNero;
    Numeri.NumElementi = 90;
    Ricostruisci();
}

// An unchanged value returns before the rebuild, so setting a property to what it already is
// leaves typed text alone.
void TCasSelector::Imposta(int& campo, int v) {
    if (campo == v) return;
    campo = v;
    Ricostruisci();
}

void TCasSelector::SetFontNormale(const TFont& f) {
    fontNormale_ = f;
    Ricostruisci();
}

void TCasSelector::SetFontFisse(const TFont& f) {
    fontFisse_ = f;
    Ricostruisci();
}

void TCasSelector::SetTestoFisse(const QString& t) {
    testoFisse_ = t;
    update();
}

void TCasSelector::SetReadOnly(bool v) {
    readOnly_ = v;
    Ricostruisci();
}

void TCasSelector::ImpostaCombinazione(const TCombinazione& Comb) {
    Numeri.Copia(Comb);
    Numeri.NumElementi = 90;
    Ricostruisci();
}

int TCasSelector::MargineSinistro() const { return MostraDidascalia() ? 3 : 0; }

int TCasSelector::MargineSuperiore() const {
    if (!MostraDidascalia()) return 0;
    QFont piccolo("Small Fonts");
    piccolo.setPointSize(6);
    return QFontMetrics(piccolo).height() + 4;
}

// The right side stands as far from the last fixed box as the left side from the first. With 2
// fixed boxes 30 wide, 5 apart and a margin of 3, the result is 6 + 70 - 5 - 1 = 70; the second
// box ends at pixel 67.
int TCasSelector::FineParentesi() const {
    return 2 * MargineSinistro() + fisse_ * (larghezza_ + distOriz_) - distOriz_ - 1;
}

void TCasSelector::Ricostruisci() {
    for (int i = 1; i <= totale_; ++i) {
        TEditNum* c;
        if (i <= Caselle.size()) {
            c = Caselle[i - 1];
        } else {
            c = new TEditNum(this);
            c->setObjectName(QString("Casella%1").arg(i));
            connect(c, &QLineEdit::textChanged, this, &TCasSelector::OnChange);
            // The position is looked up when the key arrives, not captured at creation. Enter in
            // the last box finds no next one and leaves the focus where it is.
            connect(c, &TEditNum::OnInvio, this, [this](TEditNum* e) {
                const int k = int(Caselle.indexOf(e));
                if (k + 1 < Caselle.size()) Caselle[k + 1]->setFocus();
            });
            connect(c, &TEditNum::OnSu, this, [this](TEditNum* e) {
                const int k = int(Caselle.indexOf(e));
                if (k >= perRiga_) Caselle[k - perRiga_]->setFocus();
            });
            connect(c, &TEditNum::OnGiu, this, [this](TEditNum* e) {
                const int k = int(Caselle.indexOf(e));
                if (k + perRiga_ < Caselle.size()) Caselle[k + perRiga_]->setFocus();
            });
            Caselle << c;
            c->show();
        }
        const int v = i <= 90 ? Numeri.Numeri[i] : 0;
        {
            // Without the blocker each rewritten text would emit OnChange, as if the user had
            // typed it.
            const QSignalBlocker blocco(c);
            c->setText(v <= 0 ? QString() : v == 99 ? QString("*") : QString::number(v));
        }
        c->setReadOnly(readOnly_);
        const TFont& f = i <= fisse_ ? fontFisse_ : fontNormale_;
        c->setFont(f.FontQt());
        QPalette p = c->palette();
        p.setColor(QPalette::Text, f.ColoreQt());
        c->setPalette(p);
    }
    while (Caselle.size() > totale_) delete Caselle.takeLast();
    Disponi();
    update();
}

// With 10 boxes of 30 by 20, 4 to a row, gaps of 5 and no caption, box 6 falls in column 1 of row
// 1, at (35, 25), and the widget measures 135 by 70.
void TCasSelector::Disponi() {
    const int sx = MargineSinistro(), sy = MargineSuperiore();
    for (int i = 1; i <= Caselle.size(); ++i)
        Caselle[i - 1]->setGeometry(sx + ((i - 1) % perRiga_) * (larghezza_ + distOriz_),
                                    sy + ((i - 1) / perRiga_) * (altezza_ + distVert_), larghezza_, altezza_);
    // Counts the rows below the first: 10 boxes in rows of 4 give 9 / 4 = 2, so the last row adds
    // no trailing gap.
    const int righe = totale_ > 0 ? (totale_ - 1) / perRiga_ : 0;
    setFixedSize(sx + perRiga_ * (larghezza_ + distOriz_) - distOriz_, sy + righe * (altezza_ + distVert_) + altezza_);
}

void TCasSelector::paintEvent(QPaintEvent*) {
    if (!MostraDidascalia()) return;
    QPainter p(this);
    QFont arial("Arial");
    arial.setPointSize(8);
    const int alto = QFontMetrics(arial).height();
    const int sy = MargineSuperiore();
    p.fillRect(QRect(0, 0, width(), std::min(alto + 10, sy)), palette().color(backgroundRole()));
    const int a = FineParentesi();
    p.setPen(QPen(Qt::red, 1));
    p.drawLine(0, sy + 3, 0, sy - 3);
    p.drawLine(0, sy - 3, a, sy - 3);
    p.drawLine(a, sy - 3, a, sy + 3);
    p.setFont(arial);
    p.setPen(Qt::black);
    const int w = QFontMetrics(arial).horizontalAdvance(testoFisse_);
    // The caption stands on the bracket, its background hiding the line under it.
    const QRect testo((a - w) / 2, 0, w, sy - 1);
    p.fillRect(testo.adjusted(-2, 0, 2, 0), palette().color(backgroundRole()));
    p.drawText(testo, Qt::AlignHCenter | Qt::AlignBottom, testoFisse_);
}

// Returns false in every case, so the caller can return its result directly. The text is kept
// untranslated for UltimoErrore even when nothing is shown; casella counts from 0.
bool TCasSelector::Errore(int casella, const QString& testo, bool silenzioso) {
    ultimoErrore_ = testo;
    if (!silenzioso) {
        MostraMessaggio(TraduciTesto(testo), mtAttenzione, mbOK);
        Caselle[casella]->setFocus();
    }
    return false;
}

// A "*" box adds nothing to Comb, so Comb can hold fewer numbers than there are boxes and its
// places need not match theirs. The number 99 escapes both the range and the duplicate check.
bool TCasSelector::AcquisisceCombinazione(TCombinazione& Comb, bool Silenzioso) {
    Comb.Azzera();
    ultimoErrore_.clear();
    auto aggiungi = [&](int n) {
        // Numbers beyond the capacity are dropped without an error.
        if (Comb.NumElementi < TCombinazione::Capacita) Comb.Numeri[++Comb.NumElementi] = int16_t(n);
    };
    for (int i = 0; i < Caselle.size(); ++i) {
        const QString t = TogliSpazi(Caselle[i]->text());
        if (t == "*") continue;
        bool intero = false;
        const int n = t.toInt(&intero);
        if (!intero) {
            // An empty box lands here too, since empty text is no integer. When gaps are allowed
            // it is stored as 0, which keeps its place in the sequence.
            if (!TuttiObbligatori) {
                aggiungi(0);
                continue;
            }
            return Errore(i, "Non sono stati inseriti tutti i numeri.", Silenzioso);
        }
        if (n < 0 || (n > NumeroMassimo && n != 99))
            return Errore(i, "Uno o più numeri inseriti non sono validi.", Silenzioso);
        if (n != 99 && Comb.Contiene(n)) return Errore(i, "Uno dei numeri è stato inserito più di una volta.", Silenzioso);
        aggiungi(n);
    }
    return true;
}
