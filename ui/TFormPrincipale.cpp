/*
 * Runs the main window: the forecast board, the menus and tool bars, the status line and the
 * commands that load, save, develop and examine the current system. The system holds the data:
 * commands change SistemaCorrente, and ImpostaTutto then brings the controls in line with it.
 * ClearCol is shared by the change handlers and the load and save commands: while it is false a
 * change in the controls is a refresh, so columns are kept and the system is not marked modified.
 * Menu commands pass through the wrapper made by NuovaAzione, which updates the counts and the
 * enabled states afterwards. Construction has a fixed order: registered commands, actions, bars,
 * then the saved bar layout.
 */
#include "ui/TFormPrincipale.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <functional>

#include "conditions/RegistroEditor.h"
#include "conditions/RegistroGrDati.h"
#include "ui/ComandiPrincipali.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "core/CartelleComuni.h"
#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/FunzioniSistema.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/Messaggi.h"
#include "core/Stampanti.h"
#include "core/windows/AnteprimaStampa.h"
#include "core/windows/Dialoghi.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TGestore90Numeri.h"
#include "core/windows/TFormImpostazioniDiRicerca.h"
#include "core/windows/TFormSaver.h"
#include "core/windows/TFrmConverte.h"
#include "core/windows/TGraphNumSelector.h"
#include "core/windows/TfrmSelSuperStar.h"
#include "platform/TFileIni.h"
#include "system/TFisseSistema.h"
#include "system/TGaranzieSistema.h"
#include "system/T_Sistema.h"
#include "system/windows/TFormCapogioco.h"
#include "system/windows/TFormGeneraDaPicchetto.h"
#include "system/windows/TFormRicalcoloAutomatico.h"
#include "ui/TGestorePlugin.h"
#include "core/AggiornamentoArchivio.h"
#include "system/windows/TFormSviluppo.h"
#include "system/windows/TFrmCalcGaranzie.h"
#include "system/windows/TFrmCalcolo.h"
#include "system/windows/TFrmInfoStat.h"
#include "system/T_InfoSistema.h"
#include "system/windows/TFrmOperazioni.h"
#include "ui/ImmaginiProgramma.h"
#include "ui/ComandiLink.h"
#include "ui/TAnimazione.h"

namespace {

const QString SezioneBarre = QStringLiteral("BarreStrumenti");
const QString ChiaveBarre = QStringLiteral("Disposizione");

QString FileIni() { return CartellaDatiApplicazione() + "/Brivasto.ini"; }

// Needs SistemaCorrente to be set; the refresh routines test it before they come here.
T_Sistema& Sistema() { return *SistemaCorrente; }

// Slot codes of the special entries of the conditions menu.
constexpr int SlotFisse = 0, SlotLink = -1, SlotSuperlink = -2;
}  // namespace

namespace {
// One entry of the conditions menu and of the conditions tool bar.
struct TC {
    // UTF-8 text of the menu entry, also the last part of the action's name.
    const char* Voce;
    // Key of the action under "ToolBar/" and the text shown on the bar, so it must be unique in
    // the table.
    const char* Sigla;
    // Above zero it is the condition's number in GestoreCondizionamenti and in the editor
    // registries; zero and below are the special entries.
    int Slot;
    QKeySequence Tasto;
};
}  // namespace

// The order of the calls matters. CreaAzioni looks up registered commands, so
// RegistraFinestreProgramma comes before it; CreaBarre looks up actions by name; and the saved
// layout can be restored when both bars exist.
TFormPrincipale::TFormPrincipale(QWidget* parent) : QMainWindow(parent) {
    setObjectName("FormPrincipale");
    setProperty("ContestoAiuto", 53);
    setMinimumSize(640, 480);
    formSaver_ = std::make_unique<TFormSaver>();
    // The conditioned-system statistics and their window, kept for the run.
    if (SistemaCorrente) {
        // The window works on infoSistema_ by reference, so the statistics are created first and
        // must outlive it.
        infoSistema_ = std::make_unique<T_InfoSistema>();
        FrmInfoStat = new TFrmInfoStat(*SistemaCorrente, *infoSistema_, this);
    }

    CreaPannello();
    RegistraFinestreProgramma();
    CreaAzioni();
    CreaBarre();
    InstallaPlugin(*this);

    // The bar layout from the settings file.
    CaricaDisposizioneBarre();

    // The slip picture: an installed file, else our own drawing.
    const QString fileSchedina = CartellaImmaginiProgramma() + "/winpr.bmp";
    QImage schedina;
    if (QFileInfo::exists(fileSchedina)) {
        // An installed file that cannot be read gives a message and is not replaced by the
        // drawing; that is kept for a missing file.
        if (!CaricaImmagine(fileSchedina, schedina))
            MostraMessaggio(QStringLiteral("Impossibile caricare il file winpr.bmp"), mtErrore, mbOK);
    } else {
        schedina = DisegnaSchedina();
    }
    if (!schedina.isNull()) Image->setPixmap(QPixmap::fromImage(schedina));

    CaricaSfondo();
    Posiziona();
}

void TFormPrincipale::CaricaSfondo() {
    // The settings' picture, else the default one, else our tile.
    if (ConfigurazioneProgramma) {
        // A reference, not a copy: when the configured picture is missing, the default path is
        // written into the configuration itself.
        QString& sfondo = ConfigurazioneProgramma->Sfondo;
        if (!QFileInfo::exists(sfondo)) sfondo = CartellaSfondi() + "/yello032.bmp";
        if (QFileInfo::exists(sfondo)) {
            if (!CaricaImmagine(sfondo, BmpSfondo))
                MostraMessaggio(QStringLiteral("Impossibile caricare lo Sfondo"), mtErrore, mbOK);
        } else {
            BmpSfondo = DisegnaSfondo();
        }
    } else {
        BmpSfondo = DisegnaSfondo();
    }
    update();
}

TFormPrincipale::~TFormPrincipale() {
    // As a Qt child it would otherwise be deleted by the base class destructor, which runs after
    // the members, infoSistema_ among them, are gone.
    delete FrmInfoStat;  // before the statistics it borrows
    // Withdraws the registration if it is still this window's own, leaving alone another main
    // window registered meanwhile.
    if (&FinestraPrincipale() == this) ImpostaFinestraPrincipale(nullptr);
}

// ---------------------------------------------------------------------------
// Controls

