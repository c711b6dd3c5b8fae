// The development of the forecast on several workers. The enumeration is cut,
// at the first positions, into ranges of some thousands of columns, handed out
// in order; a worker tests the columns of its range (through the per-number
// tables, read by all, or its own copy of the conditioning) and leaves the
// accepted ones, and the refused ones when the run keeps them, in one of its
// places. The calling thread joins the ranges in order and does there all that
// depends on the order of the columns: the system's list, the reductions that
// decide column by column, the refused list, the file buffer. Into memory with
// nothing deciding column by column it only makes room at the list's tail, and
// the columns are copied there by whichever thread is free. The places are
// bounded, counted in the memory of the column lists, and a worker fills the
// one freed last, so that in the steady state its buffers stay in its cache.
// A column file (and so the archive) goes through a join of its own: the
// calling thread reads it in blocks into places, the workers test them with
// their own conditioning, and the places are joined in file order.
//
// The forecast's parts: the ranges and their places (TTaglio, Taglia,
// TGeneratoreTratti), a range's work (TrattoPerMaschere, TrattoPerCoppie,
// ConservaTratto), a worker's loop and the hand-over of the ranges between
// the workers and the joining thread (TScambio), and the join
// (TSviluppo::UnisciTratti); SviluppaInParallelo sets them up and ends them.
#include <QIODevice>
#include <QScopeGuard>
#include <QSettings>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "conditions/CopiaCondizionamenti.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/CartelleDati.h"
#include "core/MemoriaAnonima.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TProgresso.h"
#include "system/PercorsoPerNumero.h"
#include "system/SviluppoIntegrale.h"
#include "system/TContestoSviluppo.h"
#include "system/TPoolLavoratori.h"
#include "system/TSviluppo.h"

namespace {

int64_t Binomiale(int n, int k) { return (n < 0 || k < 0 || k > n) ? 0 : int64_t(CoefficienteBinomiale(n, k)); }

// As many places per worker as the setting and the bytes allow, never fewer
// than two (one being joined, one being filled).
int64_t PostiPerLavoratore(int64_t bytePosto, int lavoratori) {
    return std::clamp<int64_t>(TSviluppo::MemoriaTratti / std::max<int64_t>(1, bytePosto * lavoratori), 2,
                               std::max(2, TSviluppo::TrattiPerLavoratore));
}

// A range of the enumeration: `prefissi` consecutive values of the first
// `livello` positions, starting from `pos`.
struct TTratto {
    std::array<int, 8> pos{};
    int64_t prefissi = 0;
};

// The ranges in order, each of at least `obiettivo` columns (the last may be
// shorter).
class TGeneratoreTratti {
public:
    TGeneratoreTratti(int n, int k, int livello, int64_t obiettivo)
        : n_(n), k_(k), d_(livello), obiettivo_(obiettivo) {
        for (int i = 0; i < d_; ++i) pos_[size_t(i)] = i;
        for (int p = 0; p < n; ++p) colonne_[size_t(p)] = Binomiale(n - 1 - p, k - d_);
    }
    bool Prossimo(TTratto& t) {
        if (finito_) return false;
        t.pos = pos_;
        t.prefissi = 0;
        int64_t colonne = 0;
        do {
            colonne += colonne_[size_t(pos_[size_t(d_ - 1)])];
            ++t.prefissi;
            int i = d_ - 1;
            while (i >= 0 && pos_[size_t(i)] == n_ - k_ + i) --i;
            if (i < 0) {
                finito_ = true;
                break;
            }
            ++pos_[size_t(i)];
            for (int j = i + 1; j < d_; ++j) pos_[size_t(j)] = pos_[size_t(j - 1)] + 1;
        } while (colonne < obiettivo_);
        return true;
    }

private:
    int n_, k_, d_;
    int64_t obiettivo_;
    std::array<int, 8> pos_{};
    std::array<int64_t, TCombinazione::Capacita + 1> colonne_{};
    bool finito_ = false;
};

// Whether a worker is asked to stop. Relaxed: the flag publishes no data
// (what the workers made is read only after they have returned), and the
// enumeration looks at it once per prefix.
inline bool Fermato(const std::atomic<bool>& stop) { return stop.load(std::memory_order_relaxed); }

// Whether a range's walk ends when the positions from `i` on advance: past
// its `rimasti` prefixes of its first `livello` positions, at the last
// column, or when stopped. Counts the prefix down when one is left.
inline bool FineTratto(int i, int livello, int64_t& rimasti, const std::atomic<bool>& stop) {
    return i < livello && (--rimasti == 0 || i < 0 || Fermato(stop));
}

// The innermost runs of a range: Run(prefisso, da) as SviluppaIntegralePerTratti
// gives them. Stops early when `stop` is set, between two prefixes.
template <class RUN>
void PercorriTratto(const uint8_t* num, int n, int k, int livello, const TTratto& t, const std::atomic<bool>& stop,
                    RUN&& run) {
    int pos[8];
    for (int i = 0; i < livello; ++i) pos[i] = t.pos[size_t(i)];
    for (int j = livello; j < k; ++j) pos[j] = pos[j - 1] + 1;
    const int ultimo = k - 1;
    uint64_t prefisso = 0;
    for (int i = 0; i < ultimo; ++i) prefisso |= uint64_t(num[pos[i]]) << (8 * i);
    int64_t rimasti = t.prefissi;
    for (;;) {
        run(prefisso, pos[ultimo]);
        int i = k - 2;
        while (i >= 0 && pos[i] == n - k + i) --i;
        if (FineTratto(i, livello, rimasti, stop)) return;
        sviluppo_dettaglio::Avanza(num, k, i, pos, prefisso);
    }
}

// What a worker found in one range.
struct TEsitoTratto {
    int64_t accettate = 0, escluse = 0, esaminate = 0;
    unsigned preTest = 0;
};

// Every column of the range stored at A's next place, which advances only when
// the column is kept (no branch on the verdict); with E the refused ones
// likewise in R. Everything the loop reads is a parameter or a local: a
// column stored through the buffers may alias anything else, which would be
// read again per column.
template <bool E>
struct TConserva {
    T_Colonna* A;
    T_Colonna* R;
    int64_t na = 0, nr = 0;
    [[gnu::always_inline]] void operator()(uint64_t u, bool a) {
        std::memcpy(&A[na], &u, 8);
        na += a;
        if constexpr (E) {
            std::memcpy(&R[nr], &u, 8);
            nr += !a;
        }
    }
};

// f(integral_constant E) for whether the refused columns are kept (R given).
template <class F>
decltype(auto) ConEscluse(const T_Colonna* R, F&& f) {
    if (R) return f(std::integral_constant<bool, true>{});
    return f(std::integral_constant<bool, false>{});
}

// A range through the per-number tables with the table of the pairs of
// positions of the last two places (as the calling thread alone walks them):
// the first K-2 places walked with their sums and codes kept per place, then
// the pairs whose first position follows as one plain loop. The range's level
// is at most K-2.
template <int S, int D, bool E>
TEsitoTratto TrattoPerCoppie(const TTestPerNumero& t, const TTuplaPosti* tabella, const uint32_t* inizio,
                             uint32_t fine, const uint8_t* num, int n, int K, int livello, const TTratto& tratto,
                             const std::atomic<bool>& stop, T_Colonna* A, T_Colonna* R) {
    TConserva<E> conserva{A, R};
    int64_t esaminate = 0;
    unsigned preTest = 0;
    int64_t rimasti = tratto.prefissi;
    per_numero::PercorriPrefissiDa(
        t, num, n, K, K - 2, tratto.pos.data(), livello,
        [&](uint64_t base, int primo, const per_numero::TStato& stato) {
            const uint32_t da = inizio[primo];
            TConserva<E> c = conserva;
            preTest |= per_numero::ProvaTuple<S, D>(t, tabella, da, fine, base, stato, K - 2, c);
            conserva = c;
            esaminate += fine - da;
        },
        [&](int i) { return !FineTratto(i, livello, rimasti, stop); });
    return {conserva.na, conserva.nr, esaminate, preTest};
}

// A range through the per-number tables with the last place by masks: the
// first K-2 places walked as for the pairs, the place K-2 and the last one by
// UltimiDuePosti. Only the accepted columns are kept.
template <int S, int D>
TEsitoTratto TrattoPerMaschere(const TTestPerNumero& t, const per_numero::TUltimoPosto& u, const uint8_t* num,
                               int livello, const TTratto& tratto, const std::atomic<bool>& stop, T_Colonna* A) {
    uint64_t* const out = reinterpret_cast<uint64_t*>(A);
    int64_t na = 0, esaminate = 0;
    int64_t rimasti = tratto.prefissi;
    const unsigned preTest = per_numero::CamminoMaschere<S, D>(
        t, u, num, tratto.pos.data(), livello, out, na, esaminate, [](uint64_t, int) {}, [](int) { return true; },
        [&](int i) { return !FineTratto(i, livello, rimasti, stop); });
    return {na, 0, esaminate, preTest};
}

// A range through a column test (fixed numbers put in and sorted by it).
template <bool E, class TEST>
TEsitoTratto ConservaTratto(const uint8_t* num, int n, int K, int livello, const TTratto& tratto,
                            const std::atomic<bool>& stop, T_Colonna* A, T_Colonna* R, TEST&& test) {
    TConserva<E> conserva{A, R};
    const int spost = 8 * (K - 1);
    int64_t esaminate = 0;
    PercorriTratto(num, n, K, livello, tratto, stop, [&](uint64_t prefisso, int da) {
        for (int q = da; q < n; ++q) {
            T_Colonna c;
            const uint64_t u = prefisso | (uint64_t(num[q]) << spost);
            std::memcpy(c.data(), &u, 8);
            const bool a = test(c);
            uint64_t v;
            std::memcpy(&v, c.data(), 8);
            conserva(v, a);
        }
        esaminate += n - da;
    });
    return {conserva.na, conserva.nr, esaminate, 0};
}

// The bytes of a run's places at most (never fewer than two places a
// worker): as many as the kept memory holds (TMemoriaAnonima::MassimoPronte),
// so that a run soon after another faults none of them in.
constexpr int64_t MemoriaPosti = int64_t(64) << 20;

}  // namespace

