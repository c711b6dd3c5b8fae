/*
 * Searches for a small set of candidate columns whose coverage lists together leave at most
 * ScoperteAmmesse columns uncovered. CalcolaCoperture stores each candidate's list, a reverse
 * index and the gains, or falls back to building lists on demand when memory is short. Esegui then
 * takes the seeds, completes them greedily and repeats rounds that drop the least useful columns,
 * may anneal the rest, and complete the cover again. Scegli and Togli move ContaCoperture,
 * Scoperte and the gains together, so changes to Soluzione must go through them. Columns are known
 * by their position in Chiavi, which must be sorted before positions are used.
 */
#include "system/TRidEngineGenerico.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>
#include <unistd.h>

#include "core/FunzioniSistema.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "system/GeneratoreCasuale.h"

std::mutex SezioneCriticaRiduzione;

const char* const TestoMemoriaRiduzione =
    "La quantità di memoria installata è insufficiente per completare rapidamente la riduzione. Si consiglia di "
    "utilizzare la riduzione veloce. Continuare ? ";
const char* const TestoRidottoNonContenuto = "Le colonne del ridotto fornito non sono contenute nel condizionato";

namespace {
using Orologio = std::chrono::steady_clock;

double Secondi(Orologio::duration d) { return std::chrono::duration<double>(d).count(); }

// Max-heap order of the ranking: higher gain first, then the lower index.
struct PrimaNelHeap {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.guadagno < b.guadagno || (a.guadagno == b.guadagno && a.colonna > b.colonna);
    }
};
}  // namespace

TRidEngineGenerico::TRidEngineGenerico(int tipo)
    : Tipo(tipo), MisuraCaricoMemoria(&CaricoMemoria), CartellaSemi(CartellaDocumentiProduttore()) {}

TRidEngineGenerico::~TRidEngineGenerico() = default;

// The heap and the list buffers are left out because they are working space: CompletaCopertura
// refills the heap before using it, and Lista refills a buffer when it needs one.
void TRidEngineGenerico::Assegna(const TRidEngineGenerico& a) {
    Soluzione = a.Soluzione;
    Migliore = a.Migliore;
    ColonneIniziali = a.ColonneIniziali;
    Scoperte = a.Scoperte;
    ScoperteMigliori = a.ScoperteMigliori;
    ScoperteAmmesse = a.ScoperteAmmesse;
    Tipo = a.Tipo;
    FinestraAnnullamento = a.FinestraAnnullamento;
    MisuraCaricoMemoria = a.MisuraCaricoMemoria;
    CartellaSemi = a.CartellaSemi;
    Inizio = a.Inizio;
    TempoRimanente = a.TempoRimanente;
    AvanzamentoGiro = a.AvanzamentoGiro;
    Progresso = a.Progresso;
    Fase = a.Fase;
    DimensioneRicottura = a.DimensioneRicottura;
    Temperatura = a.Temperatura;
    Raffreddamento = a.Raffreddamento;
    MossePerLivello = a.MossePerLivello;
    SogliaCoperture = a.SogliaCoperture;
    DimensioneClassifica = a.DimensioneClassifica;
    ColonneDaEliminare = a.ColonneDaEliminare;
    GuadagnoMinimo = a.GuadagnoMinimo;
    Giro = a.Giro;
    Giri = a.Giri;
    LunghezzaRiduzione = a.LunghezzaRiduzione;
    Chiavi = a.Chiavi;
    Stati = a.Stati;
    ContaCoperture = a.ContaCoperture;
    UsaRicottura = a.UsaRicottura;
    SoloScoperte = a.SoloScoperte;
    CalcoloSuRichiesta = a.CalcoloSuRichiesta;
    inizioCop_ = a.inizioCop_;
    vociCop_ = a.vociCop_;
    pesiCop_ = a.pesiCop_;
    inversaUguale_ = a.inversaUguale_;
    inizioInv_ = a.inizioInv_;
    vociInv_ = a.vociInv_;
    pesiInv_ = a.pesiInv_;
    guadagni_ = a.guadagni_;
    // Marks are sized but not copied. With marca_ at 0 and the first move of Ricuoci raising it to
    // 1, no zeroed entry can pass for marked.
    marche_.assign(a.marche_.size(), 0);
    marca_ = 0;
    impossibile_ = a.impossibile_;
}

