// The development of the forecast on several workers. The enumeration is cut,
// at the first positions, into ranges of some tens of thousands of columns,
// handed out in order; a worker tests the columns of its range (through the
// per-number tables, read by all, or its own copy of the conditioning) and
// leaves the accepted ones, and the refused ones when the run keeps them, in
// the range's buffers. The calling thread joins the ranges in order and does
// there all that depends on the order of the columns: the system's list, the
// reductions that decide column by column, the refused list, the file buffer.
// At most a few ranges per worker wait, finished, to be joined, so the
// buffers are bounded; they are counted in the memory of the column lists.
// A column file (and so the archive) goes the same way: the calling thread
// reads it in blocks into the places, the workers test them with their own
// conditioning, and the same join puts them together in file order.
#include <QIODevice>
#include <QScopeGuard>
#include <QSettings>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

#include "conditions/CopiaCondizionamenti.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TProgresso.h"
#include "system/SviluppoIntegrale.h"
#include "system/TContestoSviluppo.h"
#include "system/TPoolLavoratori.h"
#include "system/TSviluppo.h"

namespace {

int64_t Binomiale(int n, int k) { return (n < 0 || k < 0 || k > n) ? 0 : int64_t(CoefficienteBinomiale(n, k)); }

// A range of the enumeration: `prefissi` consecutive values of the first
// `livello` positions, starting from `pos`.
struct TTratto {
    std::array<int, 8> pos{};
    int64_t prefissi = 0;
};

// The ranges in order, each of at least `obiettivo` columns (the last may be
// shorter).
class TGeneratoreTratti {
public:
    TGeneratoreTratti(int n, int k, int livello, int64_t obiettivo)
        : n_(n), k_(k), d_(livello), obiettivo_(obiettivo) {
        for (int i = 0; i < d_; ++i) pos_[size_t(i)] = i;
        for (int p = 0; p < n; ++p) colonne_[size_t(p)] = Binomiale(n - 1 - p, k - d_);
    }
    bool Prossimo(TTratto& t) {
        if (finito_) return false;
        t.pos = pos_;
        t.prefissi = 0;
        int64_t colonne = 0;
        do {
            colonne += colonne_[size_t(pos_[size_t(d_ - 1)])];
            ++t.prefissi;
            int i = d_ - 1;
            while (i >= 0 && pos_[size_t(i)] == n_ - k_ + i) --i;
            if (i < 0) {
                finito_ = true;
                break;
            }
            ++pos_[size_t(i)];
            for (int j = i + 1; j < d_; ++j) pos_[size_t(j)] = pos_[size_t(j - 1)] + 1;
        } while (colonne < obiettivo_);
        return true;
    }

private:
    int n_, k_, d_;
    int64_t obiettivo_;
    std::array<int, 8> pos_{};
    std::array<int64_t, TCombinazione::Capacita + 1> colonne_{};
    bool finito_ = false;
};

// The innermost runs of a range: Run(prefisso, da) as SviluppaIntegralePerTratti
// gives them. Stops early when `stop` is set, between two prefixes.
template <class RUN>
void PercorriTratto(const uint8_t* num, int n, int k, int livello, const TTratto& t, const std::atomic<bool>& stop,
                    RUN&& run) {
    int pos[8];
    for (int i = 0; i < livello; ++i) pos[i] = t.pos[size_t(i)];
    for (int j = livello; j < k; ++j) pos[j] = pos[j - 1] + 1;
    const int ultimo = k - 1;
    uint64_t prefisso = 0;
    for (int i = 0; i < ultimo; ++i) prefisso |= uint64_t(num[pos[i]]) << (8 * i);
    int64_t rimasti = t.prefissi;
    for (;;) {
        run(prefisso, pos[ultimo]);
        int i = k - 2;
        while (i >= 0 && pos[i] == n - k + i) --i;
        if (i < livello && (--rimasti == 0 || i < 0 || stop.load(std::memory_order_relaxed))) return;
        sviluppo_dettaglio::Avanza(num, k, i, pos, prefisso);
    }
}

}  // namespace

// One unit's place: its buffers and what its worker found.
struct TSviluppo::TPosto {
    std::unique_ptr<T_Colonna[]> accettate, escluse;
    TTratto tratto;                         // a range of the forecast
    std::unique_ptr<T_Colonna[]> colonne;   // or the columns read from the source file
    int64_t numeroColonne = 0;
    int64_t numeroAccettate = 0, numeroEscluse = 0, esaminate = 0;
    bool preTest = false;
    bool pronto = false;
};

