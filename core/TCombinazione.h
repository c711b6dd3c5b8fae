// A set of up to 100 lottery numbers: a forecast, the fixed numbers, a drawn
// sextet, the numbers of a formation element. A plain value (no heap), cheap to
// create and copy in inner loops. Places are 1-based as in the files:
// Numeri[1..NumElementi] are held, Numeri[0] is unused and stays 0, places past
// the count are ignored. The set keeps the order it is given unless an
// operation says it sorts.
#pragma once
#include <QString>
#include <cstdint>
#include <initializer_list>

class TFileBinario;

class TCombinazione {
public:
    static constexpr int Capacita = 100;

    int16_t Numeri[Capacita + 1];  // 1-based; [0] unused
    int16_t NumElementi;

    // All places 0, count = conteggio (a caller passing a count fills the places).
    TCombinazione() : TCombinazione(0) {}
    explicit TCombinazione(int conteggio);

    void Azzera();
    TCombinazione& Copia(const TCombinazione& altra);
    void ImpostaDaByte(const uint8_t* valori, int n);
    void ImpostaDaByte(std::initializer_list<uint8_t> valori) {
        ImpostaDaByte(valori.begin(), int(valori.size()));
    }
    TCombinazione& Ordina();

    // Adds the values not yet held (a repeated value once), then sorts.
    void AggiungiNumeri(const uint8_t* valori, int n);
    void AggiungiNumeri(std::initializer_list<uint8_t> valori) {
        AggiungiNumeri(valori.begin(), int(valori.size()));
    }
    // Removes the first occurrence of each value; a value given twice removes two.
    void TogliNumeri(const uint8_t* valori, int n);
    void TogliNumeri(std::initializer_list<uint8_t> valori) {
        TogliNumeri(valori.begin(), int(valori.size()));
    }
    TCombinazione& Unisci(const TCombinazione& altra);
    void Interseca(const TCombinazione& altra);  // keeps the order, no sort
    void DifferenzaSimmetrica(const TCombinazione& altra);

    bool Contiene(int n) const;
    // Every held number is a lottery number, 1 to 90, and none is held twice.
    bool NumeriDistintiDa1A90() const;
    int NumeriComuni(const TCombinazione& altra) const;
    bool MaggioreUguale(const TCombinazione& altra) const;

    QString ToString() const;
    QString ComeTesto(bool conSpazio) const;

    // Fixed form: count and all 100 places (202 bytes). Compact form: count and
    // the held places. A count outside 0..100 fails the read; a failed read
    // leaves the set as it was.
    bool ScriviFissa(TFileBinario& f) const;
    bool LeggiFissa(TFileBinario& f);
    bool ScriviCompatta(TFileBinario& f) const;
    bool LeggiCompatta(TFileBinario& f);

    // The held numbers, for range-for: for (int n : comb) ...
    const int16_t* begin() const { return Numeri + 1; }
    const int16_t* end() const { return Numeri + 1 + NumElementi; }
    bool operator==(const TCombinazione& altra) const;  // same count and held places

private:
    void Aggiungi(int n);  // appends, ignored when full
    void TogliPosizione(int pos);
};

// A number as the text forms write it: up to 90 in decimal, 91 "R1", 92 "R2",
// any other value above 90 "E".
QString TestoNumero(int n);

// Reads blank-separated numbers of one or two digits into comb (see
// ComeTesto). Returns false at a piece that is not a whole number; the numbers
// stored before it stay in comb.
bool DaTesto(const QString& testo, TCombinazione& comb);
