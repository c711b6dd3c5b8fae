/*
 * Keeps the table that links a menu item's name to the function behind it, and fills it at
 * start-up by calling the registration functions of the window libraries one after the other.
 * RegistraComando writes the table and ComandoRegistrato looks it up by the same exact string, so
 * a name spelled differently on the two sides finds nothing.
 */
#include "ui/ComandiPrincipali.h"

#include <QHash>

#include "ui/EditoriCondizioni.h"
#include "ui/ComandiImpostazioni.h"
#include "ui/ComandiSchedine.h"
#include "ui/ComandiStatistiche.h"
void RegistraComandiSpoglio();

void RegistraComandiMetodi();
void RegistraComandiQuadri();

namespace {
// A static inside the function is built at the first call, so the table exists whichever
// registration comes first.
QHash<QString, TComandoPrincipale>& Comandi() {
    static QHash<QString, TComandoPrincipale> comandi;
    return comandi;
}
}  // namespace

void RegistraComando(const QString& nome, TComandoPrincipale comando) {
    // An empty function withdraws the name instead of being stored. Registering a name a second
    // time replaces its earlier command.
    if (comando)
        Comandi().insert(nome, std::move(comando));
    else
        Comandi().remove(nome);
}

TComandoPrincipale ComandoRegistrato(const QString& nome) { return Comandi().value(nome); }

void RegistraComandiTerminale();
void RegistraComandiAnalisiCondizioni();
void RegistraComandiRicevitoria();
void RegistraComandiArchivio();
void RegistraComandiProspetto();
void RegistraComandiPreset();
void RegistraComandiClassifica();
void RegistraComandiLink();

void RegistraFinestreProgramma() {
    static bool fatto = false;
    if (fatto) return;
    // Set before the calls below, so a nested call made during the registration returns at once.
    fatto = true;
    // One line per library of windows, in the order of the subsystems.
    RegistraComandiTerminale();
    RegistraEditoriCondizioni();
    RegistraComandiImpostazioni();
    RegistraComandiSchedine();
    RegistraComandiSpoglio();
    RegistraComandiQuadri();
    RegistraComandiStatistiche();
    RegistraComandiMetodi();
    RegistraComandiAnalisiCondizioni();
    RegistraComandiRicevitoria();
    RegistraComandiArchivio();
    RegistraComandiProspetto();
    RegistraComandiPreset();
    RegistraComandiClassifica();
    RegistraComandiLink();
}
