#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "core/TGestorePicchetti.h"
#include "core/TPicchetto.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/TSelColGrid.h"
#include "support/AvvioProgramma.h"
#include "support/SistemaCondizionato.h"
#include "support/TestSupport.h"
#include "system/TSistemaPicchetto.h"
#include "system/windows/TFormGeneraDaPicchetto.h"

namespace {

class SistemaFinto : public TSistemaPicchetto {
public:
    TGestorePicchetti picchetti;
    T_GestoreListaColonne colonne;
    int preparazioni = 0;
    bool (*test)(const T_Colonna&) = nullptr;
    const TGestorePicchetti& PicchettiSistema() const override { return picchetti; }
    T_GestoreListaColonne& ColonneSistema() override { return colonne; }
    void PreparaCondizionamenti() override { ++preparazioni; }
    bool ColonnaAccettata(const T_Colonna& c) override { return !test || test(c); }

    SistemaFinto() {
        picchetti.Picchetti.resize(2);
        for (int n = 1; n <= 30; ++n) picchetti.Picchetti[1].Valori[n] = n;  // the second one has data
    }
};

}  // namespace

TEST(FormGeneraDaPicchetto, IntoMemoryFromTheChosenPicchetto) {
    TRegistroMessaggi messaggi;
    SistemaFinto s;
    s.colonne.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    TFormGeneraDaPicchetto f(s);
    f.show();
    EXPECT_EQ(s.preparazioni, 1);
    EXPECT_EQ(f.SpinPicch->maximum(), 2);
    EXPECT_FALSE(f.EditDest->isEnabled());

    // The first picchetto is empty.
    f.SpinNumCol->setValue(40);
    QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
    ASSERT_EQ(messaggi.Testi().size(), 1);
    EXPECT_EQ(messaggi.Testi()[0], "Il picchetto selezionato non contiene alcun dato");
    EXPECT_EQ(s.colonne.NumeroDiColonne(), 1);

    f.SpinPicch->setValue(2);
    EXPECT_EQ(f.Grid->Cells(1, 30), "30");
    QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
    ASSERT_EQ(messaggi.Testi().size(), 2);
    EXPECT_EQ(messaggi.Testi()[1], "Generazione completata. Le combinazioni sono state inserite in memoria.");
    EXPECT_EQ(s.colonne.NumeroDiColonne(), 40);
    EXPECT_TRUE(f.Generatore().Cbuone.Vuota());
    int64_t somma = 0;
    for (int n = 1; n <= 90; ++n) somma += f.Grid->Cells(2, n).toInt();
    EXPECT_EQ(somma, 40 * 6);
    EXPECT_EQ(f.Grid->Cells(2, 31), "0");

    // Deterministic: the same columns again.
    std::vector<T_Colonna> prima(s.colonne.begin(), s.colonne.end());
    QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
    EXPECT_EQ(std::vector<T_Colonna>(s.colonne.begin(), s.colonne.end()), prima);
}

TEST(FormGeneraDaPicchetto, ToAFileWithConditions) {
    TRegistroMessaggi messaggi;
    SistemaFinto s;
    s.test = [](const T_Colonna& c) { return c[0] > 3; };
    TFormGeneraDaPicchetto f(s);
    f.show();
    f.SpinPicch->setValue(2);
    f.RadioCasPich->setChecked(true);
    f.CheckCond->setChecked(true);
    f.RadioFile->setChecked(true);
    EXPECT_TRUE(f.EditDest->isEnabled());
    const QString nome = testsupport::NuovaCartella() + "/Generate.Cmb";
    f.EditDest->setText(nome);
    f.SpinNumCol->setValue(25);
    QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
    ASSERT_EQ(messaggi.Testi().size(), 1);
    EXPECT_EQ(messaggi.Testi()[0],
              "Generazione completata. Le combinazioni sono state salvate nel file Generate.Cmb");
    T_GestoreListaColonne letta;
    ASSERT_TRUE(letta.CaricaDaFileFN(nome));
    EXPECT_EQ(letta.NumeroDiColonne(), 25);
    for (const T_Colonna& c : letta) EXPECT_GT(c[0], 3);
    EXPECT_TRUE(s.colonne.Vuota());

    // A file that cannot be written: the message, the columns stay in the window.
    f.EditDest->setText(testsupport::NuovaCartella() + "/manca/x.Cmb");
    QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
    EXPECT_EQ(messaggi.Testi().back(), "Impossibile salvare il file di combinazioni");
    EXPECT_EQ(f.Generatore().Cbuone.NumeroDiColonne(), 25);
}

