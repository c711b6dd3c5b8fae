/*
 * Fills the statistics list with either the 90 numbers or the 4005 pairs, as TipoAmbi says; that
 * flag must be set before the window is shown. The show event prepares the controls and calls
 * CaricaDati, which the combo boxes and the filter call again later. Pairs are analysed once per
 * show event and the filter only picks rows from that result, while numbers are analysed anew at
 * every load. ChangeEnabled keeps signals raised by the code itself from starting extra loads.
 * Details and export both get the group of a row back from its text.
 */
#include "statistics/windows/TFormNumAmbi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Globali.h"
#include "core/TCombinazione.h"
#include "core/Testi.h"
#include "core/TGestore90Numeri.h"
#include "core/TGestoreAmbi.h"
#include "statistics/RigheEventi.h"
#include "statistics/windows/TFormEsportaNumAmbi.h"

// Shared by all windows of this class: read when a pairs window is shown and written when one is
// destroyed, so the next one opens with the same filter.
bool TFormNumAmbi::FiltroCapogioco = false;
int TFormNumAmbi::IndiceCapogioco = 0;

TFormNumAmbi::TFormNumAmbi(QWidget* parent)
    : TFormListaStatistica({"Numero", "Uscite", "Frequenza", "Rit. Att.", "Rit. Max", "IC", "RecId"}, parent) {
    setObjectName("TFormNumAmbi");
    setProperty("ContestoAiuto", 12);
    auto* riga = new QHBoxLayout;
    LabelAnalizza = new QLabel(QStringLiteral("Analizza"), this);
    ComboSJ = new QComboBox(this);
    ComboSJ->setObjectName("ComboSJ");
    ComboSJ->addItems({"Sestina", "Jolly"});
    CheckFiltro = new QCheckBox(QStringLiteral("Filtro Capogioco"), this);
    CheckFiltro->setObjectName("CheckFiltro");
    ComboFiltro = new QComboBox(this);
    ComboFiltro->setObjectName("ComboFiltro");
    ComboFiltro->setEditable(true);
    riga->addWidget(LabelAnalizza);
    riga->addWidget(ComboSJ);
    riga->addWidget(CheckFiltro);
    riga->addWidget(ComboFiltro);
    riga->addStretch();
    Colonna->insertLayout(0, riga);
    BtnExcel->setText(QStringLiteral("Exporta in excel"));
    BtnEsportaDati = new QPushButton(QStringLiteral("Esporta i dati"), this);
    BtnEsportaDati->setObjectName("BtnEsportaDati");
    Pulsanti->insertWidget(2, BtnEsportaDati);
    AggiungiDettagli([this](int r) { ApriDettagli(this, GruppoRiga(r)); });
    // Column 5 is the IC in the heading list above; moving that column means changing this index.
    Modello->Evidenziata = [this](int r) { return ICEvidenziato(Modello->Riga(r)[5].toDouble()); };
    connect(ComboSJ, &QComboBox::currentIndexChanged, this, [this] {
        if (ChangeEnabled) CaricaDati();
    });
    // clicked comes only from the user, so the setChecked in showEvent does not start a load.
    connect(CheckFiltro, &QCheckBox::clicked, this, [this] { FiltroCambiato(); });
    // The combo is editable, so this fires at each typed character as well as at each choice from
    // the list.
    connect(ComboFiltro, &QComboBox::currentTextChanged, this, [this] {
        if (CheckFiltro->isChecked()) FiltroCambiato();
    });
    connect(BtnEsportaDati, &QPushButton::clicked, this, [this] {
        TFormEsportaNumAmbi e(this);
        EseguiModale(e);
    });
}

// Saves the filter in pairs mode only, so that a numbers window does not overwrite it. The index
// kept is that of the last number really applied, because the editable text may be half typed.
TFormNumAmbi::~TFormNumAmbi() {
    if (TipoAmbi) {
        FiltroCapogioco = CheckFiltro->isChecked();
        IndiceCapogioco = indiceMostrato_;
    }
}

