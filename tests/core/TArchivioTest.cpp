/*
 * Exercises the loading, saving, exporting and position queries of TArchivio against files built
 * in memory. Draws are made up or read from CSV data, turned into bytes by FileArchivio, put in a
 * new folder or handed over directly, then compared with the archive's draws, its DatiFile() or
 * the bytes on disk. The layout behind the sizes is 6451 short records of 12 bytes followed by
 * extended records of 92, or 80 in the copy for plug-ins. Whether a save is allowed depends on
 * earlier loads of the same object, so the order of Carica and Salva calls matters.
 */
#include <QBuffer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>


#include "ArchivioDiProva.h"
#include "core/CartelleComuni.h"
#include "core/Globali.h"
#include "core/StringaRiservata.h"
#include "core/TArchivio.h"
#include "core/T_GestoreListaColonne.h"
#include "core/TRegistroMessaggi.h"
#include "platform/FileBinario.h"
#include "support/DiscoPieno.h"
#include "support/LimiteScrittura.h"
#include "support/TestSupport.h"

using namespace archivio_prova;

namespace {
// Records the messages shown while it lives.
struct Avvisi {
    // Tests that look at the exact list of texts clear registro.Messaggi between cases, otherwise
    // the messages of earlier cases would be counted too.
    TRegistroMessaggi registro;
    QStringList Testi() const { return registro.Testi(); }
};

// Draws are a week apart, by default from Saturday 7 January 1950, so dates rise with the index.
// With 6453 draws the last one falls in 2073, which means a load has to accept dates still to
// come.
std::vector<TEstrazione> Sintetiche(int n, const QDate& inizio = QDate(1950, 1, 7)) {
    std::vector<TEstrazione> r;
    for (int i = 0; i < n; ++i) r.push_back(Sintetica(i, inizio.addDays(7 * i)));
    return r;
}

// Writes the archive file into a new folder and returns the folder.
QString CartellaCon(const QByteArray& dati) {
    // The write is checked with EXPECT because a fatal ASSERT needs a function returning void;
    // after a failed write the folder is still returned and the caller's own checks go on.
    const QString c = testsupport::NuovaCartella();
    EXPECT_TRUE(testsupport::ScriviFile(c + "/" + NomeFileArchivioEstrazioni, dati));
    return c;
}

// The first number of each draw of the current game, in archive order.
std::vector<int> PrimiNumeriDelGioco(const TArchivio& a) {
    std::vector<int> r;
    // Starts at the first extended record, since the short ones before it keep the file's order
    // and tell nothing about sorting. NumeroEstratto counts from 1.
    for (int i = TArchivio::NumeroEstrazioniStoriche; i < a.Count(); ++i) r.push_back(a.Estrazioni[size_t(i)].NumeroEstratto(1));
    return r;
}

// The same of the plug-ins' copy, read from its records.
std::vector<int> PrimiNumeriDellaCopia(const QByteArray& copia) {
    std::vector<int> r;
    // The size of an extended record in the old layout, 80 bytes. It has to agree with the offset
    // given to DaMemoria below, or the numbers would be read from the wrong place.
    const int lunga = TEstrazione::DimensioneRecord(true, TEstrazione::OffsetVecchioFormato);
    // Jumps over the 6451 short records, 77412 bytes, and stops when fewer bytes than a whole
    // record remain, so a partial tail is not read past the end of the array.
    for (qint64 pos = qint64(TArchivio::NumeroEstrazioniStoriche) * TEstrazione::DimensioneCorta;
         pos + lunga <= copia.size(); pos += lunga) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.DaMemoria(reinterpret_cast<const uint8_t*>(copia.constData() + pos), true, TEstrazione::OffsetVecchioFormato);
        r.push_back(e.NumeroEstratto(1));
    }
    return r;
}

std::vector<TEstrazione> Reali(const QString& storiche, const QString& superenalotto) {
    return ArchivioCompleto(LeggiCsv(storiche), LeggiCsv(superenalotto));
}
}  // namespace

// Checks the border between the two record sizes. Indices 6451 and 6452 get different SuperStar
// values, so records that were swapped or read at a wrong offset would show up.
TEST(Archivio, RecordCortiFinoA6451PoiEstesi) {
    std::vector<TEstrazione> tutte = Sintetiche(6453);
    tutte[6451].SuperStar = 12;
    tutte[6452].SuperStar = 13;
    const QByteArray dati = FileArchivio(tutte);
    // 77412 bytes of short records plus 184 of extended ones, 77596 in all.
    EXPECT_EQ(dati.size(), 6451 * 12 + 2 * 92);
    TArchivio a;
    ASSERT_TRUE(a.Carica(CartellaCon(dati)));
    ASSERT_EQ(a.Count(), 6453);
    EXPECT_TRUE(a.Caricato());
    EXPECT_EQ(a.Estrazioni[6450].Data, tutte[6450].Data);
    EXPECT_EQ(a.Estrazioni[6451].SuperStar, 12);
    EXPECT_EQ(a.Estrazioni[6452].SuperStar, 13);
    EXPECT_EQ(a.DatiFile(), dati);

    // Exactly 6451 short records: every one in file order.
    TArchivio b;
    // The first 77412 bytes end exactly at the border, so this file has no extended record at all
    // and must still load.
    ASSERT_TRUE(b.Carica(CartellaCon(dati.left(6451 * 12))));
    ASSERT_EQ(b.Count(), 6451);
    for (int i = 0; i < 6451; ++i) ASSERT_EQ(b.Estrazioni[size_t(i)].Data, tutte[size_t(i)].Data);
}

