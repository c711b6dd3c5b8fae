// Condition type 37, "Combinazione Filtro": how many numbers of a set (the
// filter) a column holds and the longest run of them, in the filter's order,
// that it holds; the pair is tested by "Presenze" (values 0..8). An item of
// the list condition 15.
#pragma once
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "core/Colonne.h"
#include "core/TCombinazione.h"
#include "core/T_FrequenzeRitardi.h"

class T_ColonnaFiltro : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 37;
    static constexpr int CapacitaEtichetta = 30;

    explicit T_ColonnaFiltro(T_GestoreCondizionamenti_Common* gestore);

    TCombinazione Combinazione;
    std::unique_ptr<T_Punteggio> TabPresenze;
    bool SoloPronostico = false;  // kept for the editor; the test does not use it
    std::unique_ptr<T_FrequenzeRitardi> StatPresenze;
    std::unique_ptr<T_FrequenzeRitardi> StatPresenzeAccettati;
    QString Etichetta;  // at most 30 characters

    // (0, 0) unless tutti or the table is active.
    void CalcolaValori(const T_Colonna& colonna, bool tutti, int32_t& consecutivi, int32_t& presenze) const {
        consecutivi = 0;
        presenze = 0;
        if (!tutti && !TabPresenze->Attivo) return;
        // The presence count of the column over the filter, on a bit set of
        // the column's numbers (the filter may hold up to 100 numbers).
        uint64_t tenuti[2] = {0, 0};
        const int l = NumeriPerColonna < 8 ? NumeriPerColonna : 8;
        for (int i = 0; i < l && colonna[size_t(i)] != 0; ++i) {
            const unsigned n = colonna[size_t(i)];
            if (n < 128u) tenuti[n >> 6] |= uint64_t(1) << (n & 63);
        }
        int corsa = 0;
        for (int n : Combinazione) {
            const bool tenuto = unsigned(n) < 128u && (tenuti[unsigned(n) >> 6] >> (unsigned(n) & 63) & 1u);
            if (tenuto) {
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
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    bool Salva(TFileBinario& f) override;
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    void Stampa(double& y, TmmPrinter& stampante) override;

    // The grid cell of the item at list position indice (from 0) at (x, alto):
    // caption, numbers, the columns of the active table parts, framed. x moves
    // past the cell, fondo below it.
    static void StampaCellaFiltro(T_ColonnaFiltro& condizione, double& x, int indice, double& fondo,
                                  TmmPrinter& stampante, double alto);

protected:
    T_ColonnaFiltro(T_GestoreCondizionamenti_Common* gestore, uint8_t tipo, const QString& nome);
    // The column test on Combinazione.
    bool VerificaCombinazione();
};
