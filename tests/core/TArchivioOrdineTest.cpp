// Order of the draws of the current game across years of more than 200 draws,
// and the records a load refuses.
#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ArchivioDiProva.h"
#include "core/AggiornamentoArchivio.h"
#include "core/StringaRiservata.h"
#include "core/TArchivio.h"
#include "core/TRegistroMessaggi.h"
#include "support/TestSupport.h"

using namespace archivio_prova;

namespace {
// One draw a week from 4 January 1890, filling exactly the places the archive reserves for
// historical draws. Game draws must come after these.
std::vector<TEstrazione> Storiche() {
    std::vector<TEstrazione> r;
    for (int i = 0; i < TArchivio::NumeroEstrazioniStoriche; ++i) r.push_back(Sintetica(i, QDate(1890, 1, 4).addDays(7 * i)));
    return r;
}

// Four draws a week (Tuesday, Thursday, Friday, Saturday) from the year's
// first such day: the first quanti of year anno, numbered from 1.
std::vector<TEstrazione> Anno(int anno, int quanti) {
    std::vector<TEstrazione> r;
    // 2 January 2024 is a Tuesday, so 208 draws are 52 full weeks and end on Saturday 28 December,
    // still inside the year.
    for (QDate d(anno, 1, 2); int(r.size()) < quanti; d = d.addDays(1)) {
        const int g = d.dayOfWeek();
        // Qt numbers the days from Monday = 1, so 2, 4, 5 and 6 are the days wanted.
        if (g != 2 && g != 4 && g != 5 && g != 6) continue;
        TEstrazione e = Sintetica(int(r.size()) + anno, d);
        // Stored in one byte, so quanti must not exceed 255. The size is read before the push,
        // hence the + 1.
        e.Numero = uint8_t(r.size() + 1);
        // Runs from 1 to 90 and starts again: draw 91 has SuperStar 1. It is never 0 or above 90,
        // which the loader would refuse.
        e.SuperStar = uint8_t(r.size() % 90 + 1);
        // A different prize pool for each draw of the year lets a byte comparison notice records
        // that changed places.
        e.Quote.Montepremi = 1000.0 * double(r.size());
        r.push_back(e);
    }
    return r;
}

// The historical draws, a year of 208 draws, then 30 draws of the next year.
std::vector<TEstrazione> ConAnnoDi208() {
    std::vector<TEstrazione> r = Storiche();
    for (const auto& anno : {Anno(2024, 208), Anno(2025, 30)}) r.insert(r.end(), anno.begin(), anno.end());
    return r;
}

QString CartellaCon(const QByteArray& dati) {
    const QString c = testsupport::NuovaCartella();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(testsupport::ScriviFile(c + "/" + NomeFileArchivioEstrazioni, dati));
    return c;
}

void InOrdineDiData(const TArchivio& a) {
    // Starts one past the first game draw, so each comparison stays within the game and the
    // historical part is not looked at. Two draws on the same date fail too.
    for (int i = TArchivio::NumeroEstrazioniStoriche + 1; i < a.Count(); ++i)
        ASSERT_LT(a.Estrazioni[size_t(i) - 1].Data, a.Estrazioni[size_t(i)].Data) << i;
}
}  // namespace

