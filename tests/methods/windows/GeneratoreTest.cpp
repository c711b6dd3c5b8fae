// The method generator: plays grids, "Elabora" and its pages, the checks and
// questions of the file commands, the grouped report.
#include <QComboBox>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QRadioButton>
#include <QCheckBox>
#include <QProgressBar>
#include <QTableView>

#include "core/windows/TScriptEditor.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QStandardPaths>
#include <QPrinter>
#include <QPageLayout>

#include <QApplication>

#include "../SupportoMetodi.h"
#include "core/Globali.h"
#include "core/LavoroPdf.h"
#include "core/Messaggi.h"
#include "core/Stampanti.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/Stampanti.h"
#include "methods/TMetodo.h"
#include "methods/windows/TFormGeneratoreMetodiSE.h"
#include "support/CodeDiProva.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"
#include "support/Elemento.h"
#include "support/StampaInUso.h"

namespace {
class TGeneratoreProva : public TFormGeneratoreMetodiSE {
public:
    QStringList chiesti;  // titles of the file dialogs
    QString risposta;     // the file chosen; empty: cancelled
    bool ChiediFile(bool, const QString&, const QString& titolo, QString& nome) override {
        chiesti << titolo;
        nome = risposta;
        return !nome.isEmpty();
    }
};

struct TAmbiente : TArchivioMetodi {
    explicit TAmbiente(int vuote = 0) {
        AggiungiVuote(vuote);
        Riempi(60);
        NomeFileMetodo = QStringLiteral("Senzanome.mse");
        MetodoSenzaNome = true;
        MetodoModificato = false;
        MetodoCorrente = new TMetodo();
    }
    ~TAmbiente() {
        delete MetodoCorrente;
        MetodoCorrente = nullptr;
    }
};

void Scrivi(QStandardItemModel* m, int r, int c, const QString& t) { Esiste(m->item(r, c))->setText(t); }
}  // namespace

// The empty places before the draws have no item in the date lists; the
// lists give and take archive indexes.
TEST(Generatore, DateSoloDelleEstrazioni) {
    TAmbiente amb(5);
    MetodoCorrente->Ricerca.DataIniziale = 2;  // an empty place: the first draw after it
    MetodoCorrente->Ricerca.DataFinale = 40;
    TGeneratoreProva f;
    f.show();
    ASSERT_EQ(f.DataIniziale->count(), 60);
    ASSERT_EQ(f.DataFinale->count(), 60);
    EXPECT_EQ(f.DataIniziale->itemText(0), "04/01/2020");
    for (int i = 0; i < 60; ++i) EXPECT_NE(f.DataFinale->itemText(i), "30/12/1899") << i;
    EXPECT_EQ(f.DataIniziale->currentIndex(), 0);
    EXPECT_EQ(f.DataFinale->currentIndex(), 35);
    EXPECT_EQ(f.DataFinale->currentText(), amb.archivio.Estrazioni[40].Data.toString("dd/MM/yyyy"));
    f.DataIniziale->setCurrentIndex(10);
    ASSERT_TRUE(f.Acquisisce(true));
    EXPECT_EQ(MetodoCorrente->Ricerca.DataIniziale, 15);
    EXPECT_EQ(MetodoCorrente->Ricerca.DataFinale, 40);
    f.close();
}

