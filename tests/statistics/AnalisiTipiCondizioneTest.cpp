// The per-type analysis routines: the holder after each routine in both modes
// (series names, ranges, labels, titles), the archive counts against an
// independent count, the inverse vortex, a cancelled scan.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "conditions/SupportoArchivio.h"
#include "conditions/T_Baricentri.h"
#include "conditions/T_CombinazioneSpeciale.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_DistanzeGlobali.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_NumeroDiCifre.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Posizioni.h"
#include "conditions/T_Resti.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Sequela.h"
#include "conditions/T_Ritardi_IC.h"
#include "conditions/T_Somme.h"
#include "conditions/T_SegniConsecutivi.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_Specchi.h"
#include "statistics/AnalisiTipiCondizione.h"
#include "statistics/TGestoreGrDati.h"
#include "system/SupportoSistema.h"
#include "system/SupportoSviluppo.h"

namespace {
// Checks what the analysis routines of the condition types leave in a TGestoreGrDati: series
// names, ranges, labels, titles and counts. A TAmbienteAnalisi comes first in every test, since it
// sets up the system, an archive of five draws and a progress object that can cancel a scan, and
// registers the routines before CalcolaDati runs. Mode 1 scans the archive; mode 0 also goes
// through the columns developed from the Pronostico. The Casi table feeds one loop over both
// modes, while results that depend on editor settings have tests of their own, some with counts
// made anew from the draws.
struct TSerieAttesa {
    const char* nome;
    int minimo, massimo;
    // Kept apart from the maximum because the labels can run past the range: "Dirette" in the
    // symmetries goes from 0 to 3, yet its last label is "6".
    const char* ultimaEtichetta;
};

struct TCasoTipo {
    const char* nome;
    std::function<std::unique_ptr<T_Cond_Common>()> crea;
    std::vector<TSerieAttesa> serie;
    // In the order statistics, frequencies, delays, column analysis; the loop reads them by index.
    std::array<const char*, 4> titoli;
    bool conteggi = true;  // false: the type counts only marked draws
};

// Gives a factory and not a ready object. The table is built before the tests run, while the
// lambda reads GestoreCondizionamenti when it is called, after the environment is up. It also lets
// each mode start from a new condition.
template <typename C>
std::function<std::unique_ptr<T_Cond_Common>()> Di() {
    return [] { return std::unique_ptr<T_Cond_Common>(std::make_unique<C>(GestoreCondizionamenti)); };
}

// The texts are compared character by character, trailing spaces included, so a title changed in a
// routine has to change here too. As an example of a range, the lowest mean of six numbers is 21 /
// 6 = 3 in whole numbers, hence the 3 of "Tutti".
const TCasoTipo Casi[] = {
    {"pari e dispari", Di<T_PariDispari>(), {{"Pari", 0, 6, "6"}, {"Dispari", 0, 6, "6"}},
     {"Analisi Statistica dei Pari e Dispari", "Analisi Statistica delle Frequenze dei Pari e Dispari",
      "Analisi Statistica del Ritardo nei Pari e Dispari", "Analisi dei Pari e Dispari"}},
    {"baricentri", Di<T_Baricentri>(), {{"Tutti", 3, 88, "88"}, {"Pari", 0, 90, "90"}, {"Dispari", 0, 89, "89"}},
     {"Analisi Statistica dei Baricentri", "Analisi Statistica della Frequenza dei Baricentri",
      "Analisi Statistica del Ritardo nei Baricentri", "Analisi dei Baricentri"}},
    {"distanze", Di<T_DistanzeGlobali>(), {{"Minima", 1, 89, "89"}, {"Massima", 1, 89, "89"}, {"Totale", 5, 89, "89"}},
     {"Analisi Statistica della Distanza ", "Analisi Statistica della Frequenza della Distanza",
      "Analisi Statistica del Ritardo nella Distanza", "Analisi della Distanza"}},
    {"vortice", Di<T_BlackHall>(), {{"Posizione", 1, 6, "6"}, {"Bracci", 1, 6, "6"}},
     {"Analisi Statistica del Vortice Diretto", "Analisi Statistica della Frequenza del Vortice Diretto",
      "Analisi Statistica dei Ritardi del Vortice Diretto", "Analisi del Vortice Diretto"}},
    {"consecutivi", Di<T_NumeriConsecutivi>(), {{"Consecutivita", 1, 6, "6"}},
     {"Analisi Statistica della consecutivita Numerica", "Analisi Statistica delle Frequenze della consecutivita Numerica",
      "Analisi Statistica dei ritardi nella consecutivita Numerica", "Analisi della consecutivita Numerica"}},
    {"simmetrie", Di<T_Simmetrie>(), {{"Dirette", 0, 3, "6"}, {"Inverse", 0, 3, "6"}, {"Totali", 0, 6, "6"}},
     {"Analisi Statistica delle Simmetrie", "Analisi Statistica della Frequenza delle Simmetrie",
      "Analisi Statistica del Ritardo nelle Simmetrie", "Analisi delle Simmetrie"}},
    {"interruzioni", Di<T_Interruzioni>(),
     {{"Globali", 0, 5, "6"}, {"Segni Pari", 0, 3, "6"}, {"Segni Dispari", 0, 3, "6"}},
     {"Analisi Statistica delle Interruzioni", "Analisi Statistica della Frequenza delle Interruzioni",
      "Analisi Statistica del Ritardo nelle Interruzioni", "Analisi delle Interruzioni"}},
    {"specchi", Di<T_Specchi>(), {{"Specchi", 0, 5, "6"}},
     {"Analisi Statistica degli Specchi", "Analisi Statistica delle Frequenze degli Specchi",
      "Analisi Statistica dei ritardi degli Specchi", "Analisi degli Specchi"}},
    {"resti", Di<T_Resti>(), {{"Resto 6", 0, 5, "6"}},
     {"Analisi Statistica dei Resti", "Analisi Statistica delle Frequenze dei Resti",
      "Analisi Statistica del Ritardo dei Resti", "Analisi dei Resti"}},
    {"cifre", Di<T_NumeroDiCifre>(), {{"Cifra 1", 0, 12, "12"}},
     {"Analisi Statistica del Numero di Cifre", "Analisi Statistica delle Frequenze del Numero di Cifre",
      "Analisi Statistica del Ritardo del Numero diCifre", "Analisi del Numero di Cifre"}},
    {"segni consecutivi", Di<T_SegniConsecutivi>(), {{"Consecutivita", 1, 6, "6"}},
     {"Analisi Statistica della Consecutivita del Segno Pari",
      "Analisi Statistica della Frequenza nella Consecutivita del Segno Pari",
      "Analisi Statistica del Ritardo nella Consecutivita del Segno Pari", "Analisi della Consecutivita del Segno Pari"},
     false},
    {"sequela", Di<T_Sequela>(), {{"Sequela", 0, 5, "6"}},
     {"Analisi Statistica della Sequela ", "Analisi Statistica della Frequenza della Sequela ",
      "Analisi Statistica del Ritardo della Sequela ", "Analisi della Sequela "}},
    {"ripetizioni", Di<T_Ripetizioni>(), {{"Ripetizioni su 1 prec.", 0, 6, "6"}},
     {"Analisi Statistica delle Ripetizioni", "Analisi Statistica della Frequenza delle ipetizioni",
      "Analisi Statistica del Ritardo nelle Ripetizioni", "Analisi Colonnare delle Ripetizioni"},
     false},  // the first draw has no earlier draw to repeat
};

// Members are built in this order and destroyed in reverse, so the application environment is
// there before the archive and the progress object and outlasts them. The routines are registered
// in the constructor body, once all three exist.
struct TAmbienteAnalisi {
    TAmbienteAvvio amb;
    TArchivioDiProva archivio{{1, 2, 3, 4, 5, 6}, {10, 20, 30, 40, 50, 60}, {2, 4, 6, 8, 10, 12}, {1, 3, 5, 7, 9, 11},
                              {5, 17, 30, 44, 71, 90}};
    TProgressoDiProva progresso;
    TAmbienteAnalisi() { RegistraAnalisiTipiCondizione(); }
};
}  // namespace

