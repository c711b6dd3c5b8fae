// "Creazione Guidata di Matrici": builds a matrix by developing and reducing
// the numbers 1 to N on the current system, written into the matrices folder
// with its description. The system's forecast, fixed numbers, source, options,
// column length and condition switches are kept at creation and given back
// when the window goes. Borrows the system.
#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "core/TCombinazione.h"
#include "system/ParametriMatrice.h"
#include "system/T_Elaborazione.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class T_Sistema;

class TFormCreaMatrice : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 41;
    explicit TFormCreaMatrice(T_Sistema& sistema, QWidget* parent = nullptr);
    ~TFormCreaMatrice() override;

    QSpinBox* SpinNum;
    QSpinBox* SpinFisse;
    QSpinBox* SpinMult;
    QComboBox* Tipo;  // "Ridotto", "Ortogonale"
    QGroupBox* GruppoGaranzie;
    QRadioButton* RadioCinque;
    QRadioButton* RadioQuattro;
    QRadioButton* RadioTre;
    QComboBox* ListaOrtogonale;
    QLineEdit* NomeMatriceEdit;
    QPlainTextEdit* Descrizione;
    QPushButton* BtnCrea;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;

    // The development and reduction behind "Crea" (the system's, by default).
    std::function<bool(T_Sistema&)> SviluppaMatrice;
    QString CartellaMatriciUsata;  // empty: the program's matrices folder

    TSceltaMatrice Scelta() const;
    void AggiornaParametri();
    bool Crea();

private:
    void SalvaImpostazioni();
    void RipristinaImpostazioni();
    void AggiornaAbilitazioni();

    T_Sistema& sistema_;
    TCombinazione AppPro, AppFisse;
    T_Elaborazione AppEla;
    uint8_t provenienza_ = 1;
    std::array<bool, 27> Attive{};
    QString file_;
};

inline constexpr const char* MessaggioMatriceCreata = "La matrice selezionata è stata inserita nella cartella Matrici";
inline constexpr const char* MessaggioDescrizioneNonSalvata = "Impossibile salvare la descrizione della matrice";
