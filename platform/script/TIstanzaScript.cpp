/*
 * Runs a compiled script by walking its tree. Esegui sets up the globals and runs the module body
 * once; Chiama runs one function, after Esegui if that has not succeeded yet. Both create a
 * short-lived TEsecutore, where Istruzione executes statements, Valuta writes a value into a place
 * given by its caller and Riferimento finds the target of an assignment. Frames and argument lists
 * live on a block stack kept in the instance, taken with Alloca and given back with Rilascia in
 * reverse order. Errors travel as exceptions to the two entry points, which fill errore and reset
 * the stack.
 */
#include "platform/script/TIstanzaScript.h"

#include "platform/script/LibreriaScript.h"

#include <cmath>
#include <exception>
#include <new>

namespace {

// Carries a run-time error and its source position from any depth of the tree walk to Esegui or
// Chiama.
struct TFallitoEsecuzione {
    int riga, colonna;
    QString messaggio;
};

// How a statement ended. Anything but Normale makes Lista stop and pass it up, until a loop takes
// Interrompi or Continua, a Caso with fall-through takes Interrompi, or Esci reaches the end of
// the function.
enum class TFlusso : uint8_t { Normale, Interrompi, Continua, Esci };

constexpr int64_t MaxElementiArray = 1'000'000;
constexpr qsizetype MaxTesto = 16 * 1024 * 1024;   // characters of one text value
// 2 << 20 is 2,097,152 bytes. The depth count alone is not enough, because one script call can use
// much or little native stack depending on how deeply its expressions nest.
constexpr ptrdiff_t MaxStackNativo = 2 << 20;   // bytes of native stack one call may use
constexpr int PassiPerControllo = 1024;

// Signed overflow is undefined in C++, so the sums are done unsigned, where they wrap: INT64_MAX +
// 1 becomes INT64_MIN. Script integers therefore wrap silently and do not turn into reals.
int64_t Somma64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
int64_t Diff64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
int64_t Prod64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }

// The types that Numeri reads as integers without looking at their content. A text such as '3'
// does not count, even though it can be converted.
bool Interolike(const TValoreScript& v) {
    return v.tipo == TValoreScript::Intero || v.tipo == TValoreScript::Booleano || v.tipo == TValoreScript::Vuoto;
}

}  // namespace

// The state of one run. Its step count and call depth start from zero with each Esegui or Chiama,
// while the globals and the block stack belong to the instance and outlive it.
class TEsecutore {
public:
    explicit TEsecutore(TIstanzaScript& i) : is(i), prog(*i.programma) {
        limite = is.limitePassi;
        contatore = PassiPerControllo;
        base = static_cast<const char*>(__builtin_frame_address(0));
    }

    TIstanzaScript& is;
    const TProgrammaScript& prog;
    TValoreScript* frame = nullptr;
    int profondita = 0;
    int64_t limite = 0, consumati = 0;
    int contatore = 0;
    const char* base = nullptr;

    // A position in the block stack, saved by Alloca so that Rilascia can return to it, also
    // across a block boundary.
    struct Marca { size_t blocco, usati; };

    [[noreturn]] static void Fallisci(int riga, int colonna, const QString& msg) {
        throw TFallitoEsecuzione{riga, colonna, msg};
    }
    [[noreturn]] static void Fallisci(const TEspr& e, const QString& msg) { Fallisci(e.riga, e.colonna, msg); }

    // Gives n adjacent slots. When the current block cannot hold them it moves to the next one and
    // leaves the rest unused: with 5 slots free and 10 wanted, the 5 stay idle until Rilascia goes
    // back. Blocks already in use are not moved or resized, so pointers to live frames stay valid
    // when blocchi grows. The slots may still hold values from an earlier use, and the caller must
    // overwrite them before reading.
    TValoreScript* Alloca(size_t n, Marca& m) {
        m = {is.blocco, is.usati};
        if (is.blocchi.empty() || is.usati + n > is.dimensioniBlocchi[is.blocco]) {
            const size_t b = is.blocchi.empty() ? 0 : is.blocco + 1;
            const size_t dim = std::max(TIstanzaScript::DimBlocco, n);
            if (b == is.blocchi.size()) {
                is.blocchi.push_back(std::make_unique<TValoreScript[]>(dim));
                is.dimensioniBlocchi.push_back(dim);
            } else if (is.dimensioniBlocchi[b] < n) {
                is.blocchi[b] = std::make_unique<TValoreScript[]>(dim);
                is.dimensioniBlocchi[b] = dim;
            }
            is.blocco = b;
            is.usati = 0;
        }
        TValoreScript* p = &is.blocchi[is.blocco][is.usati];
        is.usati += n;
        return p;
    }
    void Rilascia(const Marca& m) { is.blocco = m.blocco; is.usati = m.usati; }

    // Called for each loop round, script call and host call, so that endless loops and recursion
    // get here. Cancellation and the limit are looked at once in 1024 steps to keep the common
    // path cheap, which makes the limit coarse: with limite at 3000 the run stops at step 3072. A
    // limite of 0 or less means no limit.
    void Passo(int riga, int colonna) {
        if (--contatore > 0) return;
        contatore = PassiPerControllo;
        consumati += PassiPerControllo;
        if (is.annullamento && is.annullamento->load(std::memory_order_relaxed))
            Fallisci(riga, colonna, QStringLiteral("Esecuzione interrotta"));
        if (limite > 0 && consumati >= limite)
            Fallisci(riga, colonna, QStringLiteral("Tempo di esecuzione esaurito: lo script non termina?"));
    }

