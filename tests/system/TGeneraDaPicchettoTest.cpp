#include "system/TGeneraDaPicchetto.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "conditions/SupportoCondizioni.h"
#include "core/Numerici.h"
#include "core/TGestorePicchetti.h"
#include "core/TProgresso.h"
#include "core/TRegistroMessaggi.h"
#include "system/GeneratoreCasuale.h"
#include "support/SistemaCondizionato.h"
#include "support/StatoGlobale.h"

namespace {

// Weights 1..90: 100 for 1..10, 50 for 11..40, 0 for the rest.
TGestorePicchetti PicchettoTipo() {
    TGestorePicchetti g;
    for (int n = 1; n <= 40; ++n) g.Picchetti[0].Valori[n] = n <= 10 ? 100 : 50;
    return g;
}

std::vector<T_Colonna> Colonne(const T_GestoreListaColonne& l) { return {l.begin(), l.end()}; }

void ControllaColonne(const TGeneraDaPicchetto& g, const TGestorePicchetti& gp, int lunghezza) {
    std::set<T_Colonna> viste;
    for (const T_Colonna& c : g.Cbuone) {
        EXPECT_TRUE(viste.insert(c).second) << "repeated column";
        for (int i = 0; i < lunghezza; ++i) {
            ASSERT_GE(c[size_t(i)], 1);
            EXPECT_GT(gp.Picchetti[0].Valori[c[size_t(i)]], 0);
            if (i > 0) {
                EXPECT_LT(c[size_t(i - 1)], c[size_t(i)]);
            }
        }
        for (int i = lunghezza; i < 8; ++i) EXPECT_EQ(c[size_t(i)], 0);
    }
}

double SommaConteggi(const TGeneraDaPicchetto& g) {
    double s = 0;
    for (int n = 1; n <= 90; ++n) s += g.Frequenze[size_t(n)][1];
    return s;
}

class Annullatore : public TProgresso {
public:
    int controlli = 0;
    int annullaDopo = 3;
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return ++const_cast<Annullatore*>(this)->controlli > annullaDopo; }
};

}  // namespace

TEST(GeneraDaPicchetto, DeterministicIsRepeatableAndFollowsTheTargets) {
    TRegistroMessaggi messaggi;
    const TGestorePicchetti gp = PicchettoTipo();
    for (int lunghezza : {6, 7, 8}) {
        const testsupport::StatoGlobale l(lunghezza);
        TGeneraDaPicchetto a, b;
        a.NumeroColonne = b.NumeroColonne = 200;
        ASSERT_EQ(a.Esegui(gp, 0), TGeneraDaPicchetto::TEsito::Completata);
        ASSERT_EQ(b.Esegui(gp, 0), TGeneraDaPicchetto::TEsito::Completata);
        EXPECT_EQ(Colonne(a.Cbuone), Colonne(b.Cbuone));
        ASSERT_EQ(a.Cbuone.NumeroDiColonne(), 200);
        ControllaColonne(a, gp, lunghezza);
        // The first column generated (the last in the list) holds the highest targets, lower numbers first.
        const T_Colonna primo = a.Cbuone[199];
        for (int i = 0; i < lunghezza; ++i) EXPECT_EQ(primo[size_t(i)], i + 1);
        EXPECT_DOUBLE_EQ(a.Frequenze[1][0], 25);
        EXPECT_DOUBLE_EQ(a.Frequenze[11][0], 12);  // 12.5, halves to even
        EXPECT_DOUBLE_EQ(SommaConteggi(a), 200.0 * lunghezza);
        // The heavier numbers are in more columns.
        EXPECT_GT(a.Frequenze[1][1], a.Frequenze[30][1]);
    }
    EXPECT_TRUE(messaggi.Messaggi.isEmpty());
}

