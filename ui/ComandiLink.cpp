#include "ui/ComandiLink.h"

#include <QApplication>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "core/Globali.h"
#include "core/TServiziFinestraPrincipale.h"
#include "printing/windows/TFormDebug.h"
#include "statistics/windows/TFormRendimentoCondizioni.h"
#include "system/T_Sistema.h"
#include "ui/EditoriCondizioni.h"
#include "ui/TFormPrincipale.h"
#include "ui/TFormRecuperi.h"
#include "ui/TFormSuperLink.h"

namespace {
void AggiornaPrincipale() {
    if (auto* w = dynamic_cast<TFormPrincipale*>(&FinestraPrincipale())) w->Condizioni1Click();
}

// The yield window opens its own managers; the other callers the current ones.
TFormRendimentoCondizioni* Rendimento() {
    return qobject_cast<TFormRendimentoCondizioni*>(QApplication::activeModalWidget());
}

void ApriLinkCorrenti() {
    QWidget* padre = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    if (TFormRendimentoCondizioni* r = Rendimento(); r && r->LocLink && r->LocCondizionamenti && r->LocSistema) {
        ApriRecuperi(*r->LocLink, *r->LocCondizionamenti, *r->LocSistema, padre, r->Hlp_ColfilLink, r->Hlp_Link);
        return;
    }
    if (GestoreLink && GestoreCondizionamenti && SistemaCorrente)
        ApriRecuperi(*GestoreLink, *GestoreCondizionamenti, *SistemaCorrente, padre);
}

void ApriSuperlinkCorrenti() {
    QWidget* padre = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    if (TFormRendimentoCondizioni* r = Rendimento(); r && r->LocGestoreSuperLink && r->LocSistema) {
        ApriSuperLink(*r->LocGestoreSuperLink, *r->LocSistema, padre, r->Hlp_ColFilSuperLink, r->Hlp_SuperLink);
        return;
    }
    if (GestoreSuperlink && SistemaCorrente) ApriSuperLink(*GestoreSuperlink, *SistemaCorrente, padre);
}
}  // namespace

void ApriRecuperi(T_Link_Common& link, T_GestoreCondizionamenti_Common& gestore, T_Sistema& sistema, QWidget* padre,
                  int helpAnalisi, int help) {
    {
        TFormRecuperi f(padre);
        f.Inizializza(&link, &gestore, helpAnalisi, help, &sistema);
        EseguiEditore(f);
    }
    AggiornaPrincipale();
}

void ApriSuperLink(T_GestoreSuperlink_Common& superlink, T_Sistema& sistema, QWidget* padre, int helpFiltrate,
                   int help) {
    {
        TFormSuperLink f(padre);
        f.Inizializza(&superlink, &sistema, helpFiltrate, help);
        EseguiEditore(f);
    }
    AggiornaPrincipale();
}

void RegistraComandiLink() {
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
    TFormDebug::ApriLink = &ApriLinkCorrenti;
    TFormDebug::ApriSuperlink = &ApriSuperlinkCorrenti;
    TFormRendimentoCondizioni::ApriLink = &ApriLinkCorrenti;
    TFormRendimentoCondizioni::ApriSuperlink = &ApriSuperlinkCorrenti;
}
