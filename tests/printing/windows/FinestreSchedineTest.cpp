// The slip printing, tabulate settings, orientation, logo and calibration
// windows offscreen, with the settings of the test and the PDF writer as the
// printer; and the slips on the print queues of the tests' own print system.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "core/CartelleDati.h"
#include "core/LavoroPdf.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Stampanti.h"
#include "core/TConfigurazione.h"
#include "core/TLogoProspetto.h"
#include "core/TRegistroMessaggi.h"
#include "core/TStampaRegistrata.h"
#include "core/windows/AnteprimaStampa.h"
#include "core/windows/Stampanti.h"
#include "core/windows/TFormCommonProgress.h"
#include "platform/TPortachiavi.h"
#include "printing/SupportoSchedine.h"
#include "printing/windows/TFormGeneraSchStampa.h"
#include "printing/windows/TFormImpostaTabulato.h"
#include "printing/windows/TFormSelezionaLogo.h"
#include "printing/windows/TFormStampaBollette.h"
#include "printing/windows/TFormStampaProspetto.h"
#include "printing/windows/TFrmTaratura.h"
#include "support/CodeDiProva.h"
#include "support/DiscoPieno.h"
#include "support/UtenteDiStampa.h"
#include "support/TestSupport.h"
#include "system/T_Sistema.h"

namespace {
// Settings of the test as the program's, "PDF" selected, printing to a file
// of the test's own.
struct Impostazioni {
    // Declared before conf, which takes its address: members are built in the order of declaration
    // and destroyed in reverse, so the store is there for the whole life of the settings that use
    // it.
    TPortachiaviMemoria chiavi;
    // The lambda stands in for the machine's list of printers, so the number of calibrations does
    // not depend on the machine: two names here, and the calibration tests count on exactly two
    // entries.
    TConfigurazione conf{&chiavi, [] { return QStringList{NomeStampantePdf, "Altra"}; }};
    // Read by its initializer, which runs before the constructor's body replaces the global
    // pointer; moving this assignment below the replacement would save the address of conf
    // instead.
    TConfigurazione* prima = ConfigurazioneProgramma;
    TRegistroMessaggi messaggi;
    // A new folder for each fixture, so that a file found at this path was written by the test at
    // hand and its absence shows that nothing was printed.
    QString pdf = testsupport::NuovaCartella() + "/stampa.pdf";
    // A file where a folder should be: the PDF cannot be begun.
    QString pdfImpossibile() const {
        // The name ending in ".blocco" becomes a plain file, so a path below it cannot be opened
        // whatever the permissions of the user running the tests, the superuser included.
        testsupport::ScriviFile(pdf + ".blocco", "x");
        return pdf + ".blocco/stampa.pdf";
    }
    Impostazioni() {
        ConfigurazioneProgramma = &conf;
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and Google
        // Test does not allow that in a constructor.
        EXPECT_TRUE(SelezionaStampante(NomeStampantePdf));
        ImpostaFileStampaPdf(pdf);
    }
    // The pointer must go back before conf is destroyed, or the program would be left holding the
    // address of a dead object. Fixtures made one inside the other unwind in the right order,
    // since each restores the pointer it found.
    ~Impostazioni() { ConfigurazioneProgramma = prima; }
};

// Adds n columns that share 1 to 5 and differ in the sixth number, which runs from 6 to 85 and
// then starts again: i = 79 gives 85 and i = 80 gives 6. The numbers stay within 90 for any n, and
// the first 80 columns are distinct; a larger n repeats them.
void Colonne(TFormStampaBollette& f, int n) {
    for (int i = 0; i < n; ++i) f.Colonne.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, uint8_t(6 + i % 80)});
}

// Makes the folder first, so a caller may name one it has just removed. The format is given
// explicitly and does not depend on the extension. False means that either the folder or the file
// could not be made, so callers assert it before relying on the picture.
bool SalvaBmp(const QString& file, int w, int h) {
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::red);
    return QDir().mkpath(QFileInfo(file).path()) && i.save(file, "BMP");
}
}  // namespace

// The window works out a type code from two choices: the family gives the odd number (3 for
// Radio2CSS, 5 for Radio5C) and the horizontal feed adds one. The test changes one choice at a
// time and checks that the other survives.
TEST(FormStampaBollette, FamilyRadiosRaiseAndLowerTheColumnsPerSlip) {
    Impostazioni imp;
    TFormStampaBollette f;
    Colonne(f, 11);
    f.show();
    EXPECT_EQ(f.SpinCps->value(), 5);
    // 11 columns at 5 a slip fill two slips and leave one column over, which takes a third: the
    // count is rounded up.
    EXPECT_EQ(f.RadioTutte->text(), "Tutte (3)");
    EXPECT_TRUE(f.Radio5C->isChecked());
    f.Radio2CSS->click();
    EXPECT_EQ(f.SpinCps->value(), 2);
    // The family also lowers the limit of the spin box, so the user cannot go back to 5 columns on
    // a slip that holds 2.
    EXPECT_EQ(f.SpinCps->maximum(), 2);
    EXPECT_EQ(f.CurrTipo, 3);
    // The same 11 columns at 2 a slip: five full slips and one with a single column.
    EXPECT_EQ(f.RadioTutte->text(), "Tutte (6)");
    f.RadioOriz->click();
    EXPECT_EQ(f.CurrTipo, 4);
    f.Radio5C->click();
    EXPECT_EQ(f.SpinCps->value(), 5);
    // Going back to the five-column family keeps the horizontal feed chosen before, hence 6 and
    // not the 5 the window opened with.
    EXPECT_EQ(f.CurrTipo, 6);
    EXPECT_EQ(f.ComboAbbonamento->currentIndex(), -1);
    // The button follows the tabulate choice: its settings mean nothing for slips, so it is off
    // until RadioTabulato is chosen.
    EXPECT_FALSE(f.BtnImp->isEnabled());
    f.RadioTabulato->click();
    EXPECT_TRUE(f.BtnImp->isEnabled());
}

TEST(FormStampaBollette, PrintedOnlyWhenAJobEndedWell) {
    // One row of the table. stampatoDallAnteprima and buonFine are what the replaced preview
    // reports back, cartellaValida and tutte prepare a direct print, and stampato and completa are
    // the flags expected on the window afterwards.
    struct Caso {
        const char* nome;
        bool anteprima, stampatoDallAnteprima, buonFine, cartellaValida, tutte;
        bool stampato, completa;
    };
    // The rows separate the two flags. A preview counts as a print only when it reports both that
    // it printed and that the job ended well, and a good job of one slip out of two sets Stampato
    // but not StampaCompleta.
    const Caso casi[] = {
        {"preview only", true, false, false, true, true, false, false},
        {"printed from the preview", true, true, true, true, true, true, true},
        {"preview's print failed", true, true, false, true, true, false, false},
        {"printer fails to begin", false, false, false, false, true, false, false},
        {"good PDF job", false, false, false, true, true, true, true},
        {"good PDF job of slip 1", false, false, false, true, false, true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Impostazioni imp;
        // After the fixture, whose constructor has just set the valid path, and before the print
        // that must fail on this one.
        if (!c.cartellaValida) ImpostaFileStampaPdf(imp.pdfImpossibile());
        TFormStampaBollette f;
        // 7 columns at 5 a slip make two slips, the least with which a partial print can be told
        // from a complete one.
        Colonne(f, 7);
        f.show();
        // Takes the place of the preview window, which would wait for a user. It receives the
        // recorded document, so the pages can be counted without printing: two for both slips, one
        // when the range asks for slip 1.
        f.Anteprima = [&](const TStampaRegistrata& d, QPrinter&, TFormStampaBollette::TEsitoAnteprima& e) {
            EXPECT_EQ(d.NumeroPagine(), c.tutte ? 2 : 1);
            e.Stampato = c.stampatoDallAnteprima;
            e.BuonFine = c.buonFine;
        };
        if (!c.tutte) {
            f.RadioDa->setChecked(true);
            f.EditSchedine->setText("1");
        }
        // Any object other than BtnAnt works as the sender of a direct print: OKBtnClick chooses
        // between preview and printer by who called it.
        QObject chiamante;
        f.OKBtnClick(c.anteprima ? static_cast<QObject*>(f.BtnAnt) : &chiamante);
        EXPECT_EQ(f.Stampato, c.stampato);
        EXPECT_EQ(f.StampaCompleta, c.completa);
        if (!c.cartellaValida) {
            EXPECT_TRUE(imp.messaggi.Testi().contains(QString::fromUtf8(MessaggioSchedineNonStampate)));
        }
        // The replaced preview draws nothing on the printer, so there is a PDF to measure only
        // after a direct print that succeeded.
        if (c.stampato && !c.anteprima) {
            // The printer's own path: the first box where the layout puts it,
            // measured from the page's corner.
            const supporto::TRaster r = supporto::Rasterizza(imp.pdf);
            ASSERT_TRUE(r.Valido());
            // The default calibration in millimetres: number 1 lies at 7.0 and 29.4, and a box is
            // 2.8 wide and 1.9 high. The edges are then measured as well, to a tenth of a
            // millimetre, because ink inside the box alone would not reveal a small shift.
            supporto::VerificaCasella(r, 7.0, 29.4, 2.8, 1.9);
            const supporto::TBordi b = supporto::Bordi(r, 7.0, 29.4, 2.8, 1.9);
            EXPECT_NEAR(b.x, 7.0, 0.1);
            EXPECT_NEAR(b.y, 29.4, 0.1);
        }
    }
}

TEST(FormStampaBollette, BadRangeIsToldAndNothingPrinted) {
    Impostazioni imp;
    TFormStampaBollette f;
    Colonne(f, 7);
    f.show();
    f.RadioDa->setChecked(true);
    // 7 columns make two slips, so a range that ends at 9 asks for slips that do not exist. The
    // whole range is refused, slip 1 included.
    f.EditSchedine->setText("1-9");
    QObject chiamante;
    f.OKBtnClick(&chiamante);
    EXPECT_FALSE(f.Stampato);
    // The whole list is compared, so a second message about a failed print would fail the test
    // too: the range is checked before any job is begun.
    EXPECT_EQ(imp.messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioIntervalliNonValidi)});
    EXPECT_FALSE(QFile::exists(imp.pdf));
}

