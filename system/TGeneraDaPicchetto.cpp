#include "system/TGeneraDaPicchetto.h"

#include <QString>
#include <algorithm>
#include <numeric>
#include <cmath>

#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TCombinazione.h"
#include "core/TGestorePicchetti.h"
#include "core/TPicchetto.h"
#include "core/TProgresso.h"
#include "system/TGenColonneCasuali.h"

namespace {
constexpr int kPassoControllo = 256;  // attempts between two looks at the cancel button

void Avvisa(const QString& testo) { MostraMessaggio(testo, mtPersonalizzato, mbOK); }

bool Contiene(const T_Colonna& col, int quanti, int n) {
    for (int i = 0; i < quanti; ++i)
        if (col[size_t(i)] == n) return true;
    return false;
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

bool TGeneraDaPicchetto::ColonnaOrdinata() {
    const int lunghezza = NumeriPerColonna;
    const int u = int(ordinati_.size());
    for (int passi = 0; passi < PassiOrdinati && !esaurite_; ++passi) {
        T_Colonna nuova{};
        for (int i = 0; i < lunghezza; ++i) nuova[size_t(i)] = uint8_t(ordinati_[size_t(indici_[size_t(i)])]);
        OrdinaColonna(nuova);
        // The next combination of places.
        int i = lunghezza - 1;
        while (i >= 0 && indici_[size_t(i)] == u - lunghezza + i) --i;
        if (i < 0) {
            esaurite_ = true;
        } else {
            ++indici_[size_t(i)];
            for (int j = i + 1; j < lunghezza; ++j) indici_[size_t(j)] = indici_[size_t(j - 1)] + 1;
        }
        if (ColonnaAccettabile(nuova)) {
            Accetta(nuova);
            return true;
        }
    }
    return false;
}

void TGeneraDaPicchetto::Accetta(const T_Colonna& col) {
    ++tentativi_;
    ContaNumeriColonna(col);
    Cbuone.AggiungiColonnaInizio(col);
}

bool TGeneraDaPicchetto::Controlla(int64_t& prossimo) {
    if (!Progresso || tentativi_ < prossimo) return false;
    prossimo = tentativi_ + kPassoControllo;
    Progresso->Aggiorna(int(std::min<int64_t>(Cbuone.NumeroDiColonne(), INT32_MAX)));
    Progresso->ElaboraEventi();
    return Progresso->Annullato();
}

TGeneraDaPicchetto::TEsito TGeneraDaPicchetto::Genera(const TGestorePicchetti& picchetti, int NP) {
    const int lunghezza = NumeriPerColonna;
    TGenColonneCasuali generatore;
    generatore.PreparaPesi(false, false, NP, true, nullptr, &picchetti);
    tentativi_ = 0;
    provate_ = 0;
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
    const int64_t possibili = CoefficienteBinomiale(utilizzabili, lunghezza);
    // Random draws would find the last of them ever more rarely: all of them
    // asked, the ordered enumeration takes every one.
    const bool tutte = !Deterministica && NumeroColonne >= possibili;

    if (Progresso) Progresso->Inizializza(NumeroColonne);
    int64_t rifiuti = 0;        // R: rejections since the last column of the main draw
    int64_t senzaSuccesso = 0;  // attempts since the last column accepted in any way
    int64_t prossimo = 0;
    TCombinazione comb;
    T_Colonna col{};
    TEsito esito = TEsito::Completata;
    const auto limite = [&](const QString& testo) {
        Avvisa(testo);
        esito = TEsito::Limite;
    };
    while (Cbuone.NumeroDiColonne() < NumeroColonne) {
        if (Controlla(prossimo)) {
            esito = TEsito::Annullata;
            break;
        }
        // Once the ordered enumeration has seen every column, none is left to find.
        if (Cbuone.NumeroDiColonne() >= possibili || esaurite_) {
            limite(QString::fromUtf8(MessaggioCombinazioniFinite)
                       .arg(FormattaIntero(Cbuone.NumeroDiColonne()), FormattaIntero(NumeroColonne)));
            break;
        }
        if (senzaSuccesso >= LimiteRifiuti) {
            limite(QString::fromUtf8(MessaggioLimiteTentativi)
                       .arg(FormattaIntero(LimiteRifiuti), FormattaIntero(Cbuone.NumeroDiColonne()),
                            FormattaIntero(NumeroColonne)));
            break;
        }
        if (tutte) {
            if (!ColonnaOrdinata()) ++tentativi_;
            continue;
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
        if (ColonnaAccettabile(col)) {
            Cbuone.AggiungiColonnaInizio(col);
            rifiuti = 0;
        } else if (Deterministica && ++rifiuti > RifiutiPrimaDelRipiego) {
            ColonnaDiRipiego();
        }
        senzaSuccesso = Cbuone.NumeroDiColonne() > prima ? 0 : senzaSuccesso + 1;
        ++tentativi_;
    }
    AggiornaFrequenze();
    if (Progresso) Progresso->Aggiorna(int(std::min<int64_t>(Cbuone.NumeroDiColonne(), INT32_MAX)));
    return esito;
}

void TGeneraDaPicchetto::AggiornaFrequenze() {
    for (auto& f : Frequenze) f[1] = 0;
    Cbuone.PerOgniTratto([&](const T_Colonna* c, int64_t k) {
        for (int64_t i = 0; i < k; ++i) ContaNumeriColonna(c[i]);
    });
}