TEST(GeneraDaPicchetto, DeterministicWeightLimits) {
    struct Caso {
        int32_t massimo;
        bool accettato;
    };
    for (const Caso& c : {Caso{100, true}, Caso{101, false}}) {
        TRegistroMessaggi messaggi;
        TGestorePicchetti gp = PicchettoTipo();
        gp.Picchetti[0].Valori[5] = c.massimo;
        TGeneraDaPicchetto g;
        g.NumeroColonne = 10;
        const auto esito = g.Esegui(gp, 0);
        EXPECT_EQ(esito == TGeneraDaPicchetto::TEsito::Completata, c.accettato) << c.massimo;
        if (!c.accettato) {
            ASSERT_EQ(messaggi.Testi().size(), 1);
            EXPECT_EQ(messaggi.Testi()[0], QString::fromUtf8(MessaggioPicchettoOltre100));
            EXPECT_TRUE(g.Cbuone.Vuota());
        }
    }
    // At most 1/50 of the largest: target 0, never in a column.
    const testsupport::StatoGlobale l(6);
    TGestorePicchetti gp = PicchettoTipo();
    gp.Picchetti[0].Valori[50] = 2;  // 0.5 -> 0
    gp.Picchetti[0].Valori[51] = 3;  // 0.75 -> 1
    TGeneraDaPicchetto g;
    g.NumeroColonne = 3000;
    ASSERT_EQ(g.Esegui(gp, 0), TGeneraDaPicchetto::TEsito::Completata);
    EXPECT_EQ(g.Frequenze[50][0], 0);
    EXPECT_EQ(g.Frequenze[51][0], 1);
    EXPECT_EQ(g.Frequenze[50][1], 0);
}

TEST(GeneraDaPicchetto, RandomColumnsAreDistinctAndWeighted) {
    TRegistroMessaggi messaggi;
    const testsupport::StatoGlobale l(6);
    const TGestorePicchetti gp = PicchettoTipo();
    TGeneraDaPicchetto g;
    g.Deterministica = false;
    g.NumeroColonne = 2000;
    ASSERT_EQ(g.Esegui(gp, 0), TGeneraDaPicchetto::TEsito::Completata);
    EXPECT_EQ(g.Cbuone.NumeroDiColonne(), 2000);
    ControllaColonne(g, gp, 6);
    EXPECT_DOUBLE_EQ(SommaConteggi(g), 2000.0 * 6);
    EXPECT_GT(g.Frequenze[1][1], g.Frequenze[40][1]);  // weight 100 against 50
}

TEST(GeneraDaPicchetto, TheLoopAlwaysEnds) {
    // Each case ends with the given outcome, message and no more columns than can exist.
    struct Caso {
        const char* nome;
        bool deterministica;
        int lunghezza;
        int pesati;  // numbers 1..pesati weigh 10
        int chieste;
        TGeneraDaPicchetto::TEsito esito;
        int64_t massimo;  // columns at most
    };
    const Caso casi[] = {
        {"random, 7 numbers", false, 6, 7, 10, TGeneraDaPicchetto::TEsito::Limite, 7},
        {"deterministic, 7 numbers", true, 6, 7, 10, TGeneraDaPicchetto::TEsito::Limite, 7},
        {"random, exactly all", false, 6, 8, 28, TGeneraDaPicchetto::TEsito::Completata, 28},
        {"deterministic, exactly all", true, 6, 8, 28, TGeneraDaPicchetto::TEsito::Completata, 28},
        {"deterministic, all of 25 and more", true, 6, 25, 200000, TGeneraDaPicchetto::TEsito::Limite, 177100},
        {"random, short of numbers", false, 7, 6, 10, TGeneraDaPicchetto::TEsito::Rifiutata, 0},
        {"deterministic, short of numbers", true, 8, 7, 10, TGeneraDaPicchetto::TEsito::Rifiutata, 0},
        {"empty picchetto", true, 6, 5, 10, TGeneraDaPicchetto::TEsito::Rifiutata, 0},
    };
    for (const Caso& c : casi) {
        TRegistroMessaggi messaggi;
        const testsupport::StatoGlobale l(c.lunghezza);
        TGestorePicchetti gp;
        for (int n = 1; n <= c.pesati; ++n) gp.Picchetti[0].Valori[n] = 10;
        TGeneraDaPicchetto g;
        g.Deterministica = c.deterministica;
        g.NumeroColonne = c.chieste;
        g.LimiteRifiuti = 20000;
        EXPECT_EQ(g.Esegui(gp, 0), c.esito) << c.nome;
        EXPECT_LE(g.Cbuone.NumeroDiColonne(), c.massimo) << c.nome;
        ControllaColonne(g, gp, c.lunghezza);
        EXPECT_EQ(messaggi.Testi().size(), c.esito == TGeneraDaPicchetto::TEsito::Completata ? 0 : 1) << c.nome;
    }
    // Fewer than the length with a positive target, though more weigh something.
    {
        TRegistroMessaggi messaggi;
        const testsupport::StatoGlobale l(6);
        TGestorePicchetti gp;
        for (int n = 1; n <= 5; ++n) gp.Picchetti[0].Valori[n] = 100;
        for (int n = 6; n <= 9; ++n) gp.Picchetti[0].Valori[n] = 1;  // target 0
        TGeneraDaPicchetto g;
        EXPECT_EQ(g.Esegui(gp, 0), TGeneraDaPicchetto::TEsito::Rifiutata);
        ASSERT_EQ(messaggi.Testi().size(), 1);
        EXPECT_TRUE(messaggi.Testi()[0].contains("5"));
    }
}

