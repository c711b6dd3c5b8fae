// "Tabellone dei Ritardi": the board of delays of the 90 numbers, rows of
// delay 0 at the bottom growing upward, columns "1º".."6º" and "J"; rows
// coloured by how many numbers they hold with seven colours kept for the
// program run. Sent to Excel through TExcel and printed 67 rows a page.
#pragma once
#include <QColor>
#include <QDialog>
#include <array>
#include <vector>

#include "statistics/TTabelloneRitardi.h"

class QCheckBox;
class QPrinter;
class QPushButton;
class QTableWidget;
class TExcel;

class TFormTabelloneRitardi : public QDialog {
    Q_OBJECT
public:
    explicit TFormTabelloneRitardi(QWidget* parent = nullptr);

    std::vector<TRigaTabellone> ListaRighe;
    int LComb = 6;
    static std::array<QColor, 8> Colori;  // [1..7], white at start-up

    QCheckBox* UsaJolly;
    QTableWidget* Griglia;  // "Rit." and the seven places
    std::array<QPushButton*, 8> Pannelli{};
    QPushButton* BtnExcel;
    QPushButton* BtnStampa;
    QPushButton* BtnChiudi;

    void CalcolaRitardi();
    void Aggiorna();
    bool EsportaExcel(TExcel& excel);
    bool Stampa();
    void ImpostaColore(int conta, const QColor& c);

protected:
    void showEvent(QShowEvent* e) override;
    virtual bool ConfermaStampante(QPrinter& stampante);
    virtual QColor ChiediColore(const QColor& iniziale);
};