int TSviluppo::LavoratoriImpostati() {
    const QSettings ini(CartellaDatiApplicazione() + QStringLiteral("/Brivasto.ini"), QSettings::IniFormat);
    const int predefiniti = int(std::max(1u, std::thread::hardware_concurrency()));
    bool ok = false;
    const int n = ini.value(QStringLiteral("Sviluppo/Lavoratori")).toInt(&ok);
    return ok && n >= 1 ? std::min(n, 256) : predefiniti;
}

void TSviluppo::UnisciAccettate(const T_Colonna* c, int64_t quante) {
    if (inMemoria_) {
        if (riduzione_ == Riduzione::Nessuna) {
            ColonneAccettate += quante;
            if (!colonne_.AggiungiColonne(c, quante)) Fallisci(true);
            return;
        }
        for (int64_t i = 0; i < quante && !fallito_; ++i)
            if (!AccettaInMemoria(c[i])) Fallisci(true);
        return;
    }
    ColonneAccettate += quante;
    colonneScritte_ += quante;
    while (quante > 0 && !fallito_) {
        if (PosizioneBuffer == 0 && quante >= ColonneBuffer) {
            // Whole blocks go to the file from where they are.
            ScriviColonne(c, ColonneBuffer);
            c += ColonneBuffer;
            quante -= ColonneBuffer;
            continue;
        }
        const int m = int(std::min<int64_t>(quante, ColonneBuffer - PosizioneBuffer));
        std::memcpy(&BufferColonne[size_t(PosizioneBuffer)], c, size_t(m) * sizeof(T_Colonna));
        PosizioneBuffer += m;
        c += m;
        quante -= m;
        if (PosizioneBuffer == ColonneBuffer) ScriviBuffer();
    }
}

std::vector<TSviluppo::TPosto> TSviluppo::Posti(int lavoratori, int64_t capacita, bool ingresso, int64_t massimo,
                                                int64_t& riservati) {
    const bool esterna = dati_.Opzioni.UsaRiduzioneEsterna;
    const int64_t bytePosto = capacita * int64_t(sizeof(T_Colonna)) * (1 + esterna + ingresso);
    // As many waiting units per worker as the setting and the bytes allow,
    // never fewer than two (one being joined, one being filled).
    const int64_t perLavoratore = std::clamp<int64_t>(MemoriaTratti / std::max<int64_t>(1, bytePosto * lavoratori), 2,
                                                      std::max(2, TrattiPerLavoratore));
    const int numeroPosti = int(std::clamp<int64_t>(massimo, 1, lavoratori * perLavoratore));
    const int64_t byte = int64_t(numeroPosti) * bytePosto;
    if (!T_GestoreListaColonne::RiservaMemoria(byte)) return {};
    riservati = byte;
    std::vector<TPosto> posti(static_cast<size_t>(numeroPosti));
    for (TPosto& p : posti) {
        p.accettate.reset(new (std::nothrow) T_Colonna[size_t(capacita)]);
        if (esterna) p.escluse.reset(new (std::nothrow) T_Colonna[size_t(capacita)]);
        if (ingresso) p.colonne.reset(new (std::nothrow) T_Colonna[size_t(capacita)]);
        if (!p.accettate || (esterna && !p.escluse) || (ingresso && !p.colonne)) return {};
    }
    return posti;
}

