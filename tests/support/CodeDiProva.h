// The print queues of the tests' own print system (scripts/cups-privato), for
// the window tests: whether the run has them, and a queue chosen as Qt's
// print dialog leaves it.
#pragma once
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QString>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#define BRIVASTO_CONCATENA_(a, b) a##b
#define BRIVASTO_CONCATENA(a, b) BRIVASTO_CONCATENA_(a, b)

namespace testsupport {

inline bool CodeDiProvaPronte() {
    return !qEnvironmentVariableIsEmpty("BRIVASTO_CUPS_USCITA") &&
           QPrinterInfo::availablePrinterNames().contains(QStringLiteral("BrivastoRifiuta"));
}

// Each queue prints to one file of BRIVASTO_CUPS_USCITA, which the test
// programs that ctest runs side by side share: a test on the queues holds
// them, against the other programs, from its start to its end (a lock file
// beside that folder; taken once by a program however often it is asked).
class TCodeRiservate {
public:
    TCodeRiservate() {
        if (Livello()++ > 0) return;
        const QString uscita = qEnvironmentVariable("BRIVASTO_CUPS_USCITA");
        if (uscita.isEmpty()) return;
        const QByteArray nome = QFile::encodeName(uscita + QStringLiteral("/../code.lock"));
        Descrittore() = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (Descrittore() >= 0)
            while (::flock(Descrittore(), LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~TCodeRiservate() {
        if (--Livello() > 0 || Descrittore() < 0) return;
        ::close(Descrittore());
        Descrittore() = -1;
    }
    TCodeRiservate(const TCodeRiservate&) = delete;
    TCodeRiservate& operator=(const TCodeRiservate&) = delete;

private:
    static int& Livello() {
        static int n = 0;
        return n;
    }
    static int& Descrittore() {
        static int fd = -1;
        return fd;
    }
};

// The user picked the queue in the print dialog and confirmed: no file.
inline void ScegliCodaNelDialogo(QPrinter& stampante, const QString& coda) {
    stampante.setOutputFormat(QPrinter::NativeFormat);
    stampante.setPrinterName(coda);
    stampante.setOutputFileName(QString());
}

// The file a queue prints to (in BRIVASTO_CUPS_USCITA) complete, within a minute.
inline bool AttendiFileDellaCoda(const QString& file) {
    for (int i = 0; i < 600; ++i) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().endsWith("%%EOF")) return true;
        QThread::msleep(100);
    }
    return false;
}

// The size of the first page of a PDF file as pdfinfo gives it, in points
// ("612 x 792"); empty when it cannot be read.
inline QString FormatoPrimaPagina(const QString& pdf) {
    QProcess pr;
    pr.start(QStringLiteral("pdfinfo"), {pdf});
    if (!pr.waitForFinished(60000)) return {};
    for (const QByteArray& riga : pr.readAllStandardOutput().split('\n'))
        if (riga.startsWith("Page size:")) {
            const QList<QByteArray> parti = riga.mid(10).simplified().split(' ');
            if (parti.size() >= 3) return QString::fromLatin1(parti[0] + " x " + parti[2]);
        }
    return {};
}

// A window whose print dialog the user answers by picking coda.
template <class Finestra>
class TFinestraSuCoda : public Finestra {
public:
    using Finestra::Finestra;
    QString coda;

protected:
    bool ConfermaStampante(QPrinter& stampante) override {
        ScegliCodaNelDialogo(stampante, coda);
        return true;
    }
};

}  // namespace testsupport

#define RICHIEDE_CODE_DI_PROVA()                                                                      \
    if (!testsupport::CodeDiProvaPronte())                                                           \
        GTEST_SKIP() << "no print system of the tests' own: scripts/test starts one (scripts/cups-privato, " \
                        "CUPS_SERVER and BRIVASTO_CUPS_USCITA)";                                       \
    const testsupport::TCodeRiservate BRIVASTO_CONCATENA(codeRiservate, __LINE__)
