/*
 * Records messages and gives queued answers. Nested recorders must end in reverse order, since
 * each puts back the handler it found.
 */
#include "core/TRegistroMessaggi.h"

TRegistroMessaggi::TRegistroMessaggi() : precedente_(ImpostaGestoreMessaggi(this)) {}

TRegistroMessaggi::~TRegistroMessaggi() { ImpostaGestoreMessaggi(precedente_); }

int TRegistroMessaggi::Mostra(const TRichiestaMessaggio& Richiesta) {
    Messaggi.append(Richiesta);
    // Each queued answer serves once.
    return risposte_.isEmpty() ? RisultatoSenzaScelta(Richiesta.Pulsanti) : risposte_.takeFirst();
}

QStringList TRegistroMessaggi::Testi() const {
    QStringList r;
    for (const auto& m : Messaggi) r << m.Testo;
    return r;
}
