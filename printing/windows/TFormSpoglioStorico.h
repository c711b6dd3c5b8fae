// "Spoglio Storico": the columns of a system played against every draw the
// filter accepts, as if played in each: counts, amounts, frequencies, delays
// and convenience index by category, the wins draw by draw, the save of the
// columns or draws that reached chosen categories and the export to Excel.
// The run happens once, at show, under the analysis progress window; a
// cancelled run closes the window through its timer.
#pragma once
#include <QDialog>
#include <array>
#include <memory>

#include "core/T_GestoreListaColonne.h"
#include "printing/TConteggioStorico.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class TExcel;

class TFormSpoglioStorico : public QDialog, public IFinestraColonne {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 155;
    explicit TFormSpoglioStorico(QWidget* parent = nullptr);
    ~TFormSpoglioStorico() override;

    T_GestoreListaColonne Colonne;
    int ConcorsiUtili = 0;
    std::array<T_FreqRit, 8> FreqRit{};
    std::array<double, 8> Vincite{};  // by category, euro
    double VincitaTotale = 0.0;
    bool Annullato = false;

    QLabel* LabelComb;
    QLabel* LabelRis;
    QLabel* LabelTotale;
    QTableWidget* TabellaGenerale;
    QTableWidget* GridConc;
    std::array<QPushButton*, 8> BottoniPunti{};  // by category: 0..6, 7 = "5+1"
    QRadioButton* RadioSistema;
    QRadioButton* RadioArchivio;
    QPushButton* BtnSalva;
    QPushButton* BtnChiudi;
    QPushButton* BtnEsporta;
    QPushButton* BtnAiuto;
    QTimer* Timer;

    // Threads of the run (0: all the machine has).
    int Thread = 0;

    void Elabora();
    void BtnSalvaClick();
    bool EsportaStoricoExcel(TExcel& excel);

    QString ChiediFileCombinazioni() override;
    void MostraModale() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AggiornaRisultatiStorico(const TConteggioStorico& s);
    void ScriviRighe(const TConteggioStorico& s);
    bool eseguito_ = false;
};
