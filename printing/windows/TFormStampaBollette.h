// "Stampa Schedine": the slip printing window. Both the dialog the user drives
// and the print engine of the windows that print slips: a caller fills the
// engine's fields (columns, sets, texts, modes), calls ImpostaTutto and
// OKBtnClick with itself as the sender, or shows the window. It creates the
// printer of each run (the preview recording, or the printer for a direct
// print); Stampato and StampaCompleta turn true only when a job on the printer
// or the PDF file ended well.
#pragma once
#include <QDialog>
#include <functional>

#include "core/T_GestoreListaColonne.h"
#include "printing/TStampaSchedine.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TStampaRegistrata;
class QPrinter;

class TFormStampaBollette : public QDialog, public TStampaSchedine {
    Q_OBJECT
public:
    explicit TFormStampaBollette(QWidget* parent = nullptr);
    ~TFormStampaBollette() override;

    bool ChangeEnabled = false;

    QComboBox* ComboPrn;
    QPushButton* BtnSelPrinter;
    QRadioButton* RadioSchedine;
    QCheckBox* CheckPausa;
    QCheckBox* StampaCed;
    QLabel* LabelLogo;
    QLineEdit* EditLogo;
    QPushButton* BtnSelLogo;
    QRadioButton* RadioTabulato;
    QPushButton* BtnImp;
    QRadioButton* Radio2CSS;
    QRadioButton* Radio5C;
    QRadioButton* RadioVert;
    QRadioButton* RadioOriz;
    QRadioButton* RadioTutte;
    QRadioButton* RadioDa;
    QLineEdit* EditSchedine;
    QSpinBox* SpinCps;
    QCheckBox* CheckSuperStar;
    QPushButton* btSelSuperStar;
    QLabel* LabelAbbonamento;
    QComboBox* ComboAbbonamento;
    QPushButton* StampaBtn;
    QPushButton* BtnAnt;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    void ImpostaTutto();
    void ImpostaCheck();
    void AcquisisceCheck();
    void ImpostaCPSMaxValue();
    void SpinCPSChange();
    // Prints: with one of this window's buttons as sender through the preview
    // (or on the printer with "StampaBtn", closing the window), saving the
    // settings; with any other sender at once on the printer.
    void OKBtnClick(QObject* Sender);
    // One run; false when nothing reached the printer or the job failed.
    bool Stampa(bool anteprima);

    // The window as the column lists see it.
    IFinestraColonne& FinestraColonne() { return finestra_; }

    // What the window asks of the desktop, replaceable by the tests.
    struct TEsitoAnteprima {
        bool Stampato = false;  // the pages were printed from the preview
        bool BuonFine = false;  // and that job ended well
    };
    std::function<void(const TStampaRegistrata&, QPrinter&, TEsitoAnteprima&)> Anteprima;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Radio2CClick();
    void CheckSuperStarClick();
    void BtnSelLogoClick();
    void BtnSelSuperStarClick();
    void BtnImpClick();
    void AggiornaLogo();

    class TFinestra : public IFinestraColonne {
    public:
        explicit TFinestra(TFormStampaBollette& f) : f_(f) {}
        Tipo TipoFinestra() const override { return Tipo::StampaSchedine; }
        QString NomeDelSistema() const override { return f_.NomeDelSistema; }
        void ImpostaNomeDelSistema(const QString& n) override { f_.NomeDelSistema = n; }
        QString ChiediFileCombinazioni() override;
        void MostraModale() override;

    private:
        TFormStampaBollette& f_;
    };
    TFinestra finestra_{*this};
};
