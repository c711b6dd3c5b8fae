// The prints that ask for their printer lay their pages out on the paper the
// print dialog leaves: the words on the sheet, and where they are, are those
// of the print with that paper set up first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "conditions/T_Link_Common.h"
#include "conditions/T_RecCondizioni_Common.h"
#include "core/Globali.h"
#include "core/LavoroPdf.h"
#include "core/Stampanti.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/Stampanti.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TGraphNumSelector.h"
#include "methods/SupportoMetodi.h"
#include "methods/TMetodo.h"
#include "methods/windows/TFormGiocaMetodoSE.h"
#include "printing/GiocateDiProva.h"
#include "printing/SupportoSpoglio.h"
#include "printing/TArchivioGiocate.h"
#include "printing/windows/TFormEditorBV.h"
#include "printing/windows/TFormSpoglioGlobale.h"
#include "printing/windows/TFormSpoglioMultiplo.h"
#include "printing/windows/TFormVisGiocate.h"
#include "printing/windows/TFrmSpoglio.h"
#include "printing/windows/TFrmVisVin.h"
#include "statistics/TAnalisiNumeri.h"
#include "statistics/windows/FinestreCombinazioni.h"
#include "statistics/windows/TFormDettagli.h"
#include "statistics/windows/TFormTabelloneRitardi.h"
#include "support/CodeDiProva.h"
#include "support/PaginePdf.h"
#include "support/StampaInUso.h"
#include "SupportoAvvio.h"
#include "support/TestSupport.h"
#include "support/UtenteDiStampa.h"
#include "system/TGaranzieSistema.h"
#include "system/T_Sistema.h"
#include "system/windows/TFrmCalcGaranzie.h"
#include "ui/TFormRecuperi.h"

using namespace supporto_spoglio;

