// The ready-made reductions window's forecast of the tests: on its second
// page, 10 numbers (30 to 39) with 2 fixed (10 and 20).
#pragma once
#include <QTabWidget>

#include "core/TCombinazione.h"
#include "core/windows/TGraphNumSelector.h"
#include "system/windows/TFrmRidottiImmediati.h"

namespace testsupport {

inline void DieciNumeriConDueFisse(TFrmRidottiImmediati& f) {
    f.Pagine->setCurrentIndex(1);
    TCombinazione fisse, pro;
    fisse.ImpostaDaByte({10, 20});
    pro.ImpostaDaByte({30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
    f.NumSelectorFisse->ImpostaSelezionati(fisse);
    f.NumSelectorPro->ImpostaSelezionati(pro);
}

}  // namespace testsupport
