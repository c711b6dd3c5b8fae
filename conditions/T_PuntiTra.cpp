/*
 * Tests the Tra sums that other conditions have added to Contatori, and rebuilds a single one on
 * demand for statistics. VerificaColonna and ElencaErrori read the sums as they stand, so the
 * other conditions must already have been tested on the same column. The statistics methods go
 * through CalcolaValori instead, which zeroes the sums and tests the conditions of EsameTra again.
 * They therefore overwrite whatever Contatori held.
 */
#include "conditions/T_PuntiTra.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/RegistroGrDati.h"
#include "conditions/SupportoTipi.h"
#include "conditions/TEsameTraLink.h"

T_PuntiTra::T_PuntiTra(T_GestoreCondizionamenti_Common* gestore) : T_PuntiTra_Common(gestore) {
    Nome = QStringLiteral("Punti Tra");
}

void T_PuntiTra::Modifica() { ApriEditorConDati(*this); }

void T_PuntiTra::CalcolaValori(const T_Colonna& colonna, int32_t& valore) {
    AzzeraContatori();
    if (EsameTra) {
        const auto& el = EsameTra->Elementi;
        for (size_t i = 0; i < el.size(); ++i) {
            const T_Cond_Common* c = el[i].Oggetto;
            bool visto = false;
            // A condition with several tables in the group can appear more than once in Elementi.
            // Testing it again would add its points twice: for elements A, A, B the loop tests A
            // once and B once.
            for (size_t j = 0; j < i && !visto; ++j) visto = el[j].Oggetto == c;
            if (visto || !c) continue;
            ColonnaCorrente = colonna;
            const_cast<T_Cond_Common*>(c)->VerificaColonna();
        }
    }
    // The unsigned comparison covers both ends of 1..30: group 0 becomes a huge number and yields
    // 0, as does 31.
    valore = unsigned(GruppoStatistica - 1) < unsigned(NumeroGruppi) ? Contatori[size_t(GruppoStatistica)] : 0;
}

int T_PuntiTra::IndiceStatistica(int32_t valore) const {
    if (unsigned(GruppoStatistica - 1) >= unsigned(NumeroGruppi)) return 0;
    return IndiceIntervallo(*Tabelle[size_t(GruppoStatistica)], double(valore));
}

void T_PuntiTra::AccumulaColonna() {
    int32_t v = 0;
    CalcolaValori(ColonnaCorrente, v);
    const int i = IndiceStatistica(v);
    StatPuntiTra->AggiungiEvento(i, 0, false);
    if (unsigned(GruppoStatistica - 1) < unsigned(NumeroGruppi) &&
        Tabelle[size_t(GruppoStatistica)]->ValoreAccettato(double(v)))
        StatPuntiTraAccettati->AggiungiEvento(i, 0, false);
}

bool T_PuntiTra::VerificaColonna() {
    for (int i = 1; i <= GruppoMassimo && i <= NumeroGruppi; ++i)
        if (!Tabelle[size_t(i)]->ValoreAccettato(double(Contatori[size_t(i)]))) return false;
    return true;
}

void T_PuntiTra::ElencaErrori() {
    for (int i = 1; i <= GruppoMassimo && i <= NumeroGruppi; ++i)
        Tabelle[size_t(i)]->RegistraErrore(double(Contatori[size_t(i)]), this, QStringLiteral("Punti Tra"),
                                           QStringLiteral("Gruppo %1").arg(i));
}

void T_PuntiTra::AnalizzaArchivio() {
    T_GestoreCondizionamenti_Common* g = Gestore();
    // The forced draw is put back also when the scan is cancelled.
    struct TRipristino {
        T_GestoreCondizionamenti_Common* g;
        ~TRipristino() {
            if (g) g->EstrazioneForzata = -1;
        }
    } ripristino{g};
    ScandisciArchivio([&](const TEstrazione& e, int i) {
        if (g) g->EstrazioneForzata = i;
        int32_t v = 0;
        CalcolaValori(e.Comb, v);
        // Records the sum itself, whereas the column statistics record an interval index from
        // IndiceStatistica.
        if (v >= 0) StatPuntiTra->AggiungiEvento(v, 0, true);
    });
}

void T_PuntiTra::AnalizzaColonne() {
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        int32_t v = 0;
        CalcolaValori(c, v);
        StatPuntiTraAccettati->AggiungiEvento(IndiceStatistica(v), 0, false);
    });
}

void T_PuntiTra::AzzeraStatistiche() {
    StatPuntiTra->Inizializza(NumeriPerColonna);
    StatPuntiTraAccettati->Inizializza(NumeriPerColonna);
}
