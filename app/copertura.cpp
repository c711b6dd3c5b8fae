// brivasto_copertura: a covering search for the matrix library, without the
// program's engine (scripts/genera-matrici runs it).
//
//   brivasto_copertura V K T M O|R SEME LAVORO [MINIMO [PARTENZA [RICOTTURA [FISSA]]]]
//
// Columns of K of the numbers 1..V such that (O) every T numbers lie in one
// column, or (R) every M numbers share at least T with one column. Greedy
// with exact gains kept up to date as columns are taken (a bucket queue over
// every column, the columns serving a combination enumerated on the fly, a
// tie going to the column first in an order SEME shuffles; past 3e10 steps,
// gains counted over a sample of the columns that serve one uncovered
// combination), then redundant columns dropped, then a walk that tries to do
// with one column less by moving one number of a column at a time, then for
// RICOTTURA millions of steps simulated annealing with the columns fixed in
// number, one column less each time they cover; for orthogonal ones then
// for FISSA millions of moves the annealing of a fixed number of columns
// with a cooling temperature and random moves too; last, a number no column
// plays takes, where the covering allows, the place of one other columns
// play too (on standard error "da colonne a caso" or "dalla
// partenza" when the annealing of a fixed number made the covering
// smaller). SEME fixes the random choices, LAVORO (millions of
// steps) bounds the walk; both stop at MINIMO columns. PARTENZA, a file of
// columns one a line ("-" for none), takes the greedy's place when it covers.
// Writes one column a line; exit code 0 when the columns cover.
//
//   brivasto_copertura --pesata FILE SEME GIRI
//
// The lightest choice of sets that meets every row of FILE (a weighted set
// covering, the orbits of the orbit search): "n m", the n weights, m rows
// each its count and its sets, then the count and the sets of a start that
// covers. GIRI rounds of destroy and repair: a few chosen sets out at
// random, the rows left open met again greedily (weight over rows met, with
// noise), the sets no row needs dropped heaviest first; a heavier result
// kept by the Metropolis rule at half the median weight. Writes the sets of
// the lightest choice, one a line.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

namespace {

using Maschera = uint32_t;

int64_t Binom[33][33];

void PreparaBinomiali() {
    for (int n = 0; n <= 32; ++n) {
        Binom[n][0] = 1;
        for (int k = 1; k <= n; ++k) Binom[n][k] = Binom[n - 1][k - 1] + (k <= n - 1 ? Binom[n - 1][k] : 0);
    }
}

// Colex rank of a set of numbers 0..V-1.
uint32_t Rango(Maschera m) {
    int64_t r = 0;
    int i = 1;
    while (m) {
        const int p = __builtin_ctz(m);
        r += Binom[p][i++];
        m &= m - 1;
    }
    return uint32_t(r);
}

// Every subset of `size` elements of `insieme`, each passed with `base` added.
template <class F>
void Sottoinsiemi(Maschera insieme, int size, Maschera base, F&& f) {
    int el[32], n = 0;
    for (Maschera m = insieme; m; m &= m - 1) el[n++] = __builtin_ctz(m);
    if (size > n || size < 0) return;
    int idx[32];
    for (int i = 0; i < size; ++i) idx[i] = i;
    for (;;) {
        Maschera s = base;
        for (int i = 0; i < size; ++i) s |= Maschera(1) << el[idx[i]];
        f(s);
        int i = size - 1;
        while (i >= 0 && idx[i] == n - size + i) --i;
        if (i < 0) return;
        ++idx[i];
        for (int j = i + 1; j < size; ++j) idx[j] = idx[j - 1] + 1;
    }
}

// The place of the n-th number (from 0) of m.
int Ennesimo(Maschera m, int n) {
    while (n-- > 0) m &= m - 1;
    return __builtin_ctz(m);
}

// Orthogonal: the columns by each of their sets of t - 1 numbers, so that
// the columns one number short of a combination are read, not sought.
struct ColonnePerParte {
    std::vector<std::vector<uint32_t>> liste;

    void Prepara(const std::vector<Maschera>& colonne, int v, int t) {
        liste.assign(size_t(Binom[v][t - 1]), {});
        for (uint32_t i = 0; i < colonne.size(); ++i) Aggiungi(colonne[i], t - 1, 0, i);
    }
    // Column i in (or out of) the lists of the sets of `size` of `insieme` with `base`.
    void Aggiungi(Maschera insieme, int size, Maschera base, uint32_t i) {
        Sottoinsiemi(insieme, size, base, [&](Maschera s) { liste[Rango(s)].push_back(i); });
    }
    void Togli(Maschera insieme, int size, Maschera base, uint32_t i) {
        Sottoinsiemi(insieme, size, base, [&](Maschera s) {
            auto& l = liste[Rango(s)];
            *std::find(l.begin(), l.end(), i) = l.back();
            l.pop_back();
        });
    }
    // A column meeting the uncovered combination d in t - 1 numbers (through
    // one of its sets of t - 1 only), at random; false when none does.
    bool ACaso(Maschera d, int t, std::mt19937_64& rng, uint32_t& i) const {
        uint32_t parti[32];
        size_t quante = 0, n = 0;
        Sottoinsiemi(d, t - 1, 0, [&](Maschera s) {
            parti[n] = Rango(s);
            quante += liste[parti[n++]].size();
        });
        if (quante == 0) return false;
        size_t scelta = size_t(rng() % quante);
        for (size_t j = 0;; ++j) {
            if (scelta < liste[parti[j]].size()) {
                i = liste[parti[j]][scelta];
                return true;
            }
            scelta -= liste[parti[j]].size();
        }
    }
};

struct Problema {
    int v, k, t, m;
    bool ortogonale;
    Maschera tutti;
    int dimBersaglio() const { return ortogonale ? t : m; }

