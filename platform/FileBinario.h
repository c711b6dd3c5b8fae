// Checked binary transfers shared by every file format of the program.
// Fields are little-endian and written one by one. A short transfer is a false
// result; an input/output error of the device (not open, not readable) raises
// EErroreIO, which each load or save catches around its whole work.
#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <type_traits>

class QSaveFile;

class EErroreIO : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A binary file open for reading or writing: a borrowed QIODevice (a QFile, a
// QSaveFile, a QBuffer). Savers write through QSaveFile, so a failed write is
// also seen at commit and the previous file stays whole.
class TFileBinario {
public:
    explicit TFileBinario(QIODevice& dispositivo) : d_(&dispositivo) {}
    QIODevice& Dispositivo() const { return *d_; }
    qint64 Posizione() const { return d_->pos(); }
    qint64 Dimensione() const { return d_->size(); }
    qint64 BytesRimasti() const { return d_->size() - d_->pos(); }
    bool FineFile() const { return d_->atEnd(); }
    bool Posiziona(qint64 p) { return d_->seek(p); }

private:
    QIODevice* d_;
};

// Every write of a save goes through ScriviTutto: a write cut short (a disk
// that fills part way, where the system gives no reason) is taken up again
// for the rest, so the device then fails with the system's reason. True when
// all n bytes were written.
bool ScriviTutto(QIODevice& d, const char* dati, qint64 n);
inline bool ScriviTutto(QIODevice& d, const QByteArray& dati) { return ScriviTutto(d, dati.constData(), dati.size()); }

bool ScriviBlocco(TFileBinario& f, const void* buffer, int32_t conteggio);
bool LeggiBlocco(TFileBinario& f, void* buffer, int32_t conteggio);
void AzzeraMemoria(void* p, int32_t conteggio);

// Scalars, little-endian on disk whatever the host.
template <typename T>
bool ScriviValore(TFileBinario& f, T v) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
    if constexpr (std::is_floating_point_v<T>) {
        using U = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
        U u;
        std::memcpy(&u, &v, sizeof u);
        u = qToLittleEndian(u);
        return ScriviBlocco(f, &u, sizeof u);
    } else {
        T le = qToLittleEndian(v);
        return ScriviBlocco(f, &le, sizeof le);
    }
}

template <typename T>
bool LeggiValore(TFileBinario& f, T& v) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
    if constexpr (std::is_floating_point_v<T>) {
        using U = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
        U u;
        if (!LeggiBlocco(f, &u, sizeof u)) return false;
        u = qFromLittleEndian(u);
        std::memcpy(&v, &u, sizeof v);
        return true;
    } else {
        T le;
        if (!LeggiBlocco(f, &le, sizeof le)) return false;
        v = qFromLittleEndian(le);
        return true;
    }
}

inline bool ScriviBooleano(TFileBinario& f, bool b) { return ScriviValore<uint8_t>(f, b ? 1 : 0); }
inline bool LeggiBooleano(TFileBinario& f, bool& b) {
    uint8_t v;
    if (!LeggiValore(f, v)) return false;
    b = v != 0;
    return true;
}

// Short string: length byte, then that many Windows-1252 bytes (at most 255).
bool ScriviStringaCorta(TFileBinario& f, const QString& testo);
bool LeggiStringaCorta(TFileBinario& f, QString& testo);

// Short string field of fixed capacity: length byte and all `capacita` places
// (unused places zero). A stored length over the capacity is cut to it.
bool ScriviStringaCortaFissa(TFileBinario& f, const QString& testo, int capacita);
bool LeggiStringaCortaFissa(TFileBinario& f, QString& testo, int capacita);
// The same, a stored length over the capacity refused (as no writer stores it).
bool LeggiStringaCortaFissaEsatta(TFileBinario& f, QString& testo, int capacita);
// The same field as bytes in a record being assembled (capacita + 1 bytes at p).
void StringaCortaInMemoria(const QString& testo, int capacita, uint8_t* p);
QString StringaCortaDaMemoria(const uint8_t* p, int capacita);

// String list: Int32 byte count and bytes per line, Int32 -1 after the last.
// The reader fails on a negative count other than -1, on a count larger than
// the bytes left and on a line cut short; a list that ends at the end of the
// file without its -1 is accepted.
bool ScriviListaTesti(TFileBinario& f, const QStringList& lista);
bool LeggiListaTesti(TFileBinario& f, QStringList& lista);

// Size of a file in records of `dimensioneRecord` bytes; 0 on any failure.
qint64 NumeroRecordFile(const QString& nomeFile, int32_t dimensioneRecord);
// Size of a file in bytes; 0 when it cannot be opened.
qint64 DimensioneFile(const QString& nomeFile);

// Real48 (Turbo Pascal's 6-byte real): byte 0 exponent (biased by 129, 0 means
// zero), bytes 1..5 mantissa with the sign in the top bit of byte 5.
void DoubleInReal48(double x, uint8_t out[6]);
double Real48InDouble(const uint8_t in[6]);
bool ScriviReal48(TFileBinario& f, double x);
bool LeggiReal48(TFileBinario& f, double& x);

// Ends every save of the program: the temporary replaces the file only when
// every write succeeded (scritto), the buffered bytes reached the disk and the
// device reports no error; otherwise the temporary is discarded and the old
// file stays. (A small buffered file is written only at its flush: a full
// disk shows there, and commit() alone would put an empty file in place.)
// motivo, when given, gets the device's reason for a failure (empty when the
// writes failed without one); a flush cut short is tried once more for it.
bool ConfermaSalvataggio(QSaveFile& file, bool scritto, QString* motivo = nullptr);

// Writes a whole file through scrivi into a temporary beside it and replaces
// the file in one step; false (the old file untouched) when scrivi fails,
// raises EErroreIO, or the file cannot be written or committed. senzaBuffer
// hands each write straight to the system (big blocks gain nothing from a copy).
bool SalvaFileBinario(const QString& nomeFile, const std::function<bool(TFileBinario&)>& scrivi,
                      bool senzaBuffer = false);
// The same for bytes already built in memory; motivo, when given, gets the
// system's reason for a failure (empty when it gave none).
bool SalvaFileDati(const QString& nomeFile, const QByteArray& dati, QString* motivo = nullptr);
// The one rule of every write over a file its load refused, called right
// before the write: while daCopiare, the file (when it is there) is first
// kept as nomeFile + ".bak" (saved by the same rule, so an earlier ".bak"
// stays when this copy fails) and daCopiare cleared; false, with daCopiare
// still set, when that copy fails: the write must then not happen and the
// user be told. motivo, when given, gets the system's reason for that failure
// (empty when it gave none).
bool CopiaDelFileRifiutato(bool& daCopiare, const QString& nomeFile, QString* motivo = nullptr);
