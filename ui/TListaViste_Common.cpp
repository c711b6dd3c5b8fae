/*
 * Keeps editable copies of a condition, or of each element of a group, and steps through them.
 * ImpostaCondizione must come before Apri, which copies the elements into Viste and shows the
 * first. Moves and additions first ask AcquisisceCorrente to store the controls, then change
 * Corrente and call MostraCorrente. The edited condition itself changes only in SalvaViste.
 */
#include "ui/TListaViste_Common.h"

#include "conditions/T_CondizionatoreMultiplo_Common.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"

TVista_Common::TVista_Common(uint8_t codiceTipo, T_GestoreCondizionamenti_Common* gestore) {
    if (gestore) Condizione = gestore->CreaElemento(codiceTipo);
}

void TListaViste_Common::ImpostaCondizione(T_Cond_Common* condizione) {
    Condizione = condizione;
    // Set before the hook, so that an override can choose its layout from it.
    Singola = !condizione || condizione->Semplice();
    ImpostaNavigatore();
}

std::unique_ptr<TVista_Common> TListaViste_Common::NuovaVista() const {
    auto v = std::make_unique<TVista_Common>(Condizione ? Condizione->Tipo : 0, Gestore);
    if (!v->Condizione) return nullptr;
    return v;
}

void TListaViste_Common::CaricaViste() {
    Viste.clear();
    if (!Condizione) return;
    if (Singola) {
        if (auto v = NuovaVista()) {
            v->Condizione->Assegna(*Condizione);
            Viste.push_back(std::move(v));
        }
        return;
    }
    const auto* gruppo = dynamic_cast<const T_CondizionatoreMultiplo_Common*>(Condizione);
    if (!gruppo) return;
    for (const TNodoCondizione* n = gruppo->Lista->Testa; n; n = n->Successivo) {
        if (!n->Condizione) continue;
        if (auto v = NuovaVista()) {
            v->Condizione->Assegna(*n->Condizione);
            Viste.push_back(std::move(v));
        }
    }
}

void TListaViste_Common::SalvaViste() {
    // Returning on an empty Viste also keeps the group's elements, since its list is emptied
    // further down.
    if (!Condizione || Viste.empty()) return;
    if (Singola) {
        if (Viste.front()->Condizione) Condizione->Assegna(*Viste.front()->Condizione);
        return;
    }
    auto* gruppo = dynamic_cast<T_CondizionatoreMultiplo_Common*>(Condizione);
    if (!gruppo || !Gestore) return;
    gruppo->Lista->Svuota();
    for (const auto& v : Viste) {
        // New elements are made for the group instead of handing over those of the views, so the
        // views stay usable after a save.
        std::unique_ptr<T_Cond_Common> e = Gestore->CreaElemento(Condizione->Tipo);
        if (!e || !v->Condizione) continue;
        e->Assegna(*v->Condizione);
        gruppo->Lista->Aggiungi(std::move(e));
    }
}

void TListaViste_Common::VistaSuccessiva() {
    // The range is tested first, so at the last view (Corrente 2 of 3) the controls are not
    // acquired at all.
    if (Corrente < NumeroViste() - 1 && AcquisisceCorrente()) {
        ++Corrente;
        MostraCorrente();
    }
}

void TListaViste_Common::VistaPrecedente() {
    if (Corrente > 0 && AcquisisceCorrente()) {
        --Corrente;
        MostraCorrente();
    }
}

void TListaViste_Common::PrimaVista() {
    if (AcquisisceCorrente()) {
        Corrente = 0;
        MostraCorrente();
    }
}

void TListaViste_Common::UltimaVista() {
    if (AcquisisceCorrente()) {
        // The lower limit keeps Corrente at 0, not -1, when there are no views.
        Corrente = std::max(0, NumeroViste() - 1);
        MostraCorrente();
    }
}

void TListaViste_Common::AggiungiVista() {
    if (!AcquisisceCorrente()) return;
    auto v = NuovaVista();
    if (!v) return;
    Viste.push_back(std::move(v));
    Corrente = NumeroViste() - 1;
    MostraCorrente();
}

void TListaViste_Common::EliminaVista() {
    // The last remaining view cannot be deleted. The controls are not acquired, as their content
    // goes with the view.
    if (NumeroViste() < 2) return;
    Viste.erase(Viste.begin() + Corrente);
    // Deleting at Corrente 2 of 3 leaves 2 views, so it drops to 1; deleting at 1 keeps 1, now the
    // former third view.
    if (Corrente > NumeroViste() - 1) --Corrente;
    MostraCorrente();
}

void TListaViste_Common::Apri(uint8_t codiceVuota) {
    Corrente = 0;
    Riservato = 0;
    CaricaViste();
    if (Viste.empty()) {
        // Made from codiceVuota directly, because NuovaVista would take the type of Condizione.
        auto v = std::make_unique<TVista_Common>(codiceVuota, Gestore);
        if (v->Condizione) Viste.push_back(std::move(v));
    }
    MostraCorrente();
}

T_Cond_Common* TListaViste_Common::ElementoCorrente() const {
    if (Corrente < 0 || Corrente >= NumeroViste()) return nullptr;
    return Viste[size_t(Corrente)]->Condizione.get();
}

QString TListaViste_Common::TestoPosizione() const {
    return QString::number(Corrente + 1) + "/" + QString::number(NumeroViste());
}
