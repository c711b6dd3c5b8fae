/*
 * Builds and runs the modal window that edits a tree of conditions, in which a T_Quadro can hold
 * further quadri. It works directly on the live tree: QuadroPtr is the quadro on screen,
 * AggiornaVista carries it to the widgets and AcquisisceVista carries the widgets back, so the
 * latter must run before QuadroPtr moves to another quadro. showEvent copies the whole root first,
 * and done puts that copy back when the window closes without OK. Changes to the list or to the
 * accepted values also go through Anteprima, which can recalculate the current system while the
 * window is open.
 */
#include "ui/TFrmQuadro.h"

#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Quadro.h"
#include "conditions/windows/TGraphpt.h"
#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/TPannelloCF.h"
#include "statistics/StatisticheCondizione.h"
#include "system/T_Sistema.h"
#include "ui/EditoriCondizioni.h"
#include "ui/LegamiEditore.h"

namespace {
const QString TestoAzzera = QStringLiteral("Questa operazione eliminerà il contenuto attuale del quadro. Confermi ? ");
const QString TestoSpazio = QStringLiteral("Spazio Insufficiente !");
const QString TestoAnnidamento =
    QStringLiteral("Impossibile inserire: i quadri non possono essere annidati per più di %1 livelli.");

// Calls f on the direct conditions of q with their position, counted from 1. The next node is read
// after f returns, so f may change a condition but must not remove its node.
void PerOgniCondizione(T_Quadro& q, const std::function<void(T_Cond_Common&, int)>& f) {
    int p = 0;
    for (TNodoCondizione* n = q.Lista->Testa; n; n = n->Successivo) f(*n->Condizione, ++p);
}

// Goes down into nested quadri as well, because selection marks may remain in a quadro that is no
// longer on screen.
void Deseleziona(T_Quadro& q) {
    PerOgniCondizione(q, [](T_Cond_Common& c, int) {
        c.Selezionata = 0;
        if (auto* s = dynamic_cast<T_Quadro*>(&c)) Deseleziona(*s);
    });
}

// Makes an independent condition of the same Tipo through the manager and fills it with Assegna. A
// quadro takes the further step through RipristinaAlbero so that the comments of its nested quadri
// come along. The static_cast relies on the manager creating a T_Quadro for the Tipo of a
// T_Quadro. Returns null without a manager or when the manager creates nothing, and callers have
// to test for it.
std::unique_ptr<T_Cond_Common> Clona(const T_Cond_Common& c) {
    if (!GestoreCondizionamenti) return nullptr;
    std::unique_ptr<T_Cond_Common> copia = GestoreCondizionamenti->CreaCondizione(c.Tipo);
    if (!copia) return nullptr;
    copia->Assegna(c);
    if (const auto* q = dynamic_cast<const T_Quadro*>(&c)) RipristinaAlbero(static_cast<T_Quadro&>(*copia), *q);
    return copia;
}

// Pairs the two lists node by node, so it has to run right after Assegna, while both trees have
// the same shape. It stops at the end of the shorter list, and it copies only the comments of
// quadri, not those of other conditions.
void CopiaCommenti(T_Quadro& destinazione, const T_Quadro& origine) {
    destinazione.Commento = origine.Commento;
    const TNodoCondizione* o = origine.Lista->Testa;
    for (TNodoCondizione* d = destinazione.Lista->Testa; d && o; d = d->Successivo, o = o->Successivo) {
        auto* qd = dynamic_cast<T_Quadro*>(d->Condizione.get());
        const auto* qo = dynamic_cast<const T_Quadro*>(o->Condizione.get());
        if (qd && qo) CopiaCommenti(*qd, *qo);
    }
}
}  // namespace

// The caller owns the result, which is separate from the tree held by the manager. The window uses
// it both for the copy taken at opening and for the quadro handed to the statistics windows.
std::unique_ptr<T_Quadro> CopiaAlbero(const T_Quadro& q) {
    auto copia = std::make_unique<T_Quadro>(GestoreCondizionamenti);
    copia->Assegna(q);
    CopiaCommenti(*copia, q);
    return copia;
}

// Overwrites q in place, so a pointer to q itself stays good. Pointers to quadri inside it should
// be taken again afterwards.
void RipristinaAlbero(T_Quadro& q, const T_Quadro& copia) {
    q.Assegna(copia);
    CopiaCommenti(q, copia);
}

