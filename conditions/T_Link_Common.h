// The link manager (the global GestoreLink): the 26 letters with their
// allowed-errors tables, the letters in use, the total table, the verdict the
// column test asks after the conditions, the report, print and the links
// record of the system file (27 score tables with Max 99, 424 bytes each).
// Owns its letters and tables. The counters are those of T_ContatoriLink,
// which the score tables count into; a reset costs only the levels touched.
#pragma once
#include <QString>
#include <array>
#include <memory>

#include "conditions/T_ContatoriLink.h"
#include "conditions/T_Punteggio_Common.h"
#include "conditions/T_RecCondizioni_Common.h"
#include "core/T_FrequenzeRitardi.h"

class TFileBinario;
class TmmPrinter;

class T_Link_Common : public T_ContatoriLink {
public:
    static constexpr int MassimoLinkUsate = 80;
    static constexpr int DimensioneRecord = 27 * 424;

    T_Link_Common();
    // Created and initialised for the manager in one step.
    explicit T_Link_Common(T_GestoreCondizionamenti_Common* gestore);

    std::array<std::unique_ptr<T_RecCondizioni_Common>, NumeroLettere> Lettere;
    QString LinkUsate;
    std::unique_ptr<T_FrequenzeRitardi> StatTotale;
    std::unique_ptr<T_Punteggio_Common> ErroriAmmessiTotale;
    int32_t TotaleErrori = 0;
    int32_t TotaleErroriSalvato = 0;
    bool Modificato = false;
    int32_t TotaleLivelli = 0;

    // The letters 'A'..'Z' and the total table, for the manager.
    virtual void Inizializza(T_GestoreCondizionamenti_Common* gestore);
    // c is 'A'..'Z'.
    T_RecCondizioni_Common& Lettera(QChar c) { return *Lettere[size_t(IndiceLettera(c))]; }

    void AggiornaLinkUsate();
    bool Prepara();
    bool LinkAttivi() const override { return attivi_; }
    bool VerificaColonna() override;
    bool AccettaOgniColonna() const override {
        return numeroUsate_ == 0 && (!ErroriAmmessiTotale || ErroriAmmessiTotale->EsitoSenzaLink(0, 0) == 1);
    }
    void ElencaErrori(T_GestoreCondizionamenti_Common& gestore) override;
    void SalvaContatori();
    void RipristinaContatori();
    void AzzeraStatistiche();
    void Stampa(double& y, TmmPrinter& stampante);
    bool Salva(TFileBinario& f) const;
    // Stops at the first short read; the tables read before keep their new
    // contents.
    bool Carica(TFileBinario& f);
    void Assegna(const T_Link_Common& sorgente);

protected:
    void LivelloRifiutato(int lettera, int livello) override;

private:
    bool attivi_ = false;
    // LinkUsate as letter indexes, for the verdict.
    std::array<int8_t, NumeroLettere> usate_{};
    int numeroUsate_ = 0;
};
