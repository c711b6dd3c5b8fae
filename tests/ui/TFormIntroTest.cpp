// The splash window: the version line, the one-shot start of the main and
// shared windows, the start failure and the close of the splash.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/ProgressoAnalisi.h"
#include "core/TRegistroMessaggi.h"
#include "system/GestoriGlobali.h"
#include "system/TInstradamentoSviluppo.h"
#include "system/T_Sistema.h"
#include "system/windows/TFormRicalcoloAutomatico.h"
#include "system/windows/TFormSviluppo.h"
#include "system/windows/TFrmCalcolo.h"
#include "ui/TFormIntro.h"
#include "ui/TFormPrincipale.h"

namespace {

struct TAvvioIntro {
    TRegistroMessaggi messaggi;
    TAvvioIntro() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
    }
    ~TAvvioIntro() {
        ImpostaFinestraPrincipale(nullptr);
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
};

class TIntroGuasta : public TFormIntro {
protected:
    void CreaFinestreCondivise() override { throw std::runtime_error("guasto"); }
};

TEST(FormIntro, CreatesTheSystemAndStartsOnceAfterTheTimer) {
    TAvvioIntro avvio;
    {
        TFormIntro intro;
        ASSERT_NE(SistemaCorrente, nullptr);
        EXPECT_EQ(intro.size(), QSize(514, 324));
        EXPECT_EQ(intro.LabelVer->text(), "Versione " + VersioneProgramma() + " Professional per Linux");
        EXPECT_EQ(intro.Timer1.interval(), 1000);
        intro.show();
        EXPECT_FALSE(intro.ButtonC->isVisible());
        EXPECT_FALSE(intro.BtnUscita->isVisible());
        EXPECT_TRUE(intro.Timer1.isActive());

        // Closing the splash before the main window exists neither fails nor ends the start.
        EXPECT_FALSE(intro.close());

        QTRY_VERIFY_WITH_TIMEOUT(intro.FormPrincipale() != nullptr, 5000);
        TFormPrincipale* w = intro.FormPrincipale();
        EXPECT_EQ(&FinestraPrincipale(), static_cast<TServiziFinestraPrincipale*>(w));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isMaximized() || w->windowState().testFlag(Qt::WindowMaximized));
        EXPECT_FALSE(intro.isVisible());
        EXPECT_NE(ProgressoAnalisi(), nullptr);
        EXPECT_NE(TInstradamentoSviluppo::FinestraSviluppo(), nullptr);
        EXPECT_NE(TInstradamentoSviluppo::FinestraStima(), nullptr);
        EXPECT_NE(TInstradamentoSviluppo::FinestraRicalcolo(), nullptr);
        ASSERT_NE(w->FormSviluppo, nullptr);
        // While a development keeps the main window disabled, its progress
        // windows stay usable.
        FinestraPrincipale().Abilita(false);
        EXPECT_FALSE(FinestraPrincipale().Abilitata());
        EXPECT_TRUE(w->FormSviluppo->isEnabled());
        EXPECT_TRUE(w->FrmCalcolo->isEnabled());
        EXPECT_TRUE(w->FormRicalcolo->isEnabled());
        FinestraPrincipale().Abilita(true);
        // "Sviluppo" stays above the main window it disables (transient for
        // it): a click on the main window cannot bury it.
        SistemaCorrente->Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7});
        w->AggiornaAbilitazioni();
        QAction* sviluppo = w->Azione("Elaborazione/Sviluppo");
        ASSERT_NE(sviluppo, nullptr);
        ASSERT_TRUE(sviluppo->isEnabled());
        sviluppo->trigger();
        ASSERT_TRUE(w->FormSviluppo->isVisible());
        ASSERT_NE(w->FormSviluppo->windowHandle(), nullptr);
        EXPECT_EQ(w->FormSviluppo->windowHandle()->transientParent(), w->windowHandle());
        EXPECT_FALSE(w->isEnabled());
        w->FormSviluppo->BtnOK->click();
        EXPECT_TRUE(w->isEnabled());
        SistemaCorrente->Modificato = false;
        // "Numero di Colonne" at the main window's right edge, 50 pixels down,
        // at its own size (within the frame the window system adds).
        w->FormRicalcolo->Posiziona(*w);
        w->FormRicalcolo->show();
        const QPoint destra = w->mapToGlobal(QPoint(w->width(), 50));
        EXPECT_NEAR(w->FormRicalcolo->geometry().right() + 1, destra.x(), 10);
        EXPECT_NEAR(w->FormRicalcolo->geometry().y(), destra.y(), 10);
        EXPECT_LE(w->FormRicalcolo->width(), 2 * w->FormRicalcolo->sizeHint().width());
        w->FormRicalcolo->hide();
        // The timer fires once: a second run does not start again.
        intro.Timer1Timer();
        EXPECT_EQ(intro.Avvii(), 1);
        EXPECT_FALSE(SistemaCorrente->Modificato);
        // Closing the splash closes the main window.
        intro.close();
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(ProgressoAnalisi(), nullptr);
    EXPECT_EQ(TInstradamentoSviluppo::FinestraSviluppo(), nullptr);
    EXPECT_TRUE(avvio.messaggi.Testi().filter("Errore durante l'avvio").isEmpty()) << avvio.messaggi.Testi().join('|').toStdString();
}

TEST(FormIntro, AFailedStartShowsTheMessage) {
    TAvvioIntro avvio;
    TIntroGuasta intro;
    EXPECT_FALSE(intro.AvviaProgramma());
    EXPECT_EQ(intro.FormPrincipale(), nullptr);
    ASSERT_FALSE(avvio.messaggi.Testi().isEmpty());
    EXPECT_EQ(avvio.messaggi.Testi().last(), "Errore durante l'avvio del programma");
    // The failed start asked the application to end; outside its loop that
    // request would end every later modal loop at once. One run of the
    // application's loop takes it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace
