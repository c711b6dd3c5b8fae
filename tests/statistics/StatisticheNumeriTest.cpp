// The number statistics over small archives made here: the detail of a group
// (delays in positions), hot and cold streaks, the board, the bands and their
// file, delays by position and of first level, combination levels, and the
// list rows over the real draws against counts made in the test.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <map>

#include "core/ArchivioDiProva.h"
#include "core/Colonne.h"
#include "core/TAnalisiCombinazioniMultiple.h"
#include "core/TArchivio.h"
#include "core/TGestore90Numeri.h"
#include "core/TGestore90NumeriSuperStar.h"
#include "core/TGestoreAmbi.h"
#include "core/TGestoreEventi.h"
#include "core/TProgresso.h"
#include "core/T_GestoreListaColonne.h"
#include "statistics/AnalisiCombinazione.h"
#include "statistics/RigheEventi.h"
#include "statistics/TAnalisiNumeri.h"
#include "statistics/TFasce.h"
#include "statistics/TGestoreRighe.h"
#include "statistics/TGestoreRighePosizione.h"
#include "statistics/TRitardoPrimoLivello.h"
#include "statistics/TTabelloneRitardi.h"
#include "support/DiscoPieno.h"
#include "support/TestSupport.h"
#include "support/StatoGlobale.h"

namespace {
// Builds a draw from six numbers in the given order; 0 for jolly or superStar stands for none.
// Numero is 1 in all of them, so labels such as the "Nº 1 del 2020" checked further down come from
// here and from the date.
TEstrazione Estr(std::array<int, 6> n, int jolly = 0, QDate data = QDate(2020, 1, 4), int superStar = 0) {
    TEstrazione e(TEstrazione::SenzaData{});
    e.Data = data;
    e.Numero = 1;
    uint8_t b[6];
    for (int i = 0; i < 6; ++i) b[i] = uint8_t(n[size_t(i)]);
    e.ImpostaNumeri(b);
    e.NumCompl = uint8_t(jolly);
    e.SuperStar = uint8_t(superStar);
    return e;
}

// A filler draw that holds none of 7..90.
TEstrazione Riempitivo(QDate d = QDate(2020, 1, 4)) { return Estr({1, 2, 3, 4, 5, 6}, 0, d); }

TCombinazione Gruppo(std::initializer_list<uint8_t> n) {
    TCombinazione c;
    c.ImpostaDaByte(n);
    return c;
}

// 66 positions alternating Saturday (even, accepted) and Wednesday (odd,
// rejected); number 7 (with 8) at 16, 26 and 38: delays 16, 9, 11 against
// T = trunc(33 / 3) = 11, excesses 5, -2, 0.
void ArchivioSabati(TArchivio& a) {
    a.Estrazioni.clear();
    for (int i = 0; i < 66; ++i) {
        // Two draws a week: i / 2 counts the weeks from Saturday 4 January 2020 and odd positions
        // add four days. Position 16 falls on Saturday 29 February, 17 on Wednesday 4 March.
        const QDate d = QDate(2020, 1, 4).addDays(7 * (i / 2) + (i % 2 ? 4 : 0));
        a.Estrazioni.push_back(i == 16 || i == 26 || i == 38 ? Estr({7, 8, 3, 4, 5, 6}, 0, d) : Riempitivo(d));
    }
    TClasseDiEstrazioni& f = a.ClasseDiEstrazioni;
    f.Tutte = false;
    f.SoloIntervallo = false;
    // All days are switched off first, so that the one set next is the sole day accepted. The
    // index is not Qt's dayOfWeek, where Saturday is 6.
    f.UsaGiorniDellaSettimana.fill(false);
    f.UsaGiorniDellaSettimana[7] = true;  // Saturday
}
}  // namespace

