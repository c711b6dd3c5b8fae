// The one progress window of the analyses over the archive and over columns,
// as the engines reach it: registered by the start-up when the window exists,
// null in headless runs (then the analyses report nothing and never stop).
#pragma once

class TProgresso;

TProgresso* ProgressoAnalisi();
void ImpostaProgressoAnalisi(TProgresso* progresso);  // borrowed

// The caption of an analysis over the archive.
inline constexpr const char* TestoAnalisiArchivio = "Analisi dell'archivio in corso...";