// Only builds the widgets and their connections. No quadro is loaded here: QuadroPtr comes from
// ImpostaOggetto or, failing that, from showEvent, which is why the handlers test it for null.
TFrmQuadro::TFrmQuadro(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmQuadro");
    setWindowTitle(QStringLiteral("Quadro"));
    setProperty("ContestoAiuto", 101);
    setModal(true);
    FileName = CartellaQuadri() + "/SenzaNom.QDR";

    auto* principale = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout();
    auto bottone = [this](const char* nome, const char* testo, const char* suggerimento) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromUtf8(nome));
        b->setText(QString::fromUtf8(testo));
        b->setToolTip(QString::fromUtf8(suggerimento));
        return b;
    };
    Speedalbero = bottone("Speedalbero", "Albero", "Albero Condizioni");
    SpeedBSpeedPrec = bottone("SpeedBSpeedPrec", "<<", "Quadro Precedente");
    SpeedSalvaQuadro = bottone("SpeedSalvaQuadro", "Salva", "Salva Quadro");
    SpeedCaricaQuadro = bottone("SpeedCaricaQuadro", "Carica", "Carica Quadro");
    for (QToolButton* b : {Speedalbero, SpeedBSpeedPrec, SpeedSalvaQuadro, SpeedCaricaQuadro}) alto->addWidget(b);
    alto->addWidget(new QLabel(QStringLiteral("Nome del Quadro"), this));
    EditNome = new QLineEdit(this);
    EditNome->setObjectName("EditNome");
    // A longer Nome is cut in the field only: AggiornaVista fills it with ChangeEnabled off, so
    // the textChanged handler does not write the cut text back to the quadro.
    EditNome->setMaxLength(19);
    alto->addWidget(EditNome);
    alto->addStretch(1);
    principale->addLayout(alto);

    auto* pannelli = new QHBoxLayout();
    for (int i = 0; i < NumeroPannelli; ++i) {
        auto* p = new TPannelloCF(this);
        p->setObjectName(QStringLiteral("PannelloCF%1").arg(i + 1));
        // Panel number from 1, read back by eventFilter. Adding PrimaVisibile to it gives the
        // position of the condition in the list.
        p->setProperty("Tag", i + 1);
        p->setFixedSize(TPannelloCF::LarghezzaIniziale, TPannelloCF::AltezzaIniziale);
        // Keeps a right click on a panel from also reaching the customContextMenuRequested handler
        // of the window. The panels open the menu from eventFilter, which records the panel
        // pressed first.
        p->setContextMenuPolicy(Qt::PreventContextMenu);
        p->OnCustomDraw = [](TPannelloCF& pannello, QPainter& tela) {
            // The numbers of a filter combination: one centred column, or two
            // from the 16th number on.
            const QFontMetrics fm(tela.font());
            // Two columns of 15 rows are all that is drawn, so numbers after the 30th are left
            // out.
            const int n = std::min<int>(pannello.Numeri.NumElementi, 30);
            const int alto = fm.height() + 4;
            const int x1 = n < 16 ? (pannello.width() - fm.horizontalAdvance("30")) / 2
                                  : pannello.width() / 3 - fm.horizontalAdvance("9") - 2;
            for (int k = 0; k < n; ++k) {
                // For k = 14 this gives column 0, row 14; for k = 15 it gives column 1, row 0. The
                // number drawn is Numeri[k + 1], as the array is read from index 1.
                const int colonna = k / 15, riga = k % 15;
                const int x = x1 + colonna * (fm.horizontalAdvance("130") + 4);
                // drawText takes the baseline as y, hence the ascent added to the top of the row.
                const int y = pannello.Start() + riga * alto + fm.ascent();
                tela.drawText(x, y, QString::number(pannello.Numeri.Numeri[k + 1]));
            }
        };
        p->installEventFilter(this);
        Pannelli[size_t(i)] = p;
        pannelli->addWidget(p);
    }
    principale->addLayout(pannelli);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName("ScrollBar1");
    // The value of the bar is PrimaVisibile, the number of conditions that come before the first
    // panel; 0 shows the list from its start.
    ScrollBar1->setRange(0, UltimaPrimaVisibile);
    principale->addWidget(ScrollBar1);

    auto* centro = new QHBoxLayout();
    auto* stato = new QGroupBox(QStringLiteral("Stato"), this);
    auto* ls = new QVBoxLayout(stato);
    Attivato = new QRadioButton(QStringLiteral("Attivato"), stato);
    Attivato->setObjectName("Attivato");
    Disattivato = new QRadioButton(QStringLiteral("Disattivato"), stato);
    Disattivato->setObjectName("Disattivato");
    ls->addWidget(Attivato);
    ls->addWidget(Disattivato);
    centro->addWidget(stato);
    auto* modo = new QVBoxLayout();
    // Makes the two checkable tool buttons exclude each other, so SpeedPreset alone tells which
    // mode is on.
    auto* esclusivi = new QButtonGroup(this);
    SpeedPreset = bottone("SpeedPreset", "Preset", "");
    SpeedParticolari = bottone("SpeedParticolari", "Particolari", "");
    for (QToolButton* b : {SpeedPreset, SpeedParticolari}) {
        b->setCheckable(true);
        esclusivi->addButton(b);
        modo->addWidget(b);
    }
    centro->addLayout(modo);
    auto* relazione = new QGroupBox(QStringLiteral("Relazione Tra le Condizioni"), this);
    relazione->setObjectName("GruppoRelazione");
    GruppoRelazione = relazione;
    auto* lr = new QVBoxLayout(relazione);
    auto radio = [&](const char* nome, const char* testo) {
        auto* r = new QRadioButton(QString::fromUtf8(testo), relazione);
        r->setObjectName(QString::fromUtf8(nome));
        lr->addWidget(r);
        return r;
    };
    CheckAnd = radio("CheckAnd", " AND (Tutte)");
    CheckOR = radio("CheckOR", " OR (Almeno Una)");
    CheckXor = radio("CheckXor", " XOR (Soltanto Una)");
    CheckNOT = radio("CheckNOT", " NOT (Esclusione)");
    centro->addWidget(relazione);
    PtAccettate = CreaGrafico({"PtAccettate", "Accettate", 1000, nullptr, 0, 8, true, 1, nullptr}, this);
    centro->addWidget(PtAccettate);
    centro->addStretch(1);
    principale->addLayout(centro);

    auto* fondo = new QHBoxLayout();
    auto pulsante = [this, fondo](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromUtf8(nome));
        // Without this, Enter in EditNome would press one of these buttons, since push buttons in
        // a dialog are auto-default.
        b->setAutoDefault(false);
        fondo->addWidget(b);
        return b;
    };
    ArchivioBtn = pulsante("ArchivioBtn", QStringLiteral("Archivio"));
    AnalisiBtn = pulsante("AnalisiBtn", QStringLiteral("Analisi"));
    AzzeraBtn = pulsante("AzzeraBtn", QStringLiteral("Azzera "));
    fondo->addStretch(1);
    OKBtn = pulsante("OKBtn", QStringLiteral("OK"));
    CancelBtn = pulsante("CancelBtn", QStringLiteral("Annulla"));
    HelpBtn = pulsante("HelpBtn", QStringLiteral("&Aiuto"));
    principale->addLayout(fondo);

    // The pop-up menu of the window and of every panel.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    // Adds an item and records it in voci_ under its path, such as "Nuova/Somme/Singolo", which is
    // the key Voce searches for. An item given an empty function is added disabled.
    auto voce = [this](QMenu* m, const QString& percorso, const QString& testo, std::function<void()> f) {
        QAction* a = m->addAction(testo);
        a->setObjectName(percorso);
        if (f)
            connect(a, &QAction::triggered, this, [f] { f(); });
        else
            a->setEnabled(false);
        voci_.emplace_back(percorso, a);
        return a;
    };
    QMenu* nuova = PopupMenu1->addMenu(QStringLiteral("Nuova"));
    struct TNuova {
        const char* Voce;
        int Singolo, Multiplo;  // Multiplo 0: a single item
    };
    // The numbers are the type codes passed to AggiungeCondizione. "Somme" becomes a submenu whose
    // Singolo creates type 42 and whose Multiplo creates type 1, while "Baricentri" is a plain
    // item that creates type 3.
    const TNuova tipi[] = {
        {"Somme", 42, 1},
        {"Numero di Sequenze", 17, 0},
        {"Consecutività Numerica", 6, 0},
        {"Pari e Dispari", 2, 0},
        {"Numero di Cifre", 46, 19},
        {"Consecutività Differenziata", 34, 13},
        {"Presenza delle Distanze", 45, 21},
        {"Distanze Globali", 4, 0},
        {"Distanze Specifiche", 35, 11},
        {"Posizioni", 43, 10},
        {"Resti", 36, 12},
        {"Baricentri", 3, 0},
        {"Interruzioni", 8, 0},
        {"Simmetrie", 7, 0},
        {"Ritardi e IC", 22, 0},
        {"Specchi", 20, 0},
        {"Vortici", 5, 0},
        {"Ripetizioni", 47, 9},
        {"Combinazioni Speciali", 41, 16},
        {"Combinazioni Filtro", 37, 15},
        {"Sequele", 40, 14},
        {"Personalizzata", 24, 0},
    };
    for (const TNuova& t : tipi) {
        const QString nome = QString::fromUtf8(t.Voce);
        // The inner lambda holds the code by value, because it runs long after the loop and its
        // table are gone.
        auto aggiungi = [this](int tipo) { return [this, tipo] { AggiungeCondizione(uint8_t(tipo)); }; };
        if (t.Multiplo == 0) {
            voce(nuova, "Nuova/" + nome, nome, aggiungi(t.Singolo));
        } else {
            QMenu* m = nuova->addMenu(nome);
            voce(m, "Nuova/" + nome + "/Singolo", QStringLiteral("Singolo"), aggiungi(t.Singolo));
            voce(m, "Nuova/" + nome + "/Multiplo", QStringLiteral("Multiplo"), aggiungi(t.Multiplo));
        }
    }
    nuova->addSeparator();
    voce(nuova, "Nuova/Sub Quadro", QStringLiteral("&Sub Quadro"), [this] { AggiungeCondizione(T_Quadro::Codice); });
    voce(PopupMenu1, "Taglia", QStringLiteral("Taglia"), [this] { CopiaTaglia(false); });
    voce(PopupMenu1, "Copia", QStringLiteral("Copia"), [this] { CopiaTaglia(true); });
    voce(PopupMenu1, "Incolla", QStringLiteral("Incolla"), [this] { IncollaClick(); });
    voce(PopupMenu1, "Elimina", QStringLiteral("Elimina"), [this] { EliminaClick(); });
    voce(PopupMenu1, "Seleziona Tutto", QStringLiteral("Seleziona Tutto"), [this] { SelezionaTutto(); });
    PopupMenu1->addSeparator();
    voce(PopupMenu1, "Salva", QStringLiteral("Salva"), [this] { SalvaCondizioniClick(); });
    voce(PopupMenu1, "Carica", QStringLiteral("Carica"), [this] { CaricaCondizioniClick(); });
    voce(PopupMenu1, "Commento", QStringLiteral("Commento"), [this] { CommentoClick(); });
    voce(PopupMenu1, "Ins. e modifica Comb. Filtro", QStringLiteral("Ins. e modifica Comb. Filtro"), {});
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Brings the enabled state of Taglia, Copia, Elimina and Incolla up to date before the
        // menu appears.
        AggiornaVista(false);
        PopupMenu1->popup(mapToGlobal(p));
    });

    // Scrolling is stored in the quadro itself, so each quadro keeps its own position while the
    // user moves through the tree. AggiornaDopoNuovo counts on this handler to redraw; code that
    // redraws by itself blocks the signals of the bar instead.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int v) {
        if (!QuadroPtr) return;
        QuadroPtr->PrimaVisibile = v;
        AggiornaVista(false);
    });
    connect(SpeedBSpeedPrec, &QToolButton::clicked, this, [this] { QuadroPrecedente(); });
    connect(Speedalbero, &QToolButton::clicked, this, [this] { AlberoClick(); });
    connect(SpeedSalvaQuadro, &QToolButton::clicked, this, [this] { SalvaQuadroClick(); });
    connect(SpeedCaricaQuadro, &QToolButton::clicked, this, [this] { CaricaQuadroClick(); });
    connect(EditNome, &QLineEdit::textChanged, this, [this](const QString& t) {
        // While the view is being filled the text comes from the quadro, so it must not count as a
        // change by the user.
        if (!ChangeEnabled || !QuadroPtr) return;
        QuadroPtr->Nome = t;
        setWindowTitle(t);
        Modificato = true;
    });
    connect(ArchivioBtn, &QPushButton::clicked, this, [this] { ArchivioBtnClick(); });
    connect(AnalisiBtn, &QPushButton::clicked, this, [this] { AnalisiBtnClick(); });
    connect(AzzeraBtn, &QPushButton::clicked, this, [this] { AzzeraClick(); });
    // The radio buttons are connected through clicked, not toggled: setChecked does not emit
    // clicked, so loading a quadro into the view does not mark it as changed.
    connect(Attivato, &QRadioButton::clicked, this, [this] {
        Modificato = true;
        PtAccettateModificato();
    });
    connect(Disattivato, &QRadioButton::clicked, this, [this] { Modificato = true; });
    connect(SpeedPreset, &QToolButton::clicked, this, [this] { ModoRelazione(true); });
    connect(SpeedParticolari, &QToolButton::clicked, this, [this] { ModoRelazione(false); });
    connect(PtAccettate, &TGraphpt::OnModificato, this, [this] { PtAccettateModificato(); });
    for (QRadioButton* r : {CheckAnd, CheckOR, CheckXor, CheckNOT})
        connect(r, &QRadioButton::clicked, this, [this] {
            // The accepted values have to follow the new relation before the preview reads them
            // from the graph.
            ImpostaParticolari();
            Modificato = true;
            PtAccettateModificato();
        });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Comes before the test below because it can itself raise Modificato and
        // graficoModificato_.
        AcquisisceVista();
        AppQuadro.reset();
        if (SistemaCorrente && (Modificato || PtAccettate->Modificato() || graficoModificato_))
            SistemaCorrente->Modificato = true;
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

