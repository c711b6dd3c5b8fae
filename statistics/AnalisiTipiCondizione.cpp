/*
 * Registers, by condition code, the routines that work out the statistics of a condition and write
 * them into a TGestoreGrDati. For most types Registra makes a private copy of the condition, a
 * small lambda describes its series, and Modello scans the archive, evaluates the columns and
 * fills names and titles. The points-between analysis has a routine of its own, because its
 * archive counts may have to be regrouped by intervals. The routines lean on global state: the
 * column length, the current system, the condition manager and the cancel flag.
 */
#include "statistics/AnalisiTipiCondizione.h"

#include <QCursor>
#include <QGuiApplication>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "conditions/AnalisiArchivio.h"
#include "conditions/T_Baricentri.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_CombinazioneSpeciale.h"
#include "conditions/T_DistanzeGlobali.h"
#include "conditions/T_DistanzeParticolari.h"
#include "conditions/TEsameTraLink.h"
#include "conditions/T_GemelliTra.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "conditions/T_PuntiTra.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_NumeroDiCifre.h"
#include "conditions/T_NumeroDiSequenze.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Personalizzata.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Resti.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Sequela.h"
#include "conditions/T_GestoreListaCondizioni.h"
#include "conditions/T_Ritardi_IC.h"
#include "conditions/T_Somme.h"
#include "conditions/T_Posizioni.h"
#include "conditions/T_SegniConsecutivi.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_Specchi.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "statistics/TGestoreGrDati.h"
#include "system/T_Sistema.h"

namespace {
// One series of a routine: the copy's table, its first statistics (every
// event) and second (the accepted ones), the series name and the last label
// (-1 keeps the default "0".."L").
struct TSerieTipo {
    // Null for an interval series, which sets TabellaInt instead. Modello tests TabellaInt first
    // and dereferences this pointer when that one is null, so one of the two must be given.
    T_Punteggio_Common* Tabella;
    // Both statistics belong to the analysed copy and are filled twice, first by the archive scan
    // and then by the work on the columns. Modello therefore clones them between the steps and
    // never hands these pointers to the holder.
    T_FrequenzeRitardi* Prima;
    T_FrequenzeRitardi* Seconda;
    QString Nome;
    // Becomes Max of the holder's point table, and helps size the second statistics when the
    // system has no developed columns. Interval series pass 0, because neither use applies to
    // them.
    int Massimo;               // the series' range ends here
    // May exceed Massimo: the sequences of length 2 in columns of 6 have a range up to 3 but
    // labels up to 6.
    int UltimaEtichetta = -1;
    // Interval mode: the table whose intervals are the values, and how a
    // label writes each bound and joins the two.
    T_PunteggioInt_Common* TabellaInt = nullptr;
    // Must be set whenever TabellaInt is, since Modello calls it for both bounds of each interval
    // and calling an empty std::function throws.
    std::function<QString(double)> Limite = {};
    QString Separatore = QStringLiteral("-");
    // Figure mode of the sums: the letters are the holder's fresh interval table's.
    bool LettereIntervalliVuoti = false;
};

struct TTitoli {
    QString Statistica, Frequenze, Ritardi, Colonnare;
    // The ending goes on all four titles with nothing put between, so the space has to be in the
    // title or in the ending.
    TTitoli Con(const QString& coda) const {
        return {Statistica + coda, Frequenze + coda, Ritardi + coda, Colonnare + coda};
    }
};

// How a member departs from the model routine.
struct TModoTipo {
    // Scans even when the editor has the archive switched off, and the steps after the scan run
    // whatever the cancel flag says.
    bool ScansioneSempre = false;       // scans and goes on after a cancelled scan
    // When false the editor's state is written over the copy's Abilitata before the scan; when
    // true the copy keeps its flag and the holder takes it.
    bool AttivataDaAbilitata = false;   // Attivata from the condition's own flag
};

// A null source gives an empty statistic, so the holder's pointers are never null after a call.
// The clone is independent of the source, which the next step of the analysis may fill again.
std::unique_ptr<T_FrequenzeRitardi> Clona(const T_FrequenzeRitardi* s) {
    return s ? std::make_unique<T_FrequenzeRitardi>(*s) : std::make_unique<T_FrequenzeRitardi>();
}

// Both ends are included: 6 gives the seven labels "0" to "6".
QStringList Etichette(int ultima) {
    QStringList e;
    e.reserve(ultima + 1);
    for (int v = 0; v <= ultima; ++v) e.append(QString::number(v));
    return e;
}

// Ties the wait cursor to a scope, so an early return or an exception still takes it off. Qt keeps
// override cursors on a stack, hence one restore for each set. Without a GUI application the cast
// gives null and the cursor is left alone.
struct TCursoreAttesa {
    TCursoreAttesa() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TCursoreAttesa() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
    }
};

