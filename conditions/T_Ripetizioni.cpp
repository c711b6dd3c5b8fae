/*
 * Judges a column by how much of it repeats earlier draws of the archive. In distance mode
 * CalcolaValori picks the draw through IndiceConfronto and Confronta turns the pair into a count
 * and a longest run; in sum mode SommaRipetizioni adds up the counts alone. The same values then
 * go to the column test, the error list and the statistics, with Somma choosing table and path
 * each time. Prepara settles which table makes the condition active, and an accumulator has to be
 * sized for the current mode before events enter it.
 */
#include "conditions/T_Ripetizioni.h"

#include <bit>

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include <algorithm>
#include "core/TmmPrinter.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"
#include "conditions/ValoriPariDispari.h"
#include "core/Globali.h"
#include "core/TArchivio.h"

T_Ripetizioni::T_Ripetizioni(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabRipetizioni(std::make_unique<T_Punteggio>(0, 8, 8, QStringLiteral("Ripetizioni"), true,
                                                   gestore ? gestore->Link : nullptr, gestore)),
      TabSomma(std::make_unique<T_PunteggioInt>(QStringLiteral("Somma delle Ripetizioni"),
                                                gestore ? gestore->Link : nullptr, gestore)),
      StatRipetizioniAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatRipetizioni(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Ripetizioni");
}

// Doubles as the index of the draw to come: with 100 draws, at indexes 0 to 99, it gives 100, and
// distance 1 then reaches index 99. Without an archive it is 0.
int32_t T_Ripetizioni::NumeroEstrazioni() const { return ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0; }

// An EstrazioneForzata of -1 means none is forced; other values replace the caller's index,
// including one already shifted by ScostamentoArchivio. Applying it twice gives the same result as
// once.
int32_t T_Ripetizioni::Corrente(int32_t corrente) const {
    const T_GestoreCondizionamenti_Common* g = Gestore();
    return g && g->EstrazioneForzata != -1 ? g->EstrazioneForzata : corrente;
}

// The pointer leads into the record itself, not into a copy, so it must not outlive that record.
const T_Colonna* T_Ripetizioni::Estrazione(int32_t indice) const {
    const TEstrazione* e = EstrazioneArchivio(indice);
    return e ? &e->Comb : nullptr;
}

// Both variants reduce the comparison to a mask with one bit per place, set where the place does
// not match, and read the count of zeros and their longest run from TabellaSegni at
// [length][mask]. Example with 6 places: if only places 2 and 5 fail, the mask is 010010, the
// count is 4 and the longest run is 2 (places 3 and 4).
void T_Ripetizioni::Confronta(const T_Colonna& colonna, const T_Colonna* estrazione, int32_t& presenze,
                              int32_t& consecutivi) const {
    // Cleared before the null check, so a missing draw yields 0 and 0 rather than the caller's old
    // values.
    presenze = 0;
    consecutivi = 0;
    if (!estrazione) return;
    const int n = NumeriPerColonna < 8 ? NumeriPerColonna : 8;
    if (Variante == 1) {
        // Places with the same parity: the zeros of the difference pattern.
        const unsigned diversi = SchemaPariDispari(colonna, n) ^ SchemaPariDispari(*estrazione, n);
        const auto& v = valori_pari_dispari::TabellaSegni[size_t(n)][diversi];
        presenze = v[0];
        consecutivi = v[1];
        return;
    }
    // The places of the draw whose number the column holds, through a mask of
    // the column's numbers (two registers, fixed 8 places, then the length);
    // a byte past 127 (no number) takes the plain walk.
    const unsigned lunghezza = (1u << n) - 1u;
    // Together the two words hold one bit for each number 0 to 127: 5 sets bit 5 of basso, 70 sets
    // bit 6 of alto.
    uint64_t basso = 0, alto = 0;
    unsigned fuori = 0;
    // The loop runs over all 8 places whatever the length; a place past the length gives b = 0 and
    // adds nothing to fuori, so leftover bytes cannot count as numbers. The & 63 keeps the shift
    // below 64, beyond which it would be undefined.
    for (int i = 0; i < 8; ++i) {
        const unsigned x = colonna[size_t(i)], y = (*estrazione)[size_t(i)];
        const uint64_t b = (lunghezza >> i & 1u) ? uint64_t(1) << (x & 63) : 0;
        basso |= x < 64 ? b : 0;
        alto |= x < 64 ? 0 : b;
        fuori |= (lunghezza >> i & 1u) ? (x | y) : 0;
    }
    // Bit 7 is set here when a used place of either side holds 128 or more. Such a byte would be
    // mistaken for a smaller one in the masks: 200 & 63 is 8, the bit that stands for 72 in alto.
    if (fuori & 0x80) {
        int p = 0, c = 0;
        PresenzeConsecutive(colonna, *estrazione, p, c);
        presenze = p;
        consecutivi = c;
        return;
    }
    unsigned assenti = 0;  // bit j: place j+1 of the draw not held
    for (int j = 0; j < 8; ++j) {
        const unsigned y = (*estrazione)[size_t(j)];
        const uint64_t parola = y < 64 ? basso : alto;
        assenti |= unsigned(!(parola >> (y & 63) & 1)) << j;
    }
    // The loop also tested the draw's places past the length; their bits must go, because the
    // table is read with a pattern of n bits.
    assenti &= lunghezza;
    const auto& v = valori_pari_dispari::TabellaSegni[size_t(n)][assenti];
    presenze = v[0];
    consecutivi = v[1];
}

// With corrente 10, distance 3 gives index 7 and distance 12 gives 0, so a distance that is too
// long compares with the first draw. SommaRipetizioni treats that case differently.
int32_t T_Ripetizioni::IndiceConfronto(int32_t corrente, int32_t distanza) const {
    corrente = Corrente(corrente);
    return distanza > corrente ? 0 : corrente - distanza;
}

void T_Ripetizioni::CalcolaValori(const T_Colonna& colonna, int32_t corrente, int32_t distanza, int32_t& presenze,
                                  int32_t& consecutivi) const {
    Confronta(colonna, Estrazione(IndiceConfronto(corrente, distanza)), presenze, consecutivi);
}

void T_Ripetizioni::SommaRipetizioni(const T_Colonna& colonna, int32_t corrente, int32_t& totale) const {
    corrente = Corrente(corrente);
    totale = 0;
    const int n = NumeriPerColonna < 8 ? NumeriPerColonna : 8;
    for (int32_t d : Concorsi) {
        // A distance reaching before the archive is left out, not moved to draw 0 as in
        // IndiceConfronto. With corrente 5 and distances 4 to 7, draws 1 and 0 are added and
        // distances 6 and 7 add nothing.
        if (d > corrente) continue;
        const T_Colonna* e = Estrazione(corrente - d);
        if (!e) continue;
        if (Variante == 1)
            totale += n - std::popcount(SchemaPariDispari(colonna, n) ^ SchemaPariDispari(*e, n));
        else
            totale += NumeriComuniColonne(colonna, *e);
    }
}

// Each event goes to StatRipetizioni, and again to StatRipetizioniAccettati when the table accepts
// the value, so the second is a subset of the first. Distance mode records the first distance
// alone, which gives one event per column however many distances are set.
void T_Ripetizioni::AccumulaColonna() {
    const int32_t corrente = NumeroEstrazioni();
    if (Somma) {
        int32_t t = 0;
        SommaRipetizioni(ColonnaCorrente, corrente, t);
        const int i = IndiceIntervallo(*TabSomma, t);
        StatRipetizioni->AggiungiEvento(i, 0, false);
        if (TabSomma->ValoreAccettato(t)) StatRipetizioniAccettati->AggiungiEvento(i, 0, false);
        return;
    }
    // front() on an empty vector is undefined, so this check must stay ahead of it.
    if (Concorsi.empty()) return;
    int32_t p = 0, c = 0;
    CalcolaValori(ColonnaCorrente, corrente, Concorsi.front(), p, c);
    StatRipetizioni->AggiungiEvento(p, c, false);
    if (TabRipetizioni->ValoreAccettato(p, c)) StatRipetizioniAccettati->AggiungiEvento(p, c, false);
}

bool T_Ripetizioni::VerificaColonna() {
    T_GestoreCondizionamenti_Common* g = Gestore();
    // The offset moves the reference back: with 100 draws and an offset of 2, distance 1 reads
    // index 97 instead of 99.
    const int32_t corrente = NumeroEstrazioni() - (g ? g->ScostamentoArchivio : 0);
    if (Somma) {
        int32_t t = 0;
        SommaRipetizioni(ColonnaCorrente, corrente, t);
        return TabSomma->ValoreAccettato(t);
    }
    // Collects the outcome of each distance: the loop stops once Continua refuses to go on, and
    // Esito gives the verdict. A skipped distance reaches neither ContaTraTabella nor Prova, so it
    // weighs neither for nor against the column.
    TVerificaTabelle v(g);
    for (size_t k = 0; k < Concorsi.size() && v.Continua(); ++k) {
        // No draw at that distance (an empty record before the first draws): nothing to test.
        if (!Estrazione(IndiceConfronto(corrente, Concorsi[k]))) continue;
        int32_t p = 0, c = 0;
        CalcolaValori(ColonnaCorrente, corrente, Concorsi[k], p, c);
        ContaTraTabella(g, *TabRipetizioni, p, c);
        v.Prova(TabRipetizioni->ValoreAccettato(p, c));
    }
    return v.Esito();
}

// Goes through all distances with no early stop, unlike VerificaColonna, and hands over the values
// without testing them first.
void T_Ripetizioni::ElencaErrori() {
    const int32_t corrente = NumeroEstrazioni();
    if (Somma) {
        int32_t t = 0;
        SommaRipetizioni(ColonnaCorrente, corrente, t);
        TabSomma->RegistraErrore(t, this, QStringLiteral("Ripetizioni"), QStringLiteral("Somma"));
        return;
    }
    for (int32_t d : Concorsi) {
        int32_t p = 0, c = 0;
        CalcolaValori(ColonnaCorrente, corrente, d, p, c);
        TabRipetizioni->RegistraErrore(p, c, this, QStringLiteral("Ripetizioni"), QStringLiteral("Normali"));
    }
}

void T_Ripetizioni::ImpostaNomeEsteso(const QString& percorso) {
    ComponiNomeEsteso(percorso, Somma ? QStringLiteral("Somma ") + Nome : Nome);
}

// The order of the writes is the file layout and must match Carica, which starts after Codice: the
// code has to be consumed before Carica is called. Both tables are written in either mode, so the
// layout does not depend on Somma.
bool T_Ripetizioni::Salva(TFileBinario& f) {
    if (!ScriviValore<uint8_t>(f, Codice) || !ScriviBooleano(f, Abilitata) || !ScriviBooleano(f, Somma) ||
        !ScriviValore<uint8_t>(f, Variante) || !TabRipetizioni->SalvaPunteggio(f) || !TabSomma->SalvaPunteggio(f) ||
        !ScriviValore<int32_t>(f, int32_t(Concorsi.size())))
        return false;
    for (int32_t d : Concorsi)
        if (!ScriviValore<int32_t>(f, d)) return false;
    return true;
}

// Reads into locals and assigns the members once everything has been read and checked, so a file
// that ends early does not leave a half-loaded condition.
bool T_Ripetizioni::Carica(TFileBinario& f) {
    bool abilitata = false, somma = false;
    uint8_t variante = 0;
    T_Punteggio ripetizioni(*TabRipetizioni);
    T_PunteggioInt tabSomma(*TabSomma);
    int32_t n = 0;
    if (!LeggiBooleano(f, abilitata) || !LeggiBooleano(f, somma) || !LeggiValore(f, variante) ||
        !LeggiTabella(f, *TabRipetizioni, ripetizioni) || !LeggiTabella(f, *TabSomma, tabSomma) ||
        !LeggiValore(f, n))
        return false;
    // Checked before the vector is allocated, so a damaged count cannot ask for a huge or negative
    // size. Each distance takes 4 bytes: a count of 10 needs at least 40 bytes left in the file.
    if (n < 0 || n > MassimoConcorsi || qint64(n) * 4 > f.BytesRimasti()) return false;
    std::vector<int32_t> concorsi(static_cast<size_t>(n));
    for (int32_t& d : concorsi)
        // A distance picks a draw before the current one: 0 or less is damage.
        if (!LeggiValore(f, d) || d < 1) return false;
    Abilitata = abilitata;
    Somma = somma;
    Variante = variante;
    *TabRipetizioni = ripetizioni;
    *TabSomma = tabSomma;
    Concorsi = std::move(concorsi);
    return true;
}

// Events carry an interval index in sum mode and a count of places otherwise, so the size follows
// Somma; after a change of mode the accumulators must be sized again.
void T_Ripetizioni::AzzeraStatistiche() {
    const int n = Somma ? 42 : NumeriPerColonna;
    StatRipetizioni->Inizializza(n);
    StatRipetizioniAccettati->Inizializza(n);
}

// Both tables are refreshed, but only the one in use decides: an active TabSomma does not switch
// the condition on while Somma is false.
bool T_Ripetizioni::Prepara() {
    TabRipetizioni->AggiornaAttiva(Abilitata);
    TabSomma->AggiornaAttiva(Abilitata);
    Attiva = Somma ? TabSomma->Attivo : TabRipetizioni->Attivo;
    return Attiva;
}

// The tables are filled in place, so pointers to them stay valid. A source of another type passes
// on the base part alone.
void T_Ripetizioni::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_Ripetizioni*>(&sorgente)) {
        TabRipetizioni->Assegna(*s->TabRipetizioni);
        TabSomma->Assegna(*s->TabSomma);
        Somma = s->Somma;
        Concorsi = s->Concorsi;
    }
}

