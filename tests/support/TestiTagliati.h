// The texts a window cuts: a header section, a table cell, a label or a check
// box narrower than its text measured with its own font. Each one comes back as
// "name kind: 'text' needed > available" so that a failing test says which.
#pragma once
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>

namespace testsupport {

inline int LarghezzaTesto(const QFontMetrics& fm, const QString& testo) {
    int w = 0;
    for (const QString& riga : testo.split(u'\n')) w = std::max(w, fm.horizontalAdvance(riga));
    return w;
}

inline QString NomeControllo(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Every header section shown of the header's model against its section size
// (a vertical header against its width) with the style's header margins.
inline void TestiTagliatiIntestazione(const QHeaderView& h, QStringList& tagliati) {
    if (!h.model()) return;
    const int margine = h.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &h);
    const bool orizzontale = h.orientation() == Qt::Horizontal;
    for (int s = 0; s < h.count(); ++s) {
        if (h.isSectionHidden(s) || h.sectionSize(s) <= 0) continue;
        const QString testo = h.model()->headerData(s, h.orientation(), Qt::DisplayRole).toString();
        if (testo.isEmpty()) continue;
        const QVariant f = h.model()->headerData(s, h.orientation(), Qt::FontRole);
        const QFontMetrics fm(f.isValid() ? f.value<QFont>() : h.font());
        const int serve = LarghezzaTesto(fm, testo) + 2 * margine;
        const int spazio = orizzontale ? h.sectionSize(s) : h.width();
        if (serve > spazio)
            tagliati << QStringLiteral("%1 header: '%2' %3 > %4").arg(NomeControllo(&h), testo).arg(serve).arg(spazio);
    }
}

// The cells of the first rows (of a tree: its rows shown, open branches
// included), in the columns shown and drawn by the plain delegate, against
// their column widths with the delegate's text margins (and a tree's indent).
inline void TestiTagliatiCelle(const QAbstractItemView& v, QStringList& tagliati, int righe = 300) {
    const auto* tabella = qobject_cast<const QTableView*>(&v);
    const auto* albero = qobject_cast<const QTreeView*>(&v);
    const QHeaderView* h = tabella ? tabella->horizontalHeader() : albero ? albero->header() : nullptr;
    const QAbstractItemModel* m = v.model();
    if (!h || !m) return;
    const int margine = v.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1;
    int contate = 0;
    const std::function<void(const QModelIndex&, int)> ramo = [&](const QModelIndex& padre, int livello) {
        for (int r = 0; r < m->rowCount(padre) && contate < righe; ++r, ++contate) {
            if (tabella ? tabella->isRowHidden(r) : albero->isRowHidden(r, padre)) continue;
            for (int c = 0; c < m->columnCount(padre); ++c) {
                if (h->isSectionHidden(c) || v.itemDelegateForColumn(c)) continue;
                const QModelIndex i = m->index(r, c, padre);
                const QString testo = i.data(Qt::DisplayRole).toString();
                if (testo.isEmpty()) continue;
                const QVariant f = i.data(Qt::FontRole);
                const QFontMetrics fm(f.isValid() ? f.value<QFont>() : v.font());
                int serve = LarghezzaTesto(fm, testo) + 2 * margine;
                if (albero && c == 0) serve += albero->indentation() * (livello + (albero->rootIsDecorated() ? 1 : 0));
                if (serve > h->sectionSize(c))
                    tagliati << QStringLiteral("%1 cell %2,%3: '%4' %5 > %6")
                                        .arg(NomeControllo(&v))
                                        .arg(r)
                                        .arg(c)
                                        .arg(testo)
                                        .arg(serve)
                                        .arg(h->sectionSize(c));
            }
            if (albero && albero->isExpanded(m->index(r, 0, padre))) ramo(m->index(r, 0, padre), livello + 1);
        }
    };
    ramo(QModelIndex(), 0);
}

// A one-line label shown against its contents rectangle.
inline void TestiTagliatiEtichetta(const QLabel& l, QStringList& tagliati) {
    if (l.wordWrap() || l.text().isEmpty()) return;
    QString testo = l.text();
    if (l.textFormat() == Qt::RichText || (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(testo))) {
        QTextDocument d;
        d.setHtml(testo);
        testo = d.toPlainText();
    }
    if (l.buddy()) testo.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const int serve = LarghezzaTesto(l.fontMetrics(), testo);
    const int spazio = l.contentsRect().width() - 2 * l.margin() - std::max(l.indent(), 0);
    if (serve > spazio)
        tagliati << QStringLiteral("%1 label: '%2' %3 > %4").arg(NomeControllo(&l), testo).arg(serve).arg(spazio);
}

// A check box's or radio button's text against the room its style leaves
// beside the indicator.
inline void TestiTagliatiCasella(const QAbstractButton& b, QStringList& tagliati) {
    const bool radio = qobject_cast<const QRadioButton*>(&b) != nullptr;
    if ((!radio && !qobject_cast<const QCheckBox*>(&b)) || b.text().isEmpty()) return;
    QStyleOptionButton o;
    o.initFrom(&b);
    o.text = b.text();
    o.icon = b.icon();
    o.iconSize = b.iconSize();
    const QRect r = b.style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, &b);
    QString testo = b.text();
    testo.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const int serve = LarghezzaTesto(b.fontMetrics(), testo) + (b.icon().isNull() ? 0 : b.iconSize().width() + 4);
    if (serve > r.width())
        tagliati << QStringLiteral("%1 box: '%2' %3 > %4").arg(NomeControllo(&b), testo).arg(serve).arg(r.width());
}