void TFormPrincipale::CreaPannello() {
    // Controls sit at fixed places inside a panel of 447 by 345 pixels; the panel as a whole is
    // moved by Posiziona.
    auto* centro = new QWidget(this);
    centro->setObjectName("Centro");
    // Left unfilled so that the tiles drawn by paintEvent show around the panel.
    centro->setAutoFillBackground(false);
    setCentralWidget(centro);

    PannelloSchedina = new QFrame(centro);
    PannelloSchedina->setObjectName("PannelloSchedina");
    PannelloSchedina->setFixedSize(447, 345);
    PannelloSchedina->setFrameShape(QFrame::Box);
    PannelloSchedina->setAutoFillBackground(true);
    QPalette pal = PannelloSchedina->palette();
    pal.setColor(QPalette::Window, Qt::white);
    PannelloSchedina->setPalette(pal);

    Image = new QLabel(PannelloSchedina);
    Image->setObjectName("Image");
    Image->setGeometry(0, 0, 447, 345);

    // The first text is given before the signal is connected, so it does not reach
    // EditConcorsoChange or the system.
    EditConcorso = new QLineEdit(QStringLiteral("1"), PannelloSchedina);
    EditConcorso->setObjectName("EditConcorso");
    EditConcorso->setFrame(false);
    QFont grassetto = EditConcorso->font();
    grassetto.setBold(true);
    EditConcorso->setFont(grassetto);
    EditConcorso->setGeometry(380, 9, 56, 20);
    connect(EditConcorso, &QLineEdit::textChanged, this, [this] { EditConcorsoChange(); });

    ProSelector = new TGraphNumSelector(PannelloSchedina);
    ProSelector->setObjectName("ProSelector");
    // 10 times 9 makes 90 cells, one for each number allowed by the next line.
    ProSelector->ImpostaGriglia(10, 9, 28, 25);
    ProSelector->SetMaxNumeri(90);
    ProSelector->SetColoreSelezionati(Qt::white);
    ProSelector->SetColoreSfondoSelezionati(QColor(0, 128, 255));
    ProSelector->SetColoreSelezionabili(QColor(0, 0, 128));
    ProSelector->SetColoreSfondo(QColor(128, 255, 255));
    ProSelector->SetColoreDisabilitati(Qt::gray);
    ProSelector->SetUsaCursore(false);
    ProSelector->move(14, 48);
    connect(ProSelector, &TGraphNumSelector::OnChange, this, [this] { ProSelectorChange(); });

    // The number-group buttons beside the board.
    const int xg = 14 + ProSelector->width() + 12;
    auto pulsanteGruppo = [&](const char* nome, const char* testo, int y) {
        auto* b = new QPushButton(QString::fromUtf8(testo), PannelloSchedina);
        b->setObjectName(nome);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, Qt::blue);
        b->setPalette(p);
        b->setGeometry(xg, y, 40, 24);
        return b;
    };
    QPushButton* ge = pulsanteGruppo("BitBtn1", "Ge", 48);
    QPushButton* ca = pulsanteGruppo("BitBtn2", "Ca", 76);
    QPushButton* de = pulsanteGruppo("DtnDecine", "De", 104);
    QPushButton* fi = pulsanteGruppo("BtnFigure", "Fi", 132);
    QPushButton* ra = pulsanteGruppo("BtnRadicali", "Ra", 160);
    // This group is fixed and is added at once; the other four buttons open a menu to choose one
    // of several groups.
    connect(ge, &QPushButton::clicked, this, [this] { GruppoClick(QStringLiteral("11 22 33 44 55 66 77 88")); });
    connect(ca, &QPushButton::clicked, this, [this, ca] { MostraGruppi(ca, GruppiCadenze()); });
    connect(de, &QPushButton::clicked, this, [this, de] { MostraGruppi(de, GruppiDecine()); });
    connect(fi, &QPushButton::clicked, this, [this, fi] { MostraGruppi(fi, GruppiFigure()); });
    connect(ra, &QPushButton::clicked, this, [this, ra] { MostraGruppi(ra, GruppiRadicali()); });

    const int yb = 48 + ProSelector->height() + 10;
    Tutte = new QPushButton(QStringLiteral("&Tutti"), PannelloSchedina);
    Tutte->setObjectName("Tutte");
    Tutte->setGeometry(14, yb, 70, 24);
    connect(Tutte, &QPushButton::clicked, this, [this] { TuttiClick(); });
    BitBtn3 = new QPushButton(QStringLiteral("Azzera"), PannelloSchedina);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn3->setGeometry(90, yb, 70, 24);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { AzzeraClick(); });
    BtnArchivio = new QPushButton(QStringLiteral("Archivio"), PannelloSchedina);
    BtnArchivio->setObjectName("BtnArchivio");
    BtnArchivio->setProperty("ContestoAiuto", 47);
    BtnArchivio->setGeometry(166, yb, 70, 24);
    BtnAnalisi = new QPushButton(QStringLiteral("Analisi"), PannelloSchedina);
    BtnAnalisi->setObjectName("BtnAnalisi");
    BtnAnalisi->setProperty("ContestoAiuto", 46);
    BtnAnalisi->setGeometry(242, yb, 70, 24);
    // The numbers statistics and the frequency in the columns, when their windows are there.
    connect(BtnArchivio, &QPushButton::clicked, this, [this] {
        // The command is looked up at the click, so one registered after this window was built is
        // found too.
        if (TComandoPrincipale c = ComandoRegistrato(QStringLiteral("Statistiche/Tutti i Numeri"))) c(*this);
    });
    connect(BtnAnalisi, &QPushButton::clicked, this, [this] {
        if (TComandoPrincipale c = ComandoRegistrato(QStringLiteral("Pannello/Analisi"))) c(*this);
    });
    // Off until AggiornaAbilitazioni finds their commands registered.
    BtnArchivio->setEnabled(false);
    BtnAnalisi->setEnabled(false);

    CheckSuperStar = new QCheckBox(QStringLiteral("SuperStar"), PannelloSchedina);
    CheckSuperStar->setObjectName("CheckSuperStar");
    CheckSuperStar->setGeometry(14, yb + 32, 110, 22);
    // clicked comes from the user and not from setChecked, so code that sets the box must call
    // CheckSuperStarClick itself, as ImpostaTutto does.
    connect(CheckSuperStar, &QCheckBox::clicked, this, [this] { CheckSuperStarClick(); });
    btSelSuperStar = new QPushButton(QStringLiteral("..."), PannelloSchedina);
    btSelSuperStar->setObjectName("btSelSuperStar");
    btSelSuperStar->setGeometry(128, yb + 31, 28, 24);
    btSelSuperStar->setEnabled(false);
    connect(btSelSuperStar, &QPushButton::clicked, this, [this] { SelSuperStarClick(); });

    Animate = new TAnimazione(PannelloSchedina);
    // Bottom right corner for a 32 pixel picture, 10 pixels from the right edge and 4 from the
    // bottom: x is 405 and y is 309.
    Animate->move(447 - 32 - 10, 345 - 32 - 4);

    // One menu serves the four group buttons; MostraGruppi refills it each time.
    popupGruppi_ = new QMenu(this);
    popupGruppi_->setObjectName("PopupMenu");

    // The status line: numbers, an empty panel, initial and final columns.
    const int larghezze[4] = {110, 200, 200, 200};
    const char* testi[4] = {"Numeri", "", "Colonne Iniziali", "Colonne Finali"};
    for (int i = 0; i < 4; ++i) {
        pannelli_[i] = new QLabel(QString::fromUtf8(testi[i]), this);
        pannelli_[i]->setObjectName(QStringLiteral("Pannello%1").arg(i));
        // The last label has stretch 1 and takes the spare width. AggiornaStatusLine writes to
        // labels 0, 2 and 3; label 1 stays empty and so has no frame.
        pannelli_[i]->setMinimumWidth(i == 0 ? 70 : 200);
        pannelli_[i]->resize(larghezze[i], pannelli_[i]->height());
        if (i != 1) pannelli_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(pannelli_[i], i == 3 ? 1 : 0);
    }
}

// Ten groups of nine numbers that share the last digit: k = 3 gives 3 13 23 up to 83, and k = 10
// gives 10 20 up to 90.
QStringList TFormPrincipale::GruppiCadenze() {
    QStringList r;
    for (int k = 1; k <= 10; ++k) {
        QStringList n;
        for (int v = k; v <= 90; v += 10) n << QString::number(v);
        r << n.join(' ');
    }
    return r;
}

// Nine groups of ten consecutive numbers: i = 1 gives 1 to 10 and i = 9 gives 81 to 90.
QStringList TFormPrincipale::GruppiDecine() {
    QStringList r;
    for (int i = 1; i <= 9; ++i) {
        QString s;
        for (int v = 10 * (i - 1) + 1; v <= 10 * i; ++v) {
            s += QString::number(v);
            // Two spaces after a one-digit number make up for the missing digit in the menu.
            // GruppoClick reduces them to one before reading the text.
            if (v != 10 * i) s += v < 10 ? QStringLiteral("  ") : QStringLiteral(" ");
        }
        r << s;
    }
    return r;
}

// Nine groups of ten numbers in steps of nine, so their digits reduce to the same figure: i = 2
// gives 2 11 20 29 up to 83.
QStringList TFormPrincipale::GruppiFigure() {
    QStringList r;
    for (int i = 1; i <= 9; ++i) {
        QStringList n;
        for (int v = i; v <= 90; v += 9) n << QString::number(v);
        r << n.join(' ');
    }
    return r;
}

// Four numbers made from one digit: i = 3 gives 3 30 33 39. It stops at 8 because 9 would give 99,
// which is beyond 90.
QStringList TFormPrincipale::GruppiRadicali() {
    QStringList r;
    for (int i = 1; i <= 8; ++i)
        r << QStringLiteral("%1 %2 %3 %4").arg(i).arg(10 * i).arg(11 * i).arg(10 * i + 9);
    return r;
}

