/*
 * Builds, wires, swaps and frees the managers that the program reaches through global pointers.
 * The link, condition and superlink managers are given plain pointers to one another, so they are
 * created together and travel as a TGestoriSistema, which owns them until a release or
 * ScambiaGestoriSistema hands them to the globals. Start-up goes InizializzaProgramma,
 * CreaGestoriGlobali, CreaSistemaCorrente; shut-down frees the system first, then the managers,
 * then the translation table. Globals are emptied through std::exchange, so a repeated teardown
 * deletes null.
 */
#include "system/GestoriGlobali.h"

#include <exception>
#include <utility>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "conditions/TContestoScriptProgramma.h"
#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/FunzioniSistema.h"
#include "core/Globali.h"
#include "core/PrimoAvvio.h"
#include "core/TTranslator.h"
#include "core/ServiziMetodi.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TGestoreFormazioni.h"
#include "core/TGestorePicchetti.h"
#include "platform/script/TScriptController.h"
#include "system/T_Sistema.h"

TGestoriSistema::TGestoriSistema() = default;
TGestoriSistema::TGestoriSistema(TGestoriSistema&&) noexcept = default;
// The old managers go through Libera first, because moving member by member would free Picchetti
// before Link. The self-check keeps a set assigned to itself from freeing what it is about to
// move.
TGestoriSistema& TGestoriSistema::operator=(TGestoriSistema&& altro) noexcept {
    if (this != &altro) {
        Libera();
        Picchetti = std::move(altro.Picchetti);
        Link = std::move(altro.Link);
        Condizionamenti = std::move(altro.Condizionamenti);
        Superlink = std::move(altro.Superlink);
    }
    return *this;
}
TGestoriSistema::~TGestoriSistema() { Libera(); }

// The explicit order matches DistruggiGestoriGlobali; left to the members' own destruction,
// Superlink would go first and Picchetti last.
void TGestoriSistema::Libera() {
    Link.reset();
    Picchetti.reset();
    Condizionamenti.reset();
    Superlink.reset();
}

namespace {
void CreaLinkCondizioniSuperlink(TGestoriSistema& g, T_SistemaCondizionamenti* sistema) {
    g.Link = std::make_unique<T_Link_Common>();
    g.Condizionamenti = std::make_unique<T_GestoreCondizionamenti>();
    g.Condizionamenti->Sistema = sistema;
    g.Condizionamenti->Link = g.Link.get();
    g.Condizionamenti->ImpostaNumeroCondizioni(T_GestoreCondizionamenti::NumeroCondizioniSistema);
    g.Link->Inizializza(g.Condizionamenti.get());
    // Last of the three, since its constructor takes the other two. Moving or swapping the set
    // moves only the owners, so the plain pointers wired here stay valid.
    g.Superlink = std::make_unique<T_GestoreSuperlink_Common>(g.Link.get(), g.Condizionamenti.get());
    g.Condizionamenti->Superlink = g.Superlink.get();
}

// The script functions' view of the program, alive while the archive is.
std::unique_ptr<TContestoScriptProgramma> ContestoScript;

T_SistemaCondizionamenti* SistemaPerCondizioni() {
    return SistemaCorrente ? &SistemaCorrente->PerCondizionamenti() : nullptr;
}
}  // namespace

TGestoriSistema CreaGestoriSistema(T_SistemaCondizionamenti* sistema) {
    TGestoriSistema g;
    CreaLinkCondizioniSuperlink(g, sistema);
    g.Picchetti = std::make_unique<TGestorePicchetti>();
    return g;
}

void ScambiaGestoriSistema(TGestoriSistema& g) {
    // Emptying the set first means each reset below finds nothing to delete, so ownership changes
    // hands without freeing. Swapping the same set twice restores the earlier globals, which
    // TLetturaInCorso relies on to undo a failed load.
    TGestorePicchetti* p = g.Picchetti.release();
    T_Link_Common* l = g.Link.release();
    T_GestoreCondizionamenti* c = g.Condizionamenti.release();
    T_GestoreSuperlink_Common* s = g.Superlink.release();
    g.Picchetti.reset(std::exchange(GestorePicchetti, p));
    g.Link.reset(std::exchange(GestoreLink, l));
    g.Condizionamenti.reset(std::exchange(GestoreCondizionamenti, c));
    g.Superlink.reset(std::exchange(GestoreSuperlink, s));
}

