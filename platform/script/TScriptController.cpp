/*
 * Supplies the native functions that scripts call to query an archive of draws (six numbers from 1
 * to 90 plus a jolly) and to do arithmetic on such numbers. One table pairs each Pascal-style
 * declaration with its handler, and two routes lead into it: AddInterfaceMethods registers the
 * rows in a TScript before it is compiled, while CallMethod finds a row by name and runs it
 * directly. Handlers get the program's data through a TContestoScript; those that need it fail
 * with a message when it is null. Positions are 1-based for scripts and 0-based in the context,
 * and 0 is the usual answer for "nothing found".
 */
#include "platform/script/TScriptController.h"

#include "platform/script/FunzioniLotto.h"

#include <QHash>
#include <algorithm>

namespace {

using V = TValoreScript;
using C = TContestoScript;

// The single controller, reached from outside this unit through ScriptController; its contesto_ is
// the context used when no other is given.
TScriptController Controllore;

// Narrows argument k to int. CallMethod refuses integers outside 32 bits before a handler runs, so
// nothing is lost on that route.
int I(const V* a, int k) { return static_cast<int>(a[k].i); }
// Like Booleano below, returns true for success, so a handler can store its result and finish in
// one expression.
bool Intero(V& r, int64_t v) { r.ImpostaIntero(v); return true; }
bool Booleano(V& r, bool v) { r.ImpostaBooleano(v); return true; }

// True means the context is missing and the caller must stop; the text left in e becomes the
// message of the failed call.
bool SenzaContesto(C* c, QString& e) {
    if (c) return false;
    e = QStringLiteral("Dati del programma non disponibili per lo script");
    return true;
}

// A draw by its 1-based position; false outside the archive.
bool Estrazione(C* c, int64_t numEstr, TEstrazioneScript& e) {
    // The range is tested on the 64-bit value before the cast, so a huge number cannot wrap round
    // to a valid index. Script position 1 becomes index 0, and the last valid position is
    // NumeroEstrazioni itself.
    return numEstr >= 1 && numEstr <= c->NumeroEstrazioni() && c->Estrazione(static_cast<int>(numEstr - 1), e);
}

// The draw being evaluated; all zeros when its index is outside the archive.
TEstrazioneScript Corrente(C* c) {
    TEstrazioneScript e;
    // The reset discards anything a failed read may have left in e. With every number at 0, the
    // functions that return one of the draw's numbers give 0.
    if (!c->Estrazione(c->IndiceEstrazioneCorrente(), e)) e = TEstrazioneScript();
    return e;
}

// Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1, Wednesday 4 and Saturday
// 7. An invalid date gives 0, which matches no weekday constant.
int GiornoSettimana(const QDate& d) { return d.isValid() ? d.dayOfWeek() % 7 + 1 : 0; }   // Sunday = 1

// Looks at the six drawn numbers only; the jolly does not count as contained.
bool Tra(const TEstrazioneScript& e, int n) {
    for (int x : e.numeri)
        if (x == n) return true;
    return false;
}

// True when a and b stand at neighbouring positions, in either order. In 5 12 33 40 71 88 the pair
// 33, 12 is found at i = 1, while 12 and 40 are both present but not adjacent. The loop ends at 4
// because it reads position i + 1.
bool AmboUnito(const TEstrazioneScript& e, int a, int b) {
    for (int i = 0; i < 5; ++i)
        if ((e.numeri[i] == a && e.numeri[i + 1] == b) || (e.numeri[i] == b && e.numeri[i + 1] == a)) return true;
    return false;
}

// The first pair of positions that matches gives its first number (Quale 1) or
// its second; a second matching pair raises the multiple forecast.
template <typename P>
int Coppia(C* c, bool uniti, int quale, P corrisponde) {
    // Pairs are tried in position order, and uniti narrows j to the position right after i. The
    // Contiene functions built on this ask for the second number and test it for > 0, so they too
    // can raise the multiple forecast.
    const TEstrazioneScript e = Corrente(c);
    int risultato = 0;
    bool trovato = false;
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < (uniti ? i + 2 : 6); ++j) {
            const int a = e.numeri[i], b = e.numeri[j];
            if (!corrisponde(a, b)) continue;
            // The result stays that of the first pair. For distance 10 in 3 13 23 40 55 71, the
            // pair 3, 13 gives 3 with Quale 1; then 13, 23 matches as well, the signal is raised
            // and 3 is returned. Pairs that share a number therefore count as separate matches.
            if (trovato) {
                c->SegnalaPronosticoMultiplo();
                return risultato;
            }
            trovato = true;
            risultato = quale == 1 ? a : b;
        }
    return risultato;
}