TEST(TAnalisiNumeri, CasiLimite) {
    TArchivio a;
    ArchivioSabati(a);
    struct Caso {
        const char* nome;
        TCombinazione gruppo;
        int uscite, assenza, massima, relativo, prevista, ultima;
        std::vector<int> ritardi;
    };
    // The accepted positions run from F = 0 to L = 64. For 7 the last outing is at 38, so the
    // absence is 64 - 38 = 26 and the relative delay 26 - 11 = 15. The last and the expected draw
    // count from 1: 39, and 39 + 11 = 50. Without outings the frequency is 0, the absence spans
    // the whole 64 and the expected draw is 1.
    const Caso casi[] = {
        {"excesses 5, -2, 0", Gruppo({7}), 3, 64 - 38, 16, 26 - 11, 38 + 1 + 11, 39, {16, 9, 11}},
        {"pair", Gruppo({7, 8}), 3, 26, 16, 15, 50, 39, {16, 9, 11}},
        {"never drawn", Gruppo({90}), 0, 64, 0, 64, 1, 0, {}},
        // In every draw: first at F with delay 0, then one rejected position between.
        {"outing at L", Gruppo({3}), 33, 0, 1, -1, 64 + 1 + 1, 65, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TAnalisiNumeri an(c.gruppo, &a);
        EXPECT_EQ(an.EventiValidi, 33);
        EXPECT_EQ(an.UsciteEffettive, c.uscite);
        EXPECT_EQ(an.SettimaneDiAssenza, c.assenza);
        EXPECT_EQ(an.MassimaAssenza, c.massima);
        EXPECT_EQ(an.RispFreqEff.RitardoRelativo, c.relativo);
        EXPECT_EQ(an.EstrazionePrevista, c.prevista);
        EXPECT_EQ(an.UltimaEstrazione, c.ultima);
        EXPECT_EQ(int(an.ListaUscite.size()), c.uscite);
        for (size_t i = 0; i < c.ritardi.size(); ++i) EXPECT_EQ(an.ListaUscite[i].Ritardo, c.ritardi[i]);
    }
    // The same excesses 5, -2, 0 feed these figures. Minimum, maximum and mean take the positive
    // excess alone, though the mean still divides by three outings. SQM is the mean of the
    // squares, (25 + 4 + 0) / 3, with no root taken. IC is the current absence over the frequency,
    // 26 / 11.
    TAnalisiNumeri sette(Gruppo({7}), &a);
    EXPECT_DOUBLE_EQ(sette.FrequenzaEffettiva, 11.0);
    EXPECT_DOUBLE_EQ(sette.RispFreqEff.RitardoMedio, 1.0);  // 5 div 3
    EXPECT_EQ(sette.RispFreqEff.RitardoMin, 5);
    EXPECT_EQ(sette.RispFreqEff.RitardoMax, 5);
    EXPECT_DOUBLE_EQ(sette.PercRitardiSupFreqEff, 1.0 / 3);
    EXPECT_DOUBLE_EQ(sette.SQM, 29.0 / 3);
    EXPECT_DOUBLE_EQ(sette.IC, 26.0 / 11);
    EXPECT_DOUBLE_EQ(sette.FrequenzaTeorica, 15.0);
    EXPECT_EQ(sette.UsciteTeoriche, 2);  // 33 / 15 truncated
    EXPECT_EQ(sette.ListaUscite[0].Posizione, 16);
    TAnalisiNumeri coppia(Gruppo({7, 8}), &a);
    // One number is expected every 90 / 6 = 15 draws. A pair is expected every 4005 / 15 = 267, as
    // there are 4005 pairs and a draw holds 15 of them. 33 events over 267 truncate to 0.
    EXPECT_DOUBLE_EQ(coppia.FrequenzaTeorica, 267.0);
    EXPECT_EQ(coppia.UsciteTeoriche, 0);
    // With no outings there is nothing to divide by, so the derived figures must come back as 0
    // and not as infinity or NaN.
    TAnalisiNumeri mai(Gruppo({90}), &a);
    EXPECT_EQ(mai.FrequenzaEffettiva, 0);
    EXPECT_EQ(mai.IC, 0);
    EXPECT_EQ(mai.SQM, 0);
    EXPECT_EQ(mai.RispFreqEff.RitardoMedio, 0);
    TAnalisiNumeri uno(Gruppo({3}), &a);
    EXPECT_EQ(uno.ListaUscite[0].Ritardo, 0);
    // Two accepted Saturdays in a row still have a delay of 1, because the rejected Wednesday
    // between them counts as a position.
    EXPECT_EQ(uno.ListaUscite[1].Ritardo, 1);
}

TEST(TAnalisiNumeri, DrawsWithAZeroAreNoPositions) {
    TArchivio a;
    const TEstrazione vuota = Estr({0, 0, 0, 0, 0, 0});
    a.Estrazioni = {vuota, Estr({7, 8, 3, 4, 5, 6}), vuota, Riempitivo(), Estr({7, 9, 3, 4, 5, 6})};
    TAnalisiNumeri an(Gruppo({7}), &a);
    EXPECT_EQ(an.EventiValidi, 3);
    ASSERT_EQ(an.ListaUscite.size(), 2u);
    EXPECT_EQ(an.ListaUscite[0].Ritardo, 0);  // F is the first draw with six numbers
    EXPECT_EQ(an.ListaUscite[1].Ritardo, 1);  // the empty record between is not counted
    // These two refer to records of the archive, empty ones included: the last outing is in record
    // 5 counted from 1, and the last usable record has index 4. Delays, by contrast, skip the
    // empty records.
    EXPECT_EQ(an.UltimaEstrazione, 5);
    EXPECT_EQ(an.UltimaEstrazioneUtile, 4);
    // The combination scans skip it too.
    TCombinazione sei = Gruppo({10, 11, 12, 13, 14, 15});
    auto livelli = AnalizzaCombinazione(a, sei, nullptr);
    EXPECT_EQ(livelli->NumeroDiEventi(), 3);
    TAnalisiCombinazioniMultiple multi(&a);
    multi.Combinazioni.emplace_back(0);
    multi.Combinazioni[0].Combinazione.Copia(sei);
    multi.Calcola(static_cast<TProgresso*>(nullptr));
    EXPECT_EQ(multi.NumeroDiEventi, 3);
}

// The current absence is tested on both sides of its limit. At 15 draws the last outing still
// belongs to a hot streak; at 16 the hot streak drops to 0 and a cold one of 1 begins. The outings
// at 3 and 10 make the longest hot streak, 2, which the long wait before 40 interrupts.
TEST(TGestoreRighe, StreaksOfHotAndColdOutings) {
    struct Caso {
        int ultima;  // L - F
        bool caldi;
        int serie, lunga;
    };
    // Number 7 at F+3, F+10, F+40, F+45; number 90 never.
    const Caso casi[] = {
        {45 + 16, true, 0, 2}, {45 + 15, true, 1, 2}, {45 + 16, false, 1, 1}, {45 + 15, false, 0, 1},
    };
    for (const Caso& c : casi) {
        // Packs both fields into one number for the failure message: 61 with hot gives 611, 61
        // with cold gives 610.
        SCOPED_TRACE(c.ultima * 10 + c.caldi);
        TArchivio a;
        for (int i = 0; i <= c.ultima; ++i)
            a.Estrazioni.push_back(i == 3 || i == 10 || i == 40 || i == 45 ? Estr({7, 2, 3, 4, 5, 6}) : Riempitivo());
        TGestoreRighe g;
        g.Elabora(a, c.caldi);
        ASSERT_EQ(g.Righe.size(), 90u);
        // The event fields are reused here: Uscite carries the current streak and MassimaAssenza
        // the longest one. Rows are in number order from 0, so row 6 is number 7.
        EXPECT_EQ(g.Righe[6].Evento.Uscite, c.serie);
        EXPECT_EQ(g.Righe[6].Evento.MassimaAssenza, c.lunga);
        EXPECT_EQ(g.Righe[89].Evento.Uscite, c.caldi ? 0 : 1);  // never drawn, L - F > 15
        EXPECT_EQ(g.Righe[89].Evento.MassimaAssenza, 0);
        EXPECT_EQ(g.Righe[6].Nome, "7");
    }
}

TEST(TTabelloneRitardi, RowsByDelayAndColumnsByPlace) {
    // Rows are indexed by delay, with 0 the latest draw. Within a row, places 1 to 6 are the drawn
    // numbers and 7 is the Jolly, while Conta(p) counts the filled places up to p.
    TArchivio a;
    // Oldest first; the last draw is row 0.
    a.Estrazioni = {Estr({10, 11, 12, 13, 14, 15}, 16), Estr({20, 21, 22, 23, 24, 25}, 10),
                    Estr({30, 31, 32, 33, 34, 35}, 36)};
    auto senza = CalcolaRitardi(a, false);
    ASSERT_EQ(senza.size(), 3u);  // not all 90 placed: the walk reaches the first draw
    EXPECT_EQ(senza[0].Numeri[1], 30);  // delay 0, place 1º
    EXPECT_EQ(senza[0].Numeri[6], 35);
    EXPECT_EQ(senza[0].Numeri[7], 0);
    // With the Jolly left out, the 10 drawn as Jolly in the middle draw is no outing, so it is
    // still placed in the oldest row. The next call, with the Jolly, moves it to row 1.
    EXPECT_EQ(senza[2].Numeri[1], 10);
    EXPECT_EQ(senza[2].Conta(6), 6);
    auto con = CalcolaRitardi(a, true);
    EXPECT_EQ(con[0].Numeri[7], 36);
    EXPECT_EQ(con[1].Numeri[7], 10);  // its last outing was as Jolly
    EXPECT_EQ(con[2].Numeri[1], 0);   // so not placed again in the older row
    EXPECT_EQ(con[2].Conta(7), 6);    // 11..15 and the Jolly 16

    // Two equal delays share a row; a rejected draw adds no row.
    TArchivio b;
    // The middle draw is a Wednesday and holds 1 to 6. If it counted, 1, 2 and 3 would sit at
    // delay 1, apart from 50, 51 and 52, and there would be a third row.
    b.Estrazioni = {Estr({1, 2, 3, 50, 51, 52}, 0, QDate(2020, 1, 4)), Estr({1, 2, 3, 4, 5, 6}, 0, QDate(2020, 1, 8)),
                    Estr({7, 8, 9, 4, 5, 6}, 0, QDate(2020, 1, 11))};
    b.ClasseDiEstrazioni.Tutte = false;
    b.ClasseDiEstrazioni.SoloIntervallo = false;
    b.ClasseDiEstrazioni.UsaGiorniDellaSettimana.fill(false);
    b.ClasseDiEstrazioni.UsaGiorniDellaSettimana[7] = true;
    auto r = CalcolaRitardi(b, false);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].Conta(6), 6);  // 1, 2, 3, 50, 51, 52 all at delay 1
    EXPECT_EQ(r[1].Numeri[1], 1);
    EXPECT_EQ(r[0].Conta(6), 6);
}

