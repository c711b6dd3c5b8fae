/*
 * Moves the tabulate's layout between the object and its section of the settings file, key by key
 * under the same names in both directions.
 */
#include "core/TImpTabulato.h"

#include "core/FontIni.h"
#include "platform/TFileIni.h"

void TImpTabulato::Salva(TFileIni& Ini) const {
    Ini.WriteInteger(SezioneTabulato, "SpazioOriz", SpazioOriz);
    Ini.WriteInteger(SezioneTabulato, "SpazioVert", SpazioVert);
    Ini.WriteInteger(SezioneTabulato, "ColoreBordi", ColoreBordi);
    ScriviFontIni(Ini, SezioneTabulato, Font);
}

void TImpTabulato::Carica(const TFileIni& Ini) {
    SpazioOriz = Ini.ReadInteger(SezioneTabulato, "SpazioOriz", SpazioOriz);
    SpazioVert = Ini.ReadInteger(SezioneTabulato, "SpazioVert", SpazioVert);
    // Without this key the colour becomes 0, whatever it was before.
    ColoreBordi = Ini.ReadInteger(SezioneTabulato, "ColoreBordi", 0);
    LeggiFontIni(Ini, SezioneTabulato, Font);
}
