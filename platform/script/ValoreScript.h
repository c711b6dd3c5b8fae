// A value of the script engine: empty, integer, real, Boolean, text or array.
// Scalars live inline (no allocation); texts are implicitly shared QStrings and
// arrays are shared by reference, as script variables of every syntax hold them.
#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct TArrayScript;

struct TValoreScript {
    enum Tipo : uint8_t { Vuoto, Intero, Reale, Booleano, Testo, Array };

    Tipo tipo = Vuoto;
    union {
        int64_t i;
        double r;
        bool b;
    };
    QString s;
    std::shared_ptr<TArrayScript> a;

    TValoreScript() : i(0) {}
    static TValoreScript DaIntero(int64_t v) { TValoreScript x; x.tipo = Intero; x.i = v; return x; }
    static TValoreScript DaReale(double v) { TValoreScript x; x.tipo = Reale; x.r = v; return x; }
    static TValoreScript DaBooleano(bool v) { TValoreScript x; x.tipo = Booleano; x.b = v; return x; }
    static TValoreScript DaTesto(const QString& v) { TValoreScript x; x.tipo = Testo; x.s = v; return x; }

    // Copies scalars without touching the shared members when neither side holds any.
    void Imposta(const TValoreScript& o) {
        if (o.tipo <= Booleano && s.isNull() && !a) { tipo = o.tipo; i = o.i; return; }
        *this = o;
    }
    void ImpostaIntero(int64_t v) { if (!s.isNull() || a) Libera(); tipo = Intero; i = v; }
    void ImpostaReale(double v) { if (!s.isNull() || a) Libera(); tipo = Reale; r = v; }
    void ImpostaBooleano(bool v) { if (!s.isNull() || a) Libera(); tipo = Booleano; b = v; }
    void ImpostaTesto(const QString& v) { a.reset(); tipo = Testo; s = v; }
    void ImpostaVuoto() { if (!s.isNull() || a) Libera(); tipo = Vuoto; i = 0; }
    void Libera() { s = QString(); a.reset(); }

    bool Numerico() const { return tipo == Intero || tipo == Reale || tipo == Booleano || tipo == Vuoto; }
    // Conversions as the library and the host need them; false when the value
    // has no sensible reading of that kind (a text that is no number, an array).
    bool InIntero(int64_t& v) const;
    bool InReale(double& v) const;
    bool InBooleano(bool& v) const;
    QString InTesto() const;          // VarToStr: empty for an empty value
    bool Vero() const;                // truth of a condition (non-zero, non-empty)
};

// A script array: one flat vector with the lower bound and length of each dimension.
struct TArrayScript {
    std::vector<TValoreScript> elementi;
    std::vector<std::pair<int64_t, int64_t>> dimensioni;   // (lower bound, count)
};

// Rounds halves to the even neighbour, as the scripts' number conversions do;
// false for NaN, infinities and values outside 64 bits.
bool ArrotondaScript(double v, int64_t& out);
// Reads an integer or real from a text (blanks around allowed, "$"/"&H"/"0x" hexadecimal).
bool NumeroDaTesto(const QString& t, TValoreScript& out);
