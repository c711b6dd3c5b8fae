// The interval manager's controls as Qt widgets: the accepted grid (2 rows x
// 21 columns), the recovery grid (2 x 3) with a level editor under each
// column and the scroll bar choosing the first recovery interval shown, and
// the page control holding the two grids. The widgets are the window's
// (borrowed); this object sets them up, owns the manager and follows their
// signals: a typed cell or a changed level sets Modificato, the scroll bar
// saves the three shown intervals and shows the others.
#pragma once
#include <QObject>
#include <array>
#include <memory>

#include "conditions/TGestoreGrid.h"

class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class TGriglieIntervalli : public QObject, public TVistaGriglieIntervalli {
    Q_OBJECT
public:
    TGriglieIntervalli(QTableWidget* GrigliaAmmessi, QTableWidget* GrigliaRecuperi,
                       const std::array<QSpinBox*, 3>& Livelli, QScrollBar* Barra, QTabWidget* Pagine,
                       QObject* parent = nullptr);
    ~TGriglieIntervalli() override;

    TGestoreGrid& Gestore() { return *gestore_; }

    QString Cella(int griglia, int colonna, int riga) const override;
    void ImpostaCella(int griglia, int colonna, int riga, const QString& testo) override;
    int Livello(int visibile) const override;
    void ImpostaLivello(int visibile, int livello) override;
    int PosizioneBarra() const override;
    void ImpostaPosizioneBarra(int posizione) override;
    void MostraPagina(int pagina) override;
    void PrimaColonnaAmmessi(int colonna) override;
    void PortaCursore(int griglia, int colonna, int riga) override;

private:
    QTableWidget* Griglia(int griglia) const { return griglia == 0 ? ammessi_ : recuperi_; }

    QTableWidget* ammessi_;
    QTableWidget* recuperi_;
    std::array<QSpinBox*, 3> livelli_;
    QScrollBar* barra_;
    QTabWidget* pagine_;
    bool impostando_ = false;
    std::unique_ptr<TGestoreGrid> gestore_;
};
