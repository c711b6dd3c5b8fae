/*
 * Saves and loads the program settings in new folders and checks what ends up in three stores: the
 * ini text file, the binary calibration file and the keyring, the only one of them that Salva
 * gives the password. Carica fills a TConfigurazione from these stores and Salva writes them back.
 * The keyring is in memory and outlives the objects that point to it, so a second object can show
 * what was really stored. A calibration file that Carica refuses as damaged is protected from
 * Salva until it loads again or ConfermaTaratura is called.
 */
#include "core/TConfigurazione.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "core/TRegistroMessaggi.h"
#include "core/TClasseDiEstrazioni.h"
#include "platform/TFileIni.h"
#include "platform/TPortachiavi.h"
#include "platform/TestoAnsi.h"
#include "support/DiscoPieno.h"
#include "support/TestSupport.h"

namespace {
// A fixed list frees the tests from the printers installed on the machine. Its two names give two
// calibration records, which the checks on DatiTaratura and on the file size rely on.
T_TaraturaSchedine::TFonteStampanti DueStampanti() {
    return [] { return QStringList{"Laser", "PDF"}; };
}

// Collects the warnings shown to the user while it lives.
struct Avvisi {
    // Must exist before the call whose warnings are checked, so tests declare an Avvisi ahead of
    // Carica or Salva.
    TRegistroMessaggi registro;
    QStringList Testi() const { return registro.Testi(); }
};

// The ini is stored as ANSI bytes, so they are decoded before being compared with text.
QString TestoIni(const QString& cartella) {
    return DaAnsi(testsupport::LeggiFile(TConfigurazione::NomeFileIni(cartella)));
}

// ASSERT_TRUE needs a function that returns void. When it fails it leaves this helper only, and
// the calling test goes on.
void ScriviIni(const QString& cartella, const QString& testo) {
    ASSERT_TRUE(testsupport::ScriviFile(TConfigurazione::NomeFileIni(cartella), InAnsi(testo)));
}
}  // namespace

TEST(TConfigurazione, PrimoAvvioSenzaFile) {
    TPortachiaviMemoria pc;
    TConfigurazione c(&pc, DueStampanti());
    // A folder without files is a normal first start: Carica answers true and the defaults stand.
    ASSERT_TRUE(c.Carica(testsupport::NuovaCartella()));
    EXPECT_TRUE(c.SalvaCombNelSistema);
    EXPECT_FALSE(c.ValutazioneCompletaCnd);
    EXPECT_EQ(c.TipoSchedina, 5);
    EXPECT_EQ(c.ColonnePerSchedina(), 5);
    EXPECT_EQ(c.CostoColonna, 1.0);
    EXPECT_EQ(c.Ostrane.Porta, 2);
    EXPECT_EQ(c.Internet.Porta, 80);
    EXPECT_TRUE(c.Cedolina.CostoGrande);
    EXPECT_TRUE(c.Cedolina.StampaNumeri);
    EXPECT_EQ(c.Sfondo, TConfigurazione::SfondoPredefinito());
    EXPECT_TRUE(c.Sfondo.endsWith("/yello032.bmp"));
    // The default path is longer than the field holds: it is cut, as every text.
    EXPECT_EQ(c.Ostrane.PercorsoDiRete,
              QString("\\\\NomeComputer\\C\\Programmi\\Marlocor\\OstraneSpooler\\SpoolData").left(50));
    // 15 characters are the length of the longest dotted address, such as 192.168.100.200.
    EXPECT_LE(c.Internet.Indirizzo.size(), 15);
    EXPECT_TRUE(c.Internet.Password.isEmpty());
    EXPECT_EQ(c.ImpTabulato.SpazioOriz, 4);
    EXPECT_EQ(c.ImpProspetto.ColoreBordiCommento, 255);
    EXPECT_EQ(c.TaraturaSchedine.DatiTaratura.size(), 2u);
}

