#include "system/TGeneraDaPicchetto.h"

#include <QString>
#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <vector>

#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TCombinazione.h"
#include "core/TGestorePicchetti.h"
#include "core/TPicchetto.h"
#include "core/TProgresso.h"
#include "system/GeneratoreCasuale.h"
#include "system/TGenColonneCasuali.h"

namespace {
constexpr int kPassoControllo = 256;  // attempts between two looks at the cancel button

void Avvisa(const QString& testo) { MostraMessaggio(testo, mtPersonalizzato, mbOK); }

bool Contiene(const T_Colonna& col, int quanti, int n) {
    for (int i = 0; i < quanti; ++i)
        if (col[size_t(i)] == n) return true;
    return false;
}

// The share of random draws that give a new acceptable column, over the draws
// since the Finestra-th last such column (over all of them before that many):
// (found + 1) / (draws + 1), 1 before any draw, and a run of misses lowers it
// at once.
class TResaEstrazioni {
public:
    static constexpr int Finestra = 64;
    void Estrazione(bool trovata) {
        if (trovata) trovate_[size_t(nTrovate_++ % Finestra)] = nEstrazioni_;
        ++nEstrazioni_;
    }
    int64_t Estrazioni() const { return nEstrazioni_; }
    // The draws after which a share below `soglia` is estimated, when none of
    // them finds a new column: (found + 1) / (d + 1) < soglia from
    // d = floor((found + 1) / soglia), Finestra / (d - start) < soglia from
    // d = start + floor(Finestra / soglia) + 1.
    double SottoLaSoglia(double soglia) const {
        if (nTrovate_ < Finestra) return std::floor(double(nTrovate_ + 1) / soglia);
        // The oldest kept column's draw starts the window: Finestra - 1 found after it.
        const int64_t inizio = trovate_[size_t(nTrovate_ % Finestra)];
        return double(inizio) + std::floor(double(Finestra) / soglia) + 1;
    }

private:
    std::array<int64_t, Finestra> trovate_{};
    int64_t nTrovate_ = 0, nEstrazioni_ = 0;
};

// The draws after which the draws give way to one enumeration of the
// possibili columns, when none finds a new column meanwhile. With a share p of
// draws finding a new column, about L = p x possibili columns are left to
// find, and ever more rarely: `restanti` of them take about possibili x ln(L /
// (L - restanti)) draws, more than the enumeration once restanti passes
// (1 - 1/e) L, that is once p falls below restanti / ((1 - 1/e) possibili).
// Draws as many as possibili end the draws in any case.
double FineEstrazioni(int64_t restanti, const TResaEstrazioni& resa, int64_t possibili) {
    constexpr double soglia = 0.63212055882855767;  // 1 - 1/e
    return std::min(double(possibili), resa.SottoLaSoglia(double(restanti) / (soglia * double(possibili))));
}

bool MeglioEnumerare(int64_t restanti, const TResaEstrazioni& resa, int64_t possibili) {
    return double(resa.Estrazioni()) >= FineEstrazioni(restanti, resa, possibili);
}
}  // namespace

TGeneraDaPicchetto::TGeneraDaPicchetto() = default;
TGeneraDaPicchetto::~TGeneraDaPicchetto() = default;

TGeneraDaPicchetto::TEsito TGeneraDaPicchetto::Esegui(const TGestorePicchetti& picchetti, int NP) {
    if (!picchetti.PicchettoCompleto(NP)) {
        Avvisa(QString::fromUtf8(MessaggioPicchettoVuoto));
        return TEsito::Rifiutata;
    }
    if (Deterministica && !GeneraPicchetto(*picchetti.Picchetto(NP))) return TEsito::Rifiutata;
    return Genera(picchetti, NP);
}

