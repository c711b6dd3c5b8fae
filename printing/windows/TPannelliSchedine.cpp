/*
 * Slides a fixed row of panels over a list of slips of which only the count is held. Imposta has
 * to come before ImpostaNumeroSchedine, since the scroll range depends on how many panels exist.
 * From then on a move of the scroll bar leads to AggiornaSchedine, which has Riempi fill each
 * panel that falls inside the list.
 */
#include "printing/windows/TPannelliSchedine.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/TPronosticoSuperStar.h"
#include "core/windows/TLVisColonne.h"

TPannelliSchedine::TPannelliSchedine(QWidget* parent) : QWidget(parent) {
    area_ = new QWidget(this);
    area_->setObjectName("PanelColonne");
    area_->setMinimumHeight(230);
    Scroll = new QScrollBar(Qt::Horizontal, this);
    Scroll->setObjectName("ScrollBar1");
    Scroll->setRange(0, 0);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(area_, 1);
    v->addWidget(Scroll);
    connect(Scroll, &QScrollBar::valueChanged, this, [this] { AggiornaSchedine(); });
}

int TPannelliSchedine::SchedineVisualizzate(int colonnePerSchedina, const TPronosticoSuperStar* superStar) {
    const bool superStarLarga = superStar && superStar->UsaSuperStar && superStar->NumeriPerSchedina > 3;
    return colonnePerSchedina == 2 && !superStarLarga ? 8 : 4;
}

void TPannelliSchedine::Imposta(int pannelli, int colonnePerSchedina, TPronosticoSuperStar* superStar,
                                bool modoSpoglio, uint8_t vinSuperStar) {
    qDeleteAll(Pannelli);
    Pannelli.clear();
    for (int i = 0; i < pannelli; ++i) {
        auto* p = new TLVisColonne(area_);
        p->setObjectName(QString("Schedina%1").arg(i + 1));
        p->SetColPerSchedina(colonnePerSchedina);
        p->LocalSuperStar = superStar;
        p->SetModoSpoglio(modoSpoglio);
        p->VinSuperStar = vinSuperStar;
        Pannelli.push_back(p);
    }
    Disponi();
}

void TPannelliSchedine::ImpostaNumeroSchedine(int64_t n) {
    n_ = n;
    // The last position still fills the whole row: 20 slips on 8 panels scroll from 0 to 12, and a
    // list shorter than the row gives 0.
    const int64_t massimo = std::max<int64_t>(0, n - int64_t(Pannelli.size()));
    // Signals are held so that changing range and value does not redraw in between; the single
    // refresh below does it.
    Scroll->blockSignals(true);
    Scroll->setRange(0, int(std::min<int64_t>(massimo, INT32_MAX)));
    Scroll->setValue(0);
    Scroll->blockSignals(false);
    AggiornaSchedine();
}

void TPannelliSchedine::AggiornaSchedine() {
    for (size_t i = 0; i < Pannelli.size(); ++i) {
        const int64_t s = int64_t(Scroll->value()) + int64_t(i);
        TLVisColonne* p = Pannelli[i];
        if (s >= n_) {
            p->hide();
            continue;
        }
        if (Riempi) Riempi(s, *p);
        p->show();
        p->update();
    }
}

void TPannelliSchedine::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Disponi();
}

void TPannelliSchedine::Disponi() {
    const int n = int(Pannelli.size());
    if (n == 0) return;
    // Eight pixels go before each panel and after the last: 808 wide with 8 panels gives (808 - 64
    // - 8) / 8 = 92.
    const int w = std::max(10, (area_->width() - n * 8 - 8) / n);
    const int h = std::max(10, area_->height() - 16);
    for (int i = 0; i < n; ++i) Pannelli[size_t(i)]->setGeometry((w + 8) * i + 8, 8, w, h);
}
