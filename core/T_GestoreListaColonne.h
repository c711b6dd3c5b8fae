// The columns of a system in memory, in the order they were produced, and the
// column files (.Cmb: 8-byte columns, no header) they are read from and
// written to. Columns are stored contiguously in blocks of 8192, so appending
// at the tail and inserting at the head both cost a copy of 8 bytes. The list
// owns its columns. Running out of memory (the process-wide limit of column
// memory, or the allocator) makes an insertion fail: the user is told once,
// MemoriaEsaurita() stays true until Clear, and the callers stop their run.
#pragma once
#include <QString>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <vector>

#include "core/Colonne.h"

class TFileBinario;
class TPronosticoSuperStar;

// A window that receives a copy of some columns and is shown modally: the
// column viewer, slip printing, the checks and the terminal transmission.
// The window layer implements it; the list only fills it and shows it.
class IFinestraColonne {
public:
    enum class Tipo { Altra, Terminale, StampaSchedine };
    virtual ~IFinestraColonne() = default;
    virtual Tipo TipoFinestra() const { return Tipo::Altra; }
    virtual QString NomeDelSistema() const { return {}; }
    virtual void ImpostaNomeDelSistema(const QString&) {}
    // The file dialog "Seleziona il File di Combinazioni"; empty when cancelled.
    virtual QString ChiediFileCombinazioni() = 0;
    virtual void MostraModale() = 0;
};

class T_GestoreListaColonne {
public:
    static constexpr int ColonnePerBlocco = 1000;  // unit of file transfers
    static constexpr int BitColonneMemoria = 13;
    static constexpr int64_t ColonneMemoria = int64_t(1) << BitColonneMemoria;  // per storage block

    T_GestoreListaColonne();
    ~T_GestoreListaColonne();
    T_GestoreListaColonne(const T_GestoreListaColonne&) = delete;
    T_GestoreListaColonne& operator=(const T_GestoreListaColonne&) = delete;

    void Clear();
    // Empties the list as Clear, keeping its storage blocks for the columns
    // added next: a kept block counts as memory in use only once taken again.
    // LiberaRiserva frees those not taken (Clear frees them too).
    void SvuotaTenendoBlocchi();
    void LiberaRiserva();
    // False when memory ran out: the column is not added.
    bool AggiungiColonna(const T_Colonna& Col);
    bool AggiungiColonnaInizio(const T_Colonna& Col);
    // quante columns appended at the tail in one go; false when memory ran out.
    bool AggiungiColonne(const T_Colonna* colonne, int64_t quante) { return AggiungiTratto(colonne, quante); }
    // quante columns added at the tail, for the caller to write: riempi(T_Colonna*
    // posti, int64_t k) is called on their contiguous runs, in order, and the
    // places may be written later, before the list is next read. False when
    // memory ran out (the list keeps the runs given so far).
    template <typename F>
    bool AllungaCoda(int64_t quante, F&& riempi) {
        while (quante > 0) {
            int64_t k = 0;
            T_Colonna* p = RiservaInCoda(quante, k);
            if (!p) return false;
            riempi(p, k);
            quante -= k;
        }
        return true;
    }
    // Blocks for quante more columns at the tail allocated now, as far as the
    // memory limit allows (quietly: an add that finds no room still fails
    // with the message); LiberaCodaVuota or Clear gives back those unused.
    // Those not kept from before are cut from one mapping: filling them takes
    // no lock of the address space. With pagineGrandi, in huge pages where
    // the system has them: few page faults, for several threads writing at
    // once (one thread alone would wait for each page's clearing in turn).
    void PreparaCoda(int64_t quante, bool pagineGrandi = false);
    void LiberaCodaVuota();
    // Clear, then every column of sorgente in order; false when memory ran out.
    bool Copia(const T_GestoreListaColonne& sorgente);
    // The columns of the two lists exchanged (their kept blocks stay).
    void Scambia(T_GestoreListaColonne& altra);

