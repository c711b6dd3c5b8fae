#include "core/TStampaSuPagine.h"

#include <QPagedPaintDevice>
#include <QPdfWriter>

#include "core/TStampaRegistrata.h"
#include "core/TTelaStampa.h"

void TStampaSuPagine::Chiudi() {
    if (pittore_.isActive()) pittore_.end();
}

double TStampaSuPagine::DpiX() const { return pagine_.logicalDpiX(); }
double TStampaSuPagine::DpiY() const { return pagine_.logicalDpiY(); }

bool TStampaSuPagine::Inizia() {
    Chiudi();
    PrimaDelLavoro(++lavori_);
    return pittore_.begin(&pagine_);
}

bool TStampaSuPagine::NuovaPagina() { return pittore_.isActive() && pagine_.newPage(); }

void TStampaSuPagine::Disegna(const TPrimitivaStampa& primitiva) {
    if (pittore_.isActive()) DisegnaPrimitiva(pittore_, primitiva, 1.0, 1.0);
}

bool TStampaSuPagine::Termina() { return DopoIlLavoro(pittore_.isActive() && pittore_.end()); }

bool TStampaSuPagine::Riproduci(const TStampaRegistrata& documento, int da, int a) {
    Chiudi();
    PrimaDelLavoro(++lavori_);
    return DopoIlLavoro(documento.Riproduci(pagine_, da, a));
}

void TStampaSuPagine::ImpostaTitolo(const QString& titolo) {
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&pagine_)) pdf->setTitle(titolo);
}
