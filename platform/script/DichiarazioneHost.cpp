/*
 * Parses a host function's declaration by running the Pascal lexer over it and walking the tokens
 * once, left to right, with no backtracking. The result is built in a local record and moved to
 * the caller only after the whole text has matched, so a failure leaves the output untouched and
 * fills just the message. Type names go through a fixed table that ignores case.
 */
#include "platform/script/DichiarazioneHost.h"

#include "platform/script/LessicoScript.h"


bool AnalizzaDichiarazioneHost(const QString& testo, TDichiarazioneHost& out, QString& errore) {
    const std::vector<TToken> t = DividiInToken(testo, TSintassiScript::Pascal);
    size_t k = 0;
    // The lexer sets a code only on words and symbols, so the token kind is tested first;
    // otherwise the code field of a name or number would be compared.
    auto cod = [&](TCod c) {
        return (t[k].tipo == TToken::Parola || t[k].tipo == TToken::Simbolo) && t[k].cod == c;
    };
    auto fallisci = [&](const char* cosa) {
        errore = QStringLiteral("Dichiarazione non valida (%1, colonna %2): %3")
                     .arg(QString::fromUtf8(cosa)).arg(t[k].colonna).arg(testo);
        return false;
    };
    // Stays on the last token, which is the end or an error, so t[k] is valid however short the
    // text is.
    auto avanza = [&] { if (k + 1 < t.size()) ++k; };
    TDichiarazioneHost d;
    if (cod(TCod::kFunction)) d.funzione = true;
    else if (cod(TCod::kProcedure)) d.funzione = false;
    else return fallisci("attesa 'Function' o 'Procedure'");
    avanza();
    if (t[k].tipo != TToken::Identificatore) return fallisci("atteso il nome");
    d.nome = t[k].testo;
    avanza();
    auto tipo = [&](TTipoDato& tp) {
        if (t[k].tipo != TToken::Identificatore || !TipoDatoDaNome(t[k].testo, tp)) return false;
        avanza();
        return true;
    };
    if (cod(TCod::ParAperta)) {
        avanza();
        if (cod(TCod::ParChiusa)) {
            avanza();
        } else {
            for (;;) {
                // A var or const prefix is accepted and dropped: nothing in the record tells such
                // a parameter apart.
                if (cod(TCod::kVar) || cod(TCod::kConst)) avanza();
                for (;;) {
                    if (t[k].tipo != TToken::Identificatore) return fallisci("atteso un parametro");
                    d.nomiParametri << t[k].testo;
                    avanza();
                    if (!cod(TCod::Virgola)) break;
                    avanza();
                }
                // Names are collected first, then each one still without a type gets this one: "a,
                // b : Integer; c" gives Intero, Intero, Variante. The two lists thus end up with
                // the same length.
                TTipoDato tp = TTipoDato::Variante;
                if (cod(TCod::DuePunti)) {
                    avanza();
                    if (!tipo(tp)) return fallisci("tipo del parametro sconosciuto");
                }
                while (static_cast<qsizetype>(d.parametri.size()) < d.nomiParametri.size()) d.parametri.push_back(tp);
                if (cod(TCod::ParChiusa)) { avanza(); break; }
                if (!cod(TCod::PuntoVirgola)) return fallisci("atteso ';' o ')'");
                avanza();
            }
        }
    }
    if (cod(TCod::DuePunti)) {
        if (!d.funzione) return fallisci("una procedura non ha un risultato");
        avanza();
        if (!tipo(d.risultato)) return fallisci("tipo del risultato sconosciuto");
    }
    if (cod(TCod::PuntoVirgola)) avanza();
    // A lexer error also lands here, since its token is not Fine.
    if (t[k].tipo != TToken::Fine) return fallisci("testo in più");
    out = std::move(d);
    return true;
}

bool TipoDatoDaNome(const QString& nome, TTipoDato& tipo) {
    static const struct { const char* n; TTipoDato t; } tipi[] = {
        {"INTEGER", TTipoDato::Intero}, {"LONGINT", TTipoDato::Intero}, {"BYTE", TTipoDato::Intero},
        {"WORD", TTipoDato::Intero}, {"SMALLINT", TTipoDato::Intero}, {"SHORTINT", TTipoDato::Intero},
        {"CARDINAL", TTipoDato::Intero}, {"LONGWORD", TTipoDato::Intero}, {"INT64", TTipoDato::Intero},
        {"LONG", TTipoDato::Intero},
        {"REAL", TTipoDato::Reale}, {"DOUBLE", TTipoDato::Reale}, {"EXTENDED", TTipoDato::Reale},
        {"SINGLE", TTipoDato::Reale}, {"CURRENCY", TTipoDato::Reale}, {"TDATETIME", TTipoDato::Reale},
        {"BOOLEAN", TTipoDato::Booleano},
        {"STRING", TTipoDato::Testo}, {"CHAR", TTipoDato::Testo}, {"WIDESTRING", TTipoDato::Testo},
        {"ANSISTRING", TTipoDato::Testo}, {"SHORTSTRING", TTipoDato::Testo},
        {"VARIANT", TTipoDato::Variante}, {"OBJECT", TTipoDato::Variante},
    };
    // For an unknown name tipo keeps the value the caller had in it.
    for (const auto& t : tipi)
        if (nome.compare(QLatin1String(t.n), Qt::CaseInsensitive) == 0) { tipo = t.t; return true; }
    return false;
}
