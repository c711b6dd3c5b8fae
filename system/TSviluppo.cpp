/*
 * Develops a system into columns: takes them from a forecast, a column file or an archive, applies
 * the conditions, reduces them if asked and leaves them in a list or a file. Sviluppa drives the
 * run: it checks the source, then loads a ready matrix or enumerates through SviluppaSorgente, and
 * lastly flushes, reduces and hands over the result. Single columns end in EsitoColonna, while the
 * table route can gather accepted ones and pass them on in blocks. The fast reduction keeps
 * tenute_ and the subset indexes in step with the kept columns and decides from them. A failure
 * anywhere sets fallito_, which the loops poll and Sviluppa turns into an empty result.
 */
#include "system/TSviluppo.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

#include "platform/FileBinario.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "system/T_Elaborazione.h"
#include "core/NomiFile.h"
#include "core/Numerici.h"
#include "core/TArchivio.h"
#include "core/TEstrazione.h"
#include "core/T_GestoreListaColonne.h"
#include "core/TProgresso.h"
#include "system/Matrici.h"
#include "system/PercorsoPerNumero.h"
#include "system/SviluppoIntegrale.h"
#include "system/TContestoSviluppo.h"

namespace {
const char* const TestoFisseFuori =
    "Le fisse selezionate non sono contenute nel pronostico. Impossibile completare lo sviluppo.";
const char* const TestoCaricaFile = "Impossibile Caricare il File di Combinazioni";
const char* const TestoSalvaFile = "Impossibile Salvare il file di Combinazioni";

// Impossible arguments give 0, so callers may pass n - f and L - f even when the fixed numbers
// exceed the column's places.
int64_t Binomiale(int n, int k) { return (n < 0 || k < 0 || k > n) ? 0 : int64_t(CoefficienteBinomiale(n, k)); }

}  // namespace

// The enumerator's view of the development window: events and "Annulla",
// and a failed run stops it as a cancel would.
class TSviluppo::TAvanzamento : public TProgresso {
public:
    explicit TAvanzamento(TSviluppo& s) : s_(s) {}
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return s_.fallito_ || s_.contesto_.Annullato(); }
    void ElaboraEventi() override { s_.contesto_.ElaboraEventi(); }

private:
    TSviluppo& s_;
};

// A forecast is developed straight into the caller's list, which must therefore exist. Other
// sources are developed in aParte_, so the system keeps its columns until the new ones are ready
// to be exchanged.
TSviluppo::TSviluppo(const TDatiSviluppo& dati, TContestoSviluppo& contesto)
    : dati_(dati), contesto_(contesto),
      colonne_(dati.Provenienza == TDatiSviluppo::DaPronostico ? *dati.Colonne : aParte_) {}

// The folders are looked up only by the runs that use them.
QString TSviluppo::CartellaColonne() const {
    return dati_.CartellaCombinazioni.isEmpty() ? CartellaCombinazioni() : dati_.CartellaCombinazioni;
}

QString TSviluppo::CartellaDelleMatrici() const {
    return dati_.CartellaMatrici.isEmpty() ? CartellaMatrici() : dati_.CartellaMatrici;
}

TSviluppo::~TSviluppo() = default;

// Counts the columns before any condition. A file holds 8 bytes per column, so 800 bytes make 100
// columns; one that cannot be opened counts as 0. A forecast of 10 numbers with 6 per column gives
// 210.
int64_t TSviluppo::ColonneSorgente(const TDatiSviluppo& dati) {
    switch (dati.Provenienza) {
        case TDatiSviluppo::DaFile: {
            QFile f(dati.FileSorgente);
            return f.open(QIODevice::ReadOnly) ? f.size() / 8 : 0;
        }
        case TDatiSviluppo::DaPronostico:
            return Binomiale(dati.Pronostico.NumElementi, NumeriPerColonna);
        case TDatiSviluppo::DaArchivio:
            return dati.Archivio ? dati.Archivio->NumeroDiEstrazioni() : 0;
    }
    return 0;
}

// The manager is prepared and its active conditions refreshed before it is asked, so calling this
// changes the manager's state.
bool TSviluppo::CondizionamentoAttivo() {
    if (!dati_.Opzioni.UsaCondizionamenti || !dati_.Gestore) return false;
    dati_.Gestore->Prepara();
    dati_.Gestore->AggiornaAttive();
    return dati_.Gestore->CondizioniInUso();
}

bool TSviluppo::FisseAttive() const { return dati_.Opzioni.UsaCondizionamenti && dati_.Fisse.NumElementi > 0; }

// Returns the name of a matrix file that can replace the enumeration, or an empty string.
// FisseElim is written just when a name is returned.
QString TSviluppo::MatricePronta(int* FisseElim) const {
    const TOpzioniSviluppo& o = dati_.Opzioni;
    // A ready matrix stands for one win and full coverage; multiple wins or a lower percentage
    // need the real run.
    const bool automatica = o.UsaAutoRiduzione && o.VinciteMultiple == 1 && o.CoperturaAutoRiduzione == 100;
    const bool ortogonale = o.UsaOrtogonale && o.CoperturaOrtogonale == 100;
    if (!(automatica || ortogonale) || dati_.Provenienza != TDatiSviluppo::DaPronostico) return {};
    // The yield run counts the whole conditioned development, also with a
    // table cleared that was the only active one.
    if (dati_.Gestore && dati_.Gestore->CalcoloRendimento) return {};
    // Conditions would remove columns that the matrix relies on, so any in use rule it out. The
    // const_cast is needed because the question prepares the manager.
    if (const_cast<TSviluppo*>(this)->CondizionamentoAttivo()) return {};
    const int n = dati_.Pronostico.NumElementi, f = dati_.Fisse.NumElementi, L = NumeriPerColonna;
    // The automatic reduction expresses its guarantee as points given up: 6 numbers per column
    // less 1 point is a guarantee of 5.
    const int G = automatica ? L - o.PuntiDaRidurre : o.GaranziaOrtogonale;
    const QString cartella = CartellaDelleMatrici();
    int elim = 0;
    const QString nome = MatriceDaLeggere(cartella, NomeMatrice(n, f, G, L, automatica ? L : G, 1), elim);
    if (!QFileInfo::exists(cartella + QLatin1Char('/') + nome)) return {};
    if (FisseElim) *FisseElim = elim;
    return nome;
}

