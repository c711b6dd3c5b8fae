// A real start-up for the window tests (folders, managers, current system),
// undone in reverse order, with the messages answered by the test.
#pragma once
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/Colonne.h"
#include "core/TRegistroMessaggi.h"
#include "core/TServiziFinestraPrincipale.h"
#include "system/GestoriGlobali.h"
#include "support/StatoGlobale.h"

struct TAvvioProgramma {
    testsupport::StatoGlobale stato{6};  // put back last
    TRegistroMessaggi messaggi;
    TAvvioProgramma() {
        // An exit asked by an earlier test ends every later dialog's loop at
        // once; a run of the application's loop clears it.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
    }
    ~TAvvioProgramma() {
        ImpostaFinestraPrincipale(nullptr);
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
};