namespace {
// What the window showed while a run worked, sampled by a timer: the bar's
// value and range, and the count line.
struct TVistaInCorso {
    struct TVista {
        int valore, massimo;
        QString conteggio;
    };
    std::vector<TVista> viste;
    QTimer timer;
    explicit TVistaInCorso(TFormGeneraDaPicchetto& f) {
        auto* barra = f.findChild<QProgressBar*>("BarraGenerazione");
        auto* conteggio = f.findChild<QLabel*>("LabelGenerate");
        EXPECT_NE(barra, nullptr);
        EXPECT_NE(conteggio, nullptr);
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this, barra, conteggio] {
            if (barra && conteggio && barra->isVisible())
                viste.push_back({barra->value(), barra->maximum(), conteggio->text()});
        });
        timer.start();
    }
    // Some sample in the middle of the run, with the count line reading the bar's value.
    bool MostratoAMeta(int chieste) const {
        return std::any_of(viste.begin(), viste.end(), [&](const TVista& v) {
            return v.valore > 0 && v.valore < chieste &&
                   v.conteggio == "Combinazioni generate : " + QLocale().toString(v.valore);
        });
    }
    // Some sample in the middle of the run, the bar part full and the count
    // line between none and all those asked (the random technique's bar
    // follows the work, not the count).
    bool MossiAMeta(int chieste) const {
        return std::any_of(viste.begin(), viste.end(), [&](const TVista& v) {
            const qlonglong n = QLocale().toLongLong(v.conteggio.section(" : ", 1));
            return v.valore > 0 && v.valore < v.massimo && n > 0 && n < chieste;
        });
    }
};
}  // namespace

namespace {
// The messages, each with what the window showed under it: the bar's value
// and range, and the count line.
struct TMessaggiConVista : TRegistroMessaggi {
    struct TVista {
        int valore, massimo;
        QString conteggio;
    };
    QList<TVista> viste;
    TFormGeneraDaPicchetto* finestra = nullptr;
    int Mostra(const TRichiestaMessaggio& r) override {
        if (finestra)
            viste.append({finestra->BarraGenerazione->value(), finestra->BarraGenerazione->maximum(),
                          finestra->LabelGenerate->text()});
        return TRegistroMessaggi::Mostra(r);
    }
};
}  // namespace

// "Interrompi" on a run that cannot end soon: the bar and the count moved
// meanwhile, the message tells how many columns were made and that the
// system (or the file) is unchanged.
TEST(FormGeneraDaPicchetto, InterrompiStopsAHugeRun) {
    const QLocale locale;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    for (bool file : {false, true}) {
        SCOPED_TRACE(file);
        TRegistroMessaggi messaggi;
        SistemaFinto s;
        TFormGeneraDaPicchetto f(s);
        f.IntervalloPompaMs = 0;
        f.show();
        f.SpinPicch->setValue(2);
        f.RadioCasPich->setChecked(true);
        const QString nome = testsupport::NuovaCartella() + "/Interrotta.Cmb";
        if (file) {
            f.RadioFile->setChecked(true);
            f.EditDest->setText(nome);
        }
        f.SpinNumCol->setValue(99999999);
        TVistaInCorso vista(f);
        QTimer::singleShot(100, f.BtnInterrompi, [&] { QTest::mouseClick(f.BtnInterrompi, Qt::LeftButton); });
        QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
        EXPECT_TRUE(f.BtnGenera->isEnabled());
        EXPECT_FALSE(f.BtnInterrompi->isEnabled());
        EXPECT_TRUE(s.colonne.Vuota());  // a cancelled run changes nothing
        EXPECT_FALSE(QFileInfo::exists(nome));
        const int64_t fatte = f.Generatore().Cbuone.NumeroDiColonne();
        EXPECT_GT(fatte, 0);
        EXPECT_LT(fatte, 99999999);
        EXPECT_TRUE(vista.MossiAMeta(99999999));
        const QString inizio = "Generazione interrotta: sono state generate " + QLocale().toString(qlonglong(fatte)) +
                               " combinazioni su 99.999.999. ";
        EXPECT_EQ(messaggi.Testi(),
                  QStringList{inizio + (file ? "Il file non è stato scritto e il sistema non è stato modificato."
                                             : "Il sistema non è stato modificato.")});
    }
    QLocale::setDefault(locale);
}

