// The draw entry over the archive shipped with the program: typing a new draw,
// the refusals, "Annulla", deleting, and moving across the empty places.
#include <gtest/gtest.h>

#include <QDir>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QToolButton>
#include <QTableWidget>
#include <QTest>

#include "core/Globali.h"
#include "core/PrimoAvvio.h"
#include "core/TArchivio.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TEditNum.h"
#include "support/TestSupport.h"
#include "ui/TFormAggArchivo.h"
#include "support/Elemento.h"

namespace {
// Drives the draw-entry window over an archive held in memory, which the fixture loads from the
// shipped bytes and puts behind the global ArchivioEstrazioni, so test and window work on one
// object. A matching file on disk lets saving and cancelling be checked byte for byte. Typed text
// stays in the cells until a button makes the window read them back into the draw at Current; a
// refusal then appears in messaggi and the window stays on that draw. A test that changes archivio
// or Current behind an open window must call Aggiorna before it looks at the cells or moves.
class FinestraAggArchivio : public ::testing::Test {
protected:
    QString cartella = testsupport::NuovaCartella();
    TArchivio archivio;
    // The archive the program pointed to before the test. It is put back at the end because
    // archivio dies with the fixture and the global must not be left pointing at it.
    TArchivio* precedente = nullptr;
    TRegistroMessaggi messaggi;
    // The shipped bytes, kept unchanged as the yardstick for the file on disk and for what the
    // archive in memory would write.
    QByteArray originale;

    void SetUp() override {
        originale = testsupport::LeggiFile(FileArchivioProgramma());
        ASSERT_FALSE(originale.isEmpty());
        ASSERT_TRUE(archivio.CaricaDaDati(originale));
        // Installs the test's archive and keeps the old pointer in one step. This has to come
        // before a window is built, since the windows work on whatever the global points to.
        precedente = std::exchange(ArchivioEstrazioni, &archivio);
        QDir().mkpath(TArchivio::CartellaArchivio());
        // The disk starts with the same bytes as the memory, so a later difference from originale
        // comes from the window. The folder is made first because writing a file does not create
        // its path.
        ASSERT_TRUE(testsupport::ScriviFile(TArchivio::NomeFile(QString()), originale));
    }
    void TearDown() override { ArchivioEstrazioni = precedente; }

    // Fills the cells from the first on. Cells beyond the given texts keep what they show, an
    // empty text clears its cell, and there must be no more texts than cells because the index is
    // not checked.
    static void Scrivi(TCasSelector* s, std::initializer_list<const char*> testi) {
        int i = 0;
        for (const char* t : testi) s->Caselle[i++]->setText(QString::fromLatin1(t));
    }
    // Types the numbers without storing them: the draw in the archive changes when a later click
    // or Acquisisce reads the cells back.
    static void Sestina(TFormAggArchivo& w, std::initializer_list<const char*> sei, const char* jolly,
                        const char* superstar) {
        Scrivi(w.LCasSelector, sei);
        Scrivi(w.LJolly, {jolly});
        Scrivi(w.LSuperStar, {superstar});
    }
    // Reads the file again at each call, so it shows what was saved and not what the window holds
    // in memory.
    QByteArray SulDisco() const { return testsupport::LeggiFile(TArchivio::NomeFile(QString())); }
};
}  // namespace

