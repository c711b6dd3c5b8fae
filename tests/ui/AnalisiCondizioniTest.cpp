// An editor's "Archivio" and "Analisi" open the trend and the columnar
// windows over the editor's pending table, and the buttons of both work.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <map>
#include <vector>

#include "conditions/SupportoArchivio.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Globali.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/TGrafico.h"
#include "statistics/TGestoreGrDati.h"
#include "statistics/windows/FinestreAnalisiCondizione.h"
#include "statistics/windows/TFormRendimentoCondizioni.h"
#include "statistics/windows/TabellaBande.h"
#include "support/SistemaCondizionato.h"
#include "support/TestSupport.h"
#include "system/GestoriGlobali.h"
#include "system/TInstradamentoSviluppo.h"
#include "system/T_Sistema.h"
#include "system/windows/TFormSviluppo.h"
#include "ui/EditoriCondizioni.h"
#include "ui/TFormPrincipale.h"
#include "support/Elemento.h"

// Drives the main window's condition commands through two hooks, one for editors and one for other
// modal windows, so the tests click buttons and read results with no user present. A test builds
// TAvvio, then the main window, registers both the window and the commands, fills or loads
// SistemaCorrente and triggers a menu action. The hook's lambda runs inside that trigger and
// leaves its findings in locals, which are checked afterwards. The current system and the main
// window pointer are shared state, so the pointer is cleared before the window goes out of scope.
void RegistraComandiAnalisiCondizioni();

namespace {
// Program start and stop for one scope. Declared before the main window, it is destroyed after it,
// so the window never outlives the global managers or the current system. The message register is
// a member and therefore exists before the start-up calls and until after the shut-down ones.
struct TAvvio {
    TRegistroMessaggi messaggi;
    TAvvio() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
    }
    ~TAvvio() {
        // The hooks hold lambdas that capture test locals by reference, and those locals are
        // already gone here. Both are dropped before the system and the managers are taken down,
        // in the reverse order of their creation.
        ImpostaEsecuzioneEditori({});
        ImpostaEsecutoreModale({});
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
        NumeriPerColonna = 6;
    }
};
}  // namespace

