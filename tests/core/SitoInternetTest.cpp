// The web addresses of the help menu: which addresses may be opened, and
// each item opening its setting (or its placeholder) through a stand-in opener.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/SitoInternet.h"
#include "core/TRegistroMessaggi.h"
#include "platform/TFileIni.h"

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
    {
        TFileIni f(ini);
        f.WriteString(SezioneSitoInternet, "PaginaPrincipale", "https://brivasto.example.org/");
        f.WriteString(SezioneSitoInternet, "Download", "file:///etc/passwd");
        f.WriteString(SezioneSitoInternet, "EMail", "");
        ASSERT_TRUE(f.UpdateFile());
    }
    QList<QUrl> aperti;
    bool riesce = true;
    const TApriUrl prima = ImpostaApriUrl([&](const QUrl& u) {
        aperti << u;
        return riesce;
    });
    TRegistroMessaggi messaggi;

    struct Caso { int voce; const char* aperto; const char* messaggio; };
    const Caso casi[] = {
        {0, "https://brivasto.example.org/", nullptr},
        {1, "https://www.example.com/aggiornamenti", nullptr},  // no key: the placeholder
        {2, nullptr, "Sono ammessi solo indirizzi http, https e mailto"},
        {3, nullptr, "Nessun indirizzo impostato per \"E-Mail\""},
        {4, "https://www.example.com/area-personale", nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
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
    // The mail item's placeholder is a mail link; a desktop that cannot open it is told.
    QFile::remove(ini);
    riesce = false;
    aperti.clear();
    messaggi.Messaggi.clear();
    EXPECT_FALSE(ApriVoceSito(3, ini));
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(aperti[0].scheme(), "mailto");
    ASSERT_EQ(messaggi.Messaggi.size(), 1);
    EXPECT_EQ(messaggi.Messaggi[0].Testo, "Impossibile aprire l'indirizzo mailto:info@example.com");
    ImpostaApriUrl(prima);
}