TEST(Generatore, GiocateDateEPagine) {
    TAmbiente amb;
    TGeneratoreProva f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "Generatore di Metodi - Senzanome.mse");
    EXPECT_EQ(f.Pagine->currentIndex(), TFormGeneratoreMetodiSE::pgEstrazioni);
    EXPECT_EQ(f.Pagine->count(), 7);
    EXPECT_EQ(f.DataIniziale->count(), 60);
    EXPECT_EQ(f.DataFinale->currentIndex(), 59);
    EXPECT_EQ(f.DataIniziale->currentIndex(), 0);
    EXPECT_EQ(f.ModelloFisse->rowCount(), 4);
    EXPECT_EQ(f.ModelloColpi->rowCount(), 10);

    // "Data finale" before "Data iniziale" moves "Data iniziale" to it.
    f.DataIniziale->setCurrentIndex(30);
    f.DataFinale->setCurrentIndex(20);
    EXPECT_EQ(f.DataIniziale->currentIndex(), 20);
    EXPECT_TRUE(MetodoModificato);

    // Four fixed plays to six: the four kept, two new with "Ann. Prima"; the
    // per-colpo plays all cleared.
    Scrivi(f.ModelloFisse, 1, TFormGeneratoreMetodiSE::cNumeri, "y3 Y1");
    EXPECT_EQ(Esiste(f.ModelloFisse->item(1, TFormGeneratoreMetodiSE::cNumeri))->text(), "Y1 Y3");
    Scrivi(f.ModelloFisse, 2, TFormGeneratoreMetodiSE::cNumeri, "Y3 Z");
    EXPECT_EQ(Esiste(f.ModelloFisse->item(2, TFormGeneratoreMetodiSE::cNumeri))->text(), "");
    Scrivi(f.ModelloFisse, 0, TFormGeneratoreMetodiSE::cNumeri, "Y1 Y2 Y3 Y4 Y5 Y6 Y7 Y8");
    Scrivi(f.ModelloFisse, 0, TFormGeneratoreMetodiSE::cGaranzia, "Integrale");
    EXPECT_EQ(Esiste(f.ModelloFisse->item(0, TFormGeneratoreMetodiSE::cComb))->text(), "28");
    const QModelIndex colpo1 = f.ModelloColpi->index(0, 0);
    f.ModelloColpi->itemFromIndex(f.ModelloColpi->index(0, TFormGeneratoreMetodiSE::cNumeri, colpo1))->setText("Y9");
    f.SpinGiocate->setValue(6);
    ASSERT_EQ(f.ModelloFisse->rowCount(), 6);
    EXPECT_EQ(Esiste(f.ModelloFisse->item(1, TFormGeneratoreMetodiSE::cNumeri))->text(), "Y1 Y3");
    EXPECT_EQ(Esiste(f.ModelloFisse->item(5, TFormGeneratoreMetodiSE::cGiocata))->text(), "6");
    EXPECT_EQ(Esiste(f.ModelloFisse->item(5, TFormGeneratoreMetodiSE::cAnnullaPrima))->checkState(), Qt::Checked);
    ASSERT_EQ(f.ModelloColpi->rowCount(f.ModelloColpi->index(0, 0)), 6);
    EXPECT_EQ(f.RigheColpi()[0].Numeri, "");
    EXPECT_EQ(MetodoCorrente->Gioco.GiocatePerColpo, 6);
    EXPECT_EQ(MetodoCorrente->Gioco.Giocate[0]->QuantitaDiNumeriGiocata(1), 8);

    // The columns of the kind of play.
    f.ModalitaUtilizzo->setCurrentIndex(2);
    f.Pagine->setCurrentIndex(TFormGeneratoreMetodiSE::pgGiocate);
    EXPECT_FALSE(f.GrigliaFisse->isColumnHidden(TFormGeneratoreMetodiSE::cPunteggi));
    EXPECT_TRUE(f.GrigliaFisse->isColumnHidden(TFormGeneratoreMetodiSE::cGaranzia));
    f.ModalitaUtilizzo->setCurrentIndex(0);
    EXPECT_TRUE(f.GrigliaFisse->isColumnHidden(TFormGeneratoreMetodiSE::cPunteggi));
    EXPECT_FALSE(f.GrigliaFisse->isColumnHidden(TFormGeneratoreMetodiSE::cComb));

    // Closing keeps in the method what the window shows.
    Scrivi(f.ModelloNumeri, 4, 1, "  E1 + 1  ");
    f.close();
    EXPECT_EQ(MetodoCorrente->EspressioniSemplici[5], "E1 + 1");
    EXPECT_EQ(MetodoCorrente->FormGM, &f);
}

