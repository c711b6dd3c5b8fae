/*
 * Checks the SuperStar forecast: what it adds to the cost of a slip, how its numbers are spread
 * over the slips, its caption and its file. The file is a fixed record of 204 bytes that is
 * checked as a whole before it replaces the current forecast. The error cases therefore start from
 * a forecast unlike the one in the file, so that a partial load would be noticed.
 */
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "core/TPronosticoSuperStar.h"
#include "support/TestSupport.h"

namespace {
TPronosticoSuperStar Pronostico(bool usa, int perSchedina, std::initializer_list<uint8_t> numeri) {
    TPronosticoSuperStar ss;
    ss.UsaSuperStar = usa;
    ss.NumeriPerSchedina = uint8_t(perSchedina);
    ss.Pronostico.ImpostaDaByte(numeri.begin(), int(numeri.size()));
    return ss;
}
}  // namespace

TEST(PronosticoSuperStar, FattoriDiCosto) {
    struct Caso {
        const char* nome;
        bool usa;
        int perSchedina;
        std::initializer_list<uint8_t> numeri;
        // Both are positions in a list of options; -1 means that the option is not taken.
        int magica, abbonamento;
        double costo, costoSchedina;
    };
    // When played, the factor is 1.5 for each number on the slip, so two give 3.0; with no numbers
    // chosen it stays 1.5. A subscription multiplies it and the other option is added afterwards:
    // 1.5 * 15 + 10 = 32.5.
    const Caso casi[] = {
        {"non giocata", false, 2, {5, 17, 40}, -1, -1, 1.0, 1.0},
        {"due per schedina", true, 2, {5, 17, 40}, -1, -1, 3.0, 3.0},
        {"nessun numero scelto", true, 3, {}, -1, -1, 1.5, 1.5},
        {"abbonamento e magica", false, 1, {}, 0, 2, 1.0, 5.0},
        {"abbonamento 15 e magica 10", true, 1, {7}, 3, 7, 1.5, 1.5 * 15 + 10},
        {"solo magica", true, 2, {1, 2}, 1, -1, 3.0, 5.0},
        {"solo abbonamento", true, 1, {1}, -1, 0, 1.5, 3.0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto ss = Pronostico(c.usa, c.perSchedina, c.numeri);
        EXPECT_DOUBLE_EQ(ss.FattoreCosto(), c.costo);
        EXPECT_DOUBLE_EQ(ss.FattoreCostoSchedina(c.magica, c.abbonamento), c.costoSchedina);
    }
}

TEST(PronosticoSuperStar, NumeriDistribuitiSulleSchedine) {
    const auto ss = Pronostico(true, 2, {5, 17, 40});
    // Three numbers taken two at a time give three pairs, dealt in order; the fourth slip starts
    // again from the first pair.
    const std::vector<std::vector<int>> attesi = {{5, 17}, {5, 40}, {17, 40}, {5, 17}};
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        TCombinazione c;
        ss.GetNumeriSchedina(s, c);
        EXPECT_EQ(std::vector<int>(c.begin(), c.end()), attesi[size_t(s - 1)]);
    }
    TCombinazione c;
    // One number cannot fill a slip of two, so the slip gets none.
    Pronostico(true, 2, {9}).GetNumeriSchedina(1, c);
    EXPECT_EQ(c.NumElementi, 0);
    Pronostico(true, 0, {}).GetNumeriSchedina(3, c);  // no division by zero
    EXPECT_EQ(c.NumElementi, 0);
    // A forecast with a repeated number (a damaged file) gives what it can.
    Pronostico(true, 3, {4, 4, 8}).GetNumeriSchedina(2, c);
    // Three places out of three allow a single choice, so slip 2 repeats slip 1, and the set holds
    // the repeated 4 once.
    EXPECT_EQ(std::vector<int>(c.begin(), c.end()), (std::vector<int>{4, 8}));
}

TEST(PronosticoSuperStar, Didascalia) {
    // The starting text shows that the caption is replaced, not extended.
    QString s = "x";
    Pronostico(true, 1, {}).CheckCaption(s);
    EXPECT_EQ(s, "SuperStar");
    // The count in brackets is that of the chosen numbers, and it appears even when the forecast
    // is not played.
    Pronostico(false, 1, {3, 4, 5}).CheckCaption(s);
    EXPECT_EQ(s, "SuperStar(3)");
}

