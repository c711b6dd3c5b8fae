// PascalScript: program / uses / const / var / function / procedure sections and
// the main block "begin ... end.".
#include "platform/script/ParserScript.h"

namespace {

// Turns a PascalScript token list into the same TModuloScript tree that the JScript parser builds.
// Modulo reads the declaration sections, handing them to Costanti, Variabili and Funzione, and
// then the main block through Sequenza. Sequenza and Singola call Istruzione, which calls them
// back for nested bodies; they differ in that Sequenza handles the ";" separators and Singola
// leaves them alone. Methods agree on who consumes a keyword: Costanti and Variabili start after
// theirs, while Funzione needs its own still in place.
class TParserPascal final : public TParserScript {
public:
    explicit TParserPascal(std::vector<TToken> t) : TParserScript(std::move(t), TSintassiScript::Pascal) {}

protected:
    void Modulo(TModuloScript& m) override {
        if (Accetta(TCod::kProgram)) {
            // The program name is required after "program" but is not stored.
            RichiediNome();
            Richiedi(TCod::PuntoVirgola, "';'");
        }
        if (E(TCod::kUses)) Errore(QStringLiteral("'uses' non è disponibile negli script"));
        // Sections may come in whatever order and be repeated; constants and variables share the
        // globali list.
        for (;;) {
            if (E(TCod::kConst)) {
                Avanza();
                Costanti(m.globali);
            } else if (E(TCod::kVar)) {
                Avanza();
                Variabili(m.globali);
            } else if (E(TCod::kFunction) || E(TCod::kProcedure)) {
                m.funzioni.push_back(Funzione());
            } else if (E(TCod::kBegin)) {
                m.rigaPrincipale = T().riga;
                m.colonnaPrincipale = T().colonna;
                Avanza();
                Sequenza(m.principale, TCod::kEnd);
                Richiedi(TCod::kEnd, "'end'");
                Richiedi(TCod::Punto, "'.'");
                return;   // what follows "end." is not part of the program
            } else if (T().tipo == TToken::Fine) {
                // A script without a main block is accepted: its declarations are kept and
                // principale stays empty.
                return;
            } else {
                Atteso("'begin'");
            }
        }
    }

