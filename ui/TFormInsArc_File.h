// Filter combinations in bulk for the quadro shown: one per draw of an
// archive range, per column of a column file, or empty ones; "Inserisci" adds
// them (within the 999 limit), "Modifica" rewrites the quadro's filter
// combinations in order, one per item.
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QSpinBox;
class QGroupBox;
class TGraphpt;
class TFrmQuadro;

class TFormInsArc_File : public QDialog {
    Q_OBJECT
public:
    explicit TFormInsArc_File(TFrmQuadro& quadro, QWidget* parent = nullptr);

    void Inserisci();
    // False (with its message) when the counts differ.
    bool Modifica();
    int NumeroFiltri() const;

    QRadioButton* RadioArc;
    QRadioButton* RadioFile;
    QRadioButton* RadioVuote;
    QGroupBox* GruppoArchivio;
    QSpinBox* SpinPos1;
    QSpinBox* SpinPos2;
    QLineEdit* Editsorg;
    QPushButton* CercaBtn;
    QSpinBox* SpinVuote;
    QCheckBox* CheckPt;
    TGraphpt* GrPunti;
    QLabel* LabelCF;
    QPushButton* InserisciBtn;
    QPushButton* ModificaBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AggiornaSorgente();
    TFrmQuadro& quadro_;
};
