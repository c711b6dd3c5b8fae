/*
 * Checks the window that works out the guarantees of a column system: which choices it enables,
 * the table it fills, and its export and printing. Most tests give it a small in-memory system
 * whose columns and forecast are set by hand, so the expected figures can be counted on paper. One
 * test uses the real current system with conditions and compares the window's result with a
 * separate brute-force count. The printing tests swap the printer or act inside the print dialog,
 * then look at both the page produced and the printer settings left behind.
 */
#include "system/windows/TFrmCalcGaranzie.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QStringList>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <random>

#include "conditions/T_DistanzeGlobali.h"
#include "core/CartelleDati.h"
#include "core/Stampanti.h"
#include "core/windows/Stampanti.h"
#include "core/TApriEsterno.h"
#include "core/TExcel.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "support/AvvioProgramma.h"
#include "support/LetturaXlsx.h"
#include "support/SistemaCondizionato.h"
#include "support/CodeDiProva.h"
#include "support/StampaInUso.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"
#include "system/TGaranzie.h"
#include "system/TGaranzieSistema.h"
#include "system/TSistemaGaranzie.h"

namespace {
// Smallest system the window can work on. The tests fill its public members directly, before or
// after the window is built, and the window reaches them through the overridden methods.
class SistemaProva : public TSistemaGaranzie {
public:
    const T_GestoreListaColonne& ColonneSistema() const override { return colonne; }
    T_GestoreListaColonne& ColonneMatriceSistema() override { return matrice; }
    TGaranzie& GaranzieSistema() override { return garanzie; }
    TCombinazione PronosticoSistema() const override { return pronostico; }
    bool Ortogonale() const override { return ortogonale; }
    void PreparaCondizionamenti() override { ++preparazioni; }
    // Stands for the conditions: it refuses a column whose first number is 1. For numbers 1 to 7
    // that leaves one sextet, 2 to 7.
    bool ColonnaAccettata(const T_Colonna& c) override { return c[0] != 1; }