// Extended records are sorted on load by year and then by number, while short ones are left alone.
// NumCompl serves as a tag from 1 to 6 that tells in which position each draw was written.
TEST(Archivio, EstrazioniDelGiocoAttualeInOrdineDiAnnoENumero) {
    // Fills all the short places, so that the draws added below start at index 6451 and become
    // extended records.
    std::vector<TEstrazione> tutte = Sintetiche(6451);
    struct Nuova { int anno, numero; uint8_t segno; };
    // Read in this order; the same year and number twice: the later one goes first.
    const Nuova nuove[] = {{2001, 5, 1}, {2000, 9, 2}, {2001, 2, 3}, {2001, 5, 4}, {2002, 1, 5}, {2000, 9, 6}};
    for (const Nuova& n : nuove) {
        TEstrazione e = Sintetica(0, QDate(n.anno, 6, 1));
        e.Numero = uint8_t(n.numero);
        e.NumCompl = n.segno;
        tutte.push_back(e);
    }
    TArchivio a;
    ASSERT_TRUE(a.CaricaDaDati(FileArchivio(tutte)));
    std::vector<int> ordine;
    for (int i = 6451; i < a.Count(); ++i) ordine.push_back(a.Estrazioni[size_t(i)].NumCompl);
    // Year 2000 holds number 9 twice, tags 2 and 6, and the later comes first: 6, 2. Year 2001
    // gives number 2 (tag 3), then number 5 twice as 4, 1. Year 2002 closes with 5.
    EXPECT_EQ(ordine, (std::vector<int>{6, 2, 3, 4, 1, 5}));
    // The short records before keep the file's order whatever their dates.
    EXPECT_EQ(a.Estrazioni[0].Data, tutte[0].Data);
}

TEST(Archivio, RecordTroncatoInFondoScartato) {
    struct Caso { const char* nome; int corti, estesi, taglio, attese; };
    // Cutting 5 bytes from 100 short records leaves 1195 bytes, 99 whole records and a rest of 7.
    // Cutting 40 from three extended ones leaves two whole and 52 bytes over. With no cut all 6454
    // stay.
    const Caso casi[] = {{"corto", 100, 0, 5, 99}, {"esteso", 6451, 3, 40, 6453}, {"intero", 6451, 3, 0, 6454}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QByteArray dati = FileArchivio(Sintetiche(c.corti + c.estesi));
        dati.chop(c.taglio);
        TArchivio a;
        ASSERT_TRUE(a.CaricaDaDati(dati));
        EXPECT_EQ(a.Count(), c.attese);
        // A first number of 0 would mean that an empty draw had been left in the place of the cut
        // record.
        for (const TEstrazione& e : a.Estrazioni) ASSERT_NE(e.NumeroEstratto(1), 0);
    }
}

// Follows one object from never loaded, through a failed load, to a good load and failed reloads.
// Saving is refused until a load has succeeded, and later failures do not take that right away.
TEST(Archivio, CaricamentoFallitoNonSalvaSopraLArchivio) {
    Avvisi avvisi;
    const QString vuota = testsupport::NuovaCartella();
    TArchivio a;
    EXPECT_FALSE(a.Salva(vuota));  // never loaded
    EXPECT_FALSE(a.Carica(vuota));
    EXPECT_FALSE(a.Caricato());
    // After a failed first load the archive is not empty: it holds a single default draw, number 1
    // with today's date. Count() alone therefore cannot tell whether anything was loaded, and
    // Caricato() has to be asked.
    ASSERT_EQ(a.Count(), 1);
    EXPECT_EQ(a.Estrazioni[0].Numero, 1);
    EXPECT_EQ(a.Estrazioni[0].Data, QDate::currentDate());
    // One message from the refused save and one from the failed load.
    EXPECT_EQ(avvisi.Testi().size(), 2);
    EXPECT_EQ(avvisi.Testi().last(), "Impossibile caricare gli archivi");

    // The default draw never replaces an archive file, nor writes a copy.
    const QByteArray buono = FileArchivio(Sintetiche(200));
    const QString cartella = CartellaCon(buono);
    // Both formats are tried because the copy in the old layout goes to another file name, and a
    // refused save must not create that file either.
    for (bool vecchio : {false, true}) EXPECT_FALSE(a.Salva(cartella, vecchio));
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/" + NomeFileArchivioEstrazioni), buono);
    EXPECT_FALSE(QFile::exists(cartella + "/" + NomeFileArchivioVecchioFormato));
    EXPECT_TRUE(avvisi.Testi().last().startsWith("Impossibile salvare gli archivi"));

    // A good load makes saving possible; a failed reload (a missing file, a
    // refused backup) keeps the loaded archive, and saving it still works.
    ASSERT_TRUE(a.Carica(cartella));
    EXPECT_TRUE(a.Caricato());
    EXPECT_TRUE(a.Salva(cartella));
    // An empty file, which exists but holds no draw; the other folder in the loop has no file at
    // all.
    const QString guasta = CartellaCon(QByteArray());
    for (const QString& c : {vuota, guasta}) {
        EXPECT_FALSE(a.Carica(c));
        EXPECT_TRUE(a.Caricato());
        // The draws in memory must be those loaded before the failure, not the default draw that a
        // first failed load leaves.
        EXPECT_EQ(a.DatiFile(), buono);
        EXPECT_TRUE(a.Salva(cartella));
    }
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/" + NomeFileArchivioEstrazioni), buono);
}