    // The difference base - qui counts the bytes used since the executor was built, on a stack
    // that grows downwards. On failure profondita is not taken back; the exception ends the whole
    // run and the executor with it.
    void Entra(const TEspr& e) {
        const char* qui = static_cast<const char*>(__builtin_frame_address(0));
        if (++profondita > is.profonditaMassima || base - qui > MaxStackNativo)
            Fallisci(e, QStringLiteral("Troppe chiamate annidate (ricorsione infinita?)"));
        Passo(e.riga, e.colonna);
    }

    // ---- frames and variables

    void CreaArray(const TVariabileDecl& v, TValoreScript& dest, const TValoreScript& elemento) {
        auto arr = std::make_shared<TArrayScript>();
        int64_t totale = 1;
        if (v.dimensioni.empty()) {
            // An open array starts with one dimension, lower bound 0 and no elements.
            arr->dimensioni.push_back({0, 0});
            totale = 0;
        }
        for (const auto& d : v.dimensioni) {
            TValoreScript lo, hi;
            Valuta(*d.first, lo);
            Valuta(*d.second, hi);
            int64_t l, h;
            if (!lo.InIntero(l) || !hi.InIntero(h)) Fallisci(*d.first, QStringLiteral("Limiti dell'array non interi"));
            const int64_t n = h - l + 1;
            // An upper limit one below the lower gives n = 0, an empty dimension, which is
            // allowed; anything lower is refused. The product is checked at each dimension, before
            // it can grow far enough to overflow.
            if (n < 0 || n > MaxElementiArray || (totale *= std::max<int64_t>(n, 1)) > MaxElementiArray)
                Fallisci(*d.first, QStringLiteral("Dimensioni dell'array non valide per '%1'").arg(v.nome));
            if (n == 0) totale = 0;
            arr->dimensioni.push_back({l, n});
        }
        arr->elementi.assign(static_cast<size_t>(totale), elemento);
        dest.Libera();
        dest.tipo = TValoreScript::Array;
        dest.a = std::move(arr);
    }

    // Goes through the list in order, so an initial value can read variables set earlier in it.
    // Expressions are evaluated against the current frame, which must therefore already be the new
    // one when locals are initialised.
    void Inizializza(const std::vector<TInizioSlot>& inizio, TValoreScript* slot) {
        for (const TInizioSlot& in : inizio) {
            TValoreScript& d = slot[in.slot];
            if (!in.decl) { d.Imposta(in.valore); continue; }
            const TVariabileDecl& v = *in.decl;
            if (!v.dimensioni.empty() || v.arrayAperto) CreaArray(v, d, in.valore);
            else if (v.iniziale) Valuta(*v.iniziale, d);
            else d.Imposta(in.valore);
        }
    }

    // Parameter slots are skipped because the arguments are already in them. The others are
    // emptied first, since Alloca may hand out slots with leftovers from a finished call.
    void InizializzaFrame(const TFunzioneCompilata& f, TValoreScript* nuovo) {
        for (int s = f.numeroParametri; s < f.numeroSlot; ++s) nuovo[s].ImpostaVuoto();
        Inizializza(f.inizio, nuovo);
    }

    // Anything that is not Locale is taken as a global, so callers must pass one of the two
    // variable nodes.
    TValoreScript& Variabile(const TEspr& e) {
        return e.tipo == TTipoEspr::Locale ? frame[e.slot] : is.globali[e.slot];
    }

    // ---- arrays

    size_t Posizione(const TArrayScript& arr, const TEspr& e, bool perScrittura, bool& cresci) {
        const size_t nind = e.figli.size() - 1;
        cresci = false;
        if (nind != arr.dimensioni.size())
            Fallisci(e, QStringLiteral("Numero di indici errato: %1 invece di %2").arg(nind).arg(arr.dimensioni.size()));
        size_t pos = 0;
        for (size_t k = 0; k < nind; ++k) {
            TValoreScript iv;
            Valuta(*e.figli[k + 1], iv);
            int64_t v;
            if (!iv.InIntero(v)) Fallisci(*e.figli[k + 1], QStringLiteral("Indice non intero"));
            const auto [lo, n] = arr.dimensioni[k];
            if (v < lo || v - lo >= n) {
                // JScript arrays grow when written past their end.
                if (perScrittura && prog.sintassi == TSintassiScript::JScript && nind == 1 && v >= lo &&
                    v - lo < MaxElementiArray) {
                    cresci = true;
                    return static_cast<size_t>(v - lo);
                }
                Fallisci(*e.figli[k + 1], QStringLiteral("Indice fuori dai limiti: %1").arg(v));
            }
            pos = pos * static_cast<size_t>(n) + static_cast<size_t>(v - lo);
        }
        return pos;
    }

    void Indice(const TEspr& e, TValoreScript& out) {
        const TEspr& b = *e.figli[0];
        // A variable is read in place, which avoids copying its value just to pick one element;
        // any other expression needs a temporary to hold its result.
        TValoreScript copia;
        const TValoreScript* base;
        if (b.tipo == TTipoEspr::Locale || b.tipo == TTipoEspr::Globale) {
            base = &Variabile(b);
        } else {
            Valuta(b, copia);
            base = &copia;
        }
        if (base->tipo == TValoreScript::Array) {
            const std::shared_ptr<TArrayScript> arr = base->a;   // kept alive while the indexes run
            bool cresci;
            const size_t pos = Posizione(*arr, e, false, cresci);
            out.Imposta(arr->elementi[pos]);
            return;
        }
        if (base->tipo == TValoreScript::Testo && e.figli.size() == 2) {
            // The text is copied because evaluating the index can run script code that assigns to
            // the same variable.
            const QString s = base->s;
            TValoreScript iv;
            Valuta(*e.figli[1], iv);
            int64_t v;
            if (!iv.InIntero(v)) Fallisci(*e.figli[1], QStringLiteral("Indice non intero"));
            // Characters count from 0 in JScript and from 1 in the other syntaxes: index 1 of
            // 'abc' is 'b' in the first and 'a' in the others.
            const int64_t p = prog.sintassi == TSintassiScript::JScript ? v : v - 1;
            if (p < 0 || p >= s.size()) Fallisci(*e.figli[1], QStringLiteral("Indice fuori dai limiti: %1").arg(v));
            out.ImpostaTesto(QString(s[p]));
            return;
        }
        Fallisci(e, QStringLiteral("'%1' non è un array").arg(b.nome.isEmpty() ? QStringLiteral("espressione") : b.nome));
    }

