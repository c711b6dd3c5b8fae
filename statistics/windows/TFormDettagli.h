// "Analisi Dettagliata": the summary of one TAnalisiNumeri (borrowed, owned by
// the opener), the table of its outings with its scroll bar, the chart of
// their delays beyond three outings, and the print: the summary, the chosen
// outings 45 a page and the chart, all on the printer chosen after the
// document is made, and only when the choice is confirmed.
#pragma once
#include <QDialog>
#include <QMap>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollBar;
class QTableWidget;
class TAnalisiNumeri;
class TGraficoLinee;

class TFormDettagli : public QDialog {
    Q_OBJECT
public:
    explicit TFormDettagli(QWidget* parent = nullptr);

    TAnalisiNumeri* Dettagli = nullptr;
    static constexpr int RigheVisibili = 8;

    QMap<QString, QLabel*> Etichette;  // by caption, e.g. "Ritardo Assoluto :"
    QTableWidget* Tabella;
    QScrollBar* ScrollBar;
    TGraficoLinee* Grafico;
    QPushButton* BtnStampa;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;  // the help of the window's context

    QString Valore(const QString& etichetta) const;
    // The print of outings da..a (1-based); false after its message when it failed.
    bool Stampa(int da, int a);

protected:
    void showEvent(QShowEvent* e) override;
    virtual bool ChiediRighe(int& da, int& a);
    virtual bool ConfermaStampante(QPrinter& stampante);

private:
    void Riempi();
    void RiempiTabella();
    void StampaClick();
};