TEST(TFasce, CriteriaAreInclusiveAndOnlyEnabledOnesCount) {
    TArchivio a;
    // Number n last drawn n - 1 draws ago for n = 1..6 at the end.
    for (int i = 0; i < 30; ++i) a.Estrazioni.push_back(Estr({80, 81, 82, 83, 84, 85}));
    // The archive now gives three groups of current delays: 0 for 20..25, 1 for 10..15 and 2 for
    // 80..85. The numbers never drawn have waited all 32 draws.
    a.Estrazioni.push_back(Estr({10, 11, 12, 13, 14, 15}));
    a.Estrazioni.push_back(Estr({20, 21, 22, 23, 24, 25}));
    TGestore90Numeri g(&a);
    g.AnalizzaArchivio(true);
    TFasce f;
    f.DatiFasce[1].MinRitAtt = 1;
    f.DatiFasce[1].MaxRitAtt = 1;  // exactly 1: the draw before the last
    // Band 2 has two criteria on, and a number must meet both. Equal minimum and maximum leave a
    // single accepted value, which would match nothing if either end were exclusive.
    f.DatiFasce[2].UsaUscite = true;
    f.DatiFasce[2].MinUscite = 30;
    f.DatiFasce[2].MaxUscite = 30;
    f.DatiFasce[2].UsaRitAtt = true;
    f.DatiFasce[2].MinRitAtt = 2;
    f.DatiFasce[2].MaxRitAtt = 2;
    f.Ricalcola(g);
    EXPECT_EQ(f.DatiFasce[1].Numeri.ToString(), "10 11 12 13 14 15");
    EXPECT_EQ(f.DatiFasce[2].Numeri.ToString(), "80 81 82 83 84 85");
    // A band with no criterion enabled stays empty; it does not take in all 90 numbers.
    for (int b = 3; b <= 6; ++b) EXPECT_EQ(f.DatiFasce[size_t(b)].Numeri.NumElementi, 0);
    // The defaults: band 1 only, current delay 15..20.
    TFasce d;
    EXPECT_TRUE(d.DatiFasce[1].UsaRitAtt);
    d.Ricalcola(g);
    // The delays in this archive are 0, 1, 2 or 32, so none falls within 15..20.
    EXPECT_EQ(d.DatiFasce[1].Numeri.NumElementi, 0);
}