// Hands back an engine that shares only Tipo; columns, lists and solution have to be brought over
// with Assegna.
std::unique_ptr<TRidEngineGenerico> TRidEngineGenerico::Clona() const {
    return std::make_unique<TRidEngineGenerico>(Tipo);
}

// This base version gives every candidate an empty list, so all gains are 0 and a build that still
// has columns to cover ends as impossible.
void TRidEngineGenerico::CostruisciCoperture(int32_t, std::vector<int32_t>& voci, std::vector<uint8_t>& pesi) {
    voci.clear();
    pesi.clear();
}

void TRidEngineGenerico::ImpostaParametri() {
    SogliaCoperture = 3;
    GuadagnoMinimo = 1;
    DimensioneClassifica = 200;
    // The bound follows the size of the solution at the time of the call: 30 columns give a draw
    // below 10. EliminazioneCasuale therefore calls this before it erases anything.
    ColonneDaEliminare = CasualeSotto(int32_t(Soluzione.size() / 3));
}

// Sorts the numbers and packs them one per byte, the smallest lowest, so the same numbers in any
// order give the same key: 3, 1, 2 becomes 0x030201, which is 197121. Numbers past the eighth are
// ignored, and unused bytes stay 0.
int64_t TRidEngineGenerico::Chiave(const uint8_t* numeri, int lunghezza) {
    uint8_t c[8] = {0};
    const int n = std::clamp(lunghezza, 0, 8);
    std::copy(numeri, numeri + n, c);
    // Insertion: at most eight numbers.
    for (int i = 1; i < n; ++i) {
        const uint8_t v = c[i];
        int j = i;
        for (; j > 0 && c[j - 1] > v; --j) c[j] = c[j - 1];
        c[j] = v;
    }
    int64_t k = 0;
    for (int i = 0; i < n; ++i) k |= int64_t(c[i]) << (8 * i);
    return k;
}

// Undoes Chiave, giving the numbers in ascending order: 0x030201 yields 1, 2, 3 and returns 3. A
// zero byte marks the end, so 0 cannot be used as a number, and numeri needs room for eight.
int TRidEngineGenerico::NumeriDaChiave(int64_t chiave, uint8_t* numeri) {
    int n = 0;
    for (; n < 8; ++n) {
        const uint8_t b = uint8_t(uint64_t(chiave) >> (8 * n));
        if (b == 0) break;
        numeri[n] = b;
    }
    return n;
}

// Binary search, valid only once OrdinaPerChiave has run. With duplicate keys it gives the first
// position, and -1 when the key is absent.
int32_t TRidEngineGenerico::CercaChiave(int64_t chiave) const {
    const auto it = std::lower_bound(Chiavi.begin(), Chiavi.end(), chiave);
    return (it != Chiavi.end() && *it == chiave) ? int32_t(it - Chiavi.begin()) : -1;
}

// Everything indexed by column is reset to the same length n, and the solutions go too because
// their positions would point at other columns. Scoperte is not touched here.
void TRidEngineGenerico::DimensionaColonne(int32_t n) {
    LiberaListe();
    Chiavi.assign(size_t(n), 0);
    Stati.assign(size_t(n), 0);
    ContaCoperture.assign(size_t(n), 0);
    marche_.assign(size_t(n), 0);
    marca_ = 0;
    Soluzione.clear();
    Migliore.clear();
}

// Only Chiavi and Stati are permuted. Lists, counts and solutions refer to columns by position, so
// they must be made after this step or they would name the wrong columns.
void TRidEngineGenerico::OrdinaPerChiave() {
    // Stable, so that equal columns keep the order they were loaded in.
    std::vector<int32_t> ordine(Chiavi.size());
    std::iota(ordine.begin(), ordine.end(), 0);
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](int32_t a, int32_t b) { return Chiavi[size_t(a)] < Chiavi[size_t(b)]; });
    std::vector<int64_t> k(Chiavi.size());
    std::vector<uint8_t> s(Stati.size());
    for (size_t i = 0; i < ordine.size(); ++i) {
        k[i] = Chiavi[size_t(ordine[i])];
        s[i] = Stati[size_t(ordine[i])];
    }
    Chiavi.swap(k);
    Stati.swap(s);
}

