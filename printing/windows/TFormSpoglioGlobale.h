// "Spoglio Globale": every play of one draw's plays archive checked against a
// typed draw: wins by type of play, and the reduced systems one by one. Works
// on the archive of the summary window that opens it.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QScrollBar;
class QTableWidget;
class TArchivioGiocate;
class TCasSelector;
class TmmPrinter;

class TFormSpoglioGlobale : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 151;
    static constexpr int RigheVisibili = 7;
    TFormSpoglioGlobale(TArchivioGiocate& db, QWidget* parent = nullptr);

    int Concorso = 0;
    QLabel* LabelVincente;
    QLabel* LabelRiepilogo;
    QLabel* LabelElenco;
    TCasSelector* CombVinc;
    TCasSelector* Jolly;
    QPushButton* BtnCalcola;
    QTableWidget* TabGenvinc;
    QTableWidget* GridSistVinc;
    QScrollBar* Scroll;
    QPushButton* BtnStampa;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;

    void BtnCalcolaClick();
    void Aggiorna();
    bool StampaClick();
    void Stampa(TmmPrinter& st) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AdattaTabelle();
    TArchivioGiocate& db_;
};

// "Numeri" and date cells of a reduced system as the plays windows write them.
QString TestoDataGiocata(const class QDate& d);
QString TestoOraGiocata(const class QTime& t);