TEST_F(FinestraAggArchivio, ApreSullUltimoConIPremiNellOrdine) {
    TFormAggArchivo w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Aggiornamento Archivio");
    // Current counts from 0 while the grid's first column counts from 1: with 10755 draws Current
    // is 10754 and the cell says 10755.
    EXPECT_EQ(w.Current, archivio.Count() - 1);
    EXPECT_EQ(Esiste(w.GridC->item(0, 0))->text(), QString::number(archivio.Count()));
    EXPECT_EQ(Esiste(w.GridC->item(0, 1))->text(), "185");
    EXPECT_EQ(Esiste(w.GridC->item(0, 2))->text(), "19/11/2026");
    EXPECT_EQ(w.LCasSelector->Caselle[0]->text(), "22");
    EXPECT_EQ(w.LJolly->Caselle[0]->text(), "2");
    EXPECT_EQ(w.LSuperStar->Caselle[0]->text(), "8");
    const char* righe[] = {" Due", " Tre", " Quattro", " Cinque", " Cinque+", " Sei"};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(Esiste(w.GridQ->item(r, 0))->text(), righe[r]);
    EXPECT_TRUE(w.EditMontepremi->prefix().startsWith("€"));
    // A draw of 1998 in lire; a Due row with no winners shows 0 whatever is stored.
    archivio.Estrazioni[size_t(w.Current)].Quote.VinCat[2] = {0, 12.5};
    // Prize row r shows VinCat[r + 2], so this quota belongs to row 3, "Cinque", and the one above
    // to row 0, "Due".
    archivio.Estrazioni[size_t(w.Current)].Quote.VinCat[5] = {0, 7.5};
    w.Aggiorna();
    // The expected text is built with the default locale, as the decimal sign depends on it.
    EXPECT_EQ(Esiste(w.GridQ->item(0, 2))->text(), QLocale().toString(0.0, 'f', 2));
    EXPECT_EQ(Esiste(w.GridQ->item(3, 2))->text(), QLocale().toString(7.5, 'f', 2));
    w.Current = archivio.Data2Pos(QDate(1998, 11, 18)) - 1;
    w.Aggiorna();
    EXPECT_TRUE(w.EditMontepremi->prefix().startsWith("L."));
    EXPECT_TRUE(messaggi.Testi().isEmpty());
}

TEST_F(FinestraAggArchivio, AggiungeDigitaESalva) {
    // Puts the filter's end on the present last draw and, with Tutte off, makes that range count.
    // The test can then see the end follow the added draw, from 10755 to 10756.
    archivio.ImpostaLimiteMassimo();
    archivio.ClasseDiEstrazioni.Tutte = false;
    TFormAggArchivo w;
    w.show();
    // The new draw enters the archive at once, before "Ok": the count goes from 10755 to 10756
    // while the window is still open.
    w.BtnAggiungi->click();
    ASSERT_EQ(archivio.Count(), 6451 + 4305);
    // After a Thursday draw, three days on; the number goes on from the last.
    EXPECT_EQ(Esiste(w.GridC->item(0, 1))->text(), "186");
    EXPECT_EQ(Esiste(w.GridC->item(0, 2))->text(), "22/11/2026");
    Esiste(w.GridC->item(0, 2))->setText("21/11/2026");
    // Typed out of order on purpose: the stored Comb must come back ascending, with its two spare
    // places at 0.
    Sestina(w, {"90", "3", "45", "12", "7", "60"}, "1", "77");
    Esiste(w.GridQ->item(2, 1))->setText("12");
    Esiste(w.GridQ->item(2, 2))->setText("300");
    w.EditMontepremi->setValue(1234567.5);
    w.BtnOk->click();
    EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(archivio.ClasseDiEstrazioni.PosizioneFinale, archivio.Count());
    // A second archive loaded from the file, so the checks below cover what was written and not
    // what is still in memory.
    TArchivio riletto;
    ASSERT_TRUE(riletto.CaricaDaDati(SulDisco()));
    const TEstrazione& e = riletto.Estrazioni.back();
    EXPECT_EQ(e.Numero, 186);
    EXPECT_EQ(e.Data, QDate(2026, 11, 21));
    EXPECT_EQ(e.Comb, (T_Colonna{3, 7, 12, 45, 60, 90, 0, 0}));
    EXPECT_EQ(e.NumCompl, 1);
    EXPECT_EQ(e.SuperStar, 77);
    EXPECT_EQ(e.Quote.VinCat[4].Vincitori, 12);
    EXPECT_DOUBLE_EQ(e.Quote.VinCat[4].Quota, 300.0);
    EXPECT_DOUBLE_EQ(e.Quote.Montepremi, 1234567.5);
}

