/*
 * Fills statistics tables from the draw archive, from a calculation handed in by the opener or
 * from the current system's columns, and lets hot or cold numbers be sent to the forecast. Each
 * list window names its columns in the constructor and loads its rows in showEvent before calling
 * the base class, so the grid appears already filled. Loading turns results into rows of QVariant,
 * gives them to Modello and then selects the first row. Highlighting, details and the forecast
 * dialog read values back by column index, so headers, row order and those indexes must change
 * together.
 */
#include "statistics/windows/FinestreListe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TAnalisiCombinazioniMultiple.h"
#include "core/TArchivio.h"
#include "core/TGestore90NumeriSuperStar.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/T_GestoreListaColonne.h"
#include "statistics/AnalisiCombinazione.h"
#include "statistics/RigheEventi.h"
#include "system/T_Sistema.h"

// ---------------------------------------------------------------------------

TFormAnalisiSuperStar::TFormAnalisiSuperStar(QWidget* parent)
    : TFormListaStatistica({"Numero", "Uscite", "Frequenza", "Rit. Att.", "Rit. Max", "IC", "RecId"}, parent) {
    setObjectName("TFormAnalisiSuperStar");
    setProperty("ContestoAiuto", 88);
    setWindowTitle(QStringLiteral("Analisi Statistica dei Numeri Super Star"));
    TitoloStampa = QStringLiteral("Statistiche sui numeri Super Star");
    BtnExcel->setText(QStringLiteral("Exporta in excel"));
    // Column 5 is IC in the order built by ValoriRiga. The model passes source rows, not grid
    // rows, so the test stays right after the user sorts.
    Modello->Evidenziata = [this](int r) { return ICEvidenziato(Modello->Riga(r)[5].toDouble()); };
}

void TFormAnalisiSuperStar::showEvent(QShowEvent* e) {
    CaricaDati();
    TFormListaStatistica::showEvent(e);
}

// Analyses the archive anew at each call. The analyser is local, so whatever the window needs
// later must be copied into the rows or into EstrazioniValide before it goes.
void TFormAnalisiSuperStar::CaricaDati() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TGestore90NumeriSuperStar g(ArchivioEstrazioni);
    g.AnalizzaArchivio();
    EstrazioniValide = g.GestoreEventi.NumeroDiEventi();
    std::vector<std::vector<QVariant>> dati;
    int recId = 0;
    // recId counts from 0 in the order RigheNumeri returns, and keeps that order readable in the
    // last column after a sort.
    for (const TRigaStatistica& r : RigheNumeri(g.GestoreEventi)) dati.push_back(ValoriRiga(r, recId++));
    Modello->ImpostaRighe(std::move(dati));
    // Has to follow ImpostaRighe: the model reset clears the grid's selection.
    SelezionaPrima();
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------

TFormCaldiFreddi::TFormCaldiFreddi(QWidget* parent)
    : TFormListaStatistica({"Numero", "Cicli Consecutivi", "Cicli Consecutivi Max"}, parent) {
    setObjectName("TFormCaldiFreddi");
    setProperty("ContestoAiuto", 89);
    setWindowTitle(QStringLiteral("Numeri Caldi e Freddi"));
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Numeri"), this));
    BtnCaldi = new QToolButton(this);
    BtnCaldi->setObjectName("BtnCaldi");
    BtnCaldi->setText(QStringLiteral("Caldi"));
    BtnFreddi = new QToolButton(this);
    BtnFreddi->setObjectName("BtnFreddi");
    BtnFreddi->setText(QStringLiteral("Freddi"));
    auto* gruppo = new QButtonGroup(this);
    for (QToolButton* b : {BtnCaldi, BtnFreddi}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        gruppo->addButton(b);
        riga->addWidget(b);
        // Uses clicked rather than toggled, so setChecked below starts no calculation; the first
        // one waits for showEvent.
        connect(b, &QToolButton::clicked, this, [this] { Aggiorna(); });
    }
    BtnCaldi->setChecked(true);
    riga->addStretch();
    // Index 0 puts the two choices above the grid, which the base class added first.
    Colonna->insertLayout(0, riga);
    BtnPronostico = new QPushButton(QStringLiteral("Esporta nel pronostico"), this);
    BtnPronostico->setObjectName("BtnPronostico");
    // The base row is print, Excel, stretch, close, so index 2 lands just before the stretch.
    // AggiungiDettagli below also inserts at 2, giving print, Excel, details, forecast, stretch,
    // close.
    Pulsanti->insertWidget(2, BtnPronostico);
    connect(BtnPronostico, &QPushButton::clicked, this, [this] {
        // The dialog lives on the stack for the length of the modal run and takes this window both
        // as parent and as the source of its rows.
        TFormInsCAldiFreddi d(this);
        EseguiModale(d);
    });
    AggiungiDettagli([this](int r) { ApriDettagliNumero(this, Modello->Riga(r)[0].toInt()); });
}