TEST(ArchivioOrdine, AnnoDi208EstrazioniPoiAnnoNuovo) {
    // With more than 200 draws a key of year x 200 + number is ambiguous: 2024 draw 201 and 2025
    // draw 1 both give 405001. Draws 201 to 208 would mix with the first eight of 2025.
    const std::vector<TEstrazione> tutte = ConAnnoDi208();
    ASSERT_EQ(tutte[TArchivio::NumeroEstrazioniStoriche + 207].Data.year(), 2024);
    const QByteArray dati = FileArchivio(tutte);
    const QString cartella = CartellaCon(dati);
    TArchivio a;
    ASSERT_TRUE(a.Carica(cartella));
    ASSERT_EQ(a.Count(), int(tutte.size()));
    InOrdineDiData(a);
    EXPECT_EQ(a.DatiFile(), dati);  // the file round-trips byte for byte

    // The month around the year change.
    const int ultima2024 = TArchivio::NumeroEstrazioniStoriche + 207;
    const QDate fine = a.Estrazioni[size_t(ultima2024)].Data;
    ASSERT_EQ(fine.month(), 12);
    EXPECT_TRUE(a.UltimaDelMese(ultima2024));
    EXPECT_FALSE(a.UltimaDelMese(ultima2024 - 1));
    int dicembre = 0;
    for (const TEstrazione& e : a.Estrazioni) dicembre += e.Data.year() == 2024 && e.Data.month() == 12;
    // The position within the month counts from 1, so for the last draw it equals the month's
    // total: 16 for December 2024. The first draw of January starts again at 1.
    EXPECT_EQ(a.CercaEstrazioneNelMese(ultima2024), dicembre);
    EXPECT_EQ(a.CercaEstrazioneNelMese(ultima2024 + 1), 1);
    EXPECT_EQ(a.Estrazioni[size_t(ultima2024) + 1].Data, QDate(2025, 1, 2));

    // Draws put in one by one, in any order, stand in date order too.
    std::vector<TEstrazione> nuove(tutte.begin() + TArchivio::NumeroEstrazioniStoriche, tutte.end());
    // A fixed seed, so the shuffle is the same on each run.
    QRandomGenerator caso(7);
    std::shuffle(nuove.begin(), nuove.end(), caso);
    TArchivio b;
    // The historical places are filled first and in order; only the game draws are shuffled.
    for (int i = 0; i < TArchivio::NumeroEstrazioniStoriche; ++i) b.Inserisci(tutte[size_t(i)]);
    for (const TEstrazione& e : nuove) b.Inserisci(e);
    EXPECT_EQ(b.DatiFile(), dati);
    // The 31st draw of 2025 follows the 30 already loaded, so it must end up last.
    TEstrazione nuova = Anno(2025, 31).back();
    a.Inserisci(nuova);
    EXPECT_EQ(a.Estrazioni.back().Data, nuova.Data);
    InOrdineDiData(a);

    // Backup then restore leaves the archive file as it was.
    ASSERT_TRUE(b.CaricaDaDati(dati));
    const QString backup = testsupport::NuovaCartella();
    ASSERT_TRUE(b.Salva(backup));
    ASSERT_TRUE(b.Carica(backup));
    // Overwrites the file the test started from with the data that went through the backup.
    ASSERT_TRUE(b.Salva(cartella));
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/" + NomeFileArchivioEstrazioni), dati);
}

TEST(ArchivioOrdine, NumeriFinoA199ComePrima) {
    // Years of up to 199 draws order as the key year x 200 + number did.
    std::vector<TEstrazione> tutte = Storiche();
    QRandomGenerator caso(19);
    std::vector<TEstrazione> nuove;
    for (int i = 0; i < 600; ++i) {
        // The month is drawn apart from the number, so dates and numbers disagree within a year.
        // The expected order is by year and number, and InOrdineDiData would not hold here.
        TEstrazione e = Sintetica(i, QDate(1998 + int(caso.bounded(6)), 1 + int(caso.bounded(12)), 1));
        // At most 199, so number and year cannot overlap in the key: 1998 x 200 + 199 is one less
        // than 1999 x 200.
        e.Numero = uint8_t(1 + caso.bounded(199));
        e.NumCompl = uint8_t(i % 90 + 1);  // tells equal keys apart
        nuove.push_back(e);
    }
    tutte.insert(tutte.end(), nuove.begin(), nuove.end());
    std::vector<TEstrazione> attese;
    for (const TEstrazione& e : nuove) {
        const auto chiave = [](const TEstrazione& x) { return x.Anno() * 200 + x.Numero; };
        // Goes in before the first key that is equal or greater, so of two draws with the same key
        // the one read later comes first. Two draws numbered 15 of 2000 share 400015 and end up
        // reversed.
        const auto it = std::find_if(attese.begin(), attese.end(), [&](const TEstrazione& x) { return chiave(x) >= chiave(e); });
        attese.insert(it, e);
    }
    TArchivio a;
    ASSERT_TRUE(a.CaricaDaDati(FileArchivio(tutte)));
    for (size_t i = 0; i < attese.size(); ++i) {
        const TEstrazione& e = a.Estrazioni[TArchivio::NumeroEstrazioniStoriche + i];
        ASSERT_EQ(e.Data, attese[i].Data) << i;
        ASSERT_EQ(e.Numero, attese[i].Numero) << i;
        ASSERT_EQ(e.NumCompl, attese[i].NumCompl) << i;
    }
}

