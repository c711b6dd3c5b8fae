// A small draws archive installed as the global one for a test's lifetime, and
// a progress window that records what a scan asks of it and can be cancelled
// when a given number of draws has been counted.
#pragma once
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/Globali.h"
#include "core/ProgressoAnalisi.h"
#include "core/TArchivio.h"

struct TArchivioDiProva {
    TArchivio archivio;
    TArchivio* precedente;

    explicit TArchivioDiProva(std::initializer_list<std::initializer_list<int>> estrazioni)
        : precedente(ArchivioEstrazioni) {
        int numero = 1;
        for (const auto& e : estrazioni) {
            TEstrazione d(TEstrazione::SenzaData{});
            d.Numero = uint8_t(numero++);
            d.Data = QDate(2020, 1, 1).addDays(numero);
            size_t k = 0;
            for (int n : e) d.Comb[k++] = uint8_t(n);
            archivio.Estrazioni.push_back(d);
        }
        ArchivioEstrazioni = &archivio;
    }
    ~TArchivioDiProva() { ArchivioEstrazioni = precedente; }
    // Only the draws from index `da` on count.
    void Filtra(int da) {
        archivio.ClasseDiEstrazioni.Tutte = false;
        archivio.ClasseDiEstrazioni.SoloIntervallo = true;
        archivio.ClasseDiEstrazioni.PosizioneIniziale = da;
    }
};

class TProgressoDiProva : public TProgressoAnalisi {
public:
    int mostrato = 0, chiuso = 0, massimo = -1, valore = 0, domande = 0;
    int annullaDopo = -1;  // cancelled once this many draws were counted
    TProgressoAnalisi* precedente;

    TProgressoDiProva() : precedente(ProgressoAnalisi()) { ImpostaProgressoAnalisi(this); }
    ~TProgressoDiProva() override { ImpostaProgressoAnalisi(precedente); }
    void Mostra() override { ++mostrato; }
    void Chiudi() override { ++chiuso; }
    void Inizializza(int m) override { massimo = m; }
    void Aggiorna(int v) override { valore = v; }
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override {
        ++const_cast<TProgressoDiProva*>(this)->domande;
        return annullaDopo >= 0 && valore >= annullaDopo;
    }
};
