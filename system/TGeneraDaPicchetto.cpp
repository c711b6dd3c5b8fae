#include "system/TGeneraDaPicchetto.h"

#include <QString>
#include <algorithm>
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
    for (int n = 1; n <= 90; ++n) {
        TScarto& s = scarti_[size_t(n - 1)];
        s.Numero = n;
        const double obiettivo = Frequenze[size_t(n)][0];
        s.Perc = tentativi_ == 0 ? obiettivo : obiettivo - Frequenze[size_t(n)][1] / double(tentativi_) * 100;
    }
    std::sort(scarti_.begin(), scarti_.end(), ConfrontaScarti);
    col.fill(0);
    int k = 0;
    for (const TScarto& s : scarti_) {
        if (k >= NumeriPerColonna) break;
        if (Frequenze[size_t(s.Numero)][0] > 0) col[size_t(k++)] = uint8_t(s.Numero);
    }
}

bool TGeneraDaPicchetto::ColonnaAccettabile(const T_Colonna& col) const {
    if (!Cbuone.DistanzaMinima(col, 1)) return false;
    return !Condizioni || Condizioni(col);
}

void TGeneraDaPicchetto::ContaNumeriColonna(const T_Colonna& col) {
    for (int i = 0; i < NumeriPerColonna; ++i)
        if (col[size_t(i)] >= 1 && col[size_t(i)] <= 90) Frequenze[col[size_t(i)]][1] += 1;
}

bool TGeneraDaPicchetto::ColonnaDiRipiego() {
    const int lunghezza = NumeriPerColonna;
    const int64_t quante = Cbuone.NumeroDiColonne();
    T_Colonna nuova{};
    int numeri = 0, p = 0;
    for (int64_t k = 0; k < quante; ++k) {
        const int n = Cbuone[k][size_t(p)];
        p = (p + 1) % lunghezza;
        if (n >= 1 && n <= 90 && Frequenze[size_t(n)][0] > 0 && !Contiene(nuova, numeri, n))
            nuova[size_t(numeri++)] = uint8_t(n);
        if (numeri < lunghezza) continue;
        OrdinaColonna(nuova);
        if (ColonnaAccettabile(nuova)) {
            ++tentativi_;
            ContaNumeriColonna(nuova);
            Cbuone.AggiungiColonnaInizio(nuova);
            return true;
        }
        nuova.fill(0);
        numeri = 0;
        p = 0;
    }
    return false;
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
    Cbuone.Clear();
    for (auto& f : Frequenze) f[1] = 0;

    // How many distinct columns the usable numbers make.
    int utilizzabili = 0;
    for (int n = 1; n <= 90; ++n)
        if (Deterministica ? Frequenze[size_t(n)][0] > 0 : generatore.Peso(n) > 0) ++utilizzabili;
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

    if (Progresso) Progresso->Inizializza(NumeroColonne);
    int64_t rifiuti = 0;        // R: rejections since the last column of the main draw
    int64_t senzaSuccesso = 0;  // attempts since the last column accepted in any way
    int64_t prossimo = 0;
    TCombinazione comb;
    T_Colonna col{};
    TEsito esito = TEsito::Completata;
    while (Cbuone.NumeroDiColonne() < NumeroColonne) {
        if (Controlla(prossimo)) {
            esito = TEsito::Annullata;
            break;
        }
        if (Cbuone.NumeroDiColonne() >= possibili || senzaSuccesso >= LimiteRifiuti) {
            Avvisa(QStringLiteral("Impossibile trovare altre combinazioni distinte: ne sono state generate %1 su %2.")
                       .arg(Cbuone.NumeroDiColonne())
                       .arg(NumeroColonne));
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
