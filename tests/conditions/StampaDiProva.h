// A printer on a PDF file with its recorded preview, for the print tests.
#pragma once
#include <QPrinter>
#include <QStringList>

#include "core/TStampaRegistrata.h"
#include "core/TmmPrinter.h"
#include "support/TestSupport.h"

struct TStampaDiProva {
    QPrinter p{QPrinter::HighResolution};
    TmmPrinter st{ImpostaPdf(p)};
    static QPrinter& ImpostaPdf(QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(testsupport::NuovaCartella() + "/c.pdf");
        p.setResolution(600);
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        return p;
    }
    // Every text printed on page 0, in order.
    QStringList Testi() {
        QStringList t;
        for (const TPrimitivaStampa& x : st.StampanteAnteprima().Pagina(0))
            if (x.Tipo == TPrimitivaStampa::tpTesto) t << x.Testo;
        return t;
    }
};