// A save that fails halfway must leave the previous file byte for byte, with nothing else in the
// folder, and the same object must be able to save once the obstacle is gone.
TEST(Archivio, SalvataggioFallitoLasciaIntegroIlVecchioFile) {
    Avvisi avvisi;
    const QByteArray vecchio = FileArchivio(Sintetiche(300));
    const QString cartella = CartellaCon(vecchio);
    TArchivio a;
    // 6600 draws take 77412 + 149 * 92 = 91120 bytes, far more than the 4096 allowed below, so the
    // write is bound to be cut short.
    ASSERT_TRUE(a.CaricaDaDati(FileArchivio(Sintetiche(6600))));
    {
        // The limit lasts as long as this block; the checks and the second save after it must run
        // without it.
        testsupport::LimiteScrittura limite(4096);
        EXPECT_FALSE(a.Salva(cartella));
    }
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/" + NomeFileArchivioEstrazioni), vecchio);
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{NomeFileArchivioEstrazioni});
    // With the system's reason.
    const QString nome = QDir::toNativeSeparators(TArchivio::NomeFile(cartella));
    // The whole list is compared, so a second message about the same failure would fail the test
    // as well. EFBIG is the system's error for a file grown past its size limit.
    EXPECT_EQ(avvisi.Testi(), QStringList{"Impossibile salvare gli archivi nel file \"" + nome + "\": " +
                                          QString::fromLocal8Bit(std::strerror(EFBIG))});
    EXPECT_TRUE(a.Salva(cartella));
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/" + NomeFileArchivioEstrazioni), a.DatiFile());
}

