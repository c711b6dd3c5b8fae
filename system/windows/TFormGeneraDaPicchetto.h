// "Generazione Combinazioni da Picchetto": distinct columns from one of the
// system's picchetti, deterministic or random, optionally through the
// conditions, into the system's columns or a column file. The work is
// TGeneraDaPicchetto's; the window is its cancel ("Interrompi") and shows each
// number's weight and how many columns hold it.
#pragma once
#include <QDialog>
#include <QElapsedTimer>
#include <memory>

#include "core/TProgresso.h"
#include "system/TGeneraDaPicchetto.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TSelColGrid;
class TSistemaPicchetto;

class TFormGeneraDaPicchetto : public QDialog, public TProgresso {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 60;
    explicit TFormGeneraDaPicchetto(TSistemaPicchetto& sistema, QWidget* parent = nullptr);  // borrowed
    ~TFormGeneraDaPicchetto() override;

    QSpinBox* SpinNumCol;
    QSpinBox* SpinPicch;
    QRadioButton* RadioPicch;
    QRadioButton* RadioCasPich;
    QCheckBox* CheckCond;
    QRadioButton* RadioMem;
    QRadioButton* RadioFile;
    QLineEdit* EditDest;
    QPushButton* BtnCerca;
    TSelColGrid* Grid;
    QPushButton* BtnGenera;
    QPushButton* BtnInterrompi;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;
    // While a run works: the columns made out of those asked (deterministic),
    // or the share of the work done (random); beside it the columns made.
    QProgressBar* BarraGenerazione;
    QLabel* LabelGenerate;
    bool Cancelled = false;
    int IntervalloPompaMs = 40;

    TGeneraDaPicchetto& Generatore() { return *generatore_; }
    void Genera();
    void PicchettoScelto();
    // The destination file as it will be written.
    QString NomeDestinazione() const;

    void Inizializza(int massimo) override;
    void Aggiorna(int valore) override;
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return Cancelled; }
    void ElaboraEventi() override;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;  // no closing while a run works

private:
    void Destinazione();
    void MostraConteggi();

    TSistemaPicchetto& sistema_;
    std::unique_ptr<TGeneraDaPicchetto> generatore_;
    bool inCorso_ = false;
    QElapsedTimer ultimaPompa_;
};
