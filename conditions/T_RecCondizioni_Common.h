// One link letter: its allowed-errors table "Errori Ammessi nella Link X", its
// statistics and its examination. The per-level counters and the recoveries
// used live in the owning link manager's counters (T_ContatoriLink), so the
// score tables count into one place; the letter reads them by its index.
#pragma once
#include <QChar>
#include <memory>

#include "conditions/TEsameTraLink.h"
#include "conditions/T_Punteggio_Common.h"
#include "core/T_FrequenzeRitardi.h"

class T_Link_Common;
class T_GestoreCondizionamenti_Common;
class TFileBinario;

class T_RecCondizioni_Common {
public:
    T_RecCondizioni_Common(QChar lettera, T_Link_Common* link, T_GestoreCondizionamenti_Common* gestore);
    virtual ~T_RecCondizioni_Common() = default;

    std::unique_ptr<T_FrequenzeRitardi> StatLivelli;  // levels whose use was refused
    std::unique_ptr<T_FrequenzeRitardi> StatErrori;   // error counts the table refused
    std::unique_ptr<T_Punteggio_Common> ErroriAmmessi;
    TEsameTraLink Esame;
    QChar Lettera;
    T_Link_Common* Link;                      // borrowed: the owner
    T_GestoreCondizionamenti_Common* Gestore;  // borrowed

    int Indice() const { return Lettera.unicode() - u'A'; }
    // Recoveries used by the letter in the current column.
    int32_t Errori() const;
    int32_t Eventi() const;
    int32_t ContatoreLivello(int livello) const;

    // One use of the level: false when the level's uses pass the level.
    bool ContaErroreLink(int livello);
    // The letter's table accepts its error count; else the count is recorded.
    bool VerificaErrori();
    void ElencaErrori();
    bool Salva(TFileBinario& f) const;
    bool Carica(TFileBinario& f);
};