TEST(GeneraDaPicchetto, ConditionsAndCancel) {
    TRegistroMessaggi messaggi;
    const testsupport::StatoGlobale l(6);
    const TGestorePicchetti gp = PicchettoTipo();
    for (bool deterministica : {true, false}) {
        TGeneraDaPicchetto g;
        g.Deterministica = deterministica;
        g.NumeroColonne = 300;
        g.Condizioni = [](const T_Colonna& c) { return c[0] != 1; };  // no column with 1
        ASSERT_EQ(g.Esegui(gp, 0), TGeneraDaPicchetto::TEsito::Completata);
        for (const T_Colonna& c : g.Cbuone) EXPECT_NE(c[0], 1);
        EXPECT_EQ(g.Frequenze[1][1], 0);

        // Conditions nothing passes: the bound of attempts (deterministic) or
        // one look at every column (random) ends it with its message.
        TGeneraDaPicchetto nulla;
        nulla.Deterministica = deterministica;
        nulla.LimiteRifiuti = 5000;
        nulla.Condizioni = [](const T_Colonna&) { return false; };
        const qsizetype prima = messaggi.Testi().size();
        EXPECT_EQ(nulla.Esegui(gp, 0), TGeneraDaPicchetto::TEsito::Limite);
        EXPECT_EQ(messaggi.Testi().size(), prima + 1);
        EXPECT_TRUE(nulla.Cbuone.Vuota());

        // Cancel: a huge request stops at the third look.
        Annullatore a;
        TGeneraDaPicchetto tante;
        tante.Deterministica = deterministica;
        tante.NumeroColonne = 99999999;
        tante.Progresso = &a;
        EXPECT_EQ(tante.Esegui(gp, 0), TGeneraDaPicchetto::TEsito::Annullata);
        EXPECT_EQ(a.controlli, 4);
        EXPECT_LT(tante.Cbuone.NumeroDiColonne(), 2000);
    }
}

namespace {
// Cancels a run once it has tried more than `massimo` columns: work counted,
// not time, so that a run that creeps fails at once.
class TLimiteLavoro : public TProgresso {
public:
    TLimiteLavoro(const TGeneraDaPicchetto& g, int64_t massimo) : g_(g), massimo_(massimo) {}
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return g_.ColonneProvate() > massimo_; }

private:
    const TGeneraDaPicchetto& g_;
    int64_t massimo_;
};

std::array<int, 6> Sei(const T_Colonna& c) { return {c[0], c[1], c[2], c[3], c[4], c[5]}; }
}  // namespace

