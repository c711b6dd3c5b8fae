/*
 * Runs the dialog in which a lottery method is edited, computed, saved and reported. The controls
 * and item models hold the text being edited, while the global MetodoCorrente holds the method
 * itself: Acquisisce copies the form into the method, and Aggiorna() without arguments copies the
 * method into the form. Typing alone does not reach the method, so computing, saving and printing
 * start with Acquisisce. ChangeEnabled is false while code fills the controls, so that the signals
 * raised then do not count as the user's edits. After Elabora the report pages are filled from the
 * results kept in the method.
 */
#include "methods/windows/TFormGeneratoreMetodiSE.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "core/windows/AnteprimaStampa.h"
#include "core/windows/Stampanti.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TArchivio.h"
#include "core/TEstrazione.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TScriptEditor.h"
#include "methods/TMetodo.h"
#include "methods/windows/DateArchivio.h"
#include "methods/windows/DialoghiGeneratore.h"
#include "methods/windows/ReportMetodo.h"
#include "platform/FileBinario.h"
#include "platform/TestoAnsi.h"

namespace {
const char* const NomiGiorni[8] = {"", "Domenica", "Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato"};
const char* const TitoloStampaGriglia = "Stampa del rendimento del metodo";

// "0.#".
QString Percento(double v) { return FormattaDecimaleBreve(v, 1); }

// Makes a read-only cell unless told otherwise, because a new QStandardItem is editable by
// default. The item has no owner until it is put into a model or under another item.
QStandardItem* Voce(const QString& t, bool modificabile = false) {
    auto* it = new QStandardItem(t);
    if (!modificabile) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

// The plays grids: "Numeri" and "Punteggi" with an ellipsis button,
// "Garanzia" a drop-down of the seven names.
class TDelegatoGiocate : public QStyledItemDelegate {
public:
    // Opens the picker behind the "..." button and gives back the new text. A null QString means
    // leave the cell as it is, while an empty one that is not null clears it. When it is not set,
    // the button does nothing.
    std::function<QString(int colonna, const QString& testo, QWidget* griglia)> ellissi;
    using QStyledItemDelegate::QStyledItemDelegate;

    // Picks the editor by column: a drop-down for the guarantee, a line with a button for numbers
    // and scores, Qt's own editor for the rest. setEditorData and setModelData later recognise the
    // widget by its kind, so a new type of editor needs a branch in all three methods.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        const int c = i.column();
        if (c == TFormGeneratoreMetodiSE::cGaranzia) {
            auto* cb = new QComboBox(parent);
            for (int k = 0; k < NumeroGaranzie; ++k) cb->addItem(NomeGaranzia(k));
            return cb;
        }
        if (c == TFormGeneratoreMetodiSE::cNumeri || c == TFormGeneratoreMetodiSE::cPunteggi) {
            auto* w = new QWidget(parent);
            auto* l = new QHBoxLayout(w);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(0);
            auto* e = new QLineEdit(w);
            // setEditorData and setModelData find the line by this object name; if it changed,
            // they would fall through to the base class, which knows nothing of the composite
            // widget.
            e->setObjectName("Testo");
            auto* b = new QToolButton(w);
            b->setObjectName("Ellissi");
            b->setText(QStringLiteral("..."));
            l->addWidget(e);
            l->addWidget(b);
            w->setFocusProxy(e);
            QWidget* griglia = parent ? parent->parentWidget() : nullptr;
            QObject::connect(b, &QToolButton::clicked, w, [this, e, c, griglia] {
                if (!ellissi) return;
                const QString t = ellissi(c, e->text(), griglia);
                if (!t.isNull()) e->setText(t);
            });
            return w;
        }
        return QStyledItemDelegate::createEditor(parent, o, i);
    }
    void setEditorData(QWidget* w, const QModelIndex& i) const override {
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            // MatchFixedString ignores case. Text that matches no guarantee, such as an empty
            // cell, gives -1, which is raised to 0: the first name is then shown, and is written
            // to the cell if the editor is committed.
            cb->setCurrentIndex(std::max(0, cb->findText(i.data().toString(), Qt::MatchFixedString)));
        } else if (auto* e = w->findChild<QLineEdit*>("Testo")) {
            e->setText(i.data().toString());
        } else {
            QStyledItemDelegate::setEditorData(w, i);
        }
    }
    void setModelData(QWidget* w, QAbstractItemModel* m, const QModelIndex& i) const override {
        if (auto* cb = qobject_cast<QComboBox*>(w))
            m->setData(i, cb->currentText());
        else if (auto* e = w->findChild<QLineEdit*>("Testo"))
            m->setData(i, e->text());
        else
            QStyledItemDelegate::setModelData(w, m, i);
    }
};

// The cells must follow the column constants with which LeggiRiga reads them back. The last one
// has no text and keeps its value as a check state.
QList<QStandardItem*> RigaGiocata(const TRigaGiocata& r) {
    QList<QStandardItem*> riga;
    riga << Voce(QString::number(r.NumGiocata)) << Voce(r.Numeri, true) << Voce(r.Garanzia, true)
         << Voce(r.Combinazioni, true) << Voce(r.Punteggio, true);
    auto* ann = Voce(QString());
    ann->setFlags(ann->flags() | Qt::ItemIsUserCheckable);
    ann->setCheckState(r.AnnullaPrima ? Qt::Checked : Qt::Unchecked);
    riga << ann;
    return riga;
}

// Reads one row back into a TRigaGiocata. padre is the shot's node in the tree, or an invalid
// index for a row of the flat grid; colpo comes from the caller because the row itself does not
// hold it. A play number that is not a number becomes 0.
TRigaGiocata LeggiRiga(const QStandardItemModel* m, const QModelIndex& padre, int r, int colpo) {
    TRigaGiocata x;
    auto t = [&](int c) { return m->index(r, c, padre).data().toString(); };
    x.NumGiocata = t(TFormGeneratoreMetodiSE::cGiocata).toInt();
    x.Colpo = colpo;
    x.Numeri = t(TFormGeneratoreMetodiSE::cNumeri);
    x.Garanzia = t(TFormGeneratoreMetodiSE::cGaranzia);
    x.Combinazioni = t(TFormGeneratoreMetodiSE::cComb);
    x.Punteggio = t(TFormGeneratoreMetodiSE::cPunteggi);
    x.AnnullaPrima = m->index(r, TFormGeneratoreMetodiSE::cAnnullaPrima, padre).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return x;
}

QStringList IntestazioniGiocate() {
    return {QStringLiteral("Giocata"), QStringLiteral("Numeri"), QStringLiteral("Garanzia"), QStringLiteral("Comb."),
            QStringLiteral("Punteggi"), QStringLiteral("Ann. Prima")};
}

// Makes the print and export buttons for one grid and names them after it, for example
// GrigliaPunteggiStampa and GrigliaPunteggiExcel, so griglia must already have its object name.
// The table is asked for at the click through tabella, which lets a tree view such as
// GrigliaReport hand over a flat table in its place.
QWidget* Pulsanti(QWidget* padre, QAbstractItemView* griglia, std::function<QTableView*()> tabella) {
    auto* w = new QWidget(padre);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* s = new QPushButton(QStringLiteral("Stampa tabella"), w);
    auto* e = new QPushButton(QStringLiteral("Exporta in excel"), w);
    s->setObjectName(griglia->objectName() + "Stampa");
    e->setObjectName(griglia->objectName() + "Excel");
    l->addWidget(s);
    l->addWidget(e);
    l->addStretch();
    QObject::connect(s, &QPushButton::clicked, w, [tabella] { StampaTabella(tabella(), QString::fromLatin1(TitoloStampaGriglia)); });
    QObject::connect(e, &QPushButton::clicked, w, [tabella] { EsportaGrigliaSuFile(tabella(), true, CartellaDocumenti()); });
    return w;
}

QTableView* NuovaTabella(QWidget* padre, const char* nome, QStandardItemModel* m) {
    auto* v = new QTableView(padre);
    v->setObjectName(nome);
    v->setModel(m);
    v->verticalHeader()->hide();
    return v;
}
}  // namespace

// Reads the global again at each call instead of keeping a pointer, so that after Nuovo has
// swapped the method the form works on the new one. The constructor makes sure there is one.
TMetodo& TFormGeneratoreMetodiSE::M() const { return *MetodoCorrente; }

