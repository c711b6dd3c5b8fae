// The method generator: edits MetodoCorrente in place over seven pages, runs
// its back-test with a progress bar and a cancel button, and shows the results.
// The method outlives the window; closing acquires what the window shows.
#pragma once
#include <QDialog>
#include <QElapsedTimer>

#include "core/TProgresso.h"
#include "methods/TFinestraMetodo.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;
class QTreeView;
class QGroupBox;
class TScriptEditor;
class TMetodo;
struct TRigaGiocata;

class TFormGeneratoreMetodiSE : public QDialog, public TFinestraMetodo, public TProgresso {
    Q_OBJECT
public:
    enum TPagina { pgPersonalizzazioni, pgEstrazioni, pgPronostico, pgGiocate, pgReport, pgPronostici, pgAnalisi };
    // Columns of the plays grids.
    enum TColonna { cGiocata, cNumeri, cGaranzia, cComb, cPunteggi, cAnnullaPrima, NumeroColonne };

    explicit TFormGeneratoreMetodiSE(QWidget* parent = nullptr);
    ~TFormGeneratoreMetodiSE() override;

    bool ChangeEnabled = false;

    bool Acquisisce(bool Silent);
    void Aggiorna();
    void AggiornaTitolo();
    bool SalvaMetodo(bool ConNome);
    bool ConfermaMetodo(bool CanAnnull);

    // Commands.
    void Elabora();
    void Salva() { SalvaMetodo(false); }
    void SalvaCome() { SalvaMetodo(true); }
    void Carica();
    void Nuovo();
    void CaricaScript();
    void EsportaScript();
    void StampaMetodo();
    void CopiaPrimoSuTutti();
    void CambioGiocate();  // the spin edits of colpi and plays per colpo

    void CaricaDatiReport();
    void CaricaDatiPronostici();
    void CaricaDatiAnalisi();

    // TFinestraMetodo
    void MostraPagina(TPaginaMetodo pagina) override;
    TProgresso* Progresso() override { return this; }
    // TProgresso: the window's own bar and its "Annulla".
    void Inizializza(int massimo) override;
    void Aggiorna(int valore) override;
    void ImpostaStato(const QString& testo) override;
    bool Annullato() const override { return annullato_; }
    void ElaboraEventi() override;

    // The file dialogs, replaceable (tests answer them).
    virtual bool ChiediFile(bool salva, const QString& estensione, const QString& titolo, QString& nome);
    // The print of the method report; replaceable.
    virtual void MostraReport();

    // Pages and controls.
    QTabWidget* Pagine;
    TScriptEditor* MemoScript;
    QToolButton *AzzeraBtn, *CaricaScriptBtn, *EsportaScriptBtn;
    QRadioButton *RadioDoppPro, *RadioDoppGiocata, *RadioMaiAnnullare;
    QCheckBox *CheckPronosticiMultipli, *CheckAnnullaPronostico;
    QSpinBox* SpinAnnullaEntro;
    QRadioButton *RadioSempre, *RadioCondizioni, *RadioTutte, *RadioAlmenoUna;
    QGroupBox* GruppoVerifica;
    QTableView* GrigliaCondizioni;
    QStandardItemModel* ModelloCondizioni;
    QComboBox *DataIniziale, *DataFinale;
    QCheckBox* CheckMese[16] = {};
    QCheckBox* CheckGiorni[8] = {};
    QTabWidget* PagineNumeri;
    QTableView *GrigliaNumeri, *GrigliaCondizionati;
    QStandardItemModel *ModelloNumeri, *ModelloCondizionati;
    QComboBox* ModalitaUtilizzo;
    QSpinBox *SpinColpi, *SpinGiocate;
    QToolButton* CopiaPrimoBtn;
    QRadioButton *RadioStessa, *RadioDiverse;
    QTableView* GrigliaFisse;
    QTreeView* GrigliaColpi;
    QStandardItemModel *ModelloFisse, *ModelloColpi;
    QCheckBox* CheckAnnullaTutte;
    // Reports.
    QComboBox* RaggruppaPer;
    QCheckBox *CheckDatiEspansi, *CheckSoloVincenti;
    QTreeView* GrigliaReport;
    QStandardItemModel* ModelloReport;
    QTableView* GrigliaPunteggi;
    QStandardItemModel* ModelloPunteggi;
    QTableView* GrigliaPronostici;
    QStandardItemModel* ModelloPronostici;
    QTableView *GrigliaAnalisiColpi, *GrigliaRendimenti, *GrigliaRiepilogo;
    QStandardItemModel *ModelloAnalisiColpi, *ModelloRendimenti, *ModelloRiepilogo;
    QWidget* PannelloRendimenti;
    QPushButton *ElaboraBtn, *SalvaBtn, *SalvaComeBtn, *CaricaBtn, *NuovoBtn, *StampaBtn, *AiutoBtn, *ChiudiBtn;
    QProgressBar* Gauge;
    QPushButton* AnnullaBtn;

    // The rows of a plays grid (the per-colpo one in colpo order).
    std::vector<TRigaGiocata> RigheFisse() const;
    std::vector<TRigaGiocata> RigheColpi() const;
    // The report rows before grouping (for print and export).
    QStandardItemModel* ModelloReportPiatto;

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* CreaPersonalizzazioni();
    QWidget* CreaEstrazioni();
    QWidget* CreaPronostico();
    QWidget* CreaGiocate();
    QWidget* CreaReport();
    QWidget* CreaPronostici();
    QWidget* CreaAnalisi();
    void Modificato();
    void AbilitaGriglie();
    void MostraColonneGiocate();
    void ImpostaRighe(QStandardItemModel* m, QStandardItem* padre, const std::vector<TRigaGiocata>& righe);
    void RicostruisciGiocate();
    void RaggruppaReport();
    void CellaCambiata(QStandardItem* it);
    void Ellissi(QStandardItemModel* modello, const QModelIndex& indice);
    void ChiusuraAcquisita();
    TMetodo& M() const;

    bool annullato_ = false;
    bool inCorso_ = false;
    bool inCella_ = false;
    bool chiuso_ = false;
    QElapsedTimer pompa_;
};