TEST(TConfigurazione, TipoSchedina) {
    // The three answers follow from TipoSchedina at each call, since the loop changes only that
    // field. Direction does not depend on the number of columns: 4 has two columns and 6 has five,
    // and both are horizontal.
    const struct {
        int tipo;
        bool daDue;
        int colonne;
        bool orizzontale;
    } casi[] = {{1, true, 2, false}, {3, true, 2, false}, {4, true, 2, true}, {5, false, 5, false}, {6, false, 5, true}};
    TPortachiaviMemoria pc;
    TConfigurazione c(&pc, DueStampanti());
    for (const auto& k : casi) {
        SCOPED_TRACE(k.tipo);
        c.TipoSchedina = k.tipo;
        EXPECT_EQ(c.SchedinaDaDue(), k.daDue);
        EXPECT_EQ(c.ColonnePerSchedina(), k.colonne);
        EXPECT_EQ(c.Orizzontale(), k.orizzontale);
    }
}

TEST(TConfigurazione, AndataERitorno) {
    const QString dir = testsupport::NuovaCartella();
    const QString sfondo = dir + "/mio sfondo.bmp";
    // The file must exist, since Carica puts the default in place of a background it cannot find.
    // Two letters are enough, with no real picture behind them.
    ASSERT_TRUE(testsupport::ScriviFile(sfondo, "BM"));
    TPortachiaviMemoria pc;
    {
        // A block of its own, so that this object is gone before the second one loads, which can
        // then learn the values only from the folder and the keyring.
        TConfigurazione c(&pc, DueStampanti());
        c.Sfondo = sfondo;
        c.SalvaCombNelSistema = false;
        c.ValutazioneCompletaCnd = true;
        c.TipoSchedina = 2;
        c.CostoColonna = 0.5;
        c.CartellaRicercaMetodi = dir + "/Metodi";
        c.Ostrane = {7, true, false, "//server/spool", "/opt/ostrane/libSisalOstrane.so", "/opt/ostrane/OstraneSpooler", "https://example.org/spooler"};
        c.DatiRicevitoria = {QString::fromUtf8("Ricevitoria dell'Euro €"), "Via Roma 1", QString::fromUtf8("Forlì"), "0543 123"};
        // The blank, the = and the euro sign in the password must come back unchanged through the
        // keyring.
        c.Internet = {true, "10.0.0.9", 8080, "mario", "pa ss=word€"};
        c.Cedolina = {false, true};
        c.ImpTabulato.SpazioOriz = 6;
        c.ImpTabulato.Font.Bold = true;
        c.ImpTabulato.ColoreBordi = 255;
        // Each of the two fonts gets a different change, so that keys shared or swapped between
        // them would show below: FontCommento must keep size 8 and FontCondizioni must not turn
        // italic.
        c.ImpProspetto.FontCondizioni.Size = 11;
        c.ImpProspetto.FontCommento.Italic = true;
        c.TaraturaSchedine.ColPerSched = 2;
        c.TaraturaSchedine.DatiTaratura[0].Dati[2].ScrittaY = 123.25;
        ASSERT_TRUE(c.Salva(dir));
    }
    const QString testo = TestoIni(dir);
    const QByteArray grezzo = testsupport::LeggiFile(TConfigurazione::NomeFileIni(dir));
    // Checked on the raw bytes, because decoding would hide the encoding: the euro sign must be
    // the single byte 0x80.
    EXPECT_TRUE(grezzo.contains("Intestazione=Ricevitoria dell'Euro \x80\r\n"));
    // The forms on disk are 0 or 1 for booleans and a point for decimals. The CR LF added to each
    // line closes the match, so TipoSchedina=2 cannot pass on a longer value such as 25.
    for (const char* riga : {"[Varie]", "SalvaCombNelSistema=0", "ValutazioneCompletaCnd=1", "CostoColonna=0.5",
                             "TipoSchedina=2", "UsaRete=1", "UsaSpooler=0", "Font Name=Courier New", "Font Bold=1",
                             "[Cedolina]", "CostoGrande=0", "StampaNumeri=1", "NomeUtente=mario"})
        EXPECT_TRUE(testo.contains(QString(riga) + "\r\n")) << riga;
    // Not even the key may be there, and the next check looks for the value under any other key.
    EXPECT_FALSE(testo.contains("Password"));
    EXPECT_FALSE(testo.contains("pa ss"));
    EXPECT_EQ(pc.Voci.value(ChiavePasswordDownload), QString::fromUtf8("pa ss=word€"));

    TConfigurazione c(&pc, DueStampanti());
    ASSERT_TRUE(c.Carica(dir));
    EXPECT_EQ(c.Sfondo, sfondo);
    EXPECT_FALSE(c.SalvaCombNelSistema);
    EXPECT_TRUE(c.ValutazioneCompletaCnd);
    EXPECT_EQ(c.TipoSchedina, 2);
    EXPECT_EQ(c.CostoColonna, 0.5);
    EXPECT_EQ(c.CartellaRicercaMetodi, dir + "/Metodi");
    EXPECT_EQ(c.Ostrane.Porta, 7);
    EXPECT_TRUE(c.Ostrane.UsaRete);
    EXPECT_EQ(c.Ostrane.PercorsoDiRete, "//server/spool");
    EXPECT_EQ(c.Ostrane.Libreria, "/opt/ostrane/libSisalOstrane.so");
    EXPECT_EQ(c.Ostrane.Spooler, "/opt/ostrane/OstraneSpooler");
    EXPECT_EQ(c.DatiRicevitoria.Intestazione, QString::fromUtf8("Ricevitoria dell'Euro €"));
    EXPECT_EQ(c.DatiRicevitoria.Citta, QString::fromUtf8("Forlì"));
    EXPECT_EQ(c.DatiRicevitoria.Telefono, "0543 123");
    EXPECT_TRUE(c.Internet.UsaProxy);
    EXPECT_EQ(c.Internet.Indirizzo, "10.0.0.9");
    EXPECT_EQ(c.Internet.Porta, 8080);
    EXPECT_EQ(c.Internet.NomeUtente, "mario");
    EXPECT_EQ(c.Internet.Password, QString::fromUtf8("pa ss=word€"));
    EXPECT_FALSE(c.PasswordSoloPerSessione());
    EXPECT_FALSE(c.Cedolina.CostoGrande);
    EXPECT_EQ(c.ImpTabulato.SpazioOriz, 6);
    EXPECT_TRUE(c.ImpTabulato.Font.Bold);
    EXPECT_EQ(c.ImpTabulato.ColoreBordi, 255);
    EXPECT_EQ(c.ImpProspetto.FontCondizioni.Size, 11);
    EXPECT_FALSE(c.ImpProspetto.FontCondizioni.Italic);
    EXPECT_TRUE(c.ImpProspetto.FontCommento.Italic);
    EXPECT_EQ(c.ImpProspetto.FontCommento.Size, 8);
    EXPECT_EQ(c.TaraturaSchedine.ColPerSched, 2);
    EXPECT_EQ(c.TaraturaSchedine.DatiTaratura[0].Dati[2].ScrittaY, 123.25);
}

