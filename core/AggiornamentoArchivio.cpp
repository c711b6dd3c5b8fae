/*
 * Checks a downloaded draw archive and puts it in place of the one on disk, and opens web
 * addresses found in a file left by an update or in a text. A replacement goes ahead only after
 * the data pass the check and the copy step succeeds.
 */
#include "core/AggiornamentoArchivio.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "core/ServiziWeb.h"
#include "core/TArchivio.h"
#include "platform/FileBinario.h"

bool ArchivioScaricatoValido(const QByteArray& dati) {
    // The short records come first, then at least one extended record and no partial one. If the
    // short part took 1000 bytes and an extended record 20, sizes 1020 and 1040 would pass, 1000
    // and 1030 would not.
    const qint64 corte = qint64(TArchivio::NumeroEstrazioniStoriche) * TEstrazione::DimensioneCorta;
    if (dati.size() < corte + TEstrazione::DimensioneEstesa || (dati.size() - corte) % TEstrazione::DimensioneEstesa)
        return false;
    // Record by record, without the archive's own messages.
    const auto* p = reinterpret_cast<const uint8_t*>(dati.constData());
    TEstrazione e(TEstrazione::SenzaData{});
    for (qint64 pos = 0, i = 0; pos < dati.size(); ++i) {
        const bool estesa = i >= TArchivio::NumeroEstrazioniStoriche;
        e.DaMemoria(p + pos, estesa);
        pos += TEstrazione::DimensioneRecord(estesa);
        if (!TArchivio::EstrazioneValida(e, estesa)) return false;
    }
    return true;
}

bool SostituisciArchivio(const TArchivio& archivio, const QByteArray& dati, const QString& cartella,
                         QString* errore) {
    auto fallisce = [&](const QString& motivo) {
        if (errore) *errore = motivo;
        return false;
    };
    if (!ArchivioScaricatoValido(dati)) return fallisce(QStringLiteral("Il file scaricato non è un archivio valido"));
    QDir().mkpath(cartella);
    const QString nome = TArchivio::NomeFile(cartella);
    // Must come before the write: if the copy fails, the file on disk stays untouched.
    if (QString copia; !archivio.CopiaSeRifiutato(nome, &copia))
        return fallisce(QString::fromUtf8(MessaggioCopiaArchivioRifiutato) + QStringLiteral(": ") +
                        MessaggioCopiaNonFatta(nome, copia));
    // The archive is replaced in one step: the folder never lacks an archive.
    QSaveFile file(nome);
    QString motivo;
    const bool aperto = file.open(QIODevice::WriteOnly);
    // Also called when opening failed, so that motivo can carry the cause; the && keeps
    // ScriviTutto off an unopened file.
    if (!ConfermaSalvataggio(file, aperto && ScriviTutto(file, dati), &motivo))
        return fallisce(motivo.isEmpty() ? QStringLiteral("Impossibile sostituire l'archivio dei concorsi") : motivo);
    return true;
}

bool ApriPostAggiornamento(const QString& Cartella) {
    QFile f(Cartella + QStringLiteral("/postupdate.txt"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString riga = QString::fromUtf8(f.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    f.close();
    if (!riga.contains(QLatin1String("browseurl="))) return false;
    // 10 is the length of "browseurl=".
    const bool aperto = ApriUrl(riga.mid(10).trimmed());
    // Removed even if the address did not open, so it is tried once; a file without the key stays.
    f.remove();
    return aperto;
}

bool ApriUrlDaTesto(const QString& Testo) {
    // Everything from the first "http" to the end is passed on, so the address must come last in
    // the text.
    const qsizetype p = Testo.indexOf(QLatin1String("http"));
    return p >= 0 && ApriUrl(Testo.mid(p).trimmed());
}
