// Every window the main window's commands open, as it opens and, for the
// windows whose grid its own action fills, after that action: no title,
// header, cell, label, group or box text cut, no tree's current item out of
// view, no row or column of a table meant to show whole out of view. Each
// command of the menus is triggered with a developed system and a small
// archive with prizes; each window it shows (modal or not, the dialogs an
// action opens too) is looked at once the event loop has run and then closed;
// the file choosers are cancelled and Qt's own dialogs are only closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTableView>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <functional>
#include <random>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/EsecuzioneModale.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"
#include "system/T_Sistema.h"
#include "ui/SupportoAvvio.h"
#include "ui/TFormPrincipale.h"
#include "statistics/windows/TFormvisArchivio.h"
#include "system/windows/TFrmCalcGaranzie.h"
#include "system/windows/TFrmSistAutomatici.h"
#include "ui/TFormInsPicchetti.h"

namespace {

void ArchivioCasuale(TArchivio& a, int n) {
    std::mt19937 gen(11);
    a.Estrazioni.clear();
    for (int i = 0; i < n; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Data = QDate(2016, 1, 2).addDays(i * 3);
        e.Numero = uint8_t(i % 150 + 1);
        std::vector<uint8_t> tutti(90);
        for (int k = 0; k < 90; ++k) tutti[size_t(k)] = uint8_t(k + 1);
        std::shuffle(tutti.begin(), tutti.end(), gen);
        e.ImpostaNumeri(tutti.data());
        e.NumCompl = tutti[6];
        e.SuperStar = tutti[7];
        // Prizes as wide as the real ones: a jackpot won, winners of 2 in the millions.
        e.Quote.Montepremi = 12345678.9 + i;
        const int vincitori[8] = {0, 0, 1412345 + i, 238200, 14764, 385, 1, i % 2};
        const double quote[8] = {0, 0, 5.12, 25.3, 310.45, 36987.1, 1250000.5, 371053900.45};
        for (int k = 2; k < 8; ++k) e.Quote.VinCat[k] = {vincitori[k], quote[k]};
        a.Estrazioni.push_back(e);
    }
}

// The columns of numbers 1 to n; with meta about half of them, at random.
bool ScriviIntegrale(const QString& file, int n, bool meta) {
    T_GestoreListaColonne l;
    std::mt19937 caso(5);
    std::function<void(T_Colonna&, int, int)> passi = [&](T_Colonna& c, int posto, int da) {
        if (posto == 6) {
            if (!meta || caso() % 2 == 0) l.AggiungiColonna(c);
            return;
        }
        for (int x = da; x <= n - 5 + posto; ++x) {
            c[size_t(posto)] = uint8_t(x);
            passi(c, posto + 1, x + 1);
        }
    };
    T_Colonna c{};
    passi(c, 0, 1);
    return l.SalvaSuFile(file);
}

// What a window's own action is, for the windows whose grid or dialogs it
// fills: run on the window shown, with the test's folder of files.
struct TAzioneFinestra {
    const char* nome;
    std::function<void(QWidget&, const QString&)> esegui;
};
const TAzioneFinestra* AzioneDi(const QWidget& w) {
    static const std::vector<std::pair<const QMetaObject*, TAzioneFinestra>> azioni = {
        // Half the columns of twelve numbers against all of them: ranges of hundreds.
        {&TFrmCalcGaranzie::staticMetaObject,
         {"Calcola",
          [](QWidget& w, const QString& cartella) {
              auto& f = static_cast<TFrmCalcGaranzie&>(w);
              f.RadioEFile->click();
              f.EditE->setText(cartella + "/Garanzie/Esaminate.Cmb");
              f.RadioCFile->click();
              f.EditC->setText(cartella + "/Garanzie/Confronto.Cmb");
              f.BtnCalcola->click();
          }}},
        // "Genera" opens the automatic generation of the picchetto.
        {&TFormInsPicchetti::staticMetaObject,
         {"Genera", [](QWidget& w, const QString&) { static_cast<TFormInsPicchetti&>(w).GeneraBtn->click(); }}},
        {&TFormvisArchivio::staticMetaObject,
         {"Imp. di Ricerca", [](QWidget& w, const QString&) { static_cast<TFormvisArchivio&>(w).ImpRic->click(); }}},
        // The reduced-systems slip's "Stampa" asks the orientation first.
        {&TFrmSistAutomatici::staticMetaObject,
         {"Stampa",
          [](QWidget& w, const QString&) {
              auto& f = static_cast<TFrmSistAutomatici&>(w);
              f.Pagine->setCurrentIndex(TFrmSistAutomatici::PaginaSchedaRidotti);
              f.GridSistemi->selectRow(0);
              f.BtnStampaRid->click();
          }}},
    };
    for (const auto& [classe, azione] : azioni)
        if (w.metaObject() == classe) return &azione;
    return nullptr;
}

// The tables a window shows whole, every row and column in view: by the
// window's class, the table's name.
QString RigheEColonneFuoriVista(const QWidget& w) {
    static const std::vector<std::pair<const QMetaObject*, const char*>> intere = {
        {&TFormInsPicchetti::staticMetaObject, "Grid"},  // the 90 numbers in 15 rows of six pairs
    };
    QStringList fuori;
    for (const auto& [classe, nome] : intere)
        if (w.metaObject() == classe)
            if (const auto* t = w.findChild<QTableView*>(QString::fromLatin1(nome))) {
                for (const std::string& f : {testsupport::RigheFuoriVista(*t), testsupport::ColonneFuoriVista(*t)})
                    if (!f.empty()) fuori << QString::fromStdString(f);
            }
    return fuori.join(u'\n');
}

// Looks at each window shown while a command runs, once the event loop has
// run (or as it hides, when the command closes it first), and closes it. A
// file chooser for opening gets the file of its type in Cartella, when there
// is one, else it is cancelled.
class TOsservatoreFinestre : public QObject {
public:
    TOsservatoreFinestre(QWidget* principale, QString cartella) : principale_(principale), cartella_(std::move(cartella)) {
        qApp->installEventFilter(this);
    }
    ~TOsservatoreFinestre() override { qApp->removeEventFilter(this); }
    QString Comando;
    QStringList Tagliati, Aperte;
    int AperteComando = 0;

    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow() || w == principale_ || qobject_cast<QMenu*>(w) || w->windowType() == Qt::ToolTip ||
            w->windowType() == Qt::Popup)
            return false;
        if (e->type() == QEvent::Show && !inAttesa_.contains(w)) {
            inAttesa_ << w;
            QPointer<QWidget> p(w);
            QTimer::singleShot(0, this, [this, p] {
                if (p && inAttesa_.contains(p.data()) && p->isVisible()) Guarda(*p, true);
            });
        } else if (e->type() == QEvent::Hide && inAttesa_.contains(w)) {
            Guarda(*w, false);
        }
        return false;
    }

