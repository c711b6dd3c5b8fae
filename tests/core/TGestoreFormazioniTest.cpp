/*
 * Checks the numeric formations file at three levels: exact bytes of single records, round trips
 * through the manager, and refusal of damaged data. Formations are built in memory, saved to a new
 * path, loaded again and compared by names or by bytes. A formation added with push_back keeps its
 * place in the file, while loading and InserisciFormazione sort by name, and several tests rely on
 * that difference. Messages about failures land in TRegistroMessaggi, which is declared first in
 * the tests that use it so that it can collect them.
 */
#include <QBuffer>
#include <QFile>

#include "core/TGestoreFormazioni.h"
#include "core/TRegistroMessaggi.h"
#include "platform/FileBinario.h"
#include "support/TestSupport.h"

namespace {
// Gives each element two consecutive numbers that no other element of the formation has: the first
// gets 1 and 2, the second 3 and 4. The description stays empty.
std::unique_ptr<TFormazione> Formazione(const QString& nome, std::initializer_list<const char*> elementi = {}) {
    auto fz = std::make_unique<TFormazione>();
    fz->Nome = nome;
    int base = 1;
    for (const char* e : elementi) {
        auto el = std::make_unique<TElementoFormazione>();
        el->Nome = QString::fromUtf8(e);
        el->Combinazione.ImpostaDaByte({uint8_t(base), uint8_t(base + 1)});
        base += 2;
        fz->Elementi.push_back(std::move(el));
    }
    return fz;
}

QStringList Nomi(const TGestoreFormazioni& g) {
    QStringList l;
    g.ElencoNomi(l);
    return l;
}

QString NuovoFile() { return testsupport::NuovaCartella() + "/FormazioniNumeriche.Frn"; }
}  // namespace

TEST(TGestoreFormazioni, FileVuotoDi108Byte) {
    TRegistroMessaggi messaggi;
    const QString nome = NuovoFile();
    TGestoreFormazioni g;
    ASSERT_TRUE(g.Salva(nome));
    const QByteArray dati = testsupport::LeggiFile(nome);
    // Tag 100 and a count of 0, four bytes each in little-endian order, then the 100-byte trailer:
    // 8 + 100 = 108.
    EXPECT_EQ(dati, QByteArray::fromHex("6400000000000000") + QByteArray(100, '\0'));

    TGestoreFormazioni letto;
    letto.InserisciFormazione(Formazione("vecchia"));
    // With true the formations held before are dropped, so "vecchia" must go.
    ASSERT_TRUE(letto.Carica(nome, true));
    EXPECT_TRUE(letto.Formazioni.empty());
    EXPECT_TRUE(messaggi.Messaggi.isEmpty());
}

TEST(TGestoreFormazioni, RecordByteEsatti) {
    TRegistroMessaggi messaggi;
    TElementoFormazione el;
    el.Nome = "Ab";
    el.Combinazione.ImpostaDaByte({1, 2, 3});
    QByteArray dati;
    {
        QBuffer b(&dati);
        b.open(QIODevice::WriteOnly);
        TFileBinario f(b);
        ASSERT_TRUE(el.Salva(f));
    }
    // The name has a length byte, then come the count 3 and the numbers 1, 2 and 3 as 16-bit
    // values, and 8 zero bytes close the element.
    EXPECT_EQ(dati, QByteArray::fromHex("024162" "0300010002000300") + QByteArray(8, '\0'));

    TFormazione fz;
    fz.Nome = "Decine";
    fz.Descrizione = QStringList{"città"};
    dati.clear();
    {
        QBuffer b(&dati);
        b.open(QIODevice::WriteOnly);
        TFileBinario f(b);
        ASSERT_TRUE(fz.Salva(f));
    }
    // Name, one line of 5 Windows-1252 bytes and -1, no elements, 20-byte trailer.
    EXPECT_EQ(dati, QByteArray("\x06" "Decine", 7) + QByteArray::fromHex("0500000063697474e0ffffffff00000000") +
                        QByteArray(20, '\0'));
}

