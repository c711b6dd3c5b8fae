/*
 * Handles the life of the system object and its ties to the global managers. Nuovo resets the
 * system and rebuilds the managers, joining them to each other and to the private adapter through
 * which the conditioning manager reads this system. A preview lends an editor's pending values to
 * a condition, recounts, and restores it. PreparaCondizionamenti on the adapter readies
 * conditions, links and superlinks before columns are tested.
 */
#include "system/T_Sistema.h"

#include <QDate>
#include <QScopeGuard>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TEditorOggetto.h"
#include "core/TListaSoci.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/TGestorePicchetti.h"

QString T_Sistema::NomeFilePredefinito() { return CartellaSistemi() + QStringLiteral("/SenzaNome.Qst"); }

// The global managers are not created here; Nuovo makes them and attaches the conditioning manager
// to this system.
T_Sistema::T_Sistema()
    : Colonne(std::make_unique<T_GestoreListaColonne>()),
      ColonneMatrice(std::make_unique<T_GestoreListaColonne>()),
      InfoSistema(std::make_unique<T_InfoSistema>()) {
    SuperStar.Clear();
    Concorso = ProssimoNumeroConcorso(QDate::currentDate());
    NomeFile = NomeFilePredefinito();
    // Every system reloads the settings, the draw filter and the calibration.
    if (ConfigurazioneProgramma) ConfigurazioneProgramma->Carica();
}

// The pointer is cleared only when it refers to this system's adapter, so destroying another
// instance does not detach the current one.
T_Sistema::~T_Sistema() {
    // The conditioning manager outlives the system: it must not keep reading it.
    if (GestoreCondizionamenti && GestoreCondizionamenti->Sistema == &perCondizionamenti_)
        GestoreCondizionamenti->Sistema = nullptr;
}

// The reference returned may point into the global manager, which Nuovo deletes, so it must not be
// kept across a reset.
const TGestorePicchetti& T_Sistema::PicchettiSistema() const {
    // Before start-up made the managers (tests of the bare object): none.
    static const TGestorePicchetti nessuno;
    return GestorePicchetti ? *GestorePicchetti : nessuno;
}

// With no conditioning manager there is nothing to refuse a column, so it is accepted.
bool T_Sistema::ColonnaAccettata(const T_Colonna& colonna) {
    return GestoreCondizionamenti ? GestoreCondizionamenti->ColonnaAccettata(colonna) : true;
}

// Pointers into the old managers, InfoSistema or Soci are invalid after this call. The Colonne
// list object survives and is only emptied.
void T_Sistema::Nuovo() {
    NumeriPerColonna = 6;
    NomeFile = NomeFilePredefinito();
    SistemaNuovo = true;
    Modificato = false;
    InfoSistema = std::make_unique<T_InfoSistema>();
    Pronostico.Azzera();
    Fisse.Azzera();
    Elaborazione = T_Elaborazione();
    Logo.Reset();
    Sorgente = T_Sorgente();
    Concorso = ProssimoNumeroConcorso(QDate::currentDate());
    Sviluppato = false;
    Colonne->Clear();

    // Each manager is freed before its replacement is made, so that nothing
    // can keep using an old one.
    delete std::exchange(GestoreCondizionamenti, nullptr);
    // std::exchange sets the global to null before the destructor runs, so code reached from the
    // destructor finds no manager instead of a half-destroyed one.
    delete std::exchange(GestoreLink, nullptr);
    // The link and conditioning managers refer to each other, so both are constructed before they
    // are joined. The superlink manager comes last because its constructor takes the other two,
    // and it is then handed back to the conditioning manager.
    GestoreLink = new T_Link_Common();
    GestoreCondizionamenti = new T_GestoreCondizionamenti();
    GestoreCondizionamenti->Sistema = &perCondizionamenti_;
    GestoreCondizionamenti->Link = GestoreLink;
    GestoreCondizionamenti->ImpostaNumeroCondizioni(T_GestoreCondizionamenti::NumeroCondizioniSistema);
    GestoreLink->Inizializza(GestoreCondizionamenti);
    delete std::exchange(GestoreSuperlink, nullptr);
    GestoreSuperlink = new T_GestoreSuperlink_Common(GestoreLink, GestoreCondizionamenti);
    GestoreCondizionamenti->Superlink = GestoreSuperlink;
    delete std::exchange(GestorePicchetti, nullptr);
    GestorePicchetti = new TGestorePicchetti();

    Soci = std::make_unique<TListaSoci>();
    Commento.clear();
    SuperStar.Clear();
}