// The same search over three positions i < j < k, which uniti restricts to three in a row. Four
// numbers that satisfy the condition together already form several triples, so they raise the
// multiple forecast, with the result taken from the first triple.
template <typename P>
int Terna(C* c, bool uniti, int quale, P corrisponde) {
    // Checked before the search because quale indexes t below; a bad value gives 0 and raises no
    // signal.
    if (quale < 1 || quale > 3) return 0;
    const TEstrazioneScript e = Corrente(c);
    int risultato = 0;
    bool trovato = false;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < (uniti ? i + 2 : 5); ++j)
            for (int k = j + 1; k < (uniti ? j + 2 : 6); ++k) {
                const int t[3] = {e.numeri[i], e.numeri[j], e.numeri[k]};
                if (!corrisponde(t[0], t[1], t[2])) continue;
                if (trovato) {
                    c->SegnalaPronosticoMultiplo();
                    return risultato;
                }
                trovato = true;
                // t is 0-based, so Quale 1 picks the number at the lowest of the three positions,
                // not the smallest number.
                risultato = t[quale - 1];
            }
    return risultato;
}

// The Quale-th number of the draw with the property, or (uniti) the number with
// which a run of such numbers at consecutive positions first reaches Quale.
template <typename P>
int Occorrenza(C* c, bool uniti, int quale, P proprieta) {
    // Counts start at 1, so a Quale below 1 can never be reached and the draw need not be read.
    if (quale < 1) return 0;
    const TEstrazioneScript e = Corrente(c);
    int conta = 0, ultimo = -2;
    for (int i = 0; i < 6; ++i) {
        if (!proprieta(e.numeri[i])) continue;
        // A gap restarts the run at 1. Say the property holds at positions 0, 1, 3, 4 and 5 and
        // Quale is 3: without uniti the number at position 3 is returned, with uniti the count
        // goes 1, 2, 1, 2, 3 and the number at position 5 is returned. Unlike Coppia, this search
        // raises no multiple forecast.
        if (uniti) conta = ultimo == i - 1 ? conta + 1 : 1;
        else ++conta;
        ultimo = i;
        if (conta == quale) return e.numeri[i];
    }
    return 0;
}

// This and the wrappers below each fix one condition for the searches above: u asks for
// neighbouring positions and q selects which number of the match to return.
int Vertibili(C* c, bool u, int q) { return Coppia(c, u, q, [](int a, int b) { return a == Vertibile(b); }); }
// The sum goes through Fuori90 before it is compared, so sm has to be given as Fuori90 would
// return it, not as the raw sum of the two numbers.
int Somma(C* c, bool u, int sm, int q) { return Coppia(c, u, q, [sm](int a, int b) { return Fuori90(a + b) == sm; }); }
// A plain difference that does not wrap round at 90: 1 and 90 are 89 apart, not 1.
int Distanza(C* c, bool u, int d, int q) { return Coppia(c, u, q, [d](int a, int b) { return std::abs(a - b) == d; }); }
int AmboDecina(C* c, bool u, int q) { return Coppia(c, u, q, [](int a, int b) { return DecinaNaturale(a) == DecinaNaturale(b); }); }
int AmboCadenza(C* c, bool u, int q) { return Coppia(c, u, q, [](int a, int b) { return Cadenza(a) == Cadenza(b); }); }
// Two comparisons are enough for three numbers, since a equal to b and b equal to d makes a equal
// to d.
int TernoDecina(C* c, bool u, int q) {
    return Terna(c, u, q, [](int a, int b, int d) { return DecinaNaturale(a) == DecinaNaturale(b) && DecinaNaturale(b) == DecinaNaturale(d); });
}
int TernoCadenza(C* c, bool u, int q) {
    return Terna(c, u, q, [](int a, int b, int d) { return Cadenza(a) == Cadenza(b) && Cadenza(b) == Cadenza(d); });
}
// From here down a single number is tested, not a pair: q is how many such numbers are wanted, and
// the one that completes the count is returned.
int Gemelli(C* c, bool u, int q) { return Occorrenza(c, u, q, [](int x) { return Gemello(x); }); }
int ConCadenza(C* c, bool u, int cad, int q) { return Occorrenza(c, u, q, [cad](int x) { return Cadenza(x) == cad; }); }
int ConDecina(C* c, bool u, int dec, int q) { return Occorrenza(c, u, q, [dec](int x) { return DecinaNaturale(x) == dec; }); }
int ConDecinaCab(C* c, bool u, int dec, int q) { return Occorrenza(c, u, q, [dec](int x) { return DecinaCabalistica(x) == dec; }); }

