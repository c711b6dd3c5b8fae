// The delays-and-IC editor: the two interval tables of condition 22 in two
// pages of grids, bounded by the smallest and largest sums of current delays
// and IC that L forecast numbers reach. It never previews. "OK" checks both
// pages before anything is stored, so a refused "OK" leaves the condition as
// it was.
#pragma once
#include <array>
#include <memory>

#include "conditions/LimitiEditori.h"
#include "ui/TFrmEditorCondizione.h"

class QComboBox;
class QLineEdit;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TCombinazione;
class TGriglieLegate;
class T_Ritardi_IC;

class TFormRitardiIC : public TFrmEditorCondizione {
    Q_OBJECT
public:
    explicit TFormRitardiIC(QWidget* parent = nullptr);
    ~TFormRitardiIC() override;

    struct TPagina {
        QWidget* Pagina;
        QLineEdit* EditMin;
        QLineEdit* EditMax;
        TGriglieLegate* Intervalli;
        QTabWidget* PageControl;
        QTableWidget* Griglia;
        QTableWidget* GrigliaRec;
        QScrollBar* Barra;
        QComboBox* Lettere;
    };
    QTabWidget* PageControl;
    TPagina Ritardi;  // "Somma Ritardi"
    TPagina IC;       // "Somma IC"
    double MinRit = -1, MaxRit = 100000, MinIC = -1, MaxIC = 100000;

    void AggiornaForm();
    bool AcquisisceForm();
    void AggiornaMinMax();
    bool RegolaArchivio() const override;
    bool RegolaAnalisi() const override { return true; }

protected:
    void Mostra() override;
    void Conferma() override {}
    void Azzera() override;

private:
    T_Ritardi_IC* Condizione() const;
    void CreaPagina(TPagina& p, const QString& titolo, const char* suffisso);
    void ApriStatistiche(bool archivio);
};
