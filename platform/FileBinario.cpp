/*
 * Moves scalars, short strings, string lists and Real48 numbers between memory and a borrowed
 * device, and replaces whole files through a temporary. The field functions end in ScriviBlocco or
 * LeggiBlocco, which throw EErroreIO when the device is closed or open in the wrong mode and
 * return false for a short transfer. Each transfer advances the device's position, so fields must
 * be read in the order and with the sizes they were written. The whole-file savers end in
 * ConfermaSalvataggio, where the temporary is committed or discarded.
 */
#include "platform/FileBinario.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

#include "platform/TestoAnsi.h"

namespace {
void RichiedeAperto(TFileBinario& f, QIODevice::OpenModeFlag modo) {
    // A device open for both reading and writing carries both bits and passes either check.
    if (!f.Dispositivo().isOpen() || !(f.Dispositivo().openMode() & modo))
        throw EErroreIO("file not open");
}
}  // namespace

bool ScriviTutto(QIODevice& d, const char* dati, qint64 n) {
    qint64 fatti = 0;
    while (fatti < n) {
        const qint64 scritti = d.write(dati + fatti, n - fatti);
        // Zero counts as failure too: a device that accepts nothing would otherwise keep the loop
        // running forever.
        if (scritti <= 0) return false;
        fatti += scritti;
    }
    return true;
}

bool ScriviBlocco(TFileBinario& f, const void* buffer, int32_t conteggio) {
    RichiedeAperto(f, QIODevice::WriteOnly);
    // An empty block succeeds without touching the device, as for an empty line of a list; a
    // negative count fails.
    if (conteggio <= 0) return conteggio == 0;
    return ScriviTutto(f.Dispositivo(), static_cast<const char*>(buffer), conteggio);
}

bool LeggiBlocco(TFileBinario& f, void* buffer, int32_t conteggio) {
    RichiedeAperto(f, QIODevice::ReadOnly);
    if (conteggio <= 0) return conteggio == 0;
    // Bytes past what is read keep their previous content.
    const qint64 letti = f.Dispositivo().read(static_cast<char*>(buffer), conteggio);
    // A device error throws, while a plain end of data falls through to the false below.
    if (letti < 0) throw EErroreIO("read error");
    return letti == conteggio;
}

void AzzeraMemoria(void* p, int32_t conteggio) {
    if (conteggio > 0) std::memset(p, 0, static_cast<size_t>(conteggio));
}

bool ScriviStringaCorta(TFileBinario& f, const QString& testo) {
    // The length must fit in one byte, so 300 encoded bytes are stored as the first 255.
    QByteArray b = InAnsi(testo).left(255);
    QByteArray blocco;
    blocco.reserve(b.size() + 1);
    blocco.append(char(uint8_t(b.size())));
    blocco.append(b);
    return ScriviBlocco(f, blocco.constData(), int32_t(blocco.size()));
}

bool LeggiStringaCorta(TFileBinario& f, QString& testo) {
    uint8_t n = 0;
    if (!LeggiBlocco(f, &n, 1)) return false;
    char buf[256];
    if (!LeggiBlocco(f, buf, n)) return false;
    testo = DaAnsi(buf, n);
    return true;
}

void StringaCortaInMemoria(const QString& testo, int capacita, uint8_t* p) {
    // p must have capacita + 1 bytes. With capacity 5, "abc" becomes 3, a, b, c, 0, 0.
    std::memset(p, 0, size_t(capacita) + 1);
    const QByteArray b = InAnsi(testo).left(capacita);
    p[0] = uint8_t(b.size());
    std::memcpy(p + 1, b.constData(), size_t(b.size()));
}

QString StringaCortaDaMemoria(const uint8_t* p, int capacita) {
    const int n = std::min<int>(p[0], capacita);
    return DaAnsi(reinterpret_cast<const char*>(p + 1), n);
}

bool ScriviStringaCortaFissa(TFileBinario& f, const QString& testo, int capacita) {
    if (capacita < 0 || capacita > 255) return false;
    uint8_t buf[256];
    StringaCortaInMemoria(testo, capacita, buf);
    return ScriviBlocco(f, buf, capacita + 1);
}

