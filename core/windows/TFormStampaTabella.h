// The window that prints a table grid: a range of rows or the selected rows, in
// colour or in black and white, on the printer or in a preview. The caller gives
// the grid and the title and shows it modally; the grid stays the caller's.
// A failure shows "Impossibile Stampare la Tabella" and keeps the window open.
#pragma once
#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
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
    // The preview, drawing its pages with disegna.
    virtual void MostraAnteprima(QPrinter& stampante, const std::function<void(QPrinter*)>& disegna);

private:
    void Esegui(bool anteprima);
    bool Disegna(QPrinter* stampante, const QList<int>& righe);
    void AggiornaAbilitazioni();
    void PosCambiata();

    QTableView* griglia_ = nullptr;
    QString titolo_;
    bool Pronto = false;
    QList<int> righeStampate_;
    int pagine_ = 0;
};