namespace sviluppo_parallelo {

// One range's place: its buffers and what its worker found.
struct alignas(64) TPostoTratto {
    T_Colonna* accettate = nullptr;  // in the buffers of all the places
    T_Colonna* escluse = nullptr;
    TTratto tratto;
    int64_t numeroAccettate = 0, numeroEscluse = 0, esaminate = 0;
    bool preTest = false;
    int proprietario = 0;
    // Where the joining thread put the accepted columns in the list, for a
    // thread to copy them there (reserved for the longest range).
    std::vector<std::pair<T_Colonna*, int64_t>> destinazioni;
};

// A finished range announced to the joining thread: its place, then its
// index, in the entry of index modulo the number of entries.
struct alignas(64) TVoce {
    TPostoTratto* posto = nullptr;
    std::atomic<int64_t> indice{-1};
};

// Waiting for what other threads make true: spinning for a short while (on
// plain loads: a pause instruction may hand a virtual machine's core away),
// then sleeping. Who makes it true calls Sveglia, which takes the lock only
// when someone sleeps.
class alignas(64) TAttesa {
public:
    // True when pronto() holds, false when `limite` passed first.
    template <class PRONTO>
    bool Attendi(PRONTO&& pronto_, std::chrono::milliseconds limite) {
        const auto pronto = [&] {
            ++sguardi_;
            return pronto_();
        };
        if (pronto()) return true;
        const auto ora = std::chrono::steady_clock::now();
        const auto fineGiri = ora + giri_;
        // Past the first stretch the core is offered to others between looks:
        // on a busy machine the thread awaited may be waiting for one.
        const auto cedi = ora + std::chrono::microseconds(25);
        for (auto t = ora; t < fineGiri; t = std::chrono::steady_clock::now()) {
            for (int i = 0; i < 64; ++i)
                if (pronto()) return true;
            if (cede_ && t > cedi) std::this_thread::yield();
        }
        std::unique_lock<std::mutex> l(m_);
        // Read-modify-writes on the one counter on both sides: a waker either
        // sees this sleeper or its store is seen by pronto() below.
        dormienti_.fetch_add(1);
        const bool ok = cv_.wait_for(l, limite, pronto);
        dormienti_.fetch_sub(1);
        return ok;
    }
    // The joining thread, whom all wait for, does not give its core away.
    void Giri(std::chrono::microseconds g, bool cede) {
        giri_ = g;
        cede_ = cede;
    }
    // The looks at the condition so far, by the one thread that waits here.
    int64_t Sguardi() const { return sguardi_; }
    // After the store that makes the waited condition true.
    void Sveglia() {
        if (dormienti_.fetch_add(0) == 0) return;
        { const std::lock_guard<std::mutex> l(m_); }
        cv_.notify_all();
    }

private:
    // How long to look before sleeping: a sleeping thread on a busy machine
    // may wait long for a core once woken.
    std::chrono::microseconds giri_{200};
    bool cede_ = true;
    int64_t sguardi_ = 0;
    std::atomic<int> dormienti_{0};
    std::mutex m_;
    std::condition_variable cv_;
};

// The free places of one worker, the one freed last on top: in the steady
// state a worker fills the same two or three places over and over, still in
// its cache, and the others are there for when a range before is held up.
// The joining thread and the copiers push, the owner pops.
struct alignas(64) TLiberi {
    std::mutex m;
    std::vector<TPostoTratto*> pila;  // reserved for all the worker's places
    std::atomic<int> quanti{0};       // the size of `pila`, for looking without the lock
    TAttesa attesa;
    void Metti(TPostoTratto* p) {
        {
            const std::lock_guard<std::mutex> l(m);
            pila.push_back(p);
            quanti.store(int(pila.size()));
        }
        attesa.Sveglia();
    }
    TPostoTratto* Prendi() {
        const std::lock_guard<std::mutex> l(m);
        TPostoTratto* p = pila.back();
        pila.pop_back();
        quanti.store(int(pila.size()));
        return p;
    }
};

// The joined places whose accepted columns wait to be copied into the list:
// the joining thread puts, any thread takes; every place is in it at most once.
struct TCodaCopie {
    std::mutex m;
    std::vector<TPostoTratto*> anello;
    size_t testa = 0, quanti = 0;
    alignas(64) std::atomic<int> inCoda{0};  // `quanti`, for looking without the lock
    void Metti(TPostoTratto* p) {
        const std::lock_guard<std::mutex> l(m);
        anello[(testa + quanti++) % anello.size()] = p;
        inCoda.store(int(quanti));
    }
    TPostoTratto* Prendi() {
        if (inCoda.load() == 0) return nullptr;
        const std::lock_guard<std::mutex> l(m);
        if (quanti == 0) return nullptr;
        TPostoTratto* p = anello[testa];
        testa = (testa + 1) % anello.size();
        inCoda.store(int(--quanti));
        return p;
    }
};

// A flag or counter alone in its cache line.
template <class T>
struct alignas(64) TIsolato {
    std::atomic<T> v;
    explicit TIsolato(T x) : v(x) {}
};

// The ranges: how a run cuts the forecast, and the places that hold them.
struct TTaglio {
    int64_t obiettivo = 0;  // the fewest columns of a range (the last may have fewer)
    int livello = 2;        // the first positions a range's prefixes run over
    int64_t capacita = 0;   // the columns a place holds: the longest range, and the masks' stores past it
    int64_t perPosto = 0;   // the columns of a place's buffers (with the refused beside the accepted)
    int perLavoratore = 0;  // places per worker
    int numeroPosti = 0;
    int64_t byte = 0;       // of all the places' buffers
};

// The ranges of n numbers in columns of K on `lavoratori` workers, and their
// places: the longest ranges (`lungo` columns) when their places fit in the
// memory of the column lists, else the plain ones (`base`). True when they
// fit: their bytes are then reserved (T_GestoreListaColonne::RiservaMemoria),
// for the caller to release. Through the per-number tables (`perNumero`)
// the ranges are cut above the last two places, which the pairs' table walks.
bool Taglia(int n, int K, int lavoratori, int64_t lungo, int64_t base, bool perNumero, bool esterna, TTaglio& t) {
    const int massimoLivello = perNumero ? K - 2 : K - 1;
    for (const int64_t o : {lungo, base}) {
        t.obiettivo = o;
        t.livello = 2;
        while (t.livello < massimoLivello && Binomiale(n - t.livello, K - t.livello) > o) ++t.livello;
        // Room past the columns for the stores of the last place by masks.
        t.capacita = o + Binomiale(n - t.livello, K - t.livello) + 1 + per_numero::ColonneOltreMaschere;
        t.perPosto = t.capacita * (esterna ? 2 : 1);
        const int64_t bytePosto = t.perPosto * int64_t(sizeof(T_Colonna));
        // Within MemoriaPosti (never fewer than two places a worker).
        t.perLavoratore = int(std::min<int64_t>(
            PostiPerLavoratore(bytePosto, lavoratori),
            std::max<int64_t>(2, MemoriaPosti / std::max<int64_t>(1, bytePosto * lavoratori))));
        t.numeroPosti = lavoratori * t.perLavoratore;
        t.byte = int64_t(t.numeroPosti) * bytePosto;
        if (T_GestoreListaColonne::RiservaMemoria(t.byte)) return true;
    }
    return false;
}

// The hand-over of the ranges between the workers and the joining thread.
// The ranges are numbered from 0 in the order of the enumeration.
// - Taking: a worker takes the next range (under a lock) only when it holds
//   a free place of its own to fill; past the last one `totale_` holds their
//   count.
// - Announcing: a worker puts a finished range r in entry r % numeroPosti,
//   its place first, then its index. The entry is free by then: each range
//   not yet joined holds one of the numeroPosti places, so every range up to
//   r - numeroPosti is joined (`uniti_` tells it all the same).
// - Joining: the joining thread alone takes the ranges in order, range u once
//   entry u holds index u. It then counts it in `uniti_` and hands the place
//   back to its owner, or, when the place's columns are to be copied into the
//   list, to the copy queue, where whichever thread is free takes it, copies
//   and hands it back.
// - Sleeping: the joining thread sleeps, never spinning, until a batch of
//   ranges (`lotto_`) is announced past the next one to join, a worker is
//   short of free places, the last range is out, or a worker failed: the
//   workers wake it only then, so that it neither takes a core from them nor
//   wakes for every range. A worker sleeps while it has no free place and no
//   copy waits.
// - Stopping: Ferma, or a worker that fails, stops and wakes everybody.
// The default (sequentially consistent) order on every atomic but the stop
// flag's looks from the enumeration (Fermato).
class TScambio {
public:
    // Worker w owns places w * perLavoratore .. (w + 1) * perLavoratore - 1.
    TScambio(TPostoTratto* posti, int lavoratori, int perLavoratore, TGeneratoreTratti& generatore)
        : lavoratori_(lavoratori),
          numeroPosti_(lavoratori * perLavoratore),
          lotto_(std::clamp<int64_t>(numeroPosti_ / 4, 1, int64_t(4) * lavoratori)),
          generatore_(generatore),
          voci_(new (std::nothrow) TVoce[size_t(numeroPosti_)]),
          liberi_(new (std::nothrow) TLiberi[size_t(lavoratori)]) {
        if (!voci_ || !liberi_) return;
        attesaUnione_.Giri(std::chrono::microseconds(0), false);
        coda_.anello.resize(size_t(numeroPosti_));
        for (int w = 0; w < lavoratori; ++w) {
            TLiberi& l = liberi_[size_t(w)];
            l.pila.reserve(size_t(perLavoratore));
            // The first place on top.
            for (int i = perLavoratore - 1; i >= 0; --i) {
                TPostoTratto* p = &posti[size_t(w * perLavoratore + i)];
                p->proprietario = w;
                l.pila.push_back(p);
            }
            l.quanti = perLavoratore;
        }
    }
    bool Valido() const { return voci_ && liberi_; }
    const std::atomic<bool>& Stop() const { return stop_.v; }
    bool Errore() const { return errore_.v.load(); }

