// "Classifica dei migliori punteggi per ogni condizione": the score tables of
// twelve conditions ranked by the best convenience index one of their values
// reaches over the archive, with export, print and the insertion of the best
// values of chosen entries into the conditions menu or the main quadro
// ("Inserisce le condizioni").
#pragma once
#include <QDialog>
#include <memory>
#include <vector>

#include "conditions/TGestoreClassificaPt.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class TFormSaver;
class TClassificaPt;

class TFormClassificaCondizioni : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 27;
    // Columns of the ranking grid.
    enum { ColPos, ColCondizione, ColTipo, ColValore, ColIC, ColUscitePos, NumeroColonne };

    // saver: the snapshots the insertion window reopens from (none: not kept).
    explicit TFormClassificaCondizioni(QWidget* parent = nullptr, TFormSaver* saver = nullptr);
    ~TFormClassificaCondizioni() override;

    std::unique_ptr<TGestoreClassificaPt> GestoreClassifica;
    TFormSaver* Saver;

    QListWidget* CheckCondizioni;  // "Mostra le condizioni", in the manager's order
    QCheckBox* CheckConsecutivi;   // "Mostra consecutività"
    QRadioButton* RadioImpostazioni;
    QRadioButton* RadioReali;
    QTableView* Griglia;
    QStandardItemModel* Tabella;
    QPushButton* BtnCalcola;
    QPushButton* BtnExcel;
    QPushButton* BtnStampa;
    QPushButton* BtnCondizioni;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;

    void Calcola();
    void SvuotaGriglia();
    // Opens the insertion window on the ranking; its result.
    int ApriInserimento();
    // The ranks (0-based) of the selected grid rows, in order.
    std::vector<int> RigheSelezionate() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AggiornaPulsanti();
};

// "Inserisce le condizioni": the best value of chosen ranked entries written
// into the system's conditions ("Menù condizioni") or appended to the main
// quadro as new conditions ("Quadro principale").
class TFormInsCondizioni : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 69;

    // numeroRecord: the records of the ranking grid; selezionate: the ranks
    // of its selected rows.
    TFormInsCondizioni(TGestoreClassificaPt& gestore, int numeroRecord, std::vector<int> selezionate,
                       QWidget* parent = nullptr);

    bool ChangeEnabled = false;
    QSpinBox* Pos1;
    QSpinBox* Pos2;
    QRadioButton* RadioInt;
    QRadioButton* RadioSel;
    QRadioButton* RadioMenu;
    QRadioButton* RadioQuadro;
    QCheckBox* CheckAdd;
    QSpinBox* dxSpinTra;
    QComboBox* ComboLink;
    QPushButton* BtnInserisce;
    QPushButton* BtnAnnulla;
    QPushButton* BtnAiuto;

    // The ranks chosen by the interval or the selection (0-based, in order);
    // an interval past the last entry stops at it.
    std::vector<int> VociScelte() const;
    // False when nothing was inserted (nothing chosen, or both repetition
    // kinds for the menu); the window then stays open.
    bool Inserisce();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AggiornaAbilitazioni();
    void PosizioneCambiata();
    void PreparaVoce(TClassificaPt& voce);
    void SegnaMigliore(TClassificaPt& voce);
    void MemorizzaVoce(TClassificaPt& voce);

    TGestoreClassificaPt& gestore_;
    int numeroRecord_;
    std::vector<int> selezionate_;
};
