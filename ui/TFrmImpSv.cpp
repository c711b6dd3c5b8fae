/*
 * Shows how a system is to be developed and writes the choices back into its T_Sorgente and
 * T_Elaborazione. The first show fills the controls through FormShow; from then on the handlers of
 * the controls enable, disable or reset one another, with CheckRidClick as the central step that
 * most of them end in. ChangeEnabled keeps CheckRidClick from running while code fills the
 * controls, and Modificato gathers the changes that make "OK" discard the previous development.
 * OKBtnClick checks the file names, stores, closes the window and only then starts or closes the
 * recalculation.
 */
#include "ui/TFrmImpSv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/NomiFile.h"
#include "core/TEstrazione.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/Dialoghi.h"
#include "system/T_Sistema.h"
#include "ui/TFormRidAvanzate.h"

namespace {
// The position of "Distanza Min." in ComboTipoRid, counted from 0; it must follow the order of the
// entries given in the constructor. The entries before it, 0 to 2, are the guarantees N-1 to N-3.
constexpr int IndiceDistanzaMinima = 3;

QComboBox* Combo(QWidget* parent, const char* nome, const QStringList& voci) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(voci);
    return c;
}

// Returns the widget it was given, with its own type, so that creation, naming and assignment to a
// member fit in one expression.
template <class T>
T* Nominato(T* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}
}  // namespace