// The model routine: the scan, the clones at their moments, the columns and
// the evaluation in mode 0, names, count and titles.
void Modello(TGestoreGrDati& d, T_Cond_Common& copia, uint8_t modo, const std::vector<TSerieTipo>& serie,
             const TTitoli& titoli, TModoTipo come = {}) {
    // Series are numbered from 1 in the holder: element s of the list goes to d.Serie[s + 1], here
    // and in the steps below.
    bool intervalli = false;
    for (size_t s = 0; s < serie.size(); ++s) {
        const TSerieTipo& t = serie[s];
        if (t.TabellaInt) {
            intervalli = true;
            QStringList e;
            // One label for each interval plus a closing "Altri" for the values outside them: 5
            // intervals give 6 labels. One interval series in the list is enough to put the whole
            // holder in interval mode.
            for (int i = 0; i < t.TabellaInt->NumeroIntervalli; ++i) {
                const TIntervallo& v = t.TabellaInt->Intervalli[size_t(i)];
                e << t.Limite(v.Minimo) + t.Separatore + t.Limite(v.Massimo);
            }
            e << QStringLiteral("Altri");
            d.Serie[s + 1].Etichette = e;
        } else if (t.UltimaEtichetta >= 0) {
            d.Serie[s + 1].Etichette = Etichette(t.UltimaEtichetta);
        }
    }
    // The interval flag holds before anything reads the series.
    d.Intervalli = intervalli;
    // Settled before the scan, so that the copy already carries its final Abilitata when the
    // archive and the columns are analysed.
    if (come.AttivataDaAbilitata) {
        d.Attivata = copia.Abilitata;
    } else {
        copia.Abilitata = d.Editore.Attivato;
        d.Attivata = d.Editore.Attivato;
    }
    if (d.Editore.ArchivioAbilitato || come.ScansioneSempre) {
        TCursoreAttesa attesa;
        copia.AnalizzaArchivio();
    }
    // A cancel leaves through here with labels, interval flag and Attivata already written, but
    // with no statistics cloned and the names, NumeroSerie and titles as they were. Members with
    // ScansioneSempre go on and publish whatever the scan had gathered.
    if (AnalisiAnnullata && !come.ScansioneSempre) return;
    for (size_t s = 0; s < serie.size(); ++s) {
        TSerieGrDati& h = d.Serie[s + 1];
        // Taken now because the column step below works on the same Prima, whose later content
        // becomes StatIntegrale.
        h.StatArchivio = Clona(serie[s].Prima);
        if (serie[s].TabellaInt) {
            h.TabellaIntervalli->Assegna(*serie[s].TabellaInt);
        } else {
            h.TabellaPunti->Assegna(*serie[s].Tabella);
            // Overrides the Max that came with the table, so that the holder shows the range of
            // the series: with columns of 6 the direct symmetries end at 3, whatever the
            // condition's table says.
            h.TabellaPunti->Max = int16_t(serie[s].Massimo);
        }
    }
    // Only mode 0 deals with columns. In any other mode StatMemoria, StatIntegrale and StatSingola
    // are not touched here.
    if (modo == 0) {
        TCursoreAttesa attesa;
        // With developed columns in the system the copy analyses them. Without them the second
        // statistics are only initialised, so that the clone below is an empty table of a fitting
        // size instead of the leftovers of the archive scan. The larger of Massimo and the table's
        // own Max is used so that neither range is cut.
        if (SistemaCorrente && SistemaCorrente->ColonneDelloSviluppo)
            copia.AnalizzaColonne();
        else
            for (const TSerieTipo& t : serie)
                t.Seconda->Inizializza(t.TabellaInt ? 42 : std::max<int>(t.Massimo, t.Tabella->Max));
        // Has to be cloned before EsaminaColonneSistema, because StatSingola is taken afterwards
        // from the same Seconda.
        for (size_t s = 0; s < serie.size(); ++s) d.Serie[s + 1].StatMemoria = Clona(serie[s].Seconda);
        // The letters of all the series are gathered in one string, in series order, and handed
        // over in a single call, so the system's columns are examined once and not once for each
        // series.
        QString lettere;
        for (size_t s = 0; s < serie.size(); ++s) {
            const TSerieTipo& t = serie[s];
            if (t.TabellaInt)
                TGestoreGrDati::AggiungiLinkPunteggioInt(lettere, *t.TabellaInt);
            else if (t.LettereIntervalliVuoti)
                TGestoreGrDati::AggiungiLinkPunteggioInt(lettere, *d.Serie[s + 1].TabellaIntervalli);
            else
                TGestoreGrDati::AggiungiLinkPunteggio(lettere, *t.Tabella);
        }
        d.EsaminaColonneSistema(copia, lettere);
        for (size_t s = 0; s < serie.size(); ++s) {
            d.Serie[s + 1].StatIntegrale = Clona(serie[s].Prima);
            d.Serie[s + 1].StatSingola = Clona(serie[s].Seconda);
        }
    }
    // Reached only by an analysis that was not abandoned, so names, count and titles are replaced
    // together.
    for (size_t s = 0; s < serie.size(); ++s) d.Serie[s + 1].ImpostaNome(serie[s].Nome);
    d.NumeroSerie = int32_t(serie.size());
    d.TitoloStatistica = titoli.Statistica;
    d.TitoloFrequenze = titoli.Frequenze;
    d.TitoloRitardi = titoli.Ritardi;
    d.TitoloColonnare = titoli.Colonnare;
}

// The analysis copy of the edited condition, of the class C.
template <typename C>
std::unique_ptr<C> Copia(const T_Cond_Common& condizione) {
    // The routine may set fields, prepare and scan this object freely, while the condition under
    // edit stays as the user left it. The copy dies when the registered function returns, so
    // nothing in the holder may keep pointing into it.
    auto c = std::make_unique<C>(GestoreCondizionamenti);
    c->Assegna(condizione);
    return c;
}

template <typename C, typename F>
void Registra(F&& routine) {
    // Being static, r is reached by the lambda below without a capture, and it is still alive when
    // the analysis is run long after Registra has returned. Each routine passed in is a lambda
    // with a type of its own, so each instantiation has a separate r. Running the registration
    // again keeps the first one.
    static F r = std::forward<F>(routine);
    RegistraAnalisiCondizione(C::Codice, [](TGestoreGrDati& d, T_Cond_Common& c, uint8_t modo) {
        std::unique_ptr<C> copia = Copia<C>(c);
        r(d, *copia, modo);
    });
}

// The routines call this while they run, not when they are registered, so the ranges follow the
// column length in force at the analysis.
int L() { return NumeriPerColonna; }