TEST(TConfigurazione, TestiTagliatiEValoriVecchi) {
    const QString dir = testsupport::NuovaCartella();
    const QString lungo = QString(75, 'A');
    // Values that do not fit the fields: texts that are too long, a decimal comma, a background
    // that does not exist and a type 9, which falls back to 5. Carica adjusts them and still
    // answers true.
    ScriviIni(dir, "[DatiRicevitoria]\r\nIntestazione=" + lungo + "\r\n[Varie]\r\nCostoColonna=0,75\r\n"
                   "Sfondo=/non/esiste.bmp\r\nTipoSchedina=9\r\n[Ostrane]\r\nPercorsoDiRete=" + QString(70, 'p') +
                   "\r\n[Proxy]\r\nIndirizzo=192.168.100.200.1\r\n[Barra]\r\nStato=abc\r\n");
    TPortachiaviMemoria pc;
    TConfigurazione c(&pc, DueStampanti());
    ASSERT_TRUE(c.Carica(dir));
    EXPECT_EQ(c.DatiRicevitoria.Intestazione, QString(60, 'A'));
    EXPECT_EQ(c.CostoColonna, 0.75);  // a comma from an old file
    EXPECT_EQ(c.Sfondo, TConfigurazione::SfondoPredefinito());
    EXPECT_EQ(c.TipoSchedina, 5);
    EXPECT_EQ(c.Ostrane.PercorsoDiRete.size(), 50);
    // The 17 characters in the file are cut to 15, which drops the final ".1".
    EXPECT_EQ(c.Internet.Indirizzo, "192.168.100.200");
    // The save writes the adjusted values, so 0,75 becomes 0.75. It must update the file rather
    // than start a new one, or sections this class does not handle would be lost.
    ASSERT_TRUE(c.Salva(dir));
    const QString testo = TestoIni(dir);
    EXPECT_TRUE(testo.contains("Intestazione=" + QString(60, 'A') + "\r\n"));
    EXPECT_TRUE(testo.contains("CostoColonna=0.75\r\n"));
    EXPECT_TRUE(testo.contains("[Barra]\r\nStato=abc\r\n"));  // the main window's section stays
}

