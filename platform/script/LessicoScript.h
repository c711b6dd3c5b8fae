// The tokenizer of the three syntaxes: identifiers and keywords (case-insensitive),
// numbers, texts, operators, and for BasicScript the ends of line. A malformed
// token (an unterminated text or comment, a stray character) is a token of kind
// Errore whose text is the message.
#pragma once
#include "platform/script/AlberoScript.h"

#include <QString>
#include <vector>

enum class TCod : uint16_t {
    Nessuno,
    // punctuation and operators
    PiuS, MenoS, PerS, DivisoS, BarraInversa, Potenza, ECommerciale, Percento,
    UgualeS, Diverso, Minore, Maggiore, MinoreUguale, MaggioreUguale, Identico, NonIdentico,
    DoppioUguale, Esclamativo, AndCorto, OrCorto, BarraV, Circonflesso, Tilde, ShlS, ShrS,
    Assegna, PiuUguale, MenoUguale, PerUguale, DivisoUguale, PercUguale, PiuPiu, MenoMeno,
    ParAperta, ParChiusa, QuadraAperta, QuadraChiusa, GraffaAperta, GraffaChiusa,
    Virgola, PuntoVirgola, DuePunti, Punto, PuntoPunto, Interrogativo,
    // keywords (the same code serves every syntax that has the word)
    kAnd, kArray, kBegin, kBreak, kByRef, kByVal, kCall, kCase, kConst, kContinue, kDefault,
    kDim, kDiv, kDo, kDownto, kElse, kElseIf, kEnd, kEndIf, kExit, kFalse, kFor, kForward,
    kFunction, kIf, kIs, kLoop, kMod, kNew, kNext, kNil, kNot, kNull, kOf, kOr, kOtherwise,
    kProcedure, kProgram, kRem, kRepeat, kReturn, kSelect, kSet, kShl, kShr, kStep, kSub,
    kSwitch, kThen, kTo, kTrue, kUntil, kUses, kVar, kWend, kWhile, kXor, kEmpty, kAs,
    kIn, kTypeof,
};

struct TToken {
    enum Tipo : uint8_t { Identificatore, Parola, Intero, Reale, Testo, Simbolo, FineRiga, Fine, Errore };
    Tipo tipo = Fine;
    TCod cod = TCod::Nessuno;
    int riga = 1, colonna = 1;
    QString testo;          // identifier as written, text literal, or error message
    int64_t intero = 0;
    double reale = 0;
};

// Splits the whole source in one pass; the last token is Fine (or Errore).
std::vector<TToken> DividiInToken(const QString& sorgente, TSintassiScript sintassi);