// Returns whether the system was developed. A cancel is not a failure: esito_.Annullato is set
// while Sviluppato stays true.
bool TSviluppo::Sviluppa() {
    esito_ = {};
    esito_.LunghezzaColonne = NumeriPerColonna;
    // True while the run works aside from the system's list; it turns false once the lists have
    // been exchanged.
    esito_.ColonneTenute = &colonne_ != dati_.Colonne;
    const TOpzioniSviluppo& o = dati_.Opzioni;
    lunghezzaSistema_ = NumeriPerColonna;
    if (dati_.RicalcoloInCorso) contesto_.AbilitaFinestraPrincipale(false);
    ColonneInAttesa.Clear();
    ColonneEscluse.Clear();
    NumeriDaSviluppare = TCombinazione();
    inizio_ = ultimoProgresso_ = std::chrono::steady_clock::now();

    // The archive is developed as a column file of its draws, for this run only.
    provenienza_ = dati_.Provenienza;
    fileSorgente_ = dati_.FileSorgente;
    QString temporaneo;
    // Runs on every return from here on, early refusals included: without it the main window would
    // stay disabled and the exported archive would stay on disk. The capture is by reference, so
    // the path assigned further down is seen.
    const auto pulizia = qScopeGuard([&] {
        if (!temporaneo.isEmpty()) QFile::remove(temporaneo);
        colonne_.LiberaRiserva();
        ColonneInAttesa.Clear();
        ColonneEscluse.Clear();
        if (dati_.RicalcoloInCorso) contesto_.AbilitaFinestraPrincipale(true);
    });
    if (provenienza_ == TDatiSviluppo::DaArchivio) {
        // Assigned before the export, so that a half-written file is removed too.
        temporaneo = CartellaColonne() + QStringLiteral("/archivio.tmp.cmb");
        provenienza_ = TDatiSviluppo::DaFile;
        fileSorgente_ = temporaneo;
        if (!dati_.Archivio || !dati_.Archivio->Esporta(temporaneo)) {
            MostraMessaggio(QString::fromUtf8(TestoCaricaFile), mtErrore, mbOK);
            return false;
        }
    }
    // Comes before the list is emptied and the manager prepared, so a refused source leaves both
    // untouched.
    if (!SorgenteDiSistema()) return false;

    int fisseMatrice = 0;
    const QString matrice = MatricePronta(&fisseMatrice);
    inMemoria_ = o.SviluppaInMemoria;
    // These reductions need the columns in memory even when the result goes to a file. The run is
    // switched to memory here and the list saved at the end.
    const bool forzata = !inMemoria_ && (o.UsaAutoRiduzione || o.UsaOrtogonale);
    if (forzata) inMemoria_ = true;

    contesto_.InizioCondizionamento();
    // The blocks of the columns before are filled again, not asked anew.
    colonne_.SvuotaTenendoBlocchi();
    if (dati_.Gestore) {
        contesto_.PreparaCondizionamenti(*dati_.Gestore);
        dati_.Gestore->VerificaFisseSempre = false;
        dati_.Gestore->HaFisse = dati_.Fisse.NumElementi > 0;
    }
    esito_.Sviluppato = true;

    if (!inMemoria_) {
        // A device supplied by the caller is used as it is. Otherwise a QSaveFile writes aside and
        // replaces the named file only when committed.
        if (dati_.Destinazione) {
            destinazione_ = dati_.Destinazione;
        } else {
            const QString nome = CompletaNomeFile(o.FileDestinatario, CartellaColonne(), QStringLiteral("Cmb"));
            file_ = std::make_unique<QSaveFile>(nome);
            if (!file_->open(QIODevice::WriteOnly)) {
                MostraMessaggio(QString::fromUtf8(TestoSalvaFile) + QStringLiteral(" ") + nome, mtErrore, mbOK);
                file_.reset();
                esito_.Sviluppato = false;
                return false;
            }
            destinazione_ = file_.get();
        }
        PosizioneBuffer = 0;
        colonneScritte_ = 0;
    }

    if (!matrice.isEmpty()) SviluppaDaMatrice(matrice, fisseMatrice);
    else SviluppaSorgente();
    colonne_.LiberaRiserva();

    if (fallito_) {
        // Never a truncated system reported as developed.
        colonne_.Clear();
        ColonneInAttesa.Clear();
        esito_.Sviluppato = false;
    }

    if (inMemoria_) {
        esito_.ColonneFinali = colonne_.NumeroDiColonne();
    } else {
        // Writes the last block, which is usually not full; after a failure there is nothing worth
        // completing.
        if (!fallito_) ScriviBuffer();
        // A cancelled or failed development of the forecast does not replace the file.
        const bool scarta = fallito_ || (esito_.Annullato && provenienza_ == TDatiSviluppo::DaPronostico);
        if (file_) {
            // Dropping the pending write leaves an existing file of that name with its former
            // content.
            if (scarta) file_->cancelWriting();
            else if (!ConfermaSalvataggio(*file_, true)) {
                MostraMessaggio(QString::fromUtf8(TestoSalvaFile), mtErrore, mbOK);
                esito_.Sviluppato = false;
            }
            file_.reset();
        }
        esito_.ColonneFinali = scarta ? 0 : colonneScritte_;
        if (!esito_.Sviluppato) esito_.ColonneFinali = 0;
    }
    contesto_.FineCondizionamento(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inizio_).count());

    // A column file's columns take the place of the system's once developed,
    // whatever the reductions and the destination make of them.
    const bool sviluppate = esito_.Sviluppato;
    // Reduction stage.
    if (esito_.Sviluppato && (o.UsaAutoRidOrtoOttimizzata || esito_.MatriceUsata)) {
        if (!colonne_.Vuota()) {
            if (esito_.MatriceUsata) {
                // With a matrix the reduction is already done, so the figure reported beside its
                // columns is the unreduced count: 10 numbers with 2 fixed and 6 per column give
                // C(8, 4) = 70.
                const int n = dati_.Pronostico.NumElementi, f = dati_.Fisse.NumElementi;
                contesto_.FineRid(colonne_.NumeroDiColonne(), 0, Binomiale(n - f, NumeriPerColonna - f));
            } else {
                ColonneTotali = colonne_.NumeroDiColonne();
                // ColonneEscluse holds the columns the conditions refused, set aside by
                // EsitoColonna for this external reduction.
                if (!contesto_.Riduci(colonne_, ColonneEscluse, o.PuntiDaRidurre)) esito_.Sviluppato = false;
            }
        } else if (o.UsaAutoRidOrtoOttimizzata) {
            // With no columns there is nothing to reduce, but the end of the stage is still
            // announced.
            contesto_.FineRid(0, 0, 0);
        }
    }

    int64_t risultato = inMemoria_ ? colonne_.NumeroDiColonne() : esito_.ColonneFinali;
    if (forzata) {
        inMemoria_ = false;
        if (o.TipoOttimizzazione == 0 && esito_.Sviluppato) RiconsideraInAttesa();
        if (fallito_) esito_.Sviluppato = false;
        // Taken again because the waiting columns just reconsidered may have enlarged the list.
        risultato = esito_.Sviluppato ? colonne_.NumeroDiColonne() : 0;
        // A cancelled run keeps the destination file as it was.
        if (esito_.Sviluppato && !esito_.Annullato && !colonne_.SalvaSuFile(o.FileDestinatario)) {
            MostraMessaggio(QString::fromUtf8(TestoSalvaFile), mtErrore, mbOK);
            esito_.Sviluppato = false;
            risultato = 0;
        }
        // The columns are now in the file, or the run has failed or been cancelled; either way the
        // list must not pass for the system.
        colonne_.Clear();
    }
    // Uses the state from before the reduction stage. When the columns went to a file, the list
    // exchanged here is empty. After the exchange colonne_ holds the system's former columns,
    // which Clear drops.
    if (esito_.ColonneTenute && sviluppate) {
        dati_.Colonne->Scambia(colonne_);
        colonne_.Clear();
        esito_.ColonneTenute = false;
    }
    // The count the run developed, whatever list or file holds it.
    if (dati_.RicalcoloInCorso) contesto_.CalcoloTerminato(risultato);
    esito_.UltimoConteggio = risultato;
    contesto_.AggiornaStato();
    return esito_.Sviluppato;
}

