// What the shop windows of the system layer ask of the print windows: a slip
// print (printed at once or shown), the orientation question, the prospect,
// the terminal, the check and the plays archive of a draw. The print windows
// register their implementation at start-up; with none registered nothing is
// printed or sent.
#pragma once
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "core/Colonne.h"
#include "core/TCombinazione.h"
#include "core/TPronosticoSuperStar.h"

class QWidget;
class T_GestoreListaColonne;
class TLogoProspetto;

struct TRichiestaStampa {
    const T_GestoreListaColonne* Colonne = nullptr;  // borrowed
    std::array<TCombinazione, 4> Comb;               // 1..3
    int NumeroBasi = 0;
    TPronosticoSuperStar SuperStar;
    bool SchedineSingole = false, SchedineBV = false, RidottiImmediati = false, SistemiAutomatici = false;
    bool CedolaPerProspetto = false, SchedaRidotti = false;
    double SchedaRidotti_Costo = 0;
    int SchedaRidotti_Garanzia = 2;
    QString NomeDelSistema, Ced_NumerieFisse, Ced_Garanzia, Ced_Concorso;
    bool StampaCed = false;
    bool ScrittaGrande = false;
    int Quote = 1;                // shares of a ready-made reduction
    bool CedolaPerCopia = false;  // one cedola per share
    // Columns per slip: none leaves the calibration's, which the window opens at.
    std::optional<int> ColPerSched;
    TLogoProspetto* Logo = nullptr;  // null: the current system's
    bool Mostra = false;             // shown to the user instead of printed at once
};

struct TEsitoStampa {
    bool Stampato = false;        // something reached the printer and its job ended well
    bool StampaCompleta = false;  // every slip did
    bool Riuscita() const { return Stampato && StampaCompleta; }
};

// The plays archive of one draw.
class IArchivioGiocate {
public:
    virtual ~IArchivioGiocate() = default;
    virtual bool Carica() = 0;
    virtual bool Salva() = 0;  // false when it failed, which it tells the user
    virtual void AggiungiSchedina(const T5Colonne& cols) = 0;
    virtual void AggiungiBVS(const TCombinazione& basi, const TCombinazione& varianti, int numBasi) = 0;
    virtual void AggiungiIntegrale(const TCombinazione& comb) = 0;
    virtual void AggiungiSistema(int numNum, const T_GestoreListaColonne& colonne) = 0;
};

class IServiziStampa {
public:
    virtual ~IServiziStampa() = default;
    virtual TEsitoStampa StampaSchedine(const TRichiestaStampa& r, QWidget* padre) = 0;
    // "Stampa schedine": true when "Stampa" chose the slip type (set in the settings).
    virtual bool ChiediOrientamento(QWidget* padre) = 0;
    virtual void StampaProspetto(QWidget* padre) = 0;
    // True when the columns were sent.
    virtual bool Terminale(const QString& nome, const T_GestoreListaColonne& colonne,
                           const TPronosticoSuperStar& superStar, QWidget* padre) = 0;
    virtual void Spoglio(const T_GestoreListaColonne& colonne, QWidget* padre) = 0;
    virtual std::unique_ptr<IArchivioGiocate> ArchivioGiocate(int concorso) = 0;
};

// Borrowed; returns the one registered before.
IServiziStampa* ImpostaServiziStampa(IServiziStampa* servizi);
IServiziStampa* ServiziStampa();
