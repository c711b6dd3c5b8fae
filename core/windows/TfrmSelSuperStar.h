// "Seleziona i numeri SuperStar": edits its own copy of a SuperStar forecast.
// The caller copies its forecast into LocalSuperStar, shows the dialog modally
// and copies LocalSuperStar back when OkPressed.
#pragma once
#include <QDialog>

#include "core/TPronosticoSuperStar.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QSpinBox;
class TGraphNumSelector;

class TfrmSelSuperStar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelSuperStar(QWidget* parent = nullptr);

    TPronosticoSuperStar LocalSuperStar;
    bool OkPressed = false;

    TGraphNumSelector* ProSelector;
    QLabel* LabelNum;
    QSpinBox* SpinNum;
    QPushButton* btOk;
    QPushButton* btAnnulla;
    QPushButton* btAzzera;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Ok();
    void Azzera();
};

// The "..." beside a window's SuperStar box: the dialog on a copy of
// pronostico, shown modally; when confirmed the copy comes back and the box's
// caption is renewed. True when confirmed.
bool ScegliSuperStar(QWidget* padre, TPronosticoSuperStar& pronostico, QAbstractButton* casella);
