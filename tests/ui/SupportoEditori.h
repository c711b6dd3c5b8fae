// The program started with its managers and current system, and the main
// window shown, for the condition editors' tests: Apri opens an item of the
// "Condizioni" menu and lets the test drive the editor it shows.
#pragma once
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QDialog>
#include <QTest>
#include <functional>
#include <memory>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TCombinazione.h"
#include "core/TRegistroMessaggi.h"
#include "support/StatoGlobale.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"
#include "ui/EditoriCondizioni.h"
#include "ui/TFormPrincipale.h"

// Runs a main-window command whose modal window T the test drives; the window
// is closed afterwards if still shown.
template <class T>
void ConFinestraModale(TFormPrincipale& w, const char* comando, const std::function<void(T&)>& azione) {
    bool vista = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        vista = true;
        azione(*f);
        if (f->isVisible()) f->reject();
    });
    QAction* a = w.Azione(QString::fromUtf8(comando));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    EXPECT_TRUE(vista);
}

struct TAvvioEditori {
    testsupport::StatoGlobale stato{6};  // put back last
    TRegistroMessaggi messaggi;
    TAvvioEditori() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
    }
    ~TAvvioEditori() {
        ImpostaEsecuzioneEditori({});
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
};

class TFinestraEditori : public ::testing::Test {
protected:
    TAvvioEditori avvio;
    std::unique_ptr<TFormPrincipale> w;
    T_Sistema& s() { return *SistemaCorrente; }

    // The main window shown, with a forecast of the numbers 1..numeri.
    void Avvia(int numeri) {
        w = std::make_unique<TFormPrincipale>();
        ImpostaFinestraPrincipale(w.get());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        Pronostico(numeri);
    }
    void TearDown() override {
        ImpostaEsecuzioneEditori({});
        ImpostaFinestraPrincipale(nullptr);
        w.reset();
    }
    void Pronostico(int n) {
        TCombinazione c;
        for (int i = 1; i <= n; ++i) c.AggiungiNumeri({uint8_t(i)});
        s().Pronostico.Copia(c);
        w->ImpostaTutto();
    }
    // Opens the item; azione drives the window and closes it.
    void Apri(const char* voce, std::function<void(QDialog&)> azione) {
        bool aperta = false;
        ImpostaEsecuzioneEditori([&](QDialog& d) {
            aperta = true;
            d.show();
            azione(d);
            if (d.isVisible()) d.reject();
            return d.result();
        });
        QAction* a = w->Azione(QString("Condizioni/") + QString::fromUtf8(voce));
        ASSERT_NE(a, nullptr) << voce;
        ASSERT_TRUE(a->isEnabled()) << voce;
        a->trigger();
        EXPECT_TRUE(aperta) << voce;
    }
};