    T_GestoreListaColonne colonne, matrice;
    TGaranzie garanzie;
    TCombinazione pronostico;
    bool ortogonale = false;
    int preparazioni = 0;
};

// Positions after the given numbers stay zero. Numbers are stored in the order given, so pass them
// ascending, and no more than a T_Colonna holds.
void Aggiungi(T_GestoreListaColonne& l, std::initializer_list<int> n) {
    T_Colonna c{};
    int i = 0;
    for (int x : n) c[size_t(i++)] = uint8_t(x);
    l.AggiungiColonna(c);
}

// Every sextet of 1 to 12, in order.
void PerOgniSestinaDiDodici(const std::function<void(const std::array<int, 6>&)>& f) {
    for (int a = 1; a <= 12; ++a)
        for (int b = a + 1; b <= 12; ++b)
            for (int c = b + 1; c <= 12; ++c)
                for (int d = c + 1; d <= 12; ++d)
                    for (int e = d + 1; e <= 12; ++e)
                        for (int g = e + 1; g <= 12; ++g) f({a, b, c, d, e, g});
}

// A cell without an item reads as empty text, so callers can compare cells without checking for
// null.
QString Cella(const QTableWidget* g, int r, int c) {
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

// Acts as a user who cancels the printer choice, and counts how often the choice was asked for.
class FinestraSenzaStampante : public TFrmCalcGaranzie {
public:
    using TFrmCalcGaranzie::TFrmCalcGaranzie;
    int richieste = 0;

protected:
    bool ConfermaStampante(QPrinter&) override {
        ++richieste;
        return false;
    }
};
}  // namespace

TEST(TFrmCalcGaranzie, ScelteAbilitateSecondoIlSistema) {
    SistemaProva s;
    // Five numbers cannot form a sextet and the column list is empty, so both sources must fall
    // back to files.
    s.pronostico.ImpostaDaByte({1, 2, 3, 4, 5});  // fewer than 6 numbers
    TFrmCalcGaranzie f(s);
    f.show();
    EXPECT_EQ(f.property("ContestoAiuto").toInt(), 22);
    EXPECT_FALSE(f.RadioEMem->isEnabled());
    EXPECT_TRUE(f.RadioEFile->isChecked());
    EXPECT_TRUE(f.EditE->isEnabled());
    EXPECT_FALSE(f.RadioCPro->isEnabled());
    EXPECT_TRUE(f.RadioCFile->isChecked());
    EXPECT_FALSE(f.GruppoErrori->isEnabled());
    EXPECT_TRUE(f.Check0err->isChecked());
    EXPECT_TRUE(f.BtnCalcola->isEnabled());
    EXPECT_EQ(Cella(f.Grid, 0, 0), " Sei");
    EXPECT_EQ(Cella(f.Grid, 0, 4), "  Perc %");
    EXPECT_EQ(f.Grid->rowCount(), 11);
}

TEST(TFrmCalcGaranzie, ErroriECondizioni) {
    SistemaProva s;
    Aggiungi(s.colonne, {1, 2, 3, 4, 5, 6});
    s.pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8});
    TFrmCalcGaranzie f(s);
    f.show();
    EXPECT_TRUE(f.RadioEMem->isChecked());
    EXPECT_FALSE(f.EditE->isEnabled());
    EXPECT_TRUE(f.CheckApplicaCond->isEnabled());
    f.CheckApplicaCond->setChecked(true);
    // Check0err stays ticked, so errors 0 and 2 are both on and Speed[0] and Speed[2] can be
    // chosen, while Speed[1] cannot. Conditions do not combine with errors, so their box is
    // cleared as well as disabled.
    f.Check2Err->click();
    EXPECT_FALSE(f.CheckApplicaCond->isEnabled());
    EXPECT_FALSE(f.CheckApplicaCond->isChecked());
    EXPECT_TRUE(f.Speed[0]->isEnabled());
    EXPECT_FALSE(f.Speed[1]->isEnabled());
    EXPECT_TRUE(f.Speed[2]->isEnabled());
    f.Check0err->click();
    f.Check2Err->click();  // nothing ticked: back to no errors
    EXPECT_TRUE(f.Check0err->isChecked());
    EXPECT_TRUE(f.CheckApplicaCond->isEnabled());
    // Changed after the window was built, so Check1Err is clicked on and off to make it look
    // again. The errors end as they began, which leaves the orthogonal system as the reason the
    // box is disabled.
    s.ortogonale = true;
    f.Check1Err->click();
    f.Check1Err->click();
    EXPECT_FALSE(f.CheckApplicaCond->isEnabled());
}

