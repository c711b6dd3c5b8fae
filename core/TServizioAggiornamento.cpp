/*
 * Reads the update service's settings from an ini file and builds the endpoint address from them.
 */
#include "core/TServizioAggiornamento.h"

#include "core/CartelleDati.h"
#include "core/TConfigurazione.h"
#include "platform/TFileIni.h"

QString TServizioAggiornamento::Endpoint() const {
    QString base = Indirizzo.trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + QLatin1String(Percorso);
}

TServizioAggiornamento TServizioAggiornamento::Carica(const QString& cartella) {
    const TFileIni ini(TConfigurazione::NomeFileIni(cartella.isEmpty() ? CartellaDatiApplicazione() : cartella));
    const QString sezione = QStringLiteral("ServizioAggiornamento");
    TServizioAggiornamento s;
    s.Indirizzo = ini.ReadString(sezione, QStringLiteral("Indirizzo"), QString());
    s.Namespace = ini.ReadString(sezione, QStringLiteral("Namespace"), QString());
    s.RecuperoDati = ini.ReadString(sezione, QStringLiteral("RecuperoDati"), QString());
    return s;
}