TFormGeneratoreMetodiSE::TFormGeneratoreMetodiSE(QWidget* parent) : QDialog(parent) {
    setObjectName("FormGeneratoreMetodiSE");
    setWindowTitle(QStringLiteral("Generatore di Metodi"));
    setProperty("ContestoAiuto", 59);
    setProperty("HelpContext", 59);
    // The method can outlive the dialog: it is created here only when there is none, and the
    // destructor does not delete it. FormGM points back to the form now in use.
    if (!MetodoCorrente) MetodoCorrente = new TMetodo();
    M().FormGM = this;

    auto* l = new QVBoxLayout(this);
    Pagine = new QTabWidget(this);
    Pagine->setObjectName("Pagine");
    Pagine->addTab(CreaPersonalizzazioni(), QStringLiteral("Personalizzazioni"));
    Pagine->addTab(CreaEstrazioni(), QStringLiteral("Estrazioni"));
    Pagine->addTab(CreaPronostico(), QStringLiteral("Pronostico"));
    Pagine->addTab(CreaGiocate(), QStringLiteral("Giocate"));
    Pagine->addTab(CreaReport(), QStringLiteral("Report Estrazioni Vinc."));
    Pagine->addTab(CreaPronostici(), QStringLiteral("Report Pronostici"));
    Pagine->addTab(CreaAnalisi(), QStringLiteral("Analisi"));
    l->addWidget(Pagine);

    auto* basso = new QHBoxLayout();
    auto pulsante = [&](QPushButton*& b, const char* testo, const char* nome) {
        b = new QPushButton(QString::fromUtf8(testo), this);
        b->setObjectName(nome);
        // In a QDialog, Enter would otherwise press one of these buttons, for instance starting a
        // computation while the user is only confirming a field.
        b->setAutoDefault(false);
        basso->addWidget(b);
    };
    pulsante(ElaboraBtn, "Elabora", "ElaboraBtn");
    pulsante(SalvaBtn, "Salva", "SalvaBtn");
    pulsante(SalvaComeBtn, "Salva come", "SalvaComeBtn");
    pulsante(CaricaBtn, "Carica", "CaricaBtn");
    pulsante(NuovoBtn, "Nuovo", "NuovoBtn");
    pulsante(StampaBtn, "&Stampa", "StampaBtn");
    pulsante(AiutoBtn, "&Aiuto", "AiutoBtn");
    Gauge = new QProgressBar(this);
    Gauge->setObjectName("Gauge");
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    basso->addWidget(Gauge, 1);
    AnnullaBtn = new QPushButton(QStringLiteral("Annulla"), this);
    AnnullaBtn->setObjectName("AnnullaBtn");
    AnnullaBtn->setEnabled(false);
    AnnullaBtn->setAutoDefault(false);
    basso->addWidget(AnnullaBtn);
    pulsante(ChiudiBtn, "&Chiudi", "ChiudiBtn");
    l->addLayout(basso);

    connect(ElaboraBtn, &QPushButton::clicked, this, &TFormGeneratoreMetodiSE::Elabora);
    connect(SalvaBtn, &QPushButton::clicked, this, &TFormGeneratoreMetodiSE::Salva);
    connect(SalvaComeBtn, &QPushButton::clicked, this, &TFormGeneratoreMetodiSE::SalvaCome);
    connect(CaricaBtn, &QPushButton::clicked, this, &TFormGeneratoreMetodiSE::Carica);
    connect(NuovoBtn, &QPushButton::clicked, this, &TFormGeneratoreMetodiSE::Nuovo);
    connect(StampaBtn, &QPushButton::clicked, this, &TFormGeneratoreMetodiSE::StampaMetodo);
    connect(ChiudiBtn, &QPushButton::clicked, this, &QDialog::close);
    // The click only sets a flag. It can arrive during a computation because ElaboraEventi runs
    // the event queue from time to time.
    connect(AnnullaBtn, &QPushButton::clicked, this, [this] { annullato_ = true; });
    // Showing the report or the analysis page rebuilds both from the results stored in the method.
    // Edits not yet taken in by Acquisisce have no part in them, apart from the report page's own
    // options, such as grouping.
    connect(Pagine, &QTabWidget::currentChanged, this, [this](int p) {
        if (p == pgGiocate) MostraColonneGiocate();
        if (p == pgReport || p == pgAnalisi) {
            CaricaDatiReport();
            CaricaDatiAnalisi();
        }
    });

    PagineNumeri->setCurrentIndex(0);
    RaggruppaPer->setCurrentIndex(0);
    resize(900, 640);
    Pagine->setCurrentIndex(pgEstrazioni);
    // Has to wait until the seven pages are built, since it writes to widgets on several of them.
    Aggiorna();
    AbilitaGriglie();
    AggiornaTitolo();
}

// Clears the back pointer only if it still names this form, because another instance may have
// taken over the shared method in the meantime.
TFormGeneratoreMetodiSE::~TFormGeneratoreMetodiSE() {
    if (MetodoCorrente && MetodoCorrente->FormGM == this) MetodoCorrente->FormGM = nullptr;
}

// ---- pages ----

QWidget* TFormGeneratoreMetodiSE::CreaPersonalizzazioni() {
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* barra = new QHBoxLayout();
    auto bottone = [&](QToolButton*& b, const char* testo, const char* nome) {
        b = new QToolButton(p);
        b->setText(QString::fromUtf8(testo));
        b->setObjectName(nome);
        barra->addWidget(b);
    };
    bottone(AzzeraBtn, "Azzera", "AzzeraBtn");
    bottone(CaricaScriptBtn, "Carica uno scritpt", "CaricaScriptBtn");
    bottone(EsportaScriptBtn, "Esporta lo script", "EsportaScriptBtn");
    barra->addStretch();
    l->addLayout(barra);

    auto* opzioni = new QHBoxLayout();
    auto* doppioni = new QGroupBox(QStringLiteral("Pronostici con doppioni"), p);
    doppioni->setObjectName("GruppoDoppioni");
    auto* ld = new QVBoxLayout(doppioni);
    // The three radio buttons share one group box, so Qt keeps them exclusive. Acquisisce stores
    // only the first two; the third stands for neither, and Aggiorna selects it when both flags
    // are false.
    RadioDoppPro = new QRadioButton(QStringLiteral("Annulla metodi con doppioni nel pronostico"), doppioni);
    RadioDoppGiocata = new QRadioButton(QStringLiteral("Annulla giocate con doppioni nella stessa giocata"), doppioni);
    RadioMaiAnnullare = new QRadioButton(QStringLiteral("Non annullare mai i metodi"), doppioni);
    RadioDoppPro->setObjectName("RadioDoppPro");
    RadioDoppGiocata->setObjectName("RadioDoppGiocata");
    RadioMaiAnnullare->setObjectName("RadioMaiAnnullare");
    ld->addWidget(RadioDoppPro);
    ld->addWidget(RadioDoppGiocata);
    ld->addWidget(RadioMaiAnnullare);
    opzioni->addWidget(doppioni);
    auto* altre = new QVBoxLayout();
    CheckPronosticiMultipli = new QCheckBox(QStringLiteral("Annulla metodi con pronostico multipli"), p);
    CheckPronosticiMultipli->setObjectName("CheckPronosticiMultipli");
    altre->addWidget(CheckPronosticiMultipli);
    auto* entro = new QHBoxLayout();
    CheckAnnullaPronostico = new QCheckBox(QStringLiteral("Annulla metodi con numeri del pron. usciti entro "), p);
    CheckAnnullaPronostico->setObjectName("CheckAnnullaPronostico");
    SpinAnnullaEntro = new QSpinBox(p);
    SpinAnnullaEntro->setObjectName("SpinAnnullaEntro");
    SpinAnnullaEntro->setRange(1, 300);
    entro->addWidget(CheckAnnullaPronostico);
    entro->addWidget(SpinAnnullaEntro);
    entro->addWidget(new QLabel(QStringLiteral("estrazioni precedenti"), p));
    entro->addStretch();
    altre->addLayout(entro);
    altre->addStretch();
    opzioni->addLayout(altre, 1);
    l->addLayout(opzioni);

    MemoScript = new TScriptEditor(p);
    MemoScript->setObjectName("MemoScript");
    MemoScript->ImpostaSintassi(QStringLiteral("BasicScript"));
    l->addWidget(MemoScript, 1);

    connect(AzzeraBtn, &QToolButton::clicked, this, [this] { MemoScript->clear(); });
    connect(CaricaScriptBtn, &QToolButton::clicked, this, &TFormGeneratoreMetodiSE::CaricaScript);
    connect(EsportaScriptBtn, &QToolButton::clicked, this, &TFormGeneratoreMetodiSE::EsportaScript);
    connect(MemoScript, &QPlainTextEdit::textChanged, this, &TFormGeneratoreMetodiSE::Modificato);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RadioDoppPro, RadioDoppGiocata, RadioMaiAnnullare,
                                                                      CheckPronosticiMultipli, CheckAnnullaPronostico})
        connect(b, &QAbstractButton::toggled, this, &TFormGeneratoreMetodiSE::Modificato);
    connect(SpinAnnullaEntro, &QSpinBox::valueChanged, this, &TFormGeneratoreMetodiSE::Modificato);
    return p;
}

