// The program's start-up for window tests that need the global managers and
// the current system, and the shut-down in reverse order.
#pragma once
#include <gtest/gtest.h>

#include "core/Colonne.h"
#include "system/GestoriGlobali.h"

struct TAvvioProgramma {
    TAvvioProgramma() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
    }
    ~TAvvioProgramma() {
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
        NumeriPerColonna = 6;
    }
    TAvvioProgramma(const TAvvioProgramma&) = delete;
    TAvvioProgramma& operator=(const TAvvioProgramma&) = delete;
};
