// The addresses of the maker's web pages that the "Help" > "Sito Internet"
// items open, kept in the settings file, section "SitoInternet", one key per
// item; a missing key gives a placeholder address. Only http and https
// addresses with a host and mailto addresses are ever opened: anything else is
// refused with a message naming the item and the setting.
#pragma once
#include <QString>
#include <QUrl>
#include <functional>
#include <iterator>

struct TVoceSito {
    const char* Voce;         // the menu item
    const char* Chiave;       // its key in the section
    const char* Predefinito;  // the address when the key is missing
};

inline constexpr const char* SezioneSitoInternet = "SitoInternet";
inline constexpr TVoceSito VociSito[] = {
    {"Pagina principale", "PaginaPrincipale", "https://www.example.com/"},
    {"Aggiornamenti", "Aggiornamenti", "https://www.example.com/aggiornamenti"},
    {"Download", "Download", "https://www.example.com/download"},
    {"E-Mail", "EMail", "mailto:info@example.com"},
    {"Area Personale", "AreaPersonale", "https://www.example.com/area-personale"},
};
inline constexpr int NumeroVociSito = int(std::size(VociSito));

// The address of item i (0..NumeroVociSito-1) as the settings file holds it.
QString IndirizzoSito(const QString& FileIni, int i);
// True when Testo is an address that may be opened, with it in *Url.
bool IndirizzoAmmesso(const QString& Testo, QUrl* Url = nullptr);

// What opens an address: the desktop's browser or mail program unless
// replaced (tests). Returns the one set before; an empty one restores the desktop's.
using TApriUrl = std::function<bool(const QUrl&)>;
TApriUrl ImpostaApriUrl(TApriUrl Apri);

// Reads item i from the settings file (FileIni; empty: the program's) and
// opens it. A refused or empty address, or one the desktop could not open,
// is told in a message; false then.
bool ApriVoceSito(int i, const QString& FileIni = QString());
