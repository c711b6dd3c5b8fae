// The one progress window of the analyses over the archive and over columns
// (the pairs table, the condition analyses, the combination statistics). The
// start-up creates it once and registers it as the engines' analysis progress.
// It counts steps, moves its gauge only in steps of at least 3 percent, and
// pumps events only when some milliseconds have passed since the last pump.
// "Annulla" sets Cancelled and closes it; showing it clears Cancelled.
#pragma once
#include <QDialog>
#include <QElapsedTimer>
#include <cstdint>

#include "core/ProgressoAnalisi.h"

class QProgressBar;
class QPushButton;
class TArchivio;

class TFrmAnalProgress : public QDialog, public TProgressoAnalisi {
    Q_OBJECT
public:
    explicit TFrmAnalProgress(QWidget* parent = nullptr);

    QProgressBar* Gauge1;
    QPushButton* CancelBtn;
    int64_t ColonneEsaminate = 0;
    int64_t ColonneIniz = 0;
    bool Cancelled = false;
    int IntervalloPompaMs = 40;

    // With Arch, a run over the archive (the program's unless one is given):
    // as many steps as draws in its filter's range; otherwise ColIniz steps.
    void Inizializza(bool Arch, int64_t ColIniz, const TArchivio* archivio = nullptr);
    void Aggiorna();  // one more step
    int Percentuale() const;

    // As the engines' progress: massimo steps, the step reached, the caption.
    void Inizializza(int massimo) override;
    void Aggiorna(int valore) override;
    void ImpostaStato(const QString& testo) override { setWindowTitle(testo); }
    bool Annullato() const override { return Cancelled; }
    void Mostra() override;
    void Chiudi() override { hide(); }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;  // Escape and the close box cancel as "Annulla" does

private:
    void Ridisegna();
    QElapsedTimer ultimaPompa_;
};

// Steps of a run over the archive: the draws the filter accepts when it takes
// them all, else the draws of its range (an empty historical place is none).
int64_t EstrazioniDaAnalizzare(const TArchivio& archivio);

inline constexpr const char* TestoAnalisiColonnare = "Analisi Colonnare in corso...";
inline constexpr const char* TestoAnalisiCombinazioni = "Analisi delle combinazioni in corso...";