TEST(Generatore, ElaboraControlliEErrori) {
    TAmbiente amb;
    TGeneratoreProva f;
    f.show();
    // No expression at all: the message, and the page where they are typed.
    f.PagineNumeri->setCurrentIndex(1);
    f.Pagine->setCurrentIndex(TFormGeneratoreMetodiSE::pgEstrazioni);
    f.Elabora();
    ASSERT_EQ(amb.messaggi.Testi().size(), 1);
    EXPECT_EQ(amb.messaggi.Testi()[0],
              QString::fromUtf8("Non è stata specificata nessuna espressione per i numeri da mettere in gioco"));
    EXPECT_EQ(f.Pagine->currentIndex(), TFormGeneratoreMetodiSE::pgPronostico);
    EXPECT_EQ(f.PagineNumeri->currentIndex(), 0);
    amb.messaggi.Messaggi.clear();

    Scrivi(f.ModelloNumeri, 0, 1, "E1");
    Scrivi(f.ModelloNumeri, 1, 1, "E2");
    for (int k = 2; k < 6; ++k) Scrivi(f.ModelloNumeri, k, 1, QStringLiteral("E%1").arg(k + 1));
    // An integral play of five positions stops on "Giocate"; none passes.
    Scrivi(f.ModelloFisse, 0, TFormGeneratoreMetodiSE::cNumeri, "Y1 Y2 Y3 Y4 Y5");
    f.Pagine->setCurrentIndex(TFormGeneratoreMetodiSE::pgEstrazioni);
    f.Elabora();
    ASSERT_EQ(amb.messaggi.Testi().size(), 1);
    EXPECT_EQ(amb.messaggi.Testi()[0], "E' neseccario iserire un pronostico di almeno sei numeri.");
    EXPECT_EQ(f.Pagine->currentIndex(), TFormGeneratoreMetodiSE::pgGiocate);

    Scrivi(f.ModelloFisse, 0, TFormGeneratoreMetodiSE::cNumeri, "Y1 Y2 Y3 Y4 Y5 Y6");
    Scrivi(f.ModelloFisse, 0, TFormGeneratoreMetodiSE::cGaranzia, "Integrale");
    f.Pagine->setCurrentIndex(TFormGeneratoreMetodiSE::pgEstrazioni);
    amb.messaggi.Messaggi.clear();
    f.Elabora();
    EXPECT_TRUE(amb.messaggi.Testi().isEmpty()) << amb.messaggi.Testi().join("|").toStdString();
    EXPECT_EQ(f.Pagine->currentIndex(), TFormGeneratoreMetodiSE::pgAnalisi);
    EXPECT_EQ(f.Gauge->value(), 100);
    EXPECT_EQ(MetodoCorrente->Casi.Esaminati, 60);
    EXPECT_EQ(Esiste(f.ModelloRiepilogo->item(0, 0))->text(), " Casi Esaminati : 60");
    EXPECT_TRUE(Esiste(f.ModelloRiepilogo->item(4, 0))->text().startsWith(QString::fromUtf8(" Massimo Capitale Scoperto : € ")));
    EXPECT_EQ(f.ModelloAnalisiColpi->rowCount(), 10);
    EXPECT_EQ(f.ModelloRendimenti->rowCount(), 5);
    EXPECT_EQ(Esiste(f.ModelloRendimenti->item(4, 0))->text(), "Totale");
    EXPECT_EQ(f.ModelloPronostici->rowCount(), 59);

    // The report grid grouped by play number: one parent row per value.
    f.Pagine->setCurrentIndex(TFormGeneratoreMetodiSE::pgReport);
    f.RaggruppaPer->setCurrentIndex(1);
    ASSERT_GT(f.ModelloReportPiatto->rowCount(), 0);
    EXPECT_EQ(f.ModelloReport->rowCount(), 1);  // only play 1 has numbers: "Nessuno" rows have none
    f.RaggruppaPer->setCurrentIndex(6);
    EXPECT_EQ(f.ModelloReport->rowCount(), f.ModelloReportPiatto->rowCount());
    EXPECT_EQ(Esiste(f.ModelloReportPiatto->horizontalHeaderItem(2))->text(), "Numeri Vinc.");

    // A faulty conditional expression: its message and its page.
    amb.messaggi.Messaggi.clear();
    f.Pagine->setCurrentIndex(TFormGeneratoreMetodiSE::pgEstrazioni);
    Scrivi(f.ModelloCondizionati, 3, 1, "E1 > 5");
    Scrivi(f.ModelloCondizionati, 4, 1, "E2 +");
    Scrivi(f.ModelloCondizionati, 5, 1, "E3");
    f.Elabora();
    ASSERT_EQ(amb.messaggi.Testi().size(), 1);
    EXPECT_TRUE(amb.messaggi.Testi()[0].startsWith(QString::fromUtf8("Errore nel codice sorgente\nErrore nell'espressione \"allora\" Nº 92")));
    EXPECT_EQ(f.Pagine->currentIndex(), TFormGeneratoreMetodiSE::pgPronostico);
    EXPECT_EQ(f.PagineNumeri->currentIndex(), 1);
    // One in the personal functions shows their page.
    Scrivi(f.ModelloCondizionati, 4, 1, "E2");
    f.MemoScript->setPlainText("Function F\nreturn 1 +\nEnd Function");
    amb.messaggi.Messaggi.clear();
    f.Elabora();
    ASSERT_EQ(amb.messaggi.Testi().size(), 1);
    EXPECT_TRUE(amb.messaggi.Testi()[0].startsWith("Errore nel codice sorgente\nErrore nelle funzioni personalizzate alla linea 2"));
    EXPECT_EQ(f.Pagine->currentIndex(), TFormGeneratoreMetodiSE::pgPersonalizzazioni);
}

