// The window tests' watchdog: a modal window nobody closes fails the case
// that left it, by name, and is closed.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>

#include "support/SorveglianzaModale.h"

TEST(SorveglianzaModale, FinestraModaleLasciataApertaFallisceIlCaso) {
    const int prima = testsupport::LimiteSorveglianzaModale(300);
    ASSERT_GT(prima, 0) << "the test entry starts the watchdog";
    static int esito = -1;
    static qint64 durata = 0;
    EXPECT_NONFATAL_FAILURE(
            {
                QDialog d;
                d.setWindowTitle("Nessuno risponde");
                QElapsedTimer t;
                t.start();
                esito = d.exec();
                durata = t.elapsed();
            },
            "s in SorveglianzaModale.FinestraModaleLasciataApertaFallisceIlCaso: closed by the test watchdog");
    testsupport::LimiteSorveglianzaModale(prima);
    EXPECT_EQ(esito, QDialog::Rejected);
    EXPECT_LT(durata, 5000);
}
