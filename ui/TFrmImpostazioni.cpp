/*
 * Edits the program's configuration on two pages, general options and Internet access. The first
 * show copies the configuration into the controls; "OK" checks the background file and the proxy
 * port, writes the values back into the same object and saves it. "Annulla" only closes the
 * window, since nothing is written to the configuration before "OK". If the parent is the main
 * window, its background is reloaded at once.
 */
#include "ui/TFrmImpostazioni.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/ServiziWeb.h"
#include "core/TConfigurazione.h"
#include "core/TServizioAggiornamento.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/Dialoghi.h"
#include "ui/TFormPrincipale.h"

namespace {
template <class T>
T* Nominato(T* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}
}  // namespace

// Uses the given configuration, or ConfigurazioneProgramma when it is null. The pointer is kept,
// not a copy, so the object must outlive the window.
TFrmImpostazioni::TFrmImpostazioni(QWidget* parent, TConfigurazione* configurazione)
    : QDialog(parent), configurazione_(configurazione ? configurazione : ConfigurazioneProgramma) {
    setWindowTitle(QStringLiteral("Impostazioni"));
    setProperty("ContestoAiuto", 63);
    setProperty("HelpContext", 63);
    Pagine = Nominato(new QTabWidget(this), "Pagine");

    auto* principali = new QWidget(Pagine);
    Spincosto = Nominato(new QDoubleSpinBox(principali), "Spincosto");
    Spincosto->setDecimals(2);
    Spincosto->setRange(0, 1e6);
    Spincosto->setSingleStep(0.5);
    EditSfondo = Nominato(new QLineEdit(principali), "EditSfondo");
    EditSfondo->setMaxLength(TConfigurazione::CapacitaSfondo);
    BtnCercaSfondo = Nominato(new QPushButton(QStringLiteral("Cerca ..."), principali), "BtnCercaSfondo");
    auto* tipo = new QGroupBox(QStringLiteral("Tipo di Schedine"), principali);
    Radio2CSS = Nominato(new QRadioButton(QStringLiteral("2 Comb. Super Star"), tipo), "Radio2CSS");
    Radio5C = Nominato(new QRadioButton(QStringLiteral("5 Comb. Super Star"), tipo), "Radio5C");
    auto* lt = new QHBoxLayout(tipo);
    lt->addWidget(Radio2CSS);
    lt->addWidget(Radio5C);
    CheckSalvaCmb = Nominato(new QCheckBox(QStringLiteral("Salva le combinazioni unitamente al sistema"), principali),
                             "CheckSalvaCmb");
    CheckValcomp = Nominato(
        new QCheckBox(QStringLiteral("Valutazione completa dei gruppi di condizionamenti"), principali), "CheckValcomp");
    CheckCostoGrande = Nominato(new QCheckBox(QStringLiteral("Stampa il costo in grande sulle cedoline"), principali),
                                "CheckCostoGrande");
    CheckNumCed = Nominato(new QCheckBox(QStringLiteral("Stampa i numeri del pronostico sulle cedoline"), principali),
                           "CheckNumCed");
    auto* sfondo = new QHBoxLayout;
    sfondo->addWidget(EditSfondo, 1);
    sfondo->addWidget(BtnCercaSfondo);
    auto* fp = new QFormLayout(principali);
    fp->addRow(QStringLiteral("Costo di una Combinazione"), Spincosto);
    fp->addRow(QStringLiteral("Motivo di Sfondo"), sfondo);
    fp->addRow(tipo);
    for (QCheckBox* c : {CheckSalvaCmb, CheckValcomp, CheckCostoGrande, CheckNumCed}) fp->addRow(c);
    Pagine->addTab(principali, QStringLiteral("Principali"));

    auto* internet = new QWidget(Pagine);
    auto* estrazioni = new QGroupBox(QStringLiteral("Aggiornamento delle Estrazioni"), internet);
    EditCodice = Nominato(new QLineEdit(estrazioni), "EditCodice");
    EditPassword = Nominato(new QLineEdit(estrazioni), "EditPassword");
    EditPassword->setEchoMode(QLineEdit::Password);
    BtnRecupera = Nominato(new QPushButton(QStringLiteral("Recupera di tuoi dati"), estrazioni), "BtnRecupera");
    auto* fe = new QFormLayout(estrazioni);
    fe->addRow(QStringLiteral("Codice Cliente"), EditCodice);
    fe->addRow(QStringLiteral("Password"), EditPassword);
    fe->addRow(new QLabel(QStringLiteral("Se hai smarrito i tuoi dati clicca su questo bottone:"), estrazioni));
    fe->addRow(BtnRecupera);
    GruppoProxy = Nominato(new QGroupBox(QStringLiteral("Proxy"), internet), "GruppoProxy");
    CheckProxy = Nominato(new QCheckBox(QStringLiteral("Utilizza un server Proxy"), GruppoProxy), "CheckProxy");
    EditProxyAddress = Nominato(new QLineEdit(GruppoProxy), "EditProxyAddress");
    EditProxyAddress->setMaxLength(TInternet::CapacitaIndirizzo);
    EditProxyPort = Nominato(new QLineEdit(GruppoProxy), "EditProxyPort");
    auto* fx = new QFormLayout(GruppoProxy);
    fx->addRow(CheckProxy);
    fx->addRow(EditProxyAddress, EditProxyPort);
    // The group is hidden but its fields are still filled by FormShow and read by "OK", so the
    // port must hold a number even though the user does not see it.
    GruppoProxy->setVisible(false);
    auto* li = new QVBoxLayout(internet);
    li->addWidget(estrazioni);
    li->addWidget(GruppoProxy);
    li->addStretch();
    Pagine->addTab(internet, QStringLiteral("Internet"));

    BtnOK = Nominato(new QPushButton(QStringLiteral("OK"), this), "BtnOK");
    BtnAiuto = Nominato(new QPushButton(QStringLiteral("&Aiuto"), this), "BtnAiuto");
    BtnAnnulla = Nominato(new QPushButton(QStringLiteral("Annulla"), this), "BtnAnnulla");
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(BtnOK);
    pulsanti->addWidget(BtnAiuto);
    pulsanti->addWidget(BtnAnnulla);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Pagine);
    l->addLayout(pulsanti);
    l->setSizeConstraint(QLayout::SetFixedSize);

    // Read once, while the window is built. An address that is blank after trimming disables the
    // button; the lambda keeps its own copy of the string, because the local one is gone by the
    // time of the click.
    const QString recupero = TServizioAggiornamento::Carica().RecuperoDati.trimmed();
    BtnRecupera->setEnabled(!recupero.isEmpty());
    connect(BtnRecupera, &QPushButton::clicked, this, [recupero] { ApriUrl(recupero); });
    connect(BtnCercaSfondo, &QPushButton::clicked, this, [this] {
        QFileDialog d(this, QStringLiteral("Seleziona il File Bit Mapped"), CartellaDialogo(EditSfondo->text()),
                      QStringLiteral("File Bit Map (*.BMP *.bmp)"));
        d.setDefaultSuffix(QStringLiteral("BMP"));
        d.setFileMode(QFileDialog::ExistingFile);
        d.selectFile(EditSfondo->text());
        // A cancelled dialog leaves both the path field and the remembered folder as they were.
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
        RicordaCartellaDialogo(d.selectedFiles().first());
        EditSfondo->setText(d.selectedFiles().first());
    });
    connect(BtnOK, &QPushButton::clicked, this, &TFrmImpostazioni::BtnOKClick);
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the first show loads the configuration; a window hidden and shown again keeps the values
// entered so far.
void TFrmImpostazioni::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!property("Mostrato").toBool()) {
        setProperty("Mostrato", true);
        FormShow();
    }
}

