/*
 * Links condition type codes to their editor windows and decides how those windows run. For most
 * codes a registered function builds the window, gives it the condition with ImpostaOggetto and
 * passes it to EseguiEditore, which calls exec() or the runner set by ImpostaEsecuzioneEditori.
 * The quadro differs: it reuses a shared window when there is one and is shown through its own
 * ShowModal.
 */
#include "ui/EditoriCondizioni.h"

#include <QApplication>
#include <QDialog>

#include "conditions/RegistroEditor.h"
#include "conditions/T_Quadro.h"
#include "core/TEditorOggetto.h"
#include "ui/EditoriAggiuntivi.h"
#include "ui/EditoriLista.h"
#include "ui/EditoriSemplici.h"
#include "ui/EditoriTra.h"
#include "ui/TFrmQuadro.h"

namespace {
TEsecuzioneEditore& Esecuzione() {
    static TEsecuzioneEditore e;
    return e;
}

template <class F>
void Apri(T_Cond_Common& c) {
    F f(QApplication::activeWindow());
    f.ImpostaOggetto(&c);
    EseguiEditore(f);
}

void ApriQuadro(T_Cond_Common& c) {
    if (TFinestraQuadro* q = FinestraQuadro()) {
        q->ImpostaOggetto(&c);
        q->ShowModal();
        return;
    }
    // No shared window (a test without the start-up): one for this opening.
    TFrmQuadro q(QApplication::activeWindow());
    // The temporary window stands in as the shared one while it is open. It is withdrawn before q
    // goes out of scope, so no pointer to a destroyed window remains.
    ImpostaFinestraQuadro(&q);
    q.ImpostaOggetto(&c);
    q.ShowModal();
    ImpostaFinestraQuadro(nullptr);
}
}  // namespace

// Passing an empty function brings back exec(), since EseguiEditore tests the stored one at every
// call.
void ImpostaEsecuzioneEditori(TEsecuzioneEditore esecuzione) { Esecuzione() = std::move(esecuzione); }

int EseguiEditore(QDialog& finestra) {
    if (Esecuzione()) return Esecuzione()(finestra);
    return finestra.exec();
}

void RegistraEditoriCondizioni() {
    static bool fatto = false;
    if (fatto) return;
    // Raised before the registrations, so later or nested calls return at once.
    fatto = true;
    RegistraEditorCondizione(2, &Apri<TFrmPariDispari>);
    RegistraEditorCondizione(3, &Apri<TFrmBaricentri>);
    RegistraEditorCondizione(4, &Apri<TFrmDistanzeGlb>);
    RegistraEditorCondizione(5, &Apri<TFrmBlackHall>);
    RegistraEditorCondizione(6, &Apri<TFrmNumCons>);
    RegistraEditorCondizione(7, &Apri<TFrmSimmetrie>);
    RegistraEditorCondizione(8, &Apri<TFrmInterruzioni>);
    RegistraEditorCondizione(17, &Apri<TFrmNumeroDiSequenze>);
    RegistraEditorCondizione(20, &Apri<TFormSpecchi>);
    // In these pairs the first code is the one the window's constructor passes as its list code,
    // for instance 15 in TFrmListaCombFiltro. Both codes open the same window, which hides its
    // navigator for a single condition.
    for (uint8_t t : {15, 37}) RegistraEditorCondizione(t, &Apri<TFrmListaCombFiltro>);
    for (uint8_t t : {11, 35}) RegistraEditorCondizione(t, &Apri<TFrmDistanzePart>);
    for (uint8_t t : {12, 36}) RegistraEditorCondizione(t, &Apri<TFrmResti>);
    for (uint8_t t : {13, 34}) RegistraEditorCondizione(t, &Apri<TFrmConsecDiff>);
    for (uint8_t t : {21, 45}) RegistraEditorCondizione(t, &Apri<TFormPresenzaDistanza>);
    for (uint8_t t : {10, 43}) RegistraEditorCondizione(t, &Apri<TFormListaPosizioni>);
    for (uint8_t t : {19, 46}) RegistraEditorCondizione(t, &Apri<TFormNumeroDiCifre>);
    RegistraEditorCondizione(T_Quadro::Codice, &ApriQuadro);
    RegistraEditoriAggiuntivi();
    RegistraEditoriTra();
}
