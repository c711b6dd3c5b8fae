// The program's start-up for window tests that need the global managers and
// the current system, and the shut-down in reverse order; the test keeps its
// own message stand-in. (tests/ui/SupportoAvvio.h has the one that answers
// messages itself: the two need their own names in one test program.)
#pragma once
#include <gtest/gtest.h>

#include "support/StatoGlobale.h"
#include "system/GestoriGlobali.h"

struct TAvvioGestori {
    testsupport::StatoGlobale stato{6};  // put back last
    TAvvioGestori() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
    }
    ~TAvvioGestori() {
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
    TAvvioGestori(const TAvvioGestori&) = delete;
    TAvvioGestori& operator=(const TAvvioGestori&) = delete;
};