TEST(TFasce, AnalysisEventsAndTheFilterComesBack) {
    TArchivio a;
    a.Estrazioni = {Estr({1, 2, 3, 4, 5, 6}, 7), Estr({1, 2, 3, 4, 5, 60}, 7), Estr({1, 2, 3, 4, 5, 60}, 8),
                    Estr({40, 41, 42, 43, 44, 45}, 1)};
    TFasce f;
    f.DatiFasce[1].Numeri = Gruppo({1, 2, 3, 4, 5, 6, 7});
    std::array<bool, 7> scelte{};
    scelte[1] = true;
    // Moves the filter away from its defaults. Otherwise a call that reset it instead of restoring
    // it could pass the comparison below.
    a.ClasseDiEstrazioni.PosizioneIniziale = 2;
    const TClasseDiEstrazioni prima = a.ClasseDiEstrazioni;
    TAnalisiFasce r = AnalizzaFasce(a, f, scelte, 0, 3);
    EXPECT_TRUE(a.ClasseDiEstrazioni == prima);
    // The fourth draw has no number of the band, only its Jolly, and gets no detail row.
    ASSERT_EQ(r.Dettagli.size(), 3u);
    // In the band analysis 7 means six numbers and 6 means five and the Jolly.
    // AnalizzaCombinazione, tested further down, uses these two codes the other way round, so they
    // must not be mixed.
    EXPECT_EQ(r.Dettagli[0].Evento, 7);  // six
    EXPECT_EQ(r.Dettagli[1].Evento, 6);  // five and the Jolly the band holds
    EXPECT_EQ(r.Dettagli[2].Evento, 5);  // five, Jolly outside the band
    EXPECT_EQ(r.Dettagli[0].Numeri, " 1  2  3  4  5  6");
    EXPECT_EQ(r.Dettagli[0].Data, QString::fromUtf8("Nº 1 del 2020"));
    EXPECT_EQ(r.Riepilogo[1][7], 1);
    EXPECT_EQ(r.Riepilogo[1][6], 1);
    EXPECT_EQ(r.Riepilogo[1][5], 1);
    // The draw without a match is not tallied as event 0 either.
    EXPECT_EQ(r.Riepilogo[1][0], 0);
    // The calculation's interval is put back too.
    TGestore90Numeri g(&a);
    CalcolaTabellaFasce(a, 0, 1, g);
    EXPECT_EQ(g.GestoreEventi.NumeroDiEventi(), 2);
    EXPECT_TRUE(a.ClasseDiEstrazioni == prima);
}

