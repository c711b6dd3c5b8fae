/*
 * Counts windows of even/odd signs along a column and tests the resulting pair, presences and
 * longest run, against one score table. CalcolaValori is the single source of the pair: the column
 * test, the error list, the statistics and both analyses go through it, and it hands kinds 4 and 5
 * to ValoriRipetuti. The column methods read the shared ColonnaCorrente, which must be set before
 * they run. Prepara has to follow a change of the settings, because it decides whether the
 * condition is active.
 */
#include "conditions/T_Sequela.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"
#include "core/TmmPrinter.h"

T_Sequela::T_Sequela(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      TabPresenze(std::make_unique<T_Punteggio>(0, 7, int16_t(NumeriPerColonna), QStringLiteral("Presenze"), true,
                                                gestore ? gestore->Link : nullptr, gestore)),
      StatPresenzeAccettati(std::make_unique<T_FrequenzeRitardi>()),
      StatPresenze(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Sequele");
}

namespace {
// Bit i set when the number at place i + 1 is odd, over the first l places.
unsigned MascheraDispari(const T_Colonna& c, int l) {
    // The lowest bit of a number is its parity, so 3 8 5 gives binary 101, with the first place in
    // bit 0.
    unsigned m = 0;
    for (int i = 0; i < l; ++i) m |= unsigned(c[size_t(i)] & 1u) << i;
    return m;
}

unsigned Rovescia(unsigned w, int n) {
    // Bit i moves to n - 1 - i, so only the n bits of the window are reversed: with n = 3, 001
    // becomes 100.
    unsigned r = 0;
    for (int i = 0; i < n; ++i) r |= (w >> i & 1u) << (n - 1 - i);
    return r;
}
}  // namespace

void T_Sequela::CalcolaValori(const T_Colonna& colonna, int32_t& presenze, int32_t& consecutivi) const {
    presenze = 0;
    consecutivi = 0;
    const int l = NumeriPerColonna < 8 ? NumeriPerColonna : 8;
    const int n = Lunghezza;
    // A length of 0, or one beyond the places read, leaves both results at 0. The steps are
    // checked here too, since the fields are public and can be set without Carica.
    if (n <= 0 || n > l || PassoTrovata < 1 || PassoNonTrovata < 1) return;
    const unsigned dispari = MascheraDispari(colonna, l);
    const unsigned pieno = (1u << n) - 1u;
    if (TipoSequela >= 4) {
        ValoriRipetuti(dispari, l, n, presenze, consecutivi);
        return;
    }
    unsigned modello = 0;
    for (int i = 0; i < n; ++i) modello |= unsigned(Sequela[size_t(i)] == 2) << i;
    int corsa = 0;
    // For odd even odd even odd even and the pattern odd even, steps 2 and 1 test a = 0, 2, 4 and
    // give 3 presences, 3 consecutive. With both steps at 1 the windows between are misses that
    // reset the run, so the result is 3 presences, 1 consecutive.
    for (int a = 0; a <= l - n;) {
        const unsigned w = dispari >> a & pieno;
        bool trovata = false;
        switch (TipoSequela) {
            case 1: trovata = w == modello; break;
            case 2: trovata = w == 0 || w == pieno; break;
            case 3: trovata = w != 0 && w != pieno; break;
            default: break;
        }
        if (trovata) {
            ++presenze;
            ++corsa;
            if (corsa > consecutivi) consecutivi = corsa;
            a += PassoTrovata;
        } else {
            corsa = 0;
            a += PassoNonTrovata;
        }
    }
}

// Kinds 4 and 5: the distinct window patterns in order of appearance, each
// with the starts of its occurrences.
void T_Sequela::ValoriRipetuti(unsigned dispari, int l, int n, int32_t& presenze, int32_t& consecutivi) const {
    // One window pattern with the 1-based places where it was taken. Eight entries and eight
    // starts suffice, as at most 8 places give no more than 8 windows.
    struct Voce {
        unsigned codice;
        int conteggio;
        std::array<int8_t, 8> inizi;
    };
    std::array<Voce, 8> voci{};
    int numeroVoci = 0, migliore = -1, conteggioMigliore = 0;
    // A hit step equal to the length with a miss step of 1 asks for occurrences that do not
    // overlap. The walk still visits every place, because overlap is judged separately for each
    // pattern. Any other setting moves by PassoTrovata alone.
    const bool senzaSovrapposizione = PassoTrovata == n && PassoNonTrovata == 1;
    const int passo = senzaSovrapposizione ? 1 : PassoTrovata;
    const unsigned pieno = (1u << n) - 1u;
    for (int a = 1; a <= l - n + 1; a += passo) {
        const unsigned w = dispari >> (a - 1) & pieno;
        int k = 0;
        while (k < numeroVoci && voci[size_t(k)].codice != w) ++k;
        if (k < numeroVoci) {
            Voce& v = voci[size_t(k)];
            // An occurrence that starts before the previous one of its pattern ends is dropped:
            // with n = 3 and a start at 1, 3 is refused and 4 is taken.
            if (senzaSovrapposizione && v.inizi[size_t(v.conteggio - 1)] + n > a) continue;
            v.inizi[size_t(v.conteggio++)] = int8_t(a);
            if (v.conteggio > conteggioMigliore) {
                migliore = k;
                conteggioMigliore = v.conteggio;
            }
        } else {
            voci[size_t(numeroVoci)] = Voce{w, 1, {int8_t(a)}};
            if (migliore < 0) {
                migliore = numeroVoci;
                conteggioMigliore = 1;
            }
            ++numeroVoci;
        }
    }
    if (TipoSequela == 4) {
        if (migliore < 0) return;
        const Voce& v = voci[size_t(migliore)];
        presenze = v.conteggio;
        if (v.conteggio < 2) return;
        int catena = 1;
        consecutivi = 1;
        for (int i = 1; i < v.conteggio; ++i) {
            // The chain grows only when an occurrence starts right where the previous one ended: n
            // = 2 with starts 1, 3, 6 gives a longest chain of 2.
            catena = v.inizi[size_t(i)] == v.inizi[size_t(i - 1)] + n ? catena + 1 : 1;
            if (catena > consecutivi) consecutivi = catena;
        }
        return;
    }
    // Mirror pairs need two different patterns. Kind 5 leaves consecutivi at 0, and an unknown
    // kind leaves both values at 0.
    if (TipoSequela != 5 || numeroVoci < 2) return;
    std::array<int, 8> resto{};
    for (int i = 0; i < numeroVoci; ++i) resto[size_t(i)] = voci[size_t(i)].conteggio;
    for (int i = 0; i < numeroVoci; ++i)
        for (int j = i + 1; j < numeroVoci; ++j) {
            const unsigned a = voci[size_t(i)].codice, b = voci[size_t(j)].codice;
            // Each pattern has one entry, so one that reads the same both ways finds no partner
            // and adds nothing.
            if (a == b || Rovescia(a, n) != b) continue;
            for (int k = 1; resto[size_t(i)] > 0 && resto[size_t(j)] > 0 && k <= resto[size_t(i)]; ++k) {
                ++presenze;
                --resto[size_t(i)];
                --resto[size_t(j)];
            }
        }
}

QString T_Sequela::TestoTipo() const {
    switch (TipoSequela) {
        case 2: return QStringLiteral("Monotermine");
        case 3: return QStringLiteral("Bitermine");
        case 4: return QStringLiteral("Generica");
        case 5: return QStringLiteral("Specchio");
        default: break;
    }
    QString t;
    for (int i = 0; i < Lunghezza && i < 8; ++i) t += Sequela[size_t(i)] == 2 ? u'D' : u'P';
    return t;
}

void T_Sequela::AccumulaColonna() {
    int32_t p = 0, c = 0;
    CalcolaValori(ColonnaCorrente, p, c);
    StatPresenze->AggiungiEvento(p, c, false);
    if (TabPresenze->ValoreAccettato(p, c)) StatPresenzeAccettati->AggiungiEvento(p, c, false);
}

bool T_Sequela::VerificaColonna() {
    int32_t p = 0, c = 0;
    CalcolaValori(ColonnaCorrente, p, c);
    // The pair is passed on before the verdict, so refused columns reach ContaTraTabella as well.
    ContaTraTabella(Gestore(), *TabPresenze, p, c);
    return TabPresenze->ValoreAccettato(p, c);
}

void T_Sequela::ElencaErrori() {
    int32_t p = 0, c = 0;
    CalcolaValori(ColonnaCorrente, p, c);
    TabPresenze->RegistraErrore(p, c, this, QString(), TestoTipo());
}

bool T_Sequela::Salva(TFileBinario& f) {
    // The type code goes first, but Carica starts from the enabled flag, so the code must be
    // consumed before Carica is called.
    return ScriviValore<uint8_t>(f, Codice) && ScriviBooleano(f, Abilitata) && TabPresenze->SalvaPunteggio(f) &&
           ScriviBlocco(f, Sequela.data(), 8) && ScriviValore<int32_t>(f, Lunghezza) &&
           ScriviValore<int32_t>(f, PassoTrovata) && ScriviValore<int32_t>(f, PassoNonTrovata) &&
           ScriviValore<int32_t>(f, TipoSequela);
}

bool T_Sequela::Carica(TFileBinario& f) {
    bool abilitata = false;
    // Reading goes into locals, and the fields are assigned only after the last check, so a short
    // file does not replace half of the settings.
    T_Punteggio tab(*TabPresenze);
    std::array<uint8_t, 8> sequela{};
    int32_t lunghezza = 0, trovata = 0, nonTrovata = 0, tipo = 0;
    if (!LeggiBooleano(f, abilitata) || !LeggiTabella(f, *TabPresenze, tab, VersioneFileLetto <= 406 ? 5 : 0) ||
        !LeggiBlocco(f, sequela.data(), 8) || !LeggiValore(f, lunghezza) || !LeggiValore(f, trovata) ||
        !LeggiValore(f, nonTrovata) || !LeggiValore(f, tipo))
        return false;
    if (lunghezza < 0 || lunghezza > 8 || trovata < 1 || nonTrovata < 1) return false;
    Abilitata = abilitata;
    *TabPresenze = tab;
    Sequela = sequela;
    Lunghezza = lunghezza;
    PassoTrovata = trovata;
    PassoNonTrovata = nonTrovata;
    TipoSequela = tipo;
    return true;
}

void T_Sequela::AzzeraStatistiche() {
    StatPresenze->Inizializza(NumeriPerColonna - 1);
    StatPresenzeAccettati->Inizializza(NumeriPerColonna - 1);
}

bool T_Sequela::Prepara() {
    TabPresenze->AggiornaAttiva(Abilitata);
    // AggiornaAttiva comes first because Attivo is read here. Without a length there is no window
    // to count, so the condition stays off.
    Attiva = TabPresenze->Attivo && Lunghezza > 0;
    return Attiva;
}

void T_Sequela::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_Sequela*>(&sorgente)) {
        Sequela = s->Sequela;
        TipoSequela = s->TipoSequela;
        Lunghezza = s->Lunghezza;
        PassoTrovata = s->PassoTrovata;
        PassoNonTrovata = s->PassoNonTrovata;
        TabPresenze->Assegna(*s->TabPresenze);
    }
}

