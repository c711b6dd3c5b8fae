// "Calcolo delle garanzie": what a system wins for every combination the draw
// could make with its forecast (0 to 3 errors) or for the columns of a file.
// The computation is TGaranzie's and its results stay in the system; the
// window picks the options, drives the gauge, shows one list at a time and
// prints or exports the grid. Borrows the system.
#pragma once
#include <QDialog>
#include <QElapsedTimer>

#include "core/TProgresso.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TExcel;
class TSistemaGaranzie;

class TFrmCalcGaranzie : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 22;
    explicit TFrmCalcGaranzie(TSistemaGaranzie& sistema, QWidget* parent = nullptr);

    bool Cancelled = false;
    int NumEstratti = 0;
    int IntervalloPompaMs = 40;

    QTableWidget* Grid;
    QProgressBar* Gauge1;
    QLabel* LabelStato;
    QGroupBox* GruppoEsaminare;
    QRadioButton* RadioEMem;
    QRadioButton* RadioEFile;
    QLineEdit* EditE;
    QPushButton* BtnE;
    QGroupBox* GruppoConfronto;
    QRadioButton* RadioCPro;
    QRadioButton* RadioCFile;
    QLineEdit* EditC;
    QPushButton* BtnC;
    QGroupBox* GruppoErrori;
    QCheckBox* Check0err;
    QCheckBox* Check1Err;
    QCheckBox* Check2Err;
    QCheckBox* Check3Err;
    QCheckBox* CheckApplicaCond;
    QCheckBox* CheckRaggruppa;
    QGroupBox* GruppoSpeed;
    QToolButton* Speed[4];
    QPushButton* BtnCalcola;
    QPushButton* BtnStampa;
    QPushButton* BtnExcel;
    QPushButton* BtnChiudi;
    QPushButton* BtnInterrompi;
    QPushButton* BtnAiuto;

    bool CalcolaGaranzie(TSistemaGaranzie& sistema);
    void Aggiorna(int k);
    void Azzera();
    void Calcola();
    // The table on the millimetre printer; false after "Impossibile Stampare la Tabella".
    bool Stampa();
    // The grid through the spreadsheet link; false after "Impossibile avviare Excel".
    bool EsportaExcel(TExcel& excel);

    // The gauge, the status and "Interrompi" of a computation.
    TProgresso& Avanzamento() { return avanzamento_; }

protected:
    void showEvent(QShowEvent* e) override;
    // The printer setup dialog; false when it is cancelled.
    virtual bool ConfermaStampante(QPrinter& stampante);

private:
    void ClickEsaminare();
    void ClickConfronto();
    void Cerca(QLineEdit* edit);
    void Intestazione();
    int Lunghezza() const;

    class TAvanzamento : public TProgresso {
    public:
        explicit TAvanzamento(TFrmCalcGaranzie& f) : f_(f) {}
        void Inizializza(int massimo) override;
        void Aggiorna(int valore) override;
        void ImpostaStato(const QString& testo) override;
        bool Annullato() const override { return f_.Cancelled; }
        void ElaboraEventi() override;

    private:
        TFrmCalcGaranzie& f_;
        QElapsedTimer ultimaPompa_;
    };

    TSistemaGaranzie& sistema_;
    TAvanzamento avanzamento_{*this};
    bool inCorso_ = false;
};
