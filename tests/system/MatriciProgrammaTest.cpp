// The matrix library shipped with the program: installed whole into a missing
// matrices folder and never over one in place; it holds a matrix for every
// reduced and orthogonal system the shop's windows ask for, with 0 to 5 fixed
// numbers; the generator's own check accepts a covering and refuses one
// column less.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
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

namespace {
// The system the automatic systems ask for finds its file in the list's
// folder, with a description; its columns map onto the numbers, six each,
// the fixed ones in every column.
void ControllaRichiesta(const TGestoreListaMatrici& lista, int n, int fisse, int g, bool ortogonale) {
    SCOPED_TRACE(testing::Message() << n << " numbers, " << fisse << " fixed, guarantee " << g
                                    << (ortogonale ? ", orthogonal" : ", reduced"));
    const QString richiesto = NomeSistemaRichiesto(n, fisse, g, ortogonale);
    EXPECT_TRUE(lista.Lista.contains(richiesto)) << richiesto.toStdString();
    QString nome = richiesto;
    int elim = -1;
    lista.Nome2NomeEffettivo(nome, elim);
    EXPECT_EQ(elim, fisse <= 3 ? fisse : 0);
    const QFileInfo fi(lista.CurrDir + "/" + nome);
    ASSERT_TRUE(fi.exists()) << nome.toStdString();
    EXPECT_TRUE(QFileInfo::exists(lista.CurrDir + "/" + fi.completeBaseName() + ".txt"));
    EXPECT_GT(fi.size(), 0);
    EXPECT_EQ(fi.size() % 8, 0);

    TCombinazione numeri;
    std::vector<uint8_t> v;
    for (int i = 0; i < n; ++i) v.push_back(uint8_t(90 - 3 * i));
    numeri.ImpostaDaByte(v.data(), int(v.size()));
    T_GestoreListaColonne colonne;
    ASSERT_TRUE(CaricaMatrice(nome, colonne, elim, numeri, lista.CurrDir));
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
        // The fixed numbers stand in every column.
        for (int i = 0; i < fisse; ++i) EXPECT_TRUE(std::find(c.begin(), c.end(), v[size_t(i)]) != c.end());
    }
}
}  // namespace

// Every system of 7 to 20 numbers the ready-made and automatic windows ask
// for, without fixed numbers or reduced with one, finds its file in the
// library as installed.
TEST(MatriciProgramma, OgniSistemaRichiestoHaLaSuaMatrice) {
    TGestoreListaMatrici lista(CartellaSpedita());
    lista.AggiornaLista(3, false);
    for (int n = 7; n <= 20; ++n)
        for (int g = 3; g <= 5; ++g)
            for (int fisse : {0, 1})
                for (bool ortogonale : {false, true})
                    if (!fisse || !ortogonale) ControllaRichiesta(lista, n, fisse, g, ortogonale);
}