// Shows the groups to the right of the button. popup returns at once, so the choice arrives later
// through the triggered signal; clear drops the entries of the previous opening.
void TFormPrincipale::MostraGruppi(QPushButton* pulsante, const QStringList& gruppi) {
    popupGruppi_->clear();
    for (const QString& g : gruppi) {
        QAction* a = popupGruppi_->addAction(g);
        // The entry's text is also its data. Any '&' is taken out, since a mnemonic mark would
        // spoil the reading of the numbers.
        connect(a, &QAction::triggered, this, [this, a] { GruppoClick(a->text().remove('&')); });
    }
    popupGruppi_->popup(pulsante->mapToGlobal(QPoint(pulsante->width(), 0)));
}

// ---------------------------------------------------------------------------
// Actions, menus and tool bars

namespace {
// The order here is the order of the menu, and ApriCondizione receives a position in this table. A
// new row needs its Sigla in OrdineBarraCondizioni too if it is to appear on the bar.
const TC TabellaCondizioni[] = {
    {"Preset", "PR", 23, {}},
    {"Fisse", "CA", SlotFisse, {}},
    {"Sequele", "SQ", 14, {}},
    {"Somme", "SO", 1, QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"Personalizzata", "PE", 24, {}},
    {"Numero di Cifre", "NC", 19, {}},
    {"Specchi", "SP", 20, {}},
    {"Pari e Dispari", "PD", 2, QKeySequence(Qt::CTRL | Qt::Key_P)},
    {"Consecutività Numerica", "CN", 6, {}},
    {"Consecutività Differenziata", "CD", 13, {}},
    {"Posizioni", "PO", 10, {}},
    {"Ritardi e IC", "RI", 22, {}},
    {"Presenza delle Distanze", "DI", 21, {}},
    {"Baricentri", "BA", 3, {}},
    {"Distanze Globali", "DG", 4, {}},
    {"Distanze Specifiche", "DS", 11, {}},
    {"Resti", "RE", 12, {}},
    {"Combinazioni Speciali", "CS", 16, {}},
    {"Combinazioni Filtro", "CF", 15, QKeySequence(Qt::CTRL | Qt::Key_F)},
    {"Gemelli Tra", "GT", 25, {}},
    {"Quadri", "QD", 18, QKeySequence(Qt::CTRL | Qt::Key_Q)},
    {"Punti Tra", "TR", 26, QKeySequence(Qt::CTRL | Qt::Key_T)},
    {"Simmetrie", "SI", 7, {}},
    {"Numero di Sequenze", "NS", 17, {}},
    {"Vortici", "VO", 5, {}},
    {"Ripetizioni", "RP", 9, {}},
    {"Interruzioni", "IN", 8, {}},
    {"Link", "LK", SlotLink, QKeySequence(Qt::CTRL | Qt::Key_L)},
    {"Super Link", "SK", SlotSuperlink, {}},
};
// Order of the buttons on the bar, which differs from the menu's. Each entry must be a Sigla of
// TabellaCondizioni, because CreaBarre looks up its action by it.
const char* const OrdineBarraCondizioni[] = {"PR", "CA", "SO", "CN", "NS", "PD", "NC", "CD", "DI", "DG",
                                             "DS", "PO", "RE", "BA", "IN", "SI", "VO", "SP", "RP", "RI",
                                             "CS", "CF", "SQ", "PE", "QD", "LK", "SK", "TR", "GT"};
}  // namespace

// Creates an action and files it under group, slash and text without '&', as in "Sistemi/Nuovo".
// Bars, enabling and registered commands use that name, so changing a text breaks the places that
// spell it out. A second action with the same name would replace the first in azioni_.
QAction* TFormPrincipale::NuovaAzione(QMenu* menu, const QString& gruppo, const QString& testo,
                                      const QKeySequence& tasto, bool disponibile, std::function<void()> azione) {
    auto* a = new QAction(testo, this);
    const QString nome = gruppo + "/" + QString(testo).remove('&');
    a->setObjectName(nome);
    if (!tasto.isEmpty()) a->setShortcut(tasto);
    // Whether the command exists at all, kept apart from the enabled state, which changes with the
    // system. AbilitaAzione requires both.
    a->setProperty("Disponibile", disponibile);
    a->setEnabled(disponibile);
    // A command may change the system's columns: the counts and the command
    // states always follow.
    if (azione) connect(a, &QAction::triggered, this, [this, azione] {
        azione();
        AggiornaStatusLine();
        AggiornaAbilitazioni();
    });
    if (menu) menu->addAction(a);
    azioni_.insert(nome, a);
    ordineAzioni_ << nome;
    return a;
}

// An entry without a command stays off even when the system's state would allow it. A null action
// is ignored, so names not found by Azione do no harm.
void TFormPrincipale::AbilitaAzione(QAction* a, bool v) {
    if (a) a->setEnabled(v && a->property("Disponibile").toBool());
}

QAction* TFormPrincipale::Azione(const QString& nome) const { return azioni_.value(nome, nullptr); }
QStringList TFormPrincipale::NomiAzioni() const { return ordineAzioni_; }

