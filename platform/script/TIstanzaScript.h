// One running instance of a compiled script: its own globals and value stack
// over a shared immutable program. The first call runs the global initialisers
// and the main block once. A call allocates nothing for scalar values after the
// first; run-time errors (with their line) end the call, never the process:
// the call depth, the native stack used, a step budget and a cancel flag are
// all checked as the script runs.
#pragma once
#include "platform/script/ParserScript.h"
#include "platform/script/TProgrammaScript.h"

#include <atomic>
#include <memory>
#include <vector>

class TIstanzaScript {
public:
    explicit TIstanzaScript(std::shared_ptr<const TProgrammaScript> programma);
    ~TIstanzaScript();
    TIstanzaScript(const TIstanzaScript&) = delete;
    TIstanzaScript& operator=(const TIstanzaScript&) = delete;

    // Index of a script function by name (any case), -1 when the script has none.
    int IndiceFunzione(const QString& nome) const { return programma->IndiceFunzione(nome); }
    int NumeroParametri(int indice) const;
    // false with Errore() set on a run-time error or a wrong argument count.
    bool Chiama(int indice, const TValoreScript* argomenti, int numero, TValoreScript& risultato);
    // Runs the initialisers and the main block, when not yet run.
    bool Esegui();
    const TErroreScript& Errore() const { return errore; }

    static constexpr int64_t PassiPredefiniti = 50'000'000;
    static constexpr int ProfonditaPredefinita = 2000;
    void ImpostaLimitePassi(int64_t passi) { limitePassi = passi; }   // per call; 0 = none
    void ImpostaProfonditaMassima(int chiamate) { profonditaMassima = chiamate; }
    void ImpostaAnnullamento(const std::atomic<bool>* annulla) { annullamento = annulla; }

    const TProgrammaScript& Programma() const { return *programma; }

private:
    friend class TEsecutore;
    std::shared_ptr<const TProgrammaScript> programma;
    std::vector<TValoreScript> globali;
    bool inizializzata = false;
    TErroreScript errore;
    int64_t limitePassi = PassiPredefiniti;
    int profonditaMassima = ProfonditaPredefinita;
    const std::atomic<bool>* annullamento = nullptr;

    // The value stack: fixed blocks, so that slots never move while a frame lives.
    static constexpr size_t DimBlocco = 4096;
    std::vector<std::unique_ptr<TValoreScript[]>> blocchi;
    std::vector<size_t> dimensioniBlocchi;
    size_t blocco = 0, usati = 0;
};
