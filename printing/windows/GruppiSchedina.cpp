/*
 * Builds the group boxes for slip choices and printer, and gives the printer list a first
 * selection when it has none. The widgets come back through reference parameters, while Qt's
 * parent chain owns and deletes them. No radio button is checked and the printer list is left
 * empty, so the calling window must do both.
 */
#include "printing/windows/GruppiSchedina.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Stampanti.h"

namespace {
// Each pair has its own group box as parent, and Qt makes radio buttons exclusive among siblings:
// choosing a slip type leaves the orientation alone.
QGroupBox* Gruppo(QWidget* padre, const char* titolo, QRadioButton*& a, const char* nomeA, const char* testoA,
                  QRadioButton*& b, const char* nomeB, const char* testoB) {
    auto* g = new QGroupBox(titolo, padre);
    a = new QRadioButton(testoA, g);
    a->setObjectName(nomeA);
    b = new QRadioButton(testoB, g);
    b->setObjectName(nomeB);
    auto* l = new QVBoxLayout(g);
    l->addWidget(a);
    l->addWidget(b);
    return g;
}
}  // namespace

TGruppiSchedina CreaGruppiSchedina(QWidget* padre, QRadioButton*& Radio2CSS, QRadioButton*& Radio5C,
                                   QRadioButton*& RadioVert, QRadioButton*& RadioOriz) {
    return {Gruppo(padre, "Tipo di Schedina", Radio2CSS, "Radio2CSS", "2 Combinazioni Super Star", Radio5C, "Radio5C",
                   "5 Combinazioni Super Star"),
            Gruppo(padre, "Orientamento", RadioVert, "RadioVert", "Verticale", RadioOriz, "RadioOriz", "Orizzontale")};
}

QGroupBox* CreaGruppoStampante(QWidget* padre, QComboBox*& ComboPrn, QPushButton*& Proprieta,
                               const char* nomePulsante) {
    auto* g = new QGroupBox("Stampante", padre);
    ComboPrn = new QComboBox(g);
    ComboPrn->setObjectName("ComboPrn");
    ComboPrn->setMinimumWidth(220);
    Proprieta = new QPushButton(QString::fromUtf8("Proprietà..."), g);
    Proprieta->setObjectName(nomePulsante);
    auto* l = new QHBoxLayout(g);
    l->addWidget(ComboPrn, 1);
    l->addWidget(Proprieta);
    return g;
}

void SelezionaPrimaSeNessuna(QComboBox* ComboPrn) {
    if (ComboPrn->currentIndex() >= 0 || ComboPrn->count() == 0) return;
    // The list moves only if the printer was really selected; otherwise it stays at -1. Selecting
    // first means that slots on the index change already find the new printer in use.
    if (SelezionaStampante(ComboPrn->itemText(0))) ComboPrn->setCurrentIndex(0);
}
