// The user at the print windows Qt shows, for the window tests: the preview's
// print command is pressed (or the preview closed), a print or page set-up
// dialog is confirmed as it opens (each counted), Qt's own questions answered
// yes.
#pragma once
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <functional>

namespace testsupport {

struct TUtenteDiStampa {
    int anteprime = 0, dialoghi = 0;
    // Run as the user answers a preview or a print dialog (a test moves its clock).
    std::function<void()> PrimaDiRispondere;
    // The user's choices in a print or page set-up dialog, before confirming it.
    std::function<void(QDialog&)> Scelte;
    // False: the preview is closed without printing.
    bool StampaDallAnteprima = true;
    QTimer timer;
    QPointer<QWidget> ultima;
    TUtenteDiStampa() {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == ultima) return;
            if (PrimaDiRispondere && (qobject_cast<QPrintPreviewDialog*>(w) || qobject_cast<QPrintDialog*>(w) ||
                                      qobject_cast<QPageSetupDialog*>(w)))
                PrimaDiRispondere();
            if (auto* p = qobject_cast<QPrintPreviewDialog*>(w)) {
                ultima = w;
                ++anteprime;
                const QString testo = QCoreApplication::translate("QPrintPreviewDialog", "Print");
                for (QAction* a : p->findChildren<QAction*>())
                    if (StampaDallAnteprima && a->text() == testo) {
                        // Later, as a click: this timer answers the windows it opens.
                        QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
                        return;
                    }
                p->reject();
            } else if (qobject_cast<QPrintDialog*>(w) || qobject_cast<QPageSetupDialog*>(w)) {
                ultima = w;
                ++dialoghi;
                if (Scelte) Scelte(*static_cast<QDialog*>(w));
                static_cast<QDialog*>(w)->accept();
            } else if (auto* m = qobject_cast<QMessageBox*>(w)) {
                // Qt's own questions (a file to overwrite): yes.
                ultima = w;
                if (QAbstractButton* si = m->button(QMessageBox::Yes)) si->click();
                else m->accept();
            }
        });
        timer.start();
    }
};

}  // namespace testsupport