// Salva must refuse draws that a load would reject or read back differently, and must keep the
// order of those it accepts. The first half spoils one draw at a time, the second makes ties of
// year and number, and the last part puts obstacles in the way of the write.
TEST(Archivio, SalvaSoloQuelloCheIlCaricamentoRilegge) {
    Avvisi avvisi;
    // 6456 draws leave five extended ones, indices 6451 to 6455, which the cases below change.
    const QByteArray buono = FileArchivio(Sintetiche(6456));
    struct Caso {
        const char* nome;
        int indice;  // of the draw changed, -1 for none
        std::function<void(std::vector<TEstrazione>&)> guasta;
        const char* difetto = nullptr;  // how the message ends, when it names no date
    };
    // Zeros, numbers of 99, repeats and bad dates are put in both short and extended records,
    // since the check has to cover the two kinds.
    const Caso casi[] = {
        {"uno 0 tra i sei", 6452, [](auto& v) { v[6452].Comb[2] = 0; }},
        {"uno 0 tra i sei di una storica", 10, [](auto& v) { v[10].Comb[5] = 0; }},
        {"un 99 tra i sei", 6453, [](auto& v) { v[6453].Comb[0] = 99; }},
        {"un 99 storico", 7, [](auto& v) { v[7].Comb[3] = 99; }},
        {"Jolly 99", 6451, [](auto& v) { v[6451].NumCompl = 99; }},
        {"SuperStar 99", 6455, [](auto& v) { v[6455].SuperStar = 99; }},
        {"numero ripetuto", 100, [](auto& v) { v[100].Comb[1] = v[100].Comb[0]; }},
        {"posto vuoto nel gioco attuale", 6454, [](auto& v) { v[6454].Comb.fill(0); }},
        {"data anteriore al 1871", 5, [](auto& v) { v[5].Data = QDate(1870, 12, 31); }},
        {"nessuna estrazione", -1, [](auto& v) { v.clear(); }},
        // Its record would come back dated 30/12/1899.
        {"senza data", 6453, [](auto& v) { v[6453].Data = QDate(); }, "la data manca."},
        {"storica senza data", 20, [](auto& v) { v[20].Data = QDate(); }, "la data manca."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TArchivio a;
        // Reloaded for every case, so that the damage of one does not carry over to the next.
        ASSERT_TRUE(a.CaricaDaDati(buono));
        c.guasta(a.Estrazioni);
        // Each one is what a load refuses, or reads back otherwise.
        {
            TArchivio lettore;
            const bool letto = lettore.CaricaDaDati(FileArchivio(a.Estrazioni));
            // An empty archive has index -1, which must not be used as a subscript: the test on
            // letto comes first, and a refused load skips the comparison. The draws without a date
            // are the reason for the second half, since their bytes may load but with another
            // date.
            ASSERT_TRUE(!letto || lettore.Estrazioni[size_t(c.indice)].Data != a.Estrazioni[size_t(c.indice)].Data);
        }
        for (bool vecchio : {false, true}) {
            const QString cartella = CartellaCon(buono);
            // Cleared after the setup and right before the save, so the single text expected below
            // can come from this save alone.
            avvisi.registro.Messaggi.clear();
            EXPECT_FALSE(a.Salva(cartella, vecchio));
            EXPECT_EQ(testsupport::LeggiFile(cartella + "/" + NomeFileArchivioEstrazioni), buono);
            EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{NomeFileArchivioEstrazioni});
            // Messages count draws from 1, so index 6452 is reported as "nell'estrazione 6453". A
            // draw with a date is named with "del " and what follows; one without a date ends with
            // the defect's own text.
            const QString atteso = c.indice < 0 ? QStringLiteral("l'archivio non contiene alcuna estrazione.")
                                   : c.difetto
                                       ? QStringLiteral("nell'estrazione %1, %2").arg(c.indice + 1).arg(c.difetto)
                                       : QStringLiteral("nell'estrazione %1, del ").arg(c.indice + 1);
            const QStringList testi = avvisi.Testi();
            EXPECT_TRUE(testi.size() == 1 &&
                        testi.first().startsWith(QStringLiteral("Impossibile salvare gli archivi: ") + atteso))
                << testi.join("|").toStdString();
        }
    }

    // What is saved comes back whole and in order, save after save: draws of
    // the same year and number too (a draw entered twice), in the order they
    // stand in. The plug-ins' copy holds them in that order.
    const auto stessoConcorso = [](std::vector<TEstrazione>& v, size_t da, size_t a) {
        v[a].Data = v[da].Data;
        v[a].Numero = v[da].Numero;
    };
    const struct {
        const char* nome;
        std::function<void(std::vector<TEstrazione>&)> cambia;
    } tenuti[] = {
        {"buono", [](auto&) {}},
        {"due dello stesso anno e numero", [&](auto& v) { stessoConcorso(v, 6452, 6453); }},
        {"tre dello stesso anno e numero", [&](auto& v) {
             stessoConcorso(v, 6452, 6453);
             stessoConcorso(v, 6452, 6454);
         }},
        {"due coppie", [&](auto& v) {
             stessoConcorso(v, 6451, 6452);
             stessoConcorso(v, 6454, 6455);
         }},
        {"quattro in fondo", [&](auto& v) {
             for (size_t i : {6453, 6454, 6455}) stessoConcorso(v, 6452, i);
         }},
    };
    for (const auto& t : tenuti) {
        SCOPED_TRACE(t.nome);
        TArchivio a;
        ASSERT_TRUE(a.CaricaDaDati(buono));
        t.cambia(a.Estrazioni);
        // Taken from the draws in memory and not from the saved file. A load puts the later of two
        // tied records first, so the archive file has to hold ties in reverse to come back in the
        // same order, and its bytes can differ from these.
        const QByteArray inMemoria = FileArchivio(a.Estrazioni);
        const std::vector<int> ordine = PrimiNumeriDelGioco(a);
        const QString cartella = CartellaCon(QByteArray("vecchio"));
        avvisi.registro.Messaggi.clear();
        // The second round saves what the first one loaded, so an order that changed with each
        // save would be caught.
        for (int giro = 1; giro <= 2; ++giro) {
            SCOPED_TRACE(giro);
            ASSERT_TRUE(a.Salva(cartella));
            ASSERT_TRUE(a.Carica(cartella));
            EXPECT_EQ(PrimiNumeriDelGioco(a), ordine);
            EXPECT_TRUE(FileArchivio(a.Estrazioni) == inMemoria);
            ASSERT_TRUE(a.Salva(cartella, true));
            const QByteArray copia = testsupport::LeggiFile(cartella + "/" + NomeFileArchivioVecchioFormato);
            EXPECT_EQ(PrimiNumeriDellaCopia(copia), ordine);
            // Here the bytes can be compared directly, because the copy holds tied draws in memory
            // order, without the reversal that the archive file needs.
            EXPECT_TRUE(copia == FileArchivio(a.Estrazioni, TEstrazione::OffsetVecchioFormato));
        }
        EXPECT_TRUE(avvisi.Testi().isEmpty()) << avvisi.Testi().join("|").toStdString();
    }
    {
        // A good archive goes and comes back whole.
        TArchivio a;
        ASSERT_TRUE(a.CaricaDaDati(buono));
        const QString cartella = CartellaCon(QByteArray("vecchio"));
        ASSERT_TRUE(a.Salva(cartella));
        TArchivio b;
        ASSERT_TRUE(b.Carica(cartella));
        EXPECT_EQ(b.DatiFile(), buono);
        EXPECT_EQ(testsupport::LeggiFile(TArchivio::NomeFile(cartella)), buono);
    }

    // A save the system refuses tells the system's reason, as the plays'
    // does, and leaves the file as it was with no temporary beside it.
    RICHIEDE_MONTAGGIO();
    for (const testsupport::TOstacoloSalvataggio& o : testsupport::OstacoliSalvataggio())
        for (bool vecchio : {false, true}) {
            SCOPED_TRACE(std::string(o.nome) + (vecchio ? ", vecchio formato" : ""));
            const QString cartella = testsupport::NuovaCartella() + "/Backup";
            ASSERT_TRUE(QDir().mkpath(cartella));
            testsupport::TMontaggio montaggio(cartella);
            ASSERT_TRUE(montaggio.Montato()) << montaggio.Motivo().toStdString();
            // The two formats have different file names, so the old contents, the message and the
            // final listing all refer to the one being saved.
            const QString file = TArchivio::NomeFile(cartella, vecchio);
            const QByteArray prima = FileArchivio(Sintetiche(100));
            ASSERT_TRUE(testsupport::ScriviFile(file, prima));
            TArchivio a;
            ASSERT_TRUE(a.CaricaDaDati(buono));
            // The obstacle is put in place last: the old file must already be written and the
            // archive loaded, as those steps need a folder that still works.
            ASSERT_TRUE(o.poni(montaggio, cartella));
            avvisi.registro.Messaggi.clear();
            EXPECT_FALSE(a.Salva(cartella, vecchio));
            testsupport::VerificaMotivo(
                avvisi.Testi().join(" | "),
                "Impossibile salvare gli archivi nel file \"" + QDir::toNativeSeparators(file) + "\": ", o);
            EXPECT_EQ(testsupport::LeggiFile(file), prima);
            // Hidden files are listed too, so a temporary whose name starts with a dot would be
            // seen. The "riempimento" entry is dropped, leaving the archive file as the one name
            // expected.
            QStringList dopo = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
            dopo.removeAll("riempimento");
            EXPECT_EQ(dopo, QStringList{QFileInfo(file).fileName()});
        }
}