// The settings window previews through the print window it was given, and that one reads the
// program's settings. The pending values therefore have to be in the settings while the preview
// runs and be taken out again afterwards, also when the preview ends with an exception.
TEST(FormImpostaTabulato, PreviewUsesThePendingValuesAndPutsTheSettingsBack) {
    Impostazioni imp;
    TFormStampaBollette f;
    Colonne(f, 12);
    TFormImpostaTabulato d(&f);
    d.show();
    EXPECT_EQ(d.SpinOriz->value(), 4);
    EXPECT_EQ(d.LabelStile->text(), "Normale");
    // Only the control changes here. The stored spacing remains 4 until OK, and the three readings
    // below follow it: 9 during the preview, 4 after it, 9 after OK.
    d.SpinOriz->setValue(9);
    int pagine = 0, spazio = 0;
    // Reads the settings from inside the preview, the one moment when the pending value can be
    // seen in them.
    f.Anteprima = [&](const TStampaRegistrata& doc, QPrinter&, TFormStampaBollette::TEsitoAnteprima&) {
        pagine = doc.NumeroPagine();
        spazio = imp.conf.ImpTabulato.SpazioOriz;
    };
    EXPECT_TRUE(d.BtnAntClick());
    EXPECT_EQ(pagine, 1);
    EXPECT_EQ(spazio, 9);
    EXPECT_EQ(imp.conf.ImpTabulato.SpazioOriz, 4);
    f.Anteprima = [](const TStampaRegistrata&, QPrinter&, TFormStampaBollette::TEsitoAnteprima&) {
        throw std::runtime_error("anteprima");
    };
    // The exception must reach the caller, and the restoring must happen on the way out; code
    // placed simply after the preview call would be skipped.
    EXPECT_THROW(d.BtnAntClick(), std::runtime_error);
    EXPECT_EQ(imp.conf.ImpTabulato.SpazioOriz, 4);
    // The 9 is still in the control after two previews, one of them failed: putting the settings
    // back does not touch what the user typed.
    d.OKBtnClick();
    EXPECT_EQ(imp.conf.ImpTabulato.SpazioOriz, 9);
}

// The dialog may change the feed but not the family. Types go in pairs, odd for vertical and even
// for horizontal, so the result is the odd number of the pair plus one when horizontal: from 4,
// vertical gives 3; from 5, horizontal gives 6.
TEST(FormGeneraSchStampa, StampaKeepsTheFamilyAndTakesTheFeed) {
    struct Caso {
        int tipo;
        bool orizzontale;
        int atteso;
    };
    // The rows include choices that change nothing, such as 1 vertical and 6 horizontal, to show
    // that a type already right is not moved to the next pair.
    const Caso casi[] = {{1, false, 1}, {1, true, 2}, {2, false, 1}, {3, true, 4},
                         {4, false, 3}, {5, true, 6}, {6, false, 5}, {6, true, 6}};
    for (const Caso& c : casi) {
        // The trace packs the case into one number: 31 is type 3 with the horizontal feed, 40 is
        // type 4 with the vertical one.
        SCOPED_TRACE(c.tipo * 10 + c.orizzontale);
        Impostazioni imp;
        // Set before the dialog is made, because the dialog takes its opening feed from the
        // settings.
        imp.conf.TipoSchedina = c.tipo;
        TFormGeneraSchStampa d;
        d.show();
        EXPECT_EQ(d.RadioOriz->isChecked(), c.tipo % 2 == 0);
        (c.orizzontale ? d.RadioOriz : d.RadioVert)->click();
        d.StampaBtn->click();
        EXPECT_TRUE(d.StampaPressed);
        EXPECT_EQ(imp.conf.TipoSchedina, c.atteso);
    }
}

TEST(FormSelezionaLogo, ImportHidesTwinsRandomSignsAndCancel) {
    Impostazioni imp;
    const QString altri = CartellaAltriLoghi();
    // The folder belongs to the program's data and not to this fixture, so logos left by another
    // test would change the counts of pictures below.
    QDir(altri).removeRecursively();
    const QString fuori = testsupport::NuovaCartella();
    ASSERT_TRUE(SalvaBmp(fuori + "/Quadro.bmp", 100, 100));
    // 120 by 100 is the picture the import must refuse for not being square.
    ASSERT_TRUE(SalvaBmp(fuori + "/Largo.bmp", 120, 100));

    TLogoProspetto logo;
    logo.Tipo = TLogoProspetto::tlAltro;
    // 0 stands for a sign picked at random, which is why CheckCas is found checked when the window
    // opens on this logo.
    logo.SegnoScelto = 0;
    // A copy by value: the window works through a pointer to logo, so comparing with logo itself
    // would prove nothing after Cancel.
    const TLogoProspetto prima = logo;
    {
        TFormSelezionaLogo f;
        f.Imposta(&logo, 116);
        f.show();  // an empty folder on a new machine
        EXPECT_TRUE(f.GridAltri->Celle.empty());
        EXPECT_TRUE(f.CheckCas->isChecked());
        QString scelto;
        // Replaces the file dialog. It captures scelto by reference, so assigning the variable
        // before each click is enough to choose another file.
        f.ChiediFile = [&](const QString&, const QString&) { return scelto; };
        scelto = fuori + "/Largo.bmp";
        f.ImportaClick();
        scelto = fuori + "/Quadro.bmp";
        f.ImportaClick();
        f.ImportaClick();
        scelto = fuori + "/Manca.bmp";
        f.ImportaClick();
        // One message for each of the four imports, in the order of the clicks: the oblong
        // picture, the first import of Quadro, the same file again, and a file that was never
        // made. Comparing the whole list also shows that none of them produced a second message.
        EXPECT_EQ(imp.messaggi.Testi(),
                  (QStringList{QString::fromUtf8("L'immagine selezionata non è quadrata"),
                               QString::fromUtf8("Importazione effettuata."),
                               QString::fromUtf8("Il nome del logo selezionato è già in uso. Rinominare il file "
                                                 "del logo e riprovare."),
                               QString::fromUtf8("Il file selezionato non esiste")}));
        EXPECT_TRUE(QFile::exists(altri + "/Quadro.bmp"));
        EXPECT_FALSE(QFile::exists(altri + "/Largo.bmp"));
        EXPECT_EQ(f.GridAltri->Celle.size(), 1u);
        // A change of page and a ticked box are left pending so that Cancel has something to
        // discard.
        f.Pagine->setCurrentIndex(1);
        f.CheckNonSt->setChecked(true);
        f.reject();
    }
    EXPECT_EQ(logo.Tipo, prima.Tipo);
    EXPECT_EQ(logo.NessunLogo, prima.NessunLogo);
    EXPECT_EQ(logo.NomeFile, prima.NomeFile);

    // Written straight into the folder, because only the name matters here: QuadroBN is Quadro
    // with "BN" added and counts as its twin. With Secondo there are three files and two cells.
    ASSERT_TRUE(SalvaBmp(altri + "/QuadroBN.bmp", 100, 100));
    // The extension in capitals is deliberate: the listing must find it, and the name must later
    // come back with the same spelling.
    ASSERT_TRUE(SalvaBmp(altri + "/Secondo.BMP", 100, 100));
    TFormSelezionaLogo f;
    f.Imposta(&logo, 116);
    f.show();
    EXPECT_EQ(f.GridAltri->Celle.size(), 2u);  // the "BN" twin is hidden
    // A sign clicked while the signs are random stores sign 0.
    f.Pagine->setCurrentIndex(0);
    // x = 135 falls in the second cell of a row, which the grid numbers 1 since it counts from 0.
    QTest::mouseClick(f.GridZod, Qt::LeftButton, {}, QPoint(90 + 45, 50));
    EXPECT_EQ(f.GridZod->Selezionata(), 1);
    f.Acquisisce();
    // The click selected a cell, but CheckCas is still checked and wins over it.
    EXPECT_EQ(logo.SegnoScelto, 0);
    EXPECT_EQ(logo.Tipo, TLogoProspetto::tlSegnoZodiacale);
    f.CheckCas->setChecked(false);
    f.Acquisisce();
    // With the random choice off, the selected cell counts: cell 1 is stored as sign 2, because 0
    // is taken by the random choice and the signs are counted from 1.
    EXPECT_EQ(logo.SegnoScelto, 2);
    // The other logos' page: the picture clicked is the file kept.
    f.Pagine->setCurrentIndex(2);
    QTest::mouseClick(f.GridAltri, Qt::LeftButton, {}, QPoint(90 + 45, 50));
    f.Acquisisce();
    EXPECT_EQ(logo.Tipo, TLogoProspetto::tlAltro);
    // The second cell is Secondo, not QuadroBN: a hidden twin takes no cell, so the index of a
    // click must be looked up among the pictures shown and not among the files of the folder.
    EXPECT_EQ(logo.NomeFile, "Secondo.BMP");
}

