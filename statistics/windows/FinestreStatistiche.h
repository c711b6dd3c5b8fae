// What the statistics windows of numbers share: the modal showing (a hook the
// tests answer in place), a table model of rows of values with the red first
// cell of a row whose IC is 1 or more, and the list window with its grid and
// its "Stampa tabella", "Esporta in excel", "Dettagli" and "Chiudi" buttons.
// The grid's vertical header numbers the rows in view.
#pragma once
#include "core/windows/EsecuzioneModale.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QDialog>
#include <QGroupBox>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QHBoxLayout;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TExcel;
class TmmPrinter;
struct TRigaStatistica;
class QSortFilterProxyModel;
class QTableView;
class QVBoxLayout;
class TCombinazione;

// Rows of values under fixed headers. Reals show with two decimals in the
// user's number format; the sort role gives the values themselves.
class TModelloRighe : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModelloRighe(QStringList intestazioni, QObject* parent = nullptr);
    void ImpostaRighe(std::vector<std::vector<QVariant>> righe);
    const std::vector<QVariant>& Riga(int r) const { return righe_[size_t(r)]; }
    // Rows whose first cell is drawn red.
    std::function<bool(int riga)> Evidenziata;
    // A cell's background when set (its text then black), else none.
    std::function<QColor(int riga, int colonna)> SfondoCella;
    void ImpostaIntestazione(int colonna, const QString& testo);

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;

private:
    QStringList intestazioni_;
    std::vector<std::vector<QVariant>> righe_;
};

class TFormListaStatistica : public QDialog {
    Q_OBJECT
public:
    TFormListaStatistica(const QStringList& intestazioni, QWidget* parent = nullptr);

    TModelloRighe* Modello;
    QSortFilterProxyModel* Ordine;
    QTableView* Griglia;
    QVBoxLayout* Colonna;       // the window's layout: controls go above the grid
    QHBoxLayout* Pulsanti;      // the row of buttons below it
    QPushButton* BtnStampa;
    QPushButton* BtnExcel;
    QPushButton* BtnDettagli = nullptr;  // only when AggiungiDettagli was called
    QPushButton* BtnChiudi;
    QString TitoloStampa;

    // The source rows in the grid's current order, and the selected ones in that order.
    std::vector<int> RigheInOrdine() const;
    std::vector<int> RigheSelezionate() const;
    int RigaCorrente() const;  // source row, -1 when none
    void SelezionaPrima();
    // "Dettagli", enabled with exactly one row selected, and the double click.
    void AggiungiDettagli(std::function<void(int riga)> dettagli);

protected:
    void AggiornaDettagli();
    std::function<void(int)> dettagli_;
};

// The question of the windows that copy numbers into the forecast, then the
// copy (Yes empties the forecast first) and its message; refreshes the main window.
void CopiaNelPronostico(const TCombinazione& numeri);
// The detail window of a number or pair, opened the one way every window does.
void ApriDettagli(QWidget* padre, const TCombinazione& gruppo);
void ApriDettagliNumero(QWidget* padre, int numero);

// A list row as the grids show it: NA, Uscite, Frequenza, Rit. Att., Rit. Max, IC, RecId.
std::vector<QVariant> ValoriRiga(const TRigaStatistica& r, int recId);

// The printer dialog on stampante; true when confirmed.
bool ConfermaStampanteDialogo(QPrinter& stampante, QWidget* padre);
// The transfer of a window's table to Excel: hourglass, connection, "[New(1)]",
// the window disabled, one batch from row 1, column 1; any failure shows
// "Impossibile avviare Excel". The batch buffers are dropped in any case.
bool TrasferisciInExcel(QWidget* finestra, TExcel& excel, const std::function<void(TExcel&)>& scrivi);

// The rows to export of a list: the selected ones, or an interval of rows
// counted from 1 in the grid's order ("Riga iniziale" kept not above
// "Riga finale").
class TRigheDaEsportare : public QGroupBox {
    Q_OBJECT
public:
    TRigheDaEsportare(const QString& titolo, const QString& selezionate, const QString& iniziale, const QString& finale,
                      QWidget* parent);
    QRadioButton* RadioSelezionate;
    QRadioButton* RadioIntervallo;
    QSpinBox* RigaIniziale;
    QSpinBox* RigaFinale;
    // Set up for the list as it is now.
    void Prepara(const TFormListaStatistica& lista);
    // The source rows chosen, in the grid's order.
    std::vector<int> Righe(const TFormListaStatistica& lista) const;

private:
    bool changeEnabled_ = false;
};
