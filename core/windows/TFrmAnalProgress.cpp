/*
 * Counts the steps of a run and turns them into a percentage, a gauge and a chance to cancel. One
 * of the Inizializza calls sets the total and clears the count; then each Aggiorna moves the count
 * and goes through Ridisegna, which repaints and pumps events.
 */
#include "core/windows/TFrmAnalProgress.h"

#include <algorithm>

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Globali.h"
#include "core/ProgressoAnalisi.h"
#include "core/TArchivio.h"

int64_t EstrazioniDaAnalizzare(const TArchivio& a) {
    const TClasseDiEstrazioni& f = a.ClasseDiEstrazioni;
    if (f.Tutte) return a.NumeroDiEstrazioni();
    // An end of -1 stands for the last draw, and a later one is cut to it. In an empty archive the
    // end is -1, so the loop counts nothing.
    const int fine = std::min(f.PosizioneFinale == -1 ? a.Count() - 1 : f.PosizioneFinale, a.Count() - 1);
    int64_t n = 0;
    for (int i = std::max(f.PosizioneIniziale, 0); i <= fine; ++i)
        if (!a.Estrazioni[size_t(i)].Vuota()) ++n;
    return n;
}

TFrmAnalProgress::TFrmAnalProgress(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmAnalProgress");
    setWindowTitle(TestoAnalisiColonnare);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->setMinimumWidth(300);
    CancelBtn = new QPushButton("Annulla", this);
    CancelBtn->setObjectName("CancelBtn");
    auto* l = new QVBoxLayout(this);
    l->addWidget(Gauge1);
    l->addWidget(CancelBtn, 0, Qt::AlignHCenter);
    connect(CancelBtn, &QPushButton::clicked, this, &TFrmAnalProgress::reject);
    ultimaPompa_.start();
}

void TFrmAnalProgress::Inizializza(bool Arch, int64_t ColIniz, const TArchivio* archivio) {
    ColonneEsaminate = 0;
    if (!archivio) archivio = ArchivioEstrazioni;
    if (Arch) {
        setWindowTitle(TestoAnalisiArchivio);
        ColonneIniz = archivio ? EstrazioniDaAnalizzare(*archivio) : 0;
    } else {
        setWindowTitle(TestoAnalisiCombinazioni);
        ColonneIniz = ColIniz;
    }
    Gauge1->setValue(0);
    Gauge1->repaint();
}

int TFrmAnalProgress::Percentuale() const {
    // A total of 0 gives 0 instead of a division by zero.
    return ColonneIniz > 0 ? int(ColonneEsaminate * 100 / ColonneIniz) : 0;
}

void TFrmAnalProgress::Ridisegna() {
    const int p = Percentuale();
    // From a gauge at 0, 1 and 2 percent are passed over and 3 is drawn.
    if (p > Gauge1->value() + 2 || p == 0) {
        Gauge1->setValue(std::min(p, 100));
        Gauge1->repaint();
    }
    if (ultimaPompa_.elapsed() >= IntervalloPompaMs) {
        // Restarted before the pump, so a call nested in its events does not pump again at once.
        ultimaPompa_.restart();
        QApplication::processEvents();
    }
}

void TFrmAnalProgress::Aggiorna() {
    ++ColonneEsaminate;
    Ridisegna();
}

void TFrmAnalProgress::Inizializza(int massimo) {
    ColonneEsaminate = 0;
    ColonneIniz = massimo;
    Gauge1->setValue(0);
    Gauge1->repaint();
}

void TFrmAnalProgress::Aggiorna(int valore) {
    ColonneEsaminate = valore;
    Ridisegna();
}

void TFrmAnalProgress::Mostra() {
    show();
    raise();
    // Cleared here too, as show() on a window already visible brings no showEvent; it comes before
    // the pump, which may deliver a click on "Annulla".
    Cancelled = false;
    QApplication::processEvents();
}

void TFrmAnalProgress::showEvent(QShowEvent* e) {
    Cancelled = false;
    QDialog::showEvent(e);
}

void TFrmAnalProgress::reject() {
    Cancelled = true;
    QDialog::reject();
}