// Sets up the state shared by the passes, then enumerates the source. NumeriPerColonna is global
// and may change for this run, so it is saved first and the guard restores it on every way out.
void TSviluppo::SviluppaSorgente() {
    const TOpzioniSviluppo& o = dati_.Opzioni;
    SalvaLunghezzaColonne();
    const auto lunghezza = qScopeGuard([] { RipristinaLunghezzaColonne(); });
    // With conditions or fixed numbers, an orthogonal run develops columns as long as its
    // guarantee. This precedes lunghezza_ and PreparaRiduzione, which take the length from it.
    if (o.UsaOrtogonale && (CondizionamentoAttivo() || FisseAttive())) NumeriPerColonna = o.GaranziaOrtogonale;
    lunghezza_ = NumeriPerColonna;
    esito_.LunghezzaColonne = lunghezza_;
    veloce_ = o.UsaAutoRiduzione && o.TipoOttimizzazione == 0;
    Passo = 0;
    PreparaRiduzione();
    if (provenienza_ == TDatiSviluppo::DaPronostico) SviluppaDaPronostico();
    else SviluppaDaFileSorgente();
}

// Chooses how accepted columns are compared with the kept ones and empties the indexes for a new
// run. The minimum distance wins over the fast reduction when both apply.
void TSviluppo::PreparaRiduzione() {
    const TOpzioniSviluppo& o = dati_.Opzioni;
    const int L = lunghezza_, P = o.PuntiDaRidurre;
    riduzione_ = Riduzione::Nessuna;
    if (o.UsaAutoRiduzione && o.UsaDistanzaMinima) riduzione_ = Riduzione::Distanza;
    else if (o.UsaAutoRiduzione && o.TipoOttimizzazione == 0) riduzione_ = Riduzione::Veloce;
    tenute_.clear();
    // With L = 6 and P = 2 the three sizes are 3 for the first pass, 4 for the guarantee and 5 for
    // one number beyond it. With P below 2 the first two sizes are equal.
    indicePasso1_.Imposta(L, P >= 2 ? L - P - 1 : L - P);
    indiceGaranzia_.Imposta(L, L - P);
    indiceOltre_.Imposta(L, L - P + 1);
    // Two columns at distance D share L - D numbers, so sharing one more means they are too close:
    // L = 6 and D = 3 index subsets of 4.
    indiceDistanza_.Imposta(L, L - o.DistanzaMinima + 1);
}

void TSviluppo::MostraPasso() {
    const TOpzioniSviluppo& o = dati_.Opzioni;
    if (o.VinciteMultiple > 1 && o.UsaAutoRiduzione && !o.UsaDistanzaMinima) {
        QString s;
        DescrizioneRidotto(NumeriPerColonna, o.PuntiDaRidurre, s);
        contesto_.MostraPasso(s + QStringLiteral("   Passo ") + QString::number(Passo));
    }
}

// With conditions on, the fixed numbers are left out of the enumeration and belong to every
// column; without them the forecast is taken whole.
void TSviluppo::PreparaNumeri() {
    const int n = dati_.Pronostico.NumElementi, f = dati_.Fisse.NumElementi, L = NumeriPerColonna;
    NumeriDaSviluppare = TCombinazione();
    if (dati_.Opzioni.UsaCondizionamenti) {
        uint8_t b[TCombinazione::Capacita];
        int k = 0;
        for (int16_t v : dati_.Pronostico)
            if (!dati_.Fisse.Contiene(v)) b[k++] = uint8_t(v);
        NumeriDaSviluppare.ImpostaDaByte(b, k);
        const double den = double(Binomiale(n - f, L - f));
        // Each enumerated column stands for several of the full forecast, so that progress can be
        // measured against ColonneTotali: 10 numbers, 2 fixed and 6 per column give 210 / 70 = 3.
        // When no column is possible the weight falls back to 1.
        PesoColonna = den > 0 ? int32_t(std::llround(double(Binomiale(n, L)) / den)) : 1;
    } else {
        NumeriDaSviluppare.Copia(dati_.Pronostico);
        PesoColonna = 1;
    }
}

