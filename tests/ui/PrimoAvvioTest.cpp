// A first start on a fresh home: the splash reaches the main window without a
// single message, with the shipped archive and matrix library installed and
// loaded; the commands of the draw entry and the settings windows are enabled
// and open them, and the shop's windows find their matrices.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "SupportoAvvio.h"
#include "SupportoEditori.h"
#include "core/CartelleComuni.h"
#include "core/Colonne.h"
#include "core/Numerici.h"
#include "core/TCombinazione.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/PrimoAvvio.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TGestoreFormazioni.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/TGraphNumSelector.h"
#include "support/DiscoPieno.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"
#include "system/Matrici.h"
#include "system/TGestoreListaMatrici.h"
#include "system/T_Sistema.h"
#include "system/windows/TFormCapogioco.h"
#include "system/windows/TFrmRidottiImmediati.h"
#include "system/windows/TFrmSistAutomatici.h"
#include "ui/TFormAbout.h"
#include "ui/TFormAggArchivo.h"
#include "ui/TFormIntro.h"
#include "ui/TFormPrincipale.h"
#include "ui/TFrmImpSv.h"
#include "ui/TFrmImpostazioni.h"

namespace {
struct TCasaVuota {
    QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME"), dati = qgetenv("XDG_DATA_HOME");
    QString cartella = testsupport::NuovaCartella();
    QString corrente = QDir::currentPath();
    TCasaVuota() {
        qputenv("HOME", cartella.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (cartella + "/.config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (cartella + "/.local/share").toLocal8Bit());
    }
    ~TCasaVuota() {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        qputenv("XDG_DATA_HOME", dati);
        QDir::setCurrent(corrente);
    }
};

// The last line of a CSV file of the real draws.
QStringList UltimaRiga(const QString& file) {
    const QList<QByteArray> righe = testsupport::LeggiFile(file).trimmed().split('\n');
    return QString::fromLatin1(righe.last()).trimmed().split(',');
}
}  // namespace

TEST(PrimoAvvio, CasaNuovaFinestraPrincipaleSenzaMessaggi) {
    TCasaVuota casa;
    {
        TRegistroMessaggi messaggi;
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        {
            TFormIntro intro;
            intro.show();
            QTRY_VERIFY_WITH_TIMEOUT(intro.FormPrincipale() != nullptr, 5000);
            TFormPrincipale* w = intro.FormPrincipale();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
            ASSERT_EQ(ArchivioEstrazioni->Count(), 6451 + 4304);
            EXPECT_EQ(w->EditConcorso->text(), "186");
            EXPECT_FALSE(w->Sfondo().isNull());
            EXPECT_TRUE(QFileInfo::exists(TConfigurazione::SfondoPredefinito()));
            EXPECT_EQ(QFileInfo(TGestoreFormazioni::NomeFilePredefinito()).size(), 108);
            const QString csv = testsupport::FileDatiCondivisi("draws-superenalotto-2024-on.csv");
            if (!csv.isEmpty()) {
                const QStringList ultima = UltimaRiga(csv);
                const TEstrazione& e = ArchivioEstrazioni->Estrazioni.back();
                EXPECT_EQ(e.Data.toString(Qt::ISODate), ultima[0]);
                EXPECT_EQ(QString::number(e.Numero), ultima[1]);
                EXPECT_EQ(QString::number(e.NumCompl), ultima[8]);
                EXPECT_EQ(QString::number(e.SuperStar), ultima[9]);
            }
            ImpostaFinestraPrincipale(nullptr);
        }
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
}

namespace {
QString MatriciSpedite() { return CartellaDatiProgramma() + "/Matrici"; }

// Every shipped matrix file in cartella with its bytes, and no install left
// beside it.
void ControllaLibreriaIntera(const QString& cartella) {
    const QStringList spediti = QDir(MatriciSpedite()).entryList(QDir::Files, QDir::Name);
    ASSERT_GT(spediti.size(), 100) << MatriciSpedite().toStdString();
    const QStringList presenti = QDir(cartella).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(presenti.size(), spediti.size());
    EXPECT_TRUE(presenti == spediti);
    for (const QString& f : spediti)
        ASSERT_EQ(testsupport::LeggiFile(cartella + "/" + f), testsupport::LeggiFile(MatriciSpedite() + "/" + f))
                << f.toStdString();
    EXPECT_FALSE(QFileInfo::exists(cartella + ".installazione"));
}

// Holds the background install at its hook, ten seconds at most, until the
// test opens it; on a start that waited for the install the hold times out.
class TFermo {
public:
    void Trattieni() {
        std::unique_lock<std::mutex> l(m_);
        scaduto_ = !cv_.wait_for(l, std::chrono::seconds(10), [this] { return aperto_; });
    }
    void Apri() {
        std::lock_guard<std::mutex> l(m_);
        aperto_ = true;
        cv_.notify_all();
    }
    bool Aperto() {
        std::lock_guard<std::mutex> l(m_);
        return aperto_;
    }
    bool Scaduto() {
        std::lock_guard<std::mutex> l(m_);
        return scaduto_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool aperto_ = false, scaduto_ = false;
};

// The hook set while it lives; at its end the install is let go and over.
struct TSospensione {
    TFermo& fermo;
    explicit TSospensione(TFermo& f) : fermo(f) { ImpostaSospensioneInstallazione([this] { fermo.Trattieni(); }); }
    ~TSospensione() {
        fermo.Apri();
        AttendiMatriciIniziali();
        ImpostaSospensioneInstallazione({});
    }
};
}  // namespace

// Right after the start of a fresh home the matrix list, through the
// program's matrices folder, holds the whole library.
TEST(PrimoAvvio, LElencoDelleMatriciSubitoDopoLAvvioELaLibreriaIntera) {
    TCasaVuota casa;
    TRegistroMessaggi messaggi;
    ASSERT_TRUE(InizializzaProgramma());
    CreaGestoriGlobali();
    TGestoreListaMatrici lista;
    lista.AggiornaLista(3, false);
    TGestoreListaMatrici spedita(MatriciSpedite());
    spedita.AggiornaLista(3, false);
    EXPECT_GT(lista.Lista.size(), 100);
    EXPECT_TRUE(lista.Lista == spedita.Lista);
    ControllaLibreriaIntera(lista.CurrDir);
    EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
    DistruggiGestoriGlobali();
    FinalizzaProgramma();
}

// The start returns while the matrix install is still held; whoever then
// needs the folder (the matrix list, the exit, a second start in the same
// process) returns only once the install is over, with the whole library.
TEST(PrimoAvvio, LAvvioNonAttendeLeMatriciChiLeUsaSi) {
    struct Caso {
        const char* nome;
        std::function<void()> azione;
    };
    const Caso casi[] = {
        {"elenco delle matrici", [] { TGestoreListaMatrici(QString()).AggiornaLista(3, false); }},
        {"uscita", [] { FinalizzaProgramma(); }},
        {"secondo avvio", [] { PreparaDatiAvvio(); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TCasaVuota casa;
        TFermo fermo;
        TSospensione sospensione(fermo);
        ASSERT_TRUE(InizializzaProgramma());
        PreparaDatiAvvio();
        EXPECT_FALSE(fermo.Scaduto()) << "the start waited for the install";
        const QString matrici = CartellaDocumenti() + "/Matrici";
        EXPECT_FALSE(QFileInfo::exists(matrici));

        bool apertoAlRitorno = false;
        QStringList fileAlRitorno;
        std::thread t([&] {
            c.azione();
            apertoAlRitorno = fermo.Aperto();
            fileAlRitorno = QDir(matrici).entryList(QDir::Files, QDir::Name);
        });
        // Time for one that does not wait to come back before the install is let go.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        fermo.Apri();
        t.join();
        EXPECT_TRUE(apertoAlRitorno);
        EXPECT_EQ(fileAlRitorno.size(), QDir(MatriciSpedite()).entryList(QDir::Files).size());
        ControllaLibreriaIntera(matrici);
        FinalizzaProgramma();
    }
}

// An install that runs out of room leaves neither the matrices folder nor its
// temporary one, and says nothing; the next start with room installs it.
TEST(PrimoAvvio, InstallazioneSenzaSpazioRifattaAllAvvioDopo) {
    RICHIEDE_MONTAGGIO();
    TCasaVuota casa;
    TRegistroMessaggi messaggi;
    const QString documenti = CartellaDocumenti();
    ASSERT_TRUE(QDir().mkpath(documenti));
    {
        testsupport::TMontaggio disco(documenti);
        ASSERT_TRUE(disco.Montato()) << disco.Motivo().toStdString();
        ASSERT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        EXPECT_EQ(CartellaMatrici(), documenti + "/Matrici");
        EXPECT_EQ(QDir(documenti).entryList({"Matrici*"}, QDir::AllEntries), QStringList());
        TGestoreListaMatrici lista;
        lista.AggiornaLista(3, false);
        EXPECT_TRUE(lista.Lista.isEmpty());
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
    ASSERT_TRUE(InizializzaProgramma());
    CreaGestoriGlobali();
    ControllaLibreriaIntera(CartellaMatrici());
    EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
    DistruggiGestoriGlobali();
    FinalizzaProgramma();
}

TEST(PrimoAvvio, ComandiCheApronoLeFinestre) {
    TAvvioProgramma avvio;
    TFormPrincipale w;
    ImpostaFinestraPrincipale(&w);
    w.show();
    struct Caso { const char* comando; const char* classe; };
    const Caso casi[] = {
        {"Archivio/Aggiornamento", "TFormAggArchivo"},
        {"Elaborazione/Impostazioni", "TFrmImpSv"},
        {"Impostazioni/Varie", "TFrmImpostazioni"},
        {"Help/About", "TFormAbout"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.comando);
        QString aperta;
        QTimer::singleShot(0, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                aperta = QString::fromLatin1(m->metaObject()->className());
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            }
        });
        QAction* a = w.Azione(QString::fromUtf8(c.comando));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_EQ(aperta, c.classe);
    }
    // With no update service configured the Internet commands only say so.
    for (const char* comando : {"Internet/Aggiornamento Archivi", "Internet/Aggiornamento di Brivasto"}) {
        avvio.messaggi.Messaggi.clear();
        ASSERT_TRUE(w.Azione(comando)->isEnabled());
        w.Azione(comando)->trigger();
        EXPECT_EQ(avvio.messaggi.Testi().size(), 1);
        EXPECT_TRUE(avvio.messaggi.Testi().value(0).startsWith("Non è configurato alcun servizio"));
    }
    ImpostaFinestraPrincipale(nullptr);
}

// The shop's windows opened from the main window of a fresh home: the ready-made
// systems list the installed matrices with their descriptions, and every fixed
// cost of the automatic systems is priced.
TEST(PrimoAvvio, FinestreDellaRicevitoriaConLeMatriciInstallate) {
    TCasaVuota casa;
    TAvvioProgramma avvio;
    const QStringList installate = QDir(CartellaMatrici()).entryList({"*.Cmb"}, QDir::Files);
    EXPECT_GT(installate.size(), 100);
    EXPECT_TRUE(QFileInfo::exists(CartellaMatrici() + "/default.txt"));
    TFormPrincipale w;
    ImpostaFinestraPrincipale(&w);
    w.show();

    int righe = -1;
    QString descrizione;
    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<TFrmRidottiImmediati*>(QApplication::activeModalWidget())) {
            righe = f->Griglia[0]->model()->rowCount();
            descrizione = f->Memo[0]->toPlainText();
            // Every column of the list whole and in view as it opens.
            EXPECT_EQ(testsupport::TestiTagliati(*f->Griglia[0]), "");
            EXPECT_EQ(testsupport::ColonneFuoriVista(*f->Griglia[0]), "");
            f->reject();
        }
    });
    w.Azione("Ricevitoria/Ridotti Immediati")->trigger();
    EXPECT_GT(righe, 100);
    EXPECT_TRUE(descrizione.contains("garanzia")) << descrizione.toStdString();

    // Page 2 lists systems for a forecast with 4 fixed numbers and for one of 28.
    std::vector<int> pagina2;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFrmRidottiImmediati*>(QApplication::activeModalWidget());
        if (!f) return;
        f->Pagine->setCurrentIndex(1);
        for (auto [fisse, altri] : {std::pair{4, 8}, std::pair{0, 28}, std::pair{2, 26}}) {
            std::vector<uint8_t> vf, va;
            for (int i = 1; i <= fisse; ++i) vf.push_back(uint8_t(i));
            for (int i = 1; i <= altri; ++i) va.push_back(uint8_t(40 + i));
            TCombinazione cf, ca;
            cf.ImpostaDaByte(vf.data(), int(vf.size()));
            ca.ImpostaDaByte(va.data(), int(va.size()));
            f->NumSelectorPro->ImpostaSelezionati(TCombinazione());
            f->NumSelectorFisse->ImpostaSelezionati(cf);
            f->NumSelectorPro->ImpostaSelezionati(ca);
            pagina2.push_back(f->Modello(2)->rowCount());
        }
        f->reject();
    });
    w.Azione("Ricevitoria/Ridotti Immediati")->trigger();
    ASSERT_EQ(pagina2.size(), 3u);
    EXPECT_EQ(pagina2[0], 6);  // 12 numbers with 4 fixed: three guarantees, reduced and orthogonal
    EXPECT_EQ(pagina2[1], 6);
    EXPECT_GE(pagina2[2], 6);  // with 2 fixed also the settine of the bases

