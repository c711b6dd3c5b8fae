// The main-window commands of the number statistics: each opens its window
// as the commands' table says (S with the control snapshot, B with the busy
// animation stopped meanwhile, M plain).
#include <QPushButton>

#include "core/Globali.h"
#include "core/TAnalisiCombinazioniMultiple.h"
#include "core/windows/TFormSaver.h"
#include "statistics/AnalisiCombinazione.h"
#include "statistics/windows/FinestreCombinazioni.h"
#include "statistics/windows/FinestreListe.h"
#include "statistics/windows/TFormNumAmbi.h"
#include "statistics/windows/TFormRicercaPerFasce.h"
#include "statistics/windows/TFormTabelloneRitardi.h"
#include "ui/ComandiPrincipali.h"
#include "ui/ComandiStatistiche.h"
#include "ui/TFormPrincipale.h"

namespace {
// S: the window reopens with the control states of its last use.
void ConStato(TFormPrincipale& f, QDialog& w) {
    // The restore must come before the window runs and the save after it. The result of
    // EseguiModale is dropped, so closing with cancel keeps the control states too.
    f.FormSaver().Ripristina(&w);
    EseguiModale(w);
    f.FormSaver().Salva(&w);
}

// Each instantiation is a plain function with the signature of TComandoPrincipale, so it can be
// registered by name without a lambda. Finestra needs a constructor that takes the main window as
// parent.
template <typename Finestra>
void Modale(TFormPrincipale& f) {
    Finestra w(&f);
    EseguiModale(w);
}

void NumAmbi(TFormPrincipale& f, bool ambi) {
    // The animation stops only for the pairs. The same flag is tested again at the end, so each
    // stop has its start.
    if (ambi) f.PallaStop();
    TFormNumAmbi w(&f);
    // Set before ConStato, which runs the window: the window must know whether it shows pairs or
    // single numbers when it appears.
    w.TipoAmbi = ambi;
    ConStato(f, w);
    if (ambi) f.PallaStart();
}

// With a null comb the window opens on the combination it was built with. Otherwise the
// combination is copied in before the window runs, so the window does not depend on the caller's
// object.
void AnalisiCombinazione(TFormPrincipale& f, const TCombinazione* comb) {
    TFormAnalComb w(&f);
    if (comb) w.CurrComb.Copia(*comb);
    ConStato(f, w);
}

// The number of formations chosen decides the window: one opens the single analysis, two or more
// are gathered in a group and analysed together. A choice not confirmed, or confirmed with nothing
// selected, opens neither.
void FormazioniNumeriche(TFormPrincipale& f) {
    f.PallaStop();
    TFormSelezionaFormazioneNumerica scelta(&f);
    EseguiModale(scelta);
    // A reference into scelta, not a copy, so scelta must live until both branches have finished
    // with the list.
    const auto& scelte = scelta.ListaCombSelezionate;
    if (scelta.Confermato && scelte.size() == 1) {
        AnalisiCombinazione(f, &scelte.front());
    } else if (scelta.Confermato && scelte.size() > 1) {
        TAnalisiCombinazioniMultiple gruppi(ArchivioEstrazioni);
        for (const TCombinazione& c : scelte) InserisciCombinazioneOrdinata(gruppi, c);
        TFormAnalCombMult w(&f);
        // The window gets the address of a local, which works because gruppi is declared before w
        // and so is destroyed after it.
        w.GestoreCombinazioni = &gruppi;
        ConStato(f, w);
    }
    // Every path above reaches this line, the one that opens no analysis included, so the stop at
    // the start is matched.
    f.PallaStart();
}
}  // namespace

void RegistraComandiStatistiche() {
    RegistraComando("Statistiche/Tutti i Numeri", [](TFormPrincipale& f) { NumAmbi(f, false); });
    RegistraComando("Statistiche/Tutti gli Ambi", [](TFormPrincipale& f) { NumAmbi(f, true); });
    RegistraComando("Statistiche/Numeri Super Star", Modale<TFormAnalisiSuperStar>);
    RegistraComando("Statistiche/Tabellone dei Ritardi", Modale<TFormTabelloneRitardi>);
    RegistraComando("Statistiche/Numeri Caldi e Freddi", [](TFormPrincipale& f) {
        f.PallaStop();
        TFormCaldiFreddi w(&f);
        ConStato(f, w);
        f.PallaStart();
    });
    RegistraComando("Statistiche/Ritardo di Posizione", Modale<TFormRitardidiPosizione>);
    RegistraComando("Statistiche/Ritardo di Primo Livello", Modale<TFormRitardoPrimoLivello>);
    RegistraComando("Statistiche/Ricerca per Fasce", Modale<TFormRicercaPerFasce>);
    RegistraComando("Statistiche/Combinazioni/Nuova Combinazione",
                    [](TFormPrincipale& f) { AnalisiCombinazione(f, nullptr); });
    RegistraComando("Statistiche/Combinazioni/Formazioni Numeriche", FormazioniNumeriche);
    RegistraComando("Ricevitoria/Stampa Top Ten", [](TFormPrincipale& f) {
        TFormTopTen w(&f);
        ConStato(f, w);
    });
    // The panel's "Analisi": the frequency of the numbers in the columns.
    RegistraComando("Pannello/Analisi", [](TFormPrincipale& f) {
        // This window gets the snapshot but no pause of the animation.
        TFrmAnalisiCombinazioni w(&f);
        ConStato(f, w);
    });
}
