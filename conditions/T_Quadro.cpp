/*
 * Counts how many sub-conditions a column satisfies and how long their longest consecutive run is,
 * then lets TabAccettate judge the pair. CalcolaValori is the core of testing, error listing and
 * statistics; Scorciatoia tells it whether a verdict is enough or exact counts are needed. Testing
 * sub-conditions has side effects on ColonnaCorrente and on the shared Tra and link counters, so
 * callers copy the column first and error listing saves and restores the counters. Reading builds
 * a complete replacement before touching the object, and printing lays the sub-conditions out in
 * strips that may continue on new pages.
 */
#include "conditions/T_Quadro.h"

#include <QFont>

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/SupportoTipi.h"
#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_Link_Common.h"
#include "conditions/T_PuntiTra_Common.h"
#include "core/TTelaStampa.h"
#include "core/TmmPrinter.h"
#include "platform/FileBinario.h"

T_Quadro::T_Quadro(T_GestoreCondizionamenti_Common* gestore)
    : T_CondizionatoreMultiplo(gestore),
      TabAccettate(std::make_unique<T_Punteggio>(0, 999, int16_t(NumeriPerColonna), QStringLiteral("Accettate"), true,
                                                 gestore ? gestore->Link : nullptr, gestore)),
      StatAccettate(std::make_unique<T_FrequenzeRitardi>()),
      StatAccettateAccettati(std::make_unique<T_FrequenzeRitardi>()) {
    // Within a constructor the virtual call resolves to this class's own version, not to an
    // override in a derived class.
    CreaLista();
}

void T_Quadro::CreaLista() {
    ImpostaLista(Codice, QStringLiteral("Quadro"));
    UsaRelazione = true;
    Relazione = RelazioneAND;
}

QString T_Quadro::TestoRelazione(uint8_t relazione) {
    switch (relazione) {
        case RelazioneOR: return QStringLiteral("OR");
        case RelazioneXOR: return QStringLiteral("XOR");
        case RelazioneNOT: return QStringLiteral("NOT");
        default: return QStringLiteral("AND");
    }
}

// Replaces the accepted values in both parts of the table. With four sub-conditions AND accepts 4,
// OR 1 to 4, XOR 1 and NOT 0. The result depends on the current list length, so it must be applied
// again after a sub-condition is added or removed.
void T_Quadro::ApplicaRelazione() {
    // Inactive sub-conditions are included, which agrees with CalcolaValori counting them as
    // satisfied.
    const int n = Lista->Conteggio;
    TPartePunteggio& p = TabAccettate->Presenza;
    for (auto& v : p.Valori) v = TValorePunteggio{};
    for (auto& v : TabAccettate->Consecutivi.Valori) v = TValorePunteggio{};
    auto accetta = [&](int da, int a) {
        for (int v = da; v <= a && v <= TabAccettate->Max; ++v) p.Valori[size_t(v)].Stato = 1;
    };
    switch (Relazione) {
        case RelazioneAND: accetta(n, n); break;
        case RelazioneOR: accetta(1, n); break;
        case RelazioneXOR: accetta(1, 1); break;
        case RelazioneNOT: accetta(0, 0); break;
        default: break;
    }
}

// colonna should not refer to ColonnaCorrente itself: it is the master copy from which the global
// is reset before each sub-condition.
void T_Quadro::CalcolaValori(const T_Colonna& colonna, int32_t& presenze, int32_t& consecutivi) {
    presenze = 0;
    consecutivi = 0;
    ColonnaCorrente = colonna;
    const T_GestoreCondizionamenti_Common* g = Gestore();
    // Reports and complete evaluations need every sub-condition tested, so they rule out the
    // shortcut even when Scorciatoia is set.
    const bool tutte = g && (g->InReport || g->ValutazioneCompleta);
    if (Scorciatoia && UsaRelazione && !tutte) {
        // AND accepts just the full count, so one refusal settles the verdict. If the second of
        // three fails, the result is 0 and 0 and the third is not tested; if all pass, it is 3 and
        // 3.
        if (Relazione == RelazioneAND) {
            for (TNodoCondizione* n = Lista->Testa; n; n = n->Successivo) {
                T_Cond_Common& c = *n->Condizione;
                ColonnaCorrente = colonna;
                if (c.Attiva && c.Abilitata && !c.VerificaColonna()) {
                    presenze = consecutivi = 0;
                    return;
                }
                consecutivi = ++presenze;
            }
            return;
        }
        // One satisfied sub-condition is enough for OR, so the first one found returns 1 and 1.
        // That run length is not the true one, hence the requirement that the consecutive part is
        // unused. XOR and NOT go on to the full count below.
        if (Relazione == RelazioneOR && !TabAccettate->Consecutivi.Usata) {
            for (TNodoCondizione* n = Lista->Testa; n; n = n->Successivo) {
                T_Cond_Common& c = *n->Condizione;
                ColonnaCorrente = colonna;
                if (!c.Attiva || !c.Abilitata || c.VerificaColonna()) {
                    presenze = consecutivi = 1;
                    return;
                }
            }
            return;
        }
    }
    // corsa is the run in progress and consecutivi the longest so far. Outcomes yes, yes, no, yes
    // give presenze 3 and consecutivi 2.
    int corsa = 0;
    for (TNodoCondizione* n = Lista->Testa; n; n = n->Successivo) {
        T_Cond_Common& c = *n->Condizione;
        ColonnaCorrente = colonna;
        if (!c.Attiva || c.VerificaColonna()) {
            ++presenze;
            if (++corsa > consecutivi) consecutivi = corsa;
        } else {
            corsa = 0;
        }
    }
    // The last sub-condition may have changed the global, and callers go on using the column they
    // set.
    ColonnaCorrente = colonna;
}

