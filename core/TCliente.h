// One participant of a system or one client of the shop: four short texts of
// at most 80 characters. Carica and Salva stop at the first short transfer and
// return false; input/output errors escape as EErroreIO.
#pragma once
#include <QString>

class TFileBinario;

class TCliente {
public:
    static constexpr int LunghezzaCampo = 80;
    static constexpr int DimensioneRecord = 4 * (LunghezzaCampo + 1);  // 324 bytes

    QString Nome;
    QString Indirizzo;
    QString Telefono;
    QString Note;

    void Copia(const TCliente& Altro);
    // The file order is Nome, Telefono, Indirizzo, Note, each stored whole.
    bool Salva(TFileBinario& F) const;
    bool Carica(TFileBinario& F);
};
