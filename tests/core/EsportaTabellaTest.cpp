/*
 * Exports a small table model to a spreadsheet and to a web page, then reads the files back to
 * check their contents. The same three rows serve both formats, with texts chosen to be mistaken
 * for a formula or for markup if written carelessly. The last test covers a missing folder and the
 * replacement of an existing file.
 */
#include <QFileInfo>
#include <QStandardItemModel>

#include "core/EsportaTabella.h"
#include "support/LetturaXlsx.h"
#include "support/TestSupport.h"

namespace {
// Two columns with headers: a text and a number per row.
struct Tabella {
    // Three rows by two columns; the headers are kept apart from the rows and add one more line to
    // the exported file.
    QStandardItemModel m{3, 2};
    Tabella() {
        m.setHorizontalHeaderLabels({"Numero", "Uscite"});
        // One text looks like a formula, one holds markup characters and one has a letter outside
        // ASCII, hence the conversion from UTF-8 below.
        const char* testi[] = {"=SOMMA(A1)", "<b>grassetto</b> & co", "città"};
        for (int r = 0; r < 3; ++r) {
            m.setItem(r, 0, new QStandardItem(QString::fromUtf8(testi[r])));
            auto* n = new QStandardItem;
            // Stored as an integer and not as text, so the export can tell it is a number. The
            // rows give 5, 15 and 25.
            n->setData(r * 10 + 5, Qt::DisplayRole);
            m.setItem(r, 1, n);
        }
    }
};
}  // namespace

TEST(EsportaTabella, CartellaXlsx) {
    Tabella t;
    const QString nome = testsupport::NuovaCartella() + "/tabella.xlsx";
    ASSERT_TRUE(ScriviTabellaXlsx(t.m, nome));
    // Being const, the result cannot gain cells from the lookups below, so the final count is what
    // the file held: 2 headers and 6 values.
    const auto f = testsupport::LeggiFoglio(nome);
    EXPECT_EQ(f.celle["A1"].valore, "Numero");
    EXPECT_EQ(f.celle["B1"].valore, "Uscite");
    EXPECT_EQ(f.celle["A2"].valore, "=SOMMA(A1)");
    // An inline string without a formula element shows the text as typed, so a spreadsheet does
    // not compute it.
    EXPECT_EQ(f.celle["A2"].tipo, "inlineStr");
    EXPECT_FALSE(f.celle["A2"].formula);
    EXPECT_EQ(f.celle["A3"].valore, "<b>grassetto</b> & co");
    EXPECT_EQ(f.celle["A4"].valore, QString::fromUtf8("città"));
    // A cell with no type attribute is a number in this format. Row 4 is the third data row, after
    // the headers: 2 * 10 + 5 = 25.
    EXPECT_EQ(f.celle["B4"].tipo, "");
    EXPECT_EQ(f.celle["B4"].valore, "25");
    EXPECT_EQ(f.celle.size(), 8);
}

TEST(EsportaTabella, PaginaHtml) {
    Tabella t;
    const QString nome = testsupport::NuovaCartella() + "/tabella.htm";
    ASSERT_TRUE(ScriviTabellaHtml(t.m, nome, "Ritardi & frequenze"));
    const QString h = QString::fromUtf8(testsupport::LeggiFile(nome));
    EXPECT_TRUE(h.contains("<title>Ritardi &amp; frequenze</title>"));
    EXPECT_EQ(h.count("<table"), 1);
    // One row of headers and three of data.
    EXPECT_EQ(h.count("<tr>"), 4);
    EXPECT_TRUE(h.contains("<tr><th>Numero</th><th>Uscite</th></tr>"));
    EXPECT_TRUE(h.contains("<tr><td>=SOMMA(A1)</td><td align=\"right\">5</td></tr>"));
    EXPECT_TRUE(h.contains("<td>&lt;b&gt;grassetto&lt;/b&gt; &amp; co</td>"));
    EXPECT_TRUE(h.contains(QString::fromUtf8("<td>città</td>")));
    EXPECT_TRUE(h.contains("charset=\"utf-8\""));
}

TEST(EsportaTabella, FileNonScrivibile) {
    Tabella t;
    const QString cartella = testsupport::NuovaCartella();
    // The export does not create the missing folder; it reports failure.
    EXPECT_FALSE(ScriviTabellaXlsx(t.m, cartella + "/manca/t.xlsx"));
    EXPECT_FALSE(ScriviTabellaHtml(t.m, cartella + "/manca/t.htm"));
    // A new export replaces the file in one step, leaving no temporary behind.
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/t.xlsx", "vecchio"));
    QStandardItemModel piccola(1, 1);
    piccola.setItem(0, 0, new QStandardItem("x"));
    EXPECT_TRUE(ScriviTabellaXlsx(piccola, cartella + "/t.xlsx"));
    EXPECT_NE(testsupport::LeggiFile(cartella + "/t.xlsx"), "vecchio");
    EXPECT_FALSE(QFileInfo::exists(cartella + "/t.xlsx.tmp"));
}