int TSviluppo::UnisciInOrdine(std::vector<TPosto>& posti, int lavoratori, const std::function<bool(TPosto&)>& riempi,
                              const std::function<void(TPosto&, int, const std::atomic<bool>&)>& esegui,
                              const std::function<bool()>& eventi, const std::function<bool(const TPosto&)>& unito,
                              std::exception_ptr& errore) {
    const int numeroPosti = int(posti.size());
    std::mutex m;
    std::condition_variable nuovi, finiti;
    std::atomic<bool> stop{false};
    bool fallito = false;
    int64_t prodotti = 0, presi = 0;
    const auto lavoro = [&](int indice) {
        std::unique_lock<std::mutex> l(m);
        for (;;) {
            nuovi.wait(l, [&] { return stop.load() || presi < prodotti; });
            if (stop.load()) return;
            TPosto& p = posti[size_t(presi++ % numeroPosti)];
            l.unlock();
            std::exception_ptr eccezione;
            try {
                esegui(p, indice, stop);
            } catch (...) {
                eccezione = std::current_exception();
            }
            l.lock();
            if (eccezione) {
                if (!fallito) errore = eccezione;
                fallito = true;
                stop = true;
                nuovi.notify_all();
            }
            p.pronto = true;
            finiti.notify_one();
        }
    };

    LavoratoriUsati = lavoratori;
    TPoolLavoratori& pool = TPoolLavoratori::Istanza();
    pool.Avvia(lavoratori, lavoro);
    const auto ferma = [&] {
        {
            std::lock_guard<std::mutex> l(m);
            stop = true;
        }
        nuovi.notify_all();
        pool.Attendi();
    };
    const auto guardiaFine = qScopeGuard(ferma);
    // The next unit is filled here into its place, which no worker holds
    // (its previous unit was joined), and then handed out.
    bool esaurita = false;
    const auto pubblica = [&] {
        if (esaurita || !riempi(posti[size_t(prodotti % numeroPosti)])) {
            esaurita = true;
            return;
        }
        {
            std::lock_guard<std::mutex> l(m);
            ++prodotti;
        }
        nuovi.notify_one();
    };
    // Events and "Annulla" at most every interval, from this thread only.
    const auto attesa = std::chrono::milliseconds(std::max(1, IntervalloProgressoMs));
    bool interrotto = false;
    for (int64_t uniti = 0; !interrotto; ++uniti) {
        // The free places filled: while the oldest unit is not ready, or
        // until every worker has one ahead; never for longer than an interval.
        const auto limite = std::chrono::steady_clock::now() + attesa;
        while (!esaurita && prodotti < uniti + numeroPosti) {
            if (prodotti > uniti + lavoratori) {
                std::lock_guard<std::mutex> l(m);
                if (posti[size_t(uniti % numeroPosti)].pronto || std::chrono::steady_clock::now() > limite) break;
            }
            pubblica();
        }
        if (uniti >= prodotti) break;
        TPosto& p = posti[size_t(uniti % numeroPosti)];
        {
            std::unique_lock<std::mutex> l(m);
            while (!p.pronto && !fallito) {
                if (finiti.wait_for(l, attesa, [&] { return p.pronto || fallito; })) break;
                l.unlock();
                const bool avanti = eventi();
                l.lock();
                if (!avanti) {
                    interrotto = true;
                    break;
                }
            }
            if (fallito) interrotto = true;
        }
        if (interrotto) break;
        Richiami += p.esaminate;
        ColonneElaborate += int64_t(PesoColonna) * p.esaminate;
        UnisciAccettate(p.accettate.get(), p.numeroAccettate);
        if (!fallito_ && p.numeroEscluse && !ColonneEscluse.AggiungiColonne(p.escluse.get(), p.numeroEscluse))
            Fallisci(true);
        if (fallito_ || !unito(p)) {
            interrotto = true;
            break;
        }
        {
            std::lock_guard<std::mutex> l(m);
            p.pronto = false;
        }
        if (Scaduto()) {
            if (veloce_) ProgressoRiduzione();
            else ProgressoSviluppo();
            if (!eventi()) interrotto = true;
        }
    }
    ferma();
    if (fallito) return -1;
    return interrotto || fallito_ ? 0 : 1;
}