// 1 is the position of the "Internet" page, so it depends on the order of the addTab calls. It may
// be called before the window is shown, as FormShow does not change the page.
void TFrmImpostazioni::ApriPaginaInternet() { Pagine->setCurrentIndex(1); }

void TFrmImpostazioni::FormShow() {
    // Rounds to the two decimals the field shows: 1.499999 becomes 149.9999, then 150, then 1.50.
    Spincosto->setValue(std::round(C().CostoColonna * 100.0) / 100.0);
    EditSfondo->setText(C().Sfondo);
    // Each kind of ticket covers two values: 3 and 4 for the first button, 5 and 6 for the second.
    // With any other value neither is checked, and "OK" leaves TipoSchedina alone unless the user
    // picks one.
    Radio2CSS->setChecked(C().TipoSchedina == 3 || C().TipoSchedina == 4);
    Radio5C->setChecked(C().TipoSchedina == 5 || C().TipoSchedina == 6);
    CheckSalvaCmb->setChecked(C().SalvaCombNelSistema);
    CheckValcomp->setChecked(C().ValutazioneCompletaCnd);
    CheckCostoGrande->setChecked(C().Cedolina.CostoGrande);
    CheckNumCed->setChecked(C().Cedolina.StampaNumeri);
    EditCodice->setText(C().Internet.NomeUtente);
    EditPassword->setText(C().Internet.Password);
    CheckProxy->setChecked(C().Internet.UsaProxy);
    EditProxyAddress->setText(C().Internet.Indirizzo);
    EditProxyPort->setText(QString::number(C().Internet.Porta));
}

