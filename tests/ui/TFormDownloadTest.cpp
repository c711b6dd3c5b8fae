// The archive and program update against a local HTTPS server: the SOAP
// request, a download that replaces and reloads the archive, every failure
// leaving the archive as it was, the installer offer and "postupdate.txt".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <thread>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "ServerProva.h"
#include "ServerVeloce.h"
#include "support/DiscoPieno.h"
#include "support/ServerCopione.h"
#include "SupportoAvvio.h"
#include "core/AggiornamentoArchivio.h"
#include "core/CartelleComuni.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/PrimoAvvio.h"
#include "core/TApriEsterno.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TServizioUtenti.h"
#include "platform/TFileIni.h"
#include "ui/TFormDownload.h"
#include "ui/TFormPrincipale.h"

namespace {
const char* const Ns = "http://servizio.prova/";

class TApriRegistrato : public TApriEsterno {
public:
    QList<QUrl> Aperti;
    TApriEsterno* precedente = ApriEsternoRegistrato();
    TApriRegistrato() { RegistraApriEsterno(this); }
    ~TApriRegistrato() override { RegistraApriEsterno(precedente); }
    bool Apri(const QUrl& u) override {
        Aperti << u;
        return true;
    }
};

QByteArray RispostaSoap(const QString& operazione, const QList<QPair<QString, QString>>& campi) {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                   "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
                   operazione.toUtf8() + "Response xmlns=\"" + Ns + "\">";
    for (const auto& [n, v] : campi) x += "<" + n.toUtf8() + ">" + v.toHtmlEscaped().toUtf8() + "</" + n.toUtf8() + ">";
    return x + "</" + operazione.toUtf8() + "Response></soap:Body></soap:Envelope>";
}

// No temporary left beside the archive.
bool SoloLArchivio() {
    const QFileInfo archivio(TArchivio::NomeFile(QString()));
    return QDir(archivio.path()).entryList({archivio.completeBaseName() + "*"}, QDir::Files | QDir::Hidden) ==
           QStringList{archivio.fileName()};
}

class Aggiornamento : public ::testing::Test {
protected:
    TAvvioProgramma avvio;
    TApriRegistrato apri;
    TServerProva server;
    std::unique_ptr<TFormPrincipale> w;
    TFormDownload* d = nullptr;
    QByteArray sulDisco, nuovo;
    // The shared ini as it was: a service left in it would send a later
    // test's start to the update.
    const QString fileIni = TConfigurazione::NomeFileIni(CartellaDatiApplicazione());
    const bool iniPrima = QFile::exists(fileIni);
    const QByteArray datiIni = testsupport::LeggiFile(fileIni);

    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        w = std::make_unique<TFormPrincipale>();
        ImpostaFinestraPrincipale(w.get());
        {
            TFileIni ini(fileIni);
            ini.WriteString("ServizioAggiornamento", "Indirizzo", server.Base());
            ini.WriteString("ServizioAggiornamento", "Namespace", Ns);
            ASSERT_TRUE(ini.UpdateFile());
        }
        ConfigurazioneProgramma->Internet.NomeUtente = "cliente";
        ConfigurazioneProgramma->Internet.Password = "segreta";
        // On disk the shipped archive less its last draw; the service has it whole.
        nuovo = testsupport::LeggiFile(FileArchivioProgramma());
        sulDisco = nuovo.left(nuovo.size() - TEstrazione::DimensioneEstesa);
        ASSERT_TRUE(testsupport::ScriviFile(TArchivio::NomeFile(QString()), sulDisco));
        ASSERT_TRUE(ArchivioEstrazioni->Carica());
        ArchivioEstrazioni->ClasseDiEstrazioni.Tutte = false;
        ArchivioEstrazioni->ImpostaLimiteMassimo();
        d = &FormDownload(*w);
        d->Rete.CertificatiFidati = {server.Certificato};
        d->Rete.SilenzioMassimoMs = 400;
        Servizio("", "");
    }
    void TearDown() override {
        ImpostaFinestraPrincipale(nullptr);
        w.reset();
        testsupport::ScriviFile(TArchivio::NomeFile(QString()), nuovo);
        if (iniPrima)
            EXPECT_TRUE(testsupport::ScriviFile(fileIni, datiIni));
        else
            QFile::remove(fileIni);
    }
    void Servizio(const QString& risultato, const QString& installatore) {
        server.Risposte["/UsersServices/UsersServices.asmx"] = {
            200, RispostaSoap("RichiestaArchivi2", {{"RichiestaArchivi2Result", risultato},
                                                    {"urlArchivi", server.Base() + "/archivi"},
                                                    {"updateUrlFileName", installatore},
                                                    {"dataScadenza", "31/12/2027"},
                                                    {"intestazione", "Ricevitoria"}})};
    }
    QStringList Messaggi() const { return avvio.messaggi.Testi(); }

    // A download that fails as the server answers it.
    struct Caso {
        const char* nome;
        TRispostaProva risposta;
        const char* messaggio;
        bool annulla = false;
        qint64 annullaDopo = 1;  // "Annulla" pressed once this many bytes arrived
    };
    // The update of opCod with percorso answering as the case says.
    void Esegui(const Caso& c, const QByteArray& percorso, int opCod) {
        avvio.messaggi.Messaggi.clear();
        server.Risposte[percorso] = c.risposta;
        if (c.annulla)
            d->Rete.Blocco = [this, dopo = c.annullaDopo](qint64 fatti, qint64) {
                if (fatti >= dopo && d->isVisible() && !d->Cancelled) d->BtnAnnulla->click();
            };
        if (opCod == 2) avvio.messaggi.Rispondi(mrSi);  // the download is offered
        d->OpCod = opCod;
        d->Aggiorna();
        d->Rete.Blocco = [this](qint64 f, qint64 t) { d->UpdateGauge(f, t); };
    }
    void OffriInstallatore(const QString& nome) {
        server.Risposte["/UsersServices/UsersServices.asmx"] = {
            200, RispostaSoap("UrlUpdateFile", {{"UrlUpdateFileResult", ""},
                                                {"urlUpdateFilename", server.Base() + "/setup/" + nome}})};
    }
};
}  // namespace

