// "Spoglio": the columns of a system checked against one draw, an archived one
// browsed back and forth or six numbers, a Jolly and a SuperStar typed in. Owns
// its copy of the columns and of the SuperStar forecast; the winning-slips
// viewer and the debug window read its state while it is open.
#pragma once
#include <QDialog>
#include <functional>

#include "core/TCombinazione.h"
#include "core/TPronosticoSuperStar.h"
#include "core/T_GestoreListaColonne.h"
#include "printing/TVincite.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TCasSelector;
class TGrafico;

class TFrmSpoglio : public QDialog, public IFinestraColonne {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 150;
    explicit TFrmSpoglio(QWidget* parent = nullptr);

    T_GestoreListaColonne Colonne;
    TPronosticoSuperStar LocalSuperStar;
    TCombinazione Comb, CombJolly, CombSS, CombEstesa;
    TVincite Ris{}, RisSS{};
    bool SpoglioEffettuato = false;
    bool Changeenabled = false;

    QRadioButton* Radioarchivio;
    QRadioButton* RadioNum;
    QToolButton* Precedente;
    QToolButton* Successivo;
    QLabel* PanelNumero;
    QComboBox* ComboSalta;
    QLabel* StaticCmb;
    TCasSelector* ProVinc;
    TCasSelector* ProJolly;
    TCasSelector* ProSStar;
    QPushButton* SpeedClear;
    QPushButton* BtnCalcola;
    QTabWidget* TT;
    TGrafico* GraficoEnalotto;
    TGrafico* GraficoSuperStar;
    QPushButton* VisualizzaBtn;
    QPushButton* DebugBtn;
    QPushButton* OKBtn;
    QPushButton* HelpBtn;

    void Spoglio();
    void Esegui();
    void ImpostaAbilitazioni();
    void AggiornaEstrazione();
    void RadioarchivioClick();
    void PrecedenteClick();
    void SuccessivoClick();
    void ComboSaltaChange(int indice);
    void Sposta(int passo);
    void SpeedClearClick();
    void VisualizzaBtnClick();
    void DebugBtnClick();

    QString ChiediFileCombinazioni() override;
    void MostraModale() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool ArchivioVuoto() const;
    bool ApplicaModo();
    void RiempiGrafici(bool valori);
};
