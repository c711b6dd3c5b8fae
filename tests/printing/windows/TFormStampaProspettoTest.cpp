// The prospect window and its customisation offscreen, on a system of the
// test and the settings of the test, "PDF" as the printer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>

#include "core/Globali.h"
#include "core/Stampanti.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/TStampaRegistrata.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/Stampanti.h"
#include "platform/TPortachiavi.h"
#include "printing/windows/TFormPersonalizzaProspetto.h"
#include "printing/windows/TFormStampaBollette.h"
#include "printing/windows/TFormStampaProspetto.h"
#include "printing/LineePdf.h"
#include "printing/SupportoSchedine.h"
#include "support/CodeDiProva.h"
#include "support/TestSupport.h"
#include "system/T_Sistema.h"

namespace {
// The settings and a system of the test as the program's.
struct Ambiente {
    TPortachiaviMemoria chiavi;
    TConfigurazione conf{&chiavi, [] { return QStringList{NomeStampantePdf}; }};
    TConfigurazione* primaConf = ConfigurazioneProgramma;
    T_Sistema sistema;
    T_Sistema* primoSistema = SistemaCorrente;
    QString primoPdf = FileStampaPdf();
    TRegistroMessaggi messaggi;
    Ambiente() {
        ConfigurazioneProgramma = &conf;
        SistemaCorrente = &sistema;
        EXPECT_TRUE(SelezionaStampante(NomeStampantePdf));
        ImpostaFileStampaPdf(testsupport::NuovaCartella() + "/prospetto.pdf");
        sistema.Concorso = 45;
        sistema.Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8});
        for (int i = 0; i < 28; ++i) sistema.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, uint8_t(6 + i % 3)});
    }
    ~Ambiente() {
        ImpostaFileStampaPdf(primoPdf);
        SistemaCorrente = primoSistema;
        ConfigurazioneProgramma = primaConf;
    }
};

// Shows every modal window through a function of the test.
struct ModaleProva {
    explicit ModaleProva(std::function<int(QDialog&)> f) { prima = ImpostaEsecutoreModale(std::move(f)); }
    ~ModaleProva() { ImpostaEsecutoreModale(prima); }
    TEsecutoreModale prima;
};

struct Finestre {
    TFormStampaBollette bollette;
    TFormStampaProspetto f{bollette};
    std::vector<int> pagine;  // of each preview
    Finestre() {
        f.Anteprima = [this](const TStampaRegistrata& d) { pagine.push_back(d.NumeroPagine()); };
    }
};
}  // namespace

TEST(FormStampaProspetto, OpensWithTheDrawAndTheRightChoices) {
    Ambiente a;
    Finestre w;
    w.f.show();
    EXPECT_EQ(w.f.windowTitle(), "Stampa del Prospetto del Sistema");
    EXPECT_EQ(w.f.EditIniziale->text(), "0450");
    EXPECT_EQ(w.f.EditFinale->text(), "0450");
    EXPECT_EQ(w.f.ComboNumCed->currentIndex(), 1);
    EXPECT_TRUE(w.f.RadioA4->isChecked());
    EXPECT_TRUE(w.f.RadioCed->isEnabled());  // no active conditioning
    EXPECT_TRUE(w.f.CheckTab->isEnabled());
    // One participant: copies are counted.
    EXPECT_FALSE(w.f.RadioCopiaPart->isEnabled());
    EXPECT_TRUE(w.f.RadioSpec->isChecked());
    EXPECT_EQ(w.bollette.Colonne.NumeroDiColonne(), 28);
    // The page count at show gave one page; the tabulate of 28 columns adds none.
    EXPECT_EQ(w.f.SpinMax->maximum(), 1);
    EXPECT_EQ(w.f.SpinMin->value(), 1);
    w.f.RadioCedA4->click();
    EXPECT_TRUE(w.f.ComboNumCed->isEnabled());
    EXPECT_FALSE(w.f.SpinMin->isEnabled());
    EXPECT_FALSE(w.f.CheckTab->isEnabled());
    EXPECT_TRUE(w.f.CheckColore->isEnabled());
    w.f.RadioCed->click();
    EXPECT_FALSE(w.f.CheckColore->isEnabled());
    EXPECT_TRUE(w.pagine.empty());
}

