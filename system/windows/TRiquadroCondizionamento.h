// The "Condizionamento" box of the development and estimate windows: initial,
// final and filtered counts, the state line, the bar and the pie.
#pragma once
#include <QGroupBox>
#include <functional>

class QLabel;
class QProgressBar;
class TGrafico;

class TRiquadroCondizionamento : public QGroupBox {
public:
    // nomeStato: the state line's name ("LabelStatoCond" or "LabelStato").
    TRiquadroCondizionamento(const char* nomeStato, QWidget* parent);

    // A report: the bar moves, and the counts are redrawn, only past 2 points
    // (or with Tutto, which also sets the initial count and the pie). The bar
    // value is cut or rounded.
    void AggiornaCond(bool Tutto, int64_t e, int64_t f, int64_t t, bool arrotonda,
                      const std::function<QString(int64_t)>& importo);

    QLabel *ColonneIniziali, *ColonneFinali, *ColonneFiltrate, *LabelStato;
    QProgressBar* ProgressCond;
    TGrafico* TortaC;
};

// The count followed by " (€ " + the amount + ")".
QString TestoColonneConImporto(int64_t n, const QString& importo);
// Wide enough for the largest count with its amount, so nothing is cut.
void AllargaPerConteggi(QLabel* etichetta);
