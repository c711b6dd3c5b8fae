#include <algorithm>

#include "SupportoCondizioni.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/T_PresenzaDistanza.h"
#include "core/TmmPrinter.h"
#include "support/PaginePdf.h"
#include "support/TestSupport.h"

namespace {
struct StampantePdf {
    TPaginePdf p{testsupport::NuovaCartella() + "/c.pdf"};
};

// A condition with n tables "T1".."Tn", each accepting values 0..7.
class TCondizioneTabelle : public T_Cond_Common {
public:
    TCondizioneTabelle(T_GestoreCondizionamenti_Common* g, int n) : T_Cond_Common(g) {
        Nome = NomeEsteso = "Molte tabelle";
        for (int i = 0; i < n; ++i) {
            auto t = std::make_unique<T_Punteggio_Common>(0, 7, 6, QString("T%1").arg(i + 1), false, g->Link, g);
            for (int v = 0; v <= 7; ++v) t->Presenza.Valori[size_t(v)] = {1, 0};
            t->AggiornaAttiva(true);
            tabelle.push_back(std::move(t));
        }
    }
    std::vector<std::unique_ptr<T_Punteggio_Common>> tabelle;
    void Stampa(double& y, TmmPrinter& st) override {
        std::vector<T_Punteggio_Common*> v;
        for (auto& t : tabelle) v.push_back(t.get());
        StampaPunteggi(v, y, false, st);
    }
};

int Conta(const TStampaRegistrata& r, int pagina, const QString& testo) {
    int n = 0;
    for (const TPrimitivaStampa& p : r.Pagina(pagina)) n += p.Tipo == TPrimitivaStampa::tpTesto && p.Testo == testo;
    return n;
}

// Index of the last white box (a blanking) on the page, -1 when none.
int UltimaCancellazione(const TStampaRegistrata& r, int pagina) {
    const auto& v = r.Pagina(pagina);
    for (int i = int(v.size()) - 1; i >= 0; --i)
        if (v[size_t(i)].Tipo == TPrimitivaStampa::tpRettangolo && v[size_t(i)].ColorePennello == Qt::white &&
            v[size_t(i)].ColorePenna == Qt::white)
            return i;
    return -1;
}
}  // namespace

