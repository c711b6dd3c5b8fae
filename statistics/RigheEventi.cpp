/*
 * Builds list rows by pairing each event of a table with a label taken from its position: event i
 * is number i + 1, or the i-th pair of a list shared by later calls. The counters come from the
 * event, while the table's own count of events is the base for the frequency and IC of each row.
 */
#include "statistics/RigheEventi.h"

#include "core/Colonne.h"
#include "core/TGestoreEventi.h"
#include "core/TGestoreAmbi.h"

TRigaStatistica RigaEvento(const TEvento& Ev, int32_t EstrazioniValide, const QString& NA) {
    TRigaStatistica r;
    r.NA = NA;
    r.Codice = Ev.Codice;
    r.Uscite = Ev.Uscite;
    r.Frequenza = Ev.Frequenza(EstrazioniValide);
    r.RitardoAttuale = Ev.SettimaneDiAssenza;
    r.RitardoMassimo = Ev.MassimaAssenza;
    r.IC = Ev.IC(EstrazioniValide);
    return r;
}

QString TestoNumeroLista(int n) { return QString("%1").arg(n, 2); }

QString TestoAmbo(int a, int b) { return QString("%1-%2").arg(a, 2, 10, QLatin1Char('0')).arg(b, 2, 10, QLatin1Char('0')); }

namespace {
// The numbers and the text of each pair by its code, made once.
struct TAmboCodice {
    int a, b;
    QString testo;
};
// The loops give code order: 0 is 01-02, 88 is 01-90, 89 is 02-03 and 4004 is 89-90. Changing them
// would put labels on the wrong events.
const std::vector<TAmboCodice>& AmbiPerCodice() {
    static const std::vector<TAmboCodice> ambi = [] {
        std::vector<TAmboCodice> v;
        v.reserve(size_t(TGestoreAmbi::NumeroAmbi));
        for (int a = 1; a < 90; ++a)
            for (int b = a + 1; b <= 90; ++b) v.push_back({a, b, TestoAmbo(a, b)});
        return v;
    }();
    return ambi;
}
}  // namespace

std::vector<TRigaStatistica> RigheNumeri(const TGestoreEventi& Tabella) {
    std::vector<TRigaStatistica> r;
    const auto& eventi = Tabella.Eventi();
    r.reserve(eventi.size());
    // The cap keeps labels within 1 to 90; a shorter table gives fewer rows.
    for (size_t i = 0; i < eventi.size() && i < 90; ++i)
        r.push_back(RigaEvento(eventi[i], Tabella.NumeroDiEventi(), TestoNumeroLista(int(i) + 1)));
    return r;
}

std::vector<TRigaStatistica> RigheAmbi(const TGestoreEventi& Tabella, int Capogioco) {
    std::vector<TRigaStatistica> r;
    const auto& eventi = Tabella.Eventi();
    // A number pairs with each of the other 89.
    r.reserve(Capogioco ? 89 : eventi.size());
    const std::vector<TAmboCodice>& ambi = AmbiPerCodice();
    for (size_t i = 0; i < eventi.size() && i < ambi.size(); ++i) {
        const TAmboCodice& ambo = ambi[i];
        if (Capogioco && ambo.a != Capogioco && ambo.b != Capogioco) continue;
        r.push_back(RigaEvento(eventi[i], Tabella.NumeroDiEventi(), ambo.testo));
    }
    return r;
}
