/*
 * Checks the view that T_ArchivioGenerico gives of the draws archive: its filter, the draw loaded
 * into the global ColonnaCorrente, and a draw's number, year and text. The view is handed no
 * archive, so the fixture that provides one is built first.
 */
#include <gtest/gtest.h>

#include "SupportoArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/T_ArchivioGenerico.h"
#include "support/StatoGlobale.h"

TEST(ArchivioGenerico, VistaDellArchivio) {
    TArchivioDiProva a({{3, 15, 22, 40, 61, 90}, {1, 2, 3, 4, 5, 6}});
    a.archivio.Estrazioni[1].Numero = 27;
    a.archivio.Estrazioni[1].Data = QDate(2019, 3, 5);
    T_ArchivioGenerico v;
    EXPECT_EQ(v.NumeroEstrazioni(), 2);
    EXPECT_TRUE(v.EstrazioneAccettata(0));
    EXPECT_TRUE(v.EstrazioneAccettata(1));
    a.archivio.ClasseDiEstrazioni.Tutte = false;
    a.archivio.ClasseDiEstrazioni.PosizioneIniziale = 1;
    EXPECT_FALSE(v.EstrazioneAccettata(0));
    EXPECT_TRUE(v.EstrazioneAccettata(1));
    EXPECT_FALSE(v.EstrazioneAccettata(2));  // past the archive
    EXPECT_FALSE(v.EstrazioneAccettata(-1));

    // Starting from nines shows that the two places after a draw's six numbers are zeroed, and
    // that an index outside the archive clears the whole column.
    ColonnaCorrente = T_Colonna{9, 9, 9, 9, 9, 9, 9, 9};
    v.ImpostaColonnaCorrente(0);
    EXPECT_EQ(ColonnaCorrente, (T_Colonna{3, 15, 22, 40, 61, 90, 0, 0}));
    v.ImpostaColonnaCorrente(5);
    EXPECT_EQ(ColonnaCorrente, T_Colonna{});

    testsupport::StatoGlobale stato(8);
    int32_t numero = -1, anno = -1;
    QString testo;
    v.DatiEstrazione(1, numero, anno, testo);
    EXPECT_EQ(numero, 27);
    EXPECT_EQ(anno, 2019);
    EXPECT_EQ(testo, "1 2 3 4 5 6");
    EXPECT_EQ(NumeriPerColonna, 8);
    stato.Ripristina();
    // The variables still hold the second draw's data, so 0 and an empty text show that a bad
    // index overwrites them.
    v.DatiEstrazione(7, numero, anno, testo);
    EXPECT_EQ(numero, 0);
    EXPECT_TRUE(testo.isEmpty());
}

TEST(ArchivioGenerico, ArchivioVuoto) {
    TArchivioDiProva vuoto({});
    T_ArchivioGenerico v;
    int visitate = 0;
    for (int i = 0; i < v.NumeroEstrazioni(); ++i) visitate += v.EstrazioneAccettata(i);
    EXPECT_EQ(visitate, 0);
    EXPECT_EQ(v.NumeroEstrazioni(), 0);
}
