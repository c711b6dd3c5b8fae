#include "core/SitoInternet.h"

#include <QDesktopServices>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/TConfigurazione.h"
#include "platform/TFileIni.h"

namespace {
TApriUrl& Apritore() {
    static TApriUrl apri;
    return apri;
}

QString Dove() {
    return QStringLiteral("(chiave \"%1\" della sezione [%2] del file delle impostazioni)");
}
}  // namespace

QString IndirizzoSito(const QString& FileIni, int i) {
    if (i < 0 || i >= NumeroVociSito) return {};
    const TFileIni ini(FileIni);
    return ini.ReadString(QString::fromLatin1(SezioneSitoInternet), QString::fromLatin1(VociSito[i].Chiave),
                          QString::fromLatin1(VociSito[i].Predefinito))
        .trimmed();
}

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
    TApriUrl prima = std::move(Apritore());
    Apritore() = std::move(Apri);
    return prima;
}

bool ApriVoceSito(int i, const QString& FileIni) {
    if (i < 0 || i >= NumeroVociSito) return false;
    const QString file = FileIni.isEmpty() ? TConfigurazione::NomeFileIni(CartellaDatiApplicazione()) : FileIni;
    const QString voce = QString::fromUtf8(VociSito[i].Voce);
    const QString dove = Dove().arg(QString::fromLatin1(VociSito[i].Chiave), QString::fromLatin1(SezioneSitoInternet));
    const QString testo = IndirizzoSito(file, i);
    if (testo.isEmpty()) {
        MostraMessaggio(QStringLiteral("Nessun indirizzo impostato per \"%1\" %2.").arg(voce, dove), mtAttenzione, mbOK);
        return false;
    }
    QUrl url;
    if (!IndirizzoAmmesso(testo, &url)) {
        MostraMessaggio(QStringLiteral("L'indirizzo impostato per \"%1\" non può essere aperto: %2\n"
                                       "Sono ammessi solo indirizzi http, https e mailto %3.")
                            .arg(voce, testo, dove),
                        mtErrore, mbOK);
        return false;
    }
    const bool aperto = Apritore() ? Apritore()(url) : QDesktopServices::openUrl(url);
    if (!aperto) MostraMessaggio(QStringLiteral("Impossibile aprire l'indirizzo ") + testo, mtErrore, mbOK);
    return aperto;
}
