// The development as the main window's "Sviluppo" runs it: the program's
// start-up managers and current system (in a private home), the conditions
// made by the manager's factories and set as their editors leave them,
// T_Sistema::Sviluppa into memory, and the workers of the settings file's
// "Sviluppo/Lavoratori". 60 numbers (50,063,860 columns), even/odd (2 to 4
// evens) and a sums item (150 to 400).
#include <benchmark/benchmark.h>

#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "conditions/T_CondizionatoreMultiplo.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreListaSO.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Somme.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "platform/TPortachiavi.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "system/GestoriGlobali.h"
#include "system/TSviluppo.h"
#include "system/T_Sistema.h"

namespace {

// The program's home, managers and current system for one benchmark.
struct TProgramma {
    TRegistroMessaggi messaggi;  // the archive missing from the private home: told, not shown
    QTemporaryDir casa;
    QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME"), dati = qgetenv("XDG_DATA_HOME");
    explicit TProgramma(int lavoratori) {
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

void BM_SistemaSviluppa60(benchmark::State& state) {
    TProgramma p(int(state.range(0)));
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
    const int64_t perNumero = TSviluppo::EnumerazioniPerNumero;
    for (auto _ : state) {
        s.Sviluppa();
        benchmark::DoNotOptimize(s.ColonneFinali);
    }
    state.counters["colonne"] = double(s.ColonneFinali);
    state.counters["per_numero"] = double(TSviluppo::EnumerazioniPerNumero - perNumero) / double(state.iterations());
    s.Colonne->Clear();
}

}  // namespace

BENCHMARK(BM_SistemaSviluppa60)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
