/*
 * Filters the keys of a one-sign field: arrows up and down become signals, a few editing keys go
 * to QLineEdit, and of the rest only the letters P and D are inserted.
 */
#include "core/windows/TLEditSegno.h"

#include <QKeyEvent>

TLEditSegno::TLEditSegno(QWidget* parent) : QLineEdit(parent) {
    // Nothing reaches the field but the keys below: no paste, no drop.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

void TLEditSegno::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
        emit OnUp();
        return;
    case Qt::Key_Down:
        emit OnDown();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        QLineEdit::keyPressEvent(e);
        return;
    default:
        break;
    }
    const QString t = e->text();
    // Letters held with Ctrl, Alt or Meta are dropped, as are keys that yield no single character.
    if (t.size() != 1 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return;
    // Small letters become capitals by subtracting 32: 'p' is 112 and 'P' is 80.
    const QChar c = t[0].unicode() >= 'a' && t[0].unicode() <= 'z' ? QChar(t[0].unicode() - 32) : t[0];
    if ((c == u'P' || c == u'D') && !text().contains(c)) insert(QString(c));
}
