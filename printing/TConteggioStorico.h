// The columns of a system played against every draw the filter accepts, each
// column classified whole (any length of six or more; shorter ones count
// nothing). Columns are made into masks one block at a time and each block is
// run over the draws; the draws are split among threads, their per-draw
// counts merged, then frequencies, delays and amounts follow in archive order.
// The draws go in chunks: a cancel keeps the draws of the chunks finished.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "printing/TVincite.h"

class TArchivio;
class TClasseDiEstrazioni;
class TEstrazione;
class TProgresso;

struct T_FreqRit {
    int64_t Frequenza = 0;  // the columns of the category summed over the draws
    int RitardoAttuale = 0;
    int RitardoMassimo = 0;
    bool Presente = false;
};

struct TRigaStorico {
    int Indice = 0;      // in the archive
    TVincite Conteggi{};  // columns by category in this draw
    std::array<double, 8> Importi{};  // categories 2..7, in euro
};

class TConteggioStorico {
public:
    // The draws: the archive's, those the filter accepts (a null filter takes all).
    TConteggioStorico(const std::vector<TEstrazione>& estrazioni, const TClasseDiEstrazioni* filtro);

    // 0: as many threads as the machine has. The progress advances by one per
    // accepted draw (shared over the threads); false when it was cancelled,
    // with the results of the draws finished before.
    bool Esegui(const T_GestoreListaColonne& colonne, TProgresso* progresso, int thread = 0);

    int ConcorsiUtili() const { return int(Righe.size()); }
    std::vector<TRigaStorico> Righe;     // accepted draws finished, in archive order
    std::array<T_FreqRit, 8> FreqRit{};
    std::array<int64_t, 8> ConcorsiVincenti{};  // accepted draws where the category came out
    std::array<double, 8> Vincite{};     // total amount by category (2..7)
    double VincitaTotale = 0.0;

    // The save by score: the columns that reach one of the categories in some
    // accepted draw (in list order), or the accepted draws where some column
    // reaches one (in archive order, as six-number columns).
    static void ColonneVincenti(const T_GestoreListaColonne& colonne, const std::vector<TEstrazione>& estrazioni,
                                const TClasseDiEstrazioni* filtro, const std::array<bool, 8>& categorie,
                                T_GestoreListaColonne& ris, int thread = 0);
    void EstrazioniVincenti(const std::vector<TEstrazione>& estrazioni, const std::array<bool, 8>& categorie,
                            T_GestoreListaColonne& ris) const;

    // The levels of the count: the plain loop, the hardware popcount, eight
    // columns at a time with the AVX-512 vector popcount.
    enum Livello { CicloSemplice = 0, Popcnt = 1, VettoriAvx512 = 2 };
    // The highest level the count takes where the processor has it (tests
    // and the bench lower it to reach every level).
    inline static Livello LivelloMassimo = VettoriAvx512;
    // The level the count runs at: the processor's highest, held to LivelloMassimo.
    static Livello LivelloInUso();
    // The blocks of columns counted at each level, by Livello (for tests).
    static inline std::atomic<int64_t> BlocchiPerLivello[3]{};

    // The amount of count winners of category c in draw e, in euro (lire up to 2001).
    static double Importo(const TEstrazione& e, int c, int64_t conteggio);

private:
    struct TDraw {
        uint64_t SBasso, SAlto, JBasso, JAlto;
    };
    std::vector<int> indici_;
    std::vector<TDraw> draw_;
    const std::vector<TEstrazione>& estrazioni_;
};

int NumeroThread(int richiesti);