    // Finds the storage an assignment writes to. For nested indexes it first resolves the inner
    // element and then indexes into that, so a[1][2] changes the array held in a[1] and not a copy
    // of it.
    TValoreScript& Riferimento(const TEspr& e) {
        if (e.tipo == TTipoEspr::Locale || e.tipo == TTipoEspr::Globale) return Variabile(e);
        // IndiceArray
        TValoreScript& base = Riferimento(*e.figli[0]);
        if (base.tipo == TValoreScript::Testo) Fallisci(e, QStringLiteral("Non si può assegnare a un carattere"));
        if (base.tipo != TValoreScript::Array) Fallisci(e, QStringLiteral("'%1' non è un array").arg(e.figli[0]->nome));
        TArrayScript& arr = *base.a;
        bool cresci;
        const size_t pos = Posizione(arr, e, true, cresci);
        if (cresci) {
            // Writing at offset 5 of a 3-element array makes it 6 long, with default values at
            // offsets 3 and 4. The stored length has to follow, because Posizione checks against
            // it and not against the vector.
            arr.elementi.resize(pos + 1);
            arr.dimensioni[0].second = static_cast<int64_t>(pos + 1);
        }
        return arr.elementi[pos];
    }

    // ---- operators

    bool Numeri(const TPosOp& p, const TValoreScript& a, const TValoreScript& b, int64_t& x, int64_t& y, double& rx,
                double& ry) {
        auto leggi = [&](const TValoreScript& v, int64_t& i, double& r) -> bool {   // true: integer
            switch (v.tipo) {
            case TValoreScript::Intero: i = v.i; r = static_cast<double>(v.i); return true;
            case TValoreScript::Booleano: i = v.b ? 1 : 0; r = static_cast<double>(i); return true;
            case TValoreScript::Vuoto: i = 0; r = 0; return true;
            case TValoreScript::Reale: r = v.r; return false;
            case TValoreScript::Testo: {
                TValoreScript n;
                if (!NumeroDaTesto(v.s, n))
                    Fallisci(p.riga, p.colonna, QStringLiteral("Il testo '%1' non è un numero").arg(v.s.left(40)));
                if (n.tipo == TValoreScript::Intero) { i = n.i; r = static_cast<double>(n.i); return true; }
                r = n.r;
                return false;
            }
            case TValoreScript::Array: break;
            }
            Fallisci(p.riga, p.colonna, QStringLiteral("Operazione non valida su un array"));
        };
        const bool ia = leggi(a, x, rx);
        const bool ib = leggi(b, y, ry);
        return ia && ib;
    }

    int64_t InteroOperando(const TPosOp& p, const TValoreScript& v) {
        int64_t i;
        if (v.tipo == TValoreScript::Intero) return v.i;
        if (!v.InIntero(i)) Fallisci(p.riga, p.colonna, QStringLiteral("Serve un numero intero"));
        return i;
    }

    // <0, 0, >0; 2 when the two cannot be ordered (NaN).
    int Confronta(const TPosOp& p, const TValoreScript& a, const TValoreScript& b) {
        if (a.tipo == TValoreScript::Intero && b.tipo == TValoreScript::Intero) return a.i < b.i ? -1 : a.i > b.i;
        const bool ta = a.tipo == TValoreScript::Testo, tb = b.tipo == TValoreScript::Testo;
        if (ta || tb) {
            TValoreScript n;
            const bool numeri = (ta && !tb && b.tipo != TValoreScript::Vuoto && NumeroDaTesto(a.s, n)) ||
                                (tb && !ta && a.tipo != TValoreScript::Vuoto && NumeroDaTesto(b.s, n));
            if (!numeri) {
                const int c = a.InTesto().compare(b.InTesto());
                return c < 0 ? -1 : c > 0;
            }
        }
        if (a.tipo == TValoreScript::Array || b.tipo == TValoreScript::Array) {
            // Arrays are equal only when both values share the same array object; contents are not
            // compared.
            if (a.tipo == b.tipo && a.a == b.a) return 0;
            Fallisci(p.riga, p.colonna, QStringLiteral("Confronto non valido con un array"));
        }
        int64_t x, y;
        double rx, ry;
        if (Numeri(p, a, b, x, y, rx, ry)) return x < y ? -1 : x > y;
        if (std::isnan(rx) || std::isnan(ry)) return 2;
        return rx < ry ? -1 : rx > ry;
    }

    // Puts integers and reals in one family, so that the identity operators treat 1 and 1.0 as
    // identical.
    static int Famiglia(const TValoreScript& v) {
        switch (v.tipo) {
        case TValoreScript::Intero:
        case TValoreScript::Reale: return 0;
        default: return v.tipo;
        }
    }

    void Concatena(const TPosOp& p, TValoreScript& a, const TValoreScript& b) {
        const QString x = a.InTesto(), y = b.InTesto();
        if (x.size() + y.size() > MaxTesto) Fallisci(p.riga, p.colonna, QStringLiteral("Testo troppo lungo"));
        a.ImpostaTesto(x + y);
    }

