#include "printing/windows/EsecuzioneModale.h"

#include <QDialog>

#include "core/CartelleDati.h"
#include "core/windows/Dialoghi.h"

namespace {
TSceltaFile& Scelta() {
    static TSceltaFile s;
    return s;
}
}  // namespace

QString ChiediFileColonneCheck() {
    if (Scelta()) return Scelta()();
    QString nome;
    if (!DialogoApriFile("Cmb", CartellaCombinazioni(), "Seleziona il File di Combinazioni", nome)) return {};
    return nome;
}

TSceltaFile ImpostaSceltaFile(TSceltaFile scelta) {
    TSceltaFile prima = std::move(Scelta());
    Scelta() = std::move(scelta);
    return prima;
}
