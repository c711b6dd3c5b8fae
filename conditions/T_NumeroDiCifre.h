// Condition type 46, "Numero di Cifre": how often the digit Cifra occurs in
// the numbers of a column, as first digit (PrimaCifra) and as units digit of
// two-digit numbers (SecondaCifra), tested with the table "Numero di Cifre"
// (values 0..16). An item of the list condition 19. Owns its table and its
// two accumulators.
#pragma once
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "conditions/ValoriNumeri.h"
#include "core/T_FrequenzeRitardi.h"

class T_NumeroDiCifre : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 46;

    explicit T_NumeroDiCifre(T_GestoreCondizionamenti_Common* gestore);

    uint8_t Cifra = 1;
    bool PrimaCifra = true;
    bool SecondaCifra = true;
    std::unique_ptr<T_Punteggio> TabCifre;
    std::unique_ptr<T_FrequenzeRitardi> StatCifreAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatCifre;

    void CalcolaValori(const T_Colonna& colonna, int32_t& conteggio) const {
        conteggio = ContaCifra(colonna, NumeriPerColonna, Cifra, PrimaCifra, SecondaCifra);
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

    // The caption the print gives the table: "Cifra " + the digit, after
    // "Prima " or "Seconda " when only one place counts.
    QString CaptionStampa() const;
};
