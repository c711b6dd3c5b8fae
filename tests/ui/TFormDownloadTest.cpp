// The archive and program update against a local HTTPS server: the SOAP
// request, a download that replaces and reloads the archive, every failure
// leaving the archive as it was, the installer offer and "postupdate.txt".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <thread>
#include <QProgressBar>
#include <QPushButton>

#include "ServerProva.h"
#include "ServerVeloce.h"
#include "support/DiscoPieno.h"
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
    EXPECT_EQ(Messaggi(), QStringList{QString::fromUtf8(MessaggioCopiaArchivioRifiutato)});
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
        if (c.messaggio) EXPECT_EQ(Messaggi().last(), QString::fromUtf8(c.messaggio));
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
// server sends, with a length or without one, within the bounds or past
// them, the download takes no block larger than its reply's buffer, and the
// installer within its bound arrives whole. The download's own count, not
// the process's memory, which other threads of the test program share.
TEST_F(Aggiornamento, ServerPiuVeloceDelDiscoMemoriaLimitata) {
    constexpr qint64 MB = qint64(1) << 20;
    const QString installatore = CartellaDocumenti() + "/Update/brivasto816.deb";
    d->MassimoInstallatore = 150 * MB;
    const struct {
        const char* nome;
        int opCod;
        qint64 corpo;
        bool lunghezza;
        const char* messaggio;
    } casi[] = {
        {"installatore entro il limite", 2, 120 * MB, true, nullptr},
        {"installatore entro il limite, senza lunghezza", 2, 120 * MB, false, nullptr},
        {"installatore oltre il limite, senza lunghezza", 2, 400 * MB, false, MessaggioErroreTrasferimento},
        {"archivio oltre il limite, senza lunghezza", 1, 200 * MB, false, MessaggioErroreTrasferimento},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TServerVeloce veloce(c.corpo, c.lunghezza);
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
        std::printf("[ MEMORIA  ] %s: largest block %.2f MB, %.0f MB sent\n", c.nome,
                    double(d->Rete.BloccoMassimo()) / MB, double(veloce.Inviati()) / MB);
        EXPECT_GT(d->Rete.BloccoMassimo(), 0);
        EXPECT_LE(d->Rete.BloccoMassimo(), TScaricamento::BufferRisposta);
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