TEST(TFasce, FileRoundTripsAndBadFilesLeaveTheBands) {
    TFasce f;
    f.DatiFasce[3].UsaIC = true;
    f.DatiFasce[3].MinIC = 0.75;
    f.DatiFasce[3].Numeri = Gruppo({5, 9, 77});
    f.DatiFasce[6].UsaRitMax = true;
    f.DatiFasce[6].MaxRitMax = 123;
    const std::array<int32_t, 4> indici = {10, 20, 21, 70};
    const QByteArray dati = f.DatiFile(indici);
    // The size is 4 bytes of header, six bands of 262 bytes and four 32-bit positions: 4 + 1572 +
    // 16 = 1592. Values are stored low byte first, so the first byte is the low byte of 815.
    ASSERT_EQ(dati.size(), 1592);
    EXPECT_EQ(uint8_t(dati[0]), 815 & 0xFF);
    EXPECT_EQ(uint8_t(dati[4 + 262 * 2 + 36]), 1);  // band 3 UsaIC
    EXPECT_EQ(uint8_t(dati[4 + 262 * 2 + 60]), 3);  // its count of numbers
    const QString nome = testsupport::NuovaCartella() + "/prova.Fsc";
    ASSERT_TRUE(f.Salva(nome, indici));
    TFasce g;
    std::array<int32_t, 4> letti{};
    ASSERT_TRUE(g.Carica(nome, letti));
    EXPECT_EQ(letti, indici);
    EXPECT_EQ(g.DatiFasce[3].Numeri.ToString(), "5 9 77");
    EXPECT_DOUBLE_EQ(g.DatiFasce[3].MinIC, 0.75);
    EXPECT_EQ(g.DatiFile(letti), dati);  // byte for byte
    // A window whose draw was cleared saves -1.
    const std::array<int32_t, 4> senzaScelta = {-1, -1, 0, 5};
    ASSERT_TRUE(f.Salva(nome, senzaScelta));
    ASSERT_TRUE(g.Carica(nome, letti));
    EXPECT_EQ(letti, senzaScelta);
    // Puts the first indices back on disk and into letti. The loop below compares
    // g.DatiFile(letti) with dati, which would differ while letti held the -1 entries.
    ASSERT_TRUE(f.Salva(nome, indici));
    ASSERT_TRUE(g.Carica(nome, letti));

    // Band 3's numbers at 4 + 262 * 2 + 62, the archive positions from 1576.
    const auto Cambia = [&](qsizetype posto, std::initializer_list<uint8_t> byte) {
        // Changes a copy, so a case built here differs from the good file in the given bytes
        // alone.
        QByteArray d = dati;
        for (uint8_t b : byte) d[posto++] = char(b);
        return d;
    };
    // Band 3 starts at 4 + 262 * 2 = 528 and its numbers at 590, two bytes for each number. The
    // 200 bytes left in the band hold 100 numbers, which is why a count of 101 is refused.
    const qsizetype numeri = 4 + 262 * 2 + 62;
    // 257 is stored as bytes 1, 1 and must not be cut down to the valid number 1. The repeated
    // number puts a second 5 in place of the 9. For the positions, -1 is a valid value as shown
    // above, while -2 and the lowest 32-bit value are refused.
    const struct {
        const char* caso;
        QByteArray dati;
    } cattivi[] = {
        {"corto", dati.left(1591)},
        {"lungo", dati + QByteArray(1, '\0')},
        {"conteggio 101", Cambia(4 + 60, {101})},
        {"vuoto", QByteArray()},
        {"numero 0", Cambia(numeri, {0, 0})},
        {"numero 91", Cambia(numeri + 2, {91, 0})},
        {"numero 257", Cambia(numeri + 4, {1, 1})},
        {"numero ripetuto", Cambia(numeri + 2, {5, 0})},
        {"concorso -2", Cambia(1576, {0xfe, 0xff, 0xff, 0xff})},
        {"concorso finale negativo", Cambia(1588, {0, 0, 0, 0x80})},
    };
    for (const auto& [caso, c] : cattivi) {
        SCOPED_TRACE(caso);
        // Recognisable values: a refused load must leave the caller's positions as they were, as
        // well as the bands. Both entries are tried, from bytes in memory and from a file.
        std::array<int32_t, 4> fermi = {1, 2, 3, 4};
        EXPECT_FALSE(g.CaricaDaDati(c, fermi));
        EXPECT_EQ(fermi, (std::array<int32_t, 4>{1, 2, 3, 4}));
        EXPECT_EQ(g.DatiFile(letti), dati);
        ASSERT_TRUE(testsupport::ScriviFile(nome + "x", c));
        EXPECT_FALSE(g.Carica(nome + "x", fermi));
        EXPECT_EQ(g.DatiFile(letti), dati);
    }
}

TEST(TFasce, DiscoPienoSolaLetturaOCartellaAlPosto) {
    RICHIEDE_MONTAGGIO();
    TFasce f;
    f.DatiFasce[2].Numeri = Gruppo({1, 2, 3});
    const QString nome = testsupport::NuovaCartella() + "/Fasce/prova.Fsc";
    testsupport::VerificaSalvataggioImpossibile(nome, [&] { return f.Salva(nome, {1, 2, 3, 4}); });
}

TEST(TGestoreRighePosizione, RankingPlacesAndRuns) {
    TArchivio a;
    // 1..6 in every draw but the last, 7..12 in the last: 13..90 never.
    for (int i = 0; i < 5; ++i) a.Estrazioni.push_back(Riempitivo());
    a.Estrazioni.push_back(Estr({7, 8, 9, 10, 11, 12}));
    TGestoreRighePosizione g;
    g.Elabora(a);
    ASSERT_EQ(g.Righe.size(), 90u);
    // Place 0: the numbers never drawn, delay 6, there from the first position.
    EXPECT_EQ(g.Righe[0].Codice, 0);
    // Uscite holds the number here, and MassimaAssenza its delay. Number 13 stood behind 7..12
    // until the last draw, so its run of 6 follows the delay group in Codice and not the row
    // index.
    EXPECT_EQ(g.Righe[0].Evento.Uscite, 13);
    EXPECT_EQ(g.Righe[0].Evento.SettimaneDiAssenza, 6);
    EXPECT_EQ(g.Righe[0].Evento.MassimaAssenza, 6);
    EXPECT_EQ(g.Righe[1].Evento.Uscite, 14);  // equal delays follow in number order
    // 1..6: delay 1; 7..12 came out last: the last place.
    const TRiga& ultimo = g.Righe.back();
    EXPECT_EQ(ultimo.Evento.Uscite, 12);
    EXPECT_EQ(ultimo.Evento.MassimaAssenza, 0);
    EXPECT_EQ(ultimo.Codice, 2);
    EXPECT_EQ(ultimo.Evento.SettimaneDiAssenza, 0);  // it has just moved there
    // The 78 numbers from 13 to 90 fill rows 0 to 77, so row 78 is the first of the next delay
    // group. The groups with delays 6, 1 and 0 have Codice 0, 1 and 2.
    const TRiga& uno = g.Righe[78];
    EXPECT_EQ(uno.Evento.Uscite, 1);
    EXPECT_EQ(uno.Codice, 1);
    EXPECT_EQ(uno.Evento.MassimaAssenza, 1);
    // More than 201 positions: the scan starts at L - 200.
    TArchivio lungo;
    for (int i = 0; i < 500; ++i) lungo.Estrazioni.push_back(Riempitivo());
    // L is 499, so the scan covers positions 299 to 499, which are 201. A number never drawn
    // therefore stops at a delay of 201 instead of 500.
    g.Elabora(lungo);
    EXPECT_EQ(g.Righe[0].Evento.SettimaneDiAssenza, 201);
    EXPECT_EQ(g.Righe[0].Evento.MassimaAssenza, 201);
}

