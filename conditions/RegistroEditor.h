// The editor windows of the conditions, registered by type code at start-up by
// the windows layer; the engine opens them without linking any widget.
#pragma once
#include <cstdint>

class T_Cond_Common;

using TApriEditore = void (*)(T_Cond_Common& condizione);

// A null function removes the type's editor. Returns the one registered before.
TApriEditore RegistraEditorCondizione(uint8_t tipo, TApriEditore apri);
// True when the type has an editor (the main window enables its command).
bool EditorCondizioneRegistrato(uint8_t tipo);
// Opens the condition's editor modally; false when its type has none.
bool ApriEditorCondizione(T_Cond_Common& condizione);