TEST(AnalisiTipiCondizione, IlContenitoreDopoOgniRoutineNeiDueModi) {
    TAmbienteAnalisi a;
    T_Sistema& s = a.amb.Sistema();
    // Six out of seven numbers give 7 columns, a total that cannot be confused with the 5 draws of
    // the archive.
    s.Pronostico = Da1A(7);
    for (const TCasoTipo& k : Casi) {
        for (uint8_t modo : {uint8_t(1), uint8_t(0)}) {
            SCOPED_TRACE(std::string(k.nome) + (modo ? " archivio" : " colonne"));
            std::unique_ptr<T_Cond_Common> c = k.crea();
            TGestoreGrDati d;
            d.Editore.Attivato = false;
            d.CalcolaDati(*c, modo);
            // Has to stop the test on a mismatch, because the loop below indexes Serie by the
            // length of the table's list.
            ASSERT_EQ(d.NumeroSerie, int(k.serie.size()));
            EXPECT_FALSE(d.Intervalli);
            EXPECT_FALSE(d.Attivata);
            for (size_t i = 0; i < k.serie.size(); ++i) {
                // The holder numbers its series from 1 and the table from 0, so the first entry is
                // compared with Serie[1].
                const int j = int(i) + 1;
                const TSerieGrDati& h = d.Serie[size_t(j)];
                EXPECT_EQ(h.NomeSerie, QString::fromUtf8(k.serie[i].nome));
                EXPECT_EQ(d.ValoreMinimo(j), k.serie[i].minimo);
                EXPECT_EQ(d.ValoreMassimo(j), k.serie[i].massimo);
                EXPECT_EQ(h.Etichette.last(), QString::fromUtf8(k.serie[i].ultimaEtichetta));
                // The archive is counted in both modes, while the integral statistic exists in
                // column mode alone. The pointers are asserted before anything is read through
                // them.
                ASSERT_TRUE(h.StatArchivio);
                if (k.conteggi) {
                    EXPECT_EQ(h.StatArchivio->TotaleEventi, 5);
                }
                if (modo == 0) {
                    ASSERT_TRUE(h.StatIntegrale && h.StatSingola && h.StatMemoria);
                    if (k.conteggi) {
                        EXPECT_EQ(h.StatIntegrale->TotaleEventi, 7);  // the 7 columns of 6 of 7 numbers
                    }
                } else {
                    EXPECT_FALSE(h.StatIntegrale);
                }
            }
            EXPECT_EQ(d.TitoloStatistica, QString::fromUtf8(k.titoli[0]));
            EXPECT_EQ(d.TitoloFrequenze, QString::fromUtf8(k.titoli[1]));
            EXPECT_EQ(d.TitoloRitardi, QString::fromUtf8(k.titoli[2]));
            EXPECT_EQ(d.TitoloColonnare, QString::fromUtf8(k.titoli[3]));
            if (modo == 0) {
                EXPECT_TRUE(d.Completato);
                EXPECT_EQ(d.ColonneAnalizzate, 7);
            }
        }
    }
}