QWidget* TFormGeneratoreMetodiSE::CreaEstrazioni() {
    auto* p = new QWidget(this);
    auto* l = new QHBoxLayout(p);
    auto* sinistra = new QVBoxLayout();
    auto* uso = new QGroupBox(QStringLiteral("Condizioni per l'utilizzo del metodo"), p);
    auto* lu = new QVBoxLayout(uso);
    RadioSempre = new QRadioButton(QStringLiteral("Utilizza sempre il metodo"), uso);
    RadioCondizioni = new QRadioButton(QStringLiteral("Utilizza il metodo se si verificano le seguenti condizioni"), uso);
    RadioSempre->setObjectName("RadioSempre");
    RadioCondizioni->setObjectName("RadioCondizioni");
    lu->addWidget(RadioSempre);
    lu->addWidget(RadioCondizioni);
    // Radio buttons are exclusive among those with the same parent. The nested group box gives
    // Tutte and Almeno una a set of their own; placed directly in uso, choosing one would clear
    // RadioSempre or RadioCondizioni.
    GruppoVerifica = new QGroupBox(QStringLiteral("Verifica"), uso);
    GruppoVerifica->setObjectName("GruppoVerifica");
    auto* lv = new QHBoxLayout(GruppoVerifica);
    RadioTutte = new QRadioButton(QStringLiteral("Tutte"), GruppoVerifica);
    RadioAlmenoUna = new QRadioButton(QStringLiteral("Almeno una"), GruppoVerifica);
    RadioTutte->setObjectName("RadioTutte");
    RadioAlmenoUna->setObjectName("RadioAlmenoUna");
    lv->addWidget(RadioTutte);
    lv->addWidget(RadioAlmenoUna);
    lu->addWidget(GruppoVerifica);
    // Fifty fixed rows, matched by Acquisisce and Aggiorna with Condizioni[1] to Condizioni[50]:
    // row 0 shows 1 and holds Condizioni[1]. Column 1 needs an item in each row, since those
    // methods use item(row, 1) without testing for null.
    ModelloCondizioni = new QStandardItemModel(50, 2, this);
    ModelloCondizioni->setHorizontalHeaderLabels({QStringLiteral("Cond."), QStringLiteral("Condizione")});
    for (int i = 0; i < 50; ++i) {
        ModelloCondizioni->setItem(i, 0, Voce(QString::number(i + 1)));
        ModelloCondizioni->setItem(i, 1, Voce(QString(), true));
    }
    GrigliaCondizioni = NuovaTabella(uso, "GrigliaCondizioni", ModelloCondizioni);
    GrigliaCondizioni->horizontalHeader()->setStretchLastSection(true);
    lu->addWidget(GrigliaCondizioni, 1);
    sinistra->addWidget(uso, 1);
    l->addLayout(sinistra, 2);

    auto* destra = new QVBoxLayout();
    auto* esame = new QGroupBox(QStringLiteral("Estrazioni da prendere in esame"), p);
    auto* le = new QGridLayout(esame);
    DataIniziale = new QComboBox(esame);
    DataFinale = new QComboBox(esame);
    DataIniziale->setObjectName("DataIniziale");
    DataFinale->setObjectName("DataFinale");
    RiempiDateArchivio(*DataIniziale, ArchivioEstrazioni);
    RiempiDateArchivio(*DataFinale, ArchivioEstrazioni);
    le->addWidget(new QLabel(QStringLiteral("Data iniziale"), esame), 0, 0);
    le->addWidget(DataIniziale, 0, 1);
    le->addWidget(new QLabel(QStringLiteral("Data finale"), esame), 1, 0);
    le->addWidget(DataFinale, 1, 1);
    destra->addWidget(esame);
    auto* mese = new QGroupBox(QStringLiteral("Estrazioni nel mese"), p);
    auto* lm = new QGridLayout(mese);
    // Boxes 1 to 14 stand for the position of a draw in the month and 15 for the last one. They
    // are laid out five to a row: n = 7 gives row (7 - 1) / 5 = 1 and column (7 - 1) % 5 = 1.
    for (int n = 1; n <= 15; ++n) {
        CheckMese[n] = new QCheckBox(n == 15 ? QStringLiteral("Ultima") : QStringLiteral("%1º").arg(n), mese);
        CheckMese[n]->setObjectName(QStringLiteral("CheckMese%1").arg(n));
        lm->addWidget(CheckMese[n], (n - 1) / 5, (n - 1) % 5);
        connect(CheckMese[n], &QCheckBox::toggled, this, &TFormGeneratoreMetodiSE::Modificato);
    }
    destra->addWidget(mese);
    auto* settimana = new QGroupBox(QStringLiteral("Estrazioni nella Settimana"), p);
    auto* ls = new QGridLayout(settimana);
    for (int g = 1; g <= 7; ++g) {
        CheckGiorni[g] = new QCheckBox(QString::fromLatin1(NomiGiorni[g]), settimana);
        CheckGiorni[g]->setObjectName(QString::fromLatin1(NomiGiorni[g]));
        ls->addWidget(CheckGiorni[g], (g - 1) / 4, (g - 1) % 4);
        connect(CheckGiorni[g], &QCheckBox::toggled, this, &TFormGeneratoreMetodiSE::Modificato);
    }
    destra->addWidget(settimana);
    destra->addStretch();
    l->addLayout(destra, 1);

    connect(RadioCondizioni, &QRadioButton::toggled, this, [this] {
        AbilitaGriglie();
        Modificato();
    });
    connect(RadioTutte, &QRadioButton::toggled, this, &TFormGeneratoreMetodiSE::Modificato);
    connect(ModelloCondizioni, &QStandardItemModel::itemChanged, this, &TFormGeneratoreMetodiSE::Modificato);
    // Keeps the first date from lying after the last in the list, and does so by moving the first:
    // with the last at index 3, picking index 5 as first brings it back to 3. The move fires this
    // handler again, which then finds the indices equal. While Aggiorna sets the two lists one by
    // one, the ChangeEnabled test keeps a temporary crossing from altering them.
    auto date = [this] {
        if (!ChangeEnabled) return;
        if (DataFinale->currentIndex() < DataIniziale->currentIndex()) DataIniziale->setCurrentIndex(DataFinale->currentIndex());
        Modificato();
    };
    connect(DataIniziale, &QComboBox::currentIndexChanged, this, date);
    connect(DataFinale, &QComboBox::currentIndexChanged, this, date);
    return p;
}

QWidget* TFormGeneratoreMetodiSE::CreaPronostico() {
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* numeri = new QGroupBox(QStringLiteral("Numeri da mettere in gioco"), p);
    auto* ln = new QVBoxLayout(numeri);
    PagineNumeri = new QTabWidget(numeri);
    PagineNumeri->setObjectName("PagineNumeri");
    ModelloNumeri = new QStandardItemModel(90, 2, this);
    ModelloNumeri->setHorizontalHeaderLabels({QStringLiteral("Numero"), QStringLiteral("Espressione")});
    for (int i = 0; i < 90; ++i) {
        ModelloNumeri->setItem(i, 0, Voce(QStringLiteral("Y%1=").arg(i + 1)));
        ModelloNumeri->setItem(i, 1, Voce(QString(), true));
    }
    ModelloCondizionati = new QStandardItemModel(270, 2, this);
    ModelloCondizionati->setHorizontalHeaderLabels({QStringLiteral("Numero"), QStringLiteral("Condizione / Espressione")});
    // Three rows per number, in the order condition, value when true, value when false. For i = 4
    // they are rows 12, 13 and 14, and both value rows are labelled Y95. Acquisisce and Aggiorna
    // rely on this layout. Y1 to Y90 are in the simple grid, so numbering goes on from Y91.
    for (int i = 0; i < 90; ++i) {
        ModelloCondizionati->setItem(3 * i, 0, Voce(QStringLiteral("se")));
        ModelloCondizionati->setItem(3 * i + 1, 0, Voce(QStringLiteral("allora Y%1=").arg(i + 91)));
        ModelloCondizionati->setItem(3 * i + 2, 0, Voce(QStringLiteral("altrimenti Y%1=").arg(i + 91)));
        for (int k = 0; k < 3; ++k) ModelloCondizionati->setItem(3 * i + k, 1, Voce(QString(), true));
    }
    GrigliaNumeri = NuovaTabella(PagineNumeri, "GrigliaNumeri", ModelloNumeri);
    GrigliaCondizionati = NuovaTabella(PagineNumeri, "GrigliaCondizionati", ModelloCondizionati);
    for (QTableView* v : {GrigliaNumeri, GrigliaCondizionati}) v->horizontalHeader()->setStretchLastSection(true);
    PagineNumeri->addTab(GrigliaNumeri, QStringLiteral("Normali"));
    PagineNumeri->addTab(GrigliaCondizionati, QStringLiteral("Condizionate"));
    ln->addWidget(PagineNumeri);
    l->addWidget(numeri, 1);
    auto* modo = new QGroupBox(QString::fromUtf8("Modalità di utilizzo"), p);
    auto* lm = new QHBoxLayout(modo);
    ModalitaUtilizzo = new QComboBox(modo);
    ModalitaUtilizzo->setObjectName("ModalitaUtilizzo");
    // The position in the list is the value stored in TipoPronostico, which is compared with 0 and
    // 2 elsewhere, so the entries cannot be reordered without changing those tests.
    ModalitaUtilizzo->addItems({QStringLiteral("Giocate Integrali e Sistemistiche"), QStringLiteral("Ricerca Fisse"),
                                QStringLiteral("Ricerca Combinazioni Filtro")});
    lm->addWidget(ModalitaUtilizzo);
    lm->addStretch();
    l->addWidget(modo);
    connect(ModelloNumeri, &QStandardItemModel::itemChanged, this, &TFormGeneratoreMetodiSE::Modificato);
    connect(ModelloCondizionati, &QStandardItemModel::itemChanged, this, &TFormGeneratoreMetodiSE::Modificato);
    connect(ModalitaUtilizzo, &QComboBox::currentIndexChanged, this, [this] {
        MostraColonneGiocate();
        Modificato();
    });
    return p;
}

