/*
 * Lets the user tune, per printer and slip type, where the marks of a betting slip land, and
 * redraws a picture of the slip as the controls change. Values travel in two directions: Memorizza
 * writes the controls into the working calibration, AggiornaValori loads them back. The entry they
 * touch is picked by mostrata_ and CurrTipo, so the controls must be stored before either of these
 * changes. ChangeEnabled is off while code fills the controls, which keeps their signals from
 * storing or redrawing half-loaded values. Showing the window pushes a copy of the calibration,
 * and reject pops it.
 */
#include "printing/windows/TFrmTaratura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "core/CartelleComuni.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Stampanti.h"
#include "core/windows/Stampanti.h"
#include "core/TConfigurazione.h"
#include "core/windows/AnteprimaStampa.h"
#include "printing/windows/GruppiSchedina.h"
#include "printing/windows/TFormStampaBollette.h"

namespace {
// Upper limit of the edits, spin boxes and arrows, in tenths of a millimetre like the values they
// hold.
constexpr int MassimoDecimi = int(T_TaraturaStampante::MassimoMillimetri * 10);

// Null when there are no settings, so callers test it, or get -1 from IndiceStampante, before they
// use it.
TConfigurazione* Conf() { return ConfigurazioneProgramma; }

// Puts back, when it ends, the working calibration, the slip type and the
// columns per slip as they were when it began.
class TRipristinoTaratura {
public:
    // Without settings the members take placeholder values that are not written anywhere, because
    // the destructor then returns at once.
    TRipristinoTaratura()
        : dati_(Conf() ? Conf()->TaraturaSchedine.DatiTaratura : std::vector<T_TaraturaStampante>()),
          tipo_(Conf() ? Conf()->TipoSchedina : 5),
          cps_(Conf() ? Conf()->TaraturaSchedine.ColPerSched : 5) {}
    // Runs on any way out of the scope, so a test print that is cancelled or fails part way still
    // leaves the settings as they were.
    ~TRipristinoTaratura() {
        if (!Conf()) return;
        Conf()->TaraturaSchedine.DatiTaratura = dati_;
        Conf()->TipoSchedina = tipo_;
        Conf()->TaraturaSchedine.ColPerSched = cps_;
    }

private:
    std::vector<T_TaraturaStampante> dati_;
    int tipo_;
    int32_t cps_;
};

// Rounds instead of truncating, because a tenth has no exact binary form: a product that comes out
// just under 23 must still show as 23, or values would creep down at each load and store.
int Decimi(double mm) { return int(std::lround(mm * 10)); }
// Millimetres to picture pixels at 2 pixels per millimetre: 4.3 mm gives 8.6, drawn as 9.
int Px(double mm) { return int(std::lround(2 * mm)); }
}  // namespace

