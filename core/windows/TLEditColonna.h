// An edit column of even/odd signs: one TLEditSegno per position of the current
// column length, stacked, each "P" (1), "D" (2) or "PD" (3). The sequela
// editor places one. Owns its eight fields; the column is read back with
// GetColonna, which checks the Contiguo and Completo rules.
#pragma once
#include <QWidget>
#include <array>

#include "core/Colonne.h"

class TLEditSegno;

class TLEditColonna : public QWidget {
    Q_OBJECT
public:
    explicit TLEditColonna(QWidget* parent = nullptr);

    std::array<TLEditSegno*, 8> Edit{};

    void SetColonna(const T_Colonna& Col);
    // False when Completo and a position is empty, or Contiguo and a filled
    // position follows an empty one; Col gets the codes in any case.
    bool GetColonna(T_Colonna& Col) const;
    const T_Colonna& Colonna() const { return FColonna; }

    int FieldHeight() const { return FFieldHeight; }
    int FieldWidth() const { return FFieldWidth; }
    int Gap1() const { return FGap1; }
    void SetFieldHeight(int H);
    void SetFieldWidth(int W);
    void SetGap1(int G);
    bool Modificato() const { return FModificato; }
    void SetModificato(bool m) { FModificato = m; }
    bool Singolo() const { return FSingolo; }
    void SetSingolo(bool s);
    bool Contiguo = false;
    bool Completo = false;

    int GetY(int NC) const { return NC * (FFieldHeight + FGap1); }
    // Lays the fields out for the current length and writes their codes.
    void Disegna();

signals:
    void OnModificato();

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void ApplicaMisure();
    void Cambiato(int posizione);
    void Sposta(int daPosizione, int verso);
    int Posizione(const QObject* campo) const;

    T_Colonna FColonna{};
    int FFieldHeight = 20;
    int FFieldWidth = 40;
    int FGap1 = 1;
    bool FSingolo = false;
    bool FModificato = false;
    int disegnata_ = -1;  // the length the fields were laid out for
};
