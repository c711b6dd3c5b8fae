// The reduction engine: among candidate columns it chooses a small set that
// covers every column to cover (or all but ScoperteAmmesse of them). A local
// search for a set cover: a greedy build from a ranking by gain, then rounds
// that drop a random number of the least useful chosen columns, optionally
// anneal, and rebuild; the smallest complete solution met is kept in Migliore.
// Knows nothing of lottery numbers: what a column covers (CostruisciCoperture),
// which columns may join together (Compatibili), the parameters and the display
// are virtual. Columns are held as their 64-bit keys only, in key order. The
// engine owns every array; it runs on the caller's thread. Questions and
// warnings go through MostraMessaggio.
#pragma once
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/TProgresso.h"
#include "system/TClassificaCoperture.h"

enum : uint8_t { StatoCandidata = 1, StatoDaCoprire = 2, StatoScelta = 4 };

// One chosen column of a solution.
struct TPosRiduttore {
    int32_t Colonna;  // index of the chosen column
    int32_t Utilita;  // the columns that only this one covers, as last computed
};

// Guards every copy into a best-solution list.
extern std::mutex SezioneCriticaRiduzione;

extern const char* const TestoMemoriaRiduzione;
extern const char* const TestoRidottoNonContenuto;

class TRidEngineGenerico {
public:
    explicit TRidEngineGenerico(int tipo);
    virtual ~TRidEngineGenerico();

    TRidEngineGenerico(const TRidEngineGenerico&) = delete;
    TRidEngineGenerico& operator=(const TRidEngineGenerico&) = delete;

    // Copies another engine's columns, lists, solutions, counters and parameters.
    virtual void Assegna(const TRidEngineGenerico& altro);
    // A new engine of the same kind (empty).
    virtual std::unique_ptr<TRidEngineGenerico> Clona() const;
    // The cover list of one candidate: the indexes of the columns to cover it
    // covers, each once with the number of times the list counts it (Pesi).
    virtual void CostruisciCoperture(int32_t colonna, std::vector<int32_t>& voci, std::vector<uint8_t>& pesi);
    virtual bool RisultatoAccettabile() { return true; }
    virtual bool Compatibili(int32_t a, int32_t b) {
        (void)a;
        (void)b;
        return true;
    }
    virtual void ImpostaParametri();
    virtual void MostraProgresso() {}
    virtual void MostraStato() {}

    bool HaStato(int32_t colonna, uint8_t stato) const { return (Stati[size_t(colonna)] & stato) != 0; }
    // Key of a column: byte i is its (i+1)-th smallest number, the rest 0.
    static int64_t Chiave(const uint8_t* numeri, int lunghezza);
    // Numbers of a column, ascending, from its key; returns how many.
    static int NumeriDaChiave(int64_t chiave, uint8_t* numeri);
    int32_t CercaChiave(int64_t chiave) const;  // binary search; -1 when absent
    void OrdinaPerChiave();
    bool CalcolaCoperture();
    bool Esegui(int giri);

    int32_t NumeroColonne() const { return int32_t(Chiavi.size()); }
    // True when the last build could not cover what it had to (no candidate
    // covers the columns still uncovered).
    bool CoperturaImpossibile() const { return impossibile_; }
    // True when the last run was stopped by the window's cancel; Migliore then
    // holds the best complete solution met before the stop, or nothing.
    bool Interrotto() const { return fermato_; }