TFrmTaratura::TFrmTaratura(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmTaratura");
    setWindowTitle("Taratura per la Stampa delle Schedine");
    setProperty("ContestoAiuto", 163);

    // The helper creates the four radio buttons and sets the members passed to it, so it must run
    // before they are connected further down.
    const TGruppiSchedina gruppi = CreaGruppiSchedina(this, Radio2CSS, Radio5C, RadioVert, RadioOriz);
    QGroupBox* gTipo = gruppi.Tipo;
    QGroupBox* gOr = gruppi.Orientamento;
    auto* gPrn = new QGroupBox("Stampante", this);
    ComboPrn = new QComboBox(gPrn);
    ComboPrn->setObjectName("ComboPrn");
    BtnSelPrinter = new QPushButton(QString::fromUtf8("Proprietà..."), gPrn);
    BtnSelPrinter->setObjectName("BtnSelPrinter");
    auto* lPrn = new QHBoxLayout(gPrn);
    lPrn->addWidget(ComboPrn, 1);
    lPrn->addWidget(BtnSelPrinter);

    auto* pannello = new QFrame(this);
    pannello->setFrameShape(QFrame::Panel);
    pannello->setFrameShadow(QFrame::Sunken);
    Immagine = new QLabel(pannello);
    Immagine->setObjectName("Immagine");
    auto* lPan = new QVBoxLayout(pannello);
    lPan->setContentsMargins(5, 5, 5, 5);
    lPan->addWidget(Immagine);

    auto edit = [this](const char* nome, QWidget* padre) {
        auto* e = new QLineEdit(padre);
        e->setObjectName(nome);
        // The validator limits typing, but it lets an empty edit through while the user types;
        // Memorizza therefore checks the conversion again.
        e->setValidator(new QIntValidator(0, MassimoDecimi, e));
        e->setMaximumWidth(60);
        return e;
    };
    auto spin = [this](const char* nome, QWidget* padre) {
        auto* s = new QSpinBox(padre);
        s->setObjectName(nome);
        s->setRange(0, MassimoDecimi);
        return s;
    };
    // Adds four arrow buttons to a group, stored from Frecce[primo] as up, down, left, right. The
    // pairs in posti are grid row and column, a cross around the cell at row 1, column 3. The
    // connections below rely on this order.
    auto frecce = [this](QGroupBox* g, QGridLayout* l, int primo) {
        const char* testi[] = {"\u25B2", "\u25BC", "\u25C0", "\u25B6"};
        const int posti[][2] = {{0, 3}, {2, 3}, {1, 2}, {1, 4}};
        for (int k = 0; k < 4; ++k) {
            Frecce[primo + k] = new QPushButton(QString::fromUtf8(testi[k]), g);
            Frecce[primo + k]->setFixedSize(22, 22);
            l->addWidget(Frecce[primo + k], posti[k][0], posti[k][1]);
        }
    };
    auto* gNum = new QGroupBox("Posizione del Numero 1", this);
    XPrimaCol = edit("XPrimaCol", gNum);
    YPrimaCol = edit("YPrimaCol", gNum);
    auto* lNum = new QGridLayout(gNum);
    lNum->addWidget(new QLabel("Margine Sin.", gNum), 0, 0);
    lNum->addWidget(XPrimaCol, 0, 1);
    lNum->addWidget(new QLabel("Margine Sup.", gNum), 1, 0);
    lNum->addWidget(YPrimaCol, 1, 1);
    frecce(gNum, lNum, 0);
    auto* gScr = new QGroupBox("Posizione della Scritta", this);
    ScrittaX = edit("ScrittaX", gScr);
    ScrittaY = edit("ScrittaY", gScr);
    CheckScritta = new QCheckBox("Stampa la Scritta", gScr);
    CheckScritta->setObjectName("CheckScritta");
    auto* lScr = new QGridLayout(gScr);
    lScr->addWidget(new QLabel("Margine Sin.", gScr), 0, 0);
    lScr->addWidget(ScrittaX, 0, 1);
    lScr->addWidget(new QLabel("Margine Sup.", gScr), 1, 0);
    lScr->addWidget(ScrittaY, 1, 1);
    lScr->addWidget(CheckScritta, 3, 0, 1, 2);
    frecce(gScr, lScr, 4);
    auto* gDim = new QGroupBox("Dimensione quadratini", this);
    SpinLOval = spin("SpinLOval", gDim);
    SpinAOval = spin("SpinAOval", gDim);
    auto* lDim = new QGridLayout(gDim);
    lDim->addWidget(new QLabel("Larghezza", gDim), 0, 0);
    lDim->addWidget(SpinLOval, 0, 1);
    lDim->addWidget(new QLabel("Altezza", gDim), 1, 0);
    lDim->addWidget(SpinAOval, 1, 1);
    auto* gDist = new QGroupBox("Distanza Segni", this);
    DistanzaSegniOriz = spin("DistanzaSegniOriz", gDist);
    distanzaSegniVert = spin("distanzaSegniVert", gDist);
    auto* lDist = new QGridLayout(gDist);
    lDist->addWidget(new QLabel("Orizzontale", gDist), 0, 0);
    lDist->addWidget(DistanzaSegniOriz, 0, 1);
    lDist->addWidget(new QLabel("Verticale", gDist), 1, 0);
    lDist->addWidget(distanzaSegniVert, 1, 1);
    auto* gQuadri = new QGroupBox("Distanza tra due numeri \"1\"", this);
    SpinDistquadri = spin("SpinDistquadri", gQuadri);
    auto* lQuadri = new QHBoxLayout(gQuadri);
    lQuadri->addWidget(SpinDistquadri);
    auto* gCons = new QGroupBox("Consumo di inchiostro", this);
    ComboConsumo = new QComboBox(gCons);
    ComboConsumo->setObjectName("ComboConsumo");
    ComboConsumo->addItems({"Basso", "Medio", "Alto"});
    auto* lCons = new QHBoxLayout(gCons);
    lCons->addWidget(ComboConsumo);

    BtnTest = new QPushButton("Test", this);
    BtnTest->setObjectName("BtnTest");
    BtnReset = new QPushButton("Reset", this);
    BtnReset->setObjectName("BtnReset");
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    CancelBtn = new QPushButton("Annulla", this);
    CancelBtn->setObjectName("CancelBtn");
    HelpBtn = new QPushButton("Aiuto", this);
    HelpBtn->setObjectName("HelpBtn");

    auto* destra = new QGridLayout;
    destra->addWidget(gTipo, 0, 0);
    destra->addWidget(gOr, 0, 1);
    destra->addWidget(gPrn, 1, 0, 1, 2);
    destra->addWidget(gNum, 2, 0);
    destra->addWidget(gScr, 2, 1);
    destra->addWidget(gDim, 3, 0);
    destra->addWidget(gDist, 3, 1);
    destra->addWidget(gQuadri, 4, 0);
    destra->addWidget(gCons, 4, 1);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {BtnTest, BtnReset}) pulsanti->addWidget(b);
    pulsanti->addStretch();
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn}) pulsanti->addWidget(b);
    destra->addLayout(pulsanti, 5, 0, 1, 2);
    destra->setRowStretch(6, 1);
    auto* l = new QHBoxLayout(this);
    l->addWidget(pannello, 0, Qt::AlignTop);
    l->addLayout(destra);

    // A change of choice toggles two buttons, one off and one on; reacting to the one switched on
    // handles it once, when the new choice is already in place.
    for (QRadioButton* r : {Radio2CSS, Radio5C, RadioVert, RadioOriz})
        connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
            if (acceso) Radio2CClick();
        });
    connect(ComboPrn, &QComboBox::currentIndexChanged, this, [this] { ComboPrnChange(); });
    // Parallel to Frecce: up and down move the top margin, left and right the left margin, first
    // for number 1 and then for the text. Even positions subtract a tenth and odd ones add it, so
    // Frecce[6] lowers ScrittaX by 0.1 mm.
    QLineEdit* perFreccia[] = {YPrimaCol, YPrimaCol, XPrimaCol, XPrimaCol, ScrittaY, ScrittaY, ScrittaX, ScrittaX};
    for (int k = 0; k < 8; ++k) {
        QLineEdit* e = perFreccia[k];
        const int passo = k % 2 == 0 ? -1 : 1;
        connect(Frecce[k], &QPushButton::clicked, this, [this, e, passo] { Freccia(e, passo); });
    }
    // These signals also fire when code sets a control, so the flag keeps AggiornaValori from
    // drawing once per control.
    auto ridisegna = [this] {
        if (ChangeEnabled) Preview();
    };
    for (QLineEdit* e : {XPrimaCol, YPrimaCol, ScrittaX, ScrittaY}) connect(e, &QLineEdit::textChanged, this, ridisegna);
    for (QSpinBox* s : {SpinLOval, SpinAOval, DistanzaSegniOriz, distanzaSegniVert, SpinDistquadri})
        connect(s, &QSpinBox::valueChanged, this, ridisegna);
    connect(CheckScritta, &QCheckBox::toggled, this, ridisegna);
    connect(ComboConsumo, &QComboBox::currentIndexChanged, this, ridisegna);
    connect(BtnTest, &QPushButton::clicked, this, &TFrmTaratura::StampaBtnClick);
    connect(BtnReset, &QPushButton::clicked, this, &TFrmTaratura::BtnResetClick);
    connect(OKBtn, &QPushButton::clicked, this, &TFrmTaratura::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFrmTaratura::CancelBtnClick);
    connect(BtnSelPrinter, &QPushButton::clicked, this, [this] { ProprietaStampante(this); });
}

