// The interval table of the manager's unit: also reads the 864-byte record of
// files before version 500 (doubles, 16-bit letter), by the version being read.
#pragma once
#include "conditions/T_PunteggioInt_Common.h"

class T_PunteggioInt : public T_PunteggioInt_Common {
public:
    using T_PunteggioInt_Common::T_PunteggioInt_Common;
    bool CaricaPunteggio(TFileBinario& f) override;
};
