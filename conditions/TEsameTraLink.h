// The examination of the score tables by link letter (link mode) or by Tra
// group: which tables take part, the sums of their lowest and highest values
// and the recovery levels they use. Owns its items.
#pragma once
#include <QChar>
#include <array>
#include <cstdint>
#include <vector>

#include "conditions/TElemTraLink.h"

class T_GestoreCondizionamenti_Common;

class TEsameTraLink {
public:
    std::vector<TElemTraLink> Elementi;
    int32_t SommaMinimi = 0;
    int32_t SommaMassimi = 0;
    std::array<bool, 256> LivelliUsati{};  // index 1 to 255

    void Svuota();
    // Empties the examination and asks every enabled condition of the manager
    // to add its tables (link mode: those whose recovery letter is Lettera;
    // Tra mode: those whose part belongs to Gruppo). nomi: the conditions'
    // extended names refreshed first.
    void Esamina(T_GestoreCondizionamenti_Common& gestore, bool modoLink, int32_t gruppo, QChar lettera,
                 bool nomi = true);
    // A level met for the first time adds itself to SommaMassimi.
    void SegnaLivello(int livello);
};
