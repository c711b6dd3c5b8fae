/*
 * Binds the names of a parsed script module to slots, functions and constants by rewriting the
 * tree in place. CompilaModulo moves the tree into a new TProgrammaScript, and TCompilatore then
 * registers the functions, binds the globals and the main statements, and goes through the
 * function bodies last. Because of that order functions can call one another wherever they are
 * declared. Names are compared in upper case in all three languages. The first error throws and
 * ends the compilation with its position in the source.
 */
#include "platform/script/CompilatoreScript.h"

#include "platform/script/LibreriaScript.h"

namespace {

// Thrown by Errore to leave the recursive walk from any depth; CompilaModulo catches it.
struct TFallitoCompilatore {
    TErroreScript errore;
};

struct TVoceVariabile {
    int slot;
    bool costante;
};

// A Variante leaves the switch and gets the default-constructed value; the other types start at
// zero, false or an empty text.
TValoreScript ValoreIniziale(TTipoDato t) {
    switch (t) {
    case TTipoDato::Intero: return TValoreScript::DaIntero(0);
    case TTipoDato::Reale: return TValoreScript::DaReale(0);
    case TTipoDato::Booleano: return TValoreScript::DaBooleano(false);
    case TTipoDato::Testo: return TValoreScript::DaTesto(QStringLiteral(""));
    case TTipoDato::Variante: break;
    }
    return TValoreScript();
}

class TCompilatore {
public:
    // prog.host must be filled before this runs, as its indexes are stored here. When two host
    // entries share an upper-case name, the later one replaces the earlier.
    TCompilatore(TProgrammaScript& p, const std::vector<TCostanteHost>& costanti) : prog(p) {
        for (const auto& c : costanti) costantiHost.insert(c.nome.toUpper(), c.valore);
        for (int i = 0; i < static_cast<int>(prog.host.size()); ++i)
            funzioniHost.insert(prog.host[i].dichiarazione.nome.toUpper(), i);
    }

    void Esegui() {
        TModuloScript& m = prog.modulo;
        for (int i = 0; i < static_cast<int>(m.funzioni.size()); ++i) {
            const TFunzioneDecl& f = *m.funzioni[i];
            const QString n = f.nome.toUpper();
            if (prog.indiceFunzioni.contains(n)) Errore(QStringLiteral("Funzione già dichiarata: '%1'").arg(f.nome), f.riga, f.colonna);
            prog.indiceFunzioni.insert(n, i);
        }
        // Sized once for all functions, so the reference to each entry that Funzione keeps in
        // compilata stays valid while the bodies are bound.
        prog.funzioni.resize(m.funzioni.size());
        for (size_t i = 0; i < m.funzioni.size(); ++i)
            for (const auto& p : m.funzioni[i]->parametri) prog.funzioni[i].conRiferimenti |= p.perRiferimento;
        for (const auto& v : m.globali) {
            const QString n = v.nome.toUpper();
            if (globali.contains(n)) Errore(QStringLiteral("Identificatore già dichiarato: '%1'").arg(v.nome), v.riga, v.colonna);
            // Variables are looked up before functions, so a global with this name would hide the
            // function.
            if (prog.indiceFunzioni.contains(n)) Errore(QStringLiteral("'%1' è già il nome di una funzione").arg(v.nome), v.riga, v.colonna);
            const int slot = prog.numeroGlobali++;
            // Registered one at a time: a bound or initial value in a declaration finds the
            // globals above it, but not those below.
            globali.insert(n, {slot, v.costante});
            Inizio(prog.inizioGlobali, slot, v);
        }
        // The main part goes before the function bodies. In Basic and JScript an assignment here
        // can create a global, and a function that assigns to the same name must find it instead
        // of making a local of its own.
        for (auto& s : m.principale) Istruzione(*s);
        for (int i = 0; i < static_cast<int>(m.funzioni.size()); ++i) Funzione(*m.funzioni[i], prog.funzioni[i]);
    }

private:
    TProgrammaScript& prog;
    QHash<QString, TValoreScript> costantiHost;
    QHash<QString, int> funzioniHost;
    QHash<QString, TVoceVariabile> globali;
    QHash<QString, TVoceVariabile> locali;
    // Null while globals and main statements are bound; this is how CercaVariabile and Bersaglio
    // know whether they work on locals or globals. It is set and cleared together with compilata.
    TFunzioneDecl* corrente = nullptr;
    TFunzioneCompilata* compilata = nullptr;
    // Depth of the open loops and of the open fall-through selections. A break needs either of
    // them, a continue needs a loop.
    int cicli = 0, scelte = 0;