void T_Ripetizioni::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                   T_Cond_Common* oggetto) {
    if (Somma) {
        // Interval tables have no Tra group: they take part in link examinations only.
        if (modoLink) TabSomma->ElencaPunteggio(esame, lettera, QStringLiteral("Somma"), oggetto);
    } else
        TabRipetizioni->ElencaPunteggio(esame, modoLink, gruppo, lettera, QStringLiteral("Normali"), oggetto);
}

QString T_Ripetizioni::TestoConcorsi() const {
    if (Concorsi.empty()) return {};
    const int32_t primo = Concorsi.front(), ultimo = Concorsi.back();
    // Looks only at the two ends and the size, so the list must be ascending without repeats: 2,
    // 3, 4 gives 4 - 2 + 1 = 3, the size, and prints "2-4"; 1, 3 gives 3 against a size of 2 and
    // is listed. The 64-bit subtraction cannot overflow.
    if (int64_t(ultimo) - primo + 1 == int64_t(Concorsi.size()))
        return Concorsi.size() == 1 ? QString::number(primo) : QStringLiteral("%1-%2").arg(primo).arg(ultimo);
    QStringList parti;
    for (int32_t d : Concorsi) parti << QString::number(d);
    return parti.join(QStringLiteral(", "));
}

void T_Ripetizioni::AnalizzaArchivio() {
    StatRipetizioni->Inizializza(Somma ? 42 : 6);
    // Unlike the other scans this one never polls the cancel flag: the
    // window's cancel button only closes the window.
    SalvaLunghezzaColonne();
    // The scan reads the draws as columns of 6 numbers. The length is shared with the other
    // methods, so the saved one must be put back at the end; a return added inside the scan would
    // leave it at 6.
    NumeriPerColonna = 6;
    IniziaAnalisiArchivio();
    const TArchivio* a = ArchivioEstrazioni;
    for (int i = 0; a && i < a->Count(); ++i) {
        const TEstrazione& e = a->Estrazioni[size_t(i)];
        // A refused draw is not measured, yet it keeps its index, so distances still count it and
        // later draws can be compared with it.
        if (!a->ClasseDiEstrazioni.EstrazioneAccettata(e, i)) continue;
        // A draw with no draw d places before it is not counted.
        if (Somma) {
            // With the list ascending, back() is the longest distance, so waiting for it keeps
            // sums with missing terms out of the statistics: for distances 1 to 3 the first draw
            // counted is index 3.
            const int32_t d = Concorsi.empty() ? 0 : Concorsi.back();
            if (i >= d && Estrazione(i - d)) {
                int32_t t = 0;
                SommaRipetizioni(e.Comb, i, t);
                StatRipetizioni->AggiungiEvento(IndiceIntervallo(*TabSomma, t), 0, true);
            }
        } else if (!Concorsi.empty() && i >= Concorsi.front() && Estrazione(i - Concorsi.front())) {
            int32_t p = 0, c = 0;
            CalcolaValori(e.Comb, i, Concorsi.front(), p, c);
            StatRipetizioni->AggiungiEvento(p, c, true);
        }
        AvanzaAnalisiArchivio();
    }
    ChiudiAnalisiArchivio();
    RipristinaLunghezzaColonne();
}

