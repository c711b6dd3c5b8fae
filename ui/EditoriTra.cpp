/*
 * Ties condition types to the functions that open their editors: each builds its window over the
 * active one, moves the statistics holder into it and runs it.
 */
#include "ui/EditoriTra.h"

#include <QApplication>

#include "conditions/RegistroGrDati.h"
#include "conditions/T_PuntiTra.h"
#include "ui/EditoriCondizioni.h"
#include "ui/TFormGemelliTra.h"
#include "ui/TFormPuntiTra.h"

namespace {
void ApriGemelliTra(T_Cond_Common& c, std::unique_ptr<TGestoreGrDati_Common> dati) {
    TFormGemelliTra f(QApplication::activeWindow());
    f.Inizializza(&c, std::move(dati));
    EseguiEditore(f);
}

void ApriPuntiTra(T_Cond_Common& c, std::unique_ptr<TGestoreGrDati_Common> dati) {
    TFormPuntiTra f(QApplication::activeWindow());
    // The T_PuntiTra made here also passes to the window through a unique_ptr.
    f.Inizializza(&c, std::make_unique<T_PuntiTra>(c.Gestore()), std::move(dati));
    EseguiEditore(f);
}
}  // namespace

void RegistraEditoriTra() {
    for (uint8_t t : {25, 44}) RegistraEditorConDati(t, &ApriGemelliTra);
    RegistraEditorConDati(26, &ApriPuntiTra);
}
