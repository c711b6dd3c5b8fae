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

std::vector<TRigaStatistica> RigheNumeri(const TGestoreEventi& Tabella) {
    std::vector<TRigaStatistica> r;
    const auto& eventi = Tabella.Eventi();
    r.reserve(eventi.size());
    for (size_t i = 0; i < eventi.size() && i < 90; ++i)
        r.push_back(RigaEvento(eventi[i], Tabella.NumeroDiEventi(), TestoNumeroLista(int(i) + 1)));
    return r;
}

std::vector<TRigaStatistica> RigheAmbi(const TGestoreEventi& Tabella, int Capogioco) {
    std::vector<TRigaStatistica> r;
    const auto& eventi = Tabella.Eventi();
    r.reserve(Capogioco ? 89 : eventi.size());
    TCombinazione ambo(2);
    for (size_t i = 0; i < eventi.size() && i < size_t(TGestoreAmbi::NumeroAmbi); ++i) {
        AmboDaIndice(int16_t(i), ambo);
        const int a = ambo.Numeri[1], b = ambo.Numeri[2];
        if (Capogioco && a != Capogioco && b != Capogioco) continue;
        r.push_back(RigaEvento(eventi[i], Tabella.NumeroDiEventi(), TestoAmbo(a, b)));
    }
    return r;
}
