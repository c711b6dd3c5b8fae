// The request of an interval of positions: two bounded spin edits that keep the
// start not above the end. Confermato tells whether OK closed it.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

class TFormchiedeIntervallo : public QDialog {
    Q_OBJECT
public:
    explicit TFormchiedeIntervallo(QWidget* parent = nullptr);

    bool Confermato = false;
    QLabel* Labeliniz;
    QLabel* Labelfin;
    QSpinBox* SpinPos1;
    QSpinBox* SpinPos2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void InizioCambiato(int v);
    void FineCambiato(int v);
};