    // Three levels, with comparisons loosest. As "and" binds like "*", "a = 1 and b = 2" groups "1
    // and b" first, so conditions joined by "and" or "or" need parentheses around each comparison.
    int NumeroLivelli() const override { return 3; }
    bool OpBinario(int livello, TOpScript& op) const override {
        const TToken& t = T();
        // Words are let through as well as symbols because "or", "and", "div" and the like are
        // operators here.
        if (t.tipo != TToken::Simbolo && t.tipo != TToken::Parola) return false;
        switch (livello) {
        case 0:
            switch (t.cod) {
            case TCod::UgualeS: op = TOpScript::Uguale; return true;
            case TCod::Diverso: op = TOpScript::Diverso; return true;
            case TCod::Minore: op = TOpScript::Minore; return true;
            case TCod::Maggiore: op = TOpScript::Maggiore; return true;
            case TCod::MinoreUguale: op = TOpScript::MinoreUguale; return true;
            case TCod::MaggioreUguale: op = TOpScript::MaggioreUguale; return true;
            default: return false;
            }
        case 1:
            switch (t.cod) {
            case TCod::PiuS: op = TOpScript::Somma; return true;
            case TCod::MenoS: op = TOpScript::Sottrai; return true;
            case TCod::kOr: op = TOpScript::Or; return true;
            case TCod::kXor: op = TOpScript::Xor; return true;
            default: return false;
            }
        default:
            switch (t.cod) {
            case TCod::PerS: op = TOpScript::Moltiplica; return true;
            case TCod::DivisoS: op = TOpScript::Dividi; return true;
            case TCod::kDiv: op = TOpScript::DivIntera; return true;
            case TCod::kMod: op = TOpScript::Modulo; return true;
            case TCod::kAnd: op = TOpScript::And; return true;
            case TCod::kShl: op = TOpScript::Shl; return true;
            case TCod::kShr: op = TOpScript::Shr; return true;
            default: return false;
            }
        }
    }

private:
    // Reads a type and returns that of the elements when it is an array; the array shape goes into
    // v. For "array[0..9, 1..3] of T" v receives two pairs of bounds and the result is the type T.
    // A null v means that bounds are not allowed at this place.
    TTipoDato Tipo(TVariabileDecl* v) {
        if (E(TCod::kArray)) {
            Avanza();
            if (Accetta(TCod::QuadraAperta)) {
                if (!v) Errore(QStringLiteral("Array non ammesso qui"));
                for (;;) {
                    auto lo = Espressione();
                    Richiedi(TCod::PuntoPunto, "'..'");
                    auto hi = Espressione();
                    v->dimensioni.emplace_back(std::move(lo), std::move(hi));
                    if (Accetta(TCod::QuadraChiusa)) break;
                    Richiedi(TCod::Virgola, "']'");
                }
            } else if (v) {
                v->arrayAperto = true;
            }
            Richiedi(TCod::kOf, "'of'");
            // Rejected before the recursive call, so that call reads a plain type name and goes no
            // deeper.
            if (E(TCod::kArray)) Errore(QStringLiteral("Array di array non disponibili: usare più dimensioni"));
            return Tipo(nullptr);   // the type of the elements
        }
        // Copied before the name is consumed, so that the error points at the unknown type and not
        // at the token after it.
        const TToken t = T();
        const QString nome = RichiediNome();
        TTipoDato tipo;
        if (!TipoDato(nome, tipo)) Errore(QStringLiteral("Tipo sconosciuto: '%1'").arg(nome), t);
        return tipo;
    }

    // Expects "var" to be consumed already and needs at least one declaration. It goes on as long
    // as a name follows, so a keyword such as "begin" ends the section.
    void Variabili(std::vector<TVariabileDecl>& lista) {
        do {
            // Marks where the current group starts, since the list may already hold earlier
            // declarations.
            const size_t primo = lista.size();
            for (;;) {
                TVariabileDecl v;
                v.riga = T().riga;
                v.colonna = T().colonna;
                v.nome = RichiediNome();
                lista.push_back(std::move(v));
                if (!Accetta(TCod::Virgola)) break;
            }
            Richiedi(TCod::DuePunti, "':'");
            // The type comes after the names, so it is read once into this model and then applied
            // to the whole group.
            TVariabileDecl modello;
            const TTipoDato tipo = Tipo(&modello);
            for (size_t i = primo; i < lista.size(); ++i) {
                lista[i].tipo = tipo;
                lista[i].arrayAperto = modello.arrayAperto;
                // The bounds are owned expression trees and cannot be shared: in "a, b:
                // array[1..3] of T" each variable gets its own copies.
                for (const auto& d : modello.dimensioni)
                    lista[i].dimensioni.emplace_back(Copia(*d.first), Copia(*d.second));
            }
            if (Accetta(TCod::UgualeS)) {
                // The difference is the size of the group: "a, b: T = 5" gives 2 and is refused,
                // "a: T = 5" gives 1.
                if (lista.size() - primo != 1) Errore(QStringLiteral("Un valore iniziale vale per una sola variabile"));
                lista.back().iniziale = Espressione();
            }
            Richiedi(TCod::PuntoVirgola, "';'");
        } while (Nome());
    }

    // Deep copy of an expression, child by child. Fields are listed by hand, so one added to TEspr
    // must be added here too or the copies will lose it. Children must not be null.
    static std::unique_ptr<TEspr> Copia(const TEspr& e) {
        auto c = std::make_unique<TEspr>();
        c->tipo = e.tipo; c->op = e.op; c->riga = e.riga; c->colonna = e.colonna; c->nome = e.nome;
        c->valore = e.valore; c->ops = e.ops; c->conParentesi = e.conParentesi;
        for (const auto& f : e.figli) c->figli.push_back(Copia(*f));
        return c;
    }

