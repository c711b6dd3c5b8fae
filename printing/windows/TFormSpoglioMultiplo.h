// "Spoglio Multiplo": column files (.Cmb) or system files (.Qst) chosen from
// their folder, each read into one system play, checked against a typed draw
// in the results window. System files are read for their columns only: the
// current system, its managers and the column length stay as they were.
#pragma once
#include <QDialog>
#include <QStringList>
#include <memory>

#include "printing/TArchivioGiocate.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;
class TCasSelector;
class TmmPrinter;

class TFormSpoglioMultiploRis : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 152;
    static constexpr int RigheVisibili = 12;
    explicit TFormSpoglioMultiploRis(QWidget* parent = nullptr);

    std::unique_ptr<TArchivioGiocate> AG;
    bool First = false;

    TCasSelector* CombVinc;
    TCasSelector* Jolly;
    QPushButton* BtnCalcola;
    QTableWidget* GridSist;
    QScrollBar* Scroll;
    QTableWidget* GridTot;
    QPushButton* BtnStampa;
    QPushButton* BtnAiuto;
    QPushButton* BtnChiudi;

    void BtnCalcolaClick();
    void Aggiorna();
    bool StampaBtnClick();
    // The pages of the print, on any millimetre printer.
    void RigaStampaSpoglioMultiplo(TmmPrinter& st);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    virtual bool ConfermaStampante();
};

class TFormSpoglioMultiplo : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 152;
    explicit TFormSpoglioMultiplo(QWidget* parent = nullptr);

    QListWidget* ListBox;
    QRadioButton* RadioCol;
    QRadioButton* RadioSis;
    QPushButton* BtnTutti;
    QPushButton* BtnAzzera;
    QPushButton* BtnSpoglio;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;
    TFormSpoglioMultiploRis* Risultati;  // child, created with this window
    QString Cartella;  // the folder listed

    void RadioColClick();
    void TuttiAzzeraClick(bool tutti);
    void PreparaListaSistemi();
    void BtnSpoglioNormaleClick();

    // The folders listed; tests point them elsewhere.
    static QString CartellaColonne, CartellaSistemi;

protected:
    void showEvent(QShowEvent* e) override;
};
