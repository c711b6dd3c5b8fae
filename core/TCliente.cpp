/*
 * Copies, writes and reads the four texts of a record, with Salva and Carica bound to the same
 * field order.
 */
#include "core/TCliente.h"

#include "platform/FileBinario.h"

void TCliente::Copia(const TCliente& Altro) {
    Nome = Altro.Nome;
    Indirizzo = Altro.Indirizzo;
    Telefono = Altro.Telefono;
    Note = Altro.Note;
}

bool TCliente::Salva(TFileBinario& F) const {
    return ScriviStringaCortaFissa(F, Nome, LunghezzaCampo) &&
           ScriviStringaCortaFissa(F, Telefono, LunghezzaCampo) &&
           ScriviStringaCortaFissa(F, Indirizzo, LunghezzaCampo) &&
           ScriviStringaCortaFissa(F, Note, LunghezzaCampo);
}

// Reads into locals and assigns only once the fourth text has arrived, so a short read leaves the
// object as it was, though the file position may have moved.
bool TCliente::Carica(TFileBinario& F) {
    QString nome, telefono, indirizzo, note;
    if (!LeggiStringaCortaFissa(F, nome, LunghezzaCampo) ||
        !LeggiStringaCortaFissa(F, telefono, LunghezzaCampo) ||
        !LeggiStringaCortaFissa(F, indirizzo, LunghezzaCampo) ||
        !LeggiStringaCortaFissa(F, note, LunghezzaCampo))
        return false;
    Nome = nome;
    Telefono = telefono;
    Indirizzo = indirizzo;
    Note = note;
    return true;
}