// Returns -1 without settings or a printer name. The lookup may add an entry and so move the list
// in memory: take references into DatiTaratura after this call, not before.
int TFrmTaratura::IndiceStampante() {
    if (!Conf()) return -1;
    if (mostrata_.isEmpty()) return -1;
    return Conf()->TaraturaSchedine.TrovaOAggiungi(mostrata_);
}

// The order matters: the copy for "Annulla" is pushed before anything is stored, and the controls
// are filled with ChangeEnabled off. Radio2CClick then derives CurrTipo from the radio buttons,
// and StartTipo is read last, so that OK compares two values obtained the same way.
void TFrmTaratura::showEvent(QShowEvent* e) {
    CurrTipo = Conf() ? Conf()->TipoSchedina : 5;
    ChangeEnabled = false;
    ElencoStampanti(ComboPrn);
    SelezionaPrimaSeNessuna(ComboPrn);
    // With no entry selected in the list, the name of the selected printer is used; if that is
    // empty too, IndiceStampante returns -1 and the default calibration is shown.
    mostrata_ = ComboPrn->currentIndex() >= 0 ? ComboPrn->currentText() : NomeStampanteSelezionata();
    if (Conf()) Conf()->TaraturaSchedine.Push();
    ImpostaCheck();
    AggiornaValori();
    ChangeEnabled = true;
    Radio2CClick();
    Preview();
    StartTipo = CurrTipo;
    QDialog::showEvent(e);
}

