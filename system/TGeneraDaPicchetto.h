// Distinct columns from a picchetto: deterministic (each number's share of
// the columns follows its weight, the same columns at every run) or random
// with the picchetto's weights, optionally only columns passing a test (the
// conditions). The loop always ends: when the columns asked are there, on
// cancel, when no other distinct column can exist, or (deterministic) after
// LimiteRifiuti attempts in a row find nothing new. Random draws give way to
// one enumeration of every column of the usable numbers once the columns
// still to find would cost more draws than it: the rest are drawn with the
// weights among the acceptable columns not taken, or all of them taken, in a
// fixed order, when the request is for at least as many. The random
// technique's gauge is the share of the work done: each look at it adds the
// work since the last one over that work and the work still ahead, the draws
// until they would give way (when no other column is found) and the
// enumeration after them; it never falls back and is full at the end.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/Colonne.h"
#include "core/T_GestoreListaColonne.h"
#include "system/TScarto.h"

class TGenColonneCasuali;
class TGestorePicchetti;
class TPicchetto;
class TProgresso;

class TGeneraDaPicchetto {
public:
    enum class TEsito {
        Completata,  // every column asked was generated
        Limite,      // fewer: no other exists or LimiteRifiuti was reached (after a message)
        Annullata,   // cancelled; Cbuone holds what was found
        Rifiutata    // nothing done (after a message)
    };
    static constexpr int PesoMassimoDeterministico = 100;
    static constexpr int RifiutiPrimaDelRipiego = 50;
    // Accepted columns one fallback walk reads at most, and columns of the
    // ordered enumeration one fallback looks at after it.
    static constexpr int64_t PassiRipiego = 120;
    static constexpr int PassiOrdinati = 64;
    // The random technique's gauge: its range, and the work of one draw in
    // columns of the closing enumeration (a draw costs from 5 to 12 of them,
    // by the conditions: BM_GeneraDaPicchettoPerColonna).
    static constexpr int PassiIndicatore = 1 << 30;
    static constexpr int PesoEstrazione = 8;

    TGeneraDaPicchetto();
    ~TGeneraDaPicchetto();

    // Per number 1..90: [0] the target share, [1] the count of generated columns holding it.
    std::array<std::array<double, 2>, 91> Frequenze{};
    T_GestoreListaColonne Cbuone;  // newest first

    int NumeroColonne = 50;
    bool Deterministica = true;
    // The conditions' column test; none: every distinct column is acceptable.
    std::function<bool(const T_Colonna&)> Condizioni;
    TProgresso* Progresso = nullptr;  // borrowed; cancel and gauge
    int64_t LimiteRifiuti = 1000000;  // deterministic technique only

    // "Genera": picchetto NP (0-based) of picchetti; checks it, sets the
    // targets (deterministic), generates.
    TEsito Esegui(const TGestorePicchetti& picchetti, int NP);
    // The deterministic targets; false, after the message, when a weight passes 100.
    bool GeneraPicchetto(const TPicchetto& picchetto);
    TEsito Genera(const TGestorePicchetti& picchetti, int NP);
    // The counts from the accepted columns only.
    void AggiornaFrequenze();

    int64_t Tentativi() const { return tentativi_; }
    // The columns made so far, those the closing enumeration keeps aside
    // until its end included: the count beside the gauge.
    int64_t ColonneGenerate() const { return Cbuone.NumeroDiColonne() + inAttesa_; }
    // Columns tested against the accepted ones, by every way of finding one
    // (the enumeration's included).
    int64_t ColonneProvate() const { return provate_; }
    // Columns the closing enumeration looked at.
    int64_t ColonneGuardate() const { return guardate_; }

private:
    void ColonnaDeterministica(T_Colonna& col);
    bool ColonnaAccettabile(const T_Colonna& col);
    void ContaNumeriColonna(const T_Colonna& col);
    bool ColonnaDiRipiego();
    // The columns of the usable numbers in a fixed order, on from where the
    // last call stopped: the first acceptable one is taken.
    bool ColonnaOrdinata();
    // The next column of that order; false once every one was given.
    bool ProssimaOrdinata(T_Colonna& col);
    // The columns still asked from the rest of that order, drawn with the
    // weights among the acceptable ones not taken; when fewer exist, all of
    // them and the message saying how many exist.
    TEsito CompletaDaEnumerazione(int64_t& prossimo);
    void AvvisaEsistenti(int64_t esistenti);
    void Accetta(const T_Colonna& col);
    // Every kPassoControllo attempts: the gauge and the cancel button.
    // `restante` gives the random technique's work still ahead.
    template <typename F>
    bool Controlla(int64_t& prossimo, F restante);
    // The gauge's value: the columns made (deterministic), the share of the
    // work done (random).
    int Indicatore() const;
    // The gauge at the end: full when every column asked or every acceptable
    // one was made; else where it stands (the columns made, deterministic).
    void MostraFatte(bool tutteLeEsistenti);