bool TGeneraDaPicchetto::GeneraPicchetto(const TPicchetto& picchetto) {
    int32_t massimo = 0;
    for (int n = 1; n <= 90; ++n) massimo = std::max(massimo, picchetto.Valori[n]);
    if (massimo > PesoMassimoDeterministico) {
        Avvisa(QString::fromUtf8(MessaggioPicchettoOltre100));
        return false;
    }
    for (auto& f : Frequenze) f = {0, 0};
    for (int n = 1; n <= 90; ++n)
        // Halves to even (the default rounding mode).
        Frequenze[size_t(n)][0] = massimo > 0 ? std::nearbyint(double(picchetto.Valori[n]) / massimo * 25) : 0;
    return true;
}

void TGeneraDaPicchetto::ColonnaDeterministica(T_Colonna& col) {
    // Only the numbers with a target enter a column: they alone are ranked, and
    // only as far as the column's length.
    const size_t u = utili_.size();
    for (size_t i = 0; i < u; ++i) {
        const int n = utili_[i];
        TScarto& s = scarti_[i];
        s.Numero = n;
        const double obiettivo = Frequenze[size_t(n)][0];
        s.Perc = tentativi_ == 0 ? obiettivo : obiettivo - Frequenze[size_t(n)][1] / double(tentativi_) * 100;
    }
    const size_t k = std::min(u, size_t(NumeriPerColonna));
    std::partial_sort(scarti_.begin(), scarti_.begin() + ptrdiff_t(k), scarti_.begin() + ptrdiff_t(u), ConfrontaScarti);
    col.fill(0);
    for (size_t i = 0; i < k; ++i) col[i] = uint8_t(scarti_[i].Numero);
}

bool TGeneraDaPicchetto::ColonnaAccettabile(const T_Colonna& col) {
    ++provate_;
    if (!Cbuone.DistanzaMinima(col, 1)) return false;
    return !Condizioni || Condizioni(col);
}

void TGeneraDaPicchetto::ContaNumeriColonna(const T_Colonna& col) {
    for (int i = 0; i < NumeriPerColonna; ++i)
        if (col[size_t(i)] >= 1 && col[size_t(i)] <= 90) Frequenze[col[size_t(i)]][1] += 1;
}

bool TGeneraDaPicchetto::ColonnaDiRipiego() {
    const int lunghezza = NumeriPerColonna;
    const int64_t quante = std::min(Cbuone.NumeroDiColonne(), PassiRipiego);
    T_Colonna nuova{};
    int numeri = 0, p = 0;
    // A list that offers few new columns is not walked whole after every
    // rejection: past PassiRipiego columns the ordered enumeration goes on.
    for (int64_t k = 0; k < quante; ++k) {
        const int n = Cbuone[k][size_t(p)];
        p = (p + 1) % lunghezza;
        if (n >= 1 && n <= 90 && Frequenze[size_t(n)][0] > 0 && !Contiene(nuova, numeri, n))
            nuova[size_t(numeri++)] = uint8_t(n);
        if (numeri < lunghezza) continue;
        OrdinaColonna(nuova);
        if (ColonnaAccettabile(nuova)) {
            Accetta(nuova);
            return true;
        }
        nuova.fill(0);
        numeri = 0;
        p = 0;
    }
    // Until a column is accepted there is no fallback, as in the walk.
    return quante > 0 && ColonnaOrdinata();
}

bool TGeneraDaPicchetto::ProssimaOrdinata(T_Colonna& col) {
    if (esaurite_) return false;
    const int lunghezza = NumeriPerColonna;
    const int u = int(ordinati_.size());
    col.fill(0);
    for (int i = 0; i < lunghezza; ++i) col[size_t(i)] = uint8_t(ordinati_[size_t(indici_[size_t(i)])]);
    OrdinaColonna(col);
    ++date_;
    // The next combination of places.
    int i = lunghezza - 1;
    while (i >= 0 && indici_[size_t(i)] == u - lunghezza + i) --i;
    if (i < 0) {
        esaurite_ = true;
    } else {
        ++indici_[size_t(i)];
        for (int j = i + 1; j < lunghezza; ++j) indici_[size_t(j)] = indici_[size_t(j - 1)] + 1;
    }
    return true;
}

