/*
 * Extends the plain text editor with a line-number strip and a syntax highlighter. The strip is a
 * child widget lying in the left viewport margin; it forwards its painting to the editor, which
 * knows where the text blocks are. Changes in the line count set the margin again, while the
 * editor's update requests scroll or repaint the strip along with the text.
 */
#include "core/windows/TScriptEditor.h"

#include "core/windows/TEvidenziatoreScript.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextBlock>

namespace {

class TGutter : public QWidget {
public:
    explicit TGutter(TScriptEditor* e) : QWidget(e), editor(e) {}
    QSize sizeHint() const override { return QSize(editor->LarghezzaGutter(), 0); }

protected:
    // The drawing is done in the editor because the block geometry functions it needs are
    // protected members of QPlainTextEdit.
    void paintEvent(QPaintEvent* evento) override { editor->DisegnaGutter(evento); }

private:
    TScriptEditor* editor;
};

}  // namespace

TScriptEditor::TScriptEditor(QWidget* parent)
    : QPlainTextEdit(parent), gutter(new TGutter(this)),
      evidenziatore(new TEvidenziatoreScript(QStringLiteral("BasicScript"), document())) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tabs are two spaces wide; this must come after setFont to be measured in the fixed-width
    // font.
    setTabStopDistance(fontMetrics().horizontalAdvance(u' ') * 2);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { AggiornaLarghezza(); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) { AggiornaGutter(r, dy); });
    // The first margin is set by hand, as no change in the line count has been signalled yet.
    AggiornaLarghezza();
}

TScriptEditor::~TScriptEditor() = default;

void TScriptEditor::ImpostaSintassi(const QString& nome) {
    evidenziatore->ImpostaSintassi(nome);
}

QString TScriptEditor::Sintassi() const { return evidenziatore->Sintassi(); }

void TScriptEditor::ImpostaLinee(const QStringList& linee) { setPlainText(linee.join(u'\n')); }

QStringList TScriptEditor::Linee() const {
    QStringList l;
    // An empty document is no line at all (it still has one empty block).
    if (document()->isEmpty()) return l;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) l << b.text();
    return l;
}

void TScriptEditor::VaiA(int riga, int colonna) {
    const int righe = document()->blockCount();
    const QTextBlock b = document()->findBlockByNumber(std::clamp(riga, 1, std::max(righe, 1)) - 1);
    QTextCursor c(b);
    // The block length includes its separator, so length minus one is the position after the last
    // character. For "abc" the length is 4, and column 9 puts the caret after the c.
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::clamp(colonna - 1, 0, static_cast<int>(b.length()) - 1));
    setTextCursor(c);
    ensureCursorVisible();
    setFocus();
}

int TScriptEditor::LarghezzaGutter() const {
    int cifre = 1;
    // Each division by ten adds a digit: 120 gives 3. Reserving at least two digits keeps the text
    // from shifting when the tenth line appears.
    for (int n = std::max(1, document()->blockCount()); n >= 10; n /= 10) ++cifre;
    return 8 + fontMetrics().horizontalAdvance(u'9') * std::max(cifre, 2);
}

void TScriptEditor::AggiornaLarghezza() { setViewportMargins(LarghezzaGutter(), 0, 0, 0); }

void TScriptEditor::AggiornaGutter(const QRect& zona, int dy) {
    // A nonzero dy means the text scrolled, so the strip's pixels move by the same amount;
    // otherwise only the band level with the changed text is repainted.
    if (dy) gutter->scroll(0, dy);
    else gutter->update(0, zona.y(), gutter->width(), zona.height());
    if (zona.contains(viewport()->rect())) AggiornaLarghezza();
}

void TScriptEditor::resizeEvent(QResizeEvent* evento) {
    QPlainTextEdit::resizeEvent(evento);
    // The contents rectangle lies inside the frame, so the strip exactly fills the margin reserved
    // beside the viewport.
    const QRect cr = contentsRect();
    gutter->setGeometry(QRect(cr.left(), cr.top(), LarghezzaGutter(), cr.height()));
}

void TScriptEditor::DisegnaGutter(QPaintEvent* evento) {
    QPainter p(gutter);
    p.fillRect(evento->rect(), palette().color(QPalette::AlternateBase));
    QTextBlock b = firstVisibleBlock();
    int numero = b.blockNumber();
    // Adding the content offset turns document coordinates into viewport ones, which the strip
    // shares vertically.
    int alto = qRound(blockBoundingGeometry(b).translated(contentOffset()).top());
    int basso = alto + qRound(blockBoundingRect(b).height());
    const int corrente = textCursor().blockNumber();
    while (b.isValid() && alto <= evento->rect().bottom()) {
        // Blocks that are hidden or above the area to repaint are not drawn, but the loop still
        // steps through them to keep number and position right.
        if (b.isVisible() && basso >= evento->rect().top()) {
            QFont f = font();
            f.setBold(numero == corrente);
            p.setFont(f);
            p.setPen(palette().color(QPalette::PlaceholderText));
            // Block numbers start at 0, hence the plus one; four pixels stay free between the
            // number and the text.
            p.drawText(0, alto, gutter->width() - 4, fontMetrics().height(), Qt::AlignRight, QString::number(numero + 1));
        }
        b = b.next();
        alto = basso;
        basso = alto + qRound(blockBoundingRect(b).height());
        ++numero;
    }
}
