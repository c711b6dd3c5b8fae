/*
 * Opens one address out of a fixed table. ApriVoceSito settles which settings file to use,
 * IndirizzoSito reads the address or takes the entry's default, and IndirizzoAmmesso parses and
 * filters it; the parsed address then goes to the replaceable opener or, with none set, to
 * QDesktopServices. A failure past the index check ends in a message that says which key, section
 * and file to edit.
 */
#include "core/SitoInternet.h"

#include <QDesktopServices>
#include <QDir>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/TConfigurazione.h"
#include "platform/TFileIni.h"

namespace {
// A function-local static is built on first use, so it is ready even for a call made while other
// statics are being set up.
TApriUrl& Apritore() {
    static TApriUrl apri;
    return apri;
}

// Where item i's address is set.
QString Dove(int i, const QString& file) {
    return QStringLiteral("chiave \"%1\" della sezione [%2] del file delle impostazioni %3")
        .arg(QString::fromLatin1(VociSito[i].Chiave), QString::fromLatin1(SezioneSitoInternet),
             QDir::toNativeSeparators(file));
}

// Why the desktop did not open an admitted address: no program of this
// computer takes that kind of address.
QString CausaNonAperto(const QUrl& url) {
    const bool posta = url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0;
    return posta ? QStringLiteral("nessun programma di posta di questo computer apre gli indirizzi mailto")
                 : QStringLiteral("nessun browser di questo computer apre gli indirizzi %1").arg(url.scheme().toLower());
}
}  // namespace

QString IndirizzoSito(const QString& FileIni, int i) {
    if (i < 0 || i >= NumeroVociSito) return {};
    const TFileIni ini(FileIni);
    // Outer blanks are dropped here because IndirizzoAmmesso parses strictly and would refuse
    // them.
    return ini.ReadString(QString::fromLatin1(SezioneSitoInternet), QString::fromLatin1(VociSito[i].Chiave),
                          QString::fromLatin1(VociSito[i].Predefinito))
        .trimmed();
}

// Strict parsing refuses a malformed address instead of repairing it. "mailto:info" is refused for
// lack of an "@". *Url is written only on success, so a refusal leaves the caller's value as it
// was.
bool IndirizzoAmmesso(const QString& Testo, QUrl* Url) {
    const QUrl u(Testo, QUrl::StrictMode);
    if (!u.isValid()) return false;
    const QString schema = u.scheme().toLower();
    bool ok = false;
    if (schema == QLatin1String("http") || schema == QLatin1String("https"))
        ok = !u.host().isEmpty();
    else if (schema == QLatin1String("mailto"))
        ok = u.path().contains(QLatin1Char('@'));
    if (ok && Url) *Url = u;
    return ok;
}

TApriUrl ImpostaApriUrl(TApriUrl Apri) {
    // A moved-from std::function has no specified content, so the new opener is stored right after
    // the move.
    TApriUrl prima = std::move(Apritore());
    Apritore() = std::move(Apri);
    return prima;
}

bool ApriVoceSito(int i, const QString& FileIni) {
    if (i < 0 || i >= NumeroVociSito) return false;
    const QString file = FileIni.isEmpty() ? TConfigurazione::NomeFileIni(CartellaDatiApplicazione()) : FileIni;
    const QString voce = QString::fromUtf8(VociSito[i].Voce);
    const QString dove = Dove(i, file);
    const QString testo = IndirizzoSito(file, i);
    if (testo.isEmpty()) {
        MostraMessaggio(QStringLiteral("Nessun indirizzo impostato per \"%1\" (%2).").arg(voce, dove), mtAttenzione, mbOK);
        return false;
    }
    QUrl url;
    if (!IndirizzoAmmesso(testo, &url)) {
        MostraMessaggio(QStringLiteral("L'indirizzo impostato per \"%1\" non può essere aperto: %2\n"
                                       "Sono ammessi solo indirizzi http, https e mailto (%3).")
                            .arg(voce, testo, dove),
                        mtErrore, mbOK);
        return false;
    }
    const bool aperto = Apritore() ? Apritore()(url) : QDesktopServices::openUrl(url);
    if (!aperto) {
        QString t = QStringLiteral("Impossibile aprire l'indirizzo %1 di \"%2\": %3.\nL'indirizzo si imposta nella %4.")
                        .arg(testo, voce, CausaNonAperto(url), dove);
        // The texts are compared, so the hint appears both when the key is missing and when it
        // holds the sample address itself.
        if (testo == QString::fromLatin1(VociSito[i].Predefinito))
            t += QStringLiteral("\nOra vale l'indirizzo d'esempio, da sostituire con quello vero.");
        MostraMessaggio(t, mtErrore, mbOK);
    }
    return aperto;
}