TEST(ArchivioOrdine, ArchivioRealeFinoAOggi) {
    RICHIEDE_DATI_CONDIVISI(storiche, "draws-lotto-history.csv");
    RICHIEDE_DATI_CONDIVISI(superenalotto, "draws-superenalotto.csv");
    RICHIEDE_DATI_CONDIVISI(recenti, "draws-superenalotto-2024-on.csv");
    std::vector<TEstrazione> se = LeggiCsv(superenalotto);
    const std::vector<TEstrazione> dal2024 = LeggiCsv(recenti);
    se.insert(se.end(), dal2024.begin(), dal2024.end());
    const std::vector<TEstrazione> tutte = ArchivioCompleto(LeggiCsv(storiche), se);
    int del2024 = 0;
    for (const TEstrazione& e : dal2024) del2024 += e.Anno() == 2024;
    // Makes sure the real data does contain a year past 200 draws; otherwise the test would pass
    // without touching the case it is for.
    EXPECT_GT(del2024, 200);
    const QByteArray dati = FileArchivio(tutte);
    TArchivio a;
    ASSERT_TRUE(a.Carica(CartellaCon(dati)));
    ASSERT_EQ(a.Count(), int(tutte.size()));
    InOrdineDiData(a);
    EXPECT_EQ(a.DatiFile(), dati);
    // Every month change from 2024 on is where the dates say.
    for (int i = a.Count() - int(dal2024.size()); i + 1 < a.Count(); ++i)
        ASSERT_EQ(a.UltimaDelMese(i), a.Estrazioni[size_t(i)].Data.month() != a.Estrazioni[size_t(i) + 1].Data.month()) << i;
}

