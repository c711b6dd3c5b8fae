/*
 * Converts a draw to and from its fixed little-endian record and builds the texts for prize
 * categories and guarantees. Salva lays the record out with InMemoria and writes it in one block;
 * Carica reads a block and unpacks it with DaMemoria, so those two functions must keep the same
 * offsets. The caller chooses the layout, as the record carries no mark of its form.
 */
#include "core/TEstrazione.h"

#include <QtEndian>
#include <cstring>
#include <type_traits>

#include "platform/FileBinario.h"

// Comb is copied below as raw bytes, which needs this exact size and a trivially copyable type.
static_assert(sizeof(T_Colonna) == 8 && std::is_trivially_copyable_v<T_Colonna>);

namespace {
const QDate kOrigineDate(1899, 12, 30);

void PutI32(uint8_t* p, int32_t v) { qToLittleEndian(v, p); }
int32_t GetI32(const uint8_t* p) { return qFromLittleEndian<int32_t>(p); }
void PutF64(uint8_t* p, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    qToLittleEndian(u, p);
}
double GetF64(const uint8_t* p) {
    const uint64_t u = qFromLittleEndian<uint64_t>(p);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}
}  // namespace

TEstrazione::TEstrazione() : Data(QDate::currentDate()) {}

uint8_t TEstrazione::NumeroEstratto(int posizione) const {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&Comb);
    return posizione >= 1 && posizione <= 6 ? b[posizione - 1] : 0;
}

void TEstrazione::ImpostaNumeri(const uint8_t numeri[6]) {
    uint8_t b[8] = {};
    std::memcpy(b, numeri, 6);
    std::memcpy(&Comb, b, 8);
}

// An invalid date is stored as 0, and 1 January 1900 as 2.
int32_t TEstrazione::DataInSeriale(const QDate& d) { return d.isValid() ? int32_t(kOrigineDate.daysTo(d)) : 0; }
QDate TEstrazione::SerialeInData(int32_t giorni) { return kOrigineDate.addDays(giorni); }

int TEstrazione::DimensioneRecord(bool estesa, int offsetCategoria) {
    // With offset 0 this is 12 + 8 + 12 * 6 = 92, with offset 1 it is 12 + 8 + 12 * 5 = 80.
    return estesa ? DimensioneCorta + 8 + 12 * (6 - offsetCategoria) : DimensioneCorta;
}

void TEstrazione::InMemoria(uint8_t* p, bool estesa, int offsetCategoria) const {
    p[0] = Numero;
    std::memcpy(p + 1, &Comb, 6);
    p[7] = NumCompl;
    PutI32(p + 8, DataInSeriale(Data));
    if (!estesa) return;
    PutF64(p + 12, Quote.Montepremi);
    uint8_t* q = p + 20;
    for (int c = 2 + offsetCategoria; c <= 7; ++c, q += 12) {
        int32_t vincitori = Quote.VinCat[c].Vincitori;
        // Category 6 carries the SuperStar number in its top byte.
        if (c == 6) vincitori = int32_t((uint32_t(vincitori) & 0xFFu) | (uint32_t(SuperStar) << 24));
        // With 2 winners and SuperStar 45 the value stored for category 6 is 0x2D000002; only the
        // low 8 bits of its winners are kept.
        PutI32(q, vincitori);
        PutF64(q + 4, Quote.VinCat[c].Quota);
    }
}

void TEstrazione::DaMemoria(const uint8_t* p, bool estesa, int offsetCategoria) {
    Numero = p[0];
    // The two bytes beyond the six numbers are cleared, which keeps positions 7 and 8 at 0.
    uint8_t b[8] = {};
    std::memcpy(b, p + 1, 6);
    std::memcpy(&Comb, b, 8);
    NumCompl = p[7];
    Data = SerialeInData(GetI32(p + 8));
    if (!estesa) return;
    Quote.Montepremi = GetF64(p + 12);
    const uint8_t* q = p + 20;
    // With offset 1 the loop starts at category 3 and VinCat[2] keeps its old value.
    for (int c = 2 + offsetCategoria; c <= 7; ++c, q += 12) {
        Quote.VinCat[c].Vincitori = GetI32(q);
        Quote.VinCat[c].Quota = GetF64(q + 4);
    }
    // Undoes the packing of InMemoria: the top byte is SuperStar, the low byte the winners. A
    // short record returns earlier, and SuperStar keeps its value.
    const uint32_t sei = uint32_t(Quote.VinCat[6].Vincitori);
    SuperStar = uint8_t(sei >> 24);
    Quote.VinCat[6].Vincitori = int32_t(sei & 0xFFu);
}

bool TEstrazione::Salva(TFileBinario& f, bool Estesa, int offsetCategoria) const {
    uint8_t buf[DimensioneEstesa];
    InMemoria(buf, Estesa, offsetCategoria);
    return ScriviBlocco(f, buf, DimensioneRecord(Estesa, offsetCategoria));
}

bool TEstrazione::Carica(TFileBinario& f, bool Estesa, int offsetCategoria) {
    // Bytes a short read does not reach keep the record's own values.
    uint8_t buf[DimensioneEstesa];
    InMemoria(buf, Estesa, offsetCategoria);
    const bool completo = LeggiBlocco(f, buf, DimensioneRecord(Estesa, offsetCategoria));
    DaMemoria(buf, Estesa, offsetCategoria);
    return completo;
}

void NomeCategoria(int indice, QString& S) {
    static const char* const nomi[] = {"Due", "Tre", "Quattro", "Cinque", "Sei", "Cinque+"};
    if (indice >= 2 && indice <= 7) S = QString::fromLatin1(nomi[indice - 2]);
}

void DescrizioneRidotto(int lunghezza, int puntiRidotti, QString& S) {
    if (lunghezza == 6) {
        QString categoria;
        // One reduced point gives 6 - 1 = 5, hence "Cinque"; a result outside 2..7 leaves the name
        // empty.
        NomeCategoria(6 - puntiRidotti, categoria);
        S = QStringLiteral("Ridotto a garanzia del ") + categoria + QStringLiteral(" con 6 estratti");
    } else {
        S = QStringLiteral("Ridotto a garanzia N-") + QString::number(puntiRidotti);
    }
}

void DescrizioneOrtogonale(int /*lunghezza*/, int garanzia, QString& S) {
    QString categoria;
    NomeCategoria(garanzia, categoria);
    S = QStringLiteral("Ortogonale a garanzia ") + categoria + QStringLiteral(" con ") + QString::number(garanzia) +
        QStringLiteral(" estratti");
}
