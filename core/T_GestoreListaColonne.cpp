/*
 * Keeps columns in equal blocks addressed by one running place, inizio_ + i, whose high bits
 * choose the block and whose low 13 bits choose the position in it. Adding at either end takes
 * blocks through NuovoBlocco, which counts them in a process-wide total checked against a limit;
 * emptying the list gives that count back. File loads read into a separate list, check the columns
 * there and then swap it in. The rest walks the list run by run to save, price, compare or export
 * it, and helpers judge whether a file can serve as a source.
 */
#include "core/T_GestoreListaColonne.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <atomic>
#include <cstring>
#include <new>
#include <vector>

#include "core/CartelleDati.h"
#include "core/CostoColonna.h"
#include "core/Globali.h"
#include "core/MemoriaAnonima.h"
#include "core/TConfigurazione.h"
#include "core/Messaggi.h"
#include "core/TPronosticoSuperStar.h"
#include "platform/FileBinario.h"
#include "platform/TestoAnsi.h"

namespace {
void Avvisa(const QString& testo) { MostraMessaggio(testo, mtErrore, mbOK); }

// Bytes taken by the blocks in use of every list plus what RiservaMemoria has granted; blocks
// waiting in a riserva_ are left out.
std::atomic<int64_t> memoriaInUso{0};
// A negative value means the limit is not worked out yet: LimiteMemoria then computes the default
// and stores it here.
std::atomic<int64_t> limiteMemoria{-1};

// Four fifths of physical memory. Dividing by 10 before multiplying by 8 keeps the intermediate
// value below the total, at the price of a few bytes of rounding. When the system does not answer,
// the limit is in practice absent.
int64_t LimitePredefinito() {
    const long pagine = sysconf(_SC_PHYS_PAGES), dimensione = sysconf(_SC_PAGE_SIZE);
    if (pagine <= 0 || dimensione <= 0) return INT64_MAX;
    return int64_t(pagine) * dimensione / 10 * 8;
}

// The unit of all the block accounting: 8192 columns of 8 bytes, 65536 bytes.
constexpr int64_t kByteBlocco = T_GestoreListaColonne::ColonneMemoria * int64_t(sizeof(T_Colonna));

// The hourglass while a file is moved, when there is a screen to show it on.
class CursoreAttesa {
public:
    // The cast gives null both without an application object and with a console-only one, where
    // the cursor calls must not be made.
    CursoreAttesa() : attivo_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (attivo_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursoreAttesa() {
        if (attivo_) QGuiApplication::restoreOverrideCursor();
    }

private:
    // Remembered from construction so that each override pushed is matched by exactly one restore;
    // Qt keeps override cursors on a stack.
    bool attivo_;
};

// Packs a column into one integer so that comparing columns over a length is comparing keys. On a
// little-endian machine length 6 gives the mask 2^48 - 1, which keeps the first six bytes. Length
// 8 is treated apart because shifting a 64-bit value by 64 is undefined.
uint64_t Chiave(const T_Colonna& col, int lunghezza) {
    uint64_t k;
    std::memcpy(&k, col.data(), 8);
    // Only the places over the length count, and the low seven bits of each.
    const uint64_t maschera = lunghezza >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * lunghezza)) - 1;
    return k & maschera & 0x7F7F7F7F7F7F7F7Full;
}

// Spreads the key over all 64 bits. The table takes only the low bits of the result, and without
// mixing those would depend on the first numbers of the column alone, giving long chains of
// collisions.
uint64_t Mescola(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}  // namespace

// Keys of the columns over one length (open addressing, 0 marks a free place).
struct T_GestoreListaColonne::TIndice {
    // The length the keys were cut to; keys of different lengths cannot be compared, so
    // DistanzaMinima checks it before using the table.
    int lunghezza = 0;
    std::vector<uint64_t> posti;
    // Occupied places: neither repeated keys nor the zero key are counted.
    size_t usati = 0;
    // The key 0 cannot be stored in posti, where 0 means free, so its presence is kept here.
    bool zero = false;

