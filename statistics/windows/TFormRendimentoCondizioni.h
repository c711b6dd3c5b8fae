// "Analisi del Rendimento delle Condizioni del Sistema": one row per score
// table of the last yield run with the columns its removal would add; a double
// click opens the row's condition editor, or the links or superlinks window.
#pragma once
#include <QDialog>
#include <functional>

#include "conditions/T_SistemaCondizionamenti.h"
#include "core/windows/EsecuzioneModale.h"

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QProgressDialog;
class QToolButton;
class T_GestoreCondizionamenti_Common;
class T_GestoreSuperlink_Common;
class T_Link_Common;
class T_Sistema;

class TFormRendimentoCondizioni : public QDialog {
    Q_OBJECT
public:
    explicit TFormRendimentoCondizioni(QWidget* parent = nullptr);

    T_GestoreCondizionamenti_Common* LocCondizionamenti = nullptr;
    T_GestoreSuperlink_Common* LocGestoreSuperLink = nullptr;
    T_Sistema* LocSistema = nullptr;
    T_Link_Common* LocLink = nullptr;
    int32_t Hlp_Resa = 9999, Hlp_SuperLink = 160, Hlp_ColFilSuperLink = 170, Hlp_Link = 75, Hlp_ColfilLink = 8;

    QToolButton *StampaBtn, *ExcelBtn;
    QLabel* Label1;
    QPushButton *OKBtn, *HelpBtn;
    QTableView* GridCond;
    QStandardItemModel* MemDataCond;

    // The windows a row without a condition opens ("Super Link", or the links).
    static inline std::function<void()> ApriSuperlink, ApriLink;

    void Esegui();
    void DoppioClic(int riga);

protected:
    void showEvent(QShowEvent* e) override;
};

// The progress window of the yield run, cancellable.
class TAvanzamentoRendimentoFinestra : public T_AvanzamentoRendimento {
public:
    explicit TAvanzamentoRendimentoFinestra(QWidget* padre) : padre_(padre) {}
    ~TAvanzamentoRendimentoFinestra() override;
    void Apri(int massimo, const QString& testo) override;
    void Posiziona(int posizione) override;
    bool Annullato() override;
    void Chiudi() override;

private:
    QWidget* padre_;
    QProgressDialog* finestra_ = nullptr;
};

// The command: the yield run over the current system with its progress window,
// the window when not cancelled, the system's columns put back in every case.
// avanzamento null: the window's own progress window. False when cancelled.
bool ApriRendimentoCondizioni(QWidget* padre, T_AvanzamentoRendimento* avanzamento = nullptr);
