// Brivasto: program entry. Start-up (folders, translation table, the global
// managers, the current system) and shut-down in the reverse order.
#include <QApplication>
#include <QFileInfo>
#include <cstdio>

#include "core/Messaggi.h"
#include "core/TApriEsterno.h"
#include "core/windows/TMessageForm.h"
#include "system/GestoriGlobali.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Marlocor");
    QApplication::setApplicationName("Brivasto");

    // The system file named on the command line, resolved before the
    // start-up makes the program folder the current one.
    const QStringList argomenti = QApplication::arguments();
    const QString sistemaIniziale = argomenti.size() == 2 ? QFileInfo(argomenti[1]).absoluteFilePath() : QString();
    Q_UNUSED(sistemaIniziale);  // loaded by the main window's first show

    InstallaFinestraMessaggi();
    TApriConDesktop apriConDesktop;  // finished workbooks and links go to the desktop
    RegistraApriEsterno(&apriConDesktop);
    QString fallita;
    if (!InizializzaProgramma(&fallita)) {
        MostraMessaggio(QStringLiteral("Impossibile creare la cartella \"%1\"").arg(fallita), mtErrore, mbOK);
        return 1;
    }
    CreaGestoriGlobali();
    // The splash window creates the current system; until it exists the
    // system is created here.
    CreaSistemaCorrente();
    std::printf("Brivasto: the main window is not built yet.\n");
    DistruggiSistemaCorrente();
    DistruggiGestoriGlobali();
    FinalizzaProgramma();
    RegistraApriEsterno(nullptr);
    return 0;
}
