/*
 * Tests small dialogs: a range chooser, a progress window, a folder chooser and, at most length,
 * the table print window. Widgets are used as a user would use them, and the outcome is read from
 * public state, recorded messages and the files printed. The print tests work at three levels: a
 * subclass that diverts output to a PDF file, the real window on the built-in PDF printer, and the
 * real window on test print queues. The selected printer, the PDF file setting and the print clock
 * are process-wide, so tests that need them set them first.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/CartelleDati.h"
#include "core/LavoroPdf.h"
#include "core/Stampanti.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/Stampanti.h"
#include "core/windows/TFormCommonProgress.h"
#include "core/windows/TFormSelezionaPercorso.h"
#include "core/windows/TFormStampaTabella.h"
#include "core/windows/TFormchiedeIntervallo.h"
#include "support/CodeDiProva.h"
#include "support/TestSupport.h"
#include "support/UtenteDiStampa.h"

namespace {
// Selecting all first makes the typed digits replace the old value instead of joining it.
void Digita(QSpinBox* s, const QString& testo) {
    s->setFocus();
    s->selectAll();
    QTest::keyClicks(s, testo);
    s->interpretText();  // as leaving the box does
}
}  // namespace

TEST(FormchiedeIntervallo, GliEstremiSiCorreggono) {
    TFormchiedeIntervallo f;
    for (QSpinBox* s : {f.SpinPos1, f.SpinPos2}) s->setRange(1, 20);
    // The end is set before the start, so the start of 5 is not above it at any moment.
    f.SpinPos2->setValue(10);
    f.SpinPos1->setValue(5);
    f.show();
    Digita(f.SpinPos2, "3");  // the end typed below the start is raised to it
    EXPECT_EQ(f.SpinPos2->value(), 5);
    Digita(f.SpinPos2, "12");
    EXPECT_EQ(f.SpinPos2->value(), 12);
    Digita(f.SpinPos1, "15");  // the start typed above the end is lowered to it
    EXPECT_EQ(f.SpinPos1->value(), 12);
    EXPECT_FALSE(f.Confermato);
    QTest::mouseClick(f.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(f.Confermato);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Showing the window again clears the earlier confirmation, so a later Cancel cannot be read
    // as the previous OK.
    f.show();
    EXPECT_FALSE(f.Confermato);
    QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
    EXPECT_FALSE(f.Confermato);
}

TEST(FormCommonProgress, AnnullaFermaIlCiclo) {
    TFormCommonProgress f;
    f.show();
    // The loop sees only the TProgresso interface, as a long calculation would, while the test
    // presses the window's button.
    TProgresso* p = &f;
    p->Inizializza(10);
    EXPECT_EQ(f.Progress->maximum(), 10);
    int passi = 0;
    for (int i = 1; i <= 10 && !p->Annullato(); ++i) {
        ++passi;
        p->Aggiorna(i);
        // The click lands in the third step. The loop condition sees Annullato() before the
        // fourth, so three steps are counted and the bar stays at 3.
        if (i == 3) QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
    }
    EXPECT_EQ(passi, 3);
    EXPECT_EQ(f.Progress->value(), 3);
    EXPECT_TRUE(p->Annullato());
    EXPECT_FALSE(f.isVisible());
}

TEST(FormCommonProgress, PompaSoloDopoUnIntervallo) {
    TFormCommonProgress f;
    // One hour, so that no report in the loop below can reach the interval.
    f.IntervalloPompaMs = 3600 * 1000;
    f.Inizializza(100);  // the first report always pumps
    int eseguiti = 0;
    // A zero timer fires only when events are processed, so its counter shows whether a report
    // pumped them. Fifty updates leave it at 0; the next Inizializza brings it to 1.
    QTimer::singleShot(0, &f, [&] { ++eseguiti; });
    for (int i = 0; i < 50; ++i) f.Aggiorna(i);
    EXPECT_EQ(eseguiti, 0);
    f.Inizializza(100);
    EXPECT_EQ(eseguiti, 1);
}

TEST(FormSelezionaPercorso, CartellaELarghezza) {
    const QString base = testsupport::NuovaCartella();
    QDir().mkpath(base + "/uno/due");
    testsupport::ScriviFile(base + "/uno/due/a.txt", "x");
    TFormSelezionaPercorso f;
    EXPECT_EQ(f.windowTitle(), "Seleziona una cartella");
    EXPECT_FALSE(f.Confermato);
    f.ImpostaCartella(base + "/uno/due");
    // The folder is compared in cleaned form because that is how the window returns it.
    EXPECT_EQ(f.Cartella(), QDir::cleanPath(base + "/uno/due"));
    f.show();
    EXPECT_EQ(f.width(), 304);
    EXPECT_FALSE(f.FileList->isVisible());
    f.hide();
    // Changed while the window is hidden; the next show() reveals the file list and widens the
    // window from 304 to 388.
    f.MostraFile = true;
    f.show();
    EXPECT_EQ(f.width(), 388);
    EXPECT_TRUE(f.FileList->isVisible());
    QTest::mouseClick(f.BtnOk, Qt::LeftButton);
    EXPECT_TRUE(f.Confermato);
}

namespace {

// Prints to a PDF file instead of asking for a printer.
class StampaSuPdf : public TFormStampaTabella {
public:
    QString pdf = testsupport::NuovaCartella() + "/tabella.pdf";
    // What the print confirmation answers; false acts as a user who cancels.
    bool conferma = true;
    int anteprime = 0;

protected:
    // The printer is redirected to the file even when the answer is false, so a missing file
    // proves that nothing was drawn.
    bool ConfermaStampante(QPrinter& s) override {
        s.setOutputFormat(QPrinter::PdfFormat);
        s.setOutputFileName(pdf);
        return conferma;
    }
    // Draws at once through the callback instead of opening a window, so the preview path also
    // leaves a file and a list of printed rows.
    bool MostraAnteprima(QPrinter& s, const std::function<bool(QPagedPaintDevice&)>& disegna) override {
        ++anteprime;
        s.setOutputFormat(QPrinter::PdfFormat);
        s.setOutputFileName(pdf);
        return disegna(s);
    }
};

// The view is declared after the model and so is destroyed first; it does not outlive the model it
// shows. Cells read "row-column" counted from 1, and the model owns the items.
struct Tabella {
    QStandardItemModel modello{10, 3};
    QTableView vista;
    Tabella(int larghezza = 420) {
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 3; ++c) modello.setItem(r, c, new QStandardItem(QString("%1-%2").arg(r + 1).arg(c + 1)));
        vista.setModel(&modello);
        vista.resize(larghezza, 300);
    }
};

}  // namespace

TEST(FormStampaTabella, PrimaApertura) {
    Tabella t;
    StampaSuPdf f;
    f.ImpostaTabella(&t.vista, "Titolo");
    f.show();
    EXPECT_EQ(f.windowTitle(), "Stampa Tabella");
    EXPECT_TRUE(f.RadioInt->isChecked());
    // Nothing is selected in the table, so printing the selection is not offered and the range
    // covers all ten rows.
    EXPECT_FALSE(f.RadioSel->isEnabled());
    EXPECT_EQ(f.Pos1->value(), 1);
    EXPECT_EQ(f.Pos2->value(), 10);
    EXPECT_EQ(f.Pos2->maximum(), 10);
    Digita(f.Pos2, "4");
    Digita(f.Pos1, "6");  // the start is kept not above the end
    EXPECT_EQ(f.Pos1->value(), 4);
}

TEST(FormStampaTabella, IntervalloStampatoESelezioneTolta) {
    Tabella t;
    StampaSuPdf f;
    f.ImpostaTabella(&t.vista, "Titolo");
    f.show();
    f.Pos2->setValue(5);
    f.Pos1->setValue(3);
    QTest::mouseClick(f.Stampa, Qt::LeftButton);
    // The boxes count rows from 1 and the list from 0: 3 to 5 becomes 2, 3, 4.
    EXPECT_EQ(f.RigheStampate(), (QList<int>{2, 3, 4}));
    // A range print leaves no rows selected in the user's table, and the view is back in
    // QTableView's default selection mode.
    EXPECT_TRUE(t.vista.selectionModel()->selectedRows().isEmpty());
    EXPECT_GT(QFileInfo(f.pdf).size(), 0);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(t.vista.selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST(FormStampaTabella, RigheSelezionateInAnteprima) {
    Tabella t;
    t.vista.selectRow(1);
    // Select without Clear adds row 7 to row 1, giving two rows that are not adjacent.
    t.vista.selectionModel()->select(t.modello.index(7, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    StampaSuPdf f;
    f.ImpostaTabella(&t.vista, "Titolo");
    f.show();
    ASSERT_TRUE(f.RadioSel->isEnabled());
    f.RadioSel->setChecked(true);
    EXPECT_FALSE(f.Pos1->isEnabled());
    f.CheckColor->setChecked(false);
    QTest::mouseClick(f.Anteprima, Qt::LeftButton);
    EXPECT_EQ(f.anteprime, 1);
    EXPECT_EQ(f.RigheStampate(), (QList<int>{1, 7}));
    EXPECT_EQ(t.vista.selectionModel()->selectedRows().size(), 2);  // a selection print keeps it
}

TEST(FormStampaTabella, StampanteAnnullataNonStampa) {
    Tabella t;
    StampaSuPdf f;
    // The printer choice is refused: no row is printed and no file appears, yet the window closes
    // all the same.
    f.conferma = false;
    f.ImpostaTabella(&t.vista, "Titolo");
    f.show();
    QTest::mouseClick(f.Stampa, Qt::LeftButton);
    EXPECT_TRUE(f.RigheStampate().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.pdf));
    EXPECT_FALSE(f.isVisible());
}

TEST(FormStampaTabella, ScalaDallaLarghezza) {
    struct Caso {
        int larghezza, scala;
    };
    // The narrower the table, the larger the print. 451 and 450 pin the edge between 100 and 120
    // per cent; the change to 140 comes somewhere between 420 and 400.
    for (const Caso c : {Caso{460, 100}, Caso{451, 100}, Caso{450, 120}, Caso{420, 120}, Caso{400, 140}, Caso{200, 140}}) {
        SCOPED_TRACE(c.larghezza);
        Tabella t(c.larghezza);
        TFormStampaTabella f;
        f.ImpostaTabella(&t.vista, "x");
        EXPECT_EQ(f.ScalaPercento(), c.scala);
    }
}

TEST(FormStampaTabella, MoltePagine) {
    QStandardItemModel m(300, 2);
    // The second column has no items at all, so empty cells are printed too.
    for (int r = 0; r < 300; ++r) m.setItem(r, 0, new QStandardItem(QString::number(r + 1)));
    QTableView v;
    v.setModel(&m);
    v.resize(500, 300);
    StampaSuPdf f;
    f.ImpostaTabella(&v, "Lunga");
    f.show();
    QTest::mouseClick(f.Stampa, Qt::LeftButton);
    EXPECT_EQ(f.RigheStampate().size(), 300);
    EXPECT_GT(f.PagineStampate(), 1);
}

TEST(FormStampaTabella, StampaFallitaRestaAperta) {
    // Created before the click so that the error message is recorded here.
    TRegistroMessaggi messaggi;
    Tabella t;
    StampaSuPdf f;
    // A file where its folder should be: the PDF cannot be begun.
    const QString blocco = testsupport::NuovaCartella() + "/blocco";
    ASSERT_TRUE(testsupport::ScriviFile(blocco, "x"));
    f.pdf = blocco + "/tabella.pdf";
    f.ImpostaTabella(&t.vista, "Titolo");
    f.show();
    QTest::mouseClick(f.Stampa, Qt::LeftButton);
    EXPECT_EQ(messaggi.Testi(), QStringList{"Impossibile Stampare la Tabella"});
    EXPECT_TRUE(f.isVisible());
    // A failed print also leaves no rows selected, although the window stays open.
    EXPECT_TRUE(t.vista.selectionModel()->selectedRows().isEmpty());
}

TEST(FormStampaTabella, ColoriOBiancoENero) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    for (bool colori : {true, false}) {
        SCOPED_TRACE(colori);
        Tabella t;
        // The middle column is pure red, which makes a colour print easy to tell from a black and
        // white one.
        for (int r = 0; r < 10; ++r) t.modello.item(r, 1)->setBackground(QColor(255, 0, 0));
        StampaSuPdf f;
        f.ImpostaTabella(&t.vista, "Titolo");
        f.show();
        f.CheckColor->setChecked(colori);
        QTest::mouseClick(f.Stampa, Qt::LeftButton);
        ASSERT_TRUE(QFileInfo::exists(f.pdf));
        QProcess pr;
        // With -singlefile no page number is added, so the image is named exactly "-p.png" after
        // the given prefix. 50 dpi is enough for counting coloured pixels.
        pr.start("pdftoppm", {"-r", "50", "-png", "-singlefile", f.pdf, f.pdf + "-p"});
        ASSERT_TRUE(pr.waitForFinished(60000));
        ASSERT_EQ(pr.exitCode(), 0) << pr.readAllStandardError().toStdString();
        const QImage pagina(f.pdf + "-p.png");
        ASSERT_FALSE(pagina.isNull());
        int rossi = 0;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x) {
                const QColor c = pagina.pixelColor(x, y);
                // Loose limits, so that pixels blended at cell edges and slightly shifted reds
                // still count.
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++rossi;
            }
        if (colori)
            EXPECT_GT(rossi, 50);  // the cells keep their background
        else
            EXPECT_EQ(rossi, 0);   // black and white: no colour at all
    }
}

// "Anteprima", then the preview's own print command: the rows go to the
// printer in use (the PDF writer here) with no print dialog of Qt's, as one
// job, and the user is told which file it wrote.
TEST(FormStampaTabella, ThePreviewPrintsOnThePrinterInUse) {
    TRegistroMessaggi messaggi;
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    ImpostaFileStampaPdf(QString());
    // The name is read before printing, so the test knows which file to check, to look for in the
    // message and to remove.
    const QString file = FileStampaPdf();
    Tabella t;
    // The real window, not StampaSuPdf: the printer choice and the preview are what is being
    // tested.
    TFormStampaTabella f;
    f.ImpostaTabella(&t.vista, "Titolo");
    f.show();
    {
        // Must exist before the click, so that it can answer and count the windows that the click
        // opens.
        testsupport::TUtenteDiStampa utente;
        QTest::mouseClick(f.Anteprima, Qt::LeftButton);
        EXPECT_EQ(utente.anteprime, 1);
        EXPECT_EQ(utente.dialoghi, 0);
    }
    // No range was typed, so all ten rows are printed.
    EXPECT_EQ(f.RigheStampate().size(), 10);
    EXPECT_TRUE(PdfCompleto(testsupport::LeggiFile(file)));
    EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8("La stampa è stata salvata nel file \"%1\".")
                                                .arg(QDir::toNativeSeparators(file))});
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(StampanteSelezionata().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(StampanteSelezionata().pageLayout().pageSize().id(), QPageSize::A4);  // its own paper back
    QFile::remove(file);
}

// Prints to "File PDF" without a file set, minutes apart, by "Stampa" and by
// the preview's print, each confirmed a few seconds after its button: each
// new file is named with the time its print started.
TEST(FormStampaTabella, EachNewPdfFileIsNamedWhenItsPrintStarts) {
    TRegistroMessaggi messaggi;
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    ImpostaFileStampaPdf(QString());
    QDateTime ora(QDate(2026, 12, 25), QTime(17, 0));
    // The clock reads ora by reference, so changing ora moves the time the program sees. The
    // previous clock is returned and kept for the end.
    const auto orologio = ImpostaOrologioStampe([&ora] { return ora; });
    const struct {
        bool anteprima;
        // The time of the button and the time of the answer differ: for the first print 17:28:50
        // and 17:28:56, and the file must carry 17.28.56.
        QTime pulsante, inizio;
    } stampe[] = {{false, QTime(17, 28, 50), QTime(17, 28, 56)}, {true, QTime(17, 37, 55), QTime(17, 38, 2)}};
    QStringList scritti;
    for (const auto& s : stampe) {
        SCOPED_TRACE(s.inizio.toString().toStdString());
        ora.setTime(s.pulsante);
        Tabella t;
        TFormStampaTabella f;
        f.ImpostaTabella(&t.vista, "Titolo");
        f.show();
        {
            testsupport::TUtenteDiStampa utente;
            // Runs just before the dialog or preview is answered, which moves the clock between
            // the click and the start of the print.
            utente.PrimaDiRispondere = [&] { ora.setTime(s.inizio); };
            QTest::mouseClick(s.anteprima ? f.Anteprima : f.Stampa, Qt::LeftButton);
            // "Stampa" opens one dialog and no preview, "Anteprima" the reverse, so the sum is 1
            // in both rounds.
            EXPECT_EQ(utente.dialoghi + utente.anteprime, 1);
        }
        const QString file = CartellaDocumenti() + "/Stampa 2026-12-25 " + s.inizio.toString("hh.mm.ss") + ".pdf";
        scritti << file;
        EXPECT_TRUE(PdfCompleto(testsupport::LeggiFile(file))) << file.toStdString();
        EXPECT_EQ(messaggi.Testi().join("; ").toStdString(),
                  QString::fromUtf8("La stampa è stata salvata nel file \"%1\".")
                      .arg(QDir::toNativeSeparators(file))
                      .toStdString());
        // Emptied so that the next round compares its own message alone.
        messaggi.Messaggi.clear();
    }
    // Needed before the test ends: the clock set above refers to ora, a local variable.
    ImpostaOrologioStampe(orologio);
    for (const QString& file : scritti) QFile::remove(file);
}

// A print queue that refuses the job: said, and the window stays open.
TEST(FormStampaTabella, ARefusingQueueIsTold) {
    RICHIEDE_CODE_DI_PROVA();
    TRegistroMessaggi messaggi;
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    Tabella t;
    // The PDF printer stays selected while this window's job is sent to the queue named in coda;
    // the last check confirms that the selection did not change.
    testsupport::TFinestraSuCoda<TFormStampaTabella> f;
    f.coda = QStringLiteral("BrivastoRifiuta");
    f.ImpostaTabella(&t.vista, "Titolo");
    f.show();
    QTest::mouseClick(f.Stampa, Qt::LeftButton);
    EXPECT_EQ(messaggi.Testi(), QStringList{"Impossibile Stampare la Tabella"});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(NomeStampanteSelezionata(), NomeStampantePdf);
}

namespace {
// The queue of scripts/cups-privato kept for the table prints, and its file.
const QString CodaTabella = QStringLiteral("BrivastoTabella");
QString FileCodaTabella() { return qEnvironmentVariable("BRIVASTO_CUPS_USCITA") + "/tabella.pdf"; }
}  // namespace

// A macro and not a function, because GTEST_SKIP returns from the function it is written in;
// inside a helper the test itself would go on.
#define RICHIEDE_CODA_TABELLA()                                                                   \
    RICHIEDE_CODE_DI_PROVA();                                                                     \
    if (!QPrinterInfo::availablePrinterNames().contains(CodaTabella))                             \
        GTEST_SKIP() << "the print system of the tests has no queue BrivastoTabella (scripts/cups-privato)"; \
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "pdfinfo is not installed"

// "Stampa" (its print dialog confirmed as it opens) and "Anteprima" > "Stampa"
// on a print queue: both print on letter paper.
TEST(FormStampaTabella, BothButtonsPrintOnLetterPaperOnAQueue) {
    RICHIEDE_CODA_TABELLA();
    // The selection outlives the test, so the printer in use is remembered here and selected again
    // at the end.
    const QString prima = NomeStampanteSelezionata();
    for (const bool anteprima : {false, true}) {
        SCOPED_TRACE(anteprima ? "Anteprima" : "Stampa");
        TRegistroMessaggi messaggi;
        // Without this the wait below could be satisfied by the file of the previous round.
        QFile::remove(FileCodaTabella());
        ASSERT_TRUE(SelezionaStampante(CodaTabella));
        Tabella t;
        TFormStampaTabella f;
        f.ImpostaTabella(&t.vista, "Titolo");
        f.show();
        {
            testsupport::TUtenteDiStampa utente;
            QTest::mouseClick(anteprima ? f.Anteprima : f.Stampa, Qt::LeftButton);
            EXPECT_EQ(utente.dialoghi, anteprima ? 0 : 1);
            EXPECT_EQ(utente.anteprime, anteprima ? 1 : 0);
        }
        EXPECT_EQ(messaggi.Testi(), QStringList());
        ASSERT_TRUE(testsupport::AttendiFileDellaCoda(FileCodaTabella()));
        // Letter paper in points: 8.5 x 72 = 612 and 11 x 72 = 792.
        EXPECT_EQ(testsupport::FormatoPrimaPagina(FileCodaTabella()).toStdString(), "612 x 792");
        EXPECT_EQ(StampanteSelezionata().printerName(), CodaTabella);
    }
    EXPECT_TRUE(SelezionaStampante(prima));
}