// Each menu's object name is its title without '&', and a submenu adds its own after a slash. The
// actions' names grow from these, for example "Combinazioni/Spoglio/Da Memoria".
void TFormPrincipale::CreaAzioni() {
    QMenuBar* barra = menuBar();
    barra->setObjectName("MainMenu");
    auto menu = [&](const char* titolo) {
        QMenu* m = barra->addMenu(QString::fromUtf8(titolo));
        m->setObjectName(QString::fromUtf8(titolo).remove('&'));
        return m;
    };
    auto sottomenu = [&](QMenu* padre, const char* titolo) {
        QMenu* m = padre->addMenu(QString::fromUtf8(titolo));
        m->setObjectName(padre->objectName() + "/" + QString::fromUtf8(titolo));
        return m;
    };
    // The empty function marks an entry with no command of its own in this window.
    const auto nessuna = std::function<void()>();
    auto voce = [&](QMenu* m, const char* testo, const QKeySequence& k, bool disp, std::function<void()> f) {
        // An entry without a function takes the command registered under its full name and becomes
        // available. The search happens here, once, so a command registered after CreaAzioni
        // leaves the entry disabled.
        if (!f) {
            // A window of another library may provide the command.
            if (TComandoPrincipale c = ComandoRegistrato(m->objectName() + "/" + QString::fromUtf8(testo).remove('&'))) {
                f = [this, c] { c(*this); };
                disp = true;
            }
        }
        return NuovaAzione(m, m->objectName(), QString::fromUtf8(testo), k, disp, std::move(f));
    };

    // Sistemi
    QMenu* sistemi = menu("&Sistemi");
    voce(sistemi, "Nuovo", {}, true, [this] { NuovoClick(); });
    voce(sistemi, "Carica", QKeySequence(Qt::Key_F3), true, [this] { CaricaClick(); });
    voce(sistemi, "Salva", QKeySequence(Qt::Key_F2), true, [this] { SalvaClick(); });
    voce(sistemi, "Salva Come", {}, true, [this] { SalvaComeClick(); });
    voce(sistemi, "Cancella", {}, true, [this] { CancellaClick(); });
    sistemi->addSeparator();
    voce(sistemi, "Commento", {}, false, nessuna);
    voce(sistemi, "Partecipanti", {}, false, nessuna);
    voce(sistemi, "Agenda delle Giocate", {}, false, nessuna);
    sistemi->addSeparator();
    voce(sistemi, "Uscita", {}, true, [this] { close(); });

    // Condizioni: one checkable item per condition, shared with the tool bar.
    menuCondizioni_ = menu("&Condizioni");
    // The ticks are worked out again at each opening, because conditions can change without
    // passing through this menu.
    connect(menuCondizioni_, &QMenu::aboutToShow, this, [this] { Condizioni1Click(); });
    for (size_t i = 0; i < std::size(TabellaCondizioni); ++i) {
        const TC& c = TabellaCondizioni[i];
        // The three special entries have their own handling in ApriCondizione; the others need an
        // editor in at least one of the two registries.
        bool disponibile;
        if (c.Slot == SlotFisse || c.Slot == SlotLink || c.Slot == SlotSuperlink)
            disponibile = true;
        else
            disponibile = EditorCondizioneRegistrato(uint8_t(c.Slot)) || EditorConDatiRegistrato(uint8_t(c.Slot));
        QAction* a = voce(menuCondizioni_, c.Voce, c.Tasto, disponibile, [this, i] { ApriCondizione(int(i)); });
        // A click on a checkable action flips its tick by itself. ApriCondizione ends with
        // Condizioni1Click, which puts back the true state.
        a->setCheckable(true);
        // Text-only tool bars show the icon text, so the bar has the short form while the menu
        // keeps the full one.
        a->setIconText(QString::fromUtf8(c.Sigla));
        // The same action under a second key, so menu and bar share tick, shortcut and enabled
        // state. ordineAzioni_ lists it once, under its menu name.
        azioni_.insert("ToolBar/" + QString::fromUtf8(c.Sigla), a);
    }

    // Elaborazione
    QMenu* elab = menu("&Elaborazione");
    voce(elab, "Impostazioni", {}, false, nessuna);
    voce(elab, "Sviluppo", QKeySequence(Qt::Key_F5), true, [this] { SviluppoClick(); });
    voce(elab, "Exit Poll", QKeySequence(Qt::Key_F10), true, [this] { ExitPollClick(); });
    voce(elab, "Calcolo Garanzie", {}, true, [this] { GaranzieClick(); });
    voce(elab, "Analisi Statistica Condizionato", {}, true, [this] { InfoStatClick(); });
    voce(elab, "Rendimento delle Condizioni", {}, false, nessuna);
    voce(elab, "Inserimento Picchetti", {}, false, nessuna);
    voce(elab, "Editor di Formazioni Numeriche", {}, false, nessuna);

    // Combinazioni
    QMenu* comb = menu("C&ombinazioni");
    QMenu* vis = sottomenu(comb, "Visualizzazione");
    voce(vis, "Da Memoria", {}, false, nessuna);
    voce(vis, "Da File", {}, false, nessuna);
    QMenu* spoglio = sottomenu(comb, "Spoglio");
    voce(spoglio, "Da Memoria", QKeySequence(Qt::Key_F7), false, nessuna);
    voce(spoglio, "Da File", {}, false, nessuna);
    QMenu* storico = sottomenu(comb, "Spoglio Storico");
    voce(storico, "Da Memoria", {}, false, nessuna);
    voce(storico, "Da File", {}, false, nessuna);
    voce(comb, "Spoglio Multilplo", {}, false, nessuna);
    voce(comb, "Combinazione Test", {}, false, nessuna);
    comb->addSeparator();
    voce(comb, "Salva", {}, true, [this] { SalvaColonneClick(); });
    voce(comb, "Conversione Formati", {}, true, [this] { ConversioneClick(); });
    voce(comb, "Operazioni", {}, true, [this] { OperazioniClick(); });
    voce(comb, "Genera da Picchetto", {}, true, [this] { GeneraDaPicchettoClick(); });
    comb->addSeparator();
    voce(comb, "Editor di Combinazioni", {}, false, nessuna);
    voce(comb, "Editor Basi e Varianti", {}, false, nessuna);
    QMenu* terminale = sottomenu(comb, "Trasmissione al Terminale Sisal");
    voce(terminale, "Da Memoria", {}, false, nessuna);
    voce(terminale, "Da File", {}, false, nessuna);

    // Statistiche
    QMenu* stat = menu("Statistiche");
    voce(stat, "Tutti i Numeri", {}, false, nessuna);
    voce(stat, "Tutti gli Ambi", {}, false, nessuna);
    voce(stat, "Numeri Super Star", {}, false, nessuna);
    voce(stat, "Tabellone dei Ritardi", {}, false, nessuna);
    voce(stat, "Numeri Caldi e Freddi", {}, false, nessuna);
    voce(stat, "Ritardo di Posizione", {}, false, nessuna);
    voce(stat, "Ritardo di Primo Livello", {}, false, nessuna);
    voce(stat, "Ricerca per Fasce", {}, false, nessuna);
    voce(stat, "Classifica delle Condizioni", {}, false, nessuna);
    QMenu* statComb = sottomenu(stat, "Combinazioni");
    voce(statComb, "Nuova Combinazione", {}, false, nessuna);
    voce(statComb, "Formazioni Numeriche", {}, false, nessuna);

    // Metodi
    QMenu* metodi = menu("Metodi");
    voce(metodi, "Generatore", {}, false, nessuna);
    voce(metodi, "Gioca", {}, false, nessuna);
    voce(metodi, "Spoglio Multiplo", {}, false, nessuna);

    // Archivio
    QMenu* arch = menu("&Archivio");
    voce(arch, "Aggiornamento", {}, false, nessuna);
    voce(arch, "Visualizza Condizioni", {}, false, nessuna);
    voce(arch, "Esportazione", {}, false, nessuna);
    arch->addSeparator();
    voce(arch, "Backup", {}, true, [this] { BackupClick(); });
    voce(arch, "Ripristino", {}, true, [this] { RipristinoClick(); });
    arch->addSeparator();
    voce(arch, "Impostazioni di Ricerca", {}, true, [this] { ImpostazioniRicercaClick(); });

    // Internet
    QMenu* inet = menu("&Internet");
    voce(inet, "Aggiornamento Archivi", {}, false, nessuna);
    voce(inet, "Aggiornamento di Brivasto", {}, false, nessuna);

    // Stampe
    QMenu* stampe = menu("S&tampe");
    voce(stampe, "Taratura", {}, false, nessuna);
    QMenu* schedine = sottomenu(stampe, "Schedine");
    voce(schedine, "Da Memoria", {}, false, nessuna);
    voce(schedine, "Da File", {}, false, nessuna);
    voce(stampe, "Prospetto", {}, false, nessuna);
    voce(stampe, "Imposta Stampante", {}, true, [this] { ImpostaStampante(this); });

    // Ricevitoria
    QMenu* ric = menu("Ricevitoria");
    voce(ric, "Ridotti Immediati", QKeySequence(Qt::Key_F4), false, nessuna);
    voce(ric, "Schedine Automatiche", QKeySequence(Qt::Key_F6), false, nessuna);
    voce(ric, "Sistemi Automatici", {}, false, nessuna);
    voce(ric, "Archivio Giocate", {}, false, nessuna);
    voce(ric, "Stampa Top Ten", {}, false, nessuna);
    voce(ric, "Dati Ricevitoria", {}, false, nessuna);

    // Impostazioni
    QMenu* imp = menu("Impostazioni");
    voce(imp, "Varie", {}, false, nessuna);
    voce(imp, "Lista Condizioni Preset", {}, false, nessuna);

    // Help
    QMenu* help = menu("&Help");
    voce(help, "Sommario", {}, false, nessuna);
    QMenu* sito = sottomenu(help, "Sito Internet");
    for (const char* v : {"Pagina principale", "Aggiornamenti", "Download", "E-Mail", "Area Personale"})
        voce(sito, v, {}, false, nessuna);
    voce(help, "About", {}, false, nessuna);
}

void TFormPrincipale::CreaBarre() {
    BarraComandi = addToolBar(QStringLiteral("Condizioni"));
    // saveState and restoreState recognise a bar by its object name. Renaming either bar makes
    // saved layouts miss it.
    BarraComandi->setObjectName("Condizioni");
    BarraComandi->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::initializer_list<const char*> gruppi[] = {
        {"Sistemi/Nuovo", "Sistemi/Carica", "Sistemi/Salva"},
        {"Elaborazione/Sviluppo"},
        {"Combinazioni/Visualizzazione/Da Memoria", "Combinazioni/Spoglio/Da Memoria"},
        {"Statistiche/Tutti i Numeri", "Statistiche/Tutti gli Ambi"},
        {"Stampe/Schedine/Da Memoria", "Stampe/Prospetto"},
        {"Internet/Aggiornamento Archivi"},
        {"Help/Sommario", "Sistemi/Uscita"},
    };
    bool primo = true;
    for (const auto& g : gruppi) {
        if (!primo) BarraComandi->addSeparator();
        primo = false;
        for (const char* n : g) {
            // Names that match no action are skipped, so the bar can be shorter than the list.
            QAction* a = Azione(QString::fromUtf8(n));
            if (a) BarraComandi->addAction(a);
        }
    }
    // Puts the second bar on a row of its own in the default layout.
    addToolBarBreak();
    BarraCondizioni = addToolBar(QStringLiteral("ToolBar"));
    BarraCondizioni->setObjectName("ToolBar");
    BarraCondizioni->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char* sigla : OrdineBarraCondizioni) BarraCondizioni->addAction(Azione("ToolBar/" + QString(sigla)));
}

// The layout is stored as base64 text. Without a saved one the string is empty and the bars stay
// as CreaBarre placed them.
void TFormPrincipale::CaricaDisposizioneBarre() {
    const TFileIni ini(FileIni());
    const QByteArray stato = QByteArray::fromBase64(ini.ReadString(SezioneBarre, ChiaveBarre, QString()).toLatin1());
    if (!stato.isEmpty()) restoreState(stato);
}

// Returns false after telling the user that the file could not be written. closeEvent does not use
// the result, so this failure does not keep the window open.
bool TFormPrincipale::SalvaDisposizioneBarre() {
    TFileIni ini(FileIni());
    ini.WriteString(SezioneBarre, ChiaveBarre, QString::fromLatin1(saveState().toBase64()));
    if (ini.UpdateFile()) return true;
    MostraMessaggio(QString::fromUtf8(MessaggioBarreNonSalvate), mtErrore, mbOK);
    return false;
}

// ---------------------------------------------------------------------------
// Refresh routines

void TFormPrincipale::ImpostaTutto() {
    if (!SistemaCorrente) return;
    T_Sistema& s = Sistema();
    // The name is shown without folder and last suffix: "prova.Qst" appears as "prova".
    setWindowTitle(" Brivasto Professional " + VersioneProgramma() + " - " + QFileInfo(s.NomeFile).completeBaseName());
    // The ticks, the controls, the counts and the enabled states are all taken from the system.
    // Callers change the system first, and set ClearCol to false when the refresh must not count
    // as a change by the user.
    Condizioni1Click();
    ProSelector->ImpostaSelezionati(s.Pronostico);
    {
        const QString testo = QString::number(s.Concorso);
        // Writing the same text again would move the cursor to the end while the user is typing. A
        // different text does fire EditConcorsoChange, which stores the same number back.
        if (EditConcorso->text() != testo) EditConcorso->setText(testo);
    }
    CheckSuperStar->setChecked(s.SuperStar.UsaSuperStar);
    // setChecked does not emit clicked, so the caption, the selection button and the cost are
    // refreshed by this direct call.
    CheckSuperStarClick();
    AggiornaStatusLine();
    AggiornaAbilitazioni();
}

// Takes the board's selection into the system and drops the columns worked out from the previous
// forecast. ClearCol and the window's enabled state decide how much of this happens.
void TFormPrincipale::ProSelectorChange() {
    if (!SistemaCorrente) return;
    T_Sistema& s = Sistema();
    // A refresh from a loaded or saved system only shows it: nothing is
    // cleared, recounted or marked.
    if (isEnabled()) {
        // While the window is disabled, as during a development, the board is just a display and
        // its selection is not copied back.
        s.Pronostico.Copia(ProSelector->Selezionati);
        if (ClearCol) {
            s.Colonne->Clear();
            s.ColonneFinali = 0;
            // With fewer numbers than a column holds there is nothing to recount: if a column
            // takes 6, the recount starts from the sixth number chosen.
            if (s.Pronostico.NumElementi >= NumeriPerColonna && s.RicalcoloAttivo()) {
                // The recount asks whether "Sviluppo" is enabled: for the new forecast, not the last one.
                AggiornaAbilitazioni();
                if (FormRicalcolo && !FormRicalcolo->isVisible()) {
                    // Placed and shown the first time; a window already open stays where the user
                    // has moved it.
                    FormRicalcolo->Posiziona(*this);
                    FormRicalcolo->show();
                }
                s.Ricalcola();
            }
        }
        AggiornaAbilitazioni();
        AggiornaStatusLine();
    }
    if (ClearCol) s.Modificato = true;
}

// Works out from the system's present state which commands make sense. It must run after each
// change of forecast, source, options or columns, since nothing here is updated by itself.
void TFormPrincipale::AggiornaAbilitazioni() {
    if (!SistemaCorrente) return;
    T_Sistema& s = Sistema();
    const int L = NumeriPerColonna;
    const int n = s.Pronostico.NumElementi;
    // The count of chosen numbers matters just when columns come from the forecast; another source
    // can be developed with an empty board.
    const bool F = s.Sorgente.Provenienza == T_Sorgente::spPronostico;
    const int64_t c = s.Colonne->NumeroDiColonne();
    // Conditions need to be in use, and the source must be able to give columns. With a forecast
    // source and columns of 6 numbers, 5 chosen numbers turn them off and 6 turn them on.
    const bool condizioni = s.Elaborazione.UsaCondizionamenti && !(n < L && F);
    menuCondizioni_->menuAction()->setEnabled(condizioni);
    // The menu title alone is not enough: the same actions are on the tool bar and have shortcuts.
    for (const TC& voce : TabellaCondizioni) AbilitaAzione(Azione("ToolBar/" + QString(voce.Sigla)), condizioni);
    const bool sviluppo = !(n < L && F);
    AbilitaAzione(Azione("Elaborazione/Sviluppo"), sviluppo);
    // Needs a finished development kept in memory; one written to a file does not qualify.
    AbilitaAzione(Azione("Elaborazione/Rendimento delle Condizioni"),
            condizioni && s.Sviluppato && s.Elaborazione.SviluppaInMemoria);
    AbilitaAzione(Azione("Elaborazione/Exit Poll"), sviluppo && F);
    AbilitaAzione(Azione("Elaborazione/Analisi Statistica Condizionato"), s.Elaborazione.UsaCondizionamenti);
    // These work on the columns in memory, so they stay off after a development that left none
    // there.
    for (const char* nome : {"Combinazioni/Visualizzazione/Da Memoria", "Combinazioni/Spoglio/Da Memoria",
                             "Combinazioni/Spoglio Storico/Da Memoria", "Stampe/Schedine/Da Memoria",
                             "Combinazioni/Trasmissione al Terminale Sisal/Da Memoria", "Combinazioni/Salva"})
        AbilitaAzione(Azione(QString::fromUtf8(nome)), c > 0);
    // These two are plain buttons without the "Disponibile" property, so the registry is asked
    // each time.
    BtnArchivio->setEnabled(bool(ComandoRegistrato(QStringLiteral("Statistiche/Tutti i Numeri"))));
    BtnAnalisi->setEnabled(c > 0 && ComandoRegistrato(QStringLiteral("Pannello/Analisi")));
}

// Reads the state last set by AggiornaAbilitazioni instead of working it out. That is why
// ProSelectorChange refreshes the states before it calls Ricalcola.
bool TFormPrincipale::SviluppoAbilitato() const {
    const QAction* a = Azione("Elaborazione/Sviluppo");
    return a && a->isEnabled();
}


void TFormPrincipale::AggiornaStatusLine() {
    if (!SistemaCorrente) return;
    // While the yield calculation is running the line keeps its last figures.
    if (GestoreCondizionamenti && GestoreCondizionamenti->CalcoloRendimento) return;
    T_Sistema& s = Sistema();
    pannelli_[0]->setText(" Numeri Selezionati : " + QString::number(s.Pronostico.NumElementi));
    pannelli_[2]->setText(" Combinazioni Iniziali : " + FormattaIntero(s.ColonneSorgente()));
    // A development written to a file leaves nothing in memory: its count stands
    // until the system changes.
    const int64_t inMemoria = s.Colonne->NumeroDiColonne();
    const bool suFile = s.Sviluppato && !s.Elaborazione.SviluppaInMemoria;
    // Columns in memory win. With 0 in memory and 1200 in ColonneFinali, a development made to a
    // file shows 1200; without such a development the count is 0.
    const int64_t c = inMemoria > 0 || !suFile ? inMemoria : s.ColonneFinali;
    QString finali = QStringLiteral(" Combinazioni Finali : ");
    // With no columns the label stands alone, without a count or a cost.
    if (c > 0) {
        const double costoColonna = ConfigurazioneProgramma ? ConfigurazioneProgramma->CostoColonna : 1.0;
        // With one sestina per column, 100 columns at 1.0 and a SuperStar factor of 1, the total
        // is 100. ImportoPerSocio then turns the total into the text shown.
        const double costo = SestinePerColonna() * (double(c) * costoColonna) * s.SuperStar.FattoreCosto();
        QString importo;
        ImportoPerSocio(false, importo, costo);
        finali += FormattaIntero(c) + QString::fromUtf8(" (€ ") + importo + ")";
    }
    pannelli_[3]->setText(finali);
}

// An index outside 0 to 3 gives an empty string.
QString TFormPrincipale::TestoPannello(int i) const { return (i >= 0 && i < 4) ? pannelli_[i]->text() : QString(); }

// Ticks the entries whose condition is in use. For the fixed numbers that means at least one is
// set; for the others it is what Prepara returns. A missing manager or condition counts as not in
// use.
void TFormPrincipale::Condizioni1Click() {
    for (const TC& voce : TabellaCondizioni) {
        QAction* a = Azione("ToolBar/" + QString(voce.Sigla));
        bool attiva = false;
        if (voce.Slot == SlotFisse) {
            attiva = SistemaCorrente && Sistema().Fisse.NumElementi > 0;
        } else if (voce.Slot == SlotLink) {
            attiva = GestoreLink && GestoreLink->Prepara();
        } else if (voce.Slot == SlotSuperlink) {
            attiva = GestoreSuperlink && GestoreSuperlink->Prepara();
        } else if (GestoreCondizionamenti) {
            if (T_Cond_Common* c = GestoreCondizionamenti->Condizione(voce.Slot)) attiva = c->Prepara();
        }
        // setChecked does not emit triggered, so refreshing the ticks opens no condition.
        a->setChecked(attiva);
    }
}

void TFormPrincipale::PallaStart() { Animate->Start(); }
void TFormPrincipale::PallaStop() { Animate->Stop(); }

void TFormPrincipale::ImpostaCheckSuperStar(bool v) { CheckSuperStar->setChecked(v); }

void TFormPrincipale::ImpostaSelezionatiPronostico(const TCombinazione& comb) { ProSelector->ImpostaSelezionati(comb); }

// ---------------------------------------------------------------------------
// Forecast panel

void TFormPrincipale::TuttiClick() {
    uint8_t tutti[90];
    for (int i = 0; i < 90; ++i) tutti[i] = uint8_t(i + 1);
    // The system is changed first and the board follows through ImpostaTutto, the same way as in
    // AzzeraClick and GruppoClick.
    Sistema().Pronostico.Azzera();
    Sistema().Pronostico.AggiungiNumeri(tutti, 90);
    ImpostaTutto();
}

void TFormPrincipale::AzzeraClick() {
    Sistema().Pronostico.Azzera();
    ImpostaTutto();
}

// Joins the group to the numbers already chosen instead of replacing them. Text that cannot be
// read as numbers leaves the forecast as it is.
void TFormPrincipale::GruppoClick(const QString& numeri) {
    TCombinazione gruppo;
    if (!DaTesto(numeri.simplified(), gruppo)) return;
    Sistema().Pronostico.Unisci(gruppo);
    ImpostaTutto();
}

void TFormPrincipale::EditConcorsoChange() {
    if (!SistemaCorrente) return;
    const QString t = EditConcorso->text();
    // An empty field is a step in retyping: the system keeps its last number until digits arrive.
    if (t.isEmpty()) return;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (ok) {
        Sistema().Concorso = v;
    } else {
        Sistema().Concorso = 1;
        // Enters this handler again with "1", which is a valid number, so it ends there. Typing
        // "12a" therefore leaves 1 both in the field and in the system.
        EditConcorso->setText(QStringLiteral("1"));
    }
}

// Serves the user's click and the refresh from ImpostaTutto alike. The status line follows because
// the SuperStar factor enters the cost, and ClearCol keeps a refresh after loading from marking
// the system.
void TFormPrincipale::CheckSuperStarClick() {
    if (!SistemaCorrente) return;
    T_Sistema& s = Sistema();
    s.SuperStar.UsaSuperStar = CheckSuperStar->isChecked();
    btSelSuperStar->setEnabled(CheckSuperStar->isChecked());
    QString testo;
    s.SuperStar.CheckCaption(testo);
    CheckSuperStar->setText(testo);
    AggiornaStatusLine();
    if (ClearCol) s.Modificato = true;
}

// The window edits a copy, which goes back into the system when OkPressed is set; closing it
// otherwise changes nothing. ImpostaTutto then renews caption and cost.
void TFormPrincipale::SelSuperStarClick() {
    TfrmSelSuperStar f(this);
    f.LocalSuperStar.Copia(Sistema().SuperStar);
    EseguiDialogo(f);
    if (f.OkPressed) {
        Sistema().SuperStar.Copia(f.LocalSuperStar);
        ImpostaTutto();
    }
}

// ---------------------------------------------------------------------------
// System commands

bool TFormPrincipale::ChiediFileSistema(const QString& titolo, const QString& cartella, bool salva, QString& nome) {
    // nome is the suggested file on entry and the chosen one on return; when the user cancels it
    // is left untouched.
    QFileDialog d(this, titolo, CartellaDialogo(cartella));
    d.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setNameFilter(salva ? QStringLiteral("Sistemi (*.Qst)") : QStringLiteral("Sistemi    *.Qst (*.Qst)"));
    // A name typed without a suffix gets one: "prova" comes back as "prova.Qst".
    d.setDefaultSuffix(QStringLiteral("Qst"));
    // The question about overwriting is asked by Salvataggio, so the dialog must not ask it as
    // well.
    d.setOption(QFileDialog::DontConfirmOverwrite);
    if (!nome.isEmpty()) d.selectFile(nome);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    nome = d.selectedFiles().constFirst();
    RicordaCartellaDialogo(nome);
    return true;
}

bool TFormPrincipale::ChiediFileColonne(const QString& cartella, QString& nome) {
    QFileDialog d(this, QStringLiteral("Salva le Combinazioni"), CartellaDialogo(cartella));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilter(QStringLiteral("Cmb file (*.Cmb)"));
    d.setDefaultSuffix(QStringLiteral("Cmb"));
    d.setOption(QFileDialog::DontConfirmOverwrite);
    if (!nome.isEmpty()) d.selectFile(nome);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    nome = d.selectedFiles().constFirst();
    RicordaCartellaDialogo(nome);
    // False when the folder of a typed name does not exist. By then nome has already been
    // replaced, so the caller must check the result before using it.
    return QFileInfo(nome).absoluteDir().exists();
}

// cartella gives the starting folder and receives the choice. An empty answer means the user
// cancelled, and cartella keeps its value.
bool TFormPrincipale::ChiediCartella(const QString& titolo, QString& cartella) {
    const QString scelta = QFileDialog::getExistingDirectory(this, titolo, CartellaDialogo(cartella));
    if (scelta.isEmpty()) return false;
    cartella = scelta;
    RicordaCartellaDialogo(scelta);
    return true;
}

int TFormPrincipale::EseguiDialogo(QDialog& dialogo) { return dialogo.exec(); }

int TFormPrincipale::EseguiConStato(QDialog& dialogo) {
    // The window reopens with the control states of its last use in this run.
    formSaver_->Ripristina(&dialogo);
    const int r = EseguiDialogo(dialogo);
    // Saved whatever the result, so the choices made in a cancelled window come back too.
    formSaver_->Salva(&dialogo);
    return r;
}

// False when the user stops at the question about unsaved changes. ClearCol is off during the
// refresh so that the controls do not start a recount or mark the empty system.
bool TFormPrincipale::NuovoClick() {
    if (!Conferma(true)) return false;
    ClearCol = false;
    Sistema().Nuovo();
    ImpostaTutto();
    ClearCol = true;
    // Cleared after the refresh, so that nothing done while showing the new system counts as a
    // change.
    Sistema().Modificato = false;
    return true;
}

bool TFormPrincipale::CaricaClick() {
    if (!Conferma(true)) return false;
    T_Sistema& s = Sistema();
    QString nome = s.NomeFile;
    bool caricato = false;
    if (ChiediFileSistema(QStringLiteral("Carica il Sistema"), QFileInfo(s.NomeFile).absolutePath(), false, nome)) {
        ClearCol = false;
        // A failed load leaves the system as it was, and so the window.
        if (s.Carica(nome)) {
            // Set after a successful load, so the system keeps the name of the file it really
            // comes from.
            s.NomeFile = nome;
            ImpostaTutto();
            s.Modificato = false;
            caricato = true;
        } else {
            MostraMessaggio(QStringLiteral("Impossibile Caricare il Sistema"), mtErrore, mbOK);
        }
    }
    AggiornaStatusLine();
    // Reached on each path, after a cancelled dialog or a failed load too; left at false, later
    // edits would not clear the columns or mark the system.
    ClearCol = true;
    return caricato;
}

// Writes the system, asking for a name first when chiediNome is true. The result is true just when
// the file was written; a cancelled dialog and a refused overwrite give false, which also stops a
// caller waiting in Conferma.
bool TFormPrincipale::Salvataggio(bool chiediNome, const QString& cartella) {
    T_Sistema& s = Sistema();
    ClearCol = false;
    bool salvato = false;
    if (chiediNome) {
        QString nome = QFileInfo(s.NomeFile).fileName();
        if (ChiediFileSistema(QStringLiteral("Salva il Sistema"), cartella, true, nome)) {
            const bool sovrascrivi =
                !QFileInfo::exists(nome) ||
                MostraMessaggio(QStringLiteral("Il file esiste gia. Vuoi sovrascriverlo ? "), mtConferma, mbSiNo) == mrSi;
            if (sovrascrivi) {
                const QString vecchio = s.NomeFile;
                // Salva takes no name and writes to NomeFile, so the new name must be in place
                // before the call and is put back if it fails.
                s.NomeFile = nome;
                if (s.Salva()) {
                    ImpostaTutto();
                    // From here on SalvaClick writes straight to this file without asking for a
                    // name.
                    s.SistemaNuovo = false;
                    s.Modificato = false;
                    salvato = true;
                } else {
                    s.NomeFile = vecchio;  // nothing was written under the new name
                    MostraMessaggio(QStringLiteral("Impossibile Salvare Il Sistema"), mtErrore, mbOK);
                }
            }
        }
    } else {
        salvato = s.Salva();
        if (!salvato) {
            // Keeps the system marked, so Conferma asks again before the unsaved changes are lost.
            s.Modificato = true;
            MostraMessaggio(QStringLiteral("Impossibile Salvare Il Sistema"), mtErrore, mbOK);
        }
    }
    ClearCol = true;
    return salvato;
}

// Asks for a name when the system is new and still has the default name, in upper or lower case. A
// new system that already has another name is written without asking.
bool TFormPrincipale::SalvaClick() {
    T_Sistema& s = Sistema();
    const bool senzaNome =
        s.SistemaNuovo && QFileInfo(s.NomeFile).fileName().compare(QStringLiteral("SenzaNome.Qst"), Qt::CaseInsensitive) == 0;
    return Salvataggio(senzaNome, CartellaSistemi());
}

bool TFormPrincipale::SalvaComeClick() { return Salvataggio(true, QFileInfo(Sistema().NomeFile).absolutePath()); }

// Deletes a file from disk and leaves the system in memory alone, even when it was loaded from
// that file.
bool TFormPrincipale::CancellaClick() {
    QString nome;
    if (!ChiediFileSistema(QStringLiteral("Cancella il Sistema"), QFileInfo(Sistema().NomeFile).absolutePath(), false,
                           nome))
        return false;
    QFile f(nome);
    // Opening the file for reading shows that it exists and can be reached before the user is
    // asked to confirm. It is closed again ahead of the removal.
    if (!f.open(QIODevice::ReadOnly)) {
        MostraMessaggio(QStringLiteral("Impossibile Cancellare Il Sistema"), mtErrore, mbOK);
        return false;
    }
    f.close();
    const QString pieno = QFileInfo(nome).absoluteFilePath();
    // "No" and "Annulla" both end here without deleting. The path shown in the question is the
    // same string that is removed.
    if (MostraMessaggio("Vuoi Cancellare " + pieno + "?", mtConferma, mbSiNoAnnulla) != mrSi) return false;
    if (!QFile::remove(pieno)) {
        MostraMessaggio(QStringLiteral("Impossibile Cancellare Il Sistema"), mtErrore, mbOK);
        return false;
    }
    return true;
}

// Saves the columns and, beside them, the SuperStar data. There is no early return, so the
// animation stopped here is started again on each path.
bool TFormPrincipale::SalvaColonneClick() {
    PallaStop();
    bool salvato = false;
    QString nome = QFileInfo(NomeColonneDefault).fileName();
    if (ChiediFileColonne(CartellaCombinazioni(), nome)) {
        const bool sovrascrivi =
            !QFileInfo::exists(nome) ||
            MostraMessaggio(QString::fromUtf8("Il File è già Presente su Disco. Vuoi Sovrascriverlo ?"), mtConferma,
                            mbSiNo) == mrSi;
        if (sovrascrivi) {
            const QFileInfo info(nome);
            // The companion file has the same folder and base name: "prova.Cmb" goes with
            // "prova.str".
            const QString str = info.absolutePath() + "/" + info.completeBaseName() + ".str";
            // The second file is written if the first one was, and the default name changes when
            // both succeeded.
            if (Sistema().Colonne->SalvaSuFile(nome) && Sistema().SuperStar.SalvaSuFile(str)) {
                NomeColonneDefault = nome;
                salvato = true;
            } else {
                MostraMessaggio(QStringLiteral("Errore Durante la Scrittura del File"), mtErrore, mbOK);
            }
        }
    }
    PallaStart();
    return salvato;
}

bool TFormPrincipale::BackupClick() {
    QString cartella;  // the documents folder, or the last one chosen
    if (!ChiediCartella(QStringLiteral("Selezionare la directory di destinazione"), cartella)) return false;
    // With no archive loaded the backup is reported as failed, with the same message as a write
    // error.
    if (ArchivioEstrazioni && ArchivioEstrazioni->Salva(cartella, false)) {
        MostraMessaggio(QStringLiteral("Backup effettuato con successo."), mtInformazione, mbOK);
        return true;
    }
    MostraMessaggio(QStringLiteral("Errore durante il backup degli archivi"), mtErrore, mbOK);
    return false;
}

// Works in steps, each needing the one before: read the archive from the chosen folder, save it,
// then rebuild and save the table of the 90 numbers. A failure at any step gives the same message
// and returns false.
bool TFormPrincipale::RipristinoClick() {
    QString cartella;  // the documents folder, or the last one chosen
    if (!ChiediCartella(QStringLiteral("Selezionare la cartella contenente gli archivi"), cartella)) return false;
    const QString errore = QStringLiteral(
        "Errore durante il ripristino degli archivi.\rControllare che la cartella selezionata contenga i files "
        "dell'archivio.");
    if (!ArchivioEstrazioni || !ArchivioEstrazioni->Carica(cartella)) {
        MostraMessaggio(errore, mtErrore, mbOK);
        return false;
    }
    bool ok = ArchivioEstrazioni->Salva(QString(), false);
    if (ok) {
        TGestore90Numeri tabella(ArchivioEstrazioni);
        // The table is derived from the archive, so it has to be worked out again from the draws
        // just loaded.
        tabella.AnalizzaArchivio(true);
        ok = tabella.Salva();
    }
    if (!ok) {
        MostraMessaggio(errore, mtErrore, mbOK);
        return false;
    }
    MostraMessaggio(QStringLiteral("Gli archivi sono stati ripristinati correttamente."), mtInformazione, mbOK);
    return true;
}

