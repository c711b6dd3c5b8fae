// The plays archive: its file byte by byte, damaged files, the year rule, the
// volume and the check.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/TestSupport.h"
#include "core/CartelleDati.h"
#include "core/TRegistroMessaggi.h"
#include "printing/SupportoSpoglio.h"
#include "printing/TArchivioGiocate.h"

using namespace supporto_spoglio;

namespace {

class ArchivioGiocate : public ::testing::Test {
protected:
    QDate oggi{2025, 12, 31};
    std::function<QDate()> prima;
    void SetUp() override {
        prima = TArchivioGiocate::DataOggi;
        TArchivioGiocate::DataOggi = [this] { return oggi; };
        QDir(CartellaArchivioGiocate()).removeRecursively();
    }
    void TearDown() override { TArchivioGiocate::DataOggi = prima; }

    // One play of each kind.
    static void Riempi(TArchivioGiocate& a) {
        T5Colonne s{};
        s[0] = Colonna({1, 2, 3, 4, 5, 6});
        s[1] = Colonna({1, 2, 3, 4, 5, 7, 9});
        a.AggiungiSchedina(s);
        TCombinazione dieci(10);
        for (int i = 1; i <= 10; ++i) dieci.Numeri[i] = int16_t(i);
        a.AggiungiIntegrale(dieci);
        a.AggiungiBVS(Comb({1, 2, 3}), Comb({4, 5, 6, 7, 8, 9}), 2);
        T_GestoreListaColonne ridotto;
        for (int i = 0; i < 40; ++i) ridotto.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 6, 10 + i}));
        a.AggiungiSistema(46, ridotto);
    }
};

}  // namespace

TEST_F(ArchivioGiocate, FileRoundTripsByteForByte) {
    TArchivioGiocate vuoto(5);
    EXPECT_EQ(vuoto.Dati().size(), 16);
    EXPECT_TRUE(vuoto.Carica());  // a missing file is an empty archive

    TArchivioGiocate a(5);
    Riempi(a);
    const QByteArray dati = a.Dati();
    EXPECT_EQ(dati.size(), 16 + 40 + 202 + 405 + 24 + 8 * 40);
    ASSERT_TRUE(a.Salva());
    EXPECT_EQ(a.NomeFile(), CartellaArchivioGiocate() + "/C_2025_5.dat");
    TArchivioGiocate b(5);
    ASSERT_TRUE(b.Carica());
    EXPECT_EQ(b.Dati(), dati);
    ASSERT_EQ(b.ListaSistemi.size(), 1u);
    EXPECT_EQ(b.ListaSistemi[0]->Data, a.ListaSistemi[0]->Data);
    EXPECT_EQ(b.ListaSistemi[0]->NumNum, 46);
    EXPECT_EQ(b.ListaBVS[0]->NumBasi, 2);

    // Plays saved on 31 December are not those of the same draw on 1 January.
    oggi = QDate(2026, 1, 1);
    TArchivioGiocate c(5);
    EXPECT_TRUE(c.Carica());
    EXPECT_TRUE(c.ListaSchedine.empty());
    oggi = QDate(2025, 12, 31);
    c.EliminaConcorso();
    EXPECT_FALSE(QFile::exists(a.NomeFile()));

    // A save that cannot be written answers false.
    ASSERT_TRUE(QDir().mkpath(a.NomeFile()));
    EXPECT_FALSE(a.Salva());
    QDir(a.NomeFile()).removeRecursively();
}

