// The development, estimate and recalculation of T_Sistema: thin methods over
// the engines TSviluppo and TStimaColonne, with the system's state as their
// input and the routing of their reports.
#include <QScopeGuard>

#include "conditions/TTabelleArchivioScript.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TServiziFinestraPrincipale.h"
#include "system/RiduzioneSistema.h"
#include "system/TFinestraRicalcolo.h"
#include "system/TFinestraSviluppo.h"
#include "system/TInstradamentoSviluppo.h"
#include "system/TStimaColonne.h"
#include "system/TSviluppo.h"
#include "system/TVistaRiduzione.h"
#include "system/T_Sistema.h"

namespace {
// The context of one run: the routing with the system's flags, its
// preparation of conditions, links and superlinks, its reduction.
class TContestoSistema : public TInstradamentoSviluppo {
public:
    // The flags and the last count are copied once, at construction. RicalcoloInCorso must
    // therefore be set on the system before a run builds its context, as Ricalcola does.
    explicit TContestoSistema(T_Sistema& s) : s_(s), rendimento_(s.CalcoloRendimentoInCorso()) {
        RicalcoloInCorso = s.RicalcoloInCorso;
        UltimoConteggio = s.UltimoConteggio;
    }
    // The yield run develops with the development window hidden and has a
    // cancel of its own: that window neither stops nor cancels it.
    bool Annullato() override { return !rendimento_ && TInstradamentoSviluppo::Annullato(); }
    bool FinestraVisibile() override { return rendimento_ || TInstradamentoSviluppo::FinestraVisibile(); }
    // The script tables are created after the conditions are prepared, in the same order as the
    // archive scan. They are a member because the column tests that read them come after this
    // method returns.
    void PreparaCondizionamenti(T_GestoreCondizionamenti& gestore) override {
        s_.PerCondizionamenti().PreparaCondizionamenti();
        tabelleScript_.Crea(&gestore);
    }
    // The engine calls back here for the reduction, which returns to T_Sistema::Riduci with the
    // arguments in a different order; that method builds a context of its own.
    bool Riduci(T_GestoreListaColonne& colonne, const T_GestoreListaColonne& escluse, int punti) override {
        return s_.Riduci(punti, colonne, escluse);
    }

private:
    T_Sistema& s_;
    const bool rendimento_;
    TTabelleArchivioScript tabelleScript_;  // for the scripted condition, freed with the run
};

// Gathers the engine's input. The forecast and fixed numbers go through Copia, while the column
// list, manager and archive are passed as plain pointers without ownership, so they must outlive
// the run and the list is the system's own.
TDatiSviluppo DatiSviluppo(T_Sistema& s) {
    TDatiSviluppo d;
    d.Pronostico.Copia(s.Pronostico);
    d.Fisse.Copia(s.Fisse);
    d.Provenienza = s.Sorgente.Provenienza;
    d.FileSorgente = s.Sorgente.FileSorgente;
    d.Opzioni = OpzioniSviluppo(s.Elaborazione);
    d.RicalcoloInCorso = s.RicalcoloInCorso;
    d.Colonne = s.Colonne.get();
    d.Gestore = GestoreCondizionamenti;
    d.Archivio = ArchivioEstrazioni;
    d.Lavoratori = TSviluppo::LavoratoriImpostati();
    return d;
}
}  // namespace

// Runs the engine and copies its outcome into the system. The context is declared before the
// engine that uses it, so it is destroyed after it.
bool T_Sistema::Sviluppa() {
    TContestoSistema contesto(*this);
    // Set before the run because FineCondizionamento measures the elapsed time from it.
    InizioSviluppo = QDateTime::currentDateTime();
    TSviluppo sviluppo(DatiSviluppo(*this), contesto);
    const bool ok = sviluppo.Sviluppa();
    const TEsitoSviluppo& esito = sviluppo.Esito();
    // When the outcome says the columns were kept, the flag, counts and length below still
    // describe them and must not be overwritten; only the result is passed on.
    if (esito.ColonneTenute) return ok;
    Sviluppato = esito.Sviluppato;
    ColonneFinali = esito.ColonneFinali;
    // Stored together with ColonneFinali, because the adapter reports both and the global
    // NumeriPerColonna can change after the development.
    lunghezzaFinali_ = esito.LunghezzaColonne;
    UltimoConteggio = esito.UltimoConteggio;
    return ok;
}

// Estimates the count instead of developing. The result goes only to UltimoConteggio; Sviluppato
// and ColonneFinali are not assigned here.
void T_Sistema::ExitPoll() {
    TContestoSistema contesto(*this);
    TDatiStima d;
    d.Pronostico.Copia(Pronostico);
    d.Fisse.Copia(Fisse);
    d.Colonne = Colonne.get();
    d.Gestore = GestoreCondizionamenti;
    TStimaColonne stima(d, contesto);
    UltimoConteggio = stima.ExitPoll();
}

