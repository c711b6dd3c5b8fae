/*
 * Checks the agenda of plays through its file: each file test saves an agenda, inspects or alters
 * the bytes on disk, and loads them into a second object. The file is a 4-byte head followed by
 * one 731-byte record per play, so byte positions in the tests are 4 plus an offset inside a
 * record. A load either takes the whole file or fails and leaves the plays in memory alone. A
 * failed load also affects the next save, which first keeps the refused file under a .bak name.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "printing/TAgendaGiocate.h"
#include "support/TestSupport.h"

namespace {
// The win's description is filled only when vincita is above 0. Passing QDate() gives a play
// without a valid date.
TGiocataInAgenda Giocata(const QString& descrizione, double costo, double vincita, QDate data = QDate(2026, 3, 7)) {
    TGiocataInAgenda g;
    g.DescrizioneGiocata = descrizione;
    g.DescrizioneVincita = vincita > 0 ? QStringLiteral("Quattro") : QString();
    g.NomeDelFileDelSistema = QStringLiteral("Sistema.Qst");
    g.Costo = costo;
    g.Vincita = vincita;
    g.Programma = 1;
    g.ImpostaData(data);
    return g;
}
}  // namespace

TEST(AgendaGiocate, MissingFileIsEmptyAndSavesAsFourBytes) {
    const QString nome = testsupport::NuovaCartella() + "/DatiAgenda.Dat";
    TAgendaGiocate a;
    EXPECT_TRUE(a.Carica(nome));
    EXPECT_TRUE(a.Giocate.empty());
    EXPECT_DOUBLE_EQ(a.SommaSpesa(), 0.0);
    ASSERT_TRUE(a.Salva(nome));
    // The explicit length 4 is needed: built from the literal alone, the array would end at the
    // first zero byte.
    EXPECT_EQ(testsupport::LeggiFile(nome), QByteArray("\x64\0\0\0", 4));
}

TEST(AgendaGiocate, TwoPlaysRoundTripByteForByte) {
    const QString nome = testsupport::NuovaCartella() + "/DatiAgenda.Dat";
    TAgendaGiocate a;
    a.Giocate.push_back(Giocata("Sistema del sabato", 21.0, 0.0));
    a.Giocate.push_back(Giocata(QString(120, QChar('x')), 7.5, 312.44, QDate()));
    ASSERT_TRUE(a.Salva(nome));
    const QByteArray dati = testsupport::LeggiFile(nome);
    // 4 + 2 x 731 = 1466: a long text does not lengthen its record.
    ASSERT_EQ(dati.size(), 1466);
    EXPECT_EQ(uint8_t(dati[4]), 18);  // length byte of the first description
    EXPECT_EQ(uint8_t(dati[4 + 731]), 100);  // 120 characters keep 100
    TAgendaGiocate b;
    ASSERT_TRUE(b.Carica(nome));
    ASSERT_EQ(b.Giocate.size(), 2u);
    EXPECT_EQ(b.Giocate[0].DescrizioneGiocata, "Sistema del sabato");
    EXPECT_EQ(b.Giocate[0].DataGiocata(), QDate(2026, 3, 7));
    // The missing date must come back as an invalid QDate, not as some real day.
    EXPECT_FALSE(b.Giocate[1].DataGiocata().isValid());
    EXPECT_EQ(b.Giocate[1].DescrizioneGiocata.size(), 100);
    EXPECT_DOUBLE_EQ(b.SommaSpesa(), 28.5);
    EXPECT_DOUBLE_EQ(b.TotaleVincite(), 312.44);
    EXPECT_EQ(b.GiocateVincenti(), 1);
    const QString copia = testsupport::NuovaCartella() + "/DatiAgenda.Dat";
    ASSERT_TRUE(b.Salva(copia));
    // Saving what was read must give the same bytes, which also catches fields that the checks
    // above don't compare.
    EXPECT_EQ(testsupport::LeggiFile(copia), dati);
}

TEST(AgendaGiocate, CutFileSurvivesAsBak) {
    const QString nome = testsupport::NuovaCartella() + "/DatiAgenda.Dat";
    TAgendaGiocate a;
    a.Giocate.push_back(Giocata("uno", 1, 0));
    a.Giocate.push_back(Giocata("due", 2, 0));
    ASSERT_TRUE(a.Salva(nome));
    // 1366 bytes hold the head, the whole first record and 631 bytes of the second, so even the
    // intact play "uno" must not be loaded.
    const QByteArray cut = testsupport::LeggiFile(nome).left(1466 - 100);
    ASSERT_TRUE(testsupport::ScriviFile(nome, cut));
    TAgendaGiocate b;
    b.Giocate.push_back(Giocata("in memoria", 3, 0));
    EXPECT_FALSE(b.Carica(nome));
    EXPECT_TRUE(b.CaricamentoFallito());
    ASSERT_EQ(b.Giocate.size(), 1u);  // what was in memory stays, nothing of the cut file
    EXPECT_EQ(b.Giocate[0].DescrizioneGiocata, "in memoria");
    ASSERT_TRUE(b.Salva(nome));
    EXPECT_EQ(testsupport::LeggiFile(nome + ".bak"), cut);
    EXPECT_EQ(testsupport::LeggiFile(nome).size(), 4 + 731);
}

// Records no writer makes fail the load, and the plays in memory stay.
TEST(AgendaGiocate, RecordsNoWriterMakesAreRefused) {
    TAgendaGiocate a;
    a.Giocate.push_back(Giocata("uno", 1, 0));
    const QString nome = testsupport::NuovaCartella() + "/DatiAgenda.Dat";
    ASSERT_TRUE(a.Salva(nome));
    const QByteArray buoni = testsupport::LeggiFile(nome);
    // Overwrites bytes at an offset inside the only record, on a copy of the good file. The size
    // stays 735, so a refusal comes from the changed field and not from the length.
    const auto Cambia = [&](qsizetype posto, const QByteArray& byte) {
        QByteArray d = buoni;
        d.replace(4 + posto, byte.size(), byte);
        return d;
    };
    // Doubles with the low byte first: 7FF8 on top is a NaN, 7FF0 with the rest zero is plus
    // infinity.
    const QByteArray nan("\0\0\0\0\0\0\xF8\x7F", 8), infinito("\0\0\0\0\0\0\xF0\x7F", 8);
    const struct {
        const char* nome;
        QByteArray dati;
    } casi[] = {
        {"all 0xFF: six records", QByteArray(4 + 6 * 731, char(0xFF))},
        {"description longer than 100", Cambia(0, QByteArray(1, char(101)))},
        {"system file name longer than 100", Cambia(202, QByteArray(1, char(255)))},
        {"cost not a number", Cambia(303, nan)},
        {"win infinite", Cambia(311, infinito)},
        {"program -1", Cambia(319, QByteArray("\xFF\xFF\xFF\xFF", 4))},
        {"program 19", Cambia(319, QByteArray("\x13\0\0\0", 4))},
        {"date not a number", Cambia(323, nan)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(testsupport::ScriviFile(nome, c.dati));
        TAgendaGiocate b;
        b.Giocate.push_back(Giocata("in memoria", 3, 0));
        EXPECT_FALSE(b.Carica(nome));
        ASSERT_EQ(b.Giocate.size(), 1u);
        EXPECT_EQ(b.Giocate[0].DescrizioneGiocata, "in memoria");
    }
    // A new play's program 0 and a text of exactly 100 are a writer's.
    TAgendaGiocate c;
    c.Giocate.push_back(Giocata(QString(100, QChar('d')), 1, 0));
    c.Giocate[0].Programma = 0;
    ASSERT_TRUE(c.Salva(nome));
    TAgendaGiocate d;
    ASSERT_TRUE(d.Carica(nome));
    ASSERT_EQ(d.Giocate.size(), 1u);
    EXPECT_EQ(d.Giocate[0].Programma, 0);
}

// Names exist at both ends of 1 to 18. Program 0 has none, although a record holding it loads.
TEST(AgendaGiocate, ProgramNames) {
    EXPECT_EQ(NomeProgrammaAgenda(1), "Brivasto");
    EXPECT_FALSE(NomeProgrammaAgenda(18).isEmpty());
    EXPECT_TRUE(NomeProgrammaAgenda(0).isEmpty());
    EXPECT_TRUE(NomeProgrammaAgenda(19).isEmpty());
}
