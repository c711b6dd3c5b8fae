// The "Gruppo Tra" box of the twins and points editors: the group number
// between the arrows "left" and "right".
#pragma once

class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;

struct TFrecceGruppoTra {
    QGroupBox* Gruppo;
    QToolButton* BtnGruppoLeft;
    QLabel* PanelTra;
    QToolButton* BtnGruppoRight;
};

TFrecceGruppoTra CreaFrecceGruppoTra(QWidget* parent);