// Three attempts in turn: a file from another folder with the answer yes, a logo of the folder
// with the answer no, and the same logo with yes. Only the last one may delete.
TEST(FormSelezionaLogo, DeletesOnlyInsideTheOtherLogosFolder) {
    Impostazioni imp;
    const QString altri = CartellaAltriLoghi();
    QDir(altri).removeRecursively();
    const QString fuori = testsupport::NuovaCartella();
    ASSERT_TRUE(SalvaBmp(altri + "/Mio.bmp", 50, 50));
    ASSERT_TRUE(SalvaBmp(fuori + "/Estraneo.bmp", 50, 50));
    TLogoProspetto logo;
    TFormSelezionaLogo f;
    f.Imposta(&logo, 116);
    f.show();
    QString scelto = fuori + "/Estraneo.bmp";
    f.ChiediFile = [&](const QString&, const QString&) { return scelto; };
    // The answer is prepared before the click because message boxes are answered while
    // EliminaClick runs. Even with a yes ready, the file outside the folder has to survive.
    imp.messaggi.Rispondi(mrSi);
    f.EliminaClick();
    EXPECT_TRUE(QFile::exists(scelto));
    EXPECT_EQ(imp.messaggi.Testi().last(), QString::fromUtf8("Impossibile eliminare il logo"));
    scelto = altri + "/Mio.bmp";
    imp.messaggi.Rispondi(mrNo);
    f.EliminaClick();
    // A no leaves the file where it is, so the last attempt works on the same file.
    EXPECT_TRUE(QFile::exists(scelto));
    imp.messaggi.Rispondi(mrSi);
    f.EliminaClick();
    EXPECT_FALSE(QFile::exists(scelto));
    // After the deletion the window stands on the other logos' page with the grid read again; a
    // cell left over would name a file that is gone.
    EXPECT_EQ(f.Pagine->currentIndex(), 2);
    EXPECT_TRUE(f.GridAltri->Celle.empty());
}

namespace {
// Reads the fields in a fixed order, which the expected list must follow: x and y of the first
// box, its width and height, the horizontal and vertical distance between numbers, and the
// distance between panels. The unit is a tenth of a millimetre.
std::vector<int> ValoriMostrati(const TFrmTaratura& t) {
    return {t.XPrimaCol->text().toInt(), t.YPrimaCol->text().toInt(), t.SpinLOval->value(), t.SpinAOval->value(),
            t.DistanzaSegniOriz->value(), t.distanzaSegniVert->value(), t.SpinDistquadri->value()};
}
bool Uguali(const std::vector<T_TaraturaStampante>& a, const std::vector<T_TaraturaStampante>& b) {
    // Checked before the loop, which uses the indexes of a on b as well: with a shorter b it would
    // read past the end.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Dati != b[i].Dati || a[i].Consumo != b[i].Consumo || a[i].StampaScritta != b[i].StampaScritta ||
            a[i].NomeStampante != b[i].NomeStampante)
            return false;
    return true;
}
}  // namespace

TEST(FrmTaratura, ShowsTenthsAndKeepsEditsAcrossATypeSwitch) {
    Impostazioni imp;
    TFrmTaratura t;
    t.show();
    // Tenths of a millimetre, whole numbers in the fields: 70 and 294 are the 7.0 and 29.4 mm at
    // which the printing tests look for the first box.
    EXPECT_EQ(ValoriMostrati(t), (std::vector<int>{70, 294, 28, 19, 22, 16, 245}));
    EXPECT_EQ(t.Bmp.width(), 2 * 98 + 8);
    // The edit is not confirmed, yet it has to survive the switch: leaving a type stores its
    // fields in that type's layout, and coming back shows them again.
    t.XPrimaCol->setText("80");
    t.Radio2CSS->click();
    EXPECT_EQ(t.CurrTipo, 3);
    // The other type has its own layout, 67.4 mm here, so the 80 typed for the first one must not
    // leak into it.
    EXPECT_EQ(t.XPrimaCol->text(), "674");
    t.Radio5C->click();
    EXPECT_EQ(t.XPrimaCol->text(), "80");
    // Up at 0 stays at 0; down adds a tenth.
    t.YPrimaCol->setText("0");
    t.Frecce[0]->click();
    EXPECT_EQ(t.YPrimaCol->text(), "0");
    t.Frecce[1]->click();
    EXPECT_EQ(t.YPrimaCol->text(), "1");
    t.CancelBtn->click();
}

// OK can save layouts of more than one type, while the settings hold one current type. When the
// type shown is not the current one the window asks: the answer decides about the type alone, and
// the layouts are saved in either case.
TEST(FrmTaratura, OkAfterASwitchAsksAndNoStillSavesTheLayouts) {
    Impostazioni imp;
    {
        TFrmTaratura t;
        t.show();
        t.XPrimaCol->setText("80");
        t.Radio2CSS->click();
        t.YPrimaCol->setText("300");
        // Prepared before the click, since the question is put and answered inside it.
        imp.messaggi.Rispondi(mrNo);
        t.OKBtn->click();
    }
    ASSERT_EQ(imp.messaggi.Testi().size(), 1);
    EXPECT_TRUE(imp.messaggi.Testi()[0].startsWith(QString::fromUtf8("Il tipo di stampa selezionato è diverso")));
    EXPECT_EQ(imp.conf.TipoSchedina, 5);
    // A second configuration loaded from the same store shows what was really saved; looking at
    // imp.conf would also accept values that never left memory.
    TConfigurazione letta(&imp.chiavi, [] { return QStringList{NomeStampantePdf}; });
    ASSERT_TRUE(letta.Carica());
    const int i = letta.TaraturaSchedine.TrovaStampante(NomeStampantePdf);
    ASSERT_GE(i, 0);
    // Both types were edited before OK and both are in the saved data: 80 tenths come back as 8.0
    // mm for type 5, and 300 tenths as 30.0 mm for type 3.
    EXPECT_DOUBLE_EQ(letta.TaraturaSchedine.DatiTaratura[size_t(i)].Schedina(5).XPrimaCol, 8.0);
    EXPECT_DOUBLE_EQ(letta.TaraturaSchedine.DatiTaratura[size_t(i)].Schedina(3).YPrimaCol, 30.0);

    // Yes makes the type the configured one, with its columns per slip.
    TFrmTaratura t;
    t.show();
    t.Radio2CSS->click();
    imp.messaggi.Rispondi(mrSi);
    t.OKBtn->click();
    EXPECT_EQ(imp.conf.TipoSchedina, 3);
    // The columns per slip must follow the type: the 5 of the former type would not fit on a slip
    // that holds 2.
    EXPECT_EQ(imp.conf.TaraturaSchedine.ColPerSched, 2);
}