// The system is chosen once, here: a later change of SistemaCorrente does not reach an open
// window. One of the two pointers must be non-null, because S() dereferences sistema_ without a
// check.
TFrmImpSv::TFrmImpSv(QWidget* parent, T_Sistema* sistema)
    : QDialog(parent), sistema_(sistema ? sistema : SistemaCorrente) {
    setWindowTitle(QStringLiteral("Impostazioni di Sviluppo"));
    setProperty("ContestoAiuto", 65);
    setProperty("HelpContext", 65);

    SpinLungCol = Nominato(new QSpinBox(this), "SpinLungCol");
    SpinLungCol->setRange(6, 8);
    CheckCond = Nominato(new QCheckBox(QStringLiteral("Usa i Condizionamenti"), this), "CheckCond");
    CheckRid = Nominato(new QCheckBox(QStringLiteral("Sviluppo Ridotto"), this), "CheckRid");
    CheckOrto = Nominato(new QCheckBox(QStringLiteral("Sviluppo Ortogonale"), this), "CheckOrto");

    GruppoRid = Nominato(new QGroupBox(QStringLiteral("Caratteristiche"), this), "GruppoRid");
    ComboModRid = Combo(GruppoRid, "ComboModRid",
                        {"Veloce", "Ottimizzata", "Super Ottimizzata", "Ultra Ottimizzata"});
    ComboTipoRid = Combo(GruppoRid, "ComboTipoRid", {"Garanzia N-1", "Garanzia N-2", "Garanzia N-3", "Distanza Min."});
    SpinDistMin = Nominato(new QSpinBox(GruppoRid), "SpinDistMin");
    // Only a starting range: FormShow and SpinLungColChange set the maximum to the column length,
    // so it becomes 7 or 8 for longer columns.
    SpinDistMin->setRange(2, 6);
    SpinMult = Nominato(new QSpinBox(GruppoRid), "SpinMult");
    SpinMult->setRange(1, 99);
    BtnAvanzateRid = Nominato(new QPushButton(QStringLiteral("Avanzate..."), GruppoRid), "BtnAvanzateRid");
    auto* gr = new QGridLayout(GruppoRid);
    gr->addWidget(new QLabel(QStringLiteral("Modalità"), GruppoRid), 0, 0);
    gr->addWidget(ComboModRid, 0, 1);
    gr->addWidget(new QLabel(QStringLiteral("Tipo"), GruppoRid), 1, 0);
    gr->addWidget(ComboTipoRid, 1, 1);
    gr->addWidget(new QLabel(QStringLiteral("Distanza"), GruppoRid), 2, 0);
    gr->addWidget(SpinDistMin, 2, 1);
    gr->addWidget(new QLabel(QStringLiteral("Vincite"), GruppoRid), 3, 0);
    gr->addWidget(SpinMult, 3, 1);
    gr->addWidget(BtnAvanzateRid, 4, 1);

    GruppoOrto = Nominato(new QGroupBox(QStringLiteral("Caratteristiche"), this), "GruppoOrto");
    QStringList garanzie;
    // Entry 0 stands for k = 2 and entry 3 for k = 5. FormShow and OKBtnClick rely on this offset
    // of 2 when they convert between the index and GaranziaOrtogonale.
    for (int k = 2; k <= 5; ++k) {
        QString nome;
        NomeCategoria(k, nome);
        garanzie << QStringLiteral("\"%1\" con %2 estratti").arg(nome).arg(k);
    }
    ComboGarOrto = Combo(GruppoOrto, "ComboGarOrto", garanzie);
    ComboModOrto = Combo(GruppoOrto, "ComboModOrto", {"Ottimizzata", "Super Ottimizzata", "Ultra Ottimizzata"});
    BtnAvanzateOrto = Nominato(new QPushButton(QStringLiteral("Avanzate..."), GruppoOrto), "BtnAvanzateOrto");
    auto* go = new QGridLayout(GruppoOrto);
    go->addWidget(new QLabel(QStringLiteral("Garanzia"), GruppoOrto), 0, 0);
    go->addWidget(ComboGarOrto, 0, 1);
    go->addWidget(new QLabel(QStringLiteral("Modalità"), GruppoOrto), 1, 0);
    go->addWidget(ComboModOrto, 1, 1);
    go->addWidget(BtnAvanzateOrto, 2, 1);

    auto* elaborazione = new QGroupBox(QStringLiteral("Elaborazione"), this);
    auto* ge = new QGridLayout(elaborazione);
    ge->addWidget(new QLabel(QStringLiteral("Lunghezza delle Combinazioni"), elaborazione), 0, 0);
    ge->addWidget(SpinLungCol, 0, 1);
    ge->addWidget(CheckCond, 1, 0, 1, 2);
    ge->addWidget(CheckRid, 2, 0);
    ge->addWidget(CheckOrto, 2, 1);
    ge->addWidget(GruppoRid, 3, 0);
    ge->addWidget(GruppoOrto, 3, 1);

    auto* ricalcolo = new QGroupBox(QStringLiteral("Ricalcolo Automatico"), this);
    CheckUsaRicalcolo = Nominato(
        new QCheckBox(QStringLiteral("Abilita il ricalcolo automatico dopo ogni modifica"), ricalcolo), "CheckUsaRicalcolo");
    RadioReale = Nominato(new QRadioButton(QStringLiteral("Calcolo reale (consigliato per piccoli sistemi)"), ricalcolo),
                          "RadioReale");
    RadioStimato = Nominato(
        new QRadioButton(QStringLiteral("Calcolo stimato (solo per sistemi condizionati)"), ricalcolo), "RadioStimato");
    auto* gri = new QVBoxLayout(ricalcolo);
    gri->addWidget(CheckUsaRicalcolo);
    gri->addWidget(RadioReale);
    gri->addWidget(RadioStimato);

    // The radio buttons of a group box share it as parent, and Qt makes such siblings exclusive.
    // Source, destination and kind of calculation are therefore three independent choices, and
    // checking one button by code unchecks its sibling.
    auto* sorgente = new QGroupBox(QStringLiteral("Sorgente delle Combinazioni"), this);
    RadioSorgFile = Nominato(new QRadioButton(QStringLiteral(" File di Combinazioni"), sorgente), "RadioSorgFile");
    RadioPronostico = Nominato(new QRadioButton(QStringLiteral(" Pronostico"), sorgente), "RadioPronostico");
    RadioArchivio = Nominato(new QRadioButton(QStringLiteral(" Archivio"), sorgente), "RadioArchivio");
    Editsorg = Nominato(new QLineEdit(sorgente), "Editsorg");
    Editsorg->setMaxLength(255);
    BtnCercaSorg = Nominato(new QPushButton(QStringLiteral("Cerca.."), sorgente), "BtnCercaSorg");
    auto* gs = new QGridLayout(sorgente);
    gs->addWidget(RadioPronostico, 0, 0);
    gs->addWidget(RadioArchivio, 0, 1);
    gs->addWidget(RadioSorgFile, 0, 2);
    gs->addWidget(Editsorg, 1, 0, 1, 2);
    gs->addWidget(BtnCercaSorg, 1, 2);

    auto* destinazione = new QGroupBox(QStringLiteral("Destinazione delle Combinazioni"), this);
    RadioMem = Nominato(new QRadioButton(QStringLiteral(" Memoria"), destinazione), "RadioMem");
    RadioFile = Nominato(new QRadioButton(QStringLiteral(" File"), destinazione), "RadioFile");
    EditDest = Nominato(new QLineEdit(destinazione), "EditDest");
    EditDest->setMaxLength(255);
    BtnCercaDest = Nominato(new QPushButton(QStringLiteral("Cerca.."), destinazione), "BtnCercaDest");
    auto* gd = new QGridLayout(destinazione);
    gd->addWidget(RadioMem, 0, 0);
    gd->addWidget(RadioFile, 0, 1);
    gd->addWidget(EditDest, 1, 0);
    gd->addWidget(BtnCercaDest, 1, 1);

    OKBtn = Nominato(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
    BtnAiuto = Nominato(new QPushButton(QStringLiteral("&Aiuto"), this), "BtnAiuto");
    BtnAnnulla = Nominato(new QPushButton(QStringLiteral("Annulla"), this), "BtnAnnulla");
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(OKBtn);
    pulsanti->addWidget(BtnAiuto);
    pulsanti->addWidget(BtnAnnulla);

    auto* l = new QVBoxLayout(this);
    l->addWidget(elaborazione);
    l->addWidget(ricalcolo);
    l->addWidget(sorgente);
    l->addWidget(destinazione);
    l->addLayout(pulsanti);
    // The window takes the size its layout asks for and cannot be resized by the user.
    l->setSizeConstraint(QLayout::SetFixedSize);

    // Created once as a child of this window, which deletes it, and reused by both "Avanzate..."
    // buttons.
    FormRidAvanzate = new TFormRidAvanzate(this);

    // The signal is clicked, which setChecked does not emit, so the changes CheckRidClick makes to
    // these boxes do not call it again. Each lambda passes its own box, which lets CheckRidClick
    // tell which of two exclusive boxes the user has just chosen.
    for (QCheckBox* c : {CheckCond, CheckRid, CheckOrto})
        connect(c, &QCheckBox::clicked, this, [this, c] { CheckRidClick(c); });
    // Emitted for a choice of the user only, not for setCurrentIndex. The minimum distance goes
    // with the first mode, "Veloce", so the mode is put back to 0 before CheckRidClick disables
    // its combo box.
    connect(ComboTipoRid, &QComboBox::activated, this, [this](int i) {
        if (i == IndiceDistanzaMinima) {
            const bool prima = ChangeEnabled;
            ChangeEnabled = false;
            ComboModRid->setCurrentIndex(0);
            ChangeEnabled = prima;
        }
        CheckRidClick(ComboTipoRid);
    });
    connect(ComboModRid, &QComboBox::activated, this, [this](int i) {
        // Multiple wins can be edited only in mode 0, so any other mode puts the value back to 1;
        // otherwise a number in a disabled field would still be stored by "OK".
        if (i != 0) SpinMult->setValue(1);
        CheckRidClick(ComboModRid);
    });
    connect(CheckUsaRicalcolo, &QCheckBox::clicked, this, &TFrmImpSv::CheckUsaRicalcoloClick);
    for (QRadioButton* r : {RadioMem, RadioFile}) connect(r, &QRadioButton::clicked, this, &TFrmImpSv::RadioMemClick);
    for (QRadioButton* r : {RadioSorgFile, RadioPronostico, RadioArchivio})
        connect(r, &QRadioButton::clicked, this, &TFrmImpSv::RadioPronosticoClick);
    // Unlike clicked, valueChanged is also emitted when FormShow sets the value, so
    // SpinLungColChange has to work while ChangeEnabled is false.
    connect(SpinLungCol, &QSpinBox::valueChanged, this, &TFrmImpSv::SpinLungColChange);
    connect(BtnAvanzateRid, &QPushButton::clicked, this, [this] { Avanzate(0); });
    connect(BtnAvanzateOrto, &QPushButton::clicked, this, [this] { Avanzate(1); });
    connect(BtnCercaSorg, &QPushButton::clicked, this, [this] {
        const QString f = ChiediFile(QStringLiteral("Seleziona il File di Combinazioni"), Editsorg->text(), false);
        if (!f.isEmpty()) Editsorg->setText(f);
    });
    connect(BtnCercaDest, &QPushButton::clicked, this, [this] {
        const QString f = ChiediFile(QStringLiteral("Salva sul File di Combinazioni"), EditDest->text(), true);
        if (!f.isEmpty()) EditDest->setText(f);
    });
    connect(OKBtn, &QPushButton::clicked, this, &TFrmImpSv::OKBtnClick);
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmImpSv::~TFrmImpSv() = default;

// Returns an empty string when the dialog is cancelled, and the callers then keep the text they
// had. For saving, a name that does not exist yet is accepted; for opening, the file must exist.
// The folder is remembered only after a confirmed choice.
QString TFrmImpSv::ChiediFile(const QString& titolo, const QString& iniziale, bool salva) {
    QFileDialog d(this, titolo, CartellaDialogo(iniziale), QStringLiteral("File di Combinazioni (*.Cmb)"));
    d.setDefaultSuffix(QStringLiteral("Cmb"));
    d.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!iniziale.isEmpty()) d.selectFile(iniziale);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
    RicordaCartellaDialogo(d.selectedFiles().first());
    return d.selectedFiles().first();
}

void TFrmImpSv::Avanzate(int tipo) {
    FormRidAvanzate->TipoGaranzia = tipo;
    // The dialog is handed the system's own T_Elaborazione, not a copy, so the system must outlive
    // its use. tipo is 0 for the reduced development and 1 for the orthogonal one.
    FormRidAvanzate->Elaborazione = &S().Elaborazione;
    FormRidAvanzate->exec();
}

// Qt sends a show event each time the window appears. The property limits FormShow to the first
// one, so that hiding and showing the window again does not overwrite what the user has entered.
void TFrmImpSv::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!property("Mostrato").toBool()) {
        setProperty("Mostrato", true);
        FormShow();
    }
}