// The "Analisi" page in the user's (Italian) format: the amounts of the
// colpi and yields grids and of the uncovered capital, the percentages of the
// summary ("0.#").
TEST(Generatore, AnalisiInFormatoItaliano) {
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const auto ripristina = qScopeGuard([&] { QLocale::setDefault(prima); });
    TAmbiente amb;
    TGeneratoreProva f;
    f.show();
    for (int k = 0; k < 6; ++k) Scrivi(f.ModelloNumeri, k, 1, QStringLiteral("E%1").arg(k + 1));
    Scrivi(f.ModelloFisse, 0, TFormGeneratoreMetodiSE::cNumeri, "Y1 Y2 Y3 Y4 Y5 Y6");
    Scrivi(f.ModelloFisse, 0, TFormGeneratoreMetodiSE::cGaranzia, "Integrale");
    f.Elabora();
    ASSERT_TRUE(amb.messaggi.Testi().isEmpty()) << amb.messaggi.Testi().join("|").toStdString();
    const TMetodo& m = *MetodoCorrente;
    ASSERT_GE(m.Casi.Esaminati, 1);
    // Independent of the program's helpers: thousands with ".", decimals with ",".
    const auto italiano = [](double v, int decimali) {
        QString t = QString::number(std::abs(v), 'f', decimali);
        const qsizetype punto = t.indexOf('.');
        QString intera = punto < 0 ? t : t.left(punto);
        for (qsizetype i = intera.size() - 3; i > 0; i -= 3) intera.insert(i, '.');
        return (v < 0 ? QStringLiteral("-") : QString()) + intera + (punto < 0 ? QString() : "," + t.mid(punto + 1));
    };
    const auto breve = [&](double v) {
        QString t = italiano(v, 1);
        if (t.endsWith(",0")) t.chop(2);
        return t;
    };
    EXPECT_EQ(Esiste(f.ModelloRiepilogo->item(0, 1))->text(),
              QStringLiteral(" Casi Positivi : %1  (%2%)").arg(m.Casi.Positivi).arg(breve(100.0 * m.Casi.Positivi / m.Casi.Esaminati)));
    EXPECT_EQ(Esiste(f.ModelloRiepilogo->item(4, 0))->text(),
              QString::fromUtf8(" Massimo Capitale Scoperto : € ") + italiano(m.MaxCapitaleScoperto, 2));
    for (int g = 1; g <= f.ModelloRendimenti->rowCount(); ++g) {
        SCOPED_TRACE(g);
        double cap = 0, utile = 0, vincita = 0;
        int rend = 0;
        m.AnalisiGiocata(g < f.ModelloRendimenti->rowCount() ? g : 0, cap, rend, utile, vincita);
        EXPECT_EQ(Esiste(f.ModelloRendimenti->item(g - 1, 1))->text(), italiano(cap, 2));
        EXPECT_EQ(Esiste(f.ModelloRendimenti->item(g - 1, 2))->text(), italiano(vincita, 2));
        EXPECT_EQ(Esiste(f.ModelloRendimenti->item(g - 1, 3))->text(), italiano(utile, 2));
    }
    std::array<TRisColpo, 21> r;
    m.AnalisiColpo(1, r);
    EXPECT_EQ(Esiste(f.ModelloAnalisiColpi->item(0, 2))->text(), italiano(r[1].Vincita, 2));
}

