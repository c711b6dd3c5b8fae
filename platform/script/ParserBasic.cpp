// BasicScript: statements end at the line end or ":"; Function / Sub blocks, Dim,
// If (block and one-line forms), For / Next, While / Wend, Do / Loop, Select Case.
#include "platform/script/ParserScript.h"

namespace {

// Parser for the line-based syntax. The overrides give the base class the operator levels, while
// the private methods read statements by recursive descent and append them to the list they
// receive. Istruzione stops on the token after the statement and leaves the separator to its
// caller; Blocco stops on the closing word and leaves that to its caller too, which decides
// whether it is the right one.
class TParserBasic final : public TParserScript {
public:
    explicit TParserBasic(std::vector<TToken> t) : TParserScript(std::move(t), TSintassiScript::Basic) {}

protected:
    void Modulo(TModuloScript& m) override {
        modulo = &m;
        for (;;) {
            SaltaSeparatori();
            if (T().tipo == TToken::Fine) return;
            // Functions may stand between ordinary statements. Funzione consumes its own closing
            // separator, so the loop goes on without FineIstruzione.
            if (E(TCod::kFunction) || E(TCod::kSub)) {
                m.funzioni.push_back(Funzione());
                continue;
            }
            // Tested before FineBlocco, which also accepts End, so that this word gets its own
            // message.
            if (E(TCod::kEnd)) Errore(QStringLiteral("'End' senza blocco aperto"));
            if (FineBlocco()) Errore(QStringLiteral("'%1' senza blocco aperto").arg(T().testo));
            Istruzione(m.principale, m.globali);
            FineIstruzione();
        }
    }

    // Level 0 binds loosest and level 9 tightest. Signs and powers bind tighter still and are read
    // in Unario.
    int NumeroLivelli() const override { return 10; }
    // Only recognises the operator under the cursor and does not advance; Case Is relies on this
    // and advances by itself.
    bool OpBinario(int livello, TOpScript& op) const override {
        const TToken& t = T();
        if (t.tipo != TToken::Simbolo && t.tipo != TToken::Parola) return false;
        const TCod c = t.cod;
        switch (livello) {
        case 0: if (c == TCod::kXor) { op = TOpScript::Xor; return true; } return false;
        case 1: if (c == TCod::kOr) { op = TOpScript::Or; return true; } return false;
        case 2: if (c == TCod::kAnd) { op = TOpScript::And; return true; } return false;
        case 3: return false;   // Not: see Livello
        case 4:
            // Inside an expression "=" is a comparison. The one that assigns is consumed by the
            // statement code before it asks for an expression, so a = b = c stores the outcome of
            // b = c in a.
            switch (c) {
            case TCod::UgualeS: op = TOpScript::Uguale; return true;
            case TCod::Diverso: op = TOpScript::Diverso; return true;
            case TCod::Minore: op = TOpScript::Minore; return true;
            case TCod::Maggiore: op = TOpScript::Maggiore; return true;
            case TCod::MinoreUguale: op = TOpScript::MinoreUguale; return true;
            case TCod::MaggioreUguale: op = TOpScript::MaggioreUguale; return true;
            default: return false;
            }
        case 5: if (c == TCod::ECommerciale) { op = TOpScript::Concatena; return true; } return false;
        case 6:
            if (c == TCod::PiuS) { op = TOpScript::Somma; return true; }
            if (c == TCod::MenoS) { op = TOpScript::Sottrai; return true; }
            return false;
        case 7: if (c == TCod::kMod) { op = TOpScript::Modulo; return true; } return false;
        case 8: if (c == TCod::BarraInversa) { op = TOpScript::DivIntera; return true; } return false;
        default:
            if (c == TCod::PerS) { op = TOpScript::Moltiplica; return true; }
            if (c == TCod::DivisoS) { op = TOpScript::Dividi; return true; }
            return false;
        }
    }