namespace {
QString LibreriaSorgente() { return QStringLiteral(BRIVASTO_SOURCE_DIR "/data/Matrici"); }

QByteArray Colonne(const std::vector<std::vector<uint8_t>>& colonne) {
    QByteArray dati;
    for (const auto& c : colonne) {
        QByteArray r(8, '\0');
        for (size_t i = 0; i < c.size(); ++i) r[int(i)] = char(c[i]);
        dati += r;
    }
    return dati;
}

// The generator's check on the given files: its exit code.
int ControlloGeneratore(const QStringList& file) {
    QProcess p;
    p.start(QStandardPaths::findExecutable("python3"),
            QStringList{BRIVASTO_SOURCE_DIR "/scripts/genera-matrici", "--controlla"} + file);
    if (!p.waitForFinished(120000)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
}  // namespace

// A few small coverings pass the generator's check; each with one column
// taken out fails it.
TEST(MatriciProgramma, IlControlloDelGeneratoreRifiutaUnaColonnaInMeno) {
    if (QStandardPaths::findExecutable("python3").isEmpty()) GTEST_SKIP() << "python3 non installato";
    struct Caso {
        const char* nome;
        std::vector<std::vector<uint8_t>> colonne;
    };
    const Caso casi[] = {
        {"N10F0G3V1E6L6.Cmb", {{1, 2, 3, 4, 5, 6}, {5, 6, 7, 8, 9, 10}}},
        {"N06F0G3V1E3L4.Cmb", {{1, 2, 3, 4}, {1, 2, 3, 5}, {1, 2, 3, 6}, {1, 4, 5, 6}, {2, 4, 5, 6}, {3, 4, 5, 6}}},
        {"N09F0G2V1E5L5.Cmb", {{1, 2, 3, 4, 5}, {5, 6, 7, 8, 9}}},
        {"N09F4G5V1E6L6.Cmb", {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 7, 8}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString cartella = testsupport::NuovaCartella();
        const QString intera = cartella + "/" + c.nome;
        ASSERT_TRUE(testsupport::ScriviFile(intera, Colonne(c.colonne)));
        EXPECT_EQ(ControlloGeneratore({intera}), 0);
        for (size_t via = 0; via < c.colonne.size(); ++via) {
            auto meno = c.colonne;
            meno.erase(meno.begin() + long(via));
            const QString file = cartella + "/" + QString::number(via) + "/" + c.nome;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
            ASSERT_TRUE(testsupport::ScriviFile(file, Colonne(meno)));
            EXPECT_EQ(ControlloGeneratore({file}), 1) << "without column " << via;
        }
    }
}

#ifdef BRIVASTO_COPERTURA
// The covering search's weighted set covering (the orbit search's second
// step) leaves a start for a lighter choice that meets every row, and
// refuses a start that leaves a row open or a set that is not there.
TEST(MatriciProgramma, LaCoperturaPesataTrovaLaSceltaPiuLeggera) {
    struct Caso {
        const char* nome;
        const char* file;
        int uscita;
        const char* scelta;
    };
    // Set 0 (weight 3) meets the three rows, sets 1-3 (weight 2) one each.
    const Caso casi[] = {
        {"leggera", "4 3\n3 2 2 2\n2 0 1\n2 0 2\n2 0 3\n3 1 2 3\n", 0, "0\n"},
        {"gia leggera", "4 3\n3 2 2 2\n2 0 1\n2 0 2\n2 0 3\n1 0\n", 0, "0\n"},
        {"riga aperta", "4 3\n3 2 2 2\n2 0 1\n2 0 2\n2 0 3\n2 1 2\n", 1, ""},
        {"insieme che manca", "4 3\n3 2 2 2\n2 0 1\n2 0 2\n2 0 4\n3 1 2 3\n", 2, ""},
        {"troncato", "4 3\n3 2 2 2\n2 0 1\n", 2, ""},
    };
    const QString cartella = testsupport::NuovaCartella();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString file = cartella + "/righe.txt";
        ASSERT_TRUE(testsupport::ScriviFile(file, QByteArray(c.file)));
        QProcess p;
        p.start(BRIVASTO_COPERTURA, {"--pesata", file, "1", "2000"});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.uscita);
        EXPECT_EQ(p.readAllStandardOutput(), QByteArray(c.scelta));
    }
}
#endif

namespace {
// The lines python3 prints running `prova` with the generator loaded as gm,
// sys.argv[2:] being `altri`; a failed run, or one past `attesa` ms, fails
// the test and gives none.
QStringList ConIlGeneratore(const char* prova, const QStringList& altri = {}, int attesa = 120000) {
    const QString carica = QStringLiteral(
        "import importlib.machinery, importlib.util, itertools, sys\n"
        "spec = importlib.util.spec_from_loader(\"gm\", importlib.machinery.SourceFileLoader(\"gm\", sys.argv[1]))\n"
        "gm = importlib.util.module_from_spec(spec)\n"
        "spec.loader.exec_module(gm)\n");
    QProcess p;
    p.start(QStandardPaths::findExecutable("python3"),
            QStringList{"-c", carica + QString::fromUtf8(prova), BRIVASTO_SOURCE_DIR "/scripts/genera-matrici"} + altri);
    if (!p.waitForFinished(attesa) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "python3: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}
}  // namespace

// The generator's neighbourhood search (the orbit search's third step, on
// cbc) makes a heavy covering lighter and still a covering, and leaves one
// at its optimum as it is: here the 3-subsets of 8 numbers, met by 4-subsets,
// from all 70 of them and from the 14 planes of AG(3,2).
TEST(MatriciProgramma, IlVicinatoDelGeneratoreAlleggerisceLaCopertura) {
    if (QStandardPaths::findExecutable("python3").isEmpty()) GTEST_SKIP() << "python3 non installato";
    if (QStandardPaths::findExecutable("cbc").isEmpty()) GTEST_SKIP() << "cbc non installato (coinor-cbc)";
    const char* prova = R"(
colonne = list(itertools.combinations(range(8), 4))
righe = [[i for i, c in enumerate(colonne) if set(r) <= set(c)] for r in itertools.combinations(range(8), 3)]
piani = [i for i, c in enumerate(colonne)
         if any(all(bin(x & a).count("1") % 2 == b for x in c) for a in range(1, 8) for b in (0, 1))]
for scelte in (list(range(70)), piani):
    fatte = gm.vicinato_intero(righe, 70, [1] * 70, scelte, 2)
    if fatte is None:
        print(len(scelte), "-")
    else:
        print(len(scelte), len(fatte), all(set(fatte) & set(r) for r in righe))
)";
    const QStringList righe = ConIlGeneratore(prova);
    ASSERT_EQ(righe.size(), 2);
    const QStringList da70 = righe[0].split(' ');
    ASSERT_EQ(da70.size(), 3);
    EXPECT_LT(da70[1].toInt(), 70);
    EXPECT_GE(da70[1].toInt(), 14);
    EXPECT_EQ(da70[2], "True");
    EXPECT_EQ(righe[1], "14 -");
}

#ifdef BRIVASTO_COPERTURA
// --vicinato: the generator's matrix step goes on from the smallest covering
// to the neighbourhood search over every column, keeps what it finds smaller
// and says what made it; a covering at its proven optimum (C(10,6,3) = 10)
// stays as it came.
TEST(MatriciProgramma, IlVicinatoSuOgniColonnaRimpicciolisceLaMatrice) {
    if (QStandardPaths::findExecutable("python3").isEmpty()) GTEST_SKIP() << "python3 non installato";
    if (QStandardPaths::findExecutable("cbc").isEmpty()) GTEST_SKIP() << "cbc non installato (coinor-cbc)";
    const char* prova = R"(
r = gm.Richiesta(10, 0, False, 3)
tutte = [list(c) for c in itertools.combinations(range(1, 11), 6)]
with open(sys.argv[3] + "/" + r.nome, "rb") as fi:
    ottima = gm.verifica(r.nome, fi.read())
for presente, come, secondi in ((tutte, "ricerca di copertura", 0), (tutte, "ricerca di copertura", 3),
                                (ottima, "ottima", 3)):
    dati, colonne, come, _ = gm.risolvi(sys.argv[2], r, (0, 0, 0), 0, presente, come, None, 0, {}, 0, secondi)
    print(colonne, len(gm.verifica(r.nome, dati)), come)
)";
    const QStringList righe = ConIlGeneratore(prova, {BRIVASTO_COPERTURA, LibreriaSorgente()});
    ASSERT_EQ(righe.size(), 3);
    const QStringList senza = righe[0].split(' '), con = righe[1].split(' ');
    ASSERT_GE(senza.size(), 3);
    ASSERT_GE(con.size(), 3);
    EXPECT_EQ(senza[0], senza[1]);
    EXPECT_EQ(con[0], con[1]);
    EXPECT_LT(con[0].toInt(), senza[0].toInt());
    EXPECT_GE(con[0].toInt(), 10);
    EXPECT_TRUE(righe[1].endsWith(" ricerca di vicinato con un programma lineare intero dalla ricerca di copertura"))
        << righe[1].toStdString();
    EXPECT_EQ(righe[2], "10 10 ottima");
}
#endif

#ifdef BRIVASTO_COPERTURA
// The covering search's greedy breaks ties by its seed, one seed giving the
// same columns each time, and the generator keeps the smallest its seeds
// give: the reduced "Cinque" of 12 numbers, which the greedy's fixed
// tie-break made 49 columns whatever the seed.
TEST(MatriciProgramma, IlGreedyRompeLeParitaColSeme) {
    if (QStandardPaths::findExecutable("python3").isEmpty()) GTEST_SKIP() << "python3 non installato";
    const char* prova = R"(
r = gm.Richiesta(12, 0, True, 5)
viste = set()
for seme in range(1, 7):
    a, _ = gm.cerca(sys.argv[2], r, seme, (0, 0, 0), 1, None)
    b, _ = gm.cerca(sys.argv[2], r, seme, (0, 0, 0), 1, None)
    viste.add(tuple(map(tuple, a)))
    print(len(a), a == b, len(gm.verifica(r.nome, gm.in_file(r, a))))
_, colonne, come, _ = gm.risolvi(sys.argv[2], r, (0, 0, 0), 6, None, "", None, 0, {})
print(len(viste), colonne, come)
)";
    const QStringList righe = ConIlGeneratore(prova, {BRIVASTO_COPERTURA});
    ASSERT_EQ(righe.size(), 7);
    int minimo = INT32_MAX;
    for (int seme = 1; seme <= 6; ++seme) {
        SCOPED_TRACE(seme);
        const QStringList c = righe[seme - 1].split(' ');
        ASSERT_EQ(c.size(), 3);
        EXPECT_EQ(c[1], "True");
        EXPECT_EQ(c[2], c[0]);
        minimo = std::min(minimo, c[0].toInt());
    }
    const QStringList fine = righe[6].split(' ');
    ASSERT_GE(fine.size(), 2);
    EXPECT_GE(fine[0].toInt(), 2) << "every seed gave the same columns";
    EXPECT_LT(minimo, 49);
    EXPECT_EQ(fine[1].toInt(), minimo);
}

