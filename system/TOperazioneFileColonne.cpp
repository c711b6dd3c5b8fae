/*
 * Combines two column files as sets or by coverage, and shuffles one file. The constructor indexes
 * the first file in the structure its operation needs, Elabora then feeds the second file through
 * it in pieces of any size, and NumeroRisultati and Risultato read the outcome. EseguiSuFile
 * drives these steps with a gauge and a cancel check, and writes the output only after the whole
 * second file has been read. Columns are compared over the length given to the constructor, which
 * Elabora also sets as the global length while it runs.
 */
#include "system/TOperazioneFileColonne.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <new>

#include "core/Numerici.h"
#include "core/TProgresso.h"
#include "core/T_GestoreListaColonne.h"
#include "platform/FileBinario.h"
#include "system/GeneratoreCasuale.h"

namespace {
// Equality over the length compares whole bytes, as ColonneUguali does.
inline uint64_t Chiave(const T_Colonna& col, uint64_t maschera) {
    uint64_t k;
    // With little-endian bytes place 0 lands in the low byte, so masking the high bytes away drops
    // the places past the length.
    std::memcpy(&k, col.data(), 8);
    return k & maschera;
}

inline uint64_t MascheraLunghezza(int lunghezza) {
    // Length 8 is apart because shifting a 64-bit value by 64 is undefined. Length 6 gives 48 set
    // bits, the first six places.
    return lunghezza >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * lunghezza)) - 1;
}