    int64_t NumeroDiColonne() const { return n_; }
    bool Vuota() const { return n_ == 0; }
    const T_Colonna& operator[](int64_t i) const { return *Posto(inizio_ + i); }
    T_Colonna& operator[](int64_t i) { return *Posto(inizio_ + i); }
    // An empty list answers an all-zero column.
    const T_Colonna& First() const { return n_ ? (*this)[0] : ColonnaVuotaCostante(); }
    // The column inserted last: the tail after AggiungiColonna, the head after AggiungiColonnaInizio.
    const T_Colonna& Current() const { return n_ ? (*this)[corrente_] : ColonnaVuotaCostante(); }
    bool MemoriaEsaurita() const { return memoriaEsaurita_; }

    // Calls f(const T_Colonna* colonne, int64_t quante) on the list's contiguous
    // runs, in order.
    template <typename F>
    void PerOgniTratto(F&& f) const {
        int64_t g = inizio_, restanti = n_;
        while (restanti > 0) {
            const int64_t k = std::min(restanti, ColonneMemoria - (g & (ColonneMemoria - 1)));
            f(static_cast<const T_Colonna*>(Posto(g)), k);
            g += k;
            restanti -= k;
        }
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T_Colonna;
        using difference_type = std::ptrdiff_t;
        using pointer = const T_Colonna*;
        using reference = const T_Colonna&;
        const_iterator() = default;
        const_iterator(const T_GestoreListaColonne* l, int64_t i) : l_(l), i_(i) {}
        reference operator*() const { return (*l_)[i_]; }
        pointer operator->() const { return &(*l_)[i_]; }
        const_iterator& operator++() { ++i_; return *this; }
        const_iterator operator++(int) { auto t = *this; ++i_; return t; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    private:
        const T_GestoreListaColonne* l_ = nullptr;
        int64_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, n_}; }

    // Column files. Written and read in blocks of 1000 columns; a short
    // transfer gives false. SalvaSuFile replaces the file in one step.
    bool SalvaSuFile(const QString& Nome) const;
    bool SalvaSuFileSN(TFileBinario& f) const;
    // The columns from the file's position to its end replace the list's (a
    // partial last column is ignored). After a short read the list holds the
    // blocks read before it; out of memory it is emptied. An input/output
    // error or a number above 90 (zeros after a column's last number are
    // short columns) shows "Errore Di Lettura Sul File. Impossibile Leggere
    // le Colonne." and leaves the list as it was.
    bool CaricaDaFile(TFileBinario& f);
    bool CaricaDaFileFN(const QString& Nome);
    // The columns of one system: every one valid and of `lunghezza` numbers
    // (ColonneValide); the rule of every reader of a system's columns.
    bool ColonneDiSistema(int lunghezza) const;

    // Sum of CostoDiUnaColonna over the columns.
    double CalcolaCosto() const;

    // True when every column shares at most NumeriPerColonna - Dist numbers
    // with Col (always for an empty list).
    bool DistanzaMinima(const T_Colonna& Col, int Dist) const;

    // Fills this list (the window's own) with a copy of sorgente and shows the
    // window; a terminal window without a name gets the system file's name.
    void ImpostaDaMemoria(const T_GestoreListaColonne& sorgente, IFinestraColonne& Form,
                          const QString& nomeFileSistema);
    // Asks for a .Cmb file, loads it (and its .str companion into
    // LocalSuperStar when given) and shows the window with the file's column
    // length (an empty file keeps the current length). False, with a message,
    // when either file cannot be loaded (the list and LocalSuperStar stay as
    // they were); false without one when the user cancels.
    bool ImpostaDaFile(IFinestraColonne& Form, TPronosticoSuperStar* LocalSuperStar);

    // The terminal text file "Ostrane.txt" of slips SchedIn..SchedFin (1-based,
    // ColPerSched columns each), replaced in one step; false on a file error.
    bool EsportaInOstrane(const QString& Nome, const QString& NomeSuSchedine, int SchedIn, int SchedFin,
                          const TPronosticoSuperStar& LocalSuperStar) const;