    // Computes a op b and leaves the result in a; b is not changed. Somma joins texts as soon as
    // one operand is a text, while the other arithmetic operators read numbers out of texts, so
    // '5' - 2 gives 3.
    void Binario(const TPosOp& p, TValoreScript& a, const TValoreScript& b) {
        int64_t x, y;
        double rx, ry;
        switch (p.op) {
        case TOpScript::Somma:
            if (a.tipo == TValoreScript::Intero && b.tipo == TValoreScript::Intero) { a.i = Somma64(a.i, b.i); return; }
            if (a.tipo == TValoreScript::Testo || b.tipo == TValoreScript::Testo) {
                Concatena(p, a, b);
                return;
            }
            if (Numeri(p, a, b, x, y, rx, ry)) a.ImpostaIntero(Somma64(x, y));
            else a.ImpostaReale(rx + ry);
            return;
        case TOpScript::Sottrai:
            if (Numeri(p, a, b, x, y, rx, ry)) a.ImpostaIntero(Diff64(x, y));
            else a.ImpostaReale(rx - ry);
            return;
        case TOpScript::Moltiplica:
            if (Numeri(p, a, b, x, y, rx, ry)) a.ImpostaIntero(Prod64(x, y));
            else a.ImpostaReale(rx * ry);
            return;
        case TOpScript::Dividi:
            // The result is a real even for integer operands, 6 / 3 included. The boolean returned
            // by Numeri can be ignored because rx and ry are filled in either case.
            Numeri(p, a, b, x, y, rx, ry);
            if (ry == 0) Fallisci(p.riga, p.colonna, QStringLiteral("Divisione per zero"));
            a.ImpostaReale(rx / ry);
            return;
        case TOpScript::DivIntera:
        case TOpScript::Modulo: {
            const bool interi = Numeri(p, a, b, x, y, rx, ry);
            // JScript keeps the fraction of a real remainder: 5.5 % 2 gives 1.5.
            if (!interi && p.op == TOpScript::Modulo && prog.sintassi == TSintassiScript::JScript) {
                if (ry == 0) Fallisci(p.riga, p.colonna, QStringLiteral("Divisione per zero"));
                a.ImpostaReale(std::fmod(rx, ry));
                return;
            }
            if (!interi) {   // the integer operators round their operands first
                if (!ArrotondaScript(rx, x) || !ArrotondaScript(ry, y))
                    Fallisci(p.riga, p.colonna, QStringLiteral("Valore fuori dai limiti"));
            }
            if (y == 0) Fallisci(p.riga, p.colonna, QStringLiteral("Divisione per zero"));
            // INT64_MIN / -1 does not fit in 64 bits and is undefined in C++, remainder included.
            // Negating with wrap-around gives the same quotient for the other values, and the
            // remainder by -1 is 0.
            if (y == -1) { a.ImpostaIntero(p.op == TOpScript::Modulo ? 0 : Diff64(0, x)); return; }
            a.ImpostaIntero(p.op == TOpScript::Modulo ? x % y : x / y);
            return;
        }
        case TOpScript::Potenza:
            Numeri(p, a, b, x, y, rx, ry);
            a.ImpostaReale(std::pow(rx, ry));
            return;
        case TOpScript::Concatena:
            Concatena(p, a, b);
            return;
        // The comparisons test for exact results and not for signs, because 2 means unordered and
        // is also above zero. With a NaN operand Uguale and the four ordering operators give false
        // and Diverso gives true.
        case TOpScript::Uguale: a.ImpostaBooleano(Confronta(p, a, b) == 0); return;
        case TOpScript::Diverso: a.ImpostaBooleano(Confronta(p, a, b) != 0); return;
        case TOpScript::Minore: a.ImpostaBooleano(Confronta(p, a, b) == -1); return;
        case TOpScript::Maggiore: a.ImpostaBooleano(Confronta(p, a, b) == 1); return;
        case TOpScript::MinoreUguale: { const int c = Confronta(p, a, b); a.ImpostaBooleano(c == -1 || c == 0); return; }
        case TOpScript::MaggioreUguale: { const int c = Confronta(p, a, b); a.ImpostaBooleano(c == 1 || c == 0); return; }
        case TOpScript::Identico:
        case TOpScript::NonIdentico: {
            const bool uguali = Famiglia(a) == Famiglia(b) && Confronta(p, a, b) == 0;
            a.ImpostaBooleano(p.op == TOpScript::Identico ? uguali : !uguali);
            return;
        }
        case TOpScript::And:
        case TOpScript::Or:
        case TOpScript::Xor:
            // Two booleans give a boolean. Any other pair falls through to the bitwise operators
            // and gives an integer, so 6 and 3 is 2.
            if (a.tipo == TValoreScript::Booleano && b.tipo == TValoreScript::Booleano) {
                a.b = p.op == TOpScript::And ? (a.b && b.b) : p.op == TOpScript::Or ? (a.b || b.b) : (a.b != b.b);
                return;
            }
            [[fallthrough]];
        case TOpScript::BitAnd:
        case TOpScript::BitOr:
        case TOpScript::BitXor: {
            x = InteroOperando(p, a);
            y = InteroOperando(p, b);
            const bool e = p.op == TOpScript::And || p.op == TOpScript::BitAnd;
            const bool o = p.op == TOpScript::Or || p.op == TOpScript::BitOr;
            a.ImpostaIntero(e ? (x & y) : o ? (x | y) : (x ^ y));
            return;
        }
        case TOpScript::Shl:
        case TOpScript::Shr:
            x = InteroOperando(p, a);
            // Only the low six bits of the count are used, since C++ leaves shifts of 64 or more
            // undefined: a shift by 64 moves nothing. Shr goes through the unsigned type and fills
            // with zeros, so -1 shifted right by 1 gives INT64_MAX.
            y = InteroOperando(p, b) & 63;
            a.ImpostaIntero(p.op == TOpScript::Shl ? static_cast<int64_t>(static_cast<uint64_t>(x) << y)
                                                   : static_cast<int64_t>(static_cast<uint64_t>(x) >> y));
            return;
        default:
            Fallisci(p.riga, p.colonna, QStringLiteral("Operatore non valido"));
        }
    }

