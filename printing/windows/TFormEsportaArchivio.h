// "Esportazione Archivio": a range of draws of the archive, by position, to a
// column file, a text file or a spreadsheet, with the Jolly and with each
// draw's number and date when asked. The column length is put back after.
#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TArchivio;
class TExcel;

class TFormEsportaArchivio : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 51;
    explicit TFormEsportaArchivio(TArchivio& archivio, QWidget* parent = nullptr);

    QRadioButton* RadioCmb;
    QRadioButton* RadioTesto;
    QRadioButton* RadioExcel;
    QSpinBox* SpinInizio;
    QSpinBox* SpinFine;
    QCheckBox* CheckJolly;
    QCheckBox* CheckData;
    QPushButton* BtnEsporta;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;
    bool ChangeEnabled = false;

    void Esporta();
    void CheckDataClick();

protected:
    void showEvent(QShowEvent* e) override;
    // The save dialog; empty when cancelled. Tests answer it.
    virtual QString ChiediFile(const QString& filtro, const QString& estensione);
    // The spreadsheet link of one export.
    virtual std::unique_ptr<TExcel> NuovoExcel();

private:
    TArchivio& archivio_;
};
