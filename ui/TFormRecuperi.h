// "Recupero Condizioni": the allowed errors of the 26 link letters and of all
// letters together, edited on a working copy of a link manager that "OK"
// assigns back; beside each letter the score tables that use it. A preview
// puts the working copy into the manager only while the columns are recounted
// and then the manager's own tables back. "Analisi Delle Colonne Filtrate"
// shows the manager's accumulators of the letter and prints them. Moving
// between letters and coming back to the window keep the window's modified
// state and what the editors hold, so "OK" marks the system for every edit.
#pragma once
#include <QChar>
#include <QDialog>
#include <array>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TGraphpt;
class TListaTabelleGruppo;
class TmmPrinter;
class T_GestoreCondizionamenti_Common;
class T_Link_Common;
class T_Punteggio_Common;
class T_Sistema;

class TFormRecuperi : public QDialog {
    Q_OBJECT
public:
    explicit TFormRecuperi(QWidget* parent = nullptr);
    ~TFormRecuperi() override;

    // Callers pass 8 and 75.
    void Inizializza(T_Link_Common* link, T_GestoreCondizionamenti_Common* gestore, int helpAnalisi, int help,
                     T_Sistema* sistema);

    T_Link_Common* Link = nullptr;              // borrowed
    std::unique_ptr<T_Link_Common> CopiaLavoro;  // owned
    T_Sistema* Sistema = nullptr;
    int HelpAnalisi = 8;
    bool Visualizzato = false;
    bool Modificato = false;
    QToolButton* BottoneCorrente = nullptr;

    std::array<QToolButton*, 26> Lettere{};  // tags 1..26, "A".."Z"
    QTabWidget* Pagine;
    TGraphpt* PtLink;
    QLineEdit* EditMax;
    TListaTabelleGruppo* ListaCondizioni;
    TGraphpt* PtTutteLink;
    QLineEdit* EditMaxLinks;
    QPushButton *AnalisiBtn, *AzzeraBtn, *OKBtn, *CancelBtn, *HelpBtn;

    // The character of the letter whose button is down, 0 when none.
    char16_t WichDown() const;
    void SetDown(QChar lettera);
    QChar LetteraCorrente() const;

    void FormActivate();
    bool Confronta() const;
    void AggiornaForm();
    void AggiornaListaCondizioni();
    bool AcquisisceForm();
    // A table allows no more errors than n: its Max is at most n, or no value
    // above n is accepted.
    static bool PtValido(const T_Punteggio_Common& tabella, int n);
    void Change(QToolButton* premuto);
    void PtLinkModificato();
    void Azzera();
    void Analisi();
    void OKClick();
    // Previews that recounted the columns since the window was shown.
    int AnteprimeEseguite() const { return anteprime_; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void CaricaEditori(bool tieniModifiche);
    bool mostrato_ = false;
    int anteprime_ = 0;
};

// "Analisi Delle Colonne Filtrate": for one letter of a link manager the
// columns per recovery level and per error count, and the columns per total
// of errors over all letters; values or percentages; "Stampa" prints the
// three grids side by side.
class TFormAnalisiRecuperi : public QDialog {
    Q_OBJECT
public:
    TFormAnalisiRecuperi(T_Link_Common& link, QChar lettera, int help, QWidget* parent = nullptr);

    QTableWidget* GridLivelli;
    QTableWidget* GridErrTotali;
    QTableWidget* GridErrTotaliLinks;
    QRadioButton* Percentuale;  // "%"
    QRadioButton* Valori;
    QPushButton* StampaBtn;
    QPushButton* ChiudiBtn;
    // Per grid the last row holding a non-zero frequency (0: none).
    std::array<int, 3> UltimaRiga{};

    void Aggiorna();
    // Builds the print in st (already started); false when it cannot.
    bool ComponiStampa(TmmPrinter& st) const;
    // The print, its preview and the printer choice.
    void Stampa();
    // 5 decimals with the trailing zeros dropped; zero as "0".
    static QString Numero(double v);

protected:
    void showEvent(QShowEvent* e) override;

private:
    T_Link_Common& link_;
    QChar lettera_;
};
