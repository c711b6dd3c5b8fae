// The choice of the presets for the current system ("Condizioni Preset"):
// the presets in a three-column grid, all of them or between a minimum and a
// maximum of the chosen ones, the state, and the statistics of the presets
// over the draws archive. The window edits the condition in place and puts
// back on "Annulla" the copy it took when shown.
#pragma once
#include <QDialog>
#include <QStyledItemDelegate>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QTableWidget;
class T_ArchivioGenerico_Common;
class T_CondizioniPreset_Common;
class T_Sistema_Common;

class TFormCondizioniPreset : public QDialog {
    Q_OBJECT
public:
    explicit TFormCondizioniPreset(QWidget* parent = nullptr);
    ~TFormCondizioniPreset() override;

    void Inizializza(T_CondizioniPreset_Common* condizione, T_Sistema_Common* sistema, int contestoAiuto,
                     T_ArchivioGenerico_Common* archivio);

    T_CondizioniPreset_Common* CondPreset = nullptr;
    std::unique_ptr<T_CondizioniPreset_Common> AppCond;  // put back on "Annulla"
    T_Sistema_Common* LocSistema = nullptr;
    T_ArchivioGenerico_Common* ArchivioGenerico = nullptr;
    bool ChangeEnabled = false;
    bool Modificato = false;

    QTableWidget* Griglia;
    QRadioButton* RadioTutte;
    QRadioButton* RadioMinMax;
    QSpinBox* SpinMin;
    QSpinBox* SpinMax;
    QRadioButton* Attivato;
    QRadioButton* Disattivato;
    QPushButton* TutteBtn;
    QPushButton* AzzeraBtn;
    QPushButton* ArchivioBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    void Aggiorna();
    // The cells chosen, 1 when none is.
    int Selezionate() const;
    void GridChange();
    void Acquisisce();
    void TutteClick();
    void AzzeraClick();
    void ArchivioClick();
    // The preset shown in the cell, -1 for an empty cell.
    int PresetDellaCella(int riga, int colonna) const;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ModoClick();
    void SpinChange();
    int ricalcoli_ = 0;
};

// Which presets each draw accepted by the draw filter satisfies, computed once
// when the window is made. The grids show the part the two scroll bars reach.
class TFormStatisticheCondPreset : public QDialog {
    Q_OBJECT
public:
    static constexpr int RigheVisibili = 23;
    static constexpr int ColonneVisibili = 20;
    static constexpr int ColonneFisse = 3;
    static constexpr int LarghezzaPreset = 22;

    TFormStatisticheCondPreset(T_CondizioniPreset_Common& condizione, T_ArchivioGenerico_Common& archivio,
                               QWidget* parent = nullptr);

    std::vector<int> Riga2Conc;    // archive index of each accepted draw
    std::vector<int> TotPerConc;   // per accepted draw, the presets it satisfies
    std::vector<int> TotPerCond;   // per preset, the accepted draws that satisfy it
    // Per accepted draw, per preset: the preset accepts the draw.
    std::vector<std::vector<bool>> Esatte;

    QTableWidget* GridConc;
    QTableWidget* GridCond;
    QTableWidget* GridTotCond;
    QTableWidget* GridTotConc;
    QScrollBar* ScrollVerticale;
    QScrollBar* ScrollOrizzontale;
    QLabel* LabelConcorsi;
    QLabel* CampioneEsatte;  // its colour paints the cells of a satisfied preset
    QPushButton* ChiudiBtn;

    // The visible part from the scroll bars' positions.
    void Ridisegna();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Calcola();
    T_CondizioniPreset_Common& condizione_;
    T_ArchivioGenerico_Common& archivio_;
};

// Paints a cell's text turned by 90 degrees, read from the bottom up.
class TDelegatoTestoRuotato : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override;
};
