// The superlink manager (the global GestoreSuperlink): its superlinks (never
// none), their switch and the final verdict of the column test, after the
// links. Owns its superlinks; borrows the link manager. Section of the system
// file: Abilitato, count, the records. A failed load leaves the superlinks as
// they were.
#pragma once
#include <memory>
#include <vector>

#include "conditions/T_SistemaCondizionamenti.h"
#include "conditions/T_SuperLink_Common.h"

class T_GestoreSuperlink_Common : public T_VerificaSuperlink {
public:
    // A count read from a file beyond this (or beyond the bytes left) is refused.
    static constexpr int32_t MassimoSuperlink = 10000;

    T_GestoreSuperlink_Common(T_ContatoriLink* link, T_GestoreCondizionamenti_Common* gestore);

    std::vector<std::unique_ptr<T_SuperLink_Common>> SuperLink;
    T_ContatoriLink* Link;                     // borrowed
    T_GestoreCondizionamenti_Common* Gestore;  // borrowed
    bool Abilitato = true;
    bool Attivo = false;

    bool Prepara();
    bool SuperlinkAttivi() const override { return Attivo; }
    bool VerificaColonna() override;
    // Disabled, or no superlink with an active errors table (Somma reads only).
    bool AccettaOgniColonna() const override;
    void ElencaErroriSuperlink() override { ElencaErrori(); }
    void ElencaErrori();
    void AzzeraStatistiche();
    void Assegna(const T_GestoreSuperlink_Common& sorgente);
    bool Salva(TFileBinario& f) const;
    bool Carica(TFileBinario& f);
    // A new superlink numbered after the last.
    T_SuperLink_Common& Aggiungi();

private:
    void Rinumera();
};