TEST_F(Aggiornamento, RichiestaSoapNeiCampiENellOrdine) {
    ConfigurazioneProgramma->DatiRicevitoria.Intestazione = "Bar Tabacchi & C.";
    server.Risposte["/archivi/EstrazioniSED.dat"] = {200, nuovo};
    d->OpCod = 1;
    d->Aggiorna();
    ASSERT_GE(server.Richieste.size(), 1);
    const TRichiestaProva& r = server.Richieste[0];
    EXPECT_EQ(r.Metodo, "POST");
    EXPECT_EQ(r.Percorso, "/UsersServices/UsersServices.asmx");
    EXPECT_EQ(r.Intestazioni.value("soapaction"), QByteArray("\"") + Ns + "RichiestaArchivi2\"");
    EXPECT_TRUE(r.Intestazioni.value("content-type").startsWith("text/xml; charset=utf-8"));
    const QByteArray c = r.Corpo;
    const char* campi[] = {"<codiceUtente>cliente</codiceUtente>", "<password>segreta</password>",
                           "<nomeProgramma>Brivasto</nomeProgramma>",
                           "<intestazione>Bar Tabacchi &amp; C.</intestazione>", "<codServizio>7</codServizio>",
                           "<versioneProgramma>8</versioneProgramma>"};
    qsizetype dopo = c.indexOf("<softPar>");
    ASSERT_GE(dopo, 0);
    for (const char* campo : campi) {
        const qsizetype p = c.indexOf(campo);
        EXPECT_GT(p, dopo) << campo;
        dopo = p;
    }
    EXPECT_TRUE(c.contains(QByteArray("<RichiestaArchivi2 xmlns=\"") + Ns + "\">"));
}

TEST_F(Aggiornamento, RiuscitoSostituisceERicarica) {
    server.Risposte["/archivi/EstrazioniSED.dat"] = {200, nuovo};
    const int prima = ArchivioEstrazioni->Count();
    d->OpCod = 1;
    d->Aggiorna();
    EXPECT_EQ(Messaggi(), QStringList{MessaggioArchiviAggiornati});
    EXPECT_EQ(testsupport::LeggiFile(TArchivio::NomeFile(QString())), nuovo);
    EXPECT_TRUE(SoloLArchivio());
    EXPECT_EQ(ArchivioEstrazioni->Count(), prima + 1);
    EXPECT_TRUE(ArchivioEstrazioni->AlLimite());  // the filter's end moved to the new last draw
    EXPECT_EQ(d->Gauge1->value(), 100);
    EXPECT_FALSE(d->isVisible());
}

// The archive in place refused at its load: the download keeps it as its
// ".bak" before replacing it; when that copy cannot be made (a folder holds
// its name) the window says so and the damaged file stays.
TEST_F(Aggiornamento, ArchivioRifiutatoTenutoComeBak) {
    server.Risposte["/archivi/EstrazioniSED.dat"] = {200, nuovo};
    const QString file = TArchivio::NomeFile(QString()), bak = file + ".bak";
    const std::unique_ptr<const QString, void (*)(const QString*)> pulizia(&bak, [](const QString* b) {
        QDir(*b).removeRecursively();
        QFile::remove(*b);
    });
    QByteArray guasto = sulDisco;
    guasto.replace(0, 12, QByteArray(12, char(0xFF)));  // the first draw's numbers above 90
    ASSERT_TRUE(testsupport::ScriviFile(file, guasto));
    EXPECT_FALSE(ArchivioEstrazioni->Carica());
    ASSERT_TRUE(QDir().mkpath(bak + "/occupata"));
    avvio.messaggi.Messaggi.clear();
    d->OpCod = 1;
    d->Aggiorna();
    // The copy's name and the system's reason follow.
    ASSERT_EQ(Messaggi().size(), 1);
    const QString attesa = QString::fromUtf8(MessaggioCopiaArchivioRifiutato) +
                           ": non è stato possibile salvarne prima una copia in \"" + QDir::toNativeSeparators(bak) +
                           "\": ";
    EXPECT_TRUE(Messaggi()[0].startsWith(attesa)) << Messaggi()[0].toStdString();
    EXPECT_GT(Messaggi()[0].size(), attesa.size());
    EXPECT_EQ(testsupport::LeggiFile(file), guasto);
    EXPECT_FALSE(d->DownloadEffettuato);

    ASSERT_TRUE(QDir(bak).removeRecursively());
    avvio.messaggi.Messaggi.clear();
    d->Aggiorna();
    EXPECT_EQ(Messaggi(), QStringList{MessaggioArchiviAggiornati});
    EXPECT_EQ(testsupport::LeggiFile(file), nuovo);
    EXPECT_EQ(testsupport::LeggiFile(bak), guasto);
}

