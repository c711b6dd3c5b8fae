// The navigator of the editors that show one element of a list at a time:
// a caption, first, previous, the counter, next, last, add, delete, and the
// element's state "Stato " with "Attivato"/"Disattivato", in one frame.
#pragma once
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;

struct TPannelloNavigatore {
    QFrame* Pannello;  // "PanelNavigatore"
    QLabel* Etichetta;
    QToolButton *PrimoBtn, *SinistraBtn, *DestraBtn, *UltimoBtn, *AggiungiBtn, *EliminaBtn;
    QLabel* PanelNumero;
    QGroupBox* GruppoStatoS;
    QRadioButton *AttivatoS, *DisattivatoS;
};

TPannelloNavigatore CreaPannelloNavigatore(QWidget* padre, const QString& etichetta);