// A group box's title against the box's width: the style's label rectangle
// (which is as wide as the title asks) must end inside the box.
inline void TestiTagliatiGruppo(const QGroupBox& g, QStringList& tagliati) {
    if (g.title().isEmpty()) return;
    QStyleOptionGroupBox o;
    o.initFrom(&g);
    o.text = g.title();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g.isCheckable()) o.subControls |= QStyle::SC_GroupBoxCheckBox;
    o.textAlignment = g.alignment();
    o.features = g.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect r = g.style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, &g);
    if (r.right() >= g.width())
        tagliati << QStringLiteral("%1 group: '%2' %3 > %4").arg(NomeControllo(&g), g.title()).arg(r.right() + 1).arg(g.width());
}

// A window's title, in the bold of title bars, against its width, beside the
// title bar's icon and its three buttons (each as wide as the bar is high)
// and the gaps between them and at the bar's ends (as much again).
inline int SpazioBarraTitolo(const QWidget& finestra) {
    return 6 * finestra.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &finestra);
}
inline void TestoTagliatoTitolo(const QWidget& finestra, QStringList& tagliati) {
    if (!finestra.isWindow() || finestra.windowTitle().isEmpty()) return;
    QFont grassetto = finestra.font();
    grassetto.setBold(true);
    const int serve = LarghezzaTesto(QFontMetrics(grassetto), finestra.windowTitle()) + SpazioBarraTitolo(finestra);
    if (serve > finestra.width())
        tagliati << QStringLiteral("%1 title: '%2' %3 > %4")
                            .arg(NomeControllo(&finestra), finestra.windowTitle())
                            .arg(serve)
                            .arg(finestra.width());
}

// Everything the window shows: its title, its headers, its tables' cells,
// its labels, group boxes, check boxes and radio buttons; one line per text
// cut, empty when none is.
inline std::string TestiTagliati(const QWidget& finestra, int righe = 300) {
    QStringList tagliati;
    const auto mostrato = [&](const QWidget* w) { return w->isVisibleTo(&finestra) && w->width() > 0; };
    TestoTagliatoTitolo(finestra, tagliati);
    for (const QGroupBox* g : finestra.findChildren<QGroupBox*>())
        if (mostrato(g)) TestiTagliatiGruppo(*g, tagliati);
    for (const QHeaderView* h : finestra.findChildren<QHeaderView*>())
        if (mostrato(h)) TestiTagliatiIntestazione(*h, tagliati);
    for (const QAbstractItemView* v : finestra.findChildren<QAbstractItemView*>())
        if (mostrato(v)) TestiTagliatiCelle(*v, tagliati, righe);
    for (const QLabel* l : finestra.findChildren<QLabel*>())
        if (mostrato(l)) TestiTagliatiEtichetta(*l, tagliati);
    for (const QAbstractButton* b : finestra.findChildren<QAbstractButton*>())
        if (mostrato(b)) TestiTagliatiCasella(*b, tagliati);
    return tagliati.join(u'\n').toStdString();
}

// The current item of every tree shown with its text whole in the view: a
// folder chosen but scrolled out of sight, above, below or sideways, is one
// line; empty when none is.
inline std::string CorrentiFuoriVista(const QWidget& finestra) {
    QStringList fuori;
    for (const QTreeView* t : finestra.findChildren<QTreeView*>()) {
        const QModelIndex i = t->currentIndex();
        if (!t->isVisibleTo(&finestra) || t->width() <= 0 || !i.isValid()) continue;
        const QRect r = t->visualRect(i);
        const int fine = r.left() + t->sizeHintForIndex(i).width();
        const QRect vista = t->viewport()->rect();
        if (r.isValid() && r.left() >= 0 && fine <= vista.width() && r.top() >= 0 && r.bottom() <= vista.bottom())
            continue;
        fuori << QStringLiteral("%1 current: '%2' %3..%4 of %5")
                         .arg(NomeControllo(t), i.data(Qt::DisplayRole).toString())
                         .arg(r.left())
                         .arg(fine)
                         .arg(vista.width());
    }
    return fuori.join(u'\n').toStdString();
}

// The columns of a table or tree, by its column header, that lie wholly or
// in part beyond the view; empty when every column is in view.
inline std::string ColonneFuoriVista(const QHeaderView& h) {
    QStringList fuori;
    for (int c = 0; c < h.count(); ++c)
        if (!h.isSectionHidden(c) && h.sectionViewportPosition(c) + h.sectionSize(c) > h.width())
            fuori << QStringLiteral("%1 column %2 '%3'")
                             .arg(NomeControllo(h.parentWidget() ? h.parentWidget() : &h))
                             .arg(c)
                             .arg(h.model()->headerData(c, Qt::Horizontal).toString());
    return fuori.join(u'\n').toStdString();
}
inline std::string ColonneFuoriVista(const QTableView& t) { return ColonneFuoriVista(*t.horizontalHeader()); }

// The rows of a table, by their first cell, that lie wholly or in part below
// its view; empty when every row is in view.
inline std::string RigheFuoriVista(const QTableView& t) {
    QStringList fuori;
    const QHeaderView& h = *t.verticalHeader();
    for (int r = 0; r < h.count(); ++r)
        if (!h.isSectionHidden(r) && h.sectionViewportPosition(r) + h.sectionSize(r) > t.viewport()->height())
            fuori << QStringLiteral("%1 row %2 '%3'")
                             .arg(NomeControllo(&t))
                             .arg(r)
                             .arg(t.model()->index(r, 0).data(Qt::DisplayRole).toString());
    return fuori.join(u'\n').toStdString();
}

}  // namespace testsupport
