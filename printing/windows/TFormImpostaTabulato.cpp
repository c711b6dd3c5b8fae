/*
 * Edits a pending copy of the tabulate settings and previews it without committing it. The copy is
 * loaded from the configuration at construction and at each showing; the font and colour buttons
 * change it at once, while the spacing boxes are read only before OK or a preview. OK writes the
 * copy to the configuration and saves it. The preview lends the copy to the configuration, lets
 * the slip printing window draw from there, and relies on a scope guard to undo the loan.
 */
#include "printing/windows/TFormImpostaTabulato.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

#include "core/windows/Stampanti.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Stampanti.h"
#include "core/windows/Stampanti.h"
#include "core/TConfigurazione.h"
#include "core/TmmPrinter.h"
#include "core/windows/Stampanti.h"
#include "printing/windows/TFormStampaBollette.h"

namespace {
// Puts the configured tabulate settings back when it ends, whatever happened.
class TRipristinoTabulato {
public:
    // A null pointer is accepted: the copy is then a default one and the destructor writes
    // nothing. Otherwise the settings pointed to must outlive this object.
    explicit TRipristinoTabulato(TImpTabulato* imp) : imp_(imp), copia_(imp ? *imp : TImpTabulato()) {}
    ~TRipristinoTabulato() {
        if (imp_) *imp_ = copia_;
    }

private:
    TImpTabulato* imp_;
    TImpTabulato copia_;
};
}  // namespace

void ColoraPannello(QPushButton* pannello, int32_t colore) {
    pannello->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                                .arg(ColoreDaIntero(colore).name()));
}

// The caller's font is replaced only when the dialog is confirmed, so a cancelled choice leaves it
// as it was.
bool DialogoFont(QFont& f, QWidget* padre) {
    bool ok = false;
    const QFont scelto = QFontDialog::getFont(&ok, f, padre);
    if (ok) f = scelto;
    return ok;
}

bool DialogoColore(QColor& c, QWidget* padre) {
    // The colour dialog has no separate cancel flag; an invalid colour is how it reports one.
    const QColor scelto = QColorDialog::getColor(c, padre);
    if (!scelto.isValid()) return false;
    c = scelto;
    return true;
}

// The slip printing window may be null, in which case the preview does nothing. It is not owned,
// so it must stay alive as long as this window can ask for a preview.
TFormImpostaTabulato::TFormImpostaTabulato(TFormStampaBollette* finestraStampa, QWidget* parent)
    : QDialog(parent), stampa_(finestraStampa) {
    setObjectName("FormImpostaTabulato");
    setWindowTitle("Impostazioni del Tabulato");
    setProperty("ContestoAiuto", 96);

    auto* gCar = new QGroupBox("Tipo di Carattere", this);
    LabelNome = new QLabel(gCar);
    LabelDimensione = new QLabel(gCar);
    LabelStile = new QLabel(gCar);
    PannelloColore = new QPushButton(gCar);
    PannelloColore->setObjectName("PannelloColore");
    PannelloColore->setFixedSize(40, 18);
    BtnCambia = new QPushButton("Cambia", gCar);
    BtnCambia->setObjectName("BtnCambia");
    auto* lCar = new QGridLayout(gCar);
    lCar->addWidget(new QLabel("Nome del Font :", gCar), 0, 0);
    lCar->addWidget(LabelNome, 0, 1);
    lCar->addWidget(new QLabel("Dimensione :", gCar), 1, 0);
    lCar->addWidget(LabelDimensione, 1, 1);
    lCar->addWidget(new QLabel("Stile :", gCar), 2, 0);
    lCar->addWidget(LabelStile, 2, 1);
    lCar->addWidget(new QLabel("Colore :", gCar), 3, 0);
    lCar->addWidget(PannelloColore, 3, 1);
    lCar->addWidget(BtnCambia, 4, 1);

    auto* gSpazi = new QGroupBox("Spaziatura tra le Schedine", this);
    SpinOriz = new QSpinBox(gSpazi);
    SpinOriz->setObjectName("SpinOriz");
    SpinVert = new QSpinBox(gSpazi);
    SpinVert->setObjectName("SpinVert");
    // The range also limits what is loaded: a stored spacing of 0 shows as 1, and OK then stores
    // 1.
    for (QSpinBox* s : {SpinOriz, SpinVert}) s->setRange(1, 20);
    auto* lSpazi = new QGridLayout(gSpazi);
    lSpazi->addWidget(new QLabel("Orizzontale", gSpazi), 0, 0);
    lSpazi->addWidget(SpinOriz, 0, 1);
    lSpazi->addWidget(new QLabel("mm", gSpazi), 0, 2);
    lSpazi->addWidget(new QLabel("Verticale", gSpazi), 1, 0);
    lSpazi->addWidget(SpinVert, 1, 1);
    lSpazi->addWidget(new QLabel("mm", gSpazi), 1, 2);

    PannelloBordi = new QPushButton(this);
    PannelloBordi->setObjectName("PannelloBordi");
    PannelloBordi->setFixedSize(40, 18);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    CancelBtn = new QPushButton("Annulla", this);
    CancelBtn->setObjectName("CancelBtn");
    BtnAnt = new QPushButton("Anteprima", this);
    BtnAnt->setObjectName("BtnAnt");
    HelpBtn = new QPushButton("Aiuto", this);
    HelpBtn->setObjectName("HelpBtn");

    auto* bordi = new QHBoxLayout;
    bordi->addWidget(new QLabel("Colore dei bordi :", this));
    bordi->addWidget(PannelloBordi);
    bordi->addStretch();
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    for (QPushButton* b : {OKBtn, CancelBtn, BtnAnt, HelpBtn}) pulsanti->addWidget(b);
    auto* g = new QVBoxLayout(this);
    g->addWidget(gCar);
    g->addWidget(gSpazi);
    g->addLayout(bordi);
    g->addLayout(pulsanti);

    // The buttons call these members at click time, so a replacement assigned after construction
    // takes effect.
    ChiediFont = [this](QFont& f) { return DialogoFont(f, this); };
    ChiediColore = [this](QColor& c) { return DialogoColore(c, this); };

    connect(BtnCambia, &QPushButton::clicked, this, [this] {
        QFont f = Valori.Font.FontQt();
        if (!ChiediFont(f)) return;
        Valori.Font.ImpostaDaQt(f);
        Aggiorna();
    });
    connect(PannelloColore, &QPushButton::clicked, this, [this] {
        QColor c = Valori.Font.ColoreQt();
        if (!ChiediColore(c)) return;
        Valori.Font.Color = InteroDaColore(c);
        Aggiorna();
    });
    connect(PannelloBordi, &QPushButton::clicked, this, [this] {
        // Settings hold colours as integers, so each choice is converted for the dialog and
        // converted back afterwards.
        QColor c = ColoreDaIntero(Valori.ColoreBordi);
        if (!ChiediColore(c)) return;
        Valori.ColoreBordi = InteroDaColore(c);
        Aggiorna();
    });
    connect(OKBtn, &QPushButton::clicked, this, &TFormImpostaTabulato::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAnt, &QPushButton::clicked, this, [this] { BtnAntClick(); });

    // Loaded here as well as in showEvent, so Valori is already filled before the first showing.
    // Without a configuration it keeps its defaults.
    if (ConfigurazioneProgramma) Valori = ConfigurazioneProgramma->ImpTabulato;
    Aggiorna();
}