bool TGeneraDaPicchetto::ColonnaOrdinata() {
    T_Colonna nuova{};
    for (int passi = 0; passi < PassiOrdinati && ProssimaOrdinata(nuova); ++passi)
        if (ColonnaAccettabile(nuova)) {
            Accetta(nuova);
            return true;
        }
    return false;
}

TGeneraDaPicchetto::TEsito TGeneraDaPicchetto::CompletaDaEnumerazione(int64_t& prossimo) {
    const int64_t prese = Cbuone.NumeroDiColonne();
    const int64_t quante = NumeroColonne - prese;
    // All those left asked: each acceptable column is taken as it comes.
    const bool tutte = quante >= possibili_ - prese;
    // Else a sample of `quante` of them drawn with the picchetto's weights, a
    // column weighing the product of its numbers' weights: those of the
    // smallest keys ln(-ln u) - ln(weight), u uniform in (0, 1), kept in a
    // heap with the largest key on top.
    using TScelta = std::pair<double, T_Colonna>;
    const auto primaLaMaggiore = [](const TScelta& a, const TScelta& b) { return a.first < b.first; };
    std::vector<TScelta> scelte;
    int64_t viste = 0;  // acceptable columns not taken, seen so far
    T_Colonna col{};
    bool annullata = false;
    // The gauge goes on from where the draws left it: the work ahead is the
    // columns left to look at.
    daGuardare_ = possibili_ - date_;
    guardate_ = 0;
    const auto restante = [&] { return double(daGuardare_ - guardate_); };
    while (ProssimaOrdinata(col)) {
        inAttesa_ = int64_t(scelte.size());
        if (Controlla(prossimo, restante)) {
            annullata = true;
            break;
        }
        ++tentativi_;
        ++guardate_;
        if (!ColonnaAccettabile(col)) continue;
        ++viste;
        if (tutte) {
            if (!Cbuone.AggiungiColonnaInizio(col)) break;
            continue;
        }
        double chiave = std::log(-std::log((double(uint32_t(CasualeSotto(INT32_MAX))) + 0.5) / 2147483647.0));
        for (int i = 0; i < NumeriPerColonna; ++i) chiave -= logPesi_[col[size_t(i)]];
        if (int64_t(scelte.size()) < quante) {
            scelte.emplace_back(chiave, col);
            std::push_heap(scelte.begin(), scelte.end(), primaLaMaggiore);
        } else if (chiave < scelte.front().first) {
            std::pop_heap(scelte.begin(), scelte.end(), primaLaMaggiore);
            scelte.back() = {chiave, col};
            std::push_heap(scelte.begin(), scelte.end(), primaLaMaggiore);
        }
    }
    // In random order: those of a cancelled run too, each one found.
    for (size_t i = scelte.size(); i > 1; --i) std::swap(scelte[i - 1], scelte[size_t(CasualeSotto(int32_t(i)))]);
    for (const TScelta& c : scelte)
        if (!Cbuone.AggiungiColonnaInizio(c.second)) break;
    inAttesa_ = 0;
    if (annullata) return TEsito::Annullata;
    if (Cbuone.MemoriaEsaurita()) return TEsito::Limite;  // told by the list
    if (Cbuone.NumeroDiColonne() >= NumeroColonne) return TEsito::Completata;
    AvvisaEsistenti(prese + viste);
    return TEsito::Limite;
}

void TGeneraDaPicchetto::AvvisaEsistenti(int64_t esistenti) {
    // Under the message the window shows every column made.
    tutteFatte_ = true;
    MostraFatte(true);
    const QString chieste = FormattaIntero(NumeroColonne);
    const char* testo = Condizioni ? MessaggioCombinazioniEsistentiCondizioni : MessaggioCombinazioniEsistenti;
    Avvisa(esistenti == 0 ? QString::fromUtf8(MessaggioNessunaCombinazioneAccettata)
                          : QString::fromUtf8(testo).arg(FormattaIntero(esistenti), chieste));
}