    bool Copre(Maschera colonna, Maschera bersaglio) const {
        return ortogonale ? (bersaglio & ~colonna) == 0 : __builtin_popcount(colonna & bersaglio) >= t;
    }
    // The combinations a column covers.
    template <class F>
    void Bersagli(Maschera c, F&& f) const {
        if (ortogonale) {
            Sottoinsiemi(c, t, 0, f);
            return;
        }
        for (int j = t; j <= std::min(k, m); ++j)
            Sottoinsiemi(c, j, 0, [&](Maschera dentro) { Sottoinsiemi(tutti & ~c, m - j, dentro, f); });
    }
    // The columns that cover a combination.
    template <class F>
    void Colonne(Maschera d, F&& f) const {
        if (ortogonale) {
            Sottoinsiemi(tutti & ~d, k - t, d, f);
            return;
        }
        for (int j = t; j <= std::min(k, m); ++j)
            Sottoinsiemi(d, j, 0, [&](Maschera dentro) { Sottoinsiemi(tutti & ~d, k - j, dentro, f); });
    }
};

struct Ricerca {
    const Problema& p;
    std::mt19937_64 rng;
    std::vector<uint16_t> conta;  // per combination: columns covering it
    std::vector<uint32_t> aperte;  // the uncovered combinations, by rank
    std::vector<int32_t> posto;    // per combination: its place in `aperte`, or -1
    std::vector<Maschera> soluzione;
    std::vector<int> uso;  // per number: columns playing it
    int64_t scoperte = 0;
    int64_t gradoColonne = 1;  // combinations one column covers

    Ricerca(const Problema& pr, uint64_t seme) : p(pr), rng(seme) {
        conta.assign(size_t(Binom[p.v][p.dimBersaglio()]), 0);
        uso.assign(size_t(p.v), 0);
        scoperte = int64_t(conta.size());
        aperte.resize(conta.size());
        posto.resize(conta.size());
        for (uint32_t i = 0; i < conta.size(); ++i) aperte[i] = i, posto[i] = int32_t(i);
    }

    void Coperta(uint32_t r) {
        --scoperte;
        const uint32_t ultima = aperte.back();
        aperte[size_t(posto[r])] = ultima;
        posto[ultima] = posto[r];
        aperte.pop_back();
        posto[r] = -1;
    }
    void Scoperta(uint32_t r) {
        ++scoperte;
        posto[r] = int32_t(aperte.size());
        aperte.push_back(r);
    }

    void Aggiungi(Maschera c) {
        soluzione.push_back(c);
        Entra(c);
    }
    void Togli(size_t i) {
        const Maschera c = soluzione[i];
        soluzione.erase(soluzione.begin() + long(i));
        Esce(c);
    }
    void Sostituisci(size_t i, Maschera c) {
        Esce(soluzione[i]);
        soluzione[i] = c;
        Entra(c);
    }
    // The counts of a column that comes or goes.
    void Entra(Maschera c) {
        for (Maschera m = c; m; m &= m - 1) ++uso[size_t(__builtin_ctz(m))];
        p.Bersagli(c, [&](Maschera d) {
            const uint32_t r = Rango(d);
            if (conta[r]++ == 0) Coperta(r);
        });
    }
    void Esce(Maschera c) {
        for (Maschera m = c; m; m &= m - 1) --uso[size_t(__builtin_ctz(m))];
        p.Bersagli(c, [&](Maschera d) {
            const uint32_t r = Rango(d);
            if (--conta[r] == 0) Scoperta(r);
        });
    }
    int UsoColonna(Maschera c) const {
        int u = 0;
        for (Maschera m = c; m; m &= m - 1) u += uso[size_t(__builtin_ctz(m))];
        return u;
    }

