/*
 * Checks printing through Qt's own printers and dialogs: the preview of recorded pages, the
 * printer list, the calibration data tied to the selected printer, PDF output, and a table seen as
 * a printable grid. Modal dialogs block their caller, so the code that inspects them is set up
 * before the call and runs while they are open. The selected printer is shared by the whole
 * program, so a test that changes it puts the old one back.
 */
#include "core/windows/AnteprimaStampa.h"

#include <QApplication>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/Stampanti.h"
#include "core/T_TaraturaSchedine.h"
#include "core/TmmPrinter.h"
#include "core/windows/Stampanti.h"
#include "support/StampaInUso.h"
#include "support/TestSupport.h"

TEST(AnteprimaStampa, LaAnteprimaRiproduceLePagineRegistrate) {
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(testsupport::NuovaCartella() + "/a.pdf");
    TmmPrinter m(p);
    m.Rettangolo(10, 10, 50, 50);
    m.NuovaPagina();
    m.ScriviTesto("Seconda", 10, 10);
    m.FineStampa();
    m.StampanteAnteprima().ImpostaTitolo("Prova");

    // Values that cannot match, so the checks fail if the preview is never found.
    int pagine = -1;
    QString titolo;
    // Queued before MostraAnteprima, which returns only when the dialog closes. The timer fires
    // inside the dialog's event loop, reads title and page count, and then rejects the dialog to
    // let the call return.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        titolo = dlg->windowTitle();
        if (auto* w = dlg->findChild<QPrintPreviewWidget*>()) pagine = w->pageCount();
        dlg->reject();
    });
    MostraAnteprima(m.StampanteAnteprima(), nullptr, &p);
    EXPECT_EQ(titolo, "Prova");
    EXPECT_EQ(pagine, 2);
}

TEST(AnteprimaStampa, ElencoConPdf) {
    QComboBox c;
    ElencoStampanti(&c);
    // The PDF writer is listed even on a machine without printers, and comes last.
    ASSERT_GE(c.count(), 1);
    EXPECT_EQ(c.itemText(c.count() - 1), NomeStampantePdf);
    EXPECT_EQ(c.currentIndex(), IndiceStampanteSelezionata());
}

TEST(AnteprimaStampa, LeStampantiDellaMacchinaArrivanoAlleTarature) {
    T_TaraturaSchedine t;  // the machine's printers, the PDF writer among them
    // The name is found despite the blanks around it and the different case.
    const int i = t.TrovaStampante("  file pdf ");
    ASSERT_GE(i, 0);
    t.DatiTaratura[size_t(i)].Dati[4].XPrimaCol = 11.5;
    const QString prima = NomeStampanteSelezionata();
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    // Schedina counts from 1 and reads the selected printer's data, so number 5 is the Dati[4]
    // changed above.
    EXPECT_EQ(t.Schedina(5).XPrimaCol, 11.5);
    EXPECT_EQ(&PagineStampanteSelezionata(), static_cast<QPagedPaintDevice*>(&StampanteSelezionata()));
    EXPECT_EQ(StampanteSelezionata().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(StampanteSelezionata().outputFileName(), FileStampaPdf());
    SelezionaStampante(prima);
}

TEST(AnteprimaStampa, UnaSecondaStampaPdfNonCancellaLaPrima) {
    const QString dir = testsupport::NuovaCartella();
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir + "/Stampa.pdf");
    p.setResolution(150);
    {
        // The inner block destroys the TmmPrinter before the files and the printer are examined.
        TmmPrinter m(p);
        m.StampaDiretta = true;
        for (int lavoro = 0; lavoro < 2; ++lavoro) {
            ASSERT_TRUE(m.InizioStampa());
            m.ScriviTesto("Schedine", 10, 10);
            ASSERT_TRUE(m.FineStampa());
        }
    }
    EXPECT_TRUE(testsupport::LeggiFile(dir + "/Stampa.pdf").startsWith("%PDF"));
    EXPECT_TRUE(testsupport::LeggiFile(dir + "/Stampa-2.pdf").startsWith("%PDF"));
    // The "-2" belongs to the second job only: the printer gets its file name back, so numbers do
    // not pile up.
    EXPECT_EQ(p.outputFileName(), dir + "/Stampa.pdf");
    EXPECT_EQ(p.docName(), "Brivasto");
}

TEST(AnteprimaStampa, GrigliaDaTabella) {
    QTableWidget t(2, 3);
    t.setColumnWidth(1, 77);
    t.setItem(1, 2, new QTableWidgetItem("x"));
    TGrigliaTabella g(t);
    EXPECT_EQ(g.NumeroColonne(), 3);
    EXPECT_EQ(g.NumeroRighe(), 2);
    EXPECT_EQ(g.LarghezzaColonna(1), 77);
    // Cella takes column then row, while setItem takes row then column.
    EXPECT_EQ(g.Cella(2, 1), "x");
    // A cell without an item reads as empty text.
    EXPECT_EQ(g.Cella(0, 0), "");
}

// The page set-up opened again shows the paper and orientation set there,
// and confirmed as it opens keeps them, on a queue and on the PDF writer.
TEST(AnteprimaStampa, LaPaginaRiapertaMostraLaCartaImpostata) {
    RICHIEDE_CODA_LETTERA();
    testsupport::SuCodaESuFileConCartaLettera([](const QString&) {
        QString mostrata;
        {
            testsupport::TUtenteDiStampa utente;
            // Only reads the paper shown and changes nothing, so the dialog is confirmed just as
            // it opened.
            utente.Scelte = [&](QDialog& d) { mostrata = testsupport::CartaMostrata(d); };
            EXPECT_TRUE(ProprietaStampante(nullptr));
        }
        // Letter paper in points, on its side: 11 x 72 = 792 wide and 8.5 x 72 = 612 high.
        EXPECT_EQ(mostrata.toStdString(), "792 x 612");
        EXPECT_EQ(testsupport::CartaInUso().toStdString(), "792 x 612");
    });
}
