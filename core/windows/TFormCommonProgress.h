// The common progress window with its cancel button, shown modelessly while a run
// works. It redraws by pumping pending events, but only when some milliseconds
// have passed since the last pump, so a fast loop is not slowed by the event loop.
#pragma once
#include <QDialog>
#include <QElapsedTimer>

#include "core/TProgresso.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TFormCommonProgress : public QDialog, public TProgresso {
    Q_OBJECT
public:
    explicit TFormCommonProgress(QWidget* parent = nullptr);

    void Inizializza(int massimo) override;
    void Aggiorna(int valore) override;
    void ImpostaStato(const QString& testo) override;
    bool Annullato() const override { return annullato_; }
    void ElaboraEventi() override { Pompa(false); }

    int IntervalloPompaMs = 40;  // least time between two pumps of the event loop

    QProgressBar* Progress;
    QLabel* LabelStato;
    QPushButton* CancelBtn;

protected:
    void reject() override;  // Escape and the window's close box cancel as "Annulla" does

private:
    void Pompa(bool forzato);
    bool annullato_ = false;
    QElapsedTimer ultimaPompa_;
};