    std::array<TScarto, 90> scarti_{};
    std::vector<int> utili_;  // the numbers a column may hold, ascending
    int64_t tentativi_ = 0;
    int64_t provate_ = 0;
    int64_t possibili_ = 0;  // the columns the usable numbers make
    std::array<double, 91> logPesi_{};  // of the picchetto's weights, random technique
    std::vector<int> ordinati_;     // the usable numbers by target, highest first
    std::array<int, 8> indici_{};   // places in ordinati_ of the next ordered column
    bool esaurite_ = false;         // the ordered enumeration is over
    int64_t date_ = 0;              // columns the ordered enumeration gave
    int64_t inAttesa_ = 0;          // columns of the closing enumeration kept aside
    // The closing enumeration: the columns it has to look at (0 outside it)
    // and those looked at.
    int64_t daGuardare_ = 0, guardate_ = 0;
    // The random technique's gauge: the share of the work done, and the work
    // (PesoEstrazione a draw, 1 a column looked at) it was last brought to.
    double quota_ = 0, lavoroVisto_ = 0;
    bool tutteFatte_ = false;  // every acceptable column was made
};

// After "Interrompi": %1 the columns made, %2 those asked.
inline constexpr const char* MessaggioGenerazioneInterrotta =
    "Generazione interrotta: sono state generate %1 combinazioni su %2. Il sistema non è stato modificato.";
inline constexpr const char* MessaggioGenerazioneInterrottaFile =
    "Generazione interrotta: sono state generate %1 combinazioni su %2. Il file non è stato scritto e il sistema non "
    "è stato modificato.";
// Every acceptable column was generated, fewer than asked: %1 how many exist, %2 those asked.
inline constexpr const char* MessaggioCombinazioniEsistenti =
    "Esistono solo %1 combinazioni distinte dei numeri del picchetto: sono state generate tutte (richieste %2).";
inline constexpr const char* MessaggioCombinazioniEsistentiCondizioni =
    "Esistono solo %1 combinazioni distinte dei numeri del picchetto che rispettano i condizionamenti: sono state "
    "generate tutte (richieste %2).";
inline constexpr const char* MessaggioNessunaCombinazioneAccettata =
    "Nessuna combinazione dei numeri del picchetto rispetta i condizionamenti: non è stata generata alcuna "
    "combinazione.";
// No column tried passed the conditions (deterministic technique): %1 the attempts.
inline constexpr const char* MessaggioNessunaCombinazioneProvata =
    "Nessuna combinazione provata rispetta i condizionamenti: dopo %1 tentativi non è stata generata alcuna "
    "combinazione.";
// %1 the attempts in a row without a new column, %2 the columns made, %3 those asked.
inline constexpr const char* MessaggioLimiteTentativi =
    "Raggiunto il limite di %1 tentativi consecutivi senza una nuova combinazione distinta: ne sono state "
    "generate %2 su %3.";
inline constexpr const char* MessaggioPicchettoVuoto = "Il picchetto selezionato non contiene alcun dato";
inline constexpr const char* MessaggioPicchettoOltre100 =
    "Per utilizzare la modalità Deterministica è necessario impostare un picchetto con valori inferiori a 100.";
