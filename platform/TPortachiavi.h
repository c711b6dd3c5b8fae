// Secrets of the user (the archive download password) kept by a keyring,
// never in the settings file. TPortachiaviSistema is the desktop's keyring;
// TPortachiaviMemoria keeps them in memory (tests, and a stand-in when no
// keyring service is running).
#pragma once
#include <QHash>
#include <QString>

class TPortachiavi {
public:
    enum TEsito { Riuscito, NonTrovato, NonDisponibile, Errore };
    virtual ~TPortachiavi() = default;
    virtual TEsito Leggi(const QString& chiave, QString& valore) = 0;
    virtual TEsito Scrivi(const QString& chiave, const QString& valore) = 0;
    virtual TEsito Cancella(const QString& chiave) = 0;
};

// The desktop keyring (Secret Service, KWallet) under the service "Brivasto".
// Each call waits for the keyring, at most a few seconds; with no keyring
// running the answer is NonDisponibile. Nothing is ever written in clear.
class TPortachiaviSistema : public TPortachiavi {
public:
    TEsito Leggi(const QString& chiave, QString& valore) override;
    TEsito Scrivi(const QString& chiave, const QString& valore) override;
    TEsito Cancella(const QString& chiave) override;
};

class TPortachiaviMemoria : public TPortachiavi {
public:
    bool Disponibile = true;
    QHash<QString, QString> Voci;
    TEsito Leggi(const QString& chiave, QString& valore) override;
    TEsito Scrivi(const QString& chiave, const QString& valore) override;
    TEsito Cancella(const QString& chiave) override;
};

// The process-wide desktop keyring.
TPortachiavi& PortachiaviDiSistema();