// Both checks come before the first write, and a failure leaves the window open with its contents.
void TFrmImpostazioni::BtnOKClick() {
    // The background is required: an empty path, a folder or a file that no longer exists is
    // refused.
    if (!QFileInfo(EditSfondo->text()).isFile()) {
        MostraMessaggio(QString::fromUtf8(MessaggioSfondoMancante), mtAttenzione, mbOK);
        return;
    }
    // The port first, so that a refused "OK" changes nothing.
    bool portaValida = false;
    // Spaces around the number are accepted; an empty text, letters or a number too large for an
    // int make portaValida false.
    const int porta = EditProxyPort->text().trimmed().toInt(&portaValida);
    if (!portaValida) {
        MostraMessaggio(QString::fromUtf8(MessaggioPortaProxy), mtErrore, mbOK);
        return;
    }
    // A reference to the configuration itself, so each assignment below takes effect in memory at
    // once, before Salva.
    TConfigurazione& c = C();
    c.Cedolina.CostoGrande = CheckCostoGrande->isChecked();
    c.Cedolina.StampaNumeri = CheckNumCed->isChecked();
    c.ValutazioneCompletaCnd = CheckValcomp->isChecked();
    // Stored as off whatever the hidden CheckProxy holds, while the address and the port are still
    // taken from their fields.
    c.Internet.UsaProxy = false;
    c.Internet.Indirizzo = EditProxyAddress->text().left(TInternet::CapacitaIndirizzo);
    c.CostoColonna = Spincosto->value();
    // Read before TipoSchedina is overwritten, so the orientation survives a change of ticket.
    // With 1, the first button gives 3 + 1 = 4 and the second 5 + 1 = 6, which FormShow maps back
    // to the same buttons.
    const int orizzontale = c.Orizzontale() ? 1 : 0;
    if (Radio2CSS->isChecked()) c.TipoSchedina = 3 + orizzontale;
    if (Radio5C->isChecked()) c.TipoSchedina = 5 + orizzontale;
    c.SalvaCombNelSistema = CheckSalvaCmb->isChecked();
    // Columns per ticket follow the same choice, 5 or 2, and have to change together with
    // TipoSchedina.
    c.TaraturaSchedine.ColPerSched = Radio5C->isChecked() ? 5 : 2;
    c.Sfondo = EditSfondo->text();
    // Comes after Sfondo has been assigned, so that the new path is already in place. The cast
    // gives null for another kind of parent or for none, and the reload is then skipped.
    if (auto* principale = qobject_cast<TFormPrincipale*>(parentWidget())) principale->CaricaSfondo();
    c.Internet.Porta = porta;
    c.Internet.NomeUtente = EditCodice->text();
    c.Internet.Password = EditPassword->text();
    c.Salva();
    // Asked after saving. The warning does not stop "OK": the values are already stored, and the
    // window closes once it has been read.
    if (c.AvvisaPasswordSoloSessione())
        MostraMessaggio(QString::fromUtf8(MessaggioPasswordSoloSessione), mtAttenzione, mbOK);
    accept();
}
