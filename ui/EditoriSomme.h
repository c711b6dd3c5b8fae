// The sums editor: a list editor of sum elements with the number board, the
// positions summed, the picchetto options, the figure graph and the interval
// grids, whose bounds come from the smallest and largest sum the forecast
// allows. It never previews the count.
#pragma once
#include <array>
#include <functional>
#include <memory>

#include "conditions/LimitiEditori.h"
#include "ui/TFrmEditorListaValidata.h"
#include "ui/TGriglieLegate.h"

class QLabel;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTableWidget;
class TGriglieIntervalli;
class TGriglieLegate;
class TCombinazione;

// Opens the picchetti editor (installed by its window); none: the button is off.
void ImpostaApriPicchetti(std::function<void(QWidget*)> apri);

class TFormListaSomme : public TFrmEditorListaValidata {
    Q_OBJECT
public:
    explicit TFormListaSomme(QWidget* parent = nullptr);
    ~TFormListaSomme() override;

    TGraphNumSelector* ProSelector;
    QPushButton* Tutti;
    QPushButton* Pari;
    QPushButton* Dispari;
    QPushButton* AzzeraNumeri;
    QLabel* LabelMin;
    QLineEdit* EditMin;
    QLabel* LabelMax;
    QLineEdit* EditMax;
    QWidget* GruppoPosizioni;
    std::array<QCheckBox*, 8> Posizioni{};
    std::array<QLabel*, 8> EtichettePosizioni{};
    QCheckBox* CheckPicch;
    QComboBox* ComboPicch;
    QCheckBox* CheckFigura;
    QTableWidget* Grid;
    QPushButton* BtnPicch;
    QLabel* LabelSommeInt;
    QTabWidget* PageControlSomme;
    QTableWidget* GridSommePt;
    QTableWidget* GridSommeRec;
    QScrollBar* ScrollSomme;
    QComboBox* LinkSomme;
    TGraphpt* PtFigura;

    int MinSomma = 0;
    int MaxSomma = 0;
    TGriglieLegate* Intervalli;
    TGriglieIntervalli& PtSomma() { return *Intervalli->Griglie; }

    void AggiornaMinMax();
    void AggiornaPicchetto();
    void CheckPicchClick();
    bool AcquisisceCorrente() override;
    bool RegolaArchivio() const override;

protected:
    void MostraParametri(T_Cond_Common& e) override;
    void AcquisisceParametri(T_Cond_Common& e) override;
    void Mostra() override;
    void Azzera() override;
    bool PrimaDelleStatistiche() override;

private:
    bool VisibiliMinMax() const;
    int picchettoFuori_ = 0;  // the element's picchetto when beyond those held
    bool mostrando_ = false;
};
