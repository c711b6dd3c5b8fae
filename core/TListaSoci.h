// The participants list of the system object: loads also the layout of system
// files before version 400, where the participants were bare names (Int32
// length, then that many UTF-16 characters, up to a length of -1). Saving is
// the base class's, so every file is written in the current layout. The
// layout is chosen by VersioneFileLetto, the version of the file being read.
#pragma once
#include "core/TListaSoci_Common.h"

class TListaSoci : public TListaSoci_Common {
public:
    bool Carica(TFileBinario& F) override;
};