QString TFormImpostaTabulato::TestoStile(const TFont& f) {
    // The combined case comes first; otherwise bold italic would stop at the bold test and lose
    // the italic.
    if (f.Bold && f.Italic) return "Grassetto corsivo";
    if (f.Bold) return "Grassetto";
    if (f.Italic) return "Corsivo";
    return "Normale";
}

void TFormImpostaTabulato::showEvent(QShowEvent* e) {
    // Reloading drops whatever an earlier, cancelled showing left pending.
    if (ConfigurazioneProgramma) Valori = ConfigurazioneProgramma->ImpTabulato;
    Aggiorna();
    QDialog::showEvent(e);
}

void TFormImpostaTabulato::Aggiorna() {
    LabelNome->setText(Valori.Font.Name);
    LabelDimensione->setText(QString::number(Valori.Font.Size));
    LabelStile->setText(TestoStile(Valori.Font));
    ColoraPannello(PannelloColore, Valori.Font.Color);
    ColoraPannello(PannelloBordi, Valori.ColoreBordi);
    SpinOriz->setValue(Valori.SpazioOriz);
    SpinVert->setValue(Valori.SpazioVert);
}

// The spin boxes have no change handler, so this must run before Valori is stored or lent to the
// preview.
void TFormImpostaTabulato::Acquisisce() {
    Valori.SpazioOriz = SpinOriz->value();
    Valori.SpazioVert = SpinVert->value();
}

// Without a configuration the window still closes as accepted, but nothing is stored.
void TFormImpostaTabulato::OKBtnClick() {
    Acquisisce();
    if (ConfigurazioneProgramma) {
        ConfigurazioneProgramma->ImpTabulato = Valori;
        ConfigurazioneProgramma->Salva();
    }
    accept();
}

// Returns false without a message when there is no printing window or no configuration; later
// failures are reported to the user.
bool TFormImpostaTabulato::BtnAntClick() {
    if (!stampa_ || !ConfigurazioneProgramma) return false;
    Acquisisce();
    // Must be created before the next assignment, since it copies the values found at this moment.
    // Placed after it, the guard would keep the pending values and make them permanent.
    TRipristinoTabulato ripristino(&ConfigurazioneProgramma->ImpTabulato);
    ConfigurazioneProgramma->ImpTabulato = Valori;
    TFormStampaBollette& f = *stampa_;
    // The printing window is set up only now, with the pending values already in the
    // configuration.
    f.ImpostaTutto();
    f.PreparaSelezione(true, {});
    QPrinter& stampante = StampanteSelezionata();
    TmmPrinter p(stampante);
    // StampaSuTabulato tells its own failure.
    if (!f.StampaSuTabulato(p, false, 1)) return false;
    bool ok = p.FineStampa();
    if (ok) {
        TFormStampaBollette::TEsitoAnteprima esito;
        if (f.Anteprima) f.Anteprima(p.StampanteAnteprima(), stampante, esito);
        // Closing the preview without printing counts as success. Only a print that was started
        // and did not end well gives false.
        ok = !esito.Stampato || esito.BuonFine;
    }
    // Covers a failed FineStampa and a failed print from the preview. A failed drawing has already
    // returned above, so the user is not told twice.
    if (!ok) MostraMessaggio(QString::fromUtf8(MessaggioTabulatoNonStampato), mtErrore, mbOK);
    return ok;
}