TEST(AnalisiTipiCondizione, FrequenzeERitardiDeiBaricentriControUnConteggioDelTest) {
    TAmbienteAnalisi a;
    T_Baricentri c(GestoreCondizionamenti);
    TGestoreGrDati d;
    d.CalcolaDati(c, 1);
    // The integer means of every draw, counted here.
    std::map<int, int> frequenze;
    std::map<int, int> ultima;
    int i = 0;
    for (const TEstrazione& e : a.archivio.archivio.Estrazioni) {
        int somma = 0;
        for (int k = 0; k < 6; ++k) somma += e.Comb[size_t(k)];
        // The sums 21, 210, 42, 36 and 257 give the whole-number means 3, 35, 7, 6 and 42, one
        // draw each. Integer division drops the remainder: 257 / 6 is 42.
        ++frequenze[somma / 6];
        // A later draw overwrites an earlier one with the same mean, so what remains is the index
        // of the last hit, from 0 to 4.
        ultima[somma / 6] = i++;
    }
    const T_FrequenzeRitardi& st = *d.Serie[1].StatArchivio;
    for (int v = 3; v <= 88; ++v) {
        SCOPED_TRACE(v);
        // Means that did not come up must have frequency 0. The count test comes before the lookup
        // because operator[] would insert the missing key, and the check of the delay below would
        // then run for a mean without a hit.
        EXPECT_EQ(st.ElementoSerie(true, v).Frequenza, frequenze.count(v) ? frequenze[v] : 0);
        if (frequenze.count(v)) {
            // The delay is the number of draws after the last hit: mean 3 came in draw 0 and waits
            // 4, mean 42 came in draw 4 and waits 0.
            EXPECT_EQ(st.ElementoSerie(true, v).RitardoAttuale, 4 - ultima[v]);
        }
    }
}

