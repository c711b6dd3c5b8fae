// The working copies ("views") of a list condition's elements while its editor
// is open: built from the edited condition on show, edited one at a time in the
// window, stored back only by SalvaViste (at "OK", and transiently inside the
// preview). Owns its views and their conditions; borrows the edited condition
// and the conditioning manager. An editor derives its own list and overrides
// the three hooks that move data between the current view and its controls.
#pragma once
#include <memory>
#include <vector>

#include "conditions/T_Cond_Common.h"
#include "system/T_Sistema_Common.h"

class T_Cond_Common;
class T_GestoreCondizionamenti_Common;

class TVista_Common {
public:
    // An element made by the manager's CreaElemento from a list's or an
    // element's type code; null when the code makes no element.
    TVista_Common(uint8_t codiceTipo, T_GestoreCondizionamenti_Common* gestore);
    std::unique_ptr<T_Cond_Common> Condizione;
};

class TListaViste_Common : public TVisteCondizione {
public:
    explicit TListaViste_Common(T_GestoreCondizionamenti_Common* gestore) : Gestore(gestore) {}
    ~TListaViste_Common() override = default;
    TListaViste_Common(const TListaViste_Common&) = delete;
    TListaViste_Common& operator=(const TListaViste_Common&) = delete;

    int32_t Corrente = 0;
    std::vector<std::unique_ptr<TVista_Common>> Viste;
    int32_t Riservato = 0;  // set to 0 on show; nothing reads it
    T_Cond_Common* Condizione = nullptr;
    bool Singola = false;
    T_GestoreCondizionamenti_Common* Gestore = nullptr;

    // Hooks: the current view into the controls; the controls back into the
    // current view (false refuses the move); single or group layout.
    virtual void MostraCorrente() {}
    bool AcquisisceCorrente() override { return true; }
    virtual void ImpostaNavigatore() {}

    void ImpostaCondizione(T_Cond_Common* condizione);
    void CaricaViste();
    void SalvaViste() override;
    void PrimaVista();
    void VistaPrecedente();
    void VistaSuccessiva();
    void UltimaVista();
    void AggiungiVista();
    void EliminaVista();
    void LiberaViste() { Viste.clear(); }

    // The show of an editor: views from the condition, one fresh element when
    // the group has none (made from codiceVuota), the first one current.
    void Apri(uint8_t codiceVuota);
    // The element of the current view; null when there is none.
    T_Cond_Common* ElementoCorrente() const;
    int32_t NumeroViste() const { return int32_t(Viste.size()); }
    // "2/3": the current position and the number of views.
    QString TestoPosizione() const;

private:
    std::unique_ptr<TVista_Common> NuovaVista() const;
};