// Fills StatRipetizioniAccettati afresh from the columns of the system, without asking the tables
// again; distance mode uses the first distance, as in AccumulaColonna.
void T_Ripetizioni::AnalizzaColonne() {
    StatRipetizioniAccettati->Inizializza(Somma ? 42 : NumeriPerColonna);
    const int32_t corrente = NumeroEstrazioni();
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& col) {
        if (Somma) {
            int32_t t = 0;
            SommaRipetizioni(col, corrente, t);
            StatRipetizioniAccettati->AggiungiEvento(IndiceIntervallo(*TabSomma, t), 0, false);
        } else if (!Concorsi.empty()) {
            int32_t p = 0, c = 0;
            CalcolaValori(col, corrente, Concorsi.front(), p, c);
            StatRipetizioniAccettati->AggiungiEvento(p, c, false);
        }
    });
}

void T_Ripetizioni::Stampa(double& y, TmmPrinter& stampante) {
    const QString testo = QStringLiteral("Concorsi precedenti : ") + TestoConcorsi();
    // The block may run with disegna false, where nothing is written but x and ym must still come
    // out as when drawing.
    StampaBloccoTabelle(stampante, NomeEsteso, y, 1, InizioPaginaTipi, [&](int, double& x, double& yt, double& ym, bool disegna) {
        if (disegna) stampante.ScriviTesto(testo, 8, yt + TabRipetizioni->AltezzaBlocco(stampante) / 2);
        ym = std::max(ym, yt + TabRipetizioni->AltezzaBlocco(stampante) / 2 + stampante.AltezzaTesto(testo));
        // The table starts after the left margin of 8, the text and a gap of 6: a text 50 wide
        // puts it at 64.
        x = 8 + stampante.LarghezzaTesto(testo) + 6;
        if (Somma)
            TabSomma->Stampa(x, yt, stampante, ym, disegna);
        else
            TabRipetizioni->Stampa(x, yt, stampante, Variante != 0, ym, disegna);
    });
}