TEST(TConfigurazione, SezioniDiStampa) {
    const QString dir = testsupport::NuovaCartella();
    ScriviIni(dir, "[Prospetto]\r\nColoreBordiCommento=16711680\r\nFont Size=12\r\n");
    TPortachiaviMemoria pc;
    TConfigurazione c(&pc, DueStampanti());
    // Set before the load to show that missing keys are not all treated alike: ColoreBordi falls
    // to 0, while SpazioVert keeps its 9.
    c.ImpTabulato.ColoreBordi = 255;
    c.ImpTabulato.SpazioVert = 9;
    ASSERT_TRUE(c.Carica(dir));
    EXPECT_EQ(c.ImpTabulato.ColoreBordi, 0);  // no section: 0, not the value in memory
    EXPECT_EQ(c.ImpTabulato.SpazioVert, 9);
    // 16711680 is 0xFF0000 and reads as blue, so the high byte is blue and the low byte red, the
    // reverse of the usual RRGGBB order.
    EXPECT_EQ(ColoreDaIntero(c.ImpProspetto.ColoreBordiCommento), QColor(Qt::blue));
    // This key is missing although its section exists, and the result is 65280, or 0x00FF00, not
    // the 0 given to ColoreBordi above.
    EXPECT_EQ(c.ImpProspetto.ColoreBordiCondizioni, 65280);
    // An old file: both prospect fonts take its one set of keys.
    EXPECT_EQ(c.ImpProspetto.FontCondizioni.Size, 12);
    EXPECT_EQ(c.ImpProspetto.FontCommento.Size, 12);
    TImpProspetto copia;
    copia.Copia(c.ImpProspetto);
    EXPECT_EQ(copia.ColoreBordiCommento, 16711680);
    EXPECT_EQ(copia.FontCommento, c.ImpProspetto.FontCommento);
}

TEST(TConfigurazione, PasswordInChiaroPassaAlPortachiavi) {
    const QString dir = testsupport::NuovaCartella();
    // Carica accepts a password in clear from the ini, and the next Salva moves it to the keyring
    // and removes its key from the file.
    ScriviIni(dir, "[DownloadArchivi]\r\nNomeUtente=anna\r\nPassword=vecchia\r\n");
    TPortachiaviMemoria pc;
    TConfigurazione c(&pc, DueStampanti());
    ASSERT_TRUE(c.Carica(dir));
    EXPECT_EQ(c.Internet.Password, "vecchia");
    ASSERT_TRUE(c.Salva(dir));
    EXPECT_EQ(pc.Voci.value(ChiavePasswordDownload), "vecchia");
    EXPECT_FALSE(TestoIni(dir).contains("Password"));
    // The ini no longer has the key, so this object can get the password only from the keyring.
    TConfigurazione d(&pc, DueStampanti());
    ASSERT_TRUE(d.Carica(dir));
    EXPECT_EQ(d.Internet.Password, "vecchia");
    // An emptied password leaves the keyring too.
    d.Internet.Password.clear();
    ASSERT_TRUE(d.Salva(dir));
    EXPECT_FALSE(pc.Voci.contains(ChiavePasswordDownload));
}

