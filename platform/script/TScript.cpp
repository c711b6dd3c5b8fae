/*
 * Carries a script from text to running code: the host sets lines and registrations, Compila
 * parses and binds them into a shared program, and calls then go to the one instance kept beside
 * it. Registrations have to come before Compila, which binds the program to the functions and
 * constants known at that moment. The limits and the cancel flag are held here as well as in the
 * instance, so they survive a recompile. A failed compile or call returns false and leaves its
 * details in errore.
 */
#include "platform/script/TScript.h"

#include "platform/script/CompilatoreScript.h"
#include "platform/script/ParserScript.h"

TScript::TScript() = default;
TScript::~TScript() = default;
TScript::TScript(TScript&&) noexcept = default;
TScript& TScript::operator=(TScript&&) noexcept = default;

// The limits and the cancel flag stay as well, and instances already handed out by NuovaIstanza
// still hold their own reference to the old program.
void TScript::Clear() {
    linee_.clear();
    costanti.clear();
    funzioni.clear();
    erroreDichiarazione.clear();
    programma.reset();
    istanza.reset();
    errore = TErroreScript();
}

bool TScript::ImpostaSintassi(const QString& nome) {
    static const struct { const char* nome; TSintassiScript s; } nomi[] = {
        {"PascalScript", TSintassiScript::Pascal}, {"BasicScript", TSintassiScript::Basic},
        {"JScript", TSintassiScript::JScript},
    };
    for (const auto& n : nomi)
        if (nome.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0) { sintassi = n.s; return true; }
    return false;
}

QString TScript::Sintassi() const {
    switch (sintassi) {
    case TSintassiScript::Pascal: return QStringLiteral("PascalScript");
    case TSintassiScript::Basic: return QStringLiteral("BasicScript");
    case TSintassiScript::JScript: return QStringLiteral("JScript");
    }
    return QString();
}

bool TScript::AggiungiCostante(const QString& nome, const QString& tipo, const TValoreScript& valore) {
    TDichiarazioneHost d;
    QString err;
    // The declaration parser reads the type name, with the constant dressed up as a function:
    // Lunedi of type Byte becomes "Function Lunedi : Byte", and d.risultato is then its type.
    if (!AnalizzaDichiarazioneHost(QStringLiteral("Function %1 : %2").arg(nome, tipo), d, err)) return false;
    TValoreScript v = valore;
    // Converted once, at registration: a value that does not convert to the declared type is
    // refused and costanti stays unchanged.
    switch (d.risultato) {
    case TTipoDato::Intero: { int64_t i; if (!v.InIntero(i)) return false; v.ImpostaIntero(i); break; }
    case TTipoDato::Reale: { double r; if (!v.InReale(r)) return false; v.ImpostaReale(r); break; }
    case TTipoDato::Booleano: { bool b; if (!v.InBooleano(b)) return false; v.ImpostaBooleano(b); break; }
    case TTipoDato::Testo: v.ImpostaTesto(v.InTesto()); break;
    case TTipoDato::Variante: break;
    }
    costanti.push_back({d.nome, v});
    return true;
}

bool TScript::AggiungiFunzione(const QString& dichiarazione, TGestoreHost gestore) {
    TFunzioneHost f;
    if (!AnalizzaDichiarazioneHost(dichiarazione, f.dichiarazione, erroreDichiarazione)) return false;
    f.gestore = std::move(gestore);
    // A later registration of the same name replaces the earlier one.
    for (auto& g : funzioni)
        if (g.dichiarazione.nome.compare(f.dichiarazione.nome, Qt::CaseInsensitive) == 0) { g = std::move(f); return true; }
    funzioni.push_back(std::move(f));
    return true;
}

bool TScript::Compila() {
    // Dropped first, so that a failed compile leaves no older program to be called by mistake.
    programma.reset();
    istanza.reset();
    errore = TErroreScript();
    QString testo = linee_.join(u'\n');
    // Lines that arrive with CR LF endings would otherwise carry a stray CR into the parser.
    testo.remove(u'\r');
    TModuloScript modulo;
    if (!TParserScript::Analizza(testo, sintassi, modulo, errore)) return false;
    std::shared_ptr<const TProgrammaScript> p;
    if (!CompilaModulo(std::move(modulo), sintassi, funzioni, costanti, p, errore)) return false;
    programma = std::move(p);
    istanza = NuovaIstanza();
    return true;
}

QString TScript::PosizioneErrore() const { return QStringLiteral("%1:%2").arg(errore.riga).arg(errore.colonna); }

int TScript::IndiceFunzione(const QString& nome) const { return programma ? programma->IndiceFunzione(nome) : -1; }

bool TScript::Chiama(const QString& nome, std::initializer_list<TValoreScript> argomenti, TValoreScript& risultato) {
    const int i = IndiceFunzione(nome);
    if (i < 0) {
        // Row and column 0 mark an error that has no place in the script text.
        errore = {0, 0, programma ? QStringLiteral("Funzione non trovata: '%1'").arg(nome)
                                  : QStringLiteral("Script non compilato")};
        risultato.ImpostaVuoto();
        return false;
    }
    return Chiama(i, argomenti.begin(), static_cast<int>(argomenti.size()), risultato);
}

bool TScript::Chiama(int indice, const TValoreScript* argomenti, int numero, TValoreScript& risultato) {
    if (!istanza) {
        errore = {0, 0, QStringLiteral("Script non compilato")};
        return false;
    }
    if (istanza->Chiama(indice, argomenti, numero, risultato)) return true;
    // Copied only on failure: after a successful call errore may still hold an earlier error, so
    // the return value is what tells.
    errore = istanza->Errore();
    return false;
}

bool TScript::Esegui() {
    if (!istanza) {
        errore = {0, 0, QStringLiteral("Script non compilato")};
        return false;
    }
    if (istanza->Esegui()) return true;
    errore = istanza->Errore();
    return false;
}

void TScript::ImpostaLimitePassi(int64_t passi) {
    limitePassi = passi;
    // Takes effect at once on the kept instance; those made earlier by NuovaIstanza hold their own
    // limit and do not change.
    if (istanza) istanza->ImpostaLimitePassi(passi);
}

void TScript::ImpostaProfonditaMassima(int chiamate) {
    profonditaMassima = chiamate;
    if (istanza) istanza->ImpostaProfonditaMassima(chiamate);
}

void TScript::ImpostaAnnullamento(const std::atomic<bool>* annulla) {
    // Only the pointer is kept, so the flag must outlive this object and the instances that
    // received it.
    annullamento = annulla;
    if (istanza) istanza->ImpostaAnnullamento(annulla);
}

std::unique_ptr<TIstanzaScript> TScript::NuovaIstanza() const {
    if (!programma) return nullptr;
    auto i = std::make_unique<TIstanzaScript>(programma);
    i->ImpostaLimitePassi(limitePassi);
    i->ImpostaProfonditaMassima(profonditaMassima);
    i->ImpostaAnnullamento(annullamento);
    return i;
}