TEST(AnalisiCondizioni, ArchivioEAnalisiDaUnEditore) {
    TAvvio avvio;
    TFormPrincipale w;
    ImpostaFinestraPrincipale(&w);
    RegistraComandiAnalisiCondizioni();
    // Even counts 3, 2, 6, 3 over four draws.
    TArchivioDiProva archivio({{2, 4, 6, 7, 9, 11}, {2, 4, 5, 7, 9, 11}, {2, 4, 6, 8, 10, 12}, {2, 4, 6, 7, 9, 11}});
    TCombinazione pronostico;
    for (int i = 1; i <= 8; ++i) pronostico.AggiungiNumeri({uint8_t(i)});
    SistemaCorrente->Pronostico.Copia(pronostico);
    w.ImpostaTutto();

    QStringList viste;
    int archivioInPercento = -1;
    // Stands in for the modal run of the windows opened from the editor. The lambda tells them
    // apart by type, and its return value is what the caller receives as the dialog's result. Both
    // branches append to viste, so the final comparison checks the order of opening as well as the
    // titles.
    ImpostaEsecutoreModale([&](QDialog& d) {
        d.show();
        if (auto* a = dynamic_cast<TFrmArchivio*>(&d)) {
            viste << a->windowTitle();
            archivioInPercento = int(a->Chart->Barre()[3].Valore);  // 3 even numbers: 2 of 4 draws
            QTest::mouseClick(a->SpeedValori, Qt::LeftButton);
            // Row 3 is the count of three even numbers. After "SpeedValori" the cell holds the
            // number of draws, 2, padded on the left to eight characters, where the chart gave the
            // percentage 2 / 4 = 50.
            EXPECT_EQ(a->GridFreq->Modello->Cella(3, 2), "       2");
            QTest::mouseClick(a->SpeedTabella, Qt::LeftButton);
            EXPECT_TRUE(a->GridFreq->isVisible());
            // The buttons are indexed from 0 and the selected series is numbered from 1, so button
            // 1 gives series 2.
            QTest::mouseClick(a->PulsantiSerie[1], Qt::LeftButton);
            EXPECT_EQ(a->SerieSelezionata(), 2);
        } else if (auto* c = dynamic_cast<TFrmAnalisiCf*>(&d)) {
            viste << c->windowTitle();
            // Columns of six out of the eight numbers 1..8: C(8,6) = 28.
            EXPECT_EQ(c->GrDati->ColonneAnalizzate, 28);
            QTest::mouseClick(c->SpeedGlobale, Qt::LeftButton);
            EXPECT_TRUE(c->VistaGlobale->isVisible());
            // Only the pending "3 even" accepted: 3-even columns of 1..8 are 16 of 28.
            EXPECT_NEAR(c->CF, 12.0 / 28.0 * 100.0, 1e-9);
            // Two of the four draws have three even numbers, so FS is 50, while CF above is the
            // share of the 28 columns that the condition rejects: 28 - 16 = 12.
            EXPECT_NEAR(c->FS, 50.0, 1e-9);
            QTest::mouseClick(c->SpeedTabella, Qt::LeftButton);
            EXPECT_TRUE(c->SpeedSingola->isChecked());
        }
        d.accept();
        return int(QDialog::Accepted);
    });
    bool aperta = false;
    // The editor has a hook of its own, so the two windows its buttons open go through the modal
    // hook while the editor is still up. The box must be clicked before the buttons, since what
    // they analyse is the table as edited but not yet confirmed. The editor is then rejected, so
    // the analysis cannot depend on "OK".
    ImpostaEsecuzioneEditori([&](QDialog& d) {
        aperta = true;
        d.show();
        auto* pt = d.findChild<TGraphpt*>("PtPari");
        // ASSERT_NE would not compile in a lambda that returns int, because it returns without a
        // value. A failed expectation followed by a null check takes its place.
        EXPECT_NE(pt, nullptr);
        if (pt) QTest::mouseClick(pt, Qt::LeftButton, {}, pt->RettangoloBox(3).center());
        auto* archivioBtn = d.findChild<QPushButton*>("ArchivioBtn");
        auto* analisiBtn = d.findChild<QPushButton*>("AnalisiBtn");
        EXPECT_TRUE(archivioBtn && archivioBtn->isEnabled());
        EXPECT_TRUE(analisiBtn && analisiBtn->isEnabled());
        if (archivioBtn) archivioBtn->click();
        if (analisiBtn) analisiBtn->click();
        d.reject();
        return int(QDialog::Rejected);
    });
    QAction* a = w.Azione("Condizioni/Pari e Dispari");
    ASSERT_NE(a, nullptr);
    a->trigger();
    EXPECT_TRUE(aperta);
    EXPECT_EQ(viste, QStringList({"Analisi Statistica dei Pari e Dispari", "Analisi dei Pari e Dispari"}));
    EXPECT_EQ(archivioInPercento, 50);
    ImpostaFinestraPrincipale(nullptr);
}