TEST(FrmTaratura, AnnullaRestoresEveryPrinter) {
    Impostazioni imp;
    // A copy taken before the window is made, because the window writes into these settings as
    // types are switched, well before OK or Cancel.
    const std::vector<T_TaraturaStampante> prima = imp.conf.TaraturaSchedine.DatiTaratura;
    // Fatal, since the second entry is written directly further down.
    ASSERT_EQ(prima.size(), 2u);
    TFrmTaratura t;
    t.show();
    // Several kinds of change are piled up, namely a reset, a position, the ink choice and a box
    // width of another type, so that restoring only the fields on display would not be enough.
    t.BtnResetClick();
    t.XPrimaCol->setText("99");
    t.ComboConsumo->setCurrentIndex(0);
    t.Radio2CSS->click();
    t.SpinLOval->setValue(55);
    t.Radio5C->click();
    // What another printer's switch would have stored meanwhile.
    imp.conf.TaraturaSchedine.DatiTaratura[1].Dati[4].YPrimaCol = 1;
    // Shows that the settings had really changed before Cancel; without this the final comparison
    // could hold simply because nothing had been touched.
    EXPECT_FALSE(Uguali(imp.conf.TaraturaSchedine.DatiTaratura, prima));
    t.CancelBtn->click();
    EXPECT_TRUE(Uguali(imp.conf.TaraturaSchedine.DatiTaratura, prima));
}

TEST(FrmTaratura, TestSlipMarksEveryBoxAndPutsEverythingBack) {
    Impostazioni imp;
    // Deliberately not the 5 of this slip type: the test slip has to print with 5 and leave the 3
    // behind, and equal values would hide a failure to restore.
    imp.conf.TaraturaSchedine.ColPerSched = 3;
    TFrmTaratura t;
    t.show();
    t.XPrimaCol->setText("90");
    // Taken after the typing, which is still only in the field, so this is the state the test
    // print must leave behind.
    const std::vector<T_TaraturaStampante> prima = imp.conf.TaraturaSchedine.DatiTaratura;
    int colonne = 0, cps = 0;
    // Runs when the hidden print window is ready but nothing has been printed, which is the only
    // chance to look at what it was given.
    t.PrimaDelTest = [&](TFormStampaBollette& f) {
        colonne = int(f.Colonne.NumeroDiColonne());
        cps = f.SpinCps->value();
        EXPECT_TRUE(f.StampaDiTaratura);
    };
    t.StampaBtnClick();
    EXPECT_EQ(colonne, 5);
    EXPECT_EQ(cps, 5);
    EXPECT_TRUE(Uguali(imp.conf.TaraturaSchedine.DatiTaratura, prima));
    EXPECT_EQ(imp.conf.TaraturaSchedine.ColPerSched, 3);
    EXPECT_EQ(imp.conf.TipoSchedina, 5);
    const supporto::TRaster r = supporto::Rasterizza(imp.pdf);
    ASSERT_TRUE(r.Valido());
    // The edited position: number 1 of the first panel at 9.0 mm.
    supporto::VerificaCasella(r, 9.0, 29.4, 2.8, 1.9);
    // Number 90 has 89 numbers before it: 89 % 15 = 14 steps of 5.0 mm to the right and 89 / 15 =
    // 5 rows of 3.5 mm down. Adding 1.4 and 0.9 moves from the corner to the middle of the box, at
    // 80.4 and 47.8 mm.
    EXPECT_TRUE(r.Inchiostro(9.0 + 14 * 5.0 + 1.4, 29.4 + 5 * 3.5 + 0.9));  // 90
    t.CancelBtn->click();
}

// Other windows use this one as a printing engine: they fill the combinations, call ImpostaTutto
// in place of showing it, and then print. Nothing in this path may depend on the window having
// been shown.
TEST(FormStampaBollette, CallerPrintsWithoutShowingTheWindow) {
    Impostazioni imp;
    TFormStampaBollette f;
    f.SchedineSingole = true;
    f.Comb[3].AggiungiNumeri({1, 2, 3, 4, 5, 6, 7});
    f.ImpostaTutto();
    // With single slips the columns per slip are not the user's to choose, so the control is
    // locked.
    EXPECT_FALSE(f.SpinCps->isEnabled());
    QObject chiamante;
    f.OKBtnClick(&chiamante);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.Stampato);
    EXPECT_TRUE(QFile::exists(imp.pdf));
    // A preview afterwards does not take the print back.
    f.Anteprima = [](const TStampaRegistrata&, QPrinter&, TFormStampaBollette::TEsitoAnteprima&) {};
    // The replaced preview leaves the outcome as it received it. Both flags record the print
    // already made, so a later look at the preview must not clear them.
    f.Stampa(true);
    EXPECT_TRUE(f.Stampato);
    EXPECT_TRUE(f.StampaCompleta);
}

// The same window prints three times, so the flag has to be worked out anew for each job: a
// partial print clears it and the next complete one sets it again.
TEST(FormStampaBollette, EachPrintSaysWhetherItWasTheCompleteOne) {
    Impostazioni imp;
    TFormStampaBollette f;
    Colonne(f, 7);
    f.show();
    QObject chiamante;
    const struct {
        bool tutte;
        bool completa;
    } stampe[] = {{true, true}, {false, false}, {true, true}};
    for (const auto& s : stampe) {
        (s.tutte ? f.RadioTutte : f.RadioDa)->setChecked(true);
        // Written in every round, also when all the slips are printed: the field counts only while
        // RadioDa is chosen, so the "1" must not make the other two prints partial.
        f.EditSchedine->setText("1");
        f.OKBtnClick(&chiamante);
        EXPECT_TRUE(f.Stampato);
        EXPECT_EQ(f.StampaCompleta, s.completa) << s.tutte;
    }
}