    // A worker's loop, for worker `indice`: the copies waiting, then a range
    // into a free place, tested by esegui(place, indice) and announced; until
    // stopped. A failure of esegui (it throws) stops everybody.
    template <class ESEGUI>
    void Lavora(int indice, ESEGUI&& esegui) {
        TLiberi& miei = liberi_[size_t(indice)];
        for (;;) {
            // Copies first: they free places.
            while (TPostoTratto* c = coda_.Prendi()) CopiaInLista(*c);
            if (!AttendiPosto(miei)) return;
            if (totale_.v.load() >= 0 || miei.quanti.load() == 0) continue;
            TPostoTratto& p = *miei.Prendi();
            const int64_t r = Prendi(p.tratto);
            if (r < 0) {
                // No range left: the place back, and the joining thread told.
                miei.Metti(&p);
                attesaUnione_.Sveglia();
                continue;
            }
            try {
                esegui(p, indice);
            } catch (...) {
                Fallito();
                return;
            }
            if (!Annuncia(r, p, miei.attesa)) return;
        }
    }

    // For the joining thread: the place of range `unito` once it is to be
    // joined; eventi() at every interval waited (false stops). Null when the
    // ranges are over, or stopped, or a worker failed.
    TPostoTratto* Prossimo(int64_t unito, const std::function<bool()>& eventi, std::chrono::milliseconds attesa) {
        TVoce& v = voci_[size_t(unito % numeroPosti_)];
        const auto pronto = [&] {
            if (v.indice.load() == unito || errore_.v.load()) return true;
            const int64_t t = totale_.v.load();
            return t >= 0 && unito >= t;
        };
        // Ranges ready in order are joined one after the other; once none is,
        // the next is awaited until a batch is ready behind it.
        const auto lottoPronto = [&] {
            return pronto() && (errore_.v.load() || annunciati_.v.load() >= unito + lotto_ ||
                                totale_.v.load() >= 0 || affamati_.v.load() > 0);
        };
        bool avanti = true;
        if (!pronto()) {
            soglia_.v.store(unito + lotto_);
            while (avanti && !lottoPronto())
                if (!attesaUnione_.Attendi(lottoPronto, attesa)) avanti = eventi();
        }
        if (!avanti || errore_.v.load() || v.indice.load() != unito) return nullptr;
        return v.posto;
    }
    // For the joining thread: range `unito` joined from p, whose columns
    // wait to be copied when p.destinazioni says where.
    void Unito(int64_t unito, TPostoTratto& p) {
        uniti_.v.store(unito + 1);
        if (p.destinazioni.empty()) {
            liberi_[size_t(p.proprietario)].Metti(&p);
        } else {
            coda_.Metti(&p);
            SvegliaTutti();
        }
    }
    // For the joining thread past the last range: sleeps until the last copy
    // is taken (or a worker failed); those under way end before the workers
    // return.
    void AttendiCopie(std::chrono::milliseconds attesa) {
        const auto copiate = [&] { return coda_.inCoda.load() == 0 || errore_.v.load(); };
        while (!attesaUnione_.Attendi(copiate, attesa)) {
        }
    }
    void Ferma() {
        stop_.v.store(true);
        SvegliaTutti();
    }
    // For the joining thread: its looks, waiting, at whether ranges were ready.
    int64_t SguardiUnione() const { return attesaUnione_.Sguardi(); }

private:
    // How long a worker sleeps before looking again on its own.
    static constexpr std::chrono::milliseconds Sonno{10};

