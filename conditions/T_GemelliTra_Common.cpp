/*
 * Holds the settings, table and statistics of an item that tests a count of equal scores, and
 * reads that count from the manager's Tra tallies. The group and the chosen value select one
 * tally; Gemelli fetches it, and the table "Gemelli" judges it in the derived class. Saving,
 * loading, assigning and printing treat group, value and table as one unit.
 */
#include "conditions/T_GemelliTra_Common.h"

#include <algorithm>

#include "conditions/StampaCondizioni.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "core/TmmPrinter.h"
#include "platform/FileBinario.h"

T_GemelliTra_Common::T_GemelliTra_Common(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabGemelli(std::make_unique<T_Punteggio>(0, 99, 99, QStringLiteral("Gemelli"), false,
                                               gestore ? gestore->Link : nullptr, gestore)),
      StatGemelli(std::make_unique<T_FrequenzeRitardi>()),
      StatGemelliAccettati(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
}

int32_t T_GemelliTra_Common::Gemelli() const {
    const T_GestoreCondizionamenti_Common* g = Gestore();
    // These limits guard the tally lookup. The unset value -1 also ends here and counts as 0
    // twins. With value 3 chosen and tables of the group scoring 3, 3 and 5, the tally read below
    // is 2.
    if (!g || GruppoTra < 1 || GruppoTra > T_GestoreCondizionamenti_Common::NumeroGruppiTra || PunteggioScelto < 0 ||
        PunteggioScelto >= T_GestoreCondizionamenti_Common::NumeroValoriTra)
        return 0;
    return g->ContatoreTra(GruppoTra, PunteggioScelto);
}

bool T_GemelliTra_Common::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Tipo) && ScriviBooleano(f, Abilitata) && ScriviValore<int32_t>(f, GruppoTra) &&
           ScriviValore<int32_t>(f, PunteggioScelto) && TabGemelli->SalvaPunteggio(f);
}

// The type byte written by Salva must have been consumed by the caller; reading starts at the
// flag.
bool T_GemelliTra_Common::Carica(TFileBinario& f) {
    bool abilitata = false;
    int32_t gruppo = 0, punteggio = 0;
    if (!LeggiBooleano(f, abilitata) || !LeggiValore(f, gruppo) || !LeggiValore(f, punteggio)) return false;
    // -1 is accepted because it is the regular state of an item with no value chosen, and Salva
    // writes it as such. The check comes before the table is read, so a bad group or value leaves
    // the table untouched.
    if (gruppo < 1 || gruppo > T_GestoreCondizionamenti_Common::NumeroGruppiTra || punteggio < -1 ||
        punteggio >= T_GestoreCondizionamenti_Common::NumeroValoriTra)
        return false;
    if (!TabGemelli->CaricaPunteggio(f)) return false;
    Abilitata = abilitata;
    GruppoTra = gruppo;
    PunteggioScelto = punteggio;
    return true;
}

void T_GemelliTra_Common::AzzeraStatistiche() {
    StatGemelli->Inizializza(99);
    StatGemelliAccettati->Inizializza(99);
}

bool T_GemelliTra_Common::Prepara() {
    TabGemelli->AggiornaAttiva(Abilitata);
    // Without a chosen value there is nothing to count, so the item stays inactive even when its
    // table is active.
    Attiva = PunteggioScelto >= 0 && TabGemelli->Attivo;
    return Attiva;
}

void T_GemelliTra_Common::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    const auto* s = dynamic_cast<const T_GemelliTra_Common*>(&sorgente);
    // A source of another type has contributed only its base part by now.
    if (!s) return;
    TabGemelli->Assegna(*s->TabGemelli);
    GruppoTra = s->GruppoTra;
    PunteggioScelto = s->PunteggioScelto;
}

void T_GemelliTra_Common::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                         T_Cond_Common* oggetto) {
    TabGemelli->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

void T_GemelliTra_Common::Stampa(double& y, TmmPrinter& st) {
    StampaBloccoTabelle(st, NomeEsteso, y, 1, [&](int, double& x, double& yt, double& ym, bool disegna) {
        const QString gruppo = QStringLiteral("Gruppo Tra : ") + QString::number(GruppoTra);
        const QString punteggio = QStringLiteral("Punteggio : ") + QString::number(PunteggioScelto);
        const double altezza = TabGemelli->AltezzaBlocco(st);
        // The layout is worked out even when nothing is drawn, so a measuring pass and a drawing
        // pass arrive at the same positions.
        if (disegna) {
            st.ScriviTesto(gruppo, 8, yt);
            st.ScriviTesto(punteggio, 8, yt + altezza / 2);
        }
        // ym only grows, so the lower of the two text lines cannot shorten a block that is already
        // taller.
        ym = std::max(ym, yt + altezza / 2 + st.AltezzaTesto(punteggio));
        // The table starts 15 units right of the score text: a text 60 wide puts it at 8 + 60 + 15
        // = 83.
        x = 8 + st.LarghezzaTesto(punteggio) + 15;
        TabGemelli->Stampa(x, yt, st, false, ym, disegna);
    });
}
