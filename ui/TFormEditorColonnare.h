// "Editor di Combinazioni": a grid editor of a column file, apart from the
// current system. The list holds 8-byte columns (empty ones may stand
// anywhere; saves, prints, sorts and jumps drop them); the grid shows 16 of
// them from the scroll position. The caller's column length is pushed at
// creation and popped at destruction, whatever format was chosen.
#pragma once
#include <QDialog>
#include <QString>
#include <vector>

#include "core/Colonne.h"

class QComboBox;
class QScrollBar;
class QTableWidget;
class QToolButton;
class QSpinBox;
class QPushButton;

class TFormEditorColonnare : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 48;
    static constexpr int ColonneGriglia = 16;
    explicit TFormEditorColonnare(QWidget* parent = nullptr);
    ~TFormEditorColonnare() override;

    std::vector<T_Colonna> Colonne;
    QString NomeFile;
    bool PrimaVoltaSN = true;
    bool DatiModificati = false;

    QTableWidget* Tabella;
    QScrollBar* ScrollBar;
    QComboBox* ComboFormato;

    void AcquisisceVista();
    void AggiornaVista();
    void Evidenzia(int indice, int riga);
    bool VerificaDati();
    bool Conferma(bool conAnnulla);
    bool SalvaConNome(bool chiediNome);
    void Azzera();
    void Carica();
    void InserisciFile();
    void SaltaA(int numero);  // 1-based, after dropping the empty columns
    void SaltaPrima();
    void SaltaUltima();
    void InserisceColonna();
    void CancellaColonna();
    void CancellaGruppo(int da, int a);
    bool SalvaGruppo(int da, int a, const QString& file);
    void Ordina();
    void ImpostaFormato(int lunghezza);  // 6, 7 or 8
    void StampaSuSchedine();
    int IndiceCursore() const;
    void Avanza();  // Enter: the next row, then the next column, then one column on  // the list column under the grid's cursor
    int NumeroColonne() const { return int(Colonne.size()); }

protected:
    void reject() override;  // closing asks to save first
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // File dialogs; tests answer them. Empty: cancelled.
    virtual QString ChiediFileCarica(const QString& titolo);
    virtual QString ChiediFileSalva(const QString& cartella);

private:
    void TogliVuote();
    void AggiornaTitolo();
    void AlzaMassimo();
    void ColoraIntestazioni();
    bool Scrivi(const QString& file, int da, int a);
    bool inAggiornamento_ = false;
};

// "Salta": the column to jump to.
class TFormSalta : public QDialog {
    Q_OBJECT
public:
    explicit TFormSalta(int massimo, QWidget* parent = nullptr);
    QSpinBox* SpinNum;
    QPushButton* OKBtn;
    bool OKPressed = false;
};
