/*
 * Jobs are handed out by index under one mutex: Avvia publishes the job and its count, threads
 * waiting in Ciclo claim prossimo_ and run unlocked, and the last one to finish wakes Attendi.
 */
#include "system/TPoolLavoratori.h"

TPoolLavoratori& TPoolLavoratori::Istanza() {
    static TPoolLavoratori pool;
    return pool;
}

TPoolLavoratori::~TPoolLavoratori() {
    {
        std::lock_guard<std::mutex> l(m_);
        chiudi_ = true;
    }
    avvio_.notify_all();
    for (std::thread& t : fili_) t.join();
}

int TPoolLavoratori::Fili() const {
    std::lock_guard<std::mutex> l(m_);
    return int(fili_.size());
}

void TPoolLavoratori::Avvia(int quanti, std::function<void(int)> lavoro) {
    Attendi();
    std::lock_guard<std::mutex> l(m_);
    while (int(fili_.size()) < quanti) fili_.emplace_back([this] { Ciclo(); });
    lavoro_ = std::move(lavoro);
    daFare_ = inCorso_ = quanti;
    prossimo_ = 0;
    avvio_.notify_all();
}

void TPoolLavoratori::Attendi() {
    std::unique_lock<std::mutex> l(m_);
    fine_.wait(l, [this] { return inCorso_ == 0; });
    lavoro_ = nullptr;
}

void TPoolLavoratori::Ciclo() {
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
        avvio_.wait(l, [this] { return chiudi_ || prossimo_ < daFare_; });
        if (chiudi_) return;
        const int i = prossimo_++;
        // The pointer stays valid without the lock because Attendi clears lavoro_, and Avvia
        // replaces it, only after inCorso_ has dropped to 0, which needs this call to have
        // returned.
        const std::function<void(int)>* lavoro = &lavoro_;
        l.unlock();
        (*lavoro)(i);
        l.lock();
        if (--inCorso_ == 0) fine_.notify_all();
    }
}
