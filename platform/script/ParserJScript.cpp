// JScript: C-like statements, "function" declarations, "var" (function scope),
// switch with fall-through, the usual operators. Semicolons may be left out
// where a line or a block ends.
#include "platform/script/ParserScript.h"

namespace {

// Turns a JScript token list into the declarations and statement nodes of a TModuloScript by
// recursive descent. Modulo drives the work: functions go to Funzione and the rest to Istruzione,
// which picks a construct from its first token and calls itself for nested statements. Expressions
// come from the base parser, steered by the precedence table in OpBinario, with Livello adding the
// conditional operator. Two pointers are shared state: modulo has to be set before a statement is
// read, and corrente is set only during a function body, because Var uses them to choose where a
// declaration goes.
class TParserJScript final : public TParserScript {
public:
    explicit TParserJScript(std::vector<TToken> t) : TParserScript(std::move(t), TSintassiScript::JScript) {}

protected:
    void Modulo(TModuloScript& m) override {
        // Set before the loop because a top-level "var" stores its variables through this pointer.
        modulo = &m;
        while (T().tipo != TToken::Fine) {
            if (E(TCod::kFunction)) {
                m.funzioni.push_back(Funzione());
                continue;
            }
            // A lone ";" gives a null statement, so the result is tested before it is stored.
            if (auto s = Istruzione()) m.principale.push_back(std::move(s));
        }
    }

    // Levels run from 0, the loosest ("||"), to 9, the tightest ("*", "/", "%"). The count must
    // match the cases of OpBinario, whose default branch serves level 9.
    int NumeroLivelli() const override { return 10; }
    // Looks at the current token without consuming it and sets op only when it returns true. In "a
    // + b * c" the "+" answers at level 8 and the "*" at level 9, so the product is grouped first.
    // Assignment operators are not listed here; Semplice handles them as statements.
    bool OpBinario(int livello, TOpScript& op) const override {
        const TToken& t = T();
        if (t.tipo != TToken::Simbolo) return false;
        const TCod c = t.cod;
        switch (livello) {
        case 0: if (c == TCod::OrCorto) { op = TOpScript::OrCorto; return true; } return false;
        case 1: if (c == TCod::AndCorto) { op = TOpScript::AndCorto; return true; } return false;
        case 2: if (c == TCod::BarraV) { op = TOpScript::BitOr; return true; } return false;
        case 3: if (c == TCod::Circonflesso) { op = TOpScript::BitXor; return true; } return false;
        case 4: if (c == TCod::ECommerciale) { op = TOpScript::BitAnd; return true; } return false;
        case 5:
            switch (c) {
            case TCod::DoppioUguale: op = TOpScript::Uguale; return true;
            case TCod::Diverso: op = TOpScript::Diverso; return true;
            case TCod::Identico: op = TOpScript::Identico; return true;
            case TCod::NonIdentico: op = TOpScript::NonIdentico; return true;
            default: return false;
            }
        case 6:
            switch (c) {
            case TCod::Minore: op = TOpScript::Minore; return true;
            case TCod::Maggiore: op = TOpScript::Maggiore; return true;
            case TCod::MinoreUguale: op = TOpScript::MinoreUguale; return true;
            case TCod::MaggioreUguale: op = TOpScript::MaggioreUguale; return true;
            default: return false;
            }
        case 7:
            if (c == TCod::ShlS) { op = TOpScript::Shl; return true; }
            if (c == TCod::ShrS) { op = TOpScript::Shr; return true; }
            return false;
        case 8:
            if (c == TCod::PiuS) { op = TOpScript::Somma; return true; }
            if (c == TCod::MenoS) { op = TOpScript::Sottrai; return true; }
            return false;
        default:
            if (c == TCod::PerS) { op = TOpScript::Moltiplica; return true; }
            if (c == TCod::DivisoS) { op = TOpScript::Dividi; return true; }
            if (c == TCod::Percento) { op = TOpScript::Modulo; return true; }
            return false;
        }
    }