TEST(AnalisiTipiCondizione, VorticeInversoEScansioneAnnullata) {
    TAmbienteAnalisi a;
    T_BlackHall c(GestoreCondizionamenti);
    // The mark is put on the inverse table alone, so finding it in the series table below shows
    // that the routine took the marks from there.
    c.TabPosizioneInverso->Presenza.Valori[2].Stato = 1;
    c.TabPosizioneInverso->Presenza.Usata = true;
    TGestoreGrDati d;
    // The page in the editor chooses the vortex. The Casi loop leaves it untouched for the same
    // type and gets the direct titles.
    d.Editore.PaginaVortice = 1;
    d.CalcolaDati(c, 1);
    EXPECT_EQ(d.TitoloStatistica, "Analisi Statistica del Vortice Inverso");
    EXPECT_EQ(d.TitoloRitardi, "Analisi Statistica dei Ritardi nel Vortice Inverso");
    EXPECT_EQ(d.Serie[1].TabellaPunti->Presenza.Valori[2].Stato, 1);
    EXPECT_TRUE(d.Serie[1].TabellaPunti->Presenza.Usata);

    // A cancelled scan: no names, no titles, and the entry shows nothing.
    a.progresso.annullaDopo = 0;
    // A new holder, so that the names and titles of the complete run above cannot be mistaken for
    // those of the cancelled one. Serie[1] can still be read although NumeroSerie is 0.
    TGestoreGrDati annullato;
    annullato.CalcolaDati(c, 1);
    EXPECT_TRUE(AnalisiAnnullata);
    EXPECT_TRUE(annullato.Serie[1].NomeSerie.isEmpty());
    EXPECT_TRUE(annullato.TitoloStatistica.isEmpty());
    EXPECT_EQ(annullato.NumeroSerie, 0);
}

TEST(AnalisiTipiCondizione, PosizioniSommeERitardiIC) {
    TAmbienteAnalisi a;
    // Positions with the set {5, 17, 30}: only those accepted in the series table.
    {
        T_Posizioni c(GestoreCondizionamenti);
        c.NumeriInGioco.ImpostaDaByte({5, 17, 30});
        TGestoreGrDati d;
        // The place to analyse comes from the editor and not from the condition; it also gives the
        // series and the titles their number.
        d.Editore.CurrPosizione = 1;
        d.CalcolaDati(c, 1);
        ASSERT_EQ(d.NumeroSerie, 1);
        EXPECT_EQ(d.Serie[1].NomeSerie, "Posizione 1");
        EXPECT_EQ(d.ValoreMinimo(1), 1);
        EXPECT_EQ(d.ValoreMassimo(1), 90);
        EXPECT_EQ(d.Serie[1].Etichette.last(), "90");
        for (int v = 1; v <= 90; ++v)
            EXPECT_EQ(d.Serie[1].TabellaPunti->Presenza.Valori[size_t(v)].Stato, v == 5 || v == 17 || v == 30) << v;
        EXPECT_EQ(d.TitoloColonnare, "Analisi Colonnare della Posizione 1");
        // First places of the archive: 1, 10, 2, 1, 5.
        EXPECT_EQ(d.Serie[1].StatArchivio->ElementoSerie(true, 1).Frequenza, 2);
        EXPECT_EQ(d.Serie[1].StatArchivio->ElementoSerie(true, 5).Frequenza, 1);
    }
    // Sums with and without the figure.
    for (bool figura : {true, false}) {
        SCOPED_TRACE(figura);
        T_Somme c(GestoreCondizionamenti);
        c.UsaFigura = figura;
        // Both passes set the intervals, but the figure wins: with it on, the holder is not in
        // interval mode and the range is 1 to 9.
        c.TabSomma->NumeroIntervalli = 2;
        c.TabSomma->Intervalli[0] = {21, 150.5, 1, 0};
        c.TabSomma->Intervalli[1] = {151, 345, 0, 0};
        TGestoreGrDati d;
        d.CalcolaDati(c, 1);
        ASSERT_EQ(d.NumeroSerie, 1);
        EXPECT_EQ(d.Intervalli, !figura);
        if (figura) {
            EXPECT_EQ(d.Serie[1].NomeSerie, "Figura della Somma");
            EXPECT_EQ(d.TitoloFrequenze, "Analisi Statistica delle Frequenze nelle Figure delle Somme");
            EXPECT_EQ(d.ValoreMinimo(1), 1);
            EXPECT_EQ(d.ValoreMassimo(1), 9);
            EXPECT_EQ(d.Serie[1].Etichette.last(), "9");
        } else {
            EXPECT_EQ(d.Serie[1].NomeSerie, "Somme");
            // In interval mode the sums leave this title empty, while the figure sets one.
            EXPECT_TRUE(d.TitoloFrequenze.isEmpty());
            EXPECT_EQ(d.TitoloStatistica, "Analisi Statistica delle Somme");
            EXPECT_EQ(d.Serie[1].Etichette, QStringList({"21,150.5", "151,345", "Altri"}));
            // Two intervals and the closing "Altri" make three labels, at positions 0 to 2, so the
            // maximum is 2 and not a sum.
            EXPECT_EQ(d.ValoreMassimo(1), 2);
            EXPECT_EQ(d.Serie[1].TabellaIntervalli->NumeroIntervalli, 2);
        }
    }
    // Sums of delays and of IC: interval mode, the page chooses the table.
    for (int pagina : {0, 1}) {
        SCOPED_TRACE(pagina);
        T_Ritardi_IC c(GestoreCondizionamenti);
        // Binds to the table that the page is to select, and no interval is set on the other one.
        // The label "0-2.25" below therefore shows that the routine read the right table.
        T_PunteggioInt& t = pagina ? *c.TabSommaIC : *c.TabSommaRitardi;
        t.NumeroIntervalli = 1;
        t.Intervalli[0] = {0, 2.25, 1, 0};
        TGestoreGrDati d;
        d.Editore.PaginaRitardi = pagina;
        d.CalcolaDati(c, 1);
        EXPECT_TRUE(d.Intervalli);
        EXPECT_EQ(d.Serie[1].NomeSerie, pagina ? "Somma IC" : "Somma Ritardi");
        EXPECT_EQ(d.Serie[1].Etichette, QStringList({"0-2.25", "Altri"}));
        EXPECT_EQ(d.TitoloColonnare, pagina ? "Analisi Colonnare Somma degli IC" : "Analisi Colonnare della Somma dei Ritardi");
    }
}