inline uint64_t Mescola(uint64_t x) {
    // The slot is taken from the low bits, while the keys differ in any byte; these steps carry
    // the high bytes down so that similar columns do not pile up in one run of slots.
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Open addressing on 64-bit keys (any key, 0 included), linear probing, grown
// at half load. V is the value kept per key.
template <typename V>
class TTabella {
public:
    explicit TTabella(int64_t attese = 0) { Dimensiona(attese); }

    // The value of k, added (value-initialised) when missing; nuovo tells which.
    V& Trova(uint64_t k, bool& nuovo) {
        // The check comes before the search, so a call may enlarge the table even when the key is
        // already there. A reference returned by an earlier Trova is therefore no longer valid
        // after another call.
        if ((usati_ + 1) * 2 > int64_t(chiavi_.size())) Cresci();
        size_t i = size_t(Mescola(k)) & maschera_;
        while (occupato_[i]) {
            if (chiavi_[i] == k) {
                nuovo = false;
                return valori_[i];
            }
            i = (i + 1) & maschera_;
        }
        occupato_[i] = 1;
        chiavi_[i] = k;
        valori_[i] = V{};
        ++usati_;
        nuovo = true;
        return valori_[i];
    }
    const V* Cerca(uint64_t k) const {
        size_t i = size_t(Mescola(k)) & maschera_;
        // Ends because the table is never more than half full, so a free slot is always met.
        while (occupato_[i]) {
            if (chiavi_[i] == k) return &valori_[i];
            i = (i + 1) & maschera_;
        }
        return nullptr;
    }

private:
    void Dimensiona(int64_t attese) {
        // A table made for n keys takes them without growing: 100 expected keys need at least 202
        // slots and get 256.
        size_t cap = 64;
        while (int64_t(cap) < attese * 2 + 2) cap <<= 1;
        chiavi_.assign(cap, 0);
        valori_.assign(cap, V{});
        occupato_.assign(cap, 0);
        maschera_ = cap - 1;
        usati_ = 0;
    }
    void Cresci() {
        std::vector<uint64_t> chiavi = std::move(chiavi_);
        std::vector<V> valori = std::move(valori_);
        std::vector<uint8_t> occupato = std::move(occupato_);
        // Passing the old number of slots as the expected keys makes the table four times larger
        // (64 slots ask for 130 and get 256), so the Trova calls below cannot start another growth
        // while the entries are being moved.
        Dimensiona(int64_t(chiavi.size()));
        for (size_t i = 0; i < chiavi.size(); ++i)
            if (occupato[i]) {
                bool nuovo;
                Trova(chiavi[i], nuovo) = valori[i];
            }
    }

    std::vector<uint64_t> chiavi_;
    std::vector<V> valori_;
    std::vector<uint8_t> occupato_;
    size_t maschera_ = 0;
    int64_t usati_ = 0;
};

struct TVuoto {};

// A column whose places over the length hold strictly ascending numbers 1..90:
// for two such columns NumeriComuniColonne is the size of the intersection of
// their sets, which the index of sub-combinations answers. Any other column is
// compared one by one.
bool Regolare(const T_Colonna& c, int lunghezza) {
    // Starting from 0 makes an empty place fail the ascending test as well, so a column shorter
    // than the length is not regular.
    int prima = 0;
    for (int i = 0; i < lunghezza; ++i) {
        if (c[i] <= prima || c[i] > 90) return false;
        prima = c[i];
    }
    return true;
}

// Every sub-combination of m numbers of the ascending columns added; Copre
// tells whether a column holds one of them. Sub-combinations are ranks in the
// combinatorial number system (a bitmap over C(90, m) places) or, when the
// bitmap would be larger than a hash of the expected keys, packed bytes.
class TIndiceSottocombinazioni {
public:
    TIndiceSottocombinazioni(int lunghezza, int m, int64_t colonneAttese) : l_(lunghezza), m_(m) {
        // Terms with k above n must be 0, since the ranks of the lowest sub-combinations rely on
        // them: 1 2 gives C(0,1) + C(1,2) = 0.
        for (int n = 0; n <= 90; ++n)
            for (int k = 0; k <= 8; ++k) binomi_[n][k] = CoefficienteBinomiale(n, k) * (k <= n);
        // The position tuples of every m-subset of the l places.
        int pos[8];
        for (int k = 0; k < m_; ++k) pos[k] = k;
        for (;;) {
            // The tuples lie one after another, m_ bytes each, with their positions ascending; an
            // ascending column read through them gives ascending numbers, as Rango needs. Length 6
            // and m 5 give 6 tuples.
            for (int k = 0; k < m_; ++k) tuple_.push_back(uint8_t(pos[k]));
            int k = m_ - 1;
            while (k >= 0 && pos[k] == l_ - m_ + k) --k;
            if (k < 0) break;
            ++pos[k];
            for (int j = k + 1; j < m_; ++j) pos[j] = pos[j - 1] + 1;
        }
        sottoPerColonna_ = int(tuple_.size()) / m_;
        const int64_t attese = colonneAttese * sottoPerColonna_;
        const int64_t byteBitmap = binomi_[90][m_] / 8 + 8;
        int64_t byteHash = 64 * 17;
        while (byteHash < attese * 2 * 17) byteHash <<= 1;
        // With 1000 columns of length 6 and m 3, the bitmap takes 14693 bytes against 1114112 and
        // is chosen. With m 5 it would take 5493666 against 278528, so the hash is used.
        bitmap_ = byteBitmap <= byteHash;
        if (bitmap_) bit_.assign(size_t(binomi_[90][m_] / 64 + 1), 0);
        else hash_ = TTabella<TVuoto>(attese);
    }

    void Aggiungi(const T_Colonna& c) {
        const uint8_t* t = tuple_.data();
        for (int s = 0; s < sottoPerColonna_; ++s, t += m_) {
            if (bitmap_) {
                const uint64_t r = Rango(c, t);
                bit_[r >> 6] |= uint64_t(1) << (r & 63);
            } else {
                bool nuovo;
                hash_.Trova(Impacca(c, t), nuovo);
            }
        }
    }

    bool Copre(const T_Colonna& c) const {
        const uint8_t* t = tuple_.data();
        for (int s = 0; s < sottoPerColonna_; ++s, t += m_) {
            if (bitmap_) {
                const uint64_t r = Rango(c, t);
                if (bit_[r >> 6] >> (r & 63) & 1) return true;
            } else if (hash_.Cerca(Impacca(c, t))) {
                return true;
            }
        }
        return false;
    }

private:
    uint64_t Rango(const T_Colonna& c, const uint8_t* t) const {
        uint64_t r = 0;
        // Each set of m ascending numbers gets its own rank from 0 to C(90, m) - 1: for pairs, 1 3
        // gives 0 + 1 = 1 and 89 90 gives 88 + 3916 = 4004, the last of 4005. A number 0 would
        // read before the table, so callers pass only columns that Regolare accepts.
        for (int k = 0; k < m_; ++k) r += uint64_t(binomi_[c[t[k]] - 1][k + 1]);
        return r;
    }
    uint64_t Impacca(const T_Colonna& c, const uint8_t* t) const {
        uint64_t k = 0;
        for (int i = 0; i < m_; ++i) k |= uint64_t(c[t[i]]) << (8 * i);
        return k;
    }

    int l_, m_;
    int64_t binomi_[91][9];
    std::vector<uint8_t> tuple_;
    int sottoPerColonna_ = 0;
    bool bitmap_ = true;
    std::vector<uint64_t> bit_;
    TTabella<TVuoto> hash_;
};

// The occurrences of one key in the list still alive, oldest first.
struct TCatena {
    // Prima is -1 when no occurrence is alive, and Ultima must then be -1 too, because Accoda
    // looks at Ultima to decide whether to link or to start a chain.
    int64_t Prima = -1, Ultima = -1;
};

// The global length for the comparisons one by one.
class LunghezzaTemporanea {
public:
    explicit LunghezzaTemporanea(int l) {
        // The destructor restores the length on every way out, exceptions included. EseguiSuFile
        // keeps one of these for the whole run while Elabora makes another per call, so saves and
        // restores come nested.
        SalvaLunghezzaColonne();
        NumeriPerColonna = l;
    }
    ~LunghezzaTemporanea() { RipristinaLunghezzaColonne(); }
};

const QString MessaggioErroreFiles = QStringLiteral("Impossibile effettuare le operazioni sui Files");
const QString MessaggioErroreFile = QStringLiteral("Impossibile Effettuare le Operazioni sul File");
}  // namespace