namespace {
// Stops a run by "Interrompi" once its columns tried pass `massimo`: work
// counted, not time, so that a run without a bound on its work fails at once.
struct TLimiteLavoro {
    QTimer timer;
    bool superato = false;
    TLimiteLavoro(TFormGeneraDaPicchetto& f, int64_t massimo) {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, f.BtnInterrompi, [this, &f, massimo] {
            if (superato || f.Generatore().ColonneProvate() <= massimo) return;
            superato = true;
            f.BtnInterrompi->click();
        });
        timer.start();
    }
};

// "Genera" clicked under that bound, with a stop after 60 s standing in for a
// run without end that tries no column.
void GeneraEntro(TFormGeneraDaPicchetto& f, int64_t massimo) {
    const TLimiteLavoro lavoro(f, massimo);
    QTimer scadenza;
    scadenza.setSingleShot(true);
    QObject::connect(&scadenza, &QTimer::timeout, f.BtnInterrompi, [&] { f.BtnInterrompi->click(); });
    scadenza.start(60000);
    QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
    scadenza.stop();
    EXPECT_FALSE(lavoro.superato) << f.Generatore().ColonneProvate() << " columns tried";
}
}  // namespace

// Large requests from a picchetto of 25 numbers (177.100 columns), by either
// technique, end with the bar and the count moving and within a bound on the
// columns tried: every column distinct and of the 25 numbers. Asked more than
// there are, every one is made and the message says how many exist; where no
// column passes the conditions, the random technique says so after one look
// at every column, the deterministic one after its limit of attempts, naming
// the conditions. Under each message the count line gives the columns made and
// the bar is full when they are all those asked or all that exist.
TEST(FormGeneraDaPicchetto, CentomilaColonneDaVenticinqueNumeri) {
    const QLocale locale;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QString completata = "Generazione completata. Le combinazioni sono state inserite in memoria.";
    const QString finite =
        "Esistono solo 177.100 combinazioni distinte dei numeri del picchetto: sono state generate tutte (richieste "
        "200.000).";
    const struct {
        bool casuale;
        int chieste;
        bool nessunaPassa;  // conditions that no column passes, a limit of 20.000 attempts
        int64_t fatte;
        QStringList messaggi;
        int64_t provate;  // columns tried at most
        bool piena;       // the bar under the messages
    } casi[] = {
        {false, 100000, false, 100000, {completata}, 5000000, true},
        {true, 100000, false, 100000, {completata}, 5000000, true},
        {false, 200000, false, 177100, {finite, completata}, 5000000, true},
        {true, 200000, false, 177100, {finite, completata}, 400000, true},
        {true, 100000, true, 0,
         {"Nessuna combinazione dei numeri del picchetto rispetta i condizionamenti: non è stata generata alcuna "
          "combinazione."},
         2 * 177100, true},
        {false, 100000, true, 0,
         {"Nessuna combinazione provata rispetta i condizionamenti: dopo 20.000 tentativi non è stata generata "
          "alcuna combinazione."},
         40000, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.casuale << " " << c.chieste << " " << c.nessunaPassa);
        TMessaggiConVista messaggi;
        SistemaFinto s;
        s.picchetti.Picchetti[1] = TPicchetto();
        for (int i = 0; i < 25; ++i) s.picchetti.Picchetti[1].Valori[3 * i + 4] = 100 - 2 * i;
        if (c.nessunaPassa) s.test = [](const T_Colonna&) { return false; };
        TFormGeneraDaPicchetto f(s);
        messaggi.finestra = &f;
        f.show();
        f.SpinPicch->setValue(2);
        (c.casuale ? f.RadioCasPich : f.RadioPicch)->setChecked(true);
        f.CheckCond->setChecked(c.nessunaPassa);
        f.SpinNumCol->setValue(c.chieste);
        if (c.nessunaPassa) f.Generatore().LimiteRifiuti = 20000;
        TVistaInCorso vista(f);
        GeneraEntro(f, c.provate);
        EXPECT_EQ(messaggi.Testi().join('|').toStdString(), c.messaggi.join('|').toStdString());
        for (const auto& v : messaggi.viste) {
            EXPECT_EQ(v.conteggio.toStdString(),
                      ("Combinazioni generate : " + QLocale().toString(qlonglong(c.fatte))).toStdString());
            EXPECT_EQ(v.valore == v.massimo, c.piena) << "the bar at " << v.valore << " of " << v.massimo;
        }
        EXPECT_EQ(s.colonne.NumeroDiColonne(), c.fatte);
        if (s.colonne.NumeroDiColonne() != c.fatte) continue;
        std::set<T_Colonna> diverse(s.colonne.begin(), s.colonne.end());
        EXPECT_EQ(int64_t(diverse.size()), c.fatte);
        for (const T_Colonna& col : diverse)
            for (int i = 0; i < 6; ++i) ASSERT_EQ(s.picchetti.Picchetti[1].Valori[col[size_t(i)]] > 0, true);
        int64_t somma = 0;
        for (int n = 1; n <= 90; ++n) somma += f.Grid->Cells(2, n).toLongLong();
        EXPECT_EQ(somma, 6 * c.fatte);
        if (!c.casuale && c.chieste == 100000 && !c.nessunaPassa) {
            EXPECT_TRUE(vista.MostratoAMeta(100000));
        }
    }
    QLocale::setDefault(locale);
}

