// The parsers of the three syntaxes. Each turns the whole source into one
// language-neutral module; the first error stops it with its line and column.
// Nesting is bounded (MaxAnnidamento), and chains of operators of one level are
// read in a loop, so long generated lines never deepen the recursion.
#pragma once
#include "platform/script/AlberoScript.h"
#include "platform/script/LessicoScript.h"

#include <QString>
#include <memory>

struct TErroreScript {
    int riga = 0, colonna = 0;   // 1-based; 0 when the error has no place
    QString messaggio;
};

class TParserScript {
public:
    static constexpr int MaxAnnidamento = 200;

    // false with errore filled at the first error.
    static bool Analizza(const QString& sorgente, TSintassiScript sintassi, TModuloScript& modulo,
                         TErroreScript& errore);

    virtual ~TParserScript() = default;

protected:
    explicit TParserScript(std::vector<TToken> t, TSintassiScript s) : tok(std::move(t)), sintassi(s) {}
    virtual void Modulo(TModuloScript& m) = 0;

    std::vector<TToken> tok;
    size_t k = 0;
    TSintassiScript sintassi;
    int annidamento = 0;

    struct Guardia {
        TParserScript& p;
        explicit Guardia(TParserScript& q);
        ~Guardia() { --p.annidamento; }
    };

    const TToken& T(size_t avanti = 0) const { return tok[std::min(k + avanti, tok.size() - 1)]; }
    bool E(TCod c, size_t avanti = 0) const {
        const TToken& t = T(avanti);
        return (t.tipo == TToken::Simbolo || t.tipo == TToken::Parola) && t.cod == c;
    }
    bool Nome(size_t avanti = 0) const { return T(avanti).tipo == TToken::Identificatore; }
    bool NomeUguale(const char* testo, size_t avanti = 0) const {
        return Nome(avanti) && T(avanti).testo.compare(QLatin1String(testo), Qt::CaseInsensitive) == 0;
    }
    void Avanza() { if (k + 1 < tok.size()) ++k; }
    bool Accetta(TCod c) { if (E(c)) { Avanza(); return true; } return false; }
    void Richiedi(TCod c, const char* testo);
    QString RichiediNome();
    [[noreturn]] void Errore(const QString& msg) const { Errore(msg, T()); }
    [[noreturn]] void Errore(const QString& msg, const TToken& t) const;
    [[noreturn]] void Atteso(const char* cosa) const;

    // Expressions: Livello(0) is the lowest precedence.
    std::unique_ptr<TEspr> Espressione();
    virtual std::unique_ptr<TEspr> Livello(int n);
    virtual int NumeroLivelli() const = 0;
    virtual bool OpBinario(int livello, TOpScript& op) const = 0;
    virtual std::unique_ptr<TEspr> Unario();
    virtual std::unique_ptr<TEspr> Primario();
    std::unique_ptr<TEspr> Postfissi(std::unique_ptr<TEspr> e);
    void Argomenti(TEspr& chiamata, TCod chiusura);

    static std::unique_ptr<TEspr> Nodo(TTipoEspr tipo, const TToken& t);
    static std::unique_ptr<TIstr> Istr(TTipoIstr tipo, const TToken& t);
    static bool Assegnabile(const TEspr& e);
    bool TipoDato(const QString& nome, TTipoDato& tipo) const;
};