// Recounts with a full development or an estimate, depending on CalcoloReale. AnteprimaRicalcolo
// ends here too, with the edited values still in the condition.
void T_Sistema::Ricalcola() {
    if (!FinestraPrincipale().SviluppoAbilitato()) return;
    FinestraPrincipale().PallaStop();
    // Must come before Sviluppa or ExitPoll: their contexts copy the flag, and it sends the
    // reports to the recalculation window.
    RicalcoloInCorso = true;
    {
        // The guard clears the flag even if the run throws. The inner block ends before
        // PallaStart, so the flag is already false when that is called.
        const auto fine = qScopeGuard([this] { RicalcoloInCorso = false; });
        if (Elaborazione.CalcoloReale) Sviluppa();
        else ExitPoll();
        ColonneDelloSviluppo = true;
    }
    FinestraPrincipale().PallaStart();
}

// Fills only the forecast, the source and the archive. The engine's function is static, so no
// context is built and no development is started.
int64_t T_Sistema::ColonneSorgente() const {
    TDatiSviluppo d;
    d.Pronostico.Copia(Pronostico);
    d.Provenienza = Sorgente.Provenienza;
    d.FileSorgente = Sorgente.FileSorgente;
    d.Archivio = ArchivioEstrazioni;
    return TSviluppo::ColonneSorgente(d);
}

// Not a plain query: it prepares the manager again, since NumeroAttive is up to date only after
// AggiornaAttive. Code running after a development should read NumeroAttive directly, as Riduci
// does.
bool T_Sistema::CondizionamentoAttivo() {
    if (!Elaborazione.UsaCondizionamenti || !GestoreCondizionamenti) return false;
    GestoreCondizionamenti->Prepara();
    GestoreCondizionamenti->AggiornaAttive();
    return GestoreCondizionamenti->NumeroAttive > 0;
}

// Fixed numbers count only while conditioning is on: two fixed numbers with UsaCondizionamenti off
// give false.
bool T_Sistema::FisseAttive() const { return Elaborazione.UsaCondizionamenti && Fisse.NumElementi > 0; }

namespace {
// Where the reduction engine shows its run: the development window's
// reduction box, or the automatic-recalculation window while one runs.
class TVistaRiduzioneSistema : public TVistaRiduzione {
public:
    // At most one of the two window pointers is set. The cast gives null when the development
    // window is absent or does not implement TVistaRiduzione, and the calls meant for it are then
    // dropped.
    explicit TVistaRiduzioneSistema(TInstradamentoSviluppo& i)
        : sviluppo_(i.RicalcoloInCorso ? nullptr : dynamic_cast<TVistaRiduzione*>(i.FinestraSviluppo())),
          ricalcolo_(i.RicalcoloInCorso ? i.FinestraRicalcolo() : nullptr), instradamento_(i) {}
    void ImpostaTestoProgresso(const QString& t) override {
        if (sviluppo_) sviluppo_->ImpostaTestoProgresso(t);
    }
    void RidisegnaTestoProgresso() override {
        if (sviluppo_) sviluppo_->RidisegnaTestoProgresso();
    }
    // Reads as 0 when there is no reduction box, so the engine needs no check of its own.
    int ValoreBarra() const override { return sviluppo_ ? sviluppo_->ValoreBarra() : 0; }
    void ImpostaBarra(int v) override {
        if (sviluppo_) sviluppo_->ImpostaBarra(v);
    }
    void ImpostaColonneFinali(const QString& t) override {
        if (sviluppo_) sviluppo_->ImpostaColonneFinali(t);
    }
    void ImpostaScoperte(int n) override {
        if (sviluppo_) sviluppo_->ImpostaScoperte(n);
    }
    void ImpostaFattore(const QString& t) override {
        if (sviluppo_) sviluppo_->ImpostaFattore(t);
    }
    void ImpostaColonneIniziali(int n) override {
        if (sviluppo_) sviluppo_->ImpostaColonneIniziali(n);
    }
    void ImpostaTempoRimanente(const QString& t) override {
        if (sviluppo_) sviluppo_->ImpostaTempoRimanente(t);
    }
    void AggiornaRiquadro() override {
        if (sviluppo_) sviluppo_->AggiornaRiquadro();
    }
    void FineRid(int finali, int scoperte, int iniziali) override {
        if (sviluppo_) sviluppo_->FineRid(finali, scoperte, iniziali);
    }
    // The one report that goes to the recalculation window and not to the reduction box.
    void AggiornaRidOtt(int a, int b, int c) override {
        if (ricalcolo_) ricalcolo_->AggiornaRidOtt(a, b, c);
    }
    // Goes through the routing in both modes, so it does not depend on either window pointer.
    void CalcoloTerminato(int finali) override { instradamento_.CalcoloTerminato(finali); }
    QString TestoImporto(double importo) const override {
        QString s;
        ImportoPerSocio(false, s, importo);
        return s;
    }

private:
    TVistaRiduzione* sviluppo_;
    TFinestraRicalcolo* ricalcolo_;
    TInstradamentoSviluppo& instradamento_;
};
}  // namespace