// Even types are horizontal and odd ones vertical: 3 and 4 are the two-combination slip, 5 and 6
// the five-combination one. Types 1 and 2 set the orientation but leave the slip buttons as they
// are.
void TFrmTaratura::ImpostaCheck() {
    (CurrTipo % 2 == 0 ? RadioOriz : RadioVert)->setChecked(true);
    if (CurrTipo >= 5)
        Radio5C->setChecked(true);
    else if (CurrTipo >= 3)
        Radio2CSS->setChecked(true);
}

void TFrmTaratura::Radio2CClick() {
    if (!ChangeEnabled) return;
    // Must come before CurrTipo changes, because Memorizza files the controls under the current
    // type; later, the old slip's measures would overwrite those of the new one.
    AcquisisceValori();
    // The horizontal layout is the vertical one plus 1: five combinations and horizontal give 5 +
    // 1 = 6.
    const int oriz = RadioOriz->isChecked() ? 1 : 0;
    if (Radio2CSS->isChecked())
        CurrTipo = 3 + oriz;
    else if (Radio5C->isChecked())
        CurrTipo = 5 + oriz;
    AggiornaValori();
}

void TFrmTaratura::ComboPrnChange() {
    if (!ChangeEnabled) return;
    // The edits belong to the printer shown before this change.
    AcquisisceValori();
    const QString nuova = ComboPrn->currentText();
    // mostrata_ follows the list only when the printer could be selected. Otherwise the list goes
    // back to the old name with its signals blocked, so this method is not entered again, and the
    // old printer's values are reloaded.
    if (SelezionaStampante(nuova)) {
        mostrata_ = nuova;
    } else {
        const QSignalBlocker blocco(ComboPrn);
        ComboPrn->setCurrentIndex(ComboPrn->findText(mostrata_));
    }
    AggiornaValori();
}

// Moves an edit by a tenth. The limits are tested here because setText does not enforce the
// validator. An empty edit counts as 0, so a step up makes it 1 and a step down leaves it empty.
// The new text sets off the redraw through textChanged.
void TFrmTaratura::Freccia(QLineEdit* e, int passo) {
    const int v = e->text().toInt();
    if (passo < 0 && v <= 0) return;
    if (passo > 0 && v >= MassimoDecimi) return;
    e->setText(QString::number(v + passo));
}

// When the controls cannot be stored, they are reloaded from the last stored values, so an emptied
// edit goes back to its previous number.
void TFrmTaratura::AcquisisceValori() {
    if (!Memorizza()) AggiornaValori();
}

