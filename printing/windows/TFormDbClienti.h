// The clients archive "Archivio Clienti" with its printed list, and the client
// choice "Seleziona il Cliente". Both read the clients file when shown.
#pragma once
#include <QDialog>
#include <memory>

#include "printing/TDbClienti.h"

class QCheckBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TCliente;

// The four columns of a clients grid: " Nome e Cognome", " Telefono",
// " Indirizzo", " Note", edited up to the given lengths.
QStandardItemModel* CreaModelloClienti(QObject* padre);
void ImpostaGrigliaClienti(QTableView* griglia, QStandardItemModel* modello, bool modificabile, int nome,
                           int telefono, int indirizzo, int note);
void AggiungiRigaCliente(QStandardItemModel* modello, const TRecordCliente& r);
TRecordCliente RigaCliente(const QStandardItemModel* modello, int riga);

// The client list on the pages of a printer: "Elenco dei Clienti", the column
// headings and one row a client, framed at the bottom after the last one. One
// job of the print system (CreaStampaSu): false when it failed, a print queue
// refusing it included; a new file of the PDF writer is named to the user.
bool StampaElencoClienti(QPrinter& stampante, const std::vector<TRecordCliente>& clienti);

class TFormDbClienti : public QDialog {
    Q_OBJECT
public:
    explicit TFormDbClienti(QWidget* parent = nullptr, const QString& nomeFile = TDbClienti::NomeFileClienti());

    TDbClienti Db;
    QTableView* Griglia;
    QToolButton* BtnAggiungi;
    QToolButton* BtnCancella;
    QToolButton* BtnStampa;
    QPushButton* BtnChiudi;
    QPushButton* BtnAnnulla;
    QStandardItemModel* Modello() const { return modello_; }

    void CaricaClienti();  // what showing does
    void Aggiungi();
    void Cancella();
    void StampaSuSchedine();
    void Chiudi();  // posts the edit, saves, closes

protected:
    void showEvent(QShowEvent* e) override;
    // The printer setup dialog; true when confirmed.
    virtual bool ImpostaStampante(QPrinter& stampante);

private:
    void RigheDaGriglia();
    QStandardItemModel* modello_;
    bool caricato_ = false;
};

class TFormSelezionaCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelezionaCliente(QWidget* parent = nullptr,
                                   const QString& nomeFile = TDbClienti::NomeFileClienti());
    ~TFormSelezionaCliente() override;

    TDbClienti Db;
    QRadioButton* RadioNuovo;
    QRadioButton* RadioArchivio;
    QLineEdit* EditNome;
    QLineEdit* EditTelefono;
    QLineEdit* EditIndirizzo;
    QLineEdit* EditNote;
    QCheckBox* CheckAggiungi;
    QTableView* Griglia;
    QPushButton* BtnSeleziona;
    QPushButton* BtnAnnulla;
    QStandardItemModel* Modello() const { return modello_; }

    bool Selezionato = false;
    void Prepara();  // what showing does
    void Seleziona();
    // The client chosen by the last "Seleziona"; the caller owns it.
    std::unique_ptr<TCliente> PrendiCliente();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AggiornaAbilitazioni();
    QStandardItemModel* modello_;
    std::unique_ptr<TCliente> cliente_;
};
