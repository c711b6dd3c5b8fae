// The prints of the sequela, the remainder, the filter-combination grid and
// the quadro's strips.

#include "SupportoCondizioni.h"
#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_GestoreListaCF.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Resti.h"
#include "conditions/T_Sequela.h"
#include "core/TmmPrinter.h"
#include "support/PaginePdf.h"
#include "support/TestSupport.h"

namespace {
// Declared before the TmmPrinter in the tests, so that the file outlives the printer built on it.
struct TStampantePdf {
    TPaginePdf p{testsupport::NuovaCartella() + "/t.pdf"};
};

// Counts the texts equal to the given one over the whole document. A text that merely contains it
// does not count.
int Testi(const TStampaRegistrata& r, const QString& testo) {
    int n = 0;
    for (int k = 0; k < r.NumeroPagine(); ++k)
        for (const TPrimitivaStampa& p : r.Pagina(k)) n += p.Tipo == TPrimitivaStampa::tpTesto && p.Testo == testo;
    return n;
}

void AccettaTutto(T_Punteggio_Common& t) {
    // Max is included, so a table with Max 5 gets six accepted values. The states are set first
    // because the active flag is refreshed after them.
    for (int v = 0; v <= t.Max; ++v) t.Presenza.Valori[size_t(v)].Stato = 1;
    t.AggiornaAttiva(true);
}
}  // namespace

TEST(StampaTipiCondizioni, SequelaERestoConIlLoroTesto) {
    TAmbienteCondizioni amb;
    TStampantePdf s;
    TmmPrinter st(s.p);
    T_Sequela q(&amb.gestore);
    q.TipoSequela = 2;
    q.Lunghezza = 3;
    q.PassoTrovata = 2;
    AccettaTutto(*q.TabPresenze);
    q.ImpostaNomeEsteso(QString());
    double y = 10;
    q.Stampa(y, st);
    T_Resti r(&amb.gestore);
    AccettaTutto(*r.TabResto);
    // Stampa moves y past what it printed, so the second condition starts 5 below the first.
    y += 5;
    r.Stampa(y, st);
    EXPECT_EQ(r.TabResto->Caption, "Resto 6");
    const TStampaRegistrata& reg = st.StampanteAnteprima();
    // The 3 and the 2 are the values set above; the 1 is the step that the test leaves as
    // T_Sequela built it.
    EXPECT_EQ(Testi(reg, "Sequela Monotermine   Lunghezza : 3   Passo Trovata : 2   Passo NonTrovata : 1"), 1);
    EXPECT_EQ(Testi(reg, "Resto 6"), 1);
}

TEST(StampaTipiCondizioni, GrigliaDelleCombinazioniFiltro) {
    TAmbienteCondizioni amb;
    TStampantePdf s;
    TmmPrinter st(s.p);
    T_GestoreListaCF g(&amb.gestore);
    for (int k = 0; k < 40; ++k) {
        auto f = std::make_unique<T_ColonnaFiltro>(&amb.gestore);
        // Neighbouring filters share a number: the first holds 1 and 2, the last 40 and 41.
        f->Combinazione.ImpostaDaByte({uint8_t(k + 1), uint8_t(k + 2)});
        AccettaTutto(*f->TabPresenze);
        if (k == 1) f->Etichetta = QStringLiteral("Un'etichetta lunga venti");
        f->Prepara();
        // The list takes ownership and f is null afterwards, so the filter is filled and prepared
        // before this call.
        g.Lista->Aggiungi(std::move(f));
    }
    g.ImpostaNomeEsteso(QString());
    double y = 10;
    g.Stampa(y, st);
    const TStampaRegistrata& reg = st.StampanteAnteprima();
    EXPECT_EQ(Testi(reg, "C.F.001"), 1);
    EXPECT_EQ(Testi(reg, "C.F.040"), 1);  // every cell once, across strips
    // The label has 24 characters, and the text looked for is its first 13, with the space at the
    // end. Since the comparison is exact, a label printed whole would give 0.
    EXPECT_EQ(Testi(reg, "Un'etichetta "), 1);
    EXPECT_EQ(Testi(reg, "Gruppo Comb. Filtro"), 1);
    EXPECT_GT(y, 10);
}

TEST(StampaTipiCondizioni, StrisceDelQuadro) {
    TAmbienteCondizioni amb;
    TStampantePdf s;
    TmmPrinter st(s.p);
    T_Quadro q(&amb.gestore);
    // Sixty conditions are enough to need more than one strip, which is what the single title
    // below depends on.
    for (int k = 0; k < 60; ++k) {
        auto r = std::make_unique<T_Resti>(&amb.gestore);
        AccettaTutto(*r->TabResto);
        r->Prepara();
        q.Lista->Aggiungi(std::move(r));
    }
    q.ImpostaNomeEsteso(QString());
    double y = 10;
    q.StampaQuadro(y, 0, st);
    const TStampaRegistrata& reg = st.StampanteAnteprima();
    EXPECT_EQ(Testi(reg, "Quadro"), 1);  // the title only on the first strip
    EXPECT_EQ(Testi(reg, "Relazione tra le Condizioni : AND"), 1);
    EXPECT_EQ(Testi(reg, "001"), 1);
    // A lower bound only: the last number may be printed more than once, unlike "001".
    EXPECT_GE(Testi(reg, "060"), 1);
    EXPECT_GT(y, 10);
}