int TSviluppo::SviluppaInParallelo(std::span<const uint8_t> numeri, int K, bool perNumero, bool& annullato,
                                   TProgresso* progresso) {
    const int lavoratori = std::min(dati_.Lavoratori, 256);
    const int n = int(numeri.size());
    if (lavoratori <= 1 || K < 4 || K > 8 || n < K || Binomiale(n, K) < MinimoParallelo) return -1;
    const bool conTest = dati_.Opzioni.UsaCondizionamenti && dati_.Gestore;
    std::vector<std::unique_ptr<TCopiaCondizionamenti>> copie;
    if (conTest && !perNumero) {
        for (int i = 0; i < lavoratori; ++i) {
            copie.push_back(CopiaCondizionamenti(*dati_.Gestore));
            if (!copie.back()) return -1;
        }
    }
    const int64_t obiettivo =
        int64_t(std::max(1, ColonnePerTratto)) * (perNumero || !conTest ? std::max(1, FattoreTrattoPerNumero) : 1);
    int livello = 2;
    while (livello < K - 1 && Binomiale(n - livello, K - livello) > obiettivo) ++livello;
    const int64_t capacita = obiettivo + Binomiale(n - livello, K - livello) + 1;
    int64_t riservati = 0;
    const auto rilascia = qScopeGuard([&riservati] { T_GestoreListaColonne::RilasciaMemoria(riservati); });
    std::vector<TPosto> posti = Posti(lavoratori, capacita, false, std::numeric_limits<int64_t>::max(), riservati);
    if (posti.empty()) return -1;

    const uint8_t* num = numeri.data();
    const int spost = 8 * (K - 1);
    const TTestPerNumero* tabelle = perNumero ? testPerNumero_.get() : nullptr;
    TGeneratoreTratti generatore(n, K, livello, obiettivo);

    // The columns of one range, tested and kept in its place. Every column is
    // stored and the place advanced only when it is kept: no branch on the
    // verdict.
    const auto esegui = [&](TPosto& p, int indice, const std::atomic<bool>& stop) {
        TCopiaCondizionamenti* copia = copie.empty() ? nullptr : copie[size_t(indice)].get();
        T_Colonna* A = p.accettate.get();
        T_Colonna* R = p.escluse.get();
        int64_t na = 0, nr = 0, esaminate = 0;
        unsigned preTest = 0;
        const auto conserva = [&](uint64_t u, bool a) {
            std::memcpy(&A[na], &u, 8);
            na += a;
            if (R) {
                std::memcpy(&R[nr], &u, 8);
                nr += !a;
            }
        };
        if (tabelle) {
            const TTestPerNumero& t = *tabelle;
            PercorriTratto(num, n, K, livello, p.tratto, stop, [&](uint64_t prefisso, int da) {
                unsigned somma = 0, codice = 0;
                for (int i = 0; i < K - 1; ++i) {
                    const unsigned x = unsigned(prefisso >> (8 * i)) & 0xFFu;
                    somma += t.Addendi[x];
                    codice |= (x & 1u) << i;
                }
                for (int q = da; q < n; ++q) {
                    const unsigned x = num[q];
                    const unsigned parita = t.Parita[codice | ((x & 1u) << (K - 1))];
                    preTest |= parita;
                    conserva(prefisso | (uint64_t(x) << spost), (parita & t.Somma[somma + t.Addendi[x]] & 1u) != 0);
                }
                esaminate += n - da;
            });
        } else {
            T_GestoreCondizionamenti* g = copia ? &copia->Gestore : nullptr;
            PercorriTratto(num, n, K, livello, p.tratto, stop, [&](uint64_t prefisso, int da) {
                for (int q = da; q < n; ++q) {
                    T_Colonna c;
                    const uint64_t u = prefisso | (uint64_t(num[q]) << spost);
                    std::memcpy(c.data(), &u, 8);
                    PreparaColonna(c);
                    uint64_t v;
                    std::memcpy(&v, c.data(), 8);
                    conserva(v, !g || g->ColonnaAccettata(c));
                }
                esaminate += n - da;
            });
        }
        p.numeroAccettate = na;
        p.numeroEscluse = nr;
        p.esaminate = esaminate;
        p.preTest = (preTest & 2u) != 0;
    };

    annullato = false;
    const auto eventi = [&]() -> bool {
        if (!progresso) return !fallito_;
        progresso->ElaboraEventi();
        if (progresso->Annullato()) annullato = true;
        return !annullato;
    };
    bool preTest = false, accettata = false;
    std::exception_ptr errore;
    const int esito = UnisciInOrdine(
        posti, lavoratori, [&](TPosto& p) { return generatore.Prossimo(p.tratto); }, esegui, eventi,
        [&](const TPosto& p) {
            preTest = preTest || p.preTest;
            accettata = accettata || p.numeroAccettate > 0;
            return true;
        },
        errore);
    if (esito < 0) {
        MostraMessaggio(QString::fromUtf8(TestoMemoriaSviluppo), mtErrore, mbOK);
        return 0;
    }
    if (esito == 0 || annullato || fallito_) return 0;
    // The manager left as the column test of the last column leaves it.
    T_Colonna ultima{};
    for (int i = 0; i < K; ++i) ultima[size_t(i)] = num[n - K + i];
    if (tabelle) {
        dati_.Gestore->ConcludiTestPerNumero(ultima, preTest, accettata);
    } else if (conTest) {
        PreparaColonna(ultima);
        dati_.Gestore->ColonnaAccettata(ultima);
    }
    return 1;
}

