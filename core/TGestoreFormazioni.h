// The numeric formations of the program ("FormazioniNumeriche.Frn" in the
// shared folder), in ascending order of their names in upper case. Owns its
// formations. The file: Int32 tag 100, Int32 count, the formation records,
// 100 reserved zero bytes.
// Carica reads the whole file before it touches the list: a missing or
// damaged file shows its message, returns false and leaves the list as it was.
// Salva writes a temporary file and replaces the old one in one step.
#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/TFormazione.h"

class TGestoreFormazioni {
public:
    static constexpr int32_t Etichetta = 100;
    static constexpr int DimensioneCoda = 100;

    std::vector<std::unique_ptr<TFormazione>> Formazioni;

    static QString NomeFilePredefinito();  // the shared folder + "/FormazioniNumeriche.Frn"

    int TrovaFormazione(const QString& Nome) const;  // first equal in upper case; -1 when none
    void ElencoNomi(QStringList& Lista) const;
    void InserisciFormazione(std::unique_ptr<TFormazione> Formazione);

    // NomeFile empty: the default file.
    bool Salva(const QString& NomeFile = QString()) const;
    // Svuota: the formations read replace those held; otherwise they are
    // added, each after the held ones of the same name.
    bool Carica(const QString& NomeFile = QString(), bool Svuota = true);
    void Svuota();
};
