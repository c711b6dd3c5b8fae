// The analyses of combinations: one combination by prize level
// ("Analisi Statistica di una Combinazione"), the chooser of formation groups
// ("Selezione Formazioni Numeriche"), and the "Stampa Top Ten" print.
#pragma once
#include <QDialog>
#include <memory>
#include <vector>

#include "core/TCombinazione.h"

class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TExcel;
class TGestoreEventi;
class TGraphNumSelector;
class TModelloRighe;
class QTableView;

class TFormAnalComb : public QDialog {
    Q_OBJECT
public:
    explicit TFormAnalComb(QWidget* parent = nullptr);
    ~TFormAnalComb() override;

    TCombinazione CurrComb;
    std::unique_ptr<TGestoreEventi> GestoreEventi;
    TGraphNumSelector* Selettore;
    QLabel* LabelConteggio;
    QTableWidget* Tabella;  // 8 levels x 6 columns
    QPushButton *BtnElabora, *BtnAzzera, *BtnDaPronostico, *BtnInPronostico, *BtnEsporta, *BtnStampa, *BtnChiudi, *BtnAiuto;

    bool Elabora();  // false when refused or cancelled
    void AggiornaTabella();
    void AdattaTabella();  // the table wide enough for all its columns
    bool EsportaExcel(TExcel& excel);
    bool Stampa();

protected:
    void showEvent(QShowEvent* e) override;
    virtual bool ConfermaStampante(QPrinter& stampante);

private:
    void AggiornaEtichetta();
};

class TFormSelezionaFormazioneNumerica : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelezionaFormazioneNumerica(QWidget* parent = nullptr);

    std::vector<TCombinazione> ListaCombSelezionate;
    std::vector<std::vector<bool>> Checked;
    QListWidget* ListaFormazioni;  // "Gruppi di Formazioni"
    QListWidget* ListaGruppi;      // "Formazioni Numeriche", with ticks
    TModelloRighe* ModelloSelezionate;
    QTableView* GrigliaSelezionate;
    QPushButton *BtnTutti, *BtnNessuno, *BtnOk, *BtnAnnulla;
    bool Confermato = false;

    void MostraFormazione(int f);
    void Ricostruisci();

protected:
    void showEvent(QShowEvent* e) override;

private:
    int inVista_ = -1;
    bool riempimento_ = false;
};

class TFormTopTen : public QDialog {
    Q_OBJECT
public:
    explicit TFormTopTen(QWidget* parent = nullptr);
    QRadioButton* RadioRitardati;
    QRadioButton* RadioFrequenti;
    QPushButton* BtnStampa;
    bool Stampa();

protected:
    virtual bool ConfermaStampante(QPrinter& stampante);
};
