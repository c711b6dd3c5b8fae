// The development of a system: the columns of its source (every combination of
// the forecast, a column file, or the draws of the archive) completed with the
// fixed numbers, put through the conditions' column test, and kept in the
// system's column list or written to a column file; with the fast and the
// minimum-distance reductions deciding column by column, a ready-made matrix
// replacing the whole run when one fits, and the optimised reductions behind
// the context's Riduci. One run per object, driven from the calling thread
// (the columns of the forecast and of column files may be tested on workers).
#pragma once
#include <QString>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/Colonne.h"
#include "core/TCombinazione.h"
#include "core/T_GestoreListaColonne.h"
#include "system/TIndiceSottocombinazioni.h"

class QIODevice;
class QSaveFile;
class TArchivio;
class TContestoSviluppo;
class T_GestoreCondizionamenti;
class T_Elaborazione;
class TProgresso;
struct TTestPerNumero;
namespace per_numero {
struct TUltimoPosto;
}
namespace sviluppo_parallelo {
class TScambio;
}

// One tuple of positions of the last places of a column, for the tests per
// number: its bytes in the column, the sums of its addends, its bits of the
// column's code (parity, and the pairs within the tuple).
struct TTuplaPosti {
    uint64_t Parola;
    std::array<uint16_t, 3> Somma;
    uint16_t Codice;
};
static_assert(sizeof(TTuplaPosti) == 16);

// The development options of the system the run reads.
struct TOpzioniSviluppo {
    bool SviluppaInMemoria = true;
    bool UsaCondizionamenti = true;
    bool UsaAutoRiduzione = false;
    bool UsaOrtogonale = false;
    bool UsaDistanzaMinima = false;
    bool UsaRiduzioneEsterna = false;
    bool UsaAutoRidOrtoOttimizzata = false;  // an optimised or orthogonal reduction follows
    uint8_t TipoOttimizzazione = 0;          // automatic-reduction mode: 0 fast
    int PuntiDaRidurre = 1;
    int VinciteMultiple = 1;
    int DistanzaMinima = 4;
    int GaranziaOrtogonale = 3;
    int CoperturaAutoRiduzione = 100;  // percent
    int CoperturaOrtogonale = 100;     // percent
    QString FileDestinatario;
};

// The development options of a system's options record.
TOpzioniSviluppo OpzioniSviluppo(const T_Elaborazione& e);

// Sorts the first n places of a column (n <= 8; insertion sort, the places are few).
inline void OrdinaPrimiPosti(T_Colonna& c, int n) {
    n = n < 0 ? 0 : n > 8 ? 8 : n;
    for (int i = 1; i < n; ++i) {
        const uint8_t v = c[size_t(i)];
        int j = i - 1;
        while (j >= 0 && c[size_t(j)] > v) {
            c[size_t(j + 1)] = c[size_t(j)];
            --j;
        }
        c[size_t(j + 1)] = v;
    }
}

// What one run reads of the system.
struct TDatiSviluppo {
    enum : int { DaFile = 0, DaPronostico = 1, DaArchivio = 2 };
    TCombinazione Pronostico;
    TCombinazione Fisse;
    int Provenienza = DaPronostico;
    QString FileSorgente;
    TOpzioniSviluppo Opzioni;
    bool RicalcoloInCorso = false;
    T_GestoreListaColonne* Colonne = nullptr;      // the system's columns (required)
    T_GestoreCondizionamenti* Gestore = nullptr;  // null: every column accepted
    const TArchivio* Archivio = nullptr;          // the archive source
    // An open device that takes the destination file's bytes instead of the
    // file (benchmarks, tests); the run does not close it.
    QIODevice* Destinazione = nullptr;
    // Threads that develop the forecast or a column file; 1: the calling thread alone.
    int Lavoratori = 1;
    // Empty: the program's combinations and matrices folders.
    QString CartellaCombinazioni;
    QString CartellaMatrici;
};

