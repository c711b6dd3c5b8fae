// brivasto_copertura: a covering search for the matrix library, without the
// program's engine (scripts/genera-matrici runs it).
//
//   brivasto_copertura V K T M O|R SEME LAVORO [MINIMO [PARTENZA]]
//
// Columns of K of the numbers 1..V such that (O) every T numbers lie in one
// column, or (R) every M numbers share at least T with one column. Greedy
// with gains kept up to date as columns are taken (a bucket queue; for big
// cases gains counted on the fly over a sample of the columns that serve one
// uncovered combination), then redundant columns dropped, then a walk that
// tries to do with one column less by moving one number of a column at a
// time; last, a number no column plays takes, where the covering allows, the
// place of one other columns play too. SEME fixes the random choices, LAVORO (millions of steps) bounds the
// walk, which stops at MINIMO columns. PARTENZA, a file of columns one a
// line, takes the greedy's place when it covers. Writes one column a line;
// exit code 0 when the columns cover.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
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
    std::vector<Maschera> soluzione;
    std::vector<int> uso;  // per number: columns playing it
    int64_t scoperte = 0;
    int64_t gradoColonne = 1;  // combinations one column covers

    Ricerca(const Problema& pr, uint64_t seme) : p(pr), rng(seme) {
        conta.assign(size_t(Binom[p.v][p.dimBersaglio()]), 0);
        uso.assign(size_t(p.v), 0);
        scoperte = int64_t(conta.size());
    }

    void Aggiungi(Maschera c) {
        soluzione.push_back(c);
        for (Maschera m = c; m; m &= m - 1) ++uso[size_t(__builtin_ctz(m))];
        p.Bersagli(c, [&](Maschera d) {
            if (conta[Rango(d)]++ == 0) --scoperte;
        });
    }
    void Togli(size_t i) {
        const Maschera c = soluzione[i];
        soluzione.erase(soluzione.begin() + long(i));
        for (Maschera m = c; m; m &= m - 1) --uso[size_t(__builtin_ctz(m))];
        p.Bersagli(c, [&](Maschera d) {
            if (--conta[Rango(d)] == 0) ++scoperte;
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
        int massimo = grado;
        std::vector<char> coperta(conta.size(), 0);
        while (scoperte > 0) {
            while (massimo > 0 && testa[size_t(massimo)] < 0) --massimo;
            if (massimo == 0) break;
            // Among the first of the best, the column playing the least used numbers.
            int32_t scelta = testa[size_t(massimo)];
            int migliore = UsoColonna(colonne[size_t(scelta)]);
            int visti = 0;
            for (int32_t i = succ[size_t(scelta)]; i >= 0 && ++visti < 64; i = succ[size_t(i)]) {
                const int u = UsoColonna(colonne[size_t(i)]);
                if (u < migliore) migliore = u, scelta = i;
            }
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

    Maschera ScopertaACaso() {
        const size_t n = conta.size();
        size_t i = size_t(rng() % n);
        for (;; i = (i + 1) % n)
            if (conta[i] == 0) break;
        return Combinazione(uint32_t(i), p.dimBersaglio());
    }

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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 8 || argc > 10) {
        std::fputs("uso: brivasto_copertura V K T M O|R SEME LAVORO [MINIMO [PARTENZA]]\n", stderr);
        return 2;
    }
    PreparaBinomiali();
    Problema p{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), argv[5][0] == 'O', 0};
    const uint64_t seme = std::strtoull(argv[6], nullptr, 10);
    int64_t passi = int64_t(std::atof(argv[7]) * 1e6);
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
    } else if (lavoroEsatto < 2.5e9) {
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