void TRidEngineGenerico::Avvisa(const QString& t) { MostraMessaggio(t, mtAttenzione, mbOK); }

bool TRidEngineGenerico::Fermato() {
    if (!FinestraAnnullamento) return false;
    FinestraAnnullamento->ElaboraEventi();
    return FinestraAnnullamento->Annullato();
}

// Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
// PassaSuRichiesta depends on that when memory has run short.
void TRidEngineGenerico::LiberaListe() {
    std::vector<int64_t>().swap(inizioCop_);
    std::vector<int32_t>().swap(vociCop_);
    std::vector<uint8_t>().swap(pesiCop_);
    std::vector<int64_t>().swap(inizioInv_);
    std::vector<int32_t>().swap(vociInv_);
    std::vector<uint8_t>().swap(pesiInv_);
    std::vector<int32_t>().swap(guadagni_);
    std::vector<TVoceHeap>().swap(heap_);
    inversaUguale_ = false;
}

// The result is a view, not a copy: into the stored arrays when they exist, otherwise into b,
// where it lasts only until b is filled again. This is why Ricuoci reads the leaving column
// through bufA_ and the entering one through bufB_. A column that is not a candidate gets an empty
// list.
TRidEngineGenerico::TLista TRidEngineGenerico::Lista(int32_t c, TBuffer& b) {
    if (ListePresenti()) {
        const int64_t da = inizioCop_[size_t(c)];
        return TLista{vociCop_.data() + da, pesiCop_.data() + da, inizioCop_[size_t(c) + 1] - da};
    }
    if (HaStato(c, StatoCandidata)) {
        CostruisciCoperture(c, b.voci, b.pesi);
    } else {
        b.voci.clear();
        b.pesi.clear();
    }
    return TLista{b.voci.data(), b.pesi.data(), int64_t(b.voci.size())};
}

// Lists the candidates that cover d, with their weights. When coverage is symmetric the forward
// lists already say this, and no second index is stored.
TRidEngineGenerico::TLista TRidEngineGenerico::Inversa(int32_t d) const {
    const auto& inizio = inversaUguale_ ? inizioCop_ : inizioInv_;
    const auto& voci = inversaUguale_ ? vociCop_ : vociInv_;
    const auto& pesi = inversaUguale_ ? pesiCop_ : pesiInv_;
    const int64_t da = inizio[size_t(d)];
    return TLista{voci.data() + da, pesi.data() + da, inizio[size_t(d) + 1] - da};
}

// Adds the weights of c to the counts. A column that goes from 0 to covered lowers Scoperte, and
// each candidate covering it loses its weight there from its gain. Nothing checks whether c was
// already chosen: a second call would add its weights twice. Soluzione is left to the caller.
void TRidEngineGenerico::Scegli(int32_t c) {
    Stati[size_t(c)] |= StatoScelta;
    const TLista l = Lista(c, bufA_);
    const bool guadagni = ListePresenti() && guadagniAttivi_;
    for (int64_t i = 0; i < l.n; ++i) {
        const int32_t d = l.voci[i];
        int32_t& conta = ContaCoperture[size_t(d)];
        if (conta == 0) {
            --Scoperte;
            if (guadagni) {
                const TLista r = Inversa(d);
                for (int64_t j = 0; j < r.n; ++j) guadagni_[size_t(r.voci[j])] -= r.pesi[j];
            }
        }
        conta += l.pesi[i];
    }
}

// Mirror of Scegli, so the test for 0 comes after the subtraction: a count falling from 2 to 0
// raises Scoperte and gives the gains back, one falling from 3 to 1 changes neither.
void TRidEngineGenerico::Togli(int32_t c) {
    Stati[size_t(c)] &= uint8_t(~StatoScelta);
    const TLista l = Lista(c, bufA_);
    const bool guadagni = ListePresenti() && guadagniAttivi_;
    for (int64_t i = 0; i < l.n; ++i) {
        const int32_t d = l.voci[i];
        int32_t& conta = ContaCoperture[size_t(d)];
        conta -= l.pesi[i];
        if (conta == 0) {
            ++Scoperte;
            if (guadagni) {
                const TLista r = Inversa(d);
                for (int64_t j = 0; j < r.n; ++j) guadagni_[size_t(r.voci[j])] += r.pesi[j];
            }
        }
    }
}