    // Memory that all column lists together may take (bytes); by default 80%
    // of the machine's physical memory.
    static void ImpostaLimiteMemoria(int64_t byte);
    static int64_t LimiteMemoria();
    static int64_t MemoriaInUso();
    // Memory outside the lists counted against the same limit (the buffers of
    // a development's workers); false, with nothing taken, when it would pass
    // the limit.
    static bool RiservaMemoria(int64_t byte);
    static void RilasciaMemoria(int64_t byte);

private:
    static const T_Colonna& ColonnaVuotaCostante() {
        static const T_Colonna zero{};
        return zero;
    }
    T_Colonna* Posto(int64_t g) const {
        return blocchi_[size_t(g >> BitColonneMemoria)].get() + (g & (ColonneMemoria - 1));
    }
    // A block owns its columns, or shares the mapping it was cut from.
    using TBlocco = std::shared_ptr<T_Colonna[]>;
    TBlocco NuovoBlocco();
    bool AggiungiBlocco(bool inTesta);
    enum class Lettura { Completa, Corta, Errore, Memoria };
    Lettura Leggi(TFileBinario& f);
    Lettura LeggiInVuota(TFileBinario& f);
    void SegnalaMemoriaEsaurita();
    bool AggiungiTratto(const T_Colonna* colonne, int64_t quante);
    // Up to the end of the tail block (a new one when the tail is full), at most
    // quante: the places, their count in k; null when memory ran out.
    T_Colonna* RiservaInCoda(int64_t quante, int64_t& k);
    void AggiornaIndice(const T_Colonna& col) const;

    std::deque<TBlocco> blocchi_;
    std::vector<TBlocco> riserva_;  // kept by SvuotaTenendoBlocchi
    int64_t inizio_ = 0;  // place of the first column in the first block
    int64_t n_ = 0;
    int64_t corrente_ = 0;
    bool memoriaEsaurita_ = false;
    struct TIndice;
    mutable std::unique_ptr<TIndice> indice_;  // column keys, built for distance 1
};

bool LeggiColonna(TFileBinario& f, T_Colonna& Col);

// What CaricaDaFile shows for a file whose columns cannot be taken.
inline constexpr const char* MessaggioColonneIlleggibili =
    "Errore Di Lettura Sul File. Impossibile Leggere le Colonne.";
bool ScriviColonna(TFileBinario& f, const T_Colonna& Col);
// Numbers of the first column of a column file; -1 when the file is missing,
// unreadable or shorter than one column.
int LunghezzaColonneFile(const QString& Nome);

// A column file read to its end as the columns of one system of `lunghezza`
// numbers (ColonneValide), stopping at the first column that is not one; a
// partial last column is ignored.
struct TColonneDiSistemaFile {
    bool Letto = false;   // opened and read without an error
    int64_t Colonne = 0;  // whole columns in the file
    int64_t Fuori = -1;   // 0-based place of the first column that is not one, or -1
    T_Colonna Colonna{};  // that column
};
TColonneDiSistemaFile ColonneDiSistemaFile(const QString& Nome, int lunghezza);

inline constexpr const char* MessaggioSorgenteMancante = "Il File Sorgente non Esiste.";
// A source file whose columns do not fit the development's length.
inline constexpr const char* MessaggioSorgenteIncompatibile =
    "Il formato del file sorgente è imcompatibile con il formato di sviluppo impostato.";
// The line naming the column Fuori of a source file with its numbers and the
// rule it breaks: a number above 90, a number twice, numbers not ascending, or
// else not `lunghezza` numbers.
QString ColonnaFuoriSistema(const TColonneDiSistemaFile& esito, int lunghezza);
// MessaggioSorgenteIncompatibile and that line.
QString MessaggioColonnaFuoriSistema(const TColonneDiSistemaFile& esito, int lunghezza);
// Why a column file cannot be the source of a development of columns of
// `lunghezza` numbers: missing (also *Mancante), unreadable or with no whole
// column, or holding a column that is not one of them. Empty when it can.
// The development settings and the development itself ask this.
QString RifiutoFileSorgente(const QString& Nome, int lunghezza, bool* Mancante = nullptr);

inline constexpr const char* MessaggioMemoriaEsaurita = "Memoria Esaurita. Impossibile Completare lo Sviluppo";