// Each shipped matrix of the table is no larger than the smallest covering
// the generator's greedy makes with the seeds its recipe runs (the most of
// its runs over the whole library, --semi 3, and more where they pay), and
// the generator's check accepts it: the matrices whose greedy takes well
// under a second a seed, the base of 20 numbers among those with more seeds.
TEST(MatriciProgramma, NessunaMatriceOltreIlSuoGreedy) {
    if (QStandardPaths::findExecutable("python3").isEmpty()) GTEST_SKIP() << "python3 non installato";
    const QStringList casi = {
        "N20F0G3V1E5L5.Cmb",  // the base for the "Quattro" ones of 21 with 1 fixed
        "N19F0G3V1E5L5.Cmb",  // and of 20
        "N17F0G4V1E6L6.Cmb",  // reduced "Quattro"
        "N18F0G4V1E6L6.Cmb",  // reduced "Quattro"
        "N13F0G5V1E6L6.Cmb",  // reduced "Cinque"
        "N16F0G4V1E5L5.Cmb",  // the base for the "Cinque" ones of 17 with 1 fixed
        "N18F0G2V1E3L3.Cmb",  // the base for the "Cinque" ones of 21 with 3 fixed
        "N14F0G2V1E2L4.Cmb",  // the base for the orthogonal "Quattro" ones of 16 with 2 fixed
    };
    const char* prova = R"(
import concurrent.futures
programma, cartella, nomi = sys.argv[2], sys.argv[3], sys.argv[4:]
richieste = {r.nome: r for r in gm.richieste(range(7, 31))}
prove = [(nome, seme) for nome in nomi for seme in range(1, gm.semi_greedy(richieste[nome], 3) + 1)]
def greedy(prova):
    r = richieste[prova[0]]
    trovate, _ = gm.cerca(programma, r, prova[1], (0, 0, 0), gm.limite_inferiore(r)[0], None)
    return len(gm.verifica(r.nome, gm.in_file(r, trovate)))
with concurrent.futures.ThreadPoolExecutor(6) as pool:
    misure = list(pool.map(greedy, prove))
for nome in nomi:
    with open(cartella + "/" + nome, "rb") as fi:
        spedita = len(gm.verifica(nome, fi.read()))
    fatte = [m for (n, _), m in zip(prove, misure) if n == nome]
    print(nome, len(fatte), spedita, min(fatte))
)";
    const QStringList righe =
        ConIlGeneratore(prova, QStringList{BRIVASTO_COPERTURA, LibreriaSorgente()} + casi, 600000);
    ASSERT_EQ(righe.size(), casi.size());
    for (int i = 0; i < casi.size(); ++i) {
        SCOPED_TRACE(casi[i].toStdString());
        const QStringList c = righe[i].split(' ');
        ASSERT_EQ(c.size(), 4) << righe[i].toStdString();
        EXPECT_EQ(c[0], casi[i]);
        EXPECT_GE(c[1].toInt(), 3) << "seeds";
        EXPECT_LE(c[2].toInt(), c[3].toInt()) << "columns shipped, against the greedy's best of " << c[1].toStdString()
                                              << " seeds";
    }
}
#endif