    // The next range into t: its index, or -1 past the last.
    int64_t Prendi(TTratto& t) {
        const std::lock_guard<std::mutex> l(mGeneratore_);
        if (totale_.v.load() >= 0) return -1;
        if (generatore_.Prossimo(t)) return presi_++;
        totale_.v.store(presi_);
        return -1;
    }
    // Waits until the worker has a free place (ranges being left) or a copy
    // waits; false when stopped.
    bool AttendiPosto(TLiberi& miei) {
        // Past the last range, only the copies are left to help with.
        const bool finiti = totale_.v.load() >= 0;
        const auto libero = [&] {
            return Fermato(stop_.v) || (!finiti && miei.quanti.load() > 0) || coda_.inCoda.load() > 0;
        };
        if (!libero()) {
            // Short of places: the joining thread joins what is ready.
            affamati_.v.fetch_add(1);
            attesaUnione_.Sveglia();
            while (!miei.attesa.Attendi(libero, Sonno)) {
            }
            affamati_.v.fetch_sub(1);
        }
        return !stop_.v.load();
    }
    // Range r, tested in p, to the joining thread; false when stopped first.
    bool Annuncia(int64_t r, TPostoTratto& p, TAttesa& attesa) {
        // Free by now (see above); looked at all the same, so that the order
        // is plain: a wait here, were it ever needed, ends at the next join
        // of this worker's place or at the interval.
        const auto voceLibera = [&] { return Fermato(stop_.v) || uniti_.v.load() > r - numeroPosti_; };
        while (!attesa.Attendi(voceLibera, Sonno)) {
        }
        if (stop_.v.load()) return false;
        TVoce& v = voci_[size_t(r % numeroPosti_)];
        v.posto = &p;
        v.indice.store(r);
        const int64_t a = annunciati_.v.fetch_add(1) + 1;
        if (a >= soglia_.v.load() || totale_.v.load() >= 0 || affamati_.v.load() > 0) attesaUnione_.Sveglia();
        return true;
    }
    // A joined place's columns copied where the joining thread put room for
    // them, and the place back to its owner.
    void CopiaInLista(TPostoTratto& p) {
        const T_Colonna* c = p.accettate;
        for (const auto& [d, k] : p.destinazioni) {
            std::memcpy(d, c, size_t(k) * sizeof(T_Colonna));
            c += k;
        }
        p.destinazioni.clear();
        liberi_[size_t(p.proprietario)].Metti(&p);
        // Past the last range the joining thread waits for the copies' end.
        if (totale_.v.load() >= 0 && coda_.inCoda.load() == 0) attesaUnione_.Sveglia();
    }
    void Fallito() {
        errore_.v.store(true);
        stop_.v.store(true);
        attesaUnione_.Sveglia();
        SvegliaTutti();
    }
    void SvegliaTutti() {
        for (int w = 0; w < lavoratori_; ++w) liberi_[size_t(w)].attesa.Sveglia();
    }