TEST(TFrmCalcGaranzie, CalcolaMostraLaTabella) {
    TRegistroMessaggi msg;
    SistemaProva s;
    Aggiungi(s.colonne, {1, 2, 3, 4, 5, 6});
    Aggiungi(s.colonne, {1, 2, 3, 4, 5, 7});
    Aggiungi(s.colonne, {2, 3, 4, 5, 6, 7});
    s.pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7});
    TFrmCalcGaranzie f(s);
    f.show();
    // One error is ticked before zero errors is cleared; in the other order nothing would be
    // ticked and the window would put Check0err back.
    f.Check1Err->click();
    f.Check0err->click();  // only one error
    f.BtnCalcola->click();
    EXPECT_TRUE(f.Speed[1]->isChecked());
    // One error out of six numbers leaves five, so the results go to list 5 and list 6 stays
    // empty.
    EXPECT_EQ(f.NumEstratti, 5);
    EXPECT_FALSE(s.garanzie.Lista(5).empty());
    EXPECT_TRUE(s.garanzie.Lista(6).empty());
    EXPECT_EQ(s.colonne.NumeroDiColonne(), 3);
    // The working matrix must be emptied after the calculation, while the system's three columns
    // stay as they were.
    EXPECT_TRUE(s.matrice.Vuota());
    EXPECT_EQ(f.Gauge1->value(), 100);
    EXPECT_TRUE(f.LabelStato->text().isEmpty());
    // Rows: the groups, an empty row, the total; at least 11 rows in all.
    const auto righe = RigheGaranzie(s.garanzie.Lista(5), 6, true);
    // Row 0 holds the headings, hence the + 1 here and in the cell comparison. The last entry of
    // righe is the total, at grid row righe.size().
    EXPECT_EQ(f.Grid->rowCount(), std::max<int>(11, int(righe.size()) + 1));
    for (size_t r = 0; r < righe.size(); ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(Cella(f.Grid, int(r) + 1, c), righe[r][size_t(c)]);
    EXPECT_EQ(Cella(f.Grid, int(righe.size()), 4), "Tot. " + TestoPercentuale(100));

    f.CheckRaggruppa->setChecked(false);
    f.Speed[1]->click();
    const auto separate = RigheGaranzie(s.garanzie.Lista(5), 6, false);
    EXPECT_EQ(Cella(f.Grid, 1, 0), separate[0][0]);

    // Excel: every cell from A1, the workbook handed to the desktop.
    struct : TApriEsterno {
        QList<QUrl> aperti;
        bool Apri(const QUrl& u) override {
            aperti << u;
            return true;
        }
    } desktop;
    // Registered for the first export and removed straight after, since the object is local to
    // this test. The second export then meets the case of no program to open the file.
    RegistraApriEsterno(&desktop);
    TExcel x;
    x.CartellaFile = testsupport::NuovaCartella();
    ASSERT_TRUE(f.EsportaExcel(x));
    RegistraApriEsterno(nullptr);
    ASSERT_EQ(desktop.aperti, QList<QUrl>{QUrl::fromLocalFile(x.UltimoFile())});
    const auto foglio = testsupport::LeggiFoglio(x.UltimoFile());
    // The sheet puts one space on either side of the grid text: \" Sei\" becomes \"  Sei \".
    EXPECT_EQ(foglio.celle.value("A1").valore, "  Sei ");
    EXPECT_EQ(foglio.celle.value("A2").valore, " " + Cella(f.Grid, 1, 0) + " ");
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(msg.Messaggi.isEmpty());

    // No program opens it: the user is told where it is.
    TExcel y;
    y.CartellaFile = testsupport::NuovaCartella();
    ASSERT_TRUE(f.EsportaExcel(y));
    EXPECT_TRUE(QFileInfo::exists(y.UltimoFile()));
    ASSERT_EQ(msg.Messaggi.size(), 1);
    EXPECT_TRUE(msg.Messaggi[0].Testo.contains(y.UltimoFile())) << msg.Messaggi[0].Testo.toStdString();
}

TEST(TFrmCalcGaranzie, CondizioniPreparateEApplicate) {
    SistemaProva s;
    Aggiungi(s.colonne, {2, 3, 4, 5, 6, 7});
    s.pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7});
    TFrmCalcGaranzie f(s);
    f.show();
    f.CheckApplicaCond->setChecked(true);
    f.BtnCalcola->click();
    EXPECT_EQ(s.preparazioni, 1);
    // Seven numbers give seven sextets and six of them contain 1, which ColonnaAccettata refuses.
    // One comparison is left.
    EXPECT_EQ(s.garanzie.ConfrontiGaranzie, 1);  // only 2..7 passes
    ASSERT_EQ(s.garanzie.Lista(6).size(), 1u);
    // TipoVincita is indexed by hits minus one, so [5] counts columns with six right: the system's
    // single column matches the combination.
    EXPECT_EQ(s.garanzie.Lista(6)[0].TipoVincita[5], 1);
}

TEST(TFrmCalcGaranzie, FileMancanteAzzera) {
    TRegistroMessaggi msg;
    SistemaProva s;
    s.pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6});
    TFrmCalcGaranzie f(s);
    f.show();
    // The column list is empty, so the window reads from the file named here, which does not exist
    // in the new folder.
    f.EditE->setText(testsupport::NuovaCartella() + "/manca.Cmb");
    f.BtnCalcola->click();
    EXPECT_EQ(msg.Testi(), QStringList{MessaggioFileNonCaricato});
    EXPECT_EQ(f.Grid->rowCount(), 11);
    EXPECT_TRUE(f.isVisible());
}

