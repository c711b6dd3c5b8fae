// "Stampa del Prospetto del Sistema": the prospect of the current system as
// cedole on plain sheets, as the cedola on the official slip, or as the full
// A4 prospect (cedola, comment, participants, conditions and links, tabulate).
// Borrows the hidden slip printing window its opener made: the cedola on the
// slip and the tabulate are printed through it. "Personalizza..." opens
// TFormPersonalizzaProspetto on the prospect settings.
#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QLabel;
class TFormStampaBollette;
class TmmPrinter;
class TStampaRegistrata;
class T_Sistema;

inline constexpr const char* MessaggioProspettoNonStampato = "Impossibile Stampare il Prospetto del Sistema";

class TFormStampaProspetto : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 157;
    enum TModo { mStampa = 0, mAnteprima = 1, mConteggio = 2 };

    TFormStampaProspetto(TFormStampaBollette& bollette, QWidget* parent = nullptr);

    bool ChangeEnabled = false;

    QComboBox* ComboPrn;
    QPushButton* BtnProprieta;
    QRadioButton* RadioCed;
    QRadioButton* RadioCedA4;
    QComboBox* ComboNumCed;
    QRadioButton* RadioA4;
    QSpinBox* SpinMin;
    QSpinBox* SpinMax;
    QCheckBox* CheckCommento;
    QPushButton* BtnCommento;
    QCheckBox* CheckTab;
    QPushButton* BtnImpostazioni;
    QCheckBox* CheckCond;
    QLineEdit* EditLogo;
    QPushButton* BtnLogo;
    QCheckBox* CheckColore;
    QLineEdit* EditIniziale;
    QLineEdit* EditFinale;
    QRadioButton* RadioSpec;
    QSpinBox* SpinCopie;
    QRadioButton* RadioCopiaPart;
    QPushButton* BtnPartecipanti;
    QPushButton* BtnStampa;
    QPushButton* BtnAnteprima;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;
    QPushButton* BtnPersonalizza;

    // One run in the given mode; false when it failed or was cancelled.
    bool Stampa(int modo);
    void RadioA4Click();
    void BtnPartecipantiClick();

    // The number of copies of a run: the spin edit, or one per participant.
    int NumeroCopie() const;
    // Copies shown by the last preview, pages of the last A4 run.
    int CopieUltimaAnteprima = 0;

    // What the window asks of the desktop, replaceable by the tests: the
    // preview of a recorded print; the orientation dialog of the cedola on
    // the slip (true when "Stampa" was pressed).
    std::function<void(const TStampaRegistrata&)> Anteprima;
    std::function<bool()> ChiediOrientamento;
    // The comment dialog, set by the main window's layer ("Commento...").
    static std::function<bool(QStringList&, QWidget*)>& ModificaCommento();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool StampaCedoleA4(int modo, int copie);
    bool StampaProspettoA4(TmmPrinter& p, int modo, int copia);
    // 1 printed, 0 cancelled by the orientation dialog, -1 failed.
    int StampaCedolaSuSchedine(int modo, int copia, int copie);
    void CheckInfoClick();
    void AggiornaLogo();
    bool UsaCondizioni() const;
    bool HaColonne() const;
    T_Sistema& Sistema() const;

    TFormStampaBollette& bollette_;
    bool orientamentoConfermato_ = false;
};

// The prospect of the current system: the hidden slip printing window is made
// first (with the system's SuperStar forecast), then the prospect window is
// shown through esegui (modally when empty); both are freed after it.
void ApriProspetto(QWidget* padre, const std::function<int(QDialog&)>& esegui = {});
