/*
 * Serves draws of the global archive by index, as a count, a filter verdict, the current column or
 * printable data. Lookups go through EstrazioneArchivio, whose null result selects the empty
 * answer.
 */
#include "conditions/T_ArchivioGenerico.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"

int32_t T_ArchivioGenerico::NumeroEstrazioni() const { return ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0; }

bool T_ArchivioGenerico::EstrazioneAccettata(int32_t indice) const {
    const TEstrazione* e = EstrazioneArchivio(indice);
    return e && ArchivioEstrazioni->ClasseDiEstrazioni.EstrazioneAccettata(*e, indice);
}

void T_ArchivioGenerico::ImpostaColonnaCorrente(int32_t indice) {
    // Cleared first so that nothing of the previous column survives, either past the six numbers
    // or when the index has no draw.
    ColonnaCorrente = T_Colonna{};
    if (const TEstrazione* e = EstrazioneArchivio(indice))
        for (size_t k = 0; k < 6; ++k) ColonnaCorrente[k] = e->Comb[k];
}

void T_ArchivioGenerico::DatiEstrazione(int32_t indice, int32_t& numero, int32_t& anno, QString& testo) const {
    const TEstrazione* e = EstrazioneArchivio(indice);
    if (!e) {
        T_ArchivioGenerico_Common::DatiEstrazione(indice, numero, anno, testo);
        return;
    }
    numero = e->Numero;
    anno = e->Anno();
    T_Colonna sei{};
    for (size_t k = 0; k < 6; ++k) sei[k] = e->Comb[k];
    // The column length is global, so it is set to six only for this conversion and then restored;
    // leaving in between would change it for other code.
    SalvaLunghezzaColonne();
    NumeriPerColonna = 6;
    ColonnaATesto(sei, false, testo);
    RipristinaLunghezzaColonne();
}
