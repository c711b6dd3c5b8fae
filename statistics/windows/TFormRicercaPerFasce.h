// "Ricerca per Fasce": six bands of criteria on the numbers' statistics over a
// stretch of the archive, their numbers, the check of how many numbers of
// each band later draws held ("Analisi Fasce"), the copy of a band into the
// forecast and the bands file. The draw filter's interval, changed for the
// two scans, comes back on every path.
#pragma once
#include <QDialog>
#include <array>
#include <memory>

#include "statistics/TFasce.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;
class TGestore90Numeri;
class TModelloRighe;

class TFormRicercaPerFasce : public QDialog {
    Q_OBJECT
public:
    explicit TFormRicercaPerFasce(QWidget* parent = nullptr);
    ~TFormRicercaPerFasce() override;

    TFasce Fasce;
    int CurrentFascia = 1;
    std::unique_ptr<TGestore90Numeri> G90;
    bool changeenabled = false;
    TAnalisiFasce Analisi;

    QTabWidget* Pagine;          // "Fasce singole", "Tutte le fasce", "Analisi Fasce"
    QTabWidget* PagineSingole;   // "Dettagliata", "Sintetica"
    std::array<QToolButton*, 7> BtnFascia{};
    QGroupBox* GruppoParametri;
    QCheckBox *CheckUscite, *CheckRitAtt, *CheckRitMax, *CheckIC;
    QSpinBox *MinUscite, *MaxUscite, *MinRitAtt, *MaxRitAtt, *MinRitMax, *MaxRitMax;
    QDoubleSpinBox *MinIC, *MaxIC;
    QComboBox *CalcoloIniziale, *CalcoloFinale, *AnalisiIniziale, *AnalisiFinale;
    std::array<QCheckBox*, 7> FasceDaAnalizzare{};
    TModelloRighe *ModelloDettagliata, *ModelloSintetica, *ModelloTutte, *ModelloAnalisi, *ModelloRiepilogo;
    QTableView *GrigliaDettagliata, *GrigliaSintetica, *GrigliaTutte, *GrigliaAnalisi, *GrigliaRiepilogo;
    QPushButton *BtnRicalcola, *BtnDettagli, *BtnPronostico, *BtnStampa, *BtnExcel, *BtnSalva, *BtnCarica,
        *BtnElabora, *BtnStampaAnalisi, *BtnExcelAnalisi, *BtnStampaRiepilogo, *BtnExcelRiepilogo, *BtnChiudi;

    void AggiornaVista();
    void AcquisisceVista();
    void Ricalcola();
    void ElaboraAnalisi();
    bool SalvaFile(const QString& nome);
    bool CaricaFile(const QString& nome);
    void MostraFascia(int fascia);

    // The archive index of a draw list's choice; -1 with none chosen.
    static int Posizione(const QComboBox* c);

protected:
    void showEvent(QShowEvent* e) override;
    virtual bool ChiediFile(bool salva, QString& nome);

private:
    void CaricaTabelleFascia();
    void CaricaTutte();
    void CriterioCambiato();
    std::array<int32_t, 4> Indici() const;
    void ImpostaIndici(const std::array<int32_t, 4>& indici);
};