// Fills the controls from the system with ChangeEnabled false, then runs CheckRidClick once to
// bring the enabled states into line. Stored values are clamped to what each control can show, so
// an out-of-range byte still selects a valid entry.
void TFrmImpSv::FormShow() {
    ChangeEnabled = false;
    const T_Sorgente& so = S().Sorgente;
    const T_Elaborazione& el = S().Elaborazione;
    RadioSorgFile->setChecked(so.Provenienza == T_Sorgente::spFileColonne);
    RadioPronostico->setChecked(so.Provenienza == T_Sorgente::spPronostico);
    RadioArchivio->setChecked(so.Provenienza == T_Sorgente::spArchivio);
    Editsorg->setText(so.FileSorgente);
    const bool daFile = so.Provenienza != T_Sorgente::spPronostico;
    Editsorg->setEnabled(daFile);
    BtnCercaSorg->setEnabled(daFile);
    SpinLungCol->setValue(std::clamp(NumeriPerColonna, 6, 8));
    SpinMult->setValue(el.VinciteMultiple);
    // Set here as well as in SpinLungColChange, because a spin box already at 6 emits no signal
    // when it is set to 6. The maximum goes before the value: with columns of 7 numbers, a stored
    // distance of 8 is shown as 7.
    SpinDistMin->setMaximum(SpinLungCol->value());
    SpinDistMin->setValue(std::min<int>(el.DistanzaMinima, SpinLungCol->value()));
    // PuntiDaRidurre counts from 1 and the combo box from 0: 2 selects entry 1, "Garanzia N-2". A
    // stored 0, which "OK" writes for the minimum distance, would give -1 and is clamped to 0 if
    // the distance flag is off.
    ComboTipoRid->setCurrentIndex(el.UsaDistanzaMinima ? IndiceDistanzaMinima
                                                       : std::clamp(int(el.PuntiDaRidurre) - 1, 0, 2));
    ComboModRid->setCurrentIndex(std::clamp(int(el.TipoOttimizzazione[0]), 0, 3));
    ComboModOrto->setCurrentIndex(std::clamp(int(el.TipoOttimizzazione[1]), 0, 2));
    ComboGarOrto->setCurrentIndex(std::clamp(int(el.GaranziaOrtogonale) - 2, 0, 3));
    RadioReale->setChecked(el.CalcoloReale);
    RadioStimato->setChecked(!el.CalcoloReale);
    CheckUsaRicalcolo->setChecked(el.UsaRicalcolo);
    CheckCond->setChecked(el.UsaCondizionamenti);
    CheckRid->setChecked(el.UsaAutoRiduzione);
    // The two developments exclude each other; if the system holds both flags, the reduced one
    // wins. CheckRidClick cannot settle this here, since it is called without a sender.
    CheckOrto->setChecked(el.UsaOrtogonale && !el.UsaAutoRiduzione);
    RadioMem->setChecked(el.SviluppaInMemoria);
    RadioFile->setChecked(!el.SviluppaInMemoria);
    EditDest->setText(el.FileDestinatario);
    RadioArchivio->setEnabled(SpinLungCol->value() == 6);
    ChangeEnabled = true;
    CheckRidClick();
    // Must stay last: CheckRidClick and the handlers it calls have just raised the flag, although
    // the user has changed nothing yet.
    Modificato = false;
}