// The lists are freed before the question is shown, so the memory is already back while the user
// decides. The answer becomes the result of CalcolaCoperture: false means the reduction should not
// go on.
bool TRidEngineGenerico::PassaSuRichiesta() {
    CalcoloSuRichiesta = true;
    LiberaListe();
    Progresso = NumeroColonne();
    return MostraMessaggio(QString::fromUtf8(TestoMemoriaRiduzione), mtConferma, mbSiNo) == mrSi;
}

bool TRidEngineGenerico::CalcolaCoperture() {
    Fase = 2;
    MostraStato();
    Progresso = 0;
    MostraProgresso();
    PreparaCoperture();
    const int32_t n = NumeroColonne();
    if (CalcoloSuRichiesta) {
        Progresso = n;
        return true;
    }
    auto ultimaMemoria = Orologio::now();
    bool primaMemoria = true;
    try {
        LiberaListe();
        inizioCop_.assign(size_t(n) + 1, 0);
        guadagni_.assign(size_t(n), 0);
        // Sized once when the bound fits in half the physical memory: pages never
        // written are never taken, and the lists are not copied while growing.
        const int64_t stima = StimaVociCoperture();
        const int64_t fisica = int64_t(sysconf(_SC_PHYS_PAGES)) * int64_t(sysconf(_SC_PAGESIZE));
        // An entry takes 5 bytes, 4 for the position and 1 for the weight. With 16 GiB of physical
        // memory, bounds up to 1,717,986,918 entries are reserved ahead; larger ones let the
        // vectors grow as they fill.
        if (stima > 0 && fisica > 0 && stima <= fisica / 2 / int64_t(sizeof(int32_t) + sizeof(uint8_t))) {
            vociCop_.reserve(size_t(stima));
            pesiCop_.reserve(size_t(stima));
        }
        TBuffer b;
        for (int32_t i = 0; i < n; ++i) {
            if (HaStato(i, StatoCandidata)) {
                CostruisciCoperture(i, b.voci, b.pesi);
                vociCop_.insert(vociCop_.end(), b.voci.begin(), b.voci.end());
                pesiCop_.insert(pesiCop_.end(), b.pesi.begin(), b.pesi.end());
                int64_t g = 0;
                for (uint8_t p : b.pesi) g += p;
                guadagni_[size_t(i)] = int32_t(g);
            }
            // The list of i runs from inizioCop_[i] up to, but not including, inizioCop_[i + 1].
            // The offset is written for non-candidates too, which gives them an empty range.
            inizioCop_[size_t(i) + 1] = int64_t(vociCop_.size());
            if (i % 100 == 0) {
                MostraProgresso();
                if (Fermato()) {
                    LiberaListe();
                    return false;
                }
                // Reading the memory load costs a system call: at most every 50 ms.
                const auto ora = Orologio::now();
                if (primaMemoria || ora - ultimaMemoria >= std::chrono::milliseconds(50)) {
                    primaMemoria = false;
                    ultimaMemoria = ora;
                    const int carico = MisuraCaricoMemoria ? MisuraCaricoMemoria() : 0;
                    if (carico > 90) return PassaSuRichiesta();
                }
            }
            ++Progresso;
        }
        // The reverse index, from each column to cover to the candidates covering it.
        if (CopertureSimmetriche()) {
            inversaUguale_ = true;
        } else {
            // Counting sort: count the entries per covered column, turn the counts into offsets,
            // then place each entry. If candidate 0 covers 1 and 2, candidate 1 covers 2, and n is
            // 3, the offsets become 0, 0, 1, 3, and the reverse lists are {0} for column 1 and {0,
            // 1} for column 2.
            inizioInv_.assign(size_t(n) + 1, 0);
            for (int32_t d : vociCop_) ++inizioInv_[size_t(d) + 1];
            for (int32_t i = 0; i < n; ++i) inizioInv_[size_t(i) + 1] += inizioInv_[size_t(i)];
            vociInv_.resize(vociCop_.size());
            pesiInv_.resize(vociCop_.size());
            std::vector<int64_t> pos(inizioInv_.begin(), inizioInv_.end() - 1);
            for (int32_t c = 0; c < n; ++c)
                for (int64_t e = inizioCop_[size_t(c)]; e < inizioCop_[size_t(c) + 1]; ++e) {
                    const int64_t p = pos[size_t(vociCop_[size_t(e)])]++;
                    vociInv_[size_t(p)] = c;
                    pesiInv_[size_t(p)] = pesiCop_[size_t(e)];
                }
        }
        RicalcolaGuadagni();
    } catch (const std::bad_alloc&) {
        return PassaSuRichiesta();
    } catch (const std::length_error&) {
        return PassaSuRichiesta();
    }
    return true;
}