// Makes one pass over the forecast, or with the fast reduction up to one per required win. The
// kept columns and their indexes survive from pass to pass, so later passes add to them, while the
// counters start again.
void TSviluppo::SviluppaDaPronostico() {
    const TOpzioniSviluppo& o = dati_.Opzioni;
    const int vincite = std::max(1, o.VinciteMultiple);
    ColonneTotali = Binomiale(dati_.Pronostico.NumElementi, NumeriPerColonna);
    bool completato = true;
    do {
        ++Passo;
        ColonneElaborate = ContatoreProgresso = 0;
        ColonneAccettate = 0;
        contesto_.MostraProgressoSviluppo(true, 0, 0, 0);
        MostraPasso();
        contesto_.AggiornaFinestra();
        if (o.UsaCondizionamenti) {
            // A fixed number outside the forecast could never be drawn from it, so the run ends
            // here with an empty list.
            for (int16_t v : dati_.Fisse)
                if (!dati_.Pronostico.Contiene(v)) {
                    MostraMessaggio(QString::fromUtf8(TestoFisseFuori), mtErrore, mbOK);
                    colonne_.Clear();
                    contesto_.ChiudiFinestra();
                    return;
                }
        }
        PreparaNumeri();
        const int f = dati_.Fisse.NumElementi;
        inserisciFisse_ = o.UsaCondizionamenti && f > 0;
        // A column has 8 bytes, so no more than 8 fixed numbers are copied.
        numeroFisse_ = inserisciFisse_ ? std::min(f, 8) : 0;
        for (int i = 0; i < numeroFisse_; ++i) fisse_[i] = uint8_t(dati_.Fisse.Numeri[i + 1]);
        // Columns come out in the order of the numbers: sorted when those are not ascending.
        ordina_ = !std::is_sorted(NumeriDaSviluppare.begin(), NumeriDaSviluppare.end());
        uint8_t numeri[TCombinazione::Capacita];
        const int n = NumeriDaSviluppare.NumElementi;
        for (int i = 0; i < n; ++i) numeri[i] = uint8_t(NumeriDaSviluppare.Numeri[i + 1]);
        // Places left to enumerate once the fixed numbers have theirs: 6 per column with 2 fixed
        // leaves 4.
        const int K = o.UsaCondizionamenti ? NumeriPerColonna - f : NumeriPerColonna;
        TAvanzamento avanzamento(*this);
        bool annullato = false;
        // The tables judge a column exactly as enumerated, so they are excluded when fixed numbers
        // must be inserted, places sorted or part of the column is missing.
        bool perNumero = TestPerNumero && o.UsaCondizionamenti && dati_.Gestore && !inserisciFisse_ && !ordina_ &&
                         K == NumeriPerColonna;
        if (perNumero) {
            if (!testPerNumero_) testPerNumero_ = std::make_unique<TTestPerNumero>();
            // The manager has the last word: if its conditions do not reduce to the tables, the
            // general enumeration below is used.
            perNumero = dati_.Gestore->PreparaTestPerNumero(*testPerNumero_);
        }
        const std::span<const uint8_t> numeriSpan(numeri, size_t(n));
        // Into memory with nothing deciding column by column, the list's
        // blocks for every column of the forecast (half of the memory left at
        // most) made ready in one go; the unused ones go back at the end.
        // Not when the refused columns are kept too: they share the memory
        // left as the run finds them.
        const bool inCoda = inMemoria_ && riduzione_ == Riduzione::Nessuna && !o.UsaRiduzioneEsterna;
        if (inCoda) {
            // Half of the bytes left, at 8 bytes per column: 1 GiB free allows 67108864 columns.
            const int64_t libere =
                (T_GestoreListaColonne::LimiteMemoria() - T_GestoreListaColonne::MemoriaInUso()) / 2 / 8;
            colonne_.PreparaCoda(std::min(Binomiale(n, K), libere), dati_.Lavoratori > 1);
        }
        const auto liberaCoda = qScopeGuard([&] {
            if (inCoda) colonne_.LiberaCodaVuota();
        });
        // A negative answer means the parallel route did not take the job and a serial one must; 0
        // means it was stopped and a positive value that it finished.
        const int parallelo = SviluppaInParallelo(numeriSpan, K, perNumero, annullato, &avanzamento);
        const bool ok = parallelo >= 0 ? parallelo != 0
                        : perNumero    ? SviluppaPerNumero(numeriSpan, K, annullato, &avanzamento)
                                       : SviluppaIntegrale(
                                        numeriSpan, K,
                                        [this](T_Colonna& c, int) {
                                            // The enumerator does not notice a failure at once, so
                                            // the columns it still delivers are ignored.
                                            if (!fallito_) ValutaColonna(c);
                                        },
                                        annullato, 0, &avanzamento);
        if (!ok || fallito_) {
            // The enumerators stop in the same way for a cancel and a failure; fallito_ tells
            // which it was.
            esito_.Annullato = !fallito_;
            colonne_.Clear();
            contesto_.ChiudiFinestra();
            completato = false;
            break;
        }
        // Settles the waiting columns before a second pass, which counts how often each column is
        // already covered and needs the first pass complete.
        if (Passo == 1 && veloce_) RiconsideraInAttesa();
    } while (Passo < vincite && veloce_ && !o.UsaDistanzaMinima && !fallito_);
    (void)completato;
    contesto_.MostraProgressoSviluppo(true, ColonneTotali, ContaColonne(), ColonneTotali);
    if (veloce_) {
        contesto_.MostraProgressoRiduzione(true, ContaColonne(), ColonneElaborate, ColonneAccettate, ColonneTotali);
        contesto_.MostraTortaRiduzione();
    }
}

QString TSviluppo::NomeFileSorgente() const {
    return CompletaNomeFile(fileSorgente_, CartellaColonne(), QStringLiteral("Cmb"));
}

// Checks the whole file before the run touches anything; a forecast passes at once.
// SorgenteRifiutata lets the caller tell a refused source from a failed development.
bool TSviluppo::SorgenteDiSistema() {
    if (provenienza_ != TDatiSviluppo::DaFile) return true;
    const QString nome = NomeFileSorgente();
    QString rifiuto;
    if (dati_.Provenienza == TDatiSviluppo::DaFile) {
        // As the settings refuse it: the file may have changed or gone since.
        rifiuto = RifiutoFileSorgente(nome, lunghezzaSistema_);
    } else {
        // The archive's draws: an archive of none develops no column.
        const TColonneDiSistemaFile sorgente = ColonneDiSistemaFile(nome, lunghezzaSistema_);
        // Fuori is the position of the first column that does not belong to the system, negative
        // when there is none.
        if (sorgente.Fuori >= 0) rifiuto = MessaggioColonnaFuoriSistema(sorgente, lunghezzaSistema_);
    }
    if (rifiuto.isEmpty()) return true;
    // The development window goes first: it shows nothing of this run.
    contesto_.ChiudiFinestra();
    MostraMessaggio(rifiuto, mtErrore, mbOK);
    esito_.SorgenteRifiutata = true;
    return false;
}

// Reads the file once per pass, opening it again each time. Like the forecast route, it makes
// further passes only for the fast reduction with several wins and no minimum distance.
void TSviluppo::SviluppaDaFileSorgente() {
    const TOpzioniSviluppo& o = dati_.Opzioni;
    const int vincite = std::max(1, o.VinciteMultiple);
    const QString nome = NomeFileSorgente();
    inserisciFisse_ = false;
    ordina_ = false;
    for (;;) {
        ++Passo;
        ColonneElaborate = ContatoreProgresso = 0;
        ColonneAccettate = 0;
        // The file may have gone, or been emptied, since the check or the pass before.
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly)) {
            // The missing-file text is added only when the file is really gone; one that exists
            // but cannot be opened gets the general message alone.
            RifiutaPassaggio(QFileInfo(nome).isFile() ? QString() : QString::fromUtf8(MessaggioSorgenteMancante));
            return;
        }
        ColonneTotali = f.size() / 8;
        // An empty file is refused, but an archive without draws is a valid source that develops
        // no column.
        if (ColonneTotali == 0 && dati_.Provenienza == TDatiSviluppo::DaFile) {
            RifiutaPassaggio(QString::fromUtf8(MessaggioSorgenteIncompatibile));
            return;
        }
        contesto_.MostraProgressoSviluppo(true, 0, 0, 0);
        MostraPasso();
        bool completa = false;
        try {
            completa = SviluppaDaFile(f);
            if (Passo == 1 && veloce_) RiconsideraInAttesa();
        } catch (const ESorgenteGuasta& e) {
            RifiutaPassaggio(e.motivo);
            return;
        } catch (...) {
            // A failed column test.
            RifiutaPassaggio({});
            return;
        }
        // Both a closed window and a failure end the passes here; Sviluppa sorts out which it was
        // from fallito_ and esito_.
        if (!completa || fallito_) return;
        if (Passo >= vincite || !veloce_ || o.UsaDistanzaMinima) return;
    }
}

// Ends the run over a bad source. Fallisci gets false because memory is not the cause, and
// Sviluppa then empties the list.
void TSviluppo::RifiutaPassaggio(const QString& motivo) {
    QString testo = QString::fromUtf8(TestoCaricaFile);
    if (!motivo.isEmpty()) testo += u'\n' + motivo;
    MostraMessaggio(testo, mtErrore, mbOK);
    // No partial system is left; the system's columns are those it had.
    esito_.Sviluppato = false;
    Fallisci(false);
}

