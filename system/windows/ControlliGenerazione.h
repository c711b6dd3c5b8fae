// The technique box of the windows that draw random columns: "Casuale",
// "Statistica" and the picchetto choice with its list.
#pragma once
#include <QString>

class QComboBox;
class QGroupBox;
class QRadioButton;

struct TControlliTecnica {
    QGroupBox* Gruppo;  // "Tecnica di Generazione"
    QRadioButton* Casuale;  // chosen
    QRadioButton* Statistica;
    QRadioButton* Picchetto;
    QComboBox* Picchetti;
};
TControlliTecnica CreaControlliTecnica(const QString& testoPicchetto);
// "1" to "N", one per picchetto of the system, the first chosen; the
// picchetto technique is available only with some.
void RiempiPicchetti(QRadioButton* picchetto, QComboBox* picchetti);
