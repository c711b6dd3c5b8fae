// Condition type 6, "Consecutività Numerica": the longest run of consecutive
// numbers of a column (at least 1), tested by "Consecutività" (no consecutive
// part).
#pragma once
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

class T_NumeriConsecutivi : public T_Cond_Common {
public:
    // Salva writes this as the first byte of the record, so a new value would no longer match
    // existing files.
    static constexpr uint8_t Codice = 6;

    explicit T_NumeriConsecutivi(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_Punteggio> TabConsecutivita;
    // Takes the values the table accepts in AccumulaColonna, or those of the system columns in
    // AnalizzaColonne.
    std::unique_ptr<T_FrequenzeRitardi> StatConsecutivitaAccettati;
    // Shared by the column statistics, the archive analysis and the ranking, each of which starts
    // from its own Inizializza, so only the latest use can be read from it.
    std::unique_ptr<T_FrequenzeRitardi> StatConsecutivita;

    void CalcolaValori(const T_Colonna& colonna, int32_t& valore) const {
        // The cap keeps the result within the table's top value of 8. With a length of 0 or 1 the
        // loop does not run and the value stays 1.
        const int l = NumeriPerColonna < 8 ? NumeriPerColonna : 8;
        int corsa = 1;
        valore = 1;
        for (int i = 1; i < l; ++i) {
            // Only a step of exactly +1 extends a run, so the numbers must be in ascending order.
            // For 3 4 5 9 10 corsa goes 2, 3, 1, 2 and valore ends at 3.
            corsa = colonna[size_t(i)] == colonna[size_t(i - 1)] + 1 ? corsa + 1 : 1;
            if (corsa > valore) valore = corsa;
        }
    }

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t valore) override;
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    void ImpostaNomeEsteso(const QString& percorso) override;
    bool Salva(TFileBinario& f) override;
    // Files of version 406 or lower hold the table with Max 6.
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    void Stampa(double& y, TmmPrinter& stampante) override;
};
