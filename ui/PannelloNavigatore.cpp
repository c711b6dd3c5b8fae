/*
 * Builds the navigator frame, with its controls in a single row, and returns pointers to them. The
 * controls are Qt children of the frame or of the state box inside it, so the returned struct owns
 * nothing and its pointers last no longer than the frame. No signal is connected and neither state
 * is checked here; that is left to the caller.
 */
#include "ui/PannelloNavigatore.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

TPannelloNavigatore CreaPannelloNavigatore(QWidget* padre, const QString& etichetta) {
    TPannelloNavigatore n{};
    n.Pannello = new QFrame(padre);
    n.Pannello->setObjectName("PanelNavigatore");
    auto* ln = new QHBoxLayout(n.Pannello);
    n.Etichetta = new QLabel(etichetta, n.Pannello);
    ln->addWidget(n.Etichetta);
    // Each call also appends its button to the row, so the order of the calls is the order on
    // screen.
    auto pulsante = [&](const char* nome, const char* testo) {
        auto* b = new QToolButton(n.Pannello);
        b->setObjectName(QString::fromUtf8(nome));
        b->setText(QString::fromUtf8(testo));
        ln->addWidget(b);
        return b;
    };
    n.PrimoBtn = pulsante("PrimoBtn", "|<");
    n.SinistraBtn = pulsante("SinistraBtn", "<");
    n.PanelNumero = new QLabel(n.Pannello);
    n.PanelNumero->setObjectName("PanelNumero");
    n.PanelNumero->setMinimumWidth(40);
    n.PanelNumero->setAlignment(Qt::AlignCenter);
    ln->addWidget(n.PanelNumero);
    n.DestraBtn = pulsante("DestraBtn", ">");
    n.UltimoBtn = pulsante("UltimoBtn", ">|");
    n.AggiungiBtn = pulsante("AggiungiBtn", "+");
    n.EliminaBtn = pulsante("EliminaBtn", "-");
    n.GruppoStatoS = new QGroupBox(QStringLiteral("Stato "), n.Pannello);
    n.GruppoStatoS->setObjectName("GruppoStatoS");
    auto* lgs = new QHBoxLayout(n.GruppoStatoS);
    // Having the box as common parent makes the two radio buttons exclude each other.
    n.AttivatoS = new QRadioButton(QStringLiteral("Attivato"), n.GruppoStatoS);
    n.AttivatoS->setObjectName("AttivatoS");
    n.DisattivatoS = new QRadioButton(QStringLiteral("Disattivato"), n.GruppoStatoS);
    n.DisattivatoS->setObjectName("DisattivatoS");
    lgs->addWidget(n.AttivatoS);
    lgs->addWidget(n.DisattivatoS);
    ln->addWidget(n.GruppoStatoS);
    return n;
}
