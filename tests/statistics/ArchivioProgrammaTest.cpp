// The draws archive shipped with the program: the same draws and prizes as the
// real data files, and its empty historical places counted by nothing.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

#include "conditions/SupportoCondizioni.h"
#include "support/TestSupport.h"
#include "conditions/T_Specchi.h"
#include "core/ArchivioDiProva.h"
#include "core/Globali.h"
#include "core/PrimoAvvio.h"
#include "core/TGestore90Numeri.h"
#include "core/TGestoreAmbi.h"
#include "core/TProgresso.h"
#include "core/T_FrequenzeRitardi.h"
#include "statistics/TAnalisiNumeri.h"

namespace {
QByteArray DatiProgramma() { return testsupport::LeggiFile(FileArchivioProgramma()); }

// Every field of the prize file of a draw, by column name.
QHash<QString, QString> RigaPremi(const QString& file, const QString& data) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList nomi = QString::fromLatin1(f.readLine()).trimmed().split(',');
    while (!f.atEnd()) {
        // A plain split at commas: a quoted field holding a comma would shift the columns after
        // it.
        const QStringList c = QString::fromLatin1(f.readLine()).trimmed().split(',');
        if (c.value(0) != data) continue;
        QHash<QString, QString> r;
        // value(i) gives an empty string past the end, so a short line yields empty fields and no
        // out-of-range access.
        for (int i = 0; i < nomi.size(); ++i) r.insert(nomi[i], c.value(i));
        return r;
    }
    return {};
}

// It never reports a cancel, so the analyses given this object are not cut short and their counts
// can be compared.
class TProgressoNullo : public TProgresso {
public:
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return false; }
};

// The archive keeps amounts in the currency of the draw while the prize file is in euro. Only
// draws not held in euro are divided by the rate.
double InEuro(const TEstrazione& e, double v) { return e.EuroConcorso() ? v : v / LirePerEuro; }

struct TConteggiArchivio {
    // Equality is member by member and in order, so both archives must be counted by the same
    // steps in the same sequence.
    std::vector<int> Uscite, Assenze, MassimeAssenze, UsciteJolly, UsciteAmbi, RitardiAmbi, Specchi;
    // The analysis of a number and of a pair: outings, delays, indexes.
    std::vector<int> Analisi;
    // Compared exactly, without a tolerance. That works because equal draws go through the same
    // arithmetic; a NaN would make the comparison fail.
    std::vector<double> Indici;
    int Estrazioni = 0;
    QByteArray Esportate;
    bool operator==(const TConteggiArchivio&) const = default;
};

// Runs the analyses on one archive and gathers their results. The global archive pointer is
// replaced for the duration, because the mirrors condition below is not handed an archive.
TConteggiArchivio Conta(TArchivio& a) {
    TConteggiArchivio r;
    TArchivio* precedente = std::exchange(ArchivioEstrazioni, &a);
    TGestore90Numeri numeri(&a), jolly(&a);
    numeri.AnalizzaArchivio(true);
    // The second manager runs with the opposite flag and supplies only UsciteJolly; the other
    // per-number counts come from the first.
    jolly.AnalizzaArchivio(false);
    r.Estrazioni = numeri.GestoreEventi.NumeroDiEventi();
    for (int i = 0; i < 90; ++i) {
        const TEvento& e = numeri.GestoreEventi.Evento(i);
        r.Uscite.push_back(e.Uscite);
        r.Assenze.push_back(e.SettimaneDiAssenza);
        r.MassimeAssenze.push_back(e.MassimaAssenza);
        r.UsciteJolly.push_back(jolly.GestoreEventi.Evento(i).Uscite);
    }
    TGestoreAmbi ambi(&a);
    TProgressoNullo progresso;
    ambi.AnalizzaArchivio(&progresso);
    for (const auto& [n1, n2] : {std::pair{1, 90}, std::pair{17, 33}}) {
        // Events of the pairs are found by code, so the two numbers are converted first.
        const TEvento& e = ambi.GestoreEventi.Evento(ambi.AmboNum2Codice(n1, n2));
        r.UsciteAmbi.push_back(e.Uscite);
        r.RitardiAmbi.push_back(e.SettimaneDiAssenza);
    }
    for (const std::initializer_list<uint8_t> gruppo : {std::initializer_list<uint8_t>{17},
                                                        std::initializer_list<uint8_t>{17, 33}}) {
        TCombinazione g;
        g.ImpostaDaByte(gruppo);
        TProgressoNullo p;
        const TAnalisiNumeri an(g, &a, &p);
        // Five values per group, then one delay for each outing. The length of the list is written
        // before the delays, and the first value of all is the number of outings of 17.
        r.Analisi.insert(r.Analisi.end(), {an.UsciteEffettive, an.EventiValidi, an.SettimaneDiAssenza,
                                            an.MassimaAssenza, int(an.ListaUscite.size())});
        for (const TDettagliUscite& u : an.ListaUscite) r.Analisi.push_back(u.Ritardo);
        r.Indici.insert(r.Indici.end(), {an.IC, an.FrequenzaEffettiva, an.SQM});
    }
    {
        // The conditions' environment lives only in this block and is gone before the export
        // starts.
        TAmbienteCondizioni amb;
        T_Specchi s(&amb.gestore);
        s.AnalizzaArchivio();
        for (int v = 0; v <= 5; ++v) {
            // Frequency and delay alternate for the values 0 to 5, twelve entries in all.
            r.Specchi.push_back(s.StatSpecchi->Frequenza(v));
            r.Specchi.push_back(s.StatSpecchi->Ritardo(v));
        }
    }
    QTemporaryDir cartella;
    const QString nome = cartella.path() + "/esportate.cmb";
    // A failed export leaves the bytes empty. Two empty results would compare equal, so the test
    // also checks the size.
    if (a.Esporta(nome)) r.Esportate = testsupport::LeggiFile(nome);
    // The pointer must be put back before leaving: the archive passed in belongs to the caller and
    // may be destroyed later. A return added above this line would leave the global pointing at
    // it.
    ArchivioEstrazioni = precedente;
    return r;
}
}  // namespace