void T_Quadro::AccumulaColonna() {
    // Statistics need the real counts, not the 0 or 1 that a shortcut can return.
    Scorciatoia = false;
    // A copy is needed because CalcolaValori takes a reference and writes ColonnaCorrente while it
    // works. A reference to the global would follow those changes.
    const T_Colonna colonna = ColonnaCorrente;
    int32_t p = 0, c = 0;
    CalcolaValori(colonna, p, c);
    StatAccettate->AggiungiEvento(p, c, false);
    if (TabAccettate->ValoreAccettato(p, c)) StatAccettateAccettati->AggiungiEvento(p, c, false);
}

bool T_Quadro::VerificaColonna() {
    Scorciatoia = true;
    const T_Colonna colonna = ColonnaCorrente;
    int32_t p = 0, c = 0;
    CalcolaValori(colonna, p, c);
    // Cleared at once, so that a later direct call to CalcolaValori gets exact counts.
    Scorciatoia = false;
    ContaTraTabella(Gestore(), *TabAccettate, p, c);
    return TabAccettate->ValoreAccettato(p, c);
}

void T_Quadro::ElencaErrori() {
    Scorciatoia = false;
    T_GestoreCondizionamenti_Common* g = Gestore();
    const T_Colonna colonna = ColonnaCorrente;
    auto* puntiTra = g ? dynamic_cast<T_PuntiTra_Common*>(g->Condizione(26)) : nullptr;
    T_ContatoriLink* link = g ? g->Link : nullptr;
    // Saving and restoring must go through the same type, so the branch chosen here is repeated
    // after the calculation.
    auto* linkPieno = dynamic_cast<T_Link_Common*>(link);
    // The values are taken without counting the sub-conditions twice.
    if (puntiTra) puntiTra->SalvaContatori();
    if (g) g->SalvaContatoriTra();
    if (linkPieno)
        linkPieno->SalvaContatori();
    else if (link)
        link->SalvaContatori();
    int32_t p = 0, c = 0;
    CalcolaValori(colonna, p, c);
    if (puntiTra) puntiTra->RipristinaContatori();
    if (g) g->RipristinaContatoriTra();
    if (linkPieno)
        linkPieno->RipristinaContatori();
    else if (link)
        link->RipristinaContatori();
    TabAccettate->RegistraErrore(p, c, this, NomeEsteso, QStringLiteral("Pres. Condizioni"));
    if (!g) return;
    // Taken after the quadro's own error is registered, so the cut below removes just the lines of
    // its sub-conditions. If the list held 2 lines here and they add 3, an accepted quadro goes
    // back to 2; with ElencaTutto all 5 stay.
    const size_t righe = g->ListaErrori.size();
    Lista->ElencaErroriAttive(colonna);
    ColonnaCorrente = colonna;
    // Failures inside an accepted quadro are no reasons of rejection.
    if (!g->ElencaTutto && TabAccettate->ValoreAccettato(p, c) && g->ListaErrori.size() > righe)
        g->ListaErrori.resize(righe);
}

void T_Quadro::AnalizzaArchivio() {
    Scorciatoia = false;
    StatAccettate->Inizializza(999);
    T_GestoreCondizionamenti_Common* g = Gestore();
    auto* link = g ? dynamic_cast<T_Link_Common*>(g->Link) : nullptr;
    // NumeriPerColonna is shared by the whole program, so its value is saved, set to 6 for Prepara
    // alone and put back before the scan starts.
    SalvaLunghezzaColonne();
    NumeriPerColonna = 6;
    Prepara();
    RipristinaLunghezzaColonne();
    // Follows Prepara, which settles which conditions are active.
    if (link) link->AggiornaLinkUsate();
    const int totale = ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0;
    ScandisciArchivio([&](const TEstrazione& e, int i) {
        // Link uses would otherwise pile up from one draw to the next and affect the tests of
        // later draws.
        if (g && g->Link) g->Link->AzzeraContatori();
        // Gives the distance from the end of the archive: with 100 draws, index 40 gives 60.
        if (g) g->ScostamentoArchivio = totale - i;
        int32_t p = 0, c = 0;
        CalcolaValori(e.Comb, p, c);
        StatAccettate->AggiungiEvento(p, c, true);
    });
}