TEST_F(Aggiornamento, OgniErroreLasciaLArchivioComEra) {
    QByteArray estraneo(nuovo.size(), 'x');
    // Beyond the bound of an archive, and then the server stalls: refused at
    // once (a transfer error), not left to the watchdog (an unreachable server).
    const qint64 limite = TArchivio::DimensioneMassimaFile;
    const QByteArray enorme(limite + 65536, 'z');
    const Caso casi[] = {
        {"404", {404, "pagina", -1, true, -1}, MessaggioErroreTrasferimento},
        {"vuoto", {200, "", -1, true, -1}, MessaggioErroreTrasferimento},
        {"troncato", {200, nuovo, 1000, true, -1}, MessaggioErroreTrasferimento},
        {"estraneo", {200, estraneo, -1, true, -1}, MessaggioErroreTrasferimento},
        {"html", {200, "<html><body>errore</body></html>", -1, true, -1}, MessaggioErroreTrasferimento},
        {"fermo", {200, nuovo, 1000, false, -1}, MessaggioServerNonRaggiungibile},
        {"annullato", {200, nuovo, 1000, false, -1}, MessaggioTrasferimentoInterrotto, true},
        {"annunciato oltre il limite", {200, nuovo, 1000, false, limite + 1}, MessaggioErroreTrasferimento},
        {"ricevuto oltre il limite", {200, enorme, -1, false, -2}, MessaggioErroreTrasferimento},
    };
    const QByteArray memoria = ArchivioEstrazioni->DatiFile();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Esegui(c, "/archivi/EstrazioniSED.dat", 1);
        EXPECT_EQ(Messaggi(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(testsupport::LeggiFile(TArchivio::NomeFile(QString())), sulDisco);
        EXPECT_EQ(ArchivioEstrazioni->DatiFile(), memoria);
        EXPECT_TRUE(SoloLArchivio());
    }
}

TEST_F(Aggiornamento, MessaggioDelServizioConIndirizzo) {
    Servizio("Servizio scaduto: rinnova su https://rinnovo.prova/pagina", "");
    d->OpCod = 1;
    d->Aggiorna();
    EXPECT_EQ(Messaggi(), QStringList{"Servizio scaduto: rinnova su https://rinnovo.prova/pagina"});
    ASSERT_EQ(apri.Aperti.size(), 1);
    EXPECT_EQ(apri.Aperti[0], QUrl("https://rinnovo.prova/pagina"));
    EXPECT_EQ(testsupport::LeggiFile(TArchivio::NomeFile(QString())), sulDisco);
}

TEST_F(Aggiornamento, SenzaServizioOCredenzialiNienteRichieste) {
    bool impostazioni = false;
    d->ApriImpostazioniInternet = [&] { impostazioni = true; };
    ConfigurazioneProgramma->Internet.Password = "  ";
    d->Aggiorna();
    EXPECT_EQ(Messaggi(), QStringList{QString::fromUtf8(MessaggioCredenzialiMancanti)});
    EXPECT_TRUE(impostazioni);
    // Over plain http the customer code and password are never sent.
    ConfigurazioneProgramma->Internet.Password = "segreta";
    {
        TFileIni ini(TConfigurazione::NomeFileIni(CartellaDatiApplicazione()));
        ini.WriteString("ServizioAggiornamento", "Indirizzo", QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
        ASSERT_TRUE(ini.UpdateFile());
    }
    d->Aggiorna();
    EXPECT_EQ(Messaggi().last(), QString::fromUtf8(MessaggioServizioNonSicuro));
    {
        TFileIni ini(TConfigurazione::NomeFileIni(CartellaDatiApplicazione()));
        ini.EraseSection("ServizioAggiornamento");
        ASSERT_TRUE(ini.UpdateFile());
    }
    d->Aggiorna();
    EXPECT_EQ(Messaggi().last(), QString::fromUtf8(MessaggioServizioNonConfigurato));
    EXPECT_TRUE(server.Richieste.isEmpty());
}

TEST_F(Aggiornamento, InstallatoreOffertoSoloSePiuRecenteEMaiEseguito) {
    const QString cartella = CartellaDocumenti() + "/Update";
    server.Risposte["/UsersServices/UsersServices.asmx"] = {
        200, RispostaSoap("UrlUpdateFile", {{"UrlUpdateFileResult", ""},
                                            {"urlUpdateFilename", server.Base() + "/setup/brivasto815.deb"}})};
    d->OpCod = 2;
    d->Aggiorna();
    EXPECT_EQ(Messaggi(), QStringList{MessaggioNessunUpdate});  // the same version: not offered
    EXPECT_TRUE(server.Richieste.last().Corpo.contains("<versione>8</versione>"));

    avvio.messaggi.Messaggi.clear();
    server.Risposte["/UsersServices/UsersServices.asmx"] = {
        200, RispostaSoap("UrlUpdateFile", {{"UrlUpdateFileResult", ""},
                                            {"urlUpdateFilename", server.Base() + "/setup/brivasto816.deb"}})};
    server.Risposte["/setup/brivasto816.deb"] = {200, "pacchetto"};
    avvio.messaggi.Rispondi(mrSi);
    d->Aggiorna();
    ASSERT_EQ(Messaggi().size(), 2);
    EXPECT_EQ(Messaggi()[0], "E' disponibile la versione 8.16 del programma. Procedere al download ? ");
    EXPECT_TRUE(Messaggi()[1].startsWith("Download completato."));
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/brivasto816.deb"), QByteArray("pacchetto"));
    EXPECT_FALSE(QFileInfo(cartella + "/brivasto816.deb").isExecutable());
    ASSERT_EQ(apri.Aperti.size(), 1);
    EXPECT_EQ(apri.Aperti[0], QUrl::fromLocalFile(cartella));
}

// The installer is taken whole: bytes that hold "not found" (as most
// executables do) are no reason to refuse it.
TEST_F(Aggiornamento, InstallatoreConNotFoundPresoIntero) {
    OffriInstallatore("brivasto816.deb");
    const QByteArray pacchetto = QByteArray(5000, '\x7f') + "error: file not found" + QByteArray(5000, '\0');
    server.Risposte["/setup/brivasto816.deb"] = {200, pacchetto};
    avvio.messaggi.Rispondi(mrSi);
    d->OpCod = 2;
    d->Aggiorna();
    ASSERT_EQ(Messaggi().size(), 2);
    EXPECT_TRUE(Messaggi()[1].startsWith("Download completato.")) << Messaggi()[1].toStdString();
    EXPECT_EQ(testsupport::LeggiFile(CartellaDocumenti() + "/Update/brivasto816.deb"), pacchetto);
}

// The installer goes to its file as it arrives: past its bound, stalled,
// cut or cancelled, the file of an earlier download stays as it was and no
// part of the new one is left in the folder.
TEST_F(Aggiornamento, InstallatoreLimitatoESenzaFileParziali) {
    const QString cartella = CartellaDocumenti() + "/Update", file = cartella + "/brivasto816.deb";
    OffriInstallatore("brivasto816.deb");
    ASSERT_TRUE(QDir().mkpath(cartella));
    ASSERT_TRUE(testsupport::ScriviFile(file, "il pacchetto di prima"));
    d->MassimoInstallatore = 100000;
    const QByteArray pacchetto(300000, 'p');
    const Caso casi[] = {
        {"ricevuto oltre il limite", {200, pacchetto, -1, false, -2}, MessaggioErroreTrasferimento},
        {"annunciato oltre il limite", {200, pacchetto, 1000, false, -1}, MessaggioErroreTrasferimento},
        {"troncato", {200, pacchetto.left(50000), 20000, true, -1}, MessaggioErroreTrasferimento},
        {"fermo", {200, pacchetto.left(50000), 20000, false, -1}, MessaggioServerNonRaggiungibile},
        {"annullato", {200, pacchetto.left(50000), 20000, false, -1}, MessaggioTrasferimentoInterrotto, true, 20000},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Esegui(c, "/setup/brivasto816.deb", 2);
        ASSERT_FALSE(Messaggi().isEmpty());
        EXPECT_TRUE(Messaggi()[0].startsWith("E' disponibile la versione 8.16"));
        if (c.messaggio) {
            EXPECT_EQ(Messaggi().last(), QString::fromUtf8(c.messaggio));
        }
        EXPECT_FALSE(Messaggi().last().startsWith("Download completato."));
        EXPECT_EQ(testsupport::LeggiFile(file), "il pacchetto di prima");
        EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden), QStringList{"brivasto816.deb"});
    }
    // Within the bound it replaces the old file.
    Esegui({"entro il limite", {200, pacchetto.left(90000)}, nullptr}, "/setup/brivasto816.deb", 2);
    EXPECT_TRUE(Messaggi().last().startsWith("Download completato."));
    EXPECT_EQ(testsupport::LeggiFile(file), pacchetto.left(90000));
}

