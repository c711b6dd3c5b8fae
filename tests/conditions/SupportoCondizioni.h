// Shared pieces of the conditions tests: byte buffers as files, a system that
// the tests fill directly, and a manager with its link counters.
#pragma once
#include <QBuffer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "conditions/T_ContatoriLink.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_SistemaCondizionamenti.h"
#include "core/Globali.h"
#include "platform/FileBinario.h"
#include "support/StatoGlobale.h"

// Runs fn on a file held in memory and returns the bytes written, even when fn fails, so a test
// can measure how far a failed write got. The result of fn goes to esito when one is given.
inline QByteArray ScriviInMemoria(const std::function<bool(TFileBinario&)>& fn, bool* esito = nullptr) {
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    TFileBinario f(b);
    const bool ok = fn(f);
    if (esito) *esito = ok;
    return dati;
}

inline bool LeggiDaMemoria(const QByteArray& dati, const std::function<bool(TFileBinario&)>& fn,
                           qint64* rimasti = nullptr) {
    // QBuffer wants a byte array it may modify, so it works on a copy and the caller's data stays
    // const.
    QByteArray copia = dati;
    QBuffer b(&copia);
    b.open(QIODevice::ReadOnly);
    TFileBinario f(b);
    const bool ok = fn(f);
    // Set after a failed read too; 0 after a good one means that fn consumed the data to the last
    // byte.
    if (rimasti) *rimasti = f.BytesRimasti();
    return ok;
}

class TSistemaDiProva : public T_SistemaCondizionamenti {
public:
    bool usaCondizionamenti = true;
    bool usaOrtogonale = false;
    bool daPronostico = false;
    bool valutazioneCompleta = false;
    std::vector<uint8_t> fisse;
    // Not owned. While it is null, PreparaCondizionamenti only counts the call.
    T_GestoreCondizionamenti* gestore = nullptr;
    int64_t colonneFinali = 0;
    bool calcoloRendimento = false;
    // When empty, Sviluppa answers true without doing anything.
    std::function<bool()> sviluppa;
    int preparazioni = 0;
    const T_GestoreListaColonne* lista = nullptr;

    bool UsaCondizionamenti() const override { return usaCondizionamenti; }
    bool UsaOrtogonale() const override { return usaOrtogonale; }
    bool SorgenteDaPronostico() const override { return daPronostico; }
    bool ValutazioneCompletaCnd() const override { return valutazioneCompleta; }
    std::vector<uint8_t> NumeriFissi() const override { return fisse; }
    void PreparaCondizionamenti() override {
        ++preparazioni;
        if (!gestore) return;
        // Statistics are cleared first and the active flags refreshed last, once the conditions
        // are prepared.
        gestore->AzzeraStatistiche();
        gestore->Prepara();
        gestore->AggiornaAttive();
    }
    int64_t ColonneFinali() const override { return colonneFinali; }
    void ImpostaColonneFinali(int64_t n) override { colonneFinali = n; }
    void ImpostaCalcoloRendimento(bool inCorso) override { calcoloRendimento = inCorso; }
    bool Sviluppa() override { return sviluppa ? sviluppa() : true; }
    const T_GestoreListaColonne* ListaColonne() const override { return lista; }
};

// A manager with 26 slots, its link counters and the test system, installed
// as the current one for the test's lifetime.
struct TAmbienteCondizioni {
    testsupport::StatoGlobale stato{6};  // put back last
    T_ContatoriLink link;
    TSistemaDiProva sistema;
    // Declared after link and sistema, so it is destroyed before the objects it points to.
    T_GestoreCondizionamenti gestore;
    T_GestoreCondizionamenti* precedente;

    TAmbienteCondizioni() : precedente(GestoreCondizionamenti) {
        link.Gestore = &gestore;
        gestore.Link = &link;
        gestore.Sistema = &sistema;
        sistema.gestore = &gestore;
        // Comes after Link and Sistema are set, because this call creates the conditions and a
        // condition's constructor may read the manager's Link.
        gestore.ImpostaNumeroCondizioni(26);
        GestoreCondizionamenti = &gestore;
    }
    ~TAmbienteCondizioni() {
        // Runs before the members are destroyed, so the global does not point to a dead manager.
        // Nested environments must end in reverse order of creation for the right one to return.
        GestoreCondizionamenti = precedente;
    }
    void Prepara() { sistema.PreparaCondizionamenti(); }
};

inline T_Colonna Colonna(std::initializer_list<int> numeri) {
    // The zero start matters for short lists: {4, 9} gives 4, 9 and then zeros. The length is not
    // checked, so the list must fit in T_Colonna.
    T_Colonna c{};
    size_t i = 0;
    for (int n : numeri) c[i++] = uint8_t(n);
    return c;
}