// Returns an empty text when the block is good. k counts within the block, so the block's start is
// added: a block starting at 1000 with its fault at 3 reports position 1003.
QString TSviluppo::ColonnaNonValida(const T_Colonna* colonne, int64_t quante, int64_t primo) const {
    const int64_t k = PrimaColonnaNonValida(colonne, quante, lunghezzaSistema_);
    if (k < 0) return {};
    TColonneDiSistemaFile fuori;
    fuori.Letto = true;
    fuori.Colonne = ColonneTotali;
    fuori.Fuori = primo + k;
    fuori.Colonna = colonne[k];
    return ColonnaFuoriSistema(fuori, lunghezzaSistema_);
}

QString TSviluppo::ColonnaIlleggibile(int64_t posto, qint64 avuti) const {
    // avuti is the number of bytes read, negative on a read error. For a block starting at 1000,
    // 20 bytes hold two whole columns, so the unreadable one is number 1003, counting from 1.
    const int64_t colonna = posto + std::max<qint64>(avuti, 0) / 8 + 1;
    QString t = QStringLiteral("La colonna %1 del file sorgente non si può leggere").arg(colonna);
    if (avuti >= 0) t += QStringLiteral(": il file non ha più le %1 colonne che aveva all'apertura").arg(ColonneTotali);
    return t + u'.';
}

// Returns false when the pass was stopped. File columns count one for one, hence the weight of 1.
bool TSviluppo::SviluppaDaFile(QIODevice& f) {
    PesoColonna = 1;
    const int parallelo = SviluppaDaFileInParallelo(f);
    // 0 from the parallel route means stopped; a negative value means it did not take the file,
    // which is then read serially.
    if (parallelo == 0 || (parallelo < 0 && !EsaminaFile(f))) return false;
    if (!veloce_) {
        contesto_.MostraProgressoSviluppo(true, ColonneTotali, ContaColonne(), ColonneTotali);
    } else {
        // The waiting columns are decided before the closing figures, so that these include them.
        RiconsideraInAttesa();
        contesto_.MostraProgressoRiduzione(true, ContaColonne(), ColonneElaborate, ColonneAccettate, ColonneTotali);
    }
    return true;
}

bool TSviluppo::EsaminaFile(QIODevice& f) {
    // The loop below runs one step past the full blocks to take the remainder, and skips that step
    // when the file divides evenly.
    const int64_t blocchi = ColonneTotali / ColonneBuffer;
    const int ultime = int(ColonneTotali % ColonneBuffer);
    std::array<T_Colonna, ColonneBuffer> blocco;
    // Closing the development window cancels a normal run; during a recalculation its visibility
    // is not consulted.
    const bool controllaFinestra = !dati_.RicalcoloInCorso;
    for (int64_t b = 0; b <= blocchi; ++b) {
        const int quante = b < blocchi ? ColonneBuffer : ultime;
        if (quante == 0) continue;
        const qint64 byte = qint64(quante) * 8;
        // A block that is not whole, or not of columns, refuses the file.
        const qint64 avuti = f.read(reinterpret_cast<char*>(blocco.data()), byte);
        if (avuti != byte) throw ESorgenteGuasta{ColonnaIlleggibile(b * ColonneBuffer, avuti)};
        // The whole block is checked before its first column is used. Columns of earlier blocks
        // may already be kept, but the refusal discards them.
        if (QString m = ColonnaNonValida(blocco.data(), quante, b * ColonneBuffer); !m.isEmpty())
            throw ESorgenteGuasta{std::move(m)};
        for (int i = 0; i < quante; ++i) {
            ValutaColonna(blocco[size_t(i)]);
            if (fallito_) return false;
            // The fast reduction is left out because EsitoColonna reports its progress.
            if (!veloce_ && Scaduto()) {
                contesto_.MostraProgressoSviluppo(false, ColonneElaborate, ContaColonne(), ColonneTotali);
                contesto_.ElaboraEventi();
            }
            if (controllaFinestra && !contesto_.FinestraVisibile()) {
                esito_.Annullato = true;
                return false;
            }
        }
    }
    return true;
}

void TSviluppo::SviluppaDaMatrice(const QString& nome, int fisseElim) {
    uint8_t b[TCombinazione::Capacita];
    int k = 0;
    // The fixed numbers go first and the rest of the forecast follows without them, so none is
    // repeated: forecast 1 to 5 with 4 fixed gives 4, 1, 2, 3, 5.
    for (int16_t v : dati_.Fisse) b[k++] = uint8_t(v);
    for (int16_t v : dati_.Pronostico)
        if (!dati_.Fisse.Contiene(v) && k < TCombinazione::Capacita) b[k++] = uint8_t(v);
    TCombinazione numeri;
    numeri.ImpostaDaByte(b, k);
    T_GestoreListaColonne ColonneMatrice;
    if (!CaricaMatrice(nome, ColonneMatrice, fisseElim, numeri, CartellaDelleMatrici())) {
        MostraMessaggio(QString::fromUtf8(TestoCaricaFile), mtErrore, mbOK);
        esito_.Sviluppato = false;
        return;
    }
    esito_.MatriceUsata = true;
    if (!colonne_.Copia(ColonneMatrice)) {
        // A copy that does not succeed is treated as memory running out.
        Fallisci(true);
        return;
    }
    const int n = dati_.Pronostico.NumElementi, f = dati_.Fisse.NumElementi, L = NumeriPerColonna;
    // The matrix replaces the enumeration of the whole forecast, so both counters show the
    // forecast's full count.
    ColonneTotali = ColonneAccettate = Binomiale(n, L);
    if (!inMemoria_) {
        // A matrix into a file destination (no reduction asked to hold it).
        colonne_.PerOgniTratto([&](const T_Colonna* c, int64_t k) {
            for (int64_t i = 0; i < k && !fallito_; ++i) {
                // Goes through the same buffer as EsitoColonna; the last partial block is left for
                // Sviluppa to write.
                BufferColonne[size_t(PosizioneBuffer++)] = c[i];
                ++colonneScritte_;
                if (PosizioneBuffer == ColonneBuffer) ScriviBuffer();
            }
        });
        colonne_.Clear();
    }
    contesto_.MostraProgressoSviluppo(true, ColonneTotali, Binomiale(n - f, L - f), ColonneTotali);
}

