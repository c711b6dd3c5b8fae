// What the program's script functions read of the program: the draws archive
// with its filter, the draw being evaluated, the column under test, the archive
// and method statistics tables, and the running method. The program implements
// it over its globals; tests fill a fake. Indexes are 0-based archive indexes.
#pragma once
#include <QDate>
#include <cstdint>

struct TEstrazioneScript {
    int numeri[6] = {0, 0, 0, 0, 0, 0};   // in their stored order
    int jolly = 0;
    QDate data;
    int numeroNellAnno = 0;
};

class TContestoScript {
public:
    virtual ~TContestoScript() = default;
    virtual int NumeroEstrazioni() const = 0;
    virtual bool Estrazione(int indice, TEstrazioneScript& e) const = 0;   // false outside the archive
    virtual bool EstrazioneAccettata(int indice) const = 0;                // the draw filter
    virtual int IndiceEstrazioneCorrente() const = 0;
    virtual int NumeriPerColonna() const = 0;
    virtual void ColonnaCorrente(uint8_t numeri[8]) const = 0;             // 0 for an empty place
    // The archive tables: false when they do not exist.
    virtual bool StatisticaNumero(int numero, int& ritardo, int& uscite) const = 0;
    virtual bool StatisticaAmbo(int numero1, int numero2, int& ritardo, int& uscite) const = 0;
    // The method tables: current delay and appearances of the numbers 1..90
    // (entries 1 to 90 filled); false when they do not exist.
    virtual bool TabelleMetodi(int ritardi[91], int uscite[91]) const = 0;
    // A pair or triple function met a second candidate.
    virtual void SegnalaPronosticoMultiplo() = 0;
    // The current value of the sweep parameter X1 (quale 1) or X2 (2) while a
    // method's back-test sweeps it; false outside a sweep.
    virtual bool ValoreParametro(int /*quale*/, int& /*valore*/) const { return false; }
};
