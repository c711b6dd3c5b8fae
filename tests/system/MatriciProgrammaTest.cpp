// The matrix library shipped with the program: installed whole into a missing
// matrices folder and never over one in place; it holds a matrix for every
// reduced and orthogonal system the shop's windows ask for without fixed
// numbers, and the base matrices of the systems with one fixed number.
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/PrimoAvvio.h"
#include "core/TCombinazione.h"
#include "core/T_GestoreListaColonne.h"
#include "support/TestSupport.h"
#include "system/Matrici.h"
#include "system/SistemiAutomatici.h"
#include "system/TGestoreListaMatrici.h"

namespace {
QString CartellaSpedita() { return CartellaDatiProgramma() + "/Matrici"; }

QStringList FileSpediti() { return QDir(CartellaSpedita()).entryList(QDir::Files, QDir::Name); }
}  // namespace

TEST(MatriciProgramma, InstallateSoloQuandoLaCartellaManca) {
    const QStringList spediti = FileSpediti();
    ASSERT_TRUE(spediti.contains("default.txt")) << CartellaSpedita().toStdString();
    const QString base = testsupport::NuovaCartella();

    const QString nuova = base + "/Matrici";
    ASSERT_TRUE(InstallaMatriciIniziali(nuova));
    EXPECT_EQ(QDir(nuova).entryList(QDir::Files, QDir::Name), spediti);
    for (const QString& f : spediti)
        EXPECT_EQ(testsupport::LeggiFile(nuova + "/" + f), testsupport::LeggiFile(CartellaSpedita() + "/" + f))
            << f.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nuova + ".installazione"));

    // A folder in place, even empty of matrices, stays as the player left it.
    const QString propria = base + "/Propria";
    ASSERT_TRUE(QDir().mkpath(propria));
    ASSERT_TRUE(testsupport::ScriviFile(propria + "/N10F0G5V1E6L6.Cmb", "mia"));
    EXPECT_FALSE(InstallaMatriciIniziali(propria));
    EXPECT_EQ(QDir(propria).entryList(QDir::Files), QStringList{"N10F0G5V1E6L6.Cmb"});
    EXPECT_EQ(testsupport::LeggiFile(propria + "/N10F0G5V1E6L6.Cmb"), "mia");

    // A copy that cannot be made leaves no folder behind.
    const QString bloccata = base + "/Bloccata";
    ASSERT_TRUE(testsupport::ScriviFile(bloccata + ".installazione", "file"));
    EXPECT_FALSE(InstallaMatriciIniziali(bloccata));
    EXPECT_FALSE(QFileInfo::exists(bloccata));
}

// Every system of 7 to 20 numbers the ready-made and automatic windows ask
// for finds its file, with a description, whose columns map onto the numbers.
TEST(MatriciProgramma, OgniSistemaRichiestoHaLaSuaMatrice) {
    TGestoreListaMatrici lista(CartellaSpedita());
    lista.AggiornaLista(3, false);
    for (int n = 7; n <= 20; ++n)
        for (int g = 3; g <= 5; ++g)
            for (int fisse : {0, 1})
                for (bool ortogonale : {false, true}) {
                    if (fisse && ortogonale) continue;
                    SCOPED_TRACE(testing::Message() << n << " numbers, " << fisse << " fixed, guarantee " << g
                                                    << (ortogonale ? ", orthogonal" : ", reduced"));
                    const QString richiesto = NomeSistemaRichiesto(n, fisse, g, ortogonale);
                    EXPECT_TRUE(lista.Lista.contains(richiesto)) << richiesto.toStdString();
                    QString nome = richiesto;
                    int elim = -1;
                    lista.Nome2NomeEffettivo(nome, elim);
                    EXPECT_EQ(elim, fisse);
                    const QFileInfo fi(CartellaSpedita() + "/" + nome);
                    ASSERT_TRUE(fi.exists()) << nome.toStdString();
                    EXPECT_TRUE(QFileInfo::exists(CartellaSpedita() + "/" + fi.completeBaseName() + ".txt"));
                    EXPECT_GT(fi.size(), 0);
                    EXPECT_EQ(fi.size() % 8, 0);

                    TCombinazione numeri;
                    std::vector<uint8_t> v;
                    for (int i = 0; i < n; ++i) v.push_back(uint8_t(90 - 3 * i));
                    numeri.ImpostaDaByte(v.data(), int(v.size()));
                    T_GestoreListaColonne colonne;
                    ASSERT_TRUE(CaricaMatrice(nome, colonne, elim, numeri, CartellaSpedita()));
                    EXPECT_EQ(colonne.NumeroDiColonne(), fi.size() / 8);
                    for (const T_Colonna& c : colonne) {
                        int k = 0;
                        for (uint8_t x : c) {
                            if (!x) break;
                            ++k;
                            EXPECT_EQ((90 - x) % 3, 0);
                            EXPECT_LE(90 - x, 3 * (n - 1));
                        }
                        EXPECT_EQ(k, 6);
                        // The fixed number stands in every column.
                        if (fisse) {
                            EXPECT_TRUE(std::find(c.begin(), c.end(), uint8_t(90)) != c.end());
                        }
                    }
                }
}
