/*
 * Offers the plug-in programs as menu items and brings their numbers back into the main window.
 * ScansionePlugin builds the items, and a click starts the program through AvviaPlugin. If that
 * asks to wait, the timer looks for the answer file until it appears, and its numbers become the
 * window's forecast selection.
 */
#include "ui/TGestorePlugin.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Plugin.h"
#include "core/TCombinazione.h"
#include "ui/TFormPrincipale.h"

TGestorePlugin::TGestorePlugin(TFormPrincipale& finestra) : QObject(&finestra), finestra_(finestra) {
    setObjectName(QStringLiteral("GestorePlugin"));
    TimerCP = new QTimer(this);
    TimerCP->setObjectName(QStringLiteral("TimerCP"));
    TimerCP->setInterval(200);
    connect(TimerCP, &QTimer::timeout, this, &TGestorePlugin::TimerCPTimer);
}

void TGestorePlugin::ScansionePlugin() {
    QMenu* elaborazione = finestra_.menuBar()->findChild<QMenu*>(QStringLiteral("Elaborazione"));
    if (!elaborazione) return;
    for (const QString& file : ElencoPlugin(CartellaPlugin())) {
        // The sub-menu is made only when the first plug-in turns up. A second scan would add the
        // items again.
        if (!MenuPlugin) {
            MenuPlugin = elaborazione->addMenu(QStringLiteral("Plug-ins"));
            MenuPlugin->setObjectName(QStringLiteral("Elaborazione/Plug-ins"));
        }
        QAction* a = MenuPlugin->addAction(NomePlugin(file));
        a->setObjectName(QStringLiteral("Elaborazione/Plug-ins/") + NomePlugin(file));
        connect(a, &QAction::triggered, this, [this, file] { Pluginclick(file); });
    }
}

void TGestorePlugin::Pluginclick(const QString& file) {
    bool attendi = false;
    QString errore;
    if (!AvviaPlugin(file, ArchivioEstrazioni, &attendi, &errore)) {
        MostraMessaggio(errore, mtErrore, mbOK);
        return;
    }
    // Starting a running QTimer would restart its interval, so a second plug-in shares the wait in
    // progress.
    if (attendi && !TimerCP->isActive()) TimerCP->start();
}

void TGestorePlugin::TimerCPTimer() {
    const QString file = FileRisultatoPlugin();
    if (!QFile::exists(file)) return;
    // Stopped before reading and before any message, whose event loop would otherwise let further
    // ticks handle the same file again.
    TimerCP->stop();
    TCombinazione numeri;
    QString errore;
    if (!LeggiRisultatoPlugin(file, numeri, &errore)) {
        MostraMessaggio(errore, mtErrore, mbOK);
        return;
    }
    finestra_.ImpostaSelezionatiPronostico(numeri);
    MostraMessaggio(QString::fromUtf8(MessaggioNumeriPlugin), mtInformazione, mbOK);
    finestra_.ImpostaTutto();
}

TGestorePlugin* InstallaPlugin(TFormPrincipale& finestra) {
    auto* g = new TGestorePlugin(finestra);
    g->ScansionePlugin();
    return g;
}
