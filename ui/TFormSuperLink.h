// "Super Link": the superlinks of a manager, edited in place one at a time
// with a navigator, the letters they add up and the levels each letter's
// score tables use. A copy taken when the window is set up goes back into the
// manager on "Annulla" and on any other close but "OK" (the close box
// included), so only "OK" keeps what navigation, additions and previews
// stored. "Colonne Filtrate dalla Super Link" shows the current superlink's
// discarded columns per error sum.
#pragma once
#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "core/T_FrequenzeRitardi.h"

class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TGraphpt;
class T_GestoreSuperlink_Common;
class T_SuperLink_Common;
class T_Sistema;

class TFormSuperLink : public QDialog {
    Q_OBJECT
public:
    static constexpr int NumeroLivelli = 99;

    explicit TFormSuperLink(QWidget* parent = nullptr);
    ~TFormSuperLink() override;

    // Keeps the manager (edited in place) and the system, and takes the copy
    // that "Annulla" puts back. Callers pass 170 and 160.
    void Inizializza(T_GestoreSuperlink_Common* superlink, T_Sistema* sistema, int helpFiltrate, int help);

    T_GestoreSuperlink_Common* Superlink = nullptr;           // borrowed
    std::unique_ptr<T_GestoreSuperlink_Common> CopiaGestore;  // owned
    int Corrente = 0;
    T_Sistema* Sistema = nullptr;
    int HelpFiltrate = 170;
    bool Modificato = false;
    bool Visualizzato = false;
    // [letter 0..25][level 1..99]: some score table uses the letter at the level.
    std::array<std::array<bool, NumeroLivelli + 1>, 26> LivelliUsati{};

    TGraphpt* PtLivelli;
    TGraphpt* PtErrori;
    QListWidget* CheckLink;
    QTableWidget* GridLiv;
    QToolButton *PrimoBtn, *SinistraBtn, *DestraBtn, *UltimoBtn, *AggiungiBtn, *EliminaBtn;
    QLabel* PanelNumero;
    QRadioButton *AttivatoS, *DisattivatoS;
    QRadioButton *RadioAttivato, *RadioDisattivato;
    QPushButton *AnalisiBtn, *AzzeraBtn, *OKBtn, *CancelBtn, *HelpBtn;

    T_SuperLink_Common& SuperlinkCorrente() const;
    void AggiornaVista();
    void AcquisisceVista();
    void Prima();
    void Precedente();
    void Successiva();
    void Ultima();
    void Aggiungi();
    void Elimina();
    void PtErroriModificato();
    void Azzera();
    void Analisi();
    // Previews that recounted the columns since the window was shown.
    int AnteprimeEseguite() const { return anteprime_; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Mostra();
    void EsaminaLettere();
    void ColoraGriglia();
    bool riempimento_ = false;  // controls being filled: their signals are not edits
    bool mostrato_ = false;
    int anteprime_ = 0;
    // The discarded-columns statistics when the window was set up, which the
    // copy does not carry: put back with it when nothing was recounted.
    std::vector<T_FrequenzeRitardi> statIniziali_;
};

// "Colonne Filtrate dalla Super Link": per error sum 0..999 the columns the
// superlink discarded, empty past what its accumulator holds.
class TFormCFSuperLink : public QDialog {
    Q_OBJECT
public:
    TFormCFSuperLink(const T_SuperLink_Common& superlink, int help, QWidget* parent = nullptr);
    QTableWidget* Griglia;
    QPushButton* ChiudiBtn;
};