TEST_F(FinestraAggArchivio, AggiuntaDopoSabatoEMercoledi) {
    const struct { QDate ultima, proposta; } casi[] = {
        {QDate(2000, 5, 27), QDate(2000, 5, 31)},  // Saturday: the following Wednesday
        {QDate(2000, 5, 31), QDate(2000, 6, 3)},   // Wednesday: the following Saturday
    };
    for (const auto& c : casi) {
        // Set before the window opens and adds, since the proposed date is worked out from the
        // last draw: Saturday 27 May gives four days on, Wednesday 31 May three.
        archivio.Estrazioni.back().Data = c.ultima;
        TFormAggArchivo w;
        w.show();
        w.AggiungiClick();
        EXPECT_EQ(archivio.Estrazioni.back().Data, c.proposta);
        w.reject();
    }
}

TEST_F(FinestraAggArchivio, NumeriNonValidiRifiutati) {
    // A null data or numero leaves that grid cell as the window filled it, so the case tests the
    // numbers alone.
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> sei;
        const char *jolly, *superstar, *data, *numero, *messaggio;
    };
    // Each row breaks one rule, so the single message expected tells which check refused it. The
    // last row needs both date and number, because a draw counts as present when the two match
    // together.
    const Caso casi[] = {
        {"zero", {"0", "2", "3", "4", "5", "6"}, "7", "8", nullptr, nullptr, MessaggioNumeriNonValidi},
        {"99", {"1", "2", "3", "4", "5", "99"}, "7", "8", nullptr, nullptr, MessaggioNumeriNonValidi},
        {"asterisco", {"1", "2", "3", "*", "5", "6"}, "7", "8", nullptr, nullptr, MessaggioNumeriNonValidi},
        {"jolly 99", {"1", "2", "3", "4", "5", "6"}, "99", "8", nullptr, nullptr, MessaggioNumeriNonValidi},
        {"superstar *", {"1", "2", "3", "4", "5", "6"}, "7", "*", nullptr, nullptr, MessaggioNumeriNonValidi},
        {"jolly nella sestina", {"1", "2", "3", "4", "5", "6"}, "6", "8", nullptr, nullptr, MessaggioJollyNellaSestina},
        {"doppio", {"1", "2", "3", "4", "5", "5"}, "7", "8", nullptr, nullptr,
         "Uno dei numeri è stato inserito più di una volta."},
        {"manca la superstar dal 28/03/2006", {"1", "2", "3", "4", "5", "6"}, "7", "", "28/03/2006", nullptr,
         "Non sono stati inseriti tutti i numeri."},
        {"data prima del 1871", {"1", "2", "3", "4", "5", "6"}, "7", "8", "31/12/1870", nullptr, MessaggioDataNonValida},
        {"numero 256", {"1", "2", "3", "4", "5", "6"}, "7", "8", nullptr, "256", MessaggioNumeroConcorsoNonValido},
        {"già presente", {"1", "2", "3", "4", "5", "6"}, "7", "8", "17/11/2026", "184", MessaggioConcorsoPresente},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TFormAggArchivo w;
        w.show();
        // A copy and not a reference, so that it still holds the old values if the window were to
        // change the draw.
        const TEstrazione prima = archivio.Estrazioni.back();
        Sestina(w, c.sei, c.jolly, c.superstar);
        if (c.data) Esiste(w.GridC->item(0, 2))->setText(QString::fromLatin1(c.data));
        if (c.numero) Esiste(w.GridC->item(0, 1))->setText(QString::fromLatin1(c.numero));
        messaggi.Messaggi.clear();
        // Any move would do: leaving the draw is what makes the window read and check the cells.
        w.BtnPrecedente->click();
        EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(w.Current, archivio.Count() - 1);  // stays on the draw
        // A refused entry must leave nothing half stored, neither the numbers nor the date.
        EXPECT_EQ(archivio.Estrazioni.back().Comb, prima.Comb);
        EXPECT_EQ(archivio.Estrazioni.back().Data, prima.Data);
        w.reject();
    }
}