namespace {

// A print road: its window made over its data and its print command pressed,
// the messages told given back. Its dialog is the print dialog, or the page
// set-up that stands for it; the recoveries' preview is closed first.
struct TStrada {
    const char* nome;
    std::function<QStringList()> stampa;
    bool dialogoDiStampa = true;
    bool anteprima = false;
};

// Y1 = E1, in play at the next draw (its 5th colpo of 10).
void MetodoInGioco(const QString& file) {
    TMetodo m;
    m.EspressioniSemplici[1] = "E1";
    m.UtilizzaCondizioni = true;
    m.Condizioni[1] = "EstrazioneCorrente = 46";
    m.Gioco.NumeroDiColpi = 10;
    m.Gioco.PuntataSingola = true;
    m.RicreaGiocate();
    for (size_t c = 0; c < m.Gioco.Giocate.size(); ++c) {
        TGiocataMetodo& g = m.Gioco.Giocate[c]->Giocata(1);
        g.Numeri[0] = 1;
        g.Combinazioni = int(c) + 1;
    }
    ASSERT_TRUE(m.Salva(file));
}

// Runs fai with every window shown modally handed to passo, then closed.
void ConFinestre(const std::function<void(QDialog&)>& passo, const std::function<void()>& fai) {
    ImpostaEsecutoreModale([passo](QDialog& d) {
        d.show();
        passo(d);
        return 0;
    });
    fai();
    ImpostaEsecutoreModale({});
}

std::vector<TStrada> Strade(TAnalisiNumeri& sette) {
    return {
        {"Dettagli",
         [&sette] {
             TRegistroMessaggi m;
             TFormDettagli d;
             d.Dettagli = &sette;
             d.show();
             d.Stampa(1, 10);  // the rows its "Stampa" asks for
             return m.Testi();
         }},
        {"Tabellone dei Ritardi",
         [] {
             TRegistroMessaggi m;
             TFormTabelloneRitardi t;
             t.show();
             t.BtnStampa->click();
             return m.Testi();
         }},
        {"Tabellone",
         [] {
             TRegistroMessaggi m;
             TFormTopTen t;
             t.show();
             t.BtnStampa->click();
             return m.Testi();
         }},
        {"Analisi Combinazione",
         [] {
             TRegistroMessaggi m;
             TFormAnalComb f;
             f.CurrComb.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8});
             f.show();
             f.BtnStampa->click();
             return m.Testi();
         }},
        {"Prospetto del metodo",
         [] {
             TArchivioMetodi amb;
             amb.Riempi(50);
             TCartellaMetodi cm(testsupport::NuovaCartella());
             MetodoInGioco(cm.cartella + "/a.mse");
             TFormGiocaMetodoSE f;
             f.show();
             EXPECT_FALSE(f.GruppoMetodo->isHidden());
             QTest::mouseClick(f.StampaProspettoBtn, Qt::LeftButton);
             return amb.messaggi.Testi();
         }},
        {"Schedine Vincenti",
         [] {
             TRegistroMessaggi m;
             TFrmSpoglio s;
             for (int i = 0; i < 300; ++i) s.Colonne.AggiungiColonna(Colonna({1, 2, 3, 10 + i % 70, 85, 90}));
             s.show();
             s.ProVinc->ImpostaCombinazione(Comb({1, 2, 3, 4, 5, 6}));
             s.ProJolly->ImpostaCombinazione(Comb({7}));
             s.BtnCalcola->click();
             EXPECT_TRUE(s.SpoglioEffettuato);
             ConFinestre([](QDialog& d) { static_cast<TFrmVisVin&>(d).BtnStampa->click(); },
                         [&] { s.VisualizzaBtn->click(); });
             return m.Testi();
         }},
        {"Giocate",
         [] {
             TRegistroMessaggi m;
             TFormVisGiocate f;
             f.PanelConcorso->setText("5");
             f.show();
             f.BtnStampa->click();
             return m.Testi();
         }},
        {"Spoglio globale",
         [] {
             TRegistroMessaggi m;
             TFormVisGiocate f;
             f.PanelConcorso->setText("5");
             f.show();
             ConFinestre(
                     [](QDialog& d) {
                         auto& g = static_cast<TFormSpoglioGlobale&>(d);
                         g.CombVinc->ImpostaCombinazione(Comb({1, 2, 3, 4, 5, 6}));
                         g.Jolly->ImpostaCombinazione(Comb({9}));
                         g.BtnCalcola->click();
                         g.BtnStampa->click();
                     },
                     [&] { f.BtnSpoglio->click(); });
             return m.Testi();
         }},
        {"Spoglio multiplo",
         [] {
             TRegistroMessaggi m;
             TFormSpoglioMultiploRis r;
             r.AG = std::make_unique<TArchivioGiocate>(0);
             for (int i = 0; i < 50; ++i) {
                 auto g = std::make_unique<TGiocataSistema>();
                 g->Nome = QStringLiteral("sistema%1").arg(i);
                 r.AG->ListaSistemi.push_back(std::move(g));
             }
             r.show();
             r.BtnStampa->click();
             return m.Testi();
         }},
        {"Tabulato Basi e Varianti",
         [] {
             TRegistroMessaggi m;
             TFormEditorBV f;
             f.ProBasi->ImpostaSelezionati(Comb({1, 2, 3}));
             f.ProVarianti->ImpostaSelezionati(Comb({10, 11, 12, 13, 14, 15}));
             f.GruppoBasi->button(2)->setChecked(true);
             f.show();
             QTest::mouseClick(f.BtnStampaTabulato, Qt::LeftButton);
             return m.Testi();
         },
         false},
        {"Garanzie",
         [] {
             TRegistroMessaggi m;
             SistemaCorrente->Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8});
             TGaranzieSistema garanzie(*SistemaCorrente);
             TFrmCalcGaranzie f(garanzie);
             f.show();
             f.BtnStampa->click();
             return m.Testi();
         }},
        {"Analisi Recuperi",
         [] {
             TRegistroMessaggi m;
             T_RecCondizioni_Common& b = GestoreLink->Lettera(u'B');
             b.StatLivelli->Inizializza(255);
             for (int l = 1; l <= 60; ++l) b.StatLivelli->AggiungiEvento(l, 0, false);
             GestoreLink->Eventi[1] = 60;
             b.StatErrori->Inizializza(255);
             GestoreLink->StatTotale->Inizializza(255);
             GestoreLink->StatTotale->AggiungiEvento(1, 0, false);
             TFormAnalisiRecuperi f(*GestoreLink, u'B', 8);
             f.show();
             f.StampaBtn->click();
             return m.Testi();
         },
         true, true},
    };
}

const QString CodaSenzaMargini = QStringLiteral("BrivastoFoglio");
const QString CodaConMargini = QStringLiteral("BrivastoMargini");

QString FileDellaCoda(const QString& coda) {
    return qEnvironmentVariable("BRIVASTO_CUPS_USCITA") + (coda == CodaConMargini ? "/margini.pdf" : "/foglio.pdf");
}

// The words of a printed file, each with its page and its place in whole points.
QStringList Parole(const QString& pdf) {
    QStringList r;
    for (const testsupport::TParolaPdf& p : testsupport::ParolePdf(pdf))
        r << QStringLiteral("%1:%2@%3,%4").arg(p.pagina).arg(p.testo).arg(qRound(p.xMin)).arg(qRound(p.yMin));
    return r;
}

// One print of a road, its dialog answered by the user (scelte, then
// confirmed): the words of what the printer in use, or the queue chosen,
// printed.
QStringList Stampata(const TStrada& s, const std::function<void(QDialog&)>& scelte = {}) {
    for (const QString& coda : {CodaSenzaMargini, CodaConMargini}) QFile::remove(FileDellaCoda(coda));
    const QString pdf = testsupport::NuovaCartella() + "/stampa.pdf";
    ImpostaFileStampaPdf(pdf);
    QStringList testi;
    {
        testsupport::TUtenteDiStampa utente;
        utente.Scelte = scelte;
        utente.StampaDallAnteprima = !s.anteprima;
        testi = s.stampa();
        EXPECT_EQ(utente.dialoghi, 1);
        EXPECT_EQ(utente.anteprime, s.anteprima ? 1 : 0);
    }
    ImpostaFileStampaPdf(QString());
    EXPECT_EQ(testi.join("; ").toStdString(), "");
    if (PdfCompleto(testsupport::LeggiFile(pdf))) return Parole(pdf);
    for (const QString& coda : {CodaSenzaMargini, CodaConMargini})
        if (QFile::exists(FileDellaCoda(coda)) && testsupport::AttendiFileDellaCoda(FileDellaCoda(coda)))
            return Parole(FileDellaCoda(coda));
    return {QStringLiteral("nothing printed")};
}