TFrmQuadro::~TFrmQuadro() {
    // Clears the registered window only if it is this one, so that closing an old window does not
    // unregister a newer one.
    if (FinestraQuadro() == this) ImpostaFinestraQuadro(nullptr);
}

// Gives null for a path that was not added, so callers test the result before using it.
QAction* TFrmQuadro::Voce(const QString& percorso) const {
    for (const auto& [nome, a] : voci_)
        if (nome == percorso) return a;
    return nullptr;
}

// The root is the condition the manager returns for the T_Quadro code. Null when there is no
// manager or that condition is not a quadro.
T_Quadro* TFrmQuadro::Radice() const {
    return GestoreCondizionamenti ? dynamic_cast<T_Quadro*>(GestoreCondizionamenti->Condizione(T_Quadro::Codice))
                                  : nullptr;
}

// Anything other than a quadro leaves QuadroPtr null, and showEvent then falls back on the root.
// The view is not refreshed here; with the window open, the caller follows up with
// AggiornaVista(true).
void TFrmQuadro::ImpostaOggetto(T_Cond_Common* quadro) { QuadroPtr = dynamic_cast<T_Quadro*>(quadro); }

int TFrmQuadro::ShowModal() { return EseguiEditore(*this); }

// Starts an editing session. ChangeEnabled stays off while the widgets are filled, which holds
// back previews and name changes, and the change flags are cleared only after the filling so that
// it leaves no trace in them.
void TFrmQuadro::showEvent(QShowEvent* e) {
    if (!QuadroPtr) QuadroPtr = Radice();
    ChangeEnabled = false;
    AggiornaVista(true);
    Modificato = false;
    graficoModificato_ = false;
    editorAperto_ = false;
    anteprime_ = 0;
    // The system's own flag as it was at opening, put back by done if the edits are dropped.
    AppModificato = SistemaCorrente && SistemaCorrente->Modificato;
    // The whole root, so that a cut of the quadro shown or "Azzera " on the
    // root cannot leave the copy without a place to go back to.
    if (T_Quadro* r = Radice()) AppQuadro = CopiaAlbero(*r);
    ArchivioBtn->setEnabled(NumeriPerColonna == 6 && FinestreStatisticheInstallate());
    AnalisiBtn->setEnabled(FinestreStatisticheInstallate());
    ChangeEnabled = true;
    QDialog::showEvent(e);
}

