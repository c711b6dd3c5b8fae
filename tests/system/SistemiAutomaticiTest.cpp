/*
 * Tests the functions that choose, price, draw, store and describe lottery systems, working on
 * matrix files and folders made fresh by the tests that need them. The matrices hold arbitrary
 * columns, because the tests look at how many there are and how the file is named. With the price
 * of a column set to 1 by the fixture, the column count of a matrix is also its cost. The fixture
 * starts the program and its global managers around each of its tests and puts the changed
 * settings back afterwards. The one test outside the fixture checks plain index arithmetic.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/TConfigurazione.h"
#include "core/TPronosticoSuperStar.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "support/TestSupport.h"
#include "system/GeneratoreCasuale.h"
#include "system/GestoriGlobali.h"
#include "system/Matrici.h"
#include "system/ServiziStampa.h"
#include "system/SistemiAutomatici.h"
#include "system/TGenColonneCasuali.h"
#include "system/TGestoreListaMatrici.h"

namespace {
// A matrix over 1..n of `colonne` columns of 6 (any numbers of 1..n will do).
void ScriviMatrice(const QString& cartella, const QString& nome, int n, int colonne) {
    // Column i holds six consecutive numbers starting at i + 1 and wrapping after n, so n must be
    // at least 6 for them to differ. With n = 8 and i = 6 they come out as 7 8 1 2 3 4, which is
    // why the column is sorted before it is added.
    T_GestoreListaColonne m;
    for (int i = 0; i < colonne; ++i) {
        T_Colonna c{};
        for (int k = 0; k < 6; ++k) c[size_t(k)] = uint8_t((i + k) % n + 1);
        OrdinaColonna(c);
        m.AggiungiColonna(c);
    }
    // A failed ASSERT leaves this helper but not the test that called it, which goes on without
    // the file.
    ASSERT_TRUE(m.SalvaSuFile(cartella + "/" + nome));
}

// Gives each test a started program, a column price of 1 and a constant seed. The message recorder
// is a member, so it exists before SetUp and outlives TearDown.
class SistemiAutomatici : public testing::Test {
protected:
    TRegistroMessaggi messaggi;
    std::function<uint32_t()> semePrima;
    double costoPrima = 1.0;
    void SetUp() override {
        ASSERT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        // Each request for a seed gets 5, so draws that start from it do not change from run to
        // run. The previous source is kept for TearDown.
        semePrima = ImpostaSorgenteSeme([] { return 5u; });
        // The configuration is global: the old price is saved before it is overwritten, or later
        // tests would inherit the price of 1.
        costoPrima = ConfigurazioneProgramma->CostoColonna;
        ConfigurazioneProgramma->CostoColonna = 1.0;
    }
    // Undoes SetUp in reverse order, so the price and the seed source are put back before the
    // managers and the program are shut down.
    void TearDown() override {
        ConfigurazioneProgramma->CostoColonna = costoPrima;
        ImpostaSorgenteSeme(semePrima);
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
};
}  // namespace

TEST(PosizioniCandidati, StepIsCandidatesOverSystemsAndWraps) {
    struct Caso {
        int candidati, sistemi;
        std::vector<int> attese;
    };
    // With 10 candidates for 3 systems the step is 10 / 3 = 3, giving 0, 3, 6. With 2 for 5 the
    // division gives 0, yet the positions advance by 1 and start again after the last candidate:
    // 0, 1, 0, 1, 0. No candidates give an empty list instead of a division or a wrap on zero.
    const Caso casi[] = {
        {10, 3, {0, 3, 6}},
        {2, 5, {0, 1, 0, 1, 0}},
        {3, 4, {0, 1, 2, 0}},
        {1, 2, {0, 0}},
        {0, 3, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.candidati << " " << c.sistemi);
        EXPECT_EQ(PosizioniCandidati(c.candidati, c.sistemi), c.attese);
    }
}

TEST_F(SistemiAutomatici, CandidatesByAscendingCostWithinTheRangeOfTheKindAndGuaranteesTicked) {
    const QString cartella = testsupport::NuovaCartella();
    ScriviMatrice(cartella, NomeMatrice(12, 0, 3, 6, 6, 1), 12, 9);
    ScriviMatrice(cartella, NomeMatrice(10, 0, 3, 6, 6, 1), 10, 4);
    ScriviMatrice(cartella, NomeMatrice(11, 0, 3, 6, 6, 1), 11, 4);  // same cost: list order kept
    ScriviMatrice(cartella, NomeMatrice(9, 0, 4, 6, 6, 1), 9, 5);
    ScriviMatrice(cartella, NomeMatrice(13, 1, 3, 6, 6, 1), 13, 6);  // with a fixed number
    ScriviMatrice(cartella, NomeMatrice(8, 0, 3, 6, 3, 1), 8, 7);    // orthogonal
    ScriviMatrice(cartella, NomeMatrice(14, 0, 3, 6, 6, 1), 14, 11); // above the range
    TGestoreListaMatrici lista(cartella);
    lista.AggiornaLista(3, true);
    // Reduces the result to names, so that both the selection and its order are compared at once.
    auto nomi = [&](const TFiltroCosto& f) {
        QStringList n;
        for (const TSistCas& c : CreaListaSistemiPerCosto(lista, f)) n << c.NomeSistema;
        return n;
    };
    // A filter with its other fields untouched accepts fixed numbers, guarantee 3 and no
    // orthogonal matrices. Of the seven files, the one of 9 numbers (guarantee 4), the one of 8
    // (orthogonal) and the one of 14 (cost 11, over 10) drop out. The rest come in the order of
    // their costs 4, 4, 6, 9.
    TFiltroCosto f;
    f.Minimo = 4, f.Massimo = 10;
    EXPECT_EQ(nomi(f), (QStringList{NomeMatrice(10, 0, 3, 6, 6, 1), NomeMatrice(11, 0, 3, 6, 6, 1),
                                    NomeMatrice(13, 1, 3, 6, 6, 1), NomeMatrice(12, 0, 3, 6, 6, 1)}));
    // Index 2 is the matrix of 13 numbers, third by cost. Its six columns at price 1 give 6.0, and
    // the other fields must agree with the values its file name was built from.
    const std::vector<TSistCas> c = CreaListaSistemiPerCosto(lista, f);
    EXPECT_EQ(c[2].NumNum, 13);
    EXPECT_EQ(c[2].NumFisse, 1);
    EXPECT_EQ(c[2].Garanzia, 3);
    EXPECT_DOUBLE_EQ(c[2].Costo, 6.0);
    f.ConFisse = false;
    EXPECT_FALSE(nomi(f).contains(NomeMatrice(13, 1, 3, 6, 6, 1)));
    // The second flag stands for guarantee 4, which leaves the matrix of 9 numbers alone.
    f.Garanzie = {false, true, false};
    EXPECT_EQ(nomi(f), QStringList{NomeMatrice(9, 0, 4, 6, 6, 1)});
    f.Garanzie = {true, true, true};
    // Asking for orthogonal matrices replaces the reduced ones instead of adding to them: with all
    // guarantees ticked, just one name is left.
    f.Ortogonali = true;
    EXPECT_EQ(nomi(f), QStringList{NomeMatrice(8, 0, 3, 6, 3, 1)});
    // The orthogonal matrix costs 7, so a minimum of 8 shuts it out.
    f.Minimo = 8;
    EXPECT_TRUE(nomi(f).isEmpty());
}

TEST_F(SistemiAutomatici, FixedCostTextAndTheLengthPutBack) {
    const QString cartella = testsupport::NuovaCartella();
    // 10 numbers with 2 fixed from a matrix of 8 numbers in columns of 4.
    T_GestoreListaColonne m;
    for (int i = 0; i < 5; ++i) m.AggiungiColonna(T_Colonna{uint8_t(1 + i), uint8_t(2 + i), uint8_t(3 + i), 8, 0, 0, 0, 0});
    // The two fixed numbers go into each column, so the matrix covers 10 - 2 = 8 numbers, in
    // columns of 6 - 2 = 4, and guarantee 3 becomes 3 - 2 = 1. The name must carry these reduced
    // values for the lookup to find the file.
    ASSERT_TRUE(m.SalvaSuFile(cartella + "/" + NomeMatrice(8, 0, 1, 4, 4, 1)));
    TGestoreListaMatrici lista(cartella);
    TPronosticoSuperStar ss;
    // NumeriPerColonna is global and the matrix has columns of 4, so a length left changed would
    // upset whatever runs next.
    const int lunghezza = NumeriPerColonna;
    EXPECT_EQ(CostoSistema(lista, 10, 2, 3, false, ss), QString::fromUtf8("  € ") + FormattaImporto(5.0));
    // 11 numbers with 2 fixed would need a matrix of 9, which the folder does not have.
    EXPECT_EQ(CostoSistema(lista, 11, 2, 3, false, ss), " Non disp.");
    ss.UsaSuperStar = true;
    // The SuperStar option raises the price of each of the 5 columns from 1 to 1.5.
    EXPECT_EQ(CostoSistema(lista, 10, 2, 3, false, ss), QString::fromUtf8("  € ") + FormattaImporto(7.5));
    EXPECT_EQ(NumeriPerColonna, lunghezza);
    // All the sixes of 8 numbers are C(8,6) = 28 columns.
    EXPECT_EQ(CostoIntegrale(8, TPronosticoSuperStar()), QString::fromUtf8("  € ") + FormattaImporto(28.0));
}

TEST_F(SistemiAutomatici, RandomForecastKeepsFixedApartAndRefusesWhatCannotBeDrawn) {
    TGenColonneCasuali g;
    g.PreparaPesi(true, false, 0, false, nullptr);
    for (int giro = 0; giro < 200; ++giro) {
        TCombinazione p;
        ASSERT_TRUE(GeneraPronosticoCasuale(g, 14, 5, p));
        ASSERT_EQ(p.NumElementi, 14);
        // A set drops duplicates, so a size of 14 proves that no number was drawn twice, whether
        // among the fixed ones, among the others or across the two.
        const std::set<int> numeri(p.begin(), p.end());
        ASSERT_EQ(numeri.size(), 14u);
    }
    // Only the 35 numbers of the forecast weigh: 40 cannot be drawn, and the
    // draw ends at once with the message.
    TCombinazione pronostico;
    std::vector<uint8_t> v;
    for (int i = 1; i <= 35; ++i) v.push_back(uint8_t(i));
    pronostico.ImpostaDaByte(v.data(), int(v.size()));
    g.PreparaPesi(true, true, 0, false, &pronostico);
    TCombinazione p;
    // 35 is the limit: the draw must use up every number that weighs. One more, 36, is refused
    // below.
    EXPECT_TRUE(GeneraPronosticoCasuale(g, 35, 5, p));
    for (int n : p) EXPECT_LE(n, 35);
    // Emptied so that the comparison below sees just the message of the refused draw.
    messaggi.Messaggi.clear();
    EXPECT_FALSE(GeneraPronosticoCasuale(g, 36, 5, p));
    EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioNumeriInsufficienti)});
}

TEST_F(SistemiAutomatici, ReceiptTexts) {
    TCombinazione p;
    // The fixed numbers come first, out of ascending order: with 2 fixed they are 40 and 41.
    p.ImpostaDaByte({40, 41, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    struct Caso {
        TCedolaSistema c;
        bool superStar;
        const char *numeri, *garanzia, *concorso, *nome;
        int prima, seconda;
    };
    auto cedola = [](int n, int f, int g, QString nome, int codice, bool integrale, bool conc) {
        TCedolaSistema c;
        c.NumNum = n, c.NumFisse = f, c.Gar = g, c.Nome = nome, c.Codice = codice, c.Integrale = integrale;
        c.StampaConcorso = conc, c.Concorso = 45, c.NumSist = 3;
        return c;
    };
    // With fixed numbers the forecast is split between Comb[1], which takes the fixed, and
    // Comb[2], which takes the rest: 2 and 10, or 1 and 11. Without them all 12 go to Comb[1] and
    // Comb[2] stays empty. A code other than 0 takes the place of the system number in the name.
    const Caso casi[] = {
        {cedola(12, 2, 3, NomeMatrice(12, 2, 3, 6, 6, 1), 0, false, true), false, "12 Numeri con 2 fisse",
         "Ridotto a garanzia Tre", "Conc. Nº 45", "Sistema Nº 3", 2, 10},
        {cedola(12, 1, 4, NomeMatrice(12, 1, 4, 6, 4, 1), 12345, false, false), true, "12 Numeri con 1 fissa",
         "Ortogonale a garanzia Quattro", " - SUPERSTAR", "Codice : 12345", 1, 11},
        {cedola(12, 0, 5, NomeMatrice(12, 0, 5, 6, 6, 2), 0, false, true), false, "12 Numeri",
         "Ridotto a garanzia 2 Cinque", "Conc. Nº 45", "Sistema Nº 3", 12, 0},
        {cedola(12, 0, 6, QString(), 0, true, true), false, "12 Numeri", "Sistema integrale", "Conc. Nº 45",
         "Sistema Nº 3", 12, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.garanzia);
        TRichiestaStampa r;
        r.SuperStar.UsaSuperStar = c.superStar;
        ImpostaCedolaSistema(r, p, c.c);
        EXPECT_EQ(r.Ced_NumerieFisse, c.numeri);
        EXPECT_EQ(r.Ced_Garanzia, QString::fromUtf8(c.garanzia));
        EXPECT_EQ(r.Ced_Concorso, QString::fromUtf8(c.concorso));
        EXPECT_EQ(r.NomeDelSistema, QString::fromUtf8(c.nome));
        EXPECT_EQ(r.Comb[1].NumElementi, c.prima);
        EXPECT_EQ(r.Comb[2].NumElementi, c.seconda);
    }
    TRichiestaStampa r;
    r.SuperStar.UsaSuperStar = true;
    // With SuperStar numbers given, the text gains a colon and the numbers. The case above without
    // them stops at the bare word.
    r.SuperStar.Pronostico.ImpostaDaByte({3, 17});
    ImpostaCedolaSistema(r, p, cedola(12, 2, 3, NomeMatrice(12, 2, 3, 6, 6, 1), 0, false, true));
    EXPECT_EQ(r.Ced_Concorso, QString::fromUtf8("Conc. Nº 45 - SUPERSTAR:") + r.SuperStar.Pronostico.ComeTesto(false));
    // Numeri counts from 1, and the fixed numbers keep the order in which they were given.
    EXPECT_EQ(r.Comb[1].Numeri[1], 40);
    EXPECT_EQ(r.Comb[1].Numeri[2], 41);
}

TEST_F(SistemiAutomatici, ReducedSystemsSlipTableCostsAndRows) {
    const std::vector<TSchedaRidotto>& t = SistemiSchedeRidotti();
    ASSERT_EQ(t.size(), 19u);
    EXPECT_EQ(t[0].Numeri, 10);
    EXPECT_EQ(t[7].Colonne, 34);
    EXPECT_EQ(t[18].Numeri, 30);
    EXPECT_EQ(t[18].Garanzia, 3);
    TPronosticoSuperStar ss;
    EXPECT_DOUBLE_EQ(CostoSchedaRidotto(t[0], 2, ss), 392.0);  // C(8,6) x 14
    EXPECT_DOUBLE_EQ(CostoSchedaRidotto(t[0], 0, ss), 14.0);
    // Ticked positions are 1 and 4. A search from 5 wraps round to 1, a start just past the end
    // (6) does the same, and a list with nothing ticked gives -1 instead of looping.
    const std::vector<bool> sel = {false, true, false, false, true, false};
    EXPECT_EQ(ProssimoSistemaSelezionato(sel, 0), 1);
    EXPECT_EQ(ProssimoSistemaSelezionato(sel, 2), 4);
    EXPECT_EQ(ProssimoSistemaSelezionato(sel, 5), 1);
    EXPECT_EQ(ProssimoSistemaSelezionato(sel, 6), 1);
    EXPECT_EQ(ProssimoSistemaSelezionato(std::vector<bool>(3, false), 0), -1);

    TGenColonneCasuali g;
    g.PreparaPesi(true, false, 0, false, nullptr);
    for (int giro = 0; giro < 50; ++giro) {
        TCombinazione s, r;
        ASSERT_TRUE(NumeriSchedaRidotto(g, 30, 5, s, r));
        ASSERT_EQ(s.NumElementi, 30);
        ASSERT_EQ(r.NumElementi, 5);
        for (int n : r) ASSERT_FALSE(s.Contiene(n));
        // Numeri[0] is not part of the set, so the check for strictly ascending order compares
        // from the pair 1 and 2.
        for (int i = 2; i <= s.NumElementi; ++i) ASSERT_LT(s.Numeri[i - 1], s.Numeri[i]);
    }
}

TEST_F(SistemiAutomatici, MemorisedCodesFilesListAndDeletion) {
    const QString cartella = testsupport::NuovaCartella() + "/Sistemi";  // its parent ours too
    // A valid code is five digits and nothing else. Codes become file names, so separators, dots
    // and wildcards must be refused.
    for (const char* c : {"12345", "00000", "99999"}) EXPECT_TRUE(CodiceSistemaValido(c)) << c;
    for (const char* c : {"", "1234", "123456", "../x", "1234*", "12/45", "12.45", " 1234"})
        EXPECT_FALSE(CodiceSistemaValido(c)) << c;

    T_GestoreListaColonne colonne;
    colonne.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    TPronosticoSuperStar ss;
    ss.UsaSuperStar = true;
    std::set<int> codici;
    for (int i = 0; i < 3; ++i) {
        // The test does not create the Sistemi folder itself, so the first call has to.
        const int codice = MemorizzaSviluppo(cartella, colonne, ss);
        ASSERT_GE(codice, 10000);
        ASSERT_LE(codice, 99999);
        EXPECT_TRUE(QFileInfo::exists(cartella + "/" + QString::number(codice) + ".cmb"));
        EXPECT_TRUE(QFileInfo::exists(cartella + "/" + QString::number(codice) + ".str"));
        codici.insert(codice);
    }
    EXPECT_EQ(codici.size(), 3u);
    // The drawn codes may happen to begin with 12, so the expected list is worked out from them
    // instead of being written down.
    QStringList attese;
    for (int c : codici)
        if (QString::number(c).startsWith("12")) attese << QString::number(c);
    for (const char* c : {"12001", "12999", "13000"}) {
        // QFile::copy does not overwrite, so the assertion also fails if a drawn code equals one
        // of these three.
        ASSERT_TRUE(QFile::copy(cartella + "/" + QString::number(*codici.begin()) + ".cmb", cartella + "/" + c + ".cmb"));
        if (QString(c).startsWith("12")) attese << c;
    }
    attese.sort();
    EXPECT_EQ(SistemiMemorizzati(cartella, "12"), attese);
    // Three stored systems plus three copies make 6: an empty prefix selects all of them, and the
    // .str files add no entries.
    EXPECT_EQ(SistemiMemorizzati(cartella, "").size(), 6);
    // The prefix is not a pattern: an asterisk must not match everything.
    EXPECT_TRUE(SistemiMemorizzati(cartella, "*").isEmpty());
    EXPECT_TRUE(SistemiMemorizzati(cartella, "../").isEmpty());

    // A file outside the folder is out of reach of every code.
    QFile fuori(cartella + "/../x.cmb");
    // The file really exists, so a deletion that left the folder would have something to remove
    // and would be noticed.
    ASSERT_TRUE(fuori.open(QIODevice::WriteOnly));
    fuori.close();
    EXPECT_FALSE(EliminaSistemaMemorizzato(cartella, "../x"));
    EXPECT_TRUE(QFileInfo::exists(cartella + "/../x.cmb"));
    const QString uno = QString::number(*codici.begin());
    EXPECT_TRUE(EliminaSistemaMemorizzato(cartella, uno));
    EXPECT_FALSE(QFileInfo::exists(cartella + "/" + uno + ".cmb"));
    EXPECT_FALSE(QFileInfo::exists(cartella + "/" + uno + ".str"));
    // The second deletion finds nothing left to remove and must say so.
    EXPECT_FALSE(EliminaSistemaMemorizzato(cartella, uno));
}

TEST_F(SistemiAutomatici, AMemorisedSystemNotWrittenLeavesNothing) {
    const QString cartella = testsupport::NuovaCartella();
    // A folder that is a file: neither file can be written.
    QFile f(cartella + "/bloccata");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    T_GestoreListaColonne colonne;
    colonne.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    // 0 reports the failure and cannot be mistaken for a code, as those start at 10000.
    EXPECT_EQ(MemorizzaSviluppo(cartella + "/bloccata", colonne, TPronosticoSuperStar()), 0);
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"bloccata"});
}
