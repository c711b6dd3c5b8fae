// The multiple back-test: the selected method files of a folder run over one
// range of draws (on several threads), their wins grouped in a tree and their
// yields side by side. Owns its private method; MetodoCorrente is untouched.
#pragma once
#include <QDialog>
#include <QStringList>
#include <atomic>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;
class QTreeView;
class TMetodo;

class TFormSpoglioMultiploMetodiSE : public QDialog {
    Q_OBJECT
public:
    explicit TFormSpoglioMultiploMetodiSE(QWidget* parent = nullptr);
    ~TFormSpoglioMultiploMetodiSE() override;

    bool ChangeEnabled = false;
    QString CurrentCartella;
    std::unique_ptr<TMetodo> SpoglioMetodo;
    QStringList NomiMetodi;
    int Lavoratori = 0;  // threads of "Elabora"; 0: one per core

    void ElencaCartella();
    void SelezionaCartella();
    void Elabora();
    void Raggruppa();
    virtual bool ChiediCartella(QString& cartella);

    QTabWidget* Pagine;
    QLabel* LabelCartella;
    QToolButton *SelezionaTuttiBtn, *AzzeraBtn;
    QTableView* GrigliaMetodi;
    QStandardItemModel* ModelloMetodi;
    QPushButton* SelCartellaBtn;
    QCheckBox* CheckSottocartelle;
    QComboBox *DataIniziale, *DataFinale;
    QComboBox* RaggruppaPer;
    QCheckBox* CheckDatiEspansi;
    QTreeView* GrigliaVincite;
    QStandardItemModel* ModelloVincite;       // grouped, as shown
    QStandardItemModel* ModelloVincitePiatto; // the rows sorted by date
    QTableView* GrigliaVincitePiatta;
    QTableView* GrigliaRendimenti;
    QStandardItemModel* ModelloRendimenti;
    QTableView* GrigliaTotale;
    QStandardItemModel* ModelloTotale;
    QPushButton *ElaboraBtn, *AiutoBtn, *ChiudiBtn, *AnnullaBtn;
    QLabel* LabelMetodo;
    QProgressBar* Gauge;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    std::atomic<bool> annulla_{false};
    bool inCorso_ = false;
    bool mostrato_ = false;
};

// "€ 1.234,50" and "-€ 12,00".
QString TestoEuro(double v);