    [[noreturn]] static void Errore(const QString& msg, int riga, int colonna) {
        TFallitoCompilatore f;
        f.errore.riga = riga;
        f.errore.colonna = colonna;
        f.errore.messaggio = msg;
        throw f;
    }

    // Records how a slot gets its first value. decl is set only when the declaration has bounds,
    // an initial value, an open array or a constant to deal with; it points into prog.modulo, so
    // the declarations must not move afterwards.
    void Inizio(std::vector<TInizioSlot>& lista, int slot, const TVariabileDecl& v) {
        TInizioSlot in{slot, nullptr, {}};
        if (v.costante || v.iniziale || !v.dimensioni.empty() || v.arrayAperto) {
            in.decl = &v;
            for (const auto& d : v.dimensioni) {
                Espressione(*d.first);
                Espressione(*d.second);
            }
            if (v.iniziale) Espressione(*v.iniziale);
        }
        in.valore = ValoreIniziale(v.tipo);
        lista.push_back(std::move(in));
    }

    // Lays out the slots of one function: parameters first, then the result, the declared locals
    // and last the variables created by assignment. With two parameters and one local, the
    // parameters get 0 and 1, the result 2, the local 3, and numeroSlot is 4 before the body is
    // bound.
    void Funzione(TFunzioneDecl& f, TFunzioneCompilata& c) {
        corrente = &f;
        compilata = &c;
        locali.clear();
        c.decl = &f;
        c.numeroParametri = static_cast<int>(f.parametri.size());
        int slot = 0;
        for (const auto& p : f.parametri) {
            const QString n = p.nome.toUpper();
            if (locali.contains(n)) Errore(QStringLiteral("Parametro ripetuto: '%1'").arg(p.nome), p.riga, p.colonna);
            locali.insert(n, {slot++, false});
            c.tipiParametri.push_back(p.tipo);
        }
        // A procedure reserves this slot too, which keeps the layout the same for both kinds.
        c.slotRisultato = slot++;
        c.inizio.push_back({c.slotRisultato, nullptr, f.funzione ? ValoreIniziale(f.tipoRisultato) : TValoreScript()});
        // A parameter called Result keeps its name and the alias is not made. The same holds below
        // for a Basic parameter named like its function.
        if (prog.sintassi == TSintassiScript::Pascal && f.funzione && !locali.contains(QStringLiteral("RESULT")))
            locali.insert(QStringLiteral("RESULT"), {c.slotRisultato, false});
        if (prog.sintassi == TSintassiScript::Basic && f.funzione && !locali.contains(f.nome.toUpper()))
            locali.insert(f.nome.toUpper(), {c.slotRisultato, false});
        // Must be set before the locals and the body, since both take further slots from this
        // counter.
        c.numeroSlot = slot;
        for (auto& v : f.locali) {
            const QString n = v.nome.toUpper();
            // JScript: "var a" over the parameter a names the parameter.
            if (prog.sintassi == TSintassiScript::JScript && locali.contains(n) && locali[n].slot < c.numeroParametri)
                continue;
            if (locali.contains(n)) {
                // The slot tells the alias of the function's name from an ordinary duplicate,
                // which gets the general message below.
                if (prog.sintassi == TSintassiScript::Basic && locali[n].slot == c.slotRisultato)
                    Errore(QStringLiteral("'%1' è il nome della funzione").arg(v.nome), v.riga, v.colonna);
                Errore(QStringLiteral("Identificatore già dichiarato: '%1'").arg(v.nome), v.riga, v.colonna);
            }
            const int s = c.numeroSlot++;
            locali.insert(n, {s, v.costante});
            Inizio(c.inizio, s, v);
        }
        for (auto& s : f.corpo) Istruzione(*s);
        corrente = nullptr;
        compilata = nullptr;
        locali.clear();
    }

    // Expects n in upper case. Inside a function a local hides a global of the same name; when
    // nothing is found, tipo and voce are left untouched.
    bool CercaVariabile(const QString& n, TTipoEspr& tipo, TVoceVariabile& voce) const {
        if (corrente) {
            const auto it = locali.constFind(n);
            if (it != locali.constEnd()) { tipo = TTipoEspr::Locale; voce = *it; return true; }
        }
        const auto it = globali.constFind(n);
        if (it != globali.constEnd()) { tipo = TTipoEspr::Globale; voce = *it; return true; }
        return false;
    }