namespace {
struct Misura {
    const char* nome;
    qint64 colonne;
};

// Each shipped file has its size, the generator's check accepts it and
// refuses it with its first column taken out.
void ControllaMisure(const std::vector<Misura>& casi) {
    const QString cartella = testsupport::NuovaCartella();
    for (const Misura& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString file = LibreriaSorgente() + "/" + c.nome;
        EXPECT_EQ(QFileInfo(file).size(), 8 * c.colonne);
        EXPECT_EQ(ControlloGeneratore({file}), 0);
        const QByteArray meno = testsupport::LeggiFile(file).mid(8);
        const QString ridotta = cartella + "/" + c.nome;
        ASSERT_TRUE(testsupport::ScriviFile(ridotta, meno));
        EXPECT_EQ(ControlloGeneratore({ridotta}), 1);
    }
}
}  // namespace

// The coverings the known designs give are shipped at the design's size,
// every combination of the guarantee in exactly one column.
TEST(MatriciProgramma, IDisegniNotiHannoLaLoroMisura) {
    if (QStandardPaths::findExecutable("python3").isEmpty()) GTEST_SKIP() << "python3 non installato";
    ControllaMisure({
        {"N10F0G3V1E3L4.Cmb", 30},    // S(3,4,10)
        {"N22F0G3V1E3L6.Cmb", 77},    // S(3,6,22)
        {"N26F0G3V1E3L6.Cmb", 130},   // S(3,6,26)
        {"N25F0G2V1E2L4.Cmb", 50},    // S(2,4,25)
        {"N28F0G2V1E2L4.Cmb", 63},    // S(2,4,28)
        {"N22F0G3V1E3L4.Cmb", 385},   // S(3,4,22)
        {"N23F0G4V1E4L5.Cmb", 1771},  // S(4,5,23)
        {"N24F0G5V1E5L6.Cmb", 7084},  // S(5,6,24)
        {"N26F0G3V1E3L5.Cmb", 260},   // S(3,5,26)
        {"N27F0G4V1E4L6.Cmb", 1170},  // S(4,6,27)
    });
}

