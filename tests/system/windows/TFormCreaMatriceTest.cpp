#include "system/windows/TFormCreaMatrice.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "system/SupportoSistema.h"

TEST(TFormCreaMatrice, ImpostazioniTenuteERestituite) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    s.Pronostico.ImpostaDaByte({10, 20, 30, 40, 50, 60, 70, 80});
    s.Fisse.ImpostaDaByte({10});
    s.Sorgente.Provenienza = T_Sorgente::spFileColonne;
    s.Elaborazione.SviluppaInMemoria = true;
    avvio.stato.Lunghezza(7);
    GestoreCondizionamenti->Condizione(3)->Abilitata = true;
    {
        TFormCreaMatrice f(s);
        EXPECT_EQ(f.property("ContestoAiuto").toInt(), 41);
        EXPECT_EQ(s.Pronostico.NumElementi, 7);
        EXPECT_EQ(s.Fisse.NumElementi, 1);
        EXPECT_EQ(s.Sorgente.Provenienza, T_Sorgente::spPronostico);
        EXPECT_FALSE(GestoreCondizionamenti->Condizione(3)->Abilitata);
        EXPECT_EQ(f.NomeMatriceEdit->text(), "N07F1G4V1E6L6_Pers");
        EXPECT_TRUE(f.GruppoGaranzie->isEnabled());
        EXPECT_FALSE(f.ListaOrtogonale->isEnabled());
        f.Tipo->setCurrentIndex(1);
        EXPECT_FALSE(f.GruppoGaranzie->isEnabled());
        EXPECT_EQ(f.NomeMatriceEdit->text(), "N07F1G3V1E3L6_Pers");
        f.SpinNum->setValue(12);
        EXPECT_EQ(f.NomeMatriceEdit->text(), "N12F1G3V1E3L6_Pers");
    }
    EXPECT_EQ(s.Pronostico.NumElementi, 8);
    EXPECT_EQ(s.Fisse.NumElementi, 1);
    EXPECT_EQ(s.Sorgente.Provenienza, T_Sorgente::spFileColonne);
    EXPECT_TRUE(s.Elaborazione.SviluppaInMemoria);
    EXPECT_EQ(NumeriPerColonna, 7);
    EXPECT_TRUE(GestoreCondizionamenti->Condizione(3)->Abilitata);
}

TEST(TFormCreaMatrice, CreaSalvaLaDescrizioneOCancellaIlFile) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    const QString cartella = testsupport::NuovaCartella();
    TFormCreaMatrice f(s);
    f.CartellaMatriciUsata = cartella;
    f.Descrizione->setPlainText("  \n\nMatrice di prova\nseconda riga");
    int sviluppi = 0;
    f.SviluppaMatrice = [&](T_Sistema& sis) {
        ++sviluppi;
        testsupport::ScriviFile(sis.Elaborazione.FileDestinatario, QByteArray(8, '\1'));
        return true;
    };
    ASSERT_TRUE(f.Crea());
    EXPECT_EQ(avvio.messaggi.Testi().last(), QString::fromUtf8(MessaggioMatriceCreata));
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/N07F1G4V1E6L6_Pers.txt"), "Matrice di prova\r\nseconda riga");
    EXPECT_TRUE(QFile::exists(cartella + "/N07F1G4V1E6L6_Pers.Cmb"));

    f.SviluppaMatrice = [&](T_Sistema&) { return false; };
    EXPECT_FALSE(f.Crea());
    EXPECT_FALSE(QFile::exists(cartella + "/N07F1G4V1E6L6_Pers.Cmb"));
    EXPECT_EQ(sviluppi, 1);
}