// The player's requests near all the columns of the numbers 1..25 weighted
// 1..25, into the current system, with or without two conditions set as their
// editors set them (two or three even numbers, a longest run of two
// consecutive ones: 70.365 columns pass): min(asked, existing) distinct
// columns that pass them, within two enumerations' worth of columns tried, and
// the message saying how many exist when fewer than asked.
TEST(FormGeneraDaPicchetto, QuasiTutteLeColonneDiVenticinqueNumeri) {
    const QLocale locale;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QString completata = "Generazione completata. Le combinazioni sono state inserite in memoria.";
    const auto esistenti = [](const char* chieste) {
        return QString("Esistono solo 70.365 combinazioni distinte dei numeri del picchetto che rispettano i "
                       "condizionamenti: sono state generate tutte (richieste %1).")
            .arg(chieste);
    };
    const struct {
        int chieste;
        bool condizioni;
        int64_t fatte;
        QStringList messaggi;
    } casi[] = {
        {177000, false, 177000, {completata}},
        {177100, false, 177100, {completata}},
        {70000, true, 70000, {completata}},
        {100000, true, 70365, {esistenti("100.000"), completata}},
        {200000, true, 70365, {esistenti("200.000"), completata}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.chieste << " " << c.condizioni);
        TAvvioGestori avvio;
        TRegistroMessaggi messaggi;
        T_Sistema& s = *SistemaCorrente;
        TPicchetto* pesi = GestorePicchetti->Picchetto(0);
        ASSERT_NE(pesi, nullptr);
        for (int n = 1; n <= 25; ++n) pesi->Valori[n] = n;
        if (c.condizioni) sistema_condizionato::ImpostaComeGliEditori(*GestoreCondizionamenti, {2, 3}, {2});
        TFormGeneraDaPicchetto f(s);
        f.show();
        f.RadioCasPich->setChecked(true);
        f.CheckCond->setChecked(c.condizioni);
        f.SpinNumCol->setValue(c.chieste);
        GeneraEntro(f, 2 * 177100);
        EXPECT_EQ(messaggi.Testi().join('|').toStdString(), c.messaggi.join('|').toStdString());
        EXPECT_EQ(s.Colonne->NumeroDiColonne(), c.fatte);
        const std::set<T_Colonna> diverse(s.Colonne->begin(), s.Colonne->end());
        EXPECT_EQ(int64_t(diverse.size()), s.Colonne->NumeroDiColonne());
        for (const T_Colonna& col : diverse) {
            const std::array<int, 6> sei{col[0], col[1], col[2], col[3], col[4], col[5]};
            ASSERT_TRUE(sei[0] >= 1 && sei[5] <= 25);
            if (c.condizioni) {
                const int pari = sistema_condizionato::Pari(sei);
                ASSERT_TRUE((pari == 2 || pari == 3) && sistema_condizionato::CorsaMassima(sei) == 2);
            }
        }
    }
    QLocale::setDefault(locale);
}

