/*
 * Holds a single borrowed window pointer, null until one is set.
 */
#include "core/ProgressoAnalisi.h"

namespace {
TProgressoAnalisi* progresso = nullptr;
}

TProgressoAnalisi* ProgressoAnalisi() { return progresso; }
void ImpostaProgressoAnalisi(TProgressoAnalisi* p) { progresso = p; }