    std::unique_ptr<TEspr> Livello(int n) override {
        // Not sits between And and the comparisons: Not a = b means Not (a = b), while Not a And b
        // means (Not a) And b. Reading the operand at the same level allows Not Not a.
        if (n == 3 && E(TCod::kNot)) {
            Guardia g(*this);
            auto e = Nodo(TTipoEspr::Unario, T());
            e->op = TOpScript::Not;
            Avanza();
            e->figli.push_back(Livello(3));
            return e;
        }
        return TParserScript::Livello(n);
    }

    std::unique_ptr<TEspr> Unario() override {
        // The sign is taken before the power and its operand is read by Unario again, so -2 ^ 2 is
        // -(2 ^ 2), that is -4.
        if (E(TCod::MenoS) || E(TCod::PiuS)) {
            Guardia g(*this);
            auto e = Nodo(TTipoEspr::Unario, T());
            e->op = E(TCod::MenoS) ? TOpScript::Negativo : TOpScript::Positivo;
            Avanza();
            e->figli.push_back(Unario());
            return e;
        }
        auto base = Primario();
        if (!E(TCod::Potenza)) return base;
        // A run of powers becomes one flat node: 2 ^ 3 ^ 2 has the children 2, 3, 2 and two
        // operators. There is always one child more than operators. The node takes the position of
        // its base, not of the first "^".
        auto catena = Nodo(TTipoEspr::Catena, T());
        catena->riga = base->riga;
        catena->colonna = base->colonna;
        catena->figli.push_back(std::move(base));
        while (E(TCod::Potenza)) {
            catena->ops.push_back({TOpScript::Potenza, T().riga, T().colonna});
            Avanza();
            // Allows 2 ^ -1. The minus covers only the primary after it, so in 2 ^ -3 ^ 2 the
            // children are 2, -3 and 2.
            if (E(TCod::MenoS)) {
                Guardia g(*this);
                auto neg = Nodo(TTipoEspr::Unario, T());
                neg->op = TOpScript::Negativo;
                Avanza();
                neg->figli.push_back(Primario());
                catena->figli.push_back(std::move(neg));
            } else {
                catena->figli.push_back(Primario());
            }
        }
        return catena;
    }

private:
    // Not owned; set at the start of Modulo, because Blocco needs its globals when no function is
    // open.
    TModuloScript* modulo = nullptr;
    // The function whose body is being read, or null at module level. Not owned.
    TFunzioneDecl* corrente = nullptr;

    // The end of the source is not a separator, so callers that accept it test for Fine as well.
    bool Separatore() const { return T().tipo == TToken::FineRiga || E(TCod::DuePunti); }
    void SaltaSeparatori() { while (Separatore()) Avanza(); }
    // Consumes exactly one separator; blank lines and repeated ":" are left to SaltaSeparatori. At
    // the end of the source there is nothing to consume.
    void FineIstruzione() {
        if (T().tipo == TToken::Fine) return;
        if (!Separatore()) Atteso("la fine dell'istruzione");
        Avanza();
    }
    // Words that close the block being read (the caller checks which).
    bool FineBlocco() const {
        // The words are tested, not consumed. A wrong one also ends the block: a Wend inside a For
        // body stops Blocco, and the For then reports the missing Next.
        return E(TCod::kEnd) || E(TCod::kElse) || E(TCod::kElseIf) || E(TCod::kEndIf) || E(TCod::kNext) ||
               E(TCod::kWend) || E(TCod::kLoop) || E(TCod::kCase);
    }

    TTipoDato TipoAs() {
        if (!Accetta(TCod::kAs)) return TTipoDato::Variante;
        // Kept before the name is consumed, so that the error points at the type and not at what
        // follows it.
        const TToken t = T();
        const QString nome = RichiediNome();
        TTipoDato tipo;
        if (!TipoDato(nome, tipo)) Errore(QStringLiteral("Tipo sconosciuto: '%1'").arg(nome), t);
        return tipo;
    }