    QStringList costi;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFrmSistAutomatici*>(QApplication::activeModalWidget());
        if (!f) return;
        costi << f->EditRICostoFisso->text();  // as it opens: 14 numbers, 1 fixed, "Tre"
        for (QRadioButton* tipo : {f->CheckRid, f->CheckOrto})
            for (QRadioButton* g : {f->RadioFissoG3, f->RadioFissoG4, f->RadioFissoG5})
                for (int fisse : {0, 1})
                    for (int n : {7, 13, 20}) {
                        tipo->setChecked(true);
                        g->setChecked(true);
                        f->SpinFissoNumFisse->setValue(fisse);
                        f->SpinFissoNumNum->setValue(n);
                        costi << f->EditRICostoFisso->text();
                    }
        f->reject();
    });
    w.Azione("Ricevitoria/Sistemi Automatici")->trigger();
    ASSERT_EQ(costi.size(), 1 + 2 * 3 * 2 * 3);
    for (const QString& c : costi) EXPECT_TRUE(c.startsWith(QString::fromUtf8("  € "))) << c.toStdString();

    // 3 fixed numbers with "Tre" (one column), 5 fixed with "Cinque", and 25
    // and 30 numbers at each guarantee, reduced and orthogonal, are priced;
    // past 30 numbers nothing is.
    QStringList altri;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFrmSistAutomatici*>(QApplication::activeModalWidget());
        if (!f) return;
        struct Richiesta {
            QRadioButton* g;
            int fisse, n;
        };
        const Richiesta richieste[] = {{f->RadioFissoG3, 3, 14}, {f->RadioFissoG5, 5, 14}, {f->RadioFissoG3, 0, 25},
                                       {f->RadioFissoG4, 0, 25}, {f->RadioFissoG5, 0, 25}, {f->RadioFissoG3, 0, 30},
                                       {f->RadioFissoG4, 0, 30}, {f->RadioFissoG5, 0, 30}, {f->RadioFissoG4, 2, 30},
                                       {f->RadioFissoG3, 0, 31}};
        for (QRadioButton* tipo : {f->CheckRid, f->CheckOrto})
            for (const Richiesta& r : richieste) {
                tipo->setChecked(true);
                r.g->setChecked(true);
                f->SpinFissoNumFisse->setValue(r.fisse);
                f->SpinFissoNumNum->setValue(r.n);
                altri << f->EditRICostoFisso->text();
            }
        f->reject();
    });
    w.Azione("Ricevitoria/Sistemi Automatici")->trigger();
    ASSERT_EQ(altri.size(), 20);
    for (int i = 0; i < altri.size(); ++i) {
        SCOPED_TRACE(i);
        if (i % 10 == 9) {
            EXPECT_EQ(altri[i], " Non disp.");
        } else {
            EXPECT_TRUE(altri[i].startsWith(QString::fromUtf8("  € "))) << altri[i].toStdString();
        }
    }
    // One column of six for 3 fixed numbers with "Tre", reduced and orthogonal.
    EXPECT_EQ(altri[0], QString::fromUtf8("  € ") + FormattaImporto(CostoDiUnaColonna(6)));
    EXPECT_EQ(altri[10], altri[0]);
    ImpostaFinestraPrincipale(nullptr);
}

