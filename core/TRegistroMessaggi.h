// A stand-in for the message dialog, for tests and headless runs: records
// every message asked and answers from a queue of results, then as Escape
// would. Registers itself while alive and puts the previous one back.
#pragma once
#include <QList>
#include <QStringList>

#include "core/Messaggi.h"

class TRegistroMessaggi : public TGestoreMessaggi {
public:
    TRegistroMessaggi();
    ~TRegistroMessaggi() override;
    TRegistroMessaggi(const TRegistroMessaggi&) = delete;
    TRegistroMessaggi& operator=(const TRegistroMessaggi&) = delete;

    // The next answers, in order.
    void Rispondi(int Risultato) { risposte_.append(Risultato); }
    int Mostra(const TRichiestaMessaggio& Richiesta) override;

    QList<TRichiestaMessaggio> Messaggi;
    QStringList Testi() const;

private:
    QList<int> risposte_;
    TGestoreMessaggi* precedente_;
};
