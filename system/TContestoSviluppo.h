// What a development, an estimate or an automatic recalculation needs of the
// system around it: the routed progress reports (to the development or
// estimate window, or to the automatic-recalculation window while a
// recalculation runs), the windows' cancel and visibility, the preparation of
// the conditions, the reduction stage and the main window. The system object
// implements it; tests and benchmarks implement what they look at. Every
// default does nothing.
#pragma once
#include <QString>
#include <cstdint>

class T_GestoreListaColonne;

// The share of a progress bar: e of t in percent, cut or rounded; 0 when t is 0
// (an empty source).
inline int PercentualeAvanzamento(int64_t e, int64_t t, bool arrotonda) {
    if (t <= 0) return 0;
    const double v = double(e) / double(t) * 100.0;
    return int(arrotonda ? v + 0.5 : v);
}
class T_GestoreCondizionamenti;

class TContestoSviluppo {
public:
    virtual ~TContestoSviluppo() = default;

    // Routing operations.
    virtual void MostraProgressoSviluppo(bool Tutto, int64_t esaminate, int64_t finali, int64_t totali) {
        (void)Tutto, (void)esaminate, (void)finali, (void)totali;
    }
    virtual void MostraProgressoStima(bool Tutto, int64_t esaminate, int64_t finali, int64_t totali) {
        (void)Tutto, (void)esaminate, (void)finali, (void)totali;
    }
    virtual void MostraProgressoRiduzione(bool Tutto, int64_t tenute, int64_t esaminate, int64_t accettate,
                                          int64_t totali) {
        (void)Tutto, (void)tenute, (void)esaminate, (void)accettate, (void)totali;
    }
    virtual void InizioCondizionamento() {}
    // Milliseconds since the development began.
    virtual void FineCondizionamento(int64_t millisecondi) { (void)millisecondi; }

    // The development window.
    virtual void MostraPasso(const QString& titolo) { (void)titolo; }  // caption of the reduction box
    virtual void MostraTortaRiduzione() {}
    virtual void FineRid(int64_t ridotte, int64_t scoperte, int64_t iniziali) {
        (void)ridotte, (void)scoperte, (void)iniziali;
    }
    virtual void AggiornaFinestra() {}
    virtual void ChiudiFinestra() {}
    // "Annulla" of the development window (or of the estimate window during an
    // estimate). Polled at the enumerators' check points.
    virtual bool Annullato() { return false; }
    // False once the development window was closed; a file development stops
    // then (not asked during an automatic recalculation).
    virtual bool FinestraVisibile() { return true; }
    virtual void ElaboraEventi() {}

    // The estimate window: its cancel cleared and its state line written
    // before the sampling; the elapsed time and the pie at the end.
    virtual void InizioStima() {}
    virtual void FineStima(int64_t millisecondi) { (void)millisecondi; }
    // The automatic-recalculation window's final count.
    virtual void CalcoloTerminato(int64_t colonne) { (void)colonne; }

    // The main window: disabled during an automatic recalculation, status line.
    virtual void AbilitaFinestraPrincipale(bool abilitata) { (void)abilitata; }
    virtual void AggiornaStato() {}

    // Statistics cleared, conditions, links and superlinks prepared. The
    // default prepares the conditioning manager alone.
    virtual void PreparaCondizionamenti(T_GestoreCondizionamenti& gestore);
    // The optimised and orthogonal reductions of the developed columns, filled
    // by the reduction driver; false when the reduction failed.
    // escluse: the columns the conditions refused, for the external reduction.
    virtual bool Riduci(T_GestoreListaColonne& colonne, const T_GestoreListaColonne& escluse, int puntiDaRidurre) {
        (void)colonne, (void)escluse, (void)puntiDaRidurre;
        return true;
    }
};