// The C(21,6,4) of the projective plane of order 4: its 168 hyperovals and
// its lines each with a point off it meet every 4-subset of the 21 numbers
// in 504 distinct columns, and the shipped matrix is no larger.
TEST(MatriciProgramma, IlPianoProiettivoDiOrdineQuattroCopreOgniQuaterna) {
    if (QStandardPaths::findExecutable("python3").isEmpty()) GTEST_SKIP() << "python3 non installato";
    const QStringList righe = ConIlGeneratore(R"(
c = gm.piano_proiettivo_4()
print(len(c), len(set(map(tuple, c))), gm.scoperte_ortogonale(c, 21, 4))
)");
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0], "504 504 0");
    const QString file = LibreriaSorgente() + "/N21F0G4V1E4L6.Cmb";
    EXPECT_EQ(ControlloGeneratore({file}), 0);
    EXPECT_LE(QFileInfo(file).size(), 8 * 504);
}

// The coverings made of orbits under a group are shipped at the size of
// the best coverings known.
TEST(MatriciProgramma, LeCopertureDiOrbiteHannoLaLoroMisura) {
    if (QStandardPaths::findExecutable("python3").isEmpty()) GTEST_SKIP() << "python3 non installato";
    ControllaMisure({
        {"N19F0G3V1E3L6.Cmb", 60},     // the translations of GF(9) on 2 copies, 1 fixed
        {"N18F0G4V1E4L6.Cmb", 236},    // 3 cycles of 5, x -> 4x, the cycles moved, 3 fixed
        {"N24F0G4V1E4L6.Cmb", 784},    // AGL(1,8) with Frobenius on 3 copies
        {"N14F0G5V1E5L6.Cmb", 371},    // 2 cycles of 7, x -> 2x
        {"N18F0G5V1E5L6.Cmb", 1524},   // x -> ax + b in GF(9), a of order 4, on 2 copies
    });
}

// Every system of 7 to 30 numbers with 0 to 5 fixed ones the automatic
// systems ask for, at each guarantee, reduced and orthogonal, has its matrix
// in the source tree's library; the entries the windows derive in settine
// and ottine load with their length.
TEST(MatriciProgramma, OgniRichiestaFinoATrentaNumeri) {
    TGestoreListaMatrici lista(LibreriaSorgente());
    lista.AggiornaLista(3, false);
    for (int n = 7; n <= 30; ++n)
        for (int fisse = 0; fisse <= 5; ++fisse)
            for (int g = 3; g <= 5; ++g)
                for (bool ortogonale : {false, true}) ControllaRichiesta(lista, n, fisse, g, ortogonale);
    int settine = 0, ottine = 0;
    for (const QString& voce : lista.Lista) {
        int N, F, G, L, E, V;
        ASSERT_TRUE(AnalizzaNomeMatrice(voce, N, F, G, L, E, V));
        if (L < 7) continue;
        QString nome = voce;
        int elim = -1;
        lista.Nome2NomeEffettivo(nome, elim);
        TCombinazione numeri;
        std::vector<uint8_t> v;
        for (int i = 1; i <= N; ++i) v.push_back(uint8_t(i));
        numeri.ImpostaDaByte(v.data(), int(v.size()));
        T_GestoreListaColonne colonne;
        ASSERT_TRUE(CaricaMatrice(nome, colonne, elim, numeri, LibreriaSorgente())) << voce.toStdString();
        ASSERT_GT(colonne.NumeroDiColonne(), 0);
        EXPECT_EQ(std::count_if(colonne.First().begin(), colonne.First().end(), [](uint8_t x) { return x != 0; }),
                  L);
        ++(L == 7 ? settine : ottine);
    }
    EXPECT_GT(settine, 100);
    EXPECT_GT(ottine, 100);
}