TEST(RitardoPrimoLivello, CompanionsComeOutAgain) {
    TArchivio a;
    a.Estrazioni = {Estr({10, 11, 12, 13, 14, 15}), Estr({11, 12, 1, 2, 3, 4}), Estr({13, 14, 5, 6, 7, 8}),
                    Estr({20, 21, 22, 23, 24, 25}), Estr({15, 30, 31, 32, 33, 34})};
    TRPrimolivello r;
    ElaboraPrimoLivello(a, r);
    // 10: companions 11..15 all back by position 4, the last one.
    EXPECT_EQ(r[10].EstrazioneIniziale, 0);
    EXPECT_EQ(r[10].RitardoAttuale, 4);
    // The delay counts from the draw that brought back the last companion. Here 15 returns at
    // position 4, which is also the end, so it is 0. Number 1 below has 0 as well, with companions
    // still missing: Sfaldati is what tells the two cases apart.
    EXPECT_EQ(r[10].RitardoPL, 0);
    EXPECT_EQ(r[10].Sfaldati, (T_Colonna{11, 12, 13, 14, 15, 0, 0, 0}));
    // 1: companions 11, 12, 2, 3, 4; 2..4 never again.
    EXPECT_EQ(r[1].RitardoPL, 0);
    EXPECT_EQ(r[1].Sfaldati[0], 0);
    // 5 at position 2 with 13, 14, 6, 7, 8: none again.
    EXPECT_EQ(r[5].RitardoAttuale, 2);
    // A number whose companions all came back before L.
    a.Estrazioni.push_back(Estr({30, 31, 32, 33, 34, 40}));
    a.Estrazioni.push_back(Estr({41, 42, 43, 44, 45, 46}));
    ElaboraPrimoLivello(a, r);
    // The companions 30..34 all return at position 5 and the archive now ends at 6, which gives 6
    // - 5 = 1.
    EXPECT_EQ(r[15].RitardoPL, 1);
    EXPECT_EQ(r[15].Sestina, (T_Colonna{15, 30, 31, 32, 33, 34, 0, 0}));
    EXPECT_EQ(r[90].EstrazioneIniziale, -1);
    // For a number never drawn the delay is the last index, 6, and not the count of draws, 7. The
    // -1 in EstrazioneIniziale marks the case.
    EXPECT_EQ(r[90].RitardoAttuale, 6);
}

namespace {
// Reports cancellation from the first question on, so a scan given this object must stop early.
class ProgressoAnnullato : public TProgresso {
public:
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return true; }
};
}  // namespace

TEST(AnalisiCombinazione, LevelsAndTheColumnLengthComesBack) {
    TArchivio a;
    a.Estrazioni = {Estr({1, 2, 3, 4, 5, 6}, 9), Estr({1, 2, 3, 4, 5, 60}, 7), Estr({1, 2, 3, 4, 5, 61}, 62),
                    Estr({70, 71, 72, 73, 74, 75}, 1)};
    const TCombinazione sette = Gruppo({1, 2, 3, 4, 5, 6, 7});
    // Sets the global column length to 8, so that the checks after both scans can see it put back,
    // the cancelled one included.
    testsupport::StatoGlobale stato(8);
    auto l = AnalizzaCombinazione(a, sette, nullptr);
    EXPECT_EQ(NumeriPerColonna, 8);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Evento(6).Uscite, 1);  // six plus more numbers
    EXPECT_EQ(l->Evento(7).Uscite, 1);  // five and the Jolly 7
    EXPECT_EQ(l->Evento(5).Uscite, 1);  // five, Jolly 62 outside
    EXPECT_EQ(l->Evento(0).Uscite, 1);
    EXPECT_EQ(l->Evento(0).SettimaneDiAssenza, 0);
    // The single six is at index 0 and the last of the four draws at index 3, hence 3 draws of
    // absence.
    EXPECT_EQ(l->Evento(6).SettimaneDiAssenza, 3);
    ProgressoAnnullato annulla;
    // A cancelled scan returns a null pointer, not partial levels.
    EXPECT_FALSE(AnalizzaCombinazione(a, sette, &annulla));
    EXPECT_EQ(NumeriPerColonna, 8);
    stato.Ripristina();
    EXPECT_EQ(LivelloCombinazione(sette, std::array<uint8_t, 6>{1, 2, 3, 4, 5, 50}.data(), 7), 7);
}

