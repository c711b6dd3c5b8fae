// "Personalizzazione del Prospetto": the fonts and border colours of the A4
// prospect. Works on the prospect settings themselves and puts back, on
// "Annulla", the copy taken on show; OK saves them. "Anteprima" previews the
// open prospect window with the pending values.
#pragma once
#include <QDialog>
#include <functional>

#include "core/TImpProspetto.h"

class QLabel;
class QPushButton;
class TFormStampaProspetto;

class TFormPersonalizzaProspetto : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 157;
    static constexpr int MassimaDimensione = 16;  // points of a chosen font

    // prospetto (borrowed) is the open prospect window the preview uses.
    explicit TFormPersonalizzaProspetto(TFormStampaProspetto* prospetto, QWidget* parent = nullptr);

    QPushButton* PannelloBordiCond;
    QPushButton* BtnFontCond;
    QLabel* LabelNomeCond;
    QLabel* LabelDimensioneCond;
    QPushButton* PannelloColoreCond;
    QPushButton* PannelloBordiComm;
    QPushButton* BtnFontComm;
    QLabel* LabelNomeComm;
    QLabel* LabelDimensioneComm;
    QLabel* LabelStileComm;
    QPushButton* PannelloColoreComm;
    QPushButton* PannelloIntestazione;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* BtnAnteprima;
    QPushButton* HelpBtn;

    // The platform's font and colour dialogs (replaceable by the tests);
    // false when cancelled.
    std::function<bool(QFont&)> ChiediFont;
    std::function<bool(QColor&)> ChiediColore;

    void Aggiorna();  // the controls from the settings
    void OKBtnClick();
    void AnteprimaClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TImpProspetto& Imp();
    void CambiaFont(TFont& f);
    void Acquisisce();  // the border panels and the plain conditions font into the settings
    TFormStampaProspetto* prospetto_;
    TImpProspetto copia_;
    // The border colours of the panels, taken into the settings by OK and "Anteprima".
    int32_t bordiCond_ = 0, bordiComm_ = 0, intestazione_ = 0;
};
