/*
 * Checks the translator that reads pairs of texts from a language file. TraduciTesto looks texts
 * up through the global Traduttore and gives back the text itself when there is no translator or
 * no entry. Each case that needs a translator sets that global for its own duration.
 */
#include "core/Globali.h"
#include "core/TTranslator.h"
#include "support/TestSupport.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// Writes the bytes unchanged, so a case decides the encoding and the line ends itself.
QString FileLingua(const QByteArray& dati) {
    const QString p = testsupport::NuovaCartella() + "/language.txt";
    EXPECT_TRUE(testsupport::ScriviFile(p, dati));
    return p;
}

// Traduttore for one test.
class ConTraduttore {
public:
    // Declare it after the translator it points to: locals are destroyed in reverse order, so the
    // global is put back before the translator goes away.
    explicit ConTraduttore(TTranslator* t) : prima_(Traduttore) { Traduttore = t; }
    ~ConTraduttore() { Traduttore = prima_; }

private:
    TTranslator* prima_;
};
}  // namespace

TEST(TTranslator, SenzaFileOgniTestoResta) {
    EXPECT_EQ(TraduciTesto("Conferma"), "Conferma");  // no translator at all
    TTranslator t(testsupport::NuovaCartella() + "/language.txt");
    ConTraduttore con(&t);
    EXPECT_EQ(t.Lingua, 0);
    EXPECT_TRUE(t.Vuota());
    EXPECT_EQ(TraduciTesto(U("Uno o più numeri inseriti non sono validi.")), U("Uno o più numeri inseriti non sono validi."));
}

TEST(TTranslator, LinguaDallaPrimaRiga) {
    struct Caso { QByteArray dati; int lingua; int voci; };
    // The language name is read without regard to case: italiano is 0, inglese 1, tedesco 2. After
    // a first line "italiano" the second may still name another language, and neither line counts
    // as an entry.
    const Caso casi[] = {
        {"Inglese\r\n\"Si\"=\"Yes\"\r\n", 1, 1},
        {"ITALIANO\n\"Si\"=\"Si\"\n", 0, 1},
        {"tedesco\r\n\"Si\"=\"Ja\"\r\n", 2, 1},
        {"italiano\r\nTedesco\r\n\"Si\"=\"Ja\"\r\n", 2, 1},
        {"\"Si\"=\"Yes\"\r\n\"No\"=\"No\"\r\n", 0, 2},  // first line an entry: kept
        {"inglese", 1, 0},
        {"", 0, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.dati.toStdString());
        TTranslator t(FileLingua(c.dati));
        EXPECT_EQ(t.Lingua, c.lingua);
        EXPECT_EQ(t.Origini.size(), c.voci);
        EXPECT_EQ(t.Traduzioni.size(), c.voci);
    }
}

TEST(TTranslator, TraduzioneSenzaRiguardoAlleMaiuscole) {
    // The file is in Windows-1252, where \xf9 is "ù" and \x80 is "€". Read as UTF-8, these lines
    // would not match the texts below.
    TTranslator t(FileLingua("Inglese\r\n"
                             "\"Uno o pi\xf9 numeri inseriti non sono validi.\"=\"One or more numbers are not valid.\"\r\n"
                             "\"Prezzo\"=\"Price \x80\"\r\n"
                             "\"prezzo\"=\"Cost\"\r\n"
                             "riga senza separatore\r\n"
                             "\"Vuoto\"=\"\"\r\n"));
    ConTraduttore con(&t);
    EXPECT_EQ(t.Lingua, 1);
    struct Caso { QString testo, atteso; };
    const Caso casi[] = {
        {U("Uno o più numeri inseriti non sono validi."), "One or more numbers are not valid."},
        {U("UNO O PIÙ NUMERI INSERITI NON SONO VALIDI."), "One or more numbers are not valid."},
        {"PREZZO", U("Price €")},  // two entries with the same source: the first wins
        {"Vuoto", ""},
        {"Assente", "Assente"},
        {"", ""},
    };
    // Ignoring case has to work beyond ASCII too, since "PIÙ" must find "più". An entry with an
    // empty translation counts as found and gives an empty text.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        EXPECT_EQ(TraduciTesto(c.testo), c.atteso);
    }
    // Index i of both lists belongs to line i.
    EXPECT_EQ(t.Origini.size(), 5);
    // The line without a separator keeps an empty place in the lists, so later entries do not
    // shift.
    EXPECT_EQ(t.Origini[3], "");
    EXPECT_EQ(t.Traduzioni[1], U("Price €"));
}
