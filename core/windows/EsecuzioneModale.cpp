/*
 * Runs dialogs through one replaceable function held for the whole process.
 */
#include "core/windows/EsecuzioneModale.h"

#include <QDialog>

namespace {
TEsecutoreModale& Esecutore() {
    static TEsecutoreModale e;
    return e;
}
}  // namespace

int EseguiModale(QDialog& finestra) {
    if (Esecutore()) return Esecutore()(finestra);
    return finestra.exec();
}

TEsecutoreModale ImpostaEsecutoreModale(TEsecutoreModale esecutore) {
    // A moved-from function has no guaranteed content; the next line gives it one.
    TEsecutoreModale prima = std::move(Esecutore());
    Esecutore() = std::move(esecutore);
    return prima;
}
