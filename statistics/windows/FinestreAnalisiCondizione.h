// "Andamento storico": how the values of one condition were spread over the
// draws the filter accepts, for up to five series: frequencies as a bar chart
// or a table (page "Frequenze"), current and maximum delay and IC (page
// "Ritardi"). Filled from a computed holder, shown modally.
#pragma once
#include <QDialog>
#include <vector>

#include "core/windows/EsecuzioneModale.h"

class QButtonGroup;
class QLabel;
struct TPartePunteggio;
class QPrinter;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolButton;
class TGestoreGrDati_Common;
class TGrafico;
class TTabellaBande;
class T_Cond_Common;

class TFrmArchivio : public QDialog {
    Q_OBJECT
public:
    explicit TFrmArchivio(QWidget* parent = nullptr);

    T_Cond_Common* Condizione = nullptr;
    int32_t ValoreMin = 0, ValoreMax = 0;
    TGestoreGrDati_Common* GrDati = nullptr;  // set before ImpostaOggetto; not owned
    QString CartellaExcel;

    QPushButton *OKBtn, *StampaBtn, *BtnExcel, *BitBtn2;
    QTabWidget* PageControl;
    QWidget *TabSheet1, *TabSheet2;
    QToolButton *SpeedPunti, *SpeedCons, *SpeedPercentuali, *SpeedValori, *SpeedGrafico, *SpeedTabella;
    QToolButton *SpeedPuntirit, *SpeedConsRit;
    std::vector<QToolButton*> PulsantiSerie;
    TGrafico* Chart;
    QScrollBar* ScrollBar;
    TTabellaBande *GridFreq, *GridRit;

    void ImpostaOggetto(T_Cond_Common& condizione);
    void Aggiorna();
    int SerieSelezionata() const;
    // The print title of the page shown (the chart's on page 0 with the chart view).
    QString TitoloStampa() const;
    bool StampaGraficoSu(QPrinter& stampante) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ImpostaChart(int n);
    void TabellaFrequenze();
    void TabellaRitardi();
    void Stampa();
    void Excel();
    QWidget* barraSerie_ = nullptr;
    QButtonGroup* gruppoSerie_ = nullptr;
};

// "Analisi Colonnare": for the values of one condition, the columns of the
// whole evaluation, those the condition alone accepts and those of the system
// in memory; for columns of six, the share of columns the condition removes
// against how often its accepted values came out ("Globale").
class TFrmAnalisiCf : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAnalisiCf(QWidget* parent = nullptr);

    T_Cond_Common* Condizione = nullptr;
    int32_t ValoreMin = 0, ValoreMax = 0;
    TGestoreGrDati_Common* GrDati = nullptr;

    QToolButton *SpeedSingola, *SpeedGlobale, *SpeedPercentuali, *SpeedValori, *SpeedPunti, *SpeedCons,
        *SpeedGrafico, *SpeedTabella;
    std::vector<QToolButton*> PulsantiSerie;
    TGrafico *Chart, *ChartCF, *ChartFreq;
    QWidget *PCC1, *LegendaSingola, *VistaGlobale;
    QLabel* PIC;
    QScrollBar* ScrollBar;
    TTabellaBande* GridFreq;
    QPushButton *BitBtn1, *StampaBtn, *BtnExcel, *BitBtn2;

    // The global figures of the selected series, after Aggiorna.
    double CF = 0, FS = 0;

    void ImpostaOggetto(T_Cond_Common& condizione);
    void Aggiorna();
    int SerieSelezionata() const;
    QString TitoloStampa() const;
    bool StampaGraficoSu(QPrinter& stampante) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Reads series j as the buttons say: first or second values, its table part
    // and whether it counts as having consecutive values.
    bool VistaSerie(int j, bool& prima, TPartePunteggio* parte);
    void Stampa();
    QWidget* barraSerie_ = nullptr;
    QButtonGroup* gruppoSerie_ = nullptr;
};

// The convenience figures of one series: CF, the percentage of the examined
// columns the condition removes, and FS, the share of archive draws whose
// value it accepts.
struct TFigureGlobali {
    double CF = 0, FS = 0;
};
TFigureGlobali CalcolaFigureGlobali(const TGestoreGrDati_Common& dati, int s, bool prima,
                                    const TPartePunteggio& parte);
// "Fattore di Convenienza : " with CF / (100 - FS), nothing after it when FS is 100.
QString TestoFattoreConvenienza(double cf, double fs);

// Installs the two windows behind the editors' "Archivio" and "Analisi".
void InstallaFinestreAnalisiCondizione();
