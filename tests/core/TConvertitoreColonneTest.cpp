#include "core/TConvertitoreColonne.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <vector>

#include "core/TRegistroMessaggi.h"
#include "support/TestSupport.h"
#include "support/StatoGlobale.h"

namespace {
using Colonne = std::vector<T_Colonna>;

T_Colonna Col(std::initializer_list<int> n) {
    T_Colonna c{};
    int i = 0;
    for (int x : n) c[size_t(i++)] = uint8_t(x);
    return c;
}

QByteArray InFormato(const Colonne& v, int formato) {
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    TScrittoreColonne s(b, formato);
    for (const T_Colonna& c : v) EXPECT_TRUE(s.Scrivi(c));
    EXPECT_TRUE(s.Chiudi());
    return out;
}

Colonne DaFormato(QByteArray dati, int formato) {
    QBuffer b(&dati);
    b.open(QIODevice::ReadOnly);
    TLettoreColonne l(b, formato);
    Colonne v;
    T_Colonna c;
    while (l.Leggi(c) == TLettoreColonne::Colonna)
        if (c[0] != 0) v.push_back(c);
    return v;
}

// Converts one file of the folder; the result's bytes.
// Converts one file of a folder into another; the result's bytes.
QByteArray Converti(const QString& da, const QString& nome, int formatoDa, const QString& a, int formatoA) {
    EXPECT_EQ(TConvertitoreColonne::Converte({nome}, da, formatoDa, a, formatoA, nullptr), TConvertitoreColonne::Completata);
    return testsupport::LeggiFile(TConvertitoreColonne::NomeDestinazione(da, nome, a, formatoA));
}

const Colonne Sei = {Col({1, 2, 3, 4, 5, 6}), Col({7, 18, 29, 40, 51, 90}), Col({10, 20, 30, 40, 50, 60})};
const Colonne Otto = {Col({1, 2, 3, 4, 5, 6, 7}), Col({3, 9, 11, 40, 51, 60, 70, 90}), Col({1, 2, 3, 4, 5, 6})};

class Avanzamento : public IAvanzamentoConversione {
public:
    int dopo = -1, chiamate = 0, creati = -1;
    void FileCreati(int n) override { creati = n; }
    bool Interrotta() override { return dopo >= 0 && ++chiamate > dopo; }
};
}  // namespace

TEST(TConvertitoreColonne, VociEdEstensioni) {
    const char* voci[] = {"Txt (Formato testo)", "Asc (Formato testo)", "Cmb (Brivasto 1.x)",
                          "Cmb (Brivasto 2-7)",  "St6",                 "Enl"};
    const char* est[] = {"Txt", "Asc", "Cmb", "Cmb", "St6", "Enl"};
    for (int i = 0; i < NumeroFormatiConversione; ++i) {
        EXPECT_EQ(VoceFormatoConversione(i), voci[i]);
        EXPECT_EQ(EstensioneFormatoConversione(i), est[i]);
    }
}

TEST(TConvertitoreColonne, FormatiSuDisco) {
    // Text: each number below 10 after a blank, a blank between numbers, CR LF between lines, none after the last.
    EXPECT_EQ(InFormato(Sei, fcTxt), QByteArray(" 1  2  3  4  5  6\r\n 7 18 29 40 51 90\r\n10 20 30 40 50 60"));
    // Each column's own numbers, whatever the current length.
    testsupport::StatoGlobale stato(6);
    EXPECT_EQ(InFormato(Otto, fcAsc), QByteArray(" 1  2  3  4  5  6  7\r\n 3  9 11 40 51 60 70 90\r\n 1  2  3  4  5  6"));
    stato.Lunghezza(8);
    EXPECT_EQ(InFormato({Sei[0]}, fcTxt), QByteArray(" 1  2  3  4  5  6"));
    stato.Lunghezza(6);
    // Six bytes keep the first six numbers: that is the format.
    EXPECT_EQ(InFormato({Otto[1]}, fcSt6), QByteArray("\x03\x09\x0b\x28\x33\x3c", 6));
    EXPECT_EQ(InFormato({Otto[1]}, fcCmb), QByteArray("\x03\x09\x0b\x28\x33\x3c\x46\x5a", 8));
    // Enl: 10 bytes a column, then the count and two zero bytes.
    const QByteArray enl = InFormato(Sei, fcEnl);
    ASSERT_EQ(enl.size(), 10 * 3 + 6);
    EXPECT_EQ(enl.right(6), QByteArray("\x03\0\0\0\0\0", 6));
    EXPECT_EQ(enl.mid(10, 10), QByteArray("\x07\x12\x1d\x28\x33\x5a\0\0\0\0", 10));
    EXPECT_EQ(DaFormato(enl, fcEnl), Sei);  // the trailer is never a column
    EXPECT_EQ(DaFormato(InFormato({}, fcEnl), fcEnl), Colonne{});
    // A cut last record ends the file.
    EXPECT_EQ(DaFormato(InFormato(Sei, fcCmb).left(20), fcCmb), Colonne(Sei.begin(), Sei.begin() + 2));
    EXPECT_EQ(DaFormato(InFormato(Sei, fcCmb1).left(17), fcCmb1), Colonne(Sei.begin(), Sei.begin() + 2));
    // Text lines: blanks around and between numbers, an empty line, CR LF or LF.
    EXPECT_EQ(DaFormato("  1 2   3 4 5 6 \n\r\n7 18 29 40 51 90\r\n", fcTxt), (Colonne{Sei[0], Sei[1]}));
}