void T_Quadro::AnalizzaColonne() {
    Scorciatoia = false;
    StatAccettateAccettati->Inizializza(999);
    T_GestoreCondizionamenti_Common* g = Gestore();
    if (auto* link = g ? dynamic_cast<T_Link_Common*>(g->Link) : nullptr) link->AggiornaLinkUsate();
    // The table is not consulted here: each column visited goes into the accepted statistics with
    // its counts.
    PerOgniColonnaSistema(g, [&](const T_Colonna& col) {
        if (g && g->Link) g->Link->AzzeraContatori();
        int32_t p = 0, c = 0;
        CalcolaValori(col, p, c);
        StatAccettateAccettati->AggiungiEvento(p, c, false);
    });
}

// The field order is the file format and must match Carica. The leading type byte is the one
// exception, as the caller of Carica reads it.
bool T_Quadro::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Codice) && ScriviStringaCortaFissa(f, Nome, 255) && ScriviBooleano(f, Abilitata) &&
           ScriviBooleano(f, UsaRelazione) && ScriviValore<uint8_t>(f, Relazione) && TabAccettate->SalvaPunteggio(f) &&
           ScriviListaTesti(f, Commento) && Lista->Salva(f);
}

namespace {
// How deep the quadro being read sits inside others.
int profonditaLettura = 0;
}  // namespace

bool T_Quadro::Carica(TFileBinario& f) {
    T_GestoreCondizionamenti_Common* g = Gestore();
    // Sub-conditions are created by the manager, so nothing can be read without one. The depth
    // counter starts at 0, so sixteen nested levels are read, the outermost included, and a
    // seventeenth is refused.
    if (!g || profonditaLettura >= MassimoAnnidamento) return false;
    // The destructor lowers the depth on each way out, failed reads included. Otherwise one bad
    // record would use up levels for later reads.
    struct TLivello {
        TLivello() { ++profonditaLettura; }
        ~TLivello() { --profonditaLettura; }
    } livello;
    QString nome;
    bool abilitata = false, usaRelazione = false;
    uint8_t relazione = 0;
    // Work happens on a copy, and the fields and list change after the last read has succeeded.
    T_Punteggio tab(*TabAccettate);
    QStringList commento;
    if (!LeggiStringaCortaFissa(f, nome, 255) || !LeggiBooleano(f, abilitata) || !LeggiBooleano(f, usaRelazione) ||
        !LeggiValore(f, relazione) || !LeggiTabella(f, *TabAccettate, tab) || !LeggiListaTesti(f, commento))
        return false;
    if (relazione > RelazioneNOT) return false;
    // The sub-conditions, as the group reader does, with the board's limit.
    T_GestoreListaCondizioni nuova(g);
    uint8_t tipo = 0;
    if (!LeggiValore(f, tipo)) return false;
    while (tipo != T_GestoreListaCondizioni::FineLista) {
        // Tested before the next condition is created: the 999th is still accepted, a 1000th fails
        // the whole record.
        if (nuova.Conteggio >= MassimoSottocondizioni) return false;
        std::unique_ptr<T_Cond_Common> c = g->CreaCondizione(tipo);
        // A nested quadro comes back into this same method here, which is how the depth grows.
        if (!c || !c->Carica(f)) return false;
        nuova.Aggiungi(std::move(c));
        if (!LeggiValore(f, tipo)) return false;
    }
    Nome = nome;
    Abilitata = abilitata;
    UsaRelazione = usaRelazione;
    Relazione = relazione;
    *TabAccettate = tab;
    Commento = commento;
    Lista->Scambia(nuova);
    return true;
}

void T_Quadro::AzzeraStatistiche() {
    StatAccettate->Inizializza(999);
    StatAccettateAccettati->Inizializza(999);
}

bool T_Quadro::Prepara() {
    TabAccettate->AggiornaAttiva(Abilitata);
    // With an inactive table the quadro has nothing to test, so the base preparation is skipped.
    if (!TabAccettate->Attivo) {
        Attiva = false;
        return false;
    }
    return T_CondizionatoreMultiplo::Prepara();
}