TEST(FormStampaBollette, WriterWithoutAFileWritesANewOneAndTellsWhere) {
    Impostazioni imp;
    // A null name withdraws the file the fixture had chosen. The writer then proposes a name of
    // its own in the documents folder.
    ImpostaFileStampaPdf(QString());
    const QString primo = FileStampaPdf();
    EXPECT_FALSE(FileStampaPdfScelto());
    EXPECT_EQ(QFileInfo(primo).absolutePath(), QFileInfo(CartellaDocumenti()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(primo).fileName().startsWith("Stampa "));
    EXPECT_FALSE(QFile::exists(primo));
    EXPECT_EQ(FileStampaPdf(), primo);  // the same until a print writes it
    QStringList scritti;
    for (int i = 0; i < 2; ++i) {
        TFormStampaBollette f;
        Colonne(f, 2);
        f.show();
        QObject chiamante;
        f.OKBtnClick(&chiamante);
        EXPECT_TRUE(f.Stampato);
        // The messages pile up over the two rounds, so i + 1 means that each print said exactly
        // one thing.
        ASSERT_EQ(imp.messaggi.Testi().size(), i + 1);
        const QString detto = imp.messaggi.Testi().last();
        // The name is found from the outside: a PDF that exists in the folder, was not counted in
        // an earlier round, and is named by the last message. The message writes paths with the
        // platform's separators, so the name is converted before it is looked for.
        for (const QFileInfo& file : QDir(CartellaDocumenti()).entryInfoList({"Stampa *.pdf"}, QDir::Files))
            if (!scritti.contains(file.absoluteFilePath()) && detto.contains(QDir::toNativeSeparators(file.absoluteFilePath())))
                scritti << file.absoluteFilePath();
        ASSERT_EQ(scritti.size(), i + 1) << detto.toStdString();
    }
    // The name proposed before printing is the one the first print used, so what a window shows as
    // the destination holds true.
    EXPECT_EQ(scritti[0], primo);
    EXPECT_NE(scritti[1], primo);  // the second print overwrote nothing
    EXPECT_NE(FileStampaPdf(), scritti[1]);
    // The documents folder is shared by the tests of the run, so the files written here are taken
    // away again.
    for (const QString& file : scritti) QFile::remove(file);
}

namespace {
// The print queues of scripts/cups-privato, when the run has them; each
// queue prints to its file in BRIVASTO_CUPS_USCITA.
struct TCodeDiProva {
    // Empty when the variable is not set, which Pronte takes as a run without queues.
    QString uscita = qEnvironmentVariable("BRIVASTO_CUPS_USCITA");
    // All the conditions are needed: CUPS_SERVER shows that the run has a print system of its own,
    // and the four names that its queues are up. Without them the jobs could go to real printers
    // of the machine.
    bool Pronte() const {
        const QStringList code = QPrinterInfo::availablePrinterNames();
        return !uscita.isEmpty() && !qEnvironmentVariableIsEmpty("CUPS_SERVER") && code.contains("BrivastoFoglio") &&
               code.contains("BrivastoMargini") && code.contains("BrivastoRifiuta") && code.contains("PDF");
    }
    // Names the output of a queue; the tests use "foglio.pdf", "margini.pdf" and "rifiuta.pdf" for
    // the queues with the matching names.
    QString File(const char* nome) const { return uscita + "/" + nome; }
    // The job's file complete, within a minute.
    static bool Attendi(const QString& file) { return testsupport::AttendiFileDellaCoda(file); }
};
// A macro because GTEST_SKIP returns from the function it stands in: from a helper it would leave
// only the helper and the test would go on. The last line declares an object that lives until the
// end of the test, so the macro must stand in the test's own scope, and the caller's semicolon
// ends the declaration.
#define RICHIEDE_CODE(c)                                                                                  \
    if (!(c).Pronte())                                                                                    \
        GTEST_SKIP() << "no print system of the tests' own: scripts/test starts one (scripts/cups-privato, " \
                        "CUPS_SERVER and BRIVASTO_CUPS_USCITA)";                                           \
    const testsupport::TCodeRiservate codeRiservate_

// The window printed on the printer its list offers under that name.
void StampaSu(const QString& stampante, int colonne, TFormStampaBollette& f) {
    Colonne(f, colonne);
    f.show();
    const int i = f.ComboPrn->findText(stampante);
    // A fatal assertion leaves this helper but not the test that called it, so the checks after a
    // call run even when the printer was missing; the message gives the name that was looked for.
    ASSERT_GE(i, 0) << stampante.toStdString();
    f.ChangeEnabled = true;
    f.ComboPrn->setCurrentIndex(i);
    // Checked before printing, so that a list which changed without moving the selection does not
    // send the job to another printer.
    ASSERT_EQ(NomeStampanteSelezionata(), stampante);
    QObject chiamante;
    f.OKBtnClick(&chiamante);
}

// Boxes of slip type 5 with the default calibration: number n of panel i.
supporto::TBordi Casella(int n, int pannello) {
    // Rows hold 15 numbers and the division is meant to be whole: number 10 of panel 4 lies at 7.0
    // + 9 * 5.0 = 52.0 mm and 29.4 + 4 * 24.55 = 127.6 mm, while number 16 would open the second
    // row.
    return {7.0 + (n - 1) % 15 * 5.0, 29.4 + pannello * 24.55 + (n - 1) / 15 * 3.5};
}
}  // namespace

TEST(StampaSuCode, WriterAndTheCupsPdfQueueAreTwoPrinters) {
    TCodeDiProva code;
    RICHIEDE_CODE(code);
    Impostazioni imp;
    const QStringList nomi = ElencoNomiStampanti();
    EXPECT_EQ(nomi.count(NomeStampantePdf), 1);
    EXPECT_EQ(nomi.count("PDF"), 1);
    // The writer comes after every queue, a position the test of the print dialog counts on as
    // well.
    EXPECT_EQ(nomi.last(), NomeStampantePdf);
    ASSERT_TRUE(SelezionaStampante("PDF"));
    // The two names differ only slightly for the user but lead to different kinds of printer: the
    // queue uses the native format and its own name, the writer the PDF format and a file.
    EXPECT_EQ(StampanteSelezionata().outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(StampanteSelezionata().printerName(), "PDF");
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    EXPECT_EQ(StampanteSelezionata().outputFormat(), QPrinter::PdfFormat);
    // Going to a queue and back must not lose the file chosen for the writer.
    EXPECT_EQ(StampanteSelezionata().outputFileName(), imp.pdf);
}

TEST(StampaSuCode, SlipsOnTheWriterThenOnAQueueLandWhereTheEnginePutsThem) {
    TCodeDiProva code;
    RICHIEDE_CODE(code);
    struct Caso {
        const char* coda;
        const char* file;
        double margine;  // the queue's unprintable margin, mm
    };
    // The second queue leaves 12 points unprintable on each side, which is 12 * 25.4 / 72 = 4.23
    // mm.
    const Caso casi[] = {{"BrivastoFoglio", "foglio.pdf", 0}, {"BrivastoMargini", "margini.pdf", 12 * 25.4 / 72}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.coda);
        Impostazioni imp;
        // A file left by an earlier job would look like the end of this one, and the measurements
        // would be made on old output.
        QFile::remove(code.File(c.file));
        {
            TFormStampaBollette f;
            StampaSu(NomeStampantePdf, 5, f);
            EXPECT_TRUE(f.Stampato);
        }
        // Kept as bytes to be compared after the queue's job: a queue print that still wrote to
        // the writer's path would change them.
        const QByteArray delloScrittore = testsupport::LeggiFile(imp.pdf);
        ASSERT_FALSE(delloScrittore.isEmpty());
        {
            TFormStampaBollette f;
            StampaSu(c.coda, 5, f);
            EXPECT_TRUE(f.Stampato);
            EXPECT_TRUE(f.StampaCompleta);
        }
        // The job reached the queue and left the writer's file alone.
        ASSERT_TRUE(TCodeDiProva::Attendi(code.File(c.file)));
        EXPECT_EQ(testsupport::LeggiFile(imp.pdf), delloScrittore);
        const supporto::TRaster scrittore = supporto::Rasterizza(imp.pdf);
        const supporto::TRaster coda = supporto::Rasterizza(code.File(c.file));
        ASSERT_TRUE(scrittore.Valido());
        ASSERT_TRUE(coda.Valido());
        // The first and last numbers of the first and the last panel: on the
        // queue's paper from the corner of its printable area.
        for (const auto& [n, pannello] : {std::pair{1, 0}, {6, 0}, {1, 4}, {10, 4}}) {
            // The last digit is the panel and the rest the number: 104 is number 10 of panel 4.
            // The five columns end in 6, 7, 8, 9 and 10, so 6 is marked in the first panel and 10
            // in the last.
            SCOPED_TRACE(n * 10 + pannello);
            const supporto::TBordi attesa = Casella(n, pannello);
            const supporto::TBordi s = supporto::Bordi(scrittore, attesa.x, attesa.y, 2.8, 1.9);
            const supporto::TBordi q =
                supporto::Bordi(coda, attesa.x + c.margine, attesa.y + c.margine, 2.8, 1.9);
            EXPECT_NEAR(s.x, attesa.x, 0.1);
            EXPECT_NEAR(s.y, attesa.y, 0.1);
            // The queue is compared with what was measured on the writer, not with the theory,
            // once the margin is taken off: the same slip must come out the same on both roads.
            EXPECT_NEAR(q.x - c.margine, s.x, 0.1);
            EXPECT_NEAR(q.y - c.margine, s.y, 0.1);
        }
    }
}

// With queues present, the print dialog opens on the PDF writer when that is
// the printer, and confirming it keeps writing the same file.
TEST(StampaSuCode, ThePrintDialogOpensOnTheWriter) {
    TCodeDiProva code;
    RICHIEDE_CODE(code);
    Impostazioni imp;
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    QPrinter& p = StampanteSelezionata();
    // Settles the output file before the dialog opens, so that there is a definite name to find
    // again after confirming.
    PreparaFilePdf(p);
    const QString file = p.outputFileName();
    const auto d = DialogoStampa(p, nullptr);
    d->show();
    // Qt's own print dialog on this platform gives its list of printers this object name; a null
    // result would mean that another dialog was opened, hence the fatal check.
    auto* elenco = d->findChild<QComboBox*>("printers");
    ASSERT_NE(elenco, nullptr);
    EXPECT_EQ(elenco->currentIndex(), elenco->count() - 1) << elenco->currentText().toStdString();
    d->accept();
    EXPECT_EQ(p.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(p.outputFileName(), file);
}

// A writer made on a machine with queues, its page set up by the user: the
// print dialog, which moves it to a queue as it is made, leaves it on the same
// page, orientation and margins, while it is shown, confirmed or cancelled.
TEST(StampaSuCode, ThePrintDialogKeepsTheWritersPage) {
    TCodeDiProva code;
    RICHIEDE_CODE(code);
    // Every value is far from a usual default, and the four margins differ from one another, so a
    // side swapped by the change of orientation or a page reset by a queue would show.
    const QPageLayout suo(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(7, 9, 11, 13),
                          QPageLayout::Millimeter);
    for (const bool conferma : {true, false}) {
        SCOPED_TRACE(conferma ? "confirmed" : "cancelled");
        const QString file = testsupport::NuovaCartella() + "/pagina.pdf";
        // A printer of the test's own and not the selected one, so the page set here does not
        // reach the other tests.
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(file);
        ASSERT_TRUE(p.setPageLayout(suo));
        const auto d = DialogoStampa(p, nullptr);
        d->show();
        // Read while the dialog is open, because restoring the page only on closing would still
        // show the user the wrong one.
        const QPageLayout mostrata = p.pageLayout();
        if (conferma)
            d->accept();
        else
            d->reject();
        // The same checks for the layout seen during the dialog and for the one left after it.
        for (const QPageLayout& l : {mostrata, p.pageLayout()}) {
            EXPECT_EQ(l.pageSize().id(), QPageSize::Letter);
            EXPECT_EQ(l.orientation(), QPageLayout::Landscape);
            EXPECT_TRUE(l.isEquivalentTo(suo));
        }
        EXPECT_EQ(p.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(p.outputFileName(), file);
    }
}

TEST(StampaSuCode, AJobTheQueueRefusesIsNotPrinted) {
    TCodeDiProva code;
    RICHIEDE_CODE(code);
    Impostazioni imp;
    TFormStampaBollette f;
    StampaSu("BrivastoRifiuta", 5, f);
    EXPECT_FALSE(f.Stampato);
    EXPECT_FALSE(f.StampaCompleta);
    EXPECT_TRUE(imp.messaggi.Testi().contains(QString::fromUtf8(MessaggioStampaNonRiuscita)));
    // Rules out a job that the window reports as failed but the queue printed all the same.
    EXPECT_FALSE(QFile::exists(code.File("rifiuta.pdf")));
    // The next job on a queue that takes it counts again.
    const QString dopo = code.File("foglio.pdf");
    // Removed first, so that waiting for this file can end only with the output of the second job.
    QFile::remove(dopo);
    TFormStampaBollette g;
    StampaSu("BrivastoFoglio", 5, g);
    EXPECT_TRUE(g.Stampato);
    EXPECT_TRUE(TCodeDiProva::Attendi(dopo));
}

TEST(StampaSuCode, CalibrationIsSavedUnderThePrinterTheWindowShows) {
    TCodeDiProva code;
    RICHIEDE_CODE(code);
    Impostazioni imp;  // the settings know the writer and "Altra", not the queues
    {
        TFrmTaratura t;
        t.show();
        ASSERT_EQ(t.ComboPrn->currentText(), NomeStampantePdf);
        t.XPrimaCol->setText("81");
        // Changing printer stores the fields of the one being left, so the 81 goes to the writer
        // without OK having been pressed.
        t.ComboPrn->setCurrentIndex(t.ComboPrn->findText("BrivastoFoglio"));
        // A queue the settings do not know starts from the default position and not from the
        // values shown for the printer before it.
        EXPECT_EQ(t.XPrimaCol->text(), "70");
        t.XPrimaCol->setText("85");
        t.OKBtn->click();
    }
    TConfigurazione letta(&imp.chiavi, [] { return QStringList{NomeStampantePdf}; });
    ASSERT_TRUE(letta.Carica());
    // Gives -1 for a printer without an entry. No saved position is negative, so the value cannot
    // be taken for a calibration.
    const auto x = [&](const QString& nome) {
        const int i = letta.TaraturaSchedine.TrovaStampante(nome);
        return i < 0 ? -1.0 : letta.TaraturaSchedine.DatiTaratura[size_t(i)].Schedina(5).XPrimaCol;
    };
    EXPECT_DOUBLE_EQ(x(NomeStampantePdf), 8.1);
    EXPECT_DOUBLE_EQ(x("BrivastoFoglio"), 8.5);
    // This queue was in the list but was never chosen: merely being offered must not create an
    // entry for it.
    EXPECT_DOUBLE_EQ(x("PDF"), -1.0);
}

namespace {
using testsupport::TUtenteDiStampa;

// The jobs of the tests' queues, by id.
QList<int> Lavori() {
    cups_job_t* lavori = nullptr;
    // The 0 asks for the jobs of every user and the last argument includes the finished ones, so a
    // job that is already over by the time of the call still counts. A failure returns -1, which
    // skips the loop and gives an empty list.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &lavori, nullptr, 0, CUPS_WHICHJOBS_ALL);
    QList<int> id;
    for (int i = 0; i < n; ++i) id << lavori[i].id;
    // The array was allocated by the CUPS library and has to be released through it, with the same
    // count.
    cupsFreeJobs(n, lavori);
    return id;
}

// The jobs after those of prima that printed anything: a job given up
// before its pages went out does not count.
QStringList LavoriStampatiDopo(const QList<int>& prima) {
    cups_job_t* lavori = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &lavori, nullptr, 0, CUPS_WHICHJOBS_ALL);
    QStringList r;
    // Cancelled jobs of size 0 are left out, but a cancelled job with some data counts as printed.
    // The result has the form queue-number, so a failed comparison says where the job went.
    for (int i = 0; i < n; ++i)
        if (!prima.contains(lavori[i].id) && !(lavori[i].state == IPP_JSTATE_CANCELED && lavori[i].size == 0))
            r << QStringLiteral("%1-%2").arg(QString::fromLocal8Bit(lavori[i].dest)).arg(lavori[i].id);
    cupsFreeJobs(n, lavori);
    return r;
}

// A system of the test as the current one, for the prospect.
struct SistemaDiProva {
    T_Sistema sistema;
    // Saved by the initializer, before the constructor's body puts the test's system in its place,
    // as the settings fixture does with its pointer.
    T_Sistema* primo = SistemaCorrente;
    SistemaDiProva() {
        SistemaCorrente = &sistema;
        sistema.Concorso = 45;
        // The forecast 1 to 8 contains every column added below, whose sixth number goes round 6,
        // 7 and 8; the 28 columns are therefore only three different ones, repeated.
        sistema.Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8});
        for (int i = 0; i < 28; ++i) sistema.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, uint8_t(6 + i % 3)});
    }
    // The system is a member and dies with this object, so the global pointer must be moved off it
    // first.
    ~SistemaDiProva() { SistemaCorrente = primo; }
};

