/*
 * Sorts the numbers 1 to 90 into bands by ranges of outings, delays and IC, and counts how many
 * numbers of each band the draws contain. CalcolaTabellaFasce fills the event table for an
 * interval, Ricalcola picks the bands' numbers from such a table, and AnalizzaFasce checks draws
 * against them. Both archive scans borrow the archive's own filter and put it back afterwards. The
 * bands are also saved and loaded as a fixed-size binary image, whose writer and reader must keep
 * the same field order.
 */
#include "statistics/TFasce.h"

#include <QBuffer>
#include <QFile>

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TGestore90Numeri.h"
#include "platform/FileBinario.h"
#include "statistics/TPosizioniArchivio.h"

// When the bounds cross, the maximum wins: 12 to 8 becomes 8 to 8. Left crossed, they would make
// Ricalcola reject every number for that criterion.
void TDatiFascia::CorreggiLimiti() {
    if (MinUscite > MaxUscite) MinUscite = MaxUscite;
    if (MinRitAtt > MaxRitAtt) MinRitAtt = MaxRitAtt;
    if (MinRitMax > MaxRitMax) MinRitMax = MaxRitMax;
    if (MinIC > MaxIC) MinIC = MaxIC;
}

TFasce::TFasce() { DatiFasce[1].UsaRitAtt = true; }

void TFasce::Ricalcola(const TGestore90Numeri& G90) {
    const auto& eventi = G90.GestoreEventi.Eventi();
    const int32_t valide = G90.GestoreEventi.NumeroDiEventi();
    // Every band is emptied first, so one that is not active ends with no numbers instead of
    // keeping its old ones.
    for (int f = 1; f <= NumeroFasce; ++f) DatiFasce[size_t(f)].Numeri.Azzera();
    for (int n = 1; n <= 90; ++n) {
        // The event of number n sits at n - 1, so the table must hold at least 90 events.
        const TEvento& e = eventi[size_t(n - 1)];
        for (int f = 1; f <= NumeroFasce; ++f) {
            TDatiFascia& d = DatiFasce[size_t(f)];
            if (!d.Attiva()) continue;
            // The criteria in use must all hold, with both bounds included. With outings 10 to 20
            // and delay 5 to 9, a number with 20 and 9 enters, one with 21 and 9 does not.
            if (d.UsaUscite && (e.Uscite < d.MinUscite || e.Uscite > d.MaxUscite)) continue;
            if (d.UsaRitAtt && (e.SettimaneDiAssenza < d.MinRitAtt || e.SettimaneDiAssenza > d.MaxRitAtt)) continue;
            if (d.UsaRitMax && (e.MassimaAssenza < d.MinRitMax || e.MassimaAssenza > d.MaxRitMax)) continue;
            if (d.UsaIC) {
                const double ic = e.IC(valide);
                if (ic < d.MinIC || ic > d.MaxIC) continue;
            }
            d.Numeri.AggiungiNumeri({uint8_t(n)});
        }
    }
}

namespace {
// One criterion block: the flag, three reserved bytes, the bounds.
bool ScriviCriterio(TFileBinario& f, bool usa, int32_t min, int32_t max) {
    // The padding makes the block 12 bytes long: 1 + 3 + 4 + 4.
    const uint8_t zero[3] = {};
    return ScriviBooleano(f, usa) && ScriviBlocco(f, zero, 3) && ScriviValore(f, min) && ScriviValore(f, max);
}
// Any nonzero byte counts as a set flag, and the reserved bytes are read just to move past them.
// The outputs may be partly filled on failure, so the caller passes temporaries.
bool LeggiCriterio(TFileBinario& f, bool& usa, int32_t& min, int32_t& max) {
    uint8_t riservati[3];
    uint8_t b = 0;
    if (!LeggiValore(f, b) || !LeggiBlocco(f, riservati, 3)) return false;
    usa = b != 0;
    return LeggiValore(f, min) && LeggiValore(f, max);
}
}  // namespace

// Returns an empty array if any write fails, which Salva then rejects by its size.
QByteArray TFasce::DatiFile(const std::array<int32_t, 4>& Indici) const {
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    TFileBinario f(buffer);
    bool ok = ScriviValore(f, int32_t(VersioneFile));
    const uint8_t zero[7] = {};
    for (int n = 1; ok && n <= NumeroFasce; ++n) {
        const TDatiFascia& d = DatiFasce[size_t(n)];
        ok = ScriviCriterio(f, d.UsaUscite, d.MinUscite, d.MaxUscite) &&
             ScriviCriterio(f, d.UsaRitAtt, d.MinRitAtt, d.MaxRitAtt) &&
             ScriviCriterio(f, d.UsaRitMax, d.MinRitMax, d.MaxRitMax) && ScriviBooleano(f, d.UsaIC) &&
             ScriviBlocco(f, zero, 7) && ScriviValore(f, d.MinIC) && ScriviValore(f, d.MaxIC) &&
             d.Numeri.ScriviFissa(f);
    }
    for (int32_t i : Indici) ok = ok && ScriviValore(f, i);
    return ok ? dati : QByteArray();
}

bool TFasce::Salva(const QString& NomeFile, const std::array<int32_t, 4>& Indici) const {
    const QByteArray dati = DatiFile(Indici);
    // The size is tested before saving, so an incomplete image does not reach the file.
    return dati.size() == DimensioneFile && SalvaFileDati(NomeFile, dati);
}