void TFormCaldiFreddi::showEvent(QShowEvent* e) {
    Aggiorna();
    TFormListaStatistica::showEvent(e);
}

// Recomputes and reloads for whichever button is down; reached from showEvent and from a click on
// either button. Without an archive nothing is computed and the rows already in GestoreRighe are
// shown again.
void TFormCaldiFreddi::Aggiorna() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool caldi = BtnCaldi->isChecked();
    if (ArchivioEstrazioni) GestoreRighe.Elabora(*ArchivioEstrazioni, caldi);
    // Set together with the data, because the print button reads TitoloStampa at the moment it is
    // clicked.
    TitoloStampa = caldi ? QStringLiteral("Statistiche sui numeri caldi") : QStringLiteral("Statistiche sui numeri freddi");
    std::vector<std::vector<QVariant>> dati;
    // Codice counts from 0, so code 0 becomes number 1 and code 89 becomes 90. Column 0 therefore
    // holds the real number, which the details and the forecast dialog read back.
    for (const TRiga& r : GestoreRighe.Righe)
        dati.push_back({r.Codice + 1, r.Evento.Uscite, r.Evento.MassimaAssenza});
    Modello->ImpostaRighe(std::move(dati));
    SelezionaPrima();
    QApplication::restoreOverrideCursor();
}

