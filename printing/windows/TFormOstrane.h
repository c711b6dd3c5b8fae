// "Trasmissione Combinazioni al Terminale Sisal": sends a system's columns, all
// slips or a range, to the shop's lottery terminal, through the spooler (a
// spool document in the local or a network spool folder) or directly through
// the terminal-link library over a serial port. Owns its columns and its
// SuperStar forecast. A direct send runs inside the library call; its progress
// callback keeps the window responsive and is where "Chiudi" interrupts it.
// Inviato tells the opener that the system reached the spooler or the terminal.
#pragma once
#include <QDialog>
#include <memory>

#include "core/TPronosticoSuperStar.h"
#include "core/T_GestoreListaColonne.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFormOstrane : public QDialog, public IFinestraColonne {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 164;
    explicit TFormOstrane(QWidget* parent = nullptr);
    ~TFormOstrane() override;

    T_GestoreListaColonne Colonne;
    TPronosticoSuperStar LocalSuperStar;
    bool Cancelled = false;
    bool Inviato = false;
    bool InTrasmissione() const { return inTrasmissione_; }

    // IFinestraColonne
    Tipo TipoFinestra() const override { return Tipo::Terminale; }
    QString NomeDelSistema() const override { return nomeDelSistema_; }
    void ImpostaNomeDelSistema(const QString& nome) override { nomeDelSistema_ = nome; }
    QString ChiediFileCombinazioni() override;
    void MostraModale() override;

    QLabel* NumComb;
    QLabel* NumSest;
    QLabel* Costo;
    QComboBox* ComboPorta;
    QRadioButton* RadioSpool;
    QRadioButton* RadioInvio;
    QCheckBox* CheckRete;
    QLineEdit* EditPercorso;
    QProgressBar* Gauge;
    QRadioButton* RadioTutte;
    QRadioButton* RadioDa;
    QSpinBox* SpinMin;
    QSpinBox* SpinMax;
    QCheckBox* CheckSuperStar;
    QPushButton* btSelSuperStar;
    QPushButton* BtnTrasmetti;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;
    QFrame* PanelSp;

    void Trasmetti();
    void TrasmissioneDiretta();
    void CheckSuperStarClick();
    int Schedine() const;  // slips of the columns, k per slip

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    // The SuperStar dialog; tests answer it without a window.
    virtual bool ScegliSuperStar(TPronosticoSuperStar& copia);

private:
    void Abilita();
    void SalvaImpostazioni();
    static uint8_t Progresso(uint32_t fatti, uint32_t totale);

    QString nomeDelSistema_;
    bool lunghezzaSalvata_ = false;
    bool inTrasmissione_ = false;
    bool chiudiDopo_ = false;
    int esitoChiusura_ = 0;
    QGroupBox* gruppoImpostazioni_ = nullptr;
    QGroupBox* gruppoSchedine_ = nullptr;
};

// The spool road's and the direct road's messages.
inline constexpr const char* MessaggioMenoDiDue = "Non è possibile trasmettere meno di due combinazioni";
inline constexpr const char* MessaggioSpoolNonSalvato =
    "Marlocor Ostrane Spooler non è installato sul computer selezionato.";
inline constexpr const char* MessaggioSpoolerMancante = "Marlocor Ostrane Spooler non è installato sul computer !";
inline constexpr const char* MessaggioInseritoNelloSpooler =
    "Il sistema è stato inserito nello spooler di Marlocor Ostrane Spooler";
inline constexpr const char* MessaggioLinkMancante =
    "Ostrane Link non è installato su questo computer. Per maggiori informazioni contattare la Marlocor.";
// The direct send's result code in words.
QString MessaggioEsitoOstrane(int32_t codice);
