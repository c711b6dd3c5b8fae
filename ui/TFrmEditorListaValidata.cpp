/*
 * Replaces the "OK", "Archivio" and "Analisi" handlers of a list editor with ones that first read
 * the window back through the current view. If that read-back refuses, nothing is stored or opened
 * and the window stays as it is.
 */
#include "ui/TFrmEditorListaValidata.h"

#include <QPushButton>

#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Globali.h"
#include "statistics/StatisticheCondizione.h"

TFrmEditorListaValidata::TFrmEditorListaValidata(const char* nome, const QString& titolo, int aiuto,
                                                 uint8_t codiceLista, QWidget* parent)
    : TFrmEditorLista(nome, titolo, aiuto, codiceLista, parent) {
    // Disconnecting must come before connecting: it drops each slot this window has on the signal,
    // the new one included.
    disconnect(OKBtn, &QPushButton::clicked, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (!Viste().AcquisisceCorrente()) return;
        Viste().SalvaViste();
        SegnaSistemaModificato(Modificato);
        accept();
    });
    disconnect(ArchivioBtn, &QPushButton::clicked, this, nullptr);
    disconnect(AnalisiBtn, &QPushButton::clicked, this, nullptr);
    connect(ArchivioBtn, &QPushButton::clicked, this, [this] { ApriStatistiche(true); });
    connect(AnalisiBtn, &QPushButton::clicked, this, [this] { ApriStatistiche(false); });
}

void TFrmEditorListaValidata::ApriStatistiche(bool archivio) {
    if (!PrimaDelleStatistiche()) return;
    T_Cond_Common* e = Viste().ElementoCorrente();
    if (!e || !GestoreCondizionamenti) return;
    std::unique_ptr<T_Cond_Common> copia = GestoreCondizionamenti->CreaCondizione(e->Tipo);
    if (!copia) return;
    // The statistics get this copy, which dies on return, never the element being edited.
    copia->Assegna(*e);
    if (archivio)
        ApriAndamentoStorico(*copia, StatoEditore());
    else
        ApriAnalisiColonnare(*copia, StatoEditore());
}
