/*
 * Evaluates a condition and gathers its statistics into a set of series. CalcolaDati empties the
 * series and calls the routine found under the condition's type in a table of function pointers.
 * EsaminaColonneSistema clears and prepares the condition and the links, then draws columns either
 * from a source file, through ScorriFileColonne, or from the integral development. On both paths a
 * column travels through the global ColonnaCorrente, written just before AccumulaColonna, which
 * takes no argument; two evaluations therefore cannot be interleaved.
 */
#include "statistics/TGestoreGrDati.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstring>
#include <array>

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/RegistroGrDati.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Link_Common.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/ProgressoAnalisi.h"
#include "core/TServiziFinestraPrincipale.h"
#include "system/SviluppoIntegrale.h"
#include "system/T_Sistema.h"

T_Cond_Common* CondizioneInEsame = nullptr;

namespace {
// The static local is built at the first call, so a registration made during static initialisation
// elsewhere already finds the table. With 256 entries every uint8_t type is a valid index and
// needs no range check.
std::array<TAnalisiCondizione, 256>& Analisi() {
    static std::array<TAnalisiCondizione, 256> analisi{};
    return analisi;
}

// Restarts the busy animation however the routine ends.
struct TPallaFerma {
    TPallaFerma() { FinestraPrincipale().PallaStop(); }
    ~TPallaFerma() { FinestraPrincipale().PallaStart(); }
};

// The gauge of a long evaluation: redrawn only when the percentage moved by
// more than 2, the percentage computed once every 4096 columns.
class TAvanzamento {
public:
    TAvanzamento(TProgresso* p, int64_t totale) : p_(p), totale_(totale) {
        if (p_) p_->Inizializza(100);
    }
    void Colonna() {
        // The count advances only with a gauge present, and a total of 0 returns before the
        // division. With 1,000,000 columns the seventh check (28,672 columns) gives 2 and draws
        // nothing; the eighth (32,768) gives 3 and makes the first update.
        if (!p_ || (++contate_ & 4095) != 0 || totale_ <= 0) return;
        const int percento = int(contate_ * 100 / totale_);
        if (percento - mostrato_ > 2) {
            mostrato_ = percento;
            p_->Aggiorna(percento);
        }
    }

private:
    TProgresso* p_;
    int64_t totale_;
    int64_t contate_ = 0;
    int mostrato_ = 0;
};

// Letters stay in order of first arrival, which matters because EsaminaColonneSistema cuts the
// string from the right when it is too long.
void AggiungiLettera(QString& lettere, QChar lettera) {
    if (!lettere.contains(lettera)) lettere.append(lettera);
}
}  // namespace

// A second registration for the same type replaces the first.
void RegistraAnalisiCondizione(uint8_t tipo, TAnalisiCondizione analisi) { Analisi()[tipo] = analisi; }

void TGestoreGrDati::CalcolaDati(T_Cond_Common& condizione, uint8_t modo) {
    // A holder computed again starts from fresh series.
    for (int s = 1; s <= MassimoSerie; ++s) {
        TSerieGrDati& serie = Serie[size_t(s)];
        // Assigning an empty series drops the old tables and labels; the label loop further down
        // only appends, so without this a second calculation would double them.
        serie = TSerieGrDati{};
        // The score table's upper bound is NumeriPerColonna as it stands at this call, the same
        // value that ends the label loop.
        serie.TabellaPunti = std::make_unique<T_Punteggio_Common>(0, 0, int16_t(NumeriPerColonna), QString(), false,
                                                                  GestoreLink, GestoreCondizionamenti);
        serie.TabellaIntervalli = std::make_unique<T_PunteggioInt_Common>(QString(), GestoreLink,
                                                                          GestoreCondizionamenti);
    }
    NumeroSerie = 0;
    Intervalli = false;
    TitoloStatistica.clear();
    TitoloFrequenze.clear();
    TitoloRitardi.clear();
    TitoloColonnare.clear();

    Modo = modo;
    AnalisiAnnullata = false;
    if (GestoreCondizionamenti) GestoreCondizionamenti->InReport = false;
    // Lives until the method returns, so the animation stays stopped during the analysis routine
    // too.
    TPallaFerma palla;
    for (int s = 1; s <= MassimoSerie; ++s)
        for (int v = 0; v <= NumeriPerColonna; ++v) Serie[size_t(s)].Etichette.append(QString::number(v));
    // Runs last, on series already reset and labelled; with a null entry the method ends with
    // NumeroSerie at 0.
    if (const TAnalisiCondizione analisi = Analisi()[condizione.Tipo]) analisi(*this, condizione, modo);
}

// Asks about the columns stored in the system, not about the source that EsaminaColonneSistema
// walks.
bool TGestoreGrDati::HaColonne() const {
    return SistemaCorrente && SistemaCorrente->Colonne && SistemaCorrente->Colonne->NumeroDiColonne() > 0;
}