// Both OK and Annulla end here. After OK the live tree already holds the edits, so only the copy
// is dropped. Otherwise the tree is restored first, then the system's flag, and last the results,
// since a recalculation before the restore would use the rejected conditions.
void TFrmQuadro::done(int r) {
    QDialog::done(r);
    if (r != QDialog::Accepted) ChiudiAlbero();
    if (r == QDialog::Accepted || !AppQuadro) {
        AppQuadro.reset();
        anteprime_ = 0;
        return;
    }
    // editorAperto_ counts as a change because the editor of a single condition works on the live
    // condition and does not report back to this window.
    const bool cambiato = Modificato || PtAccettate->Modificato() || graficoModificato_ || editorAperto_;
    if (cambiato) {
        if (T_Quadro* radice = Radice()) {
            RipristinaAlbero(*radice, *AppQuadro);
            // The quadro on screen may have been a nested one that the restore replaced, so the
            // pointer goes back to the root.
            QuadroPtr = radice;
            radice->PrimaVisibile = 0;
        }
    }
    AppQuadro.reset();
    if (SistemaCorrente) SistemaCorrente->Modificato = AppModificato;
    // Needed only if a preview ran: the results of the system then still reflect the rejected
    // edits.
    if (anteprime_ > 0 && SistemaCorrente && SistemaCorrente->Elaborazione.UsaRicalcolo &&
        FinestraPrincipale().Abilitata())
        SistemaCorrente->Ricalcola();
    anteprime_ = 0;
}