TEST(TConfigurazione, PasswordProtettaDaWindowsNonSiLegge) {
    const QString dir = testsupport::NuovaCartella();
    // Neither value may be taken as the password itself: Carica leaves the password empty and
    // still succeeds, and Salva drops the key.
    for (const char* valore : {"01000000D08C9DDF0115D1118C7A00C04FC297EB0100000012ab", "AQAAANCMnd8BFdERjHoAwE/Cl+sBAAAA"}) {
        SCOPED_TRACE(valore);
        ScriviIni(dir, QString("[DownloadArchivi]\r\nPassword=") + valore + "\r\n");
        // New at each turn, so that no password from the turn before can fill the field.
        TPortachiaviMemoria pc;
        TConfigurazione c(&pc, DueStampanti());
        ASSERT_TRUE(c.Carica(dir));
        EXPECT_TRUE(c.Internet.Password.isEmpty());
        ASSERT_TRUE(c.Salva(dir));
        EXPECT_FALSE(TestoIni(dir).contains("Password"));
    }
}

TEST(TConfigurazione, SenzaPortachiaviLaPasswordDuraLaSessione) {
    const QString dir = testsupport::NuovaCartella();
    TPortachiaviMemoria pc;
    // Without a keyring Salva still succeeds: the password stays in the object,
    // PasswordSoloPerSessione reports it, and the ini does not receive it.
    pc.Disponibile = false;
    TConfigurazione c(&pc, DueStampanti());
    ASSERT_TRUE(c.Carica(dir));
    c.Internet.Password = "digitata";
    ASSERT_TRUE(c.Salva(dir));
    EXPECT_TRUE(c.PasswordSoloPerSessione());
    EXPECT_FALSE(TestoIni(dir).contains("digitata"));
    // The same object loads again, and must not clear a password that is stored nowhere else.
    ASSERT_TRUE(c.Carica(dir));  // a new system reloads the settings
    EXPECT_EQ(c.Internet.Password, "digitata");
    // Once the keyring is back, the next save stores the password without it being typed again.
    pc.Disponibile = true;
    ASSERT_TRUE(c.Salva(dir));
    EXPECT_FALSE(c.PasswordSoloPerSessione());
    EXPECT_EQ(pc.Voci.value(ChiavePasswordDownload), "digitata");
}