// The paper chosen in the print dialog's own properties, confirmed there; a
// page set-up dialog is those properties.
std::function<void(QDialog&)> CartaNelleProprieta(QPageSize::PageSizeId carta, QPageLayout::Orientation verso) {
    return [=](QDialog& d) {
        if (!qobject_cast<QPrintDialog*>(&d)) {
            EXPECT_TRUE(testsupport::ScegliCarta(d, carta, verso));
            return;
        }
        auto* proprieta = d.findChild<QPushButton*>(QStringLiteral("properties"));
        ASSERT_NE(proprieta, nullptr);
        ASSERT_TRUE(proprieta->isEnabled());
        QTimer::singleShot(0, [=] {
            auto* p = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(testsupport::ScegliCarta(*p, carta, verso));
            p->accept();
        });
        proprieta->click();
    };
}

// The queue picked in the print dialog.
std::function<void(QDialog&)> CodaNelDialogo(const QString& coda) {
    return [=](QDialog& d) {
        auto* stampanti = d.findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(stampanti, nullptr);
        ASSERT_GE(stampanti->findText(coda), 0);
        stampanti->setCurrentIndex(stampanti->findText(coda));
    };
}

// The printer in use and its paper, set up as the player does: on the
// writer, which offers every paper, before a queue is chosen.
void InUso(const QString& nome, QPageSize::PageSizeId carta, QPageLayout::Orientation verso) {
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    testsupport::ImpostaCarta(carta, verso);
    if (nome != NomeStampantePdf) {
        ASSERT_TRUE(SelezionaStampante(nome));
    }
}

class CartaNelDialogo : public ::testing::Test {
protected:
    TAvvioProgramma avvio;
    TArchivioMetodi archivio;
    void SetUp() override {
        archivio.RiempiCasuale(200);
        ASSERT_TRUE(SalvaGiocateDelConcorso5());
    }
    void TearDown() override { ImpostaEsecutoreModale({}); }
};

}  // namespace

// Each road printed after the player changed the paper in its dialog's
// properties, or picked there a queue with other margins than the one in use,
// against the same print with that paper or that queue set up first: the same
// words in the same places.
TEST_F(CartaNelDialogo, OgniStradaStampaSullaCartaCheIlDialogoLascia) {
    RICHIEDE_CODE_DI_PROVA();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    const testsupport::TStampanteInUsoRimessa rimessa;
    TCombinazione n7;
    n7.ImpostaDaByte({7});
    TAnalisiNumeri sette(n7);
    using O = QPageLayout::Orientation;
    const struct {
        const char* caso;
        bool soloDialogoDiStampa;
        // The print: the printer in use and its paper, the user's choices in its dialog.
        QString inUso;
        QPageSize::PageSizeId carta;
        O verso;
        std::function<void(QDialog&)> scelte;
        // The same print set up first.
        QString impostata;
        QPageSize::PageSizeId cartaImpostata;
        O versoImpostato;
    } casi[] = {
        {"A5 chosen in the dialog after letter landscape", false, NomeStampantePdf, QPageSize::Letter, O::Landscape,
         CartaNelleProprieta(QPageSize::A5, O::Portrait), NomeStampantePdf, QPageSize::A5, O::Portrait},
        {"the queue without margins chosen in the dialog", true, CodaConMargini, QPageSize::A4, O::Portrait,
         CodaNelDialogo(CodaSenzaMargini), CodaSenzaMargini, QPageSize::A4, O::Portrait},
    };
    for (const TStrada& s : Strade(sette)) {
        for (const auto& c : casi) {
            if (c.soloDialogoDiStampa && !s.dialogoDiStampa) continue;
            SCOPED_TRACE(std::string(s.nome) + ", " + c.caso);
            InUso(c.impostata, c.cartaImpostata, c.versoImpostato);
            const QStringList attese = Stampata(s);
            InUso(c.inUso, c.carta, c.verso);
            const QStringList stampate = Stampata(s, c.scelte);
            EXPECT_GT(attese.size(), 10);
            EXPECT_EQ(stampate.size(), attese.size());
            qsizetype i = 0;
            while (i < stampate.size() && i < attese.size() && stampate[i] == attese[i]) ++i;
            EXPECT_EQ(i, attese.size()) << "first word that differs: "
                                        << (i < stampate.size() ? stampate[i].toStdString() : "none") << " for "
                                        << (i < attese.size() ? attese[i].toStdString() : "none");
        }
    }
}
