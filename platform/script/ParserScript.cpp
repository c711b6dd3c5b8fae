/*
 * Turns source text into a module by recursive descent. Analizza splits the text into tokens,
 * hands them to the parser of the chosen syntax and turns the exception thrown by Errore into a
 * false result. The rest is expression parsing: Espressione enters Livello at 0, which descends
 * level by level to Unario, Primario and Postfissi. They share one cursor, k, over tok, and a
 * method leaves it on the first token it did not use. Guardia counts open nesting in annidamento,
 * so that a deeply nested source ends in an error before it exhausts the native stack.
 */
#include "platform/script/ParserScript.h"

#include "platform/script/DichiarazioneHost.h"

namespace {
// Thrown by Errore and caught in Analizza, so a failure deep in the recursion needs no result
// checks on the way up.
struct TFallitoParser {
    TErroreScript errore;
};
}  // namespace

std::unique_ptr<TParserScript> CreaParserPascal(std::vector<TToken> t);
std::unique_ptr<TParserScript> CreaParserBasic(std::vector<TToken> t);
std::unique_ptr<TParserScript> CreaParserJScript(std::vector<TToken> t);

bool TParserScript::Analizza(const QString& sorgente, TSintassiScript sintassi, TModuloScript& modulo,
                             TErroreScript& errore) {
    std::vector<TToken> t = DividiInToken(sorgente, sintassi);
    std::unique_ptr<TParserScript> p = sintassi == TSintassiScript::Pascal  ? CreaParserPascal(std::move(t))
                                       : sintassi == TSintassiScript::Basic ? CreaParserBasic(std::move(t))
                                                                            : CreaParserJScript(std::move(t));
    try {
        // Nothing here clears modulo after a failure, so a caller should use it only when the
        // result is true.
        p->Modulo(modulo);
    } catch (const TFallitoParser& f) {
        errore = f.errore;
        return false;
    }
    return true;
}

// The count is taken back before throwing because C++ runs no destructor for an object whose
// constructor threw. With MaxAnnidamento at 200, the 201st guard open at once is the one that
// fails.
TParserScript::Guardia::Guardia(TParserScript& q) : p(q) {
    if (++p.annidamento > MaxAnnidamento) {
        --p.annidamento;
        p.Errore(QStringLiteral("Annidamento troppo profondo"));
    }
}

// An error token carries its own message in testo, which replaces msg: the lexical cause is
// reported, not what the parser happened to expect there.
void TParserScript::Errore(const QString& msg, const TToken& t) const {
    TFallitoParser f;
    f.errore.riga = t.riga;
    f.errore.colonna = t.colonna;
    f.errore.messaggio = t.tipo == TToken::Errore ? t.testo : msg;
    throw f;
}

void TParserScript::Atteso(const char* cosa) const {
    const TToken& t = T();
    QString trovato;
    switch (t.tipo) {
    case TToken::Fine: trovato = QStringLiteral("fine del testo"); break;
    case TToken::FineRiga: trovato = QStringLiteral("fine della riga"); break;
    case TToken::Testo: trovato = QStringLiteral("testo"); break;
    default: trovato = QStringLiteral("'%1'").arg(t.testo); break;
    }
    Errore(QStringLiteral("Atteso %1 invece di %2").arg(QString::fromUtf8(cosa), trovato));
}

void TParserScript::Richiedi(TCod c, const char* testo) {
    if (!Accetta(c)) Atteso(testo);
}

QString TParserScript::RichiediNome() {
    if (!Nome()) Atteso("un identificatore");
    QString n = T().testo;
    Avanza();
    return n;
}

std::unique_ptr<TEspr> TParserScript::Nodo(TTipoEspr tipo, const TToken& t) {
    auto e = std::make_unique<TEspr>();
    e->tipo = tipo;
    e->riga = t.riga;
    e->colonna = t.colonna;
    return e;
}

std::unique_ptr<TIstr> TParserScript::Istr(TTipoIstr tipo, const TToken& t) {
    auto s = std::make_unique<TIstr>();
    s->tipo = tipo;
    s->riga = t.riga;
    s->colonna = t.colonna;
    return s;
}

bool TParserScript::Assegnabile(const TEspr& e) {
    return e.tipo == TTipoEspr::Nome || e.tipo == TTipoEspr::Indice ||
           (e.tipo == TTipoEspr::Chiamata && !e.figli.empty());
}

bool TParserScript::TipoDato(const QString& nome, TTipoDato& tipo) const { return TipoDatoDaNome(nome, tipo); }

std::unique_ptr<TEspr> TParserScript::Espressione() {
    Guardia g(*this);
    return Livello(0);
}

// Reads one precedence level: a first operand from the next tighter level, then operator and
// operand pairs for as long as OpBinario recognises an operator. In a - b + c, with both operators
// on one level, a single Catena holds three figli and two ops, so ops[i] stands between figli[i]
// and figli[i + 1]. A lone operand is returned without a wrapper.
std::unique_ptr<TEspr> TParserScript::Livello(int n) {
    if (n >= NumeroLivelli()) return Unario();
    std::unique_ptr<TEspr> primo = Livello(n + 1);
    TOpScript op;
    if (!OpBinario(n, op)) return primo;
    auto catena = Nodo(TTipoEspr::Catena, tok[k]);
    catena->riga = primo->riga;
    catena->colonna = primo->colonna;
    catena->figli.push_back(std::move(primo));
    while (OpBinario(n, op)) {
        catena->ops.push_back({op, T().riga, T().colonna});
        Avanza();
        catena->figli.push_back(Livello(n + 1));
    }
    return catena;
}

