/*
 * These tests check the message boxes without opening a window: the data of each button, which
 * button is the default, which one Escape stands for, the titles, and the recorder that takes the
 * messages in place of a user. A TRegistroMessaggi is in force from its construction to its
 * destruction, so the order and nesting of the blocks matter in the last test.
 */
#include <QGuiApplication>

#include "core/Messaggi.h"
#include "core/TRegistroMessaggi.h"
#include "support/TestSupport.h"

TEST(Messaggi, PulsantiEtichetteERisultati) {
    struct Caso { int n; const char* nome; const char* etichetta; int risultato; };
    // Labels do not identify a button: pmAnnulla and pmInterrompi differ there only by the
    // ampersand, and their results, 2 and 3, tell them apart.
    const Caso casi[] = {
        {pmSi, "Yes", "&Si", 6}, {pmNo, "No", "&No", 7}, {pmOK, "OK", "OK", 1},
        {pmAnnulla, "Cancel", "Annulla", 2}, {pmInterrompi, "Abort", "&Annulla", 3},
        {pmRiprova, "Retry", "&Riprova", 4}, {pmIgnora, "Ignore", "&Ignora", 5},
        {pmTutti, "All", "&Tutti", 12}, {pmNoATutti, "NoToAll", "N&o a tutti", 13},
        {pmSiATutti, "YesToAll", "Si a tutti", 14}, {pmAiuto, "Help", "&Aiuto", 0},
        {pmChiudi, "Close", "", 8},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_STREQ(DatiPulsante(c.n).Nome, c.nome);
        EXPECT_STREQ(DatiPulsante(c.n).Etichetta, c.etichetta);
        EXPECT_EQ(DatiPulsante(c.n).Risultato, c.risultato);
    }
}

TEST(Messaggi, PredefinitoEAnnulla) {
    struct Caso { TPulsantiMessaggio p; int predefinito, annulla, senzaScelta; };
    // OK comes before Yes as the default, as the fourth row shows. For Escape the choice is
    // Cancel, then No, then OK; with none of these the button is -1 and the result falls back to
    // mrAnnulla.
    const Caso casi[] = {
        {mbSiNo, pmSi, pmNo, mrNo},
        {mbSiNoAnnulla, pmSi, pmAnnulla, mrAnnulla},
        {mbOK, pmOK, pmOK, mrOK},
        {mbOKAnnulla | mbSi, pmOK, pmAnnulla, mrAnnulla},
        {mbInterrompi | mbRiprova | mbIgnora, pmRiprova, -1, mrAnnulla},
        {mbChiudi, -1, -1, mrAnnulla},
        {0, -1, -1, mrAnnulla},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(PulsantePredefinito(c.p), c.predefinito);
        EXPECT_EQ(PulsanteAnnulla(c.p), c.annulla);
        EXPECT_EQ(RisultatoSenzaScelta(c.p), c.senzaScelta);
    }
}

TEST(Messaggi, Titoli) {
    EXPECT_EQ(TitoloMessaggio(mtAttenzione), "Attenzione");
    EXPECT_EQ(TitoloMessaggio(mtErrore), "Errore");
    EXPECT_EQ(TitoloMessaggio(mtInformazione), "Informazione");
    EXPECT_EQ(TitoloMessaggio(mtConferma), "Conferma");
    // A custom message has no title of its own and takes the application's display name.
    EXPECT_EQ(TitoloMessaggio(mtPersonalizzato), QGuiApplication::applicationDisplayName());
}

TEST(Messaggi, RegistroRegistraERisponde) {
    {
        TRegistroMessaggi registro;
        // One answer is queued for two messages, so the first call uses it up.
        registro.Rispondi(mrSi);
        EXPECT_EQ(MostraMessaggio("Sovrascrivere il file ?", mtConferma, mbSiNo), mrSi);
        // Queue empty: answered as Escape would.
        EXPECT_EQ(MostraMessaggioPos("Di nuovo ?", mtConferma, mbSiNo, 7, 10, 20, "guida.hlp"), mrNo);
        ASSERT_EQ(registro.Messaggi.size(), 2);
        EXPECT_EQ(registro.Testi(), (QStringList{"Sovrascrivere il file ?", "Di nuovo ?"}));
        const TRichiestaMessaggio& r = registro.Messaggi[1];
        EXPECT_EQ(r.Tipo, mtConferma);
        EXPECT_EQ(r.Pulsanti, mbSiNo);
        EXPECT_EQ(r.ContestoAiuto, 7);
        EXPECT_EQ(r.X, 10);
        EXPECT_EQ(r.Y, 20);
        EXPECT_EQ(r.FileAiuto, "guida.hlp");
        // MostraMessaggio gives no position, which is recorded as -1 for both coordinates.
        EXPECT_EQ(registro.Messaggi[0].X, -1);
        EXPECT_EQ(registro.Messaggi[0].Y, -1);
        {
            // A second recorder takes over while it lives and hands back to the outer one when
            // destroyed. The outer list therefore ends at 3 messages, without "interno".
            TRegistroMessaggi interno;
            MostraMessaggio("interno", mtAttenzione, mbOK);
            EXPECT_EQ(interno.Messaggi.size(), 1);
        }
        MostraMessaggio("di nuovo al primo", mtAttenzione, mbOK);
        EXPECT_EQ(registro.Messaggi.size(), 3);
    }
    // Headless default: the answer Escape would give.
    EXPECT_EQ(MostraMessaggio("senza finestra", mtConferma, mbSiNoAnnulla), mrAnnulla);
}