// For the time of an analysis of a twins or points-between copy: the tables of
// the examined group feed the copy (or nobody) with their points and count the
// twins' tallies or not; the manager's own state is put back at the end. The
// conditions owning those tables are prepared, so that their Tra use is
// current.
class TTraInAnalisi {
public:
    // The manager's state is saved first, then the owners of the tables are prepared, and only
    // then is the new state set. Without a manager the object does nothing, at the end as well.
    TTraInAnalisi(const TEsameTraLink& esame, T_Cond_Common* puntiTra, bool gemelli) : g_(GestoreCondizionamenti) {
        if (!g_) return;
        salvato_ = g_->StatoTra();
        const auto& el = esame.Elementi;
        for (size_t i = 0; i < el.size(); ++i) {
            bool visto = false;
            // Several elements can point to the same condition; the search among the earlier ones
            // has each condition prepared once. For owners A, B, A the third element is skipped.
            for (size_t j = 0; j < i && !visto; ++j) visto = el[j].Oggetto == el[i].Oggetto;
            if (!visto && el[i].Oggetto) const_cast<T_Cond_Common*>(el[i].Oggetto)->Prepara();
        }
        g_->ImpostaStatoTra({puntiTra, gemelli});
    }
    ~TTraInAnalisi() {
        if (g_) g_->ImpostaStatoTra(salvato_);
    }
    TTraInAnalisi(const TTraInAnalisi&) = delete;
    TTraInAnalisi& operator=(const TTraInAnalisi&) = delete;

private:
    T_GestoreCondizionamenti_Common* g_;
    T_GestoreCondizionamenti_Common::TStatoTra salvato_{};
};

// The text comes back through t and is trimmed because the labels join two of these directly
// around a comma.
QString LimiteCinqueDecimali(double x) {
    QString t;
    TestoRealeDecimali(5, 5, true, t, x);
    return t.trimmed();
}

// Points between: the sum of the group's tables over the archive and, in
// columnar mode, the interval of the editor's table over the columns. The
// routine works on its own copy of the condition it is given, so condition 26
// of the manager stays exactly as it was, whatever path the routine takes.
void AnalisiPuntiTra(TGestoreGrDati& d, T_Cond_Common& condizione, uint8_t modo) {
    // Nothing below writes to the condition received: the flags, the group and the pointer to the
    // examination are set on this local copy.
    T_PuntiTra copia(GestoreCondizionamenti);
    copia.Assegna(condizione);
    // The links and superlinks in use are cleared and prepared before the group is examined, so
    // the scan starts from fresh counts. Either manager may be absent.
    if (T_Link_Common* link = GestoreLink) {
        link->AggiornaLinkUsate();
        link->AzzeraStatistiche();
        link->Prepara();
    }
    if (T_GestoreSuperlink_Common* sl = GestoreSuperlink) {
        sl->AzzeraStatistiche();
        sl->Prepara();
    }
    // Zero or a negative group counts as 1, and a number past the last group falls back to the
    // last. The result also indexes Tabelle further down, so it must stay within the range.
    const int gruppo = std::clamp(d.Editore.GruppoTra > 0 ? d.Editore.GruppoTra : 1, 1, int(T_PuntiTra::NumeroGruppi));
    // An examination supplied by the editor is used as it is, through a copy. Otherwise the group
    // is examined here, provided there is a manager to examine.
    TEsameTraLink esame;
    if (d.Editore.EsameTra)
        esame = *d.Editore.EsameTra;
    else if (GestoreCondizionamenti)
        esame.Esamina(*GestoreCondizionamenti, false, gruppo, u'A');
    copia.Attiva = true;
    copia.GruppoStatistica = gruppo;
    copia.EsameTra = &esame;
    copia.Abilitata = d.Editore.Attivato;
    d.Attivata = d.Editore.Attivato;
    // Declared after esame and copia, so it is destroyed before them: the manager gets its own
    // state back while the copy it was feeding still exists. This holds for the return on a cancel
    // too.
    TTraInAnalisi tra(esame, &copia, false);

    // The sum of the maxima can pass what a points table may hold, so it is cut at MassimoMax. The
    // same limit sizes the statistics, the labels and the regrouping loop.
    const int massimo = std::clamp(esame.SommaMassimi, 0, int(T_Punteggio_Common::MassimoMax));
    copia.StatPuntiTra->Inizializza(massimo);
    if (d.Editore.ArchivioAbilitato) {
        TCursoreAttesa attesa;
        copia.AnalizzaArchivio();
        // Leaves before the series, names or titles are changed; only Attivata has been written by
        // then.
        if (AnalisiAnnullata) return;
    }
    TSerieGrDati& h = d.Serie[1];
    // Mode 1 shows the archive counts point by point, with labels from 0 to massimo. Every other
    // case, including mode 1 with the archive switched off, takes the interval path with the
    // columns.
    if (modo == 1 && d.Editore.ArchivioAbilitato) {
        h.StatArchivio = Clona(copia.StatPuntiTra.get());
        h.TabellaPunti->Max = int16_t(massimo);
        h.Etichette = Etichette(massimo);
        d.Intervalli = false;
    } else {
        // A copy by value, not a reference: the column work below uses StatPuntiTra again and its
        // new content is cloned as StatIntegrale, while the regrouping at the end still needs the
        // archive counts.
        const T_FrequenzeRitardi archivio = *copia.StatPuntiTra;
        const T_PunteggioInt& tabella = *copia.Tabelle[size_t(gruppo)];
        {
            TCursoreAttesa attesa;
            // Initialised even when there are no developed columns, so that StatMemoria is then an
            // empty table and not what the archive scan left. As in Modello, it is cloned before
            // the system's columns are examined and reuse the same statistic.
            copia.StatPuntiTraAccettati->Inizializza(massimo);
            if (SistemaCorrente && SistemaCorrente->ColonneDelloSviluppo) copia.AnalizzaColonne();
            h.StatMemoria = Clona(copia.StatPuntiTraAccettati.get());
            d.EsaminaColonneSistema(copia, QString());
            h.StatIntegrale = Clona(copia.StatPuntiTra.get());
            h.StatSingola = Clona(copia.StatPuntiTraAccettati.get());
        }
        // The archive counted points: regrouped by the intervals that hold
        // them, or "Altri"; frequencies only.
        const int n = tabella.NumeroIntervalli;
        // One slot for each interval and a last one, at index n, for the points no interval holds.
        std::vector<int64_t> frequenze(size_t(n) + 1, 0);
        // Three limits apply at once: the range of the group, the highest value recorded and the
        // number of values stored. The lowest of them ends the loop, so ElementoSerie is not asked
        // for an element past the end.
        for (int v = 0; v <= massimo && v <= archivio.MassimoValore && v < archivio.NumeroValori(); ++v) {
            const int64_t f = archivio.ElementoSerie(true, v).Frequenza;
            bool tenuto = false;
            // The search does not stop at the first match, so overlapping intervals each receive
            // the count. With intervals 0-3 and 3-5, a value 3 seen 10 times adds 10 to both,
            // while a value 7 seen twice adds 2 to "Altri".
            for (int i = 0; i < n; ++i)
                if (tabella.Intervalli[size_t(i)].Minimo <= v && v <= tabella.Intervalli[size_t(i)].Massimo) {
                    frequenze[size_t(i)] += f;
                    tenuto = true;
                }
            if (!tenuto) frequenze[size_t(n)] += f;
        }
        auto raggruppate = std::make_unique<T_FrequenzeRitardi>();
        // The value of this statistic is now an interval index, from 0 to n, where n stands for
        // "Altri". Only the frequency is set in each element: delays counted for single points
        // cannot be added up into the delay of an interval.
        raggruppate->Inizializza(n);
        for (int i = 0; i <= n; ++i) {
            TElemRFRM e;
            e.Frequenza = frequenze[size_t(i)];
            raggruppate->ImpostaElemento(true, i, e, 0);
        }
        // The total is that of the archive and not the sum of the slots, which overlapping
        // intervals would make too large.
        raggruppate->TotaleEventi = archivio.TotaleEventi;
        h.StatArchivio = std::move(raggruppate);
        // The labels follow the order of the slots filled above, with "Altri" last; the two must
        // be changed together.
        QStringList e;
        for (int i = 0; i < n; ++i)
            e << LimiteCinqueDecimali(tabella.Intervalli[size_t(i)].Minimo) + QStringLiteral(",") +
                     LimiteCinqueDecimali(tabella.Intervalli[size_t(i)].Massimo);
        e << QStringLiteral("Altri");
        h.Etichette = e;
        h.TabellaIntervalli->Assegna(tabella);
        d.Intervalli = true;
    }
    const QString g = QString::number(gruppo);
    h.ImpostaNome(QStringLiteral("Punti Tra"));
    d.NumeroSerie = 1;
    d.TitoloStatistica = QStringLiteral("Analisi Statistica dei Punti Tra del Gruppo ") + g;
    d.TitoloFrequenze = QStringLiteral("Analisi Statistica della Frequenza dei Punti Tra del Gruppo ") + g;
    d.TitoloRitardi = QStringLiteral("Analisi Statistica del Ritardo nei Punti Tra del Gruppo ") + g;
    d.TitoloColonnare = QStringLiteral("Analisi dei Punti Tra del Gruppo ") + g;
}
}  // namespace