TEST(StampaCondizioni, ValoriStampati) {
    TAmbienteCondizioni amb;
    struct Caso {
        const char* nome;
        int max;
        bool consecutivi;
        std::vector<int> presenze;
        int primo, ultimo;
    };
    const Caso casi[] = {
        {"Max 40, 12 e 30", 40, true, {12, 30}, 12, 30},
        {"Max 40, solo 3", 40, true, {3}, 0, 5},
        {"Max 10", 10, true, {7}, 0, 10},
        {"Max 20 senza consecutivi", 20, false, {15}, 0, 20},
        {"Max 99, 0 e 80", 99, true, {0, 80}, 0, 58},
        {"Max 40, nulla", 40, true, {}, 0, 5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        T_Punteggio_Common t(0, int16_t(c.max), 6, "t", c.consecutivi, &amb.link, &amb.gestore);
        for (int v : c.presenze) t.Presenza.Valori[size_t(v)] = {1, 0};
        int primo = -1, ultimo = -1;
        t.IntervalloStampato(primo, ultimo);
        EXPECT_EQ(primo, c.primo);
        EXPECT_EQ(ultimo, c.ultimo);
    }
}

TEST(StampaCondizioni, CondizioneSullaPagina) {
    TAmbienteCondizioni amb;
    StampantePdf s;
    TmmPrinter st(s.p);
    T_PresenzaDistanza c(&amb.gestore);
    c.ImpostaNomeEsteso(QString());
    c.TabDistanza->Presenza.Valori[0] = {1, 0};
    c.TabDistanza->Presenza.Valori[2] = {2, 3};
    c.TabDistanza->Presenza.Lettera = u'D';
    c.Prepara();
    double y = 20;
    c.Stampa(y, st);
    EXPECT_GT(y, 20);
    EXPECT_EQ(c.TabDistanza->Caption, "Distanza 2");
    const TStampaRegistrata& r = st.StampanteAnteprima();
    ASSERT_EQ(r.NumeroPagine(), 1);
    EXPECT_EQ(Conta(r, 0, "Distanza 2"), 2);  // the title and the table's caption
    EXPECT_EQ(Conta(r, 0, "Pt "), 1);
    EXPECT_EQ(Conta(r, 0, "Rec"), 1);
    EXPECT_EQ(Conta(r, 0, "Link D"), 1);
    EXPECT_EQ(Conta(r, 0, "3"), 1);  // the level of value 2
    EXPECT_EQ(UltimaCancellazione(r, 0), -1);
    // The title is bold.
    for (const TPrimitivaStampa& p : r.Pagina(0))
        if (p.Tipo == TPrimitivaStampa::tpTesto && p.Testo == "Distanza 2") {
            EXPECT_TRUE(p.Carattere.bold());
            break;
        }

    // An inactive table prints nothing but the title and the frame.
    T_PresenzaDistanza vuota(&amb.gestore);
    vuota.ImpostaNomeEsteso(QString());
    vuota.Prepara();
    y = 100;
    vuota.Stampa(y, st);
    EXPECT_EQ(Conta(r, 0, "Pt "), 1);
}

TEST(StampaCondizioni, SuUnaNuovaPaginaQuandoNonCiSta) {
    TAmbienteCondizioni amb;
    StampantePdf s;
    TmmPrinter st(s.p);
    T_PresenzaDistanza c(&amb.gestore);
    c.ImpostaNomeEsteso(QString());
    c.TabDistanza->Presenza.Valori[1] = {1, 0};
    c.Prepara();
    double y = st.AltezzaPagina() - 12;
    c.Stampa(y, st);
    const TStampaRegistrata& r = st.StampanteAnteprima();
    ASSERT_EQ(r.NumeroPagine(), 2);
    // Blanked on the first page, whole on the second from 4 mm.
    EXPECT_GE(UltimaCancellazione(r, 0), 0);
    EXPECT_EQ(Conta(r, 1, "Distanza 2"), 2);
    EXPECT_NEAR(r.Pagina(1).front().P1.y(), TmmPrinter::MmInUnitaAnteprima(4), 1);
    EXPECT_LT(y, 40);
}

TEST(StampaCondizioni, BloccoPiuAltoDiUnaPagina) {
    TAmbienteCondizioni amb;
    StampantePdf s;
    TmmPrinter st(s.p);
    const int n = 400;
    TCondizioneTabelle c(&amb.gestore, n);
    double y = 30;
    c.Stampa(y, st);
    const TStampaRegistrata& r = st.StampanteAnteprima();
    // Printed once across a few pages, not new pages forever.
    ASSERT_GE(r.NumeroPagine(), 3);
    EXPECT_LE(r.NumeroPagine(), 8);
    // Started where it was asked (no page left empty); after the blanking of
    // the first try every table appears exactly once.
    const int pagina = 0;
    EXPECT_EQ(UltimaCancellazione(r, 1), -1);
    const int dopo = UltimaCancellazione(r, pagina);
    ASSERT_GE(dopo, 0);
    for (int t : {1, n / 2, n}) {
        const QString caption = QString("T%1").arg(t);
        int volte = 0;
        for (size_t i = size_t(dopo) + 1; i < r.Pagina(pagina).size(); ++i)
            volte += r.Pagina(pagina)[i].Tipo == TPrimitivaStampa::tpTesto && r.Pagina(pagina)[i].Testo == caption;
        for (int p = pagina + 1; p < r.NumeroPagine(); ++p) volte += Conta(r, p, caption);
        EXPECT_EQ(volte, 1) << t;
    }
    // Nothing below the bottom margin on the pages after the first break.
    const double fondo = TmmPrinter::MmInUnitaAnteprima(st.AltezzaPagina() - 8);
    for (int p = pagina; p < r.NumeroPagine(); ++p) {
        const auto& v = r.Pagina(p);
        for (size_t i = p == pagina ? size_t(dopo) + 1 : 0; i < v.size(); ++i)
            if (v[i].Tipo == TPrimitivaStampa::tpTesto && v[i].Testo.startsWith('T')) {
                EXPECT_LT(v[i].P1.y(), fondo) << p;
            }
    }
}

// A block that does not fit starts again on the new page at the Y its
// condition asks for: 4 mm in general, 5 mm for the types that say so.
TEST(StampaCondizioni, RipresaSullaNuovaPagina) {
    for (const double inizio : {4.0, InizioPaginaTipi}) {
        SCOPED_TRACE(inizio);
        StampantePdf s;
        TmmPrinter st(s.p);
        double y = st.AltezzaPagina() - 12;
        StampaBloccoTabelle(st, "Blocco", y, 1, inizio, [](int, double& x, double& yt, double& ym, bool) {
            x += 20;
            ym = std::max(ym, yt + 30);
        });
        const TStampaRegistrata& r = st.StampanteAnteprima();
        ASSERT_EQ(r.NumeroPagine(), 2);
        EXPECT_NEAR(r.Pagina(1).front().P1.y(), TmmPrinter::MmInUnitaAnteprima(inizio), 1);
    }
}