    void Blocco(TListaIstr& lista) {
        Guardia g(*this);
        // Blocks have no scope of their own: a Dim inside an If or a loop declares a variable of
        // the whole function, or a global outside functions.
        auto& variabili = corrente ? corrente->locali : modulo->globali;
        for (;;) {
            SaltaSeparatori();
            if (T().tipo == TToken::Fine || FineBlocco()) return;
            if (E(TCod::kFunction) || E(TCod::kSub)) Errore(QStringLiteral("Funzioni annidate non disponibili"));
            Istruzione(lista, variabili);
            FineIstruzione();
        }
    }

    // Reads a two-word ending such as End If; whichever word is missing, the message names the
    // full form.
    void RichiediFine(TCod parola, const char* testo) {
        if (!Accetta(TCod::kEnd)) Atteso(testo);
        if (!Accetta(parola)) Atteso(testo);
    }

    std::unique_ptr<TFunzioneDecl> Funzione() {
        auto f = std::make_unique<TFunzioneDecl>();
        const bool funzione = E(TCod::kFunction);
        f->funzione = funzione;
        Avanza();
        // The position recorded is that of the name, not of the Function or Sub keyword.
        f->riga = T().riga;
        f->colonna = T().colonna;
        f->nome = RichiediNome();
        // The parameter list is optional: without "(" the first test fails, and with "()" the
        // second one does, so both skip the loop.
        if (Accetta(TCod::ParAperta) && !Accetta(TCod::ParChiusa)) {
            for (;;) {
                TParametroDecl p;
                // ByVal is accepted but records nothing, so it means the same as writing neither
                // word.
                if (Accetta(TCod::kByRef)) p.perRiferimento = true;
                else Accetta(TCod::kByVal);
                p.riga = T().riga;
                p.colonna = T().colonna;
                p.nome = RichiediNome();
                p.tipo = TipoAs();
                f->parametri.push_back(p);
                if (Accetta(TCod::ParChiusa)) break;
                Richiedi(TCod::Virgola, "')'");
            }
        }
        // Only a Function may declare a result type; after a Sub, As is not a separator and is
        // rejected by the next line.
        if (funzione) f->tipoRisultato = TipoAs();
        FineIstruzione();
        // Set only around the body. Left in place, it would make Blocco put the variables of later
        // module-level blocks into this function.
        corrente = f.get();
        Blocco(f->corpo);
        corrente = nullptr;
        RichiediFine(funzione ? TCod::kFunction : TCod::kSub, funzione ? "'End Function'" : "'End Sub'");
        FineIstruzione();
        return f;
    }

    void Dim(std::vector<TVariabileDecl>& variabili, TListaIstr& lista) {
        for (;;) {
            TVariabileDecl v;
            const TToken t = T();
            v.riga = t.riga;
            v.colonna = t.colonna;
            v.nome = RichiediNome();
            if (Accetta(TCod::ParAperta)) {
                // Empty parentheses declare an array without dimensions.
                if (Accetta(TCod::ParChiusa)) {
                    v.arrayAperto = true;
                } else {
                    for (;;) {
                        // The source gives one expression per dimension and the lower bound is a
                        // constant 0: Dim a(3, 5) stores the pairs 0, 3 and 0, 5.
                        auto zero = Nodo(TTipoEspr::Costante, T());
                        zero->valore.ImpostaIntero(0);
                        v.dimensioni.emplace_back(std::move(zero), Espressione());
                        if (Accetta(TCod::ParChiusa)) break;
                        Richiedi(TCod::Virgola, "')'");
                    }
                }
            }
            v.tipo = TipoAs();
            if (E(TCod::UgualeS)) {
                Avanza();
                // The initial value becomes an ordinary assignment at the place of the Dim, so
                // inside a loop it is carried out on each pass. A Const keeps its value in the
                // declaration instead.
                auto s = Istr(TTipoIstr::Assegna, t);
                s->a = Nodo(TTipoEspr::Nome, t);
                s->a->nome = v.nome;
                s->b = Espressione();
                lista.push_back(std::move(s));
            }
            // v is moved away here, so the assignment above had to copy its name first.
            variabili.push_back(std::move(v));
            if (!Accetta(TCod::Virgola)) return;
        }
    }

