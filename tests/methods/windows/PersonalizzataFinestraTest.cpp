// The custom condition's editor: the default scripts pass the check, each
// syntax keeps its text, files choose the syntax, OK copies back.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "conditions/T_Personalizzata.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/TScriptEditor.h"
#include "methods/FileScriptCondizione.h"
#include "methods/windows/TFormPersonalizzata.h"
#include "support/TestSupport.h"

namespace {
class TPersonalizzataProva : public TFormPersonalizzata {
public:
    QString risposta;
    bool ChiediFile(bool, int, QString& nome) override {
        nome = risposta;
        return !nome.isEmpty();
    }
};
}  // namespace

TEST(PersonalizzataFinestra, SintassiFileEConferma) {
    TRegistroMessaggi messaggi;
    T_Personalizzata condizione(nullptr);
    TPersonalizzataProva f;
    f.ImpostaOggetto(&condizione);
    f.show();
    EXPECT_TRUE(f.Sintassi[1]->isChecked());
    EXPECT_EQ(f.CodeMemo->Linee(), condizione.ScriptBasic);
    EXPECT_NE(EngineArchivio, nullptr);
    // Every default passes the check (Pascal with "begin" and "end." added).
    for (int s : {0, 1, 2}) {
        f.CambiaSintassi(s);
        EXPECT_TRUE(f.VerificaSintattica(false)) << s;
    }
    EXPECT_TRUE(messaggi.Testi().isEmpty());
    EXPECT_TRUE(f.VerificaSintattica(true));
    EXPECT_EQ(messaggi.Testi().back(), "Analisi sintattica completata con successo");

    // Basic to JScript and back keeps the Basic text as left.
    f.CambiaSintassi(1);
    f.CodeMemo->setPlainText("Function calcola\n  return 7 ' mio\nEnd Function");
    f.CambiaSintassi(2);
    EXPECT_EQ(f.CodeMemo->Linee(), condizione.ScriptJScript);
    f.CambiaSintassi(1);
    EXPECT_EQ(f.CodeMemo->toPlainText(), "Function calcola\n  return 7 ' mio\nEnd Function");

    // A faulty script keeps the window open on OK.
    f.CodeMemo->setPlainText("Function calcola\n  return 7 +\nEnd Function");
    f.Conferma();
    EXPECT_TRUE(f.Err);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(messaggi.Testi().back().startsWith("Errore nel codice sorgente\nError : ")) << messaggi.Testi().join("|").toStdString();

    // Files: ".J" selects JScript; ".txt" keeps the syntax; scrambled hides.
    const QString cartella = testsupport::NuovaCartella();
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/s.J", "function calcola ()\n{\n  return 3\n}\n"));
    f.risposta = cartella + "/s.J";
    f.Carica();
    EXPECT_TRUE(f.Sintassi[2]->isChecked());
    EXPECT_EQ(f.CodeMemo->Linee().value(2), "  return 3");
    ASSERT_TRUE(SalvaScriptCondizione(cartella + "/n.txt", {"function calcola ()", "{", "  return 4", "}"}, true,
                                      QString::fromLatin1(TConfigurazione::ChiaveScriptPredefinita)));
    f.risposta = cartella + "/n.txt";
    f.Carica();
    EXPECT_TRUE(f.Sintassi[2]->isChecked());
    EXPECT_EQ(f.Pila->currentWidget(), f.MemoTxt);
    EXPECT_EQ(f.CodeMemo->Linee().value(2), "  return 4");
    // A failed load leaves the editor as it was.
    f.risposta = cartella + "/manca.js";
    f.Carica();
    EXPECT_EQ(messaggi.Testi().back(), "Impossibile caricare lo script");
    EXPECT_EQ(f.CodeMemo->Linee().value(2), "  return 4");

    // OK: the copy goes back into the condition.
    f.Conferma();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(condizione.Linguaggio, 2);
    EXPECT_TRUE(condizione.ScriptNascosto);
    EXPECT_EQ(condizione.ScriptJScript.value(2), "  return 4");
    EXPECT_EQ(condizione.ScriptBasic.value(1), "  return 7 ' mio");
    EXPECT_EQ(EngineArchivio, nullptr);
}

// "Salva Script" on a new install: the dialog opens in the syntax's script
// folder, made when missing, and the script is written there.
TEST(PersonalizzataFinestra, SalvaScriptSuInstallazioneNuova) {
    const QString casa = testsupport::NuovaCartella();
    QList<QByteArray> vecchi;
    const char* variabili[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    for (const char* v : variabili) vecchi.append(qgetenv(v));
    qputenv("HOME", casa.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (casa + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (casa + "/.local/share").toLocal8Bit());
    const QString corrente = QDir::currentPath();
    const auto ripristina = qScopeGuard([&] {
        for (int i = 0; i < 3; ++i) qputenv(variabili[i], vecchi[i]);
        QDir::setCurrent(corrente);
    });
    ASSERT_TRUE(CreaCartelleAvvio());
    QString cartella;
    CartellaScriptCondizioni(1, cartella);
    ASSERT_FALSE(QFileInfo::exists(cartella));

    TRegistroMessaggi messaggi;
    T_Personalizzata condizione(nullptr);
    TFormPersonalizzata f;
    f.ImpostaOggetto(&condizione);
    f.show();
    ASSERT_TRUE(f.Sintassi[1]->isChecked());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QString aperta;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        aperta = d->directory().absolutePath();
        d->selectFile("mio");
        QMetaObject::invokeMethod(d, "accept");
    });
    f.SalvaBtn->click();
    EXPECT_EQ(aperta, cartella);
    EXPECT_TRUE(QFileInfo(cartella + "/mio.vbs").isFile());
    EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join("|").toStdString();
    f.close();
}