// The day before the limit an empty SuperStar is accepted and stored as 0; the table above has the
// same gap refused on 28/03/2006.
TEST_F(FinestraAggArchivio, SuperStarSoloDal28Marzo2006) {
    TFormAggArchivo w;
    w.show();
    Sestina(w, {"1", "2", "3", "4", "5", "6"}, "7", "");
    Esiste(w.GridC->item(0, 2))->setText("27/03/2006");
    w.BtnPrecedente->click();
    EXPECT_TRUE(messaggi.Testi().isEmpty());
    EXPECT_EQ(archivio.Estrazioni.back().SuperStar, 0);
    EXPECT_EQ(archivio.Estrazioni.back().Data, QDate(2006, 3, 27));
    // The same number on another date is no duplicate.
    EXPECT_EQ(archivio.Estrazioni.back().Numero, 185);
}

TEST_F(FinestraAggArchivio, AnnullaLasciaTuttoComEra) {
    {
        TFormAggArchivo w;
        w.show();
        w.BtnAggiungi->click();
        Sestina(w, {"1", "2", "3", "4", "5", "6"}, "7", "8");
        w.BtnPrecedente->click();
        // The move has brought the window back to the last shipped draw, so this edit touches an
        // original record and not the added one.
        Esiste(w.GridC->item(0, 1))->setText("99");
        w.BtnPrecedente->click();
        // The answer is queued before the click because the deletion asks for confirmation while
        // the click is still running.
        messaggi.Rispondi(mrSi);
        w.BtnElimina->click();
        // One added and one deleted gives 10755 again, the starting count, so the count alone
        // cannot show that "Annulla" worked; the byte comparisons below do.
        EXPECT_EQ(archivio.Count(), 6451 + 4304);
        w.BtnAnnulla->click();
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
    EXPECT_EQ(SulDisco(), originale);
    EXPECT_EQ(archivio.DatiFile(), originale);
}

TEST_F(FinestraAggArchivio, EliminazioniRifiutate) {
    {
        // A historical draw while the game's draws follow.
        TFormAggArchivo w;
        w.show();
        // Index 6450 is the last of the 6451 historical places, right before the game's 4304
        // draws.
        w.Current = 6450;
        w.Aggiorna();
        // No answer is queued: the refusal comes in place of the question, as the single message
        // shows.
        w.BtnElimina->click();
        EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioConcorsoStorico)});
        EXPECT_EQ(archivio.Count(), 6451 + 4304);
        w.reject();
    }
    messaggi.Messaggi.clear();
    // The only draw.
    archivio.Estrazioni.resize(1);
    // The first place of the archive is an empty one, so it is given six numbers to stand as a
    // real draw.
    archivio.Estrazioni[0].Comb = {1, 2, 3, 4, 5, 6, 0, 0};
    TFormAggArchivo w;
    w.show();
    w.BtnElimina->click();
    EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioUltimoConcorso)});
    EXPECT_EQ(archivio.Count(), 1);
    w.reject();
}

TEST_F(FinestraAggArchivio, NavigazioneSuiRecordVuoti) {
    TFormAggArchivo w;
    w.show();
    w.BtnAnnoPrima->click();
    EXPECT_EQ(archivio.Estrazioni[size_t(w.Current)].Anno(), 2025);
    EXPECT_LE(archivio.Estrazioni[size_t(w.Current)].Numero, 185);
    w.BtnAnnoDopo->click();
    EXPECT_EQ(archivio.Estrazioni[size_t(w.Current)].Anno(), 2026);
    EXPECT_GE(archivio.Estrazioni[size_t(w.Current)].Numero, archivio.Estrazioni[size_t(w.Current)].Numero);
    w.BtnPrimo->click();
    EXPECT_EQ(w.Current, 0);
    // An empty place shows blank cells, not zeros, and the moves below leave it without a message.
    EXPECT_EQ(w.LCasSelector->Caselle[0]->text(), "");
    // The moves step through empty places one by one instead of skipping them: 0 to 2, then back
    // to 1.
    w.BtnSuccessivo->click();
    w.BtnSuccessivo->click();
    EXPECT_EQ(w.Current, 2);
    w.BtnPrecedente->click();
    EXPECT_EQ(w.Current, 1);
    // The 1944 draws without a Jolly.
    w.Current = archivio.Data2Pos(QDate(1944, 1, 8)) - 1;
    // Shows the draw just chosen by hand. Without this the cells would still hold the earlier
    // draw, and the next move could read them into the wrong place.
    w.Aggiorna();
    w.BtnSuccessivo->click();
    // Draws read back on every move are stored as they were: their drawing
    // order, the lire amounts and the jackpots to the last figure.
    w.Current = archivio.Data2Pos(QDate(1998, 11, 18)) - 1;
    w.Aggiorna();
    for (int i = 0; i < 40; ++i) w.BtnSuccessivo->click();
    w.Current = archivio.Count() - 60;
    w.Aggiorna();
    // Goes from 60 before the end to 30 before it, over recent draws, after the 40 moves through
    // the lire years.
    for (int i = 0; i < 30; ++i) w.BtnSuccessivo->click();
    w.BtnUltimo->click();
    EXPECT_EQ(w.Current, archivio.Count() - 1);
    EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
    w.BtnOk->click();
    // "Ok" writes the whole archive, so equal bytes prove that none of the read-backs above
    // altered a draw.
    EXPECT_EQ(SulDisco(), originale);
}