TFormInsCAldiFreddi::TFormInsCAldiFreddi(TFormCaldiFreddi* lista) : QDialog(lista), lista_(lista) {
    setObjectName("TFormInsCAldiFreddi");
    setWindowTitle(QStringLiteral("Inserisci i numeri nel pronostico"));
    auto* colonna = new QVBoxLayout(this);
    GruppoRighe = new TRigheDaEsportare(QStringLiteral("Numeri da inserire nel Pronostico"),
                                        QStringLiteral("Numeri selezionati"), QStringLiteral("Riga Iniziale"),
                                        QStringLiteral("Riga Finale"), this);
    colonna->addWidget(GruppoRighe);
    AggiungiPrecedenti = new QCheckBox(QStringLiteral("Aggiungi ai Precedenti"), this);
    colonna->addWidget(AggiungiPrecedenti);
    auto* pulsanti = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    pulsanti->addStretch();
    pulsanti->addWidget(BtnOk);
    pulsanti->addWidget(annulla);
    colonna->addLayout(pulsanti);
    connect(BtnOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormInsCAldiFreddi::showEvent(QShowEvent* e) {
    // Done at show time, since the choices offered depend on the list's selection and row count at
    // that moment.
    GruppoRighe->Prepara(*lista_);
    QDialog::showEvent(e);
}

// Builds the new forecast in a separate combination and then copies it over the old one. Without a
// current system it returns early and the dialog stays open.
void TFormInsCAldiFreddi::Ok() {
    if (!SistemaCorrente) return;
    TCombinazione s;
    // The combination starts without the old numbers, so leaving the box unticked replaces the
    // forecast instead of extending it.
    if (AggiungiPrecedenti->isChecked()) s.Copia(SistemaCorrente->Pronostico);
    // Righe gives source rows, which is what Modello->Riga expects; grid positions would pick the
    // wrong numbers after a sort.
    for (int r : GruppoRighe->Righe(*lista_)) s.AggiungiNumeri({uint8_t(lista_->Modello->Riga(r)[0].toInt())});
    SistemaCorrente->Pronostico.Copia(s);
    SistemaCorrente->Modificato = true;
    // Comes after the forecast and the modified flag are set, so the main window refreshes from
    // the new state.
    FinestraPrincipale().ImpostaTutto();
    accept();
    // A successful insertion closes the list window too, not just this dialog.
    lista_->accept();
}

// ---------------------------------------------------------------------------

TFormRitardidiPosizione::TFormRitardidiPosizione(QWidget* parent)
    : TFormListaStatistica({"Posizione", "Numero", "Rit. di Posizione", "Rit. Attuale"}, parent) {
    setObjectName("TFormRitardidiPosizione");
    setProperty("ContestoAiuto", 108);
    setWindowTitle(QStringLiteral("Ritardi di Posizione"));
    TitoloStampa = QStringLiteral("Ritardi di posizione");
    // The number is in column 1 here, since column 0 is the position.
    AggiungiDettagli([this](int r) { ApriDettagliNumero(this, Modello->Riga(r)[1].toInt()); });
}

void TFormRitardidiPosizione::showEvent(QShowEvent* e) {
    if (ArchivioEstrazioni) GestoreRighe.Elabora(*ArchivioEstrazioni);
    std::vector<std::vector<QVariant>> dati;
    // In these rows Evento.Uscite carries the drawn number, not a count: it fills the "Numero"
    // column and is what the details open. Codice again counts from 0, so code 0 is position 1.
    for (const TRiga& r : GestoreRighe.Righe)
        dati.push_back({r.Codice + 1, r.Evento.Uscite, r.Evento.SettimaneDiAssenza, r.Evento.MassimaAssenza});
    Modello->ImpostaRighe(std::move(dati));
    SelezionaPrima();
    TFormListaStatistica::showEvent(e);
}

// ---------------------------------------------------------------------------

namespace {
// "Sestina Vincente": the six numbers in six slots, the row's own number in
// blue, companions come out again in black, those still awaited in red.
class TDelegatoSestina : public QStyledItemDelegate {
public:
    // The window is both Qt parent and data source, so the delegate cannot outlive the records it
    // reads.
    TDelegatoSestina(TFormRitardoPrimoLivello* f) : QStyledItemDelegate(f), f_(f) {}
    // Paints from the window's RPL records, not from the cell's text. The number in column 1 finds
    // the record, which keeps the drawing right in whatever order the grid is sorted.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        const int numero = i.siblingAtColumn(1).data(Qt::UserRole).toInt();
        // The clamp keeps the index inside 0 to 90 even if the cell gives an unexpected value; a
        // missing one converts to 0.
        const TRecordPrimoLivello& r = f_->RPL[size_t(std::clamp(numero, 0, 90))];
        p->save();
        const bool sel = o.state & QStyle::State_Selected;
        p->fillRect(o.rect, sel ? QColor(0x00, 0x80, 0xFF) : QColor(Qt::white));
        QFont font = p->font();
        font.setPointSize(9);
        p->setFont(font);
        // In a cell 160 wide a slot is about 26.7, and the text starts a third of a slot in: the
        // third number (k = 2) begins near 53.3 + 8.9 = 62.2 from the left edge.
        const double slot = o.rect.width() / 6.0;
        // A negative EstrazioneIniziale means there is no six to show, so only the background is
        // painted.
        for (int k = 0; k < 6 && r.EstrazioneIniziale >= 0; ++k) {
            const int n = r.Sestina[size_t(k)];
            bool sfaldato = false;
            // Zero entries in Sfaldati are unused places and must not match.
            for (uint8_t s : r.Sfaldati) sfaldato = sfaldato || (s != 0 && s == n);
            // The row's own number is tested first, so it stays blue even if it is also among the
            // Sfaldati.
            p->setPen(n == numero ? QColor(Qt::blue) : sfaldato ? QColor(Qt::black) : QColor(Qt::red));
            const QRectF cella(o.rect.left() + slot * k + slot / 3, o.rect.top(), slot, o.rect.height());
            p->drawText(cella, Qt::AlignLeft | Qt::AlignVCenter, QString("%1").arg(n, 2));
        }
        p->restore();
    }

private:
    TFormRitardoPrimoLivello* f_;
};
}  // namespace

TFormRitardoPrimoLivello::TFormRitardoPrimoLivello(QWidget* parent)
    : TFormListaStatistica({"RecId", "Numero", "Rit. 1º Livello", "Rit. Attuale", "Sestina Vincente"}, parent) {
    setObjectName("TFormRitardoPrimoLivello");
    setProperty("ContestoAiuto", 109);
    setWindowTitle(QStringLiteral("Ritardo di primo livello"));
    TitoloStampa = QStringLiteral("Statistiche sui ritardi di primo livello");
    Griglia->setItemDelegateForColumn(4, new TDelegatoSestina(this));
    Griglia->setColumnWidth(4, 160);
    AggiungiDettagli([this](int r) { ApriDettagliNumero(this, Modello->Riga(r)[1].toInt()); });
}

void TFormRitardoPrimoLivello::Elabora() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // RPL is refilled in place. It must be ready before CaricaDati builds the rows and before the
    // delegate paints from it.
    if (ArchivioEstrazioni) ElaboraPrimoLivello(*ArchivioEstrazioni, RPL);
    QApplication::restoreOverrideCursor();
}