// Reduces colonne in place through RiduciColonne. The context is declared first because the cancel
// object and the view are built on it, and so it outlives both.
bool T_Sistema::Riduci(int PuntiDaRidurre, T_GestoreListaColonne& colonne, const T_GestoreListaColonne& escluse) {
    TContestoSistema contesto(*this);
    TAnnullamentoSviluppo annullamento(contesto);
    TVistaRiduzioneSistema vista(contesto);
    const T_Elaborazione& e = Elaborazione;
    // The development counted the active conditions already; preparing them
    // again here would touch their state after the run.
    const bool attive = e.UsaCondizionamenti && GestoreCondizionamenti && GestoreCondizionamenti->NumeroAttive > 0;
    // Without a configuration the column cost falls back to 1.0, as in ImportoColonne.
    TDatiRiduzione d = DatiRiduzioneSistema(e, Pronostico, Sorgente.Provenienza, attive, FisseAttive(), RicalcoloInCorso,
                                            ConfigurazioneProgramma ? ConfigurazioneProgramma->CostoColonna : 1.0);
    d.FinestraAnnullamento = &annullamento;
    d.Vista = &vista;
    // The address of the member is passed, not its value, so that the engine in use can be
    // published on the system while the reduction runs.
    d.Riduttore = &Riduttore;
    bool migliore = false;
    d.MiglioreDopoStop = &migliore;
    // A stopped run can still return true, with migliore set, when a reduction was found before
    // the stop. A false result brings a message only after a cancel outside automatic
    // recalculation; other failures are reported by the return value alone.
    const bool ridotto = RiduciColonne(d, PuntiDaRidurre, colonne, escluse);
    // A stop leaves the system without columns, or with the best reduction
    // found before it: the player is told which.
    if (ridotto && migliore)
        MostraMessaggio(QString::fromUtf8(TestoRiduzioneMigliore).arg(FormattaIntero(colonne.NumeroDiColonne())),
                        mtInformazione, mbOK);
    else if (!ridotto && !RicalcoloInCorso && annullamento.Annullato())
        MostraMessaggio(QString::fromUtf8(TestoRiduzioneInterrotta), mtInformazione, mbOK);
    return ridotto;
}

namespace {
// A plain routing for reports made outside an engine's context. It is built anew on each call, so
// it carries the system's current flag and last count, but not the special handling of the yield
// run.
TInstradamentoSviluppo Instradamento(const T_Sistema& s) {
    TInstradamentoSviluppo i;
    i.RicalcoloInCorso = s.RicalcoloInCorso;
    i.UltimoConteggio = s.UltimoConteggio;
    return i;
}
}  // namespace

void T_Sistema::MostraProgressoSviluppo(bool Tutto, int64_t e, int64_t f, int64_t t) {
    Instradamento(*this).MostraProgressoSviluppo(Tutto, e, f, t);
}
void T_Sistema::MostraProgressoStima(bool Tutto, int64_t e, int64_t f, int64_t t) {
    Instradamento(*this).MostraProgressoStima(Tutto, e, f, t);
}
void T_Sistema::MostraProgressoRiduzione(bool Tutto, int64_t k, int64_t e, int64_t a, int64_t t) {
    Instradamento(*this).MostraProgressoRiduzione(Tutto, k, e, a, t);
}
void T_Sistema::InizioCondizionamento() { Instradamento(*this).InizioCondizionamento(); }
void T_Sistema::FineCondizionamento() {
    Instradamento(*this).FineCondizionamento(InizioSviluppo.msecsTo(QDateTime::currentDateTime()));
}

QString ImportoColonne(int64_t n, bool conSuperStar) {
    const double costo = ConfigurazioneProgramma ? ConfigurazioneProgramma->CostoColonna : 1.0;
    // The factors are converted to double before multiplying, so a large n cannot overflow an
    // integer. With 7 sestine per column, 10 columns and a cost of 1.0 the total is 70, which two
    // participants see as 35 followed by " 1/2".
    double importo = double(SestinePerColonna()) * double(n) * costo;
    // Without a current system there is no SuperStar forecast to ask, so the factor is left out.
    if (conSuperStar && SistemaCorrente) importo *= SistemaCorrente->SuperStar.FattoreCosto();
    QString s;
    ImportoPerSocio(false, s, importo);
    return s;
}