    void Aggiungi(uint64_t k) {
        if (k == 0) {
            zero = true;
            return;
        }
        // Keeps the table at most half full, so a probe always meets a free place and ends. With
        // 64 places the 33rd key makes it grow. This comes before the starting place is computed,
        // because the mask depends on the size.
        if ((usati + 1) * 2 > posti.size()) Cresci();
        size_t i = Mescola(k) & (posti.size() - 1);
        while (posti[i] != 0) {
            if (posti[i] == k) return;
            i = (i + 1) & (posti.size() - 1);
        }
        posti[i] = k;
        ++usati;
    }
    bool Contiene(uint64_t k) const {
        if (k == 0) return zero;
        // With no places the mask would be size_t(0) - 1 and the probe would read outside the
        // vector.
        if (posti.empty()) return false;
        size_t i = Mescola(k) & (posti.size() - 1);
        while (posti[i] != 0) {
            if (posti[i] == k) return true;
            i = (i + 1) & (posti.size() - 1);
        }
        return false;
    }
    // Doubles from a minimum of 64, so the size stays a power of two as the masks require. Keys
    // are inserted again because their places depend on the size; usati restarts at 0 and Aggiungi
    // counts them anew.
    void Cresci() {
        std::vector<uint64_t> vecchi = std::move(posti);
        posti.assign(std::max<size_t>(64, vecchi.size() * 2), 0);
        usati = 0;
        for (uint64_t k : vecchi)
            if (k) Aggiungi(k);
    }
};

T_GestoreListaColonne::T_GestoreListaColonne() = default;
T_GestoreListaColonne::~T_GestoreListaColonne() { Clear(); }

void T_GestoreListaColonne::ImpostaLimiteMemoria(int64_t byte) { limiteMemoria = byte; }
// The default is computed at the first request and then kept. Setting a negative limit therefore
// brings the default back.
int64_t T_GestoreListaColonne::LimiteMemoria() {
    int64_t l = limiteMemoria;
    if (l < 0) {
        l = LimitePredefinito();
        limiteMemoria = l;
    }
    return l;
}
int64_t T_GestoreListaColonne::MemoriaInUso() { return memoriaInUso; }

// The check and the addition take effect as one step: if another thread changes the total in
// between, the exchange fails, attuale is reloaded and the limit is tested again.
bool T_GestoreListaColonne::RiservaMemoria(int64_t byte) {
    const int64_t limite = LimiteMemoria();
    int64_t attuale = memoriaInUso.load();
    do {
        if (attuale + byte > limite) return false;
    } while (!memoriaInUso.compare_exchange_weak(attuale, attuale + byte));
    return true;
}

// The caller passes the same amount it was granted; nothing here checks it.
void T_GestoreListaColonne::RilasciaMemoria(int64_t byte) { memoriaInUso -= byte; }

// The blocks first move to the reserve, which takes them out of the count, and are then freed from
// there.
void T_GestoreListaColonne::Clear() {
    SvuotaTenendoBlocchi();
    LiberaRiserva();
}

void T_GestoreListaColonne::SvuotaTenendoBlocchi() {
    // Done while blocchi_ still has its size. Blocks in the reserve are not counted; NuovoBlocco
    // counts them when they are taken again.
    memoriaInUso -= int64_t(blocchi_.size()) * kByteBlocco;
    try {
        // The only step that can throw comes first, so the moves that follow cannot stop halfway.
        riserva_.reserve(riserva_.size() + blocchi_.size());
        for (auto& b : blocchi_) riserva_.push_back(std::move(b));
    } catch (const std::bad_alloc&) {
        // Without room to keep them, the blocks go.
    }
    blocchi_.clear();
    inizio_ = n_ = corrente_ = 0;
    memoriaEsaurita_ = false;
    // The old keys would make DistanzaMinima refuse columns that are no longer in the list.
    indice_.reset();
}

void T_GestoreListaColonne::LiberaRiserva() {
    riserva_.clear();
    riserva_.shrink_to_fit();
}

