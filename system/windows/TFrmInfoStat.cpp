/*
 * Displays how a system's conditions fared over the archive and serves as the progress display of
 * the scan that finds out. Esegui hands the nested progress object to the scan, which writes
 * through it to the bar and the state label and reads the Cancelled flag. Only a scan that
 * succeeds goes on to AggiornaPagina, which reads the results and reveals the labels and pies.
 * Showing the window hides those again, so it has to be shown before Esegui runs, not after.
 */
#include "system/windows/TFrmInfoStat.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/NomiFile.h"
#include "core/Numerici.h"
#include "core/windows/ServiziFinestre.h"
#include "platform/FileBinario.h"
#include "system/T_InfoSistema.h"
#include "system/T_Sistema.h"
#include "core/windows/TGrafico.h"

namespace {
// Puts a caption in column 0 and an empty value label in column 1, and returns only the value
// label. The caption is not kept, so it stays visible while showEvent hides the value beside it.
QLabel* Valore(QWidget* padre, QGridLayout* g, int riga, const QString& testo, const char* nome) {
    g->addWidget(new QLabel(testo, padre), riga, 0);
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nome));
    g->addWidget(l, riga, 1);
    return l;
}
QString DueDecimali(double x) { return FormattaDecimale(x, 2); }
}  // namespace

TFrmInfoStat::TFrmInfoStat(T_Sistema& sistema, T_InfoSistema& info, QWidget* parent)
    : QDialog(parent), sistema_(sistema), info_(info) {
    setObjectName(QStringLiteral("FrmInfoStat"));
    setWindowTitle(QStringLiteral("Informazioni Statistiche sul Sistema Condizionato"));
    setProperty("ContestoAiuto", ContestoAiuto);
    auto* principale = new QHBoxLayout(this);
    auto* sinistra = new QVBoxLayout;
    principale->addLayout(sinistra);
    auto* g = new QGridLayout;
    LFDC = Valore(this, g, 0, QStringLiteral("Fattore di Convenienza :"), "LFDC");
    LCicloMedio = Valore(this, g, 1, QStringLiteral("Ciclo Medio :"), "LCicloMedio");
    LSettimaneDiAssenza = Valore(this, g, 2, QStringLiteral("Estrazioni di  Assenza :"), "LSettimaneDiAssenza");
    sinistra->addLayout(g);
    auto* box = new QGroupBox(QStringLiteral("Ritardi Riferiti al Ciclo Medio"), this);
    auto* gb = new QGridLayout(box);
    LRitardoRispCm = Valore(box, gb, 0, QStringLiteral("Ritardo Attuale :"), "LRitardoRispCm");
    LritardoMinimo = Valore(box, gb, 1, QStringLiteral("Ritardo Minimo :"), "LritardoMinimo");
    LRitardoMassimo = Valore(box, gb, 2, QStringLiteral("Ritardo Massimo :"), "LRitardoMassimo");
    LritardoMedio = Valore(box, gb, 3, QStringLiteral("Ritardo Medio :"), "LritardoMedio");
    sinistra->addWidget(box);
    auto* torte = new QHBoxLayout;
    auto* fs = new QVBoxLayout;
    fs->addWidget(new QLabel(QStringLiteral("Frequenza Storica"), this));
    ChartFS = CreaTorta(this);
    ChartFS->MostraValori = true;
    // The size hint becomes the minimum, so the layout cannot squeeze the pie when the window is
    // small.
    ChartFS->setMinimumSize(ChartFS->sizeHint());
    ChartFS->setObjectName(QStringLiteral("ChartFS"));
    fs->addWidget(ChartFS);
    torte->addLayout(fs);
    BevelCF = new QFrame(this);
    BevelCF->setFrameShape(QFrame::StyledPanel);
    auto* cf = new QVBoxLayout(BevelCF);
    LabelCF = new QLabel(QStringLiteral("Colonne Filtrate"), BevelCF);
    cf->addWidget(LabelCF);
    ChartCF = CreaTorta(BevelCF);
    ChartCF->MostraValori = true;
    ChartCF->setMinimumSize(ChartCF->sizeHint());
    ChartCF->setObjectName(QStringLiteral("ChartCF"));
    cf->addWidget(ChartCF);
    torte->addWidget(BevelCF);
    sinistra->addLayout(torte);
    auto* stato = new QGroupBox(this);
    auto* ls = new QVBoxLayout(stato);
    LabelStato = new QLabel(stato);
    ls->addWidget(LabelStato);
    sinistra->addWidget(stato);
    auto* pulsanti = new QHBoxLayout;
    BtnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    BtnAiuto = new QPushButton(QStringLiteral("Aiuto"), this);
    for (QPushButton* b : {BtnChiudi, BtnAnnulla, BtnAiuto}) pulsanti->addWidget(b);
    sinistra->addLayout(pulsanti);
    Gauge1 = new QProgressBar(this);
    Gauge1->setOrientation(Qt::Vertical);
    Gauge1->setRange(0, 100);
    principale->addWidget(Gauge1);
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    // "Annulla" stops a scan and closes the window.
    connect(BtnAnnulla, &QPushButton::clicked, this, [this] {
        // The flag is what the scan reads through Annullato. Closing the window alone would leave
        // the scan working.
        Cancelled = true;
        reject();
    });
    AdattaFinestra(this);
}

