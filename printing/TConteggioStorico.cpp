/*
 * Plays a list of columns against a series of draws by turning both into pairs of 64-bit masks, so
 * that hits are the set bits of an AND. In Esegui the threads take blocks of columns from one
 * atomic position and fill their own tables; after each chunk of draws the calling thread sums the
 * tables and derives rows, delays and amounts. ColonneVincenti uses the same masks but leaves a
 * column at the first draw that fits, while EstrazioniVincenti reads the rows of an earlier
 * Esegui. Counts are indexed by hits, 0 to 6, with 7 for five plus the jolly.
 */
#include "printing/TConteggioStorico.h"

#include <immintrin.h>

// GCC 12 reports the AVX-512 shift intrinsics' own undefined start value as
// maybe uninitialised where they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <algorithm>
#include <atomic>
#include <QtEndian>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "core/Processore.h"
#include "core/TClasseDiEstrazioni.h"
#include "core/TEstrazione.h"
#include "core/TProgresso.h"
#include "core/T_GestoreListaColonne.h"

namespace {

constexpr int64_t ColonneBlocco = 1024;  // masks of a block stay in the first-level cache

// Separate arrays let eight consecutive Basso or Alto words load straight into one vector
// register. Only the first N entries are valid, and Posizione is needed because skipped columns
// make the index in the block differ from the one in the list.
struct TBloccoMaschere {
    uint64_t Basso[ColonneBlocco];
    uint64_t Alto[ColonneBlocco];
    int64_t Posizione[ColonneBlocco];  // in the list, for the save
    int N = 0;
};

// The block of columns from..from+quante, those of six numbers or more.
void PreparaBlocco(const T_GestoreListaColonne& colonne, int64_t da, int64_t quante, TBloccoMaschere& b) {
    b.N = 0;
    for (int64_t i = da; i < da + quante; ++i) {
        const T_Colonna& c = colonne[i];
        uint64_t w;
        std::memcpy(&w, c.data(), 8);
        w = qFromLittleEndian(w);
        // Numbers up to the first empty place: the lowest zero byte.
        const uint64_t zeri = (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull;
        // A zero in place 7 alone marks bit 63, and 63 / 8 gives a length of 7; with no zero byte
        // all eight places are filled.
        const int n = zeri ? std::countr_zero(zeri) / 8 : 8;
        if (n < 6) continue;
        uint64_t lo = 0, hi = 0;
        for (int p = 0; p < 8; ++p) {
            const unsigned v = c[size_t(p)];
            // Conditions used as 0 or 1 replace branches: a place past the end, or a number of 128
            // and above, shifts a 0 and leaves the masks alone. Number 70 sets bit 6 of Alto. The
            // & 63 keeps the shift below the word's width, beyond which it would be undefined.
            const uint64_t presente = p < n;
            lo |= (presente & (v < 64)) << (v & 63);
            hi |= (presente & (v >= 64) & (v < 128)) << (v & 63);
        }
        b.Basso[b.N] = lo;
        b.Alto[b.N] = hi;
        b.Posizione[b.N] = i;
        ++b.N;
    }
}

// Adds to conta[k] the block's columns by category for draw k, two draws per pass over the block.
// Hits are tallied in seven 9-bit fields packed into one word, field h starting at bit 9 * h, so
// three hits add 1 << 27. With six numbers in a draw h stays at 6 or less and the top field ends
// at bit 62. conta is added to, not cleared.
template <typename D>
[[gnu::always_inline]] inline void ContaGruppo(const TBloccoMaschere& b, const D* d, int nd, std::array<int64_t, 8>* conta) {
    constexpr int Campo = 9, Passo = (1 << Campo) - 1;
    for (int k = 0; k < nd; k += 2) {
        // An odd last draw runs paired with itself and counts once.
        const D& d0 = d[k];
        const D& d1 = d[std::min(k + 1, nd - 1)];
        const uint64_t sb0 = d0.SBasso, sa0 = d0.SAlto, sb1 = d1.SBasso, sa1 = d1.SAlto;
        int64_t c0[8] = {}, c1[8] = {};
        // A 9-bit field holds up to 511, so the fields are emptied into the counters after that
        // many columns; one more could carry into the next field. A full block of 1024 goes in
        // batches of 511, 511 and 2.
        for (int i = 0; i < b.N; i += Passo) {
            const int fine = std::min(b.N, i + Passo);
            uint64_t campi0 = 0, campi1 = 0;
            for (int x = i; x < fine; ++x) {
                const uint64_t lo = b.Basso[x], hi = b.Alto[x];
                const int h0 = std::popcount(lo & sb0) + std::popcount(hi & sa0);
                const int h1 = std::popcount(lo & sb1) + std::popcount(hi & sa1);
                // The jolly matters only at five hits, so its masks are tested on this rare path
                // alone. Both draws are settled here, hence the continue: falling through would
                // count the column twice.
                if ((h0 == 5 || h1 == 5)) [[unlikely]] {
                    const bool j0 = h0 == 5 && ((lo & d0.JBasso) | (hi & d0.JAlto));
                    const bool j1 = h1 == 5 && ((lo & d1.JBasso) | (hi & d1.JAlto));
                    if (j0) ++c0[7]; else campi0 += uint64_t(1) << (Campo * h0);
                    if (j1) ++c1[7]; else campi1 += uint64_t(1) << (Campo * h1);
                    continue;
                }
                campi0 += uint64_t(1) << (Campo * h0);
                campi1 += uint64_t(1) << (Campo * h1);
            }
            for (int x = 0; x < 7; ++x) {
                c0[x] += int64_t(campi0 >> (Campo * x) & Passo);
                c1[x] += int64_t(campi1 >> (Campo * x) & Passo);
            }
        }
        for (int x = 0; x < 8; ++x) conta[k][x] += c0[x];
        if (k + 1 < nd)
            for (int x = 0; x < 8; ++x) conta[k + 1][x] += c1[x];
    }
}

// The hardware popcount where the processor has it.
template <typename D>
__attribute__((target("popcnt"))) void ContaGruppoPopcnt(const TBloccoMaschere& b, const D* d, int nd,
                                                         std::array<int64_t, 8>* conta) {
    ContaGruppo(b, d, nd, conta);
}

// Eight columns at a time with the vector popcount: the category of each lane
// shifts a 1 into its 9-bit field of the lane's word.
template <typename D>
__attribute__((target("avx512f,avx512vpopcntdq,popcnt"))) void ContaGruppoAvx512(const TBloccoMaschere& b,
                                                                               const D* d, int nd,
                                                                               std::array<int64_t, 8>* conta) {
    constexpr int Campo = 9, Passo = (1 << Campo) - 1;
    // Full groups of eight only: a block of 1021 columns gives 1016 here and leaves five to the
    // scalar loop.
    const int n8 = b.N & ~7;
    const __m512i uno = _mm512_set1_epi64(1), cinque = _mm512_set1_epi64(5);
    for (int k = 0; k < nd; ++k) {
        const __m512i sb = _mm512_set1_epi64(int64_t(d[k].SBasso)), sa = _mm512_set1_epi64(int64_t(d[k].SAlto));
        int64_t c[8] = {}, sette = 0;
        // Each lane receives one column in eight, so 8 * 511 = 4088 columns fit before a field can
        // overflow, and a block of 1024 needs a single round.
        for (int i = 0; i < n8; i += 8 * Passo) {
            const int fine = std::min(n8, i + 8 * Passo);
            __m512i campi = _mm512_setzero_si512();
            for (int x = i; x < fine; x += 8) {
                const __m512i lo = _mm512_loadu_si512(b.Basso + x), hi = _mm512_loadu_si512(b.Alto + x);
                const __m512i h = _mm512_add_epi64(_mm512_popcnt_epi64(_mm512_and_si512(lo, sb)),
                                                   _mm512_popcnt_epi64(_mm512_and_si512(hi, sa)));
                // Columns with five hits and the jolly are only noted in sette here; they still
                // enter field 5 with the others and are moved after the loops.
                if (const __mmask8 m5 = _mm512_cmpeq_epi64_mask(h, cinque)) [[unlikely]] {
                    for (int l = 0; l < 8; ++l)
                        if (m5 >> l & 1) sette += ((b.Basso[x + l] & d[k].JBasso) | (b.Alto[x + l] & d[k].JAlto)) != 0;
                }
                // The shift is 9 * h, made as 8 * h + h.
                campi = _mm512_add_epi64(campi, _mm512_sllv_epi64(uno, _mm512_add_epi64(_mm512_slli_epi64(h, 3), h)));
            }
            alignas(64) uint64_t w[8];
            _mm512_store_si512(w, campi);
            for (int l = 0; l < 8; ++l)
                for (int f = 0; f < 7; ++f) c[f] += int64_t(w[l] >> (Campo * f) & Passo);
        }
        // The last columns one by one.
        for (int x = n8; x < b.N; ++x) {
            const int h = std::popcount(b.Basso[x] & d[k].SBasso) + std::popcount(b.Alto[x] & d[k].SAlto);
            ++c[h];
            if (h == 5) sette += ((b.Basso[x] & d[k].JBasso) | (b.Alto[x] & d[k].JAlto)) != 0;
        }
        // Ten columns with five hits, three of them holding the jolly, end as 7 in category 5 and
        // 3 in category 7.
        c[5] -= sette;
        c[7] += sette;
        for (int f = 0; f < 8; ++f) conta[k][f] += c[f];
    }
}

// Sends the block to the variant of the given level, which the processor must support, and tallies
// it. The variants give the same counts. The tally orders no other data, so relaxed additions from
// several threads are enough.
template <typename D>
void Conta(TConteggioStorico::Livello livello, const TBloccoMaschere& b, const D* d, int nd,
           std::array<int64_t, 8>* conta) {
    auto& blocchi = TConteggioStorico::BlocchiPerLivello;
    if (livello == TConteggioStorico::VettoriAvx512) {
        ContaGruppoAvx512(b, d, nd, conta);
        blocchi[TConteggioStorico::VettoriAvx512].fetch_add(1, std::memory_order_relaxed);
    } else if (livello == TConteggioStorico::Popcnt) {
        ContaGruppoPopcnt(b, d, nd, conta);
        blocchi[TConteggioStorico::Popcnt].fetch_add(1, std::memory_order_relaxed);
    } else {
        ContaGruppo(b, d, nd, conta);
        blocchi[TConteggioStorico::CicloSemplice].fetch_add(1, std::memory_order_relaxed);
    }
}

// Runs lavoro(t) on t = 0..n-1, the first on the calling thread, which also
// polls the progress every few milliseconds while the others work.
template <typename L, typename P>
void InParallelo(int n, L&& lavoro, P&& controlla) {
    std::vector<std::thread> altri;
    std::atomic<int> finiti{0};
    for (int t = 1; t < n; ++t)
        altri.emplace_back([&, t] {
            lavoro(t);
            // Raised only after the work is done, so when the polling loop sees n - 1 the joins
            // have next to nothing to wait for.
            ++finiti;
        });
    // Polling starts only when the caller's own share is over, so a long lavoro(0) has to poll by
    // itself, as the one in Esegui does.
    lavoro(0);
    while (finiti.load() < n - 1) {
        controlla();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The threads hold references to lavoro and finiti, so they must end before this frame does.
    for (auto& t : altri) t.join();
}

}  // namespace

TConteggioStorico::Livello TConteggioStorico::LivelloInUso() {
    // The processor is asked once, at the first call, while LivelloMassimo is read at each call,
    // so a changed cap acts from the next one.
    static const Livello qui = processore::Avx512Popcnt() ? VettoriAvx512
                               : processore::Popcnt()       ? Popcnt
                                                            : CicloSemplice;
    return std::min(qui, LivelloMassimo);
}

int NumeroThread(int richiesti) {
    if (richiesti > 0) return richiesti;
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// Keeps the accepted draws as masks in draw_ and their archive positions in indici_, entry i of
// one matching entry i of the other. The vector is held by reference: it must outlive the object
// and keep its order, since Esegui goes back to it for the prizes.
TConteggioStorico::TConteggioStorico(const std::vector<TEstrazione>& estrazioni, const TClasseDiEstrazioni* filtro)
    : estrazioni_(estrazioni) {
    for (size_t r = 0; r < estrazioni.size(); ++r) {
        if (filtro && !filtro->EstrazioneAccettata(estrazioni[r], int(r))) continue;
        const TEstrazione& e = estrazioni[r];
        uint8_t n[6];
        for (int i = 0; i < 6; ++i) n[i] = e.Comb[size_t(i)];
        const TEstrazioneMaschera m(n, e.NumCompl);
        indici_.push_back(int(r));
        draw_.push_back({m.Sestina.Basso, m.Sestina.Alto, m.Jolly.Basso, m.Jolly.Alto});
    }
}

double TConteggioStorico::Importo(const TEstrazione& e, int c, int64_t conteggio) {
    // Categories 0 and 1 carry no amount, so callers can loop over all eight without a test of
    // their own.
    if (c < 2 || c > 7 || conteggio == 0) return 0.0;
    const double quota = e.Quote.VinCat[c].Quota;
    return double(conteggio) * quota / (e.EuroConcorso() ? 1.0 : LirePerEuro);
}

// Clears the earlier results, then alternates a parallel count of one chunk of draws with a
// sequential pass over its rows. An empty list still gives a row of zero counts for each draw, and
// the delays grow.
bool TConteggioStorico::Esegui(const T_GestoreListaColonne& colonne, TProgresso* progresso, int thread) {
    Righe.clear();
    FreqRit = {};
    ConcorsiVincenti = {};
    Vincite = {};
    VincitaTotale = 0.0;

    const int totale = int(draw_.size());
    const int64_t nColonne = colonne.NumeroDiColonne();
    // A chunk of draws at a time; within it the threads take blocks of columns
    // as they get free, each counting into its own per-draw table, and the
    // tables are summed at the end of the chunk.
    const int64_t blocchiColonne = (nColonne + ColonneBlocco - 1) / ColonneBlocco;
    // No more threads than blocks: 1025 columns make two blocks and so at most two threads. The
    // outer max keeps one thread for an empty list.
    const int nThread = int(std::max<int64_t>(1, std::min<int64_t>(NumeroThread(thread), blocchiColonne)));
    constexpr int chunk = 2048;
    std::vector<std::vector<std::array<int64_t, 8>>> contaThread(static_cast<size_t>(nThread));
    for (auto& c : contaThread) c.resize(chunk);
    std::vector<std::array<int64_t, 8>> conta(static_cast<size_t>(chunk));
    std::atomic<bool> annullato{false};
    std::atomic<int64_t> fatto{0};  // column-draw pairs of this chunk, for the progress
    std::vector<std::unique_ptr<TBloccoMaschere>> blocchi;
    for (int t = 0; t < nThread; ++t) blocchi.push_back(std::make_unique<TBloccoMaschere>());
    const Livello livello = LivelloInUso();

    for (int inizio = 0; inizio < totale; inizio += chunk) {
        const int fine = std::min(totale, inizio + chunk);
        const int nd = fine - inizio;
        // Rows past nd are not read, so a shorter last chunk clears only its own.
        for (auto& c : contaThread) std::fill(c.begin(), c.begin() + nd, std::array<int64_t, 8>{});
        fatto = 0;
        std::atomic<int64_t> prossimo{0};
        // Runs only on the calling thread, from its own blocks, from the polling in InParallelo
        // and after the count, so the workers never touch the progress object.
        auto controlla = [&] {
            if (!progresso) return;
            // Pairs divided by columns give whole draws: with 10000 columns and 2048 draws, five
            // full blocks done make 5120 * 2048 / 10000 = 1048 draws.
            const int64_t pesate = nColonne > 0 ? fatto.load() / nColonne : nd;
            progresso->Aggiorna(inizio + int(std::min<int64_t>(pesate, nd)));
            progresso->ElaboraEventi();
            if (progresso->Annullato()) annullato = true;
        };
        InParallelo(
                nThread,
                [&](int t) {
                    TBloccoMaschere& b = *blocchi[size_t(t)];
                    // The cancel is tested before a block is taken, so it acts between blocks.
                    // fetch_add hands each start to one thread only; a start past the end just
                    // closes the loop.
                    for (int64_t da; !annullato && (da = prossimo.fetch_add(ColonneBlocco)) < nColonne;) {
                        const int64_t quante = std::min(ColonneBlocco, nColonne - da);
                        PreparaBlocco(colonne, da, quante, b);
                        Conta(livello, b, draw_.data() + inizio, nd, contaThread[size_t(t)].data());
                        fatto += quante * nd;
                        if (t == 0) controlla();
                    }
                },
                controlla);
        if (progresso && !annullato) controlla();
        for (int i = 0; i < nd; ++i) {
            conta[size_t(i)] = {};
            for (const auto& c : contaThread)
                for (size_t k = 0; k < 8; ++k) conta[size_t(i)][k] += c[size_t(i)][k];
        }
        // A cancelled chunk may lack blocks, so it is dropped whole before it can touch rows,
        // delays or totals.
        if (annullato) break;

        // The delays depend on the sequence, so this pass stays on one thread and follows the
        // archive order.
        for (int i = 0; i < nd; ++i) {
            TRigaStorico riga;
            riga.Indice = indici_[size_t(inizio + i)];
            const TEstrazione& e = estrazioni_[size_t(riga.Indice)];
            for (size_t c = 0; c < 8; ++c) {
                riga.Conteggi[c] = conta[size_t(i)][c];
                T_FreqRit& f = FreqRit[c];
                f.Frequenza += riga.Conteggi[c];
                f.Presente = riga.Conteggi[c] > 0;
                if (f.Presente) {
                    ++ConcorsiVincenti[c];
                    f.RitardoAttuale = 0;
                } else {
                    // Three misses, a hit and two misses leave RitardoAttuale at 2 and
                    // RitardoMassimo at 3.
                    ++f.RitardoAttuale;
                    f.RitardoMassimo = std::max(f.RitardoMassimo, f.RitardoAttuale);
                }
                riga.Importi[c] = Importo(e, int(c), riga.Conteggi[c]);
                Vincite[c] += riga.Importi[c];
                VincitaTotale += riga.Importi[c];
            }
            Righe.push_back(riga);
        }
        if (progresso) progresso->Aggiorna(fine);
    }
    return !annullato;
}

// Marks the qualifying columns in parallel, then copies them on one thread so that ris keeps the
// list order whatever thread found them. Columns shorter than six numbers never enter a block and
// are left out even when category 0 is asked for.
void TConteggioStorico::ColonneVincenti(const T_GestoreListaColonne& colonne,
                                        const std::vector<TEstrazione>& estrazioni,
                                        const TClasseDiEstrazioni* filtro, const std::array<bool, 8>& categorie,
                                        T_GestoreListaColonne& ris, int thread) {
    ris.Clear();
    const TConteggioStorico s(estrazioni, filtro);
    const int64_t n = colonne.NumeroDiColonne();
    // One byte per column, not vector<bool>: threads may write neighbouring bytes at once, while
    // packed bits would share a word and race.
    std::vector<uint8_t> vincente(size_t(n), 0);
    // Each thread takes blocks of columns and stops a column at its first
    // qualifying draw, in archive order.
    const int nThread = std::max(1, NumeroThread(thread));
    std::atomic<int64_t> prossimo{0};
    InParallelo(
            nThread,
            [&](int) {
                TBloccoMaschere b;
                for (int64_t da; (da = prossimo.fetch_add(ColonneBlocco)) < n;) {
                    PreparaBlocco(colonne, da, std::min(ColonneBlocco, n - da), b);
                    for (int i = 0; i < b.N; ++i)
                        for (const TDraw& d : s.draw_) {
                            const int h = std::popcount(b.Basso[i] & d.SBasso) + std::popcount(b.Alto[i] & d.SAlto);
                            const int j = ((b.Basso[i] & d.JBasso) | (b.Alto[i] & d.JAlto)) != 0;
                            // Five hits with the jolly give 5 + 2 = 7; with any other number of
                            // hits the jolly adds nothing, so six stay 6.
                            if (categorie[size_t(h + 2 * (h == 5) * j)]) {
                                vincente[size_t(b.Posizione[i])] = 1;
                                break;
                            }
                        }
                }
            },
            [] {});
    for (int64_t i = 0; i < n; ++i)
        if (vincente[size_t(i)] && !ris.AggiungiColonna(colonne[i])) return;
}

// Works on the rows of the last Esegui, so without one ris stays empty. estrazioni must be the
// archive those rows were counted on, because Indice is a position in it.
void TConteggioStorico::EstrazioniVincenti(const std::vector<TEstrazione>& estrazioni,
                                           const std::array<bool, 8>& categorie, T_GestoreListaColonne& ris) const {
    ris.Clear();
    for (const TRigaStorico& r : Righe) {
        bool si = false;
        for (size_t c = 0; c < 8; ++c) si = si || (categorie[c] && r.Conteggi[c] > 0);
        if (!si) continue;
        // Starts zeroed, so the places after the sixth number read as empty.
        T_Colonna col{};
        for (int i = 0; i < 6; ++i) col[size_t(i)] = estrazioni[size_t(r.Indice)].Comb[size_t(i)];
        if (!ris.AggiungiColonna(col)) return;
    }
}
