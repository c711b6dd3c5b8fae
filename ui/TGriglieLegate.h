// The interval editor of a real-valued score table as one control: the page
// control with the accepted and the recovery grids, the three level editors
// with their scroll bar, and the link letter list, bound to a table by a
// binding (bounds of the values, whole-number test). Acquisisce refuses what
// the grids' manager refuses (it shows the message) and leaves the table as
// it was.
#pragma once
#include <QWidget>

class QComboBox;
class QScrollBar;
class QTabWidget;
class QTableWidget;
class TGriglieIntervalli;
class T_Cond_Common;
class T_PunteggioInt_Common;

struct TLegameIntervalli {
    const char* Nome;
    bool SoloInteri;
    double Minimo, Massimo;  // both 0: no bounds
    T_PunteggioInt_Common* (*Tabella)(T_Cond_Common& c);
};

class TGriglieLegate : public QWidget {
    Q_OBJECT
public:
    TGriglieLegate(const TLegameIntervalli& legame, QWidget* parent = nullptr);
    ~TGriglieLegate() override;

    const TLegameIntervalli Legame;
    QTabWidget* Pagine;
    QTableWidget* GrigliaAmmessi;
    QTableWidget* GrigliaRecuperi;
    QScrollBar* Barra;
    QComboBox* Lettera;
    TGriglieIntervalli* Griglie;

    void Carica(const T_PunteggioInt_Common& t);
    bool Acquisisce(T_PunteggioInt_Common& t);
    void Azzera();
    bool Modificato() const;
    void SetModificato(bool v);

signals:
    void OnModificato();

private:
    bool letteraModificata_ = false;
};