void TGeneraDaPicchetto::Accetta(const T_Colonna& col) {
    ++tentativi_;
    ContaNumeriColonna(col);
    Cbuone.AggiungiColonnaInizio(col);
}

template <typename F>
bool TGeneraDaPicchetto::Controlla(int64_t& prossimo, F restante) {
    if (!Progresso || tentativi_ < prossimo) return false;
    prossimo = tentativi_ + kPassoControllo;
    if (!Deterministica) {
        // The random technique's attempts are its draws and the columns looked at.
        const double lavoro = double(PesoEstrazione) * double(tentativi_ - guardate_) + double(guardate_);
        const double fatto = lavoro - lavoroVisto_, davanti = std::max(0.0, double(restante()));
        if (fatto > 0) quota_ += (1 - quota_) * fatto / (fatto + davanti);
        lavoroVisto_ = lavoro;
        // Columns found faster than the work runs out: their share.
        quota_ = std::max(quota_, double(Cbuone.NumeroDiColonne()) / double(NumeroColonne));
    }
    Progresso->Aggiorna(Indicatore());
    Progresso->ElaboraEventi();
    return Progresso->Annullato();
}

int TGeneraDaPicchetto::Indicatore() const {
    if (Deterministica) return int(std::min<int64_t>(Cbuone.NumeroDiColonne(), INT32_MAX));
    // Full only once the run is over.
    return int(std::min(double(PassiIndicatore - 1), std::floor(quota_ * PassiIndicatore)));
}

void TGeneraDaPicchetto::MostraFatte(bool tutteLeEsistenti) {
    daGuardare_ = 0;
    if (!Progresso) return;
    const int massimo = Deterministica ? std::max(1, NumeroColonne) : PassiIndicatore;
    if (tutteLeEsistenti || Cbuone.NumeroDiColonne() >= NumeroColonne) {
        Progresso->Aggiorna(massimo);
    } else {
        Progresso->Aggiorna(Indicatore());
    }
}