// The installer's file on a full, a read-only and a blocked disk.
TEST_F(Aggiornamento, InstallatoreSuDiscoPieno) {
    RICHIEDE_MONTAGGIO();
    OffriInstallatore("brivasto816.deb");
    testsupport::VerificaSalvataggioImpossibile(CartellaDocumenti() + "/Update/brivasto816.deb", [&] {
        Esegui({"disco", {200, "pacchetto"}, nullptr}, "/setup/brivasto816.deb", 2);
        return !Messaggi().isEmpty() && Messaggi().last().startsWith("Download completato.");
    });
}

// Downloads from a loopback server that sends faster than the disk takes the
// bytes (here each block is taken no faster than 300 MB/s): whatever the
// server sends, with a length, without one or in chunks, within the bounds or
// past them, the download holds at no time more than twice its buffer of the
// answer (what its socket buffers beside the block it takes, gauged at each
// read), takes no block larger than the buffer, and the installer within its
// bound arrives whole. The download's own count, not the process's memory,
// which other threads of the test program share.
TEST_F(Aggiornamento, ServerPiuVeloceDelDiscoMemoriaLimitata) {
    constexpr qint64 MB = qint64(1) << 20;
    const QString installatore = CartellaDocumenti() + "/Update/brivasto816.deb";
    d->MassimoInstallatore = 150 * MB;
    const struct {
        const char* nome;
        int opCod;
        qint64 corpo;
        TServerVeloce::TForma forma;
        const char* messaggio;
    } casi[] = {
        {"installatore entro il limite", 2, 120 * MB, TServerVeloce::ConLunghezza, nullptr},
        {"installatore entro il limite, senza lunghezza", 2, 120 * MB, TServerVeloce::AllaChiusura, nullptr},
        {"installatore entro il limite, a pezzi", 2, 120 * MB, TServerVeloce::APezzi, nullptr},
        {"installatore oltre il limite, senza lunghezza", 2, 400 * MB, TServerVeloce::AllaChiusura,
         MessaggioErroreTrasferimento},
        {"archivio oltre il limite, senza lunghezza", 1, 200 * MB, TServerVeloce::AllaChiusura,
         MessaggioErroreTrasferimento},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TServerVeloce veloce(c.corpo, c.forma);
        ASSERT_TRUE(veloce.Pronto());
        server.Risposte["/UsersServices/UsersServices.asmx"] = {
            200, c.opCod == 2 ? RispostaSoap("UrlUpdateFile", {{"UrlUpdateFileResult", ""},
                                                                {"urlUpdateFilename", veloce.Url("/setup/brivasto816.deb")}})
                              : RispostaSoap("RichiestaArchivi2", {{"RichiestaArchivi2Result", ""},
                                                                    {"urlArchivi", veloce.Url("")},
                                                                    {"updateUrlFileName", ""},
                                                                    {"dataScadenza", "31/12/2027"},
                                                                    {"intestazione", "Ricevitoria"}})};
        avvio.messaggi.Messaggi.clear();
        if (c.opCod == 2) avvio.messaggi.Rispondi(mrSi);  // the download is offered
        const auto inizio = std::chrono::steady_clock::now();
        d->Rete.Blocco = [&](qint64 fatti, qint64 totale) {
            d->UpdateGauge(fatti, totale);
            std::this_thread::sleep_until(inizio + std::chrono::microseconds(fatti / 300));
        };
        d->OpCod = c.opCod;
        d->Aggiorna();
        d->Rete.Blocco = [this](qint64 f, qint64 t) { d->UpdateGauge(f, t); };
        std::printf("[ MEMORIA  ] %s: largest block %.2f MB, at most %.2f MB held, %.0f MB sent\n", c.nome,
                    double(d->Rete.BloccoMassimo()) / MB, double(d->Rete.TenutoMassimo()) / MB,
                    double(veloce.Inviati()) / MB);
        EXPECT_GT(d->Rete.BloccoMassimo(), 0);
        EXPECT_LE(d->Rete.BloccoMassimo(), TScaricamento::BufferRisposta);
        EXPECT_GE(d->Rete.TenutoMassimo(), d->Rete.BloccoMassimo());
        EXPECT_LE(d->Rete.TenutoMassimo(), 2 * TScaricamento::BufferRisposta);
        ASSERT_FALSE(Messaggi().isEmpty());
        if (c.messaggio) {
            EXPECT_EQ(Messaggi().last(), QString::fromUtf8(c.messaggio));
        } else {
            EXPECT_TRUE(Messaggi().last().startsWith("Download completato.")) << Messaggi().last().toStdString();
            EXPECT_EQ(QFileInfo(installatore).size(), c.corpo);
        }
        EXPECT_EQ(testsupport::LeggiFile(TArchivio::NomeFile(QString())), sulDisco);
        QFile::remove(installatore);
    }
}

