// "Fisse": the board on which the player picks up to five fixed numbers that
// every developed column must hold. Works on the system directly (borrowed);
// with automatic recalculation on, each change of the board recounts the
// columns with the selection in place of the fixed numbers.
#pragma once
#include <QDialog>

class QPushButton;
class TGraphNumSelector;
class TSistemaFisse;

class TFormCapogioco : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 55;
    explicit TFormCapogioco(TSistemaFisse& sistema, QWidget* parent = nullptr);

    TGraphNumSelector* ProSelector;
    QPushButton* BtnOK;
    QPushButton* BtnAnnulla;
    QPushButton* BtnAiuto;
    bool ChangeEnabled = false;

    void Conferma();  // "OK"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SelezioneCambiata();
    TSistemaFisse& sistema_;
};

inline constexpr const char* MessaggioFisseFuoriPronostico = "Le fisse selezionate non sono contenute nel pronostico";
inline constexpr const char* MessaggioTroppeFisse = "Il numero di fisse selezionate non può essere maggiore di cinque";
