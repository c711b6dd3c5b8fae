// The development window "Sviluppo": the conditioning box with its bar and
// pie, the reduction box with its bar, pie and time line, "OK", "Annulla",
// "Aiuto". Shown modeless by the main window before the development; the run
// reports into it through TFinestraSviluppo and the reduction engine through
// TVistaRiduzione.
#pragma once
#include <QDialog>
#include <functional>

#include "system/TFinestraSviluppo.h"
#include "system/TVistaRiduzione.h"
#include "system/windows/TRiquadroCondizionamento.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TGrafico;
class TRiquadroCondizionamento;

// The opening state of the window, read from the current system's options.
struct TImpostazioniFormSviluppo {
    bool UsaAutoRiduzione = false;
    bool UsaOrtogonale = false;
    bool UsaDistanzaMinima = false;
    int DistanzaMinima = 4;
    int PuntiDaRidurre = 1;
    int GaranziaOrtogonale = 3;
    int Lunghezza = 6;
};

class TFormSviluppo : public QDialog, public TFinestraSviluppo, public TVistaRiduzione {
public:
    explicit TFormSviluppo(QWidget* parent = nullptr);

    bool Cancelled_ = false;
    // The window it stays above while shown (transient for it; borrowed, may
    // be null). Not its parent: disabling the main window would disable it too.
    QWidget* Principale = nullptr;
    // The amount text of n columns (" (€ " ... ")" is added around it); by
    // default ImportoColonne with the SuperStar factor.
    std::function<QString(int64_t)> Importo;

    // FormShow: the boxes set from the options.
    void Prepara(const TImpostazioniFormSviluppo& o);

    // TFinestraSviluppo
    void AggiornaCond(bool Tutto, int64_t e, int64_t f, int64_t t) override;
    void AggiornaCondRid(bool Tutto, int64_t k, int64_t e, int64_t a, int64_t t) override;
    void FineRid(int64_t r, int64_t u, int64_t i) override;
    void InizioCondizionamento() override;
    void FineCondizionamento(int64_t ms) override;
    void ImpostaTitoloRiduzione(const QString& titolo) override;
    void MostraTortaRiduzione() override;
    void Aggiorna() override { repaint(); }
    void Chiudi() override { close(); }
    bool Cancelled() const override { return Cancelled_; }
    bool Visibile() const override { return isVisible(); }
    void ElaboraEventi() override;

    // TVistaRiduzione (the reduction engine)
    void ImpostaTestoProgresso(const QString& t) override;
    void RidisegnaTestoProgresso() override;
    int ValoreBarra() const override;
    void ImpostaBarra(int v) override;
    void ImpostaColonneFinali(const QString& t) override;
    void ImpostaScoperte(int n) override;
    void ImpostaFattore(const QString& t) override;
    void ImpostaColonneIniziali(int n) override;
    void ImpostaTempoRimanente(const QString& t) override;
    void AggiornaRiquadro() override;
    void FineRid(int finali, int scoperte, int iniziali) override {
        FineRid(int64_t(finali), int64_t(scoperte), int64_t(iniziali));
    }

    // The controls, by their names.
    QGroupBox* GroupBoxC;
    QLabel *ColonneIniziali, *ColonneFinali, *ColonneFiltrate, *LabelStatoCond;
    QProgressBar* ProgressCond;
    TGrafico* TortaC;
    QGroupBox* GroupBoxR;
    QLabel *RColonneFinali, *LabelFattore, *LabelCapColIniz, *LabelRColonneIniziali, *LabelColonneScop,
        *LabelProgressRid, *LabelTempoRid;
    QProgressBar* ProgressRid;
    TGrafico* TortaR;
    QPushButton *BtnOK, *BtnAnnulla, *BtnAiuto;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QString ConImporto(int64_t n) const;
    TRiquadroCondizionamento* riquadro_;
    qint64 ultimaPompa_ = 0;
};

