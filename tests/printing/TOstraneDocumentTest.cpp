/*
 * Fills a spool document from a list of columns and checks its fields, its saved bytes and its
 * file name, then does the same for the text export. Columns are grouped into slips by their
 * position in the list, and each slip has its own SuperStar numbers, which must match those
 * GetNumeriSchedina gives for the printed slip. Ambiente has to be alive while a document is
 * filled, because it sets the global configuration and the column length.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/TPronosticoSuperStar.h"
#include "core/T_GestoreListaColonne.h"
#include "printing/TOstraneDocument.h"
#include "support/TestSupport.h"
#include "support/StatoGlobale.h"

namespace {
// Places not given stay zero, which marks the end of a column. The list must fit in a T_Colonna,
// as nothing checks it here.
T_Colonna Col(std::initializer_list<uint8_t> n) {
    T_Colonna c{};
    size_t i = 0;
    for (uint8_t v : n) c[i++] = v;
    return c;
}

TPronosticoSuperStar SuperStar(bool usa, int perSchedina, std::initializer_list<uint8_t> numeri) {
    TPronosticoSuperStar ss;
    ss.UsaSuperStar = usa;
    ss.NumeriPerSchedina = uint8_t(perSchedina);
    ss.Pronostico.ImpostaDaByte(numeri.begin(), int(numeri.size()));
    return ss;
}

// Settings with k columns per slip, a shop and the program's column length, put back after.
struct Ambiente {
    testsupport::StatoGlobale stato;  // put back last
    TConfigurazione configurazione;
    explicit Ambiente(int k = 5, int L = 6) {
        configurazione.TaraturaSchedine.ColPerSched = k;
        configurazione.DatiRicevitoria = {"Ricevitoria Rossi", "Via Roma 1", "Torino", "011 123456"};
        // The global points into this object, so only one Ambiente should exist at a time; the
        // destructor clears it before the members are destroyed.
        ConfigurazioneProgramma = &configurazione;
        stato.Lunghezza(L);
    }
    ~Ambiente() { ConfigurazioneProgramma = nullptr; }
};

// Column i starts with 1 + i, so a record can be traced back to its column by its first number.
// Keep n at 19 or less: a twentieth column would hold 20 twice.
void Riempi(T_GestoreListaColonne& l, int n) {
    for (int i = 0; i < n; ++i) l.AggiungiColonna(Col({uint8_t(1 + i), 20, 30, 40, 50, uint8_t(60 + i)}));
}

// Column records of a saved document: numbers and SuperStar byte.
std::vector<std::pair<std::vector<int>, int>> Record(const QByteArray& dati) {
    std::vector<std::pair<std::vector<int>, int>> r;
    // The header takes 304 bytes and each record 14: thirteen places for numbers, zeros skipped,
    // then the SuperStar byte. A tail shorter than a record is ignored.
    for (qsizetype p = 304; p + 14 <= dati.size(); p += 14) {
        std::vector<int> numeri;
        for (int i = 0; i < 13; ++i)
            if (dati[p + i]) numeri.push_back(uint8_t(dati[p + i]));
        r.push_back({numeri, uint8_t(dati[p + 13])});
    }
    return r;
}
}  // namespace

TEST(DocumentoOstrane, ThreeColumnsWithoutSuperStarByteForByte) {
    Ambiente a;
    T_GestoreListaColonne l;
    Riempi(l, 3);
    TOstraneDocument doc;
    // The two zeros are the first and last slip, and mean the whole list.
    doc.Riempi(l, SuperStar(false, 1, {}), "Sistema", 2, 0, 0, 5, a.configurazione.DatiRicevitoria);
    const QString cartella = testsupport::NuovaCartella();
    ASSERT_TRUE(doc.SalvaNelloSpool("Sistema_10:20:30", cartella));
    // The colons of the name are written as dots.
    const QByteArray dati = testsupport::LeggiFile(cartella + "/Sistema_10.20.30");
    // 304 + 3 x 14.
    ASSERT_EQ(dati.size(), 346);
    EXPECT_EQ(uint8_t(dati[0]), 1);  // SuperEnalotto
    EXPECT_EQ(uint8_t(dati[1]), 5);
    EXPECT_EQ(uint8_t(dati[2]), 2);
    EXPECT_EQ(uint8_t(dati[3]), 0);
    // The number of records, in four bytes with the lowest first.
    EXPECT_EQ(QByteArray(dati.constData() + 4, 4), QByteArray("\x03\x00\x00\x00", 4));
    // The leading digit tells how SuperStar is played: 0 not at all, 1 asked for but with no
    // numbers chosen, 2 with numbers.
    const QString programma = "0Brivasto " + VersioneProgramma();
    EXPECT_EQ(uint8_t(dati[8]), programma.size());
    EXPECT_EQ(QString::fromLatin1(dati.mid(9, programma.size())), programma);
    // Texts are stored as a length byte followed by the characters. The four shop fields are 61
    // bytes apart, starting at 59, whatever their length.
    EXPECT_EQ(uint8_t(dati[59]), 17);
    EXPECT_EQ(dati.mid(60, 17), "Ricevitoria Rossi");
    EXPECT_EQ(dati.mid(59 + 61 + 1, 10), "Via Roma 1");
    EXPECT_EQ(dati.mid(59 + 122 + 1, 6), "Torino");
    EXPECT_EQ(dati.mid(59 + 183 + 1, 10), "011 123456");
    EXPECT_EQ(uint8_t(dati[303]), 0);
    EXPECT_EQ(dati.mid(304, 14), QByteArray("\x01\x14\x1e\x28\x32\x3c\0\0\0\0\0\0\0\0", 14));
    const auto r = Record(dati);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2].first, (std::vector<int>{3, 20, 30, 40, 50, 62}));
}

TEST(DocumentoOstrane, SuperStarNumbersOfEachColumnsOwnSlip) {
    struct Caso {
        const char* nome;
        int perSchedina, da, a;
        std::vector<int> superStar;  // SuperStar byte of every record, in order
        QString nome_file;
    };
    // 7 columns, 2 per slip: slips 1..4; SuperStar numbers 3, 7, 9 dealt over the slips.
    const Caso casi[] = {
        {"uno per schedina", 1, 0, 0, {3, 3, 7, 7, 9, 9, 3}, "S"},
        {"due per schedina", 2, 0, 0, {3, 7, 3, 7, 3, 9, 3, 9, 7, 9, 7, 9, 3, 7}, "S"},
        {"solo la schedina 3", 1, 3, 3, {9, 9}, "S [003]"},
        {"schedine 2-4, due", 2, 2, 4, {3, 9, 3, 9, 7, 9, 7, 9, 3, 7}, "S [002-004]"},
    };
    // With two numbers per slip the pairs run 3-7, 3-9, 7-9 and then start over, so slip 4 has 3-7
    // again. A column is repeated once for each number of its slip: 7 columns give 14 records.
    // Slips 2 to 4 hold columns 3 to 7, hence 10. A range keeps the numbers its slips have in the
    // whole list: slip 3 alone still gets 9, not 3.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente a(2);
        T_GestoreListaColonne l;
        Riempi(l, 7);
        const TPronosticoSuperStar ss = SuperStar(true, c.perSchedina, {3, 7, 9});
        TOstraneDocument doc;
        doc.Riempi(l, ss, "S", 1, c.da, c.a, 2, {});
        EXPECT_EQ(doc.NomeFile, c.nome_file);
        EXPECT_EQ(doc.Header.NomeProgramma.left(1), "2");
        ASSERT_EQ(int(doc.Combinazioni.size()), int(c.superStar.size()));
        EXPECT_EQ(doc.Header.Combinazioni, int(c.superStar.size()));
        for (size_t i = 0; i < c.superStar.size(); ++i) EXPECT_EQ(doc.Combinazioni[i]->Col[13], c.superStar[i]) << i;
        // The same numbers as the printed slips.
        for (size_t i = 0; i < doc.Combinazioni.size(); ++i) {
            // The first number gives back the column's index, and two columns make a slip: a
            // record starting with 5 has index 4 and belongs to slip 3.
            const int colonna = doc.Combinazioni[i]->Col[0] - 1;
            TCombinazione attese;
            ss.GetNumeriSchedina(colonna / 2 + 1, attese);
            EXPECT_TRUE(attese.Contiene(doc.Combinazioni[i]->Col[13]));
        }
    }
}

TEST(DocumentoOstrane, NamesModesAndLongColumns) {
    Ambiente a(5, 7);
    T_GestoreListaColonne l;
    l.AggiungiColonna(Col({2, 4, 6, 8, 10, 12, 14}));
    TOstraneDocument doc;
    doc.Riempi(l, SuperStar(true, 1, {}), "Prova", 3, 12, 12, 5, {});
    // The range goes into the name even when it selects no column; a single slip is written once,
    // not as a pair.
    EXPECT_EQ(doc.NomeFile, "Prova [012]");
    EXPECT_TRUE(doc.Combinazioni.empty());  // slip 12 does not exist
    doc.Riempi(l, SuperStar(true, 1, {}), "Prova", 3, 0, 0, 5, {});
    // The same document is filled again, and holds only the columns of the last call.
    ASSERT_EQ(doc.Combinazioni.size(), 1u);
    EXPECT_EQ(doc.Combinazioni[0]->LungCol(), 7);
    EXPECT_EQ(doc.Combinazioni[0]->Col[6], 14);
    // SuperStar is on but no number was chosen, so the column is still written once, with a zero.
    EXPECT_EQ(doc.Combinazioni[0]->Col[13], 0);
    EXPECT_EQ(doc.Header.NomeProgramma.left(1), "1");
    doc.Riempi(l, SuperStar(false, 1, {5}), "Prova", 3, 2, 5, 5, {});
    EXPECT_EQ(doc.NomeFile, "Prova [002-005]");
    // The switch decides, not the numbers: 5 is chosen but SuperStar is off.
    EXPECT_EQ(doc.Header.NomeProgramma.left(1), "0");
    // Only the file part of a name is used; ':' become '.'.
    EXPECT_EQ(TOstraneDocument::PercorsoDocumento("../../x/Sis:1", "/tmp/spool"), "/tmp/spool/Sis.1");
    // An empty folder stands for the program's own spool folder.
    EXPECT_EQ(TOstraneDocument::PercorsoDocumento("S", QString()), CartellaSpool() + "/S");
    // A folder that is not there, or a relative network path: not saved.
    EXPECT_FALSE(doc.SalvaNelloSpool("S", testsupport::CartellaHome() + "/manca"));
    EXPECT_FALSE(doc.SalvaNelloSpool("S", "NomeComputer/SpoolData"));
}

TEST(DocumentoOstrane, SpoolerInstallatoFromVersionFile) {
    struct Caso {
        const char* versione;  // null: no file
        bool installato;
    };
    // Version 1.5.5 is the lowest accepted. Text after the first line does no harm, while a file
    // that holds no version counts as no spooler.
    const Caso casi[] = {{"1.5.4", false}, {"1.5.5", true}, {"2.0.0\nxx", true}, {"abc", false}, {nullptr, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.versione ? c.versione : "nessun file");
        const QString cartella = testsupport::NuovaCartella();
        if (c.versione) {
            ASSERT_TRUE(testsupport::ScriviFile(cartella + "/Version.txt", c.versione));
        }
        EXPECT_EQ(SpoolerInstallato(cartella), c.installato);
    }
}

TEST(DocumentoOstrane, SpoolNameTakesTheClock) {
    // A fixed clock makes the suffix predictable. The hour keeps its leading zero, and the colons
    // remain here: they become dots only when the path is made.
    ImpostaOrologioOstrane([] { return QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7)); });
    EXPECT_EQ(NomeDocumentoSpool("S [002-005]"), "S [002-005]_09:05:07");
    // The clock is shared with the tests that follow, so the fixed one must not stay.
    ImpostaOrologioOstrane({});
}

TEST(FileTestoOstrane, RangeWithSuperStarUsesThePrintedSlipsNumbers) {
    Ambiente a(2);
    T_GestoreListaColonne l;
    Riempi(l, 6);
    const TPronosticoSuperStar ss = SuperStar(true, 1, {3, 7, 9});
    const QString file = testsupport::NuovaCartella() + "/Ostrane.txt";
    // Slips 2 and 3, at two columns each, are columns 3 to 6: four lines, numbered again from
    // 000001 although the first is the list's third column.
    ASSERT_TRUE(l.EsportaInOstrane(file, "Sistema", 2, 3, ss));
    const QStringList righe = QString::fromLatin1(testsupport::LeggiFile(file)).split("\r\n");
    // Stops here if the file is short, since the lines below are read by index up to 20.
    ASSERT_GE(righe.size(), 21);
    EXPECT_EQ(righe[3], "superstar=2");
    EXPECT_EQ(righe[4], "colonne=4");
    EXPECT_EQ(righe[5], "pannelli=4");
    // Slip 2 carries 7, slip 3 carries 9, as printed.
    EXPECT_EQ(righe[17], "000001=3-20-30-40-50-62*7");
    EXPECT_EQ(righe[18], "000002=4-20-30-40-50-63*7");
    EXPECT_EQ(righe[19], "000003=5-20-30-40-50-64*9");
    EXPECT_EQ(righe[20], "000004=6-20-30-40-50-65*9");
}
