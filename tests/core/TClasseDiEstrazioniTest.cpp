/*
 * Checks the filter that decides which draws of an archive take part in a search. It covers the
 * week of the month, the defaults and their passage through an ini file, and then the filter at
 * work inside a TArchivio on the real draws. There each setting is paired with a separate
 * condition written in the test, and the two must agree draw by draw and in the total.
 */
#include <gtest/gtest.h>

#include "ArchivioDiProva.h"
#include "core/TArchivio.h"
#include "core/TClasseDiEstrazioni.h"
#include "platform/TFileIni.h"
#include "support/TestSupport.h"

using namespace archivio_prova;

// Weeks close on Sunday, but a Monday the 2nd does not open a new one. With Sunday 1 September
// 2024 the first week lasts until the 8th, and the second starts on Monday the 9th.
TEST(ClasseDiEstrazioni, SettimanaDelMese) {
    struct Caso { const char* data; int settimana; };
    const Caso casi[] = {
        {"2024-09-01", 1},  // a Sunday 1st: week 1 runs to the 8th
        {"2024-09-08", 1},
        {"2024-09-09", 2},
        {"2024-06-01", 1},  // Saturday 1st
        {"2024-06-02", 1},  // Sunday 2nd closes week 1
        {"2024-06-03", 2},  // Monday 3rd
        {"2024-06-30", 5},
        {"2024-03-31", 5},  // Friday 1st: Sundays 3, 10, 17, 24; the 31st a Sunday
        {"2025-03-31", 6},  // Saturday 1st: the Monday 31st opens a sixth week
        {"2023-07-07", 2},
    };
    for (const Caso& c : casi) {
        const QDate d = QDate::fromString(c.data, Qt::ISODate);
        EXPECT_EQ(SettimanaDelMese(d), c.settimana) << c.data;
    }
    // Twelve consecutive months begin on all seven weekdays, so the 1st is tried on each of them.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(SettimanaDelMese(QDate(2026, m, 1)), 1);
}

TEST(ClasseDiEstrazioni, StatoInizialeEIni) {
    TClasseDiEstrazioni f;
    EXPECT_TRUE(f.Tutte && f.SoloIntervallo && f.TutteLeSettimane);
    EXPECT_EQ(f.PosizioneIniziale, 0);
    EXPECT_EQ(f.PosizioneFinale, -1);

    const QString nome = testsupport::NuovaCartella() + "/Brivasto.ini";
    {
        // The values differ from the defaults, so a key that was not written or not read back
        // would make the final comparison fail.
        TClasseDiEstrazioni g;
        g.Tutte = false;
        g.SoloIntervallo = false;
        g.TutteLeSettimane = false;
        g.PosizioneIniziale = 6451;
        g.PosizioneFinale = 9000;
        g.UsaMesi.fill(false);
        // Months, days and weeks are indexed from 1, and the ini text has one character for each,
        // starting from index 1: January and December give 100000000001.
        g.UsaMesi[1] = g.UsaMesi[12] = true;
        g.UsaGiorniDellaSettimana[1] = false;
        g.UsaSettimaneDelMese[5] = false;
        TFileIni ini(nome);
        g.Salva(ini);
        // The file is read just below, both as text and by a new TFileIni, so the settings must be
        // on disk by now.
        ASSERT_TRUE(ini.UpdateFile());
        const QByteArray testo = testsupport::LeggiFile(nome);
        EXPECT_TRUE(testo.contains("[ImpostazioniDiRicerca]\r\nTutte=0\r\nSoloIntervallo=0\r\n"));
        EXPECT_TRUE(testo.contains("UsaMesi=100000000001\r\n"));
        EXPECT_TRUE(testo.contains("UsaGiorniDellaSettimana=0111111\r\n"));
        EXPECT_TRUE(testo.contains("UsaSettimaneDelMese=11110\r\n"));
        TClasseDiEstrazioni letta;
        letta.Carica(TFileIni(nome));
        EXPECT_TRUE(letta == g);
    }
    // Missing keys take the defaults; a short text chooses only what it says.
    ASSERT_TRUE(testsupport::ScriviFile(nome, "[ImpostazioniDiRicerca]\r\nUsaMesi=10\r\nUsaSettimaneDelMese=1x1\r\n"));
    TClasseDiEstrazioni letta;
    // Set against the default, so that finding true afterwards proves that Carica wrote it.
    letta.Tutte = false;
    letta.Carica(TFileIni(nome));
    EXPECT_TRUE(letta.Tutte);
    EXPECT_EQ(letta.PosizioneFinale, -1);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(letta.UsaMesi[size_t(m)], m == 1) << m;
    for (int g = 1; g <= 7; ++g) EXPECT_TRUE(letta.UsaGiorniDellaSettimana[size_t(g)]);
    EXPECT_TRUE(letta.UsaSettimaneDelMese[1]);
    EXPECT_FALSE(letta.UsaSettimaneDelMese[2]);
    EXPECT_TRUE(letta.UsaSettimaneDelMese[3]);
    EXPECT_FALSE(letta.UsaSettimaneDelMese[4]);
}