struct TEsitoSviluppo {
    bool Sviluppato = false;
    int64_t ColonneFinali = 0;    // columns after the conditions (in memory or written)
    int LunghezzaColonne = 0;     // numbers in each of them: G when an orthogonal run tests combinations of G
    int64_t UltimoConteggio = 0;  // columns the run ended with
    bool MatriceUsata = false;
    bool Annullato = false;
    bool MemoriaEsaurita = false;
    // The source file is missing, holds no column or a column that is not of
    // the system's length: the run was refused before anything changed, and
    // the system stays as it was.
    bool SorgenteRifiutata = false;
    // The system's columns are those it held before the run: a development of
    // a column file (or of the archive) goes into a list of its own, which
    // takes their place only when the development did not fail (what the
    // reductions and the destination make of it follows). The system stays
    // as it was.
    bool ColonneTenute = false;
};

class TSviluppo {
public:
    // Progress reports are sent at most this often (the counts of columns
    // between reports are only when the clock is looked at).
    static inline int IntervalloProgressoMs = 40;
    static constexpr int ColonneBuffer = 1000;
    static constexpr int64_t MassimoInAttesa = 500000;
    // Columns of the forecast tested through per-number tables, prefix by
    // prefix, when the conditions allow it; off: every column through the
    // manager's column test (the results are the same).
    static inline bool TestPerNumero = true;
    // Enumerations of the forecast run through the per-number tables so far
    // (for tests).
    static inline std::atomic<int64_t> EnumerazioniPerNumero{0};
    // The one-worker walk through the per-number tables takes the last three
    // places from one table when it holds at most this many triples (else
    // the last two).
    static inline int64_t MassimoTerne = 16384;
    // Through the per-number tables the last place of each prefix is tested
    // at once, as masks of positions, where no column decides on the ones
    // before (off: one test per column; the results are the same).
    static inline bool UltimoPostoAMaschere = true;
    // A forecast or a column file of fewer columns is developed on the calling thread.
    static inline int64_t MinimoParallelo = 200000;
    // Columns a worker takes at a time through the per-number tables or with
    // no condition (at least; a range never splits the enumeration below its
    // chosen level); through the manager, where a column costs many times
    // more, ranges are this many times longer. Each worker has up to
    // TrattiPerLavoratore places of its own, left, finished, for the calling
    // thread to join in order, and fills the one freed last: in the steady
    // state that is one of two or three places still in its cache, and the
    // others let the workers run on while a range before is held up.
    static inline int ColonnePerTratto = 32768;
    // Through the per-number tables or with no condition, a large forecast's
    // ranges grow up to this many times ColonnePerTratto, while each worker
    // gets at least TrattiPerLavoratoreMinimo of them.
    static inline int TrattoMassimo = 8;
    static inline int TrattiPerLavoratoreMinimo = 16;
    static inline int FattoreTrattoGestore = 2;
    static inline int TrattiPerLavoratore = 64;
    // Columns of a column file a worker takes at a time (rounded up to whole
    // blocks), and how many such units per worker may be read ahead or wait
    // to be joined.
    static inline int ColonneUnitaFile = 16000;
    static inline int PostiPerLavoratoreFile = 4;
    // Bytes the places may take together (within the column-memory limit);
    // fewer per worker, down to two, when longer ranges would pass it.
    static inline int64_t MemoriaTratti = int64_t(256) << 20;
    // The worker count of the program's setting ("Sviluppo/Lavoratori" in
    // the settings file; by default every core).
    static int LavoratoriImpostati();

    TSviluppo(const TDatiSviluppo& dati, TContestoSviluppo& contesto);
    ~TSviluppo();
    TSviluppo(const TSviluppo&) = delete;
    TSviluppo& operator=(const TSviluppo&) = delete;

    // The whole development; true when the system is developed.
    bool Sviluppa();
    const TEsitoSviluppo& Esito() const { return esito_; }

    // The number of columns the source offers (status line).
    static int64_t ColonneSorgente(const TDatiSviluppo& dati);
    // The matrix file that would replace the development, or empty; FisseElim
    // gets the fixed numbers to add to its columns.
    QString MatricePronta(int* FisseElim = nullptr) const;