QWidget* TFormGeneratoreMetodiSE::CreaGiocate() {
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* spin = new QHBoxLayout();
    SpinColpi = new QSpinBox(p);
    SpinColpi->setObjectName("SpinColpi");
    SpinColpi->setRange(1, TMetodo::MassimoColpi);
    SpinGiocate = new QSpinBox(p);
    SpinGiocate->setObjectName("SpinGiocate");
    SpinGiocate->setRange(1, TMetodo::MassimoGiocate);
    spin->addWidget(new QLabel(QStringLiteral("Numero di colpi"), p));
    spin->addWidget(SpinColpi);
    spin->addWidget(new QLabel(QStringLiteral("Giocate per colpo"), p));
    spin->addWidget(SpinGiocate);
    spin->addStretch();
    l->addLayout(spin);
    auto* gioco = new QGroupBox(QString::fromUtf8("Modalità di Gioco"), p);
    auto* lg = new QVBoxLayout(gioco);
    auto* riga = new QHBoxLayout();
    CopiaPrimoBtn = new QToolButton(gioco);
    CopiaPrimoBtn->setObjectName("CopiaPrimoBtn");
    CopiaPrimoBtn->setText(QStringLiteral("Copia il primo su tutti"));
    RadioStessa = new QRadioButton(QStringLiteral("Stessa puntata ad ogni colpo"), gioco);
    RadioDiverse = new QRadioButton(QStringLiteral("Puntate diverse ad ogni colpo"), gioco);
    RadioStessa->setObjectName("RadioStessa");
    RadioDiverse->setObjectName("RadioDiverse");
    riga->addWidget(RadioStessa);
    riga->addWidget(RadioDiverse);
    riga->addWidget(CopiaPrimoBtn);
    riga->addStretch();
    lg->addLayout(riga);
    ModelloFisse = new QStandardItemModel(0, NumeroColonne, this);
    ModelloFisse->setHorizontalHeaderLabels(IntestazioniGiocate());
    ModelloColpi = new QStandardItemModel(0, NumeroColonne, this);
    ModelloColpi->setHorizontalHeaderLabels(IntestazioniGiocate());
    GrigliaFisse = NuovaTabella(gioco, "GrigliaFisse", ModelloFisse);
    GrigliaColpi = new QTreeView(gioco);
    GrigliaColpi->setObjectName("GrigliaColpi");
    GrigliaColpi->setModel(ModelloColpi);
    auto* delegato = new TDelegatoGiocate(this);
    // The number picker serves the numbers column and the score picker the other column with a
    // button. Leaving either without OK returns a null string, which the delegate takes as no
    // change.
    delegato->ellissi = [this](int colonna, const QString& testo, QWidget*) -> QString {
        if (colonna == cNumeri) {
            TFormSelezionaNumeriGM d(this);
            d.Data = testo;
            d.exec();
            return d.OkPressed ? d.Data : QString();
        }
        TFormSelezionaPunteggioGM d(this);
        d.PtStr = testo;
        d.exec();
        return d.OkPressed ? d.PtStr : QString();
    };
    GrigliaFisse->setItemDelegate(delegato);
    GrigliaColpi->setItemDelegate(delegato);
    lg->addWidget(GrigliaFisse, 1);
    lg->addWidget(GrigliaColpi, 2);
    l->addWidget(gioco, 1);
    CheckAnnullaTutte = new QCheckBox(QStringLiteral("Annulla tutte le giocate alla prima vincita"), p);
    CheckAnnullaTutte->setObjectName("CheckAnnullaTutte");
    l->addWidget(CheckAnnullaTutte);

    connect(SpinColpi, &QSpinBox::valueChanged, this, &TFormGeneratoreMetodiSE::CambioGiocate);
    connect(SpinGiocate, &QSpinBox::valueChanged, this, &TFormGeneratoreMetodiSE::CambioGiocate);
    connect(CopiaPrimoBtn, &QToolButton::clicked, this, &TFormGeneratoreMetodiSE::CopiaPrimoSuTutti);
    connect(RadioStessa, &QRadioButton::toggled, this, [this] {
        AbilitaGriglie();
        Modificato();
    });
    connect(CheckAnnullaTutte, &QCheckBox::toggled, this, &TFormGeneratoreMetodiSE::Modificato);
    connect(ModelloFisse, &QStandardItemModel::itemChanged, this, &TFormGeneratoreMetodiSE::CellaCambiata);
    connect(ModelloColpi, &QStandardItemModel::itemChanged, this, &TFormGeneratoreMetodiSE::CellaCambiata);
    return p;
}

QWidget* TFormGeneratoreMetodiSE::CreaReport() {
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* riga = new QHBoxLayout();
    RaggruppaPer = new QComboBox(p);
    RaggruppaPer->setObjectName("RaggruppaPer");
    // The first six entries follow the column order of ModelloReportPiatto, as RaggruppaReport
    // uses the index as a column number; the seventh means no grouping. CaricaDatiReport renames
    // entries 2 and 3 according to the mode.
    RaggruppaPer->addItems({QStringLiteral("Data uscita"), QStringLiteral("N.Giocata"), QStringLiteral("Numeri"),
                            QStringLiteral("Sorte"), QStringLiteral("Esito"), QStringLiteral("Data pronostico"),
                            QStringLiteral("Nessuno")});
    CheckDatiEspansi = new QCheckBox(QStringLiteral("Dati espansi"), p);
    CheckDatiEspansi->setObjectName("CheckDatiEspansi");
    // Checked before its signal is connected, because the handler uses GrigliaReport, which has
    // not been created yet.
    CheckDatiEspansi->setChecked(true);
    CheckSoloVincenti = new QCheckBox(QStringLiteral("Estrazioni vincenti"), p);
    CheckSoloVincenti->setObjectName("CheckSoloVincenti");
    riga->addWidget(new QLabel(QStringLiteral("Raggruppa per"), p));
    riga->addWidget(RaggruppaPer);
    riga->addWidget(CheckDatiEspansi);
    riga->addWidget(CheckSoloVincenti);
    riga->addStretch();
    l->addLayout(riga);
    auto* griglie = new QHBoxLayout();
    auto* sx = new QVBoxLayout();
    // Two models for one report: the flat one is filled from the results, and the tree one is
    // rebuilt from it by RaggruppaReport. The user sees the tree, while the buttons print and
    // export the hidden flat table, so grouping does not affect the output.
    ModelloReport = new QStandardItemModel(this);
    ModelloReportPiatto = new QStandardItemModel(this);
    GrigliaReport = new QTreeView(p);
    GrigliaReport->setObjectName("GrigliaReport");
    GrigliaReport->setModel(ModelloReport);
    GrigliaReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* piatta = NuovaTabella(p, "GrigliaReportPiatta", ModelloReportPiatto);
    piatta->hide();
    sx->addWidget(GrigliaReport, 1);
    sx->addWidget(Pulsanti(p, GrigliaReport, [piatta] { return piatta; }));
    griglie->addLayout(sx, 3);
    auto* dx = new QVBoxLayout();
    ModelloPunteggi = new QStandardItemModel(this);
    GrigliaPunteggi = NuovaTabella(p, "GrigliaPunteggi", ModelloPunteggi);
    dx->addWidget(GrigliaPunteggi, 1);
    dx->addWidget(Pulsanti(p, GrigliaPunteggi, [this] { return GrigliaPunteggi; }));
    griglie->addLayout(dx, 1);
    l->addLayout(griglie, 1);
    connect(RaggruppaPer, &QComboBox::currentIndexChanged, this, &TFormGeneratoreMetodiSE::RaggruppaReport);
    connect(CheckDatiEspansi, &QCheckBox::toggled, this, [this](bool espansi) {
        if (espansi)
            GrigliaReport->expandAll();
        else
            GrigliaReport->collapseAll();
    });
    connect(CheckSoloVincenti, &QCheckBox::toggled, this, &TFormGeneratoreMetodiSE::CaricaDatiReport);
    return p;
}

QWidget* TFormGeneratoreMetodiSE::CreaPronostici() {
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    l->addWidget(new QLabel(QStringLiteral("Pronostici messi in gioco dal metodo analizzato"), p));
    ModelloPronostici = new QStandardItemModel(0, 21, this);
    QStringList h{QStringLiteral("Data")};
    h << QStringLiteral("Pronostico Giocata 1");
    for (int g = 2; g <= 20; ++g) h << QStringLiteral("Pronostico Giocate %1").arg(g);
    ModelloPronostici->setHorizontalHeaderLabels(h);
    GrigliaPronostici = NuovaTabella(p, "GrigliaPronostici", ModelloPronostici);
    GrigliaPronostici->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrigliaPronostici->setWordWrap(false);  // a forecast stays on its line
    l->addWidget(GrigliaPronostici, 1);
    l->addWidget(Pulsanti(p, GrigliaPronostici, [this] { return GrigliaPronostici; }));
    return p;
}

QWidget* TFormGeneratoreMetodiSE::CreaAnalisi() {
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* alto = new QHBoxLayout();
    auto* colpi = new QVBoxLayout();
    ModelloAnalisiColpi = new QStandardItemModel(this);
    GrigliaAnalisiColpi = NuovaTabella(p, "GrigliaAnalisiColpi", ModelloAnalisiColpi);
    GrigliaAnalisiColpi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    colpi->addWidget(GrigliaAnalisiColpi, 1);
    colpi->addWidget(Pulsanti(p, GrigliaAnalisiColpi, [this] { return GrigliaAnalisiColpi; }));
    alto->addLayout(colpi, 3);
    PannelloRendimenti = new QWidget(p);
    auto* rend = new QVBoxLayout(PannelloRendimenti);
    rend->setContentsMargins(0, 0, 0, 0);
    ModelloRendimenti = new QStandardItemModel(this);
    GrigliaRendimenti = NuovaTabella(PannelloRendimenti, "GrigliaRendimenti", ModelloRendimenti);
    GrigliaRendimenti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rend->addWidget(GrigliaRendimenti, 1);
    rend->addWidget(Pulsanti(PannelloRendimenti, GrigliaRendimenti, [this] { return GrigliaRendimenti; }));
    alto->addWidget(PannelloRendimenti, 2);
    l->addLayout(alto, 1);
    ModelloRiepilogo = new QStandardItemModel(5, 2, this);
    GrigliaRiepilogo = NuovaTabella(p, "GrigliaRiepilogo", ModelloRiepilogo);
    GrigliaRiepilogo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrigliaRiepilogo->horizontalHeader()->hide();
    GrigliaRiepilogo->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    l->addWidget(GrigliaRiepilogo);
    l->addWidget(Pulsanti(p, GrigliaRiepilogo, [this] { return GrigliaRiepilogo; }));
    return p;
}

// ---- state ----

void TFormGeneratoreMetodiSE::Modificato() {
    // Signals also fire when code fills the controls; with ChangeEnabled false they leave the flag
    // alone, so merely showing a method does not lead to the question about saving.
    if (ChangeEnabled) MetodoModificato = true;
}

// Enables only the grids that the two radio choices put to use. A disabled grid keeps its rows and
// Acquisisce still stores them, so switching a choice back and forth loses nothing.
void TFormGeneratoreMetodiSE::AbilitaGriglie() {
    const bool condizioni = RadioCondizioni->isChecked();
    GrigliaCondizioni->setEnabled(condizioni);
    GruppoVerifica->setEnabled(condizioni);
    GrigliaFisse->setEnabled(RadioStessa->isChecked());
    GrigliaColpi->setEnabled(!RadioStessa->isChecked());
}

