// The one progress window of the analyses over the archive and over columns,
// as the engines reach it: registered by the start-up when the window exists,
// null in headless runs (then the analyses report nothing and never stop).
#pragma once
#include "core/TProgresso.h"

class TProgressoAnalisi : public TProgresso {
public:
    virtual void Mostra() = 0;  // shows the window; its cancel flag starts clear
    virtual void Chiudi() = 0;
};

TProgressoAnalisi* ProgressoAnalisi();
void ImpostaProgressoAnalisi(TProgressoAnalisi* progresso);  // borrowed

// The analysis window shown for the life of a scan, when there is one.
class TUsoProgressoAnalisi {
public:
    TUsoProgressoAnalisi() : p_(ProgressoAnalisi()) {
        if (p_) p_->Mostra();
    }
    ~TUsoProgressoAnalisi() {
        if (p_) p_->Chiudi();
    }
    TUsoProgressoAnalisi(const TUsoProgressoAnalisi&) = delete;
    TUsoProgressoAnalisi& operator=(const TUsoProgressoAnalisi&) = delete;
    TProgresso* Progresso() const { return p_; }

private:
    TProgressoAnalisi* p_;
};

// The caption of an analysis over the archive.
inline constexpr const char* TestoAnalisiArchivio = "Analisi dell'archivio in corso...";
