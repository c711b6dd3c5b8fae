#include "core/windows/AnteprimaStampa.h"

#include <QApplication>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/Stampanti.h"
#include "core/TmmPrinter.h"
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

    int pagine = -1;
    QString titolo;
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
    ASSERT_GE(c.count(), 1);
    EXPECT_EQ(c.itemText(c.count() - 1), "PDF");
    EXPECT_EQ(c.currentIndex(), IndiceStampanteSelezionata());
}

TEST(AnteprimaStampa, GrigliaDaTabella) {
    QTableWidget t(2, 3);
    t.setColumnWidth(1, 77);
    t.setItem(1, 2, new QTableWidgetItem("x"));
    TGrigliaTabella g(t);
    EXPECT_EQ(g.NumeroColonne(), 3);
    EXPECT_EQ(g.NumeroRighe(), 2);
    EXPECT_EQ(g.LarghezzaColonna(1), 77);
    EXPECT_EQ(g.Cella(2, 1), "x");
    EXPECT_EQ(g.Cella(0, 0), "");
}