// Loading is all or nothing: everything is read into local copies, and the bands, the version and
// Indici change only after the last check has passed.
bool TFasce::CaricaDaDati(const QByteArray& dati, std::array<int32_t, 4>& Indici) {
    if (dati.size() != DimensioneFile) return false;
    // QBuffer needs a modifiable array, and the argument is const.
    QByteArray copia = dati;
    QBuffer buffer(&copia);
    buffer.open(QIODevice::ReadOnly);
    TFileBinario f(buffer);
    std::array<TDatiFascia, 7> letti;
    std::array<int32_t, 4> indici{};
    int32_t versione = 0;
    bool ok = LeggiValore(f, versione);  // read, not tested
    uint8_t riservati[7];
    for (int n = 1; ok && n <= NumeroFasce; ++n) {
        TDatiFascia& d = letti[size_t(n)];
        uint8_t b = 0;
        ok = LeggiCriterio(f, d.UsaUscite, d.MinUscite, d.MaxUscite) &&
             LeggiCriterio(f, d.UsaRitAtt, d.MinRitAtt, d.MaxRitAtt) &&
             LeggiCriterio(f, d.UsaRitMax, d.MinRitMax, d.MaxRitMax) && LeggiValore(f, b) &&
             LeggiBlocco(f, riservati, 7) && LeggiValore(f, d.MinIC) && LeggiValore(f, d.MaxIC) &&
             d.Numeri.LeggiFissa(f) && d.Numeri.NumeriDistintiDa1A90();  // a count above 100 fails here
        d.UsaIC = b != 0;
    }
    // Positions in the archive; -1, no draw chosen, is what a window whose
    // choice was cleared writes.
    for (int32_t& i : indici) ok = ok && LeggiValore(f, i) && i >= -1;
    if (!ok) return false;
    VersioneFileLetto = versione;
    for (int n = 1; n <= NumeroFasce; ++n) DatiFasce[size_t(n)] = letti[size_t(n)];
    Indici = indici;
    return true;
}

bool TFasce::Carica(const QString& NomeFile, std::array<int32_t, 4>& Indici) {
    QFile file(NomeFile);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Checked before readAll, so a file of the wrong size is not loaded into memory.
    if (file.size() != DimensioneFile) return false;
    return CaricaDaDati(file.readAll(), Indici);
}

// Saves the filter's interval and its Tutte flag, then replaces them for the lifetime of this
// object. It holds a reference, so the archive must outlive it.
TIntervalloFiltroTemporaneo::TIntervalloFiltroTemporaneo(TArchivio& Arc, int Inizio, int Fine) : arc_(Arc) {
    TClasseDiEstrazioni& c = Arc.ClasseDiEstrazioni;
    inizio_ = c.PosizioneIniziale;
    fine_ = c.PosizioneFinale;
    tutte_ = c.Tutte;
    c.PosizioneIniziale = Inizio;
    c.PosizioneFinale = Fine;
    c.Tutte = false;
}

// Restoring here covers every way out of the scope, early returns and exceptions included.
TIntervalloFiltroTemporaneo::~TIntervalloFiltroTemporaneo() {
    TClasseDiEstrazioni& c = arc_.ClasseDiEstrazioni;
    c.PosizioneIniziale = inizio_;
    c.PosizioneFinale = fine_;
    c.Tutte = tutte_;
}

void CalcolaTabellaFasce(TArchivio& Arc, int Inizio, int Fine, TGestore90Numeri& G90) {
    // Must stay a named local: a temporary would restore the filter before the scan below starts.
    TIntervalloFiltroTemporaneo intervallo(Arc, Inizio, Fine);
    G90.AnalizzaArchivio(true);
}

QString TestoConcorso(int numero, int anno) {
    // The ordinal sign is not ASCII, hence the explicit UTF-8 conversion.
    return QString::fromUtf8("Nº ") + QString::number(numero) + " del " + QString::number(anno);
}

TAnalisiFasce AnalizzaFasce(TArchivio& Arc, const TFasce& Fasce, const std::array<bool, 7>& Scelte, int Inizio,
                            int Fine) {
    TAnalisiFasce r;
    // A negative or reversed interval gives an empty result and leaves the filter untouched.
    if (Inizio < 0 || Fine < Inizio) return r;
    TIntervalloFiltroTemporaneo intervallo(Arc, Inizio, Fine);
    // A Fine past the end is cut to the last draw; with an empty archive this is -1 and the loop
    // does not run.
    const int ultimo = std::min(Fine, Arc.Count() - 1);
    for (int i = Inizio; i <= ultimo; ++i) {
        const TEstrazione& e = Arc.Estrazioni[size_t(i)];
        if (e.Vuota() || !Arc.ClasseDiEstrazioni.EstrazioneAccettata(e, i)) continue;
        // Each chosen band is checked on its own, so one draw can add several rows.
        for (int f = 1; f <= TFasce::NumeroFasce; ++f) {
            if (!Scelte[size_t(f)]) continue;
            const TCombinazione& banda = Fasce.DatiFasce[size_t(f)].Numeri;
            int h = 0;
            for (int j = 0; j < 6; ++j) h += banda.Contiene(e.Comb[size_t(j)]);
            if (h == 0) continue;
            // Events 1 to 5 are plain hits, 6 is five hits plus the complementary number, and 7 is
            // all six. Six hits must therefore move up to 7, and the complementary number matters
            // only with exactly five.
            int evento = h;
            if (h == 6)
                evento = 7;
            else if (h == 5 && banda.Contiene(e.NumCompl))
                evento = 6;
            ++r.Riepilogo[size_t(f)][size_t(evento)];
            TRigaAnalisiFasce riga;
            riga.Data = TestoConcorso(e.Numero, e.Anno());
            TCombinazione c;
            ColonnaACombinazione(e.Comb, c);
            riga.Numeri = c.ComeTesto(true);
            riga.Comb = e.Comb;
            riga.Evento = evento;
            riga.Fascia = f;
            r.Dettagli.push_back(riga);
        }
    }
    return r;
}
