/*
 * Prints grids of several heights and reads the recorded pages back, checking page breaks, title
 * and repeated header. Griglia writes its own coordinates into each cell, so a text found on a
 * page tells which row landed there. Testi collects those texts from a page after the print has
 * ended.
 */
#include "system/StampaGaranzie.h"

#include <gtest/gtest.h>

#include "core/TGrigliaStampabile.h"
#include "core/TmmPrinter.h"
#include "support/PaginePdf.h"
#include "support/TestSupport.h"

namespace {
class Griglia : public TGrigliaStampabile {
public:
    explicit Griglia(int righe) : righe_(righe) {}
    int NumeroColonne() const override { return 5; }
    int NumeroRighe() const override { return righe_; }
    int LarghezzaColonna(int) const override { return 50; }
    int AltezzaRiga(int) const override { return 18; }
    QString Cella(int c, int r) const override { return QString("c%1r%2").arg(c).arg(r); }

private:
    int righe_;
};

// Pages count from 0, and primitives other than text are skipped.
QStringList Testi(const TStampaRegistrata& d, int pagina) {
    QStringList t;
    for (const TPrimitivaStampa& p : d.Pagina(pagina))
        if (p.Tipo == TPrimitivaStampa::tpTesto) t << p.Testo;
    return t;
}
}  // namespace

TEST(StampaGaranzie, BlocchiDi63RigheConIntestazione) {
    TPaginePdf pdf(testsupport::NuovaCartella() + "/g.pdf");
    struct Caso {
        int righe, errori, pagine;
    };
    // The row count includes the header, row 0. 63 rows just fill a page; 64 leave row 63 alone on
    // a second one, and 130 start pages at rows 0, 63 and 126.
    const Caso casi[] = {{11, 0, 1}, {63, 1, 1}, {64, 2, 2}, {130, 3, 3}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.righe);
        TmmPrinter st(pdf);
        ASSERT_TRUE(st.InizioStampa());
        StampaGaranzie(st, Griglia(c.righe), c.errori);
        ASSERT_TRUE(st.FineStampa());
        const TStampaRegistrata& d = st.StampanteAnteprima();
        ASSERT_EQ(d.NumeroPagine(), c.pagine);
        const QStringList prima = Testi(d, 0);
        EXPECT_TRUE(prima.contains(TitoloStampaGaranzie(c.errori)));
        EXPECT_EQ(prima.count("c0r0"), 1);
        // For 130 rows this is c4r62, the last cell of the first page.
        EXPECT_TRUE(prima.contains(QString("c4r%1").arg(std::min(c.righe, 63) - 1)));
        for (int p = 1; p < c.pagine; ++p) {
            const QStringList t = Testi(d, p);
            EXPECT_TRUE(t.contains("c0r0"));  // the header again
            EXPECT_TRUE(t.contains(QString("c0r%1").arg(63 * p)));
            EXPECT_FALSE(t.contains(TitoloStampaGaranzie(c.errori)));
        }
    }
    EXPECT_EQ(TitoloStampaGaranzie(2), "Stampa delle garanzie del sistema con due errori sul pronostico");
}
