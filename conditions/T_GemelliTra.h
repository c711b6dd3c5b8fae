// Item type 44, "Gemelli Tra", of the list condition 25: the twin tally of its
// Tra group at its chosen value (how many score tables of the group met that
// value in the column) tested against "Gemelli". The editor of the type,
// registered by the windows layer, creates the statistics holder it works on.
#pragma once
#include "conditions/T_GemelliTra_Common.h"
#include "core/Colonne.h"

class TEsameTraLink;

class T_GemelliTra : public T_GemelliTra_Common {
public:
    explicit T_GemelliTra(T_GestoreCondizionamenti_Common* gestore);

    // The tally of colonna: the manager's tallies zeroed, then each condition
    // owning a table of the group tested once on it. Uses Esame when set,
    // else an examination made for this call.
    void CalcolaValori(const T_Colonna& colonna, int32_t& valore);

    // The editor receives a fresh statistics holder.
    void Modifica() override;
    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    // The examination is made once for the whole scan.
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;

private:
    void Valore(const T_Colonna& colonna, const TEsameTraLink& esame, int32_t& valore);
    template <typename F>
    void ConEsame(F&& f);
};
