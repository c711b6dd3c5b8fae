/*
 * Checks binary reading and writing down to the single byte: blocks, numbers, short strings, text
 * lists, 48-bit reals, file sizes and the ANSI conversion. Scrivi runs a writer over a memory
 * buffer and returns the bytes, which are compared with a layout written out by hand and in places
 * read back. Malformed data is built by hand to fix how the readers fail: they return false on
 * data that is too short or has an impossible length, while a device that is not open raises an
 * exception.
 */
#include <QBuffer>
#include <QFile>
#include <cmath>

#include "platform/FileBinario.h"
#include "platform/TestoAnsi.h"
#include "support/TestSupport.h"

namespace {
// The buffer writes straight into dati, which is declared first so that it outlives the QBuffer
// pointing at it.
QByteArray Scrivi(const std::function<void(TFileBinario&)>& fn) {
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    TFileBinario f(b);
    fn(f);
    return dati;
}
}  // namespace

TEST(FileBinario, BloccoCortoLasciaIlResto) {
    QByteArray dati("\x01\x02", 2);
    QBuffer b(&dati);
    b.open(QIODevice::ReadOnly);
    TFileBinario f(b);
    // Filled with 9 so that bytes read can be told from bytes left alone: two of the four asked
    // for arrive, the call returns false, and the last two keep their 9.
    uint8_t buf[4] = {9, 9, 9, 9};
    EXPECT_FALSE(LeggiBlocco(f, buf, 4));
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(buf[1], 2);
    EXPECT_EQ(buf[2], 9);
    EXPECT_EQ(buf[3], 9);
}

TEST(FileBinario, DispositivoChiusoSollevaErrore) {
    QBuffer b;
    // The buffer is never opened. This raises EErroreIO, unlike a short read, which only returns
    // false.
    TFileBinario f(b);
    uint8_t x = 0;
    EXPECT_THROW(ScriviBlocco(f, &x, 1), EErroreIO);
    EXPECT_THROW(LeggiBlocco(f, &x, 1), EErroreIO);
}

TEST(FileBinario, InteriLittleEndian) {
    const QByteArray d = Scrivi([](TFileBinario& f) {
        ScriviValore<int32_t>(f, -2);
        ScriviValore<uint16_t>(f, 0x1234);
        ScriviValore<double>(f, 1.5);
    });
    // -2 gives feffffff, 0x1234 gives 3412, and 1.5 gives the last eight bytes: 4 + 2 + 8 = 14
    // bytes with no padding between them.
    EXPECT_EQ(d.toHex(), QByteArray("feffffff3412000000000000f83f"));
}

TEST(FileBinario, StringaCorta) {
    EXPECT_EQ(Scrivi([](TFileBinario& f) { ScriviStringaCorta(f, ""); }), QByteArray(1, '\0'));
    const QString euro = QString::fromUtf8("prezzo 5€ è");
    const QByteArray d = Scrivi([&](TFileBinario& f) { ScriviStringaCorta(f, euro); });
    // The length byte counts ANSI bytes, not UTF-8 ones: 0b is 11, with € and è taking one byte
    // each, where UTF-8 would need 14 in all.
    EXPECT_EQ(d.toHex(), QByteArray("0b").append(QByteArray("prezzo 5\x80 \xe8").toHex()));
    QBuffer b;
    b.setData(d);
    b.open(QIODevice::ReadOnly);
    TFileBinario f(b);
    QString letto;
    EXPECT_TRUE(LeggiStringaCorta(f, letto));
    EXPECT_EQ(letto, euro);
    // A text longer than 255 bytes loses its tail.
    const QByteArray lunga = Scrivi([](TFileBinario& f) { ScriviStringaCorta(f, QString(300, 'x')); });
    // One length byte plus the 255 characters it can count at most.
    EXPECT_EQ(lunga.size(), 256);
    EXPECT_EQ(uint8_t(lunga[0]), 255);
}

TEST(FileBinario, StringaCortaFissa) {
    const QByteArray d = Scrivi([](TFileBinario& f) { ScriviStringaCortaFissa(f, "abc", 5); });
    // The field takes 1 + 5 bytes whatever the text, with zeros after "abc". The literal is split
    // because "\x03abc" would be read as one long hex escape.
    EXPECT_EQ(d, QByteArray("\x03" "abc\0\0", 6));
    QByteArray troppo("\x09" "abcdef", 7);  // stored length over the capacity
    QBuffer b(&troppo);
    b.open(QIODevice::ReadOnly);
    TFileBinario f(b);
    QString t;
    // The stored length 9 is cut to the capacity 5, so the read succeeds with "abcde" and leaves
    // the "f" unread.
    EXPECT_TRUE(LeggiStringaCortaFissa(f, t, 5));
    EXPECT_EQ(t, "abcde");
    // A capacity no short string can have is refused, never read past its buffer.
    for (int capacita : {-1, 256, 1000}) {
        SCOPED_TRACE(capacita);
        // More bytes than the largest capacity tried, so a refusal cannot come from data running
        // out.
        QByteArray grande(2000, 'x');
        QBuffer g(&grande);
        g.open(QIODevice::ReadOnly);
        TFileBinario fg(g);
        QString u = "prima";
        EXPECT_FALSE(LeggiStringaCortaFissa(fg, u, capacita));
        EXPECT_EQ(u, "prima");
        // On refusal nothing is written, not even the length byte.
        EXPECT_TRUE(Scrivi([&](TFileBinario& w) { EXPECT_FALSE(ScriviStringaCortaFissa(w, "abc", capacita)); }).isEmpty());
    }
}