// True while there is room for one more condition; false also when no quadro is loaded.
bool TFrmQuadro::ControllaNumCond() const {
    return QuadroPtr && QuadroPtr->Lista->Conteggio < T_Quadro::MassimoSottocondizioni;
}

// Refreshes the menu items and the panels, and with tutto also the name, state, relation, graph
// and scroll bar. Passing true overwrites whatever those widgets hold, so pending input must have
// gone through AcquisisceVista before.
void TFrmQuadro::AggiornaVista(bool tutto) {
    T_Quadro* q = QuadroPtr;
    bool selezione = false;
    if (q) PerOgniCondizione(*q, [&](T_Cond_Common& c, int) { selezione = selezione || c.Selezionata; });
    if (QAction* a = Voce("Incolla")) a->setEnabled(!Buffer.empty());
    for (const char* n : {"Taglia", "Copia", "Elimina"})
        if (QAction* a = Voce(QString::fromUtf8(n))) a->setEnabled(selezione);
    if (!q) return;
    if (tutto) {
        // The previous value is put back at the end rather than true, because showEvent calls this
        // with the flag already off and needs it to stay off.
        const bool abilitato = ChangeEnabled;
        ChangeEnabled = false;
        setWindowTitle(q->Nome);
        EditNome->setText(q->Nome);
        Attivato->setChecked(q->Abilitata);
        Disattivato->setChecked(!q->Abilitata);
        CaricaGrafico(*PtAccettate, *q->TabAccettate);
        SpeedPreset->setChecked(q->UsaRelazione);
        SpeedParticolari->setChecked(!q->UsaRelazione);
        QRadioButton* r[] = {CheckAnd, CheckOR, CheckXor, CheckNOT};
        // A stored Relazione above 3 is shown as NOT instead of indexing past the array.
        r[std::min<int>(q->Relazione, 3)]->setChecked(true);
        GruppoRelazione->setVisible(q->UsaRelazione);
        PtAccettate->setVisible(!q->UsaRelazione);
        // The handler of the bar would otherwise call this method again in the middle of the
        // refresh.
        ScrollBar1->blockSignals(true);
        ScrollBar1->setValue(q->PrimaVisibile);
        ScrollBar1->blockSignals(false);
        ChangeEnabled = abilitato;
    }
    for (int i = 1; i <= NumeroPannelli; ++i) {
        TPannelloCF* p = Pannelli[size_t(i - 1)];
        // With PrimaVisibile at 3, panel 1 shows condition 4. Panels past the end of the list are
        // emptied below, including their combination, so that nothing from an earlier view stays
        // on them.
        const int posizione = i + q->PrimaVisibile;
        p->SetNumero(posizione);
        TNodoCondizione* n = posizione <= q->Lista->Conteggio ? q->Lista->Nodo(posizione) : nullptr;
        if (!n) {
            p->SetSelezionato(false);
            p->SetTipo(0);
            p->SetTesto(QString());
            p->ImpostaCombinazione(TCombinazione());
            continue;
        }
        T_Cond_Common& c = *n->Condizione;
        p->SetSelezionato(c.Selezionata != 0);
        p->SetTesto(c.Nome);
        // The cast would also accept a class derived from T_ColonnaFiltro, so the type code is
        // checked too before the numbers are shown.
        if (auto* f = dynamic_cast<T_ColonnaFiltro*>(&c); f && c.Tipo == T_ColonnaFiltro::Codice) {
            p->SetTipo(1);
            p->ImpostaCombinazione(f->Combinazione);
        } else {
            p->SetTipo(0);
            p->ImpostaCombinazione(TCombinazione());
        }
    }
    AggiornaAlbero();
}

