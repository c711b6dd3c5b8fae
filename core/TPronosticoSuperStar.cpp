/*
 * Holds the SuperStar choice, stores it alone or inside a larger file, and works out what it costs
 * and which numbers each slip gets. Pronostico is 1-based, and its count steers both the cost and
 * the dealing.
 */
#include "core/TPronosticoSuperStar.h"

#include <QFile>
#include <iterator>

#include "platform/FileBinario.h"

void TPronosticoSuperStar::Clear() {
    Pronostico.Azzera();
    UsaSuperStar = false;
    NumeriPerSchedina = 1;
}

void TPronosticoSuperStar::Copia(const TPronosticoSuperStar& SS) {
    Pronostico.Copia(SS.Pronostico);
    UsaSuperStar = SS.UsaSuperStar;
    NumeriPerSchedina = SS.NumeriPerSchedina;
}

bool TPronosticoSuperStar::Salva(TFileBinario& f) const {
    if (!ScriviBooleano(f, UsaSuperStar)) return false;
    if (!ScriviValore<uint8_t>(f, NumeriPerSchedina)) return false;
    return Pronostico.ScriviFissa(f);
}

bool TPronosticoSuperStar::Carica(TFileBinario& f) {
    bool usa = false;
    uint8_t perSchedina = 0;
    TCombinazione numeri;
    if (!LeggiBooleano(f, usa) || !LeggiValore(f, perSchedina) || !numeri.LeggiFissa(f)) return false;
    // Places past the count may hold leftovers; the numbers counted must be
    // numbers, none twice, and a slip cannot take more of them than there are.
    if (!numeri.NumeriDistintiDa1A90()) return false;
    // With no numbers chosen, any count per slip is accepted.
    if (numeri.NumElementi > 0 && perSchedina > numeri.NumElementi) return false;
    UsaSuperStar = usa;
    NumeriPerSchedina = perSchedina;
    Pronostico.Copia(numeri);
    return true;
}

bool TPronosticoSuperStar::SalvaSuFile(const QString& Nome) const {
    return SalvaFileBinario(Nome, [this](TFileBinario& f) { return Salva(f); });
}

bool TPronosticoSuperStar::CaricaDaFile(const QString& Nome) {
    QFile file(Nome);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Input/output errors arrive as exceptions; here they become the same false as a bad record.
    try {
        TFileBinario f(file);
        return Carica(f);
    } catch (const EErroreIO&) {
        return false;
    }
}

void TPronosticoSuperStar::CheckCaption(QString& S) const {
    S = Pronostico.NumElementi == 0 ? QString("SuperStar") : QString("SuperStar(%1)").arg(Pronostico.NumElementi);
}

double TPronosticoSuperStar::FattoreCosto() const {
    if (!UsaSuperStar) return 1.0;
    if (Pronostico.NumElementi > 0) return 1.5 * NumeriPerSchedina;
    return 1.5;
}

// The subscription multiplies, then the magic play is added, so its euros are not multiplied by
// the draws. With 2 numbers on a slip the factor is 3; index 1 of the subscription makes it 9, and
// index 2 of the magic play makes it 14.
double TPronosticoSuperStar::FattoreCostoSchedina(int IndiceMagica, int IndiceAbbonamento) const {
    double f = FattoreCosto();
    if (IndiceAbbonamento >= 0 && IndiceAbbonamento < int(std::size(CostoAbbonamento)))
        f *= CostoAbbonamento[IndiceAbbonamento];
    if (IndiceMagica >= 0 && IndiceMagica < int(std::size(CostoMagica))) f += CostoMagica[IndiceMagica];
    return f;
}

void TPronosticoSuperStar::GetNumeriSchedina(int NumSc, TCombinazione& Comb) const {
    Comb.Azzera();
    const int c = Pronostico.NumElementi;
    const int p = NumeriPerSchedina;
    if (p == 0 || c < p) return;
    // Each slip starts where the one before stopped, going round the forecast. With 5 numbers and
    // 2 a slip, slip 1 takes places 1 and 2, slip 2 takes 3 and 4, slip 3 takes 5 and 1. The
    // product is in 64 bits against overflow, and adding c keeps the place in range for a NumSc
    // below 1.
    int i = int((int64_t(p) * (NumSc - 1) % c + c) % c) + 1;
    // A forecast read from a file may repeat a number: one round over it at most.
    for (int passi = 0; Comb.NumElementi < p && passi < c; ++passi) {
        const int n = Pronostico.Numeri[i];
        if (!Comb.Contiene(n)) {
            Comb.Numeri[Comb.NumElementi + 1] = int16_t(n);
            ++Comb.NumElementi;
        }
        i = i == c ? 1 : i + 1;
    }
    // Needed because going round the end puts a later place before an earlier one.
    Comb.Ordina();
}