// Gives a block already counted, or null without a message; callers that cannot use it must
// subtract kByteBlocco themselves. The limit is tested even for a kept block, since it starts
// counting again here.
T_GestoreListaColonne::TBlocco T_GestoreListaColonne::NuovoBlocco() {
    if (memoriaInUso + kByteBlocco > LimiteMemoria()) return nullptr;
    if (!riserva_.empty()) {
        TBlocco b = std::move(riserva_.back());
        riserva_.pop_back();
        memoriaInUso += kByteBlocco;
        return b;
    }
    std::unique_ptr<T_Colonna[]> nuovo(new (std::nothrow) T_Colonna[size_t(ColonneMemoria)]);
    if (!nuovo) return nullptr;
    // Building the shared_ptr allocates its control block and may throw. The total is raised only
    // afterwards, and on failure the unique_ptr still frees the columns.
    try {
        TBlocco b(std::move(nuovo));
        memoriaInUso += kByteBlocco;
        return b;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The flag silences further messages until SvuotaTenendoBlocchi or Clear lowers it.
void T_GestoreListaColonne::SegnalaMemoriaEsaurita() {
    if (!memoriaEsaurita_) Avvisa(QString::fromLatin1(MessaggioMemoriaEsaurita));
    memoriaEsaurita_ = true;
}

// Keeps an existing index in step with a column just added. Without one there is nothing to do, as
// DistanzaMinima reads the whole list when it builds it.
void T_GestoreListaColonne::AggiornaIndice(const T_Colonna& col) const {
    if (indice_ && indice_->lunghezza == NumeriPerColonna) indice_->Aggiungi(Chiave(col, indice_->lunghezza));
}

bool T_GestoreListaColonne::AggiungiBlocco(bool inTesta) {
    auto b = NuovoBlocco();
    if (b) {
        try {
            if (inTesta) blocchi_.push_front(std::move(b));
            else blocchi_.push_back(std::move(b));
            return true;
        } catch (const std::bad_alloc&) {
            // NuovoBlocco had counted the block, but the deque could not take it and it is freed
            // on leaving.
            memoriaInUso -= kByteBlocco;
        }
    }
    SegnalaMemoriaEsaurita();
    return false;
}

bool T_GestoreListaColonne::AggiungiColonna(const T_Colonna& Col) {
    const int64_t g = inizio_ + n_;
    // g is the place after the last column. With inizio_ 0 and 8192 columns in one block, g >> 13
    // is 1, equal to the number of blocks, so another is needed. Blocks made ready by PreparaCoda
    // are used up without allocating.
    if ((g >> BitColonneMemoria) >= int64_t(blocchi_.size()) && !AggiungiBlocco(false)) return false;
    *Posto(g) = Col;
    corrente_ = n_++;
    AggiornaIndice(Col);
    return true;
}

bool T_GestoreListaColonne::AggiungiColonnaInizio(const T_Colonna& Col) {
    // No free place is left before the first column. The new front block moves every existing
    // column 8192 places on, and setting inizio_ to 8192 follows that move, so list positions do
    // not change. The decrement below then gives place 8191, the last of the new block.
    if (inizio_ == 0) {
        if (!AggiungiBlocco(true)) return false;
        inizio_ = ColonneMemoria;
    }
    --inizio_;
    *Posto(inizio_) = Col;
    ++n_;
    corrente_ = 0;
    AggiornaIndice(Col);
    return true;
}

// Copies run by run. When the tail block is full, one column goes through AggiungiColonna, which
// obtains the next block, and the copy resumes after it: 5 columns from place 8190 go as 2 copied,
// 1 added, 2 copied. On failure the columns already added stay.
bool T_GestoreListaColonne::AggiungiTratto(const T_Colonna* colonne, int64_t quante) {
    while (quante > 0) {
        const int64_t g = inizio_ + n_;
        if ((g >> BitColonneMemoria) >= int64_t(blocchi_.size())) {
            if (!AggiungiColonna(*colonne)) return false;
            ++colonne;
            --quante;
            continue;
        }
        const int64_t k = std::min(quante, ColonneMemoria - (g & (ColonneMemoria - 1)));
        std::memcpy(Posto(g), colonne, size_t(k) * sizeof(T_Colonna));
        if (indice_)
            for (int64_t i = 0; i < k; ++i) AggiornaIndice(colonne[i]);
        n_ += k;
        corrente_ = n_ - 1;
        colonne += k;
        quante -= k;
    }
    return true;
}

T_Colonna* T_GestoreListaColonne::RiservaInCoda(int64_t quante, int64_t& k) {
    const int64_t g = inizio_ + n_;
    if ((g >> BitColonneMemoria) >= int64_t(blocchi_.size()) && !AggiungiBlocco(false)) return nullptr;
    // The columns are not known here: the distance index is built again when asked.
    indice_.reset();
    k = std::min(quante, ColonneMemoria - (g & (ColonneMemoria - 1)));
    n_ += k;
    corrente_ = n_ - 1;
    return Posto(g);
}

void T_GestoreListaColonne::PreparaCoda(int64_t quante, bool pagineGrandi) {
    // Total blocks needed, rounded up: an empty list asked for 10000 columns gives (10000 + 8191)
    // >> 13 = 2.
    const int64_t blocchi = (inizio_ + n_ + std::max<int64_t>(quante, 0) + ColonneMemoria - 1) >> BitColonneMemoria;
    // Noted before the loop below, which may empty the reserve.
    const bool proprie = !riserva_.empty();
    // The kept blocks first.
    while (int64_t(blocchi_.size()) < blocchi && !riserva_.empty()) {
        auto b = NuovoBlocco();
        if (!b) return;
        try {
            blocchi_.push_back(std::move(b));
        } catch (const std::bad_alloc&) {
            memoriaInUso -= kByteBlocco;
            return;
        }
    }
    // The others as many as the limit allows: first from the memory kept
    // present (TMemoriaAnonima::Pronte), then from one new mapping whose
    // pages are taken only as the columns are written. A list filled again
    // from blocks of its own leaves the memory kept present to the buffers
    // of the run that fills it (a development's places).
    int64_t nuovi = blocchi - int64_t(blocchi_.size());
    if (nuovi <= 0) return;
    // Whole blocks that still fit under the limit; the inner maximum gives none when the total is
    // already past it.
    nuovi = std::min(nuovi, std::max<int64_t>(0, (LimiteMemoria() - memoriaInUso) / kByteBlocco));
    if (nuovi <= 0) return;
    // The blocks of m, up to `nuovi`; false when they could not be held.
    const auto taglia = [&](TMemoriaAnonima&& memoria) {
        try {
            // Let go when the last block cut from it goes.
            auto m = std::make_shared<TMemoriaAnonima>(std::move(memoria));
            auto* base = static_cast<T_Colonna*>(m->Dati());
            const int64_t k = std::min<int64_t>(nuovi, int64_t(m->Byte()) / kByteBlocco);
            for (int64_t i = 0; i < k; ++i) {
                // This shared_ptr points at its own stretch of the mapping but shares ownership of
                // the whole. The total is raised after the insertion, so a throw leaves count and
                // blocks in agreement.
                blocchi_.push_back(TBlocco(m, base + i * ColonneMemoria));
                memoriaInUso += kByteBlocco;
                // Captured by reference: what the memory kept present did not cover is left for
                // the new mapping.
                --nuovi;
            }
            return true;
        } catch (const std::bad_alloc&) {
            // The blocks cut so far stay, counted.
            return false;
        }
    };
    if (!proprie)
        for (TMemoriaAnonima& m : TMemoriaAnonima::Pronte(size_t(nuovi * kByteBlocco), size_t(kByteBlocco)))
            if (!taglia(std::move(m))) return;
    if (nuovi <= 0) return;
    TMemoriaAnonima m(size_t(nuovi * kByteBlocco), pagineGrandi);
    // Without a mapping the list just has fewer blocks ready, and later additions allocate one at
    // a time.
    if (m.Dati()) taglia(std::move(m));
}

// Frees the blocks after the last column, without passing them to the reserve. A list with no
// columns and inizio_ 0 loses them all.
void T_GestoreListaColonne::LiberaCodaVuota() {
    const int64_t usati = (inizio_ + n_ + ColonneMemoria - 1) >> BitColonneMemoria;
    while (int64_t(blocchi_.size()) > usati) {
        blocchi_.pop_back();
        memoriaInUso -= kByteBlocco;
    }
}

bool T_GestoreListaColonne::Copia(const T_GestoreListaColonne& sorgente) {
    // Clear would otherwise destroy the columns about to be copied.
    if (&sorgente == this) return true;
    Clear();
    bool ok = true;
    sorgente.PerOgniTratto([&](const T_Colonna* c, int64_t k) {
        // PerOgniTratto cannot be interrupted, so after a failure the remaining runs are passed
        // over.
        if (ok) ok = AggiungiTratto(c, k);
    });
    return ok;
}

bool LeggiColonna(TFileBinario& f, T_Colonna& Col) { return LeggiBlocco(f, Col.data(), 8); }
bool ScriviColonna(TFileBinario& f, const T_Colonna& Col) { return ScriviBlocco(f, Col.data(), 8); }

bool T_GestoreListaColonne::SalvaSuFileSN(TFileBinario& f) const {
    CursoreAttesa cursore;
    // Blocks of 1000 columns go to the system 64 at a time: the file is the
    // same, and a large write keeps up with the disk.
    constexpr int kColonneScrittura = ColonnePerBlocco * 64;
    std::unique_ptr<T_Colonna[]> buffer(new (std::nothrow) T_Colonna[kColonneScrittura]);
    // When the large buffer cannot be allocated, the same loop works with room for one column,
    // slower but with the same file as result.
    const int capacita = buffer ? kColonneScrittura : 1;
    T_Colonna singola;
    T_Colonna* b = buffer ? buffer.get() : &singola;
    int k = 0;
    bool ok = true;
    PerOgniTratto([&](const T_Colonna* c, int64_t quante) {
        while (ok && quante > 0) {
            // Runs and writes do not line up. With full blocks, seven runs make 57344 columns; the
            // eighth gives 6656 to complete the 64000 and its other 1536 start the next write.
            const int64_t m = std::min<int64_t>(quante, capacita - k);
            std::memcpy(b + k, c, size_t(m) * sizeof(T_Colonna));
            k += int(m);
            c += m;
            quante -= m;
            if (k == capacita) {
                ok = ScriviBlocco(f, b, int32_t(k * sizeof(T_Colonna)));
                k = 0;
            }
        }
    });
    if (ok && k > 0) ok = ScriviBlocco(f, b, int32_t(k * sizeof(T_Colonna)));
    return ok;
}

bool T_GestoreListaColonne::SalvaSuFile(const QString& Nome) const {
    return SalvaFileBinario(Nome, [this](TFileBinario& f) { return SalvaSuFileSN(f); }, true);
}

// The index travels with the columns it describes. The memory total needs no change, since it
// covers both lists.
void T_GestoreListaColonne::Scambia(T_GestoreListaColonne& altra) {
    std::swap(blocchi_, altra.blocchi_);
    std::swap(inizio_, altra.inizio_);
    std::swap(n_, altra.n_);
    std::swap(corrente_, altra.corrente_);
    std::swap(memoriaEsaurita_, altra.memoriaEsaurita_);
    std::swap(indice_, altra.indice_);
}

// Works only on an empty list with inizio_ 0: the short-read branch sets n_ as an absolute count
// from the start of the file.
T_GestoreListaColonne::Lettura T_GestoreListaColonne::LeggiInVuota(TFileBinario& f) {
    // A file not open for reading raises the input/output error.
    LeggiBlocco(f, nullptr, 0);
    const int64_t totale = std::max<qint64>(0, f.BytesRimasti()) / 8;
    // Read straight into the list's blocks, which are made ready for the
    // whole file in one mapping: runs of contiguous blocks at a time.
    constexpr int64_t MassimoLettura = int64_t(1) << 20;
    PreparaCoda(totale, true);
    int64_t letti = 0;
    while (letti < totale) {
        const int64_t g = inizio_ + n_;
        size_t b = size_t(g >> BitColonneMemoria);
        if (b >= blocchi_.size() && !AggiungiBlocco(false)) return Lettura::Memoria;
        T_Colonna* p = Posto(g);
        int64_t k = ColonneMemoria - (g & (ColonneMemoria - 1));
        // Neighbouring blocks cut from one mapping are adjacent in memory, so one read can fill
        // several, up to 2^20 columns (8 MiB). Addresses are compared because blocks from other
        // allocations need not touch.
        while (k < MassimoLettura && b + 1 < blocchi_.size() &&
               blocchi_[b + 1].get() == blocchi_[b].get() + ColonneMemoria) {
            k += ColonneMemoria;
            ++b;
        }
        k = std::min({k, totale - letti, MassimoLettura});
        const qint64 avuti = f.Dispositivo().read(reinterpret_cast<char*>(p), qint64(k) * 8);
        if (avuti < 0) throw EErroreIO("read error");
        if (avuti != qint64(k) * 8) {
            // As when read a block of 1000 at a time: the whole blocks before
            // the short one stay.
            const int64_t tenute = (letti + avuti / 8) / ColonnePerBlocco * ColonnePerBlocco;
            if (tenute > letti && !ColonneValide(p, tenute - letti)) return Lettura::Errore;
            n_ = tenute;  // the list was empty: its columns are those read
            corrente_ = n_ ? n_ - 1 : 0;
            LiberaCodaVuota();
            return Lettura::Corta;
        }
        // Checked before n_ grows, so the list never counts a column that failed.
        if (!ColonneValide(p, k)) return Lettura::Errore;
        n_ += k;
        corrente_ = n_ - 1;
        letti += k;
    }
    LiberaCodaVuota();
    return Lettura::Completa;
}

T_GestoreListaColonne::Lettura T_GestoreListaColonne::Leggi(TFileBinario& f) {
    CursoreAttesa cursore;
    // Read aside: a file that is not a column file leaves the list as it was.
    T_GestoreListaColonne lette;
    Lettura esito;
    try {
        esito = lette.LeggiInVuota(f);
    } catch (const EErroreIO&) {
        esito = Lettura::Errore;
    }
    switch (esito) {
    case Lettura::Completa:
    case Lettura::Corta:  // the blocks read before a short read stay
        // The previous columns pass to lette, which frees them and lowers the total on return.
        // Until then both lists occupy memory.
        Scambia(lette);
        break;
    case Lettura::Memoria:
        // Clear lowers the flag, so it has to be raised after it; the user was already told
        // through lette.
        Clear();
        memoriaEsaurita_ = true;
        break;
    case Lettura::Errore:
        MostraMessaggio(QString::fromUtf8(MessaggioColonneIlleggibili), mtInformazione, mbOK);
        break;
    }
    return esito;
}

// A short read also gives false, although the list has by then been replaced with the blocks that
// were read.
bool T_GestoreListaColonne::CaricaDaFile(TFileBinario& f) { return Leggi(f) == Lettura::Completa; }

bool T_GestoreListaColonne::ColonneDiSistema(int lunghezza) const {
    bool valide = true;
    PerOgniTratto([&](const T_Colonna* c, int64_t k) { valide = valide && ColonneValide(c, k, lunghezza); });
    return valide;
}

bool T_GestoreListaColonne::CaricaDaFileFN(const QString& Nome) {
    QFile file(Nome);
    // Unbuffered, so the large reads go straight into the list's blocks without passing through
    // Qt's own buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Avvisa(QStringLiteral("Impossibile Caricare il File di Combinazioni"));
        return false;
    }
    TFileBinario f(file);
    return CaricaDaFile(f);
}

int LunghezzaColonneFile(const QString& Nome) {
    QFile file(Nome);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    TFileBinario f(file);
    T_Colonna col{};
    try {
        if (!LeggiColonna(f, col)) return -1;
    } catch (const EErroreIO&) {
        return -1;
    }
    return NumeriInColonna(col);
}

TColonneDiSistemaFile ColonneDiSistemaFile(const QString& Nome, int lunghezza) {
    TColonneDiSistemaFile esito;
    QFile file(Nome);
    if (!file.open(QIODevice::ReadOnly)) return esito;
    esito.Colonne = file.size() / 8;
    constexpr int64_t Blocco = 64 * T_GestoreListaColonne::ColonnePerBlocco;
    std::vector<T_Colonna> colonne(size_t(std::min(esito.Colonne, Blocco)));
    for (int64_t letti = 0; letti < esito.Colonne;) {
        const int64_t quante = std::min(Blocco, esito.Colonne - letti);
        const qint64 byte = qint64(quante) * 8;
        // Returning here leaves Letto false, while Colonne already holds the count taken from the
        // size.
        if (file.read(reinterpret_cast<char*>(colonne.data()), byte) != byte) return esito;
        const int64_t k = PrimaColonnaNonValida(colonne.data(), quante, lunghezza);
        if (k >= 0) {
            // Place in the whole file: k 5 in the second block gives 64005. Leaving with break,
            // the result still has Letto true, because the file itself was readable.
            esito.Fuori = letti + k;
            esito.Colonna = colonne[size_t(k)];
            break;
        }
        letti += quante;
    }
    esito.Letto = true;
    return esito;
}

QString ColonnaFuoriSistema(const TColonneDiSistemaFile& esito, int lunghezza) {
    // Every place up to the last one used, whatever the current length.
    const T_Colonna& c = esito.Colonna;
    // At least one place, so an all-zero column is written as 0. Zeros before the last number are
    // kept: 5 12 0 33 0 0 0 0 shows as 5 12 0 33.
    int posti = 1;
    for (int i = 0; i < int(c.size()); ++i)
        if (c[size_t(i)] != 0) posti = i + 1;
    QStringList numeri;
    for (int i = 0; i < posti; ++i) numeri << QString::number(c[size_t(i)]);
    // The first rule broken, the most particular first.
    QString regola = QStringLiteral("non è una colonna di %1 numeri.").arg(lunghezza);
    // Each fault is recorded and the choice made afterwards. For 12 7 95 7 all three are found,
    // and 95 being over 90 is what gets reported. Zeros count neither as repeated nor as out of
    // order, so a gap falls to the general rule.
    int oltre = 0, doppio = 0;
    bool disordine = false;
    for (int i = 0; i < posti; ++i) {
        const int v = c[size_t(i)];
        if (v > 90 && oltre == 0) oltre = v;
        for (int j = 0; j < i && doppio == 0 && v != 0; ++j)
            if (c[size_t(j)] == v) doppio = v;
        if (i > 0 && v != 0 && c[size_t(i - 1)] > v) disordine = true;
    }
    if (oltre) regola = QStringLiteral("contiene il numero %1, oltre 90.").arg(oltre);
    else if (doppio) regola = QStringLiteral("contiene due volte il numero %1.").arg(doppio);
    else if (disordine) regola = QStringLiteral("non ha i numeri in ordine crescente.");
    return QStringLiteral("La colonna %1 del file sorgente (%2) ").arg(esito.Fuori + 1).arg(numeri.join(u' ')) + regola;
}

QString MessaggioColonnaFuoriSistema(const TColonneDiSistemaFile& esito, int lunghezza) {
    return QString::fromUtf8(MessaggioSorgenteIncompatibile) + u'\n' + ColonnaFuoriSistema(esito, lunghezza);
}

QString RifiutoFileSorgente(const QString& Nome, int lunghezza, bool* Mancante) {
    const bool manca = !QFileInfo(Nome).isFile();
    if (Mancante) *Mancante = manca;
    if (manca) return QString::fromUtf8(MessaggioSorgenteMancante);
    const TColonneDiSistemaFile sorgente = ColonneDiSistemaFile(Nome, lunghezza);
    // A file with no whole column is read without error, so Colonne has to be tested as well.
    if (!sorgente.Letto || sorgente.Colonne == 0) return QString::fromUtf8(MessaggioSorgenteIncompatibile);
    if (sorgente.Fuori >= 0) return MessaggioColonnaFuoriSistema(sorgente, lunghezza);
    return {};
}

bool T_GestoreListaColonne::DistanzaMinima(const T_Colonna& Col, int Dist) const {
    // A distance of zero or less asks for nothing.
    if (n_ == 0 || Dist <= 0) return true;
    const int lunghezza = NumeriPerColonna;
    if (Dist == 1) {
        // Sharing every place over the length means being the same column.
        if (!indice_ || indice_->lunghezza != lunghezza) {
            indice_ = std::make_unique<TIndice>();
            indice_->lunghezza = lunghezza;
            // Sized so that the columns present fill at most half and Aggiungi need not grow it:
            // 100 columns give bit_ceil(202) = 256 places.
            indice_->posti.assign(std::max<size_t>(64, std::bit_ceil(size_t(n_) * 2 + 2)), 0);
            PerOgniTratto([&](const T_Colonna* c, int64_t k) {
                for (int64_t i = 0; i < k; ++i) indice_->Aggiungi(Chiave(c[i], lunghezza));
            });
        }
        return !indice_->Contiene(Chiave(Col, lunghezza));
    }
    // With length 6 and Dist 3 at most 3 numbers may be shared, and a column sharing 4 refuses
    // Col. A Dist above the length makes this negative, so every column refuses.
    const int massimo = lunghezza - Dist;
    bool ok = true;
    PerOgniTratto([&](const T_Colonna* c, int64_t k) {
        for (int64_t i = 0; ok && i < k; ++i)
            if (NumeriComuniColonne(c[i], Col) > massimo) ok = false;
    });
    return ok;
}

void T_GestoreListaColonne::ImpostaDaMemoria(const T_GestoreListaColonne& sorgente, IFinestraColonne& Form,
                                             const QString& nomeFileSistema) {
    Copia(sorgente);
    if (Form.TipoFinestra() == IFinestraColonne::Tipo::Terminale && Form.NomeDelSistema().isEmpty())
        Form.ImpostaNomeDelSistema(QFileInfo(nomeFileSistema).completeBaseName());
    Form.MostraModale();
}

double T_GestoreListaColonne::CalcolaCosto() const {
    // Columns counted by how many numbers they hold, then priced once per size.
    int64_t perNumeri[9] = {};
    PerOgniTratto([&](const T_Colonna* c, int64_t k) {
        for (int64_t i = 0; i < k; ++i) perNumeri[NumeriInColonna(c[i])]++;
    });
    double totale = 0.0;
    for (int n = 0; n <= 8; ++n)
        if (perNumeri[n]) totale += double(perNumeri[n]) * CostoDiUnaColonna(n);
    return totale;
}

bool T_GestoreListaColonne::ImpostaDaFile(IFinestraColonne& Form, TPronosticoSuperStar* LocalSuperStar) {
    const QString nome = Form.ChiediFileCombinazioni();
    if (nome.isEmpty()) return false;
    {
        // Confined to this block, so the normal cursor is back before the modal window opens.
        CursoreAttesa cursore;
        QFile file(nome);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            Avvisa(QStringLiteral("Impossibile Caricare il File di Combinazioni"));
            return false;
        }
        // The columns and their SuperStar numbers are taken together or not at all.
        T_GestoreListaColonne lette;
        TFileBinario f(file);
        // Reading into lette keeps a short read from touching this list, which CaricaDaFile would
        // instead replace.
        const Lettura esito = lette.Leggi(f);
        if (esito != Lettura::Completa) {
            // Out of memory and damaged files have told the user already.
            if (esito == Lettura::Corta) Avvisa(QStringLiteral("Impossibile Caricare il File di Combinazioni"));
            return false;
        }
        const QFileInfo info(nome);
        const QString nomeStr = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".str");
        TPronosticoSuperStar superStar;
        // The companion file is optional. It is loaded into a local object first, so a bad one
        // leaves both the caller's numbers and this list unchanged.
        if (LocalSuperStar && QFile::exists(nomeStr)) {
            if (!superStar.CaricaDaFile(nomeStr)) {
                Avvisa(QStringLiteral("Impossibile Caricare il File di Combinazioni"));
                return false;
            }
            LocalSuperStar->Copia(superStar);
        }
        Scambia(lette);
    }
    // An empty file has no first column: the current length stays.
    SalvaLunghezzaColonne();
    if (n_ > 0) NumeriPerColonna = LunghezzaColonna(First());
    const QString base = QFileInfo(nome).completeBaseName();
    if (Form.TipoFinestra() == IFinestraColonne::Tipo::Terminale && Form.NomeDelSistema().isEmpty())
        Form.ImpostaNomeDelSistema(base);
    else if (Form.TipoFinestra() == IFinestraColonne::Tipo::StampaSchedine)
        Form.ImpostaNomeDelSistema(base);
    Form.MostraModale();
    RipristinaLunghezzaColonne();
    return true;
}

