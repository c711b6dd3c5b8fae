// Condition type 35, "Distanze Specifiche": the number at SecondaPosizione
// minus the number at PrimaPosizione, tested by "Distanza" (values 1..89, no
// consecutive part). An item of the list condition 11.
#pragma once
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

class T_DistanzeParticolari : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 35;

    explicit T_DistanzeParticolari(T_GestoreCondizionamenti_Common* gestore);

    int32_t PrimaPosizione = 1;
    int32_t SecondaPosizione = 2;
    std::unique_ptr<T_Punteggio> TabDistanza;
    std::unique_ptr<T_FrequenzeRitardi> StatDistanzaAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatDistanza;

    void CalcolaValori(const T_Colonna& colonna, int32_t& valore) const {
        valore = int(colonna[size_t(SecondaPosizione - 1)]) - int(colonna[size_t(PrimaPosizione - 1)]);
    }
    // "Posizioni " + first + " e " + second.
    QString TestoPosizioni() const;

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    void ImpostaNomeEsteso(const QString& percorso) override;
    bool Salva(TFileBinario& f) override;
    // Refuses places out of order or outside 1..8.
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    // The table keeps the caption "Distanza " + first + "-" + second afterwards.
    void Stampa(double& y, TmmPrinter& stampante) override;
};