// Applies a new column length, settles which development is chosen and enables the controls that
// go with it. mittente is the control the user touched; with null, or a combo box, neither
// development box gives way to the other. While ChangeEnabled is false it does nothing.
void TFrmImpSv::CheckRidClick(QObject* mittente) {
    if (!ChangeEnabled) return;
    // Columns already developed have the old length and cannot be kept beside the new one, so they
    // are emptied and their count goes to zero together. This happens as soon as the handler runs,
    // before "OK".
    if (SpinLungCol->value() != NumeriPerColonna) {
        NumeriPerColonna = SpinLungCol->value();
        S().Colonne->Clear();
        S().ColonneFinali = 0;
    }
    ChangeEnabled = false;
    // The orthogonal development is offered only when the source is the pronostico; with another
    // source its box is cleared before it is disabled, because a disabled box would keep its check
    // and be stored.
    if (!RadioPronostico->isChecked()) CheckOrto->setChecked(false);
    CheckOrto->setEnabled(RadioPronostico->isChecked());
    // The box just clicked wins: with the reduced development checked, clicking CheckOrto unchecks
    // CheckRid, and the other way round. Unchecking a box leaves the other alone, so both may be
    // off.
    if (mittente == CheckOrto && CheckOrto->isChecked()) CheckRid->setChecked(false);
    if (mittente == CheckRid && CheckRid->isChecked()) CheckOrto->setChecked(false);
    ChangeEnabled = true;

    const bool rid = CheckRid->isChecked(), orto = CheckOrto->isChecked();
    const bool distanza = ComboTipoRid->currentIndex() == IndiceDistanzaMinima;
    const bool veloce = ComboModRid->currentIndex() == 0;
    // With "Garanzia N-2" and "Super Ottimizzata", type, mode and "Avanzate..." are enabled, while
    // distance and wins are not. With "Distanza Min." only type and distance remain. With "Veloce"
    // and a guarantee, the wins are enabled in place of "Avanzate...".
    GruppoRid->setEnabled(rid);
    ComboTipoRid->setEnabled(rid);
    ComboModRid->setEnabled(rid && !distanza);
    SpinDistMin->setEnabled(rid && distanza);
    SpinMult->setEnabled(rid && !distanza && veloce);
    BtnAvanzateRid->setEnabled(rid && !distanza && !veloce);
    GruppoOrto->setEnabled(orto);
    ComboModOrto->setEnabled(orto);
    ComboGarOrto->setEnabled(orto);
    BtnAvanzateOrto->setEnabled(orto);
    CheckUsaRicalcoloClick();
    RadioMemClick();
    Modificato = true;
}