// "Rendimento delle Condizioni" from the main window: the yield run develops
// the system again once per table, and the developed columns, the status line
// and the commands on them are as before afterwards.
TEST(AnalisiCondizioni, RendimentoDalMenuLasciaLeColonne) {
    TAvvio avvio;
    TFormPrincipale w;
    ImpostaFinestraPrincipale(&w);
    RegistraComandiAnalisiCondizioni();
    TCombinazione pronostico;
    for (int i = 1; i <= 10; ++i) pronostico.AggiungiNumeri({uint8_t(i)});
    SistemaCorrente->Pronostico.Copia(pronostico);
    w.ImpostaTutto();
    ImpostaEsecuzioneEditori([&](QDialog& d) {
        d.show();
        auto* pt = d.findChild<TGraphpt*>("PtPari");
        EXPECT_NE(pt, nullptr);
        if (pt) QTest::mouseClick(pt, Qt::LeftButton, {}, pt->RettangoloBox(3).center());
        // Here the editor is confirmed, unlike in the test above: the development that follows
        // needs the condition in the system itself.
        if (auto* ok = d.findChild<QPushButton*>("OKBtn")) ok->click();
        return d.result();
    });
    w.Azione("Condizioni/Pari e Dispari")->trigger();
    T_Sistema& s = *SistemaCorrente;
    ASSERT_TRUE(s.Sviluppa());
    const int64_t n = s.Colonne->NumeroDiColonne();
    ASSERT_EQ(n, 100);  // 3 even of 5 and 3 odd of 5: 10 x 10
    // A deep comparison needs its own copy, because the yield run works on the same system and
    // could replace the contents of s.Colonne.
    T_GestoreListaColonne prima;
    prima.Copia(*s.Colonne);
    // The system was developed by a direct call and not from the menu, so the status line and the
    // enabled state of the commands are refreshed by hand before their values are recorded.
    w.AggiornaStatusLine();
    w.AggiornaAbilitazioni();
    // Cleared so that a true value at the end can come only from the yield run.
    s.Modificato = false;
    const QString stato = w.TestoPannello(3);
    ASSERT_TRUE(stato.contains("100"));
    const QStringList daMemoria = {"Combinazioni/Visualizzazione/Da Memoria", "Combinazioni/Spoglio/Da Memoria",
                                   "Stampe/Schedine/Da Memoria", "Combinazioni/Salva"};
    for (const QString& c : daMemoria) ASSERT_TRUE(w.Azione(c)->isEnabled()) << c.toStdString();

    // Stays -1 if the yield window never opens, which then fails the check for more than 0 rows
    // just as an empty table does.
    int righe = -1;
    ImpostaEsecutoreModale([&](QDialog& d) {
        d.show();
        if (auto* f = dynamic_cast<TFormRendimentoCondizioni*>(&d)) righe = f->MemDataCond->rowCount();
        d.reject();
        return int(QDialog::Rejected);
    });
    w.Azione("Elaborazione/Rendimento delle Condizioni")->trigger();
    EXPECT_GT(righe, 0);
    ASSERT_EQ(s.Colonne->NumeroDiColonne(), n);
    // Compares position by position, so the same columns in another order would fail too.
    for (int64_t i = 0; i < n; ++i) ASSERT_EQ((*s.Colonne)[i], prima[i]) << i;
    EXPECT_EQ(s.ColonneFinali, n);
    EXPECT_EQ(w.TestoPannello(3), stato);
    for (const QString& c : daMemoria) EXPECT_TRUE(w.Azione(c)->isEnabled()) << c.toStdString();
    EXPECT_FALSE(s.Modificato);
    ImpostaFinestraPrincipale(nullptr);
}

namespace {
// The main window whose "Carica" and "Salva Come" choose the given file, with
// the program's development window.
class TPrincipaleConFile : public TFormPrincipale {
public:
    QString File;
    TFormSviluppo Sviluppo;
    TPrincipaleConFile() {
        FormSviluppo = &Sviluppo;
        // The destructor body runs before the member Sviluppo is destroyed, so the pointers set
        // here are cleared while the development window still exists.
        TInstradamentoSviluppo::ImpostaFinestre(&Sviluppo, nullptr, nullptr);
    }
    ~TPrincipaleConFile() override {
        TInstradamentoSviluppo::ImpostaFinestre(nullptr, nullptr, nullptr);
        FormSviluppo = nullptr;
    }

protected:
    // Answers the file question with File. An empty File returns false, as when the user gives no
    // name.
    bool ChiediFileSistema(const QString&, const QString&, bool, QString& nome) override {
        nome = File;
        return !File.isEmpty();
    }
};

// The yield window's rows from the main window's command: table caption ->
// (columns, percentage) as shown.
std::map<QString, std::pair<QString, QString>> RendimentiDalMenu(TFormPrincipale& w) {
    // Keyed by caption, so two rows with the same caption would leave only the later one. The map
    // stays empty if no yield window opens.
    std::map<QString, std::pair<QString, QString>> r;
    ImpostaEsecutoreModale([&](QDialog& d) {
        d.show();
        if (auto* f = dynamic_cast<TFormRendimentoCondizioni*>(&d))
            for (int k = 0; k < f->MemDataCond->rowCount(); ++k)
                r[Esiste(f->MemDataCond->item(k, 1))->text()] = {Esiste(f->MemDataCond->item(k, 2))->text(),
                                                         Esiste(f->MemDataCond->item(k, 3))->text()};
        d.reject();
        return int(QDialog::Rejected);
    });
    w.Azione("Elaborazione/Rendimento delle Condizioni")->trigger();
    // The hook captures the local r by reference and must not survive this function. Callers
    // therefore find no modal hook set afterwards.
    ImpostaEsecutoreModale({});
    return r;
}
}  // namespace

