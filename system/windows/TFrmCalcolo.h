// The estimate window "Exit Poll : Calcolo Stimato delle Combinazioni": the
// conditioning box with its bar and pie, "Chiudi", "Annulla", "Aiuto". Always
// on top; shown modeless by the main window before the estimate.
#pragma once
#include <QDialog>
#include <functional>

#include "system/TFinestraStima.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TGrafico;
class TRiquadroCondizionamento;

class TFrmCalcolo : public QDialog, public TFinestraStima {
public:
    explicit TFrmCalcolo(QWidget* parent = nullptr);

    bool Cancelled_ = false;
    // The amount of n columns; by default ImportoColonne without the SuperStar factor.
    std::function<QString(int64_t)> Importo;

    void AggiornaCond(bool Tutto, int64_t e, int64_t f, int64_t t) override;
    void InizioStima() override;
    void FineStima(int64_t ms) override;
    void Chiudi() override { close(); }
    bool Cancelled() const override { return Cancelled_; }
    void ElaboraEventi() override;

    QGroupBox* GroupBoxC;
    QLabel *ColonneIniziali, *ColonneFinali, *ColonneFiltrate, *LabelStato;
    QProgressBar* ProgressCond;
    TGrafico* TortaC;
    QPushButton *BtnChiudi, *BtnAnnulla, *BtnAiuto;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    qint64 ultimaPompa_ = 0;
    TRiquadroCondizionamento* riquadro_;
};
