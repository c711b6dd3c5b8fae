// "Impostazioni": the program-wide settings not tied to one window (cost of a
// column, background, slip kind, saving columns with the system, full
// evaluation of condition groups, receipt options) and the update-service
// account. "OK" checks the background and the proxy port before it stores
// anything, then writes the settings file; the password goes to the keyring
// through the settings object, never into the file, and is shown masked.
#pragma once
#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TConfigurazione;

class TFrmImpostazioni : public QDialog {
    Q_OBJECT
public:
    // The settings are borrowed (ConfigurazioneProgramma when null).
    explicit TFrmImpostazioni(QWidget* parent = nullptr, TConfigurazione* configurazione = nullptr);

    QTabWidget* Pagine = nullptr;  // "Principali", "Internet"
    QDoubleSpinBox* Spincosto = nullptr;
    QLineEdit* EditSfondo = nullptr;
    QPushButton* BtnCercaSfondo = nullptr;
    QRadioButton *Radio2CSS = nullptr, *Radio5C = nullptr;
    QCheckBox *CheckSalvaCmb = nullptr, *CheckValcomp = nullptr, *CheckCostoGrande = nullptr, *CheckNumCed = nullptr;
    QLineEdit *EditCodice = nullptr, *EditPassword = nullptr;
    QPushButton* BtnRecupera = nullptr;
    QGroupBox* GruppoProxy = nullptr;
    QCheckBox* CheckProxy = nullptr;
    QLineEdit *EditProxyAddress = nullptr, *EditProxyPort = nullptr;
    QPushButton *BtnOK = nullptr, *BtnAnnulla = nullptr, *BtnAiuto = nullptr;

    void FormShow();
    void BtnOKClick();
    void ApriPaginaInternet();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TConfigurazione& C() const { return *configurazione_; }
    TConfigurazione* configurazione_;
};

inline constexpr const char* MessaggioSfondoMancante = "Lo sfondo selezionato non esiste.";
inline constexpr const char* MessaggioSfondoNonValido = "Sfondo non Valido";
inline constexpr const char* MessaggioPortaProxy = "La porta del proxy non è valida";
