/*
 * Builds the export window, keeps its choices consistent and runs one export when asked. The
 * constructor sizes the position range from the archive and wires the controls. The date box
 * decides whether the column file can be chosen, on a click and again at every showing. The export
 * reads the controls once, then either drives a spreadsheet link or asks for a file name and
 * writes that file. The global column length is shared state: it is saved before either branch
 * starts and put back on the way out. Only a successful export closes the window, so a failure or
 * a cancelled dialog leaves the choices in place.
 */
#include "printing/windows/TFormEsportaArchivio.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Messaggi.h"
#include "core/NomiFile.h"
#include "core/TArchivio.h"
#include "core/TExcel.h"
#include "core/windows/Dialoghi.h"
#include "printing/TEsportaArchivio.h"

namespace {
const char* const MessaggioCompletata = "Esportazione Completata.";
const char* const MessaggioErroreFile = "Errore durante la creazione del file o nome del file non valido";

// Puts the column length back however the export ends.
struct LunghezzaSalvata {
    // The pair works by scope: the object must exist before NumeriPerColonna is changed and live
    // until the export call has returned.
    LunghezzaSalvata() { SalvaLunghezzaColonne(); }
    ~LunghezzaSalvata() { RipristinaLunghezzaColonne(); }
};
}  // namespace

// The archive is held by reference, so it must outlive the window. The draw count is read once
// here, so the position range reflects the archive as it was when the window was built.
TFormEsportaArchivio::TFormEsportaArchivio(TArchivio& archivio, QWidget* parent)
    : QDialog(parent), archivio_(archivio) {
    setObjectName("FormEsportaArchivio");
    setWindowTitle(QStringLiteral("Esportazione Archivio"));
    setProperty("ContestoAiuto", ContestoAiuto);

    auto* destinazione = new QGroupBox(QStringLiteral("Destinazione dei dati"), this);
    RadioCmb = new QRadioButton(QStringLiteral("File di Combinazioni (Cmb)"), destinazione);
    RadioCmb->setObjectName("RadioCmb");
    RadioTesto = new QRadioButton(QStringLiteral("File di testo (ascii)"), destinazione);
    RadioTesto->setObjectName("RadioTesto");
    RadioExcel = new QRadioButton(QStringLiteral("Excel"), destinazione);
    RadioExcel->setObjectName("RadioExcel");
    RadioCmb->setChecked(true);
    auto* vd = new QVBoxLayout(destinazione);
    vd->addWidget(RadioCmb);
    vd->addWidget(RadioTesto);
    vd->addWidget(RadioExcel);

    auto* estrazioni = new QGroupBox(QStringLiteral("Estrazioni da Esportare"), this);
    const int n = archivio_.Count();
    SpinInizio = new QSpinBox(estrazioni);
    SpinInizio->setObjectName("SpinInizio");
    SpinFine = new QSpinBox(estrazioni);
    SpinFine->setObjectName("SpinFine");
    // An empty archive would give the invalid range 1 to 0, so the upper limit is at least 1. With
    // 120 draws both boxes accept 1 to 120 and start at 1 and 120.
    for (QSpinBox* s : {SpinInizio, SpinFine}) s->setRange(1, std::max(1, n));
    SpinInizio->setValue(1);
    SpinFine->setValue(std::max(1, n));
    auto* ge = new QGridLayout(estrazioni);
    ge->addWidget(new QLabel(QStringLiteral("Posizione Iniziale"), estrazioni), 0, 0);
    ge->addWidget(SpinInizio, 0, 1);
    ge->addWidget(new QLabel(QStringLiteral("Posizione Finale"), estrazioni), 1, 0);
    ge->addWidget(SpinFine, 1, 1);

    CheckJolly = new QCheckBox(QStringLiteral("Includi il numero complementare (settine)"), this);
    CheckJolly->setObjectName("CheckJolly");
    CheckData = new QCheckBox(QStringLiteral("Includi la data ed il numero del concorso"), this);
    CheckData->setObjectName("CheckData");
    BtnEsporta = new QPushButton(QStringLiteral("Esporta"), this);
    BtnEsporta->setObjectName("BtnEsporta");
    // With no draws the boxes still show position 1, which does not exist, so the export cannot be
    // started.
    BtnEsporta->setEnabled(n > 0);
    BtnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    BtnChiudi->setObjectName("BtnChiudi");
    BtnAiuto = new QPushButton(QStringLiteral("Aiuto"), this);
    BtnAiuto->setObjectName("BtnAiuto");

    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(destinazione);
    h->addWidget(estrazioni);
    v->addLayout(h);
    v->addWidget(CheckJolly);
    v->addWidget(CheckData);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(BtnEsporta);
    p->addWidget(BtnChiudi);
    p->addWidget(BtnAiuto);
    v->addLayout(p);

    // The box being edited yields to the other one. With an end of 50, typing 60 as the start
    // brings it back to 50; setValue fires this handler again, but 50 is not greater than 50, so
    // it stops there.
    connect(SpinInizio, &QSpinBox::valueChanged, this, [this](int v) {
        if (ChangeEnabled && v > SpinFine->value()) SpinInizio->setValue(SpinFine->value());
    });
    connect(SpinFine, &QSpinBox::valueChanged, this, [this](int v) {
        if (ChangeEnabled && v < SpinInizio->value()) SpinFine->setValue(SpinInizio->value());
    });
    // The clicked signal is not sent when the box is set from code, which is why showEvent applies
    // the rule again.
    connect(CheckData, &QCheckBox::clicked, this, [this] { CheckDataClick(); });
    connect(BtnEsporta, &QPushButton::clicked, this, [this] { Esporta(); });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    CheckDataClick();
    // Until this is set the two position handlers do nothing; clearing it lets code move both
    // positions without one limiting the other.
    ChangeEnabled = true;
}