    // Greedy with every column's gain kept in a bucket queue.
    void GreedyEsatto(const std::vector<Maschera>& colonne, int grado) {
        const size_t n = colonne.size();
        std::vector<int32_t> guadagno(n, grado), prec(n), succ(n), testa(size_t(grado) + 1, -1);
        auto inserisci = [&](int32_t i) {
            const int g = guadagno[size_t(i)];
            prec[size_t(i)] = -1;
            succ[size_t(i)] = testa[size_t(g)];
            if (testa[size_t(g)] >= 0) prec[size_t(testa[size_t(g)])] = i;
            testa[size_t(g)] = i;
        };
        auto stacca = [&](int32_t i) {
            const int g = guadagno[size_t(i)];
            if (prec[size_t(i)] >= 0) succ[size_t(prec[size_t(i)])] = succ[size_t(i)];
            else testa[size_t(g)] = succ[size_t(i)];
            if (succ[size_t(i)] >= 0) prec[size_t(succ[size_t(i)])] = prec[size_t(i)];
        };
        for (int32_t i = int32_t(n) - 1; i >= 0; --i) inserisci(i);
        // The seed's order of the columns, and each column's place in it.
        std::vector<uint32_t> ordine(n), rango(n);
        for (uint32_t i = 0; i < n; ++i) ordine[i] = i;
        std::shuffle(ordine.begin(), ordine.end(), rng);
        for (uint32_t j = 0; j < n; ++j) rango[ordine[j]] = j;
        int massimo = grado;
        std::vector<char> coperta(conta.size(), 0);
        while (scoperte > 0) {
            while (massimo > 0 && testa[size_t(massimo)] < 0) --massimo;
            if (massimo == 0) break;
            // Among the best, the column first in the seed's order.
            int32_t scelta = testa[size_t(massimo)];
            for (int32_t i = succ[size_t(scelta)]; i >= 0; i = succ[size_t(i)])
                if (rango[size_t(i)] < rango[size_t(scelta)]) scelta = i;
            const Maschera c = colonne[size_t(scelta)];
            Aggiungi(c);
            p.Bersagli(c, [&](Maschera d) {
                const uint32_t r = Rango(d);
                if (coperta[r]) return;
                coperta[r] = 1;
                p.Colonne(d, [&](Maschera x) {
                    const int32_t i = int32_t(Rango(x));
                    stacca(i);
                    --guadagno[size_t(i)];
                    inserisci(i);
                });
            });
        }
    }

    int GuadagnoLibero(Maschera c) const {
        int g = 0;
        p.Bersagli(c, [&](Maschera d) { g += conta[Rango(d)] == 0; });
        return g;
    }

    Maschera ScopertaACaso() { return Combinazione(aperte[size_t(rng() % aperte.size())], p.dimBersaglio()); }

    Maschera Combinazione(uint32_t r, int size) const {
        Maschera m = 0;
        for (int i = size; i >= 1; --i) {
            int x = i - 1;
            while (Binom[x + 1][i] <= r) ++x;
            r -= uint32_t(Binom[x][i]);
            m |= Maschera(1) << x;
        }
        return m;
    }

    // Greedy over a sample of the columns serving one uncovered combination,
    // gains counted on the fly.
    void GreedyCampione(int campione) {
        std::vector<Maschera> vicini;
        while (scoperte > 0) {
            const Maschera d = ScopertaACaso();
            vicini.clear();
            p.Colonne(d, [&](Maschera x) { vicini.push_back(x); });
            std::shuffle(vicini.begin(), vicini.end(), rng);
            if (vicini.size() > size_t(campione)) vicini.resize(size_t(campione));
            Maschera scelta = vicini[0];
            int migliore = -1, usoMigliore = 0;
            for (Maschera x : vicini) {
                const int g = GuadagnoLibero(x), u = UsoColonna(x);
                if (g > migliore || (g == migliore && u < usoMigliore)) migliore = g, usoMigliore = u, scelta = x;
            }
            Aggiungi(scelta);
        }
    }

    bool Necessaria(Maschera c) const {
        bool sola = false;
        p.Bersagli(c, [&](Maschera d) { sola = sola || conta[Rango(d)] == 1; });
        return sola;
    }

    void TogliRidondanti() {
        for (size_t i = soluzione.size(); i-- > 0;)
            if (!Necessaria(soluzione[i])) Togli(i);
    }

    // Combinations covered by c alone, counted when c leaves and `nuova` comes.
    int Perse(Maschera c, Maschera nuova) const {
        int n = 0;
        p.Bersagli(c, [&](Maschera d) { n += conta[Rango(d)] == 1 && !p.Copre(nuova, d); });
        return n;
    }