// "Casuale con Picchetto" from 45 numbers (the 37 odd ones up to 73 and the
// even ones up to 16), conditions set as their editors set them that only
// the 28 columns of six even numbers pass: the bar follows the work done, a
// draw weighing PesoEstrazione columns looked at, out of the draws before the
// pass and all 8.145.060 columns, rising through the values between, while
// the count line gives the columns found; "Interrompi" at half the bar stops
// the pass at the next look at the button, and the system keeps its columns.
TEST(FormGeneraDaPicchetto, LaPassataFinaleMostraLeColonneGuardate) {
    const QLocale locale;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    TAvvioGestori avvio;
    TRegistroMessaggi messaggi;
    T_Sistema& s = *SistemaCorrente;
    s.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    TPicchetto* pesi = GestorePicchetti->Picchetto(0);
    ASSERT_NE(pesi, nullptr);
    int quanti = 0;
    for (int n = 1; n <= 90; ++n)
        if ((n % 2 == 1 && n <= 73) || (n % 2 == 0 && n <= 16)) {
            pesi->Valori[n] = 10 + n % 7;
            ++quanti;
        }
    ASSERT_EQ(quanti, 45);
    const int64_t tutte = 8145060;  // C(45, 6)
    const int64_t passano = 28;     // C(8, 6)
    sistema_condizionato::ImpostaComeGliEditori(*GestoreCondizionamenti, {6}, {1});
    TFormGeneraDaPicchetto f(s);
    f.IntervalloPompaMs = 0;
    f.show();
    f.RadioCasPich->setChecked(true);
    f.CheckCond->setChecked(true);
    f.SpinNumCol->setValue(1000);

    // Every value the bar takes, with its range, the count line, the columns
    // tried by then and those the closing pass looked at.
    struct TVista {
        int valore, massimo;
        QString conteggio;
        int64_t provate, guardate;
    };
    std::vector<TVista> viste;
    int64_t provateAllaMeta = -1, guardateAllaMeta = -1;
    QObject::connect(f.BarraGenerazione, &QProgressBar::valueChanged, &f, [&](int v) {
        const int massimo = f.BarraGenerazione->maximum();
        const TGeneraDaPicchetto& g = f.Generatore();
        viste.push_back({v, massimo, f.LabelGenerate->text(), g.ColonneProvate(), g.ColonneGuardate()});
        if (provateAllaMeta < 0 && 2 * int64_t(v) >= massimo) {
            provateAllaMeta = g.ColonneProvate();
            guardateAllaMeta = g.ColonneGuardate();
            // The player's click, taken when the window next looks at its events.
            QTimer::singleShot(0, f.BtnInterrompi, [&] { QTest::mouseClick(f.BtnInterrompi, Qt::LeftButton); });
        }
    });
    GeneraEntro(f, tutte);
    ASSERT_FALSE(viste.empty());
    const TVista& ultima = viste.back();
    ASSERT_GE(provateAllaMeta, 0) << "the bar never reached half its range: at last " << ultima.valore << " of "
                                  << ultima.massimo << " with " << ultima.provate << " columns tried";
    // The draws before the pass, and the work of the whole run.
    const double peso = TGeneraDaPicchetto::PesoEstrazione;
    const double estrazioni = double(provateAllaMeta - guardateAllaMeta);
    EXPECT_GT(estrazioni, 0);
    EXPECT_GT(guardateAllaMeta, 0);
    const double lavoro = peso * estrazioni + double(tutte);
    // At half the bar, half the work: most of it the columns looked at.
    EXPECT_NEAR(peso * estrazioni + double(guardateAllaMeta), lavoro / 2, 100.0);
    // Answered at the next look at the button, a few hundred columns on.
    EXPECT_LE(f.Generatore().ColonneProvate() - provateAllaMeta, 1024);
    // The values up to half: many and rising in one range, each the share of
    // the work done by then, and beside it the columns found.
    const int massimo = ultima.massimo;
    std::set<int> tra;
    int prima = 0, scesi = 0, altriMassimi = 0;
    double scarto = 0;
    for (const TVista& v : viste) {
        altriMassimi += v.massimo != massimo;
        scesi += v.valore < prima;
        prima = v.valore;
        if (v.valore > 0 && 2 * int64_t(v.valore) < massimo) tra.insert(v.valore);
        const double fatto = peso * double(v.provate - v.guardate) + double(v.guardate);
        scarto = std::max(scarto, std::abs(double(v.valore) / massimo * lavoro - fatto));
        const QString numero = v.conteggio.section(" : ", 1);
        EXPECT_LE(QLocale().toLongLong(numero), passano) << v.conteggio.toStdString();
    }
    EXPECT_EQ(altriMassimi, 0);
    EXPECT_EQ(scesi, 0);
    EXPECT_GE(tra.size(), 10u);
    EXPECT_LE(scarto, 100.0);
    const int64_t fatte = f.Generatore().Cbuone.NumeroDiColonne();
    EXPECT_LE(fatte, passano);
    EXPECT_EQ(f.LabelGenerate->text(), "Combinazioni generate : " + QLocale().toString(qlonglong(fatte)));
    EXPECT_EQ(messaggi.Testi().join('|').toStdString(),
              ("Generazione interrotta: sono state generate " + QLocale().toString(qlonglong(fatte)) +
               " combinazioni su 1.000. Il sistema non è stato modificato.")
                  .toStdString());
    EXPECT_EQ(s.Colonne->NumeroDiColonne(), 1);
    QLocale::setDefault(locale);
}

