// The prints of the condition types: titles, the texts before the tables and
// the captions the prints leave behind.
#include "StampaDiProva.h"
#include "SupportoCondizioni.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_NumeroDiSequenze.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Ritardi_IC.h"
#include "conditions/T_SegniConsecutivi.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_Specchi.h"

namespace {
// Runs the steps a print needs, in order: the name gives the title, Prepara settles which tables
// are active, and Stampa draws and moves y down the page. Prepara's result is ignored, so a test
// must activate a table itself. The returned texts are those the print wrote.
QStringList Stampa(T_Cond_Common& c) {
    TStampaDiProva p;
    c.ImpostaNomeEsteso(QString());
    c.Prepara();
    double y = 10;
    c.Stampa(y, p.st);
    EXPECT_GT(y, 10);
    return p.Testi();
}
}  // namespace

TEST(StampaTipi, ConcorsiPrecedenti) {
    TAmbienteCondizioni amb;
    T_Ripetizioni r(&amb.gestore);
    r.TabRipetizioni->Presenza.Valori[2] = {1, 0};
    struct Caso { std::vector<int32_t> concorsi; const char* testo; };
    // An unbroken series is shortened to its first and last number; numbers with a gap between
    // them are listed with commas.
    const Caso casi[] = {{{1, 2, 3}, "1-3"}, {{1, 3}, "1, 3"}, {{4}, "4"}, {{2, 3, 4, 5}, "2-5"}};
    for (const Caso& c : casi) {
        r.Concorsi = c.concorsi;
        EXPECT_EQ(r.TestoConcorsi(), c.testo);
    }
    r.Concorsi = {1, 2, 3};
    const QStringList t = Stampa(r);
    EXPECT_TRUE(t.contains("Ripetizioni"));
    EXPECT_TRUE(t.contains("Concorsi precedenti : 1-3"));
    EXPECT_TRUE(t.contains("Pt "));
}

TEST(StampaTipi, SegniConVortice) {
    TAmbienteCondizioni amb;
    T_SegniConsecutivi s(&amb.gestore);
    s.TabSegni->Presenza.Valori[3] = {1, 0};
    // A value in recovery is listed in the text along with the accepted ones, so both 3 and 4
    // appear.
    s.TabSegni->Presenza.Valori[4] = {2, 1};
    s.TabConsecutivita->Presenza.Valori[1] = {1, 0};
    EXPECT_EQ(s.TestoStampa(), "Con 3,4 Segni P");
    EXPECT_TRUE(Stampa(s).contains("Con 3,4 Segni P"));

    // Only the inverse reading active: only its block is printed.
    T_BlackHall v(&amb.gestore);
    v.TabBracciInverso->Presenza.Valori[3] = {1, 0};
    const QStringList t = Stampa(v);
    EXPECT_TRUE(t.contains("Vortice Inverso"));
    EXPECT_FALSE(t.contains("Vortice Diretto"));
    // The inverse table stays active, so both readings now take part and the direct block is
    // printed too.
    v.TabPosizioneDiretto->Presenza.Valori[4] = {1, 0};
    EXPECT_TRUE(Stampa(v).contains("Vortice Diretto"));
}

TEST(StampaTipi, TabelleDelleCondizioni) {
    TAmbienteCondizioni amb;
    T_NumeroDiSequenze q(&amb.gestore);
    // Activates one table in each condition, the one whose caption is looked for below.
    q.Tabella(3).Presenza.Valori[1] = {1, 0};
    T_Simmetrie m(&amb.gestore);
    m.TabTotali->Presenza.Valori[2] = {1, 0};
    T_Interruzioni i(&amb.gestore);
    i.TabPari->Presenza.Valori[2] = {1, 0};
    T_Specchi s(&amb.gestore);
    s.TabSpecchi->Presenza.Valori[2] = {1, 0};
    T_Ritardi_IC r(&amb.gestore);
    r.TabSommaIC->Intervalli[0] = {1, 5, 1, 1};
    // An interval table keeps its length apart from the entries, so filling an entry is not
    // enough.
    r.TabSommaIC->NumeroIntervalli = 1;
    struct Caso { T_Cond_Common* c; const char* titolo; const char* tabella; };
    // Base pointers let one loop print conditions of different classes through the shared helper.
    const Caso casi[] = {{&q, "Numero di Sequenze", "Lunghezza 3"}, {&m, "Simmetrie", "Totali"},
                         {&i, "Interruzioni", "Pari"}, {&s, "Specchi", "Specchi"},
                         {&r, "Somme Ritardi e IC", "Somma IC"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.titolo);
        const QStringList t = Stampa(*c.c);
        EXPECT_TRUE(t.contains(c.titolo));
        EXPECT_TRUE(t.contains(c.tabella));
    }
}