// Runs a development and brings the window up to date after it. Without FormSviluppo the
// development still runs, just with no progress window.
void TFormPrincipale::SviluppoClick() {
    PallaStop();
    T_Sistema& s = Sistema();
    if (FormSviluppo) {
        TImpostazioniFormSviluppo o;
        o.UsaAutoRiduzione = s.Elaborazione.UsaAutoRiduzione;
        o.UsaOrtogonale = s.Elaborazione.UsaOrtogonale;
        o.UsaDistanzaMinima = s.Elaborazione.UsaDistanzaMinima;
        o.DistanzaMinima = s.Elaborazione.DistanzaMinima;
        o.PuntiDaRidurre = s.Elaborazione.PuntiDaRidurre;
        o.GaranziaOrtogonale = s.Elaborazione.GaranziaOrtogonale;
        o.Lunghezza = NumeriPerColonna;
        // The window gets the options before it appears, and it must appear before Sviluppa,
        // because the lines after that call wait for it to return.
        FormSviluppo->Prepara(o);
        FormSviluppo->show();
    }
    s.Sviluppa();
    AggiornaStatusLine();
    AggiornaAbilitazioni();
    PallaStart();
}

void TFormPrincipale::ExitPollClick() {
    if (FrmCalcolo) FrmCalcolo->show();
    PallaStop();
    // Like a development it needs its window shown beforehand. The enabled states are refreshed by
    // the wrapper of the menu action.
    Sistema().ExitPoll();
    PallaStart();
    AggiornaStatusLine();
}

void TFormPrincipale::InfoStatClick() {
    if (!FrmInfoStat) return;
    // Shown before Esegui so that the window is on screen while the statistics are worked out.
    FrmInfoStat->show();
    PallaStop();
    FrmInfoStat->Esegui();
    PallaStart();
}

void TFormPrincipale::GeneraDaPicchettoClick() {
    if (!SistemaCorrente) return;
    TFormGeneraDaPicchetto f(*SistemaCorrente, this);
    // The window works on the current system directly, so counts and states are refreshed whatever
    // the result.
    EseguiConStato(f);
    AggiornaStatusLine();
    AggiornaAbilitazioni();
}

// indice is a position in TabellaCondizioni, not a slot. The special slots are handled first; the
// rest go to the condition's own Modifica, and a missing manager or condition opens nothing.
void TFormPrincipale::ApriCondizione(int indice) {
    const TC& voce = TabellaCondizioni[indice];
    if (voce.Slot == SlotFisse) {
        FisseClick();
    } else if (voce.Slot == SlotLink) {
        if (GestoreLink && GestoreCondizionamenti) ApriRecuperi(*GestoreLink, *GestoreCondizionamenti, Sistema(), this);
    } else if (voce.Slot == SlotSuperlink) {
        if (GestoreSuperlink) ApriSuperLink(*GestoreSuperlink, Sistema(), this);
    } else if (voce.Slot > 0 && GestoreCondizionamenti) {
        if (T_Cond_Common* c = GestoreCondizionamenti->Condizione(voce.Slot)) c->Modifica();
    }
    // Runs even when nothing was opened, because the click has already flipped the tick.
    Condizioni1Click();
}

void TFormPrincipale::FisseClick() {
    // Declared before the window that uses it, so it is destroyed after it.
    TFisseSistema fisse(Sistema());
    TFormCapogioco f(fisse, this);
    EseguiDialogo(f);
    AggiornaStatusLine();
    AggiornaAbilitazioni();
}

void TFormPrincipale::GaranzieClick() {
    PallaStop();
    // Made at the first use and kept, so each opening of the window works on the same object.
    if (!garanzie_) garanzie_ = std::make_unique<TGaranzieSistema>(Sistema());
    TFrmCalcGaranzie f(*garanzie_, this);
    EseguiConStato(f);
    PallaStart();
}

void TFormPrincipale::OperazioniClick() {
    PallaStop();
    TFrmOperazioni f(this);
    EseguiConStato(f);
    PallaStart();
}

void TFormPrincipale::ConversioneClick() {
    PallaStop();
    TFrmConverte f(this);
    EseguiConStato(f);
    PallaStart();
}

void TFormPrincipale::ImpostazioniRicercaClick() {
    TFormImpostazioniDiRicerca f(this, ArchivioEstrazioni);
    EseguiDialogo(f);
}

// ---------------------------------------------------------------------------
// Opening and closing

bool TFormPrincipale::Conferma(bool CanAnnull) {
    // True means that the caller may go on. An unmodified system passes without a question, "Si"
    // depends on the save, and "No" goes on without saving.
    if (!SistemaCorrente || !Sistema().Modificato) return true;
    const int r = MostraMessaggio(QString::fromUtf8("Il Sistema non è stato salvato. Vuoi salvarlo ? "), mtInformazione,
                                  CanAnnull ? mbSiNoAnnulla : mbSiNo);
    if (r == mrSi) return SalvaClick();  // a cancelled or failed save keeps the caller from going on
    if (r == mrNo) return true;
    // Any other answer stops the caller when "Annulla" was offered; with just "Si" and "No" on
    // show, it goes on.
    return !CanAnnull;
}

void TFormPrincipale::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Qt sends this event at later shows too, and a second pass would load the initial file over
    // the user's work.
    if (!primoShow_) return;
    primoShow_ = false;
    // Loading and first display must not start a recount or mark the system; ClearCol goes back to
    // true below, before the user can edit.
    ClearCol = false;
    if (SistemaCorrente) {
        if (!FileIniziale.isEmpty()) {
            if (Sistema().Carica(FileIniziale))
                Sistema().NomeFile = FileIniziale;
            else  // the loader says nothing itself; the new system stays
                MostraMessaggio(QStringLiteral("Impossibile Caricare il Sistema"), mtErrore, mbOK);
        }
        ImpostaTutto();
        Sistema().Modificato = false;
    }
    ClearCol = true;
    ApriPostAggiornamento(CartellaDocumenti());
    // Repeated now that the window has its real size; the call in the constructor used a
    // provisional one.
    Posiziona();
    PallaStart();
}

void TFormPrincipale::closeEvent(QCloseEvent* e) {
    // A cancelled question or a failed save keeps the window open.
    if (!Conferma(true)) {
        e->ignore();
        return;
    }
    SalvaDisposizioneBarre();
    e->accept();
    // The shared progress windows have no parent and do not close with this one, so the end of the
    // program is asked for explicitly.
    QApplication::quit();
}

void TFormPrincipale::paintEvent(QPaintEvent* e) {
    QMainWindow::paintEvent(e);
    // Without a picture there is nothing to tile, and a zero size would divide by zero below.
    if (BmpSfondo.isNull() || BmpSfondo.width() <= 0 || BmpSfondo.height() <= 0) return;
    QPainter p(this);
    // The extra tile covers the remainder: a width of 1000 with tiles of 32 gives 31 + 1 = 32
    // tiles, or 1024 pixels. What falls outside the window is clipped.
    const int colonne = width() / BmpSfondo.width() + 1, righe = height() / BmpSfondo.height() + 1;
    for (int r = 0; r < righe; ++r)
        for (int c = 0; c < colonne; ++c) p.drawImage(c * BmpSfondo.width(), r * BmpSfondo.height(), BmpSfondo);
}

void TFormPrincipale::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Posiziona();
}

void TFormPrincipale::Posiziona() {
    if (!PannelloSchedina || !centralWidget()) return;
    QWidget* centro = centralWidget();
    // Centres the panel: a window 1000 wide gives (1000 - 447 - 8) / 2 = 272.
    const int x = (width() - PannelloSchedina->width() - 8) / 2;
    // Worked out from the top of the window: a central area 700 high gives (700 - 345 - 96) / 2 +
    // 76 = 205.
    const int y = (centro->height() - PannelloSchedina->height() - 96) / 2 + 76;
    // move expects coordinates of the central widget, so its own offset is taken away: 205 with an
    // offset of 80 becomes 125. In a small window the panel stops at the top left edge instead of
    // sliding out of reach.
    PannelloSchedina->move(std::max(0, x), std::max(0, y - centro->y()));
}
