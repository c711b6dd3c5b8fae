// The print queues of the tests' own print system (scripts/cups-privato), for
// the window tests: whether the run has them, and a queue chosen as Qt's
// print dialog leaves it.
#pragma once
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

inline bool CodeDiProvaPronte() {
    return !qEnvironmentVariableIsEmpty("BRIVASTO_CUPS_USCITA") &&
           QPrinterInfo::availablePrinterNames().contains(QStringLiteral("BrivastoRifiuta"));
}

// The user picked the queue in the print dialog and confirmed: no file.
inline void ScegliCodaNelDialogo(QPrinter& stampante, const QString& coda) {
    stampante.setOutputFormat(QPrinter::NativeFormat);
    stampante.setPrinterName(coda);
    stampante.setOutputFileName(QString());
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
                    "CUPS_SERVER and BRIVASTO_CUPS_USCITA)"
