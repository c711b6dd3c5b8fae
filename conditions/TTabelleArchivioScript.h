// The archive tables the scripted condition reads (EngineArchivio) for one run
// over columns: made once the conditions are prepared and the scripted
// condition is active, freed when the run ends. Tables that already exist
// (the script editor's) are used as they are and left alone.
#pragma once
#include <memory>

class TEngine;
class T_Cond_Common;
class T_GestoreCondizionamenti_Common;

class TTabelleArchivioScript {
public:
    TTabelleArchivioScript();
    ~TTabelleArchivioScript();
    TTabelleArchivioScript(const TTabelleArchivioScript&) = delete;
    TTabelleArchivioScript& operator=(const TTabelleArchivioScript&) = delete;

    // After the manager's Prepara: the tables over the program's archive when
    // one of its slots holds an active scripted condition.
    void Crea(const T_GestoreCondizionamenti_Common* gestore);
    // The tables for a scripted condition run on its own (the archive viewer's copy).
    void CreaPer(const T_Cond_Common& condizione);
    bool Create() const { return tabelle_ != nullptr; }

private:
    std::unique_ptr<TEngine> tabelle_;
};
