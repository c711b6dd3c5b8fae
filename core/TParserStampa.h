// The user's choice of what to print: everything up to a number, or a list of
// single numbers and ranges typed as "1,6,10-14". A bad selection is a false
// result of Analizza, never an exception.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// One item of a selection: a single number or a range.
struct TParsed {
    bool Intervallo = false;
    int32_t Valore = 0;
    int32_t Inizio = 0;
    int32_t Fine = 0;
};

class TParserStampa {
public:
    std::vector<TParsed> Elementi;
    bool ModoTutti = true;
    int32_t Ultimo = 0;
    int32_t NumeroMassimo = 0;

    void Tutti(int32_t n);
    bool Analizza(const QString& testo, int32_t n);
    bool Selezionato(int32_t k) const;
    bool UltimoSelezionato(int32_t k) const { return k == Ultimo; }
};
