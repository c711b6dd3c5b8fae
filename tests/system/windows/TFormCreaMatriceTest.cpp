/*
 * Checks the window that creates a matrix file and a text description beside it. While it lives,
 * the window changes the settings of the system it was given, and its destruction puts them back.
 * Crea runs the development through SviluppaMatrice, which most tests here replace with a stub,
 * and then stores the description. It reports the matrix as created only when both steps succeed,
 * and a failed development leaves the earlier files as they were.
 */
#include "system/windows/TFormCreaMatrice.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "core/T_GestoreListaColonne.h"
#include "support/DiscoPieno.h"
#include "support/TestSupport.h"
#include "system/SupportoSistema.h"

TEST(TFormCreaMatrice, ImpostazioniTenuteERestituite) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    // These settings differ from the ones the window imposes, so that both the change and the
    // restoring can be seen.
    s.Pronostico.ImpostaDaByte({10, 20, 30, 40, 50, 60, 70, 80});
    s.Fisse.ImpostaDaByte({10});
    s.Sorgente.Provenienza = T_Sorgente::spFileColonne;
    s.Elaborazione.SviluppaInMemoria = true;
    avvio.stato.Lunghezza(7);
    GestoreCondizionamenti->Condizione(3)->Abilitata = true;
    {
        // Lives in its own block because its destructor does the restoring checked after it.
        TFormCreaMatrice f(s);
        EXPECT_EQ(f.property("ContestoAiuto").toInt(), 41);
        EXPECT_EQ(s.Pronostico.NumElementi, 7);
        EXPECT_EQ(s.Fisse.NumElementi, 1);
        EXPECT_EQ(s.Sorgente.Provenienza, T_Sorgente::spPronostico);
        EXPECT_FALSE(GestoreCondizionamenti->Condizione(3)->Abilitata);
        // N07 and F1 are the 7 forecast numbers and the 1 fixed number now in the system. The name
        // is rebuilt whenever a control changes: 12 numbers turn N07 into N12.
        EXPECT_EQ(f.NomeMatriceEdit->text(), "N07F1G4V1E6L6_Pers");
        EXPECT_TRUE(f.GruppoGaranzie->isEnabled());
        EXPECT_FALSE(f.ListaOrtogonale->isEnabled());
        f.Tipo->setCurrentIndex(1);
        EXPECT_FALSE(f.GruppoGaranzie->isEnabled());
        EXPECT_EQ(f.NomeMatriceEdit->text(), "N07F1G3V1E3L6_Pers");
        f.SpinNum->setValue(12);
        EXPECT_EQ(f.NomeMatriceEdit->text(), "N12F1G3V1E3L6_Pers");
    }
    // Back to 8, although the window had cut it to 7 and its control was then set to 12.
    EXPECT_EQ(s.Pronostico.NumElementi, 8);
    EXPECT_EQ(s.Fisse.NumElementi, 1);
    EXPECT_EQ(s.Sorgente.Provenienza, T_Sorgente::spFileColonne);
    EXPECT_TRUE(s.Elaborazione.SviluppaInMemoria);
    EXPECT_EQ(NumeriPerColonna, 7);
    EXPECT_TRUE(GestoreCondizionamenti->Condizione(3)->Abilitata);
}

TEST(TFormCreaMatrice, CreaSalvaLaDescrizioneOTieneIFileDiPrima) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    const QString cartella = testsupport::NuovaCartella();
    const QString matrice = cartella + "/N07F1G4V1E6L6_Pers.Cmb", descrizione = cartella + "/N07F1G4V1E6L6_Pers.txt";
    TFormCreaMatrice f(s);
    // Sends the output to a fresh folder, so that the test leaves the usual matrix folder alone.
    f.CartellaMatriciUsata = cartella;
    f.Descrizione->setPlainText("  \n\nMatrice di prova\nseconda riga");
    int sviluppi = 0;
    // Replaces the real development. Crea must have set FileDestinatario before this call, as the
    // stub writes its eight bytes there.
    f.SviluppaMatrice = [&](T_Sistema& sis) {
        ++sviluppi;
        testsupport::ScriviFile(sis.Elaborazione.FileDestinatario, QByteArray(8, '\1'));
        return true;
    };
    ASSERT_TRUE(f.Crea());
    EXPECT_EQ(avvio.messaggi.Testi().last(), QString::fromUtf8(MessaggioMatriceCreata));
    // The blank lines at the start are dropped, the inner line break becomes CR LF, and none is
    // added after the last line.
    EXPECT_EQ(testsupport::LeggiFile(descrizione), "Matrice di prova\r\nseconda riga");
    EXPECT_EQ(testsupport::LeggiFile(matrice), QByteArray(8, '\1'));

    // A failed development keeps the matrix of the same name and its description.
    f.Descrizione->setPlainText("Altra descrizione");
    f.SviluppaMatrice = [&](T_Sistema&) { return false; };
    EXPECT_FALSE(f.Crea());
    EXPECT_EQ(testsupport::LeggiFile(matrice), QByteArray(8, '\1'));
    EXPECT_EQ(testsupport::LeggiFile(descrizione), "Matrice di prova\r\nseconda riga");
    EXPECT_EQ(sviluppi, 1);

    // With no matrix before, a failed development leaves none.
    ASSERT_TRUE(QFile::remove(matrice));
    // Writes part of a file and then fails, so Crea has to remove what the development left
    // behind.
    f.SviluppaMatrice = [&](T_Sistema& sis) {
        testsupport::ScriviFile(sis.Elaborazione.FileDestinatario, QByteArray(4, '\1'));
        return false;
    };
    EXPECT_FALSE(f.Crea());
    EXPECT_FALSE(QFile::exists(matrice));
    // The whole folder is listed, so a leftover temporary file would fail the test too. The
    // description is the one from the first creation.
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{"N07F1G4V1E6L6_Pers.txt"});
}