// Mode 0 shows guarantee and combinations, mode 2 shows scores, and mode 1 none of the three.
// Hidden cells stay in the models, so their text survives a change of mode.
void TFormGeneratoreMetodiSE::MostraColonneGiocate() {
    const int tipo = ModalitaUtilizzo->currentIndex();
    GrigliaFisse->setColumnHidden(cPunteggi, tipo != 2);
    GrigliaFisse->setColumnHidden(cGaranzia, tipo != 0);
    GrigliaFisse->setColumnHidden(cComb, tipo != 0);
    GrigliaColpi->setColumnHidden(cPunteggi, tipo != 2);
    GrigliaColpi->setColumnHidden(cGaranzia, tipo != 0);
    GrigliaColpi->setColumnHidden(cComb, tipo != 0);
}

void TFormGeneratoreMetodiSE::ImpostaRighe(QStandardItemModel* m, QStandardItem* padre,
                                           const std::vector<TRigaGiocata>& righe) {
    for (const TRigaGiocata& r : righe) {
        if (padre)
            padre->appendRow(RigaGiocata(r));
        else
            m->appendRow(RigaGiocata(r));
    }
}

std::vector<TRigaGiocata> TFormGeneratoreMetodiSE::RigheFisse() const {
    std::vector<TRigaGiocata> r;
    for (int i = 0; i < ModelloFisse->rowCount(); ++i) r.push_back(LeggiRiga(ModelloFisse, QModelIndex(), i, 0));
    return r;
}

// Flattens the tree into one list, shot by shot and play by play. Tree row j becomes shot j + 1,
// since shots are numbered from 1; 0 is what RigheFisse gives to the fixed plays. The top-level
// nodes are only headings and are not read.
std::vector<TRigaGiocata> TFormGeneratoreMetodiSE::RigheColpi() const {
    std::vector<TRigaGiocata> r;
    for (int j = 0; j < ModelloColpi->rowCount(); ++j) {
        const QModelIndex padre = ModelloColpi->index(j, 0);
        for (int k = 0; k < ModelloColpi->rowCount(padre); ++k) r.push_back(LeggiRiga(ModelloColpi, padre, k, j + 1));
    }
    return r;
}

// Fits both grids to the two counters. Fixed plays are kept as far as they fit: going from 3 to 5
// plays keeps rows 1 to 3 and adds blank 4 and 5, going from 5 to 3 drops the last two. The shot
// tree is instead built again with blank plays. The closing Acquisisce(true) brings the method in
// line with the new rows.
void TFormGeneratoreMetodiSE::RicostruisciGiocate() {
    const bool prima = ChangeEnabled;
    ChangeEnabled = false;
    const int gpc = SpinGiocate->value(), colpi = SpinColpi->value();
    std::vector<TRigaGiocata> fisse = RigheFisse();
    fisse.resize(size_t(std::min<int>(gpc, int(fisse.size()))));
    for (int i = int(fisse.size()) + 1; i <= gpc; ++i) {
        TRigaGiocata r;
        r.NumGiocata = i;
        fisse.push_back(r);
    }
    ModelloFisse->removeRows(0, ModelloFisse->rowCount());
    ImpostaRighe(ModelloFisse, nullptr, fisse);
    ModelloColpi->removeRows(0, ModelloColpi->rowCount());
    for (int j = 1; j <= colpi; ++j) {
        auto* padre = Voce(QStringLiteral("Colpo %1").arg(j));
        std::vector<TRigaGiocata> righe;
        for (int k = 1; k <= gpc; ++k) {
            TRigaGiocata r;
            r.RecID = j * gpc + k;
            r.Colpo = j;
            r.NumGiocata = k;
            righe.push_back(r);
        }
        ImpostaRighe(ModelloColpi, padre, righe);
        QList<QStandardItem*> riga{padre};
        // The rest of the heading row gets read-only items, because a QStandardItemModel treats a
        // missing item as an editable cell.
        for (int c = 1; c < NumeroColonne; ++c) riga << Voce(QString());
        ModelloColpi->appendRow(riga);
    }
    GrigliaColpi->expandAll();
    ChangeEnabled = prima;
    Acquisisce(true);
}

// Aggiorna sets both counters with ChangeEnabled false. Without this test it would start a
// rebuild, whose Acquisisce would write half-loaded controls back over the method being shown.
void TFormGeneratoreMetodiSE::CambioGiocate() {
    if (!ChangeEnabled) return;
    RicostruisciGiocate();
    Modificato();
}

// Tidies the edited cell and refreshes what depends on it. setText raises itemChanged again, so
// inCella_ stops the method from re-entering itself. A change of the check box passes through too
// and only sets MetodoModificato.
void TFormGeneratoreMetodiSE::CellaCambiata(QStandardItem* it) {
    if (inCella_ || !ChangeEnabled || !it) return;
    inCella_ = true;
    QStandardItemModel* m = it->model();
    const QModelIndex i = it->index();
    auto cella = [&](int c) { return m->itemFromIndex(i.siblingAtColumn(c)); };
    if (i.column() == cNumeri) it->setText(NormalizzaPosizioni(it->text()));
    if (i.column() == cPunteggi) it->setText(NormalizzaPunteggio(it->text()));
    if ((i.column() == cNumeri || i.column() == cGaranzia) && cella(cGaranzia) && cella(cNumeri) && cella(cComb) &&
        cella(cGaranzia)->text().compare(QLatin1String("Integrale"), Qt::CaseInsensitive) == 0) {
        // One flag for each of the 180 positions. The count of those set to 1 is what the text is
        // worked out from: with six positions chosen, TestoCombinazioniIntegrale receives 6. With
        // a guarantee other than Integrale the typed text stays.
        std::array<uint8_t, 180> n{};
        LeggiPosizioni(cella(cNumeri)->text(), n);
        cella(cComb)->setText(TestoCombinazioniIntegrale(int(std::count(n.begin(), n.end(), uint8_t(1)))));
    }
    inCella_ = false;
    MetodoModificato = true;
}

// Copies the whole form into the method. Models count from 0 and the method's arrays from 1, hence
// the i - 1. With Silent false and mode 0 it also checks the length of the forecasts; this comes
// after the copying, so a false result means that the user was warned, not that the method was
// left untouched.
bool TFormGeneratoreMetodiSE::Acquisisce(bool Silent) {
    TMetodo& m = M();
    m.ScriptPersonale = MemoScript->Linee();
    m.TipoPronostico = ModalitaUtilizzo->currentIndex();
    for (int i = 1; i <= 90; ++i) {
        m.EspressioniSemplici[size_t(i)] = ModelloNumeri->item(i - 1, 1)->text().trimmed().left(255);
        // Entry i describes Y(i + 90): i = 2 reads rows 3, 4 and 5, labelled Y92.
        TEspressioneCondizionata& e = m.EspressioniCondizionate[size_t(i)];
        e.Condizione = ModelloCondizionati->item(3 * (i - 1), 1)->text().trimmed().left(255);
        e.EspressioneVera = ModelloCondizionati->item(3 * (i - 1) + 1, 1)->text().trimmed().left(255);
        e.EspressioneFalsa = ModelloCondizionati->item(3 * (i - 1) + 2, 1)->text().trimmed().left(255);
    }
    for (int i = 1; i <= 50; ++i) {
        const QString t = ModelloCondizioni->item(i - 1, 1)->text();
        // A condition made only of blanks is stored as empty; otherwise its outer spaces are kept,
        // unlike those of the expressions above.
        m.Condizioni[size_t(i)] = t.trimmed().isEmpty() ? QString() : t.left(255);
    }
    m.AnnullaConDoppPro = RadioDoppPro->isChecked();
    m.AnnullaConDoppGiocata = RadioDoppGiocata->isChecked();
    m.AnnullaConPronosticiMultipli = CheckPronosticiMultipli->isChecked();
    m.AnnullaPronostico = CheckAnnullaPronostico->isChecked();
    m.AnnullaEntro = SpinAnnullaEntro->value();
    m.UtilizzaCondizioni = RadioCondizioni->isChecked();
    m.TipoCondizioni = RadioAlmenoUna->isChecked() ? 1 : 0;
    m.Ricerca.DataIniziale = IndiceDataScelta(*DataIniziale);
    m.Ricerca.DataFinale = IndiceDataScelta(*DataFinale);
    for (int n = 1; n <= 15; ++n) m.Ricerca.EstrazioniNelMese[size_t(n)] = CheckMese[n]->isChecked();
    for (int g = 1; g <= 7; ++g) m.Ricerca.UsaGiorniDellaSettimana[size_t(g)] = CheckGiorni[g]->isChecked();
    m.Gioco.NumeroDiColpi = SpinColpi->value();
    m.Gioco.GiocatePerColpo = SpinGiocate->value();
    m.Gioco.PuntataSingola = RadioStessa->isChecked();
    m.AnnullaTutteLeGiocate = CheckAnnullaTutte->isChecked();
    m.RicreaGiocate();
    const std::vector<TRigaGiocata> fisse = RigheFisse(), colpi = RigheColpi();
    size_t da = 0;
    m.Gioco.Giocate[0]->Aquisisce(fisse, da, m.Gioco.GiocatePerColpo);
    da = 0;
    for (size_t j = 1; j < m.Gioco.Giocate.size(); ++j) m.Gioco.Giocate[j]->Aquisisce(colpi, da, m.Gioco.GiocatePerColpo);
    if (!Silent && m.TipoPronostico == 0) {
        auto corta = [](const TGiocateColpo& gc) {
            const int n = gc.QuantitaDiNumeriGiocata(1);
            // Zero numbers are let through, so an empty first play raises no warning; 1 to 5 are
            // too few, and 6 or more pass. Only play 1 is looked at, either in the fixed plays or
            // shot by shot until a short one is found.
            return n >= 1 && n < 6;
        };
        bool errore = m.Gioco.PuntataSingola && corta(*m.Gioco.Giocate[0]);
        for (size_t j = 1; !m.Gioco.PuntataSingola && !errore && j < m.Gioco.Giocate.size(); ++j)
            errore = corta(*m.Gioco.Giocate[j]);
        if (errore) {
            Pagine->setCurrentIndex(pgGiocate);
            MostraMessaggio(QStringLiteral("E' neseccario iserire un pronostico di almeno sei numeri."), mtAttenzione, mbOK);
            return false;
        }
    }
    return true;
}

