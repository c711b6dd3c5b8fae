// The choices of slip family and feed that the slip printing and calibration
// windows share: two group boxes with their two radio buttons each.
#pragma once

class QGroupBox;
class QRadioButton;
class QWidget;

struct TGruppiSchedina {
    QGroupBox* Tipo;         // "Tipo di Schedina"
    QGroupBox* Orientamento; // "Orientamento"
};
TGruppiSchedina CreaGruppiSchedina(QWidget* padre, QRadioButton*& Radio2CSS, QRadioButton*& Radio5C,
                                   QRadioButton*& RadioVert, QRadioButton*& RadioOriz);