TEST(TFrmCalcGaranzie, StampaAnnullataSenzaMessaggio) {
    TRegistroMessaggi msg;
    SistemaProva s;
    s.pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6});
    FinestraSenzaStampante f(s);
    f.show();
    // Cancelling is not a failure: the result is still true, the printer was asked for once and no
    // message appears.
    EXPECT_TRUE(f.Stampa());
    EXPECT_EQ(f.richieste, 1);
    EXPECT_TRUE(msg.Messaggi.isEmpty());
}

// "Applica le Condizioni" on a developed system of 12 numbers, 2 of them fixed,
// with three conditions: only the combinations holding both fixed numbers
// and passing the conditions are compared, as an independent count finds.
TEST(TFrmCalcGaranzie, CondizioniConNumeriFissi) {
    // Declared first, because SistemaCorrente and GestoreCondizionamenti are used right below and
    // must already exist.
    TAvvioGestori avvio;
    TRegistroMessaggi msg;
    T_Sistema& s = *SistemaCorrente;
    sistema_condizionato::Imposta(s, 12);
    s.Fisse.ImpostaDaByte({3, 8});
    // With the two conditions of the helper, no gap between neighbours above 4.
    auto& dist = dynamic_cast<T_DistanzeGlobali&>(*GestoreCondizionamenti->Condizione(4));
    // Only gaps 1 to 4 are marked as admitted. The states must be set before Sviluppa, which
    // builds the columns from them.
    for (int k = 1; k <= 4; ++k) dist.TabMassima->Presenza.Valori[size_t(k)].Stato = 1;
    s.Sviluppa();

    // Repeats the conditions without using the program's own filter. The gap is the largest
    // difference between neighbours: {3,4,5,6,7,8} gives 1 and passes this part, while
    // {1,2,3,8,9,10} gives 5 and is refused.
    auto accettata = [](const std::array<int, 6>& c) {
        int salto = 0;
        for (size_t i = 1; i < c.size(); ++i) salto = std::max(salto, c[i] - c[i - 1]);
        const bool fisse = std::count(c.begin(), c.end(), 3) && std::count(c.begin(), c.end(), 8);
        return fisse && salto <= 4 && sistema_condizionato::PariAccettati(c) && sistema_condizionato::CorseAccettate(c);
    };
    std::vector<std::array<int, 6>> buone;
    PerOgniSestinaDiDodici([&](const std::array<int, 6>& c) {
        if (accettata(c)) buone.push_back(c);
    });
    // Both ways of selecting must agree before guarantees are compared; more than ten columns
    // keeps the comparison from being trivial.
    ASSERT_EQ(s.Colonne->NumeroDiColonne(), int64_t(buone.size()));
    ASSERT_GT(buone.size(), 10u);
    // Outcome (columns with 6, 5, 4, 3 right) -> combinations.
    std::map<std::array<int, 4>, int> attesi;
    for (const auto& x : buone) {
        std::array<int, 4> esito{};
        // Takes every accepted sextet as the draw and scores all columns against it. Six hits go
        // to index 0 and three to index 3, through 6 - h; fewer than three are not counted. Draws
        // with the same four counts share one entry.
        for (const auto& y : buone) {
            int h = 0;
            for (int n : x) h += int(std::count(y.begin(), y.end(), n));
            if (h >= 3) ++esito[size_t(6 - h)];
        }
        ++attesi[esito];
    }

    TGaranzieSistema g(s);
    TFrmCalcGaranzie f(g);
    f.show();
    ASSERT_TRUE(f.CheckApplicaCond->isEnabled());
    f.CheckApplicaCond->setChecked(true);
    f.BtnCalcola->click();
    EXPECT_EQ(s.ConfrontiGaranzie, int64_t(buone.size()));
    std::map<std::array<int, 4>, int> trovati;
    // Index 5 down to 2 turns the program's order into that of esito, 6 right first. Perc is used
    // as a share of the combinations, so multiplying by their number gives the count back, and
    // lround removes the floating-point remainder. An outcome listed twice would overwrite itself
    // and make the maps differ.
    for (const T_Vincita& v : g.GaranzieSistema().Lista(6))
        trovati[{v.TipoVincita[5], v.TipoVincita[4], v.TipoVincita[3], v.TipoVincita[2]}] =
            int(std::lround(v.Perc * double(buone.size())));
    EXPECT_EQ(trovati, attesi);
    // Every compared combination is a column of the system: a 6 each time.
    for (const auto& [esito, quante] : trovati) EXPECT_GE(esito[0], 1);
}