    std::vector<TPosRiduttore> Soluzione;
    std::vector<TPosRiduttore> Migliore;
    int32_t ColonneIniziali = 0;
    int32_t Scoperte = 0;
    int32_t ScoperteMigliori = 0;
    int32_t ScoperteAmmesse = 0;
    int Tipo;
    // The window whose cancel stops the run (borrowed); null: the run cannot be stopped.
    TProgresso* FinestraAnnullamento = nullptr;
    // Percentage of physical memory in use; tests put their own.
    std::function<int32_t()> MisuraCaricoMemoria;
    QString CartellaSemi;  // the maker's documents folder, where the seed files live
    std::chrono::steady_clock::time_point Inizio;
    double TempoRimanente = 0;  // seconds; negative until a round gave its measure
    // The share (0..1) of the improvement round under way that its annealing
    // has done; 0 without annealing.
    double AvanzamentoGiro = 0;
    int64_t Progresso = 0;
    int Fase = 0;
    int32_t DimensioneRicottura = 0;
    double Temperatura = 0.2;
    double Raffreddamento = 0.999;
    int64_t MossePerLivello = 0;
    int32_t SogliaCoperture = 3;
    int32_t DimensioneClassifica = 200;
    int32_t ColonneDaEliminare = 0;
    int32_t GuadagnoMinimo = 1;
    int Giro = 0;
    int Giri = 0;
    int LunghezzaRiduzione = 6;  // the length L of the candidate columns
    std::vector<int64_t> Chiavi;
    std::vector<uint8_t> Stati;
    std::vector<int32_t> ContaCoperture;
    bool UsaRicottura = false;
    bool SoloScoperte = false;
    bool CalcoloSuRichiesta = false;

protected:
    // Called at the start of the coverage pass, before any cover list is built.
    virtual void PreparaCoperture() {}
    // An upper bound of the entries of all cover lists, to size them once; -1 unknown.
    virtual int64_t StimaVociCoperture() const { return -1; }
    // True when d is in c's list exactly when c is in d's, with the same weight,
    // and every column is both candidate and to cover: the reverse index is then
    // the lists themselves.
    virtual bool CopertureSimmetriche() const { return false; }
    // Sizes every per-column array for n columns, emptied.
    void DimensionaColonne(int32_t n);

private:
    struct TLista {
        const int32_t* voci = nullptr;
        const uint8_t* pesi = nullptr;
        int64_t n = 0;
    };
    struct TBuffer {
        std::vector<int32_t> voci;
        std::vector<uint8_t> pesi;
    };
    struct TVoceHeap {
        int32_t guadagno;
        int32_t colonna;
    };

    TLista Lista(int32_t c, TBuffer& b);
    TLista Inversa(int32_t d) const;
    bool ListePresenti() const { return !CalcoloSuRichiesta && !inizioCop_.empty(); }
    void Scegli(int32_t c);
    void Togli(int32_t c);
    bool PassaSuRichiesta();
    void LiberaListe();
    void CaricaSemi();
    void CompletaCopertura();
    void Classifica(std::vector<TColInClassifica>& out);
    void EliminazioneCasuale();
    void Ricuoci(int64_t limite, int32_t obiettivo, bool mostraStato);
    // During a round's annealing: its share done, the time left and the
    // progress shown, the window's messages processed.
    void AvanzaGiro(int64_t mosse, int64_t limite);
    void RicalcolaGuadagni();
    void SalvaMigliore(std::vector<TPosRiduttore>& lista);
    // Soluzione into Migliore when it covers what it must and is no larger.
    void TieniSeMigliore();
    void RipristinaMigliore(const std::vector<TPosRiduttore>& lista);
    bool Eleggibile(int32_t c) const {
        return (Stati[size_t(c)] & (StatoCandidata | StatoScelta)) == StatoCandidata &&
               ContaCoperture[size_t(c)] <= SogliaCoperture;
    }
    bool Fermato();
    void Avvisa(const QString& t);

    // Cover lists of the candidates, compact: per column a slice of voci/pesi.
    std::vector<int64_t> inizioCop_;
    std::vector<int32_t> vociCop_;
    std::vector<uint8_t> pesiCop_;
    // Reverse index: per column to cover, the candidates whose list holds it.
    bool inversaUguale_ = false;
    std::vector<int64_t> inizioInv_;
    std::vector<int32_t> vociInv_;
    std::vector<uint8_t> pesiInv_;
    // Per candidate, its current gain (kept while the lists are in memory).
    std::vector<int32_t> guadagni_;
    std::vector<TVoceHeap> heap_;
    std::vector<uint32_t> marche_;
    uint32_t marca_ = 0;
    TBuffer bufA_, bufB_;
    bool guadagniAttivi_ = true;
    bool fermato_ = false;
    bool impossibile_ = false;
    std::chrono::steady_clock::time_point inizioGiri_;
};
