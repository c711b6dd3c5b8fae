/*
 * Builds the editor window for one group's table at a time and moves its data between the widgets,
 * a working copy and the condition being edited. Inizializza or ImpostaOggetto must fill
 * CopiaLavoro first; Mostra then loads group 1, and AggiornaForm reloads the widgets whenever
 * gruppo_ changes. AcquisisceForm is the way back: the OK handler and CambiaGruppo both run it and
 * stop when it refuses the grids. The table list examines the group's conditions, and the sums it
 * finds serve both as the displayed Min and Max and as the limits for the grid check.
 */
#include "ui/TFormPuntiTra.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "conditions/TEsameTraLink.h"
#include "conditions/TGestoreGrDati_Common.h"
#include "conditions/TGestoreGrid.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_PuntiTra.h"
#include "conditions/windows/TGriglieIntervalli.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "statistics/StatisticheCondizione.h"
#include "ui/PagineIntervalli.h"
#include "ui/TGriglieLegate.h"
#include "ui/FrecceGruppoTra.h"
#include "ui/TListaTabelleGruppo.h"

TFormPuntiTra::TFormPuntiTra(QWidget* parent)
    : TFrmEditorCondizione(QStringLiteral("FormPuntiTra"), QStringLiteral("Punti Tra"), 100, parent) {
    auto* riga = new QHBoxLayout();
    const TFrecceGruppoTra frecce = CreaFrecceGruppoTra(Corpo);
    BtnGruppoLeft = frecce.BtnGruppoLeft;
    PanelTra = frecce.PanelTra;
    BtnGruppoRight = frecce.BtnGruppoRight;
    riga->addWidget(frecce.Gruppo);
    auto* limiti = new QGroupBox(Corpo);
    auto* ll = new QHBoxLayout(limiti);
    EditMin = new QLineEdit(limiti);
    EditMin->setObjectName("EditMin");
    EditMax = new QLineEdit(limiti);
    EditMax->setObjectName("EditMax");
    for (QLineEdit* e : {EditMin, EditMax}) {
        e->setReadOnly(true);
        e->setMaximumWidth(70);
    }
    ll->addWidget(new QLabel(QStringLiteral("Min"), limiti));
    ll->addWidget(EditMin);
    ll->addWidget(new QLabel(QStringLiteral("Max"), limiti));
    ll->addWidget(EditMax);
    riga->addWidget(limiti);
    riga->addStretch(1);
    LayoutCorpo->addLayout(riga);

    Griglia = NuovePagineIntervalli("PageControl", Corpo);
    StringGrid1 = Griglia->GrigliaAmmessi;
    StringGrid1->setObjectName("StringGrid1");
    StringGrid2 = Griglia->GrigliaRecuperi;
    StringGrid2->setObjectName("StringGrid2");
    ScrollBar1 = Griglia->Barra;
    ScrollBar1->setObjectName("ScrollBar1");
    ComboLink = Griglia->Lettera;
    ComboLink->setObjectName("ComboLink");
    LayoutCorpo->addWidget(Griglia);

    GridCondizioni = new TListaTabelleGruppo(Corpo);
    GridCondizioni->setMinimumHeight(120);
    LayoutCorpo->addWidget(GridCondizioni);
    // Min and Max are refreshed only from this signal, so they follow the same examination that
    // ValidaGriglie reads its limits from.
    connect(GridCondizioni, &TListaTabelleGruppo::Aggiornata, this, [this] {
        EditMin->setText(QString::number(GridCondizioni->Esame().SommaMinimi));
        EditMax->setText(QString::number(GridCondizioni->Esame().SommaMassimi));
    });

    connect(BtnGruppoLeft, &QToolButton::clicked, this, [this] { CambiaGruppo(-1); });
    connect(BtnGruppoRight, &QToolButton::clicked, this, [this] { CambiaGruppo(+1); });
    for (QRadioButton* r : {Attivato, Disattivato})
        connect(r, &QRadioButton::clicked, this, [this] { Modificato = true; });
    // Drops whatever the base class connected from this button to this object. Without it an
    // inherited handler would run next to the one below on each click.
    disconnect(OKBtn, &QPushButton::clicked, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Read before AcquisisceForm, so the result does not depend on whether storing the grids
        // clears their modified flag.
        const bool griglie = Griglia->Modificato();
        if (!AcquisisceForm()) return;
        SegnaSistemaModificato(Modificato || griglie);
        if (ObjPtr && CopiaLavoro) ObjPtr->Assegna(*CopiaLavoro);
        accept();
    });
    // The inherited handlers of these two buttons are removed for the same reason; both buttons
    // now share ApriStatistiche, told apart by its argument.
    disconnect(ArchivioBtn, &QPushButton::clicked, this, nullptr);
    disconnect(AnalisiBtn, &QPushButton::clicked, this, nullptr);
    connect(ArchivioBtn, &QPushButton::clicked, this, [this] { ApriStatistiche(true); });
    connect(AnalisiBtn, &QPushButton::clicked, this, [this] { ApriStatistiche(false); });
}

TFormPuntiTra::~TFormPuntiTra() = default;

void TFormPuntiTra::Inizializza(T_Cond_Common* condizione, std::unique_ptr<T_PuntiTra> copiaLavoro,
                                std::unique_ptr<TGestoreGrDati_Common> dati) {
    // The copy must be in place before ImpostaOggetto, which creates one of its own when it finds
    // none and then fills it from the condition.
    CopiaLavoro = std::move(copiaLavoro);
    Dati = std::move(dati);
    ImpostaOggetto(condizione);
}

