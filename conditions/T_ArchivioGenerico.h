// The archive view over the global draws archive and its draw filter. An
// index outside the archive is no draw: not accepted, an empty current
// column, no data.
#pragma once
#include "conditions/T_ArchivioGenerico_Common.h"

class T_ArchivioGenerico : public T_ArchivioGenerico_Common {
public:
    int32_t NumeroEstrazioni() const override;
    bool EstrazioneAccettata(int32_t indice) const override;
    void ImpostaColonnaCorrente(int32_t indice) override;
    void DatiEstrazione(int32_t indice, int32_t& numero, int32_t& anno, QString& testo) const override;
};
