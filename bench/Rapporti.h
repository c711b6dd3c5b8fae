// A program's time over its yardstick's, both timed in the same rounds: each
// round runs the one and the other back to back, the yardstick first on
// every other round, so that what the machine does at a moment weighs on
// both. A ratio is reported as the median of the rounds' ratios, with the
// lowest and the highest beside it.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

class TGiri {
public:
    // Nanoseconds since `inizio`.
    static double Ns(std::chrono::steady_clock::time_point inizio) {
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - inizio).count();
    }
    // This round's value of `nome` (one per round).
    void Misura(const std::string& nome, double valore) { misure_[nome].push_back(valore); }
    const std::vector<double>& Misure(const std::string& nome) const { return misure_.at(nome); }

    // Counter `nome`: the median over the rounds of a / b, with `nome`_min
    // and `nome`_max.
    void Rapporto(benchmark::State& state, const std::string& nome, const std::string& a,
                  const std::string& b) const {
        const auto ia = misure_.find(a), ib = misure_.find(b);
        if (ia == misure_.end() || ib == misure_.end()) return;
        std::vector<double> r;
        for (size_t i = 0; i < std::min(ia->second.size(), ib->second.size()); ++i)
            if (ib->second[i] > 0) r.push_back(ia->second[i] / ib->second[i]);
        if (r.empty()) return;
        std::sort(r.begin(), r.end());
        state.counters[nome] = Mediana(r);
        state.counters[nome + "_min"] = r.front();
        state.counters[nome + "_max"] = r.back();
        state.counters["giri"] = double(r.size());
    }
    // Counter `nome`: the median of the rounds' values of `nome`.
    void Mediana(benchmark::State& state, const std::string& nome) const {
        const auto i = misure_.find(nome);
        if (i == misure_.end() || i->second.empty()) return;
        std::vector<double> v = i->second;
        std::sort(v.begin(), v.end());
        state.counters[nome] = Mediana(v);
    }

    // The benchmark's loop by rounds: `programma` in the benchmark's time,
    // `metro` outside it, the one before the other by turns.
    template <class PROGRAMMA, class METRO>
    static void PerGiri(benchmark::State& state, PROGRAMMA&& programma, METRO&& metro) {
        int64_t giro = 0;
        for (auto _ : state) {
            const bool metroPrima = giro++ % 2 != 0;
            if (metroPrima) {
                state.PauseTiming();
                metro();
                state.ResumeTiming();
            }
            programma();
            if (!metroPrima) {
                state.PauseTiming();
                metro();
                state.ResumeTiming();
            }
        }
    }

private:
    static double Mediana(const std::vector<double>& ordinati) {
        const size_t m = ordinati.size() / 2;
        return ordinati.size() % 2 ? ordinati[m] : (ordinati[m - 1] + ordinati[m]) / 2;
    }
    std::map<std::string, std::vector<double>> misure_;
};
