/*
 * Holds the single borrowed quadro window pointer, null until one is registered.
 */
#include "core/TEditorOggetto.h"

namespace {
TFinestraQuadro* quadro = nullptr;
}  // namespace

TFinestraQuadro* FinestraQuadro() { return quadro; }
void ImpostaFinestraQuadro(TFinestraQuadro* finestra) { quadro = finestra; }