    // Is this the Basic alias of the function's own name (its result)?
    bool AliasRisultato(const QString& n) const {
        // The slot is compared as well as the name, because a parameter named like the function
        // takes that name in locali and is no alias.
        return corrente && compilata && n == corrente->nome.toUpper() && locali.value(n).slot == compilata->slotRisultato;
    }

    void ControllaArgomenti(const TEspr& e, const QString& nome, int dati, int minimo, int massimo) {
        // A single permitted count is printed alone, otherwise as a range: 3 arguments where 1 to
        // 2 are accepted gives "3 invece di 1-2".
        if (dati < minimo || dati > massimo)
            Errore(QStringLiteral("Numero di parametri errato per '%1': %2 invece di %3")
                       .arg(nome).arg(dati).arg(minimo == massimo ? QString::number(minimo)
                                                                    : QStringLiteral("%1-%2").arg(minimo).arg(massimo)),
                   e.riga, e.colonna);
    }

    // A variable (not a constant) or an element of one: what a by-reference parameter can receive.
    bool Variabile(const TEspr& e) const {
        // The expression must be bound already, as the test reads its final type. An element is
        // judged by its array, so a[1][2] goes down to a, and an element of a constant is refused.
        if (e.tipo == TTipoEspr::IndiceArray) return Variabile(*e.figli[0]);
        if (e.tipo != TTipoEspr::Locale && e.tipo != TTipoEspr::Globale) return false;
        TTipoEspr tipo;
        TVoceVariabile voce;
        return !(CercaVariabile(e.nome.toUpper(), tipo, voce) && voce.costante);
    }

    // A name as a function (call with e.figli as arguments); false when it is none.
    bool ComeFunzione(TEspr& e, const QString& n) {
        // Script functions come first, then host functions, then the library, so a script can
        // replace a host or library function by declaring its own. The arguments must be bound
        // before the call, because Variabile looks at their bound type.
        const auto fs = prog.indiceFunzioni.constFind(n);
        if (fs != prog.indiceFunzioni.constEnd()) {
            const TFunzioneDecl& f = *prog.modulo.funzioni[*fs];
            const int np = static_cast<int>(f.parametri.size());
            ControllaArgomenti(e, f.nome, static_cast<int>(e.figli.size()), np, np);
            e.tipo = TTipoEspr::ChiamaScript;
            e.slot = *fs;
            for (int i = 0; i < np; ++i) {
                if (!f.parametri[i].perRiferimento) continue;
                TEspr& arg = *e.figli[i];
                // Pascal refuses an argument that cannot be written back. Basic and JScript accept
                // it, and without riscrivi it is passed with no write-back.
                if (Variabile(arg)) arg.riscrivi = true;
                else if (prog.sintassi == TSintassiScript::Pascal)
                    Errore(QStringLiteral("Il parametro %1 di '%2' richiede una variabile").arg(i + 1).arg(f.nome), arg.riga, arg.colonna);
            }
            return true;
        }
        const auto fh = funzioniHost.constFind(n);
        if (fh != funzioniHost.constEnd()) {
            const int np = static_cast<int>(prog.host[*fh].dichiarazione.parametri.size());
            ControllaArgomenti(e, prog.host[*fh].dichiarazione.nome, static_cast<int>(e.figli.size()), np, np);
            e.tipo = TTipoEspr::ChiamaHost;
            e.slot = *fh;
            return true;
        }
        const int lib = TrovaFunzioneLibreria(n, prog.sintassi);
        if (lib >= 0) {
            const TFunzioneLibreria& f = FunzioneLibreria(lib);
            ControllaArgomenti(e, QString::fromLatin1(f.nome), static_cast<int>(e.figli.size()), f.minimo, f.massimo);
            e.tipo = TTipoEspr::ChiamaLibreria;
            e.slot = lib;
            return true;
        }
        return false;
    }

    // Tries a variable, then a host constant, then a function without arguments. In Basic a
    // function's own bare name is found as a variable, its result; Pascal makes no alias of that
    // name, so there it goes on to ComeFunzione and becomes a recursive call.
    void Nome(TEspr& e) {
        const QString n = e.nome.toUpper();
        TTipoEspr tipo;
        TVoceVariabile voce;
        if (CercaVariabile(n, tipo, voce)) {
            e.tipo = tipo;
            e.slot = voce.slot;
            return;
        }
        const auto c = costantiHost.constFind(n);
        // A script function hides a host constant of the same name, while host and library
        // functions give way to the constant.
        if (c != costantiHost.constEnd() && !prog.indiceFunzioni.contains(n)) {
            e.tipo = TTipoEspr::Costante;
            e.valore = *c;
            return;
        }
        if (ComeFunzione(e, n)) return;
        Errore(QStringLiteral("Identificatore non dichiarato: '%1'").arg(e.nome), e.riga, e.colonna);
    }

