/*
 * Maps a one-byte condition code to the function that constructs that type. The table starts with
 * the built-in types and is created on first use; RegistraTipoCondizione replaces single entries,
 * and CreaTipoCondizione looks one up and calls it. Both go through Registro, so a replacement
 * affects every later creation, while conditions already made stay as they are.
 */
#include "conditions/RegistroCondizioni.h"

#include <array>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Baricentri.h"
#include "conditions/T_CondizioniPreset_Common.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_CombinazioneSpeciale.h"
#include "conditions/T_DistanzeGlobali.h"
#include "conditions/T_DistanzeParticolari.h"
#include "conditions/T_GemelliTra.h"
#include "conditions/T_GestoreListaCF.h"
#include "conditions/T_GestoreListaCS.h"
#include "conditions/T_GestoreListaDP.h"
#include "conditions/T_GestoreListaPD.h"
#include "conditions/T_GestoreListaPO.h"
#include "conditions/T_GestoreListaRE.h"
#include "conditions/T_GestoreListaSQ.h"
#include "conditions/T_GestoreListaGT.h"
#include "conditions/T_GestoreListaNC.h"
#include "conditions/T_GestoreListaRI.h"
#include "conditions/T_GestoreListaSC.h"
#include "conditions/T_GestoreListaSO.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_NumeroDiCifre.h"
#include "conditions/T_NumeroDiSequenze.h"
#include "conditions/T_Posizioni.h"
#include "conditions/T_PuntiTra.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Personalizzata.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Resti.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Ritardi_IC.h"
#include "conditions/T_SegniConsecutivi.h"
#include "conditions/T_Sequela.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_Somme.h"
#include "conditions/T_Specchi.h"

namespace {
// Each use of the template yields a separate function with the same signature, which lets
// constructors of different classes sit in one table. The new condition receives the manager's
// address, and the caller owns the result.
template <typename T>
std::unique_ptr<T_Cond_Common> Crea(T_GestoreCondizionamenti_Common& g) {
    return std::make_unique<T>(&g);
}

// The types built so far; each new type adds its line here (a static
// registration inside a static library would be dropped by the linker).
std::array<TFabbricaCondizione, 256> TipiPredefiniti() {
    // The braces set every entry to null, so a code without a line below has no factory and
    // creation returns null for it.
    std::array<TFabbricaCondizione, 256> t{};
    t[3] = &Crea<T_Baricentri>;
    t[4] = &Crea<T_DistanzeGlobali>;
    t[6] = &Crea<T_NumeriConsecutivi>;
    t[1] = &Crea<T_GestoreListaSO>;
    t[9] = &Crea<T_GestoreListaRI>;
    t[10] = &Crea<T_GestoreListaPO>;
    t[11] = &Crea<T_GestoreListaDP>;
    t[12] = &Crea<T_GestoreListaRE>;
    t[13] = &Crea<T_GestoreListaSC>;
    t[14] = &Crea<T_GestoreListaSQ>;
    t[15] = &Crea<T_GestoreListaCF>;
    t[16] = &Crea<T_GestoreListaCS>;
    t[18] = &Crea<T_Quadro>;
    t[19] = &Crea<T_GestoreListaNC>;
    t[21] = &Crea<T_GestoreListaPD>;
    t[24] = &Crea<T_Personalizzata>;
    t[25] = &Crea<T_GestoreListaGT>;
    t[26] = &Crea<T_PuntiTra>;
    t[35] = &Crea<T_DistanzeParticolari>;
    t[36] = &Crea<T_Resti>;
    t[37] = &Crea<T_ColonnaFiltro>;
    t[40] = &Crea<T_Sequela>;
    t[41] = &Crea<T_CombinazioneSpeciale>;
    t[2] = &Crea<T_PariDispari>;
    t[23] = &Crea<T_CondizioniPreset_Common>;
    t[44] = &Crea<T_GemelliTra>;
    t[45] = &Crea<T_PresenzaDistanza>;
    // From here the index comes from the class's own Codice, so the table follows if that constant
    // changes. Codes must be distinct across the whole list: a second assignment to the same index
    // would silently replace the first.
    t[T_BlackHall::Codice] = &Crea<T_BlackHall>;
    t[T_Simmetrie::Codice] = &Crea<T_Simmetrie>;
    t[T_Interruzioni::Codice] = &Crea<T_Interruzioni>;
    t[T_NumeroDiSequenze::Codice] = &Crea<T_NumeroDiSequenze>;
    t[T_Specchi::Codice] = &Crea<T_Specchi>;
    t[T_SegniConsecutivi::Codice] = &Crea<T_SegniConsecutivi>;
    t[T_Posizioni::Codice] = &Crea<T_Posizioni>;
    t[T_NumeroDiCifre::Codice] = &Crea<T_NumeroDiCifre>;
    t[T_Ripetizioni::Codice] = &Crea<T_Ripetizioni>;
    t[T_Ritardi_IC::Codice] = &Crea<T_Ritardi_IC>;
    t[T_Somme::Codice] = &Crea<T_Somme>;
    return t;
}

std::array<TFabbricaCondizione, 256>& Registro() {
    // A local static is initialised at the first call, so code running during static
    // initialisation elsewhere already finds a filled table. The language also guarantees that
    // this happens once, even when threads arrive together.
    static std::array<TFabbricaCondizione, 256> registro = TipiPredefiniti();
    return registro;
}
}  // namespace

// Returns the factory that was there before, so a caller can install a replacement for a while and
// then register the old one again. Passing null leaves the code without a type.
TFabbricaCondizione RegistraTipoCondizione(uint8_t tipo, TFabbricaCondizione fabbrica) {
    // No range check is needed: a uint8_t reaches 255 at most and the table has 256 entries.
    TFabbricaCondizione prima = Registro()[tipo];
    Registro()[tipo] = fabbrica;
    return prima;
}

std::unique_ptr<T_Cond_Common> CreaTipoCondizione(uint8_t tipo, T_GestoreCondizionamenti_Common& gestore) {
    // Code 3, for example, finds Crea<T_Baricentri> unless it has been replaced. An empty entry
    // gives a null pointer, which callers have to test before using the condition.
    const TFabbricaCondizione f = Registro()[tipo];
    return f ? f(gestore) : nullptr;
}
