/*
 * Keeps the weights of the numbers 1 to 90 as running sums and draws columns of distinct numbers
 * from them. PreparaPesi must come before ColonnaCasuale: until then the sums are all 0 and any
 * column of at least one number is refused. Drawing works on a copy of the weights, so one
 * preparation serves many columns.
 */
#include "system/TGenColonneCasuali.h"

#include <QDateTime>
#include <algorithm>

#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TCombinazione.h"
#include "core/TGestore90Numeri.h"
#include "core/TGestorePicchetti.h"
#include "system/GeneratoreCasuale.h"

TGenColonneCasuali::TGenColonneCasuali(const TArchivio* archivio)
    : Gestore90Numeri(std::make_unique<TGestore90Numeri>(archivio ? archivio : ArchivioEstrazioni)) {}

TGenColonneCasuali::~TGenColonneCasuali() = default;

// A negative weight counts as 0, so the sums never decrease; at the cap, 90 x 20,000,000 =
// 1,800,000,000 still fits in int32_t.
void TGenColonneCasuali::Imposta(const std::array<int64_t, 91>& pesi) {
    Pesi[0] = 0;
    for (int i = 1; i <= 90; ++i)
        Pesi[size_t(i)] = Pesi[size_t(i - 1)] + int32_t(std::clamp<int64_t>(pesi[size_t(i)], 0, PesoMassimo));
}

void TGenColonneCasuali::PreparaPesi(bool Casuale, bool UsaPro, int NP, bool UsaPicchetto,
                                     const TCombinazione* pronostico, const TGestorePicchetti* picchetti) {
    std::array<int64_t, 91> pesi{};
    SemeCasuale = NuovoSeme();
    if (UsaPicchetto) {
        const TGestorePicchetti* gp = picchetti ? picchetti : GestorePicchetti;
        const TPicchetto* p = gp ? gp->Picchetto(NP) : nullptr;
        if (p)
            for (int i = 1; i <= 90; ++i) pesi[size_t(i)] = p->Valori[i];
        // With no picchetto found the weights stay 0, and ColonnaCasuale then refuses.
        Imposta(pesi);
        return;
    }
    const TGestoreEventi& eventi = Gestore90Numeri->GestoreEventi;
    if (!Casuale) {
        Gestore90Numeri->GestoreEventi = TGestoreEventi(90);
        if (Gestore90Numeri->Archivio) Gestore90Numeri->AnalizzaArchivio(false);
    }
    const int32_t estrazioni = eventi.NumeroDiEventi();
    for (int i = 1; i <= 90; ++i) {
        // With 50 hits in 1000 draws and 20 weeks of absence: 0.05 x 20 x 10 = 10. A number with
        // no absence would get 0, so it takes 1 and can still be drawn.
        int64_t w = 1;
        if (!Casuale && estrazioni > 0) {
            const TEvento& e = eventi.Evento(i - 1);
            w = e.SettimaneDiAssenza <= 0
                    ? 1
                    : ArrotondaGrande(double(e.Uscite) / double(estrazioni) * double(e.SettimaneDiAssenza) * 10.0);
        }
        // Without a pronostico, UsaPro zeroes every number.
        if (UsaPro && !(pronostico && pronostico->Contiene(i))) w = 0;
        pesi[size_t(i)] = w;
    }
    Imposta(pesi);
}

int TGenColonneCasuali::NumeriConPeso() const {
    int n = 0;
    for (int i = 1; i <= 90; ++i) n += Peso(i) > 0;
    return n;
}

bool TGenColonneCasuali::ColonnaCasuale(int Lung, TCombinazione& Comb, bool Ordina) {
    Comb.Azzera();
    Comb.NumElementi = 0;
    if (Lung < 1) return true;
    // This check also ends the loop below: a number with weight is left at each draw, so totale
    // stays above 0.
    if (Lung > NumeriConPeso()) {
        MostraMessaggio(QString::fromUtf8(MessaggioNumeriInsufficienti), mtAttenzione, mbOK);
        return false;
    }
    // A draw that repeats a number is drawn again: the same as drawing among
    // the numbers left with their weights, which is what is done, so a heavy
    // number already drawn costs no wasted draws.
    std::array<int32_t, 91> peso{};
    int32_t totale = 0;
    for (int i = 1; i <= 90; ++i) totale += peso[size_t(i)] = Peso(i);
    while (Comb.NumElementi < Lung) {
        int32_t r = CasualeSotto(totale);
        // With weights 2, 0, 3 an r of 2 passes number 1, becomes 0, passes the weightless 2 and
        // stops at 3.
        int n = 1;
        while (n < 90 && r >= peso[size_t(n)]) r -= peso[size_t(n++)];
        Comb.Numeri[++Comb.NumElementi] = int16_t(n);
        totale -= peso[size_t(n)];
        peso[size_t(n)] = 0;
    }
    if (Ordina) Comb.Ordina();
    return true;
}