struct TOperazioneFileColonne::TDati {
    int op = ofOR;
    int lunghezza = 6;
    uint64_t maschera = 0;

    // OR, XOR, Sottrazione: the list Colonne (the first file, then what the
    // second adds), with a flag per column for the ones removed.
    std::vector<T_Colonna> colonne;
    // Filled only when Accoda gets a chain, and then in step with colonne, so that a column's
    // index serves both; for OR it stays empty.
    std::vector<int64_t> successiva;  // next alive column of the same key
    std::vector<uint8_t> viva;
    int64_t vive = 0;
    TTabella<TVuoto> presenti;       // OR and AND: the keys of the list
    TTabella<TCatena> catene;        // XOR and Sottrazione

    // AND and the coverage: the columns found or left uncovered.
    std::vector<T_Colonna> trovate;

    // Coverage.
    std::unique_ptr<TIndiceSottocombinazioni> indice;
    // In the coverage these columns are also in colonne, which holds the whole first file.
    std::vector<T_Colonna> irregolari;  // columns of the first file outside the index
    int minimoComuni = 0;

    void Accoda(const T_Colonna& c, TCatena* catena) {
        const int64_t i = int64_t(colonne.size());
        colonne.push_back(c);
        viva.push_back(1);
        ++vive;
        if (catena) {
            successiva.push_back(-1);
            // Appending at the tail keeps the oldest occurrence at Prima, the one Elabora removes
            // first.
            if (catena->Ultima >= 0) successiva[size_t(catena->Ultima)] = i;
            else catena->Prima = i;
            catena->Ultima = i;
        }
    }

    bool Coperta(const T_Colonna& c) const {
        if (Regolare(c, lunghezza)) {
            // The index answers for the regular columns of the first file; only the irregular ones
            // still need comparing. A column that is itself irregular cannot use the index and is
            // compared with the whole first file below.
            if (indice->Copre(c)) return true;
            for (const T_Colonna& a : irregolari)
                if (NumeriComuniColonne(a, c) >= minimoComuni) return true;
            return false;
        }
        for (const T_Colonna& a : colonne)
            if (NumeriComuniColonne(a, c) >= minimoComuni) return true;
        return false;
    }
};