TEST(Generatore, SalvaCaricaNuovo) {
    TAmbiente amb;
    const QString cartella = testsupport::NuovaCartella();
    TGeneratoreProva f;
    f.show();
    Scrivi(f.ModelloNumeri, 0, 1, "E1");
    EXPECT_TRUE(MetodoModificato);
    // "Salva" on a method never saved asks for a name, then no more.
    f.risposta = cartella + "/uno.Mse";
    f.Salva();
    EXPECT_EQ(f.chiesti, QStringList{"Salva il metodo"});
    EXPECT_FALSE(MetodoModificato);
    EXPECT_EQ(f.windowTitle(), "Generatore di Metodi - uno.Mse");
    Scrivi(f.ModelloNumeri, 1, 1, "E2");
    f.Salva();
    EXPECT_EQ(f.chiesti.size(), 1);
    TMetodo letto;
    ASSERT_TRUE(letto.Carica(cartella + "/uno.Mse"));
    EXPECT_EQ(letto.EspressioniSemplici[2], "E2");
    // An empty personal script is no line at all: the list is only its count -1.
    EXPECT_TRUE(f.MemoScript->toPlainText().isEmpty());
    EXPECT_TRUE(letto.ScriptPersonale.isEmpty());
    EXPECT_EQ(QFileInfo(cartella + "/uno.Mse").size(), 592544);

    // "Nuovo" with changes: Annulla keeps everything, No discards, Sì asks a name.
    Scrivi(f.ModelloNumeri, 2, 1, "E3");
    amb.messaggi.Rispondi(mrAnnulla);
    TMetodo* prima = MetodoCorrente;
    f.Nuovo();
    EXPECT_EQ(amb.messaggi.Messaggi.back().Pulsanti, mbSiNoAnnulla);
    EXPECT_EQ(amb.messaggi.Testi().back(), QString::fromUtf8("Il metodo non è stato salvato. Vuoi salvarlo ? "));
    EXPECT_EQ(MetodoCorrente, prima);
    EXPECT_EQ(Esiste(f.ModelloNumeri->item(2, 1))->text(), "E3");
    amb.messaggi.Rispondi(mrSi);
    f.risposta.clear();  // the name is asked and refused: the new method comes anyway
    f.Nuovo();
    EXPECT_EQ(f.chiesti.size(), 2);
    EXPECT_EQ(Esiste(f.ModelloNumeri->item(2, 1))->text(), "");
    EXPECT_EQ(NomeFileMetodo, "SenzaNome.Mse");
    EXPECT_EQ(MetodoCorrente->FormGM, &f);
    EXPECT_FALSE(MetodoModificato);

    // "Carica": a damaged file changes nothing, a good one is shown and then
    // saved without asking.
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/rotto.Mse", QByteArray(1000, '\1')));
    f.risposta = cartella + "/rotto.Mse";
    f.Carica();
    EXPECT_EQ(amb.messaggi.Testi().back(), "Errore durante il caricamento del file.");
    EXPECT_EQ(NomeFileMetodo, "SenzaNome.Mse");
    f.risposta = cartella + "/uno.Mse";
    f.Carica();
    EXPECT_EQ(NomeFileMetodo, cartella + "/uno.Mse");
    EXPECT_EQ(Esiste(f.ModelloNumeri->item(1, 1))->text(), "E2");
    EXPECT_EQ(f.Pagine->currentIndex(), TFormGeneratoreMetodiSE::pgEstrazioni);
    const int chiesti = int(f.chiesti.size());
    f.Salva();
    EXPECT_EQ(f.chiesti.size(), chiesti);

    // Scripts out and in as ".vbs" text.
    f.MemoScript->setPlainText(QString::fromUtf8("Function F\nreturn 1 ' è\nEnd Function"));
    f.risposta = cartella + "/f.vbs";
    f.EsportaScript();
    f.MemoScript->clear();
    f.CaricaScript();
    EXPECT_EQ(f.MemoScript->toPlainText(), QString::fromUtf8("Function F\nreturn 1 ' è\nEnd Function\n"));
}

// "Report Pronostici": headers and forecasts of eight numbers each on one line, in full.
TEST(Generatore, PronosticiSenzaTestiTagliati) {
    TAmbiente amb;
    TMetodo& m = *MetodoCorrente;
    m.Gioco.GiocatePerColpo = 2;
    for (int g = 1; g <= 2; ++g)
        for (size_t pos = 0; pos < 8; ++pos) m.Gioco.Giocate[0]->Giocata(g).Numeri[pos] = 1;
    for (int e = 10; e < 13; ++e) {
        TPronosticoGiocato p;
        p.Estrazione = e;
        for (size_t pos = 1; pos <= 8; ++pos) p.Pronostico[pos] = uint8_t(80 + pos);
        m.PronosticiGiocati.push_back(p);
    }
    TGeneratoreProva f;
    f.show();
    f.CaricaDatiPronostici();
    f.Pagine->setCurrentIndex(TFormGeneratoreMetodiSE::pgPronostici);
    ASSERT_EQ(f.ModelloPronostici->rowCount(), 3);
    EXPECT_FALSE(f.GrigliaPronostici->wordWrap());
    EXPECT_EQ(testsupport::TestiTagliati(f), "");
}

