// "Debugging degli Errori": why the winning combination of the open check is
// not among the developed columns: the drawn numbers outside the forecast and
// the lines of the conditions, fixed numbers, links and superlinks that reject
// it. A double click opens the editor of what rejected it and lists again.
#pragma once
#include <QDialog>
#include <functional>

#include "core/Colonne.h"
#include "core/TCombinazione.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;
struct TErrore;

class TFormDebug : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 150;
    // Comb: the six drawn numbers of the check window, in any order.
    explicit TFormDebug(const TCombinazione& Comb, QWidget* parent = nullptr);

    bool ProVerificato = false;
    QLineEdit* EditPro;
    QPlainTextEdit* MemoAvviso;
    QPushButton* ButtonCond;
    QWidget* PanelCond;
    QTableView* Griglia;
    QStandardItemModel* Tabella;  // "Condizione", "Tipo", "Punteggio"; "Ind" in the user role
    QPushButton* BtnStampa;
    QPushButton* BtnEsporta;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;

    void Aggiorna();
    void ButtonCondClick();
    void GrigliaDoppioClick();

    // The editors of the fixed numbers, the superlinks and the links, which the
    // main window's layer registers; unset, those lines open nothing.
    static std::function<void()> ApriFisse, ApriSuperlink, ApriLink;

    static constexpr int RuoloInd = Qt::UserRole + 1;  // "Ind": the index of the report line
    // The manager's report lines into the grid, the first current.
    static void MostraRighe(QStandardItemModel& tabella, QTableView& griglia);
    // The editor of the line's condition, or the window of its fixed numbers,
    // superlinks or links through the hooks.
    static void ApriEditorRiga(const TErrore& riga);

private:
    TCombinazione comb_;
};
