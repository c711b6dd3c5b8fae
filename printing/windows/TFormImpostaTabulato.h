// "Impostazioni del Tabulato": the font, spacings and border colour of the
// printed tabulate. Edits its own copy of the settings; OK stores and saves
// them. "Anteprima" previews a tabulate of the open slip printing window with
// the pending values, and puts the configured values back on every path.
#pragma once
#include <QDialog>
#include <functional>

#include "core/TImpTabulato.h"

class QLabel;
class QPushButton;
class QSpinBox;
class TFormStampaBollette;

// Shared by the settings dialogs of the printouts: a colour panel painted in a
// settings colour, and the platform's font and colour dialogs (false when
// cancelled).
void ColoraPannello(QPushButton* pannello, int32_t colore);
bool DialogoFont(QFont& f, QWidget* padre);
bool DialogoColore(QColor& c, QWidget* padre);

class TFormImpostaTabulato : public QDialog {
    Q_OBJECT
public:
    // finestraStampa (borrowed) is the open slip printing window the preview uses.
    explicit TFormImpostaTabulato(TFormStampaBollette* finestraStampa, QWidget* parent = nullptr);

    TImpTabulato Valori;  // the pending values

    QLabel* LabelNome;
    QLabel* LabelDimensione;
    QLabel* LabelStile;
    QPushButton* PannelloColore;
    QPushButton* BtnCambia;
    QSpinBox* SpinOriz;
    QSpinBox* SpinVert;
    QPushButton* PannelloBordi;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* BtnAnt;
    QPushButton* HelpBtn;

    // The platform's font and colour dialogs (replaceable by the tests);
    // false when cancelled.
    std::function<bool(QFont&)> ChiediFont;
    std::function<bool(QColor&)> ChiediColore;

    static QString TestoStile(const TFont& f);
    void Aggiorna();  // the controls from Valori
    // False when the tabulate could not be drawn or the preview's print
    // failed; either is told.
    bool BtnAntClick();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Acquisisce();  // the spin edits into Valori
    TFormStampaBollette* stampa_;
};
