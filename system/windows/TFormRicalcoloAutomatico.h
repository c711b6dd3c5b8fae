// The small always-on-top window "Numero di Colonne" of the automatic
// recalculation: the count, its change in percent, the bar while counting.
// Closing it turns the automatic recalculation off (AllaChiusura).
#pragma once
#include <QWidget>
#include <functional>

#include "system/TFinestraRicalcolo.h"

class QLabel;
class QProgressBar;

class TFormRicalcoloAutomatico : public QWidget, public TFinestraRicalcolo {
public:
    explicit TFormRicalcoloAutomatico(QWidget* parent = nullptr);

    // Run when the user closes the window: the system sets UsaRicalcolo false
    // and Modificato true.
    std::function<void()> AllaChiusura;

    // At the right edge of the main window's client area, 50 pixels down,
    // at the size its panels ask for.
    void Posiziona(const QWidget& principale);

    void Inizializza() override;
    void AggiornaCond(int64_t e, int64_t f, int64_t t) override;
    void AggiornaCondRid(int64_t k, int64_t e, int64_t a, int64_t t) override;
    void AggiornaRidOtt(int64_t fatte, int64_t colonne, int64_t totale) override;
    void CalcoloTerminato(int64_t n, int64_t precedente) override;

    QLabel *PanelCol, *PanelPerc, *PanelComp;
    QProgressBar* Gauge;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Avanza(int64_t fatto, int64_t totale, int64_t mostrato, bool regolaCond);
};

// The change from p to n in percent: empty when p <= 0, else rounded, "+" in
// front when n > p, "%" after.
QString TestoVariazione(int64_t n, int64_t p);
