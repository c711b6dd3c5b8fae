// "Riepilogo delle giocate": the plays a shop recorded for one draw, browsed
// draw by draw: how many of each kind, their cost and the reduced systems,
// with the global check, the print and the deletion of a draw's plays or of
// all of them. Owns the plays archive it shows.
#pragma once
#include <QDialog>
#include <memory>

#include "printing/TArchivioGiocate.h"

class QLabel;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QToolButton;
class TmmPrinter;

class TFormVisGiocate : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 15;
    static constexpr int RigheVisibili = 7;
    static constexpr int UltimoConcorso = 2110;
    explicit TFormVisGiocate(QWidget* parent = nullptr);

    std::unique_ptr<TArchivioGiocate> DB;
    QToolButton* BtnPrec;
    QToolButton* BtnSucc;
    QLabel* PanelConcorso;
    QTableWidget* GridRiepilogo;
    QTableWidget* GridSistemi;
    QScrollBar* Scroll;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;
    QPushButton* BtnSpoglio;
    QPushButton* BtnStampa;
    QPushButton* BtnAzzeraTutto;
    QPushButton* BtnAzzeraConc;

    int Concorso() const;
    void VaiAlConcorso(int n);
    void Aggiorna();
    void AzzeraConcClick();
    void AzzeraTuttoClick();
    void SpoglioClick();
    bool StampaClick();
    void Stampa(TmmPrinter& st) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AzzeraScroll();
};
