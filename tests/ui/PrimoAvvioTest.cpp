// A first start on a fresh home: the splash reaches the main window without a
// single message, with the shipped archive installed and loaded; the commands
// of the draw entry and the settings windows are enabled and open them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "SupportoAvvio.h"
#include "core/CartelleComuni.h"
#include "core/Globali.h"
#include "core/PrimoAvvio.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TGestoreFormazioni.h"
#include "support/TestSupport.h"
#include "system/T_Sistema.h"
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