TEST(FormStampaProspetto, PreviewShowsOneCopyAndSheetsHoldFourCedole) {
    Ambiente a;
    Finestre w;
    w.f.show();
    w.f.SpinCopie->setValue(3);
    ASSERT_TRUE(w.f.Stampa(TFormStampaProspetto::mAnteprima));
    ASSERT_EQ(w.pagine.size(), 1u);  // the first copy only
    EXPECT_EQ(w.f.CopieUltimaAnteprima, 1);
    // With the tabulate of many slips the page count grows; the calibration's
    // columns per slip stay as the user set them.
    a.conf.TaraturaSchedine.ColPerSched = 3;
    for (int i = 0; i < 600; ++i) a.sistema.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    w.bollette.Colonne.Copia(*a.sistema.Colonne);
    w.f.CheckTab->click();
    EXPECT_GT(w.f.SpinMax->maximum(), 1);
    EXPECT_EQ(w.f.SpinMax->value(), w.f.SpinMax->maximum());
    EXPECT_EQ(a.conf.TaraturaSchedine.ColPerSched, 3);

    w.pagine.clear();
    w.f.RadioCedA4->click();
    w.f.SpinCopie->setValue(5);
    ASSERT_TRUE(w.f.Stampa(TFormStampaProspetto::mAnteprima));
    ASSERT_EQ(w.pagine.size(), 1u);
    EXPECT_EQ(w.pagine[0], 2);
    w.f.ComboNumCed->setCurrentIndex(0);
    w.f.SpinCopie->setValue(7);
    ASSERT_TRUE(w.f.Stampa(TFormStampaProspetto::mAnteprima));
    EXPECT_EQ(w.pagine.back(), 3);
    // Printing the sheets writes the PDF; a PDF that cannot be written is told.
    ASSERT_TRUE(w.f.Stampa(TFormStampaProspetto::mStampa));
    EXPECT_GT(testsupport::LeggiFile(FileStampaPdf()).size(), 1000);
    {
        // Laid out on the writer's whole A4 page: the third column's title,
        // "Costo del sistema", 146 mm from the page's edge.
        const supporto::TRaster r = supporto::Rasterizza(FileStampaPdf());
        ASSERT_TRUE(r.Valido());
        EXPECT_NEAR(r.PrimoNeroX(5 + 0.27 * (297 - 20) / 3 + 2, 140, 150), 146.3, 0.5);
    }
    const QString blocco = testsupport::NuovaCartella() + "/blocco";
    ASSERT_TRUE(testsupport::ScriviFile(blocco, "x"));
    ImpostaFileStampaPdf(blocco + "/prospetto.pdf");
    w.f.RadioA4->click();
    EXPECT_FALSE(w.f.Stampa(TFormStampaProspetto::mStampa));
    ASSERT_FALSE(a.messaggi.Testi().isEmpty());
    EXPECT_EQ(a.messaggi.Testi().last(), "Impossibile Stampare il Prospetto del Sistema");
}

TEST(FormStampaProspetto, CancelledOrientationEndsTheSlipRun) {
    Ambiente a;
    Finestre w;
    w.f.show();
    w.f.RadioCed->click();
    w.f.SpinCopie->setValue(3);
    int domande = 0;
    w.f.ChiediOrientamento = [&] { return ++domande, false; };
    EXPECT_FALSE(w.f.Stampa(TFormStampaProspetto::mStampa));
    EXPECT_EQ(domande, 1);
    EXPECT_FALSE(w.bollette.Stampato);
    // A preview needs no question and shows the first copy's cedola.
    int anteprime = 0;
    w.bollette.Anteprima = [&](const TStampaRegistrata&, QPrinter&, TFormStampaBollette::TEsitoAnteprima&) {
        ++anteprime;
    };
    EXPECT_TRUE(w.f.Stampa(TFormStampaProspetto::mAnteprima));
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(anteprime, 1);
    EXPECT_TRUE(w.bollette.CedolaPerProspetto);
    EXPECT_TRUE(w.bollette.StampaCed->isChecked());
    EXPECT_EQ(w.bollette.NomeDelSistema, QString::fromUtf8("Copia Nº 1"));
}