bool TFrmTaratura::Memorizza() {
    const int i = IndiceStampante();
    bool ok[4] = {};
    const int x = XPrimaCol->text().toInt(&ok[0]);
    const int y = YPrimaCol->text().toInt(&ok[1]);
    const int sx = ScrittaX->text().toInt(&ok[2]);
    const int sy = ScrittaY->text().toInt(&ok[3]);
    // All checks come before the first assignment, so a bad edit never leaves a layout half
    // updated. CurrTipo runs from 1 to 6 and is stored at index CurrTipo - 1.
    if (i < 0 || !ok[0] || !ok[1] || !ok[2] || !ok[3] || CurrTipo < 1 || CurrTipo > 6) return false;
    T_TaraturaStampante& t = Conf()->TaraturaSchedine.DatiTaratura[size_t(i)];
    TSchedinaEnalotto& s = t.Dati[size_t(CurrTipo - 1)];
    // Tenths back to millimetres: 123 in the edit is stored as 12.3.
    s.XPrimaCol = x / 10.0;
    s.YPrimaCol = y / 10.0;
    s.ScrittaX = sx / 10.0;
    s.ScrittaY = sy / 10.0;
    s.DistanzaSegniOriz = DistanzaSegniOriz->value() / 10.0;
    s.DistanzaSegniVert = distanzaSegniVert->value() / 10.0;
    s.LargOvale = SpinLOval->value() / 10.0;
    s.AltOvale = SpinAOval->value() / 10.0;
    s.DistanzaQuadri = SpinDistquadri->value() / 10.0;
    // Ink use and the text switch belong to the printer, not to the slip type: a change made on
    // one type shows on the others too.
    t.Consumo = ComboConsumo->currentIndex();
    t.StampaScritta = CheckScritta->isChecked();
    return true;
}

void TFrmTaratura::AggiornaValori() {
    if (!Conf()) return;
    const int i = IndiceStampante();
    const T_TaraturaSchedine& tar = Conf()->TaraturaSchedine;
    // Without a printer entry the controls show the defaults; Memorizza refuses to store in that
    // case, so the defaults are not altered from here.
    const T_TaraturaStampante& t = i >= 0 ? tar.DatiTaratura[size_t(i)] : tar.DefaultPrinter;
    const TSchedinaEnalotto& s = t.Schedina(std::clamp(CurrTipo, 1, 6));
    // The previous state is kept rather than assumed true, because showEvent calls this with the
    // flag off and needs it to stay off. A redraw in mid-load would also write half-filled
    // controls, for a moment, into the very list that s refers to.
    const bool prima = ChangeEnabled;
    ChangeEnabled = false;
    XPrimaCol->setText(QString::number(Decimi(s.XPrimaCol)));
    YPrimaCol->setText(QString::number(Decimi(s.YPrimaCol)));
    ScrittaX->setText(QString::number(Decimi(s.ScrittaX)));
    ScrittaY->setText(QString::number(Decimi(s.ScrittaY)));
    DistanzaSegniOriz->setValue(Decimi(s.DistanzaSegniOriz));
    distanzaSegniVert->setValue(Decimi(s.DistanzaSegniVert));
    SpinLOval->setValue(Decimi(s.LargOvale));
    SpinAOval->setValue(Decimi(s.AltOvale));
    SpinDistquadri->setValue(Decimi(s.DistanzaQuadri));
    ComboConsumo->setCurrentIndex(std::clamp(int(t.Consumo), 0, 2));
    CheckScritta->setChecked(t.StampaScritta);
    ChangeEnabled = prima;
    // Called directly, so the picture is redrawn once, whatever the flag says.
    Preview();
}

