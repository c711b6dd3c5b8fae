/*
 * Guides the user through the making of a matrix, using the live system as its workshop. The
 * constructor saves the system's settings, each change of a control sets the system up again
 * through AggiornaParametri, and Crea develops the matrix and commits its description. The
 * destructor gives the settings back, so the system stays altered for as long as the window object
 * exists, not just while it is visible.
 */
#include "system/windows/TFormCreaMatrice.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

#include "platform/FileBinario.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/ServiziFinestre.h"
#include "platform/TestoAnsi.h"
#include "system/T_Sistema.h"

TFormCreaMatrice::TFormCreaMatrice(T_Sistema& sistema, QWidget* parent) : QDialog(parent), sistema_(sistema) {
    setObjectName(QStringLiteral("FormCreaMatrice"));
    setWindowTitle(QStringLiteral("Creazione Guidata di Matrici"));
    setProperty("ContestoAiuto", ContestoAiuto);
    // Held in a replaceable function, so that Crea can run with another development that takes the
    // system and reports success.
    SviluppaMatrice = [](T_Sistema& s) { return s.Sviluppa(); };
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    SpinNum = new QSpinBox(this);
    SpinNum->setRange(7, 90);
    SpinNum->setValue(7);
    SpinFisse = new QSpinBox(this);
    SpinFisse->setRange(0, 5);
    SpinFisse->setValue(1);
    SpinMult = new QSpinBox(this);
    // The spin box starts from 0, which this range raises to 1.
    SpinMult->setRange(1, 10);
    Tipo = new QComboBox(this);
    Tipo->addItems({QStringLiteral("Ridotto"), QStringLiteral("Ortogonale")});
    f->addRow(QStringLiteral("Numeri"), SpinNum);
    f->addRow(QStringLiteral("Fisse"), SpinFisse);
    f->addRow(QStringLiteral("N. Vincite"), SpinMult);
    f->addRow(QStringLiteral("Tipo"), Tipo);
    l->addLayout(f);
    GruppoGaranzie = new QGroupBox(QStringLiteral("Garanzie di Vincita"), this);
    auto* g = new QVBoxLayout(GruppoGaranzie);
    RadioCinque = new QRadioButton(QStringLiteral("Cinque"), GruppoGaranzie);
    RadioQuattro = new QRadioButton(QStringLiteral("Quattro"), GruppoGaranzie);
    RadioTre = new QRadioButton(QStringLiteral("Tre"), GruppoGaranzie);
    // Checked before the signals are connected, so the setup does not run on a window that is only
    // half built.
    RadioQuattro->setChecked(true);
    for (QRadioButton* r : {RadioCinque, RadioQuattro, RadioTre}) g->addWidget(r);
    l->addWidget(GruppoGaranzie);
    ListaOrtogonale = new QComboBox(this);
    ListaOrtogonale->addItems({QStringLiteral("Tre con 3 estratti"), QStringLiteral("Quattro con 4 estratti"),
                               QStringLiteral("Cinque con 5 estratti")});
    l->addWidget(ListaOrtogonale);
    auto* fn = new QFormLayout;
    NomeMatriceEdit = new QLineEdit(this);
    NomeMatriceEdit->setReadOnly(true);
    fn->addRow(QStringLiteral("Nome della Matrice"), NomeMatriceEdit);
    l->addLayout(fn);
    Descrizione = new QPlainTextEdit(this);
    l->addWidget(Descrizione);
    auto* p = new QHBoxLayout;
    BtnCrea = new QPushButton(QStringLiteral("Crea"), this);
    BtnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    BtnAiuto = new QPushButton(QStringLiteral("Aiuto"), this);
    for (QPushButton* b : {BtnCrea, BtnChiudi, BtnAiuto}) p->addWidget(b);
    l->addLayout(p);

    // One handler serves all the controls, so file_, the name shown and the system's parameters
    // follow the choice together.
    auto cambia = [this] {
        AggiornaAbilitazioni();
        AggiornaParametri();
    };
    connect(SpinNum, &QSpinBox::valueChanged, this, cambia);
    connect(SpinFisse, &QSpinBox::valueChanged, this, cambia);
    connect(SpinMult, &QSpinBox::valueChanged, this, cambia);
    connect(Tipo, &QComboBox::currentIndexChanged, this, cambia);
    connect(ListaOrtogonale, &QComboBox::currentIndexChanged, this, cambia);
    // Moving from one guarantee to another toggles two buttons, so the handler runs twice; the
    // second run finds the final state.
    for (QRadioButton* r : {RadioCinque, RadioQuattro, RadioTre}) connect(r, &QRadioButton::toggled, this, cambia);
    connect(BtnCrea, &QPushButton::clicked, this, &TFormCreaMatrice::Crea);
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    AdattaFinestra(this);
    // Has to come before AggiornaParametri, which passes the system on to be set up for the
    // matrix. Saved later, the copies would hold the wizard's values instead of the user's.
    SalvaImpostazioni();
    AggiornaAbilitazioni();
    AggiornaParametri();
}

TFormCreaMatrice::~TFormCreaMatrice() { RipristinaImpostazioni(); }