    // Applies the operators from left to right and keeps the running result in out. A false
    // boolean before And, or a true one before Or, skips the right operand with its side effects;
    // an integer on the left does not, because the operation may be bitwise. AndCorto and OrCorto
    // yield the operand that decided, not a boolean: 3 && 7 gives 7, and 0 && 7 gives 0.
    void Catena(const TEspr& e, TValoreScript& out) {
        Valuta(*e.figli[0], out);
        TValoreScript b;
        const size_t n = e.ops.size();
        for (size_t i = 0; i < n; ++i) {
            const TPosOp& p = e.ops[i];
            switch (p.op) {
            case TOpScript::And:
                if (out.tipo == TValoreScript::Booleano && !out.b) continue;
                break;
            case TOpScript::Or:
                if (out.tipo == TValoreScript::Booleano && out.b) continue;
                break;
            case TOpScript::AndCorto:
                if (out.Vero()) Valuta(*e.figli[i + 1], out);
                continue;
            case TOpScript::OrCorto:
                if (!out.Vero()) Valuta(*e.figli[i + 1], out);
                continue;
            default:
                break;
            }
            Valuta(*e.figli[i + 1], b);
            Binario(p, out, b);
        }
    }

    // Changes in place the operand that Valuta has already put in v.
    void Unario(const TEspr& e, TValoreScript& v) {
        const TPosOp p{e.op, e.riga, e.colonna};
        switch (e.op) {
        case TOpScript::Negativo:
            if (v.tipo == TValoreScript::Intero) { v.i = Diff64(0, v.i); return; }
            if (v.tipo == TValoreScript::Reale) { v.r = -v.r; return; }
            {
                int64_t x, y;
                double rx, ry;
                // Numeri needs two operands; this one only fills the second place, and the result
                // tells whether v itself was read as an integer.
                const TValoreScript zero;
                if (Numeri(p, v, zero, x, y, rx, ry)) v.ImpostaIntero(Diff64(0, x));
                else v.ImpostaReale(-rx);
            }
            return;
        case TOpScript::Positivo: {
            int64_t x, y;
            double rx, ry;
            const TValoreScript zero;
            if (Numeri(p, v, zero, x, y, rx, ry)) v.ImpostaIntero(x);
            else v.ImpostaReale(rx);
            return;
        }
        case TOpScript::Not:
            // Not flips a boolean but inverts the bits of anything else, so not 5 is -6. NotLogico
            // instead gives a boolean for every operand.
            if (v.tipo == TValoreScript::Booleano) { v.b = !v.b; return; }
            v.ImpostaIntero(~InteroOperando(p, v));
            return;
        case TOpScript::NotLogico: v.ImpostaBooleano(!v.Vero()); return;
        case TOpScript::BitNot: v.ImpostaIntero(~InteroOperando(p, v)); return;
        default: Fallisci(e, QStringLiteral("Operatore non valido"));
        }
    }

    // ---- calls

    void ChiamaScript(const TEspr& e, TValoreScript& out) {
        const TFunzioneCompilata& f = prog.funzioni[e.slot];
        Entra(e);
        Marca m;
        TValoreScript* nuovo = Alloca(static_cast<size_t>(f.numeroSlot), m);
        for (size_t i = 0; i < e.figli.size(); ++i) Valuta(*e.figli[i], nuovo[i]);
        TValoreScript* prima = frame;
        const int risultatoPrima = fRisultato;
        frame = nuovo;
        fRisultato = f.slotRisultato;
        InizializzaFrame(f, nuovo);
        Lista(f.decl->corpo);
        frame = prima;
        fRisultato = risultatoPrima;
        if (f.conRiferimenti)   // copy-out of the "var" / ByRef parameters
            for (size_t i = 0; i < e.figli.size(); ++i)
                if (e.figli[i]->riscrivi) Riferimento(*e.figli[i]) = nuovo[i];
        TValoreScript& r = nuovo[f.slotRisultato];
        // Relies on the order of the type enumeration: types up to Booleano are copied, later ones
        // are moved to avoid copying their content. Moving out of the slot is harmless, as the
        // frame is about to be released.
        if (r.tipo <= TValoreScript::Booleano) out.Imposta(r);
        else out = std::move(r);
        Rilascia(m);
        --profondita;
    }

    // Brings argument i to the type the host function declares, so that its handler need not check
    // types. Integers must fit in 32 bits even though script integers have 64: 3000000000 is
    // refused. Testo accepts any value through InTesto, and Variante passes it unchanged.
    void Converti(const TEspr& chiamata, size_t i, TValoreScript& v, TTipoDato tipo, const QString& nome) {
        switch (tipo) {
        case TTipoDato::Intero: {
            if (v.tipo == TValoreScript::Intero && v.i >= INT32_MIN && v.i <= INT32_MAX) return;
            int64_t x;
            if (!v.InIntero(x) || x < INT32_MIN || x > INT32_MAX)
                Fallisci(*chiamata.figli[i], QStringLiteral("Parametro %1 di '%2': serve un intero, non '%3'")
                                                 .arg(i + 1).arg(nome, v.InTesto().left(40)));
            v.ImpostaIntero(x);
            return;
        }
        case TTipoDato::Reale: {
            if (v.tipo == TValoreScript::Reale) return;
            double r;
            if (!v.InReale(r))
                Fallisci(*chiamata.figli[i], QStringLiteral("Parametro %1 di '%2': serve un numero").arg(i + 1).arg(nome));
            v.ImpostaReale(r);
            return;
        }
        case TTipoDato::Booleano: {
            if (v.tipo == TValoreScript::Booleano) return;
            bool b;
            if (!v.InBooleano(b))
                Fallisci(*chiamata.figli[i], QStringLiteral("Parametro %1 di '%2': serve un booleano").arg(i + 1).arg(nome));
            v.ImpostaBooleano(b);
            return;
        }
        case TTipoDato::Testo:
            if (v.tipo != TValoreScript::Testo) v.ImpostaTesto(v.InTesto());
            return;
        case TTipoDato::Variante: return;
        }
    }