TEST(TConvertitoreColonne, AndataERitorno) {
    TRegistroMessaggi r;
    for (const Colonne* colonne : {&Sei, &Otto}) {
        for (int da = 0; da < NumeroFormatiConversione; ++da) {
            for (int a = 0; a < NumeroFormatiConversione; ++a) {
                SCOPED_TRACE(testing::Message() << "da " << da << " a " << a << " otto " << (colonne == &Otto));
                const bool seiDa = da == fcCmb1 || da == fcSt6, seiA = a == fcCmb1 || a == fcSt6;
                // What the source format itself holds of the columns.
                const QByteArray origine = InFormato(seiDa ? DaFormato(InFormato(*colonne, da), da) : *colonne, da);
                const QString dir = testsupport::NuovaCartella(), andataDir = testsupport::NuovaCartella(),
                              ritornoDir = testsupport::NuovaCartella();
                const QString nome = QString("f%1%2.%3").arg(da).arg(a).arg(EstensioneFormatoConversione(da));
                ASSERT_TRUE(testsupport::ScriviFile(dir + "/" + nome, origine));
                const QByteArray andata = Converti(dir, nome, da, andataDir, a);
                const Colonne lette = DaFormato(origine, da);
                EXPECT_EQ(andata, InFormato(lette, a));
                const QString ritorno = QFileInfo(TConvertitoreColonne::NomeDestinazione(dir, nome, andataDir, a)).fileName();
                const QByteArray indietro = Converti(andataDir, ritorno, a, ritornoDir, da);
                if (!seiA || colonne == &Sei || seiDa) EXPECT_EQ(indietro, origine);  // byte for byte
                else EXPECT_EQ(indietro, InFormato(DaFormato(InFormato(lette, a), a), da));
            }
        }
    }
}

TEST(TConvertitoreColonne, NomiDestinazione) {
    struct Caso {
        const char* nome;
        int formato;
        const char* atteso;
    };
    const Caso casi[] = {
        {"A.Cmb", fcCmb, "/d/A_Conv.Cmb"},     // the source itself
        {"A.Cmb", fcTxt, "/d/A.Txt"},
        {"a.b.Cmb", fcEnl, "/d/a.b.Enl"},      // only the last extension
        {"senza", fcSt6, "/d/senza.St6"},
        {"x.Txt", fcAsc, "/d/x.Asc"},
    };
    for (const Caso& c : casi) EXPECT_EQ(TConvertitoreColonne::NomeDestinazione("/d", c.nome, "/d/", c.formato), c.atteso);
    EXPECT_EQ(TConvertitoreColonne::NomeDestinazione("/s", "A.Cmb", "/d", fcCmb), "/d/A.Cmb");
}

TEST(TConvertitoreColonne, MessaggiEFile) {
    TRegistroMessaggi r;
    const QString dir = testsupport::NuovaCartella();
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/A.Cmb", InFormato(Sei, fcCmb)));
    Avanzamento av;
    int creati = -1;
    EXPECT_EQ(TConvertitoreColonne::Converte({"A.Cmb"}, dir, fcCmb, dir, fcCmb, &av, &creati),
              TConvertitoreColonne::Completata);
    EXPECT_EQ(creati, 1);
    EXPECT_EQ(av.creati, 1);
    EXPECT_EQ(testsupport::LeggiFile(dir + "/A_Conv.Cmb"), testsupport::LeggiFile(dir + "/A.Cmb"));
    EXPECT_EQ(r.Testi(), QStringList{"Conversione terminata con successo."});

    // A word stops the conversion, naming the file; nothing is left behind.
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/T.Txt", " 1  2  3  4  5  6\r\n\r\nciao\r\n"));
    r.Messaggi.clear();
    EXPECT_EQ(TConvertitoreColonne::Converte({"T.Txt"}, dir, fcTxt, dir, fcCmb, nullptr), TConvertitoreColonne::Errore);
    EXPECT_EQ(r.Testi(), QStringList{"Impossibile convertire il file T.Txt. Elaborazione terminata"});
    EXPECT_FALSE(QFile::exists(dir + "/T.Cmb"));
    // A missing source.
    r.Messaggi.clear();
    EXPECT_EQ(TConvertitoreColonne::Converte({"manca.Txt"}, dir, fcTxt, dir, fcCmb, nullptr), TConvertitoreColonne::Errore);
    EXPECT_EQ(r.Testi(), QStringList{"Impossibile convertire il file manca.Txt. Elaborazione terminata"});

    // "Interrompi" keeps the columns written so far, an Enl without its trailer.
    r.Messaggi.clear();
    av.dopo = 2;
    EXPECT_EQ(TConvertitoreColonne::Converte({"A.Cmb"}, dir, fcCmb, dir, fcEnl, &av), TConvertitoreColonne::Interrotta);
    EXPECT_EQ(r.Testi(), QStringList{"Conversione Interrotta."});
    EXPECT_EQ(testsupport::LeggiFile(dir + "/A.Enl"), InFormato(Sei, fcEnl).left(30));
}