// The table of the tuples of positions of the last T places (1 to 3), in
// order: their bytes, the sums of their addends and their bits of the code;
// Inizio[q] is where the tuples whose first position is q or more start.
void TSviluppo::PreparaCoppie(const uint8_t* num, int n, int K, int T) {
    const TTestPerNumero& t = *testPerNumero_;
    const int m = K - T;
    std::vector<TTuplaPosti>& coppie = coppie_;
    std::vector<uint32_t>& inizio = inizioCoppie_;
    coppie.clear();
    // A first position with no tuple (past n - T) starts at the end.
    inizio.assign(size_t(n) + 1, uint32_t(Binomiale(n, T)));
    coppie.reserve(size_t(Binomiale(n, T)));
    int pos[3] = {0, 1, 2};
    for (;;) {
        TTuplaPosti e{0, {0, 0, 0}, 0};
        unsigned codice = 0;
        for (int j = 0; j < T; ++j) {
            const unsigned x = num[pos[j]];
            // Puts each number in the byte of its final place, so a prefix and a tuple join with a
            // plain OR. With K = 6 and T = 2 the first number of the tuple lands in byte 4, at bit
            // 32.
            e.Parola |= uint64_t(x) << (8 * (m + j));
            for (int q = 0; q < t.Somme; ++q) e.Somma[size_t(q)] = uint16_t(e.Somma[size_t(q)] + t.Addendi[size_t(q)][x]);
            // The pair with the prefix's last place is the walk's, not the tuple's.
            codice |= j > 0 ? t.BitPosto(x, num[pos[j - 1]], m + j) : (x & 1u) << (m + j);
        }
        e.Codice = uint16_t(codice);
        // Entries start at the full tuple count, so this holds only at the first tuple with that
        // first position. For n = 4 and T = 2, inizio becomes 0, 3, 5, 6, 6.
        if (inizio[size_t(pos[0])] > coppie.size()) inizio[size_t(pos[0])] = uint32_t(coppie.size());
        coppie.push_back(e);
        int i = T - 1;
        while (i >= 0 && pos[i] == n - T + i) --i;
        if (i < 0) break;
        // Advances to the next tuple in ascending order, which keeps the tuples from any first
        // position onwards in one unbroken tail.
        ++pos[i];
        for (int j = i + 1; j < T; ++j) pos[j] = pos[j - 1] + 1;
    }
}

// Null means that the caller must use the tuple table instead: the masks are switched off, there
// is no place before the last, or the preparation declined. The object is kept for later passes.
const per_numero::TUltimoPosto* TSviluppo::PreparaUltimoPosto(const uint8_t* num, int n, int K) {
    if (!UltimoPostoAMaschere || K < 2) return nullptr;
    if (!ultimoPosto_) ultimoPosto_ = std::make_unique<per_numero::TUltimoPosto>();
    return ultimoPosto_->Prepara(*testPerNumero_, num, n, K) ? ultimoPosto_.get() : nullptr;
}

// The last two or three places of a column walked over the table of the
// tuples of their positions (in order): the tuples whose first position is at
// least `primo` are the table's tail from Inizio[primo], so the columns of
// each prefix of the places before are one plain loop; sums and codes of the
// prefix are kept per place by the walk. Leaves the manager as its column
// test would.
bool TSviluppo::SviluppaPerNumero(std::span<const uint8_t> numeri, int K, bool& annullato, TProgresso* progresso) {
    const TTestPerNumero& t = *testPerNumero_;
    const int n = int(numeri.size());
    const uint8_t* num = numeri.data();
    annullato = false;
    // No column of this length can be formed, which counts as a finished run and leaves the
    // manager untouched.
    if (K < 1 || K > 8 || n < K) return true;
    ++EnumerazioniPerNumero;
    // Without a decision that depends on the columns before, the accepted ones
    // are gathered and added to the list or the file a block at a time.
    const bool aBlocchi = !dati_.Opzioni.UsaRiduzioneEsterna && (!inMemoria_ || riduzione_ == Riduzione::Nessuna);
    // Gathered, the last place by masks (the place before it walked here);
    // else three places when their table stays small and the cancel is
    // checked above them (K >= 6), else two (one for K = 1).
    const per_numero::TUltimoPosto* maschere = aBlocchi ? PreparaUltimoPosto(num, n, K) : nullptr;
    const int T = maschere || K == 1 ? std::min(K, 2) : (K >= 6 && Binomiale(n, 3) <= MassimoTerne) ? 3 : 2;
    const int m = K - T;
    if (!maschere) PreparaCoppie(num, n, K, T);
    const std::vector<TTuplaPosti>& coppie = coppie_;
    const std::vector<uint32_t>& inizio = inizioCoppie_;
    const TTuplaPosti* tabella = coppie.data();
    const uint32_t fine = uint32_t(coppie.size());

    // What ConcludiTestPerNumero needs at the end: the last column tested, the collected bits and
    // whether anything was tested or accepted.
    uint64_t ultima = 0;
    unsigned preTest = 0;
    bool accettata = false, provata = false;
    // Above the most columns the masks ask room for at once.
    constexpr int64_t Blocco = 16384;
    constexpr int64_t MassimoNumeri = per_numero::TUltimoPosto::MassimoNumeri;
    // With a smaller block, even an empty buffer could be too short for one request, and the flush
    // at the room check would not help.
    static_assert(Blocco >= MassimoNumeri * (MassimoNumeri - 1) / 2);
    std::unique_ptr<T_Colonna[]> locale(
        aBlocchi ? new T_Colonna[size_t(Blocco + per_numero::ColonneOltreMaschere)] : nullptr);
    int64_t raccolte = 0, esaminate = 0;
    // Passes the gathered columns on and moves the local counts into the shared ones. It resets
    // raccolte, so accettata has to be updated before it is called.
    const auto svuota = [&] {
        Richiami += esaminate;
        ColonneElaborate += int64_t(PesoColonna) * esaminate;
        esaminate = 0;
        UnisciAccettate(locale.get(), raccolte);
        raccolte = 0;
        if (Scaduto()) ProgressoSviluppo();
    };
    bool ok = true;
    // S and D are types carrying constants, supplied by PerConfigurazione. They become template
    // arguments, so the inner loop is compiled for each configuration.
    const auto cammino = [&](auto S, auto D) {
        const auto prefisso = [&](uint64_t base, int primo, const per_numero::TStato& stato)
                                  __attribute__((always_inline)) {
            if (fallito_) return;
            const uint32_t da = inizio[size_t(primo)];
            // No tuple starts this late, so the prefix makes no column and must not be recorded as
            // tested.
            if (da == fine) return;
            provata = true;
            // Every prefix uses the tail of the table, so its last column always ends with the
            // table's last tuple.
            ultima = base | tabella[fine - 1].Parola;
            if (aBlocchi) {
                for (uint32_t i = da; i < fine;) {
                    if (raccolte == Blocco) {
                        accettata = true;
                        svuota();
                    }
                    if (fallito_) return;
                    // Takes no more tuples than there is room for, since all of them may be
                    // accepted: with 16000 gathered out of 16384, the next 384.
                    const uint32_t fino = uint32_t(std::min<int64_t>(fine, int64_t(i) + (Blocco - raccolte)));
                    T_Colonna* b = locale.get();
                    int64_t r = raccolte;
                    esaminate += fino - i;
                    preTest |= per_numero::ProvaTuple<decltype(S)::value, decltype(D)::value>(t, tabella, i, fino, base, stato, m,
                                                            [&](uint64_t u, bool a) __attribute__((always_inline)) {
                                                                // Writes the column whether or not it is accepted
                                                                // and moves on only if it is; a refused one is
                                                                // overwritten by the next, which saves a branch.
                                                                std::memcpy(&b[r], &u, 8);
                                                                r += a;
                                                            });
                    raccolte = r;
                    i = fino;
                }
                accettata = accettata || raccolte > 0;
                return;
            }
            // Column by column, for what decides on the columns before.
            for (uint32_t i = da; i < fine && !fallito_; ++i) {
                bool a = false;
                preTest |= per_numero::ProvaTuple<decltype(S)::value, decltype(D)::value>(t, tabella, i, i + 1, base, stato, m,
                                                        [&](uint64_t u, bool x) {
                                                            a = x;
                                                            ultima = u;
                                                        });
                accettata |= a;
                T_Colonna c;
                std::memcpy(c.data(), &ultima, 8);
                ++Richiami;
                EsitoColonna(c, a);
            }
            // After a failure ultima stays at the column really tested last, because the rest of
            // the tail was not reached.
            if (!fallito_) ultima = base | tabella[fine - 1].Parola;
        };
        if (maschere) {
            const int controllo = sviluppo_dettaglio::LivelloControllo(K);
            uint64_t* b = reinterpret_cast<uint64_t*>(locale.get());
            preTest |= per_numero::CamminoMaschere<decltype(S)::value, decltype(D)::value>(
                t, *maschere, num, nullptr, 0, b, raccolte, esaminate,
                [&](uint64_t base, int primo) {
                    // Two places remain to be filled, so a first position beyond n - 2 leaves no
                    // column. Otherwise the last column of this prefix takes the two final
                    // numbers.
                    if (primo > n - 2) return;
                    provata = true;
                    ultima = base | uint64_t(num[n - 2]) << (8 * m) | uint64_t(num[n - 1]) << (8 * (m + 1));
                },
                [&](int k) {
                    // Called before up to k columns are written: with 16000 gathered and a request
                    // for 500, the block is emptied first. Returning false stops the walk.
                    if (raccolte + k > Blocco) {
                        accettata = accettata || raccolte > 0;
                        svuota();
                    }
                    return !fallito_;
                },
                [&](int i) {
                    // The value of the checked position is finished.
                    if (controllo >= 0 && i <= controllo && !sviluppo_dettaglio::Controlla(progresso, annullato))
                        ok = false;
                    return ok && !fallito_;
                });
            accettata = accettata || raccolte > 0;
        } else if (m == 0) prefisso(0, 0, per_numero::TStato{});
        else ok = per_numero::PercorriPrefissi(t, num, n, K, m, annullato, progresso, prefisso);
    };
    try {
        per_numero::PerConfigurazione(t, cammino);
    } catch (const std::exception&) {
        MostraMessaggio(QString::fromUtf8(TestoMemoriaSviluppo), mtErrore, mbOK);
        ok = false;
    }
    // Empties the incomplete last block. This happens after a cancel too, so that the counts match
    // the columns tested.
    if (aBlocchi && !fallito_) svuota();
    if (provata) {
        T_Colonna c;
        std::memcpy(c.data(), &ultima, 8);
        dati_.Gestore->ConcludiTestPerNumero(c, (preTest & TTestPerNumero::BitPreTest) != 0, accettata);
    }
    return ok;
}