    // The declared parameters are indexed by argument, so a compiled call must not have more
    // arguments than the declaration.
    void ChiamaHost(const TEspr& e, TValoreScript& out) {
        const TFunzioneHost& h = prog.host[e.slot];
        Passo(e.riga, e.colonna);
        const size_t n = e.figli.size();
        Marca m;
        TValoreScript* args = Alloca(n, m);
        for (size_t i = 0; i < n; ++i) {
            Valuta(*e.figli[i], args[i]);
            Converti(e, i, args[i], h.dichiarazione.parametri[i], h.dichiarazione.nome);
        }
        QString err;
        bool ok = false;
        out.ImpostaVuoto();
        // Exceptions from the handler become script errors here, because Esegui and Chiama catch
        // only TFallitoEsecuzione and std::bad_alloc. With no handler, or an exception without a
        // text, ok stays false and the general message is used.
        try {
            ok = h.gestore && h.gestore(args, static_cast<int>(n), out, err);
        } catch (const std::exception& x) {
            err = QString::fromLocal8Bit(x.what());
        } catch (...) {
        }
        Rilascia(m);
        if (!ok)
            Fallisci(e, err.isEmpty() ? QStringLiteral("Errore nella funzione '%1'").arg(h.dichiarazione.nome) : err);
    }

    // Library functions receive the arguments unconverted and must check the types themselves;
    // unlike host calls, these count no step.
    void ChiamaLibreria(const TEspr& e, TValoreScript& out) {
        const TFunzioneLibreria& f = FunzioneLibreria(e.slot);
        const size_t n = e.figli.size();
        Marca m;
        TValoreScript* args = Alloca(n, m);
        for (size_t i = 0; i < n; ++i) Valuta(*e.figli[i], args[i]);
        QString err;
        const bool ok = f.f(args, static_cast<int>(n), out, err);
        Rilascia(m);
        if (!ok) Fallisci(e, err.isEmpty() ? QStringLiteral("Errore in '%1'").arg(QString::fromLatin1(f.nome)) : err);
    }

    // Evaluates e into out. Operators use out for intermediate results, so it must not be a
    // variable that the expression itself still has to read.
    void Valuta(const TEspr& e, TValoreScript& out) {
        switch (e.tipo) {
        case TTipoEspr::Costante: out.Imposta(e.valore); return;
        case TTipoEspr::Locale: out.Imposta(frame[e.slot]); return;
        case TTipoEspr::Globale: out.Imposta(is.globali[e.slot]); return;
        case TTipoEspr::Catena: Catena(e, out); return;
        case TTipoEspr::Unario: Valuta(*e.figli[0], out); Unario(e, out); return;
        case TTipoEspr::Ternario: {
            TValoreScript c;
            Valuta(*e.figli[0], c);
            // Only the chosen branch is evaluated, so the other has no side effects.
            Valuta(*e.figli[c.Vero() ? 1 : 2], out);
            return;
        }
        case TTipoEspr::ChiamaScript: ChiamaScript(e, out); return;
        case TTipoEspr::ChiamaHost: ChiamaHost(e, out); return;
        case TTipoEspr::ChiamaLibreria: ChiamaLibreria(e, out); return;
        case TTipoEspr::IndiceArray: Indice(e, out); return;
        case TTipoEspr::ListaArray:
        case TTipoEspr::NuovoArray: {
            auto arr = std::make_shared<TArrayScript>();
            // A single argument to new Array is a length, not an element: new Array(5) has five
            // default elements, while [5] has one element with value 5. With no arguments or
            // several, the arguments are the elements.
            if (e.tipo == TTipoEspr::NuovoArray && e.figli.size() == 1) {
                TValoreScript n;
                Valuta(*e.figli[0], n);
                int64_t k;
                if (!n.InIntero(k) || k < 0 || k > MaxElementiArray) Fallisci(e, QStringLiteral("Dimensione dell'array non valida"));
                arr->elementi.resize(static_cast<size_t>(k));
            } else {
                arr->elementi.resize(e.figli.size());
                for (size_t i = 0; i < e.figli.size(); ++i) Valuta(*e.figli[i], arr->elementi[i]);
            }
            arr->dimensioni.push_back({0, static_cast<int64_t>(arr->elementi.size())});
            out.Libera();
            out.tipo = TValoreScript::Array;
            out.a = std::move(arr);
            return;
        }
        default: Fallisci(e, QStringLiteral("Espressione non valida"));
        }
    }

    // ---- statements

    bool Corrisponde(const TValoreScript& sel, const TEtichettaCaso& et) {
        TValoreScript v;
        Valuta(*et.da, v);
        const TPosOp p{et.op, et.da->riga, et.da->colonna};
        if (et.confronto) {
            // Binario overwrites its left operand, and the selector is still needed for the labels
            // that follow.
            TValoreScript a = sel;
            Binario(p, a, v);
            return a.Vero();
        }
        if (!et.a) return Confronta(p, sel, v) == 0;
        TValoreScript alto;
        Valuta(*et.a, alto);
        const int c1 = Confronta(p, v, sel), c2 = Confronta(p, sel, alto);
        return (c1 == -1 || c1 == 0) && (c2 == -1 || c2 == 0);
    }

    // Stops at the first statement that does not end normally and hands the reason to the
    // enclosing construct.
    TFlusso Lista(const TListaIstr& l) {
        for (const auto& s : l) {
            const TFlusso f = Istruzione(*s);
            if (f != TFlusso::Normale) return f;
        }
        return TFlusso::Normale;
    }

