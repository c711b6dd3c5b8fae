// A worker's own conditioning for a development on several threads: a manager
// holding a copy of every condition of another one, with its own link and
// superlink managers, every table pointing at these, prepared for the column
// test. The conditions then read the thread's own current column, so the
// per-column state (link counters, Tra sums and tallies) stays in the copy.
#pragma once
#include <memory>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"

struct TCopiaCondizionamenti {
    T_GestoreCondizionamenti Gestore;
    std::unique_ptr<T_Link_Common> Link;
    std::unique_ptr<T_ContatoriLink> Contatori;  // when the copied manager has only the counters
    std::unique_ptr<T_GestoreSuperlink_Common> Superlink;
};

// True when the active conditions keep state from one column to the next
// (the scripted condition), read what a copy does not take (the presets'
// library), or links or superlinks are in use (their statistics of the run
// follow the order of the columns): a run with them stays on one thread.
bool CondizionamentoSoloSeriale(const T_GestoreCondizionamenti& g);

// A prepared copy of g (which must be prepared), or null when the run must
// stay on one thread: see CondizionamentoSoloSeriale, or an active condition,
// link or superlink manager of a type the factory does not make.
std::unique_ptr<TCopiaCondizionamenti> CopiaCondizionamenti(const T_GestoreCondizionamenti& g);
