#include "core/windows/Lingua.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QTranslator>
#include <QTreeView>

namespace {
// The sizes and dates of a file dialog's list in the program's locale (the
// file system model writes them in the machine's), folders typed "Cartella".
class TModelloFileLocale : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& i, int ruolo) const override {
        const auto* m = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (ruolo != Qt::DisplayRole || !m || i.column() < 1 || i.column() > 3) return QIdentityProxyModel::data(i, ruolo);
        const QModelIndex s = mapToSource(i);
        switch (i.column()) {
        case 1:
            return m->isDir(s) ? QString() : QLocale().formattedDataSize(m->size(s));
        case 2:  // Qt's Italian texts leave the folders' type in English
            return m->isDir(s) ? QStringLiteral("Cartella") : QIdentityProxyModel::data(i, ruolo);
        default:
            return QLocale().toString(m->lastModified(s), QLocale::ShortFormat);
        }
    }
};

// Every file dialog the program shows, as it is shown.
class TFiltroDialoghiFile : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* d = qobject_cast<QFileDialog*>(o)) AdattaDialogoFile(*d);
        return false;
    }
};

// Size, type and date at least as wide as their headers and the texts in view;
// the dialog then as wide as its columns ask, within the screen.
void AdattaColonneFile(QFileDialog& d, QTreeView& vista) {
    QHeaderView* testa = vista.header();
    const QFontMetrics fm(vista.font());
    const int margine = 2 * (vista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &vista) + 1) + 4;
    const QLocale l;
    const QString esempi[4] = {QString(), l.formattedDataSize(qint64(1023.99 * 1024 * 1024)), QString(),
                               l.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat)};
    int colonne = 0;
    for (int c = 0; c < testa->count(); ++c) {
        if (testa->isSectionHidden(c)) continue;
        if (c >= 1 && c <= 3) {
            const int serve = std::max({testa->sectionSizeHint(c), static_cast<const QAbstractItemView&>(vista).sizeHintForColumn(c),
                                        fm.horizontalAdvance(esempi[c]) + margine});
            if (testa->sectionSize(c) < serve) testa->resizeSection(c, serve);
        }
        colonne += testa->sectionSize(c);
    }
    const int manca = colonne + 2 * vista.frameWidth() + vista.verticalScrollBar()->sizeHint().width() -
                      vista.viewport()->width();
    if (manca <= 0 || !d.isVisible()) return;
    const QScreen* schermo = d.screen();
    const int massimo = schermo ? schermo->availableGeometry().width() : d.width() + manca;
    d.resize(std::min(d.width() + manca, massimo), d.height());
}
}  // namespace

void AdattaDialogoFile(QFileDialog& d) {
    auto* vista = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!vista) return;  // the desktop's own dialog
    if (!dynamic_cast<TModelloFileLocale*>(d.proxyModel())) {
        d.setProxyModel(new TModelloFileLocale(&d));
        // The list fills in the background: fitted again once a folder is read.
        if (auto* m = d.findChild<QFileSystemModel*>())
            QObject::connect(m, &QFileSystemModel::directoryLoaded, vista, [&d, vista] {
                QMetaObject::invokeMethod(vista, [&d, vista] { AdattaColonneFile(d, *vista); }, Qt::QueuedConnection);
            });
    }
    AdattaColonneFile(d, *vista);
}

bool InstallaLinguaItaliana() {
    static QTranslator* traduttore = nullptr;  // lives as long as the application
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italiano);
    static TFiltroDialoghiFile* dialoghi = nullptr;  // lives as long as the application
    if (!dialoghi && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        dialoghi = new TFiltroDialoghiFile(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(dialoghi);
    }
    if (traduttore) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(italiano, QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traduttore = t;
    return true;
}
