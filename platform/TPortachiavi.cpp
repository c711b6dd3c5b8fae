/*
 * Turns the asynchronous jobs of QtKeychain into blocking calls that answer with a TEsito, and
 * offers the same operations over a hash in memory. For the system keyring, each operation builds
 * a job, lets Esegui wait for it and translates the error through Esito. In both variants, erasing
 * an entry that is not there counts as success.
 */
#include "platform/TPortachiavi.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {
const QString Servizio = QStringLiteral("Brivasto");
constexpr int AttesaMassimaMs = 5000;

TPortachiavi::TEsito Esito(QKeychain::Error e) {
    switch (e) {
    case QKeychain::NoError: return TPortachiavi::Riuscito;
    case QKeychain::EntryNotFound: return TPortachiavi::NonTrovato;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented: return TPortachiavi::NonDisponibile;
    default: return TPortachiavi::Errore;
    }
}

// Runs a job and waits for it. The job deletes itself when it finishes, also
// when it outlives the wait; the result then goes nowhere.
struct Risultato {
    // Tells a real result from a wait that ran out, since errore alone cannot.
    bool finito = false;
    QKeychain::Error errore = QKeychain::OtherError;
    QString testo;
};

std::shared_ptr<Risultato> Esegui(QKeychain::Job* job) {
    auto r = std::make_shared<Risultato>();
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop ciclo;
    QPointer<QEventLoop> attesa(&ciclo);
    // The lambda co-owns r and only watches the loop, so a job that ends after the timeout still
    // writes into live memory and leaves the destroyed loop alone.
    QObject::connect(job, &QKeychain::Job::finished, [r, attesa](QKeychain::Job* j) {
        r->finito = true;
        r->errore = j->error();
        if (auto* lettura = qobject_cast<QKeychain::ReadPasswordJob*>(j)) r->testo = lettura->textData();
        if (attesa) attesa->quit();
    });
    QTimer::singleShot(AttesaMassimaMs, &ciclo, &QEventLoop::quit);
    job->start();
    // If the job finished inside start, its quit came before the loop ran, and exec would then
    // wait for the whole timeout.
    if (!r->finito) ciclo.exec(QEventLoop::ExcludeUserInputEvents);
    // A timeout is reported as a missing backend, which Esito maps to NonDisponibile.
    if (!r->finito) r->errore = QKeychain::NoBackendAvailable;
    return r;
}
}  // namespace

TPortachiavi::TEsito TPortachiaviSistema::Leggi(const QString& chiave, QString& valore) {
    auto* job = new QKeychain::ReadPasswordJob(Servizio);
    job->setKey(chiave);
    const auto r = Esegui(job);
    // On failure the caller's valore keeps what it held.
    if (r->errore == QKeychain::NoError) valore = r->testo;
    return Esito(r->errore);
}

TPortachiavi::TEsito TPortachiaviSistema::Scrivi(const QString& chiave, const QString& valore) {
    auto* job = new QKeychain::WritePasswordJob(Servizio);
    job->setKey(chiave);
    job->setTextData(valore);
    return Esito(Esegui(job)->errore);
}

TPortachiavi::TEsito TPortachiaviSistema::Cancella(const QString& chiave) {
    auto* job = new QKeychain::DeletePasswordJob(Servizio);
    job->setKey(chiave);
    const TEsito e = Esito(Esegui(job)->errore);
    return e == NonTrovato ? Riuscito : e;
}

TPortachiavi::TEsito TPortachiaviMemoria::Leggi(const QString& chiave, QString& valore) {
    if (!Disponibile) return NonDisponibile;
    const auto it = Voci.constFind(chiave);
    if (it == Voci.constEnd()) return NonTrovato;
    valore = *it;
    return Riuscito;
}

TPortachiavi::TEsito TPortachiaviMemoria::Scrivi(const QString& chiave, const QString& valore) {
    if (!Disponibile) return NonDisponibile;
    Voci.insert(chiave, valore);
    return Riuscito;
}

TPortachiavi::TEsito TPortachiaviMemoria::Cancella(const QString& chiave) {
    if (!Disponibile) return NonDisponibile;
    Voci.remove(chiave);
    return Riuscito;
}

TPortachiavi& PortachiaviDiSistema() {
    static TPortachiaviSistema p;
    return p;
}