// A system of 1..10 with two conditions, reduced as it develops: its yield
// right after the development (the window closed with "OK" or with
// "Annulla"), after "Carica" of the saved system, and after "Carica" in a
// fresh program. The development before the reduction keeps 43 columns; with
// the even-count table cleared 45 (2 more), with the runs table cleared 200
// (157 more). No message shows, and the reduced columns stay.
TEST(AnalisiCondizioni, RendimentoDiUnSistemaRidotto) {
    const QLocale locale;
    // The expected texts use a decimal comma, so the default locale is set to Italian and put back
    // at the end. The percentages are over the 43 columns kept before the reduction: 2 / 43 gives
    // 4,65 and 157 / 43 gives 365,12.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const std::map<QString, std::pair<QString, QString>> attesi = {
        {QStringLiteral("Pari (Pres.)"), {"2", "4,65 %"}}, {QStringLiteral(" "), {"157", "365,12 %"}}};
    const QString file = testsupport::NuovaCartella() + "/Ridotto.Qst";
    std::vector<T_Colonna> ridotte;
    {
        TAvvio avvio;
        TPrincipaleConFile w;
        ImpostaFinestraPrincipale(&w);
        RegistraComandiAnalisiCondizioni();
        T_Sistema& s = *SistemaCorrente;
        sistema_condizionato::Imposta(s, 10);
        s.Elaborazione.UsaAutoRiduzione = true;  // "Ottimizzata", every column covered
        w.ImpostaTutto();
        // The development runs anew for both ways of closing its window. The window stays visible
        // after the trigger returns, so it is closed by a click here and not by a modal hook.
        for (QPushButton* chiudi : {w.Sviluppo.BtnOK, w.Sviluppo.BtnAnnulla}) {
            SCOPED_TRACE(chiudi->text().toStdString());
            w.Azione("Elaborazione/Sviluppo")->trigger();
            ASSERT_TRUE(w.Sviluppo.isVisible());
            EXPECT_TRUE(w.Sviluppo.LabelProgressRid->text().startsWith("Elaborazione Completata"));
            // ColonneFinali still counts the columns before the reduction, while s.Colonne already
            // holds the smaller reduced list, as the two size checks below require.
            EXPECT_EQ(s.ColonneFinali, 43);
            ridotte.assign(s.Colonne->begin(), s.Colonne->end());
            ASSERT_GT(ridotte.size(), 0u);
            ASSERT_LT(ridotte.size(), 43u);
            chiudi->click();
            EXPECT_EQ(RendimentiDalMenu(w), attesi);
            EXPECT_EQ(std::vector<T_Colonna>(s.Colonne->begin(), s.Colonne->end()), ridotte);
            EXPECT_TRUE(avvio.messaggi.Testi().isEmpty()) << avvio.messaggi.Testi().join('|').toStdString();
        }
        w.File = file;
        w.Azione("Sistemi/Salva Come")->trigger();
        ASSERT_TRUE(QFileInfo::exists(file));
        w.Azione("Sistemi/Carica")->trigger();
        ASSERT_EQ(std::vector<T_Colonna>(s.Colonne->begin(), s.Colonne->end()), ridotte);
        EXPECT_EQ(RendimentiDalMenu(w), attesi);
        EXPECT_EQ(std::vector<T_Colonna>(s.Colonne->begin(), s.Colonne->end()), ridotte);
        EXPECT_TRUE(avvio.messaggi.Testi().isEmpty()) << avvio.messaggi.Testi().join('|').toStdString();
        ImpostaFinestraPrincipale(nullptr);
    }
    {
        // The first block has ended, so its program, window and system are gone and only the file
        // and the expected columns carry over.
        TAvvio avvio;
        TPrincipaleConFile w;
        ImpostaFinestraPrincipale(&w);
        RegistraComandiAnalisiCondizioni();
        w.File = file;
        w.Azione("Sistemi/Carica")->trigger();
        T_Sistema& s = *SistemaCorrente;
        ASSERT_EQ(std::vector<T_Colonna>(s.Colonne->begin(), s.Colonne->end()), ridotte);
        // After loading, ColonneFinali is the reduced count and no longer 43. The yields are still
        // expected to be those over 43, so they cannot be taken from this field.
        EXPECT_EQ(s.ColonneFinali, int64_t(ridotte.size()));
        EXPECT_EQ(RendimentiDalMenu(w), attesi);
        EXPECT_EQ(std::vector<T_Colonna>(s.Colonne->begin(), s.Colonne->end()), ridotte);
        EXPECT_TRUE(avvio.messaggi.Testi().isEmpty()) << avvio.messaggi.Testi().join('|').toStdString();
        ImpostaFinestraPrincipale(nullptr);
    }
    QLocale::setDefault(locale);
}