// Handles presses and double clicks on the panels and consumes them. Qt delivers an ordinary press
// before the double click, so the panel has already gone through Seleziona when
// DoppioClickPannello runs.
bool TFrmQuadro::eventFilter(QObject* o, QEvent* e) {
    if (auto* p = qobject_cast<TPannelloCF*>(o)) {
        const int tag = p->property("Tag").toInt();
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            PremiPannello(tag, m->button(), m->modifiers());
            if (m->button() == Qt::RightButton) {
                AggiornaVista(false);
                PopupMenu1->popup(m->globalPosition().toPoint());
            }
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            DoppioClickPannello(tag);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Every button records the panel, which IncollaClick later uses as the place to insert. Only the
// left one changes the selection, so a right click opens the menu on the conditions already
// selected.
void TFrmQuadro::PremiPannello(int pannello, Qt::MouseButton pulsante, Qt::KeyboardModifiers tasti) {
    UltimoPannello = pannello;
    if (pulsante == Qt::LeftButton) Seleziona(pannello, tasti);
}

// A plain click clears the marks in the whole tree and then selects the condition, Ctrl toggles it
// and leaves the others alone, and Shift extends the selection up to it.
void TFrmQuadro::Seleziona(int pannello, Qt::KeyboardModifiers tasti) {
    T_Quadro* q = QuadroPtr;
    if (!q) return;
    const int posizione = pannello + q->PrimaVisibile;
    TNodoCondizione* cliccato = q->Lista->Nodo(posizione);
    if (!cliccato) return;
    const bool shift = tasti & Qt::ShiftModifier, ctrl = tasti & Qt::ControlModifier;
    if (!shift && !ctrl)
        if (T_Quadro* r = Radice()) Deseleziona(*r);
    if (shift) {
        // Finds the first and last selected positions before the clicked condition is marked, or
        // it would count as one of them. With 3 and 5 selected, Shift on 8 marks 5 to 8, Shift on
        // 1 marks 1 to 3, and Shift on 4 marks just 4.
        int basso = 0, alto = 0;
        PerOgniCondizione(*q, [&](T_Cond_Common& c, int p) {
            if (!c.Selezionata) return;
            if (!basso) basso = p;
            alto = p;
        });
        // With nothing selected the range starts from the first condition: Shift on 4 marks 1 to
        // 4.
        if (!basso) basso = alto = 1;
        cliccato->Condizione->Selezionata = 1;
        PerOgniCondizione(*q, [&](T_Cond_Common& c, int p) {
            if ((posizione > alto && p >= alto && p <= posizione) || (posizione < basso && p >= posizione && p <= basso))
                c.Selezionata = 1;
        });
    } else {
        cliccato->Condizione->Selezionata = cliccato->Condizione->Selezionata ? 0 : 1;
    }
    AggiornaVista(false);
}

// Marks the direct conditions of the quadro shown; those inside nested quadri keep their marks.
void TFrmQuadro::SelezionaTutto() {
    if (QuadroPtr) PerOgniCondizione(*QuadroPtr, [](T_Cond_Common& c, int) { c.Selezionata = 1; });
    AggiornaVista(false);
}

// A nested quadro is opened in this same window, any other condition in its own editor.
void TFrmQuadro::DoppioClickPannello(int pannello) {
    T_Quadro* q = QuadroPtr;
    if (!q) return;
    TNodoCondizione* n = q->Lista->Nodo(pannello + q->PrimaVisibile);
    if (!n) return;
    if (auto* sotto = dynamic_cast<T_Quadro*>(n->Condizione.get())) {
        // Must come before the switch, since it writes to the quadro QuadroPtr points at and
        // AggiornaVista(true) then reloads the widgets.
        AcquisisceVista();
        ImpostaOggetto(sotto);
        AggiornaVista(true);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    editorAperto_ = true;
    n->Condizione->Modifica();
    QApplication::restoreOverrideCursor();
    AggiornaVista(false);
}

// Number of quadro levels in c: 0 for a plain condition, 1 for a quadro without nested quadri, 2
// for a quadro that holds such a quadro.
int TFrmQuadro::Altezza(const T_Cond_Common& c) {
    const auto* q = dynamic_cast<const T_Quadro*>(&c);
    if (!q) return 0;
    int massimo = 0;
    for (const TNodoCondizione* n = q->Lista->Testa; n; n = n->Successivo)
        massimo = std::max(massimo, Altezza(*n->Condizione));
    return massimo + 1;
}

// Depth-first search from the root, which is level 1; a quadro directly inside it is level 2.
// Because levels start at 1, 0 can stand for "not found" and lets the search go on to the next
// branch.
int TFrmQuadro::Livello(const T_Quadro* cercato) const {
    std::function<int(const T_Quadro&, int)> cerca = [&](const T_Quadro& q, int livello) -> int {
        if (&q == cercato) return livello;
        for (const TNodoCondizione* n = q.Lista->Testa; n; n = n->Successivo)
            if (const auto* s = dynamic_cast<const T_Quadro*>(n->Condizione.get()))
                if (const int l = cerca(*s, livello + 1)) return l;
        return 0;
    };
    const T_Quadro* r = Radice();
    return r ? cerca(*r, 1) : 0;
}

// Searches the tree from the root for the quadro that directly contains the one given. The root
// has none above it, so it is returned for itself, and also when the search finds nothing.
T_Quadro* TFrmQuadro::Precedente(T_Quadro* cercato) const {
    T_Quadro* r = Radice();
    if (!r || cercato == r) return r;
    std::function<T_Quadro*(T_Quadro&)> cerca = [&](T_Quadro& q) -> T_Quadro* {
        for (TNodoCondizione* n = q.Lista->Testa; n; n = n->Successivo)
            if (auto* s = dynamic_cast<T_Quadro*>(n->Condizione.get())) {
                if (s == cercato) return &q;
                if (T_Quadro* t = cerca(*s)) return t;
            }
        return nullptr;
    };
    T_Quadro* p = cerca(*r);
    return p ? p : r;
}

bool TFrmQuadro::AnnidamentoAmmesso(int altezza) const {
    // A quadro file holds quadri nested at most MassimoAnnidamento deep.
    if (altezza == 0) return true;
    // The lowest quadro to be added lands on level livello + altezza: a subtree of height 2 put
    // into a quadro on level 2 reaches level 4.
    const int livello = Livello(QuadroPtr);
    if (livello + altezza <= T_Quadro::MassimoAnnidamento) return true;
    MostraMessaggio(TestoAnnidamento.arg(T_Quadro::MassimoAnnidamento), mtAttenzione, mbOK);
    return false;
}

// All the refusals come before the list is touched, so false means that nothing changed. A new
// quadro is empty and therefore counts as height 1 in the nesting check.
bool TFrmQuadro::AggiungeCondizione(uint8_t tipo) {
    if (!ControllaNumCond() || !GestoreCondizionamenti) return false;
    if (tipo == T_Quadro::Codice && !AnnidamentoAmmesso(1)) return false;
    std::unique_ptr<T_Cond_Common> c = GestoreCondizionamenti->CreaCondizione(tipo);
    if (!c) return false;
    if (tipo == T_Quadro::Codice) c->Nome = QStringLiteral("Sub Quadro");
    QuadroPtr->Lista->Aggiungi(std::move(c));
    AggiornaDopoNuovo();
    return true;
}

void TFrmQuadro::AggiornaDopoNuovo() {
    const int n = QuadroPtr->Lista->Conteggio;
    // The new condition is the last one. If it falls beyond the last panel, the bar moves so that
    // it lands there, and the valueChanged handler does the storing and redrawing; hence the
    // refresh only in the other branch.
    if (n > QuadroPtr->PrimaVisibile + NumeroPannelli)
        ScrollBar1->setValue(n - NumeroPannelli);
    else
        AggiornaVista(false);
    // The AND and OR relations depend on the number of conditions, which has just grown.
    ImpostaParticolari();
    Modificato = true;
}

void TFrmQuadro::DopoEliminazione() {
    const int n = QuadroPtr->Lista->Conteggio;
    // Scrolls back only when no condition is left in view. With PrimaVisibile at 8 and 8
    // conditions left, the first panel would need condition 9, so the view moves to show the end
    // of the list, or to 0 if everything fits.
    if (n <= QuadroPtr->PrimaVisibile) {
        const int v = n <= NumeroPannelli ? 0 : n - NumeroPannelli;
        QuadroPtr->PrimaVisibile = v;
        ScrollBar1->blockSignals(true);
        ScrollBar1->setValue(v);
        ScrollBar1->blockSignals(false);
    }
    AggiornaVista(false);
}

// Copies the selected conditions into Buffer, and with copia false also removes them. Buffer is
// emptied first, so a call without a selection leaves nothing to paste.
void TFrmQuadro::CopiaTaglia(bool copia) {
    T_Quadro* q = QuadroPtr;
    if (!q) return;
    Buffer.clear();
    bool tagliato = false;
    for (int p = 1; p <= q->Lista->Conteggio;) {
        T_Cond_Common& c = *q->Lista->Nodo(p)->Condizione;
        if (!c.Selezionata) {
            ++p;
            continue;
        }
        // The clone is taken before Elimina, after which c no longer refers to a live condition. p
        // does not advance after a removal because the next condition moves into the same
        // position.
        if (auto clone = Clona(c)) Buffer.push_back(std::move(clone));
        if (copia) {
            ++p;
        } else {
            q->Lista->Elimina(p);
            tagliato = true;
            Modificato = true;
        }
    }
    if (tagliato) DopoEliminazione();
    else AggiornaVista(false);
    ImpostaParticolari();
    PtAccettateModificato();
}

void TFrmQuadro::IncollaClick() {
    T_Quadro* q = QuadroPtr;
    if (!q || Buffer.empty()) return;
    // Refuses the paste as a whole when the total would pass MassimoSottocondizioni; reaching
    // exactly that number is allowed.
    if (int(Buffer.size()) + q->Lista->Conteggio >= T_Quadro::MassimoSottocondizioni + 1) {
        MostraMessaggio(TestoSpazio, mtInformazione, mbOK);
        return;
    }
    int altezza = 0;
    // The tallest item decides, since the items are placed side by side on the same level.
    for (const auto& c : Buffer) altezza = std::max(altezza, Altezza(*c));
    if (!AnnidamentoAmmesso(altezza)) return;
    if (T_Quadro* r = Radice()) Deseleziona(*r);
    // The insertion starts at the panel pressed last. Past the end it becomes an append: panel 3
    // in a quadro with one condition gives position 2.
    int posizione = UltimoPannello + q->PrimaVisibile;
    if (posizione > q->Lista->Conteggio) posizione = q->Lista->Conteggio + 1;
    for (const auto& c : Buffer) {
        auto nodo = std::make_unique<TNodoCondizione>();
        // Inserts a fresh clone and keeps the one in Buffer, so the same content can be pasted
        // again. Advancing posizione after each insertion keeps the order of Buffer.
        nodo->Condizione = Clona(*c);
        if (!nodo->Condizione) continue;
        q->Lista->Inserisci(std::move(nodo), posizione++);
        Modificato = true;
    }
    AggiornaVista(false);
    ImpostaParticolari();
    PtAccettateModificato();
}

// Removes like a cut but leaves Buffer as it was, so earlier copied conditions can still be
// pasted.
void TFrmQuadro::EliminaClick() {
    T_Quadro* q = QuadroPtr;
    if (!q) return;
    for (int p = 1; p <= q->Lista->Conteggio;) {
        if (q->Lista->Nodo(p)->Condizione->Selezionata) {
            q->Lista->Elimina(p);
            Modificato = true;
        } else {
            ++p;
        }
    }
    DopoEliminazione();
    ImpostaParticolari();
    PtAccettateModificato();
}

// Empties the root whatever quadro is on screen, and asks for confirmation only if the root holds
// conditions.
void TFrmQuadro::AzzeraClick() {
    T_Quadro* r = Radice();
    if (!r) return;
    bool conferma = true;
    if (r->Lista->Conteggio > 0) conferma = MostraMessaggio(TestoAzzera, mtConferma, mbSiNo) == mrSi;
    if (conferma) {
        r->Lista->Svuota();
        r->TabAccettate->Azzera();
        r->PrimaVisibile = 0;
        Modificato = true;
        // Emptying the root removes the nested quadri, one of which may be on screen, so the
        // pointer must move to the root before the refresh uses it.
        QuadroPtr = r;
        AggiornaVista(true);
    }
    PtAccettateModificato();
}

void TFrmQuadro::QuadroPrecedente() {
    // Stores the input of the quadro being left before QuadroPtr moves to its container; on the
    // root the window stays where it is.
    AcquisisceVista();
    QuadroPtr = Precedente(QuadroPtr);
    AggiornaVista(true);
}

void TFrmQuadro::ModoRelazione(bool preset) {
    Modificato = true;
    GruppoRelazione->setVisible(preset);
    PtAccettate->setVisible(!preset);
    ImpostaParticolari();
    PtAccettateModificato();
}

// Turns the chosen relation into the numbers of satisfied conditions to accept and loads them into
// the graph. With 5 conditions, AND accepts 5, OR 1 to 5, XOR 1 and NOT 0. Does nothing in
// "Particolari" mode, where the user sets the values directly. It has to run again whenever the
// number of conditions or the relation changes.
void TFrmQuadro::ImpostaParticolari() {
    if (!SpeedPreset->isChecked() || !QuadroPtr) return;
    const int n = QuadroPtr->Lista->Conteggio;
    TPartePunteggio presenze, consecutivi;
    presenze.Lettera = u'A';
    presenze.GruppoTra = 0;
    auto accetta = [&](int da, int a) {
        // Counts that do not fit in the NumeroValori entries are skipped.
        for (int v = da; v <= a && v < TPartePunteggio::NumeroValori; ++v) presenze.Valori[size_t(v)].Stato = 1;
    };
    if (CheckAnd->isChecked()) accetta(n, n);
    else if (CheckOR->isChecked()) accetta(1, n);
    else if (CheckXor->isChecked()) accetta(1, 1);
    else accetta(0, 0);
    // Values derived from the relation are not an edit by the user, so the change flag of the
    // graph is put back as it was.
    const bool modificato = PtAccettate->Modificato();
    // The last argument packs two 16-bit limits, the minimum in the low half and the maximum in
    // the high half, both 1 here. AcquisisceVista unpacks them in the same way.
    PtAccettate->ImpostaPunteggio(presenze, consecutivi, uint32_t(1) | (uint32_t(1) << 16));
    PtAccettate->SetModificato(modificato);
}

// Writes the widgets back to the quadro shown. Abilitata is stored on every call, the relation and
// the accepted values only once something has changed, so that just walking through the tree does
// not mark it as modified.
void TFrmQuadro::AcquisisceVista() {
    T_Quadro* q = QuadroPtr;
    if (!q) return;
    q->Abilitata = Attivato->isChecked();
    if (SpeedPreset->isChecked()) ImpostaParticolari();
    if (!PtAccettate->Modificato() && !Modificato) return;
    q->UsaRelazione = SpeedPreset->isChecked();
    q->Relazione = CheckAnd->isChecked()  ? T_Quadro::RelazioneAND
                   : CheckOR->isChecked() ? T_Quadro::RelazioneOR
                   : CheckXor->isChecked() ? T_Quadro::RelazioneXOR
                                           : T_Quadro::RelazioneNOT;
    uint32_t campo = 0;
    PtAccettate->AcquisiscePunteggio(q->TabAccettate->Presenza, q->TabAccettate->Consecutivi, campo);
    q->TabAccettate->CampoMin = int16_t(campo & 0xFFFFu);
    q->TabAccettate->CampoMax = int16_t(campo >> 16);
    PtAccettate->SetModificato(true);
    // Remembers the change for the rest of the session, whatever happens to the graph's own flag
    // when another quadro is loaded. The button OK and done both test it.
    graficoModificato_ = true;
    // Applies to the table of the root even when a nested quadro is on screen.
    if (T_Quadro* r = Radice()) r->TabAccettate->Attivo = false;
    Modificato = true;
}

// Recalculates the system with the edits made so far, provided that recalculation is in use, the
// main window is enabled and the view is not being filled. The input is acquired first because the
// calculation reads the live tree, not the widgets.
void TFrmQuadro::Anteprima() {
    T_Sistema* s = SistemaCorrente;
    if (!ChangeEnabled || !s || !s->Elaborazione.UsaRicalcolo || !FinestraPrincipale().Abilitata()) return;
    AcquisisceVista();
    const bool abilitata = isEnabled();
    // Keeps the user from changing the tree while it is being evaluated; the earlier state is then
    // restored rather than forced to enabled.
    setEnabled(false);
    s->Ricalcola();
    setEnabled(abilitata);
    // Tells done that the results must be calculated again if the edits are dropped.
    ++anteprime_;
}

void TFrmQuadro::PtAccettateModificato() { Anteprima(); }

void TFrmQuadro::ArchivioBtnClick() {
    ImpostaParticolari();
    AcquisisceVista();
    if (QuadroPtr) {
        // The statistics window works on a copy of the quadro shown, with the pending input
        // already included. The copy is destroyed when this block ends, so the function called
        // must not keep a reference to it.
        const std::unique_ptr<T_Quadro> copia = CopiaAlbero(*QuadroPtr);
        ApriAndamentoStorico(*copia);
    }
}

// Follows the same steps as ArchivioBtnClick: derive the accepted values, store the input, then
// pass on a copy that lives only for the call.
void TFrmQuadro::AnalisiBtnClick() {
    ImpostaParticolari();
    AcquisisceVista();
    if (QuadroPtr) {
        const std::unique_ptr<T_Quadro> copia = CopiaAlbero(*QuadroPtr);
        ApriAnalisiColonnare(*copia);
    }
}
