/*
 * Drives the Excel link from connection to finished workbook and reads the saved xlsx files back
 * to see what reached them. Nuovo gives a test a connected object with a new workbook open, in a
 * folder of its own. Cells are put inside or outside a batch, EndBatch brings them to the file,
 * and UltimoFile tells where to read it. Finished workbooks are handed to the registered opener,
 * which here is a fake that just records the URLs.
 */
#include <QFile>
#include <QFileInfo>

#include "core/TApriEsterno.h"
#include "core/TExcel.h"
#include "support/LetturaXlsx.h"
#include "support/TestSupport.h"

using testsupport::LeggiFoglio;

namespace {

struct ApriFinto : TApriEsterno {
    QList<QUrl> aperti;
    bool Apri(const QUrl& u) override {
        aperti << u;
        return true;
    }
};

class TExcelTest : public ::testing::Test {
protected:
    void SetUp() override { RegistraApriEsterno(&apri); }
    // The fixture owns apri, so the registration is withdrawn before the member is destroyed.
    void TearDown() override { RegistraApriEsterno(nullptr); }
    std::unique_ptr<TExcel> Nuovo() {
        auto x = std::make_unique<TExcel>();
        // The folder has to be set before Connect, which fails if it cannot be used, and Exec
        // throws until the link is connected.
        x->CartellaFile = testsupport::NuovaCartella();
        x->Connect();
        x->Exec("[New(1)]");
        return x;
    }
    ApriFinto apri;
};

}  // namespace

TEST_F(TExcelTest, BatchRigheSparseESoloCelleScritte) {
    auto x = Nuovo();
    x->StartBatch(1, 1);
    // Row 3 is put before row 1 and row 2 stays empty: neither the order nor the gaps may add
    // cells.
    x->PutStr(3, 2, "b");
    x->PutStr(1, 4, "d");
    x->EndBatch();
    EXPECT_FALSE(x->InBatch());
    const auto f = LeggiFoglio(x->UltimoFile());
    ASSERT_EQ(f.celle.size(), 2);
    EXPECT_EQ(f.celle["D1"].valore, "d");
    EXPECT_EQ(f.celle["B3"].valore, "b");
}

TEST_F(TExcelTest, TestiRestanoTestoAncheConSegniDiFormula) {
    auto x = Nuovo();
    const QStringList testi = {"=1+2", "+SOMMA(A1)", "-3", "@cmd", " 12 ", QString::fromUtf8("Città €"), "a<b>&\"c\""};
    x->StartBatch(1, 1);
    for (int i = 0; i < testi.size(); ++i) x->PutStr(i + 1, 1, testi[i]);
    x->EndBatch();
    x->PutStr(1, 3, "=HYPERLINK(\"x\")");  // outside the batch too
    // No batch is open now; this call brings C1 into the file before it is read.
    x->EndBatch();
    const auto f = LeggiFoglio(x->UltimoFile());
    for (int i = 0; i < testi.size(); ++i) {
        SCOPED_TRACE(testi[i].toStdString());
        const auto c = f.celle.value(QString("A%1").arg(i + 1));
        EXPECT_EQ(c.tipo, "inlineStr");
        EXPECT_FALSE(c.formula);
        EXPECT_EQ(c.valore, testi[i]);
    }
    EXPECT_EQ(f.celle["C1"].tipo, "inlineStr");
    EXPECT_EQ(f.celle["C1"].valore, "=HYPERLINK(\"x\")");
}

TEST_F(TExcelTest, NumeriEDate) {
    auto x = Nuovo();
    x->StartBatch(1, 1);
    x->PutFloat(1, 1, 3.14159);
    x->PutInt(1, 2, 42);
    x->PutDate(1, 3, QDate(2024, 1, 15));
    // Decimals counts when a number is put, so A1 keeps its two decimals although the batch is
    // sent later.
    x->Decimals = 0;
    x->PutFloat(1, 4, 2.5);  // written as "2": halves go to the even neighbour
    x->EndBatch();
    const auto f = LeggiFoglio(x->UltimoFile());
    EXPECT_EQ(f.celle["A1"].tipo, "");
    EXPECT_EQ(f.celle["A1"].valore, "3.14");
    EXPECT_EQ(f.celle["B1"].valore, "42");
    EXPECT_EQ(f.celle["B1"].stile, "");
    // 2024-01-15 is 45306 days after 1899-12-30.
    EXPECT_EQ(f.celle["C1"].valore, "45306");
    EXPECT_EQ(f.celle["D1"].valore, "2");
    const QByteArray stili = testsupport::VoceZip(x->UltimoFile(), "xl/styles.xml");
    EXPECT_TRUE(stili.contains("formatCode=\"dd/mm/yyyy\"")) << stili.constData();
    EXPECT_TRUE(stili.contains("formatCode=\"0.00\"")) << stili.constData();
    // The closing quote matters: without it "0.00" would match as well.
    EXPECT_TRUE(stili.contains("formatCode=\"0\"")) << stili.constData();
    EXPECT_NE(f.celle["A1"].stile, "");
    EXPECT_NE(f.celle["C1"].stile, "");
}