// The service's answer is bounded like a download: a longer one is refused.
TEST_F(Aggiornamento, RispostaDelServizioLimitata) {
    server.Risposte["/archivi/EstrazioniSED.dat"] = {200, nuovo};
    server.Risposte["/UsersServices/UsersServices.asmx"] = {
        200, RispostaSoap("RichiestaArchivi2", {{"RichiestaArchivi2Result", ""},
                                                {"urlArchivi", server.Base() + "/archivi"},
                                                {"updateUrlFileName", ""},
                                                {"dataScadenza", "31/12/2027"},
                                                {"intestazione", QString(DimensioneMassimaRisposta, 'R')}})};
    d->OpCod = 1;
    d->Aggiorna();
    EXPECT_EQ(Messaggi(), QStringList{QString::fromUtf8(MessaggioConnessione)});
    EXPECT_EQ(testsupport::LeggiFile(TArchivio::NomeFile(QString())), sulDisco);
    EXPECT_EQ(server.Richieste.size(), 1);  // the archive was never asked for

    // Without a length and with the server then silent: refused as the bytes
    // arrive, not left to the watchdog.
    server.Risposte["/soap"] = {200, QByteArray(2 * DimensioneMassimaRisposta, 'x'), -1, false, -2};
    TScaricamento rete;
    rete.CertificatiFidati = {server.Certificato};
    QByteArray risposta = "di prima";
    QString errore;
    EXPECT_EQ(rete.Invia(server.Base() + "/soap", "<busta/>", {}, risposta, DimensioneMassimaRisposta, &errore),
              TScaricamento::Fallito);
    EXPECT_EQ(errore, "Risposta troppo grande");
    EXPECT_EQ(risposta, "di prima");
}

namespace {
// An HTTP proxy that only tunnels (CONNECT), recording where to.
class TProxyTunnel : public QTcpServer {
public:
    QList<QByteArray> Destinazioni;
    TProxyTunnel() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* c = nextPendingConnection()) Servi(c);
        });
        listen(QHostAddress::LocalHost, 0);
    }

private:
    void Servi(QTcpSocket* c) {
        auto* d = new QTcpSocket(c);
        auto testa = std::make_shared<QByteArray>();
        connect(c, &QTcpSocket::disconnected, c, &QObject::deleteLater);
        connect(c, &QTcpSocket::readyRead, c, [this, c, d, testa] {
            if (d->state() == QAbstractSocket::ConnectedState) return void(d->write(c->readAll()));
            *testa += c->readAll();
            if (!testa->contains("\r\n\r\n")) return;
            const QList<QByteArray> prima = testa->left(testa->indexOf("\r\n")).split(' ');
            const QByteArray dove = prima.value(1);
            Destinazioni << prima.value(0) + ' ' + dove;
            d->connectToHost(QString::fromLatin1(dove.left(dove.lastIndexOf(':'))), dove.mid(dove.lastIndexOf(':') + 1).toUShort());
        });
        connect(d, &QTcpSocket::connected, c, [c] { c->write("HTTP/1.1 200 Connection established\r\n\r\n"); });
        connect(d, &QTcpSocket::readyRead, c, [c, d] { c->write(d->readAll()); });
        connect(d, &QTcpSocket::disconnected, c, [c] { c->disconnectFromHost(); });
    }
};
}  // namespace