// The reverse of Acquisisce: it overwrites the controls, so edits that were not acquired are lost.
// It ends with ChangeEnabled true, whatever it was before. MetodoModificato is left alone, and
// callers that need to change it do so afterwards.
void TFormGeneratoreMetodiSE::Aggiorna() {
    ChangeEnabled = false;
    const TMetodo& m = M();
    MemoScript->ImpostaLinee(m.ScriptPersonale);
    RadioDoppPro->setChecked(m.AnnullaConDoppPro);
    RadioDoppGiocata->setChecked(!m.AnnullaConDoppPro && m.AnnullaConDoppGiocata);
    RadioMaiAnnullare->setChecked(!m.AnnullaConDoppPro && !m.AnnullaConDoppGiocata);
    CheckPronosticiMultipli->setChecked(m.AnnullaConPronosticiMultipli);
    CheckAnnullaPronostico->setChecked(m.AnnullaPronostico);
    SpinAnnullaEntro->setValue(std::clamp(m.AnnullaEntro, 1, 300));
    RadioCondizioni->setChecked(m.UtilizzaCondizioni);
    RadioSempre->setChecked(!m.UtilizzaCondizioni);
    RadioAlmenoUna->setChecked(m.TipoCondizioni == 1);
    RadioTutte->setChecked(m.TipoCondizioni != 1);
    for (int i = 1; i <= 50; ++i) ModelloCondizioni->item(i - 1, 1)->setText(m.Condizioni[size_t(i)]);
    ScegliIndiceData(*DataFinale, m.Ricerca.DataFinale);
    ScegliIndiceData(*DataIniziale, m.Ricerca.DataIniziale);
    for (int n = 1; n <= 15; ++n) CheckMese[n]->setChecked(m.Ricerca.EstrazioniNelMese[size_t(n)]);
    for (int g = 1; g <= 7; ++g) CheckGiorni[g]->setChecked(m.Ricerca.UsaGiorniDellaSettimana[size_t(g)]);
    for (int i = 1; i <= 90; ++i) {
        ModelloNumeri->item(i - 1, 1)->setText(m.EspressioniSemplici[size_t(i)]);
        const TEspressioneCondizionata& e = m.EspressioniCondizionate[size_t(i)];
        ModelloCondizionati->item(3 * (i - 1), 1)->setText(e.Condizione);
        ModelloCondizionati->item(3 * (i - 1) + 1, 1)->setText(e.EspressioneVera);
        ModelloCondizionati->item(3 * (i - 1) + 2, 1)->setText(e.EspressioneFalsa);
    }
    // A value outside the list would leave the combo box with no selection, index -1, which
    // Acquisisce would then store; 5 is therefore shown as 2, and -1 as 0.
    ModalitaUtilizzo->setCurrentIndex(std::clamp(m.TipoPronostico, 0, 2));
    SpinColpi->setValue(m.Gioco.NumeroDiColpi);
    SpinGiocate->setValue(m.Gioco.GiocatePerColpo);
    RadioStessa->setChecked(m.Gioco.PuntataSingola);
    RadioDiverse->setChecked(!m.Gioco.PuntataSingola);
    CheckAnnullaTutte->setChecked(m.AnnullaTutteLeGiocate);
    const int gpc = m.Gioco.GiocatePerColpo;
    ModelloFisse->removeRows(0, ModelloFisse->rowCount());
    std::vector<TRigaGiocata> righe;
    m.Gioco.Giocate[0]->Imposta(righe, gpc, 0);
    ImpostaRighe(ModelloFisse, nullptr, righe);
    ModelloColpi->removeRows(0, ModelloColpi->rowCount());
    // Shots start at entry 1, as entry 0 has just gone to the flat grid. righe is emptied on each
    // turn so that a node gets the plays of its own shot only.
    for (size_t j = 1; j < m.Gioco.Giocate.size(); ++j) {
        righe.clear();
        m.Gioco.Giocate[j]->Imposta(righe, gpc, int(j));
        auto* padre = Voce(QStringLiteral("Colpo %1").arg(j));
        ImpostaRighe(ModelloColpi, padre, righe);
        QList<QStandardItem*> riga{padre};
        for (int c = 1; c < NumeroColonne; ++c) riga << Voce(QString());
        ModelloColpi->appendRow(riga);
    }
    GrigliaColpi->expandAll();
    MostraColonneGiocate();
    AbilitaGriglie();
    ChangeEnabled = true;
}

void TFormGeneratoreMetodiSE::AggiornaTitolo() {
    setWindowTitle(QStringLiteral("Generatore di Metodi - ") + QFileInfo(NomeFileMetodo).fileName());
}

// Reloads the form when the program shows the dialog, as the method may have changed meanwhile. A
// spontaneous event comes from the window system, for example when a minimised window is restored;
// reloading then would throw away edits not yet acquired.
void TFormGeneratoreMetodiSE::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) {
        AbilitaGriglie();
        Aggiorna();
        AggiornaTitolo();
    }
    QDialog::showEvent(e);
}

void TFormGeneratoreMetodiSE::ChiusuraAcquisita() {
    if (chiuso_) return;
    chiuso_ = true;
    Acquisisce(true);
}

// QDialog turns the window's close button and Esc into reject, which calls done. During a
// computation the request only asks for cancellation and the dialog stays open, because Elabora is
// still on the stack and goes on using this form when ElaboraMetodo returns. Otherwise the form's
// contents are acquired before closing.
void TFormGeneratoreMetodiSE::done(int r) {
    if (inCorso_) {
        annullato_ = true;
        return;
    }
    ChiusuraAcquisita();
    QDialog::done(r);
}

void TFormGeneratoreMetodiSE::MostraPagina(TPaginaMetodo pagina) {
    Pagine->setCurrentIndex(pagina == TPaginaMetodo::Personalizzazioni ? pgPersonalizzazioni : pgPronostico);
    if (pagina == TPaginaMetodo::Normali) PagineNumeri->setCurrentIndex(0);
    if (pagina == TPaginaMetodo::Condizionate) PagineNumeri->setCurrentIndex(1);
    if (pagina == TPaginaMetodo::Personalizzazioni) MemoScript->setFocus();
}

// ---- progress ----

void TFormGeneratoreMetodiSE::Inizializza(int massimo) { Gauge->setRange(0, std::max(1, massimo)); }

// A progress step, not to be confused with Aggiorna() without arguments, which reloads the form.
// Besides moving the bar it gives pending events a chance to run, including a click on Annulla.
void TFormGeneratoreMetodiSE::Aggiorna(int valore) {
    Gauge->setValue(valore);
    ElaboraEventi();
}

void TFormGeneratoreMetodiSE::ImpostaStato(const QString& testo) {
    Gauge->setFormat(testo.isEmpty() ? QStringLiteral("%p%") : testo + QStringLiteral("  %p%"));
}

// Runs the event queue at most about once every 40 ms, so that frequent progress calls do not slow
// the computation. Elabora invalidates the timer beforehand, so the first call gets through at
// once. User actions can arrive from inside here, which is why Elabora disables the other
// controls.
void TFormGeneratoreMetodiSE::ElaboraEventi() {
    if (pompa_.isValid() && pompa_.elapsed() < 40) return;
    pompa_.start();
    QApplication::processEvents();
}

// ---- commands ----

bool TFormGeneratoreMetodiSE::ChiediFile(bool salva, const QString& estensione, const QString& titolo, QString& nome) {
    return salva ? DialogoSalvaFile(estensione, CartellaMetodi(), titolo, nome)
                 : DialogoApriFile(estensione, CartellaMetodi(), titolo, nome);
}

// Computes the method from the form's present contents. The inCorso_ test guards against a second
// start from events handled during the computation, and a forecast that is too short stops it
// before the controls are locked.
void TFormGeneratoreMetodiSE::Elabora() {
    if (inCorso_ || !Acquisisce(false)) return;
    annullato_ = false;
    inCorso_ = true;
    // The tab widget is locked along with the buttons: events are still handled during the
    // computation, and an edit, a load or Nuovo could change or delete the method being computed.
    const QList<QWidget*> bloccati{Pagine, ElaboraBtn, SalvaBtn, SalvaComeBtn, CaricaBtn, NuovoBtn, StampaBtn, ChiudiBtn};
    for (QWidget* w : bloccati) w->setEnabled(false);
    AnnullaBtn->setEnabled(true);
    Gauge->setValue(0);
    Gauge->setFormat(QStringLiteral("%p%"));
    pompa_.invalidate();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = M().ElaboraMetodo();
    QApplication::restoreOverrideCursor();
    for (QWidget* w : bloccati) w->setEnabled(true);
    AnnullaBtn->setEnabled(false);
    inCorso_ = false;
    if (M().Annullato) {
        MostraMessaggio(QStringLiteral("Elaborazione annullata: i report mostrano ancora i risultati precedenti."),
                        mtInformazione, mbOK);
        return;
    }
    if (!ok) return;
    CaricaDatiReport();
    // The forecasts page is filled only here, while the other two are also rebuilt when their page
    // is shown.
    CaricaDatiPronostici();
    CaricaDatiAnalisi();
    if (Pagine->currentIndex() != pgReport && Pagine->currentIndex() != pgAnalisi) Pagine->setCurrentIndex(pgAnalisi);
}

