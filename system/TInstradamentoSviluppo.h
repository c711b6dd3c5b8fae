// The routing of a development's reports: to the automatic-recalculation
// window while a recalculation runs, to the development or estimate window
// otherwise. The windows are registered once at start-up (the window layer
// creates them); a missing window hears nothing. The system builds one per
// run around its own state (recalculation flag, previous count) and can
// override the rest (conditions' preparation, reduction, main window).
#pragma once
#include "system/TContestoSviluppo.h"

class TFinestraSviluppo;
class TFinestraStima;
class TFinestraRicalcolo;

class TInstradamentoSviluppo : public TContestoSviluppo {
public:
    // The three windows of the program (null: none).
    static void ImpostaFinestre(TFinestraSviluppo* sviluppo, TFinestraStima* stima, TFinestraRicalcolo* ricalcolo);
    static TFinestraSviluppo* FinestraSviluppo();
    static TFinestraStima* FinestraStima();
    static TFinestraRicalcolo* FinestraRicalcolo();

    bool RicalcoloInCorso = false;
    bool InStima = false;           // the estimate window answers "Annulla"
    int64_t UltimoConteggio = 0;    // the count before this run

    void MostraProgressoSviluppo(bool Tutto, int64_t esaminate, int64_t finali, int64_t totali) override;
    void MostraProgressoStima(bool Tutto, int64_t esaminate, int64_t finali, int64_t totali) override;
    void MostraProgressoRiduzione(bool Tutto, int64_t tenute, int64_t esaminate, int64_t accettate,
                                  int64_t totali) override;
    void InizioCondizionamento() override;
    void FineCondizionamento(int64_t millisecondi) override;
    void MostraPasso(const QString& titolo) override;
    void MostraTortaRiduzione() override;
    void FineRid(int64_t ridotte, int64_t scoperte, int64_t iniziali) override;
    void AggiornaFinestra() override;
    void ChiudiFinestra() override;
    bool Annullato() override;
    bool FinestraVisibile() override;
    void ElaboraEventi() override;
    void InizioStima() override;
    void FineStima(int64_t millisecondi) override;
    void CalcoloTerminato(int64_t colonne) override;
    void AbilitaFinestraPrincipale(bool abilitata) override;
    void AggiornaStato() override;
};
