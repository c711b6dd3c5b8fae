/*
 * Builds a group box that shows how a filtering run is going: counts on the left, a state line and
 * a progress bar below them, a pie chart on the right. The constructor sizes the labels in advance
 * for long texts, and AggiornaCond then fills them from the running totals passed in by the
 * caller. The state line is only created here, and its text is not set.
 */
#include "system/windows/TRiquadroCondizionamento.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "system/TContestoSviluppo.h"
#include "core/windows/TGrafico.h"
#include "core/Numerici.h"

QString TestoColonneConImporto(int64_t n, const QString& importo) {
    return FormattaIntero(n) + QString::fromUtf8(" (€ ") + importo + QStringLiteral(")");
}

// The minimum width comes from a nine-digit count with its amount, measured in the label's own
// font, so growing numbers do not shift the layout during a run.
void AllargaPerConteggi(QLabel* etichetta) {
    const QString campione = TestoColonneConImporto(622614630, FormattaImporto(622614630.0 * 28));
    etichetta->setMinimumWidth(std::max(160, etichetta->fontMetrics().horizontalAdvance(campione) + 8));
}

TRiquadroCondizionamento::TRiquadroCondizionamento(const char* nomeStato, QWidget* parent)
    : QGroupBox(QStringLiteral("Condizionamento"), parent) {
    setObjectName(QStringLiteral("GroupBoxC"));
    auto* g = new QGridLayout(this);
    const auto valore = [&](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        AllargaPerConteggi(l);
        return l;
    };
    ColonneIniziali = valore("ColonneIniziali");
    ColonneFinali = valore("ColonneFinali");
    ColonneFiltrate = valore("ColonneFiltrate");
    LabelStato = valore(nomeStato);
    // The longest state line, with the time of the run.
    LabelStato->setMinimumWidth(std::max(LabelStato->minimumWidth(),
        LabelStato->fontMetrics().horizontalAdvance(QStringLiteral("Elaborazione Terminata. Tempo Impiegato : 00:00:00")) + 8));
    g->addWidget(new QLabel(QStringLiteral("Combinazioni Iniziali  :"), this), 0, 0);
    g->addWidget(ColonneIniziali, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Combinazioni Finali   :"), this), 1, 0);
    g->addWidget(ColonneFinali, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Combinazioni Filtrate :"), this), 2, 0);
    g->addWidget(ColonneFiltrate, 2, 1);
    g->addWidget(LabelStato, 3, 0, 1, 2);
    ProgressCond = new QProgressBar(this);
    ProgressCond->setObjectName(QStringLiteral("ProgressCond"));
    ProgressCond->setRange(0, 100);
    g->addWidget(ProgressCond, 4, 0, 1, 2);
    TortaC = CreaTorta(this);
    TortaC->setObjectName(QStringLiteral("TortaC"));
    g->addWidget(TortaC, 0, 2, 5, 1);
}

// Here e is the number examined so far, f those kept and t the total.
void TRiquadroCondizionamento::AggiornaCond(bool Tutto, int64_t e, int64_t f, int64_t t, bool arrotonda,
                                           const std::function<QString(int64_t)>& importo) {
    const int v = PercentualeAvanzamento(e, t, arrotonda);
    // Without Tutto, a refresh needs a gain of at least three points: with the bar at 10, 12 is
    // skipped and 13 is shown. A lower percentage is skipped too, so a new run needs Tutto or a
    // bar already set back.
    if (Tutto || v > ProgressCond->value() + 2) {
        ProgressCond->setValue(std::clamp(v, 0, 100));
        ColonneFinali->setText(TestoColonneConImporto(f, importo ? importo(f) : QString()));
        ColonneFiltrate->setText(FormattaIntero(e - f));
        // Painting at once shows the new counts even while a long run keeps the event loop
        // waiting.
        ColonneFinali->repaint();
        ColonneFiltrate->repaint();
    }
    if (Tutto) {
        ColonneIniziali->setText(FormattaIntero(t));
        // The slice is the kept share of the total: 25 out of 200 gives 12.5, and a zero total
        // gives 0 instead of a division by zero.
        TortaC->ImpostaTorta(t > 0 ? double(f) / double(t) * 100.0 : 0.0);
    }
}
