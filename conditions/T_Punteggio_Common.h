// A score table: which values 0..Max of one condition value are accepted, once
// for the value itself (presence) and once for its consecutive value. Per value
// a state (0 refused, 1 accepted, 2 accepted in recovery) and a recovery level;
// per part a link letter and a Tra group. A recovery passes while the link
// counters of the part's letter have room at the value's level, so the column
// test counts into the link counters. The record is 4*Max+28 bytes; a failed
// read leaves the table as it was.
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

struct TValorePunteggio {
    uint8_t Stato = 0;    // 0 refused, 1 accepted, 2 accepted in recovery
    uint8_t Livello = 0;  // recovery level
};

// One part of a score table, the fixed record the table editor works on.
struct TPartePunteggio {
    static constexpr int NumeroValori = 1011;  // values 0..1010
    bool Usata = false;
    QChar Lettera = u'A';
    int16_t GruppoTra = 0;  // 1..30, 0 = none
    std::array<TValorePunteggio, NumeroValori> Valori{};
};

class T_Punteggio_Common {
public:
    static constexpr int MassimoMax = 1007;
    static constexpr int MassimoGruppoTra = 30;
    static constexpr int UltimoValore = 1000;  // values above are never set or examined

    T_Punteggio_Common(int16_t min, int16_t max, int16_t campoMax, const QString& caption, bool conConsecutivi,
                       T_ContatoriLink* link, T_GestoreCondizionamenti_Common* gestore);
    virtual ~T_Punteggio_Common() = default;

    bool ConConsecutivi = false;
    int16_t CampoMin = 1;
    int16_t CampoMax = 0;
    TPartePunteggio Presenza;
    TPartePunteggio Consecutivi;
    bool Attivo = false;
    int16_t Min = 0;
    int16_t Max = 0;
    QString Caption;
    T_ContatoriLink* Link = nullptr;                     // borrowed
    T_GestoreCondizionamenti_Common* Gestore = nullptr;  // borrowed

    void Azzera();
    bool AzzeraTabella(bool presenza);
    void Assegna(const T_Punteggio_Common& sorgente);
    bool CalcolaAttiva(bool& attivo, bool& usataPresenza, bool& usataConsecutivi, bool abilitata) const;
    // Also remembers the use of the parts as for an enabled table, which the
    // Tra tallies read per column.
    void AggiornaAttiva(bool abilitata);

    // The column test of one value pair. Sign values -10000..-9998 are tested
    // as 0..2.
    bool ValoreAccettato(int valore, int valoreCons) {
        if (!Attivo) return true;
        if (Presenza.Usata && !ParteAccetta(Presenza, valore)) return false;
        if (Consecutivi.Usata && !ParteAccetta(Consecutivi, valoreCons)) return false;
        return true;
    }
    // What ValoreAccettato answers when no recovery value is met: 0 refused,
    // 1 accepted; 2 when a recovery value is reached (only ValoreAccettato can
    // decide it, counting into the link counters). No side effects, so a
    // condition can tabulate it once in Prepara.
    uint8_t EsitoSenzaLink(int valore, int valoreCons) const {
        if (!Attivo) return 1;
        if (Presenza.Usata)
            if (const uint8_t s = StatoParte(Presenza, valore); s != 1) return s;
        if (Consecutivi.Usata)
            if (const uint8_t s = StatoParte(Consecutivi, valoreCons); s != 1) return s;
        return 1;
    }
    // The value pair into the manager's Tra tallies (values 0..99).
    void ContaTra(int valore, int valoreCons);
    bool UsoTraPresenza() const { return usoPresenza_ && Presenza.GruppoTra != 0; }
    bool UsoTraConsecutivi() const { return usoConsecutivi_ && Consecutivi.GruppoTra != 0; }

    // The report of one value pair; nomeCondizione and tipo replace the
    // condition's full name and the caption when not empty.
    void RegistraErrore(int valore, int valoreCons, T_Cond_Common* oggetto, const QString& nomeCondizione = {},
                        const QString& tipo = {});

    bool Semplice() const;
    bool HaRecuperi(const TPartePunteggio& parte) const;
    void SegnaLivelliUsati(const TPartePunteggio& parte);
    void ElencaPunteggio(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera, const QString& tipo,
                         const T_Cond_Common* oggetto) const;

    virtual bool NascondiCampo(bool /*campoVisibile*/) const { return true; }

    // The values printed: all when few, else the range around those set.
    void IntervalloStampato(int& primo, int& ultimo) const;
    double AltezzaBlocco(TmmPrinter& stampante);
    // Prints the table as a block at (x, y), only when active; a block that
    // does not fit the width starts a new row (x 8 mm, y yMassimo). x moves
    // past the block, yMassimo below it. With disegna false nothing is drawn.
    void Stampa(double& x, double& y, TmmPrinter& stampante, bool campoVisibile, double& yMassimo,
                bool disegna = true);

    int DimensioneRecord() const { return 4 * Max + 28; }
    bool SalvaPunteggio(TFileBinario& f) const;
    // Needs a table with the writer's Max. Fails on a short read and on a Tra
    // group outside 0..30, or a recovery value whose level is 0 or whose letter
    // is not 'A'..'Z'; the table is then left as it was.
    virtual bool CaricaPunteggio(TFileBinario& f);

private:
    bool Recuperi() const {
        return (Presenza.Usata && HaRecuperi(Presenza)) || (Consecutivi.Usata && HaRecuperi(Consecutivi));
    }
    double Disegna(TmmPrinter& st, double x, double y, bool campoVisibile, bool disegna);
    bool ParteAccetta(const TPartePunteggio& p, int valore) {
        if (valore < 0) valore += 10000;
        if (unsigned(valore) >= unsigned(TPartePunteggio::NumeroValori)) return false;
        const TValorePunteggio v = p.Valori[valore];
        if (v.Stato == 1) return true;
        if (v.Stato == 2) return Link && Link->ContaErroreLink(p.Lettera, v.Livello);
        return false;
    }
    static uint8_t StatoParte(const TPartePunteggio& p, int valore) {
        if (valore < 0) valore += 10000;
        if (unsigned(valore) >= unsigned(TPartePunteggio::NumeroValori)) return 0;
        const uint8_t s = p.Valori[size_t(valore)].Stato;
        return s == 1 ? 1 : s == 2 ? 2 : 0;
    }
    void RegistraParte(TPartePunteggio& parte, int valore, const QString& testoValore, T_Cond_Common* oggetto,
                       const QString& condizione, const QString& tipo);
    bool usoPresenza_ = false;
    bool usoConsecutivi_ = false;
};
