/*
 * Keeps a print in memory as pages of primitives and paints a chosen range of them later on a page
 * device, scaling from 100 units to the inch to the device's resolution.
 */
#include "core/TStampaRegistrata.h"

#include <QPainter>
#include <QPagedPaintDevice>

bool TStampaRegistrata::Inizia() {
    // A new job continues the same preview document: the slip printing pauses
    // between groups of forms and begins again.
    if (pagine_.empty() || !pagine_.back().empty()) pagine_.emplace_back();
    aperta_ = true;
    return true;
}

bool TStampaRegistrata::NuovaPagina() {
    if (!aperta_) return false;
    pagine_.emplace_back();
    return true;
}

void TStampaRegistrata::Disegna(const TPrimitivaStampa& primitiva) {
    if (pagine_.empty()) pagine_.emplace_back();
    pagine_.back().push_back(primitiva);
}

bool TStampaRegistrata::Termina() {
    aperta_ = false;
    return true;
}

bool TStampaRegistrata::Riproduci(QPagedPaintDevice& stampante, int da, int a) const {
    const int n = NumeroPagine();
    if (da <= 0) da = 1;
    // With 5 pages, a request for 0 to 9 becomes 1 to 5, while 6 to 0 becomes 6 to 5 and is
    // refused below.
    if (a <= 0 || a > n) a = n;
    if (n == 0 || da > a) return false;
    QPainter p;
    if (!p.begin(&stampante)) return false;
    const double sx = stampante.logicalDpiX() / UnitaPerPollice;
    const double sy = stampante.logicalDpiY() / UnitaPerPollice;
    bool ok = true;
    for (int i = da; i <= a && ok; ++i) {
        // The painter already begins on a first page, so a new one is needed only between pages.
        if (i > da) ok = stampante.newPage();
        for (const TPrimitivaStampa& pr : pagine_[size_t(i - 1)]) DisegnaPrimitiva(p, pr, sx, sy);
    }
    return p.end() && ok;
}