private:
    // Qt's own dialogs (file, print, colour) are not ours to measure.
    static bool DiQt(const QWidget& w) {
        const QString classe = QString::fromLatin1(w.metaObject()->className());
        return classe.startsWith(u'Q') && (w.objectName().isEmpty() || w.objectName().startsWith(u'Q'));
    }
    void Guarda(QWidget& w, bool chiudi) {
        inAttesa_.remove(&w);
        if (++AperteComando > 20) return;  // a window that keeps coming back fails the count
        if (!DiQt(w)) {
            Aperte << Comando + " > " + w.windowTitle();
            Misura(w, QString());
        }
        if (!chiudi) return;
        if (const TAzioneFinestra* azione = AzioneDi(w)) {
            azione->esegui(w, cartella_);
            QApplication::processEvents();
            if (w.isVisible()) Misura(w, QStringLiteral(" after ") + azione->nome);
        }
        if (auto* f = qobject_cast<QFileDialog*>(&w); f && f->acceptMode() == QFileDialog::AcceptOpen &&
                                                       f->fileMode() != QFileDialog::Directory) {
            for (const QString& filtro : f->nameFilters())
                for (const QFileInfo& file : QDir(cartella_).entryInfoList(Maschere(filtro), QDir::Files)) {
                    f->selectFile(file.absoluteFilePath());
                    QMetaObject::invokeMethod(f, "accept", Qt::QueuedConnection);
                    return;
                }
        }
        if (auto* d = qobject_cast<QDialog*>(&w))
            d->reject();
        else
            w.close();
        if (w.isVisible()) w.hide();
    }
    void Misura(const QWidget& w, const QString& quando) {
        QString t = QString::fromStdString(testsupport::TestiTagliati(w));
        for (const QString& fuori :
             {QString::fromStdString(testsupport::CorrentiFuoriVista(w)), RigheEColonneFuoriVista(w)})
            if (!fuori.isEmpty()) t += (t.isEmpty() ? "" : "\n") + fuori;
        if (!t.isEmpty())
            Tagliati << Comando + " (" + w.windowTitle() + quando + "):\n  " + QString(t).replace("\n", "\n  ");
    }
    static QStringList Maschere(const QString& filtro) {
        const QRegularExpression r(QStringLiteral("\\(([^)]*)\\)"));
        const QRegularExpressionMatch m = r.match(filtro);
        return (m.hasMatch() ? m.captured(1) : filtro).split(u' ', Qt::SkipEmptyParts);
    }
    QWidget* principale_;
    QString cartella_;
    QSet<QWidget*> inAttesa_;
};

