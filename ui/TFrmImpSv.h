// "Impostazioni di Sviluppo": how the current system is developed (column
// length, source, destination, conditions, reduced or orthogonal development,
// automatic recalculation). Stores into the system's T_Sorgente and
// T_Elaborazione and into NumeriPerColonna; a change of the column length is
// applied at once and empties the developed columns. "OK" checks the files
// first and stores nothing when a check fails.
#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class T_Sistema;
class TFormRidAvanzate;

class TFrmImpSv : public QDialog {
    Q_OBJECT
public:
    // The system is borrowed (SistemaCorrente when null).
    explicit TFrmImpSv(QWidget* parent = nullptr, T_Sistema* sistema = nullptr);
    ~TFrmImpSv() override;

    bool ChangeEnabled = false;
    bool Modificato = false;

    QSpinBox* SpinLungCol = nullptr;
    QCheckBox *CheckCond = nullptr, *CheckRid = nullptr, *CheckOrto = nullptr;
    QGroupBox *GruppoRid = nullptr, *GruppoOrto = nullptr;
    QComboBox *ComboModRid = nullptr, *ComboTipoRid = nullptr, *ComboModOrto = nullptr, *ComboGarOrto = nullptr;
    QSpinBox *SpinDistMin = nullptr, *SpinMult = nullptr;
    QPushButton *BtnAvanzateRid = nullptr, *BtnAvanzateOrto = nullptr;
    QCheckBox* CheckUsaRicalcolo = nullptr;
    QRadioButton *RadioReale = nullptr, *RadioStimato = nullptr;
    QRadioButton *RadioSorgFile = nullptr, *RadioPronostico = nullptr, *RadioArchivio = nullptr;
    QLineEdit* Editsorg = nullptr;
    QPushButton* BtnCercaSorg = nullptr;
    QLineEdit* EditDest = nullptr;
    QPushButton* BtnCercaDest = nullptr;
    QRadioButton *RadioMem = nullptr, *RadioFile = nullptr;
    QPushButton *OKBtn = nullptr, *BtnAnnulla = nullptr, *BtnAiuto = nullptr;
    TFormRidAvanzate* FormRidAvanzate = nullptr;

    void FormShow();
    void CheckRidClick(QObject* mittente = nullptr);
    void CheckUsaRicalcoloClick();
    void RadioMemClick();
    void RadioPronosticoClick();
    void SpinLungColChange();
    void OKBtnClick();
    // The recalculation after "OK" (the main window's recalculation window
    // shown first); the main window sets it.
    std::function<void()> RicalcoloAutomatico;
    std::function<void()> ChiudiRicalcolo;

protected:
    void showEvent(QShowEvent* e) override;
    // The file dialogs; tests answer them.
    virtual QString ChiediFile(const QString& titolo, const QString& iniziale, bool salva);

private:
    T_Sistema& S() const { return *sistema_; }
    void Avanzate(int tipo);
    T_Sistema* sistema_;
};

inline constexpr const char* MessaggioDestinazioneNonValida = "Il File di Destinazione non è Valido.";