// The filter's cases over the real draws, each against a count made here.
TEST(ClasseDiEstrazioni, CasiDelFiltroSulleEstrazioniReali) {
    RICHIEDE_DATI_CONDIVISI(storiche, "draws-lotto-history.csv");
    RICHIEDE_DATI_CONDIVISI(superenalotto, "draws-superenalotto.csv");
    TArchivio a;
    ASSERT_TRUE(a.CaricaDaDati(FileArchivio(ArchivioCompleto(LeggiCsv(storiche), LeggiCsv(superenalotto)))));
    const int n = a.Count();
    // Week of the month counted another way: 1 + the Mondays from the 3rd on.
    auto settimana = [](const QDate& d) {
        int w = 1;
        for (int g = 3; g <= d.day(); ++g) w += QDate(d.year(), d.month(), g).dayOfWeek() == 1;
        // The filter knows five weeks, so a sixth counts as the fifth: Monday 31 March 2025
        // follows four earlier Mondays from the 3rd on, gives 6 and becomes 5.
        return std::min(w, 5);
    };
    struct Caso {
        const char* nome;
        std::function<void(TClasseDiEstrazioni&)> imposta;
        std::function<bool(int, const QDate&)> accetta;
    };
    // Days go from 1 for Sunday to 7 for Saturday, so {3, 5} means Tuesday and Thursday. The
    // function returned must be called in the same expression, because the copied initializer_list
    // still refers to the caller's temporary array.
    auto soloGiorni = [](std::initializer_list<int> giorni) {
        return [giorni](TClasseDiEstrazioni& f) {
            f.UsaGiorniDellaSettimana.fill(false);
            for (int g : giorni) f.UsaGiorniDellaSettimana[size_t(g)] = true;
        };
    };
    // The conditions use Qt's days, from 1 for Monday, hence 6 against the filter's 7. In the
    // first case Tutte wins over the starting position 50; in the one with ignored weeks
    // TutteLeSettimane stays true and the cleared flags have no effect.
    const std::vector<Caso> casi = {
        {"tutte", [](TClasseDiEstrazioni& f) { f.Tutte = true; f.PosizioneIniziale = 50; },
         [](int, const QDate&) { return true; }},
        {"tutto scelto", [](TClasseDiEstrazioni&) {}, [](int, const QDate&) { return true; }},
        {"intervallo", [](TClasseDiEstrazioni& f) { f.PosizioneIniziale = 6451; f.PosizioneFinale = 7000; },
         [](int i, const QDate&) { return i >= 6451 && i <= 7000; }},
        {"intervallo fino in fondo", [](TClasseDiEstrazioni& f) { f.PosizioneIniziale = 9000; },
         [](int i, const QDate&) { return i >= 9000; }},
        {"solo il sabato", [&](TClasseDiEstrazioni& f) { f.SoloIntervallo = false; soloGiorni({7})(f); },
         [](int, const QDate& d) { return d.dayOfWeek() == 6; }},
        {"martedì e giovedì nel gioco attuale",
         [&](TClasseDiEstrazioni& f) { f.SoloIntervallo = false; f.PosizioneIniziale = 6451; soloGiorni({3, 5})(f); },
         [](int i, const QDate& d) { return i >= 6451 && (d.dayOfWeek() == 2 || d.dayOfWeek() == 4); }},
        {"prima e quinta settimana",
         [](TClasseDiEstrazioni& f) {
             f.SoloIntervallo = f.TutteLeSettimane = false;
             // The first element is index 0, which stands for no week; weeks 1 and 5 are on.
             f.UsaSettimaneDelMese = {false, true, false, false, false, true};
         },
         [&](int, const QDate& d) { return settimana(d) == 1 || settimana(d) == 5; }},
        {"settimane ignorate se tutte",
         [](TClasseDiEstrazioni& f) { f.SoloIntervallo = false; f.UsaSettimaneDelMese.fill(false); },
         [](int, const QDate&) { return true; }},
        {"agosto e dicembre",
         [](TClasseDiEstrazioni& f) {
             f.SoloIntervallo = false;
             f.UsaMesi.fill(false);
             f.UsaMesi[8] = f.UsaMesi[12] = true;
         },
         [](int, const QDate& d) { return d.month() == 8 || d.month() == 12; }},
        {"sabati della seconda settimana di maggio dal 2000",
         [&](TClasseDiEstrazioni& f) {
             f.SoloIntervallo = f.TutteLeSettimane = false;
             // Data2Pos counts from 1 while the filter's positions are indices from 0, hence the -
             // 1.
             f.PosizioneIniziale = a.Data2Pos(QDate(2000, 1, 1)) - 1;
             f.UsaMesi.fill(false);
             f.UsaMesi[5] = true;
             f.UsaSettimaneDelMese.fill(false);
             f.UsaSettimaneDelMese[2] = true;
             soloGiorni({7})(f);
         },
         [&](int, const QDate& d) {
             return d.year() >= 2000 && d.month() == 5 && settimana(d) == 2 && d.dayOfWeek() == 6;
         }},
        {"nessun mese", [](TClasseDiEstrazioni& f) { f.SoloIntervallo = false; f.UsaMesi.fill(false); },
         [](int, const QDate&) { return false; }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TClasseDiEstrazioni& f = a.ClasseDiEstrazioni;
        // The filter belongs to the archive and is reused, so each case starts again from the
        // defaults. Tutte is then turned off, as otherwise it would accept every draw whatever the
        // case sets.
        f.Reset();
        f.Tutte = false;
        c.imposta(f);
        int attese = 0;
        for (int i = 0; i < n; ++i) {
            const bool si = c.accetta(i, a.Estrazioni[size_t(i)].Data);
            attese += si;
            ASSERT_EQ(f.EstrazioneAccettata(a.Estrazioni[size_t(i)], i), si) << i;
        }
        // The archive's own count goes through the same filter, and must equal the draws accepted
        // one by one, down to 0 when no month is chosen.
        EXPECT_EQ(a.NumeroDiEstrazioni(), attese);
    }
}