TEST(TConvertitoreColonne, SovrascritturaChiesta) {
    TRegistroMessaggi r;
    const QString dir = testsupport::NuovaCartella();
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/A.Cmb", InFormato(Sei, fcCmb)));
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/B.Cmb", InFormato(Otto, fcCmb)));
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/A.Txt", "vecchio"));
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/B.Txt", "vecchio"));
    int creati = 0;
    // No: the file is kept and skipped, the next one still asks.
    r.Rispondi(mrNo);
    r.Rispondi(mrSi);
    EXPECT_EQ(TConvertitoreColonne::Converte({"A.Cmb", "B.Cmb"}, dir, fcCmb, dir, fcTxt, nullptr, &creati),
              TConvertitoreColonne::Completata);
    EXPECT_EQ(creati, 1);
    ASSERT_EQ(r.Messaggi.size(), 3);
    EXPECT_EQ(r.Messaggi[0].Testo, QString::fromUtf8("Il file A.Txt esiste già. Vuoi sovrascriverlo ?"));
    EXPECT_EQ(r.Messaggi[0].Tipo, mtConferma);
    EXPECT_EQ(testsupport::LeggiFile(dir + "/A.Txt"), "vecchio");
    EXPECT_EQ(testsupport::LeggiFile(dir + "/B.Txt"), InFormato(Otto, fcTxt));
    // Yes to all asks once; Cancel (or no answer) stops before touching anything.
    r.Messaggi.clear();
    r.Rispondi(mrSiATutti);
    EXPECT_EQ(TConvertitoreColonne::Converte({"A.Cmb", "B.Cmb"}, dir, fcCmb, dir, fcTxt, nullptr, &creati),
              TConvertitoreColonne::Completata);
    EXPECT_EQ(creati, 2);
    EXPECT_EQ(r.Messaggi.size(), 2);
    EXPECT_EQ(testsupport::LeggiFile(dir + "/A.Txt"), InFormato(Sei, fcTxt));
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/A.Txt", "vecchio"));
    r.Messaggi.clear();
    EXPECT_EQ(TConvertitoreColonne::Converte({"A.Cmb"}, dir, fcCmb, dir, fcTxt, nullptr), TConvertitoreColonne::Rinunciata);
    EXPECT_EQ(r.Messaggi.size(), 1);
    EXPECT_EQ(testsupport::LeggiFile(dir + "/A.Txt"), "vecchio");
}

TEST(TConvertitoreColonne, NumeriOltre90InNessunFormato) {
    // Every source format with a number above 90 in its second column: the
    // conversion stops naming the file and writes nothing; the target that
    // was there stays.
    const QString dir = testsupport::NuovaCartella();
    const Colonne guaste = {Col({1, 2, 3, 4, 5, 6}), Col({7, 18, 29, 40, 51, 91}), Col({10, 20, 30, 40, 50, 60})};
    for (int da = 0; da < NumeroFormatiConversione; ++da) {
        SCOPED_TRACE(da);
        const QString nome = QString("G%1.").arg(da) + EstensioneFormatoConversione(da);
        QByteArray dati = InFormato(guaste, da);
        if (da == fcTxt || da == fcAsc) dati.replace("91", "200");  // beyond a byte's room too
        ASSERT_TRUE(testsupport::ScriviFile(dir + "/" + nome, dati));
        const int a = da == fcTxt ? fcCmb : fcTxt;
        const QString destinazione = TConvertitoreColonne::NomeDestinazione(dir, nome, dir, a);
        ASSERT_TRUE(testsupport::ScriviFile(destinazione, "prima"));
        TRegistroMessaggi r;
        r.Rispondi(mrSi);  // overwrite
        EXPECT_EQ(TConvertitoreColonne::Converte({nome}, dir, da, dir, a, nullptr), TConvertitoreColonne::Errore);
        EXPECT_EQ(r.Testi().last(), "Impossibile convertire il file " + nome + ". Elaborazione terminata");
        EXPECT_EQ(testsupport::LeggiFile(destinazione), "prima");
    }
    // The reader itself: 90 and zeros after the last number are columns, 91 is not.
    QByteArray otto = InFormato({Col({1, 2, 90}), Col({5, 6, 7, 8, 9, 10, 11, 91})}, fcCmb);
    QBuffer b(&otto);
    b.open(QIODevice::ReadOnly);
    TLettoreColonne l(b, fcCmb);
    T_Colonna c;
    EXPECT_EQ(l.Leggi(c), TLettoreColonne::Colonna);
    EXPECT_EQ(c, Col({1, 2, 90}));
    EXPECT_EQ(l.Leggi(c), TLettoreColonne::Errore);
}