void TFormPuntiTra::ImpostaOggetto(T_Cond_Common* oggetto) {
    ObjPtr = oggetto;
    if (!CopiaLavoro) CopiaLavoro = std::make_unique<T_PuntiTra>(oggetto ? oggetto->Gestore() : GestoreCondizionamenti);
    if (oggetto) CopiaLavoro->Assegna(*oggetto);
}

// Group numbers index Tabelle directly from 1, and the clamp keeps the index within
// 1..NumeroGruppi. CopiaLavoro must not be null here. Though the method is const, the reference
// returned lets callers change the table.
T_PunteggioInt_Common& TFormPuntiTra::TabellaCorrente() const {
    return *CopiaLavoro->Tabelle[size_t(std::clamp(gruppo_, 1, int(T_PuntiTra::NumeroGruppi)))];
}

void TFormPuntiTra::Mostra() {
    gruppo_ = 1;
    AggiornaForm();
    // Cleared last, so that nothing set while the widgets are being loaded counts as an edit by
    // the user.
    Modificato = false;
}

void TFormPuntiTra::AggiornaForm() {
    if (!CopiaLavoro) return;
    // The previous value is restored rather than true, so a caller that had already switched it
    // off finds it still off.
    const bool abilitato = ChangeEnabled;
    ChangeEnabled = false;
    Attivato->setChecked(CopiaLavoro->Abilitata);
    Disattivato->setChecked(!CopiaLavoro->Abilitata);
    Griglia->Carica(TabellaCorrente());
    PanelTra->setText(QString::number(gruppo_));
    AggiornaListaCondizioni();
    ChangeEnabled = abilitato;
}

void TFormPuntiTra::AggiornaListaCondizioni() {
    // The number is captured by value: the list keeps examining this group even if gruppo_ changes
    // before the next Imposta.
    const int gruppo = gruppo_;
    T_GestoreCondizionamenti_Common* gestore = CopiaLavoro ? CopiaLavoro->Gestore() : nullptr;
    GridCondizioni->Imposta(
        [gestore, gruppo](TEsameTraLink& esame) {
            if (gestore) esame.Esamina(*gestore, false, gruppo, u'A');
        },
        QStringLiteral("              Condizioni contenute nel gruppo ") + QString::number(gruppo));
    GridCondizioni->Aggiorna();
}

bool TFormPuntiTra::ValidaGriglie() {
    const TEsameTraLink& e = GridCondizioni->Esame();
    return Griglia->Griglie->Gestore().AcquisiscePunteggio(TabellaCorrente(), false, double(e.SommaMinimi),
                                                          double(e.SommaMassimi));
}

bool TFormPuntiTra::AcquisisceForm() {
    if (!CopiaLavoro) return true;
    bool ok = true;
    if (Griglia->Modificato()) {
        // A refusal leaves Modificato untouched, and the false result keeps the window open or the
        // group unchanged.
        ok = ValidaGriglie();
        if (ok) {
            TabellaCorrente().Attivo = false;
            Modificato = true;
        }
    }
    CopiaLavoro->Abilitata = Attivato->isChecked();
    // A combo without a selection has index -1, which the clamp turns into 0 and so into 'A';
    // index 3 gives 'D'.
    TabellaCorrente().Lettera = QChar(u'A' + std::clamp(ComboLink->currentIndex(), 0, 25));
    return ok;
}

void TFormPuntiTra::CambiaGruppo(int passo) {
    const int nuovo = gruppo_ + passo;
    // The arrows do not wrap: from group 1 a step of -1 gives 0 and is ignored.
    if (nuovo < 1 || nuovo > T_PuntiTra::NumeroGruppi) return;
    if (!AcquisisceForm()) return;
    // Changes only after AcquisisceForm, which stores into the table gruppo_ selects; moved
    // earlier, the old group's grids would land in the new group's table.
    gruppo_ = nuovo;
    // Modificato stays: the groups left behind keep their edits until "OK".
    AggiornaForm();
}

// Resets the state buttons and the grids of the group shown. CopiaLavoro->Abilitata follows only
// when AcquisisceForm next runs.
void TFormPuntiTra::Azzera() {
    Attivato->setChecked(true);
    Disattivato->setChecked(false);
    Griglia->Azzera();
    Modificato = true;
}

TStatoEditore TFormPuntiTra::StatoEditore() const {
    TStatoEditore s = TFrmEditorCondizione::StatoEditore();
    s.GruppoTra = gruppo_;
    s.EsameTra = GridCondizioni->Esame();
    return s;
}

void TFormPuntiTra::ApriStatistiche(bool archivio) {
    if (!CopiaLavoro) return;
    if (!archivio) {
        // Storing the grids first makes the interval count tested below that of what is on screen.
        // The archive view needs no intervals and skips both checks.
        if (!ValidaGriglie()) return;
        if (TabellaCorrente().NumeroIntervalli == 0) {
            MostraMessaggio(QStringLiteral("Non è stato impostato alcun intervallo."), mtInformazione, mbOK);
            return;
        }
    }
    // The analysis works on its own copy of the working condition.
    T_PuntiTra copia(CopiaLavoro->Gestore());
    copia.Assegna(*CopiaLavoro);
    if (archivio)
        ApriAndamentoStorico(copia, StatoEditore());
    else
        ApriAnalisiColonnare(copia, StatoEditore());
}
