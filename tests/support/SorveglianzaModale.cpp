/*
 * Polls Qt's active modal widget every 100 ms, times how long the same one stays on top, and past
 * the limit records a gtest failure and closes it. The timer keeps firing inside the modal
 * window's nested event loop, while the test code that opened it is blocked. The limit can be read
 * or changed only once the watchdog has been started.
 */
#include "support/SorveglianzaModale.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace testsupport {
namespace {

int SecondiDiDefault() {
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("BRIVASTO_MODALE_SECONDI", &ok);
    // Unset, non-numeric, zero and negative values all give 30.
    return ok && s > 0 ? s : 30;
}

QString Descrizione(const QWidget& w) {
    QString d = QString::fromLatin1(w.metaObject()->className());
    if (!w.windowTitle().isEmpty()) d += QStringLiteral(" \"%1\"").arg(w.windowTitle());
    return d;
}

// Watches the modal window on top from the event loop it runs in.
class TSorvegliante : public QObject {
public:
    explicit TSorvegliante(QObject* padre) : QObject(padre) {
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, [this] { Controlla(); });
        timer_.start();
    }
    qint64 limiteMs = qint64(SecondiDiDefault()) * 1000;

private:
    void Controlla() {
        QWidget* modale = QApplication::activeModalWidget();
        // Any change of top window restarts the clock, so one uncovered when another closes is
        // timed afresh.
        if (modale != vista_) {
            vista_ = modale;
            aperta_.start();
            return;
        }
        if (!modale || aperta_.elapsed() < limiteMs) return;
        const ::testing::TestInfo* caso = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string nome =
                caso ? std::string(caso->test_suite_name()) + "." + caso->name() : std::string("(no case running)");
        ADD_FAILURE() << "modal window " << Descrizione(*modale).toStdString() << " left open for "
                      << aperta_.elapsed() / 1000.0 << " s in " << nome << ": closed by the test watchdog";
        // Forgotten before closing: a window that stays open is met as new at the next tick and
        // gets the full limit again.
        vista_ = nullptr;
        if (auto* d = qobject_cast<QDialog*>(modale))
            d->reject();
        else
            modale->close();
    }

    QTimer timer_;
    // Turns null when the window is destroyed, so a later one at the same address counts as new.
    QPointer<QWidget> vista_;
    QElapsedTimer aperta_;
};

TSorvegliante* sorvegliante = nullptr;

}  // namespace

void AvviaSorveglianzaModale() {
    if (!sorvegliante) sorvegliante = new TSorvegliante(qApp);
}

int LimiteSorveglianzaModale(int ms) {
    if (!sorvegliante) return 0;
    const int prima = int(sorvegliante->limiteMs);
    if (ms > 0) sorvegliante->limiteMs = ms;
    return prima;
}

}  // namespace testsupport
