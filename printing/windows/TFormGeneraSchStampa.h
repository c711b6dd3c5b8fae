// "Stampa schedine": the orientation asked before printing automatic slips and
// systems. "Stampa" sets the configured slip type of the same family with the
// chosen feed and StampaPressed; the caller prints only when it is set.
#pragma once
#include <QDialog>

class QPushButton;
class QRadioButton;

class TFormGeneraSchStampa : public QDialog {
    Q_OBJECT
public:
    explicit TFormGeneraSchStampa(QWidget* parent = nullptr);

    bool StampaPressed = false;
    QRadioButton* RadioVert;
    QRadioButton* RadioOriz;
    QPushButton* StampaBtn;
    QPushButton* CancelBtn;

    void StampaBtnClick();
    // The slip type "Stampa" makes of the configured one: 1/2, 3/4 or 5/6 by feed.
    static int TipoScelto(int tipoConfigurato, bool orizzontale);

protected:
    void showEvent(QShowEvent* e) override;
};