void T_Quadro::Assegna(const T_Cond_Common& sorgente) {
    T_CondizionatoreMultiplo::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_Quadro*>(&sorgente)) {
        TabAccettate->Assegna(*s->TabAccettate);
        UsaRelazione = s->UsaRelazione;
        Relazione = s->Relazione;
    }
}

void T_Quadro::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                              T_Cond_Common* oggetto) {
    // The quadro's own table is listed under the enclosing object when one is given, else under
    // the quadro itself. The sub-conditions receive oggetto unchanged, null included.
    TabAccettate->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto ? oggetto : this);
    T_CondizionatoreMultiplo_Common::ElencaPunteggi(esame, modoLink, gruppo, lettera, oggetto);
}

void T_Quadro::Stampa(double& y, TmmPrinter& st) {
    StampaQuadro(y, 0, st);
    T_CondizionatoreMultiplo::Stampa(y, st);
}

int T_Quadro::BloccoQuadro(double& y, int primo, TmmPrinter& st) {
    TTelaStampa& tela = st.TelaStampa();
    // Title, relation and table belong to the first strip; continuation strips start directly with
    // cells.
    if (primo == 0) {
        QFont& f = tela.Font;
        const bool grassetto = f.bold();
        f.setBold(true);
        st.ScriviTestoCentrato(NomeEsteso, y);
        y += st.AltezzaTesto(NomeEsteso);
        f.setBold(grassetto);
    }
    const double alto = y;
    y += 2;
    if (primo == 0) {
        if (UsaRelazione) {
            st.ScriviTesto(QStringLiteral("Relazione tra le Condizioni : ") + TestoRelazione(Relazione), 8, y);
            y += st.AltezzaTesto(QStringLiteral("Rel")) + 2;
        } else if (y + TabAccettate->AltezzaBlocco(st) < st.AltezzaPagina() - 8) {
            // Reached when the table fits above the bottom margin; a table that is too tall is
            // left out of the print.
            double x = 8, ym = y;
            TabAccettate->Stampa(x, y, st, Variante != 0, ym);
            y = ym;
        }
    }
    const double cima = y + 2;
    double x = 8, fondo = 0;
    const auto spessore = tela.SpessorePenna;
    tela.SpessorePenna = 1;
    // k is the position in the whole list, inactive entries included, so the returned index can
    // serve directly as the next primo.
    int k = 0, fermo = -1;
    for (TNodoCondizione* n = Lista->Testa; n; n = n->Successivo, ++k) {
        if (k < primo) continue;
        T_Cond_Common& c = *n->Condizione;
        if (!c.Attiva) continue;
        const double inizio = x;
        if (auto* cf = dynamic_cast<T_ColonnaFiltro*>(&c); cf && c.Tipo == T_ColonnaFiltro::Codice)
            T_ColonnaFiltro::StampaCellaFiltro(*cf, x, k, fondo, st, cima);
        else
            StampaCellaCondizione(c, x, k, cima, NumeriPerColonna, st, fondo);
        // A cell's width is known once it is drawn, so one that crosses the right margin is erased
        // and left to the next strip. If cells 0 to 3 fit and 4 crosses, 4 is returned. The test k
        // > primo keeps a cell that opens the strip, however wide, or the printing loop would not
        // advance.
        if (x > st.LarghezzaPagina() - 4 && k > primo) {
            st.CancellaRettangolo(inizio - 1, cima, st.LarghezzaPagina(), fondo);
            fermo = k;
            break;
        }
    }
    if (fondo < cima) fondo = cima;  // nothing active: an empty frame
    tela.SpessorePenna = 2;
    // The frame comes last because its bottom edge depends on the tallest cell.
    st.Rettangolo(6, alto, st.LarghezzaPagina() - 6, fondo);
    tela.SpessorePenna = spessore;
    y = fondo + 2;
    return fermo;
}

void T_Quadro::StampaQuadro(double& y, int primo, TmmPrinter& st) {
    bool ripetuto = false;  // a block is reprinted on a new page only once
    for (;;) {
        const double inizio = y;
        const int fermo = BloccoQuadro(y, primo, st);
        // A strip that runs past the page bottom is erased and printed again from the same primo
        // on a new page. ripetuto accepts the second attempt as it is, since a strip taller than
        // the page would otherwise loop forever.
        if (y > st.AltezzaPagina() - 8 && !ripetuto) {
            // Starts half a unit lower because a continuation strip begins on the bottom edge of
            // the previous frame.
            st.CancellaRettangolo(0, inizio + 0.5, st.LarghezzaPagina(), y);
            st.NuovaPagina();
            y = 5;
            ripetuto = true;
            continue;
        }
        if (fermo < 0) return;
        ripetuto = false;
        // Takes back the gap that BloccoQuadro leaves below its frame, so that consecutive strips
        // join into one board.
        y -= 2;
        primo = fermo;
    }
}
