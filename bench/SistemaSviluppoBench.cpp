// The development as the main window's "Sviluppo" runs it: the program's
// start-up managers and current system (in a private home), the conditions
// made by the manager's factories and set as their editors leave them,
// T_Sistema::Sviluppa into memory, and the workers of the settings file's
// "Sviluppo/Lavoratori". 60 numbers (50,063,860 columns), even/odd (2 to 4
// evens) and a sums item (150 to 400).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "conditions/T_CondizionatoreMultiplo.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreListaSO.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Somme.h"
#include "core/PrimoAvvio.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "platform/TPortachiavi.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/Lingua.h"
#include "core/MemoriaAnonima.h"
#include "core/T_GestoreListaColonne.h"
#include "system/GestoriGlobali.h"
#include "system/TSviluppo.h"
#include "system/T_Sistema.h"

#include "Rapporti.h"

namespace {

// The runtime folder of a process outside a desktop session.
QTemporaryDir& Sessione() {
    static QTemporaryDir d;
    return d;
}

// The application as the program starts it (its names; its language when
// made here), made once per process: without a display, on the offscreen platform, and outside a
// desktop session, with a runtime folder private to this process.
void Applicazione() {
    if (!QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", Sessione().path().toUtf8());
        static int argc = 1;
        static char nome[] = "brivasto";
        static char* argv[] = {nome, nullptr};
        new QApplication(argc, argv);
        InstallaLinguaItaliana();
    }
    QApplication::setOrganizationName("Marlocor");
    QApplication::setApplicationName("Brivasto");
}

// The program's home, managers and current system for one benchmark.
struct TProgramma {
    TRegistroMessaggi messaggi;  // the archive missing from the private home: told, not shown
    QTemporaryDir casa;
    QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME"), dati = qgetenv("XDG_DATA_HOME");
    explicit TProgramma(int lavoratori) {
        Applicazione();
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (casa.path() + QStringLiteral("/.local/share")).toUtf8());
        InizializzaProgramma();
        {
            QSettings ini(CartellaDatiApplicazione() + QStringLiteral("/Brivasto.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Sviluppo/Lavoratori"), lavoratori);
        }
        CreaGestoriGlobali();
        // The settings with a keyring in memory: the desktop's is not asked.
        programma = ConfigurazioneProgramma;
        ConfigurazioneProgramma = &configurazione;
        CreaSistemaCorrente();
    }
    TPortachiaviMemoria chiavi;
    TConfigurazione configurazione{&chiavi};
    TConfigurazione* programma = nullptr;
    ~TProgramma() {
        DistruggiSistemaCorrente();
        ConfigurazioneProgramma = programma;
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        qputenv("XDG_DATA_HOME", dati);
    }
};