// "Analisi": the headings of the shots and of the yields ("Giocata 1
// Vincita", "Capitale Investito", "Utile netto") and the summary's lines whole.
TEST(Generatore, AnalisiSenzaTestiTagliati) {
    TAmbiente amb;
    TMetodo& m = *MetodoCorrente;
    m.TipoPronostico = 0;
    m.Gioco.GiocatePerColpo = 2;
    m.Gioco.NumeroDiColpi = 3;
    TGeneratoreProva f;
    f.show();
    f.CaricaDatiAnalisi();
    f.Pagine->setCurrentIndex(TFormGeneratoreMetodiSE::pgAnalisi);
    QApplication::processEvents();
    ASSERT_EQ(f.ModelloRendimenti->rowCount(), 3);
    EXPECT_EQ(testsupport::TestiTagliati(f), "");
}

// "Stampa": the print dialog on the printer in use, then the report's preview,
// whose print goes there: to the file of the PDF writer, or to a queue that
// refuses it, which is told.
namespace {
// "Stampa" of the generator: the print dialog, then the report's preview,
// whose print command is pressed; the messages told given back.
QStringList StampaReport() {
    TAmbiente amb;
    MetodoCorrente->EspressioniSemplici[1] = "E1";
    TGeneratoreProva f;
    f.show();
    QTest::mouseClick(f.StampaBtn, Qt::LeftButton);
    return amb.messaggi.Testi();
}
}  // namespace

TEST(Generatore, StampaSullaStampanteInUso) {
    testsupport::VerificaStampaSullaStampanteInUso("Impossibile stampare il metodo", 1, 1, StampaReport);
}

// The report on its A4 portrait pages through the print dialog, and the
// printer in use left on the paper of its page set-up.
TEST(Generatore, LaStampanteTieneLaCartaImpostata) {
    RICHIEDE_CODA_LETTERA();
    testsupport::VerificaCartaDopoIlDialogo("595 x 842", "595 x 842", StampaReport);
}

// The report prints on A4 portrait whatever paper the printer in use is set
// to, and leaves the printer on its own paper for the next prints.
TEST(Generatore, StampaSuA4VerticaleELasciaLaCartaDellaStampante) {
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "pdfinfo is not installed";
    const QString prima = NomeStampanteSelezionata();
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    QPrinter& stampante = StampanteSelezionata();
    const QPageLayout iniziale = stampante.pageLayout();
    const QPageLayout suo(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(7, 9, 11, 13),
                          QPageLayout::Millimeter);
    stampante.setPageLayout(suo);
    const QString file = testsupport::NuovaCartella() + "/metodo.pdf";
    ImpostaFileStampaPdf(file);
    {
        TAmbiente amb;
        MetodoCorrente->EspressioniSemplici[1] = "E1";
        TGeneratoreProva f;
        f.show();
        testsupport::TUtenteDiStampa utente;
        QTest::mouseClick(f.StampaBtn, Qt::LeftButton);
        EXPECT_EQ(utente.anteprime, 1);
        EXPECT_EQ(amb.messaggi.Testi(), QStringList());
    }
    const QSize a4 = QPageSize(QPageSize::A4).sizePoints();
    EXPECT_EQ(testsupport::FormatoPrimaPagina(file).toStdString(),
              QString("%1 x %2").arg(a4.width()).arg(a4.height()).toStdString());
    const QPageLayout dopo = StampanteSelezionata().pageLayout();
    EXPECT_EQ(dopo.pageSize().name().toStdString(), suo.pageSize().name().toStdString());
    EXPECT_EQ(dopo.orientation() == QPageLayout::Landscape, true);
    EXPECT_TRUE(dopo.isEquivalentTo(suo));
    ImpostaFileStampaPdf(QString());
    StampanteSelezionata().setPageLayout(iniziale);
    EXPECT_TRUE(SelezionaStampante(prima));
}
