/*
 * Asks the update service, over SOAP, for archive addresses or for an installer's address. A
 * request is wrapped in an envelope, posted through the caller's TScaricamento, and its reply is
 * flattened into a table of names and texts from which the result is filled. The service's
 * namespace must be the same in the envelope, the SOAPAction header and the reply, or the reply is
 * not recognised.
 */
#include "core/TServizioUtenti.h"

#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "core/TScaricamento.h"

namespace {
const QString kSoap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Wraps what corpo writes in Envelope, Body and the operation's element. The default namespace is
// declared on that last element, so the unprefixed parameters written by corpo belong to ns too.
template <class F>
QByteArray Busta(const QString& ns, const QString& operazione, F corpo) {
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeNamespace(kSoap, QStringLiteral("soap"));
    w.writeStartElement(kSoap, QStringLiteral("Envelope"));
    w.writeStartElement(kSoap, QStringLiteral("Body"));
    w.writeStartElement(operazione);
    w.writeDefaultNamespace(ns);
    corpo(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// Removes plain spaces only, inner ones included: "Super Uno 2" becomes "SuperUno2".
QString SenzaSpazi(QString s) { return s.remove(QLatin1Char(' ')); }
}  // namespace

QByteArray BustaRichiestaArchivi2(const QString& ns, const TParametriSoftware& p) {
    return Busta(ns, QStringLiteral("RichiestaArchivi2"), [&](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("softPar"));
        w.writeTextElement(QStringLiteral("codiceUtente"), p.codiceUtente);
        w.writeTextElement(QStringLiteral("password"), p.password);
        w.writeTextElement(QStringLiteral("nomeProgramma"), p.nomeProgramma);
        w.writeTextElement(QStringLiteral("intestazione"), p.intestazione);
        w.writeTextElement(QStringLiteral("codServizio"), QString::number(p.codServizio));
        w.writeTextElement(QStringLiteral("versioneProgramma"), QString::number(p.versioneProgramma));
        w.writeEndElement();
    });
}

QByteArray BustaUrlUpdateFile(const QString& ns, const QString& nomeProgramma, int32_t versione) {
    return Busta(ns, QStringLiteral("UrlUpdateFile"), [&](QXmlStreamWriter& w) {
        w.writeTextElement(QStringLiteral("nomeProgramma"), nomeProgramma);
        w.writeTextElement(QStringLiteral("versione"), QString::number(versione));
    });
}

// Collects the direct children of the operation's Response element into campi; a repeated name
// keeps its last text. On false, campi may already hold some fields, so callers must not use it.
bool LeggiRispostaSoap(const QByteArray& xml, const QString& ns, const QString& operazione,
                       QHash<QString, QString>& campi) {
    QXmlStreamReader r(xml);
    const QString risposta = operazione + QStringLiteral("Response");
    bool dentro = false, trovata = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // A SOAP fault ends the reading at once, wherever it stands in the reply.
            if (r.namespaceUri() == kSoap && r.name() == QLatin1String("Fault")) return false;
            if (!dentro && r.name() == risposta && r.namespaceUri() == ns) {
                dentro = trovata = true;
                continue;
            }
            if (dentro) {
                const QString nome = r.name().toString();
                // This reads up to the child's own end tag, so nested elements add their text to
                // it and never become fields themselves.
                const QString testo = r.readElementText(QXmlStreamReader::IncludeChildElements);
                if (r.hasError()) return false;
                campi.insert(nome, testo);
            }
        } else if (r.isEndElement() && dentro && r.name() == risposta) {
            dentro = false;
        }
    }
    // The Result element must be present but may be empty, which is how the service reports
    // success. Checking the reader's error also rejects a reply cut short after the fields.
    return trovata && !r.hasError() && campi.contains(operazione + QStringLiteral("Result"));
}

// Returns true only when the service answered with an empty Result. Otherwise r.Errore holds
// either a local message or the service's own text.
bool RichiestaAggiornamentoArchivi(TScaricamento& rete, const TServizioAggiornamento& servizio,
                                   const QString& codice, const QString& password, const QString& programma,
                                   const QString& intestazione, int servizioRichiesto, int versioneFile,
                                   TRispostaServizio& r) {
    r = TRispostaServizio();
    // Integer division drops the last two digits: 1234 is sent as 12.
    const int versione = versioneFile / 100;
    // Service 99 asks for the installer's address; any other number asks for archives.
    const bool installatore = servizioRichiesto == 99;
    const QString operazione = installatore ? QStringLiteral("UrlUpdateFile") : QStringLiteral("RichiestaArchivi2");
    // The archives envelope carries the customer code and password, so it is refused unless the
    // endpoint is https. The installer request carries neither and skips this check.
    if (!installatore && QUrl(servizio.Endpoint()).scheme() != QLatin1String("https")) {
        r.Errore = QString::fromUtf8(MessaggioServizioNonSicuro);
        return false;
    }
    QByteArray busta;
    if (installatore) {
        busta = BustaUrlUpdateFile(servizio.Namespace, SenzaSpazi(programma), versione);
    } else {
        TParametriSoftware p;
        p.codiceUtente = codice;
        p.password = password;
        p.codServizio = servizioRichiesto;
        p.nomeProgramma = SenzaSpazi(programma);
        p.intestazione = intestazione;
        p.versioneProgramma = versione;
        busta = BustaRichiestaArchivi2(servizio.Namespace, p);
    }
    // Namespace and operation are joined with nothing between them, so any separating slash must
    // come from the configured namespace.
    const QList<QPair<QByteArray, QByteArray>> intestazioni = {
        {"Content-Type", "text/xml; charset=utf-8"},
        {"SOAPAction", '"' + (servizio.Namespace + operazione).toUtf8() + '"'},
    };
    QByteArray risposta;
    QHash<QString, QString> campi;
    // The reply is parsed only after a successful transfer; a failed transfer and an unreadable
    // reply give the same message.
    if (rete.Invia(servizio.Endpoint(), busta, intestazioni, risposta, DimensioneMassimaRisposta) !=
            TScaricamento::Riuscito ||
        !LeggiRispostaSoap(risposta, servizio.Namespace, operazione, campi)) {
        r.Errore = QString::fromUtf8(MessaggioConnessione);
        return false;
    }
    // The fields below are filled even when the service reports an error, so the return value, not
    // a filled address, tells success.
    r.Errore = campi.value(operazione + QStringLiteral("Result"));
    if (installatore) {
        r.UpdateUrlFileName = campi.value(QStringLiteral("urlUpdateFilename"));
    } else {
        r.UrlArchivi = campi.value(QStringLiteral("urlArchivi"));
        r.UpdateUrlFileName = campi.value(QStringLiteral("updateUrlFileName"));
        r.DataScadenza = campi.value(QStringLiteral("dataScadenza"));
        r.Intestazione = campi.value(QStringLiteral("intestazione"));
    }
    return r.Errore.isEmpty();
}
