#include <gtest/gtest.h>

#include <QFile>

#include "printing/TAgendaGiocate.h"
#include "support/TestSupport.h"

namespace {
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
    EXPECT_EQ(testsupport::LeggiFile(nome), QByteArray("\x64\0\0\0", 4));
}

TEST(AgendaGiocate, TwoPlaysRoundTripByteForByte) {
    const QString nome = testsupport::NuovaCartella() + "/DatiAgenda.Dat";
    TAgendaGiocate a;
    a.Giocate.push_back(Giocata("Sistema del sabato", 21.0, 0.0));
    a.Giocate.push_back(Giocata(QString(120, QChar('x')), 7.5, 312.44, QDate()));
    ASSERT_TRUE(a.Salva(nome));
    const QByteArray dati = testsupport::LeggiFile(nome);
    ASSERT_EQ(dati.size(), 1466);
    EXPECT_EQ(uint8_t(dati[4]), 18);  // length byte of the first description
    EXPECT_EQ(uint8_t(dati[4 + 731]), 100);  // 120 characters keep 100
    TAgendaGiocate b;
    ASSERT_TRUE(b.Carica(nome));
    ASSERT_EQ(b.Giocate.size(), 2u);
    EXPECT_EQ(b.Giocate[0].DescrizioneGiocata, "Sistema del sabato");
    EXPECT_EQ(b.Giocate[0].DataGiocata(), QDate(2026, 3, 7));
    EXPECT_FALSE(b.Giocate[1].DataGiocata().isValid());
    EXPECT_EQ(b.Giocate[1].DescrizioneGiocata.size(), 100);
    EXPECT_DOUBLE_EQ(b.SommaSpesa(), 28.5);
    EXPECT_DOUBLE_EQ(b.TotaleVincite(), 312.44);
    EXPECT_EQ(b.GiocateVincenti(), 1);
    const QString copia = testsupport::NuovaCartella() + "/DatiAgenda.Dat";
    ASSERT_TRUE(b.Salva(copia));
    EXPECT_EQ(testsupport::LeggiFile(copia), dati);
}

TEST(AgendaGiocate, CutFileSurvivesAsBak) {
    const QString nome = testsupport::NuovaCartella() + "/DatiAgenda.Dat";
    TAgendaGiocate a;
    a.Giocate.push_back(Giocata("uno", 1, 0));
    a.Giocate.push_back(Giocata("due", 2, 0));
    ASSERT_TRUE(a.Salva(nome));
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

TEST(AgendaGiocate, ProgramNames) {
    EXPECT_EQ(NomeProgrammaAgenda(1), "Brivasto");
    EXPECT_FALSE(NomeProgrammaAgenda(18).isEmpty());
    EXPECT_TRUE(NomeProgrammaAgenda(0).isEmpty());
    EXPECT_TRUE(NomeProgrammaAgenda(19).isEmpty());
}
