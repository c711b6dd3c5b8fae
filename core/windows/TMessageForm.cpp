/*
 * Builds a modal message dialog from a text, a kind and a bit set of buttons, and registers the
 * handler that shows it. A request enters through Mostra, which has CreaMessageForm measure, build
 * and centre the window, then applies the requested position and runs exec. The result is the
 * number passed to done, either by the clicked button's connection or by reject. All sizes are
 * computed before the child widgets are created, because the icon, text and buttons are placed at
 * fixed coordinates with no Qt layout.
 */
#include "core/windows/TMessageForm.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/windows/Aiuto.h"

namespace {

// a * b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c) { return int(std::lround(double(a) * b / c)); }

// Caption widths, measured the first time each button is laid out.
int LarghezzaEtichetta(int n, const QFontMetrics& fm) {
    // A value of -1 marks a caption not measured yet; a measured width includes 8 pixels of
    // padding, so it can't be mistaken for the mark.
    static std::array<int, NumeroPulsantiMessaggio> larghezze = [] {
        std::array<int, NumeroPulsantiMessaggio> a{};
        a.fill(-1);
        return a;
    }();
    int& l = larghezze[size_t(n)];
    if (l < 0)
        l = fm.size(Qt::TextSingleLine | Qt::TextShowMnemonic, QString::fromUtf8(DatiPulsante(n).Etichetta)).width() + 8;
    return l;
}

QStyle::StandardPixmap IconaTipo(TTipoMessaggio t) {
    // The default also catches mtPersonalizzato, but CreaMessageForm asks for no icon for that
    // kind.
    switch (t) {
        case mtAttenzione: return QStyle::SP_MessageBoxWarning;
        case mtErrore: return QStyle::SP_MessageBoxCritical;
        case mtConferma: return QStyle::SP_MessageBoxQuestion;
        default: return QStyle::SP_MessageBoxInformation;
    }
}

QRect Schermo() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen the layout still needs a size to wrap and centre in, so 800 by 600
    // is assumed.
    return s ? s->geometry() : QRect(0, 0, 800, 600);
}

class TFinestraMessaggi : public TGestoreMessaggi {
public:
    int Mostra(const TRichiestaMessaggio& r) override {
        // The cast gives null both when there is no application object and when it is not a widget
        // application. Qt can't create widgets then, so the message goes to stderr and the result
        // is worked out from the button set alone.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(TitoloMessaggio(r.Tipo)), qPrintable(r.Testo));
            return RisultatoSenzaScelta(r.Pulsanti);
        }
        const auto form = CreaMessageForm(r.Testo, r.Tipo, r.Pulsanti);
        // Setting this after the buttons exist is in time, because the help button reads the field
        // when it is clicked, not when it is connected.
        form->ContestoAiuto = r.ContestoAiuto;
        form->FileAiuto = r.FileAiuto;
        // This must follow CreaMessageForm, whose centred position is kept for each negative
        // coordinate.
        PosizionaMessageForm(*form, r.X, r.Y);
        return form->exec();
    }
};

}  // namespace