// "Casuale con Picchetto" from the numbers 1..n weighted 1..n, asked fewer
// than, near, exactly and more than the columns that exist, with and without
// two conditions set as their editors set them (two or three even numbers, a
// longest run of two consecutive ones): min(asked, existing) distinct columns
// that pass them, within two enumerations' worth of columns tried (one when
// every column of the numbers is asked), and a message saying how many exist
// when fewer than asked.
TEST(GeneraDaPicchetto, RandomNearAllThatExist) {
    const struct Caso {
        int n;
        bool condizioni;
        int chieste;
    } casi[] = {
        {12, false, 100}, {12, false, 400}, {12, false, 880}, {12, false, 924}, {12, false, 2000},
        {12, true, 60},   {12, true, 230},  {12, true, 236},  {12, true, 500},  {12, true, 924},
        {12, true, 2000}, {25, false, 177000},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.n << " numbers, asked " << c.chieste
                                        << (c.condizioni ? ", conditions" : ""));
        TAmbienteCondizioni amb;
        if (c.condizioni) sistema_condizionato::ImpostaComeGliEditori(amb.gestore, {2, 3}, {2});
        amb.Prepara();
        const auto passa = [&](const T_Colonna& col) {
            const auto s = Sei(col);
            return !c.condizioni || ((sistema_condizionato::Pari(s) == 2 || sistema_condizionato::Pari(s) == 3) &&
                                     sistema_condizionato::CorsaMassima(s) == 2);
        };
        // The columns that exist, counted here.
        TGestorePicchetti gp;
        for (int k = 1; k <= c.n; ++k) gp.Picchetti[0].Valori[k] = k;
        const int64_t possibili = CoefficienteBinomiale(c.n, 6);
        int64_t esistenti = 0;
        T_Colonna col{};
        std::array<int, 6> p{1, 2, 3, 4, 5, 6};
        for (bool altra = true; altra;) {
            for (size_t i = 0; i < 6; ++i) col[i] = uint8_t(p[i]);
            esistenti += passa(col);
            int i = 5;
            while (i >= 0 && p[size_t(i)] == c.n - 5 + i) --i;
            altra = i >= 0;
            if (altra) {
                ++p[size_t(i)];
                for (int j = i + 1; j < 6; ++j) p[size_t(j)] = p[size_t(j - 1)] + 1;
            }
        }

        TRegistroMessaggi messaggi;
        TGeneraDaPicchetto g;
        g.Deterministica = false;
        g.NumeroColonne = c.chieste;
        if (c.condizioni) g.Condizioni = [&](const T_Colonna& x) { return amb.gestore.ColonnaAccettata(x); };
        const int64_t lavoro = c.chieste >= possibili ? possibili : 2 * possibili;
        TLimiteLavoro limite(g, lavoro);
        g.Progresso = &limite;
        const auto esito = g.Esegui(gp, 0);
        EXPECT_LE(g.ColonneProvate(), lavoro);
        const int64_t attese = std::min<int64_t>(c.chieste, esistenti);
        EXPECT_EQ(esito, c.chieste <= esistenti ? TGeneraDaPicchetto::TEsito::Completata
                                                : TGeneraDaPicchetto::TEsito::Limite);
        EXPECT_EQ(g.Cbuone.NumeroDiColonne(), attese);
        ControllaColonne(g, gp, 6);
        for (const T_Colonna& x : g.Cbuone) ASSERT_TRUE(passa(x));
        if (c.chieste <= esistenti) {
            EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
        } else {
            const char* testo =
                c.condizioni ? MessaggioCombinazioniEsistentiCondizioni : MessaggioCombinazioniEsistenti;
            EXPECT_EQ(messaggi.Testi().join('|').toStdString(),
                      QString::fromUtf8(testo).arg(FormattaIntero(esistenti), FormattaIntero(c.chieste)).toStdString());
        }
        // Asked at most half of them, the heavier numbers still come more often.
        if (2 * c.chieste <= esistenti) {
            EXPECT_GT(g.Frequenze[size_t(c.n - 1)][1], g.Frequenze[1][1]);
        }
    }
}

// Most of the columns asked come from the enumeration of the rest (random
// draws with these weights soon find only columns already taken), and those
// follow the weights too: the numbers of weight 100 come out twice as often
// as those of weight 1 (60.090 against 29.910 with the seed 1), where an even
// choice of the rest makes them nearly alike (45.244 against 44.756).
TEST(GeneraDaPicchetto, TheEnumeratedRestFollowsTheWeights) {
    TRegistroMessaggi messaggi;
    const testsupport::StatoGlobale l(6);
    TGestorePicchetti gp;
    for (int n = 1; n <= 20; ++n) gp.Picchetti[0].Valori[n] = n <= 10 ? 100 : 1;
    for (const uint32_t seme : {1u, 2026u, 77777u}) {
        SCOPED_TRACE(seme);
        SemeCasuale = seme;
        TGeneraDaPicchetto g;
        g.Deterministica = false;
        g.NumeroColonne = 15000;  // of the 38.760 columns of 20 numbers
        ASSERT_EQ(g.Esegui(gp, 0), TGeneraDaPicchetto::TEsito::Completata);
        ASSERT_EQ(g.Cbuone.NumeroDiColonne(), 15000);
        ControllaColonne(g, gp, 6);
        int64_t pesanti = 0, leggeri = 0;
        for (const T_Colonna& c : g.Cbuone)
            for (int i = 0; i < 6; ++i) (c[size_t(i)] <= 10 ? pesanti : leggeri) += 1;
        EXPECT_GT(2 * pesanti, 3 * leggeri) << pesanti << " of the heavy numbers, " << leggeri << " of the light ones";
    }
}

