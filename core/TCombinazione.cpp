/*
 * Keeps a list of numbers in places 1 to NumElementi of a fixed array and does set arithmetic,
 * comparison, text conversion and file records on it. The methods that add without repeats ask
 * Contiene, then call Aggiungi, and sort at the end; removals by value close the gap through
 * TogliPosizione. Comparison goes place by place, so the same numbers in another order differ
 * until both lists are sorted. The readers of text and records return false on input they refuse.
 */
#include "core/TCombinazione.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "platform/FileBinario.h"

// The count is set at once with every place at 0: the result is a list of conteggio zeros to
// overwrite, not an empty one.
TCombinazione::TCombinazione(int conteggio) {
    std::memset(Numeri, 0, sizeof Numeri);
    NumElementi = int16_t(std::clamp(conteggio, 0, Capacita));
}

void TCombinazione::Azzera() {
    std::memset(Numeri, 0, sizeof Numeri);
    NumElementi = 0;
}

TCombinazione& TCombinazione::Copia(const TCombinazione& altra) {
    *this = altra;
    return *this;
}

void TCombinazione::ImpostaDaByte(const uint8_t* valori, int n) {
    Azzera();
    n = std::clamp(n, 0, Capacita);
    for (int i = 0; i < n; ++i) Numeri[i + 1] = valori[i];
    NumElementi = int16_t(n);
}

TCombinazione& TCombinazione::Ordina() {
    // Equal numbers are indistinguishable, so any ascending sort gives the
    // same places as the selection sort of the file formats' writers.
    std::sort(Numeri + 1, Numeri + 1 + NumElementi);
    return *this;
}

void TCombinazione::Aggiungi(int n) {
    if (NumElementi >= Capacita) return;  // no caller fills a set past 100
    Numeri[++NumElementi] = int16_t(n);
}

// pos must be from 1 to NumElementi; it is not checked here. Taking place 2 from 4 7 9 moves the 9
// down, clears place 3 and leaves 4 9.
void TCombinazione::TogliPosizione(int pos) {
    for (int i = pos; i < NumElementi; ++i) Numeri[i] = Numeri[i + 1];
    Numeri[NumElementi] = 0;
    --NumElementi;
}

void TCombinazione::AggiungiNumeri(const uint8_t* valori, int n) {
    for (int i = 0; i < n; ++i)
        if (!Contiene(valori[i])) Aggiungi(valori[i]);
    Ordina();
}

// Each entry of valori removes one occurrence at most, the first; a value not held is passed over.
void TCombinazione::TogliNumeri(const uint8_t* valori, int n) {
    for (int k = 0; k < n; ++k) {
        for (int i = 1; i <= NumElementi; ++i) {
            if (Numeri[i] == valori[k]) {
                TogliPosizione(i);
                break;
            }
        }
    }
}

TCombinazione& TCombinazione::Unisci(const TCombinazione& altra) {
    for (int n : altra)
        if (!Contiene(n)) Aggiungi(n);
    return Ordina();
}

void TCombinazione::Interseca(const TCombinazione& altra) {
    int scritti = 0;
    // Compacts in place: scritti never passes i, so no number is overwritten before it has been
    // tested. The freed places are then cleared.
    for (int i = 1; i <= NumElementi; ++i)
        if (altra.Contiene(Numeri[i])) Numeri[++scritti] = Numeri[i];
    for (int i = scritti + 1; i <= NumElementi; ++i) Numeri[i] = 0;
    NumElementi = int16_t(scritti);
}

// Takes the union, then removes what both hold: 1 2 3 with 2 3 4 gives 1 2 3 4, then 1 4. The work
// is done on a copy because the loop runs over this list and still looks numbers up in altra,
// which may be the same object.
void TCombinazione::DifferenzaSimmetrica(const TCombinazione& altra) {
    TCombinazione copia(*this);
    copia.Unisci(altra);
    for (int n : *this) {
        if (!altra.Contiene(n)) continue;
        for (int i = 1; i <= copia.NumElementi; ++i) {
            if (copia.Numeri[i] == n) {
                copia.TogliPosizione(i);
                break;
            }
        }
    }
    *this = copia;
}

bool TCombinazione::Contiene(int n) const {
    for (int v : *this)
        if (v == n) return true;
    return false;
}

// True for an empty list too, so a caller that needs a given count must test it separately.
bool TCombinazione::NumeriDistintiDa1A90() const {
    uint64_t visti[2] = {0, 0};  // bit n: number n held
    for (int v : *this) {
        if (v < 1 || v > 90) return false;
        // The range test above keeps v >> 6 at 0 or 1. For 70 the word is 1 and the bit 70 & 63 =
        // 6.
        const uint64_t bit = uint64_t(1) << (v & 63);
        if (visti[v >> 6] & bit) return false;
        visti[v >> 6] |= bit;
    }
    return true;
}

// Counts equal pairs, so repeats weigh more: 5 5 against 5 gives 2.
int TCombinazione::NumeriComuni(const TCombinazione& altra) const {
    int comuni = 0;
    for (int a : *this)
        for (int b : altra)
            if (a == b) ++comuni;
    return comuni;
}

// The longer list is the greater whatever it holds: 1 2 3 comes above 80 90. With equal counts the
// first differing place decides, and equal lists give true.
bool TCombinazione::MaggioreUguale(const TCombinazione& altra) const {
    if (NumElementi != altra.NumElementi) return NumElementi > altra.NumElementi;
    for (int i = 1; i <= NumElementi; ++i)
        if (Numeri[i] != altra.Numeri[i]) return Numeri[i] > altra.Numeri[i];
    return true;
}