TEST_F(TExcelTest, BatchPienoInviaIPrimiBatchMin) {
    auto x = Nuovo();
    x->StartBatch(1, 1);
    // With at most 250 rows held, going on to 260 pushes out the first 200. The rows checked below
    // lie on both sides of these two edges.
    for (int r = 1; r <= 260; ++r) x->PutInt(r, 1, r);
    // Rows 1 to 200 have left the buffer: a cell there goes straight to the sheet.
    x->PutStr(5, 2, "diretta");
    x->PutStr(201, 2, "nel blocco");
    x->EndBatch();
    const auto f = LeggiFoglio(x->UltimoFile());
    EXPECT_EQ(f.celle.size(), 262);
    for (int r : {1, 200, 201, 250, 251, 260}) EXPECT_EQ(f.celle.value(QString("A%1").arg(r)).valore, QString::number(r));
    EXPECT_EQ(f.celle["B5"].valore, "diretta");
    EXPECT_EQ(f.celle["B201"].valore, "nel blocco");
}

TEST_F(TExcelTest, LimitiDelBatch) {
    TExcel x;
    // The minimum cannot pass the maximum of 250, nor the maximum drop below the minimum: 100 is
    // refused while the minimum is 250 and taken once it is 10.
    x.SetBatchMin(300);
    EXPECT_EQ(x.BatchMin(), 250);
    x.SetBatchMax(100);
    EXPECT_EQ(x.BatchMax(), 250);
    x.SetBatchMin(10);
    x.SetBatchMax(100);
    EXPECT_EQ(x.BatchMin(), 10);
    EXPECT_EQ(x.BatchMax(), 100);
}

TEST_F(TExcelTest, ErroriConIlLoroTesto) {
    TExcel x;
    try {
        x.Exec("[New(1)]");
        FAIL();
    } catch (const EErroreExcel& e) {
        EXPECT_EQ(e.Testo(), "Excel not connected");
    }
    EXPECT_THROW(x.PutStr(1, 1, "a"), EErroreExcel);

    const QString cartella = testsupport::NuovaCartella();
    testsupport::ScriviFile(cartella + "/file", "x");
    TExcel y;
    // A folder below a plain file cannot be created, so Connect must fail.
    y.CartellaFile = cartella + "/file/sotto";
    try {
        y.Connect();
        FAIL();
    } catch (const EErroreExcel& e) {
        EXPECT_EQ(e.Testo(), "Excel cannot be lunched\rExcel");
    }
    EXPECT_FALSE(y.Connected());

    auto z = Nuovo();
    // Rows count from 1.
    EXPECT_THROW(z->PutStr(0, 1, "a"), EErroreExcel);
}

TEST_F(TExcelTest, CartellaFinitaApertaSulDesktop) {
    QString primo, secondo;
    {
        auto x = Nuovo();
        int chiusure = 0;
        x->OnClose = [&](TExcel*) { ++chiusure; };
        x->PutStr(1, 1, "uno");
        x->EndBatch();
        primo = x->UltimoFile();
        EXPECT_TRUE(apri.aperti.isEmpty());
        x->Exec("[New(1)]");  // the first workbook is finished
        ASSERT_EQ(apri.aperti.size(), 1);
        EXPECT_EQ(apri.aperti[0], QUrl::fromLocalFile(primo));
        x->PutStr(2, 2, "due");  // written only when the link goes
        x->Disconnect();
        EXPECT_EQ(chiusure, 1);
        // Taken while x still exists; the count of 2 after the block shows that destroying a
        // disconnected object opens nothing more.
        secondo = x->UltimoFile();
    }
    ASSERT_EQ(apri.aperti.size(), 2);
    EXPECT_NE(primo, secondo);
    EXPECT_EQ(apri.aperti[1], QUrl::fromLocalFile(secondo));
    EXPECT_EQ(LeggiFoglio(secondo).celle["B2"].valore, "due");
    EXPECT_FALSE(QFileInfo::exists(secondo + ".tmp"));

    // An empty workbook is neither written nor opened.
    { auto vuoto = Nuovo(); }
    EXPECT_EQ(apri.aperti.size(), 2);
}

TEST_F(TExcelTest, SelezioneDellaCartella) {
    auto x = Nuovo();
    x->Select(3, 4);
    const QString s = x->GetSelection();
    EXPECT_TRUE(s.contains('!'));
    EXPECT_TRUE(s.endsWith("Foglio1!R3C4")) << s.toStdString();
    EXPECT_TRUE(x->IsReady());
}
