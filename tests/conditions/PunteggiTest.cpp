/*
 * Covers the two kinds of score table the conditions share: one with a state and level per whole
 * value, in a presence and a consecutive part, and one made of real intervals. Tables are filled,
 * written to memory and read back, with byte offsets and limits pinned down because damaged
 * records must be refused without touching the table. The remaining tests follow a value through
 * acceptance: state 1 passes, state 2 spends a recovery on a letter's link counters, and Tra
 * tallies go to the manager's group counters.
 */
#include <cmath>

#include "SupportoCondizioni.h"
#include "conditions/T_PunteggioInt.h"
#include "conditions/T_Punteggio_Common.h"
#include "core/Globali.h"

namespace {
// A table with a little of everything: states, levels, letters and groups in
// both parts, and a field range.
void Riempi(T_Punteggio_Common& t) {
    for (int v = 0; v <= t.Max; v += 3) t.Presenza.Valori[size_t(v)] = {1, 0};
    t.Presenza.Valori[1] = {2, 4};
    t.Presenza.Lettera = u'C';
    t.Presenza.GruppoTra = 7;
    // The highest value and the highest group the reader accepts are used here, so an error at
    // either end of the ranges shows up.
    t.Consecutivi.Valori[size_t(t.Max)] = {2, 99};
    t.Consecutivi.Lettera = u'Z';
    t.Consecutivi.GruppoTra = 30;
    t.CampoMin = 2;
    t.CampoMax = 6;
    // Runs after the states are set, so that the Usata flags written to the record agree with
    // them.
    t.AggiornaAttiva(true);
}

void Confronta(const TPartePunteggio& a, const TPartePunteggio& b, int max) {
    EXPECT_EQ(a.Usata, b.Usata);
    EXPECT_EQ(a.Lettera, b.Lettera);
    EXPECT_EQ(a.GruppoTra, b.GruppoTra);
    // Each part stores three values beyond Max, and these must survive the round trip as well.
    for (int v = 0; v <= max + 3; ++v) {
        EXPECT_EQ(a.Valori[size_t(v)].Stato, b.Valori[size_t(v)].Stato) << v;
        EXPECT_EQ(a.Valori[size_t(v)].Livello, b.Valori[size_t(v)].Livello) << v;
    }
}

// A real as the 6-byte record holds it.
double ComeReal48(double x) {
    // Six bytes hold fewer digits than a double, so 0.1 does not come back exactly. Expected
    // limits go through the same conversion and can then be compared for equality.
    uint8_t r[6];
    DoubleInReal48(x, r);
    return Real48InDouble(r);
}

void RiempiIntervalli(T_PunteggioInt_Common& t) {
    t.Intervalli[0] = {0.0, 5.0, 1, 0};
    t.Intervalli[1] = {-2.5, 1e6, 2, 12};
    t.Intervalli[2] = {0.1, 0.3, 0, 0};
    t.NumeroIntervalli = 3;
    t.Lettera = u'K';
}
}  // namespace