    void Chiamata(TEspr& e) {
        // Bound before the name is resolved, since both outcomes, call and indexing, need bound
        // children.
        for (auto& f : e.figli) Espressione(*f);
        const QString n = e.nome.toUpper();
        TTipoEspr tipo;
        TVoceVariabile voce;
        // Without the alias test a Basic function F could not call itself: F(3) in its body would
        // index the result instead of being a recursive call.
        if (CercaVariabile(n, tipo, voce) && !AliasRisultato(n)) {
            // Basic a(i): indexing of a variable.
            auto var = std::make_unique<TEspr>();
            var->tipo = tipo;
            var->slot = voce.slot;
            var->riga = e.riga;
            var->colonna = e.colonna;
            // Variabile looks the name up again to recognise constants, so the new node needs it
            // besides the slot.
            var->nome = e.nome;
            // The array becomes figli[0] and the indexes follow, the same shape that an Indice
            // node has.
            e.figli.insert(e.figli.begin(), std::move(var));
            e.tipo = TTipoEspr::IndiceArray;
            // The array itself counts as one child, so fewer than two means empty parentheses, as
            // in a().
            if (e.figli.size() < 2) Errore(QStringLiteral("Indice mancante per '%1'").arg(e.nome), e.riga, e.colonna);
            return;
        }
        if (ComeFunzione(e, n)) return;
        if (costantiHost.contains(n)) Errore(QStringLiteral("'%1' non è una funzione").arg(e.nome), e.riga, e.colonna);
        Errore(QStringLiteral("Identificatore non dichiarato: '%1'").arg(e.nome), e.riga, e.colonna);
    }

    void Membro(TEspr& e) {
        TEspr& oggetto = *e.figli[0];
        const QString membro = e.nome.toUpper();
        TTipoEspr tipo;
        TVoceVariabile voce;
        // Math is the library's prefix only while no variable has that name; otherwise the member
        // is looked up in the table below.
        if (oggetto.tipo == TTipoEspr::Nome && oggetto.nome.compare(u"Math", Qt::CaseInsensitive) == 0 &&
            !CercaVariabile(QStringLiteral("MATH"), tipo, voce)) {
            // This destroys the node that oggetto refers to, so oggetto must not be used from here
            // on. What remains in figli are the arguments alone.
            e.figli.erase(e.figli.begin());
            for (auto& f : e.figli) Espressione(*f);
            const int lib = TrovaFunzioneLibreria(membro, prog.sintassi);
            if (lib < 0) Errore(QStringLiteral("Funzione non disponibile: 'Math.%1'").arg(e.nome), e.riga, e.colonna);
            const TFunzioneLibreria& f = FunzioneLibreria(lib);
            ControllaArgomenti(e, QString::fromLatin1(f.nome), static_cast<int>(e.figli.size()), f.minimo, f.massimo);
            e.tipo = TTipoEspr::ChiamaLibreria;
            e.slot = lib;
            return;
        }
        static const struct { const char* membro; const char* funzione; int argomenti; } metodi[] = {
            {"LENGTH", "Length", 0}, {"TOUPPERCASE", "UpperCase", 0}, {"TOLOWERCASE", "LowerCase", 0},
            {"TOSTRING", "VarToStr", 0},
        };
        for (const auto& m : metodi) {
            if (membro != QLatin1String(m.membro)) continue;
            // figli[0] is the object, hence the minus one. Parentheses must be absent for length
            // and present for the others: s.length and s.toString() pass, s.length() and
            // s.toString do not.
            if (static_cast<int>(e.figli.size()) - 1 != m.argomenti || (m.argomenti == 0 && e.conParentesi != (membro != "LENGTH")))
                Errore(QStringLiteral("Uso non valido di '%1'").arg(e.nome), e.riga, e.colonna);
            // The object stays in figli[0] and so becomes the only argument of the library
            // function.
            Espressione(oggetto);
            e.tipo = TTipoEspr::ChiamaLibreria;
            e.slot = TrovaFunzioneLibreria(QString::fromLatin1(m.funzione), prog.sintassi);
            return;
        }
        Errore(QStringLiteral("Membro non disponibile: '%1'").arg(e.nome), e.riga, e.colonna);
    }