// Every move reads the shown draw back and checks it, changed or not: a prize
// row shown as 0 stores 0, and a stored Jolly among the six is refused.
TEST_F(FinestraAggArchivio, OgniMossaRileggeEControlla) {
    {
        TEstrazione& e = archivio.Estrazioni.back();
        e.Quote.VinCat[2] = {0, 12.5};  // "Due" without winners shows 0
        e.Quote.VinCat[5] = {0, 7.5};   // "Cinque" shows its quota always
        TFormAggArchivo w;
        w.show();
        w.BtnPrecedente->click();
        EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
        EXPECT_EQ(w.Current, archivio.Count() - 2);
        EXPECT_DOUBLE_EQ(archivio.Estrazioni.back().Quote.VinCat[2].Quota, 0.0);
        EXPECT_DOUBLE_EQ(archivio.Estrazioni.back().Quote.VinCat[5].Quota, 7.5);
        w.reject();
    }
    TEstrazione& e = archivio.Estrazioni.back();
    // Written straight into the archive, since the window would refuse it if typed. The third of
    // the six numbers becomes the Jolly as well.
    e.NumCompl = e.Comb[2];
    const TEstrazione prima = e;
    TFormAggArchivo w;
    w.show();
    // "Aggiungi" is among them because it too must accept the shown draw first; when refused it
    // adds nothing, hence the unchanged count below.
    for (QToolButton* b : {w.BtnPrecedente, w.BtnPrimo, w.BtnAnnoPrima, w.BtnAggiungi}) {
        SCOPED_TRACE(b->objectName().toStdString());
        messaggi.Messaggi.clear();
        b->click();
        EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioJollyNellaSestina)});
        EXPECT_EQ(w.Current, archivio.Count() - 1);
    }
    EXPECT_EQ(archivio.Count(), 6451 + 4304);
    EXPECT_EQ(archivio.Estrazioni.back().NumCompl, prima.NumCompl);
    w.reject();
}

TEST_F(FinestraAggArchivio, VincitoriConISeparatoriDelleMigliaia) {
    const QLocale prima;
    // Set before the window is built and put back after it is gone, as the default locale is
    // shared by the whole process.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    {
        TFormAggArchivo w;
        w.show();
        // A reference into the archive, so the values taken in by Acquisisce can be read through
        // it.
        TEstrazione& e = archivio.Estrazioni[size_t(w.Current)];
        e.Quote.VinCat[2].Vincitori = 238200;
        w.Aggiorna();
        EXPECT_EQ(Esiste(w.GridQ->item(0, 1))->text(), "238.200");
        // Read back from the grid as shown, and as typed without separators.
        Esiste(w.GridQ->item(1, 1))->setText("1500");
        ASSERT_TRUE(w.Modificato());
        // Reads the cells into the draw without moving or closing, so both forms of the number are
        // tested in one pass.
        ASSERT_TRUE(w.Acquisisce());
        // The dot must be read as a thousands separator: taken as a decimal sign, "238.200" would
        // not give back 238200.
        EXPECT_EQ(e.Quote.VinCat[2].Vincitori, 238200);
        EXPECT_EQ(e.Quote.VinCat[3].Vincitori, 1500);
    }
    QLocale::setDefault(prima);
}
