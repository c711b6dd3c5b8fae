/*
 * Analyses a group in two passes over the archive positions: the first counts accepted draws and
 * outings to get the effective frequency, the second measures each outing's delay against the
 * whole part of it. The constructor then derives IC and the theoretical figures from what Calcola
 * left in the fields. With no archive or no positions the counters stay at zero.
 */
#include "statistics/TAnalisiNumeri.h"

#include <cmath>

#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/ProgressoAnalisi.h"
#include "core/TArchivio.h"
#include "core/TProgresso.h"
#include "statistics/TPosizioniArchivio.h"

TAnalisiNumeri::TAnalisiNumeri(const TCombinazione& Gruppo, const TArchivio* Arc, TProgresso* progresso) {
    Numeri.Copia(Gruppo);
    if (!Arc) Arc = ArchivioEstrazioni;
    if (Arc) {
        if (progresso) {
            Calcola(*Arc, progresso);
        } else {
            TUsoProgressoAnalisi finestra;
            Calcola(*Arc, finestra.Progresso());
        }
    }
    // With 100 counted draws and 5 outings the frequency is 20, so an absence of 30 gives 1.5.
    // Without outings the index is 0.
    IC = FrequenzaEffettiva > 0 ? SettimaneDiAssenza / FrequenzaEffettiva : 0.0;
    const int k = Numeri.NumElementi;
    // For a pair this is 4005 / 15 = 267, so 1000 counted draws give 3 theoretical outings after
    // truncation.
    const int64_t teoricoNum = CoefficienteBinomiale(90, k);
    const int64_t teoricoDen = CoefficienteBinomiale(6, k);
    FrequenzaTeorica = teoricoDen > 0 ? double(teoricoNum) / double(teoricoDen) : 0.0;
    UsciteTeoriche = FrequenzaTeorica > 0 ? int32_t(std::trunc(EventiValidi / FrequenzaTeorica)) : 0;
}

void TAnalisiNumeri::Calcola(const TArchivio& Arc, TProgresso* progresso) {
    const TPosizioniArchivio pos(Arc);
    if (pos.Vuota()) return;
    const int F = pos.Prima, L = pos.Ultima;
    UltimaEstrazioneUtile = pos.Indici[size_t(L)];

    // Duplicates and zeros in the group are skipped, so k counts distinct numbers and can be
    // compared with the hits in a draw.
    bool nelGruppo[256] = {};
    int k = 0;
    for (int n : Numeri)
        if (n > 0 && n < 256 && !nelGruppo[n]) {
            nelGruppo[n] = true;
            ++k;
        }
    const auto& estrazioni = Arc.Estrazioni;
    auto uscita = [&](int i) {
        const T_Colonna& c = estrazioni[size_t(pos.Indici[size_t(i)])].Comb;
        int presenze = 0;
        for (int j = 0; j < 6; ++j) presenze += nelGruppo[c[size_t(j)]];
        return k > 0 && presenze == k;
    };

    if (progresso) {
        progresso->ImpostaStato(TestoAnalisiArchivio);
        progresso->Inizializza(L - F + 1);
    }
    // First pass: the counted draws and the outings, for T.
    for (int i = F; i <= L; ++i) {
        if (!pos.Accettata[size_t(i)]) continue;
        ++EventiValidi;
        if (uscita(i)) ++UsciteEffettive;
    }
    FrequenzaEffettiva = UsciteEffettive > 0 ? double(EventiValidi) / UsciteEffettive : 0.0;
    // T needs the totals of the whole first pass, so the excesses cannot be computed in the same
    // loop.
    const int32_t T = int32_t(std::trunc(FrequenzaEffettiva));

    int64_t S = 0;
    int32_t C = 0;
    double Q = 0;
    int P = F;
    bool venuta = false;
    ListaUscite.reserve(size_t(UsciteEffettive));
    for (int i = F; i <= L; ++i) {
        if (pos.Accettata[size_t(i)] && uscita(i)) {
            // The first outing has no predecessor, so its delay is the number of positions from F
            // up to it. With F = 0 and outings at 4 and 14, the delays are 4 and 9.
            const int32_t D = venuta ? i - P - 1 : i - F;
            const int32_t E = D - T;
            if (E > 0) {
                if (C == 0) {
                    RispFreqEff.RitardoMin = RispFreqEff.RitardoMax = E;
                } else {
                    if (E < RispFreqEff.RitardoMin) RispFreqEff.RitardoMin = E;
                    if (E > RispFreqEff.RitardoMax) RispFreqEff.RitardoMax = E;
                }
                ++C;
                S += E;
            }
            // Unlike C and S, Q also takes in outings that came early, whose excess is negative.
            Q += double(E) * double(E);
            const TEstrazione& est = estrazioni[size_t(pos.Indici[size_t(i)])];
            TDettagliUscite d;
            d.Data = est.Data;
            d.Concorso = est.Numero;
            d.Ritardo = D;
            d.Numeri = est.Comb;
            d.Posizione = pos.Indici[size_t(i)];
            ListaUscite.push_back(d);
            // The absence still open after the last outing is not compared here, so
            // SettimaneDiAssenza may exceed this maximum.
            if (D > MassimaAssenza) MassimaAssenza = D;
            P = i;
            venuta = true;
        }
        if (progresso) progresso->Aggiorna(i - F + 1);
    }
    if (UsciteEffettive > 0) {
        // With 16 counted draws and outings at 4 and 14, T is 8 and the excesses are -4 and 1.
        // That gives C = 1, S = 1, a mean of 1 / 2 = 0, SQM = 17 / 2 = 8.5 and a share of 0.5.
        RispFreqEff.RitardoMedio = double(S / UsciteEffettive);
        SQM = Q / UsciteEffettive;
        PercRitardiSupFreqEff = double(C) / UsciteEffettive;
    }
    SettimaneDiAssenza = L - P;
    RispFreqEff.RitardoRelativo = SettimaneDiAssenza - T;
    // P is a position among the scanned draws; Indici turns it into an archive index, and adding 1
    // makes it 1-based.
    const int32_t ultima = pos.Indici[size_t(P)];  // the last outing, or F
    UltimaEstrazione = venuta ? ultima + 1 : 0;
    EstrazionePrevista = ultima + 1 + T;
}
