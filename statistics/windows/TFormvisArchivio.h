// "Visualizzazione Archivio": the draws of the archive one per row, with their
// prizes and the value every condition type gives on them, grouped in bands
// that the check list shows or hides; a yellow footer with the mean, minimum
// or maximum of every value column; cells green or red by whether the current
// conditions accept them. The grid is one model over the values computed once
// (TValoriArchivio); its texts are made only for the cells painted.
#pragma once
#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>
#include <memory>

#include "statistics/TValoriArchivio.h"

class QCheckBox;
class QFrame;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;
class TIntestazioneBande;

class TModelloArchivio : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModelloArchivio(TValoriArchivio& valori, QObject* parent = nullptr);

    TValoriArchivio& Valori;
    bool EvidenziaEsatti = false;
    bool EvidenziaErrati = false;
    // Display texts made since the counter was last cleared.
    mutable int64_t TestiFatti = 0;

    void Ricarica();
    // The footer text of a column (empty for the draw and prize columns).
    QString TestoPiede(int colonna, TValoriArchivio::TRiepilogo tipo) const;

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;
    QString Testo(int riga, int colonna) const;
};

// The footer under the grid: one yellow cell per visible column, following
// the header's sections as they scroll and resize.
class TPiedeArchivio : public QWidget {
    Q_OBJECT
public:
    TPiedeArchivio(QTableView* griglia, TModelloArchivio* modello, QWidget* parent = nullptr);
    TValoriArchivio::TRiepilogo Tipo = TValoriArchivio::TRiepilogo::Media;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QTableView* griglia_;
    TModelloArchivio* modello_;
};

class TFormvisArchivio : public QDialog {
    Q_OBJECT
public:
    explicit TFormvisArchivio(QWidget* parent = nullptr);
    // Writes the check list into StatoListaArchivio.
    ~TFormvisArchivio() override;

    QPushButton* OKBtn;
    QPushButton* BitBtn2;
    QPushButton* BtnExcel;
    QPushButton* BtnStampa;
    QListWidget* CheckList;
    QRadioButton* RadioMedia;
    QRadioButton* RadioMin;
    QRadioButton* RadioMax;
    QRadioButton* ConcReali;
    QRadioButton* ImpRic;
    QCheckBox* CheckEvErrati;
    QCheckBox* CheckEvEsatti;
    QFrame* PanelNumero;
    QTableView* Grid;
    TIntestazioneBande* Intestazione;
    TPiedeArchivio* Piede;
    std::unique_ptr<TValoriArchivio> Valori;
    TModelloArchivio* Modello;
    // What "Excel" writes: the grid's model without the hidden bands, in a
    // view of its own that the export reads.
    QAbstractItemModel* ModelloEsportato;
    bool ChangeEnabled = false;

    void Aggiorna();
    void CheckListClick();
    void RadioMediaClick();
    void ConcRealiClick();
    void CheckEvErratiClick();
    void BtnExcelClick();
    void BtnStampaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTableView* vistaEsportata_;
};

// Opens the viewer modally over the current system's conditions.
void ApriVisualizzaArchivio(QWidget* padre);
