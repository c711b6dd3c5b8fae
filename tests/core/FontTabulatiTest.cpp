#include <gtest/gtest.h>

#include "core/Globali.h"
#include "core/TFont.h"

// The listing fonts exist before any window and before the managers: the
// statistics prints take them as they are.
TEST(FontTabulati, CourierSenzaStileA8ea10Punti) {
    struct Caso {
        const TFont& Font;
        int Punti;
    };
    for (const Caso& c : {Caso{FontTabulato8, 8}, Caso{FontTabulato10, 10}}) {
        SCOPED_TRACE(c.Punti);
        EXPECT_EQ(c.Font.Name, "Courier New");
        EXPECT_EQ(c.Font.Size, c.Punti);
        EXPECT_FALSE(c.Font.Bold || c.Font.Italic || c.Font.Underline || c.Font.StrikeOut);
        const QFont qt = c.Font.FontQt();
        EXPECT_EQ(qt.family(), "Courier New");
        EXPECT_EQ(qt.pointSize(), c.Punti);
        EXPECT_FALSE(qt.bold() || qt.italic() || qt.underline() || qt.strikeOut());
    }
    EXPECT_NE(&FontTabulato8, &FontTabulato10);
}
