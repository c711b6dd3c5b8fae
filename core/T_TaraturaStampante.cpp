/*
 * Holds one printer's calibration and moves it to and from a fixed-size record: 54 doubles, a
 * 256-byte name field, the ink use and a flag. Salva and Carica walk the fields in the same order
 * through Campi, which views a layout as nine consecutive doubles. Carica ends with Valida, so a
 * true result means the values are also in range.
 */
#include "core/T_TaraturaStampante.h"

#include <cmath>

#include "platform/FileBinario.h"

namespace {
constexpr TSchedinaEnalotto SchedinaDueColonne{67.4, 20.5, 3.0, 1.5, 5.0, 200.0, 35.0, 2.0, 3.0};
constexpr TSchedinaEnalotto SchedinaCinqueColonne{7.0, 29.4, 2.2, 1.6, 4.0, 194.0, 24.5, 2.8, 1.9};

// Indexes the members in declaration order, which is therefore the order in the file: reordering
// them would misread existing records. The assertion below catches a field added or removed, not a
// swap.
double* Campi(TSchedinaEnalotto& s) { return &s.XPrimaCol; }
const double* Campi(const TSchedinaEnalotto& s) { return &s.XPrimaCol; }
static_assert(sizeof(TSchedinaEnalotto) == 9 * sizeof(double));
}  // namespace

void T_TaraturaStampante::Reset() {
    // Indexes 0 to 3 are slip types 1 to 4; types 5 and 6 take the other layout.
    for (int i = 0; i < 6; ++i) Dati[size_t(i)] = i < 4 ? SchedinaDueColonne : SchedinaCinqueColonne;
    Consumo = 2;
    StampaScritta = true;
}

void T_TaraturaStampante::Copia(const T_TaraturaStampante& s) {
    Dati = s.Dati;
    NomeStampante = s.NomeStampante;
    Consumo = s.Consumo;
    StampaScritta = s.StampaScritta;
    // Without the raw name bytes, the copy could write a different name field from its source.
    nomeLetto_ = s.nomeLetto_;
}

bool T_TaraturaStampante::Salva(TFileBinario& f) const {
    for (const TSchedinaEnalotto& s : Dati)
        for (int k = 0; k < 9; ++k)
            if (!ScriviValore(f, Campi(s)[k])) return false;
    std::array<uint8_t, CapacitaNome + 1> nome = nomeLetto_;
    // The bytes as read are reused while they still decode to the current name; only a changed
    // name is encoded afresh, into this local copy.
    if (StringaCortaDaMemoria(nome.data(), CapacitaNome) != NomeStampante)
        StringaCortaInMemoria(NomeStampante, CapacitaNome, nome.data());
    return ScriviBlocco(f, nome.data(), int32_t(nome.size())) && ScriviValore(f, Consumo) &&
           ScriviBooleano(f, StampaScritta);
}

// Fills the object in place, so after a false result it may hold part of the record and should be
// discarded, as the list's Carica does with its temporary vector.
bool T_TaraturaStampante::Carica(TFileBinario& f) {
    for (TSchedinaEnalotto& s : Dati)
        for (int k = 0; k < 9; ++k)
            if (!LeggiValore(f, Campi(s)[k])) return false;
    if (!LeggiBlocco(f, nomeLetto_.data(), int32_t(nomeLetto_.size()))) return false;
    NomeStampante = StringaCortaDaMemoria(nomeLetto_.data(), CapacitaNome);
    return LeggiValore(f, Consumo) && LeggiBooleano(f, StampaScritta) && Valida();
}

bool T_TaraturaStampante::Valida() const {
    for (const TSchedinaEnalotto& s : Dati)
        for (int k = 0; k < 9; ++k) {
            const double v = Campi(s)[k];
            // Both limits are accepted. The test is a negated "in range" because comparisons with
            // NaN are false: "v < 0 || v > max" would let NaN through.
            if (!(v >= 0.0 && v <= MassimoMillimetri)) return false;  // NaN fails too
        }
    return Consumo >= 0 && Consumo <= 2;
}
