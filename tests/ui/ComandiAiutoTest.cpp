// The help commands of the main window: the contents, the web pages through a
// stand-in opener, and the "Aiuto" button and F1 of windows opened from the menus.
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "SupportoEditori.h"
#include "core/CartelleDati.h"
#include "core/SitoInternet.h"
#include "core/TConfigurazione.h"
#include "core/windows/Aiuto.h"
#include "statistics/TAnalisiNumeri.h"
#include "statistics/windows/FinestreCombinazioni.h"
#include "statistics/windows/TFormDettagli.h"
#include "ui/TFormAggArchivo.h"
#include "ui/TFrmImpostazioni.h"
#include "ui/TFrmImpSv.h"

namespace {
// Each test works on the main window w of the base fixture. Pagina reads which help page is
// showing, and ConFinestra runs checks inside a window opened from a menu command.
class ComandiAiuto : public TFinestraEditori {
protected:
    // Only the file name is returned, so the expected values do not depend on the folder of the
    // pages. With no help window the result is an empty string, which fails the comparison instead
    // of dereferencing null.
    static QString Pagina() { return FinestraAiuto() ? QFileInfo(FinestraAiuto()->Pagina()).fileName() : QString(); }
    void TearDown() override {
        delete FinestraAiuto();
        TFinestraEditori::TearDown();
    }
    // T has to be written at the call, because it cannot be deduced from a lambda passed as a
    // std::function.
    template <class T>
    void ConFinestra(const char* comando, std::function<void(T&)> azione) {
        ConFinestraModale<T>(*w, comando, azione);
    }
};
}  // namespace

TEST_F(ComandiAiuto, SommarioEPagineDelSito) {
    Avvia(6);
    QAction* sommario = w->Azione("Help/Sommario");
    ASSERT_NE(sommario, nullptr);
    ASSERT_TRUE(sommario->isEnabled());
    EXPECT_TRUE(w->BarraComandi->actions().contains(sommario));
    sommario->trigger();
    EXPECT_EQ(Pagina(), "sommario.html");
    EXPECT_EQ(FinestraAiuto()->parentWidget(), w.get());

    QList<QUrl> aperti;
    const TApriUrl prima = ImpostaApriUrl([&](const QUrl& u) {
        aperti << u;
        return true;
    });
    const QString ini = TConfigurazione::NomeFileIni(CartellaDatiApplicazione());
    for (int i = 0; i < NumeroVociSito; ++i) {
        SCOPED_TRACE(VociSito[i].Voce);
        QAction* a = w->Azione(QStringLiteral("Help/Sito Internet/") + QString::fromUtf8(VociSito[i].Voce));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        // One trigger must open exactly one address: after the entry with i = 0 the list holds 1.
        // Stopping here also keeps last() from being called on an empty list.
        ASSERT_EQ(aperti.size(), i + 1);
        EXPECT_EQ(aperti.last().toString(), IndirizzoSito(ini, i));
    }
    EXPECT_EQ(aperti[3].scheme(), "mailto");
    ImpostaApriUrl(prima);
}

TEST_F(ComandiAiuto, PulsanteAiutoEF1DelleFinestre) {
    Avvia(6);
    // The help opens over the modal window, which stays open.
    ConFinestra<TFrmImpSv>("Elaborazione/Impostazioni", [](TFrmImpSv& f) {
        ASSERT_TRUE(f.BtnAiuto->isEnabled());
        f.BtnAiuto->click();
        EXPECT_EQ(Pagina(), "sviluppo.html");
        // The parent is the modal window and not w, since Qt blocks input to windows outside the
        // modal one's own children.
        EXPECT_EQ(FinestraAiuto()->parentWidget(), &f);
        EXPECT_TRUE(f.isVisible());
    });
    ConFinestra<TFormAggArchivo>("Archivio/Aggiornamento", [](TFormAggArchivo& f) {
        f.BtnAiuto->click();
        EXPECT_EQ(Pagina(), "archivio.html");
        // Moving to the contents first makes the last check depend on F1; otherwise the page left
        // by the click would satisfy it.
        FinestraAiuto()->MostraArgomento(ContestoSommario);
        QWidget* fuoco = f.focusWidget() ? f.focusWidget() : &f;
        QTest::keyClick(fuoco, Qt::Key_F1);
        EXPECT_EQ(Pagina(), "archivio.html");
    });
}

// The main window, the settings and the statistics windows of one combination
// and of one number's details have a page of their own.
TEST_F(ComandiAiuto, PagineDellaFinestraPrincipaleEDelleStatistiche) {
    Avvia(6);
    w->activateWindow();
    QTest::keyClick(w.get(), Qt::Key_F1);
    EXPECT_EQ(Pagina(), "principale.html");
    ConFinestra<TFrmImpostazioni>("Impostazioni/Varie", [](TFrmImpostazioni& f) {
        f.BtnAiuto->click();
        EXPECT_EQ(Pagina(), "impostazioni.html");
    });
    ConFinestra<TFormAnalComb>("Statistiche/Combinazioni/Nuova Combinazione", [](TFormAnalComb& f) {
        ASSERT_NE(f.BtnAiuto, nullptr);
        EXPECT_TRUE(f.BtnAiuto->isVisible());
        f.BtnAiuto->click();
        EXPECT_EQ(Pagina(), "statistiche.html");
    });
    TCombinazione ambo;
    ambo.ImpostaDaByte({80, 81});
    TAnalisiNumeri analisi(ambo);
    // The previous window left "statistiche.html" showing, so the help is deleted to make the
    // final check prove that this click opened the page.
    delete FinestraAiuto();
    // This window is built directly, not through a menu command. It is declared after analisi, so
    // it is destroyed before the analysis it points to.
    TFormDettagli d(w.get());
    d.Dettagli = &analisi;
    d.show();
    EXPECT_TRUE(d.BtnAiuto->isVisible());
    d.BtnAiuto->click();
    EXPECT_EQ(Pagina(), "statistiche.html");
}