void TFormNumAmbi::showEvent(QShowEvent* e) {
    // Filling and setting the combos raises their signals; with the flag down they are ignored,
    // and the single load is the explicit one further on.
    ChangeEnabled = false;
    ComboFiltro->clear();
    if (TipoAmbi) {
        // Kept as a member so that changing the filter reuses the analysis instead of going
        // through the archive again.
        GestoreAmbi = std::make_unique<TGestoreAmbi>(ArchivioEstrazioni);
        GestoreAmbi->AnalizzaArchivio();
        for (int n = 1; n <= 90; ++n) ComboFiltro->addItem(QString::number(n));
        Modello->ImpostaIntestazione(0, QStringLiteral("Ambo"));
        setWindowTitle(QStringLiteral("Analisi dei 4005 ambi"));
        TitoloStampa = QStringLiteral("Statistiche sugli Ambi");
        CheckFiltro->setChecked(FiltroCapogioco);
        // The items are the numbers 1 to 90 in order, so index 0 stands for 1 and 89 for 90.
        indiceMostrato_ = std::clamp(IndiceCapogioco, 0, 89);
        ComboFiltro->setCurrentIndex(indiceMostrato_);
    } else {
        Modello->ImpostaIntestazione(0, QStringLiteral("Numero"));
        setWindowTitle(QStringLiteral("Analisi dei 90 numeri"));
        TitoloStampa = QStringLiteral("Statistiche sui 90 Numeri");
    }
    LabelAnalizza->setVisible(!TipoAmbi);
    ComboSJ->setVisible(!TipoAmbi);
    CheckFiltro->setVisible(TipoAmbi);
    ComboFiltro->setVisible(TipoAmbi);
    CaricaDati();
    ChangeEnabled = true;
    TFormListaStatistica::showEvent(e);
}

// Reloads only for a whole number from 1 to 90. While 47 is being typed, the 4 already loads the
// pairs of 4; an empty text, 0 or 91 leaves the list as it was.
void TFormNumAmbi::FiltroCambiato() {
    if (!ChangeEnabled || !TipoAmbi) return;
    bool ok = false;
    const int n = TogliSpazi(ComboFiltro->currentText()).toInt(&ok);
    if (ok && n >= 1 && n <= 90) CaricaDati();
}

void TFormNumAmbi::CaricaDati() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The earlier state is put back at the end instead of plain true, because showEvent calls this
    // with the flag down and still needs it down.
    const bool prima = ChangeEnabled;
    ChangeEnabled = false;
    std::vector<TRigaStatistica> righe;
    if (TipoAmbi) {
        if (GestoreAmbi) {
            EstrazioniValide = GestoreAmbi->GestoreEventi.NumeroDiEventi();
            // 0 means no filter. It stays so when the box is off, and also when the text is not a
            // number from 1 to 90.
            int capo = 0;
            if (CheckFiltro->isChecked()) {
                bool ok = false;
                capo = TogliSpazi(ComboFiltro->currentText()).toInt(&ok);
                if (!ok || capo < 1 || capo > 90) capo = 0;
                // Only a number really applied is remembered, as a combo index: 47 is kept as 46.
                if (capo) indiceMostrato_ = capo - 1;
            }
            righe = RigheAmbi(GestoreAmbi->GestoreEventi, capo);
        }
    } else {
        TGestore90Numeri g(ArchivioEstrazioni);
        g.AnalizzaArchivio(ComboSJ->currentIndex() == 0);
        EstrazioniValide = g.GestoreEventi.NumeroDiEventi();
        righe = RigheNumeri(g.GestoreEventi);
    }
    std::vector<std::vector<QVariant>> dati;
    dati.reserve(righe.size());
    // The row counter starts from 1 for pairs and from 0 for numbers.
    int recId = TipoAmbi ? 1 : 0;
    for (const TRigaStatistica& r : righe) dati.push_back(ValoriRiga(r, recId++));
    Modello->ImpostaRighe(std::move(dati));
    SelezionaPrima();
    ChangeEnabled = prima;
    QApplication::restoreOverrideCursor();
}

// Works back from the text in the first column: "12-47" becomes "12 47" before it is parsed, while
// a single number has no dash and passes unchanged. The format of that column is therefore part of
// the contract with details and export.
TCombinazione TFormNumAmbi::GruppoRiga(int riga) const {
    QString testo = Modello->Riga(riga)[0].toString();
    testo.replace('-', ' ');
    TCombinazione c;
    DaTesto(testo, c);
    return c;
}