// A gain is the sum of the weights on columns whose count is still 0: weights 1, 2, 1 on counts 0,
// 0, 3 give 3. Without stored lists there is nothing to update, since Classifica then works the
// gains out itself.
void TRidEngineGenerico::RicalcolaGuadagni() {
    if (!ListePresenti()) return;
    const int32_t n = NumeroColonne();
    for (int32_t c = 0; c < n; ++c) {
        int32_t g = 0;
        for (int64_t e = inizioCop_[size_t(c)]; e < inizioCop_[size_t(c) + 1]; ++e)
            if (ContaCoperture[size_t(vociCop_[size_t(e)])] == 0) g += pesiCop_[size_t(e)];
        guadagni_[size_t(c)] = g;
    }
}

// The comparison and the copy happen under one global lock, so engines on different threads can
// offer solutions to the same list. A solution of equal size does not replace the one held.
void TRidEngineGenerico::SalvaMigliore(std::vector<TPosRiduttore>& lista) {
    std::lock_guard<std::mutex> blocco(SezioneCriticaRiduzione);
    if (lista.empty() || lista.size() > Soluzione.size()) lista = Soluzione;
}

void TRidEngineGenerico::TieniSeMigliore() {
    if (!impossibile_ && Scoperte <= ScoperteAmmesse && (Migliore.empty() || Migliore.size() >= Soluzione.size()) &&
        RisultatoAccettabile())
        SalvaMigliore(Migliore);
}

// Goes through Togli and Scegli so that counts, Scoperte and gains end up matching the restored
// columns. lista must not be Soluzione itself, which is emptied before lista is read.
void TRidEngineGenerico::RipristinaMigliore(const std::vector<TPosRiduttore>& lista) {
    for (const auto& e : Soluzione) Togli(e.Colonna);
    Soluzione.clear();
    for (const auto& e : lista) {
        Soluzione.push_back(e);
        Scegli(e.Colonna);
    }
}

// Fills out with up to DimensioneClassifica candidates, best gain first. With stored lists the
// returned entries are taken out of the heap, so the caller must put back those it does not use.
void TRidEngineGenerico::Classifica(std::vector<TColInClassifica>& out) {
    out.clear();
    const int32_t capacita = std::max<int32_t>(DimensioneClassifica, 0);
    if (ListePresenti()) {
        // The heap holds every eligible candidate with a gain at least its
        // current one (gains only fall during a build): stale entries go back
        // with their current gain, ineligible ones leave for good.
        while (int32_t(out.size()) < capacita && !heap_.empty()) {
            std::pop_heap(heap_.begin(), heap_.end(), PrimaNelHeap{});
            const TVoceHeap v = heap_.back();
            heap_.pop_back();
            if (!Eleggibile(v.colonna)) continue;
            const int32_t g = guadagni_[size_t(v.colonna)];
            // An entry stored with gain 9 whose current gain is 6 returns to the heap as 6 and is
            // listed only if it comes to the top again with a matching gain.
            if (g != v.guadagno) {
                heap_.push_back(TVoceHeap{g, v.colonna});
                std::push_heap(heap_.begin(), heap_.end(), PrimaNelHeap{});
                continue;
            }
            out.push_back(TColInClassifica{v.colonna, v.guadagno});
        }
        return;
    }
    // Without stored lists no gains are kept, so every ranking rebuilds the list of each eligible
    // candidate and sums its uncovered weights afresh.
    TClassificaCoperture classifica(capacita);
    const int32_t n = NumeroColonne();
    for (int32_t i = 0; i < n; ++i) {
        if (!Eleggibile(i)) continue;
        const TLista l = Lista(i, bufB_);
        int32_t g = 0;
        for (int64_t e = 0; e < l.n; ++e)
            if (ContaCoperture[size_t(l.voci[e])] == 0) g += l.pesi[e];
        classifica.Offri(i, g);
    }
    out.assign(classifica.Elementi.begin(), classifica.Elementi.begin() + classifica.Conteggio);
}