    bool Condizione(const TIstr& s) {
        TValoreScript c;
        Valuta(*s.a, c);
        // negato inverts the test, so one statement form serves both loops that run while a
        // condition holds and loops that run until it does.
        return c.Vero() != s.negato;
    }

    // The limits and the step are evaluated once, before the first round, so changing their
    // variables in the body does not alter the loop. With no explicit step, flag selects -1
    // instead of 1.
    TFlusso Per(const TIstr& s) {
        TValoreScript da, a, passo;
        Valuta(*s.b, da);
        Valuta(*s.c, a);
        if (s.d) Valuta(*s.d, passo);
        else passo.ImpostaIntero(s.flag ? -1 : 1);
        TValoreScript& var = Variabile(*s.a);
        int64_t i, fine, st;
        if (Interolike(da) && Interolike(a) && Interolike(passo) && da.InIntero(i) && a.InIntero(fine) &&
            passo.InIntero(st)) {
            if (st == 0) Fallisci(s.riga, s.colonna, QStringLiteral("Passo del ciclo nullo"));
            var.ImpostaIntero(i);
            for (;;) {
                int64_t cur;
                // The variable itself is the counter and is read again each time, because the body
                // may assign to it. A loop from 1 to 3 leaves it at 4 when it runs to the end, and
                // at its current value after Interrompi.
                if (!var.InIntero(cur)) Fallisci(s.riga, s.colonna, QStringLiteral("Variabile del ciclo non numerica"));
                if (st > 0 ? cur > fine : cur < fine) break;
                Passo(s.riga, s.colonna);
                const TFlusso f = Lista(s.corpo);
                if (f == TFlusso::Interrompi) break;
                if (f == TFlusso::Esci) return f;
                if (!var.InIntero(cur)) Fallisci(s.riga, s.colonna, QStringLiteral("Variabile del ciclo non numerica"));
                // Without this test a loop up to INT64_MAX would wrap to a negative value and
                // never end. It stops instead, and the variable keeps the last value.
                if ((st > 0 && cur > INT64_MAX - st) || (st < 0 && cur < INT64_MIN - st)) break;
                var.ImpostaIntero(cur + st);
            }
            return TFlusso::Normale;
        }
        double r0, r1, rs;
        // Reached when a limit or the step is real or text, so even integral texts such as '1' and
        // '3' give a real counter. Steps are added one after another, and rounding errors can
        // build up over many rounds.
        if (!da.InReale(r0) || !a.InReale(r1) || !passo.InReale(rs))
            Fallisci(s.riga, s.colonna, QStringLiteral("Limiti del ciclo non numerici"));
        if (rs == 0 || std::isnan(rs)) Fallisci(s.riga, s.colonna, QStringLiteral("Passo del ciclo nullo"));
        var.ImpostaReale(r0);
        for (;;) {
            double cur;
            if (!var.InReale(cur)) Fallisci(s.riga, s.colonna, QStringLiteral("Variabile del ciclo non numerica"));
            if (rs > 0 ? cur > r1 : cur < r1) break;
            Passo(s.riga, s.colonna);
            const TFlusso f = Lista(s.corpo);
            if (f == TFlusso::Interrompi) break;
            if (f == TFlusso::Esci) return f;
            if (!var.InReale(cur)) Fallisci(s.riga, s.colonna, QStringLiteral("Variabile del ciclo non numerica"));
            var.ImpostaReale(cur + rs);
        }
        return TFlusso::Normale;
    }

    TFlusso Istruzione(const TIstr& s) {
        switch (s.tipo) {
        case TTipoIstr::Blocco: return Lista(s.corpo);
        case TTipoIstr::Assegna: {
            // The value is computed into a temporary because the right side may read the target:
            // in x := 1 + x, writing directly to x would store the 1 before x is read.
            TValoreScript v;
            Valuta(*s.b, v);
            if (s.assegnaConOp) {
                TValoreScript cur;
                Valuta(*s.a, cur);
                Binario({s.op, s.riga, s.colonna}, cur, v);
                v = std::move(cur);
            }
            // The target is looked up only after the right side has run, since that code may
            // enlarge an array and move its elements, which would leave an earlier reference
            // dangling.
            TValoreScript& d = Riferimento(*s.a);
            if (v.tipo <= TValoreScript::Booleano) d.Imposta(v);
            else d = std::move(v);
            return TFlusso::Normale;
        }
        case TTipoIstr::Espressione: {
            TValoreScript v;
            Valuta(*s.a, v);
            return TFlusso::Normale;
        }
        case TTipoIstr::Se:
            if (Condizione(s)) return Lista(s.corpo);
            return Lista(s.altro);
        case TTipoIstr::Per: return Per(s);
        // Continua falls through to the step like a normal end, so the counter still advances.
        // Without a condition the loop ends only by Interrompi, Esci or an error, including the
        // one raised by Passo.
        case TTipoIstr::PerC: {
            if (s.inizio) Istruzione(*s.inizio);
            for (;;) {
                if (s.a) {
                    TValoreScript c;
                    Valuta(*s.a, c);
                    if (!c.Vero()) break;
                }
                Passo(s.riga, s.colonna);
                const TFlusso f = Lista(s.corpo);
                if (f == TFlusso::Interrompi) break;
                if (f == TFlusso::Esci) return f;
                if (s.passo) Istruzione(*s.passo);
            }
            return TFlusso::Normale;
        }
        case TTipoIstr::Mentre:
            for (;;) {
                // flag moves the test from before the body to after it, so the body runs at least
                // once. Continua in such a loop still reaches the test below.
                if (!s.flag && !Condizione(s)) break;
                Passo(s.riga, s.colonna);
                const TFlusso f = Lista(s.corpo);
                if (f == TFlusso::Interrompi) break;
                if (f == TFlusso::Esci) return f;
                if (s.flag && !Condizione(s)) break;
            }
            return TFlusso::Normale;
        // A case without labels is the default. Without flag one branch runs, or altro if none
        // matches, and Interrompi passes on to the surrounding loop. With flag, execution starts
        // at the match, or else at the default wherever it stands, and falls through the following
        // cases until Interrompi, which ends here.
        case TTipoIstr::Caso: {
            TValoreScript sel;
            Valuta(*s.a, sel);
            int trovato = -1, predefinito = -1;
            for (size_t i = 0; i < s.casi.size() && trovato < 0; ++i) {
                if (s.casi[i].etichette.empty()) predefinito = static_cast<int>(i);
                for (const auto& et : s.casi[i].etichette)
                    if (Corrisponde(sel, et)) { trovato = static_cast<int>(i); break; }
            }
            if (!s.flag) return Lista(trovato >= 0 ? s.casi[trovato].corpo : s.altro);
            if (trovato < 0) {
                for (size_t i = 0; i < s.casi.size(); ++i)
                    if (s.casi[i].etichette.empty()) predefinito = static_cast<int>(i);
                trovato = predefinito;
            }
            if (trovato < 0) return TFlusso::Normale;
            for (size_t i = static_cast<size_t>(trovato); i < s.casi.size(); ++i) {   // fall through
                const TFlusso f = Lista(s.casi[i].corpo);
                if (f == TFlusso::Interrompi) return TFlusso::Normale;
                // Continua and Esci are not for this statement and go on to the loop or function
                // around it.
                if (f != TFlusso::Normale) return f;
            }
            return TFlusso::Normale;
        }
        case TTipoIstr::Esci:
            if (s.conValore) {
                // Outside a function there is no result slot; the expression is still evaluated,
                // for its side effects and errors, and its value dropped.
                if (frame && fRisultato >= 0) {
                    TValoreScript v;
                    Valuta(*s.a, v);
                    frame[fRisultato] = std::move(v);
                } else {
                    TValoreScript v;
                    Valuta(*s.a, v);
                }
            }
            return TFlusso::Esci;
        case TTipoIstr::Interrompi: return TFlusso::Interrompi;
        case TTipoIstr::Continua: return TFlusso::Continua;
        }
        return TFlusso::Normale;
    }