// The number at rank Pos (1 = first) of the 90 ordered by the value, highest
// first; equal values keep the lower number first.
int Rango(const int valori[91], int pos) {
    // valori is indexed by the number itself, so element 0 is unused and a valid pos runs from 1
    // to 90.
    if (pos < 1 || pos > 90) return 0;
    int ordine[90];
    for (int n = 0; n < 90; ++n) ordine[n] = n + 1;
    // Stability is what settles ties, because ordine starts in ascending order. If 7 and 12 share
    // the highest value, pos 1 gives 7 and pos 2 gives 12.
    std::stable_sort(ordine, ordine + 90, [&](int a, int b) { return valori[a] > valori[b]; });
    return ordine[pos - 1];
}

// The Quale-th smallest of the distinct values among the first quanti arguments. For 30, 7, 30 the
// distinct values are 7 and 30, so Quale 2 gives 30 and Quale 3 gives 0. quanti must not exceed 6,
// the size of v.
int Ordina(const V* a, int quanti, int quale) {
    int v[6];
    int n = 0;
    for (int k = 0; k < quanti; ++k) {
        // Only the low byte takes part: 261 counts as 5 and -1 as 255.
        const int x = static_cast<int>(a[k].i & 0xFF);
        int i = 0;
        while (i < n && v[i] < x) ++i;   // kept sorted as it grows: at most six
        // A value already held is dropped, so n can end up lower than quanti.
        if (i < n && v[i] == x) continue;
        // Shifts the larger values up by one, from the top down so that none is overwritten before
        // it is moved.
        for (int j = n; j > i; --j) v[j] = v[j - 1];
        v[i] = x;
        ++n;
    }
    return quale >= 1 && quale <= n ? v[quale - 1] : 0;
}

// X1/X2: the swept value during a method's sweep, else Min.
int64_t Parametro(C* c, int quale, const V* a) {
    // A missing context is no error here: X1 and X2 then simply give Min. The second argument,
    // Max, is not read by this function.
    int v = 0;
    return c && c->ValoreParametro(quale, v) ? v : a[0].i;
}

// Functions that read the program's data start with this check.
#define CONTESTO if (SenzaContesto(c, e)) return false
// Builds the handler for one position of the current draw. k is pasted into the text, so the
// lambda needs no capture; E1 uses position 0 and E6 position 5.
#define CORRENTE(k) [](C* c, const V*, V& r, QString& e) { CONTESTO; return Intero(r, Corrente(c).numeri[k]); }