// "Casuale con Picchetto": every value the bar takes in a run, as a share of
// its range, with the columns tried and made by then (counted, not timed).
// Where no column passes, of 8 numbers from 24 and from all 90, the bar moves
// at its first looks, long before the draws give way to the closing pass
// (after some 9.300 of them from 24 numbers); where the weights (100 for ten
// numbers, 1 for ten) soon leave the draws only columns already taken, the
// bar crosses from the columns found to the pass without falling back; it is
// full at the end, and "Interrompi" (after 20.000 columns tried) stops the run
// at the next look at the button, the bar where the work had brought it.
TEST(FormGeneraDaPicchetto, UnaSolaBarraCheSale) {
    const QLocale locale;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QString nessuna =
        "Nessuna combinazione dei numeri del picchetto rispetta i condizionamenti: non è stata generata alcuna "
        "combinazione.";
    const struct {
        const char* nome;
        int lunghezza, numeri;  // columns of `lunghezza` from the numbers 1..numeri
        bool (*test)(const T_Colonna&);
        int chieste;
        int64_t interrompiDopo;  // columns tried before "Interrompi"; 0: none
        QStringList messaggi;
        int64_t tutte;  // the columns of the numbers: the closing pass looks at them all
        bool passata;   // the draws gave way to it
    } casi[] = {
        {"8 of 24, none passes", 8, 24, [](const T_Colonna&) { return false; }, 50, 0, {nessuna}, 735471, true},
        {"6 of 20, the draws soon find only columns taken", 6, 20, nullptr, 3000, 0,
         {"Generazione completata. Le combinazioni sono state inserite in memoria."}, 38760, true},
        {"8 of 90, none passes, Interrompi", 8, 90, [](const T_Colonna&) { return false; }, 50, 20000,
         {"Generazione interrotta: sono state generate 0 combinazioni su 50. Il sistema non è stato modificato."},
         77515521435, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const testsupport::StatoGlobale l(c.lunghezza);
        TRegistroMessaggi messaggi;
        SistemaFinto s;
        s.picchetti.Picchetti[1] = TPicchetto();
        // 100 for the first ten numbers, 1 for the rest.
        for (int n = 1; n <= c.numeri; ++n) s.picchetti.Picchetti[1].Valori[n] = n <= 10 ? 100 : 1;
        s.test = c.test;
        TFormGeneraDaPicchetto f(s);
        f.IntervalloPompaMs = 0;
        f.show();
        f.SpinPicch->setValue(2);
        f.RadioCasPich->setChecked(true);
        f.CheckCond->setChecked(true);
        f.SpinNumCol->setValue(c.chieste);

        struct TVista {
            double quota;  // the value over the range
            int64_t provate, fatte;
        };
        std::vector<TVista> viste;
        int64_t provateAlClic = -1;
        QObject::connect(f.BarraGenerazione, &QProgressBar::valueChanged, &f, [&](int v) {
            const TGeneraDaPicchetto& g = f.Generatore();
            viste.push_back({double(v) / f.BarraGenerazione->maximum(), g.ColonneProvate(), g.ColonneGenerate()});
            if (c.interrompiDopo > 0 && provateAlClic < 0 && g.ColonneProvate() > c.interrompiDopo) {
                provateAlClic = g.ColonneProvate();
                QTimer::singleShot(0, f.BtnInterrompi, [&] { QTest::mouseClick(f.BtnInterrompi, Qt::LeftButton); });
            }
        });
        GeneraEntro(f, c.interrompiDopo > 0 ? 2 * c.interrompiDopo : 2 * c.tutte);
        EXPECT_EQ(messaggi.Testi().join('|').toStdString(), c.messaggi.join('|').toStdString());
        ASSERT_FALSE(viste.empty());

        // Never falling back.
        std::string cadute;
        for (size_t i = 1; i < viste.size(); ++i)
            if (viste[i].quota < viste[i - 1].quota)
                cadute += (testing::Message() << " from " << viste[i - 1].quota * 100 << " % to "
                                              << viste[i].quota * 100 << " % with " << viste[i].provate
                                              << " columns tried and " << viste[i].fatte << " made;")
                              .GetString();
        EXPECT_EQ(cadute, "") << "the bar fell";
        // Moving at its first looks, every 256 columns tried.
        const auto mossa = std::find_if(viste.begin(), viste.end(), [](const TVista& v) { return v.quota > 0; });
        ASSERT_NE(mossa, viste.end()) << "the bar never moved: " << viste.back().provate << " columns tried";
        EXPECT_LE(mossa->provate, 512) << "the bar first moved at " << mossa->quota * 100 << " %";
        EXPECT_EQ(f.Generatore().ColonneProvate() > c.tutte, c.passata);
        if (c.interrompiDopo > 0) {
            // Answered at the next look at the button; the bar stays where it was.
            ASSERT_GE(provateAlClic, 0);
            EXPECT_LE(f.Generatore().ColonneProvate() - provateAlClic, 1024);
            EXPECT_GT(viste.back().quota, 0);
            EXPECT_LT(viste.back().quota, 1);
            EXPECT_TRUE(s.colonne.Vuota());
        } else {
            EXPECT_EQ(viste.back().quota, 1);
        }
    }
    QLocale::setDefault(locale);
}