// Greedy build on top of whatever Soluzione already holds: rank the candidates, add several per
// round, and repeat until Scoperte is within ScoperteAmmesse. The heap is rebuilt on each call
// because columns removed since the last build have become available and gains may have risen.
void TRidEngineGenerico::CompletaCopertura() {
    impossibile_ = false;
    if (ListePresenti()) {
        heap_.clear();
        const int32_t n = NumeroColonne();
        for (int32_t c = 0; c < n; ++c)
            if (Eleggibile(c)) heap_.push_back(TVoceHeap{guadagni_[size_t(c)], c});
        std::make_heap(heap_.begin(), heap_.end(), PrimaNelHeap{});
    }
    std::vector<TColInClassifica> classifica;
    std::vector<int32_t> aggiunte;
    while (Scoperte > ScoperteAmmesse) {
        Classifica(classifica);
        // No eligible candidate, or none that covers anything still uncovered:
        // the build cannot progress; stop instead of adding useless columns.
        if (classifica.empty() || classifica.front().Coperture == 0) {
            impossibile_ = true;
            break;
        }
        aggiunte.clear();
        std::vector<bool> presa(classifica.size(), false);
        for (size_t r = 0; r < classifica.size(); ++r) {
            const TColInClassifica& e = classifica[r];
            // The first in the ranking is taken unconditionally; its gain is above 0, so every
            // round covers something and the loop must end. The others carry gains measured before
            // this round's additions, so they must also reach GuadagnoMinimo and be compatible
            // with each column just added.
            if (r > 0) {
                if (Scoperte <= ScoperteAmmesse) break;
                if (e.Coperture < GuadagnoMinimo) continue;
                bool ok = true;
                for (int32_t a : aggiunte)
                    if (!Compatibili(e.Colonna, a)) {
                        ok = false;
                        break;
                    }
                if (!ok) continue;
            }
            Soluzione.push_back(TPosRiduttore{e.Colonna, 0});
            Scegli(e.Colonna);
            aggiunte.push_back(e.Colonna);
            presa[r] = true;
            if (Fase == 3) MostraProgresso();
        }
        // Ranked candidates that were passed over go back, or they would be lost for the rest of
        // the build. Their gain may be out of date by now; Classifica corrects it when they
        // surface.
        if (ListePresenti()) {
            for (size_t r = 0; r < classifica.size(); ++r)
                if (!presa[r]) {
                    heap_.push_back(TVoceHeap{classifica[r].Coperture, classifica[r].Colonna});
                    std::push_heap(heap_.begin(), heap_.end(), PrimaNelHeap{});
                }
        }
        if (Fermato()) {
            fermato_ = true;
            // A build that the stop found complete still counts.
            TieniSeMigliore();
            return;
        }
    }
    TieniSeMigliore();
    if (Fase == 4) TempoRimanente = Secondi(Orologio::now() - inizioGiri_) / (Giro + 1) * (Giri - Giro + 1);
    MostraStato();
}

void TRidEngineGenerico::EliminazioneCasuale() {
    // Utilita adds up the weights on columns whose count is exactly 1, which would become
    // uncovered without this one. Sorting by it puts the columns that cost least to remove at the
    // front.
    for (auto& e : Soluzione) {
        const TLista l = Lista(e.Colonna, bufA_);
        int32_t u = 0;
        for (int64_t i = 0; i < l.n; ++i)
            if (ContaCoperture[size_t(l.voci[i])] == 1) u += l.pesi[i];
        e.Utilita = u;
    }
    std::stable_sort(Soluzione.begin(), Soluzione.end(),
                     [](const TPosRiduttore& a, const TPosRiduttore& b) { return a.Utilita < b.Utilita; });
    ImpostaParametri();
    const size_t via = std::min(size_t(std::max(ColonneDaEliminare, 0)), Soluzione.size());
    for (size_t i = 0; i < via; ++i) Togli(Soluzione[i].Colonna);
    Soluzione.erase(Soluzione.begin(), Soluzione.begin() + ptrdiff_t(via));
    if (UsaRicottura && !Soluzione.empty()) {
        DimensioneRicottura = int32_t(Soluzione.size());
        Temperatura = 0.1;
        // Sets the number of moves per column left: with Tipo 1 and 23 columns the annealing stops
        // after 23 * 300 = 6900 moves, if no other condition ends it first.
        const int64_t fattore = Tipo == 1 ? 300 : (Tipo == 2 ? 200 : 100);
        // Annealing swaps columns many thousand times: the gains are
        // recomputed once after it instead of being kept at every swap.
        guadagniAttivi_ = false;
        Ricuoci(int64_t(DimensioneRicottura) * fattore, 0, false);
        guadagniAttivi_ = true;
        RicalcolaGuadagni();
    }
}