    // The statements of a one-line If up to the line end (or Else).
    void RigaSingola(TListaIstr& lista, std::vector<TVariabileDecl>& variabili) {
        Guardia g(*this);
        for (;;) {
            Istruzione(lista, variabili);
            // If a Then b = 1: c = 2 Else d = 3 puts two statements in the body and one in the
            // alternative. A ":" right before the line end or Else is allowed and adds nothing.
            if (E(TCod::DuePunti)) {
                Avanza();
                if (T().tipo == TToken::FineRiga || T().tipo == TToken::Fine || E(TCod::kElse)) return;
                continue;
            }
            return;
        }
    }

    void Se(TListaIstr& lista, std::vector<TVariabileDecl>& variabili, const TToken& t) {
        auto s = Istr(TTipoIstr::Se, t);
        s->a = Espressione();
        Richiedi(TCod::kThen, "'Then'");
        // What follows Then picks the form: anything on the same line makes it a one-line If,
        // which needs no End If but accepts one.
        if (T().tipo != TToken::FineRiga && T().tipo != TToken::Fine) {
            RigaSingola(s->corpo, variabili);
            if (Accetta(TCod::kElse)) RigaSingola(s->altro, variabili);
            if (Accetta(TCod::kEnd)) Richiedi(TCod::kIf, "'If'");
            else Accetta(TCod::kEndIf);
            lista.push_back(std::move(s));
            return;
        }
        Blocco(s->corpo);
        // Taken before s is moved into the list. Moving the owner does not move the node, so the
        // pointer stays valid while the chain grows.
        TIstr* ultimo = s.get();
        lista.push_back(std::move(s));
        int catena = annidamento;   // each ElseIf nests one level deeper in the tree
        for (;;) {
            const bool unaParola = E(TCod::kElseIf);
            // The two words must be adjacent. With a line end between them, Else opens its block
            // and the If inside it is a separate one with its own End If.
            if (unaParola || (E(TCod::kElse) && E(TCod::kIf, 1))) {
                // The chain is built in a loop, without recursion, so its depth in the tree has to
                // be counted here.
                if (++catena > MaxAnnidamento) Errore(QStringLiteral("Annidamento troppo profondo"));
                const TToken te = T();
                Avanza();
                if (!unaParola) Avanza();  // "Else If" in two words
                auto altro = Istr(TTipoIstr::Se, te);
                altro->a = Espressione();
                Richiedi(TCod::kThen, "'Then'");
                Blocco(altro->corpo);
                TIstr* nuovo = altro.get();
                // Each ElseIf becomes the only statement in the alternative of the If before it,
                // and a final Else goes to the last one: If a, ElseIf b, Else gives an If on b
                // inside the first, holding the Else block.
                ultimo->altro.push_back(std::move(altro));
                ultimo = nuovo;
                continue;
            }
            if (Accetta(TCod::kElse)) Blocco(ultimo->altro);
            break;
        }
        // One closing, EndIf or End If, ends the whole chain however many ElseIf it has.
        if (Accetta(TCod::kEndIf)) return;
        RichiediFine(TCod::kIf, "'End If'");
    }