TEST(Punteggi, DimensioniERitornoDeiRecord) {
    TAmbienteCondizioni amb;
    struct Caso {
        const char* nome;
        int max;        // -1: interval table
        int versione;   // version the interval record is read with
        int byte;
    };
    // A value table takes 4 * Max + 28 bytes: two parts of 4 bytes plus 2 for each of Max + 4
    // values, then 4 for the field range, so Max 10 gives 2 * 32 + 4 = 68. An interval table has a
    // fixed size whatever its count: 43 entries of 16 bytes, a 2-byte count and a letter, 691 in
    // all.
    const Caso casi[] = {
        {"Max 7", 7, 815, 56},          {"Max 8", 8, 815, 60},
        {"Max 10", 10, 815, 68},        {"Max 99", 99, 815, 424},
        {"Max 999", 999, 815, 4024},    {"intervalli 815", -1, 815, 691},
        {"intervalli 500", -1, 500, 691},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        amb.stato.Versione(c.versione);
        if (c.max >= 0) {
            T_Punteggio_Common t(0, int16_t(c.max), 6, "t", true, &amb.link, &amb.gestore);
            Riempi(t);
            const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return t.SalvaPunteggio(f); });
            EXPECT_EQ(d.size(), c.byte);
            EXPECT_EQ(t.DimensioneRecord(), c.byte);
            T_Punteggio_Common l(0, int16_t(c.max), 6, "l", true, &amb.link, &amb.gestore);
            qint64 rimasti = -1;
            EXPECT_TRUE(LeggiDaMemoria(d, [&](TFileBinario& f) { return l.CaricaPunteggio(f); }, &rimasti));
            // Nothing left over means the reader consumed exactly what the writer produced; a
            // mismatch would shift whatever follows in a real file.
            EXPECT_EQ(rimasti, 0);
            Confronta(l.Presenza, t.Presenza, c.max);
            Confronta(l.Consecutivi, t.Consecutivi, c.max);
            EXPECT_EQ(l.CampoMin, 2);
            EXPECT_EQ(l.CampoMax, 6);
        } else {
            T_PunteggioInt t("i", &amb.link, &amb.gestore);
            RiempiIntervalli(t);
            const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return t.SalvaPunteggio(f); });
            EXPECT_EQ(d.size(), c.byte);
            T_PunteggioInt l("l", &amb.link, &amb.gestore);
            EXPECT_TRUE(LeggiDaMemoria(d, [&](TFileBinario& f) { return l.CaricaPunteggio(f); }));
            EXPECT_EQ(l.NumeroIntervalli, 3);
            EXPECT_EQ(l.Lettera, QChar(u'K'));
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(l.Intervalli[size_t(i)].Minimo, ComeReal48(t.Intervalli[size_t(i)].Minimo));
                EXPECT_EQ(l.Intervalli[size_t(i)].Massimo, ComeReal48(t.Intervalli[size_t(i)].Massimo));
                EXPECT_EQ(l.Intervalli[size_t(i)].Stato, t.Intervalli[size_t(i)].Stato);
                EXPECT_EQ(l.Intervalli[size_t(i)].Livello, t.Intervalli[size_t(i)].Livello);
            }
        }
    }
}

TEST(Punteggi, RecordMax10CampoPerCampo) {
    TAmbienteCondizioni amb;
    T_Punteggio_Common t(0, 10, 6, "t", true, &amb.link, &amb.gestore);
    t.Presenza.Valori[3] = {2, 5};
    t.Presenza.Lettera = u'B';
    // 258 is above the groups the reader accepts, but this table is only written, and two
    // different bytes are needed to show their order.
    t.Presenza.GruppoTra = 0x0102;
    t.AggiornaAttiva(true);
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return t.SalvaPunteggio(f); });
    ASSERT_EQ(d.size(), 68);
    EXPECT_EQ(uint8_t(d[0]), 1);     // presence Usata
    EXPECT_EQ(uint8_t(d[1]), 'B');   // letter, low byte
    EXPECT_EQ(uint8_t(d[2]), 0x02);  // group, little-endian
    EXPECT_EQ(uint8_t(d[3]), 0x01);
    EXPECT_EQ(uint8_t(d[4 + 2 * 3]), 2);
    EXPECT_EQ(uint8_t(d[4 + 2 * 3 + 1]), 5);
    EXPECT_EQ(uint8_t(d[32]), 0);    // consecutive part starts after 32 bytes
    EXPECT_EQ(uint8_t(d[33]), 'A');
    EXPECT_EQ(uint8_t(d[64]), 1);    // CampoMin
    EXPECT_EQ(uint8_t(d[66]), 6);    // CampoMax
}

TEST(Punteggi, RecordIntervalliVecchiDa864Byte) {
    TAmbienteCondizioni amb;
    QByteArray d = ScriviInMemoria([](TFileBinario& f) {
        // The older form keeps limits as 8-byte doubles, so an entry takes 20 bytes, and the
        // letter takes two: 43 * 20 + 4 = 864. The count still follows the entries.
        for (int i = 0; i < 43; ++i) {
            const bool usato = i < 2;
            if (!ScriviValore<double>(f, usato ? 1.0 + i : 0.0) || !ScriviValore<double>(f, usato ? 2.5 + i : 0.0) ||
                !ScriviValore<int16_t>(f, usato ? int16_t(1 + i) : 0) || !ScriviValore<int16_t>(f, usato ? 3 : 0))
                return false;
        }
        return ScriviValore<int16_t>(f, 2) && ScriviValore<uint16_t>(f, u'D');
    });
    ASSERT_EQ(d.size(), 864);
    // Version 500 already uses the 691-byte form in the size test, so 499 is the last one read
    // this way.
    amb.stato.Versione(499);
    T_PunteggioInt t("i", &amb.link, &amb.gestore);
    qint64 rimasti = -1;
    EXPECT_TRUE(LeggiDaMemoria(d, [&](TFileBinario& f) { return t.CaricaPunteggio(f); }, &rimasti));
    EXPECT_EQ(rimasti, 0);
    EXPECT_EQ(t.NumeroIntervalli, 2);
    EXPECT_EQ(t.Lettera, QChar(u'D'));
    EXPECT_DOUBLE_EQ(t.Intervalli[1].Massimo, 3.5);
    EXPECT_EQ(t.Intervalli[1].Stato, 2);
    // Written back in the newer form.
    EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return t.SalvaPunteggio(f); }).size(), 691);
}