// The pages sent to a queue that refuses the job: "Impossibile Stampare la
// Tabella"; the printer in use is the one the windows show afterwards.
TEST(TFrmCalcGaranzie, UnaCodaCheRifiutaLaStampaLoDice) {
    RICHIEDE_CODE_DI_PROVA();
    TRegistroMessaggi msg;
    // Starts from the PDF printer, so that there is a known selection to find again after the
    // refused job.
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    SistemaProva s;
    s.pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6});
    testsupport::TFinestraSuCoda<TFrmCalcGaranzie> f(s);
    f.coda = QStringLiteral("BrivastoRifiuta");
    f.show();
    // Taken before printing, so the check at the end looks at this same object and not at one
    // fetched later.
    QPrinter& condivisa = StampanteSelezionata();
    EXPECT_FALSE(f.Stampa());
    EXPECT_EQ(msg.Testi(), QStringList{QStringLiteral("Impossibile Stampare la Tabella")});
    EXPECT_EQ(NomeStampanteSelezionata(), NomeStampantePdf);
    // The shared printer itself, as the next print finds it, is back on the
    // PDF writer the windows show, not left on the queue.
    EXPECT_EQ(condivisa.outputFormat(), QPrinter::PdfFormat);
}

namespace {
// The guarantees table printed by its button, the messages told given back.
QStringList StampaGaranzie() {
    TRegistroMessaggi msg;
    SistemaProva s;
    s.pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6});
    TFrmCalcGaranzie f(s);
    f.show();
    f.BtnStampa->click();
    return msg.Testi();
}
}  // namespace

// "Stampa" on the paper of the page set-up, whatever paper the queue the
// print dialog shows starts with.
TEST(TFrmCalcGaranzie, StampaSullaCartaImpostata) {
    // Sizes are in points: 612 x 792 is Letter upright, and 792 x 612 is the same paper on its
    // side, as the page set-up keeps it.
    RICHIEDE_CODA_LETTERA();
    testsupport::VerificaCartaDopoIlDialogo("612 x 792", "792 x 612", StampaGaranzie);
}

