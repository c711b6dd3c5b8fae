// "Combinazione Test": for six typed numbers, the value that every score
// table of every active condition, link and superlink gives them. A double
// click opens the editor of the line's condition, or the links or superlinks
// window, and examines the combination again.
#pragma once
#include <QDialog>

#include "core/TCombinazione.h"

class QPushButton;
class QStandardItemModel;
class QTableView;
class TCasSelector;

class TFormTest : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 30;

    explicit TFormTest(QWidget* parent = nullptr);

    TCombinazione Comb;
    bool First = false;
    TCasSelector* ProVinc;
    QTableView* Griglia;
    QStandardItemModel* Tabella;  // "Condizione", "Tipo", "Punteggio"; "Ind" in TFormDebug::RuoloInd
    QPushButton* BtnEsamina;
    QPushButton* BtnAzzera;
    QPushButton* BtnStampa;
    QPushButton* BtnEsporta;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;

    void Esamina();
    void Esegui();
    void Azzera();
    void DoppioClick(int riga);

protected:
    void showEvent(QShowEvent* e) override;
};
