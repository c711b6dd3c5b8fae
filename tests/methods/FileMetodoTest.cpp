// The method file field by field: the size of a new method, a round trip with
// every field set, cut and out-of-range files refused with the method kept,
// and the text forms of a play.
#include <QBuffer>
#include <QtEndian>

#include "SupportoMetodi.h"
#include "methods/TMetodo.h"
#include "platform/FileBinario.h"
#include "support/TestSupport.h"

namespace {
// The saved bytes serve as the comparison of whole methods below: two count as equal when they
// save alike.
QByteArray Bytes(const TMetodo& m) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    TFileBinario f(buf);
    EXPECT_TRUE(m.SalvaSu(f));
    return b;
}

// QBuffer needs a non-const array, so it reads from a copy. The result is that of CaricaDa, which
// must leave m as it was on failure.
bool Leggi(TMetodo& m, const QByteArray& b) {
    QByteArray copia = b;
    QBuffer buf(&copia);
    buf.open(QIODevice::ReadOnly);
    TFileBinario f(buf);
    return m.CaricaDa(f);
}

// Gives the fields values unlike those of a new method, so that one skipped in saving or loading
// shows in the round trip. RicreaGiocate runs once the counts are set, because the loop after it
// relies on 3 colpi making four entries of 20 plays.
void Riempi(TMetodo& m) {
    const QString lungo = QString(255, QChar(u'è'));
    for (int i = 1; i <= 90; ++i) {
        m.EspressioniSemplici[size_t(i)] = i == 1 ? lungo : QStringLiteral("E%1+%2").arg(i % 6 + 1).arg(i);
        m.EspressioniCondizionate[size_t(i)] = {QStringLiteral("E1>%1").arg(i), QStringLiteral("E2+%1").arg(i),
                                                QStringLiteral("€%1").arg(i)};
    }
    for (int i = 1; i <= 50; ++i) m.Condizioni[size_t(i)] = QStringLiteral("Contiene(%1)").arg(i);
    m.ScriptPersonale = {QStringLiteral("Function Doppio(x)"), QString(), QStringLiteral("return x*2 ' àé€"),
                         QStringLiteral("End Function")};
    m.UtilizzaCondizioni = true;
    m.TipoCondizioni = 1;
    m.AnnullaConPronosticiMultipli = false;
    m.AnnullaConDoppPro = false;
    m.AnnullaConDoppGiocata = false;
    m.AnnullaTutteLeGiocate = false;
    m.AnnullaPronostico = true;
    m.AnnullaEntro = 300;
    m.TipoPronostico = 2;
    m.Ricerca.EstrazioniNelMese[3] = false;
    m.Ricerca.EstrazioniNelMese[15] = false;
    m.Ricerca.UsaGiorniDellaSettimana[1] = false;
    m.Ricerca.DataIniziale = 7;
    m.Ricerca.DataFinale = 123456;
    m.Gioco.NumeroDiColpi = 3;
    m.Gioco.GiocatePerColpo = 20;
    m.Gioco.PuntataSingola = false;
    m.RicreaGiocate();
    for (size_t c = 0; c < m.Gioco.Giocate.size(); ++c)
        for (int g = 1; g <= 20; ++g) {
            TGiocataMetodo& x = m.Gioco.Giocate[c]->Giocata(g);
            // The remainder keeps the code within 0 to 6; a 7 would be refused on loading.
            x.Garanzia = uint8_t((g + int(c)) % 7);
            x.NumGiocata = uint8_t(g);
            x.AnnullaPrima = g % 2 == 0;
            x.Annullata = g % 3 == 0;
            x.Numeri[size_t(g - 1)] = 1;
            x.Numeri[size_t(179 - g)] = 1;
            // Entry and play can be read back from the value: entry 2, play 7 gives -7002.
            x.Combinazioni = -g * 1000 - int(c);
            for (size_t k = 0; k < x.Punteggio.size(); ++k) x.Punteggio[k] = uint8_t((k * 7 + c) % 251);
        }
}
}  // namespace

