#include "core/windows/TEditNum.h"

#include <QKeyEvent>

TEditNum::TEditNum(QWidget* parent) : QLineEdit(parent) {}

void TEditNum::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: emit OnInvio(this); return;
    case Qt::Key_Up: emit OnSu(this); return;
    case Qt::Key_Down: emit OnGiu(this); return;
    default: break;
    }
    // Editing keys (backspace, delete, the arrows, home, end, tab, shortcuts)
    // keep the box's own handling; of the typed characters only digits count.
    const QString t = e->text();
    const bool carattere = !t.isEmpty() && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (carattere) {
        if (t.size() != 1 || !t[0].isDigit() || t[0].unicode() > '9') return;
        if (text().size() - selectedText().size() >= 2) return;
    }
    QLineEdit::keyPressEvent(e);
}