    // One column less: the column covering least alone goes, then moves of
    // one number of a column towards an uncovered combination until all are
    // covered again or the steps run out.
    // `scelta`: 0 for the column covering least alone, 1 for the next...
    bool TogliUna(int64_t& passi, size_t scelta, int64_t mosseMassime) {
        if (soluzione.size() <= scelta + 1) return false;
        const std::vector<Maschera> prima = soluzione;
        std::vector<std::pair<int, size_t>> sole;
        for (size_t i = 0; i < soluzione.size(); ++i) sole.push_back({Perse(soluzione[i], 0), i});
        std::nth_element(sole.begin(), sole.begin() + long(scelta), sole.end());
        Togli(sole[scelta].second);
        struct Mossa {
            size_t col;
            Maschera nuova;
        };
        std::vector<Mossa> mosse;
        Maschera ultimaTolta = 0;
        while (scoperte > 0 && passi > 0 && mosseMassime-- > 0) {
            const Maschera d = ScopertaACaso();
            mosse.clear();
            for (size_t i = 0; i < soluzione.size(); ++i) {
                const Maschera x = soluzione[i];
                if (__builtin_popcount(x & d) != p.t - 1) continue;
                for (Maschera in = d & ~x; in; in &= in - 1)
                    for (Maschera out = x & ~d; out; out &= out - 1) {
                        const Maschera c = (x & ~(out & -out)) | (in & -in);
                        if (c != ultimaTolta) mosse.push_back({i, c});
                    }
            }
            passi -= int64_t(soluzione.size()) / 4 + 1;
            if (mosse.empty()) break;
            std::shuffle(mosse.begin(), mosse.end(), rng);
            if (mosse.size() > 24) mosse.resize(24);
            int migliorDelta = INT32_MAX;
            size_t presa = 0;
            for (size_t j = 0; j < mosse.size(); ++j) {
                const Maschera x = soluzione[mosse[j].col];
                const int delta = Perse(x, mosse[j].nuova) - GuadagnoLibero(mosse[j].nuova);
                passi -= 2 * gradoColonne;
                if (delta < migliorDelta) migliorDelta = delta, presa = j;
            }
            const Mossa m = mosse[presa];
            ultimaTolta = soluzione[m.col];
            Togli(m.col);
            Aggiungi(m.nuova);
        }
        if (scoperte == 0) return true;
        Ripristina(prima);
        return false;
    }

    // Simulated annealing with the columns fixed in number: an uncovered
    // combination drawn, a column one number short of covering it moved onto
    // it, the move kept when it uncovers no more than it covers or else with
    // probability exp(-delta / temperatura), for up to `mosse` moves; true
    // when all are covered.
    bool Ricottura(int64_t& passi, int64_t mosse, double temperatura) {
        std::uniform_real_distribution<double> caso(0.0, 1.0);
        std::vector<size_t> vicine;
        ColonnePerParte perParte;
        if (p.ortogonale) perParte.Prepara(soluzione, p.v, p.t);
        for (int64_t mossa = 0; mossa < mosse && scoperte > 0 && passi > 0; ++mossa) {
            const Maschera d = ScopertaACaso();
            size_t i = 0;
            if (p.ortogonale) {
                uint32_t scelta = 0;
                const bool trovata = perParte.ACaso(d, p.t, rng, scelta);
                passi -= 4 * gradoColonne;
                if (!trovata) continue;
                i = scelta;
            } else {
                vicine.clear();
                for (size_t j = 0; j < soluzione.size(); ++j)
                    if (__builtin_popcount(soluzione[j] & d) == p.t - 1) vicine.push_back(j);
                passi -= int64_t(soluzione.size()) / 16 + 2 * gradoColonne;
                if (vicine.empty()) continue;
                i = vicine[size_t(rng() % vicine.size())];
            }
            const Maschera x = soluzione[i];
            const Maschera fuori = x & ~d, dentro = d & ~x;
            const Maschera via = Maschera(1) << Ennesimo(fuori, int(rng() % unsigned(__builtin_popcount(fuori))));
            const Maschera entra = Maschera(1) << Ennesimo(dentro, int(rng() % unsigned(__builtin_popcount(dentro))));
            const Maschera c = (x & ~via) | entra;
            const int delta = Perse(x, c) - GuadagnoLibero(c);
            if (delta > 0 && caso(rng) >= std::exp(-double(delta) / temperatura)) continue;
            if (p.ortogonale) {
                perParte.Togli(x, p.t - 1, 0, uint32_t(i));
                perParte.Aggiungi(c, p.t - 1, 0, uint32_t(i));
            }
            Sostituisci(i, c);
        }
        return scoperte == 0;
    }

    void Ripristina(const std::vector<Maschera>& colonne) {
        while (!soluzione.empty()) Togli(soluzione.size() - 1);
        for (Maschera c : colonne) Aggiungi(c);
    }