TOperazioneFileColonne::TOperazioneFileColonne(int Operazione, const T_GestoreListaColonne& Primo, int lunghezza)
    : d_(std::make_unique<TDati>()) {
    TDati& d = *d_;
    d.op = Operazione;
    d.lunghezza = std::clamp(lunghezza, 1, 8);
    d.maschera = MascheraLunghezza(d.lunghezza);
    const int64_t n = Primo.NumeroDiColonne();
    switch (d.op) {
    case ofOR:
        d.presenti = TTabella<TVuoto>(n);
        [[fallthrough]];
    case ofXOR:
    case ofSottrazione:
        if (d.op != ofOR) d.catene = TTabella<TCatena>(n);
        d.colonne.reserve(size_t(n));
        for (const T_Colonna& c : Primo) {
            bool nuovo;
            if (d.op == ofOR) {
                d.presenti.Trova(Chiave(c, d.maschera), nuovo);
                // Added whether or not the key is new, so repeats inside the first file survive an
                // OR; Elabora adds a column of the second file only when its key is new.
                d.Accoda(c, nullptr);
            } else {
                d.Accoda(c, &d.catene.Trova(Chiave(c, d.maschera), nuovo));
            }
        }
        break;
    case ofAND:
        d.presenti = TTabella<TVuoto>(n);
        for (const T_Colonna& c : Primo) {
            bool nuovo;
            d.presenti.Trova(Chiave(c, d.maschera), nuovo);
        }
        break;
    default: {  // coverage at N-1, N-2, N-3
        const int k = d.op - ofCopertura1 + 1;
        // For length 6 the three coverages ask for 5, 4 or 3 numbers in common. Short lengths can
        // bring this to 0 or below: the index is then built with m 1 but left empty, each column
        // goes to irregolari, and one column in the first file is enough to cover any other.
        d.minimoComuni = d.lunghezza - k;
        d.indice = std::make_unique<TIndiceSottocombinazioni>(d.lunghezza, std::max(1, d.minimoComuni), n);
        d.colonne.reserve(size_t(n));
        for (const T_Colonna& c : Primo) {
            d.colonne.push_back(c);
            if (d.minimoComuni >= 1 && Regolare(c, d.lunghezza)) d.indice->Aggiungi(c);
            else d.irregolari.push_back(c);
        }
        break;
    }
    }
}

TOperazioneFileColonne::~TOperazioneFileColonne() = default;