    const int lavoratori_, numeroPosti_;
    const int64_t lotto_;
    std::mutex mGeneratore_;
    TGeneratoreTratti& generatore_;  // under mGeneratore_
    int64_t presi_ = 0;              // under mGeneratore_
    TIsolato<int64_t> totale_{-1};   // the ranges' count once the last is taken
    TIsolato<int64_t> uniti_{0};     // ranges joined (stored by the joining thread only)
    TIsolato<int64_t> annunciati_{0}, soglia_{0};  // announced; and the count the joining thread waits for
    TIsolato<int> affamati_{0};      // workers short of free places
    TIsolato<bool> stop_{false}, errore_{false};
    TAttesa attesaUnione_;           // the joining thread's; worker w's is liberi_[w].attesa
    std::unique_ptr<TVoce[]> voci_;
    std::unique_ptr<TLiberi[]> liberi_;
    TCodaCopie coda_;
};

}  // namespace sviluppo_parallelo


// One unit's place: its buffers and what its worker found.
struct TSviluppo::TPosto {
    std::unique_ptr<T_Colonna[]> accettate, escluse;
    TTratto tratto;                         // a range of the forecast
    std::unique_ptr<T_Colonna[]> colonne;   // or the columns read from the source file
    int64_t numeroColonne = 0;
    int64_t numeroAccettate = 0, numeroEscluse = 0, esaminate = 0;
    bool preTest = false;
    bool pronto = false;
};

int TSviluppo::LavoratoriImpostati() {
    const QSettings ini(CartellaDatiApplicazione() + QStringLiteral("/Brivasto.ini"), QSettings::IniFormat);
    const int predefiniti = int(std::max(1u, std::thread::hardware_concurrency()));
    bool ok = false;
    const int n = ini.value(QStringLiteral("Sviluppo/Lavoratori")).toInt(&ok);
    return ok && n >= 1 ? std::min(n, 256) : predefiniti;
}

void TSviluppo::UnisciAccettate(const T_Colonna* c, int64_t quante) {
    if (inMemoria_) {
        if (riduzione_ == Riduzione::Nessuna) {
            ColonneAccettate += quante;
            if (!colonne_.AggiungiColonne(c, quante)) Fallisci(true);
            return;
        }
        for (int64_t i = 0; i < quante && !fallito_; ++i)
            if (!AccettaInMemoria(c[i])) Fallisci(true);
        return;
    }
    ColonneAccettate += quante;
    colonneScritte_ += quante;
    while (quante > 0 && !fallito_) {
        if (PosizioneBuffer == 0 && quante >= ColonneBuffer) {
            // Whole blocks go to the file from where they are.
            ScriviColonne(c, ColonneBuffer);
            c += ColonneBuffer;
            quante -= ColonneBuffer;
            continue;
        }
        const int m = int(std::min<int64_t>(quante, ColonneBuffer - PosizioneBuffer));
        std::memcpy(&BufferColonne[size_t(PosizioneBuffer)], c, size_t(m) * sizeof(T_Colonna));
        PosizioneBuffer += m;
        c += m;
        quante -= m;
        if (PosizioneBuffer == ColonneBuffer) ScriviBuffer();
    }
}

std::vector<TSviluppo::TPosto> TSviluppo::Posti(int lavoratori, int64_t capacita, bool ingresso, int64_t massimo,
                                                int64_t& riservati) {
    const bool esterna = dati_.Opzioni.UsaRiduzioneEsterna;
    const int64_t bytePosto = capacita * int64_t(sizeof(T_Colonna)) * (1 + esterna + ingresso);
    const int64_t perLavoratore = PostiPerLavoratore(bytePosto, lavoratori);
    const int numeroPosti = int(std::clamp<int64_t>(massimo, 1, lavoratori * perLavoratore));
    const int64_t byte = int64_t(numeroPosti) * bytePosto;
    if (!T_GestoreListaColonne::RiservaMemoria(byte)) return {};
    riservati = byte;
    std::vector<TPosto> posti(static_cast<size_t>(numeroPosti));
    for (TPosto& p : posti) {
        p.accettate.reset(new (std::nothrow) T_Colonna[size_t(capacita)]);
        if (esterna) p.escluse.reset(new (std::nothrow) T_Colonna[size_t(capacita)]);
        if (ingresso) p.colonne.reset(new (std::nothrow) T_Colonna[size_t(capacita)]);
        if (!p.accettate || (esterna && !p.escluse) || (ingresso && !p.colonne)) return {};
    }
    return posti;
}

