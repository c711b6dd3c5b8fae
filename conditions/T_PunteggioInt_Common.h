// An interval table: up to 43 intervals of reals, each with a state (0, 1, 2)
// and a recovery level, one link letter and one Tra group, for the real values
// of a condition. The record is 691 bytes (reals as Real48); files before
// version 500 hold the 864-byte form with doubles. A failed read leaves the
// table as it was.
#pragma once
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

#include "conditions/T_ContatoriLink.h"

class TFileBinario;
class TmmPrinter;
class TEsameTraLink;
class T_Cond_Common;
class T_GestoreCondizionamenti_Common;

struct TIntervallo {
    double Minimo = 0;
    double Massimo = 0;
    int16_t Stato = 0;
    int16_t Livello = 0;
};

class T_PunteggioInt_Common {
public:
    static constexpr int MassimoIntervalli = 43;
    static constexpr int DimensioneRecord = 691;
    static constexpr int DimensioneRecordVecchio = 864;

    T_PunteggioInt_Common(const QString& caption, T_ContatoriLink* link, T_GestoreCondizionamenti_Common* gestore);
    virtual ~T_PunteggioInt_Common() = default;

    QChar Lettera = u'A';
    int16_t GruppoTra = 0;  // not saved
    bool Attivo = false;
    std::array<TIntervallo, MassimoIntervalli> Intervalli{};
    int16_t NumeroIntervalli = 0;
    QString Caption;
    T_ContatoriLink* Link = nullptr;                     // borrowed
    T_GestoreCondizionamenti_Common* Gestore = nullptr;  // borrowed

    void Azzera();
    void Assegna(const T_PunteggioInt_Common& sorgente);
    int32_t CercaIntervallo(double valore) const {
        for (int i = 0; i < NumeroIntervalli; ++i)
            if (Intervalli[size_t(i)].Minimo - 1e-9 <= valore && valore <= Intervalli[size_t(i)].Massimo + 1e-9)
                return i;
        return -1;
    }
    bool ValoreAccettato(double valore) {
        if (!Attivo) return true;
        const int i = CercaIntervallo(valore);
        if (i < 0) return false;
        const TIntervallo& t = Intervalli[size_t(i)];
        if (t.Stato == 1) return true;
        return t.Stato == 2 && Link && Link->ContaErroreLink(Lettera, t.Livello);
    }
    // What ValoreAccettato answers without counting: 0 refused, 1 accepted,
    // 2 an interval in recovery (only ValoreAccettato decides it).
    uint8_t EsitoSenzaLink(double valore) const {
        if (!Attivo) return 1;
        const int i = CercaIntervallo(valore);
        if (i < 0) return 0;
        const int16_t stato = Intervalli[size_t(i)].Stato;
        return stato == 1 ? 1 : stato == 2 ? 2 : 0;
    }
    bool CalcolaAttiva(bool abilitata) const { return abilitata && NumeroIntervalli > 0; }
    void AggiornaAttiva(bool abilitata) { Attivo = CalcolaAttiva(abilitata); }
    bool Semplice() const;
    void SegnaLivelliUsati();
    void RegistraErrore(double valore, T_Cond_Common* oggetto, const QString& nomeCondizione = {},
                        const QString& tipo = {});
    void ElencaPunteggio(TEsameTraLink& esame, QChar lettera, const QString& tipo, const T_Cond_Common* oggetto) const;

    // Prints the table as a block at (x, y): the accepted intervals and those in
    // recovery, lines wrapped at the page width; a block passing the page width
    // moves to a new row (x 8 mm, y yMassimo). Only when active.
    void Stampa(double& x, double& y, TmmPrinter& stampante, double& yMassimo, bool disegna = true);

    bool SalvaPunteggio(TFileBinario& f) const;
    // The 691-byte record. Fails on a short read, on a count outside 0..43 and
    // on an interval in use in recovery whose level is outside 1..255 or whose
    // letter is not 'A'..'Z'.
    virtual bool CaricaPunteggio(TFileBinario& f);

protected:
    // Width and bottom of the block at (x, y).
    void Disegna(TmmPrinter& st, double x, double y, bool disegna, double& destra, double& fondo);
    // Checks a record read into a copy and takes it over.
    bool Accetta(const std::array<TIntervallo, MassimoIntervalli>& intervalli, int16_t numero, QChar lettera);
};

// N + 1 intervals in the 16-byte form, field by field (N < 0: nothing, true).
bool LeggiIntervalli(TFileBinario& f, TIntervallo* intervalli, int n);
bool ScriviIntervalli(TFileBinario& f, const TIntervallo* intervalli, int n);
