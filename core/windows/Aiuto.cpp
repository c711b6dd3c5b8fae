/*
 * Turns a numeric help context into an HTML page through Argomenti.ini and shows that page in one
 * shared window. An event filter on the application starts the work in two ways: when a window is
 * shown it connects the help buttons in it, and on F1 it looks up the context of the widget that
 * gets the key. Both routes end in MostraAiuto, which reuses or creates the window held by
 * Finestra and hands the context to MostraArgomento. The map is read again at each lookup, so
 * nothing of it is cached between requests.
 */
#include "core/windows/Aiuto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/PrimoAvvio.h"
#include "platform/TFileIni.h"

namespace {

// Marks a button already connected. A window gets a Show event each time it appears, and without
// the mark every showing would add another click handler.
const char* const ProprietaCollegato = "AiutoCollegato";

// A page name of the map: a plain HTML file of the folder, never a path.
bool NomePagina(const QString& n) {
    return !n.isEmpty() && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) &&
           !n.startsWith(QLatin1Char('.')) && n.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

// The first line listing the context decides. With "a.html=3, 51" and context 51, the name is
// "a.html", the list splits into "3" and " 51", and the trimmed second item matches. If that page
// is not on disk the result is empty, without trying later lines, and PaginaAiuto turns to the
// contents.
QString PaginaDelContesto(int contesto, const QString& cartella) {
    const TFileIni mappa(cartella + QStringLiteral("/Argomenti.ini"));
    for (const QString& riga : mappa.ReadSectionValues(QStringLiteral("Argomenti"))) {
        const qsizetype uguale = riga.indexOf(QLatin1Char('='));
        const QString pagina = riga.left(uguale).trimmed();
        // Without an equals sign left(-1) gives the whole line, so a bare "a.html" would pass
        // NomePagina; the test on uguale drops it.
        if (uguale < 0 || !NomePagina(pagina)) continue;
        for (const QString& c : riga.mid(uguale + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            // toInt gives 0 for text that is no number, so ok keeps such text from matching a
            // context of 0.
            if (c.trimmed().toInt(&ok) == contesto && ok) {
                const QString file = cartella + QLatin1Char('/') + pagina;
                return QFileInfo(file).isFile() ? file : QString();
            }
        }
    }
    return {};
}

// The QPointer becomes null by itself when the window is destroyed, by its own closing or along
// with its parent, so callers need only test it.
QPointer<TFormAiuto>& Finestra() {
    static QPointer<TFormAiuto> f;
    return f;
}

// The mnemonic mark is dropped first, so "&Aiuto" matches; the comparison is case-sensitive.
bool CaptionAiuto(const QAbstractButton* b) {
    const QString t = b->text().remove(QLatin1Char('&')).trimmed();
    return t == QLatin1String("Aiuto") || t == QLatin1String("Help");
}

class TFiltroAiuto : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(o);
            // Only buttons present at this moment are connected; one added later waits for the
            // window's next Show.
            if (w && w->isWindow() && !qobject_cast<TFormAiuto*>(w))
                for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                    if (CaptionAiuto(b)) CollegaPulsanteAiuto(b);
        } else if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            auto* w = qobject_cast<QWidget*>(o);
            // Keys with modifiers pass through, and so does F1 inside the help window. The event
            // is consumed only when a context is found; otherwise it goes on to its normal
            // handling.
            if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier && w && !qobject_cast<TFormAiuto*>(w->window())) {
                if (const int c = ContestoAiutoDi(w); c > 0) {
                    MostraAiuto(c, w);
                    return true;
                }
            }
        }
        return false;
    }
};

}  // namespace

QString CartellaAiuto() { return CartellaDatiProgramma() + QStringLiteral("/Aiuto"); }

QString PaginaAiuto(int Contesto, const QString& Cartella) {
    // Zero, negative and contents contexts skip the first lookup.
    if (Contesto > 0 && Contesto != ContestoSommario)
        if (QString p = PaginaDelContesto(Contesto, Cartella); !p.isEmpty()) return p;
    return PaginaDelContesto(ContestoSommario, Cartella);
}

QString PaginaAiuto(int Contesto) { return PaginaAiuto(Contesto, CartellaAiuto()); }