bool TCombinazione::operator==(const TCombinazione& altra) const {
    // The counts are compared first so that std::equal does not run past the numbers of altra.
    // Places beyond the count play no part.
    return NumElementi == altra.NumElementi && std::equal(begin(), end(), altra.begin());
}

QString TCombinazione::ToString() const {
    QString s;
    for (int n : *this) {
        if (!s.isEmpty()) s += ' ';
        s += QString::number(n);
    }
    return s;
}

QString TCombinazione::ComeTesto(bool conSpazio) const {
    QString s;
    for (int n : *this) {
        if (!s.isEmpty()) s += ' ';
        if (conSpazio && n < 10) s += ' ';
        s += TestoNumero(n);
    }
    return s;
}

QString TestoNumero(int n) {
    if (n <= 90) return QString::number(n);
    if (n == 91) return QStringLiteral("R1");
    if (n == 92) return QStringLiteral("R2");
    return QStringLiteral("E");
}

namespace {
QString TogliBlanchiEsterni(const QString& t) {
    qsizetype a = 0, b = t.size();
    while (a < b && t[a] == ' ') ++a;
    while (b > a && t[b - 1] == ' ') --b;
    return t.mid(a, b - a);
}

// Blanks inside the piece are dropped, so "5 " reads as 5, while an empty piece is refused. Once
// the list is full a valid number is dropped and the result is still true.
bool AggiungiPezzo(QString pezzo, TCombinazione& comb) {
    pezzo.remove(' ');
    bool ok = false;
    const int n = pezzo.toInt(&ok, 10);
    if (!ok || n < INT16_MIN || n > INT16_MAX) return false;
    if (comb.NumElementi < TCombinazione::Capacita) comb.Numeri[++comb.NumElementi] = int16_t(n);
    return true;
}
}  // namespace

// An empty text gives an empty list and true. On false, comb keeps the numbers read before the bad
// piece, not its earlier content.
bool DaTesto(const QString& testo, TCombinazione& comb) {
    comb.NumElementi = 0;
    QString t = TogliBlanchiEsterni(testo);
    // Numbers are one or two digits: at each blank the first two characters
    // form the next number, so "333 5" reads 33, 3, 5.
    qsizetype i = 1;
    while (i < t.size()) {
        if (t[i] == ' ') {
            if (!AggiungiPezzo(t.left(2), comb)) return false;
            t = TogliBlanchiEsterni(t.mid(2));
            i = 1;
        } else {
            ++i;
        }
    }
    t.remove(' ');
    // The last piece is not cut to two digits: "12 345" gives 12 and 345.
    if (!t.isEmpty() && !AggiungiPezzo(t, comb)) return false;
    return true;
}

namespace {
void InLittleEndian(const int16_t* da, int n, int16_t* a) {
    for (int i = 0; i < n; ++i) a[i] = qToLittleEndian(da[i]);
}
void DaLittleEndian(int16_t* p, int n) {
    for (int i = 0; i < n; ++i) p[i] = qFromLittleEndian(p[i]);
}
}  // namespace

// Writes all Capacita places whatever the count, so that every record has the same length. The
// numbers are attempted even when the count could not be written.
bool TCombinazione::ScriviFissa(TFileBinario& f) const {
    int16_t buf[Capacita];
    InLittleEndian(Numeri + 1, Capacita, buf);
    const bool conteggio = ScriviValore<int16_t>(f, NumElementi);
    const bool numeri = ScriviBlocco(f, buf, sizeof buf);
    return conteggio && numeri;
}

bool TCombinazione::LeggiFissa(TFileBinario& f) {
    int16_t n = 0;
    if (!LeggiValore(f, n)) return false;
    if (n < 0 || n > Capacita) return false;  // a damaged record
    // Reading into a buffer first leaves the list untouched when the record is cut short.
    int16_t buf[Capacita];
    if (!LeggiBlocco(f, buf, sizeof buf)) return false;
    DaLittleEndian(buf, Capacita);
    std::memcpy(Numeri + 1, buf, sizeof buf);
    Numeri[0] = 0;
    NumElementi = n;
    return true;
}

// Only the places in use follow the count, so six numbers take 12 bytes after it.
bool TCombinazione::ScriviCompatta(TFileBinario& f) const {
    int16_t buf[Capacita];
    InLittleEndian(Numeri + 1, NumElementi, buf);
    const bool conteggio = ScriviValore<int16_t>(f, NumElementi);
    const bool numeri = ScriviBlocco(f, buf, int32_t(NumElementi * sizeof(int16_t)));
    return conteggio && numeri;
}

bool TCombinazione::LeggiCompatta(TFileBinario& f) {
    int16_t n = 0;
    if (!LeggiValore(f, n)) return false;
    // This test must come before the block is read: n sets how many bytes go into buf, which has
    // room for Capacita numbers.
    if (n < 0 || n > Capacita) return false;  // a damaged record
    int16_t buf[Capacita];
    if (!LeggiBlocco(f, buf, int32_t(n * sizeof(int16_t)))) return false;
    DaLittleEndian(buf, n);
    // Places past the count keep what they held.
    std::memcpy(Numeri + 1, buf, size_t(n) * sizeof(int16_t));
    NumElementi = n;
    return true;
}