TMessageForm::TMessageForm(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// QDialog calls reject when the user closes the window, and its own version would end with 0
// instead of mrAnnulla.
void TMessageForm::reject() { done(mrAnnulla); }

void TMessageForm::keyPressEvent(QKeyEvent* e) {
    // Plain Escape must not reach QDialog, which would call reject and close even a dialog that
    // has no cancel button. Clicking the button runs its own connection, so the key gives the same
    // result as the mouse.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Escape presses the cancel button; without one it does nothing.
        if (annulla_ >= 0) pulsanti_[size_t(annulla_)]->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

std::unique_ptr<TMessageForm> CreaMessageForm(const QString& Testo, TTipoMessaggio Tipo,
                                              TPulsantiMessaggio Pulsanti) {
    auto f = std::make_unique<TMessageForm>();
    const QFont font = QApplication::font("QMessageBox");
    f->setFont(font);
    const QFontMetrics fm(font);

    // Dialog units: the average width and the height of the 52 letters.
    static const QString lettere = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Four horizontal units make one average letter width and eight vertical units one font
    // height. With cx 6 and cy 13 the margins are 12 and 13 pixels, the gaps 15 and 16, and a
    // button is at least 75 wide and 23 high.
    const int cx = fm.horizontalAdvance(lettere) / 52;
    const int cy = fm.height();
    const int margineOriz = MulDiv(8, cx, 4), margineVert = MulDiv(8, cy, 8);
    const int spazioOriz = MulDiv(10, cx, 4), spazioVert = MulDiv(10, cy, 8);
    int larghezzaPulsante = MulDiv(50, cx, 4);
    const int altezzaPulsante = MulDiv(14, cy, 8), spazioPulsanti = MulDiv(4, cx, 4);

    int quanti = 0;
    // All buttons share one width, that of the widest caption if it exceeds the minimum, so this
    // pass must end before the row can be measured.
    for (int n = 0; n < NumeroPulsantiMessaggio; ++n) {
        if (!(Pulsanti & (1u << n))) continue;
        ++quanti;
        larghezzaPulsante = std::max(larghezzaPulsante, LarghezzaEtichetta(n, fm));
    }

    const QRect schermo = Schermo();
    // The zero height doesn't limit the result: the rectangle grows downwards to hold all the
    // wrapped lines.
    const QRect testo = fm.boundingRect(QRect(0, 0, schermo.width() / 2, 0),
                                        Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs, Testo);
    const bool conIcona = Tipo != mtPersonalizzato;
    int larghezzaTesto = testo.width(), altezzaTesto = testo.height();
    if (conIcona) {
        larghezzaTesto += 32 + spazioOriz;
        altezzaTesto = std::max(altezzaTesto, 32);
    }
    // Three buttons of 75 with gaps of 6 need 237 pixels. The test for no buttons avoids counting
    // a negative gap.
    const int rigaPulsanti = quanti ? quanti * larghezzaPulsante + (quanti - 1) * spazioPulsanti : 0;
    const int larghezza = std::max(larghezzaTesto, rigaPulsanti) + 2 * margineOriz;
    const int altezza = altezzaTesto + altezzaPulsante + spazioVert + 2 * margineVert;
    f->setFixedSize(larghezza, altezza);
    // The screen's own origin is added because the primary screen's geometry need not start at 0,
    // 0.
    f->move(schermo.x() + schermo.width() / 2 - larghezza / 2, schermo.y() + schermo.height() / 2 - altezza / 2);
    f->setWindowTitle(TitoloMessaggio(Tipo));

    if (conIcona) {
        auto* immagine = new QLabel(f.get());
        immagine->setObjectName(QStringLiteral("Image"));
        immagine->setGeometry(margineOriz, margineVert, 32, 32);
        immagine->setPixmap(f->style()->standardIcon(IconaTipo(Tipo), nullptr, f.get()).pixmap(32, 32));
    }
    auto* messaggio = new QLabel(f.get());
    messaggio->setObjectName(QStringLiteral("Message"));
    // Plain text keeps markup characters in a message visible and the drawn text in step with the
    // rectangle measured above.
    messaggio->setTextFormat(Qt::PlainText);
    messaggio->setWordWrap(true);
    messaggio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messaggio->setText(Testo);
    // The difference is zero without an icon and 32 plus spazioOriz with one, which moves the text
    // to the right of the picture.
    messaggio->setGeometry(larghezzaTesto - testo.width() + margineOriz, margineVert, testo.width(), testo.height());

    // When the button row is the widest part, this comes out as exactly margineOriz.
    int x = (larghezza - rigaPulsanti) / 2;
    const int y = altezzaTesto + spazioVert + margineVert;
    // The connections capture this plain pointer, which stays valid when ownership passes to the
    // caller, since only the unique_ptr moves and not the form.
    TMessageForm* form = f.get();
    for (int n = 0; n < NumeroPulsantiMessaggio; ++n) {
        if (!(Pulsanti & (1u << n))) continue;
        const TDatiPulsante& d = DatiPulsante(n);
        auto* b = new QPushButton(QString::fromUtf8(d.Etichetta), form);
        b->setObjectName(QString::fromLatin1(d.Nome));
        b->setGeometry(x, y, larghezzaPulsante, altezzaPulsante);
        x += larghezzaPulsante + spazioPulsanti;
        // "Aiuto" leaves the dialog open and shows the topic of its help context.
        if (n == pmAiuto)
            CollegaPulsanteAiuto(b, [form] { return form->ContestoAiuto; });
        else
            QObject::connect(b, &QPushButton::clicked, form, [form, r = d.Risultato] { form->done(r); });
        // Stored under the button's own number, so entries for buttons not requested stay null.
        form->pulsanti_[size_t(n)] = b;
    }
    // This runs after the loop because it needs the finished button; a negative number means there
    // is no default.
    if (const int p = PulsantePredefinito(Pulsanti); p >= 0) {
        form->pulsanti_[size_t(p)]->setDefault(true);
        form->pulsanti_[size_t(p)]->setFocus();
    }
    form->annulla_ = PulsanteAnnulla(Pulsanti);
    return f;
}

void PosizionaMessageForm(TMessageForm& Form, int X, int Y) {
    Form.move(X >= 0 ? X : Form.x(), Y >= 0 ? Y : Form.y());
}

void InstallaFinestraMessaggi() {
    // The static object is built on the first call and lives until the program ends, so the
    // registered pointer stays valid, and later calls register the same object.
    static TFinestraMessaggi finestra;
    ImpostaGestoreMessaggi(&finestra);
}
