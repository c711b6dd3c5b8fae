// A row of slip panels (TLVisColonne) over a list of slips, with its scroll
// bar. The slips are not stored: the owner fills a panel for slip index i when
// it is drawn, so a list of millions of slips costs nothing until shown.
#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QScrollBar;
class TLVisColonne;
class TPronosticoSuperStar;

class TPannelliSchedine : public QWidget {
    Q_OBJECT
public:
    explicit TPannelliSchedine(QWidget* parent = nullptr);

    // Panels shown at once: 8 with two columns a slip unless more than three
    // SuperStar numbers go on each slip, else 4.
    static int SchedineVisualizzate(int colonnePerSchedina, const TPronosticoSuperStar* superStar);

    void Imposta(int pannelli, int colonnePerSchedina, TPronosticoSuperStar* superStar, bool modoSpoglio,
                 uint8_t vinSuperStar);
    // The slips listed; the scroll bar goes back to the first.
    void ImpostaNumeroSchedine(int64_t n);
    int64_t NumeroSchedine() const { return n_; }
    void AggiornaSchedine();

    std::function<void(int64_t indice, TLVisColonne& pannello)> Riempi;
    std::vector<TLVisColonne*> Pannelli;
    QScrollBar* Scroll;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Disponi();
    QWidget* area_;
    int64_t n_ = 0;
};
