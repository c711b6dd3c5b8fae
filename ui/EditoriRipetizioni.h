// The repetitions editor: a list editor of repetition elements with the draw
// distances, the score graph or the summed repetitions' intervals, the variant,
// and the program-wide range of the summed repetitions over the forecast.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "conditions/LimitiEditori.h"
#include "ui/TFrmEditorListaValidata.h"

class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTableWidget;
class TCombinazione;
class TGriglieLegate;

// The range of the summed repetitions last computed, for the whole run:
// -1 and 100000 until the first computation.
extern int MinSommaRipetizioni;
extern int MaxSommaRipetizioni;

class TFormListaRipetizioni : public TFrmEditorListaValidata {
    Q_OBJECT
public:
    explicit TFormListaRipetizioni(QWidget* parent = nullptr);
    ~TFormListaRipetizioni() override;

    QListWidget* CheckConc;
    std::vector<QPushButton*> BtnConc;  // "1", "10" ... "50"
    TGraphpt* PtPunti;
    QCheckBox* CheckBoxSomma;
    QWidget* GruppoValori;
    QLineEdit* EditMin;
    QLineEdit* EditMax;
    QPushButton* BtnRic;
    QTabWidget* PageControlPt;
    QTableWidget* StringGridSomma;
    QTableWidget* StringGridSommaRec;
    QScrollBar* ScrollBarSomma;
    QComboBox* ComboBoxSomma;
    TGriglieLegate* Intervalli;
    QRadioButton* RadioNum;
    QRadioButton* RadioPD;

    void CheckEnabled();
    void AggiornaMinMax();
    void SelezionaPrimi(int n);
    std::vector<int32_t> DistanzeScelte() const;
    bool AcquisisceCorrente() override;
    bool RegolaArchivio() const override { return regola_; }
    bool RegolaAnalisi() const override { return regola_; }

protected:
    void MostraParametri(T_Cond_Common& e) override;
    void Mostra() override;
    void Azzera() override;
    bool PrimaDelleStatistiche() override;

private:
    void PtPuntiModificato();
    bool regola_ = false;
};
