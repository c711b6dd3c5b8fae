/*
 * Builds an editor of two interval grids, three level spin boxes and a letter box, and moves a
 * score table into and out of it. Carica fills the controls, and Acquisisce writes them back
 * through the manager behind Griglie. Whether there is anything to write is kept in two flags, the
 * manager's Modificato for the grids and letteraModificata_ for the letter, which Modificato()
 * joins.
 */
#include "ui/TGriglieLegate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "conditions/TGestoreGrid.h"
#include "conditions/windows/TGriglieIntervalli.h"

TGriglieLegate::TGriglieLegate(const TLegameIntervalli& legame, QWidget* parent) : QWidget(parent), Legame(legame) {
    setObjectName(QString::fromUtf8(legame.Nome));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Pagine = new QTabWidget(this);
    GrigliaAmmessi = new QTableWidget(Pagine);
    GrigliaAmmessi->setObjectName("GrigliaAmmessi");
    auto* recuperi = new QWidget(Pagine);
    auto* lr = new QVBoxLayout(recuperi);
    GrigliaRecuperi = new QTableWidget(recuperi);
    GrigliaRecuperi->setObjectName("GrigliaRecuperi");
    lr->addWidget(GrigliaRecuperi);
    auto* livelli = new QHBoxLayout();
    std::array<QSpinBox*, 3> spin{};
    for (int i = 0; i < 3; ++i) {
        spin[size_t(i)] = new QSpinBox(recuperi);
        spin[size_t(i)]->setObjectName(QStringLiteral("Livello%1").arg(i + 1));
        livelli->addWidget(spin[size_t(i)]);
    }
    lr->addLayout(livelli);
    Barra = new QScrollBar(Qt::Horizontal, recuperi);
    lr->addWidget(Barra);
    Pagine->addTab(GrigliaAmmessi, QStringLiteral("Ammessi"));
    Pagine->addTab(recuperi, QStringLiteral("Recuperi"));
    l->addWidget(Pagine);
    Lettera = new QComboBox(this);
    Lettera->setObjectName("Lettera");
    for (char c = 'A'; c <= 'Z'; ++c) Lettera->addItem(QString(QChar(c)));
    l->addWidget(Lettera);
    Griglie = new TGriglieIntervalli(GrigliaAmmessi, GrigliaRecuperi, spin, Barra, Pagine, this);
    for (QTableWidget* g : {GrigliaAmmessi, GrigliaRecuperi})
        connect(g, &QTableWidget::itemChanged, this, [this] {
            // itemChanged also fires when code fills a cell, so the signal is passed on only while
            // the manager's flag is set.
            if (Griglie->Gestore().Modificato) emit OnModificato();
        });
    // activated fires on a user's choice and not on setCurrentIndex, so Carica and Azzera can move
    // the letter without passing through here.
    connect(Lettera, &QComboBox::activated, this, [this] {
        letteraModificata_ = true;
        emit OnModificato();
    });
}

TGriglieLegate::~TGriglieLegate() = default;

void TGriglieLegate::Carica(const T_PunteggioInt_Common& t) {
    Griglie->Gestore().ImpostaPunteggio(t);
    // 'C' gives 67 - 65 = 2; a null character gives -65 and is clamped to 0, so the box shows A.
    Lettera->setCurrentIndex(std::clamp(int(t.Lettera.unicode()) - 'A', 0, 25));
    // Cleared after the filling, so that loading a table does not count as an edit.
    Griglie->Gestore().Modificato = false;
    letteraModificata_ = false;
}

bool TGriglieLegate::Acquisisce(T_PunteggioInt_Common& t) {
    // With no change the table is left untouched, Attivo included, and the call still succeeds.
    if (!Modificato()) return true;
    // Must come before the two writes below: a refusal returns with Lettera and Attivo as they
    // were.
    if (!Griglie->Gestore().AcquisiscePunteggio(t, Legame.SoloInteri, Legame.Minimo, Legame.Massimo)) return false;
    t.Lettera = QChar(u'A' + Lettera->currentIndex());
    t.Attivo = false;
    return true;
}

void TGriglieLegate::Azzera() {
    Griglie->Gestore().Azzera(1);  // the accepted intervals
    Griglie->Gestore().Azzera(2);  // those in recovery
    Lettera->setCurrentIndex(0);
    // Setting both flags makes the next Acquisisce write the emptied state; until then the table
    // keeps its values.
    SetModificato(true);
}

bool TGriglieLegate::Modificato() const { return Griglie->Gestore().Modificato || letteraModificata_; }

void TGriglieLegate::SetModificato(bool v) {
    Griglie->Gestore().Modificato = v;
    letteraModificata_ = v;
}
