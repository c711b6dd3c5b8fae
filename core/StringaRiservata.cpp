#include "core/StringaRiservata.h"

void StringaRiservata(int indice, QString& S) {
    // Only the archive's name is used; the other places stay empty.
    static const char* const tabella[13] = {"", "", "", "", NomeFileArchivioEstrazioni, "", "", "", "", "", "", "", ""};
    if (indice >= 1 && indice <= 13) S = QString::fromLatin1(tabella[indice - 1]);
}