// Runs at each show, so figures of an earlier scan do not appear before AggiornaPagina has written
// new ones.
void TFrmInfoStat::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    for (QLabel* l : {LFDC, LCicloMedio, LSettimaneDiAssenza, LRitardoRispCm, LritardoMinimo, LRitardoMassimo,
                      LritardoMedio})
        l->hide();
    ChartFS->hide();
    ChartCF->hide();
    BevelCF->setVisible(sistema_.Sviluppato);
    LabelCF->setVisible(sistema_.Sviluppato);
}

bool TFrmInfoStat::Esegui() {
    // A flag left up by an earlier "Annulla" would cancel the new scan at its first query.
    Cancelled = false;
    Gauge1->setValue(0);
    const bool ok = info_.EsaminaArchivio(sistema_, &avanzamento_);
    if (ok) AggiornaPagina();
    return ok;
}

// With a forecast of 10 numbers and NumeriPerColonna at 6 this gives C(10, 6) = 210. For a file, a
// negative record count becomes 0, which AggiornaPagina takes as nothing to divide by.
int64_t TFrmInfoStat::ColonneIniziali(const T_Sistema& s) {
    if (s.Sorgente.Provenienza == T_Sorgente::spPronostico)
        return CoefficienteBinomiale(s.Pronostico.NumElementi, NumeriPerColonna);
    const QString nome = CompletaNomeFile(s.Sorgente.FileSorgente, CartellaCombinazioni(), QStringLiteral("col"));
    return std::max<qint64>(0, NumeroRecordFile(nome, 8));
}

void TFrmInfoStat::AggiornaPagina() {
    // Paired with CleanupUsoArchivio at the end; a return added in between would skip the second
    // half of the pair.
    sistema_.Sorgente.CheckUsoArchivio();
    const TInfoStatistica& i = info_.Info;
    LCicloMedio->setText(DueDecimali(i.CicloMedio));
    LritardoMedio->setText(DueDecimali(i.RitardoMedio));
    LritardoMinimo->setText(QString::number(i.RitardoMinimo));
    LRitardoMassimo->setText(QString::number(i.RitardoMassimo));
    LRitardoRispCm->setText(QString::number(i.RitardoAttuale));
    LSettimaneDiAssenza->setText(QString::number(info_.RitardoCorrente()));
    for (QLabel* l : {LCicloMedio, LSettimaneDiAssenza, LRitardoRispCm, LritardoMinimo, LRitardoMassimo, LritardoMedio})
        l->show();
    const double h = info_.PercentualeStorica();
    ChartFS->ImpostaTorta(100 - h);
    ChartFS->show();
    const bool sviluppato = sistema_.Sviluppato;
    if (sviluppato) {
        const int64_t a = ColonneIniziali(sistema_);
        // The share of columns removed: 1000 at the start and 250 left give 75, and the pie
        // receives the remaining 25.
        const double f = a > 0 ? double(a - sistema_.ColonneFinali) / double(a) * 100.0 : 0.0;
        ChartCF->ImpostaTorta(100 - f);
        // Divides the share filtered away by the historical share outside the hit rate. With f at
        // 75 and h at 80 it is 75 / 20 = 3.75; when that divisor rounds to 0 the text replaces the
        // quotient.
        LFDC->setText(ArrotondaGrande(100 - h) != 0 ? DueDecimali(f / (100 - h)) : QStringLiteral("Infinito"));
    }
    // The list type is spelled out because the pointers have different classes and no common type
    // could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{ChartCF, LFDC, BevelCF, LabelCF}) w->setVisible(sviluppato);
    sistema_.Sorgente.CleanupUsoArchivio();
}

// Moves the bar only when it gains more than 2 points: from 10, a value of 12 is ignored and 13 is
// shown. It never moves the bar back.
void TFrmInfoStat::AggiornaInd(double percento) {
    if (percento > Gauge1->value() + 2) Gauge1->setValue(int(percento));
}

// The two ends bypass the threshold of AggiornaInd, which would refuse both a return to 0 and the
// last step from 98 to 100.
void TFrmInfoStat::TAvanzamento::Aggiorna(int valore) {
    if (valore >= 100)
        f_.Gauge1->setValue(100);
    else if (valore == 0)
        f_.Gauge1->setValue(0);
    else
        f_.AggiornaInd(valore);
}

void TFrmInfoStat::TAvanzamento::ImpostaStato(const QString& testo) { f_.LabelStato->setText(testo); }

void TFrmInfoStat::TAvanzamento::ElaboraEventi() {
    if (ultimaPompa_.isValid() && ultimaPompa_.elapsed() < f_.IntervalloPompaMs) return;
    // Restarted before the events are handled, so a nested call made by a handler within the
    // interval returns at once.
    ultimaPompa_.restart();
    QApplication::processEvents();
}
