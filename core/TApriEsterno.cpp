/*
 * Keeps the registered opener in one borrowed pointer and sends requests to it; the null test
 * comes first, giving false without a call.
 */
#include "core/TApriEsterno.h"

#include <QDesktopServices>

namespace {
TApriEsterno* apriRegistrato = nullptr;
}

void RegistraApriEsterno(TApriEsterno* apri) { apriRegistrato = apri; }
TApriEsterno* ApriEsternoRegistrato() { return apriRegistrato; }

bool ApriEsternamente(const QUrl& indirizzo) {
    return apriRegistrato != nullptr && apriRegistrato->Apri(indirizzo);
}

bool TApriConDesktop::Apri(const QUrl& indirizzo) { return QDesktopServices::openUrl(indirizzo); }
