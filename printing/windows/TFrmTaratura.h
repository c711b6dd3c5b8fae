// "Taratura per la Stampa delle Schedine": edits, per printer and slip type,
// the millimetre layout of the slip marks, in tenths of a millimetre, over a
// picture of the slip; prints a test slip; resets a printer to the defaults.
// Works on the settings' working calibration; "Annulla" puts back the copy
// taken on show, OK saves the settings and the calibration file.
#pragma once
#include <QDialog>
#include <QImage>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TFormStampaBollette;

class TFrmTaratura : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTaratura(QWidget* parent = nullptr);

    int CurrTipo = 5;
    int StartTipo = 5;
    bool ChangeEnabled = false;
    QImage Bmp;  // the slip picture with the boxes

    QRadioButton* Radio2CSS;
    QRadioButton* Radio5C;
    QRadioButton* RadioVert;
    QRadioButton* RadioOriz;
    QComboBox* ComboPrn;
    QPushButton* BtnSelPrinter;
    QLabel* Immagine;
    QLineEdit* XPrimaCol;
    QLineEdit* YPrimaCol;
    QLineEdit* ScrittaX;
    QLineEdit* ScrittaY;
    QPushButton* Frecce[8];  // number 1: up, down, left, right; text: the same
    QCheckBox* CheckScritta;
    QSpinBox* SpinLOval;
    QSpinBox* SpinAOval;
    QSpinBox* DistanzaSegniOriz;
    QSpinBox* distanzaSegniVert;
    QSpinBox* SpinDistquadri;
    QComboBox* ComboConsumo;
    QPushButton* BtnTest;
    QPushButton* BtnReset;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    void AcquisisceValori();
    void AggiornaValori();
    void Preview();
    void StampaBtnClick();
    void BtnResetClick();
    void OKBtnClick();
    void CancelBtnClick();

    // The test slip's print window, before it prints (the tests look at it).
    std::function<void(TFormStampaBollette&)> PrimaDelTest;
    // The slip picture of the family: the installed one, else our own drawing.
    static QImage ImmagineSchedina(int tipo);

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void ImpostaCheck();
    void Radio2CClick();
    void ComboPrnChange();
    void Freccia(QLineEdit* edit, int passo);
    // The controls into the layout in use; false, with nothing stored, when
    // an edit is not a number or the printer has no calibration.
    bool Memorizza();
    // The calibration of the printer the window shows, made when it has none.
    int IndiceStampante();

    QString mostrata_;  // the printer whose calibration the controls hold
};
