// "Operazioni su File di Combinazioni": two column files combined into a third
// (union, intersection, symmetric difference, difference, coverage N-1 to N-3)
// or one file shuffled. The work is TOperazioneFileColonne's; the window names
// the files, drives the gauge and lets "Interrompi" stop a run.
#pragma once
#include <QDialog>
#include <QElapsedTimer>

#include "core/TProgresso.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrmOperazioni : public QDialog, public TProgresso {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 92;
    explicit TFrmOperazioni(QWidget* parent = nullptr);

    QComboBox* ComboOP;
    QLabel* LabelS1;
    QLabel* LabelS2;
    QLineEdit* Source1;
    QLineEdit* Source2;
    QLineEdit* Dest;
    QPushButton* BtnCerca1;
    QPushButton* BtnCerca2;
    QPushButton* BtnCercaDest;
    QProgressBar* Gauge1;
    QPushButton* BtnEsegui;
    QPushButton* BtnInterrompi;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;
    bool Cancelled = false;
    int IntervalloPompaMs = 40;  // least time between two pumps of the event loop

    void Esegui();
    void OperazioneCambiata();
    // A typed or chosen name with the combinations folder and "Cmb" when it lacks them.
    static QString NomeCompleto(const QString& testo);

    // The gauge and "Interrompi" of a run.
    void Inizializza(int massimo) override;
    void Aggiorna(int valore) override;
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return Cancelled; }
    void ElaboraEventi() override;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;  // no closing while a run works

private:
    void Cerca(QLineEdit* box, bool salva);
    bool inCorso_ = false;
    QElapsedTimer ultimaPompa_;
};