// The steps share one folder and run in order, each starting from the calibration file that the
// one before left.
TEST(TConfigurazione, FileDellaTaratura) {
    const QString dir = testsupport::NuovaCartella();
    TPortachiaviMemoria pc;
    {
        TConfigurazione c(&pc, DueStampanti());
        // 0 differs from the 2 of a new object, so Consumo tells below whether the file was read.
        c.TaraturaSchedine.DatiTaratura[1].Consumo = 0;
        ASSERT_TRUE(c.Salva(dir));
    }
    const QString file = TConfigurazione::NomeFileTaratura(dir);
    // 9 bytes plus a record of 693 for each of the two printers: 1395 in all.
    ASSERT_EQ(testsupport::LeggiFile(file).size(), 9 + 2 * 693);

    struct Caso {
        const char* nome;
        QDateTime data;
        int consumo;
    };
    // Two times 90 minutes apart, either side of midnight, pin the date limit. Passing over an
    // older file is not a failure: Carica still answers true and Consumo stays 2.
    const Caso casi[] = {
        {"27/03/2006: ignorato", QDateTime(QDate(2006, 3, 27), QTime(23, 0)), 2},
        {"28/03/2006: letto", QDateTime(QDate(2006, 3, 28), QTime(0, 30)), 0},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // setFileTime works only on an open file, and the file is closed again before Carica reads
        // it.
        ASSERT_TRUE(f.setFileTime(k.data, QFileDevice::FileModificationTime));
        f.close();
        TConfigurazione c(&pc, DueStampanti());
        ASSERT_TRUE(c.Carica(dir));
        EXPECT_EQ(c.TaraturaSchedine.DatiTaratura[1].Consumo, k.consumo);
    }

    // A truncated file: the message, and the calibration stays as it was.
    QByteArray dati = testsupport::LeggiFile(file);
    ASSERT_TRUE(testsupport::ScriviFile(file, dati.left(dati.size() - 10)));
    Avvisi avvisi;
    TConfigurazione c(&pc, DueStampanti());
    // A mark that neither the file nor the defaults would give: if it is still 3 after the load,
    // the refused file has changed nothing here.
    c.TaraturaSchedine.ColPerSched = 3;
    EXPECT_FALSE(c.Carica(dir));
    EXPECT_EQ(avvisi.Testi(), QStringList{"Impossibile caricare i dati sulla taratura"});
    EXPECT_EQ(c.TaraturaSchedine.ColPerSched, 3);
    EXPECT_EQ(c.TaraturaSchedine.DatiTaratura[1].Consumo, 2);

    // Said once in the run, however many times the settings are read again,
    // and never overwritten by a save of the settings.
    const QByteArray guasto = testsupport::LeggiFile(file);
    // Each turn uses a new object, so the record of having warned cannot live in the object. Salva
    // answers true although it leaves the calibration file alone, because a refused file is not a
    // failed save.
    for (int volta = 0; volta < 3; ++volta) {
        TConfigurazione altra(&pc, DueStampanti());
        EXPECT_FALSE(altra.Carica(dir));
        EXPECT_TRUE(altra.Salva(dir));
    }
    EXPECT_EQ(avvisi.Testi().size(), 1);
    EXPECT_EQ(testsupport::LeggiFile(file), guasto);
    EXPECT_TRUE(QFile::exists(TConfigurazione::NomeFileIni(dir)));

    // Calibrations the user confirms are written, the refused file kept beside.
    {
        TConfigurazione confermata(&pc, DueStampanti());
        EXPECT_FALSE(confermata.Carica(dir));
        // Without this call Salva would leave the file alone, as in the loop above. With it, the
        // refused bytes go to the .bak file and a full calibration takes their place.
        confermata.ConfermaTaratura(dir);
        ASSERT_TRUE(confermata.Salva(dir));
        EXPECT_EQ(testsupport::LeggiFile(file + ".bak"), guasto);
        EXPECT_EQ(testsupport::LeggiFile(file).size(), 9 + 2 * 693);
        ASSERT_TRUE(testsupport::ScriviFile(file, guasto));  // the case below starts from the damaged file
    }

    // Mended (a backup put back), it loads and is saved again.
    ASSERT_TRUE(testsupport::ScriviFile(file, dati));
    TConfigurazione riparata(&pc, DueStampanti());
    // A good load ends the refusal by itself, so the save below writes the calibration with no
    // ConfermaTaratura.
    ASSERT_TRUE(riparata.Carica(dir));
    EXPECT_EQ(riparata.TaraturaSchedine.DatiTaratura[1].Consumo, 0);
    riparata.TaraturaSchedine.DatiTaratura[1].Consumo = 1;
    ASSERT_TRUE(riparata.Salva(dir));
    TConfigurazione riletta(&pc, DueStampanti());
    ASSERT_TRUE(riletta.Carica(dir));
    EXPECT_EQ(riletta.TaraturaSchedine.DatiTaratura[1].Consumo, 1);
    EXPECT_EQ(avvisi.Testi().size(), 1);
}

TEST(TConfigurazione, SalvataggiFallitiSonoDetti) {
    TPortachiaviMemoria pc;
    {
        // Where the calibration file should go stands a folder.
        const QString dir = testsupport::NuovaCartella();
        // A folder at that path makes opening the file for writing fail whatever rights the user
        // has, so the test does not depend on permissions.
        ASSERT_TRUE(QDir().mkpath(TConfigurazione::NomeFileTaratura(dir)));
        Avvisi avvisi;
        TConfigurazione c(&pc, DueStampanti());
        EXPECT_FALSE(c.Salva(dir));
        EXPECT_EQ(avvisi.Testi(), QStringList{"Impossibile salvare i dati sulla taratura"});
        EXPECT_TRUE(QFile::exists(TConfigurazione::NomeFileIni(dir)));  // the ini was written first
    }
    {
        const QString dir = testsupport::NuovaCartella();
        ASSERT_TRUE(QDir().mkpath(TConfigurazione::NomeFileIni(dir)));
        Avvisi avvisi;
        TConfigurazione c(&pc, DueStampanti());
        EXPECT_FALSE(c.Salva(dir));
        // The whole list is compared, so a failed ini must give this one message and none about
        // the calibration.
        EXPECT_EQ(avvisi.Testi(), QStringList{"Impossibile salvare le impostazioni del programma"});
    }
}

