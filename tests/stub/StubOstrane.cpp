// A terminal-link library for the tests: writes its arguments and the progress
// callback's answers to the file named by OSTRANE_STUB_LOG, calls the callback
// OSTRANE_STUB_PASSI times (default 3) and returns OSTRANE_STUB_CODICE (default 0).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int32_t SendToOstrane(const char* percorso,
                                                                       uint8_t (*progress)(uint32_t, uint32_t),
                                                                       int32_t zero, int32_t porta) {
    const char* log = std::getenv("OSTRANE_STUB_LOG");
    const char* passi = std::getenv("OSTRANE_STUB_PASSI");
    const char* codice = std::getenv("OSTRANE_STUB_CODICE");
    const int n = passi ? std::atoi(passi) : 3;
    FILE* f = log ? std::fopen(log, "w") : nullptr;
    if (f) std::fprintf(f, "%s\n%d\n%d\n", percorso, int(zero), int(porta));
    for (int i = 1; i <= n; ++i) {
        const int r = progress(uint32_t(i), uint32_t(n));
        if (f) std::fprintf(f, "%d", r);
    }
    if (f) {
        std::fprintf(f, "\n");
        std::fclose(f);
    }
    return codice ? std::atoi(codice) : 0;
}
