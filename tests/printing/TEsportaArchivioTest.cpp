/*
 * Builds small archives by hand and exports a range of them as packed columns, as text lines and
 * as spreadsheet cells, comparing exact bytes or cells. Ranges are positions in the archive,
 * counted from 1 with both ends included. TExcelRegistrato stands in for the spreadsheet by
 * catching the integers that the export writes, so the cells can be read back from a map.
 */
#include <gtest/gtest.h>

#include "core/TArchivio.h"
#include "core/TEstrazione.h"
#include "core/TExcel.h"
#include "printing/TEsportaArchivio.h"
#include "support/TestSupport.h"

namespace {
// A shorter list leaves zeros in the remaining places, which is how the empty records are made.
// The list must not exceed six, since the copy has no bound of its own.
TEstrazione Estrazione(int numero, QDate data, std::initializer_list<uint8_t> sei, uint8_t jolly) {
    TEstrazione e;
    e.Numero = uint8_t(numero);
    e.Data = data;
    uint8_t n[6] = {};
    std::copy(sei.begin(), sei.end(), n);
    e.ImpostaNumeri(n);
    e.NumCompl = jolly;
    return e;
}

// A spreadsheet link that keeps the cells.
class TExcelRegistrato : public TExcel {
public:
    // Keyed by row and column: writing a cell twice keeps the last value, and the size counts
    // distinct cells.
    std::map<std::pair<int, int>, qint64> Numeri;
    void PutInt(int riga, int colonna, qint64 n) override { Numeri[{riga, colonna}] = n; }
};
}  // namespace

TEST(EsportaArchivio, TextLineOfTheExample) {
    const TEstrazione e = Estrazione(5, QDate(2003, 1, 18), {3, 15, 27, 40, 61, 88}, 7);
    // The draw number is padded to three places and each drawn number to two. The first flag gives
    // the number and date, the second the Jolly.
    EXPECT_EQ(RigaEstrazione(e, true, true), "Conc. N.   5 del 18/01/2003 :  3 15 27 40 61 88     7");
    EXPECT_EQ(RigaEstrazione(e, false, false), " 3 15 27 40 61 88");
}

TEST(EsportaArchivio, ColumnFileAndTextFile) {
    TArchivio a;
    a.Estrazioni.push_back(Estrazione(5, QDate(2003, 1, 18), {3, 15, 27, 40, 61, 88}, 7));
    a.Estrazioni.push_back(Estrazione(6, QDate(2003, 1, 22), {1, 2, 30, 44, 70, 90}, 12));
    const QString cartella = testsupport::NuovaCartella();
    ASSERT_TRUE(EsportaArchivioInColonne(a, 1, 1, true, cartella + "/a.Cmb"));
    // With the Jolly asked for, 7 goes in its sorted place between 3 and 15, and the eighth byte
    // stays zero.
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/a.Cmb"), QByteArray("\x03\x07\x0f\x1b\x28\x3d\x58\x00", 8));
    ASSERT_TRUE(EsportaArchivioInColonne(a, 1, 2, false, cartella + "/b.Cmb"));
    // Each column takes eight bytes, so the second draw starts at offset 8; without the Jolly two
    // zeros close it.
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/b.Cmb").mid(8), QByteArray("\x01\x02\x1e\x2c\x46\x5a\x00\x00", 8));
    ASSERT_TRUE(EsportaArchivioInTesto(a, 2, 2, true, false, cartella + "/c.Txt"));
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/c.Txt"), "Conc. N.   6 del 22/01/2003 :  1  2 30 44 70 90\r\n");
    EXPECT_FALSE(EsportaArchivioInTesto(a, 2, 3, true, false, cartella + "/d.Txt"));  // beyond the archive
    EXPECT_FALSE(EsportaArchivioInColonne(a, 1, 1, false, cartella + "/manca/e.Cmb"));
}

TEST(EsportaArchivio, SpreadsheetCells) {
    TArchivio a;
    a.Estrazioni.push_back(Estrazione(5, QDate(2003, 1, 18), {3, 15, 27, 40, 61, 88}, 7));
    TExcelRegistrato x;
    x.CartellaFile = testsupport::NuovaCartella();
    x.Connect();
    x.Exec("[New(1)]");
    EsportaArchivioInExcel(a, 1, 1, true, true, x);
    // With both flags on, the six numbers fill columns 3 to 8 and the Jolly column 9; with both
    // off, as below, they start at column 1.
    EXPECT_EQ(x.Numeri.at({1, 3}), 3);
    EXPECT_EQ(x.Numeri.at({1, 8}), 88);
    EXPECT_EQ(x.Numeri.at({1, 9}), 7);
    TExcelRegistrato y;
    EsportaArchivioInExcel(a, 1, 1, false, false, y);
    EXPECT_EQ(y.Numeri.size(), 6u);
    EXPECT_EQ(y.Numeri.at({1, 1}), 3);
}

// The empty historical records in the range are no draws: nothing of them in
// the column file, the text or the sheet.
TEST(EsportaArchivio, RecordVuotiNonEsportati) {
    TArchivio a;
    for (int i = 0; i < 3; ++i) {
        TEstrazione vuota = Estrazione(0, TEstrazione::SerialeInData(0), {}, 0);
        a.Estrazioni.push_back(vuota);
    }
    a.Estrazioni.push_back(Estrazione(1, QDate(1939, 1, 7), {3, 15, 27, 40, 61, 88}, 7));
    a.Estrazioni.push_back(Estrazione(2, QDate(1939, 1, 14), {1, 2, 30, 44, 70, 90}, 12));
    // Makes sure the records built above really count as empty, or the checks below would prove
    // nothing.
    ASSERT_TRUE(a.Estrazioni.front().Vuota());
    const QString cartella = testsupport::NuovaCartella();
    ASSERT_TRUE(EsportaArchivioInColonne(a, 1, 5, false, cartella + "/a.Cmb"));
    // Five positions are asked for but only two hold draws: 2 x 8 = 16 bytes, with no zero columns
    // for the others.
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/a.Cmb"),
              QByteArray("\x03\x0f\x1b\x28\x3d\x58\x00\x00\x01\x02\x1e\x2c\x46\x5a\x00\x00", 16));
    // The empty records still take up positions: 1 to 4 covers three of them and the first draw,
    // hence a single line.
    ASSERT_TRUE(EsportaArchivioInTesto(a, 1, 4, true, false, cartella + "/b.Txt"));
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/b.Txt"), "Conc. N.   1 del 07/01/1939 :  3 15 27 40 61 88\r\n");
    TExcelRegistrato x;
    x.CartellaFile = testsupport::NuovaCartella();
    x.Connect();
    x.Exec("[New(1)]");
    EsportaArchivioInExcel(a, 1, 5, false, false, x);
    // Two draws of six numbers. The rows close up too: the draw at position 4 lands in row 1, the
    // one at 5 in row 2.
    EXPECT_EQ(x.Numeri.size(), 12u);
    EXPECT_EQ(x.Numeri.at({1, 1}), 3);
    EXPECT_EQ(x.Numeri.at({2, 6}), 90);
}
