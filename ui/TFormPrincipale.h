// The main window: the current system on a picture of a slip (forecast board,
// draw number, SuperStar choice), the menu bar and the two tool bars, the busy
// animation, the tiled background and the four-panel status line. Registered
// as the main-window services the engines call. Owns its controls, its
// actions and the form-state snapshots of the feature windows; reads the
// current system through SistemaCorrente at every use.
//
// The file and folder choices go through the virtual Chiedi... members, so
// tests answer them without a dialog.
#pragma once
#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <memory>

#include "core/TServiziFinestraPrincipale.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class TAnimazione;
class TFormRicalcoloAutomatico;
class TFormSaver;
class TFormSviluppo;
class TFrmCalcolo;
class TFrmInfoStat;
class T_InfoSistema;
class TGraphNumSelector;
class TGaranzieSistema;

class TFormPrincipale : public QMainWindow, public TServiziFinestraPrincipale {
    Q_OBJECT
public:
    explicit TFormPrincipale(QWidget* parent = nullptr);
    ~TFormPrincipale() override;

    // Services of the main window.
    void ImpostaTutto() override;
    void AggiornaStatusLine() override;
    void AggiornaAbilitazioni() override;
    void PallaStart() override;
    void PallaStop() override;
    bool Abilitata() const override { return isEnabled(); }
    void Abilita(bool abilitata) override { setEnabled(abilitata); }
    bool SviluppoAbilitato() const override;
    int LarghezzaClient() const override { return width(); }
    void ImpostaCheckSuperStar(bool v) override;
    void ImpostaSelezionatiPronostico(const TCombinazione& comb) override;

    void Condizioni1Click();
    // Asks to save a modified system; false keeps the caller from going on.
    bool Conferma(bool CanAnnull);
    TFormSaver& FormSaver() { return *formSaver_; }

    // The commands that act by themselves. Each returns whether it did its work.
    bool NuovoClick();
    bool CaricaClick();
    bool SalvaClick();
    bool SalvaComeClick();
    bool CancellaClick();
    bool SalvaColonneClick();
    bool BackupClick();
    bool RipristinoClick();
    void TuttiClick();
    void AzzeraClick();
    void GruppoClick(const QString& numeri);  // a group menu's item or "Ge"
    void ProSelectorChange();

    // The command of a menu item or tool button, by "Menu/Item" (for instance
    // "Sistemi/Carica", "Condizioni/Fisse", "ToolBar/CA"); null when none.
    QAction* Azione(const QString& nome) const;
    QStringList NomiAzioni() const;
    QString TestoPannello(int i) const;
    bool ClearCol = true;

    // The groups of the number-group buttons: one text per item.
    static QStringList GruppiCadenze();
    static QStringList GruppiDecine();
    static QStringList GruppiFigure();
    static QStringList GruppiRadicali();

    TGraphNumSelector* ProSelector = nullptr;
    QFrame* PannelloSchedina = nullptr;
    QLabel* Image = nullptr;
    QLineEdit* EditConcorso = nullptr;
    QCheckBox* CheckSuperStar = nullptr;
    QPushButton* btSelSuperStar = nullptr;
    QPushButton* BtnArchivio = nullptr;
    QPushButton* BtnAnalisi = nullptr;
    QPushButton* Tutte = nullptr;
    QPushButton* BitBtn3 = nullptr;  // "Azzera"
    TAnimazione* Animate = nullptr;
    QToolBar* BarraComandi = nullptr;     // "Condizioni"
    QToolBar* BarraCondizioni = nullptr;  // "ToolBar"

    // The shared progress windows (borrowed; owned by the splash; null: none).
    TFormSviluppo* FormSviluppo = nullptr;
    TFrmCalcolo* FrmCalcolo = nullptr;
    TFormRicalcoloAutomatico* FormRicalcolo = nullptr;
    TFrmInfoStat* FrmInfoStat = nullptr;  // owned (a child window)

    // The background picture read again from the settings, and repainted.
    void CaricaSfondo();
    const QImage& Sfondo() const { return BmpSfondo; }

    // The bar layout kept in the settings file.
    void CaricaDisposizioneBarre();
    bool SalvaDisposizioneBarre();  // the user is told when it fails

    // The first show: the system named on the command line, the refresh.
    QString FileIniziale;

protected:
    // Dialog answers; false when the user cancelled.
    virtual bool ChiediFileSistema(const QString& titolo, const QString& cartella, bool salva, QString& nome);
    virtual bool ChiediFileColonne(const QString& cartella, QString& nome);
    virtual bool ChiediCartella(const QString& titolo, QString& cartella);
    // Modal dialogs opened by the commands (tests may answer them in place).
    virtual int EseguiDialogo(QDialog& dialogo);
    int EseguiConStato(QDialog& dialogo);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void CreaPannello();
    void CreaAzioni();
    void CreaBarre();
    QAction* NuovaAzione(QMenu* menu, const QString& gruppo, const QString& testo, const QKeySequence& tasto,
                         bool disponibile, std::function<void()> azione);
    void AbilitaAzione(QAction* a, bool v);
    void Posiziona();
    void MostraGruppi(QPushButton* pulsante, const QStringList& gruppi);
    void EditConcorsoChange();
    void CheckSuperStarClick();
    void SelSuperStarClick();
    void ApriCondizione(int indice);
    bool Salvataggio(bool chiediNome, const QString& cartella);
    void SviluppoClick();
    void FisseClick();
    void OperazioniClick();
    void ExitPollClick();
    void GeneraDaPicchettoClick();
    void InfoStatClick();
    void GaranzieClick();
    void ConversioneClick();
    void ImpostazioniRicercaClick();

    std::unique_ptr<TFormSaver> formSaver_;
    std::unique_ptr<T_InfoSistema> infoSistema_;
    std::unique_ptr<TGaranzieSistema> garanzie_;  // the guarantee data of the run
    QImage BmpSfondo;
    QHash<QString, QAction*> azioni_;
    QStringList ordineAzioni_;
    QMenu* menuCondizioni_ = nullptr;
    QMenu* popupGruppi_ = nullptr;
    QLabel* pannelli_[4] = {};
    bool primoShow_ = true;
    bool cambioInterno_ = false;  // the controls are being filled from the system
};

inline constexpr const char* MessaggioBarreNonSalvate = "Impossibile salvare la disposizione delle barre degli strumenti";
