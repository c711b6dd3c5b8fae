/*
 * Checks the script editor's text handling, its line number margin and its syntax colouring. Lines
 * go in and come out as string lists, and VaiA moves the cursor by row and column. ImpostaSintassi
 * picks the language, and the highlighter then lays its formats on each line, carrying open
 * comments over to the next. The colouring tests read those formats back through FormatoA.
 */
#include "core/windows/TEvidenziatoreScript.h"
#include "core/windows/TScriptEditor.h"

#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// The format at a column of a line, as the highlighter laid it.
QTextCharFormat FormatoA(const TScriptEditor& e, int riga, int colonna) {
    // The highlighter puts its formats on the block's layout and not in the document, so the
    // cursor's character format would not show them. A column outside every range gives a default
    // format, neither bold nor italic.
    const QTextBlock b = e.document()->findBlockByNumber(riga);
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
        if (colonna >= r.start && colonna < r.start + r.length) return r.format;
    return QTextCharFormat();
}

}  // namespace

TEST(TScriptEditor, LineeEPosizione) {
    TScriptEditor e;
    e.ImpostaLinee({"Function calcola", "  return 0", "End Function"});
    EXPECT_EQ(e.Linee(), QStringList({"Function calcola", "  return 0", "End Function"}));
    // An empty document has no line; a single empty line typed is one.
    TScriptEditor vuoto;
    EXPECT_TRUE(vuoto.Linee().isEmpty());
    vuoto.ImpostaLinee({"", ""});
    EXPECT_EQ(vuoto.Linee(), QStringList({"", ""}));
    vuoto.ImpostaLinee({});
    EXPECT_TRUE(vuoto.Linee().isEmpty());
    // VaiA counts rows and columns from 1 while Qt counts from 0, so (2, 3) is block 1, position
    // 2.
    e.VaiA(2, 3);
    EXPECT_EQ(e.textCursor().blockNumber(), 1);
    EXPECT_EQ(e.textCursor().positionInBlock(), 2);
    e.VaiA(99, 99);   // kept inside the text
    EXPECT_EQ(e.textCursor().blockNumber(), 2);
    // The last line, "End Function", has 12 characters, so the cursor stops right after its end.
    EXPECT_EQ(e.textCursor().positionInBlock(), 12);
    e.VaiA(0, 0);
    EXPECT_EQ(e.textCursor().position(), 0);
}

TEST(TScriptEditor, IlMargineCresceConLeRighe) {
    TScriptEditor e;
    e.ImpostaLinee({"a"});
    const int piccolo = e.LarghezzaGutter();
    QStringList molte;
    // The highest line number goes from one digit to five, so the margin needs more room.
    for (int i = 0; i < 12000; ++i) molte << "x";
    e.ImpostaLinee(molte);
    EXPECT_GT(e.LarghezzaGutter(), piccolo);
    e.resize(300, 200);
    e.show();
    e.repaint();   // the gutter paints without trouble
}

TEST(TScriptEditor, UnEvidenziatorePerSintassi) {
    TScriptEditor e;
    e.ImpostaSintassi("PascalScript");
    // The comment opens on the first line and closes at column 13 of the second, so colouring the
    // second line right depends on the state left by the first.
    e.ImpostaLinee({"begin { un commento", "che continua } x := 'testo'; // fine", "end."});
    EXPECT_EQ(e.Sintassi(), "PascalScript");
    EXPECT_EQ(FormatoA(e, 0, 0).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatoA(e, 0, 8).fontItalic());
    EXPECT_TRUE(FormatoA(e, 1, 3).fontItalic());     // still inside the comment
    EXPECT_FALSE(FormatoA(e, 1, 15).fontItalic());   // x
    // Column 21 is the first letter inside the quotes. The colour is compared with the
    // highlighter's own format, so changing the palette does not break the test.
    EXPECT_EQ(FormatoA(e, 1, 21).foreground(), e.Evidenziatore()->formatoTesto.foreground());
    EXPECT_TRUE(FormatoA(e, 1, 30).fontItalic());

    e.ImpostaSintassi("BasicScript");
    e.ImpostaLinee({"Dim x ' commento", "begin"});
    EXPECT_EQ(FormatoA(e, 0, 0).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatoA(e, 0, 8).fontItalic());
    EXPECT_NE(FormatoA(e, 1, 0).fontWeight(), QFont::Bold);   // not a Basic word
    e.ImpostaSintassi("PascalScript");                       // the same text again, at once
    // Dim is no Pascal word, so its bold from the Basic colouring must be gone.
    EXPECT_NE(FormatoA(e, 0, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatoA(e, 1, 0).fontWeight(), QFont::Bold);

    e.ImpostaSintassi("JScript");
    e.ImpostaLinee({"function f() /* a", "b */ { return 1; }"});
    EXPECT_EQ(FormatoA(e, 0, 0).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatoA(e, 1, 0).fontItalic());
    // The comment ends at column 3, so the keyword at column 7 and the digit at column 14 have
    // their own formats again.
    EXPECT_EQ(FormatoA(e, 1, 7).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatoA(e, 1, 14).foreground(), e.Evidenziatore()->formatoNumero.foreground());
}