QImage TFrmTaratura::ImmagineSchedina(int tipo) {
    const QString nome = tipo >= 5 ? QStringLiteral("sched5.bmp") : QStringLiteral("sched2.bmp");
    // The first folder with a readable picture wins; a missing or damaged file gives a null image
    // and the search goes on. The conversion gives a format QPainter can draw on, which an indexed
    // bitmap is not.
    for (const QString& cartella : {CartellaImmagini(), CartellaImmaginiProgramma()}) {
        QImage i(cartella + "/" + nome);
        if (!i.isNull()) return i.convertToFormat(QImage::Format_RGB32);
    }
    // Our own slip: 98 mm wide at 2 pixels a millimetre, from the 4-pixel offset.
    QImage i(2 * 98 + 8, 2 * 210, QImage::Format_RGB32);
    i.fill(Qt::white);
    QPainter p(&i);
    p.fillRect(QRect(4, 0, 2 * 98, i.height()), QColor(255, 236, 236));
    p.setPen(QColor(200, 40, 40));
    // One pixel less each way, because drawRect puts its right and bottom lines just outside the
    // size it is given.
    p.drawRect(QRect(4, 0, 2 * 98 - 1, i.height() - 1));
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(4, 2, 2 * 98, 16), Qt::AlignCenter, "SuperEnalotto");
    f.setPixelSize(9);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(4, 16, 2 * 98, 12), Qt::AlignCenter,
               tipo >= 5 ? "5 Combinazioni Super Star" : "2 Combinazioni Super Star");
    return i;
}

// Stores the controls in the live calibration, copies the result out and restores the list. If an
// edit is not valid, Memorizza stores nothing and the last stored layout is drawn.
void TFrmTaratura::Preview() {
    if (!Conf()) return;
    // The picture shows the edited values without keeping them.
    const std::vector<T_TaraturaStampante> copia = Conf()->TaraturaSchedine.DatiTaratura;
    Memorizza();
    const int i = IndiceStampante();
    const T_TaraturaSchedine& tar = Conf()->TaraturaSchedine;
    // A copy, not a reference: the next statement replaces the list, and the drawing below still
    // needs the edited values.
    const T_TaraturaStampante t = i >= 0 ? tar.DatiTaratura[size_t(i)] : tar.DefaultPrinter;
    Conf()->TaraturaSchedine.DatiTaratura = copia;

    const int tipo = std::clamp(CurrTipo, 1, 6);
    const TSchedinaEnalotto& s = t.Schedina(tipo);
    Bmp = ImmagineSchedina(tipo);
    QPainter p(&Bmp);
    // Steps from one box to the next, gap plus box size: a gap of 1.5 mm and a width of 2.5 mm
    // give 4 mm, or 8 pixels.
    const double S = s.DistanzaSegniOriz + s.LargOvale, V = s.DistanzaSegniVert + s.AltOvale;
    const bool cinque = tipo >= 5;
    // Fills the box at column c and row r. Columns run rightwards on the five-combination slip and
    // leftwards on the other; the 4 added pixels are the offset of the slip inside the picture.
    auto casella = [&](double x0, double y0, int c, int r) {
        const double x = cinque ? x0 + c * S : x0 - c * S;
        const double y = y0 + r * V;
        p.fillRect(QRect(Px(x) + 4, Px(y), Px(s.LargOvale), Px(s.AltOvale)), Qt::black);
    };
    // Types 1 and 2 get no boxes, just the picture and, if switched on, the text.
    const int quadri = tipo >= 5 ? 5 : (tipo >= 3 ? 2 : 0);
    for (int q = 0; q < quadri; ++q) {
        // DistanzaQuadri moves each further grid down on the five-combination slip and to the left
        // on the other.
        const double x0 = cinque ? s.XPrimaCol : s.XPrimaCol - q * s.DistanzaQuadri;
        const double y0 = cinque ? s.YPrimaCol + q * s.DistanzaQuadri : s.YPrimaCol;
        // The five-combination grid has 15 numbers per row, the other 15 per column: number 20
        // falls at column 4, row 1 on the first and at column 1, row 4 on the second.
        for (int n = 1; n <= 90; ++n)
            casella(x0, y0, cinque ? (n - 1) % 15 : (n - 1) / 15, cinque ? (n - 1) / 15 : (n - 1) % 15);
        if (!cinque) {
            casella(x0, y0, 0, 32);
            // The second grid takes rows 16 to 30 below the first, which ends at row 14; the
            // single box above sits at row 32, past both.
            for (int m = 1; m <= 90; ++m) casella(x0, y0, (m - 1) / 15, (m - 1) % 15 + 16);
        } else if (q == 0) {
            // Drawn once for the whole slip, five grid distances below the first grid and two rows
            // further down.
            for (int m = 1; m <= 90; ++m)
                casella(x0, y0 + 5 * s.DistanzaQuadri, (m - 1) % 15, (m - 1) / 15 + 2);
        }
    }
    if (t.StampaScritta) {
        QFont f(QStringLiteral("Small Fonts"));
        f.setPointSize(7);
        p.setFont(f);
        p.setPen(Qt::black);
        // drawText takes the baseline, while ScrittaY is the top of the text, so the font's ascent
        // is added.
        p.drawText(QPoint(Px(s.ScrittaX) + 4, Px(s.ScrittaY) + p.fontMetrics().ascent()),
                   QString::fromUtf8("Nome del Sistema Sc. Nº 1 € 2,50"));
    }
    p.end();
    Immagine->setPixmap(QPixmap::fromImage(Bmp));
    Immagine->setFixedSize(Bmp.size());
}

