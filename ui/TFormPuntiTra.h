// The points-between editor of condition 26 "Punti Tra": for the Tra group
// shown (1..30) the intervals that the total points of the group's tables
// must fall in, bounded by the sums of their lowest and highest accepted
// values. It edits a working copy of the condition, a real copy of its thirty
// tables: "OK" assigns it back, "Annulla" leaves every group as it was.
#pragma once
#include <memory>

#include "ui/TFrmEditorCondizione.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTableWidget;
class QToolButton;
class TGestoreGrDati_Common;
class TGriglieLegate;
class TListaTabelleGruppo;
class T_PuntiTra;
class T_PunteggioInt_Common;

class TFormPuntiTra : public TFrmEditorCondizione {
    Q_OBJECT
public:
    explicit TFormPuntiTra(QWidget* parent = nullptr);
    ~TFormPuntiTra() override;

    QToolButton* BtnGruppoLeft;
    QToolButton* BtnGruppoRight;
    QLabel* PanelTra;
    QLineEdit* EditMin;
    QLineEdit* EditMax;
    TGriglieLegate* Griglia;
    QTableWidget* StringGrid1;  // "Intervalli Ammessi"
    QTableWidget* StringGrid2;  // "Intervalli in Recupero"
    QScrollBar* ScrollBar1;
    QComboBox* ComboLink;
    TListaTabelleGruppo* GridCondizioni;

    std::unique_ptr<T_PuntiTra> CopiaLavoro;
    std::unique_ptr<TGestoreGrDati_Common> Dati;

    // The condition edited and its working copy, assigned from it.
    void Inizializza(T_Cond_Common* condizione, std::unique_ptr<T_PuntiTra> copiaLavoro,
                     std::unique_ptr<TGestoreGrDati_Common> dati);
    void ImpostaOggetto(T_Cond_Common* oggetto) override;

    int GruppoCorrente() const { return gruppo_; }
    void AggiornaForm();
    void AggiornaListaCondizioni();
    // The grids into the current group's table (when edited), the state and
    // the group's link letter into the working copy. False when the grids
    // were refused (the message is shown, the faulty cell focused).
    bool AcquisisceForm();
    // One group to the left (-1) or right (+1), after the grids were accepted.
    void CambiaGruppo(int passo);

protected:
    void Mostra() override;
    void Conferma() override {}
    void Azzera() override;
    TStatoEditore StatoEditore() const override;

private:
    T_PunteggioInt_Common& TabellaCorrente() const;
    // The grids checked and stored into the current group's table, within
    // EditMin..EditMax (an empty cell takes the bound).
    bool ValidaGriglie();
    void ApriStatistiche(bool archivio);

    int gruppo_ = 1;
};
