/*
 * Starts and shuts down the program's global objects in several conditions (new home, unreadable
 * archive, missing formations, saved settings) and checks what is created, in what order, and
 * which messages appear. The later tests look at a single system: its initial values, what Nuovo
 * resets or keeps, the recount preview and the share per member. The helpers work by scope:
 * TCasaNuova and TServiziMetodiDiProva have to be declared before TAmbienteAvvio, so that they are
 * in place when start-up runs and are still there when shutdown ends.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "SupportoSistema.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "conditions/TContestoScriptProgramma.h"
#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/PrimoAvvio.h"
#include "core/ServiziMetodi.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TEditorOggetto.h"
#include "core/TGestoreFormazioni.h"
#include "core/TGestorePicchetti.h"
#include "core/TServiziFinestraPrincipale.h"
#include "platform/script/TScriptController.h"
#include "support/TestSupport.h"

namespace {
// The methods layer as the start-up sees it; checks, when the method is made
// and freed, that every other manager already exists or is already gone.
class TServiziMetodiDiProva : public TServiziMetodi {
public:
    int creati = 0, distrutti = 0;
    bool altriPresentiAllaCreazione = false;
    bool altriLiberatiAllaDistruzione = false;
    // Installs this object while it is being built and keeps the one it replaces for the
    // destructor to put back. It must therefore outlive the environment whose method it makes and
    // frees.
    TServiziMetodi* precedente = ImpostaServiziMetodi(this);
    ~TServiziMetodiDiProva() override { ImpostaServiziMetodi(precedente); }

    // Returns the address of a private int as a mere token: it may be passed about and compared,
    // but never dereferenced as a TMetodo. The flag is taken at the moment of the call, so it
    // shows whether the method is made last.
    TMetodo* CreaMetodo() override {
        ++creati;
        altriPresentiAllaCreazione = GestoreFormazioni && GestorePicchetti && GestoreLink && GestoreCondizionamenti &&
                                     GestoreSuperlink && ConfigurazioneProgramma && ArchivioEstrazioni;
        return reinterpret_cast<TMetodo*>(&segnaposto_);
    }
    // Nothing is freed, because the token points into this object; the check is that the same
    // token comes back. The flag needs the global pointers to be null by now, so each manager's
    // pointer must be reset when it is freed, before the method goes.
    void DistruggiMetodo(TMetodo* m) override {
        ++distrutti;
        EXPECT_EQ(m, reinterpret_cast<TMetodo*>(&segnaposto_));
        altriLiberatiAllaDistruzione = !GestoreFormazioni && !GestorePicchetti && !GestoreLink &&
                                       !GestoreCondizionamenti && !GestoreSuperlink && !ConfigurazioneProgramma &&
                                       !ArchivioEstrazioni;
    }

private:
    int segnaposto_ = 0;
};

// A home of its own for the test, so that the first run really is one.
struct TCasaNuova {
    // Member initialisers run before the constructor body, so these hold the environment as it was
    // before the body changes it.
    QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME"), dati = qgetenv("XDG_DATA_HOME");
    QString cartella = testsupport::NuovaCartella();
    QString corrente = QDir::currentPath();
    TCasaNuova() {
        qputenv("HOME", cartella.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (cartella + "/.config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (cartella + "/.local/share").toLocal8Bit());
    }
    ~TCasaNuova() {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        qputenv("XDG_DATA_HOME", dati);
        // Undoes any change of working directory made while the test ran, so later tests resolve
        // relative paths as before.
        QDir::setCurrent(corrente);
    }
};

// Counts the messages equal to the whole text; a message that merely contains it does not count.
int ContaTesto(const TRegistroMessaggi& r, const QString& testo) { return int(r.Testi().count(testo)); }
}  // namespace

TEST(Avvio, PrimoAvvioCreaLeCartelleEPoiNessuna) {
    TCasaNuova casa;
    QStringList create;
    ASSERT_TRUE(InizializzaProgramma(nullptr, &create));
    const QStringList attese = {CartellaShared(),           CartellaAgenda(),   CartellaDBClienti(),
                                CartellaDatiApplicazione(), CartellaDocumenti(), CartellaArchivioGiocate(),
                                CartellaMetodi(),           CartellaRidotti(),   CartellaSistemi(),
                                CartellaSistemiAutomatici(), CartellaCombinazioni(), CartellaQuadri()};
    // The maker's folders come first, then these in this order.
    ASSERT_GE(create.size(), attese.size());
    // Compares the last 12 entries: with 14 folders created, mid(2) skips the first two. The size
    // check above keeps the start from going negative.
    EXPECT_EQ(create.mid(create.size() - attese.size()), attese);
    for (const QString& c : attese) EXPECT_TRUE(QDir(c).exists()) << c.toStdString();
    EXPECT_NE(Traduttore, nullptr);
    EXPECT_EQ(VersioneFile, 815);
    EXPECT_EQ(VersioneFileLetto, 800);
    EXPECT_EQ(NumeriPerColonna, 6);
    create.clear();
    // The second call must find everything in place: no folder is created and the translator is
    // the same object, not a new one.
    TTranslator* traduttore = Traduttore;
    ASSERT_TRUE(InizializzaProgramma(nullptr, &create));
    EXPECT_TRUE(create.isEmpty());
    EXPECT_EQ(Traduttore, traduttore);
    // One call undoes both initialisations, so they are not counted in pairs.
    FinalizzaProgramma();
    EXPECT_EQ(Traduttore, nullptr);
}

TEST(Avvio, OrdineDiCreazioneELiberazione) {
    TServiziMetodiDiProva metodi;
    {
        TAmbienteAvvio avvio;
        EXPECT_EQ(metodi.creati, 1);
        EXPECT_TRUE(metodi.altriPresentiAllaCreazione);
        EXPECT_NE(MetodoCorrente, nullptr);
        // The per-system managers are wired to each other and to the system.
        EXPECT_EQ(GestoreCondizionamenti->NumeroCondizioni, 26);
        EXPECT_EQ(GestoreCondizionamenti->Link, GestoreLink);
        EXPECT_EQ(GestoreCondizionamenti->Superlink, GestoreSuperlink);
        EXPECT_EQ(GestoreCondizionamenti->Sistema, &SistemaCorrente->PerCondizionamenti());
        EXPECT_EQ(GestoreLink->Gestore, GestoreCondizionamenti);
        EXPECT_EQ(GestoreSuperlink->Link, GestoreLink);
        EXPECT_EQ(GestoreSuperlink->Gestore, GestoreCondizionamenti);
        EXPECT_EQ(GestorePicchetti->Conteggio(), 1);
        EXPECT_NE(Marcata(26), nullptr);
        // The script functions read the program through its context.
        ASSERT_NE(ContestoScriptProgramma(), nullptr);
        // The cast brings both sides to the base type, so the comparison is between addresses of
        // the same base part.
        EXPECT_EQ(ScriptController->Contesto(), static_cast<TContestoScript*>(ContestoScriptProgramma()));
        EXPECT_EQ(ScriptController->Contesto()->NumeroEstrazioni(), ArchivioEstrazioni->Count());
    }
    // ScriptController is still read after the environment has gone, so shutdown must detach the
    // context or the controller would keep a dangling pointer.
    EXPECT_EQ(ScriptController->Contesto(), nullptr);
    EXPECT_EQ(ContestoScriptProgramma(), nullptr);
    EXPECT_EQ(metodi.distrutti, 1);
    EXPECT_TRUE(metodi.altriLiberatiAllaDistruzione);
    {
        // A freed system is no longer read by the manager that outlives it.
        TAmbienteAvvio avvio;
        // The system goes first here, while its condition manager lives on; the environment's
        // shutdown at the end of the block then runs with no current system.
        DistruggiSistemaCorrente();
        EXPECT_EQ(GestoreCondizionamenti->Sistema, nullptr);
    }
    EXPECT_EQ(SistemaCorrente, nullptr);
    EXPECT_EQ(MetodoCorrente, nullptr);
}

TEST(Avvio, CasaNuovaSenzaMessaggiConLArchivioDelProgramma) {
    TCasaNuova casa;
    TServiziMetodiDiProva metodi;
    TAmbienteAvvio avvio;
    // On failure the joined texts show which messages came up.
    EXPECT_TRUE(avvio.messaggi.Testi().isEmpty()) << avvio.messaggi.Testi().join('|').toStdString();
    ASSERT_NE(ArchivioEstrazioni, nullptr);
    EXPECT_TRUE(ArchivioEstrazioni->Caricato());
    // The user's archive must be a byte for byte copy of the program's own.
    EXPECT_EQ(testsupport::LeggiFile(TArchivio::NomeFile(QString())), testsupport::LeggiFile(FileArchivioProgramma()));
    ASSERT_EQ(ArchivioEstrazioni->Count(), 6451 + 4304);
    EXPECT_EQ(ArchivioEstrazioni->Estrazioni.back().Data, QDate(2026, 11, 19));
    // The empty formations file and the default background are in place.
    EXPECT_EQ(QFileInfo(TGestoreFormazioni::NomeFilePredefinito()).size(), 108);
    EXPECT_TRUE(QFileInfo::exists(TConfigurazione::SfondoPredefinito()));
    EXPECT_EQ(metodi.creati, 1);
    EXPECT_NE(SistemaCorrente, nullptr);
}

TEST(Avvio, ArchivioIlleggibileUnSoloMessaggioEAvantiLoStesso) {
    TCasaNuova casa;
    // The first initialisation prepares the folders, so that the archive's path can be occupied
    // before the environment starts.
    ASSERT_TRUE(InizializzaProgramma());
    // A folder in the archive's place: never replaced, never read.
    ASSERT_TRUE(QDir().mkpath(TArchivio::NomeFile(QString())));
    TServiziMetodiDiProva metodi;
    TAmbienteAvvio avvio;
    EXPECT_EQ(ContaTesto(avvio.messaggi, "Impossibile caricare gli archivi"), 1);
    ASSERT_NE(ArchivioEstrazioni, nullptr);
    EXPECT_FALSE(ArchivioEstrazioni->Caricato());
    // Even when nothing was loaded the list keeps one entry, so code that reads Estrazioni.back()
    // still has an element.
    EXPECT_EQ(ArchivioEstrazioni->Estrazioni.size(), 1u);
    EXPECT_TRUE(QFileInfo(TArchivio::NomeFile(QString())).isDir());
    EXPECT_EQ(metodi.creati, 1);
    EXPECT_NE(SistemaCorrente, nullptr);
}

TEST(Avvio, FormazioniMancantiDopoIlPrimoAvvio) {
    TCasaNuova casa;
    { TAmbienteAvvio avvio; }
    // The first start created the file and has ended; the second is no longer a first run, so it
    // must report the missing file once and not make it again.
    ASSERT_TRUE(QFile::remove(TGestoreFormazioni::NomeFilePredefinito()));
    TAmbienteAvvio avvio;
    EXPECT_FALSE(QFileInfo::exists(TGestoreFormazioni::NomeFilePredefinito()));
    EXPECT_EQ(avvio.messaggi.Testi().size(), 1);
}

TEST(Avvio, LeImpostazioniSiLeggonoSoloConIlSistema) {
    TCasaNuova casa;
    {
        TAmbienteAvvio avvio;
        // The value saved is the opposite of the constructor's default, so the two can be told
        // apart below.
        ConfigurazioneProgramma->SalvaCombNelSistema = false;
        ASSERT_TRUE(ConfigurazioneProgramma->Salva());
    }
    TTipiMarcati tipi;
    TRegistroMessaggi messaggi;
    ASSERT_TRUE(InizializzaProgramma());
    // The start-up steps are called one by one to look between them: after the global managers the
    // setting is still the default true, and only creating the system brings in the saved false.
    // The shutdown calls follow in the reverse order.
    CreaGestoriGlobali();
    EXPECT_TRUE(ConfigurazioneProgramma->SalvaCombNelSistema);  // the constructor's default
    CreaSistemaCorrente();
    EXPECT_FALSE(ConfigurazioneProgramma->SalvaCombNelSistema);
    DistruggiSistemaCorrente();
    DistruggiGestoriGlobali();
    FinalizzaProgramma();
}

TEST(Sistema, UnSistemaNuovo) {
    TAmbienteAvvio avvio;
    // The new system takes the contest after the last draw: 57 in the archive gives 58.
    ArchivioEstrazioni->Estrazioni.back().Numero = 57;
    T_Sistema s;
    EXPECT_EQ(s.NomeFile, CartellaSistemi() + "/SenzaNome.Qst");
    EXPECT_EQ(s.Concorso, 58);
    EXPECT_EQ(s.Pronostico.NumElementi, 0);
    EXPECT_EQ(s.Fisse.NumElementi, 0);
    EXPECT_EQ(s.Sorgente.Provenienza, T_Sorgente::spPronostico);
    EXPECT_TRUE(s.SistemaNuovo);
    // Joined by OR, the check passes only if all three flags are false.
    EXPECT_FALSE(s.Sviluppato || s.Modificato || s.RicalcoloInCorso);
    EXPECT_EQ(s.Soci->NumeroPartecipanti(), 1);
    EXPECT_EQ(NumeriPerColonna, 6);
    EXPECT_TRUE(s.Colonne->Vuota());
    EXPECT_EQ(s.UltimoConteggio, 0);
    EXPECT_FALSE(s.RicalcoloAttivo());
    s.Elaborazione.UsaRicalcolo = true;
    EXPECT_TRUE(s.RicalcoloAttivo());
}

TEST(Sistema, NuovoRifaIGestoriDelSistemaETieneQuelliDelProgramma) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    // These addresses are compared after Nuovo, which must leave the program-wide objects alone
    // and renew only those that belong to the system.
    auto* formazioni = GestoreFormazioni;
    auto* configurazione = ConfigurazioneProgramma;
    auto* archivio = ArchivioEstrazioni;
    auto* traduttore = Traduttore;
    auto* metodo = MetodoCorrente;
    // Marks on the managers in use, which new ones cannot carry.
    Marcata(7)->Marca = 77;
    GestorePicchetti->Picchetti[0].Valori[5] = 9;
    GestorePicchetti->Picchetti.emplace_back();
    GestoreSuperlink->Aggiungi();
    GestoreLink->Lettere[0]->ErroriAmmessi->Presenza.Valori[3].Stato = 1;
    // Set before Nuovo so that the renewed system has a contest to derive: 12 gives 13.
    ArchivioEstrazioni->Estrazioni.back().Numero = 12;
    // A length other than the initial one, which Nuovo must bring back to 6.
    avvio.stato.Lunghezza(7);
    s.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 7, 0});
    s.ColonneFinali = 1;
    // Larger than 32 bits can hold, so a narrowing anywhere on the way would change it.
    s.UltimoConteggio = 5'000'000'000;
    s.Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7});
    s.Fisse.ImpostaDaByte({1});
    s.Commento = {"riga"};
    s.Soci->NumeroSoci = 4;
    s.Elaborazione.UsaRicalcolo = true;
    s.Sorgente.Provenienza = 0;
    s.Logo.Tipo = TLogoProspetto::tlAltro;
    s.SuperStar.UsaSuperStar = true;
    s.Sviluppato = s.Modificato = true;
    s.SistemaNuovo = false;
    s.NomeFile = "altro.Qst";

    s.Nuovo();

    EXPECT_EQ(GestoreFormazioni, formazioni);
    EXPECT_EQ(ConfigurazioneProgramma, configurazione);
    EXPECT_EQ(ArchivioEstrazioni, archivio);
    EXPECT_EQ(Traduttore, traduttore);
    EXPECT_EQ(MetodoCorrente, metodo);
    // Slot 7 was marked 77; zero shows that the condition was built anew.
    EXPECT_EQ(MarcaSlot(7), 0);
    EXPECT_EQ(GestorePicchetti->Conteggio(), 1);
    EXPECT_EQ(GestorePicchetti->Picchetti[0].Valori[5], 0);
    EXPECT_EQ(GestoreSuperlink->SuperLink.size(), 1u);
    EXPECT_EQ(GestoreLink->Lettere[0]->ErroriAmmessi->Presenza.Valori[3].Stato, 0);
    // The renewed managers must point to each other again; a link left on an old one would lead to
    // a freed object.
    EXPECT_EQ(GestoreCondizionamenti->Link, GestoreLink);
    EXPECT_EQ(GestoreCondizionamenti->Superlink, GestoreSuperlink);
    EXPECT_EQ(GestoreCondizionamenti->Sistema, &s.PerCondizionamenti());
    EXPECT_EQ(GestoreLink->Gestore, GestoreCondizionamenti);
    EXPECT_EQ(GestoreSuperlink->Link, GestoreLink);

    EXPECT_EQ(NumeriPerColonna, 6);
    EXPECT_TRUE(s.Colonne->Vuota());
    // The columns are emptied, yet these two counts are kept on purpose by Nuovo: code that reads
    // them afterwards sees the previous figures.
    EXPECT_EQ(s.ColonneFinali, 1);
    EXPECT_EQ(s.UltimoConteggio, 5'000'000'000);
    EXPECT_EQ(s.Pronostico.NumElementi, 0);
    EXPECT_EQ(s.Fisse.NumElementi, 0);
    EXPECT_TRUE(s.Commento.isEmpty());
    EXPECT_EQ(s.Soci->NumeroSoci, 1);
    EXPECT_FALSE(s.Elaborazione.UsaRicalcolo);
    EXPECT_EQ(s.Sorgente.Provenienza, T_Sorgente::spPronostico);
    EXPECT_EQ(s.Logo.Tipo, TLogoProspetto::tlSegnoZodiacale);
    EXPECT_FALSE(s.SuperStar.UsaSuperStar);
    EXPECT_EQ(s.Concorso, 13);
    EXPECT_FALSE(s.Sviluppato || s.Modificato);
    EXPECT_TRUE(s.SistemaNuovo);
    EXPECT_EQ(s.NomeFile, CartellaSistemi() + "/SenzaNome.Qst");
}

namespace {
// A system whose recount records what condition 5 held at that moment.
class TSistemaConConteggio : public T_Sistema {
public:
    std::vector<int32_t> visti;
    bool lancia = false;
    void Ricalcola() override {
        // Recorded before the possible throw, so an interrupted recount still leaves its trace.
        visti.push_back(MarcaSlot(5));
        if (lancia) throw std::runtime_error("conteggio interrotto");
    }
};

class TFinestraDiProva : public TServiziFinestraPrincipale {
public:
    bool abilitata = true;
    bool Abilitata() const override { return abilitata; }
};

class TQuadroDiProva : public TFinestraQuadro {
public:
    int acquisizioni = 0;
    bool visibile = true;
    void ImpostaOggetto(T_Cond_Common*) override {}
    int ShowModal() override { return 2; }
    void AcquisisceVista() override { ++acquisizioni; }
    bool Visibile() const override { return visibile; }
};

class TVisteDiProva : public TVisteCondizione {
public:
    // Must be set before SalvaViste runs, which writes through it without a check.
    TCondizioneMarcata* condizione = nullptr;
    int32_t inAttesa = 0;
    // Keeps the order of the calls as well as their number: the views have to acquire before they
    // save.
    QStringList chiamate;
    bool AcquisisceCorrente() override {
        chiamate << "AcquisisceCorrente";
        return true;
    }
    void SalvaViste() override {
        chiamate << "SalvaViste";
        condizione->Marca = inAttesa;
    }
};
}  // namespace

TEST(Sistema, AnteprimaRicalcolo) {
    TAmbienteAvvio avvio;
    TFinestraDiProva finestra;
    // Both registrations hold addresses of locals, so they are taken back at the end of the test
    // before those objects go.
    ImpostaFinestraPrincipale(&finestra);
    TQuadroDiProva quadro;
    ImpostaFinestraQuadro(&quadro);
    TSistemaConConteggio s;
    TCondizioneMarcata* c = Marcata(5);
    c->Marca = 10;
    c->Abilitata = true;
    // Plays the edits still pending in a window: both fields change, so the restore can be checked
    // on both.
    const auto acquisisci = [&] { c->Marca = 42; c->Abilitata = false; };
    // The last field is the expected result: a recount happens only when the preview is active,
    // the recount option is on and the main window is enabled.
    struct Caso { const char* nome; bool attivo, ricalcolo, abilitata; bool conta; };
    const Caso casi[] = {
        {"non attivo", false, true, true, false},
        {"ricalcolo spento", true, false, true, false},
        {"finestra disabilitata", true, true, false, false},
        {"anteprima", true, true, true, true},
    };
    // In each case the condition must end at 10 and enabled. Where the recount runs it must have
    // seen 42, which proves the order: acquire the pending values, recount, restore.
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        s.visti.clear();
        quadro.acquisizioni = 0;
        s.Elaborazione.UsaRicalcolo = k.ricalcolo;
        finestra.abilitata = k.abilitata;
        s.AnteprimaRicalcolo(c, k.attivo, acquisisci, nullptr);
        EXPECT_EQ(s.visti, k.conta ? std::vector<int32_t>{42} : std::vector<int32_t>{});
        EXPECT_EQ(quadro.acquisizioni, k.conta ? 1 : 0);
        EXPECT_EQ(c->Marca, 10);
        EXPECT_TRUE(c->Abilitata);
    }

    // Without a callback the views write the pending values.
    finestra.abilitata = true;
    s.Elaborazione.UsaRicalcolo = true;
    s.visti.clear();
    TVisteDiProva viste;
    viste.condizione = c;
    viste.inAttesa = 55;
    // A frame that is not visible must not be asked to acquire its view, though the recount still
    // takes place.
    quadro.visibile = false;
    quadro.acquisizioni = 0;
    // With an empty callback the preview goes through the views: SalvaViste writes 55, the recount
    // sees it, and the condition returns to 10.
    s.AnteprimaRicalcolo(c, true, {}, &viste);
    EXPECT_EQ(viste.chiamate, (QStringList{"AcquisisceCorrente", "SalvaViste"}));
    EXPECT_EQ(s.visti, std::vector<int32_t>{55});
    EXPECT_EQ(quadro.acquisizioni, 0);
    EXPECT_EQ(c->Marca, 10);

    // A recount that fails half-way still leaves the condition as it was.
    s.lancia = true;
    // The exception must reach the caller, with the condition restored on the way out.
    EXPECT_THROW(s.AnteprimaRicalcolo(c, true, acquisisci, nullptr), std::runtime_error);
    EXPECT_EQ(c->Marca, 10);
    EXPECT_TRUE(c->Abilitata);

    ImpostaFinestraQuadro(nullptr);
    ImpostaFinestraPrincipale(nullptr);
}

TEST(Sistema, ImportoPerSocio) {
    TAmbienteAvvio avvio;
    const QLocale prima;
    // The expected texts use a point for thousands and a comma for decimals, so the locale cannot
    // be left to the machine; the previous one is put back at the end.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    struct Caso { int soci; bool parentesi; double importo; const char* atteso; };
    // The amount is divided by the members and the share added: 3000 among 3 gives 1.000,00 and
    // 1/3, in brackets if asked. With one member no fraction follows, and zero members leave the
    // amount whole, so 10 stays 10,00.
    const Caso casi[] = {
        {1, false, 1234.5, "1.234,50"},      {1, true, 1234.5, "1.234,50"},
        {3, false, 3000, "1.000,00 1/3"},    {3, true, 3000, "1.000,00 (1/3)"},
        {0, false, 10, "10,00"},              {2, false, 5, "2,50 1/2"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.atteso);
        SistemaCorrente->Soci->NumeroSoci = c.soci;
        QString s;
        ImportoPerSocio(c.parentesi, s, c.importo);
        EXPECT_EQ(s, QString::fromUtf8(c.atteso));
    }
    QLocale::setDefault(prima);
}