TEST_F(ArchivioGiocate, DamagedFilesLoadNothingAndAreKeptAside) {
    TArchivioGiocate a(7);
    Riempi(a);
    const QByteArray buoni = a.Dati();
    QByteArray numeroAlto = buoni;
    numeroAlto[4 + 3] = char(91);
    QByteArray conteggioOltre = buoni;
    conteggioOltre[0] = char(2);  // two slips where one is
    QByteArray insiemeGrande = buoni;
    insiemeGrande[4 + 40 + 4] = char(101);  // integral count above 100
    struct Caso {
        const char* nome;
        QByteArray dati;
    };
    const Caso casi[] = {
            {"cut", buoni.left(buoni.size() - 3)},
            {"number above 90", numeroAlto},
            {"count beyond the bytes", conteggioOltre},
            {"set count above 100", insiemeGrande},
            {"bytes after the last section", buoni + QByteArray(1, 0)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TRegistroMessaggi messaggi;
        QDir().mkpath(CartellaArchivioGiocate());
        QFile::remove(a.NomeFile() + ".bak");
        ASSERT_TRUE(testsupport::ScriviFile(a.NomeFile(), c.dati));
        TArchivioGiocate b(7);
        b.AggiungiIntegrale(Comb({1, 2, 3, 4, 5, 6}));
        EXPECT_FALSE(b.Carica());
        EXPECT_TRUE(b.ListaIntegrali.empty());
        EXPECT_EQ(messaggi.Testi().size(), 1);
        // The next save keeps the file as its copy, then replaces it; a later
        // save leaves the copy.
        b.AggiungiIntegrale(Comb({1, 2, 3, 4, 5, 6}));
        ASSERT_TRUE(b.Salva());
        EXPECT_EQ(testsupport::LeggiFile(a.NomeFile() + ".bak"), c.dati);
        EXPECT_EQ(testsupport::LeggiFile(a.NomeFile()), b.Dati());
        ASSERT_TRUE(b.Salva());
        EXPECT_EQ(testsupport::LeggiFile(a.NomeFile() + ".bak"), c.dati);
    }
    // A failed reading of data in memory leaves the archive as it was.
    TArchivioGiocate c(7);
    Riempi(c);
    const QByteArray suoi = c.Dati();
    EXPECT_FALSE(c.LeggiDati(buoni.left(10)));
    EXPECT_EQ(c.Dati(), suoi);
}

// The damaged file's copy cannot be made (a folder holds its name): the save
// that would replace the file tells the user and refuses, keeping it whole.
TEST_F(ArchivioGiocate, NoCopyOfADamagedFileNoSave) {
    TArchivioGiocate a(9);
    Riempi(a);
    const QByteArray guasto = a.Dati().left(50);
    QDir().mkpath(CartellaArchivioGiocate());
    ASSERT_TRUE(testsupport::ScriviFile(a.NomeFile(), guasto));
    ASSERT_TRUE(QDir().mkpath(a.NomeFile() + ".bak/occupata"));
    TRegistroMessaggi messaggi;
    TArchivioGiocate b(9);
    EXPECT_FALSE(b.Carica());
    ASSERT_EQ(messaggi.Testi().size(), 1);
    EXPECT_TRUE(messaggi.Testi()[0].contains(QString::fromUtf8("è danneggiato e non è stato caricato")));
    b.AggiungiIntegrale(Comb({1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(b.Salva());
    ASSERT_EQ(messaggi.Testi().size(), 2);
    EXPECT_TRUE(messaggi.Testi()[1].startsWith("Impossibile salvare una copia del file delle giocate"));
    EXPECT_EQ(testsupport::LeggiFile(a.NomeFile()), guasto);
    // The folder gone, the copy is made first and the save goes on.
    ASSERT_TRUE(QDir(a.NomeFile() + ".bak").removeRecursively());
    EXPECT_TRUE(b.Salva());
    EXPECT_EQ(testsupport::LeggiFile(a.NomeFile() + ".bak"), guasto);
    EXPECT_EQ(testsupport::LeggiFile(a.NomeFile()), b.Dati());
}

TEST_F(ArchivioGiocate, PlaysNoWriterMakesAreRefused) {
    TArchivioGiocate a(8);
    Riempi(a);
    const QByteArray buoni = a.Dati();
    // The slip at 4, the integral's places at 50, the bases' at 256, the
    // base count at 658, the reduced system's columns from 687.
    const auto Cambia = [&](qsizetype posto, uint8_t valore) {
        QByteArray d = buoni;
        d[posto] = char(valore);
        return d;
    };
    const struct {
        const char* nome;
        QByteArray dati;
    } casi[] = {
        {"0 inside a slip column", Cambia(4 + 2, 0)},
        {"number repeated in a slip column", Cambia(4 + 1, 1)},
        {"slip column of five numbers", Cambia(4 + 5, 0)},
        {"slip column not ascending", Cambia(4 + 0, 9)},
        {"integral holding 0", Cambia(50, 0)},
        {"integral number repeated", Cambia(52, 1)},
        {"base 91", Cambia(256, 91)},
        {"no base per combination", Cambia(658, 0)},
        {"six bases per combination", Cambia(658, 6)},
        {"0 inside a reduced system's column", Cambia(687 + 3, 0)},
        {"number repeated in a reduced system's column", Cambia(687 + 6, 6)},
        {"first column of a 7-number system one number short", Cambia(687 + 6, 0)},
        {"later column of a 7-number system one number short", Cambia(687 + 8 * 39 + 6, 0)},
        {"later column of a 7-number system one number longer", Cambia(687 + 8 * 20 + 7, 89)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TArchivioGiocate b(8);
        b.AggiungiIntegrale(Comb({1, 2, 3, 4, 5, 6}));
        const QByteArray prima = b.Dati();
        EXPECT_FALSE(b.LeggiDati(c.dati));
        EXPECT_EQ(b.Dati(), prima);
        // Loaded from its file: the damaged-file message.
        TRegistroMessaggi messaggi;
        QDir().mkpath(CartellaArchivioGiocate());
        ASSERT_TRUE(testsupport::ScriviFile(b.NomeFile(), c.dati));
        EXPECT_FALSE(b.Carica());
        ASSERT_EQ(messaggi.Testi().size(), 1);
        EXPECT_TRUE(messaggi.Testi()[0].startsWith(QString::fromUtf8("Il file delle giocate C_2025_8.dat è danneggiato")));
    }
    TArchivioGiocate propri(8);
    EXPECT_TRUE(propri.LeggiDati(buoni));
    EXPECT_EQ(propri.Dati(), buoni);
}

TEST_F(ArchivioGiocate, VolumeAndCheck) {
    TArchivioGiocate a(1);
    Riempi(a);
    // 1 + 7 for the slip, 210 integral, 45 base and variants, 40 x 7 reduced.
    EXPECT_DOUBLE_EQ(a.VolumeTotale(), (1 + 7 + 210 + 45 + 280) * CostoDiUnaColonna(6));

    const uint8_t sei[6] = {1, 2, 3, 4, 5, 6};
    a.Spoglio(sei, 10);
    // The six, then the 7-number column's sestine: two with five, five with four.
    EXPECT_EQ(a.VinciteSchedine, (TVincite{0, 0, 0, 0, 5, 2, 1, 0}));
    // 1..10 holds the six and the Jolly: C(6,5) x 4 fives, 6 of them with the Jolly.
    EXPECT_EQ(a.VinciteIntegrale, (TVincite{0, 0, 15, 80, 90, 18, 1, 6}));
    int64_t sestine = 0;
    for (int64_t v : a.VinciteIntegrale) sestine += v;
    EXPECT_EQ(sestine, 210);
    int64_t bv = 0;
    for (int64_t v : a.VinciteBVS) bv += v;
    EXPECT_EQ(bv, 45);
    // Reduced: each 7-number column with the six counts once in "6".
    EXPECT_EQ(a.ListaSistemi[0]->Vincite, (TVincite{0, 0, 0, 0, 0, 0, 40, 0}));
    EXPECT_EQ(a.VinciteSistemi, a.ListaSistemi[0]->Vincite);
}
