// The number board: the numbers 1 to 90 in a grid of cells, selected by clicking
// or by dragging over them, or with the keyboard cursor and Enter. Cell (c, r)
// shows the number r * Colonne + c + 1. Numbers outside Selezionabili, above 90
// or above MaxNumeri (the blank cells) ignore clicks. OnChange follows every
// change of the selection and ImpostaSelezionabili.
#pragma once
#include <QColor>
#include <QWidget>

#include "core/TCombinazione.h"

class TGraphNumSelector : public QWidget {
    Q_OBJECT
public:
    explicit TGraphNumSelector(QWidget* parent = nullptr);

    TCombinazione Selezionati;
    TCombinazione Selezionabili;  // all of 1 to 90 at creation

    void ImpostaSelezionati(const TCombinazione& Comb);
    void ImpostaSelezionabili(const TCombinazione& Comb);
    void AcquisisceSelezionati(TCombinazione& Comb) const { Comb.Copia(Selezionati); }

    // Geometry: the main window's board is 10 columns by 9 rows of 28 x 25.
    int Colonne() const { return colonne_; }
    int Righe() const { return righe_; }
    int LarghezzaCella() const { return larghezza_; }
    int AltezzaCella() const { return altezza_; }
    int GridLineWidth() const { return linea_; }
    bool Bordo() const { return bordo_; }
    void ImpostaGriglia(int colonne, int righe, int larghezzaCella, int altezzaCella);
    void SetGridLineWidth(int v);
    void SetBordo(bool v);

    QColor ColoreSelezionati() const { return colSel_; }
    QColor ColoreSfondoSelezionati() const { return colSfondoSel_; }
    QColor ColoreSelezionabili() const { return colSelezionabili_; }
    QColor ColoreDisabilitati() const { return colDisabilitati_; }
    QColor ColoreSfondo() const { return colSfondo_; }
    QColor ColoreCursore() const { return colCursore_; }
    void SetColoreSelezionati(const QColor& c) { Cambia(colSel_, c); }
    void SetColoreSfondoSelezionati(const QColor& c) { Cambia(colSfondoSel_, c); }
    void SetColoreSelezionabili(const QColor& c) { Cambia(colSelezionabili_, c); }
    void SetColoreDisabilitati(const QColor& c) { Cambia(colDisabilitati_, c); }
    void SetColoreSfondo(const QColor& c) { Cambia(colSfondo_, c); }
    void SetColoreCursore(const QColor& c) { Cambia(colCursore_, c); }
    bool UsaCursore() const { return usaCursore_; }
    void SetUsaCursore(bool v);
    int MaxNumeri() const { return maxNumeri_; }
    void SetMaxNumeri(int v);

    int CursoreColonna() const { return curCol_; }
    int CursoreRiga() const { return curRiga_; }
    int NumeroCella(int colonna, int riga) const { return riga * colonne_ + colonna + 1; }
    QRect RettangoloCella(int colonna, int riga) const;
    QRect RettangoloNumero(int n) const;  // the cell showing n

signals:
    void OnChange();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Cambia(QColor& campo, const QColor& c);
    void ApplicaDimensioni();
    bool CellaDa(const QPoint& p, int& colonna, int& riga) const;
    void SpostaCursore(int colonna, int riga);
    bool Cliccabile(int n) const;
    void Commuta(int n);  // a press on n

    int colonne_ = 9, righe_ = 10, larghezza_ = 30, altezza_ = 24, linea_ = 0;
    bool bordo_ = true;
    QColor colSel_ = Qt::red, colSfondoSel_ = Qt::white, colSelezionabili_ = Qt::black;
    QColor colDisabilitati_ = Qt::gray, colSfondo_ = Qt::white, colCursore_ = Qt::red;
    bool usaCursore_ = false;
    int maxNumeri_ = 90;
    int curCol_ = 0, curRiga_ = 0;
    bool trascinamento_ = false;
};