    // The conditional operator sits below "||".
    std::unique_ptr<TEspr> Livello(int n) override {
        if (n != 0) return TParserScript::Livello(n);
        // The qualified call is needed: a plain Livello(0) would come back to this override and
        // recurse without end.
        auto cond = TParserScript::Livello(0);
        if (!E(TCod::Interrogativo)) return cond;
        Guardia g(*this);
        auto e = Nodo(TTipoEspr::Ternario, T());
        // The node was created at the "?" token; its position is moved back to where the condition
        // starts.
        e->riga = cond->riga;
        e->colonna = cond->colonna;
        Avanza();
        // The order of the children is fixed: condition, value if true, value if false.
        e->figli.push_back(std::move(cond));
        e->figli.push_back(Espressione());
        Richiedi(TCod::DuePunti, "':'");
        // Calling this override again makes the operator group to the right: "a ? b : c ? d : e"
        // becomes "a ? b : (c ? d : e)".
        e->figli.push_back(Livello(0));
        return e;
    }

private:
    TModuloScript* modulo = nullptr;
    // Points to the function whose body is being parsed, without owning it, and is null at top
    // level.
    TFunzioneDecl* corrente = nullptr;

    // An optional ";": required only when the next statement follows on the same line.
    void FineIstruzione() {
        if (Accetta(TCod::PuntoVirgola)) return;
        // The "}" is left in place because the loop that reads the enclosing block has to consume
        // it.
        if (E(TCod::GraffaChiusa) || T().tipo == TToken::Fine) return;
        // Compares the line of the current token with that of the one before it. With "a = 1" and
        // "b = 2" on two lines the first statement ends here; on one line the same text reaches
        // the error below. The test on k avoids an index below zero at the first token.
        if (T().riga > tok[k > 0 ? k - 1 : 0].riga) return;
        Atteso("';'");
    }

    // Expects "function" to be the current token and consumes everything up to the closing "}" of
    // the body.
    std::unique_ptr<TFunzioneDecl> Funzione() {
        if (corrente) Errore(QStringLiteral("Funzioni annidate non disponibili"));
        auto f = std::make_unique<TFunzioneDecl>();
        Avanza();
        // Taken after the keyword has been skipped, so the recorded position is that of the name.
        f->riga = T().riga;
        f->colonna = T().colonna;
        f->nome = RichiediNome();
        Richiedi(TCod::ParAperta, "'('");
        if (!Accetta(TCod::ParChiusa)) {
            for (;;) {
                TParametroDecl p;
                p.riga = T().riga;
                p.colonna = T().colonna;
                p.nome = RichiediNome();
                f->parametri.push_back(p);
                if (Accetta(TCod::ParChiusa)) break;
                // A comma must be followed by another name, since the loop starts again at
                // RichiediNome; "(a, )" is therefore not accepted.
                Richiedi(TCod::Virgola, "')'");
            }
        }
        Richiedi(TCod::GraffaAperta, "'{'");
        // From here on "var" adds to the locals of f. It must be cleared after the closing brace,
        // or later top-level variables would be added to this function.
        corrente = f.get();
        while (!Accetta(TCod::GraffaChiusa)) {
            // Without this test a missing "}" would leave the loop looking for it past the end of
            // the tokens.
            if (T().tipo == TToken::Fine) Atteso("'}'");
            if (auto s = Istruzione()) f->corpo.push_back(std::move(s));
        }
        corrente = nullptr;
        return f;
    }

    // Reads the body of an if or a loop. A braced body arrives as a single Blocco node, while a
    // bare ";" leaves the list empty, as in "while (x);".
    void Corpo(TListaIstr& lista) {
        Guardia g(*this);
        if (auto s = Istruzione()) lista.push_back(std::move(s));
    }

    // var a = 1, b: declared in the function (or globally), initialised in place.
    std::unique_ptr<TIstr> Var(const TToken& t) {
        // Braces open no scope of their own: a "var" inside a nested block still goes to the list
        // of the whole function, or to the globals.
        auto& variabili = corrente ? corrente->locali : modulo->globali;
        // Collects the initialisers as ordinary assignments in source order. "var a = 1, b"
        // declares two variables but yields a block with one assignment, and "var b" alone yields
        // an empty block.
        auto blocco = Istr(TTipoIstr::Blocco, t);
        for (;;) {
            TVariabileDecl v;
            const TToken tv = T();
            v.riga = tv.riga;
            v.colonna = tv.colonna;
            v.nome = RichiediNome();
            if (Accetta(TCod::Assegna)) {
                auto s = Istr(TTipoIstr::Assegna, tv);
                s->a = Nodo(TTipoEspr::Nome, tv);
                s->a->nome = v.nome;
                s->b = Espressione();
                blocco->corpo.push_back(std::move(s));
            }
            bool gia = false;
            // Names are compared without regard to case, so "var a; var A" declares one variable.
            // A repeated declaration still keeps its assignment, because that was added above.
            for (const auto& x : variabili) gia = gia || x.nome.compare(v.nome, Qt::CaseInsensitive) == 0;
            if (!gia) variabili.push_back(std::move(v));
            if (!Accetta(TCod::Virgola)) break;
        }
        return blocco;
    }