TEST(ArchivioOrdine, RecordCheNonSonoEstrazioniRifiutati) {
    const std::vector<TEstrazione> base = ConAnnoDi208();
    // A game draw, while the small positions in the table are historical ones. The difference
    // matters because a record without numbers is accepted only among the historical places.
    const int estesa = TArchivio::NumeroEstrazioniStoriche + 100;  // in 2024
    struct Caso {
        const char* nome;
        int posizione;  // 0-based record changed; -1 for the whole file
        std::function<void(TEstrazione&)> cambia;
        bool accettato;
        // Part of the message the user must see; empty for the accepted cases, where no message is
        // expected.
        const char* nelTesto;
    };
    const Caso casi[] = {
        {"vuoto", -1, nullptr, false, "non contiene alcuna estrazione"},
        {"numero 91", 3, [](TEstrazione& e) { e.Comb[2] = 91; }, false, "il numero 91 è oltre 90"},
        {"numero 255", estesa, [](TEstrazione& e) { e.Comb[5] = 255; }, false, "il numero 255 è oltre 90"},
        {"numero ripetuto", estesa, [](TEstrazione& e) { e.Comb[4] = e.Comb[1]; }, false, "è ripetuto"},
        {"Jolly 91", 10, [](TEstrazione& e) { e.NumCompl = 91; }, false, "il Jolly 91 è oltre 90"},
        {"SuperStar 91", estesa, [](TEstrazione& e) { e.SuperStar = 91; }, false, "il SuperStar 91 è oltre 90"},
        {"data del 1870", 0, [](TEstrazione& e) { e.Data = QDate(1870, 12, 31); }, false, "anteriore al 1871"},
        // A draw holds six numbers; only an empty historical place holds none.
        {"cinque numeri e uno 0", 5, [](TEstrazione& e) { e.Comb[3] = 0; }, false, "ha 5 numeri invece di 6"},
        {"quattro numeri", 5, [](TEstrazione& e) { e.Comb[3] = 0; e.Comb[4] = 0; }, false, "ha 4 numeri invece di 6"},
        {"estrazione del gioco vuota", estesa, [](TEstrazione& e) { e.Comb.fill(0); }, false, "ha 0 numeri invece di 6"},
        // Legal: an empty historical place, a Jolly of 0, old dates, 90 everywhere.
        {"posto storico vuoto", 5, [](TEstrazione& e) { e.Comb.fill(0); }, true, ""},
        {"Jolly 0", estesa, [](TEstrazione& e) { e.NumCompl = 0; }, true, ""},
        {"data del 1871", 0, [](TEstrazione& e) { e.Data = QDate(1871, 1, 1); }, true, ""},
        {"data del 1900", 1, [](TEstrazione& e) { e.Data = QDate(1900, 3, 3); }, true, ""},
        {"novanta", estesa, [](TEstrazione& e) { e.Comb[5] = 90; e.NumCompl = 90; e.SuperStar = 90; }, true, ""},
    };
    const QByteArray buono = FileArchivio(base);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<TEstrazione> v = base;
        // The whole-file case has no function to call: cambia is null there, and calling it would
        // throw.
        if (c.posizione >= 0) c.cambia(v[size_t(c.posizione)]);
        const QByteArray dati = c.posizione >= 0 ? FileArchivio(v) : QByteArray();
        const QString cartella = CartellaCon(dati);
        // The download takes what the loader takes: one rule.
        EXPECT_EQ(ArchivioScaricatoValido(dati), c.accettato);
        TArchivio a;
        // Starts from a good archive, to show that a refused load keeps the old data instead of
        // leaving half of the new.
        ASSERT_TRUE(a.CaricaDaDati(buono));
        // Created after the good load and before the one under test, so it holds only the messages
        // of the latter.
        TRegistroMessaggi registro;
        EXPECT_EQ(a.Carica(cartella), c.accettato);
        // True even after a refusal, because the earlier archive is still in place.
        EXPECT_TRUE(a.Caricato());
        if (c.accettato) {
            EXPECT_TRUE(registro.Testi().isEmpty());
            EXPECT_EQ(a.DatiFile(), dati);
            continue;
        }
        EXPECT_EQ(a.DatiFile(), buono);
        // Exactly one message for a refused file. ASSERT, since the next line reads the first
        // element.
        ASSERT_EQ(registro.Testi().size(), 1);
        const QString testo = registro.Testi()[0];
        EXPECT_TRUE(testo.startsWith("Impossibile caricare gli archivi")) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QDir::toNativeSeparators(TArchivio::NomeFile(cartella)))) << testo.toStdString();
        // The texts hold accented letters, so they are decoded as UTF-8 explicitly.
        EXPECT_TRUE(testo.contains(QString::fromUtf8(c.nelTesto))) << testo.toStdString();
        if (c.posizione >= 0) {
            // The message counts records from 1: the case at position 3 must say "estrazione 4 del
            // file".
            EXPECT_TRUE(testo.contains(QString("estrazione %1 del file").arg(c.posizione + 1))) << testo.toStdString();
            // The date comes from the altered record, so the 1870 case must show 31/12/1870.
            EXPECT_TRUE(testo.contains(v[size_t(c.posizione)].Data.toString("dd/MM/yyyy"))) << testo.toStdString();
        }
        // Refused at start-up: the default draw stands in and nothing is saved over it.
        TArchivio nuovo;
        EXPECT_FALSE(nuovo.Carica(cartella));
        EXPECT_FALSE(nuovo.Caricato());
        EXPECT_EQ(nuovo.Count(), 1);
        // Saving is refused as long as no archive was loaded; otherwise the single default draw
        // would replace a file the user might still recover.
        EXPECT_FALSE(nuovo.Salva(cartella));
        EXPECT_EQ(testsupport::LeggiFile(TArchivio::NomeFile(cartella)), dati);
    }
    {
        SCOPED_TRACE("tutto zero, della dimensione giusta");
        // The right size alone is not enough. Zeroed historical records pass as empty places, so
        // the first one refused is the first game draw, just after them.
        const QByteArray zeri(buono.size(), '\0');
        EXPECT_FALSE(ArchivioScaricatoValido(zeri));
        TRegistroMessaggi registro;
        TArchivio a;
        EXPECT_FALSE(a.CaricaDaDati(zeri));
        ASSERT_EQ(registro.Testi().size(), 1);
        EXPECT_TRUE(registro.Testi()[0].contains(QString("estrazione %1 del file").arg(TArchivio::NumeroEstrazioniStoriche + 1)));
    }
    {
        SCOPED_TRACE("l'archivio spedito, con i posti storici vuoti");
        const QByteArray spedito = testsupport::LeggiFile(BRIVASTO_SOURCE_DIR "/data/EstrazioniSED.dat");
        // The archive that ships with the program has empty historical places, so a rule too
        // strict about them would refuse the program's own data.
        EXPECT_TRUE(ArchivioScaricatoValido(spedito));
        TArchivio a;
        EXPECT_TRUE(a.CaricaDaDati(spedito));
    }
}
