#include "system/windows/TFrmCalcolo.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/TConfigurazione.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/ServiziFinestre.h"
#include "system/TContestoSviluppo.h"
#include "system/windows/TFormSviluppo.h"
#include "system/windows/TTorta.h"

TFrmCalcolo::TFrmCalcolo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCalcolo"));
    setWindowTitle(QStringLiteral("Exit Poll : Calcolo Stimato delle Combinazioni"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setProperty("ContestoAiuto", 52);
    Importo = [](int64_t n) {
        const double costo = ConfigurazioneProgramma ? ConfigurazioneProgramma->CostoColonna : 1.0;
        return FormattaImporto(double(SestinePerColonna()) * double(n) * costo);
    };
    auto* v = new QVBoxLayout(this);
    GroupBoxC = new QGroupBox(QStringLiteral("Condizionamento"), this);
    GroupBoxC->setObjectName(QStringLiteral("GroupBoxC"));
    auto* g = new QGridLayout(GroupBoxC);
    const auto valore = [&](const char* nome) {
        auto* l = new QLabel(GroupBoxC);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(160);
        return l;
    };
    ColonneIniziali = valore("ColonneIniziali");
    ColonneFinali = valore("ColonneFinali");
    ColonneFiltrate = valore("ColonneFiltrate");
    LabelStato = valore("LabelStato");
    g->addWidget(new QLabel(QStringLiteral("Combinazioni Iniziali  :"), GroupBoxC), 0, 0);
    g->addWidget(ColonneIniziali, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Combinazioni Finali   :"), GroupBoxC), 1, 0);
    g->addWidget(ColonneFinali, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Combinazioni Filtrate :"), GroupBoxC), 2, 0);
    g->addWidget(ColonneFiltrate, 2, 1);
    g->addWidget(LabelStato, 3, 0, 1, 2);
    ProgressCond = new QProgressBar(GroupBoxC);
    ProgressCond->setObjectName(QStringLiteral("ProgressCond"));
    ProgressCond->setRange(0, 100);
    g->addWidget(ProgressCond, 4, 0, 1, 2);
    TortaC = new TTorta(GroupBoxC);
    TortaC->setObjectName(QStringLiteral("TortaC"));
    g->addWidget(TortaC, 0, 2, 5, 1);
    v->addWidget(GroupBoxC);
    auto* b = new QHBoxLayout;
    BtnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    BtnAiuto = new QPushButton(QStringLiteral("Aiuto"), this);
    b->addStretch();
    b->addWidget(BtnChiudi);
    b->addWidget(BtnAnnulla);
    b->addWidget(BtnAiuto);
    v->addLayout(b);
    connect(BtnChiudi, &QPushButton::clicked, this, [this] {
        FinestraPrincipale().ImpostaAzzera(false);
        close();
    });
    connect(BtnAnnulla, &QPushButton::clicked, this, [this] {
        Cancelled_ = true;
        close();
    });
    AdattaFinestra(this);
}

void TFrmCalcolo::showEvent(QShowEvent* e) {
    TortaC->hide();
    Cancelled_ = false;
    QDialog::showEvent(e);
}

void TFrmCalcolo::closeEvent(QCloseEvent* e) {
    FinestraPrincipale().AggiornaAbilitazioni();
    QDialog::closeEvent(e);
}

void TFrmCalcolo::ElaboraEventi() {
    const qint64 ora = QDateTime::currentMSecsSinceEpoch();
    if (ora - ultimaPompa_ < 40) return;
    ultimaPompa_ = ora;
    QApplication::processEvents();
}

void TFrmCalcolo::AggiornaCond(bool Tutto, int64_t e, int64_t f, int64_t t) {
    const int v = PercentualeAvanzamento(e, t, true);
    if (Tutto || v > ProgressCond->value() + 2) {
        ProgressCond->setValue(std::clamp(v, 0, 100));
        ColonneFinali->setText(TestoColonneConImporto(f, Importo ? Importo(f) : QString()));
        ColonneFiltrate->setText(QString::number(e - f));
        ColonneFinali->repaint();
        ColonneFiltrate->repaint();
    }
    if (Tutto) {
        ColonneIniziali->setText(QString::number(t));
        TortaC->ImpostaValori(t > 0 ? double(f) / double(t) * 100.0 : 0.0);
    }
}

void TFrmCalcolo::InizioStima() {
    Cancelled_ = false;
    LabelStato->setText(QStringLiteral("Condizionamento In Corso..."));
    repaint();
}

void TFrmCalcolo::FineStima(int64_t ms) {
    TortaC->show();
    TortaC->repaint();
    GroupBoxC->repaint();
    LabelStato->setText(QStringLiteral("Elaborazione Terminata. Tempo Impiegato : ") + TestoDurata(ms));
}