void TFrmImpSv::CheckUsaRicalcoloClick() {
    const bool on = CheckUsaRicalcolo->isChecked();
    RadioReale->setEnabled(on);
    RadioStimato->setEnabled(on);
    // With the recalculation off the choice goes back to the real calculation, so CalcoloReale is
    // stored as true whenever UsaRicalcolo is stored as false.
    if (!RadioStimato->isEnabled()) RadioReale->setChecked(true);
}

void TFrmImpSv::RadioMemClick() {
    const bool file = RadioFile->isChecked();
    EditDest->setEnabled(file);
    BtnCercaDest->setEnabled(file);
    Modificato = true;
}

// Runs on a click and is also called by SpinLungColChange. The path field is usable only with a
// file as source. CheckRidClick follows unless FormShow is still filling the controls, when it
// would act on values only partly set.
void TFrmImpSv::RadioPronosticoClick() {
    const bool pronostico = RadioPronostico->isChecked();
    if (!pronostico) CheckOrto->setChecked(false);
    CheckOrto->setEnabled(pronostico);
    const bool file = RadioSorgFile->isChecked();
    Editsorg->setEnabled(file);
    BtnCercaSorg->setEnabled(file);
    Modificato = true;
    // The orthogonal group follows the check box.
    if (ChangeEnabled) CheckRidClick();
}

