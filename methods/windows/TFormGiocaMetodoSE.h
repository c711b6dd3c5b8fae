// Which stored methods to play now: the method files of a folder evaluated
// over the last draws, with the latest draw in play and its colpo, and the
// plays with their numbers of the focused method. Owns its private method;
// MetodoCorrente is not touched.
#pragma once
#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TMetodo;
class TFormStampaBollette;
class TProgresso;

class TFormGiocaMetodoSE : public QDialog {
    Q_OBJECT
public:
    explicit TFormGiocaMetodoSE(QWidget* parent = nullptr);
    ~TFormGiocaMetodoSE() override;

    bool ChangeEnabled = false;
    std::vector<int> MetodiInGioco;
    int DateTrovate = 0;
    QString CurrentCartella;
    std::unique_ptr<TMetodo> GiocaMetodo;
    QStringList NomiMetodi;

    bool SelectMetodo(const QString& file);
    void Elabora(bool MetodoCambiato);
    // False when the listing was cancelled.
    bool CaricaDatiMetodi();
    void AggiornaMetodoSelezionato();
    void SelezionaCartella();
    void StampaProspetto();
    void StampaSchedine();

    // Replaceable (tests answer them).
    virtual bool ChiediCartella(QString& cartella);
    // The printer set-up dialog; false: cancelled.
    virtual bool ConfermaStampante(QPrinter& stampante);
    virtual TProgresso* Progresso() { return nullptr; }
    // The slip print dialog ("Stampa" pressed), and one print run of the slip
    // printer; replaceable.
    virtual bool ChiediStampaSchedine();
    virtual bool StampaGiocata(TFormStampaBollette& stampa);

    QPushButton* SelCartellaBtn;
    QLabel* LabelCartella;
    QCheckBox* CheckSottocartelle;
    QTableView* GrigliaMetodi;
    QStandardItemModel* ModelloMetodi;
    QGroupBox* GruppoMetodo;
    QSpinBox* SpinColpo;
    QComboBox* ListaDate;
    QToolButton *StampaSchedineBtn, *StampaProspettoBtn;
    QTableView* GrigliaGiocate;
    QStandardItemModel* ModelloGiocate;
    QPushButton* ChiudiBtn;

protected:
    void showEvent(QShowEvent* e) override;

private:
    int metodoMostrato_ = -1;
    bool mostrato_ = false;
};
