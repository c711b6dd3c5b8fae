// "Esporta": chosen rows of the numbers-and-pairs list into the forecast, or
// (pairs) into the main quadro as filter combinations with the scores of
// GrPunti. The list window is its parent. Pairs that find the quadro full
// are skipped and the closing message counts them.
#pragma once
#include <QDialog>
#include <vector>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class TFormNumAmbi;
class TGraphpt;
class TRigheDaEsportare;

class TFormEsportaNumAmbi : public QDialog {
    Q_OBJECT
public:
    explicit TFormEsportaNumAmbi(TFormNumAmbi* lista);

    bool TipoAmbi = false;
    bool ChangeEnabled = false;
    TRigheDaEsportare* GruppoRighe;
    QCheckBox* AggiungiNumeri;  // numbers mode
    QGroupBox* Destinazione;
    QRadioButton* RadioPronostico;
    QRadioButton* RadioQuadro;
    QCheckBox* AggiungiAmbi;  // pairs to the forecast
    TGraphpt* GrPunti;  // the scores of the filter combinations, values 0..column length
    QPushButton* BtnEsporta;
    QPushButton* BtnAnnulla;

    void Esporta();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Abilita();
    TFormNumAmbi* lista_;
};
