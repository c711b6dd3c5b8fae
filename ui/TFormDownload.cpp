/*
 * Asks the update service for its download addresses, then fetches the draws archive or the
 * program's installer. Aggiorna drives the run: it checks settings and credentials, sends the
 * request, shows the window and calls StartDownload. With OpCod 2 only the program is handled; any
 * other value replaces the archive first and then offers a newer program too. Cancelled is the
 * shared stop flag, set by the button and on a timeout, and cleared before each request.
 */
#include "ui/TFormDownload.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AggiornamentoArchivio.h"
#include "core/CartelleComuni.h"
#include "core/CartelleDati.h"
#include "core/FunzioniSistema.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/StringaRiservata.h"
#include "core/TApriEsterno.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/TServizioAggiornamento.h"
#include "core/TServizioUtenti.h"
#include "ui/TFrmImpostazioni.h"

namespace {
void Avvisa(const char* testo, TTipoMessaggio tipo = mtAttenzione) {
    MostraMessaggio(QString::fromUtf8(testo), tipo, mbOK);
}
QString SenzaSpazi(QString s) { return s.remove(QLatin1Char(' ')); }
}  // namespace

TFormDownload::TFormDownload(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormDownload"));
    setWindowTitle(QStringLiteral("Aggiornamento tramite Internet"));
    setProperty("HelpContext", 2);
    setModal(false);
    LabelStato = new QLabel(QStringLiteral("Aggiornamento in corso..."), this);
    LabelPasso = new QLabel(this);
    LabelPasso->setAlignment(Qt::AlignRight);
    Gauge1 = new QProgressBar(this);
    Gauge1->setRange(0, 100);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    BtnAnnulla->setObjectName(QStringLiteral("BtnAnnulla"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(LabelStato);
    l->addWidget(LabelPasso);
    l->addWidget(Gauge1);
    l->addWidget(BtnAnnulla, 0, Qt::AlignHCenter);
    setMinimumSize(224, 85);
    connect(BtnAnnulla, &QPushButton::clicked, this, &TFormDownload::AnnullaClick);
    Rete.Inizio = [this](qint64) { UpdateGauge(0, 0); };
    Rete.Blocco = [this](qint64 fatti, qint64 totale) { UpdateGauge(fatti, totale); };
    ApriImpostazioniInternet = [this] {
        TFrmImpostazioni f(parentWidget());
        f.ApriPaginaInternet();
        f.exec();
    };
}

void TFormDownload::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    const TConfigurazione* c = ConfigurazioneProgramma;
    // Read at each showing, so proxy settings changed since the last run take effect.
    Rete.Proxy = c && c->Internet.UsaProxy
                     ? QNetworkProxy(QNetworkProxy::HttpProxy, c->Internet.Indirizzo, quint16(c->Internet.Porta))
                     : QNetworkProxy(QNetworkProxy::NoProxy);
    DownloadEffettuato = false;
    setWindowTitle(OpCod == 2 ? QStringLiteral("Aggiornamento di Brivasto") : QStringLiteral("Aggiornamento dei Concorsi"));
    // -1 lies outside the bar's 0 to 100, so a value left from an earlier run cannot make
    // UpdateGauge skip the redraw.
    oldval = -1;
    UpdateGauge(0, 0);
    LabelPasso->clear();
}

void TFormDownload::closeEvent(QCloseEvent* e) {
    // Closing the window by its frame stops the transfer as the button does, but without a
    // message. When Cancelled is set, the transfer was already stopped or timed out.
    if (!Cancelled) Rete.Annulla();
    QDialog::closeEvent(e);
}

void TFormDownload::UpdateGauge(qint64 bytes, qint64 total) {
    const int v = PercentualeScaricata(bytes, total);
    // Many blocks can fall within one percentage point, so the bar is redrawn only when the value
    // changes. repaint draws at once, without waiting for the event loop.
    if (v == oldval) return;
    oldval = v;
    Gauge1->setValue(std::clamp(v, 0, 100));
    Gauge1->repaint();
}

void TFormDownload::AnnullaClick() {
    // Set before Rete is stopped, so that the method waiting on the transfer finds the flag
    // already set when its call returns.
    Cancelled = true;
    Rete.Annulla();
    Avvisa(MessaggioTrasferimentoInterrotto);
    hide();
}

void TFormDownload::Aggiorna() {
    const TServizioAggiornamento servizio = TServizioAggiornamento::Carica();
    if (!servizio.Configurato()) {
        Avvisa(MessaggioServizioNonConfigurato, mtInformazione);
        return;
    }
    const TConfigurazione* c = ConfigurazioneProgramma;
    // Spaces are removed only for this test: a name made of spaces counts as missing, while the
    // request below sends the values as typed.
    if (!c || SenzaSpazi(c->Internet.NomeUtente).isEmpty() || SenzaSpazi(c->Internet.Password).isEmpty()) {
        Avvisa(MessaggioCredenzialiMancanti);
        if (ApriImpostazioniInternet) ApriImpostazioniInternet();
        return;
    }
    // Paired with PallaStart at the end of the method. A return added between the two would skip
    // it, and one before restoreOverrideCursor would also leave the wait cursor on.
    FinestraPrincipale().PallaStop();
    Cancelled = false;
    // The proxy before the request as well.
    Rete.Proxy = c->Internet.UsaProxy
                     ? QNetworkProxy(QNetworkProxy::HttpProxy, c->Internet.Indirizzo, quint16(c->Internet.Porta))
                     : QNetworkProxy(QNetworkProxy::NoProxy);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TRispostaServizio r;
    const bool ok = RichiestaAggiornamentoArchivi(Rete, servizio, c->Internet.NomeUtente, c->Internet.Password,
                                                  QStringLiteral("Brivasto"), c->DatiRicevitoria.Intestazione,
                                                  OpCod == 2 ? 99 : 7, VersioneFile, r);
    QApplication::restoreOverrideCursor();
    // Copied whatever the outcome: the failure branch shows ErrorMsg, and the download methods
    // read the addresses.
    ErrorMsg = r.Errore;
    UrlArchivi = r.UrlArchivi;
    UpdateUrlFileName = r.UpdateUrlFileName;
    DataScadenza = r.DataScadenza;
    if (ok) {
        // Showing the window runs showEvent, which resets DownloadEffettuato, the title and the
        // bar, so it has to come before StartDownload.
        show();
        repaint();
        StartDownload();
        if (!Cancelled) hide();
    } else if (!Cancelled) {
        hide();
        // Lets the hiding take effect before the message opens, since this window stays on top of
        // others.
        QApplication::processEvents();
        MostraMessaggio(ErrorMsg, mtErrore, mbOK);
        ApriUrlDaTesto(ErrorMsg);
    }
    FinestraPrincipale().PallaStart();
}

void TFormDownload::StartDownload() {
    LabelStato->setText(QStringLiteral("Aggiornamento in Corso..."));
    if (OpCod == 2)
        AggiornaProgramma(false);
    else
        AggiornaArchivi();
}

void TFormDownload::AggiornaArchivi() {
    TArchivio* a = ArchivioEstrazioni;
    if (!a) return;
    // Read before Carica loads the new archive. Only when it was true is the limit moved to the
    // maximum of the new data and the configuration saved.
    const bool alLimite = a->AlLimite();
    LabelPasso->setText(QStringLiteral("Passo 1 di 1"));
    UpdateGauge(0, 0);
    QByteArray dati;
    const TScaricamento::TEsito esito =
        Rete.Scarica(UrlArchivi + QLatin1Char('/') + QLatin1String(NomeFileArchivioEstrazioni), dati, nullptr,
                     TArchivio::DimensioneMassimaFile, TScaricamento::CercaNonTrovato);
    if (esito == TScaricamento::Scaduto) {
        Cancelled = true;
        Avvisa(MessaggioServerNonRaggiungibile);
        return;
    }
    if (Cancelled || esito == TScaricamento::Annullato) return;
    QString motivo;
    // SostituisciArchivio runs only after a completed transfer, so after a failed one motivo is
    // still empty and the general transfer message is shown.
    if (esito != TScaricamento::Riuscito || !SostituisciArchivio(*a, dati, CartellaConcorsi(), &motivo)) {
        // A damaged archive in place that cannot be kept is not a transfer error.
        if (motivo.startsWith(QString::fromUtf8(MessaggioCopiaArchivioRifiutato)))
            MostraMessaggio(motivo, mtErrore, mbOK);
        else
            Avvisa(MessaggioErroreTrasferimento, mtErrore);
        return;
    }
    DownloadEffettuato = true;
    a->Carica();
    if (alLimite) {
        a->ImpostaLimiteMassimo();
        if (ConfigurazioneProgramma) ConfigurazioneProgramma->Salva();
    }
    FinestraPrincipale().AggiornaStatusLine();
    Avvisa(MessaggioArchiviAggiornati, mtInformazione);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The archive is already in place here, so refusing or failing the program download leaves
    // DownloadEffettuato true.
    AggiornaProgramma(true);
    QApplication::restoreOverrideCursor();
}

void TFormDownload::AggiornaProgramma(bool quiet) {
    const QString cartella = CartellaDocumenti() + QStringLiteral("/Update");
    QDir().mkpath(cartella);
    setWindowTitle(QStringLiteral("Aggiornamento di Brivasto"));
    const QString nome = NomeFileDaUrl(UpdateUrlFileName);
    LabelPasso->setText(QStringLiteral("Passo 1 di 1"));
    if (nome.isEmpty()) return;
    const QString offerta = VersioneDaNomeFile(nome);
    // An offered version equal to the current one is no update either. quiet silences only this
    // message: the question and the error messages below still appear.
    if (!(VersioneProgramma() < offerta)) {
        if (!quiet) Avvisa(MessaggioNessunUpdate, mtInformazione);
        return;
    }
    if (MostraMessaggio(QStringLiteral("E' disponibile la versione ") + offerta +
                            QStringLiteral(" del programma. Procedere al download ? "),
                        mtConferma, mbSiNo) != mrSi)
        return;
    const QString file = cartella + QLatin1Char('/') + nome;
    // The installer is taken whole: its bytes may hold "not found".
    const TScaricamento::TEsito esito =
        Rete.ScaricaSuFile(UpdateUrlFileName, file, nullptr, MassimoInstallatore, TScaricamento::PresoIntero);
    if (esito == TScaricamento::Scaduto) {
        Cancelled = true;
        Avvisa(MessaggioServerNonRaggiungibile);
        return;
    }
    // A cancel has already been announced by AnnullaClick, so only a real failure gets a message
    // here.
    if (esito != TScaricamento::Riuscito) {
        if (!Cancelled && esito != TScaricamento::Annullato) Avvisa(MessaggioErroreTrasferimento, mtErrore);
        return;
    }
    // Never run: the program is installed from its package.
    MostraMessaggio(QStringLiteral("Download completato. Il programma di aggiornamento è stato salvato in \"") + file +
                        QStringLiteral("\": installarlo con il gestore dei pacchetti del sistema."),
                    mtInformazione, mbOK);
    ApriEsternamente(QUrl::fromLocalFile(cartella));
}

// Each main window has one download window, made on first use. Later calls find it by the object
// name its constructor sets, so the two strings must match. As a child it is deleted together with
// principale.
TFormDownload& FormDownload(QWidget& principale) {
    if (auto* f = principale.findChild<TFormDownload*>(QStringLiteral("FormDownload"), Qt::FindDirectChildrenOnly))
        return *f;
    return *new TFormDownload(&principale);
}
