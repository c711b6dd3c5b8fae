/*
 * Tests the search settings window against an archive built in memory. Riempi writes the draws as
 * raw records and loads them, and Finestra then opens the form on that archive. The tests set the
 * controls or the archive's filter, and compare the labels, the range bar and the filter that OK
 * leaves behind. Positions are counted from 1 in the controls and from 0 in the filter. The OK
 * test also swaps two program globals for local objects and must put them back before those
 * objects go.
 */
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/CartelleDati.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/TFormImpostazioniDiRicerca.h"
#include "platform/TFileIni.h"
#include "platform/TPortachiavi.h"
#include "support/TestSupport.h"

namespace {
// n draws, one a week from Saturday 4 January 1997, numbered within each year,
// after `vuote` empty places as the historical records have (all zero, day 0).
void Riempi(TArchivio& a, int n, int vuote = 0) {
    // The records are laid end to end and their size changes along the way: places below
    // NumeroEstrazioniStoriche use the short form, later ones the extended form.
    QByteArray dati;
    uint8_t buf[TEstrazione::DimensioneEstesa];
    for (int i = 0; i < vuote; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Numero = 0;
        e.NumCompl = 0;
        e.Data = TEstrazione::SerialeInData(0);
        // Empty places are written in the short form whatever their index, so `vuote` must not
        // exceed NumeroEstrazioniStoriche.
        e.InMemoria(buf, false);
        dati.append(reinterpret_cast<const char*>(buf), TEstrazione::DimensioneRecord(false));
    }
    int numero = 0, anno = 0;
    for (int i = vuote; i < vuote + n; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Data = QDate(1997, 1, 4).addDays(7 * (i - vuote));
        // The number restarts at 1 when the year changes. 1997 has 52 Saturdays from 4 January, so
        // the 53rd draw, on 3 January 1998, is number 1 again. Starting from year 0 gives the
        // first draw number 1 too.
        numero = e.Anno() == anno ? numero + 1 : 1;
        anno = e.Anno();
        e.Numero = uint8_t(numero);
        const uint8_t numeri[6] = {1, 2, 3, 4, 5, 6};
        e.ImpostaNumeri(numeri);
        // The index includes the empty places, because the form of a record depends on its
        // position in the archive and not on how many draws precede it.
        const bool estesa = i >= TArchivio::NumeroEstrazioniStoriche;
        e.InMemoria(buf, estesa);
        dati.append(reinterpret_cast<const char*>(buf), TEstrazione::DimensioneRecord(estesa));
    }
    // ASSERT_TRUE needs a function that returns void, so the archive is filled through a
    // reference. On failure it leaves Riempi, not the test that called it.
    ASSERT_TRUE(a.CaricaDaDati(dati));
}

// The form keeps a pointer to the archive. Declared first, the archive is destroyed last and so
// outlives the form. It is also filled before the form is built.
struct Finestra {
    TArchivio archivio;
    std::unique_ptr<TFormImpostazioniDiRicerca> f;
    explicit Finestra(int n, int vuote = 0) {
        Riempi(archivio, n, vuote);
        f = std::make_unique<TFormImpostazioniDiRicerca>(nullptr, &archivio);
    }
};
}  // namespace