// Each row's declaration and handler must agree: a handler reads a[0], a[1] and so on with no
// check of its own, trusting that count and types follow the declaration. A declaration that does
// not parse leaves its function out on both routes with no message, so a new row needs a test
// call.
const std::vector<TScriptController::TFunzione> Tabella = {
    {"function combinazione (ind:Integer):integer", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        uint8_t col[8];
        c->ColonnaCorrente(col);
        const int ind = I(a, 0);
        // Positions 1 to 8 map to col[0] to col[7]; any other index gives 0 without touching the
        // buffer.
        return Intero(r, ind >= 1 && ind <= 8 ? col[ind - 1] : 0);
    }},
    {"Function dispari( Num : Integer) : boolean", [](C*, const V* a, V& r, QString&) { return Booleano(r, a[0].i % 2 != 0); }},
    {"Function pari( Num : Integer) : boolean", [](C*, const V* a, V& r, QString&) { return Booleano(r, a[0].i % 2 == 0); }},
    {"Function lunghezzacomb : Integer", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Intero(r, c->NumeriPerColonna()); }},
    {"Function estrazione (NumEstr, Pos : Integer) : Integer", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        TEstrazioneScript x;
        const int pos = I(a, 1);
        // Both the draw and the position are validated before numeri is indexed; a failure of
        // either gives 0.
        if (!Estrazione(c, a[0].i, x) || pos < 1 || pos > 7) return Intero(r, 0);
        // Position 7 is the jolly, which is stored apart from the six numbers; position 6 is
        // numeri[5].
        return Intero(r, pos == 7 ? x.jolly : x.numeri[pos - 1]);
    }},
    {"Function dataestrazione (NumEstr : Integer) : String", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        TEstrazioneScript x;
        // A draw outside the archive gives an empty text, not a run-time error.
        r.ImpostaTesto(Estrazione(c, a[0].i, x) ? x.data.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(""));
        return true;
    }},
    {"Function giornodellestrazione (NumEstr : Integer):integer", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        TEstrazioneScript x;
        // 0 covers both a draw outside the archive and one whose date is invalid.
        return Intero(r, Estrazione(c, a[0].i, x) ? GiornoSettimana(x.data) : 0);
    }},
    {"Function estrazionedelsabato (NumEstr : Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        TEstrazioneScript x;
        // 7 is Saturday in the numbering of GiornoSettimana, where Sunday is 1.
        return Booleano(r, Estrazione(c, a[0].i, x) && GiornoSettimana(x.data) == 7);
    }},
    {"Function estrazionedelmercoledi (NumEstr : Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        TEstrazioneScript x;
        // 4 is Wednesday in the same numbering.
        return Booleano(r, Estrazione(c, a[0].i, x) && GiornoSettimana(x.data) == 4);
    }},
    {"Function numeroestrazione (NumEstr : Integer) : Integer", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        TEstrazioneScript x;
        // Returns the number stored with the draw, which is separate from its position in the
        // archive.
        return Intero(r, Estrazione(c, a[0].i, x) ? x.numeroNellAnno : 0);
    }},
    {"Function estrazioniinmemoria : Integer", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Intero(r, c->NumeroEstrazioni()); }},
    {"Function estrazioneaccettata (NumEstr : Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        const int64_t n = a[0].i;
        // The bounds are tested in 64 bits before the cast, and the context receives the 0-based
        // index.
        return Booleano(r, n >= 1 && n <= c->NumeroEstrazioni() && c->EstrazioneAccettata(static_cast<int>(n - 1)));
    }},
    {"Function estrazionecontiene (NumEstr,Num:integer) : Boolean", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        TEstrazioneScript x;
        // Num is compared as given, whereas Contiene first passes it through Fuori90. The && order
        // matters: x is searched only once it has been filled.
        return Booleano(r, Estrazione(c, a[0].i, x) && Tra(x, I(a, 1)));
    }},
    {"Function estrazionecontieneambo (NumEstr,Num1,Num2:integer) : Boolean", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        TEstrazioneScript x;
        // The two numbers are looked up independently, so their positions and order do not matter.
        return Booleano(r, Estrazione(c, a[0].i, x) && Tra(x, I(a, 1)) && Tra(x, I(a, 2)));
    }},
    {"Function estrazionecontieneambounito (NumEstr,Num1,Num2:integer) : Boolean", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        TEstrazioneScript x;
        return Booleano(r, Estrazione(c, a[0].i, x) && AmboUnito(x, I(a, 1), I(a, 2)));
    }},
    {"Function datatonumestr ( Data : String ) : Integer", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        const QString t = a[0].s.trimmed();
        QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        // The second format accepts days and months without a leading zero, such as 3/7 for 03/07.
        if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
        // Text that is not a date in either format gives position 1, the start of the archive.
        if (!d.isValid()) return Intero(r, 1);
        const int n = c->NumeroEstrazioni();
        for (int i = 0; i < n; ++i) {
            TEstrazioneScript x;
            // Gives the first draw on or after the date, which relies on the archive being in date
            // order. With draws on the 2nd, 5th and 9th of a month, asking for the 4th gives 2.
            if (c->Estrazione(i, x) && x.data >= d) return Intero(r, i + 1);
        }
        // A date later than the last draw gives the last position; an empty archive gives 0.
        return Intero(r, n);
    }},
    {"Function ritardonumero (Numero: integer) : Integer", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        int rit = 0, usc = 0;
        const int n = I(a, 0);
        // The number is checked first, so StatisticaNumero is asked only about 1 to 90. One call
        // fills both rit and usc, and this function returns the first.
        return Intero(r, n >= 1 && n <= 90 && c->StatisticaNumero(n, rit, usc) ? rit : 0);
    }},
    {"Function ritardoambo (Num1,Num2 : integer) : Integer", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        int rit = 0, usc = 0;
        const int n1 = I(a, 0), n2 = I(a, 1);
        // A pair needs two different numbers in 1 to 90; otherwise the context is not asked and
        // the result is 0.
        const bool ok = n1 >= 1 && n1 <= 90 && n2 >= 1 && n2 <= 90 && n1 != n2 && c->StatisticaAmbo(n1, n2, rit, usc);
        return Intero(r, ok ? rit : 0);
    }},
    {"Function uscitenumero (Numero: integer) : Integer", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        int rit = 0, usc = 0;
        const int n = I(a, 0);
        // The same query as ritardonumero, returning the other of its two values.
        return Intero(r, n >= 1 && n <= 90 && c->StatisticaNumero(n, rit, usc) ? usc : 0);
    }},
    {"Function usciteambo (Num1,Num2: integer) : Integer", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        int rit = 0, usc = 0;
        const int n1 = I(a, 0), n2 = I(a, 1);
        const bool ok = n1 >= 1 && n1 <= 90 && n2 >= 1 && n2 <= 90 && n1 != n2 && c->StatisticaAmbo(n1, n2, rit, usc);
        return Intero(r, ok ? usc : 0);
    }},
    {"Function numeroritardato (Pos:integer):integer", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        // 91 elements let the tables be indexed directly by the numbers 1 to 90, as Rango expects.
        int rit[91] = {}, usc[91] = {};
        return Intero(r, c->TabelleMetodi(rit, usc) ? Rango(rit, I(a, 0)) : 0);
    }},
    {"Function numerofrequente (Pos:integer):integer", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        int rit[91] = {}, usc[91] = {};
        // Ranks by usc where numeroritardato ranks by rit; ties again go to the lower number.
        return Intero(r, c->TabelleMetodi(rit, usc) ? Rango(usc, I(a, 0)) : 0);
    }},
    {"Function E1 : Integer", CORRENTE(0)},
    {"Function E2 : Integer", CORRENTE(1)},
    {"Function E3 : integer", CORRENTE(2)},
    {"Function E4 : integer", CORRENTE(3)},
    {"Function E5 : integer", CORRENTE(4)},
    {"Function E6 : integer", CORRENTE(5)},
    {"Function E7 : integer", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Intero(r, Corrente(c).jolly); }},
    {"Function J : integer", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Intero(r, Corrente(c).jolly); }},
    {"Function EstrazioneCorrente : Integer", [](C* c, const V*, V& r, QString& e) {
        CONTESTO;
        // Turns the context's 0-based index into the position that estrazione and the other
        // NumEstr functions take, so estrazione(EstrazioneCorrente, 1) reads the same number as
        // E1. Widening before the addition keeps it from overflowing an int.
        return Intero(r, static_cast<int64_t>(c->IndiceEstrazioneCorrente()) + 1);
    }},
    {"Function Contiene (Num:integer) : Boolean", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        // Num is brought through Fuori90 first, so a script can pass the result of a sum directly.
        return Booleano(r, Tra(Corrente(c), Fuori90(a[0].i)));
    }},
    {"Function ContieneAmbo (Num1,Num2:integer) : Boolean", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        // The draw is read once and both numbers are looked up in that copy.
        const TEstrazioneScript x = Corrente(c);
        return Booleano(r, Tra(x, Fuori90(a[0].i)) && Tra(x, Fuori90(a[1].i)));
    }},
    {"Function ContieneAmboUnito (Num1,Num2:integer) : Boolean", [](C* c, const V* a, V& r, QString& e) {
        CONTESTO;
        return Booleano(r, AmboUnito(Corrente(c), Fuori90(a[0].i), Fuori90(a[1].i)));
    }},
    {"Function ContieneGemelli (Quanti:Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Booleano(r, Gemelli(c, false, I(a, 0)) > 0); }},
    {"Function ContieneGemelliUniti (Quanti:Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Booleano(r, Gemelli(c, true, I(a, 0)) > 0); }},
    {"Function ContieneVertibili : Boolean", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Booleano(r, Vertibili(c, false, 2) > 0); }},
    {"Function ContieneVertibiliUniti : Boolean", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Booleano(r, Vertibili(c, true, 2) > 0); }},
    {"Function ContieneSomma (Sm:Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Booleano(r, Somma(c, false, I(a, 0), 2) > 0); }},
    {"Function ContieneSommaUnita (Sm:Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Booleano(r, Somma(c, true, I(a, 0), 2) > 0); }},
    {"Function ContieneDistanza (Dist:Integer ) : Boolean", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Booleano(r, Distanza(c, false, I(a, 0), 2) > 0); }},
    {"Function ContieneDistanzaUnita (Dist:Integer ) : Boolean", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Booleano(r, Distanza(c, true, I(a, 0), 2) > 0); }},
    {"Function ContieneCadenza (Cad,Quanti:Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Booleano(r, ConCadenza(c, false, I(a, 0), I(a, 1)) > 0); }},
    {"Function ContieneCadenzaUnita (Cad,Quanti:Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Booleano(r, ConCadenza(c, true, I(a, 0), I(a, 1)) > 0); }},
    {"Function ContieneDecinaCabalistica (Dec,Quanti:Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Booleano(r, ConDecinaCab(c, false, I(a, 0), I(a, 1)) > 0); }},
    {"Function ContieneDecinaCabalisticaUnita (Dec,Quanti:Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Booleano(r, ConDecinaCab(c, true, I(a, 0), I(a, 1)) > 0); }},
    {"Function ContieneDecina(Dec,Quanti:Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Booleano(r, ConDecina(c, false, I(a, 0), I(a, 1)) > 0); }},
    {"Function ContieneDecinaUnita(Dec,Quanti:Integer) : Boolean", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Booleano(r, ConDecina(c, true, I(a, 0), I(a, 1)) > 0); }},
    {"Function ContieneAmboStessaDecina : Boolean", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Booleano(r, AmboDecina(c, false, 2) > 0); }},
    {"Function ContieneAmboUnitoStessaDecina : Boolean", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Booleano(r, AmboDecina(c, true, 2) > 0); }},
    {"Function ContieneTernoStessaDecina : Boolean", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Booleano(r, TernoDecina(c, false, 3) > 0); }},
    {"Function ContieneTernoUnitoStessaDecina : Boolean", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Booleano(r, TernoDecina(c, true, 3) > 0); }},
    {"Function ContieneAmboStessaCadenza : Boolean", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Booleano(r, AmboCadenza(c, false, 2) > 0); }},
    {"Function ContieneAmboUnitoStessaCadenza : Boolean", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Booleano(r, AmboCadenza(c, true, 2) > 0); }},
    {"Function ContieneTernoStessaCadenza : Boolean", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Booleano(r, TernoCadenza(c, false, 3) > 0); }},
    {"Function ContieneTernoUnitoStessaCadenza : Boolean", [](C* c, const V*, V& r, QString& e) { CONTESTO; return Booleano(r, TernoCadenza(c, true, 3) > 0); }},
    {"Function AmboStessaDecina (Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, AmboDecina(c, false, I(a, 0))); }},
    {"Function AmboUnitoStessaDecina (Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, AmboDecina(c, true, I(a, 0))); }},
    {"Function TernoStessaDecina (Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, TernoDecina(c, false, I(a, 0))); }},
    {"Function TernoUnitoStessaDecina (Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, TernoDecina(c, true, I(a, 0))); }},
    {"Function AmboStessaCadenza (Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, AmboCadenza(c, false, I(a, 0))); }},
    {"Function AmboUnitoStessaCadenza (Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, AmboCadenza(c, true, I(a, 0))); }},
    {"Function TernoStessaCadenza (Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, TernoCadenza(c, false, I(a, 0))); }},
    {"Function TernoUnitoStessaCadenza (Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, TernoCadenza(c, true, I(a, 0))); }},
    {"Function NumeriGemelli (Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, Gemelli(c, false, I(a, 0))); }},
    {"Function NumeriUnitiGemelli (Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, Gemelli(c, true, I(a, 0))); }},
    {"Function NumeriVertibili (Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, Vertibili(c, false, I(a, 0))); }},
    {"Function NumeriUnitiVertibili (Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, Vertibili(c, true, I(a, 0))); }},
    {"Function NumeriSomma (Sm,Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, Somma(c, false, I(a, 0), I(a, 1))); }},
    {"Function NumeriUnitiSomma (Sm,Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, Somma(c, true, I(a, 0), I(a, 1))); }},
    {"Function NumeriDistanza (Distanza,Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, Distanza(c, false, I(a, 0), I(a, 1))); }},
    {"Function NumeriUnitiDistanza (Distanza,Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, Distanza(c, true, I(a, 0), I(a, 1))); }},
    {"Function NumeriCadenza (Cad,Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, ConCadenza(c, false, I(a, 0), I(a, 1))); }},
    {"Function NumeriUnitiCadenza (Cad,Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, ConCadenza(c, true, I(a, 0), I(a, 1))); }},
    {"Function NumeriDecina (Dec,Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, ConDecina(c, false, I(a, 0), I(a, 1))); }},
    {"Function NumeriUnitiDecina (Dec,Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, ConDecina(c, true, I(a, 0), I(a, 1))); }},
    {"Function NumeriDecinaCabalistica (Dec,Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, ConDecinaCab(c, false, I(a, 0), I(a, 1))); }},
    {"Function NumeriUnitiDecinaCabalistica (Dec,Quale:Integer) : Integer", [](C* c, const V* a, V& r, QString& e) { CONTESTO; return Intero(r, ConDecinaCab(c, true, I(a, 0), I(a, 1))); }},
    {"Function X1 (Min,Max:Integer) : Integer", [](C* c, const V* a, V& r, QString&) { return Intero(r, Parametro(c, 1, a)); }},
    {"Function X2 (Min,Max:Integer) : Integer", [](C* c, const V* a, V& r, QString&) { return Intero(r, Parametro(c, 2, a)); }},
    {"Function Gemello (Num:Integer) : Boolean", [](C*, const V* a, V& r, QString&) { return Booleano(r, Gemello(a[0].i)); }},
    {"Function Diametrale (Num:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, Diametrale(a[0].i)); }},
    {"Function DiametraleInDecina(Num:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, DiametraleInDecina(a[0].i)); }},
    {"Function Vertibile (Num:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, Vertibile(a[0].i)); }},
    {"Function Vertibile2 (Num:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, Vertibile2(a[0].i)); }},
    {"Function Cadenza (Num:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, Cadenza(a[0].i)); }},
    {"Function Figura (Num:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, Figura(a[0].i)); }},
    {"Function DecinaCabalistica (Num:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, DecinaCabalistica(a[0].i)); }},
    {"Function DecinaNaturale (Num:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, DecinaNaturale(a[0].i)); }},
    {"Function Fuori90 (Num:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, Fuori90(a[0].i)); }},
    {"Function Ordina2 (Num1,Num2,Quale:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, Ordina(a, 2, I(a, 2))); }},
    {"Function Ordina3 (Num1,Num2,Num3,Quale:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, Ordina(a, 3, I(a, 3))); }},
    {"Function Ordina4 (Num1,Num2,Num3,Num4,Quale:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, Ordina(a, 4, I(a, 4))); }},
    {"Function Ordina5 (Num1,Num2,Num3,Num4,Num5,Quale:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, Ordina(a, 5, I(a, 5))); }},
    {"Function Ordina6 (Num1,Num2,Num3,Num4,Num5,Num6,Quale:Integer) : Integer", [](C*, const V* a, V& r, QString&) { return Intero(r, Ordina(a, 6, I(a, 6))); }},
};

#undef CORRENTE
#undef CONTESTO

// A table row with its declaration already parsed, so that CallMethod can compare names and
// parameter types without reading the text again.
struct TVoceAnalizzata {
    TDichiarazioneHost dichiarazione;
    TScriptController::TGestore gestore;
};

// Parses the table on the first call and keeps the result for the life of the process; the
// initialisation of a local static is thread-safe in C++. That first call must come after Tabella
// has been constructed, so not from a static initialiser that may run earlier.
const std::vector<TVoceAnalizzata>& Analizzate() {
    static const std::vector<TVoceAnalizzata> voci = [] {
        std::vector<TVoceAnalizzata> v;
        for (const auto& f : Tabella) {
            TVoceAnalizzata x;
            QString err;
            // A row that does not parse is skipped, and CallMethod then treats its name as
            // unknown.
            if (AnalizzaDichiarazioneHost(QString::fromLatin1(f.dichiarazione), x.dichiarazione, err)) {
                x.gestore = f.gestore;
                v.push_back(std::move(x));
            }
        }
        return v;
    }();
    return voci;
}

}  // namespace

TScriptController* const ScriptController = &Controllore;

const std::vector<TScriptController::TFunzione>& TScriptController::Funzioni() { return Tabella; }

// Must run before the script is compiled, and again after TScript::Clear, which drops the
// registrations. The handlers keep raw pointers to this controller and to contesto, so both must
// outlive every call made through the script or its instances.
void TScriptController::AddInterfaceMethods(TScript& fs, TContestoScript* contesto) const {
    static const char* const giorni[] = {"Domenica", "Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato"};
    // g + 1 gives Domenica 1 and Sabato 7, the same numbering that giornodellestrazione returns,
    // so scripts can compare the two.
    for (int g = 0; g < 7; ++g)
        fs.AggiungiCostante(QString::fromLatin1(giorni[g]), QStringLiteral("Byte"), TValoreScript::DaIntero(g + 1));
    for (const auto& f : Tabella) {
        // Copied so that the lambda holds its own handler and no reference to the loop variable.
        const TGestore gestore = f.gestore;
        const TScriptController* self = this;
        fs.AggiungiFunzione(QString::fromLatin1(f.dichiarazione),
                            [self, gestore, contesto](const TValoreScript* a, int, TValoreScript& r, QString& e) {
                                // The choice is made at each call, not at registration: with a
                                // null contesto the script follows whatever contesto_ the
                                // controller has at that moment.
                                return gestore(contesto ? contesto : self->contesto_, a, r, e);
                            });
    }
}

// Runs a function by name without any script, against contesto_ only. A wrong argument count or a
// parameter that is not an integer returns false with errore set; an unknown name is not an error
// and yields 0.
bool TScriptController::CallMethod(const QString& nome, const TValoreScript* params, int numero,
                                   TValoreScript& risultato, QString& errore) const {
    for (const auto& v : Analizzate()) {
        if (v.dichiarazione.nome.compare(nome, Qt::CaseInsensitive) != 0) continue;
        const int n = static_cast<int>(v.dichiarazione.parametri.size());
        // Checked before the arguments are copied, because the handler indexes them by the
        // declared count.
        if (numero != n) {
            errore = QStringLiteral("Numero di parametri errato per '%1'").arg(v.dichiarazione.nome);
            return false;
        }
        // The conversions below work on a copy, so the caller's values stay as they were.
        std::vector<TValoreScript> args(params, params + numero);
        for (int k = 0; k < n; ++k) {
            if (v.dichiarazione.parametri[k] == TTipoDato::Testo) {
                // A text parameter accepts a value of another type by taking its text form.
                args[k].ImpostaTesto(args[k].InTesto());
                continue;
            }
            int64_t x;
            // Every parameter not declared as text is taken as an integer here. The 32-bit limit
            // is what lets the handlers narrow their arguments to int without changing them.
            if (!args[k].InIntero(x) || x < INT32_MIN || x > INT32_MAX) {
                errore = QStringLiteral("Parametro %1 di '%2': serve un intero").arg(k + 1).arg(v.dichiarazione.nome);
                return false;
            }
            args[k].ImpostaIntero(x);
        }
        return v.gestore(contesto_, args.data(), risultato, errore);
    }
    // A caller cannot tell this from a known function that returned 0, so a misspelt name passes
    // unnoticed.
    risultato.ImpostaIntero(0);
    return true;
}