    // A number no column plays takes the place of one a column can spare.
    void GiocaTutti() {
        for (int u = 0; u < p.v; ++u) {
            if (uso[size_t(u)]) continue;
            bool fatto = false;
            for (size_t i = 0; i < soluzione.size() && !fatto; ++i)
                for (Maschera out = soluzione[i]; out && !fatto; out &= out - 1) {
                    const int o = __builtin_ctz(out);
                    if (uso[size_t(o)] < 2) continue;
                    const Maschera c = (soluzione[i] & ~(Maschera(1) << o)) | (Maschera(1) << u);
                    if (Perse(soluzione[i], c) == 0) {
                        Togli(i);
                        Aggiungi(c);
                        fatto = true;
                    }
                }
        }
    }
};

// Simulated annealing with the number of columns fixed, the cost the count
// of uncovered combinations (orthogonal: every t numbers in one column). A
// move puts in one column a number it lacks in place of one of its own:
// one move in ten at random, the others onto a drawn uncovered combination,
// from a column meeting it in t - 1 numbers. Kept by the Metropolis rule,
// the temperature cooling over each try. Counts per
// combination kept up to date, so a move costs C(k - 1, t - 1) look-ups.
class RicotturaFissa {
public:
    RicotturaFissa(const Problema& pr, uint64_t seme) : p(pr), rng(seme) {}

    // The smallest covering found from `colonne` (a covering) in up to
    // `passi` moves: random columns 4 % fewer (or, failing, one fewer)
    // annealed for up to a quarter of the moves each, cooling from 0.5 to
    // 0.1; then with what is left, at least half the moves, from
    // the smallest covering so far one column less each time they cover,
    // annealing on at 0.12 without starting again.
    std::vector<Maschera> Riduci(const std::vector<Maschera>& colonne, int64_t passi, size_t minimo) {
        daColonneACaso = false;
        std::vector<Maschera> migliore = colonne;
        const int64_t perTentativo = std::max<int64_t>(passi / 4, 1);
        for (size_t meno : {colonne.size() / 25 + 1, size_t(1)}) {
            if (passi <= 0 || colonne.size() < minimo + meno) break;
            std::vector<Maschera> prova(colonne.size() - meno);
            for (auto& c : prova) {
                c = 0;
                while (__builtin_popcount(c) < p.k) c |= Maschera(1) << (rng() % unsigned(p.v));
            }
            Carica(prova);
            passi -= Anneal(std::min(passi, perTentativo), 0.5, 0.1);
            if (aperte.empty()) {
                migliore = col;
                daColonneACaso = true;
                break;
            }
        }
        std::vector<Maschera> prova = migliore;
        while (passi > 0 && prova.size() > minimo) {
            // Out goes the column that alone holds the fewest combinations.
            Carica(prova);
            size_t via = 0;
            int meno = INT32_MAX;
            for (size_t i = 0; i < col.size(); ++i) {
                int sole = 0;
                Sottoinsiemi(col[i], p.t, 0, [&](Maschera d) { sole += conta[Rango(d)] == 1; });
                if (sole < meno) meno = sole, via = i;
            }
            prova.erase(prova.begin() + long(via));
            Carica(prova);
            while (passi > 0 && !aperte.empty()) passi -= Anneal(std::min<int64_t>(passi, 1000000), 0.12, 0.12);
            if (!aperte.empty()) break;
            migliore = col;
            prova = col;
        }
        return migliore;
    }

    // Whether the last Riduci's covering came from random columns, not from its start.
    bool daColonneACaso = false;

private:
    const Problema& p;
    std::mt19937_64 rng;
    std::vector<uint16_t> conta;
    std::vector<Maschera> aperte;  // uncovered combinations
    std::vector<int32_t> posto;    // per combination: its place in `aperte`, or -1
    std::vector<Maschera> col;
    ColonnePerParte perParte;