TEST(PronosticoSuperStar, FileStrByteDopoByte) {
    // A record as older files hold it: places past the count hold leftovers.
    QByteArray dati(TPronosticoSuperStar::DimensioneRecord, '\0');
    // Byte 0 is the played flag and byte 1 the numbers per slip. The count follows at 2 and the
    // numbers start at 4, each in two little-endian bytes.
    dati[0] = 1;
    dati[1] = 2;
    auto metti16 = [&](int pos, int16_t v) { qToLittleEndian(v, dati.data() + pos); };
    metti16(2, 3);
    const int16_t valori[] = {5, 17, 40, 77, 12};
    for (int i = 0; i < 5; ++i) metti16(4 + 2 * i, valori[i]);
    const QString cartella = testsupport::NuovaCartella();
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/orig.str", dati));

    TPronosticoSuperStar ss;
    ASSERT_TRUE(ss.CaricaDaFile(cartella + "/orig.str"));
    EXPECT_TRUE(ss.UsaSuperStar);
    EXPECT_EQ(ss.NumeriPerSchedina, 2);
    EXPECT_EQ(std::vector<int>(ss.Pronostico.begin(), ss.Pronostico.end()), (std::vector<int>{5, 17, 40}));
    ASSERT_TRUE(ss.SalvaSuFile(cartella + "/copia.str"));
    // The count is 3, so 77 and 12 do not reach the forecast, yet they must come back in the copy:
    // the object has to carry the leftovers from loading to saving.
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/copia.str"), dati);

    TPronosticoSuperStar vuoto;
    ASSERT_TRUE(vuoto.SalvaSuFile(cartella + "/vuoto.str"));
    // 4 bytes of header and 100 places of 2 bytes, whatever the count.
    EXPECT_EQ(QFileInfo(cartella + "/vuoto.str").size(), 204);
    // Starts from other values, so the ones found below must have come from the file.
    TPronosticoSuperStar riletto = Pronostico(true, 4, {1});
    ASSERT_TRUE(riletto.CaricaDaFile(cartella + "/vuoto.str"));
    EXPECT_FALSE(riletto.UsaSuperStar);
    // One number per slip is accepted with an empty forecast, although a non-empty one may not
    // have more per slip than it has numbers.
    EXPECT_EQ(riletto.NumeriPerSchedina, 1);
    EXPECT_EQ(riletto.Pronostico.NumElementi, 0);
}

TEST(PronosticoSuperStar, ErroriLascianoTuttoComEra) {
    const QString cartella = testsupport::NuovaCartella();
    auto ss = Pronostico(true, 2, {5, 17, 40});
    ASSERT_TRUE(ss.SalvaSuFile(cartella + "/buono.str"));
    const QByteArray buono = testsupport::LeggiFile(cartella + "/buono.str");

    // Changes two bytes of a good record. Number i, counted from 0, is at 2 + 2 + 2 * i. At
    // position 0 the value covers both flag and numbers per slip: 0x0301 is stored as 01 03,
    // played with 3 per slip.
    const auto Cambia = [&](int posto, int16_t valore) {
        QByteArray d = buono;
        qToLittleEndian(valore, d.data() + posto);
        return d;
    };
    struct Caso { const char* nome; QByteArray dati; bool accettato; };
    // Only places within the count are checked: 300 in the fifth place passes, while 0, 91, a
    // negative or a repeated number among the first three refuses the whole file.
    const Caso casi[] = {
        {"proprio", buono, true},
        {"avanzi oltre il conteggio", Cambia(2 + 2 + 2 * 4, 300), true},
        {"vuoto", QByteArray(), false},
        {"corto", buono.left(150), false},
        {"conteggio 101", Cambia(2, 101), false},  // more numbers than a set holds
        {"conteggio negativo", Cambia(2, -1), false},
        {"numero 0", Cambia(2 + 2, 0), false},
        {"numero 91", Cambia(2 + 2 + 2 * 2, 91), false},
        {"numero negativo", Cambia(2 + 2 + 2, -5), false},
        {"numero ripetuto", Cambia(2 + 2 + 2, 5), false},  // {5, 5, 40}: the same slip twice, paid twice
        {"ultimo numero ripetuto", Cambia(2 + 2 + 2 * 2, 5), false},
        {"tutti i numeri per schedina", Cambia(0, 0x0301), true},
        {"per schedina oltre i numeri", Cambia(0, 0x0401), false},  // 4 of 3: a cost of 1.5 x 4
        {"per schedina 187 di 3", Cambia(0, int16_t(0xBB01)), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString nome = cartella + "/" + c.nome + ".str";
        ASSERT_TRUE(testsupport::ScriviFile(nome, c.dati));
        auto letto = Pronostico(false, 1, {9});
        EXPECT_EQ(letto.CaricaDaFile(nome), c.accettato);
        if (c.accettato) {
            EXPECT_TRUE(letto.UsaSuperStar);
            EXPECT_EQ(std::vector<int>(letto.Pronostico.begin(), letto.Pronostico.end()), (std::vector<int>{5, 17, 40}));
            continue;
        }
        EXPECT_FALSE(letto.UsaSuperStar);
        EXPECT_EQ(letto.NumeriPerSchedina, 1);
        EXPECT_EQ(std::vector<int>(letto.Pronostico.begin(), letto.Pronostico.end()), (std::vector<int>{9}));
    }
    EXPECT_FALSE(Pronostico(false, 1, {9}).CaricaDaFile(cartella + "/manca.str"));
    // A save that cannot be written says so and leaves nothing behind.
    EXPECT_FALSE(ss.SalvaSuFile(cartella + "/non/esiste/x.str"));
    // A plain file stands where a folder is needed, so this path fails even if missing folders
    // were to be created.
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/file", "x"));
    EXPECT_FALSE(ss.SalvaSuFile(cartella + "/file/x.str"));
}
