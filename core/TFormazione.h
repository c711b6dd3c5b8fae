// A numeric formation: a named family of named groups of numbers (for
// example the decades), with a free description. Owns its elements, kept in
// ascending order of their names in upper case (equal names in the order read).
// Its record: short-string name, the description as a string list, Int32
// element count, the elements, 20 reserved zero bytes.
#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/TElementoFormazione.h"
#include "core/Testi.h"

class TFileBinario;

class TFormazione {
public:
    static constexpr int DimensioneMinima = 1 + 4 + 4 + 20;  // empty name, description and elements

    QString Nome;
    QStringList Descrizione;
    std::vector<std::unique_ptr<TElementoFormazione>> Elementi;

    int TrovaElemento(const QString& Nome) const;  // first equal in upper case; -1 when none
    void Copia(const TFormazione& Altra);
    // Inserts before the first element whose upper-case name is greater.
    void InserisciElemento(std::unique_ptr<TElementoFormazione> Elemento);
    void Svuota();

    bool Salva(TFileBinario& f) const;
    // Empties the formation, then reads the record; false at the first short
    // read or at an element count the bytes left cannot hold.
    bool Carica(TFileBinario& f);
};

// Insertion in name order, the same for formations and their elements: the
// item goes before the first one whose upper-case name is greater, so equal
// names keep the order in which they came.
template <typename T>
void InserisciInNomeOrdine(std::vector<std::unique_ptr<T>>& lista, std::unique_ptr<T> item) {
    const QString nome = MaiuscoloAscii(item->Nome);
    auto it = lista.begin();
    while (it != lista.end() && !(MaiuscoloAscii((*it)->Nome) > nome)) ++it;
    lista.insert(it, std::move(item));
}