// Asks for a file when ConNome is true or the method is still unnamed, which takes both the flag
// and the file name SenzaNome.Mse, in whatever letter case. Returns false if the user gives up or
// the writing fails. MetodoModificato is cleared only after a successful write, so that a failed
// one still leads to the question before the next load.
bool TFormGeneratoreMetodiSE::SalvaMetodo(bool ConNome) {
    Acquisisce(false);
    if (ConNome || (MetodoSenzaNome && QFileInfo(NomeFileMetodo).fileName().toUpper() == QLatin1String("SENZANOME.MSE"))) {
        QString nome;
        if (!ChiediFile(true, QStringLiteral("Mse"), QStringLiteral("Salva il metodo"), nome)) return false;
        NomeFileMetodo = nome;
        MetodoSenzaNome = false;
    }
    if (M().Salva(NomeFileMetodo)) {
        AggiornaTitolo();
        MetodoModificato = false;
        return true;
    }
    MostraMessaggio(QString::fromLatin1(MessaggioScritturaMetodo), mtErrore, mbOK);
    return false;
}

// Returns true when the caller may go on and replace the method: nothing was changed, or the user
// answered yes or no. Only Annulla returns false, and with CanAnnull false the box has no such
// button.
bool TFormGeneratoreMetodiSE::ConfermaMetodo(bool CanAnnull) {
    if (!MetodoModificato) return true;
    const int r = MostraMessaggio(QString::fromUtf8("Il metodo non è stato salvato. Vuoi salvarlo ? "), mtConferma,
                                  CanAnnull ? mbSiNoAnnulla : mbSiNo);
    if (r == mrSi) SalvaMetodo(true);
    return r != mrAnnulla;
}

void TFormGeneratoreMetodiSE::Carica() {
    if (!ConfermaMetodo(true)) return;
    QString nome;
    if (!ChiediFile(false, QStringLiteral("Mse"), QStringLiteral("Carica il meotodo"), nome)) return;
    // The name is taken over only after the load has succeeded, so a failed one keeps the old
    // title and the old file for the next save.
    if (!M().Carica(nome)) {
        MostraMessaggio(QString::fromLatin1(MessaggioCaricamentoMetodo), mtErrore, mbOK);
        return;
    }
    NomeFileMetodo = nome;
    Aggiorna();
    Pagine->setCurrentIndex(pgEstrazioni);
    AggiornaTitolo();
    MetodoModificato = false;
}

void TFormGeneratoreMetodiSE::Nuovo() {
    if (!ConfermaMetodo(true)) return;
    TMetodo* vecchio = MetodoCorrente;
    // The new method takes the old one's place before the old is deleted, so MetodoCorrente is at
    // no time left pointing at freed memory. The old FormGM is cleared first, so the object being
    // deleted no longer refers to the form.
    MetodoCorrente = new TMetodo();
    vecchio->FormGM = nullptr;
    delete vecchio;
    MetodoCorrente->FormGM = this;
    NomeFileMetodo = QStringLiteral("SenzaNome.Mse");
    MetodoSenzaNome = true;
    // The order matters: Aggiorna sets the counters from the new method, and RicostruisciGiocate
    // then builds rows from those counters and acquires them.
    Aggiorna();
    RicostruisciGiocate();
    AbilitaGriglie();
    Pagine->setCurrentIndex(pgEstrazioni);
    AggiornaTitolo();
    MetodoModificato = false;
}

void TFormGeneratoreMetodiSE::CaricaScript() {
    QString nome;
    if (!ChiediFile(false, QStringLiteral("vbs"), QStringLiteral("Carica lo script"), nome)) return;
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly)) {
        MostraMessaggio(QStringLiteral("Impossibile caricare lo script"), mtErrore, mbOK);
        return;
    }
    QString testo = DaAnsi(f.readAll());
    // The editor works with single line feeds, and EsportaScript puts the pairs back. setPlainText
    // fires textChanged, which marks the method as modified, since the script is part of it.
    testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    MemoScript->setPlainText(testo);
}

void TFormGeneratoreMetodiSE::EsportaScript() {
    QString nome;
    if (!ChiediFile(true, QStringLiteral("vbs"), QStringLiteral("Salva lo script"), nome)) return;
    // Lines are joined with CR LF and the last one is closed too: A and B become A, CR LF, B, CR
    // LF.
    const QByteArray dati = InAnsi(MemoScript->Linee().join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
    if (!SalvaFileDati(nome, dati)) MostraMessaggio(QStringLiteral("Impossibile salvare lo script"), mtErrore, mbOK);
}

void TFormGeneratoreMetodiSE::CopiaPrimoSuTutti() {
    if (MostraMessaggio(QStringLiteral("Vuoi copiare il contenuto della prima giocata su tutte le altre ? "), mtConferma,
                        mbSiNo) != mrSi)
        return;
    // The copy is made in the method and not in the grids, hence the three steps: take in the
    // edits, copy, show the result. Without the first, Aggiorna would bring back older contents.
    // It also mutes the signals, so MetodoModificato is set by hand.
    Acquisisce(true);
    M().CopiaGiocateSuTutte();
    Aggiorna();
    MetodoModificato = true;
}

void TFormGeneratoreMetodiSE::StampaMetodo() {
    Acquisisce(true);
    MostraReport();
}

void TFormGeneratoreMetodiSE::MostraReport() {
    QPrinter& stampante = StampanteSelezionata();
    if (!ConfermaStampa(stampante, this)) return;
    AnteprimaReportMetodo(M(), DataIniziale->currentText(), DataFinale->currentText(), IndiceDataScelta(*DataFinale),
                          &stampante, this);
}

// ---- reports ----

void TFormGeneratoreMetodiSE::CaricaDatiReport() {
    // Rebuilds the flat report and the table of counts from the stored results, then has
    // RaggruppaReport build the tree. Override cursors stack, so there must be no return between
    // this line and the restore at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TMetodo& m = M();
    const bool tipo0 = m.TipoPronostico == 0;
    const QString numeri = tipo0 ? QStringLiteral("Numeri Vinc.") : QStringLiteral("Numeri Trov.");
    const QString categoria = tipo0 ? QStringLiteral("Cat. Vinc.") : QStringLiteral("Punti");
    ModelloReportPiatto->clear();
    ModelloReportPiatto->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Giocata"), numeri, categoria,
                                                    QStringLiteral("Esito"), QStringLiteral("DataPronostico")});
    RaggruppaPer->setItemText(2, numeri);
    RaggruppaPer->setItemText(3, categoria);
    QHash<int, const TEstrazioneVincente*> vincenti;
    // Finds a result by its draw index. The pointers go into EstrazioniVincenti, which must not
    // change while this method runs. If two entries had the same Numero, the later one would be
    // kept.
    for (const TEstrazioneVincente& ev : m.EstrazioniVincenti) vincenti.insert(ev.Numero, &ev);
    const TArchivio* a = ArchivioEstrazioni;
    const int n = a ? a->Count() : 0;
    std::array<int, 8> conteggi{};
    auto data = [a](int d) {
        const QDate x = a->Estrazioni[size_t(d)].Data;
        return x.isValid() ? x.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    // The starting index is left out and the final one included, both held within the archive.
    // With DataIniziale 9, DataFinale 12 and 12 draws, d runs over 10 and 11; with DataIniziale -1
    // it starts from 0. Without an archive n is 0 and nothing runs, so data() does not follow a
    // null pointer.
    for (int d = std::max(0, m.Ricerca.DataIniziale + 1); d <= std::min(n - 1, m.Ricerca.DataFinale); ++d) {
        if (size_t(d) >= m.EstrazioniGiocate.size() || !m.EstrazioniGiocate[size_t(d)]) continue;
        const TEstrazioneVincente* ev = vincenti.value(d);
        if (!ev) {
            // A draw in play without wins gets a row marked Nessuno, unless only winning draws are
            // wanted. The counts below are the same either way.
            if (!CheckSoloVincenti->isChecked())
                ModelloReportPiatto->appendRow({Voce(data(d)), Voce(QString()), Voce(QString()), Voce(QString()),
                                                Voce(QStringLiteral("Nessuno")), Voce(QString())});
            continue;
        }
        for (const TVincita& v : ev->Vincite) {
            QString vinti;
            for (uint8_t x : v.NumeriVincenti)
                if (x) vinti += QString::number(x) + QLatin1Char(' ');
            QString cat = QString::number(v.CategoriaDiVincita);
            if (tipo0) NomeCategoria(v.CategoriaDiVincita, cat);
            // The leading space gives one- and two-digit shots the same number of characters: " 7º
            // colpo" and "12º colpo".
            const QString esito = (v.Colpo < 10 ? QStringLiteral(" ") : QString()) + QString::number(v.Colpo) +
                                  QString::fromUtf8("º colpo");
            ModelloReportPiatto->appendRow({Voce(data(d)), Voce(QString::number(v.Giocata)), Voce(vinti), Voce(cat),
                                            Voce(esito), Voce(v.DataPronostico.toString(QStringLiteral("dd/MM/yyyy")))});
            // conteggi has slots 0 to 7; a higher category is still listed above, but counting it
            // would write past the array. NumeroVincite is added instead of 1, as one row may
            // stand for several wins.
            if (v.CategoriaDiVincita <= 7) conteggi[v.CategoriaDiVincita] += v.NumeroVincite;
        }
    }
    ModelloPunteggi->clear();
    ModelloPunteggi->setHorizontalHeaderLabels({categoria, QStringLiteral("Vincite")});
    if (tipo0) {
        for (int c = 3; c <= 7; ++c) {
            QString nome;
            NomeCategoria(c, nome);
            ModelloPunteggi->appendRow({Voce(nome), Voce(QString::number(conteggi[size_t(c)]))});
        }
    } else {
        for (int c = 0; c <= 6; ++c)
            ModelloPunteggi->appendRow({Voce(QString::number(c)), Voce(QString::number(conteggi[size_t(c)]))});
    }
    RaggruppaReport();
    QApplication::restoreOverrideCursor();
}