// A save over the file a load refused first keeps that file as its ".bak";
// when the copy cannot be made the message names the file, the copy and the
// system's reason, and neither file changes.
TEST(Archivio, CopiaDelFileRifiutatoNonFattaDiceFileEMotivo) {
    Avvisi avvisi;
    const QByteArray buono = FileArchivio(Sintetiche(6460));
    // 300 short records make 3600 bytes. That is more than the 1024 allowed in the first case, so
    // the limit already stops the copy, before the new archive is written.
    QByteArray guasto = FileArchivio(Sintetiche(300));
    guasto.replace(0, 12, QByteArray(12, char(0xFF)));  // the first draw's numbers above 90
    // The loaded archive, then its file refused by a load.
    const auto rifiutato = [&](TArchivio& a, const QString& cartella) {
        EXPECT_TRUE(a.CaricaDaDati(buono));
        EXPECT_TRUE(testsupport::ScriviFile(TArchivio::NomeFile(cartella), guasto));
        EXPECT_FALSE(a.Carica(cartella));
        avvisi.registro.Messaggi.clear();
    };
    const auto inizio = [](const QString& file) {
        return "Impossibile salvare gli archivi nel file \"" + QDir::toNativeSeparators(file) +
               "\": non è stato possibile salvarne prima una copia in \"" + QDir::toNativeSeparators(file + ".bak") +
               "\": ";
    };
    // Checks that the refused file is unchanged and that the folder holds exactly the given names.
    // Folders count as well, because one case puts a folder where the copy should go.
    const auto restaTutto = [&](const QString& cartella, const QStringList& attesi) {
        EXPECT_EQ(testsupport::LeggiFile(TArchivio::NomeFile(cartella)), guasto);
        QStringList dopo = QDir(cartella).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        dopo.removeAll("riempimento");
        EXPECT_EQ(dopo, attesi);
    };
    {
        SCOPED_TRACE("scrittura oltre il limite");
        const QString cartella = testsupport::NuovaCartella();
        const QString file = TArchivio::NomeFile(cartella);
        TArchivio a;
        rifiutato(a, cartella);
        {
            testsupport::LimiteScrittura limite(1024);
            EXPECT_FALSE(a.Salva(cartella));
        }
        EXPECT_EQ(avvisi.Testi().join(" | ").toStdString(),
                  (inizio(file) + QString::fromLocal8Bit(std::strerror(EFBIG))).toStdString());
        restaTutto(cartella, {NomeFileArchivioEstrazioni});
        // Once the copy can be made, the save goes through.
        EXPECT_TRUE(a.Salva(cartella));
        EXPECT_EQ(testsupport::LeggiFile(file + ".bak"), guasto);
        EXPECT_EQ(testsupport::LeggiFile(file), buono);
    }
    {
        SCOPED_TRACE("una cartella al posto della copia");
        const QString cartella = testsupport::NuovaCartella();
        const QString file = TArchivio::NomeFile(cartella);
        TArchivio a;
        rifiutato(a, cartella);
        // The folder is given a subfolder because a folder that is not empty cannot simply be
        // removed or replaced by a rename.
        ASSERT_TRUE(QDir().mkpath(file + ".bak/occupata"));
        EXPECT_FALSE(a.Salva(cartella));
        testsupport::VerificaMotivo(avvisi.Testi().join(" | "), inizio(file), {"cartella", QString(), {}});
        restaTutto(cartella, {NomeFileArchivioEstrazioni, QFileInfo(file).fileName() + ".bak"});
    }
    RICHIEDE_MONTAGGIO();
    for (const testsupport::TOstacoloSalvataggio& o : testsupport::OstacoliSalvataggio()) {
        SCOPED_TRACE(o.nome);
        const QString cartella = testsupport::NuovaCartella() + "/Archivio";
        ASSERT_TRUE(QDir().mkpath(cartella));
        testsupport::TMontaggio montaggio(cartella);
        ASSERT_TRUE(montaggio.Montato()) << montaggio.Motivo().toStdString();
        const QString file = TArchivio::NomeFile(cartella);
        TArchivio a;
        rifiutato(a, cartella);
        ASSERT_TRUE(o.poni(montaggio, cartella));
        EXPECT_FALSE(a.Salva(cartella));
        testsupport::VerificaMotivo(avvisi.Testi().join(" | "), inizio(file), o);
        restaTutto(cartella, {NomeFileArchivioEstrazioni});
    }
}

