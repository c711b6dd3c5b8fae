/*
 * Sends a print to a page device as numbered jobs. Primitives either arrive one by one between
 * Inizia and Termina or Annulla, through the member painter, or are painted in one go by the
 * callback given to Lavoro, which Riproduci uses for a recorded print. PrimaDelLavoro opens both
 * kinds of job and can refuse them.
 */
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
    // The number rises even when the job is then refused or its painter fails, so no two attempts
    // share one.
    if (!PrimaDelLavoro(++lavori_)) return false;
    if (pittore_.begin(&Dispositivo())) return true;
    DopoIlLavoro(false);
    return false;
}

bool TStampaSuPagine::NuovaPagina() { return pittore_.isActive() && Dispositivo().newPage(); }

void TStampaSuPagine::Disegna(const TPrimitivaStampa& primitiva) {
    if (pittore_.isActive()) DisegnaPrimitiva(pittore_, primitiva, 1.0, 1.0);
}

bool TStampaSuPagine::Termina() { return DopoIlLavoro(pittore_.isActive() && pittore_.end()); }

void TStampaSuPagine::Annulla() {
    if (!pittore_.isActive()) return;
    PrimaDiAnnullare();
    pittore_.end();
    DopoLAnnullamento();
}

bool TStampaSuPagine::Riproduci(const TStampaRegistrata& documento, int da, int a) {
    return Lavoro([&](QPagedPaintDevice& pagine) { return documento.Riproduci(pagine, da, a); });
}

bool TStampaSuPagine::Lavoro(const std::function<bool(QPagedPaintDevice& pagine)>& dipingi) {
    // A device takes one painter at a time, so the member painter must end before dipingi begins
    // its own.
    Chiudi();
    if (!PrimaDelLavoro(++lavori_)) return false;
    return DopoIlLavoro(dipingi(Dispositivo()));
}

void TStampaSuPagine::ImpostaTitolo(const QString& titolo) {
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&pagine_)) pdf->setTitle(titolo);
}