// Chooses a printer in a window's list as the user does.
void Scegli(QComboBox* combo, const QString& stampante) {
    const int i = combo->findText(stampante);
    ASSERT_GE(i, 0) << stampante.toStdString();
    combo->setCurrentIndex(i);
    // The choice has to reach the printing code through the window's own handler; if it did not,
    // the test would print on the printer selected before.
    ASSERT_EQ(NomeStampanteSelezionata(), stampante);
}
}  // namespace

// "File PDF", "Anteprima", the preview's print: the file is written and no
// queue gets the job; the printer in use is still the writer, so the next
// direct print goes to the file too. The same from the tabulate and the
// prospect previews.
TEST(StampaSuCode, ThePreviewPrintsOnThePrinterTheWindowShows) {
    TCodeDiProva code;
    RICHIEDE_CODE(code);
    enum { Schedine, Tabulato, Prospetto };
    for (const int caso : {Schedine, Tabulato, Prospetto}) {
        SCOPED_TRACE(caso);
        Impostazioni imp;
        SistemaDiProva sistema;
        // The jobs already known to the queues. Other tests leave theirs there, so the checks look
        // at what was added and not at the total.
        const QList<int> prima = Lavori();
        TFormStampaBollette f;
        // The prospect window works on the print window it is given, so f is declared first and
        // outlives it.
        TFormStampaProspetto prospetto(f);
        Colonne(f, 10);
        if (caso == Prospetto) {
            prospetto.show();
            Scegli(prospetto.ComboPrn, NomeStampantePdf);
        } else {
            f.show();
            Scegli(f.ComboPrn, NomeStampantePdf);
            if (caso == Tabulato) f.RadioTabulato->click();
        }
        {
            // Must exist before the click, which does not return until the preview is closed: this
            // object uses the preview in the user's place. It ends with the block, so the direct
            // print below runs without it.
            TUtenteDiStampa utente;
            (caso == Prospetto ? prospetto.BtnAnteprima : f.BtnAnt)->click();
            EXPECT_EQ(utente.anteprime, 1);
            // No print dialog may appear: the printer was already chosen in the window, and a
            // dialog could send the job elsewhere.
            EXPECT_EQ(utente.dialoghi, 0);
        }
        EXPECT_TRUE(PdfCompleto(testsupport::LeggiFile(imp.pdf)));
        EXPECT_EQ(LavoriStampatiDopo(prima), QStringList());
        EXPECT_EQ(StampanteSelezionata().outputFormat(), QPrinter::PdfFormat);
        if (caso != Prospetto) EXPECT_EQ(f.Stampato, true);
        // The next direct print.
        ASSERT_TRUE(QFile::remove(imp.pdf));
        (caso == Prospetto ? prospetto.BtnStampa : f.StampaBtn)->click();
        // The file from the preview was removed just above, so a complete PDF here can come only
        // from the direct print.
        EXPECT_TRUE(PdfCompleto(testsupport::LeggiFile(imp.pdf)));
        EXPECT_EQ(LavoriStampatiDopo(prima), QStringList());
        EXPECT_FALSE(imp.messaggi.Testi().join(' ').contains("Impossibile")) << imp.messaggi.Testi().join("; ").toStdString();
    }
}

