/*
 * Runs many methods over the same draws and merges their results in file order. Workers take the
 * next file index from a shared counter, and each writes just to the slot of that index in ris and
 * metodi. Both vectors get their size before the threads start, so the slots need no lock. Esegui
 * does the work for one file. Once the threads are joined, the calling thread alone adds up the
 * totals and picks the method to hand over.
 */
#include "methods/TSpoglioMultiplo.h"

#include <QFileInfo>
#include <QHash>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TProgresso.h"
#include "methods/TFinestraMetodo.h"
#include "methods/TMetodo.h"

namespace {
// The cancel flag as a worker's method sees it.
class TAnnullaLavoro : public TFinestraMetodo, public TProgresso {
public:
    explicit TAnnullaLavoro(const std::atomic<bool>* a) : a_(a) {}
    void MostraPagina(TPaginaMetodo) override {}
    TProgresso* Progresso() override { return a_ ? this : nullptr; }
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return a_ && a_->load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>* a_;
};

QString Data(int d) {
    const TArchivio* a = ArchivioEstrazioni;
    if (!a || d < 0 || d >= a->Count() || !a->Estrazioni[size_t(d)].Data.isValid()) return {};
    return a->Estrazioni[size_t(d)].Data.toString(QStringLiteral("dd/MM/yyyy"));
}

void Esegui(TRisultatoMetodo& r, TMetodo& m, int primo, int ultimo, const std::atomic<bool>* annulla) {
    r.Nome = QFileInfo(r.File).completeBaseName();
    r.Letto = m.Carica(r.File);
    if (!r.Letto) return;
    TAnnullaLavoro finestra(annulla);
    m.FormGM = &finestra;
    m.Ricerca.DataIniziale = primo;
    m.Ricerca.DataFinale = ultimo;
    r.Elaborato = m.ElaboraMetodo();
    // finestra lives in this stack frame, so the pointer to it is taken back before the method
    // outlives the call.
    m.FormGM = nullptr;
    // Copied before the test, so that the messages of a failed run reach the result too.
    r.Messaggi = m.Messaggi;
    if (!r.Elaborato) return;
    QHash<int, const TEstrazioneVincente*> vincenti;
    for (const TEstrazioneVincente& ev : m.EstrazioniVincenti) vincenti.insert(ev.Numero, &ev);
    const int n = ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0;
    // The first draw of the range gives no row: with DataIniziale 100, DataFinale 120 and an
    // archive of 110 draws, d runs from 101 to 109.
    for (int d = std::max(0, m.Ricerca.DataIniziale + 1); d <= std::min(n - 1, m.Ricerca.DataFinale); ++d) {
        if (size_t(d) >= m.EstrazioniGiocate.size() || !m.EstrazioniGiocate[size_t(d)]) continue;
        const TEstrazioneVincente* ev = vincenti.value(d);
        if (!ev) continue;
        for (const TVincita& v : ev->Vincite) {
            TRigaVincitaSpoglio w;
            w.NomeMetodo = r.Nome;
            w.DataUscita = Data(d);
            w.Estrazione = d;
            w.Giocata = v.Giocata;
            for (uint8_t x : v.NumeriVincenti)
                if (x) w.Numeri += QString::number(x) + QLatin1Char(' ');
            w.Esito = (v.Colpo < 10 ? QStringLiteral(" ") : QString()) + QString::number(v.Colpo) + QString::fromUtf8("º c.");
            w.DataPronostico = v.DataPronostico.toString(QStringLiteral("dd/MM/yyyy"));
            r.Vincite.push_back(w);
        }
    }
    m.AnalisiGiocata(0, r.Investito, r.Rendimento, r.UtileNetto, r.Vincita);
}
}  // namespace

TSpoglioMultiplo EseguiSpoglioMultiplo(const QStringList& files, int primo, int ultimo, int lavoratori,
                                       const std::atomic<bool>* annulla, const std::function<void(int)>& attesa) {
    TSpoglioMultiplo s;
    const int n = int(files.size());
    std::vector<TRisultatoMetodo> ris(static_cast<size_t>(n));
    std::vector<std::unique_ptr<TMetodo>> metodi(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        ris[size_t(i)].File = files[i];
    }
    auto nuovo = [&](int i) -> TMetodo& {
        metodi[size_t(i)] = std::make_unique<TMetodo>();
        metodi[size_t(i)]->Isolato = true;
        return *metodi[size_t(i)];
    };
    std::atomic<int> prossimo{0}, fatti{0};
    std::atomic<int> primoIlleggibile{n};
    auto lavora = [&] {
        for (int i = prossimo.fetch_add(1); i < n; i = prossimo.fetch_add(1)) {
            // Files before an unreadable one still run, as their results are kept. Those after it
            // are skipped but counted, or the waiting loop would never reach n.
            if (i > primoIlleggibile.load() || (annulla && annulla->load())) {
                ++fatti;
                continue;
            }
            Esegui(ris[size_t(i)], nuovo(i), primo, ultimo, annulla);
            if (!ris[size_t(i)].Letto) {
                // Keeps the lowest index: if file 7 fails first and file 4 later, 4 replaces 7,
                // and in the opposite order 4 stays. A failed exchange reloads atteso, so the test
                // is repeated on the current value.
                int atteso = primoIlleggibile.load();
                while (i < atteso && !primoIlleggibile.compare_exchange_weak(atteso, i)) {
                }
            } else {
                metodi[size_t(i)]->LiberaTabelle();
            }
            ++fatti;
        }
    };
    const int k = std::clamp(lavoratori, 1, std::max(1, n));
    if (k == 1) {
        for (int i = 0; i < n; ++i) {
            // attesa comes first, so a cancel it sets stops the run before this file is loaded.
            if (attesa) attesa(i);
            if (annulla && annulla->load()) break;
            Esegui(ris[size_t(i)], nuovo(i), primo, ultimo, annulla);
            if (!ris[size_t(i)].Letto) {
                primoIlleggibile = i;
                break;
            }
        }
    } else {
        std::vector<std::thread> fili;
        for (int t = 0; t < k; ++t) fili.emplace_back(lavora);
        while (fatti.load() < n) {
            if (attesa) attesa(fatti.load());
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        for (std::thread& f : fili) f.join();
    }
    s.Annullato = annulla && annulla->load();
    // Includes the unreadable file itself; with none, primoIlleggibile is n and so is the bound.
    const int fine = std::min(n, primoIlleggibile.load() + 1);
    s.Interrotto = primoIlleggibile.load() < n;
    int ultimoLetto = -1;
    for (int i = 0; i < fine; ++i) {
        TRisultatoMetodo& r = ris[size_t(i)];
        // After a cancel only the methods that finished are kept, and the one handed over is
        // chosen among them.
        if (s.Annullato && !r.Elaborato) continue;
        if (r.Letto) ultimoLetto = i;
        if (r.Elaborato) {
            s.Investito += r.Investito;
            s.Vincita += r.Vincita;
        }
        s.Risultati.push_back(std::move(r));
    }
    s.UtileNetto = s.Vincita - s.Investito;
    // A stake of 200 with winnings of 250 gives 50 / 200, a yield of 25 per cent; no stake gives 0
    // instead of a division by zero.
    s.Rendimento = s.Investito > 0 ? int(std::nearbyint(s.UtileNetto / s.Investito * 100.0)) : 0;
    if (ultimoLetto >= 0) {
        s.Ultimo = std::move(metodi[size_t(ultimoLetto)]);
        s.Ultimo->Isolato = false;
        s.UltimoIndice = s.Ultimo->Contesto.Indice;
    }
    return s;
}