    // Assignments, ++/-- and calls; no ";" consumed.
    std::unique_ptr<TIstr> Semplice() {
        const TToken t = T();
        // Prefix form: "++x" is stored as "x += 1", an assignment with an operator and the
        // constant 1.
        if (E(TCod::PiuPiu) || E(TCod::MenoMeno)) {
            const bool piu = E(TCod::PiuPiu);
            Avanza();
            auto s = Istr(TTipoIstr::Assegna, t);
            // Reads just the operand with its postfixes, not a whole expression, so binary
            // operators are not drawn into the target.
            s->a = Postfissi(Primario());
            if (!Assegnabile(*s->a)) Errore(QStringLiteral("Serve una variabile"), t);
            s->assegnaConOp = true;
            s->op = piu ? TOpScript::Somma : TOpScript::Sottrai;
            s->b = Nodo(TTipoEspr::Costante, t);
            s->b->valore.ImpostaIntero(1);
            return s;
        }
        auto e = Espressione();
        TOpScript op = TOpScript::Somma;
        bool conOp = true;
        // Tokens that are not symbols are mapped to Nessuno and so take the default branch, which
        // makes the expression a statement of its own.
        switch (T().tipo == TToken::Simbolo ? T().cod : TCod::Nessuno) {
        case TCod::Assegna: conOp = false; break;
        case TCod::PiuUguale: op = TOpScript::Somma; break;
        case TCod::MenoUguale: op = TOpScript::Sottrai; break;
        case TCod::PerUguale: op = TOpScript::Moltiplica; break;
        case TCod::DivisoUguale: op = TOpScript::Dividi; break;
        case TCod::PercUguale: op = TOpScript::Modulo; break;
        case TCod::PiuPiu:
        case TCod::MenoMeno: {
            if (!Assegnabile(*e)) Errore(QStringLiteral("Serve una variabile"), t);
            auto s = Istr(TTipoIstr::Assegna, t);
            s->assegnaConOp = true;
            // The operator has to be read before Avanza moves past it.
            s->op = E(TCod::PiuPiu) ? TOpScript::Somma : TOpScript::Sottrai;
            s->b = Nodo(TTipoEspr::Costante, T());
            s->b->valore.ImpostaIntero(1);
            s->a = std::move(e);
            Avanza();
            return s;
        }
        default: {
            auto s = Istr(TTipoIstr::Espressione, t);
            s->a = std::move(e);
            return s;
        }
        }
        // Checked only once an assignment operator has been seen, because a plain call such as
        // "f(x)" is a valid statement but not a target.
        if (!Assegnabile(*e)) Errore(QStringLiteral("Il lato sinistro non è assegnabile"), t);
        Avanza();
        auto s = Istr(TTipoIstr::Assegna, t);
        s->a = std::move(e);
        // When this is false the value in op is only the initial Somma and carries no meaning.
        s->assegnaConOp = conOp;
        s->op = op;
        s->b = Espressione();
        return s;
    }

