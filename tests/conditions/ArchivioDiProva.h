// A test system that hands its columns to the conditions' column statistics,
// with the small draws archive of SupportoArchivio.h.
#pragma once
#include <initializer_list>
#include <vector>

#include "SupportoArchivio.h"
#include "SupportoCondizioni.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/T_FrequenzeRitardi.h"
#include "core/T_GestoreListaColonne.h"


class TSistemaConColonne : public TSistemaDiProva {
public:
    T_GestoreListaColonne colonne;
    const T_GestoreListaColonne* ListaColonne() const override { return &colonne; }
};

// The manager of TAmbienteCondizioni with a system that holds columns.
struct TAmbienteConColonne : TAmbienteCondizioni {
    TSistemaConColonne sistemaColonne;
    explicit TAmbienteConColonne(std::initializer_list<T_Colonna> colonne) {
        for (const T_Colonna& c : colonne) sistemaColonne.colonne.AggiungiColonna(c);
        sistemaColonne.gestore = &gestore;
        gestore.Sistema = &sistemaColonne;
    }
};

// Frequencies of values 0..n of the selected series.
inline std::vector<int> Frequenze(const T_FrequenzeRitardi& s, int n) {
    std::vector<int> f;
    for (int v = 0; v <= n; ++v) f.push_back(s.Frequenza(v));
    return f;
}
inline std::vector<int> Ritardi(const T_FrequenzeRitardi& s, int n) {
    std::vector<int> f;
    for (int v = 0; v <= n; ++v) f.push_back(s.Ritardo(v));
    return f;
}