void TFrmTaratura::StampaBtnClick() {
    if (!Conf()) return;
    // Declared before the controls are stored and before the print window, so it is destroyed
    // last: the print sees the values on screen and the shown slip type, and both are then undone
    // in the settings.
    TRipristinoTaratura ripristino;
    AcquisisceValori();
    TFormStampaBollette f(this);
    f.StampaDiTaratura = true;
    f.RadioSchedine->setChecked(true);
    f.ChangeEnabled = true;
    (RadioOriz->isChecked() ? f.RadioOriz : f.RadioVert)->setChecked(true);
    (Radio5C->isChecked() ? f.Radio5C : f.Radio2CSS)->setChecked(true);
    f.AcquisisceCheck();
    // Raised before the values are set, since a spin box cuts a value down to its maximum.
    f.SpinCps->setMaximum(5);
    const T_Colonna vuota{};
    // Empty columns are enough to fill one slip: two for the two-combination types, three more
    // below to make five for types 5 and 6.
    f.Colonne.AggiungiColonna(vuota);
    f.Colonne.AggiungiColonna(vuota);
    f.SpinCps->setValue(2);
    Conf()->TipoSchedina = CurrTipo;
    if (CurrTipo >= 5) {
        f.SpinCps->setValue(5);
        for (int k = 0; k < 3; ++k) f.Colonne.AggiungiColonna(vuota);
    }
    f.ImpostaTutto();
    if (PrimaDelTest) PrimaDelTest(f);
    f.OKBtnClick(this);
}

void TFrmTaratura::BtnResetClick() {
    const int i = IndiceStampante();
    if (i < 0) return;
    // Resets the whole entry of the printer, not just the slip type on screen. It changes the
    // working calibration, so "Annulla" can still undo it.
    Conf()->TaraturaSchedine.DatiTaratura[size_t(i)].Reset();
    AggiornaValori();
}

void TFrmTaratura::OKBtnClick() {
    AcquisisceValori();
    if (Conf()) {
        // Asked only when the type differs from the one at opening. Answering no keeps the default
        // type, but the edited measures are still confirmed and saved.
        if (CurrTipo != StartTipo &&
            MostraMessaggio(QString::fromUtf8("Il tipo di stampa selezionato è diverso da quello predefinito. "
                                              "Utilizzare questo tipo di stampa come predefinito ?"),
                            mtConferma, mbSiNo) == mrSi) {
            Conf()->TipoSchedina = CurrTipo;
            Conf()->TaraturaSchedine.ColPerSched = Conf()->ColonnePerSchedina();
        }
        Conf()->ConfermaTaratura();
        Conf()->Salva();
    }
    accept();
}

void TFrmTaratura::CancelBtnClick() { reject(); }

// Escape and closing the window also end up here, so restoring the calibration in this override
// covers them together with the "Annulla" button.
void TFrmTaratura::reject() {
    if (Conf()) Conf()->TaraturaSchedine.Pop();
    QDialog::reject();
}