// The answers as servers give them: with a length, in chunks (with an
// extension and a trailer), up to the close; redirects followed, relative or
// whole, but never from https to http and not without end; each failure
// with its reason and nothing handed to the caller.
TEST(Scaricamento, FormeDellaRispostaERinvii) {
    TServerProva server;
    TServerVeloce chiaro(10, TServerVeloce::ConLunghezza);  // plain http, never to be reached
    ASSERT_TRUE(chiaro.Pronto());
    const QByteArray pezzi = "4;nome=valore\r\nWiki\r\n5\r\npedia\r\n0\r\nScadenza: mai\r\n\r\n";
    const QByteArray aPezzi = "Transfer-Encoding: chunked\r\n";
    const auto verso = [](const QString& dove) { return "Location: " + dove.toUtf8() + "\r\n"; };
    server.Risposte["/lunghezza"] = {200, "Wikipedia"};
    server.Risposte["/pezzi"] = {200, pezzi, -1, true, -2, aPezzi};
    server.Risposte["/chiusura"] = {200, "Wikipedia", -1, true, -2};
    server.Risposte["/rinvio"] = {302, "spostato", -1, true, -1, verso("/lunghezza")};
    server.Risposte["/rinvio-intero"] = {301, "", -1, true, -1, verso(server.Base() + "/pezzi")};
    server.Risposte["/pezzi-troncati"] = {200, pezzi.left(20), -1, true, -2, aPezzi};
    server.Risposte["/pezzi-guasti"] = {200, "zz\r\nWiki\r\n0\r\n\r\n", -1, true, -2, aPezzi};
    server.Risposte["/troncata"] = {200, "Wikipedia", 4, true, -1};
    server.Risposte["/verso-http"] = {302, "", -1, true, -1, verso(chiaro.Url("/x"))};
    server.Risposte["/giro"] = {302, "", -1, true, -1, verso("/giro")};
    server.Risposte["/vuota"] = {200, ""};
    server.Risposte["/non-trovato"] = {200, "<html>Page Not Found</html>"};
    using E = TScaricamento::TEsito;
    const struct {
        const char* percorso;
        E esito;
        const char* dati;  // what the caller holds afterwards
        const char* errore;
        qsizetype richieste;
    } casi[] = {
        {"/lunghezza", E::Riuscito, "Wikipedia", "", 1},
        {"/pezzi", E::Riuscito, "Wikipedia", "", 1},
        {"/chiusura", E::Riuscito, "Wikipedia", "", 1},
        {"/rinvio", E::Riuscito, "Wikipedia", "", 2},
        {"/rinvio-intero", E::Riuscito, "Wikipedia", "", 2},
        {"/pezzi-troncati", E::Fallito, "prima", "Risposta incompleta", 1},
        {"/pezzi-guasti", E::Fallito, "prima", "Risposta non valida", 1},
        {"/troncata", E::Fallito, "prima", "Risposta incompleta", 1},
        {"/verso-http", E::Fallito, "prima", "HTTP 302", 1},
        {"/giro", E::Fallito, "prima", "HTTP 302", TScaricamento::MassimoRinvii + 1},
        {"/manca", E::Fallito, "prima", "HTTP 404", 1},
        {"/vuota", E::Respinto, "prima", "Risposta vuota", 1},
        {"/non-trovato", E::Respinto, "prima", "File non trovato", 1},
    };
    TScaricamento rete;
    rete.CertificatiFidati = {server.Certificato};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.percorso);
        server.Richieste.clear();
        QByteArray dati = "prima";
        QString errore;
        EXPECT_EQ(rete.Scarica(server.Base() + c.percorso, dati, &errore), c.esito);
        EXPECT_EQ(dati, c.dati);
        EXPECT_EQ(errore, c.errore);
        EXPECT_EQ(server.Richieste.size(), c.richieste);
    }
    EXPECT_EQ(chiaro.Inviati(), 0);

    // A POST sent on by a 303 becomes a GET, by a 307 stays itself; a header
    // that would break the request is refused before anything is sent.
    server.Risposte["/303"] = {303, "", -1, true, -1, verso("/servizio")};
    server.Risposte["/307"] = {307, "", -1, true, -1, verso("/servizio")};
    server.Risposte["/servizio"] = {200, "<risposta/>"};
    const struct {
        const char* percorso;
        QByteArray valore;
        E esito;
        QList<QByteArray> metodi;
        QByteArray corpo;  // of the last request
    } invii[] = {
        {"/303", "\"azione\"", E::Riuscito, {"POST", "GET"}, ""},
        {"/307", "\"azione\"", E::Riuscito, {"POST", "POST"}, "<busta/>"},
        {"/servizio", "\"azione\"\r\nX-Altro: 1", E::Fallito, {}, ""},
    };
    for (const auto& c : invii) {
        SCOPED_TRACE(c.percorso);
        server.Richieste.clear();
        QByteArray risposta;
        EXPECT_EQ(rete.Invia(server.Base() + c.percorso, "<busta/>", {{"SOAPAction", c.valore}}, risposta, 1000),
                  c.esito);
        QList<QByteArray> metodi;
        for (const TRichiestaProva& r : server.Richieste) metodi << r.Metodo;
        EXPECT_EQ(metodi, c.metodi);
        if (server.Richieste.isEmpty()) continue;
        EXPECT_EQ(risposta, "<risposta/>");
        EXPECT_EQ(server.Richieste.last().Corpo, c.corpo);
        EXPECT_EQ(server.Richieste.last().Intestazioni.value("soapaction"), c.valore);
    }
}

// Through an HTTP proxy an https address goes by a tunnel to its server.
TEST(Scaricamento, HttpsAttraversoIlProxy) {
    TServerProva server;
    server.Risposte["/archivio"] = {200, "Wikipedia"};
    TProxyTunnel proxy;
    ASSERT_TRUE(proxy.isListening());
    TScaricamento rete;
    rete.CertificatiFidati = {server.Certificato};
    rete.Proxy = QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.serverPort());
    QByteArray dati;
    QString errore;
    EXPECT_EQ(rete.Scarica(server.Base() + "/archivio", dati, &errore), TScaricamento::Riuscito) << errore.toStdString();
    EXPECT_EQ(dati, "Wikipedia");
    EXPECT_EQ(proxy.Destinazioni, QList<QByteArray>{"CONNECT 127.0.0.1:" + QByteArray::number(server.serverPort())});
}

TEST(PostAggiornamento, ApreUnaVoltaEPoiSparisce) {
    TApriRegistrato apri;
    const QString c = testsupport::NuovaCartella();
    ASSERT_TRUE(testsupport::ScriviFile(c + "/postupdate.txt", "browseurl=https://sito.prova/novita\naltro\n"));
    EXPECT_TRUE(ApriPostAggiornamento(c));
    EXPECT_FALSE(QFile::exists(c + "/postupdate.txt"));
    EXPECT_FALSE(ApriPostAggiornamento(c));
    ASSERT_TRUE(testsupport::ScriviFile(c + "/postupdate.txt", "nessun indirizzo\n"));
    EXPECT_FALSE(ApriPostAggiornamento(c));
    EXPECT_TRUE(QFile::exists(c + "/postupdate.txt"));
    EXPECT_EQ(apri.Aperti, QList<QUrl>{QUrl("https://sito.prova/novita")});
    EXPECT_EQ(PercentualeScaricata(50, 0), 0);
    EXPECT_EQ(PercentualeScaricata(1, 3), 33);
}

namespace {
constexpr int GuardiaBreveMs = 400;

// A file that a failed download must leave as it was, alone in its folder.
struct TFileDiPrima {
    QString cartella = testsupport::NuovaCartella(), nome = cartella + "/scaricato.bin";
    TFileDiPrima() { EXPECT_TRUE(testsupport::ScriviFile(nome, "prima")); }
    bool Intatto() const {
        return testsupport::LeggiFile(nome) == "prima" &&
               QDir(cartella).entryList(QDir::Files | QDir::Hidden) == QStringList{"scaricato.bin"};
    }
};
}  // namespace

