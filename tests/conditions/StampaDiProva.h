// A PDF file as the printer, with its recorded preview, for the print tests.
#pragma once
#include <QStringList>

#include "core/TStampaRegistrata.h"
#include "core/TmmPrinter.h"
#include "support/PaginePdf.h"
#include "support/TestSupport.h"

struct TStampaDiProva {
    TPaginePdf p{testsupport::NuovaCartella() + "/c.pdf"};
    TmmPrinter st{p};
    // Every text printed on page 0, in order.
    QStringList Testi() {
        QStringList t;
        for (const TPrimitivaStampa& x : st.StampanteAnteprima().Pagina(0))
            if (x.Tipo == TPrimitivaStampa::tpTesto) t << x.Testo;
        return t;
    }
};