    // May append nothing, as for Const, or several statements, as for a Dim with several initial
    // values. t keeps the first token, so that nodes and errors carry the position where the
    // statement begins.
    void Istruzione(TListaIstr& lista, std::vector<TVariabileDecl>& variabili) {
        const TToken t = T();
        if (Accetta(TCod::kDim)) { Dim(variabili, lista); return; }
        if (Accetta(TCod::kConst)) {
            for (;;) {
                TVariabileDecl v;
                v.riga = T().riga;
                v.colonna = T().colonna;
                v.nome = RichiediNome();
                v.tipo = TipoAs();
                v.costante = true;
                Richiedi(TCod::UgualeS, "'='");
                v.iniziale = Espressione();
                variabili.push_back(std::move(v));
                if (!Accetta(TCod::Virgola)) return;
            }
        }
        if (Accetta(TCod::kIf)) { Se(lista, variabili, t); return; }
        if (Accetta(TCod::kFor)) {
            if (NomeUguale("each")) Errore(QStringLiteral("'For Each' non è disponibile"));
            auto s = Istr(TTipoIstr::Per, t);
            const TToken tv = T();
            s->a = Nodo(TTipoEspr::Nome, tv);
            s->a->nome = RichiediNome();
            Richiedi(TCod::UgualeS, "'='");
            s->b = Espressione();
            Richiedi(TCod::kTo, "'To'");
            s->c = Espressione();
            // Without Step, d stays null.
            if (Accetta(TCod::kStep)) s->d = Espressione();
            Blocco(s->corpo);
            Richiedi(TCod::kNext, "'Next'");
            // The name after Next is optional, but if present it must be that of this loop, in any
            // letter case.
            if (Nome()) {
                if (T().testo.compare(s->a->nome, Qt::CaseInsensitive) != 0)
                    Errore(QStringLiteral("'Next' di un'altra variabile"));
                Avanza();
            }
            lista.push_back(std::move(s));
            return;
        }
        if (Accetta(TCod::kWhile)) {
            auto s = Istr(TTipoIstr::Mentre, t);
            s->a = Espressione();
            Blocco(s->corpo);
            if (!Accetta(TCod::kWend)) RichiediFine(TCod::kWhile, "'Wend'");
            lista.push_back(std::move(s));
            return;
        }
        if (Accetta(TCod::kDo)) {
            // Shares the node of While: negato marks Until, and flag marks a condition written
            // after Loop, behind the body.
            auto s = Istr(TTipoIstr::Mentre, t);
            if (E(TCod::kWhile) || E(TCod::kUntil)) {
                s->negato = E(TCod::kUntil);
                Avanza();
                s->a = Espressione();
            }
            Blocco(s->corpo);
            Richiedi(TCod::kLoop, "'Loop'");
            if (E(TCod::kWhile) || E(TCod::kUntil)) {
                // One condition per loop: if Do already had one, a second would overwrite it.
                if (s->a) Errore(QStringLiteral("Condizione sia su 'Do' sia su 'Loop'"));
                s->negato = E(TCod::kUntil);
                s->flag = true;
                Avanza();
                s->a = Espressione();
            }
            if (!s->a) {   // Do ... Loop: until an Exit Do
                s->a = Nodo(TTipoEspr::Costante, t);
                s->a->valore.ImpostaBooleano(true);
            }
            lista.push_back(std::move(s));
            return;
        }
        if (Accetta(TCod::kSelect)) {
            Richiedi(TCod::kCase, "'Case'");
            auto s = Istr(TTipoIstr::Caso, t);
            s->a = Espressione();
            FineIstruzione();
            SaltaSeparatori();
            while (Accetta(TCod::kCase)) {
                // Case Else leaves the loop, so it has to come last; a further Case would fail at
                // the End Select check.
                if (Accetta(TCod::kElse)) {
                    Blocco(s->altro);
                    break;
                }
                TCasoIstr caso;
                for (;;) {
                    // A label has three forms: a value in da, a range from da to a, or a
                    // comparison with op and da. Case 1, 5 To 9, Is > 20 yields one of each.
                    TEtichettaCaso et;
                    if (Accetta(TCod::kIs)) {
                        TOpScript op;
                        if (!OpBinario(4, op)) Atteso("un confronto");
                        Avanza();
                        et.confronto = true;
                        et.op = op;
                        et.da = Espressione();
                    } else {
                        et.da = Espressione();
                        if (Accetta(TCod::kTo)) et.a = Espressione();
                    }
                    caso.etichette.push_back(std::move(et));
                    if (!Accetta(TCod::Virgola)) break;
                }
                // Stops at the next Case, since that word counts as a block end, and the outer
                // loop then picks it up.
                Blocco(caso.corpo);
                s->casi.push_back(std::move(caso));
            }
            RichiediFine(TCod::kSelect, "'End Select'");
            lista.push_back(std::move(s));
            return;
        }
        if (Accetta(TCod::kExit)) {
            if (Accetta(TCod::kFunction) || Accetta(TCod::kSub)) {
                lista.push_back(Istr(TTipoIstr::Esci, t));
                return;
            }
            if (Accetta(TCod::kFor) || Accetta(TCod::kDo) || Accetta(TCod::kWhile)) {
                lista.push_back(Istr(TTipoIstr::Interrompi, t));
                return;
            }
            Atteso("'Function', 'Sub', 'For', 'Do' o 'While'");
        }
        if (Accetta(TCod::kReturn)) {
            auto s = Istr(TTipoIstr::Esci, t);
            // Else also ends a Return without a value, so that If a Then Return Else b = 1 does
            // not try to read Else as an expression.
            if (!Separatore() && T().tipo != TToken::Fine && !E(TCod::kElse)) {
                s->a = Espressione();
                s->conValore = true;
            }
            lista.push_back(std::move(s));
            return;
        }
        // Looks one token ahead before consuming anything, so the word alone falls through to the
        // general statement below.
        if (NomeUguale("continue") && (E(TCod::kFor, 1) || E(TCod::kDo, 1) || E(TCod::kWhile, 1))) {
            Avanza();
            Avanza();
            lista.push_back(Istr(TTipoIstr::Continua, t));
            return;
        }
        // Call excludes the assignment form. Set is accepted and dropped, so Set a = b reads like
        // a = b.
        const bool chiama = Accetta(TCod::kCall);
        if (!chiama) Accetta(TCod::kSet);
        if (!Nome()) Atteso("un'istruzione");
        // Only a primary is read here: a full expression would swallow the "=" as a comparison,
        // and no assignment would be recognised.
        auto bersaglio = Primario();
        if (!chiama && E(TCod::UgualeS)) {
            if (!Assegnabile(*bersaglio)) Errore(QStringLiteral("Il lato sinistro non è assegnabile"), t);
            Avanza();
            auto s = Istr(TTipoIstr::Assegna, t);
            s->a = std::move(bersaglio);
            s->b = Espressione();
            lista.push_back(std::move(s));
            return;
        }
        // A call: "Foo", "Foo(1, 2)", or "Foo 1, 2" without parentheses.
        if (!Separatore() && T().tipo != TToken::Fine && !E(TCod::kElse)) {
            // Primario has already read Foo (1) as a call with one argument; a comma after it
            // shows that the list goes on.
            if (bersaglio->tipo == TTipoEspr::Chiamata && bersaglio->figli.size() == 1 && E(TCod::Virgola)) {
                // "Foo (1), 2": the parenthesis belonged to the first argument.
            } else if (bersaglio->tipo != TTipoEspr::Nome) {
                Atteso("la fine dell'istruzione");
            }
            // The node is changed in place and keeps its name and any argument it has: Foo 1, 2
            // receives 1 and 2, while Foo (1), 2 already holds 1, skips the comma and receives 2.
            bersaglio->tipo = TTipoEspr::Chiamata;
            if (E(TCod::Virgola)) Avanza();
            for (;;) {
                bersaglio->figli.push_back(Espressione());
                if (!Accetta(TCod::Virgola)) break;
            }
        }
        // A name with nothing after it stays a Nome node inside the expression statement; it is
        // not turned into a call here.
        auto s = Istr(TTipoIstr::Espressione, t);
        s->a = std::move(bersaglio);
        lista.push_back(std::move(s));
    }
};

}  // namespace

// The only way in from outside, as the class is local to this unit; callers work through the base
// type.
std::unique_ptr<TParserScript> CreaParserBasic(std::vector<TToken> t) {
    return std::make_unique<TParserBasic>(std::move(t));
}