bool TOperazioneFileColonne::Elabora(const T_Colonna* colonne, int64_t quante) {
    TDati& d = *d_;
    LunghezzaTemporanea l(d.lunghezza);
    try {
        for (int64_t i = 0; i < quante; ++i) {
            const T_Colonna& c = colonne[i];
            const uint64_t k = Chiave(c, d.maschera);
            bool nuovo;
            switch (d.op) {
            case ofOR:
                d.presenti.Trova(k, nuovo);
                if (nuovo) d.Accoda(c, nullptr);
                break;
            case ofAND:
                // The result follows the second file: its order and its repeats are kept, and how
                // often a column occurs in the first file does not matter.
                if (d.presenti.Cerca(k)) d.trovate.push_back(c);
                break;
            case ofXOR:
            case ofSottrazione: {
                TCatena& catena = d.catene.Trova(k, nuovo);
                // Each column of the second file cancels one alive occurrence, not all of them.
                // With A twice in the first file and three times in the second, Sottrazione leaves
                // none, while XOR removes two and then adds the third. A later A would cancel that
                // added one.
                if (catena.Prima >= 0) {
                    const int64_t p = catena.Prima;
                    d.viva[size_t(p)] = 0;
                    --d.vive;
                    catena.Prima = d.successiva[size_t(p)];
                    // Without this reset the next Accoda would link its column behind a removed
                    // one and leave Prima at -1, so it could never be cancelled.
                    if (catena.Prima < 0) catena.Ultima = -1;
                } else if (d.op == ofXOR) {
                    d.Accoda(c, &catena);
                }
                break;
            }
            default:
                if (!d.Coperta(c)) d.trovate.push_back(c);
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        // The columns before the failing one have already been applied, so the same block must not
        // be fed again.
        return false;
    }
    return true;
}

int64_t TOperazioneFileColonne::NumeroRisultati() const {
    const TDati& d = *d_;
    switch (d.op) {
    // OR never clears a flag in viva, so the size of the list is the count.
    case ofOR: return int64_t(d.colonne.size());
    case ofXOR:
    case ofSottrazione: return d.vive;
    default: return int64_t(d.trovate.size());
    }
}

bool TOperazioneFileColonne::Risultato(T_GestoreListaColonne& Ris) const {
    const TDati& d = *d_;
    Ris.Clear();
    if (d.op == ofOR || d.op == ofXOR || d.op == ofSottrazione) {
        // Walking by index keeps the order of the list: what is left of the first file, then what
        // the second added. On false, Ris is left partly filled.
        for (size_t i = 0; i < d.colonne.size(); ++i)
            if (d.viva[i] && !Ris.AggiungiColonna(d.colonne[i])) return false;
        return true;
    }
    for (const T_Colonna& c : d.trovate)
        if (!Ris.AggiungiColonna(c)) return false;
    return true;
}

namespace {
// The gauge of a run of `totale` steps: moves only forward, to whole percents.
class Lancetta {
public:
    Lancetta(TProgresso* p, int64_t totale) : p_(p), totale_(totale) {
        if (p_) {
            p_->Inizializza(100);
            p_->Aggiorna(0);
        }
    }
    void Passo(int64_t fatti) {
        if (!p_ || totale_ <= 0) return;
        const int percento = ArrotondaGrande(double(fatti) / double(totale_) * 100.0);
        if (percento > posizione_) {
            posizione_ = percento;
            p_->Aggiorna(percento);
        }
        // Run even when the percentage has not moved, so that a press of the cancel button is seen
        // in long files where one percent spans many steps.
        p_->ElaboraEventi();
    }
    bool Annullato() const { return p_ && p_->Annullato(); }
    void Vai(int percento) {
        // Can move the gauge back, unlike Passo: a cancelled run returns it to 0.
        posizione_ = percento;
        if (p_) p_->Aggiorna(percento);
    }

private:
    TProgresso* p_;
    int64_t totale_;
    int posizione_ = 0;
};

bool CaricaIlPrimo(const QString& nome, T_GestoreListaColonne& colonne) {
    QFile file(nome);
    if (!file.open(QIODevice::ReadOnly)) return false;
    TFileBinario f(file);
    return colonne.CaricaDaFile(f) && !colonne.MemoriaEsaurita();
}
}  // namespace

TEsitoOperazioneFile TOperazioneFileColonne::EseguiSuFile(int Operazione, const QString& Primo,
                                                          const QString& Secondo, const QString& Uscita,
                                                          TProgresso* Progresso) {
    TEsitoOperazioneFile esito;
    esito.Messaggio = MessaggioErroreFiles;
    // The constructor takes any value it does not name as a coverage, so values out of range have
    // to stop here.
    if (Operazione < ofOR || Operazione > ofCopertura3) return esito;
    // Sets the length to its present value; the point is the restore at the end, which undoes the
    // assignments to NumeriPerColonna below.
    LunghezzaTemporanea lunghezzaRun(NumeriPerColonna);
    try {
        T_GestoreListaColonne colonne;
        if (!CaricaIlPrimo(Primo, colonne)) return esito;
        QFile secondo(Secondo);
        if (!secondo.open(QIODevice::ReadOnly)) return esito;
        TFileBinario f(secondo);
        const int64_t totale = f.Dimensione() / 8;
        Lancetta lancetta(Progresso, totale);

        std::vector<T_Colonna> blocco(ColonneBloccoSecondo);
        int64_t letti = 0;
        // Gives the columns read, 0 at the end of the file and -1 on a failed read or an invalid
        // column. It does not advance letti: the loop below does so after using a block and before
        // asking for the next.
        auto LeggiBloccoSecondo = [&]() -> int64_t {
            const int64_t quante = std::min<int64_t>(ColonneBloccoSecondo, totale - letti);
            if (quante > 0 && (!LeggiBlocco(f, blocco.data(), int32_t(quante * 8)) || !ColonneValide(blocco.data(), quante)))
                return -1;
            return quante;
        };
        int64_t inBlocco = LeggiBloccoSecondo();
        if (inBlocco < 0) return esito;

        // The length of the files: the first file's, checked against the
        // second's first column; an empty first file takes the second's, so
        // that its columns are never compared over fewer places than they hold.
        if (!colonne.Vuota() && inBlocco > 0 && !StessaLunghezza(colonne.First(), blocco[0])) {
            esito.Stato = TEsitoOperazioneFile::LunghezzeDiverse;
            esito.Messaggio.clear();
            return esito;
        }
        if (!colonne.Vuota()) NumeriPerColonna = LunghezzaColonna(colonne.First());
        else if (inBlocco > 0) NumeriPerColonna = LunghezzaColonna(blocco[0]);

        // Built only now because it fixes the length for good. It copies the columns it needs, so
        // the loaded list can be emptied right after to save memory.
        TOperazioneFileColonne op(Operazione, colonne, NumeriPerColonna);
        colonne.Clear();
        constexpr int Passo = 20;
        int64_t fatti = 0;
        while (inBlocco > 0) {
            for (int64_t i = 0; i < inBlocco; i += Passo) {
                const int64_t k = std::min<int64_t>(Passo, inBlocco - i);
                if (!op.Elabora(blocco.data() + i, k)) return esito;
                fatti += k;
                lancetta.Passo(fatti);
                if (lancetta.Annullato()) {
                    lancetta.Vai(0);
                    esito.Stato = TEsitoOperazioneFile::Interrotta;
                    esito.Messaggio.clear();
                    return esito;
                }
            }
            letti += inBlocco;
            inBlocco = LeggiBloccoSecondo();
            if (inBlocco < 0) return esito;
        }
        lancetta.Vai(100);

        const QString prefisso = Operazione >= ofCopertura1 ? QStringLiteral("Combinazioni Scoperte : ")
                                                            : QStringLiteral("Combinazioni Ottenute : ");
        esito.Colonne = op.NumeroRisultati();
        // An empty result counts as completed, but Uscita is not touched: a file already there
        // stays as it was.
        if (esito.Colonne == 0) {
            esito.Stato = TEsitoOperazioneFile::Completata;
            esito.Messaggio = prefisso + QStringLiteral("0  Nessun File Creato");
            return esito;
        }
        T_GestoreListaColonne risultato;
        if (!op.Risultato(risultato) || !risultato.SalvaSuFile(Uscita)) return esito;
        esito.Stato = TEsitoOperazioneFile::Completata;
        esito.FileScritto = true;
        esito.Messaggio = prefisso + QString::number(esito.Colonne);
        return esito;
    } catch (const EErroreIO&) {
        return esito;
    } catch (const std::bad_alloc&) {
        return esito;
    }
}

std::vector<T_Colonna> TOperazioneFileColonne::Disordina(const std::vector<T_Colonna>& colonne) {
    const int64_t n = int64_t(colonne.size());
    std::vector<T_Colonna> out(colonne.size());
    if (n == 0) return out;
    std::vector<int32_t> r(static_cast<size_t>(n));
    // Item i gets a place among the i + 1 of the list it joins. The draws are made in ascending
    // order before any placing, one per item.
    for (int64_t i = 0; i < n; ++i) r[size_t(i)] = CasualeSotto(int32_t(i + 1));
    // Inserting item i at place r[i] of the list of the first i items: walked
    // from the last item back, item i takes the r[i]-th place still free.
    // A Fenwick tree of the free places finds it.
    std::vector<int32_t> albero(size_t(n) + 1, 0);
    for (int64_t i = 1; i <= n; ++i) {
        albero[size_t(i)] += 1;
        // Each node passes its finished sum to its parent, which builds the tree in one pass: for
        // 4 places the nodes become 1, 2, 1, 4.
        const int64_t j = i + (i & -i);
        if (j <= n) albero[size_t(j)] += albero[size_t(i)];
    }
    int salto = 1;
    while (int64_t(salto) * 2 <= n) salto *= 2;
    for (int64_t i = n - 1; i >= 0; --i) {
        // Looks for the longest stretch holding fewer than r + 1 free places. With 4 free places
        // and r 2, the step of 4 is refused (4 is not below 3), the step of 2 is taken and leaves
        // 1, the step of 1 is refused: place 2.
        int64_t pos = 0, resto = r[size_t(i)] + 1;
        for (int64_t s = salto; s > 0; s >>= 1)
            if (pos + s <= n && albero[size_t(pos + s)] < resto) {
                pos += s;
                resto -= albero[size_t(pos)];
            }
        out[size_t(pos)] = colonne[size_t(i)];  // place pos (0-based) is the (r+1)-th free one
        // Takes the place out of each node that counts it, so the items still to come see only
        // free places.
        for (int64_t j = pos + 1; j <= n; j += j & -j) albero[size_t(j)] -= 1;
    }
    const int32_t ultimo = r[size_t(n - 1)];
    // The column at place 0 moves to place ultimo and those between shift down by one: with ultimo
    // 2, a b c d becomes b c a d. The last item, which had taken place ultimo while the others
    // were still free, thus ends one place lower.
    if (ultimo > 0) std::rotate(out.begin(), out.begin() + 1, out.begin() + ultimo + 1);
    return out;
}

TEsitoOperazioneFile TOperazioneFileColonne::DisordinaFile(const QString& Primo, const QString& Uscita,
                                                           TProgresso* Progresso, bool Randomizza) {
    TEsitoOperazioneFile esito;
    esito.Messaggio = MessaggioErroreFile;
    try {
        QFile file(Primo);
        if (!file.open(QIODevice::ReadOnly)) return esito;
        TFileBinario f(file);
        const int64_t n = f.Dimensione() / 8;
        // An empty file ends with the error message. The upper limit is there because Disordina
        // keeps places and counts in 32 bits.
        if (n <= 0 || n > INT32_MAX) return esito;
        // Reading fills the first half of the gauge and writing the second, hence the n added to
        // the steps of the writing loop.
        Lancetta lancetta(Progresso, 2 * n);
        // Without Randomizza the draws go on from the seed already set, so a caller who sets it
        // beforehand can repeat a shuffle.
        if (Randomizza) SemeCasuale = uint32_t(QDateTime::currentMSecsSinceEpoch());
        std::vector<T_Colonna> colonne(static_cast<size_t>(n));
        constexpr int64_t Passo = 20;
        for (int64_t i = 0; i < n; i += Passo) {
            const int64_t k = std::min(Passo, n - i);
            if (!LeggiBlocco(f, colonne.data() + i, int32_t(k * 8)) || !ColonneValide(colonne.data() + i, k)) return esito;
            lancetta.Passo(i + k);
        }
        // The columns are all in memory by now, and with the input closed Uscita may name the same
        // file.
        file.close();
        const std::vector<T_Colonna> mescolate = Disordina(colonne);

        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves an existing file as it was.
        QSaveFile uscita(Uscita);
        if (!uscita.open(QIODevice::WriteOnly)) return esito;
        TFileBinario g(uscita);
        for (int64_t i = 0; i < n; i += Passo) {
            const int64_t k = std::min(Passo, n - i);
            if (!ScriviBlocco(g, mescolate.data() + i, int32_t(k * 8))) {
                uscita.cancelWriting();
                return esito;
            }
            lancetta.Passo(n + i + k);
        }
        if (!ConfermaSalvataggio(uscita, true)) return esito;
        esito.Stato = TEsitoOperazioneFile::Completata;
        esito.FileScritto = true;
        esito.Colonne = n;
        esito.Messaggio = QStringLiteral("Elaborazione Terminata.");
        return esito;
    } catch (const EErroreIO&) {
        return esito;
    } catch (const std::bad_alloc&) {
        return esito;
    }
}
