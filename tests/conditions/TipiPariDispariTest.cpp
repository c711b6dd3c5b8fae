// The condition types read from the even/odd pattern: vortex (5), symmetries
// (7), interruptions (8) and sign runs (34).
#include <functional>

#include "ArchivioDiProva.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_SegniConsecutivi.h"
#include "conditions/T_Simmetrie.h"
#include "support/StatoGlobale.h"

namespace {
// An ascending column with the given pattern (P even, D odd).
T_Colonna DaSchema(const char* schema) {
    // Places past the end of the pattern stay 0. The pattern must not be longer than the column,
    // since the loop has no check for it.
    T_Colonna c{};
    int x = 0;
    for (size_t k = 0; schema[k]; ++k) {
        ++x;
        // Takes the next number, or the one after it when the parity is wrong, so values rise by 1
        // or 2. "DPPDPD" gives 1 2 4 5 6 7 and "PPPPPP" gives 2 4 6 8 10 12.
        if ((schema[k] == 'D') != (x % 2 == 1)) ++x;
        c[k] = uint8_t(x);
    }
    return c;
}

void Accetta(T_Punteggio& t, std::initializer_list<int> valori, bool consecutivi = false) {
    for (int v : valori) (consecutivi ? t.Consecutivi : t.Presenza).Valori[size_t(v)] = {1, 0};
}

// A score-table record as an older program wrote it: Max values, value v accepted.
QByteArray TabellaVecchia(int16_t min, int16_t max, int v) {
    // The record size depends on Max, so building the table with the old limits gives the old
    // size: Max 6 gives 52 bytes, where Max 8 gives 60.
    T_Punteggio t(min, max, 6, QStringLiteral("x"), true, nullptr, nullptr);
    t.Presenza.Valori[size_t(v)] = {1, 0};
    return ScriviInMemoria([&](TFileBinario& f) { return t.SalvaPunteggio(f); });
}

bool Verifica(T_Cond_Common& c, const T_Colonna& col) {
    ColonnaCorrente = col;
    return c.VerificaColonna();
}
}  // namespace

TEST(Vortice, ValoriEVerifica) {
    TAmbienteCondizioni amb;
    T_BlackHall v(&amb.gestore);
    EXPECT_EQ(v.Tipo, 5);
    EXPECT_EQ(v.Nome, "Vortice");
    struct Caso { const char* schema; int pd, bd, pi, bi; };
    // Expected values are position and arms of the direct reading, then position and arms of the
    // inverse one. The flag passed to CalcolaValori chooses the reading.
    const Caso casi[] = {{"DPPDPD", 5, 3, 2, 4}, {"PPPPPP", 4, 5, 3, 5}, {"PDPDPD", 4, 3, 3, 3}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.schema);
        int32_t p = 0, b = 0;
        v.CalcolaValori(DaSchema(c.schema), true, p, b);
        EXPECT_EQ(p, c.pd);
        EXPECT_EQ(b, c.bd);
        v.CalcolaValori(DaSchema(c.schema), false, p, b);
        EXPECT_EQ(p, c.pi);
        EXPECT_EQ(b, c.bi);
    }
    // Only the inverse tables active: the report names only the inverse reading.
    Accetta(*v.TabPosizioneInverso, {3});
    Accetta(*v.TabBracciInverso, {4, 5});
    Accetta(*v.TabPosizioneDiretto, {1});  // never a position: refuses all
    // Clears the value just accepted, so the direct position table is empty again and takes no
    // part in the check.
    v.TabPosizioneDiretto->Presenza.Valori[1] = {};
    ASSERT_TRUE(v.Prepara());
    // The inverse reading of PPPPPP is position 3 with 5 arms, which both tables accept. DPPDPD
    // gives position 2 with 4 arms, so just the position table refuses it and the report has one
    // line.
    EXPECT_TRUE(Verifica(v, DaSchema("PPPPPP")));
    EXPECT_FALSE(Verifica(v, DaSchema("DPPDPD")));
    v.ImpostaNomeEsteso(QString());
    // Emptied first so that the size below counts the lines of this one call.
    amb.gestore.ListaErrori.clear();
    ColonnaCorrente = DaSchema("DPPDPD");
    v.ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Vortice Inverso");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Posizione Inverso");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Punteggio, "2");
    // A table that accepts only positions 1 and 6 refuses every column.
    Accetta(*v.TabPosizioneDiretto, {1, 6});
    // Prepara must run again, because it decides which tables take part and the direct position
    // table has just become active.
    v.Prepara();
    for (const char* s : {"PPPPPP", "DDDDDD", "PDPDPD", "DPPDPD"}) EXPECT_FALSE(Verifica(v, DaSchema(s))) << s;
}

