/*
 * Keeps the shared seed and hands out fresh ones from a replaceable source, or from the clock's
 * milliseconds cut to 32 bits.
 */
#include "system/GeneratoreCasuale.h"

#include <QDateTime>

uint32_t SemeCasuale = 0;

namespace {
std::function<uint32_t()>& Sorgente() {
    static std::function<uint32_t()> s;
    return s;
}
}  // namespace

uint32_t NuovoSeme() { return Sorgente() ? Sorgente()() : uint32_t(QDateTime::currentMSecsSinceEpoch()); }

std::function<uint32_t()> ImpostaSorgenteSeme(std::function<uint32_t()> sorgente) {
    std::swap(Sorgente(), sorgente);
    return sorgente;
}