// The process's resident memory, in MB.
double ResidenteMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char riga[256];
    long kb = 0;
    while (std::fgets(riga, sizeof riga, f))
        if (std::sscanf(riga, "VmRSS: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return double(kb) / 1024.0;
}

// The bench's system: 60 numbers, even/odd and a sums item.
void Imposta60() {
    T_Sistema& s = *SistemaCorrente;
    T_GestoreCondizionamenti& g = *GestoreCondizionamenti;
    auto& pd = dynamic_cast<T_PariDispari&>(*g.Condizione(T_PariDispari::Codice));
    for (int v : {2, 3, 4}) pd.TabPari->Presenza.Valori[size_t(v)].Stato = 1;
    std::unique_ptr<T_Cond_Common> c = g.CreaElemento(T_GestoreListaSO::Codice);
    auto& so = dynamic_cast<T_Somme&>(*c);
    for (int n = 1; n <= 90; ++n) so.Numeri.AggiungiNumeri({uint8_t(n)});
    so.TabSomma->Intervalli[0] = {150, 400, 1, 1};
    so.TabSomma->NumeroIntervalli = 1;
    dynamic_cast<T_CondizionatoreMultiplo&>(*g.Condizione(T_GestoreListaSO::Codice)).Lista->Aggiungi(std::move(c));
    for (int n = 1; n <= 60; ++n) s.Pronostico.AggiungiNumeri({uint8_t(n)});
}

void BM_SistemaSviluppa60(benchmark::State& state) {
    TProgramma p(int(state.range(0)));
    T_Sistema& s = *SistemaCorrente;
    Imposta60();
    const int64_t perNumero = TSviluppo::EnumerazioniPerNumero;
    for (auto _ : state) {
        s.Sviluppa();
        benchmark::DoNotOptimize(s.ColonneFinali);
    }
    state.counters["colonne"] = double(s.ColonneFinali);
    state.counters["per_numero"] = double(TSviluppo::EnumerazioniPerNumero - perNumero) / double(state.iterations());
    s.Colonne->Clear();
}

// In a process of its own (this program run again with the worker count in
// BRIVASTO_BENCH_PRIMO and the pause in BRIVASTO_BENCH_PAUSA), started as the
// program starts: the first development, the next three, and after a pause
// with the columns held (a player reading them; the program's own release
// delay in force), one more; the fresh memory's write; the resident memory
// with the columns, after clearing them and after the kept memory went back
// to the system (made short here: this is memory, not time), and the memory
// kept after clearing: in milliseconds and MB on one line of the standard
// output. The pause is in milliseconds, -1 for one second past the release
// delay.
void FiglioPrimoSviluppo(benchmark::State& state) {
    for (auto _ : state) {
    }
    TProgramma p(std::atoi(std::getenv("BRIVASTO_BENCH_PRIMO")));
    Imposta60();
    const auto sviluppa = [] {
        const auto t0 = std::chrono::steady_clock::now();
        SistemaCorrente->Sviluppa();
        return std::to_string(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count()) + " ";
    };
    // Idle: the kept memory gone back to the system.
    const auto inattivo = [] {
        const auto attesa = TMemoriaAnonima::AttesaRilascio();
        TMemoriaAnonima::ImpostaAttesaRilascio(std::chrono::milliseconds(50));
        while (TMemoriaAnonima::BytePronti() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        TMemoriaAnonima::ImpostaAttesaRilascio(attesa);
    };
    std::string riga;
    for (int i = 0; i < 4; ++i) riga += sviluppa();
    const int pausa = std::atoi(std::getenv("BRIVASTO_BENCH_PAUSA"));
    // "Nuovo" before the pause: the columns go, the same forecast is typed again.
    if (std::getenv("BRIVASTO_BENCH_PNUOVO") && std::atoi(std::getenv("BRIVASTO_BENCH_PNUOVO"))) {
        SistemaCorrente->Nuovo();
        Imposta60();
    }
    std::this_thread::sleep_for(pausa < 0 ? TMemoriaAnonima::AttesaRilascio() + std::chrono::seconds(1)
                                          : std::chrono::milliseconds(pausa));
    riga += sviluppa();
    // Beside them: the same bytes written once into memory the process never
    // had, on as many threads (what a first development must fault in).
    const size_t byte = size_t(SistemaCorrente->ColonneFinali) * sizeof(T_Colonna);
    const int fili = std::max(1, std::atoi(std::getenv("BRIVASTO_BENCH_PRIMO")));
    const auto t0 = std::chrono::steady_clock::now();
    void* m = mmap(nullptr, byte, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m != MAP_FAILED) {
        madvise(m, byte, MADV_HUGEPAGE);
        std::vector<std::thread> t;
        for (int f = 0; f < fili; ++f)
            t.emplace_back([&, f] {
                const size_t da = byte / size_t(fili) * size_t(f), a = f + 1 == fili ? byte : da + byte / size_t(fili);
                std::memset(static_cast<char*>(m) + da, 1, a - da);
            });
        for (std::thread& x : t) x.join();
        munmap(m, byte);
    }
    const std::string nuova =
        std::to_string(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    const double conColonne = ResidenteMb();
    SistemaCorrente->Colonne->Clear();
    const double tenuti = double(TMemoriaAnonima::BytePronti()) / double(1 << 20);
    const double svuotato = ResidenteMb();
    inattivo();
    const double dopoInattivo = ResidenteMb();
    riga += nuova;
    for (const double v : {conColonne, svuotato, dopoInattivo, tenuti}) riga += ' ' + std::to_string(v);
    std::printf("primo %s\n", riga.c_str());
    std::fflush(stdout);
    // _Exit runs no destructor: the private folders are removed here, once
    // the first start's matrix install into them is over.
    AttendiMatriciIniziali();
    p.casa.remove();
    Sessione().remove();
    std::_Exit(0);
}
[[maybe_unused]] const bool figlio =
    std::getenv("BRIVASTO_BENCH_PRIMO") &&
    benchmark::RegisterBenchmark("FiglioPrimoSviluppo", FiglioPrimoSviluppo)->Iterations(1) != nullptr;

// The first T_Sistema::Sviluppa of a fresh process against the next ones
// (the median of three): each iteration is a new process, timed by itself.
// Arguments: the workers, the pause in milliseconds before the last
// development (-1: past the program's release delay), and 1 for "Nuovo"
// before the pause (0: the list kept). Counters: the means
// of the times ("tardi_ms", the one after the pause); "primo_su_dopo" and "tardi_su_dopo", the
// medians over the processes of a first over the next, with _min and _max;
// "sopra_1_5", the processes whose first is above 1.5 times the next; the
// means of the resident MB with the columns, after clearing them, after
// idle, and of the MB kept after clearing ("tenuti_mb").
void BM_SistemaPrimoSviluppo60(benchmark::State& state) {
    const std::string lavoratori = std::to_string(state.range(0)), pausa = std::to_string(state.range(1));
    constexpr int Campi = 10;
    const char* const nomi[Campi] = {"primo_ms",           "", "dopo_ms", "", "tardi_ms", "memoria_nuova_ms",
                                     "residente_colonne_mb", "residente_svuotato_mb", "residente_inattivo_mb",
                                     "tenuti_mb"};
    double somme[Campi] = {};
    int sopra = 0;
    TGiri giri;
    for (auto _ : state) {
        int tubo[2];
        if (pipe(tubo) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&azioni, tubo[0]);
        std::vector<std::string> ambiente{"BRIVASTO_BENCH_PRIMO=" + lavoratori, "BRIVASTO_BENCH_PAUSA=" + pausa,
                                          "BRIVASTO_BENCH_PNUOVO=" + std::to_string(state.range(2))};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("BRIVASTO_BENCH_P", 0) != 0) ambiente.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : ambiente) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string filtro = "--benchmark_filter=^FiglioPrimoSviluppo/";
        char eseguibile[] = "/proc/self/exe";
        char* argv[] = {eseguibile, filtro.data(), nullptr};
        pid_t pid = 0;
        const int e = posix_spawn(&pid, "/proc/self/exe", &azioni, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&azioni);
        close(tubo[1]);
        std::string uscita;
        char b[256];
        for (ssize_t k; (k = read(tubo[0], b, sizeof b)) > 0;) uscita.append(b, size_t(k));
        close(tubo[0]);
        int stato = 0;
        if (e == 0) waitpid(pid, &stato, 0);
        const size_t at = uscita.rfind("primo ");
        double t[Campi] = {};
        int letti = 0;
        for (const char* c = at == std::string::npos ? nullptr : uscita.c_str() + at + 6; c && letti < Campi;) {
            char* fine = nullptr;
            t[letti] = std::strtod(c, &fine);
            if (fine == c) break;
            c = fine;
            ++letti;
        }
        if (e != 0 || letti != Campi) {
            state.SkipWithError("the child process gave no times");
            return;
        }
        std::sort(t + 1, t + 4);
        state.SetIterationTime(t[0] / 1000.0);
        for (int i = 0; i < Campi; ++i) somme[i] += t[i];
        giri.Misura("primo", t[0]);
        giri.Misura("dopo", t[2]);
        giri.Misura("tardi", t[4]);
        sopra += t[0] > 1.5 * t[2];
    }
    for (int i = 0; i < Campi; ++i)
        if (*nomi[i]) state.counters[nomi[i]] = somme[i] / double(state.iterations());
    giri.Rapporto(state, "primo_su_dopo", "primo", "dopo");
    giri.Rapporto(state, "tardi_su_dopo", "tardi", "dopo");
    state.counters["sopra_1_5"] = sopra;
}

}  // namespace

BENCHMARK(BM_SistemaPrimoSviluppo60)
    ->Args({1, 0, 0})
    ->Args({8, 0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
// A player's pauses: 2.5 s, 30 s reading the columns, and past the release;
// with the list kept, and after "Nuovo".
BENCHMARK(BM_SistemaPrimoSviluppo60)
    ->ArgsProduct({{1, 8}, {2500, 30000, -1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_SistemaSviluppa60)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