namespace {
bool LeggiCortaFissa(TFileBinario& f, QString& testo, int capacita, bool esatta) {
    if (capacita < 0 || capacita > 255) return false;  // a short string holds at most 255
    uint8_t buf[256];
    // The whole field is consumed before its length is judged, so after a cut length the next
    // field still starts at the right place.
    if (!LeggiBlocco(f, buf, capacita + 1) || (esatta && buf[0] > capacita)) return false;
    testo = StringaCortaDaMemoria(buf, capacita);
    return true;
}
}  // namespace

bool LeggiStringaCortaFissa(TFileBinario& f, QString& testo, int capacita) {
    return LeggiCortaFissa(f, testo, capacita, false);
}

bool LeggiStringaCortaFissaEsatta(TFileBinario& f, QString& testo, int capacita) {
    return LeggiCortaFissa(f, testo, capacita, true);
}

bool ScriviListaTesti(TFileBinario& f, const QStringList& lista) {
    for (const QString& riga : lista) {
        const QByteArray b = InAnsi(riga);
        // The count is of encoded bytes; it is never negative, which leaves -1 free as the end
        // mark.
        if (!ScriviValore<int32_t>(f, int32_t(b.size()))) return false;
        if (!ScriviBlocco(f, b.constData(), int32_t(b.size()))) return false;
    }
    return ScriviValore<int32_t>(f, -1);
}

bool LeggiListaTesti(TFileBinario& f, QStringList& lista) {
    // Read into a new list: a failed read leaves the caller's list as it was.
    QStringList letta;
    int32_t n = 0;
    if (!LeggiValore(f, n)) return false;
    while (n != -1) {
        // Checked before the allocation, so a damaged count cannot ask for more memory than the
        // file has bytes left.
        if (n < 0 || n > f.BytesRimasti()) return false;
        QByteArray b(n, '\0');
        if (!LeggiBlocco(f, b.data(), n)) return false;
        letta.append(DaAnsi(b));
        if (f.FineFile()) break;  // a list at the end of a file may lack its -1
        if (!LeggiValore(f, n)) return false;
    }
    lista = std::move(letta);
    return true;
}

qint64 NumeroRecordFile(const QString& nomeFile, int32_t dimensioneRecord) {
    if (dimensioneRecord <= 0) return 0;
    QFile file(nomeFile);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    // The division drops an incomplete last record: 25 bytes in records of 10 give 2.
    return file.size() / dimensioneRecord;
}

qint64 DimensioneFile(const QString& nomeFile) {
    QFile file(nomeFile);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return file.size();
}

void DoubleInReal48(double x, uint8_t out[6]) {
    std::memset(out, 0, 6);
    // Infinities and NaN have no Real48 form and are stored as zero.
    if (x == 0.0 || !std::isfinite(x)) return;
    const bool negativo = x < 0;
    int esp = 0;
    double m = std::frexp(std::fabs(x), &esp);  // m in [0.5, 1)
    // 1.f x 2^(esp-1); 39 bits of f, rounded to nearest even.
    double frazione = (m * 2.0 - 1.0) * 549755813888.0;  // 2^39
    uint64_t f = uint64_t(std::nearbyint(frazione));
    // f has then reached 2^39, a mantissa of 2.0, which is the same value as 1.0 with the exponent
    // one higher.
    if (f >> 39) {  // rounding carried into the hidden bit
        f = 0;
        ++esp;
    }
    // For x = 3, frexp gives m = 0.75 and esp = 2, so f = 2^38 and e = 130; out[0] is 130, out[5]
    // is 0x40 and the rest are zero.
    int e = esp - 1 + 129;
    if (e <= 0) return;  // below the smallest Real48: zero
    if (e > 255) {       // above the largest: the largest of that sign
        e = 255;
        f = (uint64_t(1) << 39) - 1;
    }
    out[0] = uint8_t(e);
    for (int i = 0; i < 5; ++i) out[1 + i] = uint8_t(f >> (8 * i));
    // f has only 39 bits, so the top bit of the last byte is free for the sign; -3 ends in 0xC0.
    out[5] = uint8_t((out[5] & 0x7F) | (negativo ? 0x80 : 0));
}