TEST(FormImpostazioniDiRicerca, MostraIlFiltroELeEtichette) {
    Finestra w(100);
    TClasseDiEstrazioni& filtro = w.archivio.ClasseDiEstrazioni;
    // The filter is changed after the form has been built and before it is shown, so the controls
    // must take their values when the window opens.
    filtro.Tutte = false;
    // The filter counts from 0 and the spin boxes from 1: 25 and 49 appear as 26 and 50, a range
    // of 50 - 26 + 1 = 25 draws.
    filtro.PosizioneIniziale = 25;
    filtro.PosizioneFinale = 49;
    filtro.UsaMesi[3] = false;
    // Index 1 is Sunday, as the checks on the boxes below show, while months are indexed from
    // January = 1.
    filtro.UsaGiorniDellaSettimana[1] = false;
    filtro.UsaSettimaneDelMese[4] = false;
    w.f->show();
    EXPECT_EQ(w.f->windowTitle(), "Impostazioni di Ricerca");
    EXPECT_EQ(w.f->SpinMin->maximum(), 100);
    EXPECT_EQ(w.f->SpinMax->maximum(), 100);
    EXPECT_EQ(w.f->SpinMin->value(), 26);
    EXPECT_EQ(w.f->SpinMax->value(), 50);
    EXPECT_TRUE(w.f->RadioSel->isChecked());
    EXPECT_TRUE(w.f->GroupInt->isEnabled());
    // Draw 26 is of 26 June 1997, the 26th of that year; draw 100 of 1998.
    EXPECT_EQ(w.f->LabelIniz->text(), "Anno 1997     Numero 26");
    EXPECT_EQ(w.f->Labelfinale->text(), "Anno 1997     Numero 50");
    EXPECT_EQ(w.f->LabelNumConc->text(), "25");
    EXPECT_EQ(w.f->LabelAnnoFinale->text(), "Anno 1998");
    // 25 x 233 / 100 = 58.25: left 58, width the whole part of 0.25 + 58.25.
    EXPECT_EQ(w.f->PanelBar->x(), 2 + 58);
    EXPECT_EQ(w.f->PanelBar->width(), 58);
    auto* marzo = w.f->findChild<QCheckBox*>("CheckMarzo");
    auto* domenica = w.f->findChild<QCheckBox*>("CheckDomenica");
    auto* lunedi = w.f->findChild<QCheckBox*>("CheckLunedi");
    ASSERT_TRUE(marzo && domenica && lunedi);
    EXPECT_FALSE(marzo->isChecked());
    EXPECT_FALSE(domenica->isChecked());
    EXPECT_TRUE(lunedi->isChecked());
    EXPECT_FALSE(w.f->CheckSettimane[4]->isChecked());
    EXPECT_EQ(lunedi->text(), QString::fromUtf8("Lunedì"));

    // The whole archive: the bar spans the scale.
    w.f->SpinMin->setValue(1);
    w.f->SpinMax->setValue(100);
    EXPECT_EQ(w.f->PanelBar->x(), 2);
    EXPECT_EQ(w.f->PanelBar->width(), 233);

    // SpinMax below SpinMin takes SpinMin down with it.
    w.f->SpinMin->setValue(60);
    // 40 is below the current minimum of 60, so both ends become 40 and the range holds one draw.
    w.f->SpinMax->setValue(40);
    EXPECT_EQ(w.f->SpinMin->value(), 40);
    EXPECT_EQ(w.f->LabelNumConc->text(), "1");

    w.f->BtnNiente->click();
    EXPECT_FALSE(marzo->isChecked() || lunedi->isChecked() || w.f->CheckSettimane[1]->isChecked());
    w.f->BtnTutto->click();
    EXPECT_TRUE(marzo->isChecked() && domenica->isChecked() && w.f->CheckSettimane[4]->isChecked());
    w.f->RadioTutti->setChecked(true);
    // Choosing the whole archive disables both the range group and GroupTipo.
    EXPECT_FALSE(w.f->GroupInt->isEnabled());
    EXPECT_FALSE(w.f->GroupTipo->isEnabled());
    w.f->close();
}