TEST(TConfigurazione, FiltroDelleEstrazioniNelloStessoFile) {
    const QString dir = testsupport::NuovaCartella();
    TPortachiaviMemoria pc;
    TClasseDiEstrazioni filtro;
    filtro.Tutte = false;
    filtro.PosizioneIniziale = 100;
    filtro.PosizioneFinale = 200;
    filtro.UsaMesi[3] = true;
    {
        TConfigurazione c(&pc, DueStampanti());
        // The settings hold only a pointer: it must be set before Salva or Carica, and the filter
        // must stay alive through the call. Carica then fills the object pointed to.
        c.FiltroEstrazioni = &filtro;
        ASSERT_TRUE(c.Salva(dir));
    }
    EXPECT_TRUE(TestoIni(dir).contains("[ImpostazioniDiRicerca]"));
    TClasseDiEstrazioni letto;
    TConfigurazione c(&pc, DueStampanti());
    c.FiltroEstrazioni = &letto;
    ASSERT_TRUE(c.Carica(dir));
    EXPECT_TRUE(letto == filtro);
}

// A refused calibration file confirmed, then saved on a full disk: its copy
// cannot be made, so the save says so and answers false, the earlier copy
// stays whole and the file is not written over.
TEST(TConfigurazione, CopiaDellaTaraturaRifiutataSuDiscoPieno) {
    RICHIEDE_MONTAGGIO();
    TPortachiaviMemoria pc;
    const QString dir = testsupport::NuovaCartella();
    // Mounted before the files are written, so that they lie on the disk that is filled later.
    testsupport::TMontaggio montaggio(dir);
    ASSERT_TRUE(montaggio.Montato()) << montaggio.Motivo().toStdString();
    const QString file = TConfigurazione::NomeFileTaratura(dir);
    // 12000 bytes that are no calibration, so Carica refuses them, and whose copy needs free space
    // on the disk.
    const QByteArray guasto(12000, 'x'), prima("la copia di prima");
    ASSERT_TRUE(testsupport::ScriviFile(file, guasto));
    ASSERT_TRUE(testsupport::ScriviFile(file + ".bak", prima));
    Avvisi avvisi;
    TConfigurazione c(&pc, DueStampanti());
    EXPECT_FALSE(c.Carica(dir));
    const QString riempimento = dir + "/riempimento";
    ASSERT_TRUE(testsupport::RiempiDisco(riempimento));
    // Confirming only records the choice: the check below finds the earlier copy untouched, as the
    // new one is made by Salva.
    c.ConfermaTaratura(dir);
    EXPECT_EQ(testsupport::LeggiFile(file + ".bak"), prima);
    // Drops the warning given by the load, so that the one found below comes from the save.
    avvisi.registro.Messaggi.clear();
    EXPECT_FALSE(c.Salva(dir));
    // Looks for this message among others, since a full disk can make other writes fail as well.
    EXPECT_TRUE(avvisi.Testi().contains("Impossibile salvare i dati sulla taratura"));
    EXPECT_EQ(testsupport::LeggiFile(file + ".bak"), prima);
    EXPECT_EQ(testsupport::LeggiFile(file), guasto);
    // With room, the save keeps the refused file and writes over it.
    ASSERT_TRUE(QFile::remove(riempimento));
    // ConfermaTaratura is not called again: the confirmation survives the failed save, so trying
    // again with room is enough.
    EXPECT_TRUE(c.Salva(dir));
    EXPECT_EQ(testsupport::LeggiFile(file + ".bak"), guasto);
    EXPECT_NE(testsupport::LeggiFile(file), guasto);
}
