/*
 * Shows the progress and the result of the automatic column count in a small window. The three
 * progress callbacks pass their differently ordered arguments to Avanza, which redraws only on
 * noticeable steps, and CalcoloTerminato replaces the bar with the final count and its change in
 * percent. Inizializza must run before a new count, because Avanza measures its steps from the
 * bar's current value.
 */
#include "system/windows/TFormRicalcoloAutomatico.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>

#include "system/TContestoSviluppo.h"
#include "core/Numerici.h"

QString TestoVariazione(int64_t n, int64_t p) {
    if (p <= 0) return {};
    const double v = double(n - p) / double(p) * 100.0;
    // The plus sign depends on the counts, not on the rounded figure: 1001 after 1000 gives "+0%".
    // For a decrease the minus comes from the number itself, so 90 after 100 gives "-10%".
    return (n > p ? QStringLiteral("+") : QString()) + QString::number(std::llround(v)) + QStringLiteral("%");
}

TFormRicalcoloAutomatico::TFormRicalcoloAutomatico(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormRicalcoloAutomatico"));
    setWindowTitle(QStringLiteral("Numero di Colonne"));
    auto* v = new QVBoxLayout(this);
    PanelCol = new QLabel(QStringLiteral("0"), this);
    PanelCol->setObjectName(QStringLiteral("PanelCol"));
    PanelCol->setAlignment(Qt::AlignCenter);
    PanelCol->setFrameShape(QFrame::Panel);
    PanelPerc = new QLabel(this);
    PanelPerc->setObjectName(QStringLiteral("PanelPerc"));
    PanelPerc->setAlignment(Qt::AlignCenter);
    PanelPerc->setFrameShape(QFrame::Panel);
    PanelComp = new QLabel(QStringLiteral("Calcolo completato"), this);
    PanelComp->setObjectName(QStringLiteral("PanelComp"));
    PanelComp->setAlignment(Qt::AlignCenter);
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setRange(0, 100);
    Gauge->hide();
    v->addWidget(PanelCol);
    v->addWidget(PanelPerc);
    v->addWidget(PanelComp);
    v->addWidget(Gauge);
}

void TFormRicalcoloAutomatico::Posiziona(const QWidget& principale) {
    // Not yet shown, the window is sized as it will show: panels reset, bar in view.
    if (!isVisible()) {
        Inizializza();
        // Applies the style first, so that adjustSize measures the panels with their final fonts.
        ensurePolished();
        adjustSize();
    }
    const QPoint destra = principale.mapToGlobal(QPoint(principale.width(), 50));
    // Lines up the right edges: if the main window's ends at x = 1200 and this one is 150 wide, it
    // goes to 1050.
    move(destra.x() - width(), destra.y());
}

void TFormRicalcoloAutomatico::showEvent(QShowEvent* e) {
    Inizializza();
    QWidget::showEvent(e);
}

void TFormRicalcoloAutomatico::closeEvent(QCloseEvent* e) {
    // The callback is optional, and calling an empty std::function would throw.
    if (AllaChiusura) AllaChiusura();
    QWidget::closeEvent(e);
}

void TFormRicalcoloAutomatico::Inizializza() {
    PanelCol->setText(QStringLiteral("0"));
    PanelPerc->clear();
    Gauge->setValue(0);
    Gauge->show();
}

// Redraws only at 0 %, 100 % (the conditioning's reports) or a step of more than 3.
void TFormRicalcoloAutomatico::Avanza(int64_t fatto, int64_t totale, int64_t mostrato, bool regolaCond) {
    const int v = PercentualeAvanzamento(fatto, totale, true);
    // With the bar at 10, 13 is skipped and 14 is drawn. From 97, a final 100 is drawn only when
    // regolaCond is true.
    const bool ridisegna = v == 0 || v > Gauge->value() + 3 || (regolaCond && v == 100);
    if (!ridisegna) return;
    // QProgressBar ignores values outside its range, so they are clamped first.
    Gauge->setValue(std::clamp(v, 0, 100));
    PanelCol->setText(FormattaIntero(mostrato));
    // Paints at once instead of waiting for the event loop, which a running calculation may keep
    // busy.
    Gauge->repaint();
    PanelCol->repaint();
}

void TFormRicalcoloAutomatico::AggiornaCond(int64_t e, int64_t f, int64_t t) { Avanza(e, t, f, true); }
void TFormRicalcoloAutomatico::AggiornaCondRid(int64_t, int64_t e, int64_t a, int64_t t) { Avanza(e, t, a, false); }
void TFormRicalcoloAutomatico::AggiornaRidOtt(int64_t fatte, int64_t colonne, int64_t totale) {
    Avanza(fatte, totale, colonne, false);
}

void TFormRicalcoloAutomatico::CalcoloTerminato(int64_t n, int64_t precedente) {
    PanelCol->setText(FormattaIntero(n));
    Gauge->hide();
    PanelPerc->setText(TestoVariazione(n, precedente));
    int visibili = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) visibili += w->isVisible();
    // With more than two top-level windows visible, another one might cover the result.
    if (visibili > 2) raise();
}
