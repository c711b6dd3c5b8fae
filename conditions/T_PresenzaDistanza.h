// Condition type 45, "Presenza Distanza": over the adjacent pairs of a column,
// how many are Distanza apart and the longest run of such pairs, tested against
// its one table "Distanza" (values 0..7). An item of the list condition 21.
// Owns its table and its two statistics accumulators.
#pragma once
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

class T_PresenzaDistanza : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 45;

    explicit T_PresenzaDistanza(T_GestoreCondizionamenti_Common* gestore);

    int32_t Distanza = 2;
    std::unique_ptr<T_Punteggio> TabDistanza;
    std::unique_ptr<T_FrequenzeRitardi> StatDistanzaAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatDistanza;

    void CalcolaValori(const T_Colonna& colonna, int32_t& presenze, int32_t& consecutivi) const {
        presenze = consecutivi = 0;
        int corsa = 0;
        const int n = NumeriPerColonna;
        for (int k = 0; k + 1 < n; ++k) {
            const int d = int(colonna[size_t(k)]) - int(colonna[size_t(k + 1)]);
            if (d == Distanza || -d == Distanza) {
                ++presenze;
                if (++corsa > consecutivi) consecutivi = corsa;
            } else {
                corsa = 0;
            }
        }
    }

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void ImpostaNomeEsteso(const QString& percorso) override;
    bool Salva(TFileBinario& f) override;
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;

private:
    QString TestoDistanza() const { return QStringLiteral("Distanza ") + QString::number(Distanza); }
};