TEST(FileMetodo, NuovoMetodoEGiroCompleto) {
    TArchivioMetodi amb;
    amb.Riempi(300);
    TMetodo nuovo;
    EXPECT_EQ(nuovo.Ricerca.DataIniziale, 200);
    EXPECT_EQ(nuovo.Ricerca.DataFinale, 299);
    EXPECT_EQ(nuovo.Gioco.Giocate.size(), 11u);
    EXPECT_TRUE(nuovo.Gioco.Giocate[3]->Giocata(20).AnnullaPrima);
    const QByteArray vuoto = Bytes(nuovo);
    // This is 105017 bytes before the plays, 11 blocks of 44320 for the 10 colpi, and 7 bytes for
    // an empty script: the -1 that ends its lines and three more.
    EXPECT_EQ(vuoto.size(), 592544);
    EXPECT_EQ(qFromLittleEndian<int32_t>(vuoto.constData()), 815);
    EXPECT_EQ(qFromLittleEndian<int32_t>(vuoto.constData() + 105008), 10);
    EXPECT_EQ(qFromLittleEndian<int32_t>(vuoto.constData() + 592544 - 7), -1);

    TMetodo pieno;
    Riempi(pieno);
    const QByteArray a = Bytes(pieno);
    // Each script line takes a length of 4 bytes plus one byte per character, accents and euro
    // sign included: the third line has 16 characters and 16 bytes.
    EXPECT_EQ(a.size(), 105017 + 4 * 44320 + (4 + 18) + (4 + 0) + (4 + 16) + (4 + 12) + 4 + 3);
    TMetodo letto;
    ASSERT_TRUE(Leggi(letto, a));
    EXPECT_EQ(Bytes(letto), a);
    EXPECT_EQ(letto.EspressioniSemplici[1], QString(255, QChar(u'è')));
    EXPECT_EQ(letto.EspressioniCondizionate[90].EspressioneFalsa, QStringLiteral("€90"));
    EXPECT_EQ(letto.ScriptPersonale.value(2), QStringLiteral("return x*2 ' àé€"));
    EXPECT_EQ(letto.Gioco.Giocate.size(), 4u);
    EXPECT_EQ(letto.Gioco.Giocate[2]->Giocata(7).Combinazioni, -7002);
    EXPECT_EQ(letto.Ricerca.DataFinale, 123456);
    EXPECT_FALSE(letto.Ricerca.EstrazioniNelMese[15]);

    // A file with one colpo holds two blocks; loading it leaves N + 1 entries.
    TMetodo uno;
    uno.Gioco.NumeroDiColpi = 1;
    uno.RicreaGiocate();
    const QByteArray b1 = Bytes(uno);
    EXPECT_EQ(b1.size(), 105017 + 2 * 44320 + 4 + 3);
    // letto held four entries and a script, so this also proves that loading replaces the old
    // content instead of adding to it.
    ASSERT_TRUE(Leggi(letto, b1));
    EXPECT_EQ(letto.Gioco.Giocate.size(), 2u);
    EXPECT_TRUE(letto.ScriptPersonale.isEmpty());
}

TEST(FileMetodo, FileTroncatiOValoriFuoriLimiteRifiutati) {
    TArchivioMetodi amb;
    amb.Riempi(50);
    TMetodo pieno;
    Riempi(pieno);
    const QByteArray buono = Bytes(pieno);
    TMetodo m;
    m.EspressioniSemplici[5] = QStringLiteral("E5");
    const QByteArray prima = Bytes(m);

    // The cuts fall within and right after the first integer, one byte short of the plays
    // (105016), after one block of the four, inside the length of the last script line (size - 20)
    // and one byte before the end, among others.
    for (int taglio : {0, 3, 4, 1000, 104966, 105008, 105016, 105017 + 44320, int(buono.size()) - 20,
                       int(buono.size()) - 1}) {
        SCOPED_TRACE(taglio);
        EXPECT_FALSE(Leggi(m, buono.left(taglio)));
        EXPECT_EQ(Bytes(m), prima);
    }
    struct Caso {
        int offset;
        int dimensione;
        int64_t valore;
    };
    const int script = 105017 + 4 * 44320;
    // Each row damages one field of a good file. A block is 20 plays of 2216 bytes, so 105017 + 3
    // * 44320 + 19 * 2216 is the guarantee of the last play in the last block: the check has to
    // reach that far. 4 colpi call for five blocks where the file has four.
    const Caso casi[] = {
        {104965, 1, 2},           // TipoCondizioni
        {104966, 4, 3},           // TipoPronostico
        {104966, 4, -1},
        {105008, 4, 0},           // NumeroDiColpi
        {105008, 4, 1001},
        {105008, 4, INT32_MAX},   // would ask for 95 TB: refused before anything is made
        {105008, 4, 4},           // one block more than the file holds
        {105012, 4, 0},           // GiocatePerColpo
        {105012, 4, 21},
        {105017, 1, 7},           // a guarantee code
        {105017 + 3 * 44320 + 19 * 2216, 1, 200},
        {script, 4, -2},          // a line length below -1
        {script, 4, 1 << 30},     // a line longer than the file
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.offset << " = " << c.valore);
        QByteArray b = buono;
        if (c.dimensione == 1)
            b[c.offset] = char(c.valore);
        else
            qToLittleEndian<int32_t>(int32_t(c.valore), b.data() + c.offset);
        EXPECT_FALSE(Leggi(m, b));
        EXPECT_EQ(Bytes(m), prima);
    }
    // The undamaged bytes load, so the refusals above came from the damage and not from the
    // sample.
    EXPECT_TRUE(Leggi(m, buono));

    // Through a file: a missing one is refused too, a saved one comes back.
    const QString cartella = testsupport::NuovaCartella();
    EXPECT_FALSE(m.Carica(cartella + "/manca.mse"));
    ASSERT_TRUE(pieno.Salva(cartella + "/a.mse"));
    TMetodo daFile;
    ASSERT_TRUE(daFile.Carica(cartella + "/a.mse"));
    EXPECT_EQ(Bytes(daFile), buono);
}