bool InizializzaProgramma(QString* fallita, QStringList* create) {
    QStringList fatte;
    if (!CreaCartelleAvvio(&fatte, fallita)) return false;
    // The shared folder just made: a fresh home.
    ImpostaPrimoAvvio(fatte.contains(CartellaShared()));
    if (create) *create += fatte;
    // A second call leaves the process-wide table as it is.
    if (!Traduttore) Traduttore = new TTranslator(CartellaProgramma() + QStringLiteral("/language.txt"));
    VersioneFileLetto = 800;
    VersioneFile = 815;
    NumeriPerColonna = 6;
    return true;
}

void FinalizzaProgramma() {
    // A matrix library still being installed is finished, never cut short.
    AttendiMatriciIniziali();
    delete std::exchange(Traduttore, nullptr);
}

void CreaGestoriGlobali() {
    PreparaDatiAvvio();
    GestoreFormazioni = new TGestoreFormazioni();
    GestoreFormazioni->Carica(QString(), true);
    GestorePicchetti = new TGestorePicchetti();
    {
        // Only a carrier: all three pointers are released to the globals, so its destructor frees
        // nothing. When no system exists yet the conditions get null, and CreaSistemaCorrente
        // fills it in.
        TGestoriSistema g;
        CreaLinkCondizioniSuperlink(g, SistemaPerCondizioni());
        GestoreLink = g.Link.release();
        GestoreCondizionamenti = g.Condizionamenti.release();
        GestoreSuperlink = g.Superlink.release();
    }
    ConfigurazioneProgramma = new TConfigurazione();
    // The archive object always exists; only its load may fail, and the load
    // has told the user already.
    ArchivioEstrazioni = new TArchivio();
    try {
        ArchivioEstrazioni->Carica();
    } catch (const std::exception&) {
    }
    ContestoScript = std::make_unique<TContestoScriptProgramma>();
    ScriptController->ImpostaContesto(ContestoScript.get());
    if (TServiziMetodi* s = ServiziMetodi()) MetodoCorrente = s->CreaMetodo();
}

void DistruggiGestoriGlobali() {
    delete std::exchange(GestoreFormazioni, nullptr);
    delete std::exchange(GestoreLink, nullptr);
    delete std::exchange(GestorePicchetti, nullptr);
    delete std::exchange(GestoreCondizionamenti, nullptr);
    delete std::exchange(ConfigurazioneProgramma, nullptr);
    // Detached only if it is still the one installed, so a context set by other code stays in
    // place.
    if (ScriptController->Contesto() == ContestoScript.get()) ScriptController->ImpostaContesto(nullptr);
    ContestoScript.reset();
    delete std::exchange(ArchivioEstrazioni, nullptr);
    delete std::exchange(GestoreSuperlink, nullptr);
    // Made by the methods layer, so it is handed back there rather than deleted here.
    if (TMetodo* m = std::exchange(MetodoCorrente, nullptr))
        if (TServiziMetodi* s = ServiziMetodi()) s->DistruggiMetodo(m);
}

TContestoScriptProgramma* ContestoScriptProgramma() { return ContestoScript.get(); }

void CreaSistemaCorrente() {
    auto sistema = std::make_unique<T_Sistema>();
    // The global is set only after the constructor has finished. A system already current is not
    // freed here, so DistruggiSistemaCorrente must come first.
    SistemaCorrente = sistema.release();
    if (GestoreCondizionamenti) {
        GestoreCondizionamenti->Sistema = &SistemaCorrente->PerCondizionamenti();
        GestoreCondizionamenti->AggiornaAttive();
    }
}

void DistruggiSistemaCorrente() { delete std::exchange(SistemaCorrente, nullptr); }