    // Binds a node and its children in place, replacing the parser's type with the resolved one
    // where a name or an index is involved. Operators, ternaries and array lists keep their type
    // and only have their children bound.
    void Espressione(TEspr& e) {
        switch (e.tipo) {
        case TTipoEspr::Costante: return;
        case TTipoEspr::Nome: Nome(e); return;
        case TTipoEspr::Chiamata: Chiamata(e); return;
        case TTipoEspr::Membro: Membro(e); return;
        case TTipoEspr::Indice:
            for (auto& f : e.figli) Espressione(*f);
            e.tipo = TTipoEspr::IndiceArray;
            return;
        default:
            for (auto& f : e.figli) Espressione(*f);
            return;
        }
    }

    // The target of an assignment or of a for loop.
    void Bersaglio(TEspr& e) {
        // Basic writes an element as a(i), which arrives as Chiamata and becomes IndiceArray only
        // if a is a variable. Elements never create their array: with an unknown a, a(1) = 2 fails
        // inside Espressione.
        if (e.tipo == TTipoEspr::Indice || e.tipo == TTipoEspr::Chiamata) {
            Espressione(e);
            if (e.tipo != TTipoEspr::IndiceArray) Errore(QStringLiteral("Il lato sinistro non è assegnabile"), e.riga, e.colonna);
            // The indexed value must itself be a variable or an element, so assigning to an
            // element of a function's result is refused.
            const TTipoEspr base = e.figli[0]->tipo;
            if (base != TTipoEspr::Locale && base != TTipoEspr::Globale && base != TTipoEspr::IndiceArray)
                Errore(QStringLiteral("Il lato sinistro non è assegnabile"), e.riga, e.colonna);
            return;
        }
        if (e.tipo != TTipoEspr::Nome) Errore(QStringLiteral("Il lato sinistro non è assegnabile"), e.riga, e.colonna);
        const QString n = e.nome.toUpper();
        TTipoEspr tipo;
        TVoceVariabile voce;
        if (CercaVariabile(n, tipo, voce)) {
            if (voce.costante) Errore(QStringLiteral("Non si può assegnare alla costante '%1'").arg(e.nome), e.riga, e.colonna);
            e.tipo = tipo;
            e.slot = voce.slot;
            return;
        }
        // In Pascal the function's own name is not in locali. On the left of an assignment it
        // means the result slot, while in an expression the same name is a call.
        if (prog.sintassi == TSintassiScript::Pascal && corrente && corrente->funzione &&
            (n == corrente->nome.toUpper() || n == QLatin1String("RESULT"))) {
            e.tipo = TTipoEspr::Locale;
            e.slot = compilata->slotRisultato;
            return;
        }
        // Names of functions and host constants cannot become variables, as a variable created
        // here would hide them from every statement bound later.
        const bool noto = prog.indiceFunzioni.contains(n) || funzioniHost.contains(n) || costantiHost.contains(n) ||
                          TrovaFunzioneLibreria(n, prog.sintassi) >= 0;
        if (noto) Errore(QStringLiteral("Non si può assegnare a '%1'").arg(e.nome), e.riga, e.colonna);
        if (prog.sintassi == TSintassiScript::Pascal)
            Errore(QStringLiteral("Identificatore non dichiarato: '%1'").arg(e.nome), e.riga, e.colonna);
        // BasicScript and JScript declare a variable at its first assignment.
        if (corrente) {
            // The variable exists from this point of the walk onwards, so a read that is bound
            // earlier is reported as undeclared. The null decl leaves the slot with a
            // default-constructed value.
            const int s = compilata->numeroSlot++;
            locali.insert(n, {s, false});
            compilata->inizio.push_back({s, nullptr, TValoreScript()});
            e.tipo = TTipoEspr::Locale;
            e.slot = s;
        } else {
            // Outside a function the new variable is global, and the function bodies, bound later,
            // can use it.
            const int s = prog.numeroGlobali++;
            globali.insert(n, {s, false});
            prog.inizioGlobali.push_back({s, nullptr, TValoreScript()});
            e.tipo = TTipoEspr::Globale;
            e.slot = s;
        }
    }

    void Lista(TListaIstr& l) { for (auto& s : l) Istruzione(*s); }