// A print job the queue refuses, printed from the prospect's preview: said.
TEST(StampaSuCode, ARefusedJobFromTheProspectPreviewIsTold) {
    TCodeDiProva code;
    RICHIEDE_CODE(code);
    Impostazioni imp;
    SistemaDiProva sistema;
    TFormStampaBollette f;
    TFormStampaProspetto prospetto(f);
    prospetto.show();
    // Chosen in the prospect's own list; the preview has to print there and learn that the job was
    // refused.
    Scegli(prospetto.ComboPrn, "BrivastoRifiuta");
    {
        TUtenteDiStampa utente;
        prospetto.BtnAnteprima->click();
        EXPECT_EQ(utente.anteprime, 1);
    }
    EXPECT_TRUE(imp.messaggi.Testi().contains(QString::fromUtf8(MessaggioProspettoNonStampato)))
        << imp.messaggi.Testi().join("; ").toStdString();
}

namespace {
// Presses "Annulla" of the progress window of a print as it reaches slip `a`.
struct TAnnullaAllaSchedina : QObject {
    int a;
    // The progress window is created inside the print call, out of the test's reach, so a filter
    // on the whole application waits for it to appear.
    explicit TAnnullaAllaSchedina(int schedina) : a(schedina) { qApp->installEventFilter(this); }
    ~TAnnullaAllaSchedina() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        // Show is the moment when the window and its bar exist but the count has not reached the
        // slip yet. The connection has the window as its context and ends with it, while the
        // lambda uses this object, which must outlive the print.
        if (e->type() == QEvent::Show)
            if (auto* p = qobject_cast<TFormCommonProgress*>(o))
                QObject::connect(p->Progress, &QProgressBar::valueChanged, p, [this, p](int v) {
                    // Equality and not "at least", so the button is pressed as the bar arrives at
                    // that slip and not again at later values.
                    if (v == a) p->CancelBtn->click();
                });
        // False lets the event go on to its window: the filter only watches.
        return false;
    }
};
}  // namespace

// A direct print of 220 slips cancelled at slip 5: the queue gets no job, the
// PDF writer writes no file, and the window says the print was cancelled.
TEST(StampaSuCode, ACancelledPrintSendsNothing) {
    TCodeDiProva code;
    RICHIEDE_CODE(code);
    for (const QString stampante : {QStringLiteral("BrivastoFoglio"), NomeStampantePdf}) {
        SCOPED_TRACE(stampante.toStdString());
        Impostazioni imp;
        const QList<int> prima = Lavori();
        TFormStampaBollette f;
        {
            // Installed before the print starts and removed as soon as it returns, so it cannot
            // cancel the print of the next printer in the loop.
            TAnnullaAllaSchedina annulla(5);
            // 1100 columns at 5 a slip are the 220 slips, so at slip 5 nearly the whole print is
            // still to come.
            StampaSu(stampante, 1100, f);
        }
        EXPECT_FALSE(f.Stampato);
        EXPECT_FALSE(f.StampaCompleta);
        // Exactly one message: a cancelled print must not be reported as a failure as well.
        EXPECT_EQ(imp.messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioStampaAnnullata)});
        EXPECT_FALSE(QFile::exists(imp.pdf));
        EXPECT_EQ(LavoriStampatiDopo(prima), QStringList());
    }
}

// "Pausa tra due Schedine" on the writer: each job writes a file that did not
// exist ("-2", "-3" already there stay byte-identical), and one message at the
// end names the files.
TEST(FormStampaBollette, PausesOverwriteNothingAndOneMessageNamesTheFiles) {
    Impostazioni imp;
    ImpostaFileStampaPdf(QString());
    // The name the first job will use. It is asked for before anything is printed, and stays the
    // same until a print writes it.
    const QString primo = FileStampaPdf();
    // Takes off ".pdf", so the suffixes of the later jobs can be put before the extension.
    const QString base = primo.chopped(4);
    const QByteArray vecchio = "un file di prima";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(primo).path()));  // no earlier print may have made it
    for (const char* n : {"-2.pdf", "-3.pdf"}) ASSERT_TRUE(testsupport::ScriviFile(base + n, vecchio));
    TFormStampaBollette f;
    // 15 columns make three slips. With the pause each slip is a job of its own, so there are
    // three files and two pauses between them.
    Colonne(f, 15);
    f.show();
    f.CheckPausa->setChecked(true);
    QObject chiamante;
    f.OKBtnClick(&chiamante);
    EXPECT_TRUE(f.Stampato);
    for (const char* n : {"-2.pdf", "-3.pdf"}) EXPECT_EQ(testsupport::LeggiFile(base + n), vecchio) << n;
    const QStringList testi = imp.messaggi.Testi();
    // One pause between each pair of slips and none after the last: 2 for three slips.
    EXPECT_EQ(testi.count(QString::fromUtf8(MessaggioPausaSchedine)), 2);
    const QStringList salvati = testi.filter(QString::fromUtf8("La stampa è stata salvata"));
    ASSERT_EQ(salvati.size(), 1) << testi.join("; ").toStdString();
    // The first name was free and is used as it is. The names with -2 and -3 were taken, so those
    // jobs add " (2)" instead of overwriting.
    for (const QString& file : {primo, base + "-2 (2).pdf", base + "-3 (2).pdf"}) {
        EXPECT_TRUE(salvati[0].contains(QDir::toNativeSeparators(file))) << file.toStdString();
        EXPECT_TRUE(PdfCompleto(testsupport::LeggiFile(file))) << file.toStdString();
    }
}

namespace {
// The centre (mm) of the first line crossed from a along a row (vertical
// line) or a column (horizontal line) of the raster, within 3 mm.
double CentroLinea(const supporto::TRaster& r, double fisso, double a, bool lungoRiga) {
    // The index of the first dark pixel, -1 while none has been met. It must be remembered because
    // the centre is known only once the far edge of the line is found.
    int primo = -1;
    // Steps of a tenth of a millimetre, one pixel each, 30 of them. A line must begin and end
    // within this stretch: one still dark at the last step counts as not found.
    for (int k = int(std::floor(a * 10)); k < int(std::floor(a * 10)) + 30; ++k) {
        // Half a step is added to sample the middle of a pixel, where rounding cannot fall into
        // the neighbouring one.
        const bool nero = lungoRiga ? r.Inchiostro((k + 0.5) / 10, fisso) : r.Inchiostro(fisso, (k + 0.5) / 10);
        if (nero && primo < 0) primo = k;
        // k is the first clear pixel after the line, so the line covers primo / 10 to k / 10 and
        // its centre is half their sum. Dark from 59 and clear at 61 gives 120 / 20.0 = 6.0 mm.
        if (!nero && primo >= 0) return (primo + k) / 20.0;
    }
    // Far from any expected position, so the comparison fails when no line is found.
    return -1;
}
}  // namespace