// The brace lists below fill TSerieTipo by position: table, first and second statistics, name,
// range, last label, then the interval fields. A field added in the middle of the struct would
// shift them all. Where the last label is left out, the holder's default labels stay.
void RegistraAnalisiTipiCondizione() {
    Registra<T_PariDispari>([](TGestoreGrDati& d, T_PariDispari& c, uint8_t modo) {
        Modello(d, c, modo,
                {{c.TabPari.get(), c.StatPari.get(), c.StatPariAccettati.get(), "Pari", L()},
                 {c.TabDispari.get(), c.StatDispari.get(), c.StatDispariAccettati.get(), "Dispari", L()}},
                {"Analisi Statistica dei Pari e Dispari", "Analisi Statistica delle Frequenze dei Pari e Dispari",
                 "Analisi Statistica del Ritardo nei Pari e Dispari", "Analisi dei Pari e Dispari"});
    });
    Registra<T_Baricentri>([](TGestoreGrDati& d, T_Baricentri& c, uint8_t modo) {
        // Each series has its own end, 88, 90 and 89, given twice so that the labels stop exactly
        // where the range does.
        Modello(d, c, modo,
                {{c.TabTutti.get(), c.StatTutti.get(), c.StatTuttiAccettati.get(), "Tutti", 88, 88},
                 {c.TabPari.get(), c.StatPari.get(), c.StatPariAccettati.get(), "Pari", 90, 90},
                 {c.TabDispari.get(), c.StatDispari.get(), c.StatDispariAccettati.get(), "Dispari", 89, 89}},
                {"Analisi Statistica dei Baricentri", "Analisi Statistica della Frequenza dei Baricentri",
                 "Analisi Statistica del Ritardo nei Baricentri", "Analisi dei Baricentri"});
    });
    Registra<T_DistanzeGlobali>([](TGestoreGrDati& d, T_DistanzeGlobali& c, uint8_t modo) {
        // Two numbers between 1 and 90 are at most 89 apart, which gives the end of the range and
        // of the labels.
        Modello(d, c, modo,
                {{c.TabMinima.get(), c.StatMinima.get(), c.StatMinimaAccettati.get(), "Minima", 89, 89},
                 {c.TabMassima.get(), c.StatMassima.get(), c.StatMassimaAccettati.get(), "Massima", 89, 89},
                 {c.TabTotale.get(), c.StatTotale.get(), c.StatTotaleAccettati.get(), "Totale", 89, 89}},
                {"Analisi Statistica della Distanza ", "Analisi Statistica della Frequenza della Distanza",
                 "Analisi Statistica del Ritardo nella Distanza", "Analisi della Distanza"});
    });
    Registra<T_BlackHall>([](TGestoreGrDati& d, T_BlackHall& c, uint8_t modo) {
        // The editor's open page picks which half of the condition is analysed: page 1 the inverse
        // tables, any other value the direct ones. Both halves fill the same two series of the
        // holder, so one analysis shows one direction.
        if (d.Editore.PaginaVortice == 1)
            Modello(d, c, modo,
                    {{c.TabPosizioneInverso.get(), c.StatPosizioneInverso.get(), c.StatPosizioneInversoAccettati.get(),
                      "Posizione", L()},
                     {c.TabBracciInverso.get(), c.StatBracciInverso.get(), c.StatBracciInversoAccettati.get(), "Bracci", L()}},
                    {"Analisi Statistica del Vortice Inverso", "Analisi Statistica della Frequenza del Vortice Inverso",
                     "Analisi Statistica dei Ritardi nel Vortice Inverso", "Analisi del Vortice Inverso"});
        else
            Modello(d, c, modo,
                    {{c.TabPosizioneDiretto.get(), c.StatPosizioneDiretto.get(), c.StatPosizioneDirettoAccettati.get(),
                      "Posizione", L()},
                     {c.TabBracciDiretto.get(), c.StatBracciDiretto.get(), c.StatBracciDirettoAccettati.get(), "Bracci", L()}},
                    {"Analisi Statistica del Vortice Diretto", "Analisi Statistica della Frequenza del Vortice Diretto",
                     "Analisi Statistica dei Ritardi del Vortice Diretto", "Analisi del Vortice Diretto"});
    });
    Registra<T_NumeriConsecutivi>([](TGestoreGrDati& d, T_NumeriConsecutivi& c, uint8_t modo) {
        Modello(d, c, modo,
                {{c.TabConsecutivita.get(), c.StatConsecutivita.get(), c.StatConsecutivitaAccettati.get(),
                  "Consecutivita", L()}},
                {"Analisi Statistica della consecutivita Numerica",
                 "Analisi Statistica delle Frequenze della consecutivita Numerica",
                 "Analisi Statistica dei ritardi nella consecutivita Numerica", "Analisi della consecutivita Numerica"});
    });
    Registra<T_Simmetrie>([](TGestoreGrDati& d, T_Simmetrie& c, uint8_t modo) {
        // With columns of 6 the direct and inverse series end at 3 and the total at 6. The
        // division is whole, so a length of 7 also gives 3.
        Modello(d, c, modo,
                {{c.TabDirette.get(), c.StatDirette.get(), c.StatDiretteAccettati.get(), "Dirette", L() / 2},
                 {c.TabInverse.get(), c.StatInverse.get(), c.StatInverseAccettati.get(), "Inverse", L() / 2},
                 {c.TabTotali.get(), c.StatTotali.get(), c.StatTotaliAccettati.get(), "Totali", L()}},
                {"Analisi Statistica delle Simmetrie", "Analisi Statistica della Frequenza delle Simmetrie",
                 "Analisi Statistica del Ritardo nelle Simmetrie", "Analisi delle Simmetrie"});
    });
    Registra<T_Interruzioni>([](TGestoreGrDati& d, T_Interruzioni& c, uint8_t modo) {
        // For columns of 6 the ranges are 5 for the global series and 3 for each of the two signs.
        Modello(d, c, modo,
                {{c.TabGlobali.get(), c.StatGlobali.get(), c.StatGlobaliAccettati.get(), "Globali", L() - 1},
                 {c.TabPari.get(), c.StatPari.get(), c.StatPariAccettati.get(), "Segni Pari", L() / 2},
                 {c.TabDispari.get(), c.StatDispari.get(), c.StatDispariAccettati.get(), "Segni Dispari", L() / 2}},
                {"Analisi Statistica delle Interruzioni", "Analisi Statistica della Frequenza delle Interruzioni",
                 "Analisi Statistica del Ritardo nelle Interruzioni", "Analisi delle Interruzioni"});
    });
    Registra<T_NumeroDiSequenze>([](TGestoreGrDati& d, T_NumeroDiSequenze& c, uint8_t modo) {
        // The length is held between 1 and 4, which also keeps the division L() / n valid. It is
        // set on the copy before Modello starts the scan, and the same n selects the table and
        // goes into the name and the titles, so that all of them speak of one length. With columns
        // of 6, length 4 gives a range of 1 and labels still up to 6. Both flags are on: the scan
        // does not depend on the editor's archive switch, and Attivata comes from the condition.
        const int n = std::clamp(d.Editore.CurrSequenza, 1, 4);
        c.SequenzaCorrente = uint8_t(n);
        const QString N = QString::number(n);
        Modello(d, c, modo,
                {{&c.Tabella(n), c.StatSequenza.get(), c.StatSequenzaAccettati.get(), "Seq. di lung. " + N, L() / n, L()}},
                TTitoli{"Analisi Statistica del Numero di Sequenze di lunghezza ",
                        "Analisi Statistica delle Frequenze nel Numero di Sequenze di lunghezza ",
                        "Analisi Statistica del Ritardo del Numero di Sequenze di lunghezza ",
                        "Analisi Colonnare del Numero di Sequenze di lunghezza "}
                    .Con(N),
                {true, true});
    });
    Registra<T_Specchi>([](TGestoreGrDati& d, T_Specchi& c, uint8_t modo) {
        Modello(d, c, modo, {{c.TabSpecchi.get(), c.StatSpecchi.get(), c.StatSpecchiAccettati.get(), "Specchi", L() - 1}},
                {"Analisi Statistica degli Specchi", "Analisi Statistica delle Frequenze degli Specchi",
                 "Analisi Statistica dei ritardi degli Specchi", "Analisi degli Specchi"});
    });
    Registra<T_Personalizzata>([](TGestoreGrDati& d, T_Personalizzata& c, uint8_t modo) {
        // Runs before the series list is built, so the pointers put in it are those the copy holds
        // once prepared.
        c.Prepara();
        Modello(d, c, modo, {{c.TabPunti.get(), c.StatPunti.get(), c.StatPuntiAccettati.get(), "Personalizzata", 999, 999}},
                {"Analisi Statistica della Condizione Personalizzata",
                 "Analisi Statistica delle Frequenze della Condizione Personalizzata",
                 "Analisi Statistica del Ritardo della Condizione Personalizzata",
                 "Analisi delle Condizione Personalizzata"});
    });
    Registra<T_SegniConsecutivi>([](TGestoreGrDati& d, T_SegniConsecutivi& c, uint8_t modo) {
        // Only 1 means even; any other value is titled as odd. The leading space is needed because
        // the titles below end in "del" without one.
        const QString segno = c.Segno == 1 ? QStringLiteral(" Segno Pari") : QStringLiteral(" Segno Dispari");
        Modello(d, c, modo,
                {{c.TabConsecutivita.get(), c.StatConsecutivita.get(), c.StatConsecutivitaAccettati.get(),
                  "Consecutivita", L()}},
                TTitoli{"Analisi Statistica della Consecutivita del", "Analisi Statistica della Frequenza nella Consecutivita del",
                        "Analisi Statistica del Ritardo nella Consecutivita del", "Analisi della Consecutivita del"}
                    .Con(segno));
    });
    Registra<T_DistanzeParticolari>([](TGestoreGrDati& d, T_DistanzeParticolari& c, uint8_t modo) {
        // The two positions come from the copy and appear only in the series name; the titles are
        // the same for every pair.
        Modello(d, c, modo,
                {{c.TabDistanza.get(), c.StatDistanza.get(), c.StatDistanzaAccettati.get(),
                  "Distanza tra " + QString::number(c.PrimaPosizione) + " e " + QString::number(c.SecondaPosizione),
                  89, 89}},
                {"Analisi Statistica della Distanze Particolari",
                 "Analisi Statistica delle Frequenze delle Distanze Particolari",
                 "Analisi Statistica del Ritardo delle Distanze Particolari", "Analisi delle Distanze Particolari"});
    });
    Registra<T_Resti>([](TGestoreGrDati& d, T_Resti& c, uint8_t modo) {
        // A divisor of zero or less is treated as 1, so the range never falls below 0. With
        // divisor 7 the remainders run from 0 to 6 while the labels go up to 7. Max is written on
        // the copy's own table too, because Modello reads it when sizing the statistics and takes
        // the letters from that table.
        const int divisore = std::max(1, int(c.Divisore));
        c.TabResto->Max = int16_t(divisore - 1);
        Modello(d, c, modo,
                {{c.TabResto.get(), c.StatResto.get(), c.StatRestoAccettati.get(), "Resto " + QString::number(divisore),
                  divisore - 1, divisore}},
                {"Analisi Statistica dei Resti", "Analisi Statistica delle Frequenze dei Resti",
                 "Analisi Statistica del Ritardo dei Resti", "Analisi dei Resti"});
    });
    Registra<T_ColonnaFiltro>([](TGestoreGrDati& d, T_ColonnaFiltro& c, uint8_t modo) {
        // The numbers are turned into text before the analysis starts and close each of the four
        // titles.
        const QString numeri = c.Combinazione.ComeTesto(false);
        Modello(d, c, modo,
                {{c.TabPresenze.get(), c.StatPresenze.get(), c.StatPresenzeAccettati.get(), "Combinazione Filtro", L()}},
                TTitoli{"Analisi Statistica della Combinazione Filtro ",
                        "Analisi Statistica delle Frequenze delle Combinazione Filtro ",
                        "Analisi Statistica del Ritardo della Combinazione Filtro ", "Analisi della Combinazione Filtro "}
                    .Con(numeri));
    });
    Registra<T_CombinazioneSpeciale>([](TGestoreGrDati& d, T_CombinazioneSpeciale& c, uint8_t modo) {
        // The numbers as the editor shows them; the pieces before a bad one count.
        TCombinazione numeri;
        // The text in the editor replaces the combination that came with the copy. The titles are
        // written from the parsed numbers and not from the raw text, so they name exactly what is
        // analysed.
        DaTesto(d.Editore.TestoCombinazione, numeri);
        c.Combinazione = numeri;
        const QString testo = numeri.ComeTesto(false);
        Modello(d, c, modo,
                {{c.TabPresenze.get(), c.StatPresenze.get(), c.StatPresenzeAccettati.get(), "Combinazione Speciale", L()}},
                TTitoli{"Analisi Statistica della Combinazione ", "Analisi Statistica delle Frequenze delle Combinazione ",
                        "Analisi Statistica del Ritardo della Combinazione ", "Analisi della Combinazione "}
                    .Con(testo));
    });
    Registra<T_PresenzaDistanza>([](TGestoreGrDati& d, T_PresenzaDistanza& c, uint8_t modo) {
        // The scan runs even with the archive switched off in the editor, but Attivata still
        // follows the editor, as the second flag is off.
        const QString dist = QString::number(c.Distanza);
        Modello(d, c, modo,
                {{c.TabDistanza.get(), c.StatDistanza.get(), c.StatDistanzaAccettati.get(), "Distanza " + dist,
                  L() - 1, L() - 1}},
                TTitoli{"Analisi Statistica delle presenze della distanza ",
                        "Analisi Statistica delle Frequenze delle presenze della distanza ",
                        "Analisi Statistica del Ritardo delle presenze della distanza ",
                        "Analisi Colonnare delle presenze della distanza "}
                    .Con(dist),
                {true, false});
    });
    Registra<T_NumeroDiCifre>([](TGestoreGrDati& d, T_NumeroDiCifre& c, uint8_t modo) {
        // A number up to 90 has at most two digits, so a column of 6 holds at most 12. The table
        // is widened on the copy before the scan, and range and labels use the same figure.
        c.TabCifre->Max = int16_t(2 * L());
        Modello(d, c, modo,
                {{c.TabCifre.get(), c.StatCifre.get(), c.StatCifreAccettati.get(), "Cifra " + QString::number(c.Cifra),
                  2 * L(), 2 * L()}},
                {"Analisi Statistica del Numero di Cifre", "Analisi Statistica delle Frequenze del Numero di Cifre",
                 "Analisi Statistica del Ritardo del Numero diCifre", "Analisi del Numero di Cifre"});
    });
    Registra<T_Ritardi_IC>([](TGestoreGrDati& d, T_Ritardi_IC& c, uint8_t modo) {
        // Both pages are interval series: no point table, range 0, no last label, and bounds
        // written by TestoReale with the default separator. They differ in the scan: page 1 obeys
        // the editor's archive switch and stops on a cancel, while the other page scans and goes
        // on regardless.
        if (d.Editore.PaginaRitardi == 1)
            Modello(d, c, modo,
                    {{nullptr, c.StatIC.get(), c.StatICAccettati.get(), "Somma IC", 0, -1, c.TabSommaIC.get(),
                      &TestoReale}},
                    {"Analisi Statistica della Somma degli IC", "Analisi Statistica della frequenza della Somma degli IC",
                     "Analisi Statistica dei Ritardi nella Somma degli IC", "Analisi Colonnare Somma degli IC"});
        else
            Modello(d, c, modo,
                    {{nullptr, c.StatRitardi.get(), c.StatRitardiAccettati.get(), "Somma Ritardi", 0, -1,
                      c.TabSommaRitardi.get(), &TestoReale}},
                    {"Analisi Statistica della Somma dei Ritardi",
                     "Analisi Statistica delle Frequenze della Somma dei Ritardi",
                     "Analisi Statistica del Ritardo nella Somma dei Ritardi", "Analisi Colonnare della Somma dei Ritardi"},
                    {true, false});
    });
    Registra<T_Somme>([](TGestoreGrDati& d, T_Somme& c, uint8_t modo) {
        // Prepared before the branch, so UsaFigura and the table pointers are read from the copy
        // in its prepared state.
        c.Prepara();
        // The two modes share the same statistics but not the table. Figures are single values
        // from 0 to 9 on a point table, so the holder is not in interval mode, yet the letters for
        // the columns come from the holder's interval table through the last field. Plain sums use
        // the condition's intervals as values.
        if (c.UsaFigura)
            Modello(d, c, modo,
                    {{c.TabFigura.get(), c.StatSomma.get(), c.StatSommaAccettati.get(), "Figura della Somma", 9, 9,
                      nullptr, {}, {}, true}},
                    {"Analisi Statistica delle Figure delle Somme",
                     "Analisi Statistica delle Frequenze nelle Figure delle Somme",
                     "Analisi Statistica dei Ritardi nelle Figure delle Somme", "Analisi Colonnare delle Figure delle Somme"},
                    {true, true});
        else
            Modello(d, c, modo,
                    {{nullptr, c.StatSomma.get(), c.StatSommaAccettati.get(), "Somme", 0, -1, c.TabSomma.get(),
                      [](double x) {
                          // The bounds are trimmed because the label joins them directly with the
                          // comma given as separator.
                          QString t;
                          TestoRealeDecimali(3, 10, true, t, x);
                          return t.trimmed();
                      },
                      QStringLiteral(",")}},
                    {"Analisi Statistica delle Somme", "", "Analisi Statistica dei Ritardi nelle Somme",
                     "Analisi Colonnare delle Somme"},
                    {true, true});
    });
    Registra<T_Posizioni>([](TGestoreGrDati& d, T_Posizioni& c, uint8_t modo) {
        // Held between 1 and 8, the places a column can have, and set on the copy so that the
        // scan, the series name and the titles refer to the same place.
        const int p = std::clamp(d.Editore.CurrPosizione, 1, 8);
        c.CurrPosizione = p;
        // The series' table: the numbers of the set accepted at place p.
        const QString P = QString::number(p);
        T_Punteggio_Common tabella(1, 90, int16_t(L()), "Posizione " + P, false,
                                     GestoreCondizionamenti ? GestoreCondizionamenti->Link : nullptr, GestoreCondizionamenti);
        // The condition keeps a set of numbers and not a points table, so one is built here with
        // each number of the set marked as accepted. Numbers outside the array of values are
        // passed over. The table is local and must last until Modello returns, since the series
        // list holds its address.
        tabella.Presenza.Usata = true;
        for (int n : c.NumeriInGioco)
            if (n >= 0 && n < TPartePunteggio::NumeroValori) tabella.Presenza.Valori[size_t(n)].Stato = 1;
        Modello(d, c, modo, {{&tabella, c.StatPosizione.get(), c.StatPosizioneAccettati.get(), "Posizione " + P, 90, 90}},
                TTitoli{"Analisi Statistica della Posizione ", "Analisi Statistica delle Frequenze nella Posizione ",
                        "Analisi Statistica del Ritardo nella Posizione ", "Analisi Colonnare della Posizione "}
                    .Con(P),
                {true, true});
    });
    Registra<T_Quadro>([](TGestoreGrDati& d, T_Quadro& c, uint8_t modo) {
        // The range is the number of conditions in the list, or 0 without a list, while the labels
        // are prepared up to 999.
        const int condizioni = c.Lista ? int(c.Lista->Conteggio) : 0;
        Modello(d, c, modo,
                {{c.TabAccettate.get(), c.StatAccettate.get(), c.StatAccettateAccettati.get(), "Quadro", condizioni, 999}},
                TTitoli{"Analisi Statistica del Quadro ", "Analisi Statistica della Frequenza del Quadro ",
                        "Analisi Statistica del Ritardo del Quadro ", "Analisi del Quadro "}
                    .Con(c.Nome));
    });
    Registra<T_Sequela>([](TGestoreGrDati& d, T_Sequela& c, uint8_t modo) {
        // Indexed by TipoSequela - 2, so type 4 reads "Generiche". The test for 2 to 5 further
        // down keeps the index within the four names.
        static const char* const tipi[] = {"Monotermine", "Bitermine", "Generiche", "a Specchio"};
        TTitoli titoli;
        if (c.TipoSequela == 1) {
            QString schema;
            // Only a 2 is written D, any other sign P: 1, 2, 1 with length 3 gives "PDP". The
            // limit of 8 keeps the index inside the sequence even if Lunghezza is larger. A type
            // outside 1 to 5 skips both branches and leaves the titles empty.
            for (int i = 0; i < c.Lunghezza && i < 8; ++i) schema += c.Sequela[size_t(i)] == 2 ? u'D' : u'P';
            titoli = TTitoli{"Analisi Statistica della Sequela ", "Analisi Statistica della Frequenza della Sequela ",
                             "Analisi Statistica del Ritardo della Sequela ", "Analisi della Sequela "}
                         .Con(schema);
        } else if (c.TipoSequela >= 2 && c.TipoSequela <= 5) {
            titoli = TTitoli{"Analisi Statistica delle Sequele ", "Analisi Statistica della Frequenza delle Sequele ",
                             "Analisi Statistica del Ritardo delle Sequele ", "Analisi delle Sequele "}
                         .Con(QString::fromUtf8(tipi[c.TipoSequela - 2]));
        }
        Modello(d, c, modo, {{c.TabPresenze.get(), c.StatPresenze.get(), c.StatPresenzeAccettati.get(), "Sequela", L() - 1}},
                titoli);
    });
    Registra<T_GemelliTra>([](TGestoreGrDati& d, T_GemelliTra& c, uint8_t modo) {
        // PunteggioDellaCondizione is the editor's way of saying "leave it": the copy then keeps
        // its own score. Any other choice is brought between -1 and 99. The group works alike,
        // with zero or less meaning that the condition's own group stays.
        if (d.Editore.PunteggioScelto != TStatoEditore::PunteggioDellaCondizione)
            c.PunteggioScelto = std::clamp(d.Editore.PunteggioScelto, -1, 99);
        if (d.Editore.GruppoTra > 0) c.GruppoTra = std::clamp(d.Editore.GruppoTra, 1, int(T_Punteggio_Common::MassimoGruppoTra));
        // The copy's own examination of its group, for the routine's time.
        TEsameTraLink esame;
        // Comes after the group has been settled, because the examination covers c.GruppoTra.
        if (GestoreCondizionamenti) esame.Esamina(*GestoreCondizionamenti, false, c.GruppoTra, u'A');
        c.Esame = &esame;
        // Here no copy collects points, hence the null, and the twins' tallies are counted. The
        // guard is declared after esame, so the manager's state is put back before the examination
        // goes away.
        TTraInAnalisi tra(esame, nullptr, true);
        Modello(d, c, modo,
                {{c.TabGemelli.get(), c.StatGemelli.get(), c.StatGemelliAccettati.get(),
                  "Gemelli Tra : Punteggio " + QString::number(c.PunteggioScelto), 99, 99}},
                {"Analisi Statistica dei Gemelli", "Analisi Statistica delle Frequenze dei Gemelli",
                 "Analisi Statistica del Ritardo dei Gemelli", "Analisi Colonnare dei Gemelli"},
                {true, false});
        // The copy outlives this routine's local examination, so the pointer is cleared before the
        // examination is destroyed.
        c.Esame = nullptr;
    });
    // Registered directly and not through Registra, because this routine makes its own copy of the
    // condition it receives.
    RegistraAnalisiCondizione(T_PuntiTra::Codice, &AnalisiPuntiTra);
    Registra<T_Ripetizioni>([](TGestoreGrDati& d, T_Ripetizioni& c, uint8_t modo) {
        // The sum is an interval series and scans whatever the editor's archive switch says. The
        // plain count below is a point series that follows that switch and can be ended by a
        // cancel.
        if (c.Somma) {
            Modello(d, c, modo,
                    {{nullptr, c.StatRipetizioni.get(), c.StatRipetizioniAccettati.get(), "Somma delle Ripetizioni", 0,
                      -1, c.TabSomma.get(), &TestoReale}},
                    {"Analisi Statistica della Somma delle Ripetizioni",
                     "Analisi Statistica della Frequenza della Somma delle Ripetizioni",
                     "Analisi Statistica del Ritardo nella Somma dellee Ripetizioni",
                     "Analisi Colonnare della Somma delle Ripetizioni"},
                    {true, false});
            return;
        }
        // With no distance the name says only what the series counts.
        const QString nome = c.Concorsi.empty()
                                 ? QStringLiteral("Ripetizioni")
                                 : "Ripetizioni su " + QString::number(c.Concorsi.front()) + " prec.";
        // The name was chosen by testing Concorsi first, since front() on an empty vector is
        // undefined. With 3 as first element it reads "Ripetizioni su 3 prec."; further elements
        // do not appear in it.
        Modello(d, c, modo, {{c.TabRipetizioni.get(), c.StatRipetizioni.get(), c.StatRipetizioniAccettati.get(), nome, L()}},
                {"Analisi Statistica delle Ripetizioni", "Analisi Statistica della Frequenza delle ipetizioni",
                 "Analisi Statistica del Ritardo nelle Ripetizioni", "Analisi Colonnare delle Ripetizioni"});
    });
}