int TSviluppo::UnisciInOrdine(std::vector<TPosto>& posti, int lavoratori, const std::function<bool(TPosto&)>& riempi,
                              const std::function<void(TPosto&, int, const std::atomic<bool>&)>& esegui,
                              const std::function<bool()>& eventi, const std::function<bool(const TPosto&)>& unito,
                              std::exception_ptr& errore) {
    const int numeroPosti = int(posti.size());
    std::mutex m;
    std::condition_variable nuovi, finiti;
    std::atomic<bool> stop{false};
    bool fallito = false;
    int64_t prodotti = 0, presi = 0;
    const auto lavoro = [&](int indice) {
        std::unique_lock<std::mutex> l(m);
        for (;;) {
            nuovi.wait(l, [&] { return stop.load() || presi < prodotti; });
            if (stop.load()) return;
            TPosto& p = posti[size_t(presi++ % numeroPosti)];
            l.unlock();
            std::exception_ptr eccezione;
            try {
                esegui(p, indice, stop);
            } catch (...) {
                eccezione = std::current_exception();
            }
            l.lock();
            if (eccezione) {
                if (!fallito) errore = eccezione;
                fallito = true;
                stop = true;
                nuovi.notify_all();
            }
            p.pronto = true;
            finiti.notify_one();
        }
    };

    LavoratoriUsati = lavoratori;
    TPoolLavoratori& pool = TPoolLavoratori::Istanza();
    pool.Avvia(lavoratori, lavoro);
    const auto ferma = [&] {
        {
            std::lock_guard<std::mutex> l(m);
            stop = true;
        }
        nuovi.notify_all();
        pool.Attendi();
    };
    const auto guardiaFine = qScopeGuard(ferma);
    // The next unit is filled here into its place, which no worker holds
    // (its previous unit was joined), and then handed out.
    bool esaurita = false;
    const auto pubblica = [&] {
        if (esaurita || !riempi(posti[size_t(prodotti % numeroPosti)])) {
            esaurita = true;
            return;
        }
        {
            std::lock_guard<std::mutex> l(m);
            ++prodotti;
        }
        nuovi.notify_one();
    };
    // Events and "Annulla" at most every interval, from this thread only.
    const auto attesa = std::chrono::milliseconds(std::max(1, IntervalloProgressoMs));
    bool interrotto = false;
    for (int64_t uniti = 0; !interrotto; ++uniti) {
        // The free places filled: while the oldest unit is not ready, or
        // until every worker has one ahead; never for longer than an interval.
        const auto limite = std::chrono::steady_clock::now() + attesa;
        while (!esaurita && prodotti < uniti + numeroPosti) {
            if (prodotti > uniti + lavoratori) {
                std::lock_guard<std::mutex> l(m);
                if (posti[size_t(uniti % numeroPosti)].pronto || std::chrono::steady_clock::now() > limite) break;
            }
            pubblica();
        }
        if (uniti >= prodotti) break;
        TPosto& p = posti[size_t(uniti % numeroPosti)];
        {
            std::unique_lock<std::mutex> l(m);
            while (!p.pronto && !fallito) {
                if (finiti.wait_for(l, attesa, [&] { return p.pronto || fallito; })) break;
                l.unlock();
                const bool avanti = eventi();
                l.lock();
                if (!avanti) {
                    interrotto = true;
                    break;
                }
            }
            if (fallito) interrotto = true;
        }
        if (interrotto) break;
        Richiami += p.esaminate;
        ColonneElaborate += int64_t(PesoColonna) * p.esaminate;
        UnisciAccettate(p.accettate.get(), p.numeroAccettate);
        if (!fallito_ && p.numeroEscluse && !ColonneEscluse.AggiungiColonne(p.escluse.get(), p.numeroEscluse))
            Fallisci(true);
        if (fallito_ || !unito(p)) {
            interrotto = true;
            break;
        }
        {
            std::lock_guard<std::mutex> l(m);
            p.pronto = false;
        }
        if (Scaduto()) {
            if (veloce_) ProgressoRiduzione();
            else ProgressoSviluppo();
            if (!eventi()) interrotto = true;
        }
    }
    ferma();
    if (fallito) return -1;
    return interrotto || fallito_ ? 0 : 1;
}