// Simulated annealing at constant size: each move swaps one chosen column for an unchosen
// candidate from its list, trying to bring Scoperte down to obiettivo. The best arrangement met is
// kept aside, since worse swaps are accepted too. A limite of 0 or less means no limit on the
// moves.
void TRidEngineGenerico::Ricuoci(int64_t limite, int32_t obiettivo, bool mostraStato) {
    std::vector<TPosRiduttore> migliore = Soluzione;
    ScoperteMigliori = Scoperte;
    int64_t mosse = 1;
    const int64_t L = LunghezzaRiduzione;
    MossePerLivello = int64_t(DimensioneRicottura) * L * (15 - L);
    bool finito = DimensioneRicottura <= 0;
    while (!finito) {
        for (int64_t j = 0; j <= MossePerLivello && !finito; ++j) {
            const int32_t p = CasualeSotto(DimensioneRicottura);
            const int32_t uscente = Soluzione[size_t(p)].Colonna;
            const TLista lu = Lista(uscente, bufA_);
            // An entering column is drawn from the leaving one's list (with its
            // repetitions); when none of it is eligible the move is skipped.
            // One pass: the list's length with repetitions, whether it holds an
            // eligible column, the leaving loss, and the marks of its entries.
            if (++marca_ == 0) {
                std::fill(marche_.begin(), marche_.end(), 0);
                marca_ = 1;
            }
            int64_t totale = 0;
            bool esiste = false;
            int32_t perdita = 0;
            for (int64_t i = 0; i < lu.n; ++i) {
                const int32_t d = lu.voci[i];
                totale += lu.pesi[i];
                esiste |= (Stati[size_t(d)] & (StatoCandidata | StatoScelta)) == StatoCandidata;
                marche_[size_t(d)] = marca_;
                perdita += lu.pesi[i] * int32_t(ContaCoperture[size_t(d)] == 1);
            }
            if (esiste) {
                // When the total equals the number of entries each weight is 1, and the draw is
                // the position itself. Otherwise weights are walked through: with 2, 1, 3 and r =
                // 3, r drops to 1, then to 0, and stops at the third entry. The redraw can end
                // because esiste has shown that an eligible entry is there.
                const bool pesiUnitari = totale == lu.n;
                int32_t entrante = -1;
                while (entrante < 0) {
                    int64_t r = CasualeSotto(int32_t(std::min<int64_t>(totale, INT32_MAX)));
                    int64_t i = 0;
                    if (pesiUnitari) i = r;
                    else
                        while (r >= lu.pesi[i]) r -= lu.pesi[i++];
                    const int32_t d = lu.voci[i];
                    if ((Stati[size_t(d)] & (StatoCandidata | StatoScelta)) == StatoCandidata) entrante = d;
                }
                const TLista le = Lista(entrante, bufB_);
                int32_t guadagno = 0;
                for (int64_t i = 0; i < le.n; ++i) {
                    const int32_t d = le.voci[i];
                    const int32_t conta = ContaCoperture[size_t(d)];
                    // Branch-free: the outcome is unpredictable move after move.
                    const bool conta1 = (conta == 1) & (marche_[size_t(d)] == marca_);
                    guadagno += le.pesi[i] * int32_t((conta == 0) | conta1);
                }
                const int32_t delta = perdita - guadagno;
                // A swap that does not raise the loss is accepted outright; a worse one passes
                // with probability exp(-delta / Temperatura). At the starting 0.1 of
                // EliminazioneCasuale, a delta of 1 passes about once in 22,000 times.
                if (delta <= 0 || CasualeReale() <= std::exp(-double(delta) / Temperatura)) {
                    Togli(uscente);
                    Soluzione[size_t(p)].Colonna = entrante;
                    Scegli(entrante);
                }
                if (Scoperte < ScoperteMigliori) {
                    ScoperteMigliori = Scoperte;
                    migliore = Soluzione;
                }
            }
            finito = Scoperte <= obiettivo || Temperatura <= 0.00001 || (limite > 0 && mosse > limite);
            // Progress is refreshed every 8192 moves, so shorter annealings never get here.
            if ((mosse & 0x1FFF) == 0 && Fase == 4 && limite > 0) AvanzaGiro(mosse, limite);
            ++mosse;
        }
        if (mostraStato) MostraStato();
        Temperatura *= Raffreddamento;
    }
    if (mostraStato) MostraStato();
    // When the final count equals the best one, the current columns are just as good and the
    // rebuild is skipped.
    if (Scoperte != ScoperteMigliori) RipristinaMigliore(migliore);
}