TEST(AnalisiCombinazione, GroupsInOrderFrequenciesAndTopTen) {
    TArchivio a;
    TAnalisiCombinazioniMultiple m(&a);
    for (auto c : {Gruppo({1, 2, 3, 4, 5, 6, 7}), Gruppo({3, 4, 5, 6, 7, 8}), Gruppo({1, 2, 3, 4, 5, 6}),
                   Gruppo({1, 2, 3, 4, 5, 6})})
        InserisciCombinazioneOrdinata(m, c);
    // Shorter groups come first and groups of equal length follow in number order. A group entered
    // twice is kept twice, so the 7-number group inserted first ends up last.
    ASSERT_EQ(m.Combinazioni.size(), 4u);
    EXPECT_EQ(m.Combinazioni[0].Combinazione.ToString(), "1 2 3 4 5 6");
    EXPECT_EQ(m.Combinazioni[2].Combinazione.ToString(), "3 4 5 6 7 8");
    EXPECT_EQ(m.Combinazioni[3].Combinazione.NumElementi, 7);

    T_GestoreListaColonne colonne;
    // An empty list gives zeros, so callers need no check of their own before asking.
    EXPECT_EQ(FrequenzeNelleColonne(colonne, 7)[1], 0);
    colonne.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 7, 0});
    colonne.AggiungiColonna(T_Colonna{1, 8, 9, 10, 11, 12, 13, 0});
    const auto f = FrequenzeNelleColonne(colonne, 7);
    EXPECT_EQ(f[1], 2);
    EXPECT_EQ(f[13], 1);
    int somma = 0;
    for (int n = 1; n <= 90; ++n) somma += f[size_t(n)];
    EXPECT_EQ(somma, 14);  // 700 % of two columns

    a.Estrazioni = {Estr({1, 2, 3, 4, 5, 6}), Estr({1, 2, 3, 4, 5, 7}), Estr({1, 8, 9, 10, 11, 12})};
    const auto rit = TopTen(a, true);
    // Ten entries come back although many numbers tie. The numbers never drawn lead the delay list
    // with all 3 draws of absence.
    ASSERT_EQ(rit.size(), 10u);
    EXPECT_EQ(rit[0].SettimaneDiAssenza, 3);
    const auto freq = TopTen(a, false);
    EXPECT_EQ(freq[0].Codice, 0);  // number 1, three times
    EXPECT_EQ(freq[0].Uscite, 3);
}

// ---------------------------------------------------------------------------
// The real draws against counts made here.