int TSviluppo::SviluppaInParallelo(std::span<const uint8_t> numeri, int K, bool perNumero, bool& annullato,
                                   TProgresso* progresso) {
    using namespace sviluppo_parallelo;
    const int lavoratori = std::min(dati_.Lavoratori, 256);
    const int n = int(numeri.size());
    if (lavoratori <= 1 || K < 4 || K > 8 || n < K || Binomiale(n, K) < MinimoParallelo) return -1;
    const bool conTest = dati_.Opzioni.UsaCondizionamenti && dati_.Gestore;
    std::vector<std::unique_ptr<TCopiaCondizionamenti>> copie;
    if (conTest && !perNumero) {
        for (int i = 0; i < lavoratori; ++i) {
            copie.push_back(CopiaCondizionamenti(*dati_.Gestore));
            if (!copie.back()) return -1;
        }
    }
    const int64_t base =
        int64_t(std::max(1, ColonnePerTratto)) * (perNumero || !conTest ? 1 : std::max(1, FattoreTrattoGestore));
    // Where a column costs a nanosecond or so, a range of a large forecast
    // grows (up to TrattoMassimo times) while every worker still takes
    // TrattiPerLavoratoreMinimo of them: fewer joins and wake-ups of the
    // joining thread. Ranges of the plain length when the memory is short.
    const int64_t cresciuto =
        perNumero || !conTest
            ? std::clamp<int64_t>(Binomiale(n, K) / (int64_t(lavoratori) * std::max(1, TrattiPerLavoratoreMinimo)),
                                  base, base * std::max(1, TrattoMassimo))
            : base;
    const bool esterna = dati_.Opzioni.UsaRiduzioneEsterna;
    TTaglio taglio;
    if (!Taglia(n, K, lavoratori, cresciuto, base, perNumero, esterna, taglio)) return -1;
    const auto rilascia = qScopeGuard([&taglio] { T_GestoreListaColonne::RilasciaMemoria(taglio.byte); });
    std::unique_ptr<TPostoTratto[]> posti(new (std::nothrow) TPostoTratto[size_t(taglio.numeroPosti)]);
    // The places' buffers in one allocation, in huge pages (a first run
    // faults them in a few times), or kept from a run before.
    const TMemoriaAnonima memoriaPosti =
        TMemoriaAnonima::Pronta(size_t(taglio.numeroPosti * taglio.perPosto) * sizeof(T_Colonna), true);
    auto* const colonnePosti = static_cast<T_Colonna*>(memoriaPosti.Dati());
    if (!posti || !colonnePosti) return -1;
    for (int i = 0; i < taglio.numeroPosti; ++i) {
        TPostoTratto& p = posti[size_t(i)];
        // Depth by depth: the places each worker fills first lie together at the start.
        const int profondita = i % taglio.perLavoratore, lavoratore = i / taglio.perLavoratore;
        p.accettate = colonnePosti + int64_t(profondita * lavoratori + lavoratore) * taglio.perPosto;
        if (esterna) p.escluse = p.accettate + taglio.capacita;
        p.destinazioni.reserve(size_t(taglio.capacita / T_GestoreListaColonne::ColonneMemoria + 2));
    }
    TGeneratoreTratti generatore(n, K, taglio.livello, taglio.obiettivo);
    TScambio scambio(posti.get(), lavoratori, taglio.perLavoratore, generatore);
    if (!scambio.Valido()) return -1;

    const uint8_t* num = numeri.data();
    const int livello = taglio.livello;
    const TTestPerNumero* tabelle = perNumero ? testPerNumero_.get() : nullptr;
    // The last place by masks when only the accepted columns are kept.
    const per_numero::TUltimoPosto* maschere = tabelle && !esterna ? PreparaUltimoPosto(num, n, K) : nullptr;
    if (tabelle) {
        if (!maschere) PreparaCoppie(num, n, K, 2);
        ++EnumerazioniPerNumero;
    }
    // A range's work, on a worker: the columns of p's range tested and kept
    // in p. Every column is stored and the place advanced only when it is
    // kept: no branch on the verdict.
    const std::atomic<bool>& stop = scambio.Stop();
    const auto esegui = [&](TPostoTratto& p, int indice) {
        TEsitoTratto e;
        if (maschere && !p.escluse) {
            e = per_numero::PerConfigurazione(*tabelle, [&](auto S, auto D) {
                return TrattoPerMaschere<decltype(S)::value, decltype(D)::value>(*tabelle, *maschere, num, livello,
                                                                                 p.tratto, stop, p.accettate);
            });
        } else if (tabelle) {
            e = per_numero::PerConfigurazione(*tabelle, [&](auto S, auto D) {
                return ConEscluse(p.escluse, [&](auto E) {
                    return TrattoPerCoppie<decltype(S)::value, decltype(D)::value, decltype(E)::value>(
                        *tabelle, coppie_.data(), inizioCoppie_.data(), uint32_t(coppie_.size()), num, n, K, livello,
                        p.tratto, stop, p.accettate, p.escluse);
                });
            });
        } else {
            T_GestoreCondizionamenti* g = copie.empty() ? nullptr : &copie[size_t(indice)]->Gestore;
            e = ConEscluse(p.escluse, [&](auto E) {
                return ConservaTratto<decltype(E)::value>(num, n, K, livello, p.tratto, stop, p.accettate,
                                                          p.escluse, [&](T_Colonna& c) {
                                                              PreparaColonna(c);
                                                              return !g || g->ColonnaAccettata(c);
                                                          });
            });
        }
        p.numeroAccettate = e.accettate;
        p.numeroEscluse = e.escluse;
        p.esaminate = e.esaminate;
        p.preTest = (e.preTest & TTestPerNumero::BitPreTest) != 0;
    };

    annullato = false;
    LavoratoriUsati = lavoratori;
    TPoolLavoratori& pool = TPoolLavoratori::Istanza();
    pool.Avvia(lavoratori, [&](int indice) { scambio.Lavora(indice, esegui); });
    const auto ferma = [&] {
        scambio.Ferma();
        pool.Attendi();
    };
    const auto guardiaFine = qScopeGuard(ferma);
    bool preTest = false, accettata = false;
    UnisciTratti(scambio, inMemoria_ && riduzione_ == Riduzione::Nessuna, annullato, progresso, preTest, accettata);
    ferma();
    if (scambio.Errore()) {
        MostraMessaggio(QString::fromUtf8(TestoMemoriaSviluppo), mtErrore, mbOK);
        return 0;
    }
    if (annullato || fallito_) return 0;
    // The manager left as the column test of the last column leaves it.
    T_Colonna ultima{};
    for (int i = 0; i < K; ++i) ultima[size_t(i)] = num[n - K + i];
    if (tabelle) {
        dati_.Gestore->ConcludiTestPerNumero(ultima, preTest, accettata);
    } else if (conTest) {
        PreparaColonna(ultima);
        dati_.Gestore->ColonnaAccettata(ultima);
    }
    return 1;
}