// The column callback.
inline void TSviluppo::ValutaColonna(const T_Colonna& colonna) {
    // PreparaColonna works on a copy, so the caller's column stays as it was, and the conditions
    // judge the prepared column. Without conditions or a manager every column is accepted.
    ++Richiami;
    T_Colonna c = colonna;
    PreparaColonna(c);
    EsitoColonna(c, !dati_.Opzioni.UsaCondizionamenti || !dati_.Gestore || dati_.Gestore->ColonnaAccettata(c));
}

// What follows the column test: kept, written or set aside, and the counts.
inline void TSviluppo::EsitoColonna(const T_Colonna& c, bool accettata) {
    if (accettata) {
        if (inMemoria_) {
            // False here means that memory ran out, not that the column was unwanted. The failure
            // returns before the column is counted.
            if (!AccettaInMemoria(c)) return Fallisci(true);
        } else {
            BufferColonne[size_t(PosizioneBuffer)] = c;
            ++colonneScritte_;
            if (++PosizioneBuffer == ColonneBuffer) ScriviBuffer();
            // Counted here only for the file route, because AccettaInMemoria keeps this count
            // itself.
            ++ColonneAccettate;
        }
    } else if (dati_.Opzioni.UsaRiduzioneEsterna) {
        if (!ColonneEscluse.AggiungiColonna(c)) return Fallisci(true);
    }
    ColonneElaborate += PesoColonna;
    // The clock is consulted only after a few hundred columns, to keep its cost out of the path of
    // each one.
    if (++ContatoreProgresso > (veloce_ ? 500 : 200)) {
        ContatoreProgresso = 0;
        if (Scaduto()) {
            if (veloce_) ProgressoRiduzione();
            else ProgressoSviluppo();
        }
    }
}

// A true answer restarts the interval, so whoever receives it has to report; asking again straight
// away gives false.
bool TSviluppo::Scaduto() {
    const auto ora = std::chrono::steady_clock::now();
    if (ora - ultimoProgresso_ < std::chrono::milliseconds(IntervalloProgressoMs)) return false;
    ultimoProgresso_ = ora;
    return true;
}

void TSviluppo::ProgressoSviluppo() {
    contesto_.MostraProgressoSviluppo(false, ColonneElaborate, ContaColonne(), ColonneTotali);
}

void TSviluppo::ProgressoRiduzione() {
    contesto_.MostraProgressoRiduzione(false, ContaColonne(), ColonneElaborate, ColonneAccettate, ColonneTotali);
}

int64_t TSviluppo::ContaColonne() const { return inMemoria_ ? colonne_.NumeroDiColonne() : colonneScritte_; }

void TSviluppo::ScriviBuffer() {
    if (PosizioneBuffer == 0 || !destinazione_) return;
    const int quante = PosizioneBuffer;
    // Reset before writing, so the same block cannot be written again by a later flush if this one
    // fails.
    PosizioneBuffer = 0;
    ScriviColonne(BufferColonne.data(), quante);
}

void TSviluppo::ScriviColonne(const T_Colonna* c, int quante) {
    // After a first failed write nothing more goes out, so the error message appears once.
    if (fallito_ || !destinazione_) return;
    const qint64 byte = qint64(quante) * 8;
    if (!ScriviTutto(*destinazione_, reinterpret_cast<const char*>(c), byte)) {
        MostraMessaggio(QString::fromUtf8(TestoSalvaFile), mtErrore, mbOK);
        Fallisci(false);
    }
}

// Records the failure; the loops see fallito_ and stop. Once set, MemoriaEsaurita survives a later
// failure of another kind.
void TSviluppo::Fallisci(bool memoria) {
    fallito_ = true;
    esito_.MemoriaEsaurita = esito_.MemoriaEsaurita || memoria;
}