bool T_GestoreListaColonne::EsportaInOstrane(const QString& Nome, const QString& NomeSuSchedine, int SchedIn,
                                             int SchedFin, const TPronosticoSuperStar& LocalSuperStar) const {
    // At least one column per slip, since k is a divisor below; without a configuration it is 5.
    const int k = std::max(1, ConfigurazioneProgramma ? int(ConfigurazioneProgramma->TaraturaSchedine.ColPerSched) : 5);
    const int64_t primo = int64_t(std::max(SchedIn, 1) - 1) * k;
    // Slips 3 to 4 with k 5 are positions 10 to 19; in a list of 17 columns this stops at 17,
    // leaving 7 columns. A range past the end gives none.
    const int64_t ultimo = std::min<int64_t>(n_, int64_t(SchedFin) * k);  // one past the last column
    int64_t panelli = std::max<int64_t>(0, ultimo - primo);
    const bool conNumeri = LocalSuperStar.UsaSuperStar && LocalSuperStar.Pronostico.NumElementi > 0;
    const int modo = !LocalSuperStar.UsaSuperStar ? 0 : conNumeri ? 2 : 1;
    const int m = conNumeri ? LocalSuperStar.NumeriPerSchedina : 1;
    // Computed before panelli is multiplied by m, or the SuperStar numbers would count twice.
    const int64_t sestine = panelli * SestinePerColonna() * m;
    panelli *= m;

    QString nome = NomeSuSchedine;
    if (nome.size() >= 23) nome = nome.left(22);
    else if (nome.trimmed().isEmpty()) nome = QStringLiteral("SenzaNome");
    const T_DatiRicevitoria ricevitoria = ConfigurazioneProgramma ? ConfigurazioneProgramma->DatiRicevitoria
                                                                  : T_DatiRicevitoria{};
    QStringList righe = {
        "[Generale]", "release=3.0", "gioco=SuperEnalotto", QString("superstar=%1").arg(modo),
        QString("colonne=%1").arg(sestine), QString("pannelli=%1").arg(panelli), "max_marche_per_pannello=8", "",
        "[Descrizione]", "nome=" + nome, "1=Brivasto " + VersioneProgramma() + " by Marlocor",
        "2=" + ricevitoria.Intestazione, "3=" + ricevitoria.Indirizzo, "4=" + ricevitoria.Citta,
        "5=" + ricevitoria.Telefono, "", "[Combinazioni]"};
    // One panel per column, or per SuperStar number of the column's slip.
    int64_t pannello = 0;
    // pannello numbers the panels from 1 whatever the first slip, while the slip passed to
    // GetNumeriSchedina comes from i: position 12 with k 5 is slip 3.
    for (int64_t i = primo; i < ultimo; ++i) {
        const T_Colonna& c = (*this)[i];
        QStringList numeri;
        for (int p = 0; p < NumeriPerColonna; ++p) numeri << QString::number(c[size_t(p)]);
        const QString testo = numeri.join('-');
        if (conNumeri) {
            TCombinazione superstar;
            // The numbers of the column's own slip, counted over the whole list.
            LocalSuperStar.GetNumeriSchedina(int(i / k) + 1, superstar);
            for (int s = 1; s <= superstar.NumElementi; ++s)
                righe << QString("%1=%2*%3").arg(++pannello, 6, 10, QLatin1Char('0')).arg(testo).arg(superstar.Numeri[s]);
        } else {
            righe << QString("%1=%2").arg(++pannello, 6, 10, QLatin1Char('0')).arg(testo);
        }
    }
    return SalvaFileDati(Nome, InAnsi(righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}
