/*
 * Checks that ImpostaParametriMatrice turns a matrix choice into the system's forecast, fixed
 * numbers and options, and returns the destination path whose name encodes them.
 */
#include "system/ParametriMatrice.h"

#include <gtest/gtest.h>

#include "SupportoSistema.h"

TEST(ParametriMatrice, SceltePerTipo) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    struct Caso {
        TSceltaMatrice scelta;
        const char* nome;
        int punti, vincite, modo, garanziaOrto;
        bool condizioni;
    };
    // In the first row the fourth field, 1, gives K 2 and so G 6 - 2 = 4. In the orthogonal row
    // the fifth, 1, gives a guarantee of 4, used for both G and E, and V stays 1 although the
    // choice says 4. The -1 values are not compared.
    const Caso casi[] = {
        {{10, 1, true, 1, 0, 1}, "N10F1G4V1E6L6_Pers.Cmb", 2, 1, 2, 3, true},
        {{12, 0, true, 0, 0, 3}, "N12F0G5V3E6L6_Pers.Cmb", 1, 3, 0, 3, false},
        {{9, 2, true, 2, 2, 1}, "N09F2G3V1E6L6_Pers.Cmb", 3, 1, 2, 5, true},
        {{7, 0, false, 1, 1, 4}, "N07F0G4V1E4L6_Pers.Cmb", -1, 1, -1, 4, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The system is shared by the cases, so options are reset here; forecast and fixed numbers
        // are not, and the call must replace them, as when 12 numbers become 9.
        s.Elaborazione = T_Elaborazione();
        const QString file = ImpostaParametriMatrice(s, c.scelta, "/m");
        EXPECT_EQ(file, QString("/m/") + c.nome);
        EXPECT_EQ(s.Elaborazione.FileDestinatario, file);
        EXPECT_EQ(s.Pronostico.NumElementi, c.scelta.Numeri);
        EXPECT_EQ(s.Pronostico.Numeri[c.scelta.Numeri], c.scelta.Numeri);
        EXPECT_EQ(s.Fisse.NumElementi, c.scelta.Fisse);
        EXPECT_FALSE(s.Elaborazione.SviluppaInMemoria);
        EXPECT_FALSE(s.Elaborazione.UsaDistanzaMinima);
        EXPECT_EQ(s.Elaborazione.UsaCondizionamenti, c.condizioni);
        EXPECT_EQ(s.Elaborazione.UsaAutoRiduzione, c.scelta.Ridotto);
        EXPECT_EQ(s.Elaborazione.UsaOrtogonale, !c.scelta.Ridotto);
        EXPECT_EQ(s.Elaborazione.VinciteMultiple, c.vincite);
        EXPECT_EQ(s.Elaborazione.GaranziaOrtogonale, c.garanziaOrto);
        if (c.scelta.Ridotto) {
            EXPECT_EQ(s.Elaborazione.PuntiDaRidurre, c.punti);
            EXPECT_EQ(s.Elaborazione.TipoOttimizzazione[0], c.modo);
            EXPECT_EQ(s.Elaborazione.Avanzate[0], 1000);
            EXPECT_EQ(s.Elaborazione.Avanzate[1], 100);
        } else {
            EXPECT_EQ(s.Elaborazione.Avanzate[2], 1000);
            EXPECT_EQ(s.Elaborazione.Avanzate[3], 100);
        }
    }
}