// Takes the real draws through load, save and the old layout, and expects the same bytes at each
// return. Fields are compared as well as bytes, so a mistake made alike in reading and writing
// does not pass unseen.
TEST(Archivio, ArchivioRealeAndataERitornoByteEsatti) {
    RICHIEDE_DATI_CONDIVISI(storiche, "draws-lotto-history.csv");
    RICHIEDE_DATI_CONDIVISI(superenalotto, "draws-superenalotto.csv");
    const std::vector<TEstrazione> tutte = Reali(storiche, superenalotto);
    ASSERT_EQ(tutte.size(), 6451u + 3703u);
    const QByteArray dati = FileArchivio(tutte);
    const QString cartella = CartellaCon(dati);

    TArchivio a;
    ASSERT_TRUE(a.Carica(cartella));
    // 6451 + 3703 draws, with the border between the two games checked just below: 29 November
    // 1997 at index 6450 and 3 December 1997 at 6451.
    ASSERT_EQ(a.Count(), 10154);
    EXPECT_EQ(a.Estrazioni[6451].Data, QDate(1997, 12, 3));
    EXPECT_EQ(a.Estrazioni[6451].Numero, 87);
    EXPECT_EQ(a.Estrazioni[6451].NumeroEstratto(1), 76);
    EXPECT_EQ(a.Estrazioni[6451].NumCompl, 88);
    EXPECT_EQ(a.Estrazioni[6450].Data, QDate(1997, 11, 29));
    EXPECT_EQ(a.Estrazioni.back().Data, QDate(2023, 12, 30));
    for (size_t i = 0; i < tutte.size(); ++i) {
        ASSERT_EQ(a.Estrazioni[i].Data, tutte[i].Data) << i;
        ASSERT_EQ(a.Estrazioni[i].Comb, tutte[i].Comb) << i;
        // Short records carry no SuperStar, so a load must give 0 there whatever the source draw
        // says.
        ASSERT_EQ(a.Estrazioni[i].SuperStar, i >= 6451 ? tutte[i].SuperStar : 0) << i;
    }

    // Saved again, the archive file is the same file.
    const QString altra = testsupport::NuovaCartella();
    ASSERT_TRUE(a.Salva(altra));
    EXPECT_EQ(testsupport::LeggiFile(TArchivio::NomeFile(altra)), dati);

    // The old-layout copy: extended records of 80 bytes without category 2.
    ASSERT_TRUE(a.Salva(altra, true));
    const QByteArray vecchio = testsupport::LeggiFile(altra + "/EstrazioniSE.dat");
    // 77412 + 296240 = 373652 bytes. Each extended record is 12 bytes shorter than in the archive
    // file, while the short ones are identical, as the next check shows.
    ASSERT_EQ(vecchio.size(), 6451 * 12 + 3703 * 80);
    EXPECT_EQ(vecchio.left(6451 * 12), dati.left(6451 * 12));
    QByteArray copia = vecchio;
    // QBuffer works on the given array without owning it, so copia and riscritto must outlive
    // their buffers.
    QBuffer b(&copia);
    b.open(QIODevice::ReadOnly);
    TFileBinario f(b);
    QByteArray riscritto;
    QBuffer w(&riscritto);
    w.open(QIODevice::WriteOnly);
    TFileBinario g(w);
    for (int i = 0; i < a.Count(); ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        const bool estesa = i >= 6451;
        // Records are read one after another from the same stream. A wrong value of estesa or of
        // the offset would shift every record that follows, not just this one.
        ASSERT_TRUE(e.Carica(f, estesa, TEstrazione::OffsetVecchioFormato));
        ASSERT_EQ(e.Data, a.Estrazioni[size_t(i)].Data);
        if (estesa) {
            ASSERT_EQ(e.SuperStar, a.Estrazioni[size_t(i)].SuperStar);
            ASSERT_EQ(e.Quote.VinCat[7].Quota, a.Estrazioni[size_t(i)].Quote.VinCat[7].Quota);
        }
        ASSERT_TRUE(e.Salva(g, estesa, TEstrazione::OffsetVecchioFormato));
    }
    // Equality of the whole text covers the fields not compared one by one in the loop.
    EXPECT_EQ(riscritto, vecchio);
}