    // Working state, readable after the run.
    int64_t ColonneTotali = 0;
    int64_t ColonneElaborate = 0;
    int64_t ColonneAccettate = 0;
    int32_t PesoColonna = 1;
    int32_t ContatoreProgresso = 0;
    int32_t Passo = 0;
    int64_t Richiami = 0;  // column callbacks of the whole run
    int LavoratoriUsati = 1;  // threads of the last enumeration
    // The ranges joined of the last enumeration of the forecast on workers,
    // and the joining thread's looks at whether they were ready while it
    // waited (two a wait, and one a wake-up).
    int64_t TrattiUniti = 0, SguardiUnione = 0;
    TCombinazione NumeriDaSviluppare;
    T_GestoreListaColonne ColonneInAttesa;
    T_GestoreListaColonne ColonneEscluse;

private:
    enum class Riduzione { Nessuna, Veloce, Distanza };
    class TAvanzamento;

    void SviluppaSorgente();
    void SviluppaDaPronostico();
    void SviluppaDaFileSorgente();
    QString NomeFileSorgente() const;
    // Before anything changes: false, with the message naming it, when the
    // source file holds a column that is not one of the system's length.
    bool SorgenteDiSistema();
    // One pass over an open column file; false when the pass was stopped.
    // A block that cannot be read whole, or that holds a column not of the
    // system's length (the settings' check), throws ESorgenteGuasta naming
    // the column, on one worker or several alike: the file is refused.
    bool SviluppaDaFile(QIODevice& f);
    struct ESorgenteGuasta {
        QString motivo;  // the line after "Impossibile Caricare il File di Combinazioni"
    };
    // The line naming the first column of the `quante` read from the
    // `primo`-th (0-based) that is not one of the system's; empty when none.
    QString ColonnaNonValida(const T_Colonna* colonne, int64_t quante, int64_t primo) const;
    // The line naming the first column not given whole by a read from the
    // `posto`-th (0-based) that gave `avuti` bytes (-1: an error).
    QString ColonnaIlleggibile(int64_t posto, qint64 avuti) const;
    // The pass refused: the message, with `motivo` when there is one.
    void RifiutaPassaggio(const QString& motivo);
    void SviluppaDaMatrice(const QString& nome, int fisseElim);
    void PreparaNumeri();
    void PreparaRiduzione();
    void MostraPasso();

    [[gnu::always_inline]] inline void ValutaColonna(const T_Colonna& colonna);
    [[gnu::always_inline]] inline void EsitoColonna(const T_Colonna& c, bool accettata);
    // The enumeration of the forecast with the per-number tables.
    bool SviluppaPerNumero(std::span<const uint8_t> numeri, int K, bool& annullato, TProgresso* progresso);
    // The enumeration of the forecast on several workers, joined here in
    // column order; -1 when it cannot run so (too small, not enough memory,
    // a condition that keeps state across columns), else 0 / 1 as the
    // enumerator's result.
    int SviluppaInParallelo(std::span<const uint8_t> numeri, int K, bool perNumero, bool& annullato,
                            TProgresso* progresso);
    // The join of SviluppaInParallelo, on the calling thread: the workers'
    // ranges in order, their columns into the list (or, with `copiaAParte`,
    // room made for the workers to copy them), the file, the reductions and
    // the refused list; progress and events at the interval (`annullato` set
    // by "Annulla"); then, when it ran to the end, the wait for the last
    // copies. `preTest` and `accettata` gather the ranges' findings.
    void UnisciTratti(sviluppo_parallelo::TScambio& scambio, bool copiaAParte, bool& annullato, TProgresso* progresso,
                      bool& preTest, bool& accettata);
    // A column file's pass on several workers, read here in blocks and joined
    // here in order: -1 when it cannot run so (as SviluppaInParallelo), 0 when
    // the pass was stopped, 1 when every column was examined. A worker's
    // exception is thrown again here.
    int SviluppaDaFileInParallelo(QIODevice& f);
    // The one-thread pass over a column file; false when it was stopped.
    bool EsaminaFile(QIODevice& f);
    // A unit of work of the workers: its buffers and what its worker found.
    struct TPosto;
    // The places for the units of a run, each for up to `capacita` columns
    // (and as many read from the source with `ingresso`), at most `massimo`,
    // reserved within the column-memory limit (the caller releases
    // `riservati`); empty when they do not fit.
    std::vector<TPosto> Posti(int lavoratori, int64_t capacita, bool ingresso, int64_t massimo, int64_t& riservati);
    // The units filled here (riempi: false when there are no more), tested on
    // the pool (esegui, with the worker's index and the stop flag) and joined
    // here in order: accepted and refused columns, counts; unito after each
    // (false stops), eventi while waiting and at the progress interval (false
    // stops). 1 when every unit was joined, 0 when stopped, -1 when a worker
    // threw (errore holds what).
    int UnisciInOrdine(std::vector<TPosto>& posti, int lavoratori, const std::function<bool(TPosto&)>& riempi,
                       const std::function<void(TPosto&, int, const std::atomic<bool>&)>& esegui,
                       const std::function<bool()>& eventi, const std::function<bool(const TPosto&)>& unito,
                       std::exception_ptr& errore);
    // Fixed numbers put in and the column sorted, as the column test wants it.
    [[gnu::always_inline]] inline void PreparaColonna(T_Colonna& c) const;
    void UnisciAccettate(const T_Colonna* c, int64_t quante);
    void ScriviColonne(const T_Colonna* c, int quante);
    bool AccettaInMemoria(const T_Colonna& c);
    bool RipetizioniAmmesse(const T_Colonna& c, int& massimo) const;
    bool AncoraScoperta(const T_Colonna& c) const;
    bool DistanzaSufficiente(const T_Colonna& c) const;
    void RiconsideraInAttesa();
    bool Tieni(const T_Colonna& c);
    void ScriviBuffer();
    void Fallisci(bool memoria);
    void ProgressoSviluppo();
    void ProgressoRiduzione();
    bool Scaduto();
    int64_t ContaColonne() const;
    bool CondizionamentoAttivo();
    bool FisseAttive() const;
    QString CartellaColonne() const;
    QString CartellaDelleMatrici() const;