int TSviluppo::SviluppaDaFileInParallelo(QIODevice& f) {
    const int lavoratori = std::min(dati_.Lavoratori, 256);
    // Whole columns only: a trailing part shorter than a column is never read.
    const int64_t totale = f.size() / 8;
    if (lavoratori <= 1 || totale == 0 || totale < MinimoParallelo || !dati_.Opzioni.UsaCondizionamenti ||
        !dati_.Gestore)
        return -1;
    std::vector<std::unique_ptr<TCopiaCondizionamenti>> copie;
    for (int i = 0; i < lavoratori; ++i) {
        copie.push_back(CopiaCondizionamenti(*dati_.Gestore));
        if (!copie.back()) return -1;
    }
    // Units of whole blocks. The file is read here at a run of blocks a time;
    // when a read falls short, the blocks read whole count, as they do when
    // the calling thread alone reads the file a block at a time.
    const int64_t unita = (int64_t(std::max(1, ColonneUnitaFile)) + ColonneBuffer - 1) / ColonneBuffer * ColonneBuffer;
    const int64_t numeroUnita = (totale + unita - 1) / unita;
    int64_t riservati = 0;
    const auto rilascia = qScopeGuard([&riservati] { T_GestoreListaColonne::RilasciaMemoria(riservati); });
    std::vector<TPosto> posti =
        Posti(lavoratori, unita, true, std::min<int64_t>(numeroUnita, int64_t(lavoratori) * PostiPerLavoratoreFile),
              riservati);
    if (posti.empty()) return -1;

    int64_t letti = 0;
    bool letturaFallita = false;
    const auto riempi = [&](TPosto& p) {
        p.numeroColonne = 0;
        if (letturaFallita || letti >= totale) return false;
        const int64_t quante = std::min<int64_t>(unita, totale - letti);
        const qint64 byte = qint64(quante) * 8;
        const qint64 avuti = f.read(reinterpret_cast<char*>(p.colonne.get()), byte);
        p.numeroColonne = avuti == byte ? quante : std::max<qint64>(avuti, 0) / (8 * ColonneBuffer) * ColonneBuffer;
        letturaFallita = avuti != byte;
        letti += p.numeroColonne;
        return p.numeroColonne > 0;
    };
    const auto esegui = [&](TPosto& p, int indice, const std::atomic<bool>& stop) {
        T_GestoreCondizionamenti& g = copie[size_t(indice)]->Gestore;
        const T_Colonna* C = p.colonne.get();
        T_Colonna* A = p.accettate.get();
        T_Colonna* R = p.escluse.get();
        int64_t na = 0, nr = 0, i = 0;
        for (; i < p.numeroColonne; ++i) {
            if ((i & 1023) == 0 && stop.load(std::memory_order_relaxed)) break;
            T_Colonna c = C[i];
            PreparaColonna(c);
            if (g.ColonnaAccettata(c)) A[na++] = c;
            else if (R) R[nr++] = c;
        }
        p.numeroAccettate = na;
        p.numeroEscluse = nr;
        p.esaminate = i;
    };
    // The window looked at after every joined unit and every pump of events,
    // as the calling thread alone looks at it after every column: it can be
    // closed only while events are processed.
    const bool controllaFinestra = !dati_.RicalcoloInCorso;
    bool chiusa = false;
    const auto visibile = [&] {
        if (controllaFinestra && !contesto_.FinestraVisibile()) chiusa = true;
        return !chiusa;
    };
    const auto eventi = [&] {
        if (fallito_) return false;
        if (!veloce_) contesto_.ElaboraEventi();
        return visibile();
    };
    T_Colonna ultima{};
    bool unite = false;
    std::exception_ptr errore;
    const int esito = UnisciInOrdine(posti, lavoratori, riempi, esegui, eventi,
                                     [&](const TPosto& p) {
                                         ultima = p.colonne[size_t(p.numeroColonne - 1)];
                                         unite = true;
                                         return visibile();
                                     },
                                     errore);
    if (esito < 0) std::rethrow_exception(errore);
    if (fallito_) return 0;
    // The manager left as the column test of the last column joined leaves it.
    if (unite) dati_.Gestore->ColonnaAccettata(ultima);
    if (chiusa) {
        esito_.Annullato = true;
        return 0;
    }
    if (letturaFallita) {
        colonne_.Clear();
        esito_.Annullato = true;
        return 0;
    }
    return esito;
}
