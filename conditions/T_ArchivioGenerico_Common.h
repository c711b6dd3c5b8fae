// The view of a draws archive that the presets and their statistics walk
// without knowing the game's archive classes: the draws, the draw filter, a
// draw as the current column and a draw's labels. Empty in the base.
#pragma once
#include <QString>
#include <cstdint>

class T_ArchivioGenerico_Common {
public:
    virtual ~T_ArchivioGenerico_Common() = default;
    virtual int32_t NumeroEstrazioni() const { return 0; }
    virtual bool EstrazioneAccettata(int32_t /*indice*/) const { return false; }
    virtual void ImpostaColonnaCorrente(int32_t /*indice*/) {}
    virtual void DatiEstrazione(int32_t /*indice*/, int32_t& numero, int32_t& anno, QString& testo) const {
        numero = anno = 0;
        testo.clear();
    }
};