TEST(Punteggi, LetturaRifiutaIndiciFuoriMisura) {
    TAmbienteCondizioni amb;
    T_Punteggio_Common base(0, 10, 6, "t", true, &amb.link, &amb.gestore);
    base.Presenza.Valori[2] = {2, 3};
    const QByteArray buono = ScriviInMemoria([&](TFileBinario& f) { return base.SalvaPunteggio(f); });
    // Byte offsets in the Max 10 record.
    const int gruppo = 2, lettera = 1, livello2 = 4 + 2 * 2 + 1, stato5 = 4 + 2 * 5;
    struct Caso {
        const char* nome;
        std::function<void(QByteArray&)> guasto;
        bool esito;
    };
    // Groups run from 0 to 30. Level and letter matter just where a value is in state 2: the level
    // must then be 1 to 255 and the letter A to Z, while the same bytes are accepted if no value
    // needs them. Setting the group's high byte to 0xFF makes it -256.
    const Caso casi[] = {
        {"integro", [](QByteArray&) {}, true},
        {"tronco", [](QByteArray& d) { d.chop(1); }, false},
        {"gruppo 30", [&](QByteArray& d) { d[gruppo] = 30; }, true},
        {"gruppo 31", [&](QByteArray& d) { d[gruppo] = 31; }, false},
        {"gruppo negativo", [&](QByteArray& d) { d[gruppo + 1] = char(0xFF); }, false},
        {"livello 0 in recupero", [&](QByteArray& d) { d[livello2] = 0; }, false},
        {"livello 255 in recupero", [&](QByteArray& d) { d[livello2] = char(255); }, true},
        {"lettera fuori A-Z in recupero", [&](QByteArray& d) { d[lettera] = '['; }, false},
        {"lettera qualsiasi senza recuperi", [&](QByteArray& d) { d[lettera] = '['; d[livello2 - 1] = 1; }, true},
        {"livello 0 senza recupero", [&](QByteArray& d) { d[stato5] = 1; d[stato5 + 1] = 0; }, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QByteArray d = buono;
        c.guasto(d);
        T_Punteggio_Common t(0, 10, 6, "t", true, &amb.link, &amb.gestore);
        t.Presenza.Valori[9] = {1, 0};  // earlier content
        const bool ok = LeggiDaMemoria(d, [&](TFileBinario& f) { return t.CaricaPunteggio(f); });
        EXPECT_EQ(ok, c.esito);
        // A refused record leaves the table as it was.
        if (!ok) {
            // The old value 9 must still be there and the record's value 2 must not have arrived.
            // The record cut by one byte tests this best, since its presence part could be read in
            // full before the end is missed.
            EXPECT_EQ(t.Presenza.Valori[9].Stato, 1);
            EXPECT_EQ(t.Presenza.Valori[2].Stato, 0);
        }
    }

    T_PunteggioInt bi("i", &amb.link, &amb.gestore);
    bi.Intervalli[0] = {0, 1, 2, 4};
    bi.NumeroIntervalli = 1;
    const QByteArray buonoInt = ScriviInMemoria([&](TFileBinario& f) { return bi.SalvaPunteggio(f); });
    // An entry is two 6-byte reals, a 2-byte state and a 2-byte level, so the first level is at 14
    // and the second entry's state at 16 + 12 = 28. The count is at 688 and the letter at 690.
    const int numero = 43 * 16, lettInt = 43 * 16 + 2, livello0 = 14, stato1 = 16 + 12;
    // The table has room for 43 intervals, so 44 is refused. The level has two bytes here and
    // could hold 256, which is above the limit and must be caught. Entries beyond the count are
    // not checked: the second one gets state 2 with level 0 and still loads.
    const Caso casiInt[] = {
        {"integro", [](QByteArray&) {}, true},
        {"43 intervalli", [&](QByteArray& d) { d[numero] = 43; }, true},
        {"44 intervalli", [&](QByteArray& d) { d[numero] = 44; }, false},
        {"conteggio negativo", [&](QByteArray& d) { d[numero + 1] = char(0xFF); }, false},
        {"livello 0 in uso", [&](QByteArray& d) { d[livello0] = 0; }, false},
        {"livello 256 in uso", [&](QByteArray& d) { d[livello0] = 0; d[livello0 + 1] = 1; }, false},
        {"lettera fuori A-Z in uso", [&](QByteArray& d) { d[lettInt] = 'a'; }, false},
        {"recupero oltre il conteggio", [&](QByteArray& d) { d[stato1] = 2; }, true},
        {"tronco", [](QByteArray& d) { d.chop(1); }, false},
    };
    for (const Caso& c : casiInt) {
        SCOPED_TRACE(c.nome);
        QByteArray d = buonoInt;
        c.guasto(d);
        T_PunteggioInt t("i", &amb.link, &amb.gestore);
        // Stands for earlier content: 5 matches no count in the records and must remain after a
        // refusal.
        t.NumeroIntervalli = 5;
        EXPECT_EQ(LeggiDaMemoria(d, [&](TFileBinario& f) { return t.CaricaPunteggio(f); }), c.esito);
        if (!c.esito) {
            EXPECT_EQ(t.NumeroIntervalli, 5);
        }
    }
}

TEST(Punteggi, ValoriAccettati) {
    TAmbienteCondizioni amb;
    T_Punteggio_Common t(0, 10, 6, "t", true, &amb.link, &amb.gestore);
    // Inactive: every value passes.
    EXPECT_TRUE(t.ValoreAccettato(5, 9));
    t.Presenza.Valori[0] = {1, 0};
    t.Presenza.Valori[1] = {2, 1};
    t.Presenza.Valori[2] = {2, 1};
    t.Presenza.Lettera = u'B';
    t.Consecutivi.Valori[4] = {1, 0};
    t.AggiornaAttiva(true);
    ASSERT_TRUE(t.Attivo);
    EXPECT_TRUE(t.ValoreAccettato(0, 4));
    // Both parts have to accept: presence 0 is allowed, but 3 is not open in the consecutive part.
    EXPECT_FALSE(t.ValoreAccettato(0, 3));
    EXPECT_FALSE(t.ValoreAccettato(3, 4));
    // A value beyond the table is refused instead of being used as an index.
    EXPECT_FALSE(t.ValoreAccettato(2000, 4));
    // Level 1 of letter B: once per column.
    amb.link.AzzeraContatori();
    EXPECT_TRUE(t.ValoreAccettato(1, 4));
    // Value 2 asks for the same level of the same letter that value 1 has just used up. The
    // refused attempt is counted too, so the errors of B, at index 1, reach 2.
    EXPECT_FALSE(t.ValoreAccettato(2, 4));
    EXPECT_EQ(amb.link.Errori[1], 2);
    amb.link.AzzeraContatori();
    EXPECT_TRUE(t.ValoreAccettato(2, 4));
    // Signs are tested as 0, 1, 2.
    amb.link.AzzeraContatori();
    // Adding 10000 gives the value tested. -10000 becomes 0 and passes without a recovery, -9999
    // becomes 1 and uses level 1 of B, and -9998 becomes 2 and finds that level spent.
    EXPECT_TRUE(t.ValoreAccettato(-10000, 4));
    EXPECT_TRUE(t.ValoreAccettato(-9999, 4));
    EXPECT_FALSE(t.ValoreAccettato(-9998, 4));
    // Disabled: inactive.
    t.AggiornaAttiva(false);
    EXPECT_TRUE(t.ValoreAccettato(9, 9));

    T_PunteggioInt_Common i("i", &amb.link, &amb.gestore);
    i.Intervalli[0] = {0, 5, 1, 0};
    i.Intervalli[1] = {4, 8, 0, 0};
    i.NumeroIntervalli = 2;
    i.AggiornaAttiva(true);
    // Limits have a small tolerance. Without it this value would miss the first interval, fall
    // into the second, which has state 0, and be refused.
    EXPECT_TRUE(i.ValoreAccettato(5.0000000001));
    EXPECT_TRUE(i.ValoreAccettato(4.5));   // the first interval decides
    // 6 lies in the second interval alone, whose state 0 refuses it; -0.1 lies in none, which
    // refuses it as well.
    EXPECT_FALSE(i.ValoreAccettato(6));
    EXPECT_FALSE(i.ValoreAccettato(-0.1));
    EXPECT_EQ(i.CercaIntervallo(7), 1);
    EXPECT_EQ(i.CercaIntervallo(9), -1);
}

TEST(Punteggi, ContatoriLink) {
    TAmbienteCondizioni amb;
    T_ContatoriLink& l = amb.link;
    // Three uses of level 3 pass, the fourth fails; every attempt counts.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(l.ContaErroreLink(QChar(u'C'), 3));
    // A level allows as many uses per column as its number. Errori counts by letter, with C at
    // index 2, while ContatoreLivello counts by letter and level.
    EXPECT_FALSE(l.ContaErroreLink(QChar(u'C'), 3));
    EXPECT_EQ(l.Errori[2], 4);
    EXPECT_EQ(l.ContatoreLivello(2, 3), 4);
    // Letters outside A to Z and levels outside 1 to 255 are refused; C's level 3 counter is still
    // 4 further down.
    EXPECT_FALSE(l.ContaErroreLink(QChar(u'a'), 3));
    EXPECT_FALSE(l.ContaErroreLink(QChar(u'C'), 0));
    EXPECT_FALSE(l.ContaErroreLink(QChar(u'C'), 256));
    // Saved for a trial, changed, put back.
    l.SalvaContatori();
    EXPECT_TRUE(l.ContaErroreLink(QChar(u'Z'), 1));
    l.RipristinaContatori();
    // Restoring brings back both counters, so the trial on Z, index 25, leaves no trace and the
    // four attempts on C remain.
    EXPECT_EQ(l.ContatoreLivello(25, 1), 0);
    EXPECT_EQ(l.ContatoreLivello(2, 3), 4);
    EXPECT_EQ(l.Errori[25], 0);
    l.AzzeraContatori();
    EXPECT_EQ(l.ContatoreLivello(2, 3), 0);
    EXPECT_EQ(l.Errori[2], 0);
    EXPECT_TRUE(l.ContaErroreLink(QChar(u'C'), 1));
}

TEST(Punteggi, AzzeraEAzzeraTabella) {
    TAmbienteCondizioni amb;
    T_Punteggio_Common t(0, 10, 6, "t", true, &amb.link, &amb.gestore);
    t.Presenza.Valori[1] = {1, 0};
    t.Consecutivi.Valori[2] = {2, 3};
    t.Consecutivi.Lettera = u'Q';
    t.Consecutivi.GruppoTra = 4;
    t.AggiornaAttiva(true);
    // False clears the consecutive part and true the presence part. The result tells whether the
    // table is still active, so it turns false once both are empty.
    EXPECT_TRUE(t.AzzeraTabella(false));  // the presence part keeps it active
    EXPECT_EQ(t.Consecutivi.Lettera, QChar(u'A'));
    EXPECT_EQ(t.Consecutivi.GruppoTra, 0);
    EXPECT_EQ(t.Consecutivi.Valori[2].Stato, 0);
    EXPECT_FALSE(t.AzzeraTabella(true));
    // Level 0 written by Azzera loads back as it is.
    t.Azzera();
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return t.SalvaPunteggio(f); });
    T_Punteggio_Common l(0, 10, 6, "l", true, &amb.link, &amb.gestore);
    EXPECT_TRUE(LeggiDaMemoria(d, [&](TFileBinario& f) { return l.CaricaPunteggio(f); }));
}