// Makes 90 rows whatever the archive holds, one for each number, with the number serving as RecId
// too.
void TFormRitardoPrimoLivello::CaricaDati() {
    std::vector<std::vector<QVariant>> dati;
    for (int n = 1; n <= 90; ++n) {
        const TRecordPrimoLivello& r = RPL[size_t(n)];
        QString sestina;
        // The delegate ignores this text, but it is the cell's value in the model and so what the
        // column sorts by. It stays empty when there is no six.
        if (r.EstrazioneIniziale >= 0) ColonnaATesto(r.Sestina, true, sestina);
        dati.push_back({n, n, r.RitardoPL, r.RitardoAttuale, sestina});
    }
    Modello->ImpostaRighe(std::move(dati));
    Griglia->setColumnWidth(4, 160);
    SelezionaPrima();
}

void TFormRitardoPrimoLivello::showEvent(QShowEvent* e) {
    Elabora();
    CaricaDati();
    TFormListaStatistica::showEvent(e);
}

// ---------------------------------------------------------------------------

TFormAnalCombMult::TFormAnalCombMult(QWidget* parent)
    : TFormListaStatistica({"Combinazione", "Uscite", "Frequenza", "Rit. Att.", "Rit. Max", "IC", "RecId"}, parent) {
    setObjectName("TFormAnalCombMult");
    setProperty("ContestoAiuto", 10);
    setWindowTitle(QStringLiteral("Analisi di Gruppi di Combinazioni"));
    TitoloStampa = QStringLiteral("Analisi di Gruppi di Combinazioni");
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Analisi per punti"), this));
    auto* gruppo = new QButtonGroup(this);
    // The level is not the position in Livelli: "5+1" is sixth in the row but has level 7, and "6"
    // comes after it with level 6. Code that needs a level must read the "Tag" property.
    const std::pair<const char*, int> livelli[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"5+1", 7}, {"6", 6}};
    for (auto [testo, livello] : livelli) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromLatin1(testo));
        b->setObjectName(QStringLiteral("BtnLivello") + QString::number(livello));
        b->setCheckable(true);
        b->setProperty("Tag", livello);
        gruppo->addButton(b);
        riga->addWidget(b);
        Livelli.push_back(b);
        connect(b, &QToolButton::clicked, this, [this, livello] {
            // Changing level only reads other counts from results already calculated; the
            // combinations are not scanned again.
            CurrentEvento = livello;
            CaricaDati();
        });
    }
    gruppo->setExclusive(true);
    // Index 2 is the "3" button, in step with CurrentEvento's initial 3. setChecked does not emit
    // clicked, so nothing is loaded yet.
    Livelli[2]->setChecked(true);
    riga->addStretch();
    Colonna->insertLayout(0, riga);
    Modello->Evidenziata = [this](int r) { return ICEvidenziato(Modello->Riga(r)[5].toDouble()); };
}

