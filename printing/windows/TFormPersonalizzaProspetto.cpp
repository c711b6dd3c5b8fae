/*
 * Lets the user choose the fonts and border colours of the printed report, working on the
 * program's live settings. Font changes go straight into those settings, while border colours wait
 * in three members of the dialog until Acquisisce copies them over. showEvent takes a copy of the
 * settings, and reject puts it back, which undoes the font changes and anything a preview has
 * applied. OK applies and saves; Anteprima applies without saving and leaves the dialog open. The
 * dialog must therefore have been shown before reject runs.
 */
#include "printing/windows/TFormPersonalizzaProspetto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "printing/windows/TFormImpostaTabulato.h"
#include "printing/windows/TFormStampaProspetto.h"

namespace {
// A small button without text that serves as a colour swatch: it shows the colour and, when
// clicked, lets the user change it. The caller places it in a layout.
QPushButton* Pannello(const char* nome, QWidget* padre) {
    auto* b = new QPushButton(padre);
    b->setObjectName(nome);
    b->setFixedSize(40, 18);
    return b;
}
}  // namespace

TFormPersonalizzaProspetto::TFormPersonalizzaProspetto(TFormStampaProspetto* prospetto, QWidget* parent)
    : QDialog(parent), prospetto_(prospetto) {
    setObjectName("FormPersonalizzaProspetto");
    setWindowTitle("Personalizzazione del Prospetto");
    setProperty("ContestoAiuto", ContestoAiuto);

    // Builds one settings group and hands its controls back through the reference parameters, so
    // the members are set when it returns. The suffix ends the object names: "Cond" gives
    // "BtnFontCond". A null stile leaves out the style row.
    auto gruppo = [this](const char* titolo, QPushButton*& bordi, QPushButton*& font, QLabel*& nome,
                         QLabel*& dimensione, QLabel** stile, QPushButton*& colore, const char* suffisso) {
        auto* g = new QGroupBox(QString::fromUtf8(titolo), this);
        bordi = Pannello((QByteArray("PannelloBordi") + suffisso).constData(), g);
        font = new QPushButton("Modifica...", g);
        font->setObjectName(QByteArray("BtnFont") + suffisso);
        nome = new QLabel(g);
        nome->setMinimumWidth(140);
        dimensione = new QLabel(g);
        colore = Pannello((QByteArray("PannelloColore") + suffisso).constData(), g);
        auto* l = new QGridLayout(g);
        l->addWidget(new QLabel("Colore dei bordi :", g), 0, 0);
        l->addWidget(bordi, 0, 1);
        l->addWidget(font, 0, 2);
        auto* f = new QGroupBox("Font dei Caratteri", g);
        auto* lf = new QGridLayout(f);
        lf->addWidget(new QLabel("Nome del Font :", f), 0, 0);
        lf->addWidget(nome, 0, 1);
        lf->addWidget(new QLabel("Dimensione :", f), 1, 0);
        lf->addWidget(dimensione, 1, 1);
        // The colour row follows whatever came before: with a style label, the style takes row 2
        // and the colour row 3; without one, the colour takes row 2.
        int r = 2;
        if (stile) {
            *stile = new QLabel(f);
            (*stile)->setMinimumWidth(140);
            lf->addWidget(new QLabel("Stile :", f), r, 0);
            lf->addWidget(*stile, r++, 1);
        }
        lf->addWidget(new QLabel("Colore :", f), r, 0);
        lf->addWidget(colore, r, 1);
        l->addWidget(f, 1, 0, 1, 3);
        return g;
    };
    // No style label here, because Acquisisce strips bold, italic, underline and strikeout from
    // this font.
    QGroupBox* gCond = gruppo("Condizionamenti", PannelloBordiCond, BtnFontCond, LabelNomeCond, LabelDimensioneCond,
                              nullptr, PannelloColoreCond, "Cond");
    QGroupBox* gComm = gruppo("Commento al Sistema", PannelloBordiComm, BtnFontComm, LabelNomeComm,
                              LabelDimensioneComm, &LabelStileComm, PannelloColoreComm, "Comm");
    PannelloIntestazione = Pannello("PannelloIntestazione", this);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    CancelBtn = new QPushButton("Annulla", this);
    CancelBtn->setObjectName("CancelBtn");
    BtnAnteprima = new QPushButton("Anteprima", this);
    BtnAnteprima->setObjectName("BtnAnteprima");
    HelpBtn = new QPushButton("Aiuto", this);
    HelpBtn->setObjectName("HelpBtn");
    auto* intestazione = new QHBoxLayout;
    intestazione->addWidget(new QLabel("Colore dei bordi dell'intestazione :", this));
    intestazione->addWidget(PannelloIntestazione);
    intestazione->addStretch();
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    for (QPushButton* b : {OKBtn, CancelBtn, BtnAnteprima, HelpBtn}) pulsanti->addWidget(b);
    auto* v = new QVBoxLayout(this);
    auto* gruppi = new QHBoxLayout;
    gruppi->addWidget(gCond);
    gruppi->addWidget(gComm);
    v->addLayout(gruppi);
    v->addLayout(intestazione);
    v->addLayout(pulsanti);

    // The click handlers ask through these two members, so another function can be assigned in
    // place of the dialogs. Each gets the current value by reference and returns false to leave
    // the setting as it was.
    ChiediFont = [this](QFont& f) { return DialogoFont(f, this); };
    ChiediColore = [this](QColor& c) { return DialogoColore(c, this); };

    connect(BtnFontCond, &QPushButton::clicked, this, [this] { CambiaFont(Imp().FontCondizioni); });
    connect(BtnFontComm, &QPushButton::clicked, this, [this] { CambiaFont(Imp().FontCommento); });
    // Makes the click handler for one font's colour. It takes a pointer to member and calls Imp()
    // at each click, so it reaches the settings in force then, not those present at construction.
    auto coloreFont = [this](TFont TImpProspetto::*font) {
        return [this, font] {
            TFont& f = Imp().*font;
            QColor c = f.ColoreQt();
            if (!ChiediColore(c)) return;
            f.Color = InteroDaColore(c);
            Aggiorna();
        };
    };
    connect(PannelloColoreCond, &QPushButton::clicked, this, coloreFont(&TImpProspetto::FontCondizioni));
    connect(PannelloColoreComm, &QPushButton::clicked, this, coloreFont(&TImpProspetto::FontCommento));
    // Makes the click handler for one border colour. The choice stays in the dialog's own member,
    // so repainting the one swatch is enough. The panel pointer is copied here, so the panel must
    // have been created before this is called.
    auto bordo = [this](int32_t TFormPersonalizzaProspetto::*campo, QPushButton* pannello) {
        return [this, campo, pannello] {
            QColor c = ColoreDaIntero(this->*campo);
            if (!ChiediColore(c)) return;
            this->*campo = InteroDaColore(c);
            ColoraPannello(pannello, this->*campo);
        };
    };
    connect(PannelloBordiCond, &QPushButton::clicked, this,
            bordo(&TFormPersonalizzaProspetto::bordiCond_, PannelloBordiCond));
    connect(PannelloBordiComm, &QPushButton::clicked, this,
            bordo(&TFormPersonalizzaProspetto::bordiComm_, PannelloBordiComm));
    connect(PannelloIntestazione, &QPushButton::clicked, this,
            bordo(&TFormPersonalizzaProspetto::intestazione_, PannelloIntestazione));
    connect(OKBtn, &QPushButton::clicked, this, &TFormPersonalizzaProspetto::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFormPersonalizzaProspetto::reject);
    connect(BtnAnteprima, &QPushButton::clicked, this, &TFormPersonalizzaProspetto::AnteprimaClick);
}

