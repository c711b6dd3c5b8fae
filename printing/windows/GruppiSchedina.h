// What the slip printing and calibration windows share: the choices of slip
// family and feed (two group boxes with two radio buttons each) and the
// printer in use.
#pragma once

class QComboBox;
class QPushButton;
class QGroupBox;
class QRadioButton;
class QWidget;

struct TGruppiSchedina {
    QGroupBox* Tipo;         // "Tipo di Schedina"
    QGroupBox* Orientamento; // "Orientamento"
};
TGruppiSchedina CreaGruppiSchedina(QWidget* padre, QRadioButton*& Radio2CSS, QRadioButton*& Radio5C,
                                   QRadioButton*& RadioVert, QRadioButton*& RadioOriz);

// "Stampante": the printer list and its "Proprietà..." button (named nomePulsante).
QGroupBox* CreaGruppoStampante(QWidget* padre, QComboBox*& ComboPrn, QPushButton*& Proprieta,
                               const char* nomePulsante);

// With no printer selected (a machine without a default one), the first of
// the list becomes the printer in use, so that its calibration is the one
// edited and printed with.
void SelezionaPrimaSeNessuna(QComboBox* ComboPrn);