std::unique_ptr<TEspr> TParserScript::Unario() {
    TOpScript op;
    bool unario = true;
    if (E(TCod::MenoS)) op = TOpScript::Negativo;
    else if (E(TCod::PiuS)) op = TOpScript::Positivo;
    else if (E(TCod::kNot)) op = TOpScript::Not;
    else if (E(TCod::Esclamativo)) op = TOpScript::NotLogico;
    else if (E(TCod::Tilde)) op = TOpScript::BitNot;
    else unario = false;
    if (!unario) return Postfissi(Primario());
    Guardia g(*this);
    auto e = Nodo(TTipoEspr::Unario, T());
    e->op = op;
    Avanza();
    e->figli.push_back(Unario());
    return e;
}

// Expects the opening bracket to be consumed already and consumes the closing one itself. An empty
// list adds nothing to figli; after a comma another expression is required.
void TParserScript::Argomenti(TEspr& chiamata, TCod chiusura) {
    if (Accetta(chiusura)) return;
    for (;;) {
        chiamata.figli.push_back(Espressione());
        if (Accetta(chiusura)) return;
        if (!Accetta(TCod::Virgola)) Atteso(chiusura == TCod::ParChiusa ? "')'" : "']'");
    }
}

std::unique_ptr<TEspr> TParserScript::Primario() {
    // t refers to an element of tok, so it still names the first token after Avanza. E reads the
    // current token instead and must be asked before moving on.
    const TToken& t = T();
    switch (t.tipo) {
    case TToken::Intero: {
        auto e = Nodo(TTipoEspr::Costante, t);
        e->valore.ImpostaIntero(t.intero);
        Avanza();
        return e;
    }
    case TToken::Reale: {
        auto e = Nodo(TTipoEspr::Costante, t);
        e->valore.ImpostaReale(t.reale);
        Avanza();
        return e;
    }
    case TToken::Testo: {
        auto e = Nodo(TTipoEspr::Costante, t);
        e->valore.ImpostaTesto(t.testo);
        Avanza();
        return e;
    }
    case TToken::Identificatore: {
        auto e = Nodo(TTipoEspr::Nome, t);
        e->nome = t.testo;
        Avanza();
        if (E(TCod::ParAperta)) {
            e->tipo = TTipoEspr::Chiamata;
            e->conParentesi = true;
            Avanza();
            Guardia g(*this);
            Argomenti(*e, TCod::ParChiusa);
        }
        return e;
    }
    case TToken::Parola:
        if (E(TCod::kTrue) || E(TCod::kFalse)) {
            auto e = Nodo(TTipoEspr::Costante, t);
            e->valore.ImpostaBooleano(E(TCod::kTrue));
            Avanza();
            return e;
        }
        if (E(TCod::kNil) || E(TCod::kNull) || E(TCod::kEmpty)) {
            auto e = Nodo(TTipoEspr::Costante, t);
            Avanza();
            return e;
        }
        // Both words are skipped, new and Array. Without parentheses the node has no figli, the
        // same as for new Array().
        if (E(TCod::kNew) && NomeUguale("Array", 1)) {
            auto e = Nodo(TTipoEspr::NuovoArray, t);
            Avanza();
            Avanza();
            if (Accetta(TCod::ParAperta)) {
                Guardia g(*this);
                Argomenti(*e, TCod::ParChiusa);
            }
            return e;
        }
        break;
    case TToken::Simbolo:
        if (E(TCod::ParAperta)) {
            Avanza();
            auto e = Espressione();
            Richiedi(TCod::ParChiusa, "')'");
            return e;
        }
        if (E(TCod::QuadraAperta) && sintassi == TSintassiScript::JScript) {
            auto e = Nodo(TTipoEspr::ListaArray, t);
            Avanza();
            Guardia g(*this);
            Argomenti(*e, TCod::QuadraChiusa);
            return e;
        }
        break;
    default:
        break;
    }
    Atteso("un'espressione");
}

// Wraps e once for each suffix, so the last suffix becomes the root: a[1][2] gives an Indice whose
// figli[0] is the Indice for a[1], whereas a[1, 2] gives one node with three figli.
std::unique_ptr<TEspr> TParserScript::Postfissi(std::unique_ptr<TEspr> e) {
    int giri = 0;
    for (;;) {
        if (E(TCod::QuadraAperta) && sintassi != TSintassiScript::Basic) {
            auto ind = Nodo(TTipoEspr::Indice, T());
            ind->riga = e->riga;
            ind->colonna = e->colonna;
            Avanza();
            ind->figli.push_back(std::move(e));
            Guardia g(*this);
            Argomenti(*ind, TCod::QuadraChiusa);
            if (ind->figli.size() < 2) Errore(QStringLiteral("Indice mancante"));
            e = std::move(ind);
        } else if (E(TCod::Punto) && sintassi == TSintassiScript::JScript && Nome(1)) {
            auto m = Nodo(TTipoEspr::Membro, T(1));
            Avanza();
            m->nome = T().testo;
            Avanza();
            m->figli.push_back(std::move(e));
            if (Accetta(TCod::ParAperta)) {
                m->conParentesi = true;
                Guardia g(*this);
                Argomenti(*m, TCod::ParChiusa);
            }
            e = std::move(m);
        } else {
            return e;
        }
        // The loop does not recurse, but each suffix makes the tree one node deeper, so it is
        // bounded like nesting for code that walks the tree recursively.
        if (++giri > MaxAnnidamento) Errore(QStringLiteral("Annidamento troppo profondo"));
    }
}