// The tabulate printed straight on the writer: each cell's frame where the
// layout puts it from Liberation Mono's own metrics (the font of "Courier
// New" 10 points), within the preview grid's 0.127 mm (plus half a raster
// pixel), down to the last row of the page and across to the last column.
TEST(FormStampaBollette, TabulateCellsLandWhereTheLayoutPutsThem) {
    Impostazioni imp;
    TFormStampaBollette f;
    // Five columns to a cell, 42 cells: six across and seven down. That fills the page and gives
    // both the last row and the last column something to measure.
    Colonne(f, 42 * 5);
    f.show();
    Scegli(f.ComboPrn, NomeStampantePdf);
    f.RadioTabulato->click();
    f.StampaBtn->click();
    const supporto::TRaster r = supporto::Rasterizza(imp.pdf);
    ASSERT_TRUE(r.Valido());
    // Liberation Mono: advance 1229, ascent 1705, descent 615 of 2048 units.
    const double em = 10.0 / 72 * 25.4;
    // Two digits are 4.23 mm wide, and wp adds a third of that as spacing; h is 4.00 mm and hp
    // adds a fifth. From these a cell is W = 29.92 mm wide, with a heading Hh = 5.20 mm high and a
    // body Hn = 30.50 mm high.
    const double w = 2 * 1229.0 / 2048 * em, wp = w + w / 3;
    const double h = (1705.0 + 615.0) / 2048 * em, hp = h + h / 5;
    const double W = 5 * wp * 1.06, Hh = 1.3 * h, Hn = 6 * hp * 1.06;
    const double y0 = 5 + h + 3;
    for (const int riga : {0, 6})
        for (const int colonna : {0, 5}) {
            SCOPED_TRACE(riga * 10 + colonna);
            // With 4 mm between columns and 2 mm between rows, the last cell begins at 6 + 5 *
            // 33.92 = 175.6 mm and 12.0 + 6 * 37.70 = 238.2 mm. An error in the width or the
            // height of a cell is multiplied by 5 or 6 there, so the corners are the strictest
            // places to look.
            const double x = 6 + colonna * (W + 4), y = y0 + riga * (Hn + Hh + 2);
            // Starts 1.5 mm before the expected edge, which puts it in the middle of the 3 mm
            // searched. The row runs through the half height of the body and so meets the left
            // side of the frame, clear of its corners.
            EXPECT_NEAR(CentroLinea(r, y + Hh + Hn / 2, x - 1.5, true), x, 0.13 + 0.05);
            EXPECT_NEAR(CentroLinea(r, x + 1, y - 1.5, false), y, 0.13 + 0.05);
        }
}

// Printing to a PDF file over an existing one on a full, a read-only and a
// blocked file system: each print says it failed, the old file stays
// byte-identical and no temporary is left.
TEST(StampaSuFilePdf, DiscoPienoSolaLetturaOCartellaAlPosto) {
    RICHIEDE_MONTAGGIO();
    Impostazioni imp;
    SistemaDiProva sistema;
    const QString base = testsupport::NuovaCartella();
    // Says whether one of the given messages has appeared and then empties the list, so the next
    // attempt cannot be credited with the message of this one. A second call right after the first
    // therefore answers no.
    const auto detto = [&](std::initializer_list<const char*> messaggi) {
        bool si = false;
        for (const char* m : messaggi) si = si || imp.messaggi.Testi().contains(QString::fromUtf8(m));
        imp.messaggi.Messaggi.clear();
        return si;
    };
    // One print of ten columns, direct or from the preview, as slips or as a tabulate. It returns
    // whether the window says it printed, which is what the check of the file system needs to
    // know.
    const auto schedine = [&](bool tabulato, bool anteprima) {
        TFormStampaBollette f;
        Colonne(f, 10);
        f.show();
        if (tabulato) f.RadioTabulato->click();
        TUtenteDiStampa utente;
        (anteprima ? f.BtnAnt : f.StampaBtn)->click();
        const bool detta = detto({MessaggioStampaNonRiuscita, MessaggioSchedineNonStampate});
        // The two must agree in both directions: a failure without a message and a message after a
        // good print are equally wrong.
        EXPECT_EQ(detta, !f.Stampato);
        return f.Stampato;
    };
    const struct {
        const char* nome;
        std::function<bool()> stampa;
    } casi[] = {
        {"slips", [&] { return schedine(false, false); }},
        {"tabulate", [&] { return schedine(true, false); }},
        {"slips from the preview", [&] { return schedine(false, true); }},
        {"prospect",
         [&] {
             // The result of the prospect is taken from its message, so here the absence of the
             // failure message is what counts as printed.
             TFormStampaBollette f;
             TFormStampaProspetto prospetto(f);
             prospetto.show();
             prospetto.BtnStampa->click();
             return !detto({MessaggioProspettoNonStampato});
         }},
    };
    int k = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each road has a folder of its own, numbered from 1, so that the state left by one cannot
        // help or hinder the next.
        const QString file = base + QStringLiteral("/%1/stampa.pdf").arg(++k);
        ImpostaFileStampaPdf(file);
        testsupport::VerificaSalvataggioImpossibile(file, c.stampa);
    }
}

// A queue that refuses the job: the tabulate and the prospect (sent from
// their recording), slips printed from the preview and the tabulate settings'
// preview printed each say it failed.
TEST(StampaSuCode, EveryRoadToARefusingQueueTellsTheFailure) {
    TCodeDiProva code;
    RICHIEDE_CODE(code);
    // The expected message differs by road: slips and tabulate share one, while the prospect and
    // the preview of the tabulate settings each have their own.
    const struct {
        const char* nome;
        const char* messaggio;
        std::function<void()> stampa;
    } casi[] = {
        {"tabulate", MessaggioStampaNonRiuscita,
         [] {
             TFormStampaBollette f;
             Colonne(f, 10);
             f.show();
             Scegli(f.ComboPrn, "BrivastoRifiuta");
             f.RadioTabulato->click();
             f.StampaBtn->click();
             EXPECT_FALSE(f.Stampato);
         }},
        {"prospect", MessaggioProspettoNonStampato,
         [] {
             TFormStampaBollette f;
             TFormStampaProspetto prospetto(f);
             prospetto.show();
             Scegli(prospetto.ComboPrn, "BrivastoRifiuta");
             prospetto.BtnStampa->click();
         }},
        {"slips from the preview", MessaggioStampaNonRiuscita,
         [] {
             TFormStampaBollette f;
             Colonne(f, 10);
             f.show();
             Scegli(f.ComboPrn, "BrivastoRifiuta");
             // Prints from the preview as a user would. The refusal comes back while the preview
             // is still open, and the window has to carry it over to its own result.
             TUtenteDiStampa utente;
             f.BtnAnt->click();
             EXPECT_EQ(utente.anteprime, 1);
             EXPECT_FALSE(f.Stampato);
         }},
        {"tabulate settings' preview", MessaggioTabulatoNonStampato,
         [] {
             TFormStampaBollette f;
             Colonne(f, 10);
             f.show();
             Scegli(f.ComboPrn, "BrivastoRifiuta");
             // This window has no list of printers: it prints on the one chosen in f, so that
             // choice has to be made before the preview.
             TFormImpostaTabulato d(&f);
             d.show();
             TUtenteDiStampa utente;
             d.BtnAnt->click();
             EXPECT_EQ(utente.anteprime, 1);
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // New for each road, so the message looked for below can come only from this one. The
        // system follows, since the prospect reads the current one, and both must be in place
        // before the windows are made.
        Impostazioni imp;
        SistemaDiProva sistema;
        c.stampa();
        EXPECT_TRUE(imp.messaggi.Testi().contains(QString::fromUtf8(c.messaggio)))
            << imp.messaggi.Testi().join("; ").toStdString();
    }
}