TEST(Vortice, RecordNelleDueForme) {
    TAmbienteCondizioni amb;
    T_BlackHall v(&amb.gestore);
    v.Abilitata = false;
    Accetta(*v.TabBracciInverso, {8});
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return v.Salva(f); });
    ASSERT_EQ(d.size(), 1 + 1 + 4 * 60);
    EXPECT_EQ(uint8_t(d[0]), 5);
    T_BlackHall l(&amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }));
    EXPECT_FALSE(l.Abilitata);
    EXPECT_EQ(l.TabBracciInverso->Presenza.Valori[8].Stato, 1);
    // The full record is 241 bytes without the type, so 200 bytes end inside the last table and
    // the load must fail.
    EXPECT_FALSE(LeggiDaMemoria(d.mid(1, 200), [&](TFileBinario& f) { return T_BlackHall(&amb.gestore).Carica(f); }));

    // Version 406: four tables of values 1..6 (52 bytes each), loaded into Max 8.
    const testsupport::StatoGlobale versione(testsupport::VersioneLetta{406});
    QByteArray vecchio("\x01", 1);
    // A different accepted value in each table (2, 3, 4, 5) lets the checks below notice tables
    // read in the wrong order.
    for (int i = 0; i < 4; ++i) vecchio += TabellaVecchia(1, 6, 2 + i);
    ASSERT_EQ(vecchio.size(), 1 + 4 * 52);
    T_BlackHall o(&amb.gestore);
    qint64 rimasti = -1;
    ASSERT_TRUE(LeggiDaMemoria(vecchio, [&](TFileBinario& f) { return o.Carica(f); }, &rimasti));
    // No bytes left over means the tables were read at their old size; the new size would have
    // asked for more than the record holds.
    EXPECT_EQ(rimasti, 0);
    EXPECT_EQ(o.TabPosizioneDiretto->Max, 8);
    EXPECT_EQ(o.TabBracciInverso->Max, 8);
    EXPECT_EQ(o.TabBracciDiretto->Presenza.Valori[3].Stato, 1);
    EXPECT_EQ(o.TabBracciInverso->Presenza.Valori[5].Stato, 1);
}

TEST(Simmetrie, ValoriEParteNonCalcolata) {
    TAmbienteCondizioni amb;
    T_Simmetrie s(&amb.gestore);
    struct Caso { const char* schema; int cd, sd, ci, si; };
    // Direct counts the equal pairs when the column is folded (1-6, 2-5, 3-4); inverse compares
    // the halves in step (1-4, 2-5, 3-6). The second value of each fits the longest run of equal
    // pairs: PDDPPD matches inversely at 1-4 and 3-6, so the count is 2 but the run is 1.
    const Caso casi[] = {{"PPDDPP", 3, 3, 1, 1}, {"PDDPPD", 0, 0, 2, 1}, {"PPPPPP", 3, 3, 3, 3}, {"PDPDPD", 0, 0, 0, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.schema);
        int32_t v[4];
        // True asks for all the values, whichever tables are active. No table is active yet at
        // this point.
        s.CalcolaValori(DaSchema(c.schema), true, v[0], v[1], v[2], v[3]);
        EXPECT_EQ((std::array<int, 4>{v[0], v[1], v[2], v[3]}), (std::array<int, 4>{c.cd, c.sd, c.ci, c.si}));
    }
    // Only "Inverse" active: the direct values are not computed.
    Accetta(*s.TabInverse, {1});
    ASSERT_TRUE(s.Prepara());
    int32_t v[4];
    s.CalcolaValori(DaSchema("PPPPPP"), false, v[0], v[1], v[2], v[3]);
    // With false, the values of an inactive table come back as 0, not as their real count, which
    // here would be 3.
    EXPECT_EQ((std::array<int, 4>{v[0], v[1], v[2], v[3]}), (std::array<int, 4>{0, 0, 3, 3}));
    EXPECT_FALSE(Verifica(s, DaSchema("PPPPPP")));
    EXPECT_TRUE(Verifica(s, DaSchema("PPDDPP")));
    // "Totali" is the sum of the two counts.
    Accetta(*s.TabTotali, {4});
    // Accepts every inverse count so that "Totali" alone decides: PPDDPP gives 3 + 1 = 4 and
    // passes, PDDPPD gives 0 + 2 = 2 and is refused.
    Accetta(*s.TabInverse, {0, 1, 2, 3});
    s.Prepara();
    EXPECT_TRUE(Verifica(s, DaSchema("PPDDPP")));
    EXPECT_FALSE(Verifica(s, DaSchema("PDDPPD")));
}