namespace {
struct Conteggio {
    int uscite = 0, attuale = 0, massimo = 0;
};
// Event-table counts: counted draws only; the run before the first outing counts.
template <typename Presente>
Conteggio ContaEventi(const std::vector<const TEstrazione*>& contate, Presente presente) {
    Conteggio c;
    int corsa = 0;
    for (const TEstrazione* e : contate) {
        if (presente(*e)) {
            ++c.uscite;
            c.massimo = std::max(c.massimo, corsa);
            corsa = 0;
        } else {
            ++corsa;
        }
    }
    // The run still open at the end is returned as attuale and does not raise massimo. With
    // outings at 3 and 5 in 8 draws the result is 2 outings, current 2, longest 3; with none in 8
    // draws it is 0, 8 and 0.
    c.attuale = corsa;
    return c;
}

bool Tiene(const TEstrazione& e, int n) { return std::count(e.Comb.begin(), e.Comb.begin() + 6, n) > 0; }

// Recomputes by plain counting what the analysis classes produce, under whatever filter the
// archive has at the time. contate points into a.Estrazioni, so the archive must not gain or lose
// draws until the end.
void ConfrontaArchivio(TArchivio& a) {
    std::vector<const TEstrazione*> contate;
    for (int i = 0; i < a.Count(); ++i) {
        const TEstrazione& e = a.Estrazioni[size_t(i)];
        if (a.ClasseDiEstrazioni.EstrazioneAccettata(e, i) && std::count(e.Comb.begin(), e.Comb.begin() + 6, 0) == 0)
            contate.push_back(&e);
    }
    TGestore90Numeri g(&a);
    g.AnalizzaArchivio(true);
    const auto numeri = RigheNumeri(g.GestoreEventi);
    ASSERT_EQ(numeri.size(), 90u);
    for (int n = 1; n <= 90; ++n) {
        SCOPED_TRACE(n);
        const Conteggio c = ContaEventi(contate, [n](const TEstrazione& e) { return Tiene(e, n); });
        const TRigaStatistica& r = numeri[size_t(n - 1)];
        EXPECT_EQ(r.Uscite, c.uscite);
        EXPECT_EQ(r.RitardoAttuale, c.attuale);
        EXPECT_EQ(r.RitardoMassimo, c.massimo);
        EXPECT_EQ(r.NA, QString("%1").arg(n, 2));
    }
    TGestoreAmbi ambi(&a);
    ASSERT_TRUE(ambi.AnalizzaArchivio(static_cast<TProgresso*>(nullptr)));
    const auto righe = RigheAmbi(ambi.GestoreEventi);
    ASSERT_EQ(righe.size(), 4005u);
    // All pairs at once: the last index of each pair's outing and its runs.
    std::vector<int> ultima(91 * 91, -1), uscite(91 * 91, 0), massimo(91 * 91, 0);
    // One pass over the draws updates the 15 pairs of each, instead of rescanning the archive for
    // all 4005 pairs. The numbers are sorted in a copy, so a pair has one key with the smaller
    // first: 7 and 63 give 7 * 91 + 63 = 700.
    for (int i = 0; i < int(contate.size()); ++i) {
        uint8_t s[6];
        std::copy(contate[size_t(i)]->Comb.begin(), contate[size_t(i)]->Comb.begin() + 6, s);
        std::sort(s, s + 6);
        for (int x = 0; x < 6; ++x)
            for (int y = x + 1; y < 6; ++y) {
                const int k = s[x] * 91 + s[y];
                // Starting ultima at -1 makes the first run right without a special case: an
                // outing at index i gives i - (-1) - 1 = i draws before it. In the same way a pair
                // never drawn gets the full count of draws as its current delay.
                massimo[size_t(k)] = std::max(massimo[size_t(k)], i - ultima[size_t(k)] - 1);
                ultima[size_t(k)] = i;
                ++uscite[size_t(k)];
            }
    }
    int riga = 0;
    // Walks the pairs in the order of the rows: 1 with 2..90 takes rows 0 to 88, and 2-3 is row
    // 89. The name is asserted first, since one row out of step would make the later comparisons
    // meaningless.
    for (int x = 1; x < 90; ++x)
        for (int y = x + 1; y <= 90; ++y, ++riga) {
            const int k = x * 91 + y;
            const TRigaStatistica& r = righe[size_t(riga)];
            ASSERT_EQ(r.NA, TestoAmbo(x, y));
            EXPECT_EQ(r.Uscite, uscite[size_t(k)]) << r.NA.toStdString();
            EXPECT_EQ(r.RitardoAttuale, int(contate.size()) - 1 - ultima[size_t(k)]) << r.NA.toStdString();
            EXPECT_EQ(r.RitardoMassimo, massimo[size_t(k)]) << r.NA.toStdString();
        }
    EXPECT_EQ(RigheAmbi(ambi.GestoreEventi, 90).size(), 89u);
    EXPECT_EQ(RigheAmbi(ambi.GestoreEventi, 90).front().NA, "01-90");

    // SuperStar: counted draws are those with one.
    std::vector<const TEstrazione*> conSs;
    // A draw without a SuperStar is no event for this table, so it does not lengthen the delays.
    for (int i = 0; i < a.Count(); ++i)
        if (a.ClasseDiEstrazioni.EstrazioneAccettata(a.Estrazioni[size_t(i)], i) && a.Estrazioni[size_t(i)].SuperStar)
            conSs.push_back(&a.Estrazioni[size_t(i)]);
    TGestore90NumeriSuperStar ss(&a);
    ss.AnalizzaArchivio();
    const auto righeSs = RigheNumeri(ss.GestoreEventi);
    for (int n : {1, 17, 45, 90}) {
        SCOPED_TRACE(n);
        const Conteggio c = ContaEventi(conSs, [n](const TEstrazione& e) { return e.SuperStar == n; });
        EXPECT_EQ(righeSs[size_t(n - 1)].Uscite, c.uscite);
        EXPECT_EQ(righeSs[size_t(n - 1)].RitardoAttuale, c.attuale);
        EXPECT_EQ(righeSs[size_t(n - 1)].RitardoMassimo, c.massimo);
    }

    // The detail of one number counts positions, rejected draws included.
    std::vector<int> posizioni;  // indexes of the draws with six numbers
    for (int i = 0; i < a.Count(); ++i)
        if (std::count(a.Estrazioni[size_t(i)].Comb.begin(), a.Estrazioni[size_t(i)].Comb.begin() + 6, 0) == 0)
            posizioni.push_back(i);
    // F and L are the first and last accepted draws, given as indexes into posizioni and not into
    // the archive, so that empty records leave no gap in the distances.
    int F = -1, L = -1;
    for (int k = 0; k < int(posizioni.size()); ++k)
        if (a.ClasseDiEstrazioni.EstrazioneAccettata(a.Estrazioni[size_t(posizioni[size_t(k)])], posizioni[size_t(k)])) {
            if (F < 0) F = k;
            L = k;
        }
    for (int n : {7, 63}) {
        SCOPED_TRACE(n);
        std::vector<int> ritardi;
        int prec = -1;
        for (int k = F; k <= L; ++k) {
            const int i = posizioni[size_t(k)];
            if (!a.ClasseDiEstrazioni.EstrazioneAccettata(a.Estrazioni[size_t(i)], i) || !Tiene(a.Estrazioni[size_t(i)], n))
                continue;
            // The first delay is the distance from F; later ones count the positions strictly
            // between two outings, rejected draws included. Outings at k = 16 and 26 with F = 0
            // give 16 and 9.
            ritardi.push_back(prec < 0 ? k - F : k - prec - 1);
            prec = k;
        }
        TAnalisiNumeri an(Gruppo({uint8_t(n)}), &a);
        ASSERT_EQ(an.ListaUscite.size(), ritardi.size());
        for (size_t i = 0; i < ritardi.size(); ++i) EXPECT_EQ(an.ListaUscite[i].Ritardo, ritardi[i]);
        // Needs at least one outing of the number under the filter, as an empty list has no
        // largest element.
        EXPECT_EQ(an.MassimaAssenza, *std::max_element(ritardi.begin(), ritardi.end()));
        EXPECT_EQ(an.SettimaneDiAssenza, L - (prec < 0 ? F : prec));
        // Events count accepted draws alone, unlike the delays just checked, which run over
        // positions.
        EXPECT_EQ(an.EventiValidi, int(contate.size()));
    }
}
}  // namespace

TEST(StatisticheNumeri, EstrazioniReali) {
    RICHIEDE_DATI_CONDIVISI(csv, "draws-superenalotto.csv");
    TArchivio a;
    a.Estrazioni = archivio_prova::LeggiCsv(csv);
    // Stops here if the file loaded short, since the comparisons on a small archive would prove
    // little.
    ASSERT_GT(a.Count(), 3000);
    {
        SCOPED_TRACE("no filter");
        ConfrontaArchivio(a);
    }
    // Only Saturdays: rejected draws age the detail's delays, not the lists'.
    TClasseDiEstrazioni& f = a.ClasseDiEstrazioni;
    // f refers to the archive's own filter, so the second comparison runs on the same draws with
    // other acceptance rules.
    f.Tutte = false;
    f.SoloIntervallo = false;
    f.UsaGiorniDellaSettimana.fill(false);
    f.UsaGiorniDellaSettimana[7] = true;
    {
        SCOPED_TRACE("Saturdays");
        ConfrontaArchivio(a);
    }
}