TEST(ArchivioProgramma, StesseEstrazioniEPremiDeiFileReali) {
    RICHIEDE_DATI_CONDIVISI(storiche, "draws-lotto-history.csv");
    RICHIEDE_DATI_CONDIVISI(fino2023, "draws-superenalotto.csv");
    RICHIEDE_DATI_CONDIVISI(dal2024, "draws-superenalotto-2024-on.csv");
    RICHIEDE_DATI_CONDIVISI(premi, "prizes-superenalotto.csv");
    TArchivio a;
    ASSERT_TRUE(a.CaricaDaDati(DatiProgramma())) << FileArchivioProgramma().toStdString();
    const std::vector<TEstrazione> lotto = archivio_prova::LeggiCsv(storiche);
    std::vector<TEstrazione> gioco = archivio_prova::LeggiCsv(fino2023);
    // The second file follows the first, so the list is in the same order as the archive's own
    // draws.
    for (const TEstrazione& e : archivio_prova::LeggiCsv(dal2024)) gioco.push_back(e);
    ASSERT_EQ(lotto.size(), 3071u);
    ASSERT_EQ(a.Count(), TArchivio::NumeroEstrazioniStoriche + int(gioco.size()));
    // The historical part has 6451 places and 3071 real draws fill its end, so 3380 places in
    // front are empty, indexes 0 to 3379.
    const int vuote = TArchivio::NumeroEstrazioniStoriche - int(lotto.size());
    for (int i = 0; i < vuote; ++i) {
        const TEstrazione& e = a.Estrazioni[size_t(i)];
        // The bitwise or is zero only if all four values are zero, so one assertion covers them.
        ASSERT_EQ(e.Numero | e.NumCompl | e.NumeroEstratto(1) | e.NumeroEstratto(6), 0) << i;
        ASSERT_EQ(TEstrazione::DataInSeriale(e.Data), 0) << i;
    }
    // The first SuperEnalotto draw at index 6451; the last equal to the data's last line.
    EXPECT_EQ(a.Estrazioni[TArchivio::NumeroEstrazioniStoriche].Data, QDate(1997, 12, 3));
    EXPECT_EQ(a.Estrazioni.back().Data, QDate(2026, 11, 19));
    EXPECT_EQ(a.Estrazioni.back().Numero, 185);
    // k runs over both lists joined together: k = 0 is archive index 3380, the first historical
    // draw, and k = 3071 is index 6451, the first of the game.
    for (size_t k = 0; k < lotto.size() + gioco.size(); ++k) {
        const TEstrazione& atteso = k < lotto.size() ? lotto[k] : gioco[k - lotto.size()];
        const TEstrazione& e = a.Estrazioni[size_t(vuote) + k];
        T_Colonna ordinata = atteso.Comb;
        // The archive keeps the six numbers in ascending order whatever their order in the data.
        // Only the first six places are sorted; the rest of the column stays where it is.
        std::sort(ordinata.begin(), ordinata.begin() + 6);
        ASSERT_EQ(e.Data, atteso.Data) << k;
        ASSERT_EQ(e.Numero, atteso.Numero) << k;
        ASSERT_EQ(e.Comb, ordinata) << k;
        ASSERT_EQ(e.NumCompl, atteso.NumCompl) << k;
        ASSERT_EQ(e.SuperStar, atteso.SuperStar) << k;
    }
    // Prizes read back in euro, lire up to 2001.
    for (const char* data : {"1998-01-17", "1998-11-18", "2005-06-21", "2020-05-05", "2026-11-19"}) {
        SCOPED_TRACE(data);
        const QHash<QString, QString> p = RigaPremi(premi, QString::fromLatin1(data));
        ASSERT_FALSE(p.isEmpty());
        // Data2Pos counts from 1 and the vector from 0. The next assertion confirms that the draw
        // found has the date asked for before its prizes are compared.
        const TEstrazione& e = a.Estrazioni[size_t(a.Data2Pos(QDate::fromString(data, Qt::ISODate)) - 1)];
        ASSERT_EQ(e.Data.toString(Qt::ISODate), QString::fromLatin1(data));
        // Half a cent of tolerance, to absorb the conversion from lire.
        EXPECT_NEAR(InEuro(e, e.Quote.Montepremi), p["jackpot"].toDouble(), 0.005);
        // The index in VinCat is not always the name of the category: "5plus1" is at 7, after the
        // 6.
        const struct { int categoria; const char* chiave; } categorie[] = {
            {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "5plus1"}};
        for (const auto& c : categorie) {
            SCOPED_TRACE(c.chiave);
            // On a const hash a missing key gives an empty string, which toInt turns into 0. A
            // misspelt column would therefore look like a category without winners.
            EXPECT_EQ(e.Quote.VinCat[c.categoria].Vincitori, p[QStringLiteral("winners_") + c.chiave].toInt());
            EXPECT_NEAR(InEuro(e, e.Quote.VinCat[c.categoria].Quota), p[QStringLiteral("quota_") + c.chiave].toDouble(),
                        0.005);
        }
    }
    // Lire before 2002: the "3" quota of a 1998 draw is a whole number of lire.
    const TEstrazione& lire = a.Estrazioni[size_t(a.Data2Pos(QDate(1998, 11, 18)) - 1)];
    // At 1936.27 lire to the euro, 10000 lire are little more than 5 euro, so an amount this large
    // shows that the quota was kept in lire.
    EXPECT_GT(lire.Quote.VinCat[3].Quota, 10000.0);
    EXPECT_EQ(lire.Quote.VinCat[3].Quota, std::round(lire.Quote.VinCat[3].Quota));
}

