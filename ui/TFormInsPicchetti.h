// The picchetti editor: the system's picchetti edited on a working copy, one
// at a time in a grid of 15 rows by six number/weight pairs, with navigation,
// add, delete, reset, print and automatic generation. "OK" copies the working
// copy back and marks the system modified when anything changed.
#pragma once
#include <QDialog>
#include <functional>
#include <memory>

#include "core/TGestorePicchetti.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class TFormSaver;

class TFormInsPicchetti : public QDialog {
    Q_OBJECT
public:
    // Weights are whole numbers within this bound (the sums add them in 32 bits).
    static constexpr int MassimoPeso = 20000000;

    // stato: the form-state snapshots that keep the generation window's choices.
    explicit TFormInsPicchetti(TFormSaver* stato = nullptr, QWidget* parent = nullptr);
    ~TFormInsPicchetti() override;

    TGestorePicchetti AppGestore;
    int Current = 0;
    bool ChangeEnabled = false;

    QTableWidget* Grid;
    QLabel* PanelNumero;
    QPushButton* PrimoBtn;
    QPushButton* SinistraBtn;
    QPushButton* DestraBtn;
    QPushButton* UltimoBtn;
    QPushButton* AggiungiBtn;
    QPushButton* EliminaBtn;
    QPushButton* AzzeraBtn;
    QPushButton* StampaBtn;
    QPushButton* GeneraBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void AggiornaVista();
    // The grid's weights into picchetto Current; false (with a message, the
    // faulty cell current) when a weight is not a whole number within bounds.
    bool AcquisisceVista();
    void Vai(int indice);  // acquire, then show picchetto indice
    void Aggiungi();
    void Elimina();
    void Azzera();
    void Conferma();
    void Genera();

    // How "Stampa" and "Genera" show their windows (tests replace it).
    std::function<int(QDialog&)> Esegui;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TFormSaver* stato_;
};

class TFormGeneraPicchetto : public QDialog {
    Q_OBJECT
public:
    explicit TFormGeneraPicchetto(QWidget* parent = nullptr);
    QRadioButton* RadioIC;
    QRadioButton* RadioRit;
    QRadioButton* RadioFreq;
    QSpinBox* SpinScala;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The weights by the technique chosen from the archive's accepted draws.
    void Calcola(TPicchetto& p) const;
};
