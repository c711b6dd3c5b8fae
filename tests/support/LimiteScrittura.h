// Writes of this process fail past a given size while a LimiteScrittura lives,
// as on a full disk (RLIMIT_FSIZE, with SIGXFSZ ignored so write() fails).
#pragma once
#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class LimiteScrittura {
public:
    explicit LimiteScrittura(rlim_t byte) {
        getrlimit(RLIMIT_FSIZE, &prima_);
        vecchioSegnale_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = prima_;
        r.rlim_cur = byte;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteScrittura() {
        setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, vecchioSegnale_);
    }
    LimiteScrittura(const LimiteScrittura&) = delete;
    LimiteScrittura& operator=(const LimiteScrittura&) = delete;

private:
    rlimit prima_{};
    void (*vecchioSegnale_)(int);
};

}  // namespace testsupport