TEST(ArchivioProgramma, LePosizioniVuoteNonContano) {
    RICHIEDE_DATI_CONDIVISI(storiche, "draws-lotto-history.csv");
    TArchivio spedito;
    ASSERT_TRUE(spedito.CaricaDaDati(DatiProgramma()));
    // The same draws without the empty places in front.
    TArchivio reali;
    // Skips 6451 - 3071 = 3380 places, so the copy starts at the first real draw.
    std::vector<TEstrazione> estrazioni(spedito.Estrazioni.begin() + TArchivio::NumeroEstrazioniStoriche - 3071,
                                        spedito.Estrazioni.end());
    reali.Estrazioni = estrazioni;
    const TConteggiArchivio a = Conta(spedito), b = Conta(reali);
    // 7375 events: had the empty places been counted, the number would be 3380 higher.
    EXPECT_EQ(a.Estrazioni, 3071 + 4304);
    EXPECT_TRUE(a == b);
    // The comparison above covers all the fields but does not say which one differs. These repeat
    // the main ones so that a failure names the count.
    EXPECT_EQ(a.Uscite, b.Uscite);
    EXPECT_EQ(a.MassimeAssenze, b.MassimeAssenze);
    EXPECT_EQ(a.UsciteAmbi, b.UsciteAmbi);
    EXPECT_EQ(a.Specchi, b.Specchi);
    EXPECT_EQ(a.Analisi, b.Analisi);
    EXPECT_EQ(a.Indici, b.Indici);
    // Guards against two results that agree only because nothing was counted.
    EXPECT_GT(a.Analisi[0], 0);
    // Eight bytes for each draw, 59000 in all, so the empty places are not exported either.
    EXPECT_EQ(a.Esportate.size(), (3071 + 4304) * 8);
    // With a filter on, too.
    spedito.ClasseDiEstrazioni.Tutte = false;
    // Turning off the "all draws" flag makes the count go through the filter, whose other settings
    // still admit the 7375 real draws.
    EXPECT_EQ(spedito.NumeroDiEstrazioni(), 3071 + 4304);
}

TEST(ArchivioProgramma, InstallatoSoloQuandoManca) {
    const QString cartella = testsupport::NuovaCartella();
    const QString nome = TArchivio::NomeFile(cartella);
    // In a new folder the file is missing, so it is installed, and it must match the shipped data
    // byte for byte.
    ASSERT_TRUE(InstallaArchivioIniziale(cartella));
    EXPECT_EQ(testsupport::LeggiFile(nome), DatiProgramma());
    // A damaged file stays as it is.
    ASSERT_TRUE(testsupport::ScriviFile(nome, "rotto"));
    // What decides is whether the file exists, not whether it can be read: the user's file is
    // never replaced, and false reports that nothing was installed.
    EXPECT_FALSE(InstallaArchivioIniziale(cartella));
    EXPECT_EQ(testsupport::LeggiFile(nome), QByteArray("rotto"));
}
