/*
 * Runs the reduction engine on small generated systems and checks that the columns it keeps still
 * cover everything they must. Most tests go through Riduci, which loads the columns, has the
 * engine work out the coverages, runs the search and collects the reduced columns; NonCoperte then
 * counts independently what is left uncovered. Tests that need to stop the engine, look inside it
 * or attach a view drive it directly in the same order. The remaining tests check the ranking of
 * candidates and the random generator on their own.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "core/TRegistroMessaggi.h"
#include "support/TestSupport.h"
#include "system/GeneratoreCasuale.h"
#include "system/SviluppoIntegrale.h"
#include "system/TRidEngineNox.h"
#include "tests/system/VerificaRiduzione.h"

namespace {

// Gives the numbers 1 to n in ascending order, so Da1A(4) is 1, 2, 3, 4. The values are bytes, so
// n must stay within 255.
std::vector<uint8_t> Da1A(int n) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), uint8_t(1));
    return v;
}

// Collects the columns the enumerator hands to its callback, in the order of the walk. Nothing
// sets annullato, so the walk runs to its end: 10 numbers taken 6 at a time give 210 columns.
std::vector<T_Colonna> Integrale(const std::vector<uint8_t>& numeri, int k) {
    std::vector<T_Colonna> out;
    bool annullato = false;
    SviluppaIntegrale(numeri, k, [&](T_Colonna& c, int) { out.push_back(c); }, annullato, 0);
    return out;
}

// The memory load the engine sees, and the answers to its questions.
struct TRisposte {
    // Load in percent handed to the engine in place of the machine's own. The memory test relies
    // on 10 raising no question and 95 raising one.
    int carico = 10;
    TRegistroMessaggi messaggi;
    explicit TRisposte(int risposta = mrSi) { messaggi.Rispondi(risposta); }
    // Counts only confirmations that open with the memory text. A confirmation about anything else
    // is counted neither here nor in Avvisi, so a test expecting 0 questions says nothing about
    // other ones.
    int Domande() const {
        int n = 0;
        for (const auto& m : messaggi.Messaggi)
            n += m.Tipo == mtConferma && m.Testo.startsWith("La quantità di memoria installata è insufficiente");
        return n;
    }
    QStringList Avvisi() const {
        QStringList t;
        for (const auto& m : messaggi.Messaggi)
            if (m.Tipo != mtConferma) t << m.Testo;
        return t;
    }
};

// The development window: hidden means stopped.
struct TFinestra : TProgresso {
    // Changed by the test between two engine steps; the engine sees it through Annullato.
    bool nascosta = false;
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return nascosta; }
};

// The defaults describe a plain reduction with one error, full coverage and five rounds, and each
// test changes only what it is about. ListeDiColonneDelSistema compares against these defaults, so
// changing them here means changing the values it sets by hand.
struct TParametri {
    int errori = 1;
    bool ortogonale = false;
    // In an orthogonal run this must equal the length of the columns to cover: 3 goes with a list
    // of triples.
    int garanzia = 3;
    bool ricottura = false;
    bool soloScoperte = false;
    bool suRichiesta = false;
    int giri = 5;
    // How many columns may stay uncovered; 0 asks for full coverage.
    int ammesse = 0;
};

// A run that fails leaves colonne empty, so two failed runs compare equal: check ok before
// comparing. If the coverage step fails, scoperte also stays 0, which on its own does not prove
// that everything is covered.
struct TEsito {
    bool ok = false;
    std::vector<T_Colonna> colonne;
    int32_t scoperte = 0;
};

// A reduction loaded the way the system's driver loads it.
TEsito Riduci(const std::vector<T_Colonna>& colonne, const std::vector<T_Colonna>* daCoprireOrt,
              const std::vector<uint8_t>& numeri, const TParametri& p, TRisposte* ambiente = nullptr,
              const std::vector<T_Colonna>* esterne = nullptr, const QString& semi = QString()) {
    TOpzioniRiduzione o;
    o.LunghezzaColonne = 6;
    o.UsaAutoRiduzione = !p.ortogonale;
    o.GaranziaOrtogonale = p.garanzia;
    TRidEngineNox e(p.errori, o);
    // Without a TRisposte the load is a fixed 10, so results do not depend on how busy the machine
    // running the tests is.
    e.MisuraCaricoMemoria = [ambiente] { return ambiente ? ambiente->carico : 10; };
    e.CartellaSemi = semi;
    if (p.ortogonale) {
        // The short combinations are only to be covered and the full columns are only candidates,
        // so the two roles never meet in one column. daCoprireOrt must not be null here, and
        // esterne is ignored.
        e.CaricaColonne(*daCoprireOrt, &colonne, StatoDaCoprire, StatoCandidata);
        e.Scoperte = int32_t(daCoprireOrt->size());
    } else {
        // The system's own columns play both roles, while the external ones can be chosen but need
        // no cover. That is why Scoperte starts from colonne.size() alone.
        e.CaricaColonne(colonne, esterne, StatoCandidata | StatoDaCoprire, StatoCandidata);
        e.Scoperte = int32_t(colonne.size());
    }
    // Assigned after the load because CaricaColonne can fill Numeri itself, as the test with a
    // file source shows.
    e.Numeri = numeri;
    e.CalcoloSuRichiesta = p.suRichiesta;
    TEsito r;
    // Leaves ok false when the coverage step gives up, and the search is not started.
    if (!e.CalcolaCoperture()) return r;
    // The coverage step has already run when these three are set, so only the search in Esegui
    // sees them.
    e.UsaRicottura = p.ricottura;
    e.ScoperteAmmesse = p.ammesse;
    e.SoloScoperte = p.soloScoperte;
    r.ok = e.Esegui(p.giri);
    if (r.ok) e.ColonneRidotte(r.colonne);
    r.scoperte = e.Scoperte;
    return r;
}

}  // namespace

// The engine's own counter and the separate NonCoperte count must both reach 0. The size is
// checked as an upper limit, so a better search still passes.
TEST(TRidEngine, RiduzioniConErroriCopronoTutto) {
    // massimo: the size this search reaches today; a worse search fails.
    struct Caso {
        int v, errori;
        bool ricottura, soloScoperte;
        size_t massimo;
    };
    // A column covers another when at most K of its six numbers differ. With 12 numbers and K 3,
    // the columns 1-6 and 7-12 are enough, because any six numbers put at least three in one half;
    // hence the limit of 2 for 924 columns.
    const Caso casi[] = {{9, 1, false, false, 9}, {10, 1, true, false, 14}, {10, 1, false, true, 18},
                         {11, 2, false, false, 5}, {11, 2, true, false, 5}, {12, 3, false, false, 2},
                         {12, 3, true, false, 2}};
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << " K " << c.errori << " ricottura " << c.ricottura);
        const auto num = Da1A(c.v);
        const auto tutte = Integrale(num, 6);
        TParametri p;
        p.errori = c.errori;
        p.ricottura = c.ricottura;
        p.soloScoperte = c.soloScoperte;
        const TEsito r = Riduci(tutte, nullptr, num, p);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.scoperte, 0);
        EXPECT_FALSE(r.colonne.empty());
        EXPECT_LE(r.colonne.size(), c.massimo);
        EXPECT_EQ(NonCoperte(tutte, r.colonne, c.errori, false), 0);
        // Six numbers fill the first six of the eight places. The others must be 0, because
        // comparing columns compares all eight.
        for (const auto& col : r.colonne) EXPECT_TRUE(col[6] == 0 && col[7] == 0);
        // The same input and options give the same columns.
        EXPECT_EQ(Riduci(tutte, nullptr, num, p).colonne, r.colonne);
    }
}

// Here the things to cover are combinations of G numbers, and one is covered when some column
// holds all of it. For 10 numbers and G 3 there are 120 triples and a column holds 20 of them, so
// no result can have fewer than 6 columns.
TEST(TRidEngine, RiduzioniOrtogonaliCopronoOgniCombinazione) {
    struct Caso {
        int v, garanzia;
        bool ricottura;
        size_t massimo;  // today's size
    };
    // The last case has no slack: 9 numbers make 36 pairs and a column holds 15, so 3 columns is
    // the least possible.
    const Caso casi[] = {{10, 3, false, 11}, {10, 3, true, 11}, {11, 4, false, 38},
                         {11, 4, true, 38},  {12, 5, false, 183}, {9, 2, false, 3}};
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << " G " << c.garanzia << " ricottura " << c.ricottura);
        const auto num = Da1A(c.v);
        const auto candidate = Integrale(num, 6);
        const auto daCoprire = Integrale(num, c.garanzia);
        TParametri p;
        p.ortogonale = true;
        p.garanzia = c.garanzia;
        p.ricottura = c.ricottura;  // to-cover columns are never candidates: annealing must still end
        const TEsito r = Riduci(candidate, &daCoprire, num, p);
        ASSERT_TRUE(r.ok);
        EXPECT_FALSE(r.colonne.empty());
        EXPECT_LE(r.colonne.size(), c.massimo);
        EXPECT_EQ(NonCoperte(daCoprire, r.colonne, 0, true), 0);
        EXPECT_EQ(Riduci(candidate, &daCoprire, num, p).colonne, r.colonne);
    }
}

TEST(TRidEngine, ListeSuRichiestaDannoLoStessoRisultato) {
    // On demand the ranking is the plain scan of every candidate; with the lists
    // in memory it comes from the gains kept incrementally and the heap.
    const auto num = Da1A(11);
    const auto tutte = Integrale(num, 6);
    const auto terzine = Integrale(num, 3);
    std::vector<T_Colonna> pari, dispari;
    // Splits by divisibility of the sum by 3, not by parity: 1 2 3 4 5 6 sums to 21 and goes to
    // pari, 1 2 3 4 5 7 sums to 22 and goes to dispari.
    for (const auto& c : tutte) (std::accumulate(c.begin(), c.end(), 0) % 3 ? dispari : pari).push_back(c);
    struct Caso {
        int errori;
        bool ortogonale, ricottura, soloScoperte, esterne;
        int ammesse;
    };
    const Caso casi[] = {
        {1, false, false, false, false, 0}, {1, false, true, false, false, 0}, {2, false, true, false, false, 0},
        {1, true, false, false, false, 0},  {1, true, true, false, false, 0},  {1, false, false, true, false, 0},
        {1, false, false, false, true, 0},  {2, false, false, true, true, 0},  {1, false, false, false, false, 40},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.errori << c.ortogonale << c.ricottura << c.soloScoperte << c.esterne
                                        << c.ammesse);
        TParametri p;
        p.errori = c.errori;
        p.ortogonale = c.ortogonale;
        p.ricottura = c.ricottura;
        p.soloScoperte = c.soloScoperte;
        p.ammesse = c.ammesse;
        // With external columns only pari has to be covered, and dispari merely widens the choice.
        // No case combines them with the orthogonal mode, where Riduci would ignore them.
        const auto& prima = c.esterne ? pari : tutte;
        const auto* esterne = c.esterne ? &dispari : nullptr;
        const TEsito piene = Riduci(prima, &terzine, num, p, nullptr, esterne);
        p.suRichiesta = true;
        const TEsito suRichiesta = Riduci(prima, &terzine, num, p, nullptr, esterne);
        // Needed before the comparison below, since two failed runs would both give an empty list
        // and pass as equal.
        ASSERT_TRUE(piene.ok && suRichiesta.ok);
        EXPECT_FALSE(piene.colonne.empty());
        // Compares the order as well as the content, so both ways must pick the same candidate at
        // each step, ties included.
        EXPECT_EQ(piene.colonne, suRichiesta.colonne);
        EXPECT_LE(NonCoperte(c.ortogonale ? terzine : prima, piene.colonne, c.errori, c.ortogonale), c.ammesse);
    }
}

TEST(TRidEngine, MemoriaScarsaChiedeSePassareAlleListeSuRichiesta) {
    const auto num = Da1A(10);
    const auto tutte = Integrale(num, 6);
    TParametri p;
    // The reference run, at the default load of 10, against which the answers below are compared.
    const TEsito normale = Riduci(tutte, nullptr, num, p);

    {
        TRisposte si(mrSi);
        si.carico = 95;
        const TEsito conSi = Riduci(tutte, nullptr, num, p, &si);
        EXPECT_EQ(si.Domande(), 1);
        ASSERT_TRUE(conSi.ok);
        // Answering yes may change how the lists are kept, but not which columns come out.
        EXPECT_EQ(conSi.colonne, normale.colonne);
    }
    {
        TRisposte no(mrNo);
        no.carico = 95;
        // Answering no gives up the whole run instead of going on with the lists in memory.
        EXPECT_FALSE(Riduci(tutte, nullptr, num, p, &no).ok);
        EXPECT_EQ(no.Domande(), 1);
    }
    {
        TRisposte bassa;  // 10 %: no question
        EXPECT_EQ(Riduci(tutte, nullptr, num, p, &bassa).colonne, normale.colonne);
        EXPECT_EQ(bassa.Domande(), 0);
    }
}

// Cancels at two points: before the coverage step, which must then fail itself, and between that
// step and the search, which must fail although its lists were prepared.
TEST(TRidEngine, AnnullamentoFermaPassaggioECorsa) {
    const auto num = Da1A(10);
    const auto tutte = Integrale(num, 6);
    TOpzioniRiduzione o;
    {
        TRidEngineNox e(1, o);
        TFinestra f;
        f.nascosta = true;
        e.FinestraAnnullamento = &f;
        // The last argument is the state for the columns of the second list; with no such list it
        // has nothing to apply to.
        e.CaricaColonne(tutte, nullptr, 3, 0);
        e.Scoperte = int32_t(tutte.size());
        e.Numeri = num;
        EXPECT_FALSE(e.CalcolaCoperture());
    }
    {
        TRidEngineNox e(1, o);
        TFinestra f;
        e.FinestraAnnullamento = &f;
        e.CaricaColonne(tutte, nullptr, 3, 0);
        e.Scoperte = int32_t(tutte.size());
        e.Numeri = num;
        ASSERT_TRUE(e.CalcolaCoperture());
        f.nascosta = true;
        EXPECT_FALSE(e.Esegui(10));
        EXPECT_EQ(e.Fase, 7);
    }
}

TEST(TRidEngine, GiriZeroTolleranzaEColonneEsterne) {
    const auto num = Da1A(10);
    const auto tutte = Integrale(num, 6);
    TParametri p;
    // With 0 rounds the result is the first build. More rounds may leave its size unchanged but
    // must not make it larger.
    p.giri = 0;
    const TEsito primo = Riduci(tutte, nullptr, num, p);
    p.giri = 20;
    const TEsito ottimizzato = Riduci(tutte, nullptr, num, p);
    EXPECT_LE(ottimizzato.colonne.size(), primo.colonne.size());

    // Up to 30 columns may stay uncovered.
    p.ammesse = 30;
    const TEsito tollerante = Riduci(tutte, nullptr, num, p);
    ASSERT_TRUE(tollerante.ok);
    EXPECT_LE(NonCoperte(tutte, tollerante.colonne, 1, false), 30);
    EXPECT_LE(tollerante.colonne.size(), ottimizzato.colonne.size());

    // A conditioned system (even sums) with the refused columns offered as candidates.
    std::vector<T_Colonna> pari, dispari;
    // This time the split is by parity: 1 2 3 4 5 6 sums to 21 and is refused, 1 2 3 4 5 7 sums to
    // 22 and belongs to the system.
    for (const auto& c : tutte) (std::accumulate(c.begin(), c.end(), 0) % 2 ? dispari : pari).push_back(c);
    // Drops the 20 rounds and the tolerance of 30 set above; otherwise the full coverage expected
    // below could not be demanded.
    p = TParametri{};
    const TEsito esterne = Riduci(pari, nullptr, num, p, nullptr, &dispari);
    ASSERT_TRUE(esterne.ok);
    EXPECT_EQ(NonCoperte(pari, esterne.colonne, 1, false), 0);
    const std::vector<T_Colonna> vuota;
    // An empty list of external columns must behave exactly like no list at all.
    EXPECT_EQ(Riduci(pari, nullptr, num, p, nullptr, &vuota).colonne, Riduci(pari, nullptr, num, p).colonne);
}

TEST(TRidEngine, ListeDiCopertura) {
    const auto num = Da1A(10);
    const auto tutte = Integrale(num, 6);
    const auto terzine = Integrale(num, 3);
    struct Caso {
        int errori;
        bool ortogonale;
        int64_t voci, occorrenze;  // distinct entries, entries of the list with repetitions
    };
    // With 10 numbers a column has 6 inside and 4 outside. Changing one gives 6 * 4 = 24 columns,
    // changing two 15 * 6 = 90, changing three 20 * 4 = 80, plus the column itself. The
    // repetitions count the order in which the new numbers enter: 90 becomes 180 and 80 becomes
    // 480. In the orthogonal case a column simply holds 20 triples.
    const Caso casi[] = {
        {1, false, 1 + 4 * 6, 1 + 4 * 6},
        {2, false, 1 + 24 + 15 * 6, 1 + 24 + 15 * 4 * 3},
        {3, false, 1 + 24 + 90 + 20 * 4, 1 + 24 + 180 + 20 * 4 * 3 * 2},
        {1, true, 20, 20},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.errori << c.ortogonale);
        TOpzioniRiduzione o;
        o.UsaAutoRiduzione = !c.ortogonale;
        TRidEngineNox e(c.errori, o);
        if (c.ortogonale) e.CaricaColonne(terzine, &tutte, StatoDaCoprire, StatoCandidata);
        else e.CaricaColonne(tutte, nullptr, 3, 0);
        e.Numeri = num;
        // Each list is built and checked one at a time below. Scoperte is not set because the
        // search is never run here.
        e.CalcoloSuRichiesta = true;
        ASSERT_TRUE(e.CalcolaCoperture());
        std::vector<int32_t> voci;
        std::vector<uint8_t> pesi;
        for (int32_t i = 0; i < e.NumeroColonne(); ++i) {
            // In the orthogonal case the triples are loaded too, but they are not candidates and
            // have no list to check.
            if (!e.HaStato(i, StatoCandidata)) continue;
            e.CostruisciCoperture(i, voci, pesi);
            ASSERT_EQ(int64_t(voci.size()), c.voci);
            // The 64-bit starting value sets the type of the sum. The weights are bytes, and the
            // total reaches 685 in the case with 3 errors.
            ASSERT_EQ(std::accumulate(pesi.begin(), pesi.end(), int64_t(0)), c.occorrenze);
            EXPECT_EQ(std::set<int32_t>(voci.begin(), voci.end()).size(), voci.size());
            for (int32_t d : voci) ASSERT_TRUE(e.Copre(i, d) && e.HaStato(d, StatoDaCoprire));
        }
    }
}

TEST(TRidEngine, ConFonteDaFileINumeriSonoQuelliDelleColonne) {
    TOpzioniRiduzione o;
    o.Provenienza = 2;
    TRidEngineNox e(1, o);
    // The first two columns share five numbers, while the third has none in common with them.
    const std::vector<T_Colonna> colonne{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 40}, {7, 8, 9, 10, 11, 90}};
    e.CaricaColonne(colonne, nullptr, 3, 0);
    // The numbers come from the columns themselves, ascending and without repeats: 1 to 5 occur in
    // two columns but are listed once.
    EXPECT_EQ(e.Numeri, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 40, 90}));
    EXPECT_EQ(e.NumeroColonne(), 3);
    EXPECT_TRUE(std::is_sorted(e.Chiavi.begin(), e.Chiavi.end()));
    e.Scoperte = 3;
    ASSERT_TRUE(e.CalcolaCoperture());
    ASSERT_TRUE(e.Esegui(3));
    std::vector<T_Colonna> r;
    e.ColonneRidotte(r);
    // With one error either of the first two columns covers both, and the third can only be
    // covered by itself, so two columns are the minimum.
    EXPECT_EQ(r.size(), 2u);
    EXPECT_EQ(NonCoperte(colonne, r, 1, false), 0);
}

TEST(TRidEngine, ColonneDiPartenzaDalFile) {
    const auto num = Da1A(10);
    const auto tutte = Integrale(num, 6);
    TParametri p;
    // No rounds follow the first build, so nothing can exchange the seed for another column before
    // the test looks for it.
    p.giri = 0;
    const TEsito senza = Riduci(tutte, nullptr, num, p);
    const QString cartella = testsupport::NuovaCartella();
    QDir().mkpath(cartella + "/Combinazioni");
    const QString cmb = cartella + "/Combinazioni/tarvesi.omil.cmb";

    // A seed column that the greedy build would not pick first is kept.
    const T_Colonna seme{5, 6, 7, 8, 9, 10, 0, 0};
    // The file is a plain run of 8-byte records, one per column, with the unused places at 0.
    ASSERT_TRUE(testsupport::ScriviFile(cmb, QByteArray(reinterpret_cast<const char*>(seme.data()), 8)));
    TRisposte a;
    const TEsito con = Riduci(tutte, nullptr, num, p, &a, nullptr, cartella);
    EXPECT_TRUE(a.Avvisi().isEmpty());
    EXPECT_NE(std::find(con.colonne.begin(), con.colonne.end(), seme), con.colonne.end());
    EXPECT_EQ(NonCoperte(tutte, con.colonne, 1, false), 0);

    // A first record that is not among the columns: the message once, nothing seeded.
    const T_Colonna estranea{1, 2, 3, 4, 5, 77, 0, 0};
    QByteArray due(reinterpret_cast<const char*>(estranea.data()), 8);
    // The second record is a valid seed. Getting the same result as without a file shows that it
    // is not used once the first has been refused.
    due.append(reinterpret_cast<const char*>(seme.data()), 8);
    ASSERT_TRUE(testsupport::ScriviFile(cmb, due));
    TRisposte b;
    EXPECT_EQ(Riduci(tutte, nullptr, num, p, &b, nullptr, cartella).colonne, senza.colonne);
    EXPECT_EQ(b.Avvisi(), QStringList{"Le colonne del ridotto fornito non sono contenute nel condizionato"});

    // A seed file of signs wins over the column file and never matches.
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/Combinazioni/tarvesi.omil.tot", QByteArray(14, '1')));
    // The column file is valid again, so a result equal to the unseeded one shows that it was not
    // read.
    ASSERT_TRUE(testsupport::ScriviFile(cmb, QByteArray(reinterpret_cast<const char*>(seme.data()), 8)));
    TRisposte c;
    EXPECT_EQ(Riduci(tutte, nullptr, num, p, &c, nullptr, cartella).colonne, senza.colonne);
    EXPECT_EQ(c.Avvisi().size(), 1);
}

TEST(TClassificaCoperture, TieneIMiglioriNellOrdineDiArrivo) {
    TClassificaCoperture c(3);
    const int guadagni[] = {5, 7, 5, 9, 7, 1, 9};
    // Only three places exist. The two 9s, offered as 3 and 6, come first in order of arrival; the
    // 7 offered as 1 takes the last place and the equal 7 offered as 4 does not displace it.
    for (int i = 0; i < 7; ++i) c.Offri(i, guadagni[i]);
    ASSERT_EQ(c.Conteggio, 3);
    EXPECT_EQ(c.Elementi[0].Colonna, 3);
    EXPECT_EQ(c.Elementi[1].Colonna, 6);
    EXPECT_EQ(c.Elementi[2].Colonna, 1);  // 7 arrived before 4
    // With no places at all, even a high gain must be turned away without touching the list.
    TClassificaCoperture vuota(0);
    vuota.Offri(1, 100);
    EXPECT_EQ(vuota.Conteggio, 0);
}

TEST(TRidEngineNox, FasiERisultatoNellaFinestra) {
    struct TVista : TVistaRiduzione {
        QStringList testi;
        int barra = 0;
        // Starts from -1, and fattore from "x", so that a reported 0 or an empty text can be told
        // from a call that never came.
        int fine = -1, terminato = -1;
        QString fattore = "x";
        void ImpostaTestoProgresso(const QString& t) override { testi << t; }
        int ValoreBarra() const override { return barra; }
        void ImpostaBarra(int v) override { barra = v; }
        void ImpostaFattore(const QString& t) override { fattore = t; }
        void FineRid(int f, int, int) override { fine = f; }
        void CalcoloTerminato(int f) override { terminato = f; }
    };
    const auto num = Da1A(9);
    const auto tutte = Integrale(num, 6);
    // During a recalculation the view must get no progress text, only the final count through
    // CalcoloTerminato. Otherwise it gets texts, bar, factor and FineRid.
    for (bool ricalcolo : {false, true}) {
        TVista v;
        TOpzioniRiduzione o;
        o.RicalcoloInCorso = ricalcolo;
        TRidEngineNox e(1, o, &v);
        e.CaricaColonne(tutte, nullptr, 3, 0);
        e.Scoperte = int32_t(tutte.size());
        e.Numeri = num;
        ASSERT_TRUE(e.CalcolaCoperture());
        ASSERT_TRUE(e.Esegui(3));
        if (ricalcolo) {
            EXPECT_TRUE(v.testi.isEmpty());
            EXPECT_EQ(v.terminato, int(e.Migliore.size()));
        } else {
            EXPECT_EQ(v.testi.front(), "Preparazione all'autoriduzione...");
            EXPECT_TRUE(v.testi.contains("Autoriduzione in corso..."));
            // The time without a time zone, whatever the locale gives.
            EXPECT_TRUE(QRegularExpression("^Elaborazione Completata\\. Tempo : \\d\\d:\\d\\d:\\d\\d$")
                            .match(v.testi.back())
                            .hasMatch())
                << v.testi.back().toStdString();
            EXPECT_EQ(v.barra, 100);
            EXPECT_EQ(v.fine, int(e.Migliore.size()));
            // The factor is the 84 starting columns divided by the reduced ones, with two
            // decimals: 9 columns would show 9.33.
            EXPECT_EQ(v.fattore, QString::number(84.0 / double(e.Migliore.size()), 'f', 2));
        }
    }
    // No column: an empty factor.
    TVista v;
    TRidEngineNox e(1, TOpzioniRiduzione{}, &v);
    e.CaricaColonne(std::vector<T_Colonna>{}, nullptr, 3, 0);
    ASSERT_TRUE(e.CalcolaCoperture());
    ASSERT_TRUE(e.Esegui(0));
    EXPECT_EQ(v.fattore, "");
    EXPECT_EQ(v.fine, 0);
}

TEST(GeneratoreCasuale, StessoSemeStessaSequenzaEIntervalli) {
    // The seed is a global, so setting it again restarts the sequence, and whatever draws numbers
    // in between shifts it for everyone.
    SemeCasuale = 1;
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(CasualeSotto(7));
    SemeCasuale = 1;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(CasualeSotto(7), a[size_t(i)]);
    for (int i = 0; i < 1000; ++i) {
        // The lower end is included and the upper one is not: -3 can come out, 4 cannot.
        const int t = CasualeTra(-3, 4);
        EXPECT_TRUE(t >= -3 && t < 4);
        const double r = CasualeReale();
        EXPECT_TRUE(r >= 0 && r < 1);
    }
    EXPECT_EQ(CasualeSotto(0), 0);
}

TEST(TRidEngineNox, ListeDiColonneDelSistema) {
    const auto num = Da1A(10);
    const auto tutte = Integrale(num, 6);
    T_GestoreListaColonne colonne;
    for (const auto& c : tutte) ASSERT_TRUE(colonne.AggiungiColonna(c));
    TOpzioniRiduzione o;
    TRidEngineNox e(1, o);
    e.MisuraCaricoMemoria = [] { return 10; };
    ASSERT_TRUE(e.CaricaColonne(colonne, nullptr, 3, 0));
    e.Scoperte = int32_t(colonne.NumeroDiColonne());
    e.Numeri = num;
    ASSERT_TRUE(e.CalcolaCoperture());
    ASSERT_TRUE(e.Esegui(5));
    T_GestoreListaColonne ridotte;
    ridotte.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6});  // replaced, not appended to
    ASSERT_TRUE(e.ColonneRidotte(ridotte));
    std::vector<T_Colonna> v(ridotte.begin(), ridotte.end());
    TParametri p;
    // The system's list type must lead to the same columns as the plain vectors. This holds only
    // while the error count and the rounds used above match the defaults of TParametri.
    EXPECT_EQ(v, Riduci(tutte, nullptr, num, p).colonne);
    EXPECT_EQ(NonCoperte(tutte, v, 1, false), 0);
}

TEST(TRidEngine, NumeriAltiEPronosticoSparso) {
    // Numbers on both sides of 64 and far apart: the sets are looked up by bit masks.
    const std::vector<uint8_t> num{3, 17, 58, 62, 63, 64, 65, 71, 80, 89, 90};
    const auto tutte = Integrale(num, 6);
    const auto terzine = Integrale(num, 3);
    for (int errori = 1; errori <= 3; ++errori) {
        SCOPED_TRACE(errori);
        TParametri p;
        p.errori = errori;
        const TEsito r = Riduci(tutte, nullptr, num, p);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(NonCoperte(tutte, r.colonne, errori, false), 0);
    }
    TParametri p;
    p.ortogonale = true;
    const TEsito r = Riduci(tutte, &terzine, num, p);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(NonCoperte(terzine, r.colonne, 0, true), 0);
}