    void Costanti(std::vector<TVariabileDecl>& lista) {
        do {
            TVariabileDecl v;
            v.riga = T().riga;
            v.colonna = T().colonna;
            v.nome = RichiediNome();
            v.costante = true;
            // The type is optional, but the "=" and the value are not.
            if (Accetta(TCod::DuePunti)) v.tipo = Tipo(nullptr);
            Richiedi(TCod::UgualeS, "'='");
            v.iniziale = Espressione();
            Richiedi(TCod::PuntoVirgola, "';'");
            lista.push_back(std::move(v));
        } while (Nome());
    }

    // Parses a function or a procedure from its keyword to the ";" after "end".
    std::unique_ptr<TFunzioneDecl> Funzione() {
        auto f = std::make_unique<TFunzioneDecl>();
        // Must be read before Avanza, which moves past the word that tells the two kinds apart.
        f->funzione = E(TCod::kFunction);
        Avanza();
        f->riga = T().riga;
        f->colonna = T().colonna;
        f->nome = RichiediNome();
        // Skips the loop both when there is no parenthesis and when the list is empty: for "()"
        // the two calls consume both parentheses and the condition is false.
        if (Accetta(TCod::ParAperta) && !Accetta(TCod::ParChiusa)) {
            for (;;) {
                bool rif = false;
                if (Accetta(TCod::kVar)) rif = true;
                else if (E(TCod::kConst)) Avanza();
                // Start of the current group: in "a, b: T; var c: U" it is 0 for the first group
                // and 2 for the second, so a type is given only to its own names.
                const size_t primo = f->parametri.size();
                for (;;) {
                    TParametroDecl p;
                    p.riga = T().riga;
                    p.colonna = T().colonna;
                    p.nome = RichiediNome();
                    p.perRiferimento = rif;
                    f->parametri.push_back(p);
                    if (!Accetta(TCod::Virgola)) break;
                }
                // Parameters declared without a type are variants.
                TTipoDato tipo = TTipoDato::Variante;
                if (Accetta(TCod::DuePunti)) {
                    // Passing a declaration instead of null lets Tipo accept array bounds; only
                    // the element type goes on to the parameters.
                    TVariabileDecl scarto;
                    tipo = Tipo(&scarto);
                }
                for (size_t i = primo; i < f->parametri.size(); ++i) f->parametri[i].tipo = tipo;
                if (Accetta(TCod::ParChiusa)) break;
                Richiedi(TCod::PuntoVirgola, "')'");
            }
        }
        if (f->funzione) {
            if (Accetta(TCod::DuePunti)) f->tipoRisultato = Tipo(nullptr);
        } else if (E(TCod::DuePunti)) {
            Errore(QStringLiteral("Una procedura non ha un risultato"));
        }
        Richiedi(TCod::PuntoVirgola, "';'");
        if (Accetta(TCod::kForward)) {
            Errore(QStringLiteral("'forward' non serve: le funzioni sono visibili in tutto lo script"));
        }
        // Local sections may alternate and repeat; the first token that opens none of them must be
        // "begin".
        for (;;) {
            if (Accetta(TCod::kVar)) Variabili(f->locali);
            else if (Accetta(TCod::kConst)) Costanti(f->locali);
            else if (E(TCod::kFunction) || E(TCod::kProcedure))
                Errore(QStringLiteral("Funzioni annidate non disponibili"));
            else break;
        }
        Richiedi(TCod::kBegin, "'begin'");
        Sequenza(f->corpo, TCod::kEnd);
        Richiedi(TCod::kEnd, "'end'");
        Richiedi(TCod::PuntoVirgola, "';'");
        return f;
    }

