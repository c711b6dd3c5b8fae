/*
 * Exercises the editor of slips made of bases and variants: validity checks, insertion from a
 * column file, loading and saving, the check against a draw, and printing. The editor's file
 * dialogs are answered by a subclass and its modal dialogs by a replaced executor, so no test
 * stops for input. Data goes from the number selectors to GestoreBV.Schedine, and from there to
 * file, check or printer. The print tests change program-wide state (configuration pointer, modal
 * executor, PDF file name) and must put it back before their local objects end.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QFileInfo>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/Globali.h"
#include "core/Stampanti.h"
#include "core/TConfigurazione.h"
#include "core/windows/Stampanti.h"
#include "platform/TPortachiavi.h"
#include "printing/windows/TFormGeneraSchStampa.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TEditNum.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/TGraphNumSelector.h"
#include "printing/windows/TFormEditorBV.h"
#include "support/TestSupport.h"
#include "support/Elemento.h"
#include "support/StampaInUso.h"

namespace {
class TEditorProva : public TFormEditorBV {
public:
    // Empty names stand for a cancelled dialog, so a new editor refuses every file question until
    // a test sets one.
    QString FileCarica, FileSalva;
    int Inserimenti = 0;

protected:
    QString ChiediFileCarica() override { return FileCarica; }
    QString ChiediFileSalva() override { return FileSalva; }
    void MostraInserimento(bool) override { ++Inserimenti; }
};

TCombinazione Numeri(std::initializer_list<uint8_t> n) {
    TCombinazione c;
    c.ImpostaDaByte(n);
    return c;
}

// Writes n columns that differ in the first number: 1 + i, then 20, 30, 40, 50, 60. Keep n below
// 20, or a column would hold 20 twice. The save is tested with EXPECT because ASSERT cannot be
// used in a function that returns a value.
QString FileColonne(int n) {
    T_GestoreListaColonne l;
    for (int i = 0; i < n; ++i) l.AggiungiColonna(T_Colonna{uint8_t(1 + i), 20, 30, 40, 50, 60, 0, 0});
    const QString nome = testsupport::NuovaCartella() + "/dieci.Cmb";
    EXPECT_TRUE(l.SalvaSuFile(nome));
    return nome;
}
}  // namespace

TEST(EditorBV, ValidityChecksKeepTheEditorOnTheSlip) {
    TRegistroMessaggi messaggi;
    TEditorProva f;
    f.ProBasi->ImpostaSelezionati(Numeri({1, 2, 3}));
    f.ProVarianti->ImpostaSelezionati(Numeri({10, 11, 12}));
    // Asks for four bases while three are selected, so the slip cannot be taken and Aggiungi adds
    // nothing.
    f.GruppoBasi->button(4)->setChecked(true);
    f.Aggiungi();
    EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8("La quantità di numeri inseriti nelle Basi è insufficiente")});
    EXPECT_EQ(f.GestoreBV.Schedine.size(), 1u);
    messaggi.Messaggi.clear();
    f.ProVarianti->ImpostaSelezionati(Numeri({2, 3, 12}));
    // Two bases out of three is enough, so the one message left to expect is about 2 and 3 being
    // in both groups.
    f.GruppoBasi->button(2)->setChecked(true);
    EXPECT_FALSE(f.AcquisisceVista(false));
    EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8("I numeri 2 3 sono stati inseriti sia nelle Basi che nelle Varianti")});
    // With the checks off the same overlapping numbers are accepted, and Aggiungi moves on to a
    // second slip.
    f.CheckValidita->setChecked(false);
    EXPECT_TRUE(f.AcquisisceVista(false));
    f.Aggiungi();
    EXPECT_EQ(f.GestoreBV.Schedine.size(), 2u);
    EXPECT_EQ(f.LabelSchedina->text(), "2");
    EXPECT_TRUE(f.DatiModificati);
}

TEST(EditorBV, InsertionReplacesEmptyHeadSlipsAndAsksToSaveAtClose) {
    TRegistroMessaggi messaggi;
    TEditorProva f;
    const QString file = FileColonne(10);
    // With true the file's columns become the bases, and the given numbers the variants of every
    // slip. The empty slip of a new editor is replaced, which gives 10 slips and not 11.
    ASSERT_TRUE(f.Inserisci(file, true, Numeri({70, 71, 72, 73, 74}), 3));
    ASSERT_EQ(f.GestoreBV.Schedine.size(), 10u);
    EXPECT_EQ(messaggi.Testi().last(), "Sono state inserite 10 Combinazioni");
    // The tenth column starts with 1 + 9 = 10; Numeri holds its first number at index 1.
    EXPECT_EQ(f.GestoreBV.Schedine[9].Basi.Numeri[1], 10);
    EXPECT_EQ(f.GestoreBV.Schedine[9].Varianti.NumElementi, 5);
    EXPECT_EQ(f.GestoreBV.Schedine[0].NumBasi, 3);
    EXPECT_EQ(f.Current, 0);
    // Closing asks; "No" drops the changes.
    messaggi.Rispondi(mrNo);
    f.show();
    EXPECT_TRUE(f.close());
    EXPECT_EQ(messaggi.Testi().last(), "Le combinazioni non sono state salvate. Vuoi salvarle ? ");

    TEditorProva g;
    // An empty slip, one with base 5 and another empty one: 3 slips, less the one at the head,
    // plus 2 from the file, make 4.
    g.GestoreBV.Schedine.resize(3);
    g.GestoreBV.Schedine[1].Basi = Numeri({5});
    g.Current = 2;
    ASSERT_TRUE(g.Inserisci(FileColonne(2), false, {}, 1));
    // Only the empty slip at the head went; the new slips follow the last one.
    ASSERT_EQ(g.GestoreBV.Schedine.size(), 4u);
    EXPECT_EQ(g.GestoreBV.Schedine[0].Basi.Numeri[1], 5);
    // With false the file's columns become the variants instead. Position 1 is the empty slip that
    // was kept, so the first new one is at 2.
    EXPECT_EQ(g.GestoreBV.Schedine[2].Varianti.Numeri[1], 1);
    EXPECT_FALSE(g.Inserisci(testsupport::CartellaHome() + "/manca.Cmb", true, {}, 1));
    EXPECT_EQ(messaggi.Testi().last(), "Impossibile Caricare le Combinazioni");
}

TEST(EditorBV, LoadSaveNamesAndRefusedFiles) {
    TRegistroMessaggi messaggi;
    const QString cartella = testsupport::NuovaCartella();
    TEditorProva f;
    f.CheckValidita->setChecked(false);
    f.ProBasi->ImpostaSelezionati(Numeri({1, 2, 3}));
    f.ProVarianti->ImpostaSelezionati(Numeri({10, 11, 12, 13, 14, 15}));
    f.DatiModificati = true;
    // "Sì" with the name dialog cancelled keeps the edits.
    messaggi.Rispondi(mrSi);
    // FileSalva is still empty here, so the save asked for has no name and the confirmation fails.
    EXPECT_FALSE(f.Conferma(true));
    EXPECT_TRUE(f.DatiModificati);
    f.FileSalva = cartella + "/mie.Cbv";
    ASSERT_TRUE(f.SalvaConNome(false));
    EXPECT_EQ(testsupport::LeggiFile(f.FileSalva).size(), 405);
    EXPECT_TRUE(f.windowTitle().endsWith("mie.Cbv"));
    EXPECT_FALSE(f.DatiModificati);

    // A damaged file leaves list, name and title.
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/rotto.Cbv", QByteArray(406, '\0')));
    // 406 bytes, one more than the 405 of the file with a single slip saved above.
    f.FileCarica = cartella + "/rotto.Cbv";
    f.Carica();
    EXPECT_EQ(messaggi.Testi().last(), "Impossibile Caricare le Combinazioni");
    EXPECT_TRUE(f.windowTitle().endsWith("mie.Cbv"));
    EXPECT_EQ(f.GestoreBV.Schedine[0].Basi.NumElementi, 3);

    // "Azzera" after a load keeps the name, and the next save writes over that file.
    f.FileCarica = f.FileSalva;
    f.Carica();
    f.Azzera();
    EXPECT_TRUE(f.windowTitle().endsWith("mie.Cbv"));
    // If the dialog were asked, the empty name would make the save fail; the true result shows
    // that the known name was used.
    f.FileSalva.clear();  // no dialog: the known name is used
    EXPECT_TRUE(f.SalvaConNome(false));
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/mie.Cbv").size(), 405);
    // Read back by a separate object, so the check is on the file and not on what the editor
    // holds. An empty slip takes 405 bytes like a full one.
    TGestoreBV letto;
    ASSERT_TRUE(letto.Carica(cartella + "/mie.Cbv"));
    EXPECT_TRUE(letto.Schedine[0].Vuota());
}

TEST(EditorBV, CheckAgainstATypedDraw) {
    TRegistroMessaggi messaggi;
    TGestoreBV g;
    TSchedinaBV s;
    s.Basi = Numeri({1, 2, 3});
    s.Varianti = Numeri({10, 11, 12, 13, 14, 15});
    // Two of 3 bases with four of 6 variants: 3 * 15 = 45 sestine.
    s.NumBasi = 2;
    TSchedinaBV lontana;  // at most two drawn numbers: nothing counted
    lontana.Basi = Numeri({1, 50});
    lontana.Varianti = Numeri({60, 61, 62, 63, 64});
    g.Schedine = {s, lontana};
    TFormSpoglioBV f(g);
    f.ProVinc->ImpostaCombinazione(Numeri({1, 2, 10, 11, 12, 40}));
    f.ProJolly->ImpostaCombinazione(Numeri({13}));
    ASSERT_TRUE(f.Spoglio());
    // 6, 5+1, 5, 4, 3, 2, 1, 0 points of the 45 sestine.
    const char* attesi[8] = {"0", "1", "2", "15", "21", "6", "0", "0"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.Punti[i]->text(), attesi[i]) << i;
    ASSERT_EQ(f.TabVinc->rowCount(), 2);
    EXPECT_EQ(Esiste(f.TabVinc->item(0, 2))->text(), "1");  // 5+1
    EXPECT_EQ(Esiste(f.TabVinc->item(1, 5))->text(), "0");
    EXPECT_GE(f.TabVinc->width(), 210);
    // Every heading and count can be read: each column as wide as its text,
    // the last one ending inside the table.
    f.show();
    QApplication::processEvents();
    const QHeaderView* h = f.TabVinc->horizontalHeader();
    const QFontMetrics fm(h->font());
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        const QString testo = Esiste(f.TabVinc->horizontalHeaderItem(c))->text();
        // The margin of 4 pixels keeps a heading from counting as readable when it just touches
        // the edge of its column.
        EXPECT_GE(h->sectionSize(c), fm.horizontalAdvance(testo) + 4) << testo.toStdString();
        for (int r = 0; r < 2; ++r) EXPECT_GE(h->sectionSize(c), fm.horizontalAdvance(Esiste(f.TabVinc->item(r, c))->text()) + 4);
    }
    EXPECT_EQ(Esiste(f.TabVinc->item(0, 5))->text(), "21");
    EXPECT_LE(h->sectionViewportPosition(5) + h->sectionSize(5), f.TabVinc->viewport()->width());
    EXPECT_FALSE(f.TabVinc->horizontalScrollBar()->isVisible());
    // A Jolly among the six is refused.
    f.ProJolly->ImpostaCombinazione(Numeri({40}));
    EXPECT_FALSE(f.Spoglio());
    EXPECT_EQ(messaggi.Testi().last(), QString::fromUtf8("Il numero jolly è contenuto nella sestina vincente."));
    // An empty place ("0" or 99) with an empty Jolly box ("0", "*" or 99) is
    // checked: no Jolly, so no 5+1.
    const auto quanti = messaggi.Testi().size();
    // The first element names std::pair so that the type of the list can be deduced; the others
    // are bare braces.
    for (const auto& [posto, jolly] : {std::pair{"0", "0"}, {"0", "*"}, {"0", "99"}, {"99", "99"}, {"99", "0"}}) {
        SCOPED_TRACE(testing::Message() << posto << ", Jolly " << jolly);
        // Takes the place of 40, which is in no slip, so the points stay the same and only the
        // loss of the Jolly can change the 5+1 count.
        f.ProVinc->Caselle[5]->setText(posto);
        f.ProJolly->Caselle[0]->setText(jolly);
        ASSERT_TRUE(f.Spoglio());
        EXPECT_EQ(f.Punti[1]->text(), "0");
        EXPECT_EQ(Esiste(f.TabVinc->item(0, 2))->text(), "0");
    }
    EXPECT_EQ(messaggi.Testi().size(), quanti);
}

TEST(EditorBV, PrintOnSlipsPutsBackSlipTypeAndColumns) {
    TRegistroMessaggi messaggi;
    TConfigurazione c;
    c.TipoSchedina = 5;
    c.TaraturaSchedine.ColPerSched = 5;
    // Points to a local object, so it must be null again before the test ends.
    ConfigurazioneProgramma = &c;
    // The earlier executor is kept, to be put back once the click has returned.
    const TEsecutoreModale prima = ImpostaEsecutoreModale([](QDialog& d) {
        d.reject();  // the feed dialog cancelled
        return int(QDialog::Rejected);
    });
    TEditorProva f;
    // With the checks off, the empty slip is not stopped by them before the print begins.
    f.CheckValidita->setChecked(false);
    f.BtnStampaSchedine->click();
    EXPECT_EQ(c.TipoSchedina, 5);
    EXPECT_EQ(c.TaraturaSchedine.ColPerSched, 5);
    ImpostaEsecutoreModale(prima);
    ConfigurazioneProgramma = nullptr;
}

TEST(EditorBV, EachSlipPrintsAsItsOwnPdfJob) {
    TRegistroMessaggi messaggi;
    TPortachiaviMemoria chiavi;
    // Keys are kept in memory and the printer list holds just the PDF one, so the printers of the
    // machine play no part.
    TConfigurazione c{&chiavi, [] { return QStringList{NomeStampantePdf}; }};
    c.TipoSchedina = 5;
    c.TaraturaSchedine.ColPerSched = 5;
    ConfigurazioneProgramma = &c;
    const QString cartella = testsupport::NuovaCartella();
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    const QString prima = FileStampaPdf();
    ImpostaFileStampaPdf(cartella + "/bv.pdf");
    int tipoDurante = 0;
    // Only the slip printing dialog is accepted; any other is rejected at once. The slip type is
    // read while the dialog runs, because the editor puts 5 back afterwards. The function captures
    // locals by reference, so it must be replaced before they end.
    const TEsecutoreModale esecutore = ImpostaEsecutoreModale([&](QDialog& d) {
        auto* f = qobject_cast<TFormGeneraSchStampa*>(&d);
        if (!f) return int(QDialog::Rejected);
        f->show();
        f->StampaBtnClick();  // vertical feed: type 3
        tipoDurante = c.TipoSchedina;
        return int(QDialog::Accepted);
    });
    TEditorProva f;
    f.GestoreBV.Schedine.resize(2);
    for (TSchedinaBV& s : f.GestoreBV.Schedine) {
        s.Basi = Numeri({1, 2, 3});
        s.Varianti = Numeri({10, 11, 12, 13, 14, 15});
        s.NumBasi = 2;
    }
    f.changeEnabled = false;
    // The slips were written straight into GestoreBV, so the view is brought up to date with them
    // before the click.
    f.AggiornaVista();
    f.BtnStampaSchedine->click();
    EXPECT_EQ(tipoDurante, 3);
    EXPECT_GT(QFileInfo(cartella + "/bv.pdf").size(), 0);
    // The second slip goes to a file of its own, with "-2" added to the name; the chosen name is
    // unchanged afterwards.
    EXPECT_GT(QFileInfo(cartella + "/bv-2.pdf").size(), 0);
    EXPECT_EQ(FileStampaPdf(), cartella + "/bv.pdf");
    EXPECT_EQ(c.TipoSchedina, 5);
    EXPECT_EQ(c.TaraturaSchedine.ColPerSched, 5);
    ImpostaEsecutoreModale(esecutore);
    ImpostaFileStampaPdf(prima);
    ConfigurazioneProgramma = nullptr;
}

// "Stampa Tabulato": the page set-up of the printer in use, then the tabulate
// printed there; a queue that refuses it is told.
TEST(EditorBV, TabulatoSullaStampanteInUso) {
    // The function makes its own log and editor each time it is called, and returns the messages
    // by value because both end with it.
    testsupport::VerificaStampaSullaStampanteInUso("Impossibile Stampare il Tabulato", 1, 0, [] {
        TRegistroMessaggi messaggi;
        TEditorProva f;
        f.ProBasi->ImpostaSelezionati(Numeri({1, 2, 3}));
        f.ProVarianti->ImpostaSelezionati(Numeri({10, 11, 12, 13, 14, 15}));
        // Two bases and three selected pass the validity checks, which are left on here, so no
        // message of theirs mixes with those of the print.
        f.GruppoBasi->button(2)->setChecked(true);
        f.show();
        QTest::mouseClick(f.BtnStampaTabulato, Qt::LeftButton);
        return messaggi.Testi();
    });
}