// The restored date box rules the column-file choice as a click does.
void TFormEsportaArchivio::showEvent(QShowEvent* e) {
    CheckDataClick();
    QDialog::showEvent(e);
}

// The column export takes no date argument, so ticking the date box rules that format out.
void TFormEsportaArchivio::CheckDataClick() {
    RadioCmb->setEnabled(!CheckData->isChecked());
    // Only a selected column file is moved to text; a spreadsheet choice stays. Unticking the date
    // enables the column file again but does not select it.
    if (!RadioCmb->isEnabled() && RadioCmb->isChecked()) RadioTesto->setChecked(true);
}

// The folder is remembered only after a confirmed choice, so cancelling does not change where the
// next dialog opens.
QString TFormEsportaArchivio::ChiediFile(const QString& filtro, const QString& estensione) {
    QFileDialog d(this, QStringLiteral("Esportazione Archivio"), CartellaDialogo(CartellaCombinazioni()), filtro);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(estensione);
    d.setOption(QFileDialog::DontConfirmOverwrite);  // asked below, in the program's words
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    RicordaCartellaDialogo(d.selectedFiles().first());
    return d.selectedFiles().first();
}

std::unique_ptr<TExcel> TFormEsportaArchivio::NuovoExcel() { return std::make_unique<TExcel>(); }

void TFormEsportaArchivio::Esporta() {
    const int i = SpinInizio->value(), j = SpinFine->value();
    const bool jolly = CheckJolly->isChecked(), data = CheckData->isChecked();
    // Declared ahead of both branches so that every return below restores the column length.
    LunghezzaSalvata lunghezza;
    if (RadioExcel->isChecked()) {
        std::unique_ptr<TExcel> excel = NuovoExcel();
        bool riuscita = true;
        try {
            excel->Connect();
            excel->Exec(QStringLiteral("[New(1)]"));
            // The controls stay disabled while the draws are sent. The call that enables them
            // again sits after the catch, so a spreadsheet error does not leave the window locked.
            setEnabled(false);
            excel->StartBatch(1, 1);
            EsportaArchivioInExcel(archivio_, i, j, data, jolly, *excel);
            excel->EndBatch();
        } catch (const EErroreExcel&) {
            riuscita = false;
        }
        // Reached after success and after a spreadsheet error alike, because the catch only
        // records the outcome. The link is then destroyed before any message box waits for the
        // user.
        excel->DropBatch();
        setEnabled(true);
        excel.reset();
        if (!riuscita) {
            MostraMessaggio(QStringLiteral("Impossibile avviare Excel"), mtErrore, mbOK);
            return;
        }
        MostraMessaggio(QString::fromUtf8(MessaggioCompletata), mtInformazione, mbOK);
        accept();
        return;
    }
    const bool testo = RadioTesto->isChecked();
    const QString scelto = testo ? ChiediFile(QStringLiteral("File Combinazioni (*.Txt)"), QStringLiteral("txt"))
                                 : ChiediFile(QStringLiteral("File di Combinazioni (*.Cmb)"), QStringLiteral("cmb"));
    if (scelto.isEmpty()) return;
    // The existence check and the export must both use this completed name, not the one typed, or
    // the question could concern a different file from the one written.
    const QString nome = CompletaNomeFile(scelto, CartellaCombinazioni(), testo ? QStringLiteral("Txt") : QStringLiteral("Cmb"));
    // The file dialog's own overwrite question is turned off, so this is the only one. Any answer
    // but yes returns with nothing written.
    if (QFileInfo::exists(nome) &&
        MostraMessaggio(QStringLiteral("Il file esiste gia. Vuoi sovrascriverlo ? "), mtConferma, mbSiNo) != mrSi)
        return;
    // Seven numbers apply only to a column file with the Jolly. The text export receives the Jolly
    // choice as an argument and keeps a length of six, so the order of this test matters.
    NumeriPerColonna = !testo && jolly ? 7 : 6;
    const bool ok = testo ? EsportaArchivioInTesto(archivio_, i, j, data, jolly, nome)
                          : EsportaArchivioInColonne(archivio_, i, j, jolly, nome);
    if (!ok) {
        MostraMessaggio(QString::fromUtf8(MessaggioErroreFile), mtErrore, mbOK);
        return;
    }
    MostraMessaggio(QString::fromUtf8(MessaggioCompletata), mtInformazione, mbOK);
    accept();
}