TEST(FileBinario, ListaTesti) {
    const QByteArray d = Scrivi([](TFileBinario& f) { EXPECT_TRUE(ScriviListaTesti(f, {"ab", ""})); });
    // Each line is a 4-byte length and its bytes, and -1 closes the list: 4 + 2, then 4 for the
    // empty line, then 4, makes 14. Length 0 is a line, not the end.
    EXPECT_EQ(d, QByteArray("\x02\0\0\0" "ab" "\0\0\0\0" "\xff\xff\xff\xff", 14));

    // Data may end between two lines, where the closing -1 can be missing, but not inside one: a
    // length of 5 followed by two bytes fails.
    struct Caso { const char* nome; QByteArray dati; bool ok; QStringList righe; };
    const Caso casi[] = {
        {"completa", d, true, {"ab", ""}},
        {"senza -1 alla fine", QByteArray("\x02\0\0\0" "ab", 6), true, {"ab"}},
        {"riga tronca", QByteArray("\x05\0\0\0" "ab", 6), false, {}},
        {"lunghezza negativa", QByteArray("\xfe\xff\xff\xff", 4), false, {}},
        {"lunghezza enorme", QByteArray("\xff\xff\xff\x7f" "ab", 6), false, {}},
        {"vuota", QByteArray("\xff\xff\xff\xff", 4), true, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QByteArray dati = c.dati;
        QBuffer b(&dati);
        b.open(QIODevice::ReadOnly);
        TFileBinario f(b);
        // Starts with an old line to show that a good read replaces the list and does not append
        // to it.
        QStringList l{"vecchia"};
        EXPECT_EQ(LeggiListaTesti(f, l), c.ok);
        EXPECT_EQ(l, c.ok ? c.righe : QStringList{"vecchia"});  // a failed read keeps the old list
    }
}

TEST(FileBinario, NumeroRecordFile) {
    const QString dir = testsupport::NuovaCartella();
    EXPECT_EQ(NumeroRecordFile(dir + "/manca", 8), 0);
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/mille", QByteArray(1000, 'x')));
    // Counting must work without write permission: 1000 / 8 = 125 records.
    QFile::setPermissions(dir + "/mille", QFile::ReadOwner);
    EXPECT_EQ(NumeroRecordFile(dir + "/mille", 8), 125);
    EXPECT_EQ(DimensioneFile(dir + "/mille"), 1000);
    EXPECT_EQ(DimensioneFile(dir + "/manca"), 0);
}

TEST(FileBinario, Real48) {
    // The first byte is the exponent, 0x81 for 1.0, and the top bit of the last byte is the sign.
    // 10 is 1.25 × 2^3, hence 0x81 + 3 = 0x84 and 0x20 for the fraction.
    struct Caso { double x; const char* hex; };
    const Caso casi[] = {
        {0.0, "000000000000"},
        {1.0, "810000000000"},
        {-1.0, "810000000080"},
        {0.5, "800000000000"},
        {10.0, "840000000020"},
        {-2.5, "820000000020" /* sign set below */},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.x);
        uint8_t b[6];
        DoubleInReal48(c.x, b);
        QByteArray atteso = QByteArray::fromHex(c.hex);
        // For -2.5 this turns 0x20 into 0xa0; for -1.0 the bit is already set and nothing changes.
        if (c.x < 0) atteso[5] = char(uint8_t(atteso[5]) | 0x80);
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(b), 6).toHex(), atteso.toHex());
        EXPECT_EQ(Real48InDouble(b), c.x);
    }
    // Limits: 39-bit mantissa keeps about 11 digits; tiny values become zero;
    // huge values saturate at the largest Real48.
    for (double x : {3.14159265358979, 1e-30, 1.7e38, -123456.789}) {
        uint8_t b[6];
        DoubleInReal48(x, b);
        // The tolerance is relative, just above 2^-39, about 1.8e-12, the step of a 39-bit
        // mantissa.
        EXPECT_NEAR(Real48InDouble(b), x, std::fabs(x) * 2e-12);
    }
    uint8_t b[6];
    // Below the smallest Real48 above zero, about 2.9e-39.
    DoubleInReal48(1e-45, b);
    EXPECT_EQ(Real48InDouble(b), 0.0);
    DoubleInReal48(1e300, b);
    EXPECT_GT(Real48InDouble(b), 1.6e38);
}

TEST(TestoAnsi, OgniByteTornaUguale) {
    QByteArray tutti;
    for (int i = 0; i < 256; ++i) tutti.append(char(i));
    // Every byte must have a character of its own, even those Windows-1252 leaves unassigned, such
    // as 0x81, or the round trip would lose it.
    EXPECT_EQ(InAnsi(DaAnsi(tutti)), tutti);
    EXPECT_EQ(DaAnsi(QByteArray("\x80")), QString(QChar(0x20AC)));
    EXPECT_EQ(InAnsi(QString::fromUtf8("àèìòù")), QByteArray("\xe0\xe8\xec\xf2\xf9"));
}