void T_Sequela::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                               T_Cond_Common* oggetto) {
    TabPresenze->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

void T_Sequela::Stampa(double& y, TmmPrinter& st) {
    const QString riga = QStringLiteral("Sequela ") + TestoTipo() + QStringLiteral("   Lunghezza : ") +
                         QString::number(Lunghezza) + QStringLiteral("   Passo Trovata : ") +
                         QString::number(PassoTrovata) + QStringLiteral("   Passo NonTrovata : ") +
                         QString::number(PassoNonTrovata);
    // The parameter line heads the one table of the block.
    StampaBloccoTabelle(st, NomeEsteso, y, 1, InizioPaginaTipi, [&](int, double& x, double& yt, double& ym, bool disegna) {
        // Positions advance whether or not disegna is set, so a pass without drawing arrives at
        // the same heights as one that draws.
        if (disegna) st.ScriviTesto(riga, 8, yt);
        yt += st.AltezzaTesto(riga) + 1;
        if (yt > ym) ym = yt;
        TabPresenze->Stampa(x, yt, st, Variante != 0, ym, disegna);
    });
}

void T_Sequela::AnalizzaArchivio() {
    // AccumulaColonna fills the same accumulator, so an archive analysis replaces the counts
    // gathered there.
    StatPresenze->Inizializza(5);
    ScandisciArchivio([&](const TEstrazione& e, int) {
        int32_t p = 0, c = 0;
        CalcolaValori(e.Comb, p, c);
        StatPresenze->AggiungiEvento(p, c, true);
    });
}

void T_Sequela::AnalizzaColonne() {
    StatPresenzeAccettati->Inizializza(NumeriPerColonna - 1);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& col) {
        int32_t p = 0, c = 0;
        CalcolaValori(col, p, c);
        StatPresenzeAccettati->AggiungiEvento(p, c, false);
    });
}