    // Returns null for an empty statement, so callers test before storing. The first token is
    // copied because it gives the node its position after the parser has moved on.
    std::unique_ptr<TIstr> Istruzione() {
        const TToken t = T();
        if (Accetta(TCod::PuntoVirgola)) return nullptr;
        // Modulo takes top-level functions before calling here, so a "function" seen at this point
        // is inside another construct.
        if (E(TCod::kFunction)) Errore(QStringLiteral("Funzioni annidate non disponibili"));
        if (Accetta(TCod::GraffaAperta)) {
            Guardia g(*this);
            auto s = Istr(TTipoIstr::Blocco, t);
            while (!Accetta(TCod::GraffaChiusa)) {
                if (T().tipo == TToken::Fine) Atteso("'}'");
                if (auto i = Istruzione()) s->corpo.push_back(std::move(i));
            }
            return s;
        }
        if (Accetta(TCod::kVar)) {
            auto s = Var(t);
            FineIstruzione();
            return s;
        }
        if (Accetta(TCod::kIf)) {
            auto s = Istr(TTipoIstr::Se, t);
            Richiedi(TCod::ParAperta, "'('");
            s->a = Espressione();
            Richiedi(TCod::ParChiusa, "')'");
            Corpo(s->corpo);
            // The innermost "if" tests for "else" first: in "if (a) if (b) x; else y;" the "else"
            // belongs to "if (b)".
            if (Accetta(TCod::kElse)) Corpo(s->altro);
            return s;
        }
        if (Accetta(TCod::kWhile)) {
            auto s = Istr(TTipoIstr::Mentre, t);
            Richiedi(TCod::ParAperta, "'('");
            s->a = Espressione();
            Richiedi(TCod::ParChiusa, "')'");
            Corpo(s->corpo);
            return s;
        }
        if (Accetta(TCod::kDo)) {
            auto s = Istr(TTipoIstr::Mentre, t);
            // The flag marks the do form of the loop, whose condition is read after the body; a
            // plain "while" leaves it alone.
            s->flag = true;
            Corpo(s->corpo);
            Richiedi(TCod::kWhile, "'while'");
            Richiedi(TCod::ParAperta, "'('");
            s->a = Espressione();
            Richiedi(TCod::ParChiusa, "')'");
            FineIstruzione();
            return s;
        }
        if (Accetta(TCod::kFor)) {
            auto s = Istr(TTipoIstr::PerC, t);
            Richiedi(TCod::ParAperta, "'('");
            if (!E(TCod::PuntoVirgola)) {
                const TToken tv = T();
                // Neither Var nor Semplice consumes the ";", so the Richiedi below finds it.
                s->inizio = Accetta(TCod::kVar) ? Var(tv) : Semplice();
            }
            Richiedi(TCod::PuntoVirgola, "';'");
            // Each of the three parts may be missing. "for (;;)" leaves inizio, a and passo null,
            // so code that walks the tree must accept that.
            if (!E(TCod::PuntoVirgola)) s->a = Espressione();
            Richiedi(TCod::PuntoVirgola, "';'");
            if (!E(TCod::ParChiusa)) s->passo = Semplice();
            Richiedi(TCod::ParChiusa, "')'");
            Corpo(s->corpo);
            return s;
        }
        if (Accetta(TCod::kSwitch)) {
            auto s = Istr(TTipoIstr::Caso, t);
            // Sets this node apart from the Pascal "case", which uses the same node type without
            // the flag.
            s->flag = true;
            Richiedi(TCod::ParAperta, "'('");
            s->a = Espressione();
            Richiedi(TCod::ParChiusa, "')'");
            Richiedi(TCod::GraffaAperta, "'{'");
            Guardia g(*this);
            while (!Accetta(TCod::GraffaChiusa)) {
                TCasoIstr caso;
                // "default" is stored as a case with no labels and keeps its place among the
                // others, which matters for fall-through.
                if (Accetta(TCod::kDefault)) {
                    Richiedi(TCod::DuePunti, "':'");
                } else {
                    Richiedi(TCod::kCase, "'case', 'default' o '}'");
                    TEtichettaCaso et;
                    et.da = Espressione();
                    Richiedi(TCod::DuePunti, "':'");
                    caso.etichette.push_back(std::move(et));
                }
                // Stops at the next label without consuming it. In "case 1: case 2: x;" the first
                // case gets an empty body and the second gets x, so the two stay separate entries
                // in order.
                while (!E(TCod::kCase) && !E(TCod::kDefault) && !E(TCod::GraffaChiusa)) {
                    if (T().tipo == TToken::Fine) Atteso("'}'");
                    if (auto i = Istruzione()) caso.corpo.push_back(std::move(i));
                }
                s->casi.push_back(std::move(caso));
            }
            return s;
        }
        if (Accetta(TCod::kBreak)) { FineIstruzione(); return Istr(TTipoIstr::Interrompi, t); }
        if (Accetta(TCod::kContinue)) { FineIstruzione(); return Istr(TTipoIstr::Continua, t); }
        if (Accetta(TCod::kReturn)) {
            auto s = Istr(TTipoIstr::Esci, t);
            // The value must start on the same line as "return". If "x" stands on the next line,
            // the return has no value and "x" is parsed as a new statement.
            if (!E(TCod::PuntoVirgola) && !E(TCod::GraffaChiusa) && T().tipo != TToken::Fine && T().riga == t.riga) {
                s->a = Espressione();
                s->conValore = true;
            }
            FineIstruzione();
            return s;
        }
        auto s = Semplice();
        FineIstruzione();
        return s;
    }
};

}  // namespace

// The class is local to this file, so other code creates the parser here and sees only the base
// type. The token list is moved along, not copied.
std::unique_ptr<TParserScript> CreaParserJScript(std::vector<TToken> t) {
    return std::make_unique<TParserJScript>(std::move(t));
}