namespace {
// The gauge as a run sets it, each value with the columns tried and those the
// closing pass looked at by then, and a cancel once the run has tried more
// than `massimo` columns (work, not time).
class TIndicatoreDiProva : public TProgresso {
public:
    struct TVista {
        int valore, massimo;
        int64_t provate, guardate;
    };
    std::vector<TVista> viste;
    mutable int64_t provateAllAnnullo = -1;
    TIndicatoreDiProva(const TGeneraDaPicchetto& g, int64_t massimo) : g_(g), limite_(massimo) {}
    void Inizializza(int m) override { massimo_ = m; }
    void Aggiorna(int v) override { viste.push_back({v, massimo_, g_.ColonneProvate(), g_.ColonneGuardate()}); }
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override {
        if (provateAllAnnullo < 0 && g_.ColonneProvate() > limite_) provateAllAnnullo = g_.ColonneProvate();
        return provateAllAnnullo >= 0;
    }

private:
    const TGeneraDaPicchetto& g_;
    int64_t limite_;
    int massimo_ = 0;
};
}  // namespace

// "Casuale con Picchetto" of columns of 7 from all 90 numbers (7.471.375.560
// columns, more than the gauge's range holds) with a test that only the 330
// columns of the numbers 80..90 pass, at the end of the order looked at: the
// gauge stays in one range and each value is the share of the work done, a
// draw weighing PesoEstrazione columns looked at: the draws before the pass
// and the columns it looked at out of those draws and all the columns; a
// cancel is answered at once.
TEST(GeneraDaPicchetto, LaPassataFinaleSegueLeColonneGuardate) {
    TRegistroMessaggi messaggi;
    const testsupport::StatoGlobale l(7);
    TGestorePicchetti gp;
    for (int n = 1; n <= 90; ++n) gp.Picchetti[0].Valori[n] = 1 + n % 5;
    const double tutte = double(CoefficienteBinomiale(90, 7));
    TGeneraDaPicchetto g;
    g.Deterministica = false;
    g.NumeroColonne = 1000000;
    g.Condizioni = [](const T_Colonna& c) { return c[0] >= 80; };
    TIndicatoreDiProva indicatore(g, 2000000);
    g.Progresso = &indicatore;
    EXPECT_EQ(g.Esegui(gp, 0), TGeneraDaPicchetto::TEsito::Annullata);
    EXPECT_EQ(g.ColonneProvate(), indicatore.provateAllAnnullo);
    ASSERT_FALSE(indicatore.viste.empty());
    const auto& ultima = indicatore.viste.back();
    const int massimo = ultima.massimo;
    EXPECT_GT(massimo, 1000000) << "the gauge at last " << ultima.valore << " of " << massimo << " with "
                                << ultima.provate << " columns tried";
    // The draws before the pass: the columns tried then, not looked at.
    const double estrazioni = double(ultima.provate - ultima.guardate);
    EXPECT_GT(estrazioni, 0);
    const double peso = TGeneraDaPicchetto::PesoEstrazione, lavoro = peso * estrazioni + tutte;
    // Rising by many steps, the share shown the share of the work done (to a
    // few columns' worth).
    int prima = 0, passi = 0, scesi = 0, fuori = 0, altriMassimi = 0;
    double scarto = 0;
    for (const auto& v : indicatore.viste) {
        altriMassimi += v.massimo != massimo;
        fuori += v.valore > massimo;
        scesi += v.valore < prima;
        passi += v.valore > prima;
        prima = v.valore;
        const double fatto = peso * double(v.provate - v.guardate) + double(v.guardate);
        scarto = std::max(scarto, std::abs(double(v.valore) / massimo * lavoro - fatto));
    }
    EXPECT_EQ(altriMassimi, 0);
    EXPECT_EQ(fuori, 0);
    EXPECT_EQ(scesi, 0);
    EXPECT_GE(passi, 1000);
    EXPECT_LE(scarto, 100.0);
    EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
}