TEST(Simmetrie, RecordNelleDueForme) {
    TAmbienteCondizioni amb;
    T_Simmetrie s(&amb.gestore);
    s.Variante = 3;
    Accetta(*s.TabTotali, {8});
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return s.Salva(f); });
    ASSERT_EQ(d.size(), 1 + 2 + 44 + 44 + 60);
    // Type 7, then Abilitata, then Variante.
    EXPECT_EQ(d.left(3), QByteArray("\x07\x01\x03", 3));
    T_Simmetrie l(&amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }));
    EXPECT_EQ(l.Variante, 3);
    EXPECT_EQ(l.TabTotali->Presenza.Valori[8].Stato, 1);

    const testsupport::StatoGlobale versione(testsupport::VersioneLetta{406});
    const QByteArray vecchio = QByteArray("\x00\x02", 2) + TabellaVecchia(0, 3, 3) + TabellaVecchia(0, 3, 2) +
                               TabellaVecchia(0, 6, 6);
    // The old limits give smaller tables: Max 3 takes 40 bytes and Max 6 takes 52.
    ASSERT_EQ(vecchio.size(), 2 + 40 + 40 + 52);
    T_Simmetrie o(&amb.gestore);
    qint64 rimasti = -1;
    ASSERT_TRUE(LeggiDaMemoria(vecchio, [&](TFileBinario& f) { return o.Carica(f); }, &rimasti));
    EXPECT_EQ(rimasti, 0);
    EXPECT_FALSE(o.Abilitata);
    EXPECT_EQ((std::array<int, 3>{o.TabDirette->Max, o.TabInverse->Max, o.TabTotali->Max}),
              (std::array<int, 3>{4, 4, 8}));
    EXPECT_EQ(o.TabDirette->Presenza.Valori[3].Stato, 1);
    EXPECT_EQ(o.TabTotali->Presenza.Valori[6].Stato, 1);
    // A cut record leaves the condition as it was.
    T_Simmetrie t(&amb.gestore);
    // The first two tables end at byte 82, so 100 bytes cut the third. The disabled flag and the
    // first table were readable by then, yet neither may reach the condition.
    EXPECT_FALSE(LeggiDaMemoria(vecchio.left(100), [&](TFileBinario& f) { return t.Carica(f); }));
    EXPECT_TRUE(t.Abilitata);
    EXPECT_EQ(t.TabDirette->Presenza.Valori[3].Stato, 0);
}

TEST(Interruzioni, ValoriERecord) {
    TAmbienteCondizioni amb;
    T_Interruzioni c(&amb.gestore);
    struct Caso { const char* schema; std::array<int, 4> valori; };
    // The values are the sign changes, the longest unbroken series of changes, the changes to even
    // and the changes to odd. PDPDPD changes 5 times in a row, 2 to even and 3 to odd; PPDDPP
    // changes twice, but never at neighbouring steps, so its series is 1.
    const Caso casi[] = {{"PDPDPD", {5, 5, 2, 3}}, {"PPDDPP", {2, 1, 1, 1}}, {"PPPPPP", {0, 0, 0, 0}},
                         {"DPPPPP", {1, 1, 1, 0}}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.schema);
        int32_t v[4];
        c.CalcolaValori(DaSchema(k.schema), true, v);
        EXPECT_EQ((std::array<int, 4>{v[0], v[1], v[2], v[3]}), k.valori);
    }
    Accetta(*c.TabDispari, {3});
    ASSERT_TRUE(c.Prepara());
    int32_t v[4];
    c.CalcolaValori(DaSchema("PDPDPD"), false, v);
    // Just "Dispari" is active, so the other values stay 0.
    EXPECT_EQ((std::array<int, 4>{v[0], v[1], v[2], v[3]}), (std::array<int, 4>{0, 0, 0, 3}));
    EXPECT_TRUE(Verifica(c, DaSchema("PDPDPD")));
    EXPECT_FALSE(Verifica(c, DaSchema("PPDDPP")));

    c.Variante = 9;
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return c.Salva(f); });
    ASSERT_EQ(d.size(), 1 + 2 + 56 + 44 + 44);
    EXPECT_EQ(d.left(3), QByteArray("\x08\x09\x01", 3));  // Variante before Abilitata
    T_Interruzioni l(&amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }));
    EXPECT_EQ(l.Variante, 9);
    EXPECT_EQ(l.TabDispari->Presenza.Valori[3].Stato, 1);

    const testsupport::StatoGlobale versione(testsupport::VersioneLetta{406});
    // The same order as the new record, with smaller tables: Max 5 takes 48 bytes and Max 3 takes
    // 40.
    const QByteArray vecchio = QByteArray("\x01\x01", 2) + TabellaVecchia(0, 5, 5) + TabellaVecchia(0, 3, 1) +
                               TabellaVecchia(0, 3, 2);
    ASSERT_EQ(vecchio.size(), 2 + 48 + 40 + 40);
    T_Interruzioni o(&amb.gestore);
    qint64 rimasti = -1;
    ASSERT_TRUE(LeggiDaMemoria(vecchio, [&](TFileBinario& f) { return o.Carica(f); }, &rimasti));
    EXPECT_EQ(rimasti, 0);
    EXPECT_EQ((std::array<int, 3>{o.TabGlobali->Max, o.TabPari->Max, o.TabDispari->Max}),
              (std::array<int, 3>{7, 4, 4}));
    EXPECT_EQ(o.TabGlobali->Presenza.Valori[5].Stato, 1);
    EXPECT_EQ(o.TabDispari->Presenza.Valori[2].Stato, 1);
}