// The pending values go into the real condition, because the recount reads the conditions held by
// the global manager and not an editor's copy. It does nothing when the condition is inactive,
// recalculation is off or the main window is disabled.
void T_Sistema::AnteprimaRicalcolo(T_Cond_Common* Condizione, bool Attivo, const TAcquisizione& Acquisisci,
                                   TVisteCondizione* ListaViste) {
    if (!Condizione || !Attivo || !Elaborazione.UsaRicalcolo || !FinestraPrincipale().Abilitata()) return;
    if (!GestoreCondizionamenti) return;
    std::unique_ptr<T_Cond_Common> copia = GestoreCondizionamenti->CreaCondizione(Condizione->Tipo);
    // With no backup the edit could not be undone: no preview.
    if (!copia) return;
    copia->Assegna(*Condizione);
    // The condition gets its state back whatever the recount does (a failure,
    // a cancel, an exception).
    const auto ripristina = qScopeGuard([&] {
        // The guard is declared after copia, so it runs before the backup is destroyed. The active
        // conditions are refreshed after the restore, since the recount saw the edited values.
        Condizione->Assegna(*copia);
        if (GestoreCondizionamenti) GestoreCondizionamenti->AggiornaAttive();
    });
    if (Acquisisci) {
        Acquisisci();
    } else if (ListaViste) {
        // The window must reach the current working copy first; storing the views earlier would
        // put its old values into the condition.
        ListaViste->AcquisisceCorrente();
        ListaViste->SalvaViste();
    }
    if (TFinestraQuadro* q = FinestraQuadro(); q && q->Visibile()) q->AcquisisceVista();
    Ricalcola();
}

bool T_Sistema::TPerCondizionamenti::ValutazioneCompletaCnd() const {
    return ConfigurazioneProgramma && ConfigurazioneProgramma->ValutazioneCompletaCnd;
}

// Numeri is read from index 1: with NumElementi 3, entries 1 to 3 become positions 0 to 2 of the
// result.
std::vector<uint8_t> T_Sistema::TPerCondizionamenti::NumeriFissi() const {
    std::vector<uint8_t> n;
    for (int i = 1; i <= s_.Fisse.NumElementi; ++i) n.push_back(uint8_t(s_.Fisse.Numeri[i]));
    return n;
}

// Statistics are cleared before the new preparation, and the active conditions are updated after
// it, so NumeroAttive can be read once this returns. Each manager may be absent.
void T_Sistema::TPerCondizionamenti::PreparaCondizionamenti() {
    if (GestoreCondizionamenti) {
        GestoreCondizionamenti->AzzeraStatistiche();
        GestoreCondizionamenti->Prepara();
        GestoreCondizionamenti->AggiornaAttive();
    }
    if (GestoreLink) {
        GestoreLink->AzzeraContatori();
        GestoreLink->AggiornaLinkUsate();
        // The links' statistics describe the last development only; clearing
        // them also ends the "edited since" state the recovery window reads.
        GestoreLink->AzzeraStatistiche();
        GestoreLink->Prepara();
    }
    if (GestoreSuperlink) GestoreSuperlink->Prepara();
}

// The test for fewer than two also covers a list with no participants, which would otherwise
// divide by zero. An amount of 12 among 3 participants becomes the text for 4 followed by " 1/3".
void ImportoPerSocio(bool TraParentesi, QString& S, double Importo) {
    const int n = SistemaCorrente ? SistemaCorrente->Soci->NumeroPartecipanti() : 1;
    if (n < 2) {
        S = FormattaImporto(Importo);
        return;
    }
    S = FormattaImporto(Importo / n) + (TraParentesi ? QStringLiteral(" (1/%1)").arg(n) : QStringLiteral(" 1/%1").arg(n));
}
