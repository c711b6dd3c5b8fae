// Where the update service lives: the service's address (scheme and host, the
// endpoint path is fixed), its namespace and the page for recovering a lost
// customer code or password. Settings of the ini file (section
// "ServizioAggiornamento"), empty unless the user sets them: with no address
// and namespace no update is offered.
#pragma once
#include <QString>

struct TServizioAggiornamento {
    static constexpr const char* Percorso = "/UsersServices/UsersServices.asmx";

    QString Indirizzo;      // "https://host[:port]"
    QString Namespace;
    QString RecuperoDati;   // a web page

    bool Configurato() const { return !Indirizzo.trimmed().isEmpty() && !Namespace.trimmed().isEmpty(); }
    QString Endpoint() const;

    // From the settings file of the settings folder, or of the one given.
    static TServizioAggiornamento Carica(const QString& cartella = QString());
};

inline constexpr const char* MessaggioServizioNonConfigurato =
    "Non è configurato alcun servizio di aggiornamento: indicarne l'indirizzo nella sezione "
    "[ServizioAggiornamento] del file delle impostazioni.";
