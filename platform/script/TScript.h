// A script object as the program uses it: the text and syntax, the constants and
// functions the host registers, the compiled program and one running instance.
// Compila reports the first error with its line and column; Chiama gives a value
// or a run-time error with its line. Compile once, call many: the compiled program
// is immutable and can be shared with further instances (NuovaIstanza).
#pragma once
#include "platform/script/TIstanzaScript.h"
#include "platform/script/TProgrammaScript.h"

#include <QStringList>
#include <initializer_list>
#include <memory>

class TScript {
public:
    TScript();
    ~TScript();
    TScript(TScript&&) noexcept;
    TScript& operator=(TScript&&) noexcept;

    // Removes the text, the registrations, the program and its variables; the syntax stays.
    void Clear();
    // "PascalScript", "BasicScript" or "JScript" (any case); false for any other name.
    bool ImpostaSintassi(const QString& nome);
    QString Sintassi() const;
    TSintassiScript TipoSintassi() const { return sintassi; }
    void ImpostaLinee(const QStringList& linee) { linee_ = linee; }
    QStringList& Linee() { return linee_; }
    const QStringList& Linee() const { return linee_; }

    // Type: "Byte", "Integer", "Boolean", "String", "Double"... ; false for an unknown type.
    bool AggiungiCostante(const QString& nome, const QString& tipo, const TValoreScript& valore);
    // The declaration is Pascal-style whatever the syntax; false (ErroreDichiarazione)
    // when it does not read.
    bool AggiungiFunzione(const QString& dichiarazione, TGestoreHost gestore);
    const QString& ErroreDichiarazione() const { return erroreDichiarazione; }

    bool Compila();
    bool Compilato() const { return static_cast<bool>(programma); }
    // The compile error after a failed Compila, the run-time error after a failed call.
    const TErroreScript& Errore() const { return errore; }
    // "riga:colonna"
    QString PosizioneErrore() const;

    int IndiceFunzione(const QString& nome) const;
    bool Chiama(const QString& nome, std::initializer_list<TValoreScript> argomenti, TValoreScript& risultato);
    bool Chiama(int indice, const TValoreScript* argomenti, int numero, TValoreScript& risultato);
    bool Esegui();

    void ImpostaLimitePassi(int64_t passi);
    void ImpostaProfonditaMassima(int chiamate);
    void ImpostaAnnullamento(const std::atomic<bool>* annulla);

    std::shared_ptr<const TProgrammaScript> Programma() const { return programma; }
    std::unique_ptr<TIstanzaScript> NuovaIstanza() const;

private:
    TSintassiScript sintassi = TSintassiScript::Pascal;
    QStringList linee_;
    std::vector<TCostanteHost> costanti;
    std::vector<TFunzioneHost> funzioni;
    QString erroreDichiarazione;
    std::shared_ptr<const TProgrammaScript> programma;
    std::unique_ptr<TIstanzaScript> istanza;
    TErroreScript errore;
    int64_t limitePassi = TIstanzaScript::PassiPredefiniti;
    int profonditaMassima = TIstanzaScript::ProfonditaPredefinita;
    const std::atomic<bool>* annullamento = nullptr;
};