    int fRisultato = -1;   // result slot of the running function
};

TIstanzaScript::TIstanzaScript(std::shared_ptr<const TProgrammaScript> p) : programma(std::move(p)) {}
TIstanzaScript::~TIstanzaScript() = default;

// Gives -1 for an index outside the function table, which keeps it apart from a function with 0
// parameters.
int TIstanzaScript::NumeroParametri(int indice) const {
    if (indice < 0 || indice >= static_cast<int>(programma->funzioni.size())) return -1;
    return programma->funzioni[indice].numeroParametri;
}

// After a failure inizializzata stays false, so the next call starts again with fresh globals and
// repeats the module body.
bool TIstanzaScript::Esegui() {
    if (inizializzata) return true;
    TEsecutore ex(*this);
    try {
        globali.assign(static_cast<size_t>(programma->numeroGlobali), TValoreScript());
        ex.Inizializza(programma->inizioGlobali, globali.data());
        ex.Lista(programma->modulo.principale);
    } catch (const TFallitoEsecuzione& f) {
        errore = {f.riga, f.colonna, f.messaggio};
        // The exception skipped the Rilascia calls of the frames it unwound, so the stack is reset
        // by hand. The blocks themselves are kept for reuse.
        blocco = usati = 0;
        return false;
    } catch (const std::bad_alloc&) {
        errore = {0, 0, QStringLiteral("Memoria insufficiente")};
        blocco = usati = 0;
        return false;
    }
    inizializzata = true;
    return true;
}

// Runs one function from outside the script. The arguments are copied into the frame, and changes
// to by-reference parameters are not written back to argomenti. The globals keep their values
// between calls, whereas each call gets the full step limit again.
bool TIstanzaScript::Chiama(int indice, const TValoreScript* argomenti, int numero, TValoreScript& risultato) {
    if (indice < 0 || indice >= static_cast<int>(programma->funzioni.size())) {
        errore = {0, 0, QStringLiteral("Funzione inesistente")};
        return false;
    }
    const TFunzioneCompilata& f = programma->funzioni[indice];
    if (numero != f.numeroParametri) {
        errore = {f.decl->riga, f.decl->colonna,
                  QStringLiteral("Numero di parametri errato per '%1': %2 invece di %3")
                      .arg(f.decl->nome).arg(numero).arg(f.numeroParametri)};
        return false;
    }
    // On failure errore already holds the cause found by Esegui.
    if (!inizializzata && !Esegui()) return false;
    TEsecutore ex(*this);
    try {
        TEsecutore::Marca m;
        TValoreScript* nuovo = ex.Alloca(static_cast<size_t>(f.numeroSlot), m);
        for (int i = 0; i < numero; ++i) nuovo[i].Imposta(argomenti[i]);
        ex.frame = nuovo;
        ex.fRisultato = f.slotRisultato;
        ex.InizializzaFrame(f, nuovo);
        ex.Lista(f.decl->corpo);
        // The result must be taken before Rilascia, after which the slots may be given to another
        // call.
        TValoreScript& r = nuovo[f.slotRisultato];
        if (r.tipo <= TValoreScript::Booleano) risultato.Imposta(r);
        else risultato = std::move(r);
        ex.Rilascia(m);
    } catch (const TFallitoEsecuzione& x) {
        errore = {x.riga, x.colonna, x.messaggio};
        blocco = usati = 0;
        return false;
    } catch (const std::bad_alloc&) {
        errore = {0, 0, QStringLiteral("Memoria insufficiente")};
        blocco = usati = 0;
        return false;
    }
    return true;
}
