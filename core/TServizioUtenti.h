// The client of the update service (SOAP 1.1 over HTTP, document/literal,
// UTF-8): the two operations the program calls, RichiestaArchivi2 (the
// archive and installer addresses for a customer) and UrlUpdateFile (the
// newest installer). Envelopes are written and read with QXmlStreamWriter and
// QXmlStreamReader. The customer code and password travel only over https.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>

#include "core/TServizioAggiornamento.h"

class TScaricamento;

struct TParametriSoftware {
    QString codiceUtente, password, nomeProgramma, intestazione;
    int32_t codServizio = 7;
    int32_t versioneProgramma = 8;
};

struct TRispostaServizio {
    QString Errore;  // empty on success
    QString UrlArchivi, UpdateUrlFileName, DataScadenza, Intestazione;
};

QByteArray BustaRichiestaArchivi2(const QString& Namespace, const TParametriSoftware& p);
QByteArray BustaUrlUpdateFile(const QString& Namespace, const QString& nomeProgramma, int32_t versione);
// The child elements of <operazione>Response by local name (the result under
// <operazione>Result); false for a fault or a body that is not that answer.
bool LeggiRispostaSoap(const QByteArray& xml, const QString& Namespace, const QString& operazione,
                       QHash<QString, QString>& campi);

// Service code 99 asks for the installer (UrlUpdateFile), any other is sent as
// codServizio with RichiestaArchivi2. True when the service's result is empty.
// Any failure of the exchange gives MessaggioConnessione in r.Errore; a reply
// longer than DimensioneMassimaRisposta is refused as its bytes arrive.
inline constexpr qint64 DimensioneMassimaRisposta = 1 << 20;
bool RichiestaAggiornamentoArchivi(TScaricamento& rete, const TServizioAggiornamento& servizio,
                                   const QString& codice, const QString& password, const QString& programma,
                                   const QString& intestazione, int servizioRichiesto, int versioneFile,
                                   TRispostaServizio& r);

inline constexpr const char* MessaggioConnessione =
    "Impossibile stabilire una connessione con il server. E' probabile che un firewall installato sul computer "
    "stia bloccando le connessioni con il server della Marlocor.";
inline constexpr const char* MessaggioServizioNonSicuro =
    "Il servizio di aggiornamento deve usare una connessione sicura (https): il codice cliente e la password non "
    "sono stati inviati.";
