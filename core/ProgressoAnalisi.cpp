#include "core/ProgressoAnalisi.h"

namespace {
TProgresso* progresso = nullptr;
}

TProgresso* ProgressoAnalisi() { return progresso; }
void ImpostaProgressoAnalisi(TProgresso* p) { progresso = p; }
