#include "conditions/RegistroCondizioni.h"

#include <array>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Baricentri.h"
#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_CombinazioneSpeciale.h"
#include "conditions/T_DistanzeGlobali.h"
#include "conditions/T_DistanzeParticolari.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Resti.h"
#include "conditions/T_Sequela.h"

namespace {
template <typename T>
std::unique_ptr<T_Cond_Common> Crea(T_GestoreCondizionamenti_Common& g) {
    return std::make_unique<T>(&g);
}

// The types built so far; each new type adds its line here (a static
// registration inside a static library would be dropped by the linker).
std::array<TFabbricaCondizione, 256> TipiPredefiniti() {
    std::array<TFabbricaCondizione, 256> t{};
    t[3] = &Crea<T_Baricentri>;
    t[4] = &Crea<T_DistanzeGlobali>;
    t[6] = &Crea<T_NumeriConsecutivi>;
    t[35] = &Crea<T_DistanzeParticolari>;
    t[36] = &Crea<T_Resti>;
    t[37] = &Crea<T_ColonnaFiltro>;
    t[40] = &Crea<T_Sequela>;
    t[41] = &Crea<T_CombinazioneSpeciale>;
    t[45] = &Crea<T_PresenzaDistanza>;
    return t;
}

std::array<TFabbricaCondizione, 256>& Registro() {
    static std::array<TFabbricaCondizione, 256> registro = TipiPredefiniti();
    return registro;
}
}  // namespace

TFabbricaCondizione RegistraTipoCondizione(uint8_t tipo, TFabbricaCondizione fabbrica) {
    TFabbricaCondizione prima = Registro()[tipo];
    Registro()[tipo] = fabbrica;
    return prima;
}

std::unique_ptr<T_Cond_Common> CreaTipoCondizione(uint8_t tipo, T_GestoreCondizionamenti_Common& gestore) {
    const TFabbricaCondizione f = Registro()[tipo];
    return f ? f(gestore) : nullptr;
}