TEST(SegniConsecutivi, ColonneMarcateERecord) {
    TAmbienteCondizioni amb;
    T_SegniConsecutivi s(&amb.gestore);
    EXPECT_EQ(s.Tipo, 34);
    Accetta(*s.TabSegni, {3, 4});
    Accetta(*s.TabConsecutivita, {1, 2});
    ASSERT_TRUE(s.Prepara());
    struct Caso { T_Colonna colonna; bool accettata; };
    // "Segni" marks columns by how many even numbers they have, and "Consecutività" then checks
    // the run of evens in the marked ones. 2 4 6 7 9 11 has 3 evens in a run of 3 and is refused;
    // 2 3 4 7 8 9 also has 3, but in runs of 1, and passes; 1 3 5 7 8 10 has 2 evens, is not
    // marked and passes.
    const Caso casi[] = {{Colonna({2, 4, 6, 7, 9, 11}), false},
                         {Colonna({2, 3, 4, 7, 8, 9}), true},
                         {Colonna({2, 4, 6, 8, 9, 11}), false},
                         {Colonna({1, 3, 5, 7, 8, 10}), true}};
    for (const Caso& c : casi) EXPECT_EQ(Verifica(s, c.colonna), c.accettata) << int(c.colonna[0]);
    // Recovery in "Segni" marks nothing; one table alone leaves the condition inactive.
    s.TabSegni->Presenza.Valori[4] = {2, 1};
    // This column was refused above for its run of 4. With 4 no longer marking, its run is not
    // checked.
    EXPECT_TRUE(Verifica(s, Colonna({2, 4, 6, 8, 9, 11})));
    T_SegniConsecutivi solo(&amb.gestore);
    Accetta(*solo.TabConsecutivita, {1});
    EXPECT_FALSE(solo.Prepara());

    // Odd sign: the name and the report line.
    s.Segno = 0;
    // Puts value 4 back from recovery to accepted. Value 3 is still accepted from the start of the
    // test, which the loaded record confirms below.
    Accetta(*s.TabSegni, {4});
    s.Prepara();
    s.ImpostaNomeEsteso(QStringLiteral("\\Gruppo Consecutività"));
    // The leading separator of the group path is dropped, and the sign is added to the condition's
    // own name.
    EXPECT_EQ(s.NomeEsteso, "Gruppo Consecutività\\Consecutività Segno Dispari");
    s.NomeEsteso += " [001]";
    amb.gestore.ListaErrori.clear();
    ColonnaCorrente = Colonna({1, 3, 5, 7, 8, 10});
    s.ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    // The report moves the sign out of the name into Tipo and keeps the suffix that follows it.
    EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Gruppo Consecutività\\Consecutività [001]");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Segno Dispari");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Punteggio, "4");

    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return s.Salva(f); });
    ASSERT_EQ(d.size(), 1 + 2 + 60 + 60);
    // Type 34, then Abilitata, then Segno, 0 for odd.
    EXPECT_EQ(d.left(3), QByteArray("\x22\x01\x00", 3));
    T_SegniConsecutivi l(&amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }));
    EXPECT_EQ(l.Segno, 0);
    EXPECT_EQ(l.TabSegni->Presenza.Valori[4].Stato, 1);
    EXPECT_EQ(l.TabSegni->Presenza.Valori[3].Stato, 1);

    const testsupport::StatoGlobale versione(testsupport::VersioneLetta{406});
    const QByteArray vecchio = QByteArray("\x01\x01", 2) + TabellaVecchia(1, 6, 6) + TabellaVecchia(1, 6, 2);
    ASSERT_EQ(vecchio.size(), 2 + 52 + 52);
    T_SegniConsecutivi o(&amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(vecchio, [&](TFileBinario& f) { return o.Carica(f); }));
    EXPECT_EQ(o.TabSegni->Max, 8);
    EXPECT_EQ(o.TabSegni->Presenza.Valori[6].Stato, 1);
    EXPECT_EQ(o.TabConsecutivita->Presenza.Valori[2].Stato, 1);
}

