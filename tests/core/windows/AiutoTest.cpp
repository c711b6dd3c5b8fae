// The help: which page a context shows, the pages installed with the program,
// the help window reused over the window that asks, the "Aiuto" buttons and F1.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "core/windows/Aiuto.h"
#include "platform/TFileIni.h"

namespace {
void Scrivi(const QString& file, const QByteArray& testo) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
}
QString Nome(const QString& pagina) { return QFileInfo(pagina).fileName(); }
}  // namespace

TEST(Aiuto, PaginaDelContestoOSommario) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    EXPECT_EQ(PaginaAiuto(5, d.path()), QString());  // nothing installed
    Scrivi(d.filePath("Argomenti.ini"), "[Argomenti]\r\nsommario.html=147\r\npagina.html=5, 7\r\n"
                                         "../fuori.html=9\r\nmanca.html=11\r\naltra.html=5,12\r\n");
    for (const char* p : {"sommario.html", "pagina.html", "altra.html"}) Scrivi(d.filePath(p), "<html></html>");
    struct Caso { int contesto; const char* pagina; };
    const Caso casi[] = {{5, "pagina.html"}, {7, "pagina.html"}, {12, "altra.html"}, {147, "sommario.html"},
                         {9, "sommario.html"},   // a path in the map is refused
                         {11, "sommario.html"},  // a page missing from the folder
                         {0, "sommario.html"},   {4321, "sommario.html"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.contesto);
        EXPECT_EQ(PaginaAiuto(c.contesto, d.path()), d.filePath(c.pagina));
    }
}

// Every page of the map is installed, has a title, and its links lead to pages that exist.
TEST(Aiuto, PagineInstallateComplete) {
    const QString cartella = CartellaAiuto();
    const TFileIni mappa(cartella + "/Argomenti.ini");
    const QStringList righe = mappa.ReadSectionValues("Argomenti");
    ASSERT_GE(righe.size(), 9) << cartella.toStdString();
    EXPECT_EQ(Nome(PaginaAiuto(ContestoSommario)), "sommario.html");
    const QRegularExpression link(R"(href="([^"]+)\")");
    for (const QString& r : righe) {
        const QString pagina = r.section('=', 0, 0);
        SCOPED_TRACE(pagina.toStdString());
        QFile f(cartella + "/" + pagina);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString testo = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(testo.contains(QRegularExpression("<title>[^<]+</title>")));
        for (auto m = link.globalMatch(testo); m.hasNext();)
            EXPECT_TRUE(QFileInfo::exists(cartella + "/" + m.next().captured(1)));
    }
}

TEST(Aiuto, FinestraRiusataSopraChiLaChiede) {
    QDialog a, b;
    TFormAiuto* f = MostraAiuto(150, &a);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Nome(f->Pagina()), "spoglio.html");
    EXPECT_EQ(f->parentWidget(), &a);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->windowTitle().endsWith("Spoglio"));
    // A context without a topic of its own shows the contents; the same window, now over b.
    EXPECT_EQ(MostraAiuto(4321, &b), f);
    EXPECT_EQ(Nome(f->Pagina()), "sommario.html");
    EXPECT_EQ(f->parentWidget(), &b);
    // Links of the pages, back and the contents button.
    f->Testo->anchorClicked(QUrl("archivio.html"));
    EXPECT_EQ(Nome(f->Pagina()), "archivio.html");
    ASSERT_TRUE(f->BtnIndietro->isEnabled());
    f->BtnIndietro->click();
    EXPECT_EQ(Nome(f->Pagina()), "sommario.html");
    f->Testo->anchorClicked(QUrl("metodi.html"));
    EXPECT_EQ(Nome(f->Pagina()), "metodi.html");
    f->Testo->anchorClicked(QUrl("https://www.example.com/"));  // not a help page: stays
    EXPECT_EQ(Nome(f->Pagina()), "metodi.html");
    f->BtnSommario->click();
    EXPECT_EQ(Nome(f->Pagina()), "sommario.html");
    f->BtnChiudi->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FinestraAiuto(), nullptr);
}

TEST(Aiuto, PulsanteAiutoETastoF1) {
    InstallaAiuto();
    QDialog d;
    d.setProperty("ContestoAiuto", 150);
    auto* campo = new QLineEdit(&d);
    auto* interno = new QWidget(&d);
    interno->setProperty("ContestoAiuto", 3);
    auto* campoInterno = new QLineEdit(interno);
    auto* aiuto = new QPushButton("&Aiuto", &d);
    auto* l = new QVBoxLayout(&d);
    for (QWidget* w : {static_cast<QWidget*>(campo), interno, static_cast<QWidget*>(aiuto)}) l->addWidget(w);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));

    aiuto->click();
    ASSERT_NE(FinestraAiuto(), nullptr);
    EXPECT_EQ(Nome(FinestraAiuto()->Pagina()), "spoglio.html");

    // F1: the nearest context of the widget that has the focus.
    QTest::keyClick(campoInterno, Qt::Key_F1);
    EXPECT_EQ(Nome(FinestraAiuto()->Pagina()), "archivio.html");
    QTest::keyClick(campo, Qt::Key_F1);
    EXPECT_EQ(Nome(FinestraAiuto()->Pagina()), "spoglio.html");
    // A window without a context leaves F1 alone.
    delete FinestraAiuto();
    QDialog senza;
    auto* c = new QLineEdit(&senza);
    senza.show();
    QTest::keyClick(c, Qt::Key_F1);
    EXPECT_EQ(FinestraAiuto(), nullptr);
}