TEST(TGestoreFormazioni, AndataERitorno) {
    TRegistroMessaggi messaggi;
    const QString nome = NuovoFile();
    TGestoreFormazioni g;
    auto decine = Formazione("Decine", {"seconda", "Prima", "terza"});
    decine->Descrizione = QStringList{"Le nove decine", "", "€ e àèìòù"};
    decine->Elementi[1]->Combinazione.ImpostaDaByte({10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    g.Formazioni.push_back(std::move(decine));
    g.Formazioni.push_back(Formazione("Vuota"));
    ASSERT_TRUE(g.Salva(nome));

    TGestoreFormazioni letto;
    ASSERT_TRUE(letto.Carica(nome));
    ASSERT_EQ(Nomi(letto), (QStringList{"Decine", "Vuota"}));
    const TFormazione& d = *letto.Formazioni[0];
    EXPECT_EQ(d.Descrizione, (QStringList{"Le nove decine", "", "€ e àèìòù"}));
    // Elements are kept in name order when read back.
    ASSERT_EQ(d.Elementi.size(), 3u);
    EXPECT_EQ(d.Elementi[0]->Nome, "Prima");
    EXPECT_EQ(d.Elementi[0]->Combinazione.NumElementi, 10);
    // Numeri counts from 1, so index 10 holds the last of the numbers 10 to 19.
    EXPECT_EQ(d.Elementi[0]->Combinazione.Numeri[10], 19);
    EXPECT_EQ(d.Elementi[1]->Nome, "seconda");
    EXPECT_EQ(d.TrovaElemento("TERZA"), 2);
    EXPECT_EQ(d.TrovaElemento("quarta"), -1);
    EXPECT_TRUE(letto.Formazioni[1]->Elementi.empty());

    // Saved again, the file is the same byte for byte.
    const QString altro = NuovoFile(), terzo = NuovoFile();
    ASSERT_TRUE(letto.Salva(altro));
    TGestoreFormazioni ancora;
    ASSERT_TRUE(ancora.Carica(altro));
    ASSERT_TRUE(ancora.Salva(terzo));
    // The first file has its elements in the order they were added, the later ones in name order.
    // So bytes are compared between the two later files, and the first is compared only by size.
    EXPECT_EQ(testsupport::LeggiFile(terzo), testsupport::LeggiFile(altro));
    EXPECT_EQ(testsupport::LeggiFile(altro).size(), testsupport::LeggiFile(nome).size());
    EXPECT_TRUE(messaggi.Messaggi.isEmpty());
}

TEST(TGestoreFormazioni, OrdineDeiNomiEFusione) {
    TRegistroMessaggi messaggi;
    const QString nome = NuovoFile();
    {
        TGestoreFormazioni g;  // written in file order b, A, a
        g.Formazioni.push_back(Formazione("b"));
        g.Formazioni.push_back(Formazione("A", {"x"}));
        g.Formazioni.push_back(Formazione("a", {"y"}));
        ASSERT_TRUE(g.Salva(nome));
    }
    TGestoreFormazioni g;
    ASSERT_TRUE(g.Carica(nome));
    // Case is ignored in the order, and "A" and "a" count as equal, so they keep their order in
    // the file. A search returns the first match: "a" finds "A" at 0.
    EXPECT_EQ(Nomi(g), (QStringList{"A", "a", "b"}));
    EXPECT_EQ(g.TrovaFormazione("a"), 0);
    EXPECT_EQ(g.TrovaFormazione("B"), 2);
    EXPECT_EQ(g.TrovaFormazione("c"), -1);

    // Merging puts each formation read after the held ones of the same name.
    TGestoreFormazioni h;
    h.InserisciFormazione(Formazione("a", {"held"}));
    ASSERT_TRUE(h.Carica(nome, false));
    // One held formation plus three read: nothing is merged by name or dropped as a duplicate.
    ASSERT_EQ(Nomi(h), (QStringList{"a", "A", "a", "b"}));
    EXPECT_EQ(h.Formazioni[0]->Elementi[0]->Nome, "held");
    // Non-letters are not folded: "é" stays above "z".
    h.InserisciFormazione(Formazione("é"));
    h.InserisciFormazione(Formazione("z"));
    EXPECT_EQ(Nomi(h).mid(4), (QStringList{"z", "é"}));
}

TEST(TGestoreFormazioni, FileDanneggiatoLasciaLeFormazioni) {
    TRegistroMessaggi messaggi;
    const QString nome = NuovoFile();
    {
        TGestoreFormazioni g;
        g.Formazioni.push_back(Formazione("Uno", {"a", "b"}));
        g.Formazioni.push_back(Formazione("Due", {"c"}));
        ASSERT_TRUE(g.Salva(nome));
    }
    const QByteArray intero = testsupport::LeggiFile(nome);

    // Without its trailer the file still loads.
    ASSERT_TRUE(testsupport::ScriviFile(nome, intero.left(intero.size() - 100)));
    TGestoreFormazioni g;
    ASSERT_TRUE(g.Carica(nome));
    EXPECT_EQ(Nomi(g), (QStringList{"Due", "Uno"}));

    ASSERT_TRUE(testsupport::ScriviFile(nome, intero));
    ASSERT_TRUE(g.Carica(nome, true));
    const QString copia = NuovoFile();
    ASSERT_TRUE(g.Salva(copia));
    const QByteArray inMemoria = testsupport::LeggiFile(copia);
    const auto Cambia = [&](int posto, const char* esadecimale) {
        QByteArray d = intero;
        const QByteArray v = QByteArray::fromHex(esadecimale);
        d.replace(posto, v.size(), v);
        return d;
    };
    // "Uno" first: tag 4, count 4, name 4, description 4, element count 4,
    // then element "a": name 2, count 2, numbers from 24, trailer from 28.
    struct Caso { const char* nome; QByteArray dati; bool accettato; };
    // Numbers must lie between 1 and 90 and differ: 5b is 91, ffff is -1 as a signed 16-bit value,
    // and 0700 twice repeats 7. The 40-byte cut falls in element "b", after its count and before
    // its numbers.
    const Caso casi[] = {
        {"proprio", intero, true},
        {"etichetta qualsiasi", Cambia(0, "07000000"), true},
        {"coda dell'elemento qualsiasi", Cambia(28, "ffffffffffffffff"), true},
        {"vuoto", QByteArray(), false},
        {"intestazione tronca", intero.left(6), false},
        {"record tronco", intero.left(40), false},
        {"conteggio enorme", Cambia(4, "ffffff7f"), false},
        {"conteggio negativo", Cambia(4, "ffffffff"), false},
        {"elementi enormi", Cambia(16, "00000010"), false},
        {"numero 0", Cambia(24, "0000"), false},
        {"numero 91", Cambia(26, "5b00"), false},
        {"numero negativo", Cambia(24, "ffff"), false},
        {"numero ripetuto", Cambia(24, "07000700"), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.Messaggi.clear();
        ASSERT_TRUE(testsupport::ScriviFile(nome, c.dati));
        EXPECT_EQ(g.Carica(nome, true), c.accettato);
        ASSERT_TRUE(g.Salva(copia));
        // Holds for both outcomes. An accepted file has the same formations, and its odd tag or
        // trailer is not carried into the copy; a refused one leaves the held formations alone
        // even though true asks to replace them.
        EXPECT_EQ(testsupport::LeggiFile(copia), inMemoria);
        if (c.accettato) {
            EXPECT_TRUE(messaggi.Testi().isEmpty());
            continue;
        }
        ASSERT_EQ(messaggi.Testi(), QStringList{"Errore durante il caricamento del file delle formazioni numeriche"});
    }
    ASSERT_TRUE(testsupport::ScriviFile(nome, intero));
    ASSERT_TRUE(g.Carica(nome, true));

    messaggi.Messaggi.clear();
    EXPECT_FALSE(g.Carica(nome + ".manca"));
    EXPECT_EQ(g.Formazioni.size(), 2u);
    EXPECT_EQ(messaggi.Testi().size(), 1);
}

TEST(TGestoreFormazioni, SalvataggioFallitoLasciaIlFile) {
    TRegistroMessaggi messaggi;
    TGestoreFormazioni g;
    g.Formazioni.push_back(Formazione("Uno"));
    EXPECT_FALSE(g.Salva(testsupport::NuovaCartella() + "/manca/FormazioniNumeriche.Frn"));
    EXPECT_EQ(messaggi.Testi(), QStringList{"Errore durante il salvataggio del file delle formazioni numeriche"});
}

TEST(TGestoreFormazioni, FilePredefinitoNellaCartellaCondivisa) {
    // Only the end of the path is compared, since its beginning depends on the machine.
    EXPECT_TRUE(TGestoreFormazioni::NomeFilePredefinito().endsWith("/Marlocor/Shared/FormazioniNumeriche.Frn"));
}