// The description written but not put in place (a folder took its name while
// the matrix was developed): the wizard says so and not that the matrix is in.
TEST(TFormCreaMatrice, DescrizioneNonMessaAlPostoNonDiceInserita) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    const QString cartella = testsupport::NuovaCartella();
    const QString descrizione = cartella + "/N07F1G4V1E6L6_Pers.txt";
    TFormCreaMatrice f(s);
    f.CartellaMatriciUsata = cartella;
    f.Descrizione->setPlainText("Matrice di prova");
    f.SviluppaMatrice = [&](T_Sistema& sis) {
        testsupport::ScriviFile(sis.Elaborazione.FileDestinatario, QByteArray(8, '\1'));
        // Runs during the development, before the description is put in place. The inner folder
        // keeps the one with the description's name from being empty, so it can't simply be
        // removed or replaced. mkpath returns true, so the development itself counts as a success.
        return QDir().mkpath(descrizione + "/occupata");
    };
    EXPECT_FALSE(f.Crea());
    EXPECT_TRUE(avvio.messaggi.Testi().contains(QString::fromUtf8(MessaggioDescrizioneNonSalvata)));
    EXPECT_FALSE(avvio.messaggi.Testi().contains(QString::fromUtf8(MessaggioMatriceCreata)));
    EXPECT_TRUE(QFileInfo(descrizione).isDir());
}

// The wizard's two files on a full, a read-only and a blocked disk: the
// matrix of the same name and its description stay as they were, and the
// window says the creation failed.
TEST(TFormCreaMatrice, DiscoPienoTieneMatriceEDescrizione) {
    RICHIEDE_MONTAGGIO();
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    const QString base = testsupport::NuovaCartella();
    // Each case names the file whose saving must fail, the one beside it that must not change, and
    // the description typed in the window.
    const struct {
        const char* file;
        const char* altro;
        const char* descrizione;
    } casi[] = {
        {"N07F1G4V1E6L6_Pers.Cmb", "N07F1G4V1E6L6_Pers.txt", ""},  // the development's save
        {"N07F1G4V1E6L6_Pers.txt", "N07F1G4V1E6L6_Pers.Cmb", "Matrice di prova"},
    };
    int i = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        // A folder for each case, so that files left by the first don't affect the second.
        const QString cartella = base + "/" + QString::number(++i);
        const QString altro = cartella + "/" + c.altro;
        const QByteArray vecchioAltro = "il file accanto, che resta com'era";
        TFormCreaMatrice f(s);
        f.CartellaMatriciUsata = cartella;
        f.Descrizione->setPlainText(c.descrizione);
        testsupport::VerificaSalvataggioImpossibile(
            cartella + "/" + c.file,
            [&] {
                // The other file, there where the disk lets it be, stays as it was.
                if (!QFile::exists(altro) &&
                    (!testsupport::ScriviFile(altro, vecchioAltro) || testsupport::LeggiFile(altro) != vecchioAltro))
                    QFile::remove(altro);
                // The disk may refuse even the neighbouring file, and a partly written one is
                // removed above. If it could not be written, it must still be missing after Crea.
                const bool cera = QFile::exists(altro);
                // The message log is shared by all the attempts, so an older message must not be
                // taken for one of this attempt.
                avvio.messaggi.Messaggi.clear();
                const bool creata = f.Crea();
                EXPECT_FALSE(avvio.messaggi.Testi().contains(QString::fromUtf8(MessaggioMatriceCreata)));
                EXPECT_EQ(QFile::exists(altro), cera);
                if (cera) EXPECT_EQ(testsupport::LeggiFile(altro), vecchioAltro);
                return creata;
            },
            {c.altro});
    }
    // On a sound disk the real development writes both.
    const QString cartella = base + "/sano";
    // SviluppaMatrice is left alone here, so the window's own development runs. The test does not
    // make the folder "sano" itself, so Crea has to.
    TFormCreaMatrice f(s);
    f.CartellaMatriciUsata = cartella;
    f.Descrizione->setPlainText("Matrice di prova");
    ASSERT_TRUE(f.Crea());
    T_GestoreListaColonne colonne;
    // Reading the file back with the program's own loader shows that it is a valid column file and
    // not just that it exists.
    ASSERT_TRUE(colonne.CaricaDaFileFN(cartella + "/N07F1G4V1E6L6_Pers.Cmb"));
    EXPECT_GT(colonne.NumeroDiColonne(), 0);
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/N07F1G4V1E6L6_Pers.txt"), "Matrice di prova");
}