double Real48InDouble(const uint8_t in[6]) {
    if (in[0] == 0) return 0.0;
    uint64_t f = 0;
    for (int i = 0; i < 5; ++i) f |= uint64_t(in[1 + i]) << (8 * i);
    // Removes the sign bit, which came in with the last byte.
    f &= (uint64_t(1) << 39) - 1;
    const double m = 1.0 + double(f) / 549755813888.0;
    // The bytes of 3 give m = 1.5 and exponent 130 - 129 = 1, so 3 again.
    const double v = std::ldexp(m, int(in[0]) - 129);
    return (in[5] & 0x80) ? -v : v;
}

bool ScriviReal48(TFileBinario& f, double x) {
    uint8_t b[6];
    DoubleInReal48(x, b);
    return ScriviBlocco(f, b, 6);
}

bool LeggiReal48(TFileBinario& f, double& x) {
    uint8_t b[6];
    if (!LeggiBlocco(f, b, 6)) return false;
    x = Real48InDouble(b);
    return true;
}

bool ConfermaSalvataggio(QSaveFile& file, bool scritto, QString* motivo) {
    // Here open() failed, so its reason is still in errorString() and there is no temporary to
    // cancel.
    if (!file.isOpen()) {
        if (motivo) *motivo = file.errorString();
        return false;
    }
    if (scritto && file.flush() && file.error() == QFileDevice::NoError) {
        if (file.commit()) return true;
        if (motivo) *motivo = file.errorString();
        return false;
    }
    // A flush cut short by a disk that filled part way leaves no reason of
    // the system ("Unknown error"); writing the rest of the buffer gives it.
    // Read before cancelWriting() puts its own text in its place.
    if (scritto) file.flush();
    // The reason stays empty when the device is without error, for instance when the caller's own
    // writing function returned false.
    if (motivo) *motivo = file.error() != QFileDevice::NoError ? file.errorString() : QString();
    file.cancelWriting();
    return false;
}

bool SalvaFileBinario(const QString& nomeFile, const std::function<bool(TFileBinario&)>& scrivi, bool senzaBuffer) {
    QSaveFile file(nomeFile);
    if (!file.open(senzaBuffer ? QIODevice::WriteOnly | QIODevice::Unbuffered : QIODevice::WriteOnly)) return false;
    bool ok;
    // Other exceptions pass through to the caller; the QSaveFile is then destroyed uncommitted,
    // which discards the temporary.
    try {
        TFileBinario f(file);
        ok = scrivi(f);
    } catch (const EErroreIO&) {
        ok = false;
    }
    return ConfermaSalvataggio(file, ok);
}

bool SalvaFileDati(const QString& nomeFile, const QByteArray& dati, QString* motivo) {
    QSaveFile file(nomeFile);
    const bool aperto = file.open(QIODevice::WriteOnly);
    return ConfermaSalvataggio(file, aperto && ScriviTutto(file, dati), motivo);
}

bool CopiaDelFileRifiutato(bool& daCopiare, const QString& nomeFile, QString* motivo) {
    if (!daCopiare || !QFile::exists(nomeFile)) return true;
    QFile originale(nomeFile);
    const bool aperto = originale.open(QIODevice::ReadOnly);
    const QByteArray dati = aperto ? originale.readAll() : QByteArray();
    // readAll() has no failure result of its own, so error() must be asked, or a partial copy
    // could replace an earlier ".bak".
    if (!aperto || originale.error() != QFileDevice::NoError) {
        if (motivo) *motivo = originale.errorString();
        return false;
    }
    if (!SalvaFileDati(nomeFile + QStringLiteral(".bak"), dati, motivo)) return false;
    // Cleared only after the copy is in place, so a failed one is tried again, and later saves do
    // not overwrite the refused file's copy with newer content.
    daCopiare = false;
    return true;
}