// Estimates the time left from the average pace, counting the current round as a fraction: with
// Giro 2 of 10, half the moves done and 5 seconds gone, 5 / 2.5 * 7.5 gives 15 seconds.
void TRidEngineGenerico::AvanzaGiro(int64_t mosse, int64_t limite) {
    AvanzamentoGiro = std::min(1.0, double(mosse) / double(limite));
    const double fatti = Giro + AvanzamentoGiro;
    if (fatti > 0) TempoRimanente = Secondi(Orologio::now() - inizioGiri_) / fatti * std::max(0.0, Giri - fatti);
    MostraProgresso();
    // The stop is looked at by the build that follows the annealing.
    if (FinestraAnnullamento) FinestraAnnullamento->ElaboraEventi();
}

void TRidEngineGenerico::CaricaSemi() {
    if (CartellaSemi.isEmpty()) return;
    const QString base = CartellaSemi + "/Combinazioni/tarvesi.omil.";
    // A seed file of a game of signs never matches columns of numbers.
    QString segni = base + "gc7";
    if (!QFileInfo::exists(segni)) segni = base + "tot";
    if (QFileInfo::exists(segni) && QFileInfo(segni).size() >= 14) {
        Avvisa(QString::fromUtf8(TestoRidottoNonContenuto));
        return;
    }
    QFile f(base + "cmb");
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
    // Records are always 8 bytes, but only the first L numbers form the key. A short last record
    // ends the reading, and an unknown column stops it while the seeds already taken stay in the
    // solution.
    const int L = std::clamp(LunghezzaRiduzione, 1, 8);
    for (;;) {
        uint8_t rec[8];
        if (f.read(reinterpret_cast<char*>(rec), 8) != 8) break;
        const int32_t c = CercaChiave(Chiave(rec, L));
        if (c < 0) {
            Avvisa(QString::fromUtf8(TestoRidottoNonContenuto));
            break;
        }
        if (HaStato(c, StatoScelta)) continue;  // a repeated record would be counted twice
        Soluzione.push_back(TPosRiduttore{c, 0});
        Scegli(c);
        if (Fase == 3) MostraProgresso();
    }
}

// Works on columns already loaded and a coverage already prepared; it does neither itself. The
// first build counts as a solution too, so with giri at 0 it is the whole run. The result is false
// only when the run was stopped.
bool TRidEngineGenerico::Esegui(int giri) {
    Giro = 0;
    SemeCasuale = 1;
    Giri = giri;
    fermato_ = false;
    TempoRimanente = -1;
    AvanzamentoGiro = 0;
    ImpostaParametri();
    Fase = 3;
    MostraStato();
    CaricaSemi();
    CompletaCopertura();
    inizioGiri_ = Orologio::now();
    // Each round starts from the solution the previous one left, not from Migliore, so the size
    // may go up as well as down between rounds.
    while (Giro < Giri && !fermato_) {
        Fase = 4;
        AvanzamentoGiro = 0;
        MostraStato();
        EliminazioneCasuale();
        CompletaCopertura();
        ++Giro;
    }
    // A stop leaves the build it broke off: the best solution is what stands.
    if (fermato_ && !Migliore.empty()) RipristinaMigliore(Migliore);
    // After a run that was not stopped, Soluzione holds the last build, which may be larger than
    // the best one; the best is in Migliore, which stays empty if no build was acceptable.
    Fase = 7;
    MostraStato();
    return !fermato_;
}