TEST(Punteggi, ContatoriTraPiuLarghiDiUnByte) {
    TAmbienteCondizioni amb;
    T_Punteggio_Common t(0, 10, 6, "t", false, &amb.link, &amb.gestore);
    t.Presenza.Valori[3] = {1, 0};
    t.Presenza.GruppoTra = 30;
    t.AggiornaAttiva(false);  // the tallies count as for an enabled table
    // 300 does not fit in a byte, where it would wrap to 44.
    for (int k = 0; k < 300; ++k) t.ContaTra(3, 0);
    EXPECT_EQ(amb.gestore.ContatoreTra(30, 3), 300);
    amb.gestore.ContaTra(31, 3);   // outside the groups: ignored
    amb.gestore.ContaTra(1, 100);  // outside the values: ignored
    amb.gestore.SalvaContatoriTra();
    // Clearing must not reach the saved copy, or the restore below would bring back 0 instead of
    // 300.
    amb.gestore.AzzeraContatoriTra();
    EXPECT_EQ(amb.gestore.ContatoreTra(30, 3), 0);
    amb.gestore.RipristinaContatoriTra();
    EXPECT_EQ(amb.gestore.ContatoreTra(30, 3), 300);
    amb.gestore.AzzeraContatoriTra();
    EXPECT_EQ(amb.gestore.ContatoreTra(30, 3), 0);
}