    void Apri(uint32_t r, Maschera d) {
        posto[r] = int32_t(aperte.size());
        aperte.push_back(d);
    }
    void Chiudi(uint32_t r) {
        const Maschera ultima = aperte.back();
        aperte[size_t(posto[r])] = ultima;
        posto[Rango(ultima)] = posto[r];
        aperte.pop_back();
        posto[r] = -1;
    }
    void Carica(const std::vector<Maschera>& colonne) {
        col = colonne;
        conta.assign(size_t(Binom[p.v][p.t]), 0);
        posto.assign(conta.size(), -1);
        aperte.clear();
        perParte.Prepara(col, p.v, p.t);
        for (Maschera c : col) Sottoinsiemi(c, p.t, 0, [&](Maschera d) { ++conta[Rango(d)]; });
        Sottoinsiemi(p.tutti, p.t, 0, [&](Maschera d) {
            const uint32_t r = Rango(d);
            if (conta[r] == 0) Apri(r, d);
        });
    }
    // Uncovered minus newly covered when `via` leaves column x for `entra`.
    int Delta(Maschera x, Maschera via, Maschera entra) const {
        int d = 0;
        Sottoinsiemi(x & ~via, p.t - 1, 0, [&](Maschera s) {
            d += conta[Rango(s | via)] == 1;
            d -= conta[Rango(s | entra)] == 0;
        });
        return d;
    }
    void Muovi(uint32_t i, Maschera via, Maschera entra) {
        const Maschera x = col[i], resto = x & ~via;
        Sottoinsiemi(resto, p.t - 1, 0, [&](Maschera s) {
            const uint32_t a = Rango(s | via), b = Rango(s | entra);
            if (--conta[a] == 0) Apri(a, s | via);
            if (conta[b]++ == 0) Chiudi(b);
        });
        perParte.Togli(resto, p.t - 2, via, i);
        perParte.Aggiungi(resto, p.t - 2, entra, i);
        col[i] = resto | entra;
    }
    int64_t Anneal(int64_t mosse, double caldo, double freddo) {
        std::uniform_real_distribution<double> caso(0.0, 1.0);
        const double fattore = std::pow(freddo / caldo, 1.0 / double(std::max<int64_t>(mosse, 1)));
        double temperatura = caldo;
        int64_t fatte = 0;
        for (; fatte < mosse && !aperte.empty(); ++fatte, temperatura *= fattore) {
            uint32_t i;
            Maschera via, entra;
            if ((rng() & 1023) < 100) {
                i = uint32_t(rng() % col.size());
                const Maschera x = col[i];
                via = Maschera(1) << Ennesimo(x, int(rng() % unsigned(p.k)));
                entra = Maschera(1) << Ennesimo(p.tutti & ~x, int(rng() % unsigned(p.v - p.k)));
            } else {
                const Maschera d = aperte[size_t(rng() % aperte.size())];
                if (!perParte.ACaso(d, p.t, rng, i)) continue;
                const Maschera x = col[i], fuori = x & ~d, dentro = d & ~x;
                via = Maschera(1) << Ennesimo(fuori, int(rng() % unsigned(__builtin_popcount(fuori))));
                entra = dentro;
            }
            const int delta = Delta(col[i], via, entra);
            if (delta > 0 && caso(rng) >= std::exp(-double(delta) / temperatura)) continue;
            Muovi(i, via, entra);
        }
        return fatte;
    }
};

// Weighted set covering by destroy and repair (see the top of the file).
class CoperturaPesata {
public:
    CoperturaPesata(std::vector<int64_t> pesi, std::vector<std::vector<uint32_t>> righe, uint64_t seme)
        : peso(std::move(pesi)), righe_(std::move(righe)), rng(seme), insiemi(peso.size()) {
        for (uint32_t j = 0; j < righe_.size(); ++j)
            for (uint32_t i : righe_[j]) insiemi[i].push_back(j);
        std::vector<int64_t> ordinati = peso;
        std::sort(ordinati.begin(), ordinati.end());
        temperatura = ordinati.empty() ? 1.0 : 0.5 * double(ordinati[ordinati.size() / 2]);
    }

    // The lightest covering found from `inizio` (which must cover) in `giri` rounds.
    std::vector<uint32_t> Cerca(const std::vector<uint32_t>& inizio, int64_t giri) {
        preso.assign(peso.size(), 0);
        conta.assign(righe_.size(), 0);
        for (uint32_t i : inizio)
            if (!preso[i]) Prendi(i);
        for (uint32_t j = 0; j < righe_.size(); ++j)
            if (conta[j] == 0) return {};
        int64_t attuale = pesoPreso, minimo = attuale;
        std::vector<uint8_t> migliore = preso;
        std::uniform_real_distribution<double> caso(0.0, 1.0);
        std::vector<uint32_t> presi, tolti, aggiunti, lasciati;
        for (int64_t giro = 0; giro < giri; ++giro) {
            presi.clear();
            for (uint32_t i = 0; i < peso.size(); ++i)
                if (preso[i]) presi.push_back(i);
            tolti.clear();
            aggiunti.clear();
            lasciati.clear();
            const size_t quanti = std::min(presi.size(), size_t(1 + rng() % 6));
            for (size_t q = 0; q < quanti; ++q) {
                const size_t a = q + size_t(rng() % (presi.size() - q));
                std::swap(presi[q], presi[a]);
                Lascia(presi[q]);
                tolti.push_back(presi[q]);
            }
            Ripara(tolti, aggiunti);
            TogliSuperflui(aggiunti, tolti, lasciati);
            const int64_t nuovo = pesoPreso;
            if (nuovo <= attuale || caso(rng) < std::exp(-double(nuovo - attuale) / temperatura)) {
                attuale = nuovo;
                if (attuale < minimo) minimo = attuale, migliore = preso;
            } else {
                // Back as before: the taken ones out, the dropped ones that were there in.
                for (uint32_t i : aggiunti)
                    if (preso[i]) Lascia(i);
                for (uint32_t i : tolti)
                    if (!preso[i]) Prendi(i);
                for (uint32_t i : lasciati)
                    if (!preso[i] && std::find(aggiunti.begin(), aggiunti.end(), i) == aggiunti.end()) Prendi(i);
            }
        }
        std::vector<uint32_t> fine;
        for (uint32_t i = 0; i < peso.size(); ++i)
            if (migliore[i]) fine.push_back(i);
        return fine;
    }

private:
    std::vector<int64_t> peso;
    std::vector<std::vector<uint32_t>> righe_;  // per row: the sets meeting it
    std::mt19937_64 rng;
    std::vector<std::vector<uint32_t>> insiemi;  // per set: the rows it meets
    std::vector<uint8_t> preso;
    std::vector<uint32_t> conta;  // per row: chosen sets meeting it
    double temperatura = 1.0;
    int64_t pesoPreso = 0;  // weight of the chosen sets
    std::vector<uint32_t> aperte, vicini;  // Ripara's and TogliSuperflui's, kept between rounds