// On a fresh home, 14 numbers with 4 fixed reduced to "Cinque" with no other
// condition develop from the main window into the installed library's system
// (shipped whole, the fixed numbers in every column), as the shop's windows
// apply it: the file's own columns, also when the player's copy pairs the
// numbers otherwise than a reduction would.
TEST(PrimoAvvio, SviluppoConQuattroFisseDallaLibreriaInstallata) {
    TCasaVuota casa;
    TAvvioProgramma avvio;
    const QString file = CartellaMatrici() + "/N14F4G5V1E6L6.Cmb";
    T_GestoreListaColonne spedita;
    ASSERT_TRUE(spedita.CaricaDaFileFN(file));
    ASSERT_EQ(spedita.NumeroDiColonne(), 5);
    T_GestoreListaColonne propria;
    for (uint8_t k = 0; k < 5; ++k)
        propria.AggiungiColonna(T_Colonna{1, 2, 3, 4, uint8_t(5 + k), uint8_t(14 - k), 0, 0});
    ASSERT_TRUE(propria.SalvaSuFile(file));
    TFormPrincipale w;
    ImpostaFinestraPrincipale(&w);
    w.show();
    const std::vector<uint8_t> fisse = {5, 17, 44, 80}, altri = {2, 9, 23, 31, 38, 52, 61, 67, 73, 88};
    TCombinazione pronostico;
    std::vector<uint8_t> tutti = fisse;
    tutti.insert(tutti.end(), altri.begin(), altri.end());
    std::sort(tutti.begin(), tutti.end());
    pronostico.ImpostaDaByte(tutti.data(), int(tutti.size()));
    w.ImpostaSelezionatiPronostico(pronostico);
    ConFinestraModale<TFormCapogioco>(w, "Condizioni/Fisse", [&](TFormCapogioco& f) {
        for (uint8_t n : fisse)
            QTest::mouseClick(f.ProSelector, Qt::LeftButton, {}, f.ProSelector->RettangoloNumero(n).center());
        QTest::mouseClick(f.BtnOK, Qt::LeftButton);
    });
    ASSERT_EQ(SistemaCorrente->Fisse.NumElementi, 4);
    ConFinestraModale<TFrmImpSv>(w, "Elaborazione/Impostazioni", [](TFrmImpSv& f) {
        f.CheckRid->click();
        f.ComboTipoRid->setCurrentIndex(0);  // "Garanzia N-1": "Cinque"
        emit f.ComboTipoRid->activated(0);
        f.OKBtn->click();
    });
    ASSERT_TRUE(SistemaCorrente->Elaborazione.UsaAutoRiduzione);
    w.Azione("Elaborazione/Sviluppo")->trigger();

    // The library's system mapped onto the fixed numbers first, then the others.
    std::vector<uint8_t> ordine = fisse;
    ordine.insert(ordine.end(), altri.begin(), altri.end());
    TCombinazione numeri;
    numeri.ImpostaDaByte(ordine.data(), int(ordine.size()));
    T_GestoreListaColonne libreria;
    ASSERT_TRUE(CaricaMatrice("N14F4G5V1E6L6.Cmb", libreria, 0, numeri, CartellaMatrici()));
    ASSERT_GT(libreria.NumeroDiColonne(), 0);
    std::vector<T_Colonna> attese(libreria.begin(), libreria.end());
    std::vector<T_Colonna> sviluppate(SistemaCorrente->Colonne->begin(), SistemaCorrente->Colonne->end());
    std::sort(attese.begin(), attese.end());
    std::sort(sviluppate.begin(), sviluppate.end());
    EXPECT_EQ(sviluppate, attese);
    EXPECT_TRUE(avvio.messaggi.Testi().isEmpty()) << avvio.messaggi.Testi().join('|').toStdString();
    ImpostaFinestraPrincipale(nullptr);
}
