/*
 * Measures combinations and single numbers against the archive or a column list. The archive scan
 * turns each accepted draw into a level code and counts it in an event table, under a column
 * length that a scope object sets and puts back. The remaining functions place a combination in
 * sorted order, count numbers over columns and rank the numbers.
 */
#include "statistics/AnalisiCombinazione.h"

#include "core/Colonne.h"
#include "core/TAnalisiCombinazioniMultiple.h"
#include "core/TArchivio.h"
#include "core/TGestore90Numeri.h"
#include "core/TGestoreEventi.h"
#include "core/TProgresso.h"
#include "core/T_GestoreListaColonne.h"
#include "core/ProgressoAnalisi.h"
#include "statistics/TPosizioniArchivio.h"

TLunghezzaColonneTemporanea::TLunghezzaColonneTemporanea(int lunghezza) {
    // The save has to precede the assignment, or the destructor would bring back the temporary
    // length.
    SalvaLunghezzaColonne();
    NumeriPerColonna = lunghezza;
}

TLunghezzaColonneTemporanea::~TLunghezzaColonneTemporanea() { RipristinaLunghezzaColonne(); }

int LivelloCombinazione(const TCombinazione& Comb, const uint8_t* sei, int jolly) {
    int h = 0;
    for (int j = 0; j < 6; ++j) h += Comb.Contiene(sei[j]);
    if (h == 5 && jolly > 0 && Comb.Contiene(jolly)) h = 7;
    return h;
}

std::unique_ptr<TGestoreEventi> AnalizzaCombinazione(const TArchivio& Arc, const TCombinazione& Comb,
                                                     TProgresso* progresso) {
    TLunghezzaColonneTemporanea lunghezza(6);
    auto eventi = std::make_unique<TGestoreEventi>(8);
    // One lookup table built before the loop spares a search of Comb for each number of each draw.
    bool nella[256] = {};
    for (int n : Comb)
        if (n > 0 && n < 256) nella[n] = true;
    const auto& estrazioni = Arc.Estrazioni;
    if (progresso) {
        progresso->ImpostaStato(TestoAnalisiArchivio);
        progresso->Inizializza(Arc.Count());
    }
    for (int i = 0; i < Arc.Count(); ++i) {
        const TEstrazione& e = estrazioni[size_t(i)];
        if (!e.Vuota() && Arc.ClasseDiEstrazioni.EstrazioneAccettata(e, i)) {
            int h = 0;
            for (int j = 0; j < 6; ++j) h += nella[e.Comb[size_t(j)]];
            if (h == 5 && e.NumCompl > 0 && nella[e.NumCompl]) h = 7;
            const int16_t codice = int16_t(h);
            eventi->AggiornaEvento(&codice, 1);
        }
        // Refused draws advance the progress too, so it reaches Arc.Count(). The test on i also
        // holds at 0, so a cancel is first seen after one draw.
        if (progresso) {
            progresso->Aggiorna(i + 1);
            if (i % 100 == 0) {
                progresso->ElaboraEventi();
                if (progresso->Annullato()) return nullptr;
            }
        }
    }
    return eventi;
}

void InserisciCombinazioneOrdinata(TAnalisiCombinazioniMultiple& Analisi, const TCombinazione& Comb) {
    auto& gruppi = Analisi.Combinazioni;
    auto it = gruppi.begin();
    // MaggioreUguale orders by count first, then by the numbers in order.
    while (it != gruppi.end() && !it->Combinazione.MaggioreUguale(Comb)) ++it;
    // An equal combination already present stops the search, so the new one lands before it and
    // duplicates are kept.
    TStatisticheCombinazioniEstese s(0);
    s.Combinazione.Copia(Comb);
    gruppi.insert(it, s);
}

std::array<int32_t, 91> FrequenzeNelleColonne(const T_GestoreListaColonne& Colonne, int Lunghezza) {
    std::array<int32_t, 91> f{};
    // At most 8 places are read from a column, whatever length is asked for; a negative length
    // reads none.
    const int l = std::clamp(Lunghezza, 0, 8);
    for (const T_Colonna& c : Colonne)
        for (int k = 0; k < l; ++k)
            if (c[size_t(k)] <= 90) ++f[c[size_t(k)]];
    // Places holding 0 were counted with the rest and are dropped here.
    f[0] = 0;
    return f;
}

std::vector<TEvento> TopTen(const TArchivio& Arc, bool Ritardati) {
    TGestore90Numeri g(&Arc);
    g.AnalizzaArchivio(true);
    g.GestoreEventi.TipoOrdinamento = Ritardati ? TGestoreEventi::OrdAssenza : TGestoreEventi::OrdUscite;
    g.GestoreEventi.Crescente = false;
    g.GestoreEventi.Sort();
    const auto& e = g.GestoreEventi.Eventi();
    return std::vector<TEvento>(e.begin(), e.begin() + std::min<size_t>(10, e.size()));
}