// The export must contain just the draws the filter accepts, as 8 bytes each with the six numbers
// ascending. The expected bytes are built here from the dates, without using the filter.
TEST(Archivio, EsportaLeEstrazioniAccettate) {
    RICHIEDE_DATI_CONDIVISI(storiche, "draws-lotto-history.csv");
    RICHIEDE_DATI_CONDIVISI(superenalotto, "draws-superenalotto.csv");
    TArchivio a;
    ASSERT_TRUE(a.CaricaDaDati(FileArchivio(Reali(storiche, superenalotto))));
    a.ClasseDiEstrazioni.Tutte = false;
    a.ClasseDiEstrazioni.SoloIntervallo = false;
    a.ClasseDiEstrazioni.PosizioneIniziale = 6451;
    a.ClasseDiEstrazioni.UsaGiorniDellaSettimana.fill(false);
    // The filter counts days from Sunday as 1, so Saturday is 7; Qt counts from Monday, and the
    // loop below looks for 6.
    a.ClasseDiEstrazioni.UsaGiorniDellaSettimana[7] = true;  // Saturdays
    // The six numbers of each draw, ascending as in every column file (the
    // draws keep their drawing order).
    QByteArray attesi;
    bool inOrdineDiEstrazione = false;
    for (int i = 6451; i < a.Count(); ++i)
        if (a.Estrazioni[size_t(i)].Data.dayOfWeek() == 6) {
            T_Colonna c = a.Estrazioni[size_t(i)].Comb;
            // Sorts the six numbers and leaves the last two bytes of the column where they are.
            std::sort(c.begin(), c.begin() + 6);
            // Notes whether any draw is out of ascending order in the archive. If none were, the
            // comparison could not tell an export that sorts from one that does not.
            inOrdineDiEstrazione |= c != a.Estrazioni[size_t(i)].Comb;
            attesi.append(reinterpret_cast<const char*>(c.data()), 8);
        }
    EXPECT_TRUE(inOrdineDiEstrazione);
    const QString nome = testsupport::NuovaCartella() + "/Archivio.Cmb";
    ASSERT_TRUE(a.Esporta(nome));
    EXPECT_EQ(testsupport::LeggiFile(nome), attesi);
    T_GestoreListaColonne letta;
    EXPECT_TRUE(letta.CaricaDaFileFN(nome));  // the export loads as a column file
    EXPECT_EQ(a.NumeroDiEstrazioni() * 8, attesi.size());
    // The length is that of the numbers in use, 6, although each column takes 8 bytes in the file.
    EXPECT_EQ(LunghezzaColonneFile(nome), 6);
}

TEST(Archivio, DateEPosizioni) {
    TArchivio a;
    // Weekly draws from Saturday 1 January 2000; the numbers restart each year.
    std::vector<TEstrazione> v = Sintetiche(60, QDate(2000, 1, 1));
    // ISO week numbers: 1 January 2000 belongs to week 52 of 1999 and gets 52. That does not move
    // it, because all 60 are short records, which keep the file's order. The last draw, 17
    // February 2001, gets 7.
    for (size_t i = 0; i < v.size(); ++i) v[i].Numero = uint8_t(v[i].Data.weekNumber());
    ASSERT_TRUE(a.CaricaDaDati(FileArchivio(v)));
    EXPECT_EQ(a.CercaEstrazioneNelMese(0), 1);
    EXPECT_EQ(a.CercaEstrazioneNelMese(4), 5);  // 29 January 2000
    EXPECT_EQ(a.CercaEstrazioneNelMese(5), 1);  // 5 February
    // Data2Pos counts from 1 and gives the first draw on or after the date: 9 January 2000 leads
    // to the 15th, position 3. Dates before the archive give 1 and dates after it give the last
    // position, 60.
    EXPECT_EQ(a.Data2Pos(QDate(1999, 1, 1)), 1);
    EXPECT_EQ(a.Data2Pos(QDate(2000, 1, 8)), 2);
    EXPECT_EQ(a.Data2Pos(QDate(2000, 1, 9)), 3);
    EXPECT_EQ(a.Data2Pos(QDate(2030, 1, 1)), 60);
    // Unlike Data2Pos, these two return indices from 0, so 60 draws run from 0 to 59.
    EXPECT_EQ(a.PrimaEstrazioneUtile(), 0);
    EXPECT_EQ(a.UltimaEstrazioneUtile(), 59);
    EXPECT_FALSE(a.AlLimite());

    TClasseDiEstrazioni& f = a.ClasseDiEstrazioni;
    f.Tutte = false;
    f.PosizioneIniziale = 10;
    f.PosizioneFinale = 20;
    // Both ends are included: 20 - 10 + 1.
    EXPECT_EQ(a.NumeroDiEstrazioni(), 11);
    EXPECT_EQ(a.PrimaEstrazioneUtile(), 10);
    EXPECT_EQ(a.UltimaEstrazioneUtile(), 20);
    // A final position of 0 is a real limit; the value that leaves the end open is -1.
    f.PosizioneIniziale = f.PosizioneFinale = 0;  // only draw 0
    EXPECT_EQ(a.PrimaEstrazioneUtile(), 0);
    EXPECT_EQ(a.UltimaEstrazioneUtile(), 0);
    // With nothing accepted both functions return 0, the same as when draw 0 is the one accepted.
    // NumeroDiEstrazioni tells the two situations apart.
    f.PosizioneIniziale = 100;  // none
    f.PosizioneFinale = -1;
    EXPECT_EQ(a.NumeroDiEstrazioni(), 0);
    EXPECT_EQ(a.PrimaEstrazioneUtile(), 0);
    EXPECT_EQ(a.UltimaEstrazioneUtile(), 0);
    a.ImpostaLimiteMassimo();
    // The limit is set to Count(), one past the last index, 59.
    EXPECT_EQ(f.PosizioneFinale, 60);
    EXPECT_TRUE(a.AlLimite());

    // The global pointer is saved and put back because the archive set here is a local object that
    // ends with the test.
    TArchivio* prima = ArchivioEstrazioni;
    ArchivioEstrazioni = &a;
    // The last draw has number 7, so 8 is expected; without an archive the numbering starts from
    // 1.
    EXPECT_EQ(ProssimoNumeroConcorso(QDate()), v.back().Numero + 1);
    ArchivioEstrazioni = nullptr;
    EXPECT_EQ(ProssimoNumeroConcorso(QDate()), 1);
    ArchivioEstrazioni = prima;

    QString s = "x";
    StringaRiservata(5, s);
    EXPECT_EQ(s, "EstrazioniSED.dat");
    StringaRiservata(14, s);
    EXPECT_EQ(s, "EstrazioniSED.dat");
}