    TDatiSviluppo dati_;
    TContestoSviluppo& contesto_;
    TEsitoSviluppo esito_;
    // A column file's run develops here, aside from the system's columns.
    T_GestoreListaColonne aParte_;
    // The list the run develops into: the system's for the forecast, else aParte_.
    T_GestoreListaColonne& colonne_;
    int provenienza_ = 1;
    QString fileSorgente_;
    bool inMemoria_ = true;
    bool veloce_ = false;
    Riduzione riduzione_ = Riduzione::Nessuna;
    bool inserisciFisse_ = false;
    bool ordina_ = false;
    bool fallito_ = false;
    bool fermato_ = false;
    int lunghezza_ = 6;
    int lunghezzaSistema_ = 6;  // of the system's columns, whatever the run enumerates
    uint8_t fisse_[8] = {};
    int numeroFisse_ = 0;

    // Destination file.
    std::unique_ptr<QSaveFile> file_;
    QIODevice* destinazione_ = nullptr;
    std::array<T_Colonna, ColonneBuffer> BufferColonne{};
    int PosizioneBuffer = 0;  // 0-based
    int64_t colonneScritte_ = 0;

    // The kept columns of the reductions, by order of insertion.
    std::vector<TMascheraColonna> tenute_;
    TIndiceSottocombinazioni indicePasso1_, indiceGaranzia_, indiceOltre_, indiceDistanza_;

    std::chrono::steady_clock::time_point inizio_, ultimoProgresso_;
    std::unique_ptr<TTestPerNumero> testPerNumero_;
    // The tuples of positions of the last places (SviluppaPerNumero and the
    // workers, who only read it).
    void PreparaCoppie(const uint8_t* num, int n, int K, int T);
    std::vector<TTuplaPosti> coppie_;
    std::vector<uint32_t> inizioCoppie_;
    // The masks of the last place, for the forecast in use (null when it
    // does not fit them).
    const per_numero::TUltimoPosto* PreparaUltimoPosto(const uint8_t* num, int n, int K);
    std::unique_ptr<per_numero::TUltimoPosto> ultimoPosto_;
};

inline void TSviluppo::PreparaColonna(T_Colonna& c) const {
    if (inserisciFisse_) {
        const int L = NumeriPerColonna;
        for (int i = 0; i < numeroFisse_; ++i) c[size_t(L - numeroFisse_ + i)] = fisse_[i];
        OrdinaPrimiPosti(c, L);
    } else if (ordina_) {
        OrdinaPrimiPosti(c, NumeriPerColonna);
    }
}
