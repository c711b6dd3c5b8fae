// The web addresses of the help menu: which addresses may be opened, and
// each item opening its setting (or its placeholder) through a stand-in opener.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <initializer_list>
#include <utility>

#include "core/SitoInternet.h"
#include "core/TRegistroMessaggi.h"
#include "platform/TFileIni.h"

namespace {
// A settings file whose section [SitoInternet] holds these keys.
bool ScriviSito(const QString& ini, std::initializer_list<std::pair<const char*, const char*>> chiavi) {
    TFileIni f(ini);
    for (const auto& [chiave, valore] : chiavi) f.WriteString(SezioneSitoInternet, chiave, valore);
    // The result tells whether the file was written, so a test can stop before reading settings
    // that are not there.
    return f.UpdateFile();
}
}  // namespace

TEST(SitoInternet, SoloHttpHttpsEMailtoSonoAmmessi) {
    struct Caso { const char* testo; bool ammesso; };
    const Caso casi[] = {
        {"https://www.example.com/", true},      {"http://example.com/a?b=1", true},
        {"HTTPS://Example.com", true},           {"mailto:info@example.com", true},
        {"ftp://example.com/", false},           {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},          {"https://", false},
        {"mailto:", false},                      {"/usr/bin/xterm", false},
        {"", false},                             {"www.example.com", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(IndirizzoAmmesso(QString::fromUtf8(c.testo)), c.ammesso);
    }
}

TEST(SitoInternet, OgniVoceApreLaSuaImpostazioneORifiuta) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString ini = cartella.filePath("Brivasto.ini");
    // Three kinds of setting: a good address, a forbidden scheme and an empty value. The keys of
    // items 1 and 4 are left out on purpose.
    ASSERT_TRUE(ScriviSito(ini, {{"PaginaPrincipale", "https://brivasto.example.org/"},
                                 {"Download", "file:///etc/passwd"},
                                 {"EMail", ""}}));
    QList<QUrl> aperti;
    bool riesce = true;
    const TApriUrl prima = ImpostaApriUrl([&](const QUrl& u) {
        aperti << u;
        return riesce;
    });
    TRegistroMessaggi messaggi;

    struct Caso { int voce; const char* aperto; const char* messaggio; };
    // A missing key and an empty one differ: item 1 falls back to its placeholder, while item 3
    // has its key set to nothing and is refused with a message. Item 2 is stopped by its file
    // address before the opener is called.
    const Caso casi[] = {
        {0, "https://brivasto.example.org/", nullptr},
        {1, "https://www.example.com/aggiornamenti", nullptr},  // no key: the placeholder
        {2, nullptr, "Sono ammessi solo indirizzi http, https e mailto"},
        {3, nullptr, "Nessun indirizzo impostato per \"E-Mail\""},
        {4, "https://www.example.com/area-personale", nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
        // Both lists outlive a single case, so they are emptied for the counts below to concern
        // this item alone.
        aperti.clear();
        messaggi.Messaggi.clear();
        EXPECT_EQ(ApriVoceSito(c.voce, ini), c.aperto != nullptr);
        if (c.aperto) {
            ASSERT_EQ(aperti.size(), 1);
            EXPECT_EQ(aperti[0].toString(), QString::fromUtf8(c.aperto));
            EXPECT_TRUE(messaggi.Messaggi.isEmpty());
        } else {
            EXPECT_TRUE(aperti.isEmpty());
            ASSERT_EQ(messaggi.Messaggi.size(), 1);
            EXPECT_TRUE(messaggi.Messaggi[0].Testo.contains(QString::fromUtf8(c.messaggio)))
                << messaggi.Messaggi[0].Testo.toStdString();
        }
    }
    // The opener refers to local variables of this test, so it must not stay registered after they
    // are gone.
    ImpostaApriUrl(prima);
}

// A desktop that cannot open an address: the message names the address, the
// cause, the setting that holds it and, for a placeholder, that it is one.
TEST(SitoInternet, IndirizzoNonApertoNeDiceCausaEImpostazione) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString ini = cartella.filePath("Brivasto.ini");
    // Only the home page is set, so item 3 below uses its placeholder address.
    ASSERT_TRUE(ScriviSito(ini, {{"PaginaPrincipale", "https://brivasto.example.org/"}}));
    QList<QUrl> aperti;
    // The address is noted before the refusal, which shows that the opener was really asked and
    // that the message comes from its answer.
    const TApriUrl prima = ImpostaApriUrl([&](const QUrl& u) {
        aperti << u;
        return false;
    });
    TRegistroMessaggi messaggi;
    // The message shows the path with the platform's own separators, so the expected text needs
    // the same form.
    const QString file = QDir::toNativeSeparators(ini);
    struct Caso { int voce; const char* indirizzo; const char* causa; const char* chiave; bool esempio; };
    // The cause follows the scheme: mailto blames the missing mail program, https the missing
    // browser. The last field marks an address that comes from the placeholder, not from the file.
    const Caso casi[] = {
        {3, "mailto:info@example.com", "nessun programma di posta di questo computer apre gli indirizzi mailto", "EMail",
         true},
        {0, "https://brivasto.example.org/", "nessun browser di questo computer apre gli indirizzi https",
         "PaginaPrincipale", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
        aperti.clear();
        messaggi.Messaggi.clear();
        EXPECT_FALSE(ApriVoceSito(c.voce, ini));
        ASSERT_EQ(aperti.size(), 1);
        EXPECT_EQ(aperti[0].toString(), QString::fromUtf8(c.indirizzo));
        ASSERT_EQ(messaggi.Messaggi.size(), 1);
        // All five texts go into one arg call, which replaces the markers in a single pass: a
        // percent sign followed by a digit in an address or path is not taken for another marker.
        QString atteso = QStringLiteral("Impossibile aprire l'indirizzo %1 di \"%2\": %3.\nL'indirizzo si imposta nella "
                                        "chiave \"%4\" della sezione [SitoInternet] del file delle impostazioni %5.")
                             .arg(QString::fromUtf8(c.indirizzo), QString::fromUtf8(VociSito[c.voce].Voce),
                                  QString::fromUtf8(c.causa), QString::fromUtf8(c.chiave), file);
        // The closing sentence belongs to placeholders only; an address set by the user must not
        // be called an example.
        if (c.esempio) atteso += QStringLiteral("\nOra vale l'indirizzo d'esempio, da sostituire con quello vero.");
        EXPECT_EQ(messaggi.Messaggi[0].Testo, atteso);
    }
    ImpostaApriUrl(prima);
}