// Without a program configuration the dialog works on a static default, shared by all instances
// for the life of the process. Callers get a reference and change the settings in place.
TImpProspetto& TFormPersonalizzaProspetto::Imp() {
    static TImpProspetto predefinite;
    return ConfigurazioneProgramma ? ConfigurazioneProgramma->ImpProspetto : predefinite;
}

void TFormPersonalizzaProspetto::showEvent(QShowEvent* e) {
    // Copied at show time, not in the constructor, so a dialog that is reused starts from the
    // present settings and reject returns to them.
    copia_ = Imp();
    bordiCond_ = copia_.ColoreBordiCondizioni;
    bordiComm_ = copia_.ColoreBordiCommento;
    intestazione_ = copia_.ColoreBordiIntestazione;
    Aggiorna();
    QDialog::showEvent(e);
}

// Fonts are read from the settings but border colours from the pending members. Reading those from
// the settings too would make a font change wipe the display of a border colour not yet applied.
void TFormPersonalizzaProspetto::Aggiorna() {
    const TImpProspetto& i = Imp();
    LabelNomeCond->setText(i.FontCondizioni.Name);
    LabelDimensioneCond->setText(QString::number(i.FontCondizioni.Size));
    ColoraPannello(PannelloColoreCond, i.FontCondizioni.Color);
    LabelNomeComm->setText(i.FontCommento.Name);
    LabelDimensioneComm->setText(QString::number(i.FontCommento.Size));
    LabelStileComm->setText(TFormImpostaTabulato::TestoStile(i.FontCommento));
    ColoraPannello(PannelloColoreComm, i.FontCommento.Color);
    ColoraPannello(PannelloBordiCond, bordiCond_);
    ColoraPannello(PannelloBordiComm, bordiComm_);
    ColoraPannello(PannelloIntestazione, intestazione_);
}

void TFormPersonalizzaProspetto::CambiaFont(TFont& f) {
    QFont q = f.FontQt();
    if (!ChiediFont(q)) return;
    // Takes effect in the settings at once, since f refers into them; reject is what undoes it.
    // The size is capped after the conversion, so a larger choice is stored as MassimaDimensione
    // and the label shows that value.
    f.ImpostaDaQt(q);
    f.Size = std::min(f.Size, MassimaDimensione);
    Aggiorna();
}

// Shared by OK and the preview, so both use the same values. The style flags are cleared here, not
// in CambiaFont, which also covers flags already present in the stored settings.
void TFormPersonalizzaProspetto::Acquisisce() {
    TImpProspetto& i = Imp();
    TFont& c = i.FontCondizioni;
    c.Bold = c.Italic = c.Underline = c.StrikeOut = false;
    i.ColoreBordiCondizioni = bordiCond_;
    i.ColoreBordiCommento = bordiComm_;
    i.ColoreBordiIntestazione = intestazione_;
}

void TFormPersonalizzaProspetto::OKBtnClick() {
    Acquisisce();
    // With no configuration there is nothing to save, and the choices stay in the static default.
    if (ConfigurazioneProgramma) ConfigurazioneProgramma->Salva();
    accept();
}

// Stampa is given just the mode, so the pending border colours have to be in the settings before
// it runs. Nothing is saved, and Annulla afterwards still returns to the copy taken at opening.
// Without a report form the values are applied but no preview opens.
void TFormPersonalizzaProspetto::AnteprimaClick() {
    Acquisisce();
    if (prospetto_) prospetto_->Stampa(TFormStampaProspetto::mAnteprima);
}

// Overrides the dialog's own reject, so Esc and the window's close button restore the settings
// just as Annulla does. The whole block is put back, in memory only. The pending border members
// keep their values until the next showEvent reloads them.
void TFormPersonalizzaProspetto::reject() {
    Imp() = copia_;
    QDialog::reject();
}
