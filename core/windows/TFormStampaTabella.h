// The window that prints a table grid: a range of rows or the selected rows, in
// colour or in black and white, on the printer in use or in a preview whose
// print goes there too, on letter paper (the printer's own page set-up is
// given back afterwards); the columns that do not fit across the page go on
// the pages after it, at the same size. The caller gives the grid and the
// title and shows it modally; the grid stays the caller's. A failure (a print
// queue refusing the job included) shows "Impossibile Stampare la Tabella" and
// keeps the window open.
#pragma once
#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

class TFormStampaTabella : public QDialog {
    Q_OBJECT
public:
    explicit TFormStampaTabella(QWidget* parent = nullptr);

    void ImpostaTabella(QTableView* griglia, const QString& titolo);
    QString Titolo() const { return titolo_; }

    // Scale of the print, from the grid's width on screen.
    int ScalaPercento() const;
    // What the last print or preview put on paper.
    QList<int> RigheStampate() const { return righeStampate_; }
    int PagineStampate() const { return pagine_; }

    QPushButton* Stampa;
    QPushButton* Anteprima;
    QPushButton* CancelBtn;
    QGroupBox* GruppoRighe;
    QRadioButton* RadioInt;
    QRadioButton* RadioSel;
    QLabel* LabelPos1;
    QLabel* LabelPos2;
    QSpinBox* Pos1;
    QSpinBox* Pos2;
    QCheckBox* CheckColor;

protected:
    void showEvent(QShowEvent* e) override;
    // The printer-setup dialog; false when it is cancelled.
    virtual bool ConfermaStampante(QPrinter& stampante);
    // The preview on stampante, drawing its pages with disegna; its print
    // command prints them there as "Stampa" does. False when the pages could
    // not be drawn or their print failed.
    virtual bool MostraAnteprima(QPrinter& stampante, const std::function<bool(QPagedPaintDevice&)>& disegna);

private:
    void Esegui(bool anteprima);
    bool Disegna(QPagedPaintDevice& pagine, const QList<int>& righe);
    void AggiornaAbilitazioni();
    void PosCambiata();

    QTableView* griglia_ = nullptr;
    QString titolo_;
    bool Pronto = false;
    QList<int> righeStampate_;
    int pagine_ = 0;
};
