// Condition 26, "Punti Tra": per Tra group the sum of the values the group's
// score tables met in the column, tested by the group's interval table. The
// sums are fed by the other conditions while they are tested (condition 26
// comes last). The editor of the type, registered by the windows layer,
// creates its working copy and the statistics holder.
#pragma once
#include "conditions/T_PuntiTra_Common.h"
#include "core/Colonne.h"

class T_PuntiTra : public T_PuntiTra_Common {
public:
    explicit T_PuntiTra(T_GestoreCondizionamenti_Common* gestore);

    // The sum of group GruppoStatistica for colonna: the sums zeroed, then each
    // condition of EsameTra tested once on it.
    void CalcolaValori(const T_Colonna& colonna, int32_t& valore);

    // The editor receives a fresh statistics holder.
    void Modifica() override;
    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    void AzzeraStatistiche() override;

private:
    // The interval of the statistics group's table holding valore, or its
    // interval count when none does.
    int IndiceStatistica(int32_t valore) const;
};