void TGestoreGrDati::EsaminaColonneSistema(T_Cond_Common& condizione, const QString& lettere) {
    condizione.AzzeraStatistiche();
    condizione.Prepara();
    T_Link_Common* link = GestoreLink;
    QString linkUsate;
    if (link) {
        linkUsate = link->LinkUsate;
        // The letters are narrowed before the links are cleared and prepared, so both steps work
        // with the set of this evaluation; the previous string is put back at the end.
        link->LinkUsate = lettere.left(T_Link_Common::MassimoLinkUsate);
        link->AzzeraStatistiche();
        link->Prepara();
    }
    {
        TUsoProgressoAnalisi uso;
        TProgresso* progresso = uso.Progresso();
        const T_Sorgente* sorgente = SistemaCorrente ? &SistemaCorrente->Sorgente : nullptr;
        if (sorgente && sorgente->Provenienza == T_Sorgente::spFileColonne) {
            QFile file(sorgente->FileSorgente);
            if (!file.open(QIODevice::ReadOnly)) {
                MostraMessaggio(QString::fromUtf8(TestoSviluppoIncompleto), mtErrore, mbOK);
            } else {
                ScorriFileColonne(file, condizione, progresso);
            }
        } else if (SistemaCorrente) {
            // The archive as a source develops the forecast too.
            CondizioneInEsame = &condizione;
            const TCombinazione& pronostico = SistemaCorrente->Pronostico;
            const int64_t totale = NumeroColonneSviluppo(pronostico);
            TAvanzamento avanzamento(progresso, totale);
            bool annullato = false;
            Completato = SviluppaIntegrale(
                pronostico, NumeriPerColonna,
                [&](const T_Colonna& colonna, int) {
                    // The link counters belong to one column and must be cleared before the next
                    // one is accumulated.
                    if (link) link->AzzeraContatori();
                    ColonnaCorrente = colonna;
                    CondizioneInEsame->AccumulaColonna();
                    avanzamento.Colonna();
                },
                annullato, 0, progresso);
            // This is the computed size of the whole development, not a running count, so read it
            // together with Completato.
            ColonneAnalizzate = totale;
            // The pointer refers to the caller's condition and must not outlive this run.
            CondizioneInEsame = nullptr;
        }
    }
    if (link) link->LinkUsate = linkUsate;
}

void TGestoreGrDati::ScorriFileColonne(QIODevice& file, T_Cond_Common& condizione, TProgresso* progresso) {
    ColonneAnalizzate = 0;
    // Set first, so that each early return below leaves the run marked as incomplete.
    Completato = false;
    if (progresso) progresso->Inizializza(int(std::min<qint64>(file.size() / 8, INT32_MAX)));
    T_Link_Common* link = GestoreLink;
    // Read in blocks; the gauge moves every 51st column and events are pumped
    // only when some milliseconds have passed, so the loop costs little more
    // than the condition's own work.
    constexpr int ColonneBlocco = 4096;
    std::array<T_Colonna, ColonneBlocco> blocco;
    QElapsedTimer orologio;
    orologio.start();
    int contatore = 0;
    qint64 resto = 0;  // bytes of a partial column left from the last read
    for (;;) {
        char* dati = reinterpret_cast<char*>(blocco.data());
        // New bytes go after those left over from the previous read. If a read gives 20 bytes, two
        // columns are evaluated and 4 bytes remain; the next read starts at offset 4 and completes
        // the third column. This relies on T_Colonna being exactly 8 bytes.
        const qint64 letti = file.read(dati + resto, qint64(sizeof blocco) - resto);
        if (letti < 0) {
            MostraMessaggio(QString::fromUtf8(TestoSviluppoIncompleto), mtErrore, mbOK);
            return;
        }
        const qint64 disponibili = resto + letti;
        const int colonne = int(disponibili / 8);
        // The leftover is always shorter than 8 bytes, so an empty read cannot complete a column.
        if (letti == 0 && colonne == 0) break;
        for (int i = 0; i < colonne; ++i) {
            if (link) link->AzzeraContatori();
            ColonnaCorrente = blocco[size_t(i)];
            condizione.AccumulaColonna();
            ++ColonneAnalizzate;
            if (progresso && ++contatore > 50) {
                contatore = 0;
                progresso->Aggiorna(int(std::min<int64_t>(ColonneAnalizzate, INT32_MAX)));
                if (orologio.elapsed() >= IntervalloEventiMs) {
                    orologio.restart();
                    progresso->ElaboraEventi();
                    // On cancellation ColonneAnalizzate keeps the number of columns evaluated so
                    // far.
                    if (progresso->Annullato()) return;
                }
            }
        }
        resto = disponibili - qint64(colonne) * 8;
        // With no whole column read, source and destination coincide, which memmove allows.
        if (resto > 0) std::memmove(dati, dati + qint64(colonne) * 8, size_t(resto));
        if (letti == 0) break;  // a trailing partial column is not evaluated
    }
    // A last pump, so that a cancel requested after the last timed check still counts.
    if (progresso) {
        progresso->ElaboraEventi();
        if (progresso->Annullato()) return;
    }
    Completato = true;
}

void TGestoreGrDati::AggiungiLinkPunteggio(QString& lettere, const T_Punteggio_Common& tabella) {
    AggiungiLettera(lettere, tabella.Presenza.Lettera);
    AggiungiLettera(lettere, tabella.Consecutivi.Lettera);
}

void TGestoreGrDati::AggiungiLinkPunteggioInt(QString& lettere, const T_PunteggioInt_Common& tabella) {
    AggiungiLettera(lettere, tabella.Lettera);
}

void InstallaGestoreGrDati() {
    RegistraGestoreGrDati([]() -> std::unique_ptr<TGestoreGrDati_Common> { return std::make_unique<TGestoreGrDati>(); });
}