TFormAiuto::TFormAiuto(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FormAiuto"));
    setWindowTitle(QStringLiteral("Aiuto di Brivasto"));
    resize(640, 520);
    Testo = new QTextBrowser(this);
    Testo->setObjectName(QStringLiteral("Testo"));
    // Links lead only to pages of the help folder, resolved against the page shown.
    Testo->setOpenLinks(false);
    BtnSommario = new QPushButton(QStringLiteral("&Sommario"), this);
    BtnIndietro = new QPushButton(QStringLiteral("&Indietro"), this);
    BtnAvanti = new QPushButton(QStringLiteral("&Avanti"), this);
    BtnChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    BtnSommario->setObjectName(QStringLiteral("BtnSommario"));
    BtnIndietro->setObjectName(QStringLiteral("BtnIndietro"));
    BtnAvanti->setObjectName(QStringLiteral("BtnAvanti"));
    BtnChiudi->setObjectName(QStringLiteral("BtnChiudi"));
    // There is no history yet; from here on the browser's two availability signals switch these
    // buttons.
    BtnIndietro->setEnabled(false);
    BtnAvanti->setEnabled(false);

    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {BtnSommario, BtnIndietro, BtnAvanti}) barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(BtnChiudi);
    auto* l = new QVBoxLayout(this);
    l->addLayout(barra);
    l->addWidget(Testo);

    connect(BtnSommario, &QPushButton::clicked, this, [this] { MostraArgomento(ContestoSommario); });
    connect(BtnIndietro, &QPushButton::clicked, Testo, &QTextBrowser::backward);
    connect(BtnAvanti, &QPushButton::clicked, Testo, &QTextBrowser::forward);
    connect(BtnChiudi, &QPushButton::clicked, this, &QWidget::close);
    connect(Testo, &QTextBrowser::backwardAvailable, BtnIndietro, &QWidget::setEnabled);
    connect(Testo, &QTextBrowser::forwardAvailable, BtnAvanti, &QWidget::setEnabled);
    connect(Testo, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        // From a.html, the link "b.html#nota" resolves to b.html in the same folder, and the file
        // test ignores the fragment. A web address is not a local file, so clicking it does
        // nothing.
        const QUrl u = Testo->source().resolved(link);
        if (u.isLocalFile() && QFileInfo(u.toLocalFile()).isFile()) Testo->setSource(u);
    });
    connect(Testo, &QTextBrowser::sourceChanged, this, [this] {
        const QString titolo = Testo->documentTitle();
        setWindowTitle(titolo.isEmpty() ? QStringLiteral("Aiuto di Brivasto")
                                        : QStringLiteral("Aiuto di Brivasto - ") + titolo);
    });
}

void TFormAiuto::MostraArgomento(int Contesto) {
    const QString pagina = PaginaAiuto(Contesto);
    if (pagina.isEmpty()) {
        Testo->clear();
        Testo->setPlainText(QStringLiteral("La guida non è stata trovata nella cartella ") +
                            QDir::toNativeSeparators(CartellaAiuto()) + QStringLiteral("."));
        return;
    }
    Testo->setSource(QUrl::fromLocalFile(pagina));
}

QString TFormAiuto::Pagina() const {
    const QUrl u = Testo->source();
    return u.isLocalFile() ? u.toLocalFile() : QString();
}

TFormAiuto* MostraAiuto(int Contesto, QWidget* Padre) {
    // A reference, so that the assignment below records the new window for later calls.
    QPointer<TFormAiuto>& f = Finestra();
    QWidget* sopra = Padre ? Padre->window() : nullptr;
    // A request from the help window itself keeps its present parent; otherwise the window would
    // be made its own parent.
    if (sopra && qobject_cast<TFormAiuto*>(sopra)) sopra = sopra->parentWidget();
    if (!f) {
        f = new TFormAiuto(sopra);
        f->setAttribute(Qt::WA_DeleteOnClose);
        // With the caller's centre at (500, 400) and a 640 x 520 window, whose own centre is (319,
        // 259), the top left corner goes to (181, 141).
        if (sopra) f->move(sopra->frameGeometry().center() - f->rect().center());
    } else if (f->parentWidget() != sopra) {
        // Over the window that asks, so that a modal one leaves it usable.
        const QRect g = f->geometry();
        // setParent hides the widget and resets its position, hence the geometry saved before and
        // the show() below. Qt::Window must be passed again, or it would be embedded in sopra as a
        // child.
        f->setParent(sopra, Qt::Window);
        f->setGeometry(g);
    }
    f->MostraArgomento(Contesto);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

TFormAiuto* FinestraAiuto() { return Finestra(); }

// The walk crosses window borders: a dialog with no positive context takes that of the window it
// belongs to. A null W gives 0.
int ContestoAiutoDi(const QWidget* W) {
    for (const QWidget* w = W; w; w = w->parentWidget()) {
        bool ok = false;
        const int c = w->property("ContestoAiuto").toInt(&ok);
        if (ok && c > 0) return c;
    }
    return 0;
}

void CollegaPulsanteAiuto(QAbstractButton* B) {
    // The context is looked up at the click, so a property set or changed after the connection
    // still counts.
    CollegaPulsanteAiuto(B, [B] { return ContestoAiutoDi(B); });
}

void CollegaPulsanteAiuto(QAbstractButton* B, std::function<int()> Contesto) {
    // The first connection wins: a button given its own function before its window is shown keeps
    // it when the filter comes by.
    if (!B || !Contesto || B->property(ProprietaCollegato).toBool()) return;
    B->setProperty(ProprietaCollegato, true);
    // B is also the context object, so the connection ends with the button and the captured
    // pointer is not used after it.
    QObject::connect(B, &QAbstractButton::clicked, B, [B, Contesto = std::move(Contesto)] { MostraAiuto(Contesto(), B); });
}

void InstallaAiuto() {
    static bool fatto = false;
    // Without an application the call returns before setting fatto, so a later call can still
    // install the filter.
    if (fatto || !qApp) return;
    fatto = true;
    qApp->installEventFilter(new TFiltroAiuto(qApp));
}