class FinestreComandi : public ::testing::Test {
protected:
    TAvvioProgramma avvio;
    std::unique_ptr<TFormPrincipale> w;
    void SetUp() override {
        ArchivioCasuale(*ArchivioEstrazioni, 400);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        w = std::make_unique<TFormPrincipale>();
        ImpostaFinestraPrincipale(w.get());
        w->show();
    }
    void TearDown() override {
        ImpostaFinestraPrincipale(nullptr);
        w.reset();
    }
};

}  // namespace

TEST_F(FinestreComandi, NessunTestoTagliato) {
    T_Sistema& s = *SistemaCorrente;
    // A forecast of ten numbers and three of its columns in memory (the
    // window shows the forecast first, which empties the columns).
    const auto sistema = [&] {
        s.Pronostico.ImpostaDaByte({3, 8, 14, 22, 35, 41, 57, 66, 72, 88});
        w->ImpostaTutto();
        for (const T_Colonna& c : {T_Colonna{3, 8, 14, 22, 35, 41, 0, 0}, T_Colonna{8, 14, 22, 35, 41, 57, 0, 0},
                                   T_Colonna{22, 35, 41, 57, 66, 88, 0, 0}})
            s.Colonne->AggiungiColonna(c);
        w->AggiornaStatusLine();
        w->AggiornaAbilitazioni();
    };
    sistema();
    // The files the choosers for opening are answered with: the columns and the system.
    const QString cartella = testsupport::NuovaCartella();
    ASSERT_TRUE(s.Colonne->SalvaSuFile(cartella + "/Prova.Cmb"));
    s.NomeFile = cartella + "/Prova.Qst";
    ASSERT_TRUE(s.Salva());
    ASSERT_TRUE(QDir().mkpath(cartella + "/Garanzie"));
    ASSERT_TRUE(ScriviIntegrale(cartella + "/Garanzie/Esaminate.Cmb", 12, true));
    ASSERT_TRUE(ScriviIntegrale(cartella + "/Garanzie/Confronto.Cmb", 12, false));
    // Commands that end the run, empty the system or start another program.
    const QStringList esclusi{"Sistemi/Uscita", "Sistemi/Nuovo", "Sistemi/Cancella", "Help/Sommario"};
    TOsservatoreFinestre osserva(w.get(), cartella);
    QStringList spenti;
    for (const QString& nome : w->NomiAzioni()) {
        if (esclusi.contains(nome) || nome.startsWith("Help/Sito Internet/")) continue;
        QAction* a = w->Azione(nome);
        if (!a->isEnabled()) {
            spenti << nome;
            continue;
        }
        osserva.Comando = nome;
        osserva.AperteComando = 0;
        a->trigger();
        QApplication::processEvents();
        // A window left open by the command is looked at and closed now.
        for (QWidget* f : QApplication::topLevelWidgets())
            if (f != w.get() && f->isVisible() && !qobject_cast<QMenu*>(f)) QApplication::processEvents();
        EXPECT_LE(osserva.AperteComando, 20) << nome.toStdString();
        // The next command finds the system as it was: its forecast and columns.
        if (s.Colonne->NumeroDiColonne() == 0) sistema();
    }
    EXPECT_EQ(spenti.join(", ").toStdString(), "");
    EXPECT_EQ(osserva.Tagliati.join("\n").toStdString(), "");
    // Each command with a window of ours opened it (the condition editors, the
    // lists, the prints...): 85 windows today.
    EXPECT_GE(osserva.Aperte.size(), 85) << osserva.Aperte.join("\n").toStdString();
}