// The archive can be a source only for columns of 6 numbers. Going from 6 to 7 with the archive
// selected moves the choice to the pronostico, and the CheckRidClick reached that way applies the
// 7 and empties the columns. With another source, the new length waits for the next CheckRidClick
// or for "OK".
void TFrmImpSv::SpinLungColChange() {
    const bool sei = SpinLungCol->value() == 6;
    if (!sei && RadioArchivio->isChecked()) {
        // Checking the button by code emits no clicked, so its handler is called by hand. This has
        // to be done before the archive button is disabled, as disabling it would leave it
        // checked.
        RadioPronostico->setChecked(true);
        RadioPronosticoClick();
    }
    RadioArchivio->setEnabled(sei);
    // Lowering the maximum also lowers a distance above it: going from 8 to 6 turns a distance of
    // 8 into 6.
    SpinDistMin->setMaximum(SpinLungCol->value());
}

// Both file checks return before the first write below, leaving the window open. They apply only
// to the chosen kind: a bad path beside an unselected button does not stop "OK".
void TFrmImpSv::OKBtnClick() {
    if (RadioSorgFile->isChecked()) {
        // Every column of the file, not the first alone: a system of mixed
        // lengths could be saved but never opened again.
        bool manca = false;
        // An empty answer means the file is accepted; otherwise it is the message to show. manca
        // then decides whether the focus goes to the path field.
        const QString rifiuto = RifiutoFileSorgente(Editsorg->text(), SpinLungCol->value(), &manca);
        if (!rifiuto.isEmpty()) {
            MostraMessaggio(rifiuto, mtAttenzione, mbOK);
            if (manca) Editsorg->setFocus();
            return;
        }
    }
    if (RadioFile->isChecked() && !NomeFileValido(EditDest->text())) {
        MostraMessaggio(QString::fromUtf8(MessaggioDestinazioneNonValida), mtAttenzione, mbOK);
        EditDest->setFocus();
        return;
    }
    // A new column length alone is a change too: the old columns go.
    if (SpinLungCol->value() != NumeriPerColonna) {
        NumeriPerColonna = SpinLungCol->value();
        S().Colonne->Clear();
        S().ColonneFinali = 0;
        Modificato = true;
    }
    T_Sorgente& so = S().Sorgente;
    T_Elaborazione& el = S().Elaborazione;
    // With neither of the first two buttons checked, the source is a file.
    so.Provenienza = RadioPronostico->isChecked() ? T_Sorgente::spPronostico
                     : RadioArchivio->isChecked() ? T_Sorgente::spArchivio
                                                  : T_Sorgente::spFileColonne;
    so.FileSorgente = Editsorg->text().left(T_Sorgente::CapacitaNomeFile);
    el.CalcoloReale = RadioReale->isChecked();
    el.UsaRicalcolo = CheckUsaRicalcolo->isChecked();
    el.UsaCondizionamenti = CheckCond->isChecked();
    el.UsaAutoRiduzione = CheckRid->isChecked();
    el.UsaOrtogonale = CheckOrto->isChecked();
    el.SviluppaInMemoria = RadioMem->isChecked();
    el.FileDestinatario = EditDest->text().left(T_Elaborazione::CapacitaNomeFile);
    el.TipoOttimizzazione[0] = uint8_t(ComboModRid->currentIndex());
    el.TipoOttimizzazione[1] = uint8_t(ComboModOrto->currentIndex());
    const bool distanza = ComboTipoRid->currentIndex() == IndiceDistanzaMinima;
    el.UsaDistanzaMinima = distanza;
    // The reverse of FormShow: entry 0 is stored as 1 and entry 2 as 3, while the minimum distance
    // stores 0 and is recognised by its own flag.
    el.PuntiDaRidurre = uint8_t(distanza ? 0 : ComboTipoRid->currentIndex() + 1);
    el.DistanzaMinima = uint8_t(SpinDistMin->value());
    el.VinciteMultiple = uint8_t(SpinMult->value());
    el.GaranziaOrtogonale = uint8_t(ComboGarOrto->currentIndex() + 2);
    // The development was made with the old settings, so both flags fall; the next block then
    // empties its columns. Without a change, a developed system keeps its columns.
    if (Modificato) {
        S().Sviluppato = false;
        S().ColonneDelloSviluppo = false;
    }
    if (!S().Sviluppato) {
        S().Colonne->Clear();
        S().ColonneFinali = 0;
    }
    FinestraPrincipale().AggiornaAbilitazioni();
    FinestraPrincipale().AggiornaStatusLine();
    // Only raised here: a system already modified stays so even if this window changed nothing.
    S().Modificato = S().Modificato || Modificato;
    // Closes the window before the recalculation starts, so it is hidden meanwhile. Under exec(),
    // the caller gets control back only once this handler has returned, hence after the
    // recalculation.
    accept();
    if (el.UsaRicalcolo) {
        // The function set from outside takes precedence; without it the system recalculates
        // directly. When the recalculation is off, ChiudiRicalcolo runs instead, if it has been
        // set.
        if (RicalcoloAutomatico)
            RicalcoloAutomatico();
        else
            S().Ricalcola();
    } else if (ChiudiRicalcolo) {
        ChiudiRicalcolo();
    }
}
