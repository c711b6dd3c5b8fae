// The language-neutral tree that the three parsers build and the compiler binds.
// Every node keeps the line and column (1-based) where its text starts, so that
// compile and run-time errors name the place the user wrote.
#pragma once
#include "platform/script/ValoreScript.h"

#include <QString>
#include <memory>
#include <vector>

enum class TOpScript : uint8_t {
    Somma, Sottrai, Moltiplica, Dividi, DivIntera, Modulo, Potenza, Concatena,
    Uguale, Diverso, Minore, Maggiore, MinoreUguale, MaggioreUguale, Identico, NonIdentico,
    And, Or, Xor,                 // logical on Booleans, bitwise on integers
    AndCorto, OrCorto,            // JScript && and ||: yield an operand
    BitAnd, BitOr, BitXor, Shl, Shr,
    Negativo, Positivo, Not, NotLogico, BitNot,
};

// Declared types of variables, parameters and results; they give a variable its
// initial value and a host parameter its conversion.
enum class TTipoDato : uint8_t { Variante, Intero, Reale, Booleano, Testo };

enum class TTipoEspr : uint8_t {
    Costante,
    Nome,          // a bare name, resolved by the compiler
    Chiamata,      // name(args): a call, or Basic indexing of an array
    Indice,        // expr[args]
    Membro,        // JScript expr.name (figli[0] the object; nome the member), or Math.f
    Unario,
    Catena,        // left-to-right chain of binary operators of one level
    Ternario,
    ListaArray,    // JScript [a, b, c]
    NuovoArray,    // JScript new Array(n)
    // set by the compiler
    Locale, Globale, ChiamaScript, ChiamaHost, ChiamaLibreria, IndiceArray,
};

struct TPosOp {
    TOpScript op;
    int riga, colonna;
};

struct TEspr {
    TTipoEspr tipo = TTipoEspr::Costante;
    TOpScript op = TOpScript::Somma;           // Unario
    int riga = 0, colonna = 0;
    QString nome;
    TValoreScript valore;                      // Costante
    std::vector<std::unique_ptr<TEspr>> figli; // operands, arguments, indexes
    std::vector<TPosOp> ops;                   // Catena: one per operand after the first
    bool conParentesi = false;
    int slot = -1;                             // Locale, Globale, function index
    bool riscrivi = false;                     // argument of a by-reference parameter: written back after the call
};

enum class TTipoIstr : uint8_t {
    Blocco, Assegna, Espressione, Se, Per, PerC, Mentre, Caso, Esci, Interrompi, Continua,
};

struct TIstr;
using TListaIstr = std::vector<std::unique_ptr<TIstr>>;

struct TEtichettaCaso {
    std::unique_ptr<TEspr> da, a;     // a set: the range da..a
    bool confronto = false;           // Basic "Case Is > x": op against da
    TOpScript op = TOpScript::Uguale;
};

struct TCasoIstr {
    std::vector<TEtichettaCaso> etichette;   // empty: the default branch
    TListaIstr corpo;
};

struct TIstr {
    TTipoIstr tipo = TTipoIstr::Blocco;
    int riga = 0, colonna = 0;
    std::unique_ptr<TEspr> a, b, c, d;
    TListaIstr corpo, altro;
    std::unique_ptr<TIstr> inizio, passo;     // PerC
    std::vector<TCasoIstr> casi;
    TOpScript op = TOpScript::Somma;
    bool assegnaConOp = false;                // Assegna: a op= b
    bool flag = false;                        // Per: downto; Mentre: test after body; Caso: fall through
    bool negato = false;                      // Mentre: loop until the condition holds
    bool conValore = false;                   // Esci: return with a value
};

struct TVariabileDecl {
    QString nome;
    int riga = 0, colonna = 0;
    TTipoDato tipo = TTipoDato::Variante;
    std::vector<std::pair<std::unique_ptr<TEspr>, std::unique_ptr<TEspr>>> dimensioni;  // (lower, upper)
    bool arrayAperto = false;                 // Pascal "array of T", JScript arrays
    bool costante = false;
    std::unique_ptr<TEspr> iniziale;          // constants
};

struct TParametroDecl {
    QString nome;
    int riga = 0, colonna = 0;
    TTipoDato tipo = TTipoDato::Variante;
    bool perRiferimento = false;
};

struct TFunzioneDecl {
    QString nome;
    int riga = 0, colonna = 0;
    bool funzione = true;                     // false: procedure or Sub
    TTipoDato tipoRisultato = TTipoDato::Variante;
    std::vector<TParametroDecl> parametri;
    std::vector<TVariabileDecl> locali;
    TListaIstr corpo;
    // set by the compiler
    int slotRisultato = -1;
    int numeroSlot = 0;
    std::vector<int> slotLocali;              // slot of each entry of locali
};

struct TModuloScript {
    std::vector<TVariabileDecl> globali;
    std::vector<std::unique_ptr<TFunzioneDecl>> funzioni;
    TListaIstr principale;
    int rigaPrincipale = 1, colonnaPrincipale = 1;
};

enum class TSintassiScript : uint8_t { Pascal, Basic, JScript };