// Counterpart of RipristinaImpostazioni: a setting that the wizard changes has to be handled in
// both methods. It runs once, from the constructor; a second call would overwrite the user's
// values with the wizard's.
void TFormCreaMatrice::SalvaImpostazioni() {
    AppPro = sistema_.Pronostico;
    AppFisse = sistema_.Fisse;
    AppEla = sistema_.Elaborazione;
    provenienza_ = sistema_.Sorgente.Provenienza;
    SalvaLunghezzaColonne();
    // The wizard develops the numbers 1..N, whatever the system's source.
    sistema_.Sorgente.Provenienza = T_Sorgente::spPronostico;
    if (GestoreCondizionamenti)
        for (int i = 1; i <= 26; ++i)
            if (T_Cond_Common* c = GestoreCondizionamenti->Condizione(i)) {
                // Conditions are numbered from 1 to 26, which is why Attive has 27 places and
                // leaves index 0 unused. Switching them off keeps the user's conditions from
                // filtering the matrix.
                Attive[size_t(i)] = c->Abilitata;
                c->Abilitata = false;
            }
}

void TFormCreaMatrice::RipristinaImpostazioni() {
    sistema_.Pronostico = AppPro;
    sistema_.Fisse = AppFisse;
    sistema_.Elaborazione = AppEla;
    sistema_.Sorgente.Provenienza = provenienza_;
    RipristinaLunghezzaColonne();
    if (GestoreCondizionamenti)
        for (int i = 1; i <= 26; ++i)
            if (T_Cond_Common* c = GestoreCondizionamenti->Condizione(i)) c->Abilitata = Attive[size_t(i)];
    // Called last, once the settings are back in the system, so the main window is not set from
    // the wizard's values.
    FinestraPrincipale().ImpostaTutto();
}

// The guarantee buttons go with type 0 (Ridotto) and the orthogonal list with type 1, so just one
// of the two is enabled.
void TFormCreaMatrice::AggiornaAbilitazioni() {
    GruppoGaranzie->setEnabled(Tipo->currentIndex() == 0);
    ListaOrtogonale->setEnabled(Tipo->currentIndex() == 1);
}

// Reads the controls without changing anything. Both the guarantee and the orthogonal choice are
// filled in, and Ridotto tells which one counts. The untouched window gives Numeri 7, Fisse 1,
// Ridotto true, Garanzia 1, Ortogonale 0 and Vincite 1.
TSceltaMatrice TFormCreaMatrice::Scelta() const {
    TSceltaMatrice s;
    s.Numeri = SpinNum->value();
    s.Fisse = SpinFisse->value();
    s.Ridotto = Tipo->currentIndex() == 0;
    // Indexes run from the highest guarantee down: 0 for five, 1 for four, 2 for three. Four is
    // also the fallback.
    s.Garanzia = RadioCinque->isChecked() ? 0 : RadioTre->isChecked() ? 2 : 1;
    s.Ortogonale = ListaOrtogonale->currentIndex();
    s.Vincite = SpinMult->value();
    return s;
}

void TFormCreaMatrice::AggiornaParametri() {
    file_ = ImpostaParametriMatrice(sistema_, Scelta(), CartellaMatriciUsata);
    NomeMatriceEdit->setText(QFileInfo(file_).completeBaseName());
}

// Runs in the order description, development, commit, with ok carrying the first failure forward
// so that the later steps are skipped or undone. Returns true only when the matrix and the
// description, if there is one, are both in place.
bool TFormCreaMatrice::Crea() {
    FinestraPrincipale().PallaStop();
    // The column length is shared by the whole program; the user's value was saved at creation and
    // returns with the destructor.
    NumeriPerColonna = 6;
    AggiornaParametri();
    // The description is written beside the matrix before the development
    // and put in place only with it: a failure of either keeps both old files.
    QStringList righe = Descrizione->toPlainText().split(QLatin1Char('\n'));
    while (!righe.isEmpty() && righe.first().trimmed().isEmpty()) righe.removeFirst();
    // Stays null when the text has nothing but blank lines. No description is written then, and
    // one left by an earlier matrix of the same name is not touched.
    std::unique_ptr<QSaveFile> descrizione;
    bool ok = true;
    if (!righe.isEmpty()) {
        const QFileInfo fi(file_);
        // QSaveFile does not create folders, so the path has to exist before it is opened.
        QDir().mkpath(fi.path());
        // The ready-made systems look for the description by this name.
        descrizione = std::make_unique<QSaveFile>(fi.path() + QLatin1Char('/') + fi.completeBaseName() +
                                                  QStringLiteral(".txt"));
        const QByteArray testo = InAnsi(righe.join(QStringLiteral("\r\n")));
        // The flush brings out a write error now, before the development starts.
        ok = descrizione->open(QIODevice::WriteOnly) && ScriviTutto(*descrizione, testo) &&
             descrizione->flush();
        if (!ok) MostraMessaggio(QString::fromUtf8(MessaggioDescrizioneNonSalvata), mtErrore, mbOK);
    }
    // Has to be read before the development, which may create the file; afterwards a new matrix
    // could not be told from an old one.
    const bool esisteva = QFile::exists(file_);
    ok = ok && SviluppaMatrice(sistema_);
    // The development's result is passed on, so the description is settled together with the
    // matrix. The message is limited to the case where ok was still true, because a failure to
    // write the text was already reported above.
    if (descrizione && !ConfermaSalvataggio(*descrizione, ok) && ok) {
        MostraMessaggio(QString::fromUtf8(MessaggioDescrizioneNonSalvata), mtErrore, mbOK);
        ok = false;
    }
    if (ok) MostraMessaggio(QString::fromUtf8(MessaggioMatriceCreata), mtInformazione, mbOK);
    // A failed development leaves no new matrix behind, and an old one as it was.
    else if (!esisteva && QFile::exists(file_))
        QFile::remove(file_);
    FinestraPrincipale().PallaStart();
    return ok;
}
