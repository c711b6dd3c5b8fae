// "Visualizzazione Combinazioni": a list of columns shown the way they stand
// on the slips, the configured columns a slip, scrolled slip by slip.
#pragma once
#include <QDialog>

#include "core/TPronosticoSuperStar.h"
#include "core/T_GestoreListaColonne.h"

class QPushButton;
class TPannelliSchedine;

class TFormVisualizzaComb : public QDialog, public IFinestraColonne {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 166;
    explicit TFormVisualizzaComb(QWidget* parent = nullptr);

    T_GestoreListaColonne Colonne;
    TPronosticoSuperStar LocalSuperStar;
    TPannelliSchedine* Schedine;
    QPushButton* BtnOK;
    QPushButton* BtnAiuto;

    QString ChiediFileCombinazioni() override;
    void MostraModale() override;

protected:
    void showEvent(QShowEvent* e) override;
};

// Columns per slip of the configured slip type (5 without settings).
int ColonnePerSchedinaConfigurate();
