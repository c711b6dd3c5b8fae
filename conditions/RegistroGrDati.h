// The statistics holder as the engine makes it: the statistics layer registers
// the maker of its holder at start-up, and the editors of the twins-between
// and points-between conditions, registered by the windows layer with the
// holder as argument, receive a fresh one each time they open.
#pragma once
#include <cstdint>
#include <memory>

#include "conditions/TGestoreGrDati_Common.h"

class T_Cond_Common;

using TCreaGestoreGrDati = std::unique_ptr<TGestoreGrDati_Common> (*)();
// A null maker brings back the plain holder, which computes nothing.
void RegistraGestoreGrDati(TCreaGestoreGrDati crea);
// An empty holder of the registered kind.
std::unique_ptr<TGestoreGrDati_Common> CreaGestoreGrDati();

// An editor that owns the holder it is given for the time it is open.
using TApriEditoreConDati = void (*)(T_Cond_Common& condizione, std::unique_ptr<TGestoreGrDati_Common> dati);
// A null function removes the type's editor.
void RegistraEditorConDati(uint8_t tipo, TApriEditoreConDati apri);
bool EditorConDatiRegistrato(uint8_t tipo);
// Opens the type's editor with a fresh holder; without one registered, the
// plain editor of the type (RegistroEditor.h). False when neither exists.
bool ApriEditorConDati(T_Cond_Common& condizione);