// Keeps a column and makes it visible to the comparisons that follow; false means that memory ran
// out. The list is tried first, so a refusal leaves tenute_ and the indexes as they were.
bool TSviluppo::Tieni(const T_Colonna& c) {
    if (!colonne_.AggiungiColonnaInizio(c)) return false;
    // The insertion number ties an index entry to its mask: RipetizioniAmmesse uses it to read
    // tenute_, so both must grow together.
    const uint32_t posto = uint32_t(tenute_.size());
    tenute_.push_back(MascheraColonna(c, lunghezza_));
    if (riduzione_ == Riduzione::Distanza) {
        indiceDistanza_.Aggiungi(c, posto);
    } else {
        // When the two sizes are equal the guarantee index already answers for the first pass, and
        // RipetizioniAmmesse makes the same choice.
        if (indicePasso1_.Dimensione() != indiceGaranzia_.Dimensione()) indicePasso1_.Aggiungi(c, posto);
        indiceGaranzia_.Aggiungi(c, posto);
        indiceOltre_.Aggiungi(c, posto);
    }
    return true;
}

// Returns false only when memory runs out or a write of the waiting columns fails. A column left
// out by the reduction still returns true and is counted in ColonneAccettate, which therefore
// exceeds the kept ones.
bool TSviluppo::AccettaInMemoria(const T_Colonna& c) {
    if (riduzione_ == Riduzione::Nessuna) {
        ++ColonneAccettate;
        return colonne_.AggiungiColonna(c);
    }
    if (riduzione_ == Riduzione::Distanza) {
        if (DistanzaSufficiente(c) && !Tieni(c)) return false;
    } else {
        int massimo = 0;
        if (RipetizioniAmmesse(c, massimo)) {
            if (!Tieni(c)) return false;
        } else if (Passo == 1 && massimo < lunghezza_ - dati_.Opzioni.PuntiDaRidurre) {
            // Too similar to be kept now, yet not seen to be covered: with L = 6 and P = 2,
            // sharing 3 numbers makes it wait, while sharing 4 drops it.
            if (!ColonneInAttesa.AggiungiColonna(c)) return false;
            // Cancels the increments made further down and in EsitoColonna; RiconsideraInAttesa
            // adds them back when the column is decided, so it is counted once.
            ColonneElaborate -= PesoColonna;
            --ColonneAccettate;
            // Keeps the waiting list from growing without limit; settling it early can add kept
            // columns in the middle of the pass.
            if (ColonneInAttesa.NumeroDiColonne() > MassimoInAttesa) RiconsideraInAttesa();
            if (fallito_) return false;
        }
    }
    if (++ContatoreProgresso > 500) {
        ContatoreProgresso = 0;
        if (Scaduto()) ProgressoRiduzione();
    }
    ++ColonneAccettate;
    return true;
}

// Walking the kept columns from the head (the latest first), the run stops
// when a counter reaches the pass: at once for a column sharing more than S
// numbers, by one for a column sharing exactly S. Through the indexes: the
// first column from the head sharing S or more is the latest insertion holding
// one of the column's S-subsets; in later passes (S = L - P) the count of the
// T-subsets met is the number of kept columns sharing exactly T, once no kept
// column shares T + 1.
bool TSviluppo::RipetizioniAmmesse(const T_Colonna& c, int& massimo) const {
    massimo = 0;
    if (Passo == 1) {
        const TIndiceSottocombinazioni& indice =
            indicePasso1_.Dimensione() != indiceGaranzia_.Dimensione() ? indicePasso1_ : indiceGaranzia_;
        const TIndiceSottocombinazioni::TRisposta r = indice.Cerca(c);
        if (r.Ultimo < 0) return true;
        // The index gives only the latest match, so the numbers really shared are counted from the
        // masks. AccettaInMemoria uses the figure to decide between waiting and dropping.
        massimo = NumeriComuniMaschere(MascheraColonna(c, lunghezza_), tenute_[size_t(r.Ultimo)]);
        return false;
    }
    if (indiceOltre_.Presente(c)) {
        massimo = indiceOltre_.Dimensione();
        return false;
    }
    // In pass 2, one kept column sharing exactly L - P numbers still admits this one; two refuse
    // it.
    return indiceGaranzia_.Cerca(c).Conteggio < uint64_t(Passo);
}

bool TSviluppo::AncoraScoperta(const T_Colonna& c) const { return !indiceGaranzia_.Presente(c); }

bool TSviluppo::DistanzaSufficiente(const T_Colonna& c) const {
    // A distance of 0 makes m exceed the length, so any column is far enough. A distance above the
    // length cannot be reached by two columns, so only the first is kept. With L = 6 and distance
    // 3, m is 4.
    const int m = lunghezza_ - dati_.Opzioni.DistanzaMinima + 1;
    if (m > lunghezza_) return true;
    if (m <= 0) return tenute_.empty();
    return !indiceDistanza_.Presente(c);
}

// Goes through the columns set aside in the first pass, in their order of arrival, and keeps those
// still uncovered. Each one kept enters the indexes at once and can make a later one unnecessary.
void TSviluppo::RiconsideraInAttesa() {
    if (ColonneInAttesa.Vuota()) return;
    int contatore = 0;
    const bool controllaFinestra = !dati_.RicalcoloInCorso;
    for (int64_t i = 0; i < ColonneInAttesa.NumeroDiColonne(); ++i) {
        const T_Colonna c = ColonneInAttesa[i];
        if (AncoraScoperta(c) && !Tieni(c)) {
            Fallisci(true);
            break;
        }
        ColonneElaborate += PesoColonna;
        ++ColonneAccettate;
        if (++contatore > 500) {
            contatore = 0;
            ProgressoRiduzione();
            contesto_.ElaboraEventi();
            // Closing the window ends the review, and the columns not yet examined are dropped
            // with the list below.
            if (controllaFinestra && !contesto_.FinestraVisibile()) break;
        }
    }
    ColonneInAttesa.Clear();
    ProgressoRiduzione();
}

// Copies the settings into plain options, so that the run does not depend on the elaboration
// object.
TOpzioniSviluppo OpzioniSviluppo(const T_Elaborazione& e) {
    TOpzioniSviluppo o;
    o.SviluppaInMemoria = e.SviluppaInMemoria;
    o.UsaCondizionamenti = e.UsaCondizionamenti;
    o.UsaAutoRiduzione = e.UsaAutoRiduzione;
    o.UsaOrtogonale = e.UsaOrtogonale;
    o.UsaDistanzaMinima = e.UsaDistanzaMinima;
    o.UsaRiduzioneEsterna = e.UsaRiduzioneEsterna();
    o.UsaAutoRidOrtoOttimizzata = e.UsaAutoRidOrtoOttimizzata();
    o.TipoOttimizzazione = e.TipoOttimizzazione[0];
    o.PuntiDaRidurre = e.PuntiDaRidurre;
    o.VinciteMultiple = e.VinciteMultiple;
    o.DistanzaMinima = e.DistanzaMinima;
    o.GaranziaOrtogonale = e.GaranziaOrtogonale;
    // These two entries are the coverage percentages that MatricePronta compares with 100.
    o.CoperturaAutoRiduzione = e.Avanzate[1];
    o.CoperturaOrtogonale = e.Avanzate[3];
    o.FileDestinatario = e.FileDestinatario;
    return o;
}