TEST(TipiPariDispari, StatisticheSuArchivioEColonne) {
    TAmbienteConColonne amb({DaSchema("PPPPPP"), DaSchema("PDPDPD")});
    // Patterns: PDPDPD, PPPPPP, PPDDPP, PDPDPD.
    TArchivioDiProva arc({{2, 3, 4, 5, 6, 7}, {2, 4, 6, 8, 10, 12}, {2, 4, 5, 7, 8, 10}, {10, 21, 30, 41, 50, 61}});
    amb.stato.Lunghezza(7);  // the archive scan works on the six numbers and puts the length back

    T_Interruzioni c(&amb.gestore);
    c.AnalizzaArchivio();
    EXPECT_EQ(NumeriPerColonna, 7);
    // The draws change sign 5, 0, 2 and 5 times.
    EXPECT_EQ(Frequenze(*c.StatGlobali, 5), (std::vector<int>{1, 0, 1, 0, 0, 2}));
    EXPECT_EQ(Ritardi(*c.StatGlobali, 5), (std::vector<int>{2, 4, 1, 4, 4, 0}));
    EXPECT_EQ(Frequenze(*c.StatPari, 3), (std::vector<int>{1, 1, 2, 0}));
    // Switches the statistics to the second series, the longest unbroken changes: 5, 0, 1 and 5
    // for the four draws.
    c.StatGlobali->SelezionaSerie(false);
    EXPECT_EQ(Frequenze(*c.StatGlobali, 5), (std::vector<int>{1, 1, 0, 0, 0, 2}));

    T_SegniConsecutivi s(&amb.gestore);
    Accetta(*s.TabSegni, {6, 4});  // even counts 6 and 4 are marked
    s.AnalizzaArchivio();
    // The two PDPDPD draws have 3 evens, are not marked and add no event. PPPPPP adds a run of 6
    // and PPDDPP a run of 2.
    EXPECT_EQ(s.StatConsecutivita->TotaleEventi, 2);
    EXPECT_EQ(Frequenze(*s.StatConsecutivita, 6), (std::vector<int>{0, 0, 1, 0, 0, 0, 1}));

    // Only the draws from index 1 on.
    arc.Filtra(1);
    T_Simmetrie m(&amb.gestore);
    m.AnalizzaArchivio();
    EXPECT_EQ(m.StatTotali->TotaleEventi, 3);
    // The remaining patterns PPPPPP, PPDDPP and PDPDPD have totals 3 + 3, 3 + 1 and 0.
    EXPECT_EQ(Frequenze(*m.StatTotali, 6), (std::vector<int>{1, 0, 0, 0, 1, 0, 1}));

    // The accepted columns hold six numbers, so the length goes back to 6 before they are scanned.
    amb.stato.Lunghezza(6);
    T_BlackHall v(&amb.gestore);
    v.AnalizzaColonne();
    EXPECT_EQ(v.StatPosizioneDirettoAccettati->TotaleEventi, 2);
    // Both columns have direct position 4; their inverse arms are 5 and 3.
    EXPECT_EQ(Frequenze(*v.StatPosizioneDirettoAccettati, 6), (std::vector<int>{0, 0, 0, 0, 2, 0, 0}));
    EXPECT_EQ(Frequenze(*v.StatBracciInversoAccettati, 6), (std::vector<int>{0, 0, 0, 1, 0, 1, 0}));
}