TEST(AnalisiTipiCondizione, CombinazioneSpecialeLeggeIlTestoDellEditore) {
    TAmbienteAnalisi a;
    a.amb.Sistema().Pronostico = Da1A(7);
    T_CombinazioneSpeciale c(GestoreCondizionamenti);
    for (uint8_t modo : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(int(modo));
        TGestoreGrDati d;
        // The two spaces before the 3 come out as one in the titles, so the text is put in order
        // before it is shown.
        d.Editore.TestoCombinazione = QStringLiteral("1 2  3");
        d.CalcolaDati(c, modo);
        ASSERT_EQ(d.NumeroSerie, 1);
        EXPECT_EQ(d.Serie[1].NomeSerie, "Combinazione Speciale");
        // The range goes to 6 although three numbers are given, so the values above 3 cannot occur
        // here and the loop below stops at 3.
        EXPECT_EQ(d.ValoreMassimo(1), 6);
        EXPECT_EQ(d.TitoloStatistica, "Analisi Statistica della Combinazione 1 2 3");
        EXPECT_EQ(d.TitoloFrequenze, "Analisi Statistica delle Frequenze delle Combinazione 1 2 3");
        EXPECT_EQ(d.TitoloRitardi, "Analisi Statistica del Ritardo della Combinazione 1 2 3");
        EXPECT_EQ(d.TitoloColonnare, "Analisi della Combinazione 1 2 3");
        // How many of 1, 2, 3 each draw holds, counted here.
        std::map<int, int> frequenze;
        for (const TEstrazione& e : a.archivio.archivio.Estrazioni) {
            int n = 0;
            // In archive order the draws hold 3, 0, 1, 2 and 0 of these numbers, which makes the
            // frequencies 2, 1, 1, 1 for the values 0 to 3.
            for (int k = 0; k < 6; ++k) n += e.Comb[size_t(k)] >= 1 && e.Comb[size_t(k)] <= 3;
            ++frequenze[n];
        }
        for (int v = 0; v <= 3; ++v)
            EXPECT_EQ(d.Serie[1].StatArchivio->ElementoSerie(true, v).Frequenza, frequenze[v]) << v;
        if (modo == 0) {
            // Every column of 6 of 1..7 holds at least two of them.
            EXPECT_EQ(d.ColonneAnalizzate, 7);
            // Each column leaves out one number of 1 to 7. Without 4, 5, 6 or 7 it keeps all
            // three, which makes 4 columns; without 1, 2 or 3 it keeps two, which makes 3.
            EXPECT_EQ(d.Serie[1].StatIntegrale->ElementoSerie(true, 3).Frequenza, 4);
            EXPECT_EQ(d.Serie[1].StatIntegrale->ElementoSerie(true, 2).Frequenza, 3);
        }
    }
}