void TFormAnalCombMult::showEvent(QShowEvent* e) {
    // Takes the level from the button that is down, so a button checked by code before showing
    // counts as well, although no click handler ran for it.
    for (QToolButton* b : Livelli)
        if (b->isChecked()) CurrentEvento = b->property("Tag").toInt();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // With no manager there is nothing to calculate, and that counts as completed, so the window
    // stays open with an empty table.
    const bool calcolata = !GestoreCombinazioni || GestoreCombinazioni->Calcola(true);
    QApplication::restoreOverrideCursor();
    // A scan stopped from the progress window shows no partial counts.
    if (!calcolata) QTimer::singleShot(0, this, &QDialog::reject);
    CaricaDati();
    TFormListaStatistica::showEvent(e);
}

void TFormAnalCombMult::CaricaDati() {
    if (!GestoreCombinazioni) return;
    const int32_t valide = GestoreCombinazioni->NumeroDiEventi;
    std::vector<std::vector<QVariant>> dati;
    int recId = 0, piuLungo = 0;
    for (const TStatisticheCombinazioniEstese& s : GestoreCombinazioni->Combinazioni) {
        const QString testo = s.Combinazione.ComeTesto(false);
        piuLungo = std::max(piuLungo, int(testo.size()));
        // The counts come from the chosen level, while the number of valid events is the same for
        // all rows.
        dati.push_back(ValoriRiga(RigaEvento(s.Evento(CurrentEvento), valide, testo), recId++));
    }
    Modello->ImpostaRighe(std::move(dati));
    // The longest text decides for the whole grid: at 42 characters the normal font stays, at 43
    // the small one is set.
    if (piuLungo > 42) {
        QFont f(QStringLiteral("Small Fonts"), 7);
        Griglia->setFont(f);
    }
    SelezionaPrima();
}

// ---------------------------------------------------------------------------

TFrmAnalisiCombinazioni::TFrmAnalisiCombinazioni(QWidget* parent)
    : TFormListaStatistica({"Numero", "Frequenza", "Frequenza %"}, parent) {
    setObjectName("TFrmAnalisiCombinazioni");
    setProperty("ContestoAiuto", 6);
    setWindowTitle(QStringLiteral("Frequenza dei Numeri"));
    TitoloStampa = QStringLiteral("Analisi della frequenza dei numeri nelle combinazioni");
    BtnChiudi->setText(QStringLiteral("Ok"));
}

void TFrmAnalisiCombinazioni::showEvent(QShowEvent* e) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Cleared first, so showing the window again without a system or its columns gives zeros and
    // not the previous counts.
    Frequenze.fill(0);
    int64_t colonne = 0;
    if (SistemaCorrente && SistemaCorrente->Colonne) {
        Frequenze = FrequenzeNelleColonne(*SistemaCorrente->Colonne, NumeriPerColonna);
        colonne = SistemaCorrente->Colonne->NumeroDiColonne();
    }
    QApplication::restoreOverrideCursor();
    std::vector<std::vector<QVariant>> dati;
    // Frequenze is indexed by the number itself, so element 0 is skipped. The percentage is over
    // columns: a number in 30 of 120 columns gives 25.0. With no columns it is 0.0, which avoids
    // dividing by zero.
    for (int n = 1; n <= 90; ++n)
        dati.push_back({n, Frequenze[size_t(n)], colonne > 0 ? Frequenze[size_t(n)] * 100.0 / double(colonne) : 0.0});
    Modello->ImpostaRighe(std::move(dati));
    SelezionaPrima();
    TFormListaStatistica::showEvent(e);
}
