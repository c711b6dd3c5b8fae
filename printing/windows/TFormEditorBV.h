// "Editor di Schedine Basi e Varianti": edits a list of base-and-variant slips
// (always at least one), keeps it in a .Cbv file, fills it from a column file,
// shows each slip's and the whole list's cost, checks the slips against a
// typed draw and prints them. The list is the window's own for one showing.
#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "printing/TGestoreBV.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TGraphNumSelector;

class TFormEditorBV : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 47;
    explicit TFormEditorBV(QWidget* parent = nullptr);

    TGestoreBV GestoreBV;
    int Current = 0;
    QString NomeFile;
    bool PrimaVoltaSN = true;
    bool DatiModificati = false;
    bool changeEnabled = false;
    TCombinazione Buffer;

    TGraphNumSelector* ProBasi;
    TGraphNumSelector* ProVarianti;
    QButtonGroup* GruppoBasi;  // "B1".."B5", ids 1..5
    QLabel* LabelSchedina;
    QCheckBox* CheckValidita;
    QLabel* LabelCostoSchedina;
    QLabel* LabelCostoTotale;
    QPushButton* BtnPrima;
    QPushButton* BtnPrecedente;
    QPushButton* BtnSuccessiva;
    QPushButton* BtnUltima;
    QPushButton* BtnAggiungi;
    QPushButton* BtnElimina;
    QToolButton* BtnAzzera;
    QToolButton* BtnCarica;
    QToolButton* BtnSalva;
    QToolButton* BtnSalvaConNome;
    QToolButton* BtnStampaSchedine;
    QToolButton* BtnStampaTabulato;
    QToolButton* BtnSpoglio;
    QToolButton* BtnUscita;

    bool AcquisisceVista(bool silenzioso);
    void AggiornaVista();
    void AggiornaCosti();
    void AggiornaTitolo();
    // Asks to save a modified list; false keeps the caller from going on.
    bool Conferma(bool conAnnulla);
    bool SalvaConNome(bool chiediNome);
    void Carica();
    void Azzera();
    void Prima();
    void Precedente();
    void Successiva();
    void Ultima();
    void Aggiungi();
    void Elimina();
    // "Inserisce File di Combinazioni": the slips of a column file into the bases or the variants.
    void InserisciFile(bool basi);
    // The slips of the column file into the list, as the insertion window does; false when unreadable.
    bool Inserisci(const QString& file, bool basi, const TCombinazione& altri, int numBasi);

protected:
    // Closing (the close box, Esc, "Uscita") asks to save first.
    void reject() override;
    // File dialogs and the insertion window; tests answer them. Empty: cancelled.
    virtual QString ChiediFileCarica();
    virtual QString ChiediFileSalva();
    virtual void MostraInserimento(bool basi);
    virtual void MostraSpoglio();
    // "Stampa su Schedine": the slip printing window in base-and-variant mode.
    virtual void StampaSuSchedine();

private:
    TSchedinaBV& Schedina() { return GestoreBV.Schedine[size_t(Current)]; }
    void Modificato();
    void MostraSchedina(int indice);
};

// "Inserimento automatico Basi e Varianti": the column file and the numbers of the other part.
class QRadioButton;
class TFormInsAutomaticoBV : public QDialog {
    Q_OBJECT
public:
    TFormInsAutomaticoBV(TFormEditorBV& editor, bool basi, QWidget* parent = nullptr);
    bool Basi;
    QButtonGroup* GruppoBasi;
    TGraphNumSelector* Pro;
    QLabel* LabelNumIns;
    QLineEdit* Source;
    QPushButton* BtnCerca;
    QPushButton* BtnInserisci;
    QPushButton* BtnAnnulla;
    void Inserisci();

private:
    TFormEditorBV& editor_;
};

// "Spoglio Schedine Basi e Varianti": the editor's slips against a typed draw.
class QTableWidget;
class TCasSelector;
class TFormSpoglioBV : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 154;
    TFormSpoglioBV(const TGestoreBV& gestore, QWidget* parent = nullptr);
    std::array<int64_t, 8> VinciteBV{};
    TCasSelector* ProVinc;
    TCasSelector* ProJolly;
    QPushButton* BtnSpoglio;
    QTableWidget* TabVinc;
    QLabel* Punti[8];  // 6, 5+1, 5, 4, 3, 2, 1, 0 points
    bool Spoglio();

private:
    // Every column as wide as its heading and counts; the table as wide as
    // its columns, at least the width its slip count asks (210 or 226).
    void AdattaTabVinc();
    const TGestoreBV& gestore_;
};