    void Istruzione(TIstr& s) {
        switch (s.tipo) {
        case TTipoIstr::Blocco: Lista(s.corpo); return;
        case TTipoIstr::Assegna:
            // The value is bound before the target. In Basic or JScript, x = x + 1 with an unknown
            // x is therefore an error, not a read of the variable that the same statement creates.
            Espressione(*s.b);
            Bersaglio(*s.a);
            return;
        case TTipoIstr::Espressione:
            Espressione(*s.a);
            // Checked after the binding, because a bare name may have turned into a call. JScript
            // accepts any expression as a statement.
            if (s.a->tipo != TTipoEspr::ChiamaScript && s.a->tipo != TTipoEspr::ChiamaHost &&
                s.a->tipo != TTipoEspr::ChiamaLibreria && prog.sintassi != TSintassiScript::JScript)
                Errore(QStringLiteral("Istruzione non valida"), s.riga, s.colonna);
            return;
        case TTipoIstr::Se:
            Espressione(*s.a);
            Lista(s.corpo);
            Lista(s.altro);
            return;
        case TTipoIstr::Per:
            Espressione(*s.b);
            Espressione(*s.c);
            if (s.d) Espressione(*s.d);
            // Bound after the limits and the step, so they cannot use a loop variable that is
            // created here.
            Bersaglio(*s.a);
            if (s.a->tipo != TTipoEspr::Locale && s.a->tipo != TTipoEspr::Globale)
                Errore(QStringLiteral("La variabile del ciclo deve essere semplice"), s.a->riga, s.a->colonna);
            ++cicli;
            Lista(s.corpo);
            --cicli;
            return;
        case TTipoIstr::PerC:
            // The start goes first, so that in for (i = 0; i < 3; ...) the condition finds an i
            // created by the start.
            if (s.inizio) Istruzione(*s.inizio);
            if (s.a) Espressione(*s.a);
            if (s.passo) Istruzione(*s.passo);
            ++cicli;
            Lista(s.corpo);
            --cicli;
            return;
        case TTipoIstr::Mentre:
            Espressione(*s.a);
            ++cicli;
            Lista(s.corpo);
            --cicli;
            return;
        case TTipoIstr::Caso:
            Espressione(*s.a);
            // Only a fall-through selection can be left with break; in the other kind a break
            // belongs to the surrounding loop and is refused without one.
            if (s.flag) ++scelte;
            for (auto& c : s.casi) {
                for (auto& et : c.etichette) {
                    Espressione(*et.da);
                    if (et.a) Espressione(*et.a);
                }
                Lista(c.corpo);
            }
            Lista(s.altro);
            if (s.flag) --scelte;
            return;
        case TTipoIstr::Esci:
            if (s.a) Espressione(*s.a);
            // In the main part corrente is null, and a value is accepted there.
            if (s.conValore && corrente && !corrente->funzione)
                Errore(QStringLiteral("Una procedura non restituisce un valore"), s.riga, s.colonna);
            return;
        case TTipoIstr::Interrompi:
            if (cicli == 0 && scelte == 0) Errore(QStringLiteral("'break' fuori da un ciclo"), s.riga, s.colonna);
            return;
        case TTipoIstr::Continua:
            // scelte does not help here: a continue inside a selection still needs a loop around
            // it.
            if (cicli == 0) Errore(QStringLiteral("'continue' fuori da un ciclo"), s.riga, s.colonna);
            return;
        }
    }
};

}  // namespace

// Takes over modulo even when it fails. On failure only errore is set and programma keeps its old
// value; on success errore is left untouched.
bool CompilaModulo(TModuloScript&& modulo, TSintassiScript sintassi, std::vector<TFunzioneHost> host,
                   const std::vector<TCostanteHost>& costanti, std::shared_ptr<const TProgrammaScript>& programma,
                   TErroreScript& errore) {
    auto p = std::make_shared<TProgrammaScript>();
    p->sintassi = sintassi;
    p->modulo = std::move(modulo);
    // Must come before TCompilatore is built, as its constructor indexes these functions by name.
    p->host = std::move(host);
    try {
        TCompilatore c(*p, costanti);
        c.Esegui();
    } catch (const TFallitoCompilatore& f) {
        errore = f.errore;
        return false;
    }
    // Handed over only when everything is bound. The pointer moves and the program stays where it
    // is, so the decl pointers into its tree remain valid.
    programma = std::move(p);
    return true;
}
