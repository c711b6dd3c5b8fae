#include "core/TFont.h"

#include <QGuiApplication>
#include <QPalette>

QColor ColoreDaIntero(int32_t colore) {
    const uint32_t u = uint32_t(colore);
    if ((u & 0xFF000000u) == 0x80000000u) {
        // System colours: the few the program uses, from the desktop's palette.
        const QPalette p = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
        switch (u & 0xFFu) {
        case 5: return p.color(QPalette::Base);         // window background
        case 8: return p.color(QPalette::Text);         // window text
        case 15: return p.color(QPalette::Button);      // button face
        case 18: return p.color(QPalette::ButtonText);  // button text
        case 13: return p.color(QPalette::Highlight);
        case 14: return p.color(QPalette::HighlightedText);
        default: return p.color(QPalette::WindowText);
        }
    }
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

int32_t InteroDaColore(const QColor& colore) {
    const QColor c = colore.toRgb();
    return int32_t(uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16));
}

QFont TFont::FontQt() const {
    QFont f(Name);
    f.setPointSize(Size > 0 ? Size : 8);
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    f.setStrikeOut(StrikeOut);
    return f;
}

void TFont::ImpostaDaQt(const QFont& f) {
    Name = f.family();
    if (f.pointSize() > 0) Size = f.pointSize();
    Bold = f.bold();
    Italic = f.italic();
    Underline = f.underline();
    StrikeOut = f.strikeOut();
}
