// "Impostazioni di Ricerca": the dialog that edits the draw filter of an
// archive (ArchivioEstrazioni unless told otherwise). It works on a copy of the
// filter: only an "OK" that keeps at least one draw writes the copy into the
// archive and saves the settings; a refused "OK" or "Annulla" leaves the
// archive's filter as it was.
#pragma once
#include <QDialog>
#include <array>

#include "core/TClasseDiEstrazioni.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TArchivio;

class TFormImpostazioniDiRicerca : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 64;
    static constexpr int LarghezzaBarra = 233;  // the bar's scale for the whole archive

    explicit TFormImpostazioniDiRicerca(QWidget* parent = nullptr, TArchivio* archivio = nullptr);

    QRadioButton* RadioTutti;
    QRadioButton* RadioSel;
    QGroupBox* GroupInt;
    QSpinBox* SpinMin;
    QSpinBox* SpinMax;
    QLabel* LabelIniz;
    QLabel* Labelfinale;
    QLabel* LabelNumConc;
    QLabel* LabelAnnoFinale;
    QLabel* LabelAnnoIniziale;  // the year of the first draw
    QFrame* Panel2;
    QFrame* PanelBar;
    QPushButton* ConcReali;
    QGroupBox* GroupTipo;
    std::array<QCheckBox*, 6> CheckSettimane{};  // weeks 1..5; [0] unused
    std::array<QCheckBox*, 13> CheckMesi{};      // months 1..12; [0] unused
    std::array<QCheckBox*, 8> CheckGiorni{};     // 1 Sunday .. 7 Saturday; [0] unused
    QPushButton* BtnTutto;
    QPushButton* BtnNiente;
    QPushButton* OKBtn;
    QPushButton* HelpBtn;
    QPushButton* BitBtn1;

    // The filter as the controls show it now.
    TClasseDiEstrazioni FiltroDaiControlli() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MostraFiltro();
    void AggiornaEtichette();
    void SpinCambiato();
    void AbilitaGruppi();
    void SelezionaTutto(bool scelto);
    void Conferma();
    int NumeroEstrazioni() const;

    TArchivio* archivio_;
    bool aggiornamentoSospeso_ = false;
};
