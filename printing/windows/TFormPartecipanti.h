// The participants of a system ("Partecipanti") and the shop data
// ("Dati Ricevitoria").
#pragma once
#include <QDialog>

#include "core/TListaSoci_Common.h"
#include "printing/TDbClienti.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class TConfigurazione;
class TFormSelezionaCliente;

class TFormPartecipanti : public QDialog {
    Q_OBJECT
public:
    // The list is borrowed and changed by "OK" (and by a refused "OK").
    TFormPartecipanti(TListaSoci_Common& soci, int aiuto, int aiutoArchivio, int aiutoScelta,
                      QWidget* parent = nullptr, const QString& fileClienti = TDbClienti::NomeFileClienti());
    ~TFormPartecipanti() override;

    QRadioButton* RadioNumero;
    QSpinBox* SpinNumero;
    QRadioButton* RadioNomi;
    QTableView* Griglia;
    QPushButton* BtnAggiungi;
    QPushButton* BtnElimina;
    QPushButton* BtnArchivio;
    QPushButton* BtnOK;
    QPushButton* BtnAnnulla;
    TFormSelezionaCliente* SceltaCliente() const { return scelta_; }
    QStandardItemModel* Modello() const { return modello_; }

    void Aggiorna();        // the controls from the list
    bool Acquisisce();      // the list from the controls; false when refused
    void AggiungiCliente();
    void EliminaCorrente();
    void ApriArchivio();
    // The list differs from the one given on opening.
    bool Cambiati() const;

private:
    void AggiornaRadio();
    TListaSoci_Common& soci_;
    TListaSoci_Common iniziali_;
    QStandardItemModel* modello_;
    TFormSelezionaCliente* scelta_;
    QString fileClienti_;
    int aiutoArchivio_;
};

class TFormDatiRicevitoria : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 42;
    explicit TFormDatiRicevitoria(TConfigurazione& configurazione, QWidget* parent = nullptr);

    QLineEdit* EditInt;
    QLineEdit* EditInd;
    QLineEdit* EditCitta;
    QLineEdit* EditTel;
    QPushButton* BtnOK;
    QPushButton* BtnAnnulla;

    void Mostra();  // the edits from the settings
    void Conferma();  // stores, saves the settings, closes

private:
    TConfigurazione& configurazione_;
};
