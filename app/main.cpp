// Brivasto: program entry. Start-up (folders, translation table, the global
// managers, the splash window that makes the current system and then the main
// window) and shut-down in the reverse order.
#include <QApplication>
#include <QFileInfo>

#include "core/Messaggi.h"
#include "core/TApriEsterno.h"
#include "core/windows/Lingua.h"
#include "core/windows/Stampanti.h"
#include "core/windows/TMessageForm.h"
#include "methods/TMetodo.h"
#include "printing/TOstraneDocument.h"
#include "statistics/TGestoreGrDati.h"
#include "system/GestoriGlobali.h"
#include "ui/EditoriCondizioni.h"
#include "ui/TFormIntro.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Marlocor");
    QApplication::setApplicationName("Brivasto");
    InstallaLinguaItaliana();  // Qt's dialogs and the numbers in Italian

    // The system file named on the command line, resolved before the
    // start-up makes the program folder the current one.
    const QStringList argomenti = QApplication::arguments();
    const QString sistemaIniziale = argomenti.size() == 2 ? QFileInfo(argomenti[1]).absoluteFilePath() : QString();

    InstallaFinestraMessaggi();
    InstallaStampanti();  // the engines print on the machine's printers
    TApriConDesktop apriConDesktop;  // finished workbooks and links go to the desktop
    RegistraApriEsterno(&apriConDesktop);
    InstallaGestoreGrDati();  // the Tra conditions' editors get the statistics holder
    RegistraEditoriCondizioni();  // before the main window fixes its commands
    InstallaServiziMetodi();  // the start-up makes the current method
    QString fallita;
    if (!InizializzaProgramma(&fallita)) {
        MostraMessaggio(QStringLiteral("Impossibile creare la cartella \"%1\"").arg(fallita), mtErrore, mbOK);
        return 1;
    }
    CreaCartellaSpool();  // the terminal spool folder; a failure only shows when a document is saved
    CreaGestoriGlobali();
    int esito = 0;
    {
        // The splash creates the current system; its timer, the main window.
        TFormIntro intro;
        intro.FileIniziale = sistemaIniziale;
        intro.show();
        esito = app.exec();
        DistruggiSistemaCorrente();
    }  // the windows go with the splash
    DistruggiGestoriGlobali();
    FinalizzaProgramma();
    RegistraApriEsterno(nullptr);
    return esito;
}
