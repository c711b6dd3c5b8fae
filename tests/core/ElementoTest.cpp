// A missing item fails the case that reads it, not the whole program.
#include <QStandardItemModel>
#include <gtest/gtest-spi.h>

#include "support/Elemento.h"

TEST(Elemento, AMissingItemFailsTheCaseWithoutACrash) {
    QStandardItemModel m(1, 1);
    m.setItem(0, 0, new QStandardItem(QStringLiteral("a")));
    EXPECT_EQ(Esiste(m.item(0, 0))->text(), "a");
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(Esiste(m.item(5, 6))->text().isEmpty()), "no item there");
    EXPECT_NONFATAL_FAILURE(Esiste(m.horizontalHeaderItem(3))->setText(QStringLiteral("x")), "no item there");
}
