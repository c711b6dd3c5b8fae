/*
 * Builds the "Sviluppo" dialog and turns the raw counts reported by a running development into
 * labels, bars and pies. Prepara resets the controls before a run, showing the window disables the
 * main one, and closing it enables the main one again. While the run works it calls the update
 * methods and ElaboraEventi on the same thread, so the window changes only when something repaints
 * it or pumps events. The flag Cancelled_ links the two sides: "Annulla" sets it and the run reads
 * it through Cancelled().
 */
#include "system/windows/TFormSviluppo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "core/Colonne.h"
#include "core/Numerici.h"
#include "core/TConfigurazione.h"
#include "core/Globali.h"
#include "core/TEstrazione.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/ServiziFinestre.h"
#include "system/TContestoSviluppo.h"
#include "system/T_Sistema.h"
#include "system/windows/TRiquadroCondizionamento.h"
#include "core/windows/TGrafico.h"

namespace {
QLabel* Valore(QWidget* p, const char* nome) {
    auto* l = new QLabel(p);
    l->setObjectName(QString::fromLatin1(nome));
    AllargaPerConteggi(l);
    return l;
}
QString DueDecimali(double v) { return FormattaDecimale(v, 2); }
}  // namespace

TFormSviluppo::TFormSviluppo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormSviluppo"));
    setWindowTitle(QStringLiteral("Sviluppo"));
    setProperty("ContestoAiuto", 21);
    // A default that a caller may replace. With an empty function, ConImporto passes an empty
    // amount text instead of calling it.
    Importo = [](int64_t n) { return ImportoColonne(n, true); };
    auto* v = new QVBoxLayout(this);

    // The pointers copied below refer to the box's own controls, so a write through this form or
    // through the box reaches the same widget. The typed riquadro_ is kept as well because
    // GroupBoxC, a plain QGroupBox pointer, can't reach AggiornaCond.
    auto* riquadro = new TRiquadroCondizionamento("LabelStatoCond", this);
    GroupBoxC = riquadro;
    riquadro_ = riquadro;
    ColonneIniziali = riquadro->ColonneIniziali;
    ColonneFinali = riquadro->ColonneFinali;
    ColonneFiltrate = riquadro->ColonneFiltrate;
    LabelStatoCond = riquadro->LabelStato;
    ProgressCond = riquadro->ProgressCond;
    TortaC = riquadro->TortaC;
    v->addWidget(GroupBoxC);

    GroupBoxR = new QGroupBox(QStringLiteral("Autoriduzione"), this);
    GroupBoxR->setObjectName(QStringLiteral("GroupBoxR"));
    auto* gr = new QGridLayout(GroupBoxR);
    RColonneFinali = Valore(GroupBoxR, "RColonneFinali");
    LabelFattore = Valore(GroupBoxR, "LabelFattore");
    LabelCapColIniz = Valore(GroupBoxR, "LabelCapColIniz");
    LabelRColonneIniziali = Valore(GroupBoxR, "LabelRColonneIniziali");
    LabelColonneScop = Valore(GroupBoxR, "LabelColonneScop");
    gr->addWidget(new QLabel(QStringLiteral("Combinazioni del Ridotto :"), GroupBoxR), 0, 0);
    gr->addWidget(RColonneFinali, 0, 1);
    gr->addWidget(new QLabel(QStringLiteral("Fattore di Riduzione :"), GroupBoxR), 1, 0);
    gr->addWidget(LabelFattore, 1, 1);
    gr->addWidget(LabelCapColIniz, 2, 0);
    gr->addWidget(LabelRColonneIniziali, 2, 1);
    gr->addWidget(new QLabel(QStringLiteral("Combinazioni Scoperte :"), GroupBoxR), 3, 0);
    gr->addWidget(LabelColonneScop, 3, 1);
    LabelProgressRid = Valore(GroupBoxR, "LabelProgressRid");
    gr->addWidget(LabelProgressRid, 4, 0, 1, 2);
    ProgressRid = new QProgressBar(GroupBoxR);
    ProgressRid->setObjectName(QStringLiteral("ProgressRid"));
    ProgressRid->setRange(0, 100);
    gr->addWidget(ProgressRid, 5, 0, 1, 2);
    LabelTempoRid = Valore(GroupBoxR, "LabelTempoRid");
    gr->addWidget(LabelTempoRid, 6, 0, 1, 2);
    TortaR = CreaTorta(GroupBoxR);
    TortaR->setObjectName(QStringLiteral("TortaR"));
    // The pie spans all seven rows, 0 to 6, in a third column beside the texts and the bar.
    gr->addWidget(TortaR, 0, 2, 7, 1);
    v->addWidget(GroupBoxR);

    auto* b = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    BtnAiuto = new QPushButton(QStringLiteral("&Aiuto"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnAnnulla->setObjectName(QStringLiteral("BtnAnnulla"));
    BtnAiuto->setObjectName(QStringLiteral("BtnAiuto"));
    b->addStretch();
    b->addWidget(BtnOK);
    b->addWidget(BtnAnnulla);
    b->addWidget(BtnAiuto);
    v->addLayout(b);
    // "OK" leaves Cancelled_ untouched, so closing this way does not tell the run to stop;
    // "Annulla" sets the flag first. Both go through close() and so through closeEvent, which
    // gives the main window back.
    connect(BtnOK, &QPushButton::clicked, this, [this] { close(); });
    connect(BtnAnnulla, &QPushButton::clicked, this, [this] {
        Cancelled_ = true;
        close();
    });
    AdattaFinestra(this);
}

QString TFormSviluppo::ConImporto(int64_t n) const { return TestoColonneConImporto(n, Importo ? Importo(n) : QString()); }

// Call it before each run. The title has three cases: without autoreduction it is the orthogonal
// description, with minimum distance it carries the number (4 gives "Riduzione a Distanza Minima
// 4"), otherwise it describes the reduction from length and points. When neither reduction nor
// orthogonal is in use the whole box is hidden, so its title does not matter.
void TFormSviluppo::Prepara(const TImpostazioniFormSviluppo& o) {
    Cancelled_ = false;
    LabelCapColIniz->setText(o.UsaAutoRiduzione ? QStringLiteral("Combinazioni Iniziali : ")
                                                : QStringLiteral("Combinazioni da Coprire : "));
    GroupBoxR->setVisible(o.UsaAutoRiduzione || o.UsaOrtogonale);
    QString titolo;
    if (!o.UsaAutoRiduzione) DescrizioneOrtogonale(o.Lunghezza, o.GaranziaOrtogonale, titolo);
    else if (o.UsaDistanzaMinima) titolo = QStringLiteral("Riduzione a Distanza Minima ") + QString::number(o.DistanzaMinima);
    else DescrizioneRidotto(o.Lunghezza, o.PuntiDaRidurre, titolo);
    GroupBoxR->setTitle(titolo);
    TortaC->hide();
    TortaR->hide();
    for (QLabel* l : {RColonneFinali, LabelFattore, LabelRColonneIniziali, LabelColonneScop, LabelProgressRid,
                      LabelTempoRid})
        l->clear();
    // Both bars must go back to 0: AggiornaCondRid refreshes only when the percentage rises above
    // the bar, so a bar left at 100 by the previous run would hold back its partial updates.
    ProgressRid->setValue(0);
    ProgressCond->setValue(0);
    adjustSize();
}

void TFormSviluppo::showEvent(QShowEvent* e) {
    Cancelled_ = false;
    // Above the disabled main window: a click on it must not hide this one.
    if (Principale && windowHandle()) {
        // A widget has no windowHandle() until its native window exists; winId() forces its
        // creation, so the transient parent set next is not null.
        Principale->window()->winId();
        windowHandle()->setTransientParent(Principale->window()->windowHandle());
    }
    // Paired with Abilita(true) in closeEvent; without that call the main window would stay
    // disabled.
    FinestraPrincipale().Abilita(false);
    QDialog::showEvent(e);
}

void TFormSviluppo::closeEvent(QCloseEvent* e) {
    FinestraPrincipale().Abilita(true);
    FinestraPrincipale().AggiornaAbilitazioni();
    QDialog::closeEvent(e);
}

// Lets clicks and paints through during a run, at most once every 40 ms: after a pump at 1000, a
// call at 1039 returns at once and one at 1040 pumps. A click on "Annulla" is handled inside this
// call, so the window may already be closed when it returns. The time is stored before pumping,
// which keeps a nested call within those 40 ms from pumping again.
void TFormSviluppo::ElaboraEventi() {
    const qint64 ora = QDateTime::currentMSecsSinceEpoch();
    if (ora - ultimaPompa_ < 40) return;
    ultimaPompa_ = ora;
    QApplication::processEvents();
}

void TFormSviluppo::AggiornaCond(bool Tutto, int64_t e, int64_t f, int64_t t) {
    riquadro_->AggiornaCond(Tutto, e, f, t, false, Importo);
}

// Of t columns, e are examined so far, a pass the conditions and k remain in the reduction. The
// texts change only when the whole percentage passes the bar's value, which spares a repaint for
// each column; Tutto forces the refresh and adds the total and the pies. With t = 1000, a = 300
// and k = 100 the factor is 3 and the pies show 30% and about 33%.
void TFormSviluppo::AggiornaCondRid(bool Tutto, int64_t k, int64_t e, int64_t a, int64_t t) {
    const int v = PercentualeAvanzamento(e, t, false);
    if (Tutto || v > ProgressCond->value()) {
        // QProgressBar ignores values outside its range, so without the clamp an overshoot would
        // leave the bar where it was instead of at 100.
        ProgressCond->setValue(std::clamp(v, 0, 100));
        ProgressRid->setValue(std::clamp(v, 0, 100));
        // No uncovered count is passed in here; the label reads 0 until FineRid or ImpostaScoperte
        // writes one.
        LabelColonneScop->setText(QStringLiteral("0"));
        ColonneFinali->setText(ConImporto(a));
        ColonneFiltrate->setText(FormattaIntero(e - a));
        LabelRColonneIniziali->setText(ConImporto(a));
        RColonneFinali->setText(ConImporto(k));
        LabelFattore->setText(k ? DueDecimali(double(a) / double(k)) : QString());
        // Paints at once, because the run holds the thread and a scheduled update would wait for
        // the next event pump.
        repaint();
    }
    if (Tutto) {
        ColonneIniziali->setText(FormattaIntero(t));
        // The share is set here but the pie stays hidden until FineCondizionamento; the guards
        // avoid dividing by zero when nothing was examined or kept.
        TortaC->ImpostaTorta(t > 0 ? double(a) / double(t) * 100.0 : 0.0);
        TortaR->ImpostaTorta(a > 0 ? double(k) / double(a) * 100.0 : 0.0);
        TortaR->show();
    }
}

// Final figures of a reduction: r columns kept, u uncovered, i at the start. For i = 1000 and r =
// 250 the factor is 4 and the pie shows 25%. With r = 0 the factor is left blank. The int overload
// of the reduction engine ends here too.
void TFormSviluppo::FineRid(int64_t r, int64_t u, int64_t i) {
    // A closing text already written with "Elabor" in it is kept; only other texts are replaced.
    if (!LabelProgressRid->text().contains(QStringLiteral("Elabor")))
        LabelProgressRid->setText(QStringLiteral("Elaborazione Completata"));
    LabelRColonneIniziali->setText(FormattaIntero(i));
    RColonneFinali->setText(ConImporto(r));
    LabelColonneScop->setText(FormattaIntero(u));
    LabelFattore->setText(r ? DueDecimali(double(i) / double(r)) : QString());
    ProgressRid->setValue(100);
    TortaR->ImpostaTorta(i > 0 ? double(r) / double(i) * 100.0 : 0.0);
    TortaR->show();
}

void TFormSviluppo::InizioCondizionamento() { LabelStatoCond->setText(QStringLiteral("Condizionamento In Corso...")); }

// Reveals the pie that Prepara hid. The repaints draw it and the final text without waiting for
// the event loop.
void TFormSviluppo::FineCondizionamento(int64_t ms) {
    TortaC->show();
    TortaC->repaint();
    LabelStatoCond->setText(QStringLiteral("Condizionamento Completato. Tempo : ") + TestoDurata(ms));
    GroupBoxC->repaint();
}

void TFormSviluppo::ImpostaTitoloRiduzione(const QString& titolo) { GroupBoxR->setTitle(titolo); }
void TFormSviluppo::MostraTortaRiduzione() { TortaR->show(); }

// Setting the text only schedules a paint; RidisegnaTestoProgresso draws it at once.
void TFormSviluppo::ImpostaTestoProgresso(const QString& t) { LabelProgressRid->setText(t); }
void TFormSviluppo::RidisegnaTestoProgresso() { LabelProgressRid->repaint(); }
int TFormSviluppo::ValoreBarra() const { return ProgressRid->value(); }
// Clamped, so ValoreBarra reads back 100 after a call with 130.
void TFormSviluppo::ImpostaBarra(int v) { ProgressRid->setValue(std::clamp(v, 0, 100)); }
void TFormSviluppo::ImpostaColonneFinali(const QString& t) { RColonneFinali->setText(t); }
void TFormSviluppo::ImpostaScoperte(int n) { LabelColonneScop->setText(FormattaIntero(n)); }
void TFormSviluppo::ImpostaFattore(const QString& t) { LabelFattore->setText(t); }
void TFormSviluppo::ImpostaColonneIniziali(int n) { LabelRColonneIniziali->setText(FormattaIntero(n)); }
void TFormSviluppo::ImpostaTempoRimanente(const QString& t) { LabelTempoRid->setText(t); }
void TFormSviluppo::AggiornaRiquadro() { GroupBoxR->repaint(); }
