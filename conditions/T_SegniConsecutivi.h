// Condition type 34, "Consecutività": for the columns holding a count of
// numbers of one sign (Segno 1 even, 0 odd) marked in "Segni" (state exactly
// 1), the longest run of adjacent numbers of that sign tested with
// "Consecutività" (values 1..8); other columns pass. An item of the list
// condition 13. The counts and runs come from the pattern tables. Owns its
// tables and its two accumulators.
#pragma once
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "conditions/ValoriPariDispari.h"
#include "core/T_FrequenzeRitardi.h"

class T_SegniConsecutivi : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 34;

    explicit T_SegniConsecutivi(T_GestoreCondizionamenti_Common* gestore);

    uint8_t Segno = 1;
    std::unique_ptr<T_Punteggio> TabSegni;
    std::unique_ptr<T_Punteggio> TabConsecutivita;
    std::unique_ptr<T_FrequenzeRitardi> StatConsecutivitaAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatConsecutivita;

    int32_t ContaSegni(const T_Colonna& colonna) const { return Valori(colonna)[Segno == 1 ? 0 : 2]; }
    void ConsecutivitaSegno(const T_Colonna& colonna, int32_t& serie) const {
        serie = Valori(colonna)[Segno == 1 ? 1 : 3];
    }
    // The count of the sign is marked in "Segni" (recovery does not mark).
    bool Marcata(const T_Colonna& colonna) const {
        const int n = ContaSegni(colonna);
        return n >= TabSegni->Min && n <= TabSegni->Max && TabSegni->Presenza.Valori[size_t(n)].Stato == 1;
    }

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    void ImpostaNomeEsteso(const QString& percorso) override;
    bool Salva(TFileBinario& f) override;
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void Stampa(double& y, TmmPrinter& stampante) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;

    // "Con 3,4 Segni P": the counts marked and the sign, as the print shows them.
    QString TestoStampa() const;
    QString TestoSegno() const { return Segno == 1 ? QStringLiteral("Pari") : QStringLiteral("Dispari"); }

private:
    static const std::array<uint8_t, 4>& Valori(const T_Colonna& colonna) {
        return ValoriSchema(valori_pari_dispari::TabellaSegni, colonna, NumeriPerColonna);
    }
};