// Builds the tree from the flat table without going back to the method, so a change of grouping
// only rearranges the same rows, and the flat model has to be filled first. When grouping is on, a
// top node holds just the shared value, and the complete rows are its children, grouping column
// included.
void TFormGeneratoreMetodiSE::RaggruppaReport() {
    ModelloReport->clear();
    QStringList h;
    for (int c = 0; c < ModelloReportPiatto->columnCount(); ++c)
        h << ModelloReportPiatto->horizontalHeaderItem(c)->text();
    ModelloReport->setHorizontalHeaderLabels(h);
    const int colonna = RaggruppaPer->currentIndex();  // 6: "Nessuno"
    // A QStandardItem belongs to one model only, so the rows are copied as new items.
    auto copia = [this](int r) {
        QList<QStandardItem*> riga;
        for (int c = 0; c < ModelloReportPiatto->columnCount(); ++c) riga << Voce(ModelloReportPiatto->item(r, c)->text());
        return riga;
    };
    QHash<QString, QStandardItem*> gruppi;
    for (int r = 0; r < ModelloReportPiatto->rowCount(); ++r) {
        if (colonna < 0 || colonna >= 6) {
            ModelloReport->appendRow(copia(r));
            continue;
        }
        const QString valore = ModelloReportPiatto->item(r, colonna)->text();
        // operator[] adds a null entry for a value not yet seen, and the reference lets the new
        // node be stored in place. Groups thus appear in the order of their first row: wins on
        // days A, B and A give node A with two children, then B with one.
        QStandardItem*& g = gruppi[valore];
        if (!g) {
            g = Voce(valore);
            ModelloReport->appendRow(g);
        }
        g->appendRow(copia(r));
    }
    if (CheckDatiEspansi->isChecked())
        GrigliaReport->expandAll();
    else
        GrigliaReport->collapseAll();
    GrigliaReport->header()->resizeSection(0, 150);
}

void TFormGeneratoreMetodiSE::CaricaDatiPronostici() {
    const TMetodo& m = M();
    ModelloPronostici->removeRows(0, ModelloPronostici->rowCount());
    const int gpc = std::clamp(m.Gioco.GiocatePerColpo, 1, 20);
    // With the same stakes at each shot, or when there are no shots, the plays come from entry 0;
    // otherwise the plays of shot 1 decide which numbers are shown.
    const TGiocateColpo& gc = *m.Gioco.Giocate[m.Gioco.PuntataSingola || m.Gioco.Giocate.size() < 2 ? 0 : 1];
    const TArchivio* a = ArchivioEstrazioni;
    for (const TPronosticoGiocato& p : m.PronosticiGiocati) {
        QList<QStandardItem*> riga;
        const bool valida = a && p.Estrazione >= 0 && p.Estrazione < a->Count();
        riga << Voce(valida ? a->Estrazioni[size_t(p.Estrazione)].Data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        // A row gets twenty cells whatever the plays in use; those beyond gpc stay empty, and
        // their columns are hidden below. Positions count from 1 in Pronostico but from 0 in
        // Numeri, so position 1 is Numeri[0] and Pronostico[1].
        for (int g = 1; g <= 20; ++g) {
            QString t;
            if (g <= gpc)
                for (size_t pos = 1; pos <= 180; ++pos)
                    if (gc.Giocata(g).Numeri[pos - 1]) t += QLatin1Char(' ') + QString::number(p.Pronostico[pos]);
            riga << Voce(t);
        }
        ModelloPronostici->appendRow(riga);
    }
    for (int g = 1; g <= 20; ++g) GrigliaPronostici->setColumnHidden(g, g > gpc);
    AdattaColonne(GrigliaPronostici);
}

void TFormGeneratoreMetodiSE::CaricaDatiAnalisi() {
    const TMetodo& m = M();
    const bool tipo0 = m.TipoPronostico == 0;
    const int gpc = std::clamp(m.Gioco.GiocatePerColpo, 1, 20);
    ModelloAnalisiColpi->clear();
    QStringList h{QStringLiteral("Colpo")};
    for (int g = 1; g <= 20; ++g) h << QStringLiteral("Giocata %1 Uscite").arg(g) << QStringLiteral("Giocata %1 Vincita").arg(g);
    ModelloAnalisiColpi->setHorizontalHeaderLabels(h);
    for (int c = 1; c <= m.Gioco.NumeroDiColpi; ++c) {
        std::array<TRisColpo, 21> r;
        m.AnalisiColpo(c, r);
        QList<QStandardItem*> riga{Voce(QString::number(c))};
        for (int g = 1; g <= 20; ++g)
            riga << Voce(QString::number(r[size_t(g)].Uscite)) << Voce(FormattaImporto(r[size_t(g)].Vincita));
        ModelloAnalisiColpi->appendRow(riga);
    }
    for (int g = 1; g <= 20; ++g) {
        // Play g has its hits in column 2g - 1 and its winnings in column 2g: g = 3 uses 5 and 6.
        // Winnings are shown only in mode 0.
        GrigliaAnalisiColpi->setColumnHidden(2 * g - 1, g > gpc);
        GrigliaAnalisiColpi->setColumnHidden(2 * g, g > gpc || !tipo0);
    }
    ModelloRendimenti->clear();
    ModelloRendimenti->setHorizontalHeaderLabels({QStringLiteral("Giocata"), QStringLiteral("Capitale Investito"),
                                                  QStringLiteral("Vincite"), QStringLiteral("Utile netto"),
                                                  QStringLiteral("Rendimento %")});
    // The extra turn asks for play 0, which stands for the total: with gpc = 3 the rows are 1, 2,
    // 3 and Totale.
    for (int g = 1; g <= gpc + 1; ++g) {
        const int quale = g <= gpc ? g : 0;
        double cap, utile, vincita;
        int rend;
        m.AnalisiGiocata(quale, cap, rend, utile, vincita);
        ModelloRendimenti->appendRow({Voce(quale ? QString::number(g) : QStringLiteral("Totale")),
                                      Voce(FormattaImporto(cap)), Voce(FormattaImporto(vincita)),
                                      Voce(FormattaImporto(utile)), Voce(QString::number(rend))});
    }
    PannelloRendimenti->setVisible(tipo0);
    GrigliaAnalisiColpi->setMinimumHeight(tipo0 ? 195 : 315);

    const TCasi& c = m.Casi;
    auto perc = [&](int x) {
        // There is no percentage when nothing was examined, which avoids a division by zero. 100.0
        // forces a floating-point division: 1 case of 8 gives 12.5, not 12.
        return c.Esaminati >= 1 ? QStringLiteral("  (") + Percento(100.0 * x / c.Esaminati) + QStringLiteral("%)") : QString();
    };
    // What remains after the other outcomes: of 100 cases, 30 positive, 5 waiting, 4 annulled for
    // recent numbers and 6 for duplicates leave 55 negative.
    const int negativi = c.Esaminati - c.Positivi - c.InAttesa - m.PronosticiAnnullati - m.DoppioniPronostico;
    QString colpi = (tipo0 ? QStringLiteral(" Colpi Cons. senza Vincite : ") : QStringLiteral(" Colpi Cons. senza Uscite: ")) +
                    QString::number(m.RitardiVincite.Min) + QStringLiteral(" (Min) ") +
                    QString::number(m.RitardiVincite.Max) + QStringLiteral(" (Max) ");
    // The average is left out when no shot was played, as there is nothing to divide by; delays
    // adding up to 25 over 10 shots give 2.5.
    if (m.ColpiGiocati > 0)
        colpi += Percento(double(m.RitardiVincite.SommaRitardi) / m.ColpiGiocati) + QStringLiteral(" (Med)");
    const QString testi[5][2] = {
        {QStringLiteral(" Casi Esaminati : %1").arg(c.Esaminati), QStringLiteral(" Casi Positivi : %1").arg(c.Positivi) + perc(c.Positivi)},
        {QStringLiteral(" Casi Negativi : %1").arg(negativi) + perc(negativi), QStringLiteral(" Casi in Attesa : %1").arg(c.InAttesa)},
        {QStringLiteral(" Metodi Annullati con Doppioni nel Pronostico : %1").arg(m.DoppioniPronostico),
         QStringLiteral(" Giocate con Doppioni Annullate : %1").arg(m.DoppioniGiocate)},
        {QStringLiteral(" Metodi Annullati con Numeri Usciti di Recente : %1").arg(m.PronosticiAnnullati),
         QStringLiteral(" Metodi Annullati con Pronostici Multipli : %1").arg(m.PronosticiMultipliAnnullati)},
        {tipo0 ? QString::fromUtf8(" Massimo Capitale Scoperto : € ") + FormattaImporto(m.MaxCapitaleScoperto) : QString(),
         colpi},
    };
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 2; ++k) ModelloRiepilogo->setItem(r, k, Voce(testi[r][k]));
    // The height is that of the rows plus the frame above and below, so it is worked out after the
    // rows have been filled.
    GrigliaRiepilogo->setFixedHeight(GrigliaRiepilogo->verticalHeader()->length() + 2 * GrigliaRiepilogo->frameWidth());
    // The shots' and the yields' headings and figures whole.
    AdattaColonne(GrigliaAnalisiColpi);
    AdattaColonne(GrigliaRendimenti);
}