    // Statements separated by ";" up to the closing word (not consumed).
    void Sequenza(TListaIstr& lista, TCod fine) {
        Guardia g(*this);
        for (;;) {
            // Tested before and after each statement: the first test allows an empty sequence or a
            // ";" before the closing word, the second allows the last statement to have no ";".
            if (E(fine)) return;
            if (auto s = Istruzione()) lista.push_back(std::move(s));
            if (E(fine)) return;
            // Istruzione returns null without moving on a word such as "else" or the wrong closing
            // word, so those end up here as errors.
            if (!Accetta(TCod::PuntoVirgola)) Atteso(fine == TCod::kEnd ? "';' o 'end'" : "';' o 'until'");
        }
    }

    // Reads one statement and leaves a following ";" in place. That is why "if a then x; else y"
    // fails: the "if" sees ";" instead of "else" and ends, and the "else" is then left over.
    void Singola(TListaIstr& lista) {
        Guardia g(*this);
        if (auto s = Istruzione()) lista.push_back(std::move(s));
    }

    std::unique_ptr<TIstr> Istruzione() {
        const TToken t = T();
        // An empty statement, as in "begin end" or "if a then else b". The token is not consumed,
        // because the caller needs it as a separator or closing word.
        if (E(TCod::PuntoVirgola) || E(TCod::kEnd) || E(TCod::kUntil) || E(TCod::kElse)) return nullptr;
        if (Accetta(TCod::kBegin)) {
            auto s = Istr(TTipoIstr::Blocco, t);
            Sequenza(s->corpo, TCod::kEnd);
            Richiedi(TCod::kEnd, "'end'");
            return s;
        }
        if (Accetta(TCod::kIf)) {
            auto s = Istr(TTipoIstr::Se, t);
            s->a = Espressione();
            Richiedi(TCod::kThen, "'then'");
            Singola(s->corpo);
            if (Accetta(TCod::kElse)) Singola(s->altro);
            return s;
        }
        if (Accetta(TCod::kWhile)) {
            auto s = Istr(TTipoIstr::Mentre, t);
            s->a = Espressione();
            Richiedi(TCod::kDo, "'do'");
            Singola(s->corpo);
            return s;
        }
        if (Accetta(TCod::kRepeat)) {
            auto s = Istr(TTipoIstr::Mentre, t);
            // Stored as the loop with the test after the body, with negato set because "until"
            // gives the condition for stopping, not for going on.
            s->flag = true;
            s->negato = true;
            Sequenza(s->corpo, TCod::kUntil);
            Richiedi(TCod::kUntil, "'until'");
            s->a = Espressione();
            return s;
        }
        if (Accetta(TCod::kFor)) {
            auto s = Istr(TTipoIstr::Per, t);
            const TToken tv = T();
            s->a = Nodo(TTipoEspr::Nome, tv);
            // The loop variable must be a plain name. In this node a is the variable, b the start,
            // c the limit, and flag is set for "downto".
            s->a->nome = RichiediNome();
            Richiedi(TCod::Assegna, "':='");
            s->b = Espressione();
            if (Accetta(TCod::kDownto)) s->flag = true;
            else Richiedi(TCod::kTo, "'to' o 'downto'");
            s->c = Espressione();
            Richiedi(TCod::kDo, "'do'");
            Singola(s->corpo);
            return s;
        }
        if (Accetta(TCod::kCase)) {
            auto s = Istr(TTipoIstr::Caso, t);
            s->a = Espressione();
            Richiedi(TCod::kOf, "'of'");
            while (!E(TCod::kEnd) && !E(TCod::kElse) && !E(TCod::kOtherwise)) {
                TCasoIstr caso;
                for (;;) {
                    TEtichettaCaso et;
                    et.da = Espressione();
                    // A label without a range leaves et.a null. "1, 3..5:" gives two labels: da =
                    // 1 alone, then da = 3 with a = 5.
                    if (Accetta(TCod::PuntoPunto)) et.a = Espressione();
                    caso.etichette.push_back(std::move(et));
                    if (!Accetta(TCod::Virgola)) break;
                }
                Richiedi(TCod::DuePunti, "':'");
                Singola(caso.corpo);
                s->casi.push_back(std::move(caso));
                // The ";" after the last branch is optional; without it the list must go on with
                // "else", "otherwise" or "end".
                if (!Accetta(TCod::PuntoVirgola)) break;
            }
            // Unlike the branches above, this part takes several statements without "begin", since
            // "end" closes it.
            if (Accetta(TCod::kElse) || Accetta(TCod::kOtherwise)) Sequenza(s->altro, TCod::kEnd);
            Richiedi(TCod::kEnd, "'end'");
            return s;
        }
        // "exit" is matched as a name, not a keyword. The look at the next token keeps "exit := 1"
        // an ordinary assignment; "break" and "continue" below work the same way.
        if (NomeUguale("exit") && !E(TCod::Assegna, 1)) {
            Avanza();
            auto s = Istr(TTipoIstr::Esci, t);
            if (Accetta(TCod::ParAperta)) {
                // "exit" and "exit()" both leave conValore alone; only "exit(v)" sets it.
                if (!Accetta(TCod::ParChiusa)) {
                    s->a = Espressione();
                    s->conValore = true;
                    Richiedi(TCod::ParChiusa, "')'");
                }
            }
            return s;
        }
        if (NomeUguale("break") && !E(TCod::Assegna, 1)) { Avanza(); return Istr(TTipoIstr::Interrompi, t); }
        if (NomeUguale("continue") && !E(TCod::Assegna, 1)) { Avanza(); return Istr(TTipoIstr::Continua, t); }
        if ((NomeUguale("inc") || NomeUguale("dec")) && E(TCod::ParAperta, 1)) {
            // Read now because the two Avanza calls skip the name and the parenthesis.
            const bool inc = NomeUguale("inc");
            Avanza();
            Avanza();
            auto s = Istr(TTipoIstr::Assegna, t);
            s->a = Postfissi(Primario());
            if (!Assegnabile(*s->a)) Errore(QStringLiteral("Serve una variabile"), t);
            s->assegnaConOp = true;
            s->op = inc ? TOpScript::Somma : TOpScript::Sottrai;
            // The second argument is the step and defaults to 1: "inc(i, 2)" is stored as an
            // assignment with Somma and 2, "dec(i)" with Sottrai and 1.
            if (Accetta(TCod::Virgola)) {
                s->b = Espressione();
            } else {
                s->b = Nodo(TTipoEspr::Costante, t);
                s->b->valore.ImpostaIntero(1);
            }
            Richiedi(TCod::ParChiusa, "')'");
            return s;
        }
        if (!Nome()) Atteso("un'istruzione");
        // The target is not read with Espressione because "=" is a comparison there: "a = 1" would
        // be taken whole as an expression. Stopping after the postfixes leaves the "=" for the
        // test below, which asks for ":=".
        auto bersaglio = Postfissi(Primario());
        if (Accetta(TCod::Assegna)) {
            if (!Assegnabile(*bersaglio)) Errore(QStringLiteral("Il lato sinistro non è assegnabile"), t);
            auto s = Istr(TTipoIstr::Assegna, t);
            s->a = std::move(bersaglio);
            s->b = Espressione();
            return s;
        }
        if (E(TCod::UgualeS)) Atteso("':='");
        // Without an assignment the name, with its postfixes, is a statement by itself, such as a
        // procedure call.
        auto s = Istr(TTipoIstr::Espressione, t);
        s->a = std::move(bersaglio);
        return s;
    }
};

}  // namespace

// Gives other code the Pascal parser behind the base type, as the class is not visible outside
// this file; the tokens are moved in.
std::unique_ptr<TParserScript> CreaParserPascal(std::vector<TToken> t) {
    return std::make_unique<TParserPascal>(std::move(t));
}
