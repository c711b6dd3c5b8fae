// The process-wide column length (NumeriPerColonna) and version of the file
// being read (VersioneFileLetto) for one test or one case: the guard
// remembers both, sets what it is given, and puts back what they were when it
// ends, also when a failed assertion leaves the test early.
//   testsupport::StatoGlobale stato(7);        // length 7, version as it is
//   testsupport::StatoGlobale stato(6, 550);   // and version 550
//   testsupport::StatoGlobale stato(testsupport::VersioneLetta{406});  // version only
//   stato.Lunghezza(8); stato.Versione(815);   // changed again inside
//   stato.Ripristina();                        // back to what they were
#pragma once
#include <cstdint>

#include "core/Colonne.h"
#include "core/Globali.h"

namespace testsupport {

struct VersioneLetta {
    int32_t versione;
};

class StatoGlobale {
public:
    StatoGlobale() = default;
    explicit StatoGlobale(int lunghezza) { Lunghezza(lunghezza); }
    explicit StatoGlobale(VersioneLetta v) { Versione(v.versione); }
    StatoGlobale(int lunghezza, int32_t versione) {
        Lunghezza(lunghezza);
        Versione(versione);
    }
    ~StatoGlobale() { Ripristina(); }
    StatoGlobale(const StatoGlobale&) = delete;
    StatoGlobale& operator=(const StatoGlobale&) = delete;

    void Lunghezza(int l) { NumeriPerColonna = l; }
    void Versione(int32_t v) { VersioneFileLetto = v; }
    // What they were, now (the end puts it back again).
    void Ripristina() {
        NumeriPerColonna = lunghezza_;
        VersioneFileLetto = versione_;
    }

private:
    const int lunghezza_ = NumeriPerColonna;
    const int32_t versione_ = VersioneFileLetto;
};

}  // namespace testsupport
