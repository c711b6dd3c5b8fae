// "Impostazioni per l'autoriduzione": the optimisation level and coverage of
// the automatic reduction (TipoGaranzia 0, with the use of columns outside the
// conditioned set) or of the orthogonal development (1). "OK" stores them in
// the system at once.
#pragma once
#include <QDialog>

class QCheckBox;
class QSlider;
class QSpinBox;
class T_Elaborazione;

class TFormRidAvanzate : public QDialog {
    Q_OBJECT
public:
    explicit TFormRidAvanzate(QWidget* parent = nullptr);

    int TipoGaranzia = 0;
    T_Elaborazione* Elaborazione = nullptr;  // borrowed; the current system's when null

    QSlider* TrackOtt = nullptr;
    QSpinBox* SpinOtt = nullptr;
    QSpinBox* SpinCopertura = nullptr;
    QCheckBox* CheckUsaEsterne = nullptr;

    void FormShow();
    void OkClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    T_Elaborazione* E() const;
};