// For the last draw in the archive the change of month has to be predicted from the usual draw
// days; for the others the date of the following draw settles it. The three blocks check chosen
// dates, many cuts and the whole archive.
TEST(Archivio, UltimaDelMeseDalleDateReali) {
    RICHIEDE_DATI_CONDIVISI(superenalotto, "draws-superenalotto.csv");
    const std::vector<TEstrazione> reali = LeggiCsv(superenalotto);
    // The archive cut after a given draw: its last draw's next one is expected.
    struct Caso { const char* data; bool atteso; const char* prossima; };
    const Caso casi[] = {
        {"2000-05-27", false, "2000-05-31"},  // Wed/Sat: Saturday 27 May, then Wednesday 31
        {"2005-05-28", true, "2005-06-01"},   // Saturday 28 May, then Wednesday 1 June
        {"2011-03-29", false, "2011-03-31"},  // Tue/Thu/Sat: Tuesday 29, then Thursday 31
        {"2008-12-30", true, "2009-01-01"},   // expected on New Year's Day, a Thursday
        {"2023-09-28", false, "2023-09-29"},  // four a week: Thursday 28, then Friday 29
        {"2023-12-30", true, "2024-01-02"},   // the last draw of the file
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.data);
        const QDate data = QDate::fromString(c.data, Qt::ISODate);
        std::vector<TEstrazione> fino;
        for (const TEstrazione& e : reali)
            if (e.Data <= data) fino.push_back(e);
        // Makes sure that the file really has a draw on the chosen day, or the cut would end on an
        // earlier one.
        ASSERT_EQ(fino.back().Data, data);
        TArchivio a;
        ASSERT_TRUE(a.CaricaDaDati(FileArchivio(fino)));
        EXPECT_EQ(a.DataProssimaEstrazione(), QDate::fromString(c.prossima, Qt::ISODate));
        EXPECT_EQ(a.UltimaDelMese(a.Count() - 1), c.atteso);
    }
    {
        // Cut after every draw from July 2005 on, the expected month change
        // agrees with the real next draw nearly always (holidays aside).
        TArchivio a;
        ASSERT_TRUE(a.CaricaDaDati(FileArchivio(reali)));
        int prove = 0, giuste = 0;
        // Stops one short of the end, since each cut is judged by the real draw that comes after
        // it.
        for (size_t fine = 1; fine + 1 < reali.size(); ++fine) {
            if (reali[fine].Data < QDate(2005, 7, 1)) continue;
            // Replaces the draws directly instead of loading again, so that the archive ends at
            // the cut and UltimaDelMese has to predict.
            a.Estrazioni.assign(reali.begin(), reali.begin() + qsizetype(fine) + 1);
            const bool reale = reali[fine + 1].Data.month() != reali[fine].Data.month();
            ++prove;
            giuste += a.UltimaDelMese(int(fine)) == reale;
        }
        std::printf("month change right at %d of %d cuts\n", giuste, prove);
        // Allows one wrong answer in 200: with 2000 cuts, at most 10.
        EXPECT_GE(giuste, prove - prove / 200);
    }
    {
        // Inside the archive the next draw's real date decides.
        TArchivio a;
        ASSERT_TRUE(a.CaricaDaDati(FileArchivio(reali)));
        int cambi = 0;
        for (int i = 0; i + 1 < a.Count(); ++i) {
            const bool atteso = reali[size_t(i)].Data.month() != reali[size_t(i) + 1].Data.month();
            ASSERT_EQ(a.UltimaDelMese(i), atteso) << i;
            cambi += atteso;
        }
        // December 1997 to December 2023 is 313 months; April 2020 had no draws.
        EXPECT_EQ(cambi, 313 - 1 - 1);
    }
}

// Without an argument Carica and Salva use the folder of CartellaConcorsi(); with one they use
// that folder, which a save creates if needed.
TEST(Archivio, CartellaDellArchivioOCartellaDiBackup) {
    const std::vector<TEstrazione> v = Sintetiche(20);
    TArchivio a;
    ASSERT_TRUE(a.CaricaDaDati(FileArchivio(v)));
    ASSERT_TRUE(a.Salva());  // the archive folder, made when missing
    EXPECT_EQ(TArchivio::NomeFile(QString()), CartellaConcorsi() + "/EstrazioniSED.dat");
    EXPECT_EQ(testsupport::LeggiFile(CartellaConcorsi() + "/EstrazioniSED.dat"), a.DatiFile());
    const QString backup = testsupport::NuovaCartella() + "/Backup";
    ASSERT_TRUE(a.Salva(backup));
    ASSERT_TRUE(a.Salva(backup, true));
    EXPECT_TRUE(QFile::exists(backup + "/EstrazioniSED.dat"));
    EXPECT_TRUE(QFile::exists(backup + "/EstrazioniSE.dat"));
    TArchivio b;
    ASSERT_TRUE(b.Carica());
    EXPECT_EQ(b.Count(), 20);
    ASSERT_TRUE(b.Carica(backup));
    EXPECT_EQ(b.DatiFile(), a.DatiFile());
    // That folder is not one made for this test, so the file is removed to keep it from being
    // found by later loads without an argument.
    EXPECT_TRUE(QFile::remove(CartellaConcorsi() + "/EstrazioniSED.dat"));
}
