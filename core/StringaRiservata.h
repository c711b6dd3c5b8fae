// The program's reserved names. They were once kept scrambled; here they are
// plain constants, and the draws archive's file name is chosen here alone.
#pragma once
#include <QString>

// File name of the draws archive, in the archive folder.
inline constexpr const char* NomeFileArchivioEstrazioni = "EstrazioniSED.dat";
// The old-layout copy of the archive written for plug-ins.
inline constexpr const char* NomeFileArchivioVecchioFormato = "EstrazioniSE.dat";
// Where an archive update lands before it replaces the archive file.
inline constexpr const char* NomeFileAggiornamentoArchivio = "EstrazioniSED.tmp";

// Entry 1..13 of the table of reserved names; entry 5 is the archive's file
// name. Any other index leaves S as it is.
void StringaRiservata(int indice, QString& S);