void TSviluppo::UnisciTratti(sviluppo_parallelo::TScambio& scambio, bool copiaAParte, bool& annullato,
                             TProgresso* progresso, bool& preTest, bool& accettata) {
    // Events and "Annulla" at most every interval, from this thread only.
    // Made once: the exchange takes it on every range.
    const std::function<bool()> eventi = [&]() -> bool {
        if (!progresso) return !fallito_;
        progresso->ElaboraEventi();
        if (progresso->Annullato()) annullato = true;
        return !annullato;
    };
    const auto attesa = std::chrono::milliseconds(std::max(1, IntervalloProgressoMs));
    const auto conta = qScopeGuard([&] { SguardiUnione = scambio.SguardiUnione(); });
    TrattiUniti = 0;
    for (int64_t unito = 0;; ++unito) {
        sviluppo_parallelo::TPostoTratto* posto = scambio.Prossimo(unito, eventi, attesa);
        if (!posto) break;
        ++TrattiUniti;
        sviluppo_parallelo::TPostoTratto& p = *posto;
        Richiami += p.esaminate;
        ColonneElaborate += int64_t(PesoColonna) * p.esaminate;
        preTest = preTest || p.preTest;
        accettata = accettata || p.numeroAccettate > 0;
        if (copiaAParte) {
            // Into memory with no decision column by column, only room is
            // made at the list's tail here; the columns are copied there by
            // whichever thread is free, in parallel, the page faults of new
            // blocks with them. The list's blocks for all the columns were
            // made ready by the caller.
            ColonneAccettate += p.numeroAccettate;
            if (!colonne_.AllungaCoda(p.numeroAccettate, [&](T_Colonna* d, int64_t k) {
                    p.destinazioni.emplace_back(d, k);
                }))
                Fallisci(true);
        } else {
            UnisciAccettate(p.accettate, p.numeroAccettate);
        }
        if (!fallito_ && p.numeroEscluse && !ColonneEscluse.AggiungiColonne(p.escluse, p.numeroEscluse))
            Fallisci(true);
        if (fallito_) break;
        scambio.Unito(unito, p);
        if (Scaduto()) {
            if (veloce_) ProgressoRiduzione();
            else ProgressoSviluppo();
            if (!eventi()) break;
        }
    }
    if (!fallito_ && !annullato && !scambio.Errore()) scambio.AttendiCopie(attesa);
}

int TSviluppo::SviluppaDaFileInParallelo(QIODevice& f) {
    const int lavoratori = std::min(dati_.Lavoratori, 256);
    // Whole columns only: a trailing part shorter than a column is never read.
    const int64_t totale = ColonneTotali;
    if (lavoratori <= 1 || totale == 0 || totale < MinimoParallelo || !dati_.Opzioni.UsaCondizionamenti ||
        !dati_.Gestore)
        return -1;
    std::vector<std::unique_ptr<TCopiaCondizionamenti>> copie;
    for (int i = 0; i < lavoratori; ++i) {
        copie.push_back(CopiaCondizionamenti(*dati_.Gestore));
        if (!copie.back()) return -1;
    }
    // Units of whole blocks. The file is read here at a run of blocks a time,
    // and refused, as by the calling thread alone, when a read falls short or
    // a column is not one of the system's.
    const int64_t unita = (int64_t(std::max(1, ColonneUnitaFile)) + ColonneBuffer - 1) / ColonneBuffer * ColonneBuffer;
    const int64_t numeroUnita = (totale + unita - 1) / unita;
    int64_t riservati = 0;
    const auto rilascia = qScopeGuard([&riservati] { T_GestoreListaColonne::RilasciaMemoria(riservati); });
    std::vector<TPosto> posti =
        Posti(lavoratori, unita, true, std::min<int64_t>(numeroUnita, int64_t(lavoratori) * PostiPerLavoratoreFile),
              riservati);
    if (posti.empty()) return -1;

    int64_t letti = 0;
    QString guasto;  // what refuses the file, found here
    const auto riempi = [&](TPosto& p) {
        p.numeroColonne = 0;
        if (!guasto.isEmpty() || letti >= totale) return false;
        const int64_t quante = std::min<int64_t>(unita, totale - letti);
        const qint64 byte = qint64(quante) * 8;
        const qint64 avuti = f.read(reinterpret_cast<char*>(p.colonne.get()), byte);
        guasto = avuti != byte ? ColonnaIlleggibile(letti, avuti) : ColonnaNonValida(p.colonne.get(), quante, letti);
        if (!guasto.isEmpty()) return false;
        p.numeroColonne = quante;
        letti += quante;
        return true;
    };
    const auto esegui = [&](TPosto& p, int indice, const std::atomic<bool>& stop) {
        T_GestoreCondizionamenti& g = copie[size_t(indice)]->Gestore;
        const T_Colonna* C = p.colonne.get();
        T_Colonna* A = p.accettate.get();
        T_Colonna* R = p.escluse.get();
        int64_t na = 0, nr = 0, i = 0;
        for (; i < p.numeroColonne; ++i) {
            if ((i & 1023) == 0 && Fermato(stop)) break;
            T_Colonna c = C[i];
            PreparaColonna(c);
            if (g.ColonnaAccettata(c)) A[na++] = c;
            else if (R) R[nr++] = c;
        }
        p.numeroAccettate = na;
        p.numeroEscluse = nr;
        p.esaminate = i;
    };
    // The window looked at after every joined unit and every pump of events,
    // as the calling thread alone looks at it after every column: it can be
    // closed only while events are processed.
    const bool controllaFinestra = !dati_.RicalcoloInCorso;
    bool chiusa = false;
    const auto visibile = [&] {
        if (controllaFinestra && !contesto_.FinestraVisibile()) chiusa = true;
        return !chiusa;
    };
    const auto eventi = [&] {
        if (fallito_) return false;
        if (!veloce_) contesto_.ElaboraEventi();
        return visibile();
    };
    T_Colonna ultima{};
    bool unite = false;
    std::exception_ptr errore;
    const int esito = UnisciInOrdine(posti, lavoratori, riempi, esegui, eventi,
                                     [&](const TPosto& p) {
                                         ultima = p.colonne[size_t(p.numeroColonne - 1)];
                                         unite = true;
                                         return visibile();
                                     },
                                     errore);
    if (esito < 0) std::rethrow_exception(errore);
    if (fallito_) return 0;
    if (!guasto.isEmpty()) throw ESorgenteGuasta{guasto};
    // The manager left as the column test of the last column joined leaves it.
    if (unite) dati_.Gestore->ColonnaAccettata(ultima);
    if (chiusa) {
        esito_.Annullato = true;
        return 0;
    }
    return esito;
}
