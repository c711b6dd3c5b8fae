/*
 * Keeps a column of sign codes and shows it in up to eight stacked edit fields. The codes in
 * FColonna are the reference: typing updates them through Cambiato, and Disegna writes them back
 * as text. Disegna also sets places, sizes and visibility, so the setters for measures and mode
 * end in it. The number of fields shown follows a global length, compared again at each paint.
 */
#include "core/windows/TLEditColonna.h"

#include <QPainter>
#include <QSignalBlocker>

#include "core/Testi.h"
#include "core/Globali.h"
#include "core/windows/TLEditSegno.h"

namespace {
// Limited to 1 to 8 because there are eight fields to index.
int Lunghezza() { return std::clamp(NumeriPerColonna, 1, 8); }
}  // namespace

TLEditColonna::TLEditColonna(QWidget* parent) : QWidget(parent) {
    QFont f("Small Fonts");
    f.setPointSize(6);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    for (int i = 0; i < 8; ++i) {
        auto* e = new TLEditSegno(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        e->setFrame(true);
        e->setAlignment(Qt::AlignCenter);
        Edit[size_t(i)] = e;
        // The position is looked up when the signal arrives, from the field itself.
        connect(e, &TLEditSegno::OnUp, this, [this, e] { Sposta(Posizione(e), -1); });
        connect(e, &TLEditSegno::OnDown, this, [this, e] { Sposta(Posizione(e), +1); });
        // Only what the user types changes the column; the codes written back do not.
        connect(e, &QLineEdit::textEdited, this, [this, e] { Cambiato(Posizione(e)); });
    }
    // Comes last, since it walks through all eight fields and needs them created.
    Disegna();
}

int TLEditColonna::Posizione(const QObject* campo) const {
    for (int i = 0; i < 8; ++i)
        if (Edit[size_t(i)] == campo) return i + 1;
    return 1;
}

void TLEditColonna::ApplicaMisure() {
    // The gap is counted only between fields: eight of height 20 with gap 1 give 7 * 21 + 20 =
    // 167.
    setFixedSize(FFieldWidth, GetY(Lunghezza() - 1) + FFieldHeight);
}

void TLEditColonna::Disegna() {
    const int l = Lunghezza();
    ApplicaMisure();
    for (int i = 0; i < 8; ++i) {
        TLEditSegno* e = Edit[size_t(i)];
        // Fields past the current length are hidden but keep their codes, which show again if the
        // length grows.
        if (i >= l) {
            e->hide();
            continue;
        }
        e->setGeometry(0, GetY(i), FFieldWidth, FFieldHeight);
        e->setMaxLength(FSingolo ? 1 : 2);
        const QString testo = TestoPariDispari(FColonna[size_t(i)]);
        // Text that already matches is left alone, and the blocker keeps a rewrite from sending
        // the field's signals.
        if (e->text() != testo) {
            const QSignalBlocker b(e);
            e->setText(testo);
        }
        e->show();
    }
    // Remembered so that paintEvent lays out again only when the length has changed.
    disegnata_ = l;
}

void TLEditColonna::showEvent(QShowEvent* e) {
    if (DisegnoGraficiAbilitato) Disegna();
    QWidget::showEvent(e);
}

void TLEditColonna::paintEvent(QPaintEvent*) {
    // The length is process-wide: a change is seen at the next paint.
    if (DisegnoGraficiAbilitato && disegnata_ != Lunghezza()) Disegna();
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

void TLEditColonna::SetColonna(const T_Colonna& Col) {
    FColonna = Col;
    Disegna();
    update();
    // Cleared before the signal, so a listener that asks Modificato already gets false.
    FModificato = false;
    emit OnModificato();
}

bool TLEditColonna::GetColonna(T_Colonna& Col) const {
    Col = FColonna;
    const int l = Lunghezza();
    if (Completo)
        for (int i = 0; i < l; ++i)
            if (FColonna[size_t(i)] == 0) return false;
    // Codes 1, 0, 2 fail at the third position; 1, 2, 0 pass, and so does a column left wholly
    // empty.
    if (Contiguo)
        for (int i = 1; i < l; ++i)
            if (FColonna[size_t(i)] != 0 && FColonna[size_t(i - 1)] == 0) return false;
    return true;
}

void TLEditColonna::Cambiato(int posizione) {
    FColonna[size_t(posizione - 1)] = uint8_t(CodicePariDispari(Edit[size_t(posizione - 1)]->text()));
    FModificato = true;
    emit OnModificato();
}

void TLEditColonna::Sposta(int y, int verso) {
    const int altra = y + verso;
    // Moving up from the first field or down from the last visible one does nothing.
    if (altra < 1 || altra > Lunghezza()) return;
    // Both the field being left and the one entered are rewritten from their stored codes before
    // the focus moves.
    for (int p : {y, altra}) {
        TLEditSegno* e = Edit[size_t(p - 1)];
        const QSignalBlocker b(e);
        e->setText(TestoPariDispari(FColonna[size_t(p - 1)]));
    }
    Edit[size_t(altra - 1)]->setFocus();
}

void TLEditColonna::SetFieldHeight(int H) {
    if (H == FFieldHeight) return;
    FFieldHeight = H;
    Disegna();
    update();
}

void TLEditColonna::SetFieldWidth(int W) {
    if (W == FFieldWidth) return;
    FFieldWidth = W;
    Disegna();
    update();
}

void TLEditColonna::SetGap1(int G) {
    if (G == FGap1) return;
    FGap1 = G;
    Disegna();
    update();
}

void TLEditColonna::SetSingolo(bool s) {
    FSingolo = s;
    Disegna();
}
