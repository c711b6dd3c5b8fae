// "Informazioni Statistiche sul Sistema Condizionato": the figures of the
// system's conditions over the archive (T_InfoSistema), the historical hit
// rate as a pie and, for a developed system, the share of columns the
// conditions filter away beside it. Modeless; it is also the progress of the
// scan (state text, vertical bar, "Annulla"). Borrows the system and its
// statistics.
#pragma once
#include <QDialog>
#include <QElapsedTimer>

#include "core/TProgresso.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class TGrafico;
class T_InfoSistema;
class T_Sistema;

class TFrmInfoStat : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 11;
    TFrmInfoStat(T_Sistema& sistema, T_InfoSistema& info, QWidget* parent = nullptr);

    bool Cancelled = false;
    int IntervalloPompaMs = 40;
    QLabel* LFDC;
    QLabel* LCicloMedio;
    QLabel* LSettimaneDiAssenza;
    QLabel* LRitardoRispCm;
    QLabel* LritardoMinimo;
    QLabel* LRitardoMassimo;
    QLabel* LritardoMedio;
    TGrafico* ChartFS;
    TGrafico* ChartCF;
    QFrame* BevelCF;
    QLabel* LabelCF;
    QLabel* LabelStato;
    QProgressBar* Gauge1;
    QPushButton* BtnChiudi;
    QPushButton* BtnAnnulla;
    QPushButton* BtnAiuto;

    // The scan with this window as its progress, then the page filled.
    bool Esegui();
    void AggiornaPagina();
    void AggiornaInd(double percento);
    TProgresso& Avanzamento() { return avanzamento_; }

    // The columns the development started from: C(forecast, L) or the
    // records of the source file.
    static int64_t ColonneIniziali(const T_Sistema& s);

protected:
    void showEvent(QShowEvent* e) override;

private:
    class TAvanzamento : public TProgresso {
    public:
        explicit TAvanzamento(TFrmInfoStat& f) : f_(f) {}
        void Inizializza(int) override {}
        void Aggiorna(int valore) override;
        void ImpostaStato(const QString& testo) override;
        bool Annullato() const override { return f_.Cancelled; }
        void ElaboraEventi() override;

    private:
        TFrmInfoStat& f_;
        QElapsedTimer ultimaPompa_;
    };
    T_Sistema& sistema_;
    T_InfoSistema& info_;
    TAvanzamento avanzamento_{*this};
};
