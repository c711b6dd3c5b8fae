// The development's worker threads: made once, on first use, and kept for the
// life of the program; more are added when a run asks for more than exist.
// One job at a time: Avvia hands lavoro(0) .. lavoro(quanti - 1) to as many
// threads and returns at once; Attendi returns when every one has returned.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TPoolLavoratori {
public:
    static TPoolLavoratori& Istanza();
    ~TPoolLavoratori();

    void Avvia(int quanti, std::function<void(int)> lavoro);
    void Attendi();
    int Fili() const;

private:
    TPoolLavoratori() = default;
    void Ciclo();

    mutable std::mutex m_;
    std::condition_variable avvio_, fine_;
    std::vector<std::thread> fili_;
    std::function<void(int)> lavoro_;
    int daFare_ = 0, prossimo_ = 0, inCorso_ = 0;
    bool chiudi_ = false;
};