// The empty places before the draws are no draws: the labels name the first
// and last draw within the positions and count the draws only.
TEST(FormImpostazioniDiRicerca, LePosizioniVuoteNonSonoEstrazioni) {
    // Positions 1 to 10 are empty and 11 to 30 hold draws 1 to 20. The range 3 to 15 therefore
    // covers draws 1 to 5, and 2 to 10 covers none, which leaves both labels blank.
    Finestra w(20, 10);
    w.f->show();
    const struct {
        int minimo, massimo;
        const char *iniziale, *finale, *conteggio;
    } casi[] = {
        {1, 30, "Anno 1997     Numero 1", "Anno 1997     Numero 20", "20"},
        {3, 15, "Anno 1997     Numero 1", "Anno 1997     Numero 5", "5"},
        {11, 11, "Anno 1997     Numero 1", "Anno 1997     Numero 1", "1"},
        {2, 10, "", "", "0"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.minimo);
        // Lowering the maximum can pull the minimum down, so the minimum is set afterwards and
        // stands. In the last case 10 is below the previous minimum of 11: SpinMin drops to 10 and
        // is then set to 2.
        w.f->SpinMax->setValue(c.massimo);
        w.f->SpinMin->setValue(c.minimo);
        EXPECT_EQ(w.f->LabelIniz->text(), c.iniziale);
        EXPECT_EQ(w.f->Labelfinale->text(), c.finale);
        EXPECT_EQ(w.f->LabelNumConc->text(), c.conteggio);
    }
    // The scale opens at the year of the first draw, not at an empty place's.
    const auto* anno = w.f->findChild<QLabel*>("LabelAnnoIniziale");
    ASSERT_NE(anno, nullptr);
    EXPECT_EQ(anno->text(), "Anno 1997");
    w.f->close();
}

TEST(FormImpostazioniDiRicerca, ConcorsiReali) {
    // The button moves the start to position 6452. The spin boxes stop at the size of the archive,
    // so it has to hold at least that many places.
    Finestra w(6500);
    w.f->show();
    w.f->RadioSel->setChecked(true);
    w.f->ConcReali->click();
    EXPECT_EQ(w.f->SpinMin->value(), 6452);
    w.f->close();
}

TEST(FormImpostazioniDiRicerca, OkRifiutatoEAnnullaNonToccanoIlFiltro) {
    TRegistroMessaggi messaggi;
    Finestra w(200);
    // A copy, not a reference, so that later changes to the archive's filter would show in the
    // comparison.
    const TClasseDiEstrazioni prima = w.archivio.ClasseDiEstrazioni;
    w.f->show();
    w.f->RadioSel->setChecked(true);
    // CheckMesi is indexed from 1 to 12. With no month left no draw can pass the filter, which is
    // what makes OK refuse.
    for (int m = 1; m <= 12; ++m) w.f->CheckMesi[size_t(m)]->setChecked(false);
    w.f->OKBtn->click();
    EXPECT_EQ(messaggi.Testi(),
              QStringList{"Impossibile accettare le impostazioni, sono state escluse tutte le estrazioni. "});
    EXPECT_TRUE(w.f->isVisible());
    // Rejected is also the value of a dialog that has not finished, so this shows that OK did not
    // accept.
    EXPECT_EQ(w.f->result(), QDialog::Rejected);
    EXPECT_TRUE(w.archivio.ClasseDiEstrazioni == prima);
    EXPECT_FALSE(w.f->CheckMesi[1]->isChecked());  // the controls keep what was entered
    w.f->BitBtn1->click();
    EXPECT_FALSE(w.f->isVisible());
    EXPECT_TRUE(w.archivio.ClasseDiEstrazioni == prima);
    // The filter must still point to its own archive after the refused attempt.
    EXPECT_EQ(w.archivio.ClasseDiEstrazioni.Archivio, &w.archivio);
}