TEST(FileMetodo, FormeDiTestoDelleGiocate) {
    std::array<uint8_t, 180> n{};
    EXPECT_TRUE(LeggiPosizioni("Y2 y7", n));
    EXPECT_EQ(TestoPosizioni(n), "Y2 Y7");
    struct Caso {
        const char* testo;
        const char* atteso;
    };
    // Positions come out in ascending order, whatever the case and spacing, and must lie in 1 to
    // 180. One bad item empties the whole result: Y2 is lost along with Z.
    const Caso posizioni[] = {{"Y2 y7", "Y2 Y7"}, {"  Y93  Y1 Y5 ", "Y1 Y5 Y93"}, {"Y2 Z", ""}, {"Y200", ""},
                              {"Y0", ""},         {"", ""},                     {"Y180", "Y180"}};
    for (const Caso& c : posizioni) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(NormalizzaPosizioni(c.testo), c.atteso);
    }
    // Points go from 0 to 6 and come out sorted without repeats; a 7 or a non-number empties the
    // text.
    const Caso punti[] = {{"6 0 3", "0 3 6"}, {"7", ""}, {"1 x", ""}, {"", ""}, {"2 2", "2"}};
    for (const Caso& c : punti) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(NormalizzaPunteggio(c.testo), c.atteso);
    }
    EXPECT_EQ(CodiceGaranzia("gar. 5 su 5"), 6);
    // Case is ignored, and an unknown name gives 0, the code of the integral play.
    EXPECT_EQ(CodiceGaranzia("Ambo"), 0);
    EXPECT_EQ(NomeGaranzia(6), "Gar. 5 su 5");
    // The count is of columns of six: C(8,6) = 28, but 1 for four numbers, which cannot fill a
    // column, and no text for none.
    EXPECT_EQ(TestoCombinazioniIntegrale(4), "1");
    EXPECT_EQ(TestoCombinazioniIntegrale(8), "28");
    EXPECT_EQ(TestoCombinazioniIntegrale(0), "");

    // Rows of a grid to plays and back.
    TGiocateColpo gc;
    std::vector<TRigaGiocata> righe(2);
    righe[0].Numeri = "Y1 Y2 Y3 Y4 Y5 Y6 Y7 Y8";
    righe[0].Garanzia = "integrale";
    righe[1].Numeri = "Y3";
    righe[1].Garanzia = "N-2";
    righe[1].Combinazioni = "12";
    righe[1].Punteggio = "0 6";
    righe[1].AnnullaPrima = false;
    // da is the first row to read and, on return, the row after the last one taken.
    size_t da = 0;
    gc.Aquisisce(righe, da, 2);
    EXPECT_EQ(da, 2u);
    EXPECT_EQ(gc.QuantitaDiNumeriGiocata(1), 8);
    EXPECT_EQ(gc.Giocata(2).Garanzia, 2);
    EXPECT_EQ(gc.Giocata(2).NumGiocata, 2);
    std::vector<TRigaGiocata> fuori;
    // The first record number is 3 * 2 + 1 = 7, from the third argument and the two plays asked
    // for. The integral play had no Combinazioni in its row; its 28 comes from the eight numbers.
    gc.Imposta(fuori, 2, 3);
    ASSERT_EQ(fuori.size(), 2u);
    EXPECT_EQ(fuori[0].RecID, 7);
    EXPECT_EQ(fuori[0].Combinazioni, "28");
    EXPECT_EQ(fuori[0].Garanzia, "Integrale");
    EXPECT_EQ(fuori[1].Combinazioni, "12");
    EXPECT_EQ(fuori[1].Punteggio, "0 6");
    EXPECT_FALSE(fuori[1].AnnullaPrima);
}
