// The 90 numbers ("Analisi dei 90 numeri") or the 4005 pairs ("Analisi dei
// 4005 ambi") with appearances, frequency, current and maximum delay and IC
// over the draws the filter accepts. The pairs table is analysed once per
// showing; the "Filtro Capogioco" state and number last for the program run.
#pragma once
#include <memory>

#include "statistics/windows/FinestreStatistiche.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TGestoreAmbi;

class TFormNumAmbi : public TFormListaStatistica {
    Q_OBJECT
public:
    explicit TFormNumAmbi(QWidget* parent = nullptr);
    ~TFormNumAmbi() override;

    bool TipoAmbi = false;
    bool ChangeEnabled = false;
    int32_t EstrazioniValide = 0;
    std::unique_ptr<TGestoreAmbi> GestoreAmbi;

    QLabel* LabelAnalizza;
    QComboBox* ComboSJ;
    QCheckBox* CheckFiltro;
    QComboBox* ComboFiltro;
    QPushButton* BtnEsportaDati;

    void CaricaDati();
    // The number or pair of a row of the list, as its group.
    TCombinazione GruppoRiga(int riga) const;

    // The remembered filter (state and combo index) of pairs mode.
    static bool FiltroCapogioco;
    static int IndiceCapogioco;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FiltroCambiato();
    int indiceMostrato_ = 0;  // the combo index of the number the list shows
};