TEST(FormImpostazioniDiRicerca, OkAccettatoScriveIlFiltroESalvaLeImpostazioni) {
    TRegistroMessaggi messaggi;
    TPortachiaviMemoria portachiavi;
    TConfigurazione configurazione(&portachiavi, [] { return QStringList{"PDF"}; });
    TConfigurazione* primaConfigurazione = ConfigurazioneProgramma;
    // The form saves through this global, which points to a local object until the old value is
    // put back at the end. The checks in between are EXPECT ones, which do not leave the function,
    // so the restore is reached.
    ConfigurazioneProgramma = &configurazione;
    struct Caso {
        const char* nome;
        std::function<void(TFormImpostazioniDiRicerca&)> imposta;
        bool tutte, soloIntervallo, tutteLeSettimane;
        // Positions as the filter stores them, from 0, with -1 for an end at the last draw: 11 to
        // 200 of 200 gives 10 and -1, while 3 to 150 gives 2 and 149.
        int iniziale, finale;
    };
    // soloIntervallo holds while no month, day or week is excluded. Dropping July clears it but
    // leaves tutteLeSettimane set; dropping a week clears both.
    const Caso casi[] = {
        {"tutti", [](TFormImpostazioniDiRicerca& f) { f.RadioTutti->setChecked(true); }, true, true, true, 0, -1},
        {"intervallo fino all'ultima",
         [](TFormImpostazioniDiRicerca& f) {
             f.RadioSel->setChecked(true);
             f.SpinMin->setValue(11);
             f.SpinMax->setValue(200);
         },
         false, true, true, 10, -1},
        {"intervallo e un mese in meno",
         [](TFormImpostazioniDiRicerca& f) {
             f.RadioSel->setChecked(true);
             f.SpinMax->setValue(150);
             f.SpinMin->setValue(3);
             f.CheckMesi[7]->setChecked(false);
         },
         false, false, true, 2, 149},
        {"una settimana in meno",
         [](TFormImpostazioniDiRicerca& f) {
             f.RadioSel->setChecked(true);
             f.CheckSettimane[2]->setChecked(false);
         },
         false, false, false, 0, -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Finestra w(200);
        // The global must follow the archive of the current case, and is cleared at the end of the
        // loop body, before w is destroyed.
        ArchivioEstrazioni = &w.archivio;
        w.f->show();
        c.imposta(*w.f);
        w.f->OKBtn->click();
        EXPECT_EQ(w.f->result(), QDialog::Accepted);
        const TClasseDiEstrazioni& filtro = w.archivio.ClasseDiEstrazioni;
        EXPECT_EQ(filtro.Tutte, c.tutte);
        EXPECT_EQ(filtro.SoloIntervallo, c.soloIntervallo);
        EXPECT_EQ(filtro.TutteLeSettimane, c.tutteLeSettimane);
        EXPECT_EQ(filtro.PosizioneIniziale, c.iniziale);
        EXPECT_EQ(filtro.PosizioneFinale, c.finale);
        TFileIni ini(TConfigurazione::NomeFileIni(CartellaDatiApplicazione()));
        TClasseDiEstrazioni salvato;
        // Reading the settings file into a separate filter shows that OK wrote to disk as well as
        // to the archive.
        salvato.Carica(ini);
        EXPECT_TRUE(salvato == filtro);
        ArchivioEstrazioni = nullptr;
    }
    EXPECT_TRUE(messaggi.Testi().isEmpty());
    ConfigurazioneProgramma = primaConfigurazione;
}

TEST(FormImpostazioniDiRicerca, LeEtichetteNonTaglianoITesti) {
    // One draw is enough: the check measures the sample texts, not what the labels currently say.
    Finestra w(1);
    w.f->show();
    // The longest texts: a year of four figures, a draw number of three.
    const struct { QLabel* etichetta; const char* testo; } casi[] = {
        {w.f->LabelIniz, "Anno 2025     Numero 185"},
        {w.f->Labelfinale, "Anno 2025     Numero 208"},
        {w.f->LabelNumConc, "12.345"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        // Each text is measured in the font of its own label, so a change of font or of width can
        // break this.
        EXPECT_LE(c.etichetta->fontMetrics().horizontalAdvance(QString::fromUtf8(c.testo)), c.etichetta->width());
        EXPECT_LE(c.etichetta->geometry().right(), w.f->GroupInt->width());
    }
}