// The print dialog's properties open on the paper of the page set-up; the
// paper the user confirms there is the one printed, and stays.
TEST(TFrmCalcGaranzie, LaCartaSceltaNelleProprietaDelDialogo) {
    RICHIEDE_CODA_LETTERA();
    const testsupport::TStampanteInUsoRimessa rimessa;
    // Each row gives the user's actions, the page expected in print and the paper expected in use
    // afterwards. A4 picked and then cancelled must leave Letter in both places.
    const struct {
        const char* caso;
        bool conferma, a4;
        const char *stampata, *dopo;
    } casi[] = {
        {"confirmed as shown", true, false, "612 x 792", "792 x 612"},
        {"A4 confirmed", true, true, "595 x 842", "842 x 595"},
        {"A4 cancelled", false, true, "612 x 792", "792 x 612"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(SelezionaStampante(testsupport::CodaLettera));
        // Set again for each case, because the confirmed A4 case leaves A4 in use.
        testsupport::ImpostaCarta(QPageSize::Letter, QPageLayout::Landscape);
        QString mostrata;
        // Runs while the print dialog is open: it opens the properties, notes the paper shown,
        // perhaps picks A4, then confirms or cancels.
        const auto proprieta = [&](QDialog& d) {
            auto* pulsante = d.findChild<QPushButton*>(QStringLiteral("properties"));
            ASSERT_NE(pulsante, nullptr);
            // Queued before the click, since the properties dialog is modal and click() returns
            // after it closes. Its own event loop runs this step, and the captured references are
            // still valid then.
            QTimer::singleShot(0, [&] {
                auto* p = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(p, nullptr);
                // Read before any choice, so it shows the paper the dialog opened with, Letter on
                // its side in all three cases.
                mostrata = testsupport::CartaMostrata(*p);
                if (c.a4) EXPECT_TRUE(testsupport::ScegliCarta(*p, QPageSize::A4, QPageLayout::Landscape));
                if (c.conferma) p->accept();
                else p->reject();
            });
            pulsante->click();
        };
        EXPECT_EQ(testsupport::PaginaStampata(StampaGaranzie, proprieta).toStdString(), c.stampata);
        EXPECT_EQ(mostrata.toStdString(), "792 x 612");
        EXPECT_EQ(testsupport::CartaInUso().toStdString(), c.dopo);
    }
}

namespace {
// About half the 924 columns of twelve numbers, picked at random: hundreds
// of columns hit by each draw, unevenly, so that the grouped rows show
// ranges of hundreds.
void MezzoIntegraleDiDodici(SistemaProva& s) {
    s.pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The fixed seed and the plain parity test, with no library distribution, pick the same
    // columns on every platform. Draws are taken in the order of PerOgniSestinaDiDodici, so
    // changing that order changes the set.
    std::mt19937 caso(5);
    PerOgniSestinaDiDodici([&](const std::array<int, 6>& c) {
        if (caso() % 2 == 0) Aggiungi(s.colonne, {c[0], c[1], c[2], c[3], c[4], c[5]});
    });
}
}  // namespace

// After "Calcola" the grouped ranges show whole, the fifth column fills the
// grid; "&Excel" with no program to open the workbook leaves it in the
// documents folder and says where.
TEST(TFrmCalcGaranzie, DopoCalcolaTestiInteriEFoglioNeiDocumenti) {
    TRegistroMessaggi msg;
    SistemaProva s;
    MezzoIntegraleDiDodici(s);
    TFrmCalcGaranzie f(s);
    f.show();
    QTest::mouseClick(f.BtnCalcola, Qt::LeftButton);
    bool intervallo = false;
    // Looks for a range such as 120-135 in the fourth column, skipping the heading row. Without
    // one, the check for cut texts would not meet the widest content.
    for (int r = 1; r < f.Grid->rowCount(); ++r)
        intervallo |= QRegularExpression("\\d{3}-\\d{3}").match(Cella(f.Grid, r, 3)).hasMatch();
    // The whole grid as text, used to explain a failed assertion.
    QStringList righe;
    for (int r = 0; r < f.Grid->rowCount(); ++r) {
        QStringList riga;
        for (int c = 0; c < 5; ++c) riga << Cella(f.Grid, r, c);
        righe << riga.join('|');
    }
    ASSERT_TRUE(intervallo) << righe.join('\n').toStdString();
    EXPECT_EQ(testsupport::TestiTagliati(f), "");
    const QHeaderView* h = f.Grid->horizontalHeader();
    // The right edge of the fifth column must meet the edge of the visible area, with no gap and
    // no overflow.
    EXPECT_EQ(h->sectionViewportPosition(4) + h->sectionSize(4), f.Grid->viewport()->width());

    // Makes sure no opener is registered, so the export has to tell the user where the workbook
    // is.
    RegistraApriEsterno(nullptr);
    QTest::mouseClick(f.BtnExcel, Qt::LeftButton);
    ASSERT_EQ(msg.Messaggi.size(), 1);
    // The path is the last line of the message.
    const QString file = msg.Messaggi[0].Testo.section('\n', -1);
    EXPECT_EQ(QFileInfo(file).absolutePath(), CartellaDocumenti()) << msg.Messaggi[0].Testo.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    // No folder or file name on the path may begin with a dot, so the workbook is not left
    // somewhere hidden.
    EXPECT_FALSE(file.contains("/.")) << file.toStdString();
}