    void Prendi(uint32_t i) {
        preso[i] = 1;
        pesoPreso += peso[i];
        for (uint32_t j : insiemi[i]) ++conta[j];
    }
    void Lascia(uint32_t i) {
        preso[i] = 0;
        pesoPreso -= peso[i];
        for (uint32_t j : insiemi[i]) --conta[j];
    }
    // The rows the sets `tolti` left open met again, cheapest per row first.
    void Ripara(const std::vector<uint32_t>& tolti, std::vector<uint32_t>& aggiunti) {
        aperte.clear();
        for (uint32_t i : tolti)
            for (uint32_t j : insiemi[i])
                if (conta[j] == 0) aperte.push_back(j);
        std::uniform_real_distribution<double> rumore(1.0, 1.3);
        for (;;) {
            double meglio = 0;
            uint32_t scelto = UINT32_MAX;
            for (uint32_t j : aperte) {
                if (conta[j]) continue;
                for (uint32_t i : righe_[j]) {
                    int nuove = 0;
                    for (uint32_t r : insiemi[i]) nuove += conta[r] == 0;
                    const double costo = double(peso[i]) / nuove * rumore(rng);
                    if (scelto == UINT32_MAX || costo < meglio) meglio = costo, scelto = i;
                }
            }
            if (scelto == UINT32_MAX) return;
            Prendi(scelto);
            aggiunti.push_back(scelto);
        }
    }
    // Sets no row needs, among those just taken and those near them, out
    // heaviest first, each also in `lasciati`.
    void TogliSuperflui(const std::vector<uint32_t>& aggiunti, const std::vector<uint32_t>& tolti,
                        std::vector<uint32_t>& lasciati) {
        vicini.clear();
        auto vicinoDi = [&](uint32_t i) {
            for (uint32_t j : insiemi[i])
                for (uint32_t x : righe_[j])
                    if (preso[x]) vicini.push_back(x);
        };
        for (uint32_t i : aggiunti) vicinoDi(i);
        for (uint32_t i : tolti) vicinoDi(i);
        std::sort(vicini.begin(), vicini.end());
        vicini.erase(std::unique(vicini.begin(), vicini.end()), vicini.end());
        std::shuffle(vicini.begin(), vicini.end(), rng);
        std::stable_sort(vicini.begin(), vicini.end(), [&](uint32_t a, uint32_t b) { return peso[a] > peso[b]; });
        for (uint32_t i : vicini) {
            bool superfluo = true;
            for (uint32_t j : insiemi[i]) superfluo = superfluo && conta[j] > 1;
            if (!superfluo) continue;
            Lascia(i);
            lasciati.push_back(i);
        }
    }
};

// --pesata FILE SEME GIRI: 0 when the file is well formed and its start covers.
int Pesata(const char* file, uint64_t seme, int64_t giri) {
    FILE* f = std::fopen(file, "r");
    if (!f) return 2;
    long n = 0, m = 0;
    bool buono = std::fscanf(f, "%ld %ld", &n, &m) == 2 && n > 0 && m >= 0 && n < (1L << 24) && m < (1L << 24);
    std::vector<int64_t> pesi(buono ? size_t(n) : 0);
    for (auto& w : pesi) buono = buono && std::fscanf(f, "%ld", &w) == 1 && w > 0;
    std::vector<std::vector<uint32_t>> righe(buono ? size_t(m) : 0);
    auto leggiLista = [&](std::vector<uint32_t>& lista) {
        long quanti = 0;
        if (std::fscanf(f, "%ld", &quanti) != 1 || quanti < 0 || quanti > n) return false;
        lista.resize(size_t(quanti));
        for (auto& x : lista) {
            long i = 0;
            if (std::fscanf(f, "%ld", &i) != 1 || i < 0 || i >= n) return false;
            x = uint32_t(i);
        }
        return true;
    };
    for (auto& r : righe) buono = buono && leggiLista(r);
    std::vector<uint32_t> inizio;
    buono = buono && leggiLista(inizio);
    std::fclose(f);
    if (!buono) return 2;
    CoperturaPesata c(std::move(pesi), std::move(righe), seme);
    const std::vector<uint32_t> fine = c.Cerca(inizio, giri);
    if (fine.empty() && m > 0) return 1;
    for (uint32_t i : fine) std::printf("%u\n", i);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string_view(argv[1]) == "--pesata")
        return Pesata(argv[2], std::strtoull(argv[3], nullptr, 10), std::atoll(argv[4]));
    if (argc < 8 || argc > 12) {
        std::fputs("uso: brivasto_copertura V K T M O|R SEME LAVORO [MINIMO [PARTENZA [RICOTTURA [FISSA]]]]\n"
                   "     brivasto_copertura --pesata FILE SEME GIRI\n",
                   stderr);
        return 2;
    }
    PreparaBinomiali();
    Problema p{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), argv[5][0] == 'O', 0};
    const uint64_t seme = std::strtoull(argv[6], nullptr, 10);
    int64_t passi = int64_t(std::atof(argv[7]) * 1e6);
    const int64_t ricottura = argc > 10 ? int64_t(std::atof(argv[10]) * 1e6) : 0;
    if (p.v < 1 || p.v > 31 || p.k < 1 || p.k > p.v || p.t < 1 || p.t > p.k || p.m < p.t || p.m > p.v) return 2;
    p.tutti = (Maschera(1) << p.v) - 1;
    Ricerca r(p, seme);

    // Work of the exact greedy: every combination once, times its columns.
    int64_t gradoColonne = 0, gradoBersagli = 0;
    p.Bersagli(p.tutti >> (p.v - p.k), [&](Maschera) { ++gradoColonne; });
    p.Colonne(p.tutti >> (p.v - p.dimBersaglio()), [&](Maschera) { ++gradoBersagli; });
    const size_t minimo = argc > 8 ? size_t(std::max(1, std::atoi(argv[8]))) : 1;
    if (argc > 9) {
        if (FILE* f = std::fopen(argv[9], "r")) {
            char riga[256];
            while (std::fgets(riga, sizeof riga, f)) {
                Maschera c = 0;
                char* q = riga;
                for (long x; (x = std::strtol(q, &q, 10)) > 0;)
                    if (x <= p.v) c |= Maschera(1) << (x - 1);
                if (__builtin_popcount(c) == p.k) r.Aggiungi(c);
            }
            std::fclose(f);
        }
        if (r.scoperte) r.Ripristina({});
    }
    const double lavoroEsatto = double(r.conta.size()) * double(gradoBersagli);
    if (!r.soluzione.empty()) {
    } else if (lavoroEsatto < 3e10) {
        std::vector<Maschera> colonne(size_t(Binom[p.v][p.k]));
        for (uint32_t i = 0; i < colonne.size(); ++i) colonne[i] = r.Combinazione(i, p.k);
        r.GreedyEsatto(colonne, int(gradoColonne));
    } else {
        r.GreedyCampione(400);
    }
    r.TogliRidondanti();
    r.gradoColonne = gradoColonne;
    // Three tries, each with a different column taken out, before giving up.
    for (size_t tentativo = 0; tentativo < 3 && passi > 0 && r.soluzione.size() > minimo;)
        if (r.TogliUna(passi, tentativo, 20000)) {
            r.TogliRidondanti();
            tentativo = 0;
        } else {
            ++tentativo;
        }
    // Then annealing, one column less each time the columns cover again;
    // a failed try starts again from the last covering.
    passi = ricottura;
    while (passi > 0 && r.soluzione.size() > minimo) {
        const std::vector<Maschera> prima = r.soluzione;
        size_t via = 0;
        int meno = INT32_MAX;
        for (size_t i = 0; i < r.soluzione.size(); ++i) {
            const int perse = r.Perse(r.soluzione[i], 0);
            if (perse < meno) meno = perse, via = i;
        }
        r.Togli(via);
        if (r.Ricottura(passi, 2000000, 0.2)) {
            r.TogliRidondanti();
        } else {
            r.Ripristina(prima);
        }
    }
    // Orthogonal: annealing of a fixed number of columns from random ones.
    const int64_t fissa = argc > 11 ? int64_t(std::atof(argv[11]) * 1e6) : 0;
    if (fissa > 0 && p.ortogonale && p.t >= 2 && r.scoperte == 0 && r.soluzione.size() > minimo) {
        RicotturaFissa a(p, seme);
        const size_t prima = r.soluzione.size();
        r.Ripristina(a.Riduci(r.soluzione, fissa, minimo));
        if (r.soluzione.size() < prima) std::fputs(a.daColonneACaso ? "da colonne a caso\n" : "dalla partenza\n", stderr);
    }
    r.GiocaTutti();
    if (r.scoperte) return 1;
    std::vector<Maschera> fine = r.soluzione;
    std::sort(fine.begin(), fine.end(), [&](Maschera a, Maschera b) {
        const Maschera x = a ^ b;
        return x != 0 && (a & (x & -x)) != 0;
    });
    for (Maschera c : fine) {
        bool primo = true;
        for (Maschera m = c; m; m &= m - 1) {
            std::printf(primo ? "%d" : " %d", __builtin_ctz(m) + 1);
            primo = false;
        }
        std::printf("\n");
    }
    return 0;
}