// Servers that keep a transfer open without sending its body: blank lines
// before the status, interim answers again and again, trailers after the
// last chunk, a head one byte at a time, or nothing at all. The watchdog
// counts only body bytes, so each ends as silence, long before the server
// would stop, and the file in place stays.
TEST(Scaricamento, ServerOstiliScadonoEntroUnaGuardia) {
    const std::chrono::milliseconds durata(8000);
    const struct {
        const char* nome;
        QList<TPassoCopione> copione;
        bool tieniAperta;
    } casi[] = {
        {"righe vuote", {{"\r\n", 30, 0, true}}, false},
        {"risposte 103", {{"HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\n", 30, 0, true}}, false},
        {"code senza fine",
         {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nWiki!\r\n0\r\n"}, {"X-Coda: 1\r\n", 30, 0, true}},
         false},
        {"testa a goccia", {{"HTTP/1.1 200 OK\r\n"}, {"X-Goccia: 1\r\n", 15, 1, true}}, false},
        {"muto", {}, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TServerCopione server(c.copione, c.tieniAperta, durata);
        ASSERT_TRUE(server.Pronto());
        TFileDiPrima file;
        TScaricamento rete;
        rete.SilenzioMassimoMs = GuardiaBreveMs;
        QString errore;
        QElapsedTimer tempo;
        tempo.start();
        EXPECT_EQ(rete.ScaricaSuFile(server.Url("/x"), file.nome, &errore, -1, TScaricamento::PresoIntero),
                  TScaricamento::Scaduto);
        const qint64 ms = tempo.elapsed();
        std::printf("[ GUARDIA  ] %s: ended after %lld ms (watchdog %d ms)\n", c.nome, qlonglong(ms), GuardiaBreveMs);
        EXPECT_EQ(errore, QString::fromUtf8(MessaggioServerNonRaggiungibile));
        EXPECT_LT(ms, durata.count() / 2);  // the watchdog, not the server, ended it
        EXPECT_TRUE(file.Intatto());
    }
}

// Answers out of form or framed two ways never pass as a good body, and
// every line outside the body (blank lines, interim answers, head, trailers)
// counts against one bound however fast it comes; an interim "100 Continue",
// a folded header and a few blank lines are read as they are meant.
TEST(Scaricamento, RisposteGuasteOAmbigueRespinte) {
    const QByteArray pezzi = "5\r\nWiki!\r\n0\r\n\r\n";
    const QByteArray ok5 = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nWiki!";
    using E = TScaricamento::TEsito;
    const struct {
        const char* nome;
        QByteArray risposta;
        E esito;
        const char* errore;
    } casi[] = {
        {"codifica ripiegata", "HTTP/1.1 200 OK\r\nTransfer-Encoding: identity,\r\n chunked\r\n\r\n" + pezzi, E::Riuscito,
         ""},
        {"100 Continue prima", "HTTP/1.1 100 Continue\r\n\r\n" + ok5, E::Riuscito, ""},
        {"righe vuote prima", "\r\n\r\n\r\n" + ok5, E::Riuscito, ""},
        {"204 con un corpo", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\nWiki!", E::Respinto, "Risposta vuota"},
        {"304 con un corpo", "HTTP/1.1 304 Not Modified\r\nContent-Length: 5\r\n\r\nWiki!", E::Respinto,
         "Risposta vuota"},
        {"lunghezza e pezzi", "HTTP/1.1 200 OK\r\nContent-Length: 15\r\nTransfer-Encoding: chunked\r\n\r\n" + pezzi,
         E::Fallito, "Risposta non valida"},
        {"due lunghezze", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nWiki!!", E::Fallito,
         "Risposta non valida"},
        {"pezzo piu lungo della misura", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki!\r\n0\r\n\r\n",
         E::Fallito, "Risposta non valida"},
        {"righe vuote oltre il limite", QByteArray(40000, '\n').replace("\n", "\r\n") + ok5, E::Fallito,
         "Risposta non valida"},
        {"risposte 103 oltre il limite", QByteArray("HTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n\r\n").repeated(2000) + ok5,
         E::Fallito, "Risposta non valida"},
        {"code oltre il limite",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nWiki!\r\n0\r\n" +
             QByteArray("X-Coda: 0123456789\r\n").repeated(5000) + "\r\n",
         E::Fallito, "Risposta non valida"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TServerCopione server({{c.risposta}});
        ASSERT_TRUE(server.Pronto());
        TFileDiPrima file;
        TScaricamento rete;
        rete.SilenzioMassimoMs = 5000;
        QString errore;
        EXPECT_EQ(rete.ScaricaSuFile(server.Url("/x"), file.nome, &errore, -1, TScaricamento::PresoIntero), c.esito);
        EXPECT_EQ(errore, c.errore);
        if (c.esito == E::Riuscito) {
            EXPECT_EQ(testsupport::LeggiFile(file.nome), "Wiki!");
        } else {
            EXPECT_TRUE(file.Intatto());
        }
    }
}

// "NOT FOUND" refuses the archive's download even across the edge of two
// blocks (the server pauses in the middle of the words, at the 1 MB a block
// holds at most); the same bytes taken whole are a good download.
TEST(Scaricamento, NonTrovatoSoloSullaStradaDellArchivio) {
    const qint64 prima = TScaricamento::BufferRisposta - 4;
    const QByteArray corpo = QByteArray(prima, 'a') + "NOT FOUND" + QByteArray(1000, 'b');
    const QByteArray testa = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\n\r\n";
    TServerCopione server({{testa + corpo.left(prima + 4), 300}, {corpo.mid(prima + 4)}});
    ASSERT_TRUE(server.Pronto());
    TScaricamento rete;
    const struct {
        TScaricamento::TContenuto contenuto;
        TScaricamento::TEsito esito;
        const char* errore;
    } casi[] = {
        {TScaricamento::CercaNonTrovato, TScaricamento::Respinto, "File non trovato"},
        {TScaricamento::PresoIntero, TScaricamento::Riuscito, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.errore);
        QByteArray dati = "prima";
        QString errore;
        EXPECT_EQ(rete.Scarica(server.Url("/x"), dati, &errore, -1, c.contenuto), c.esito);
        EXPECT_EQ(errore, c.errore);
        EXPECT_EQ(dati, c.esito == TScaricamento::Riuscito ? corpo : QByteArray("prima"));
    }
}

// What the request says goes out as HTTP wants it: the path begins with "/",
// also through a proxy; a header name that is not a token, a NUL in a value
// and a Content-Length of the caller's are refused before anything is sent.
TEST(Scaricamento, RichiesteComeHttpLeVuole) {
    TServerCopione server({{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}});
    ASSERT_TRUE(server.Pronto());
    const QString base = QStringLiteral("127.0.0.1:%1").arg(server.Porta());
    TScaricamento rete;
    QByteArray dati;
    QString errore;
    EXPECT_EQ(rete.Scarica("http://" + base + "?x=1", dati, &errore), TScaricamento::Riuscito);
    rete.Proxy = QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.Porta());
    EXPECT_EQ(rete.Scarica("http://archivi.prova?x=1", dati, &errore), TScaricamento::Riuscito);
    rete.Proxy = QNetworkProxy(QNetworkProxy::NoProxy);
    const QList<QByteArray> richieste = server.Richieste();
    ASSERT_EQ(richieste.size(), 2);
    EXPECT_TRUE(richieste[0].startsWith("GET /?x=1 HTTP/1.1\r\n")) << richieste[0].toStdString();
    EXPECT_TRUE(richieste[1].startsWith("GET http://archivi.prova/?x=1 HTTP/1.1\r\n")) << richieste[1].toStdString();

    const struct {
        const char* nome;
        QByteArray campo, valore;
        bool inviata;
    } casi[] = {
        {"nome con uno spazio", "X A", "1", false},
        {"nome con due punti", "X-A:", "1", false},
        {"nome vuoto", "", "1", false},
        {"NUL nel valore", "X-A", QByteArray("a\0b", 3), false},
        {"a capo nel valore", "X-A", "a\r\nX-B: 2", false},
        {"lunghezza del chiamante", "content-length", "99", false},
        {"campo che va", "X-A", "un valore qualsiasi", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const qsizetype prima = server.Richieste().size();
        QByteArray risposta = "prima";
        EXPECT_EQ(rete.Invia(server.Url("/soap"), "<busta/>", {{c.campo, c.valore}}, risposta, 1000, &errore),
                  c.inviata ? TScaricamento::Riuscito : TScaricamento::Fallito);
        EXPECT_EQ(errore, c.inviata ? "" : "Richiesta non valida");
        EXPECT_EQ(risposta, c.inviata ? "ok" : "prima");
        EXPECT_EQ(server.Richieste().size(), prima + (c.inviata ? 1 : 0));
        if (c.inviata) {
            EXPECT_TRUE(server.Richieste().last().contains("\r\nContent-Length: 8\r\n"));
        }
    }
}

// The test server's certificate is for 127.0.0.1 only, and self-made: not
// trusted it is refused, and so it is trusted under another name.
TEST(Scaricamento, CertificatoNonFidatoODiUnAltroNomeRespinto) {
    TServerProva server;
    server.Risposte["/archivio"] = {200, "Wikipedia"};
    const QString altroNome = QStringLiteral("https://localhost:%1/archivio").arg(server.serverPort());
    const struct {
        const char* nome;
        bool fidato;
        QString url;
        TScaricamento::TEsito esito;
    } casi[] = {
        {"fidato", true, server.Base() + "/archivio", TScaricamento::Riuscito},
        {"non fidato", false, server.Base() + "/archivio", TScaricamento::Fallito},
        {"di un altro nome", true, altroNome, TScaricamento::Fallito},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        server.Richieste.clear();
        TScaricamento rete;
        if (c.fidato) rete.CertificatiFidati = {server.Certificato};
        QByteArray dati = "prima";
        QString errore;
        EXPECT_EQ(rete.Scarica(c.url, dati, &errore), c.esito) << errore.toStdString();
        EXPECT_EQ(dati, c.esito == TScaricamento::Riuscito ? "Wikipedia" : "prima");
        EXPECT_EQ(server.Richieste.size(), c.esito == TScaricamento::Riuscito ? 1 : 0);
    }
}

// A body of many small chunks, all of it already in the socket: the events
// run every PassiPerGiro lines and blocks, counted by an event posted at a
// block and the blocks taken before it ran; the body arrives whole.
TEST(Scaricamento, GliEventiCorronoTraUnGiroELAltro) {
    constexpr int Pezzi = 20000;
    TServerCopione server({{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                            QByteArray("1\r\nx\r\n").repeated(Pezzi) + "0\r\n\r\n"}});
    ASSERT_TRUE(server.Pronto());
    TScaricamento rete;
    QObject contesto;
    bool inAttesa = false;
    int senzaEventi = 0, massimo = 0, eventi = 0;
    rete.Blocco = [&](qint64, qint64) {
        if (!inAttesa) {
            inAttesa = true;
            senzaEventi = 0;
            QMetaObject::invokeMethod(&contesto, [&] { inAttesa = false, ++eventi; }, Qt::QueuedConnection);
        }
        massimo = std::max(massimo, ++senzaEventi);
    };
    QByteArray dati;
    QString errore;
    EXPECT_EQ(rete.Scarica(server.Url("/x"), dati, &errore), TScaricamento::Riuscito) << errore.toStdString();
    EXPECT_EQ(dati, QByteArray(Pezzi, 'x'));
    EXPECT_GT(eventi, Pezzi / TScaricamento::PassiPerGiro);
    EXPECT_LE(massimo, TScaricamento::PassiPerGiro);
}
