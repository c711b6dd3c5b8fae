// Condition 18, "Quadro": a board of sub-conditions of any type (single
// conditions, lists, list items, other quadri). For a column it counts the
// satisfied sub-conditions and their longest run in list order, and tests the
// pair with "Accettate" (0..999). In relation mode (AND, OR, XOR, NOT) the
// editor fills the table from the relation, and the column test may stop as
// soon as the verdict is known.
#pragma once
#include <QStringList>
#include <memory>

#include "conditions/T_CondizionatoreMultiplo.h"
#include "conditions/T_Punteggio.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

class T_Quadro : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 18;
    static constexpr int MassimoSottocondizioni = 999;
    // Quadri inside quadri, as deep as a file may hold them.
    static constexpr int MassimoAnnidamento = 16;
    enum TRelazione : uint8_t { RelazioneAND = 0, RelazioneOR = 1, RelazioneXOR = 2, RelazioneNOT = 3 };

    explicit T_Quadro(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_Punteggio> TabAccettate;
    std::unique_ptr<T_FrequenzeRitardi> StatAccettate;
    std::unique_ptr<T_FrequenzeRitardi> StatAccettateAccettati;
    QStringList Commento;
    bool UsaRelazione = true;
    uint8_t Relazione = RelazioneAND;
    bool Scorciatoia = false;
    // The editor's scroll position: the position shown in its first panel,
    // less one (0..992). Neither stored in the file nor copied by Assegna.
    int32_t PrimaVisibile = 0;

    void CreaLista() override;
    void CalcolaValori(const T_Colonna& colonna, int32_t& presenze, int32_t& consecutivi);
    // What the editor does in relation mode: the presence part accepts only
    // the values of the relation over the current sub-conditions.
    void ApplicaRelazione();
    void StampaQuadro(double& y, int primo, TmmPrinter& stampante);
    static QString TestoRelazione(uint8_t relazione);

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    bool Salva(TFileBinario& f) override;
    // Refuses more than 999 sub-conditions, quadri nested deeper than
    // MassimoAnnidamento and a relation outside 0..3; a refused record leaves
    // the quadro as it was.
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    void Stampa(double& y, TmmPrinter& stampante) override;

private:
    // One strip of the block print from sub-condition primo (0-based);
    // returns the index of the first one not printed (-1 when all were).
    int BloccoQuadro(double& y, int primo, TmmPrinter& st);
};