TEST(FormPersonalizzaProspetto, BigFontIsCutAndCancelPutsTheSettingsBack) {
    Ambiente a;
    Finestre w;
    TFormPersonalizzaProspetto d(&w.f);
    d.ChiediFont = [](QFont& f) {
        f = QFont("Liberation Serif", 20);
        f.setBold(true);
        return true;
    };
    d.show();
    const TImpProspetto prima = a.conf.ImpProspetto;
    d.BtnFontComm->click();
    EXPECT_EQ(a.conf.ImpProspetto.FontCommento.Size, 16);
    EXPECT_EQ(a.conf.ImpProspetto.FontCommento.Name, "Liberation Serif");
    EXPECT_EQ(d.LabelStileComm->text(), "Grassetto");
    d.BtnFontCond->click();
    // The preview takes the conditions font plain.
    d.BtnAnteprima->click();
    EXPECT_FALSE(a.conf.ImpProspetto.FontCondizioni.Bold);
    EXPECT_EQ(w.pagine.size(), 1u);
    d.CancelBtn->click();
    EXPECT_EQ(a.conf.ImpProspetto.FontCommento, prima.FontCommento);
    EXPECT_EQ(a.conf.ImpProspetto.FontCondizioni, prima.FontCondizioni);
}


namespace {
// Where the prospect's frames and cut lines must fall on a printer whose
// printable area starts `margine` mm in from the paper's top-left corner, read
// from the lines the PDF strokes (mm from the paper's corner).
struct TPaginaProspetto {
    double margine = 0;
    double W() const { return 210 - 2 * margine; }  // the printable A4 page
    double H() const { return 297 - 2 * margine; }
    // The column edges of a cedola: K1, K1 + C, K2, K2 + C, K3, K3 + C.
    std::vector<double> Bordi() const {
        const double X0 = 6, C = 58.5, R = W() - 5, M = (R - X0 - 3 * C - 0.5) / 2;
        std::vector<double> b;
        for (int k = 0; k < 3; ++k) b.insert(b.end(), {margine + X0 + k * (C + M), margine + X0 + k * (C + M) + C});
        return b;
    }
};

double Distanza(const std::vector<double>& valori, double x) {
    double d = 1e9;
    for (double v : valori) d = std::min(d, std::abs(v - x));
    return d;
}

// The frames of the cedola whose top is at y (on the paper) and height h:
// every vertical line on a column edge, but the left side of the fixed
// numbers' box, which follows its label; every horizontal line from a column
// edge to the next one (or from that box's left side); each edge framed.
void VerificaCornici(const std::vector<supporto::TSegmentoPdf>& linee, const TPaginaProspetto& pagina, double y,
                     double h) {
    const std::vector<double> bordi = pagina.Bordi();
    std::vector<double> fisse;  // the left side of the fixed numbers' box
    std::vector<int> perBordo(bordi.size(), 0);
    int verticali = 0, orizzontali = 0;
    for (const supporto::TSegmentoPdf& l : linee) {
        if (std::min(l.a.y(), l.b.y()) < y - 0.5 || std::max(l.a.y(), l.b.y()) > y + h + 0.5) continue;
        if (l.Verticale() && std::abs(l.a.y() - l.b.y()) > 3) {
            ++verticali;
            if (l.a.x() > bordi[2] + 1 && l.a.x() < bordi[3] - 1) {
                fisse.push_back(l.a.x());
                continue;
            }
            EXPECT_LT(Distanza(bordi, l.a.x()), 0.1) << "vertical line at x " << l.a.x() << ", y " << l.a.y();
            for (size_t i = 0; i < bordi.size(); ++i) perBordo[i] += std::abs(bordi[i] - l.a.x()) < 0.1;
        }
    }
    ASSERT_EQ(fisse.size(), 1u);
    std::vector<double> estremi = bordi;
    estremi.push_back(fisse[0]);
    for (const supporto::TSegmentoPdf& l : linee) {
        if (l.a.y() < y - 0.5 || l.a.y() > y + h + 0.5 || !l.Orizzontale() || std::abs(l.a.x() - l.b.x()) < 3) continue;
        ++orizzontali;
        for (const QPointF& e : {l.a, l.b})
            EXPECT_LT(Distanza(estremi, e.x()), 0.1) << "horizontal line at y " << l.a.y() << " ending at x " << e.x();
    }
    for (size_t i = 0; i < bordi.size(); ++i) EXPECT_GE(perBordo[i], 1) << "no frame on the edge at " << bordi[i];
    // Five boxes and the fixed numbers' box, of four sides.
    EXPECT_EQ(verticali, 12);
    EXPECT_EQ(orizzontali, 12);
}

// The cut line above the cedola whose top is at y: 51 strokes 2 mm long,
// 1 mm above it, from X0 to R.
void VerificaTaglio(const std::vector<supporto::TSegmentoPdf>& linee, const TPaginaProspetto& pagina, double y) {
    const double X0 = 6, R = pagina.W() - 5;
    int tratti = 0;
    for (const supporto::TSegmentoPdf& l : linee) {
        if (!l.Orizzontale() || std::abs(l.a.y() - (y - 1)) > 0.5 || std::abs(std::abs(l.b.x() - l.a.x()) - 2) > 0.2)
            continue;
        const double inizio = std::min(l.a.x(), l.b.x()) - pagina.margine;
        const double i = std::round((inizio - X0) / (R - X0) * 50);
        EXPECT_NEAR(inizio, X0 + (R - X0) * 2 * i / 100, 0.1);
        EXPECT_NEAR(l.a.y(), y - 1, 0.1);
        ++tratti;
    }
    EXPECT_EQ(tratti, 51);
}

// The A4 prospect (one cedola at the head) and a sheet of four cedole (two
// copies) printed from the window on `stampante`, whose job lands in
// `coda` (the writer's file when empty): each frame and cut line within a
// tenth of a millimetre of its place.
void VerificaLineeProspetto(const QString& stampante, const QString& coda, const TPaginaProspetto& pagina,
                            const std::function<bool(const QString&)>& attendi) {
    Ambiente a;
    const QString file = coda.isEmpty() ? FileStampaPdf() : coda;
    Finestre w;
    w.f.show();
    w.f.ComboPrn->setCurrentIndex(w.f.ComboPrn->findText(stampante));
    ASSERT_EQ(NomeStampanteSelezionata(), stampante);
    {
        SCOPED_TRACE("A4 prospect");
        QFile::remove(file);
        w.f.BtnStampa->click();
        ASSERT_TRUE(attendi(file));
        VerificaCornici(supporto::LineePdf(testsupport::LeggiFile(file)), pagina, pagina.margine + 5, 85 + 1);
    }
    {
        SCOPED_TRACE("four cedole a sheet");
        QFile::remove(file);
        w.f.RadioCedA4->click();
        w.f.ComboNumCed->setCurrentIndex(1);
        w.f.SpinCopie->setValue(2);
        w.f.BtnStampa->click();
        ASSERT_TRUE(attendi(file));
        const auto linee = supporto::LineePdf(testsupport::LeggiFile(file));
        const double h = (pagina.H() - 20) / 4;
        VerificaCornici(linee, pagina, pagina.margine + 5, h);
        VerificaCornici(linee, pagina, pagina.margine + 5 + h, h);
        VerificaTaglio(linee, pagina, pagina.margine + 5 + h);
    }
    EXPECT_TRUE(a.messaggi.Testi().isEmpty()) << a.messaggi.Testi().join("; ").toStdString();
}
}  // namespace

TEST(FormStampaProspetto, FramesOnThePdfWriterWithinATenthOfAMillimetre) {
    VerificaLineeProspetto(NomeStampantePdf, QString(), {0},
                           [](const QString& f) { return QFile::exists(f); });
}

TEST(FormStampaProspetto, FramesOnThePrintQueuesWithinATenthOfAMillimetre) {
    RICHIEDE_CODE_DI_PROVA();
    const QString uscita = qEnvironmentVariable("BRIVASTO_CUPS_USCITA");
    // The job's file complete, within a minute.
    const auto attendi = [](const QString& f) {
        for (int i = 0; i < 600 && !testsupport::LeggiFile(f).trimmed().endsWith("%%EOF"); ++i) QThread::msleep(100);
        return testsupport::LeggiFile(f).trimmed().endsWith("%%EOF");
    };
    {
        SCOPED_TRACE("BrivastoFoglio");
        VerificaLineeProspetto("BrivastoFoglio", uscita + "/foglio.pdf", {0}, attendi);
    }
    {
        SCOPED_TRACE("BrivastoMargini");
        VerificaLineeProspetto("BrivastoMargini", uscita + "/margini.pdf", {12 * 25.4 / 72}, attendi);
    }
}