TGeneraDaPicchetto::TEsito TGeneraDaPicchetto::Genera(const TGestorePicchetti& picchetti, int NP) {
    const int lunghezza = NumeriPerColonna;
    TGenColonneCasuali generatore;
    generatore.PreparaPesi(false, false, NP, true, nullptr, &picchetti);
    tentativi_ = 0;
    provate_ = 0;
    date_ = inAttesa_ = daGuardare_ = guardate_ = 0;
    quota_ = lavoroVisto_ = 0;
    tutteFatte_ = false;
    Cbuone.Clear();
    for (auto& f : Frequenze) f[1] = 0;

    // How many distinct columns the usable numbers make.
    utili_.clear();
    for (int n = 1; n <= 90; ++n)
        if (Deterministica ? Frequenze[size_t(n)][0] > 0 : generatore.Peso(n) > 0) utili_.push_back(n);
    const int utilizzabili = int(utili_.size());
    // The ordered enumeration: the numbers by target, highest first, ties to the lower.
    ordinati_ = utili_;
    std::stable_sort(ordinati_.begin(), ordinati_.end(),
                     [&](int a, int b) { return Frequenze[size_t(a)][0] > Frequenze[size_t(b)][0]; });
    std::iota(indici_.begin(), indici_.end(), 0);
    esaurite_ = utilizzabili < lunghezza;
    if (utilizzabili < lunghezza) {
        Avvisa(Deterministica
                   ? QStringLiteral("Il picchetto selezionato ha solo %1 numeri con un valore sufficiente: "
                                    "ne servono almeno %2 per generare le combinazioni.")
                         .arg(utilizzabili)
                         .arg(lunghezza)
                   : QString::fromUtf8(MessaggioNumeriInsufficienti));
        return TEsito::Rifiutata;
    }
    possibili_ = CoefficienteBinomiale(utilizzabili, lunghezza);
    for (int n = 1; n <= 90; ++n)
        logPesi_[size_t(n)] = generatore.Peso(n) > 0 ? std::log(double(generatore.Peso(n))) : 0;

    if (Progresso) Progresso->Inizializza(Deterministica ? NumeroColonne : PassiIndicatore);
    int64_t rifiuti = 0;        // R: rejections since the last column of the main draw
    int64_t senzaSuccesso = 0;  // attempts since the last column accepted in any way
    int64_t prossimo = 0;
    TResaEstrazioni resa;
    TCombinazione comb;
    T_Colonna col{};
    TEsito esito = TEsito::Completata;
    // The work ahead of the random draws: PesoEstrazione for each draw until
    // they would give way, were no other column found, then the enumeration.
    const auto restante = [&] {
        const double estrazioni = FineEstrazioni(NumeroColonne - Cbuone.NumeroDiColonne(), resa, possibili_);
        return double(PesoEstrazione) * std::max(0.0, estrazioni - double(resa.Estrazioni())) +
               double(possibili_ - date_);
    };
    while (Cbuone.NumeroDiColonne() < NumeroColonne) {
        if (Controlla(prossimo, restante)) {
            esito = TEsito::Annullata;
            break;
        }
        // Once the ordered enumeration has seen every column, all those
        // acceptable are taken.
        if (Cbuone.NumeroDiColonne() >= possibili_ || esaurite_) {
            AvvisaEsistenti(Cbuone.NumeroDiColonne());
            esito = TEsito::Limite;
            break;
        }
        // Random draws find the last columns ever more rarely: when those
        // still to find would cost more draws than one enumeration of every
        // column, the enumeration gives them.
        if (!Deterministica && MeglioEnumerare(NumeroColonne - Cbuone.NumeroDiColonne(), resa, possibili_)) {
            esito = CompletaDaEnumerazione(prossimo);
            break;
        }
        if (Deterministica && senzaSuccesso >= LimiteRifiuti) {
            MostraFatte(false);
            // None accepted: with an empty list every column tried failed the conditions.
            Avvisa(Cbuone.Vuota() ? QString::fromUtf8(MessaggioNessunaCombinazioneProvata)
                                        .arg(FormattaIntero(LimiteRifiuti))
                                  : QString::fromUtf8(MessaggioLimiteTentativi)
                                        .arg(FormattaIntero(LimiteRifiuti), FormattaIntero(Cbuone.NumeroDiColonne()),
                                             FormattaIntero(NumeroColonne)));
            esito = TEsito::Limite;
            break;
        }
        if (Deterministica) {
            ColonnaDeterministica(col);
        } else {
            generatore.ColonnaCasuale(lunghezza, comb, true);
            col.fill(0);
            CombinazioneAColonna(comb, col);
        }
        OrdinaColonna(col);
        ContaNumeriColonna(col);
        const int64_t prima = Cbuone.NumeroDiColonne();
        const bool accettabile = ColonnaAccettabile(col);
        if (accettabile) {
            Cbuone.AggiungiColonnaInizio(col);
            rifiuti = 0;
        } else if (Deterministica && ++rifiuti > RifiutiPrimaDelRipiego) {
            ColonnaDiRipiego();
        }
        resa.Estrazione(accettabile);
        senzaSuccesso = Cbuone.NumeroDiColonne() > prima ? 0 : senzaSuccesso + 1;
        ++tentativi_;
    }
    AggiornaFrequenze();
    // A cancelled run leaves the gauge where it stopped.
    if (esito == TEsito::Annullata) {
        if (Progresso) Progresso->Aggiorna(Indicatore());
    } else {
        MostraFatte(tutteFatte_);
    }
    return esito;
}

void TGeneraDaPicchetto::AggiornaFrequenze() {
    for (auto& f : Frequenze) f[1] = 0;
    Cbuone.PerOgniTratto([&](const T_Colonna* c, int64_t k) {
        for (int64_t i = 0; i < k; ++i) ContaNumeriColonna(c[i]);
    });
}
