// The main window's plug-ins: the "Plug-ins" sub-menu at the end of
// "&Elaborazione", one item per program in CartellaPlugin, and the 200 ms
// poll of the answer file of the two known plug-ins, whose numbers become the
// forecast. A child of the main window.
#pragma once
#include <QObject>
#include <QString>

class QMenu;
class QTimer;
class TFormPrincipale;

class TGestorePlugin : public QObject {
    Q_OBJECT
public:
    explicit TGestorePlugin(TFormPrincipale& finestra);

    QTimer* TimerCP = nullptr;
    QMenu* MenuPlugin = nullptr;  // null without plug-ins

    void ScansionePlugin();
    void Pluginclick(const QString& file);
    void TimerCPTimer();

private:
    TFormPrincipale& finestra_;
};

// Made once by the main window's creation, which it scans.
TGestorePlugin* InstallaPlugin(TFormPrincipale& finestra);
