/*
 * Owns the thirty interval tables of the Tra sums and handles their storage, preparation, copying
 * and printing. Groups index the arrays directly from 1, so slot 0 of Tabelle stays null and loops
 * must start at 1. GruppoMassimo bounds the tables in use: Salva and Carica take it from the
 * stored tables, Prepara from the active ones. Prepara has to run after tables or conditions
 * change, because it clears the tables of groups that no condition feeds and decides whether the
 * condition is active.
 */
#include "conditions/T_PuntiTra_Common.h"

#include "conditions/TEsameTraLink.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "platform/FileBinario.h"

#include <bit>

T_PuntiTra_Common::T_PuntiTra_Common(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      StatPuntiTra(std::make_unique<T_FrequenzeRitardi>()),
      StatPuntiTraAccettati(std::make_unique<T_FrequenzeRitardi>()) {
    for (int g = 1; g <= NumeroGruppi; ++g)
        Tabelle[size_t(g)] = std::make_unique<T_PunteggioInt>(QStringLiteral("Gruppo Tra ") + QString::number(g),
                                                              gestore ? gestore->Link : nullptr, gestore);
    Tipo = Codice;
}

bool T_PuntiTra_Common::Salva(TFileBinario& f) {
    GruppoMassimo = 0;
    // Empty tables below the highest filled one are written too, so that position alone identifies
    // the group. With intervals in groups 2 and 5, five tables go out.
    for (int g = 1; g <= NumeroGruppi; ++g)
        if (Tabelle[size_t(g)]->NumeroIntervalli > 0) GruppoMassimo = g;
    if (!ScriviValore<uint8_t>(f, Tipo) || !ScriviBooleano(f, Abilitata) || !ScriviValore<int32_t>(f, GruppoMassimo))
        return false;
    for (int g = 1; g <= GruppoMassimo; ++g)
        if (!Tabelle[size_t(g)]->SalvaPunteggio(f)) return false;
    return true;
}

// Salva writes the type byte first, but this reader starts after it: the caller has already
// consumed the byte to choose the class.
bool T_PuntiTra_Common::Carica(TFileBinario& f) {
    for (int g = 1; g <= NumeroGruppi; ++g) {
        // Groups above the stored maximum have no record in the file, so without this clearing
        // they would keep their earlier intervals.
        Tabelle[size_t(g)]->NumeroIntervalli = 0;
        Tabelle[size_t(g)]->GruppoTra = 0;
    }
    bool abilitata = false;
    int32_t massimo = 0;
    if (!LeggiBooleano(f, abilitata) || !LeggiValore(f, massimo)) return false;
    Abilitata = abilitata;
    // Checked before it becomes a loop bound and an index into Tabelle.
    if (massimo < 0 || massimo > NumeroGruppi) return false;
    GruppoMassimo = massimo;
    for (int g = 1; g <= GruppoMassimo; ++g)
        if (!Tabelle[size_t(g)]->CaricaPunteggio(f)) return false;
    return true;
}

namespace {
// True when Azzera would leave the table as it is (bit for bit).
bool Azzerata(const T_PunteggioInt_Common& t) {
    if (t.NumeroIntervalli != 0 || t.GruppoTra != 0 || t.Lettera != QChar(u'A')) return false;
    // Comparing bits rather than values makes -0.0 count as not cleared, although it equals 0.0.
    for (const TIntervallo& i : t.Intervalli)
        if (std::bit_cast<uint64_t>(i.Minimo) != 0 || std::bit_cast<uint64_t>(i.Massimo) != 0 || i.Stato != 0 ||
            i.Livello != 0)
            return false;
    return true;
}
}  // namespace

bool T_PuntiTra_Common::Prepara() {
    GruppoMassimo = 0;
    T_GestoreCondizionamenti_Common* gestore = Gestore();
    // The examinations below read no name; the names are refreshed once.
    if (gestore) gestore->AggiornaNomiEstesi();
    TEsameTraLink esame;
    for (int g = 1; g <= NumeroGruppi; ++g) {
        T_PunteggioInt& t = *Tabelle[size_t(g)];
        // A group that no table belongs to cannot have a sum to test. An empty
        // table needs no examination: clearing it changes nothing.
        if (!Azzerata(t)) {
            bool usato = false;
            if (gestore) {
                esame.Esamina(*gestore, false, g, u'A', false);
                // An examination without elements means that no table feeds group g. Without a
                // manager usato stays false, so a table that isn't already clear is cleared.
                usato = !esame.Elementi.empty();
            }
            if (!usato) t.Azzera();
        }
        // Comes after the clearing, so that Attivo reflects the final contents. The groups run
        // upwards and the last active one wins: with 3 and 7 active, GruppoMassimo becomes 7.
        t.AggiornaAttiva(Abilitata);
        if (t.Attivo) GruppoMassimo = g;
    }
    Attiva = GruppoMassimo > 0;
    return Attiva;
}

void T_PuntiTra_Common::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    const auto* s = dynamic_cast<const T_PuntiTra_Common*>(&sorgente);
    // A source of another type passes on just what the base class copies. EsameTra,
    // GruppoStatistica and the two statistics are not copied here.
    if (!s) return;
    Contatori = s->Contatori;
    ContatoriSalvati = s->ContatoriSalvati;
    GruppoMassimo = s->GruppoMassimo;
    for (int g = 1; g <= NumeroGruppi; ++g) Tabelle[size_t(g)]->Assegna(*s->Tabelle[size_t(g)]);
}

void T_PuntiTra_Common::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t, QChar lettera,
                                       T_Cond_Common* oggetto) {
    // Its tables belong to no Tra group: they take part in link examinations only.
    if (!modoLink) return;
    for (int g = 1; g <= GruppoMassimo && g <= NumeroGruppi; ++g)
        Tabelle[size_t(g)]->ElencaPunteggio(esame, lettera, QString::number(g), oggetto);
}

void T_PuntiTra_Common::Stampa(double& y, TmmPrinter& stampante) {
    std::vector<T_PunteggioInt_Common*> tabelle;
    for (int g = 1; g <= NumeroGruppi; ++g) tabelle.push_back(Tabelle[size_t(g)].get());
    StampaPunteggiInt(tabelle, y, stampante);
}
