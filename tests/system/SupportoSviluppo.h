// A system for the development tests: it is both what the conditions read of
// the system and the development's context, records what the run reports and
// can press "Annulla" or close the window after a given count.
#pragma once
#include <QByteArray>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_SistemaCondizionamenti.h"
#include "core/Colonne.h"
#include "core/T_GestoreListaColonne.h"
#include "system/TContestoSviluppo.h"
#include "system/TSviluppo.h"

// The numbers 1..n.
inline TCombinazione Da1A(int n) {
    uint8_t v[TCombinazione::Capacita];
    for (int i = 0; i < n && i < TCombinazione::Capacita; ++i) v[i] = uint8_t(i + 1);
    TCombinazione c;
    c.ImpostaDaByte(v, n);
    return c;
}

// Refuses the columns whose sum of numbers leaves Resto modulo Modulo.
class TCondSomma : public T_Cond_Common {
public:
    TCondSomma(T_GestoreCondizionamenti_Common* g, int modulo, int resto) : T_Cond_Common(g), Modulo(modulo), Resto(resto) {}
    int Modulo, Resto;
    bool VerificaColonna() override {
        int s = 0;
        for (int i = 0; i < NumeriPerColonna; ++i) s += ColonnaCorrente[size_t(i)];
        return s % Modulo != Resto;
    }
    bool Prepara() override { return Attiva = Abilitata; }
};

class TSistemaSviluppo : public T_SistemaCondizionamenti, public TContestoSviluppo {
public:
    TSistemaSviluppo() {
        gestore.ImpostaNumeroCondizioni(26);
        gestore.Sistema = this;
    }
    TDatiSviluppo dati;
    T_GestoreListaColonne colonne;
    T_GestoreCondizionamenti gestore;
    TEsitoSviluppo esito;
    int64_t colonneFinali = 0;

    // What the run told.
    int eventi = 0;
    int annullaDopoEventi = -1;      // "Annulla" pressed at that event
    int64_t chiudiDopoColonne = -1;  // window closed once that many callbacks ran
    int64_t richiami = 0;
    int64_t terminato = -1;
    int chiusure = 0;
    int64_t ultimoTotale = -1;
    std::function<void()> inizio;  // at InizioCondizionamento
    // Once, at the run's first look at the window: a column file's pass has
    // begun (on workers, the first unit was read, at most a few per worker).
    std::function<void()> alPasso;
    std::function<bool(T_GestoreListaColonne&)> riduci;
    std::function<void(const TSviluppo&)> dopo;  // the finished run, before it goes
    TSviluppo* corrente = nullptr;

    void AggiungiCondizione(int modulo, int resto, int posto = 1) {
        gestore.ImpostaCondizione(posto, std::make_unique<TCondSomma>(&gestore, modulo, resto));
    }

    bool Sviluppa() override {
        dati.Colonne = &colonne;
        dati.Gestore = &gestore;
        TSviluppo s(dati, *this);
        corrente = &s;
        const bool ok = s.Sviluppa();
        if (dopo) dopo(s);
        corrente = nullptr;
        esito = s.Esito();
        colonneFinali = esito.ColonneFinali;
        richiami = s.Richiami;
        return ok;
    }

    // T_SistemaCondizionamenti
    bool UsaCondizionamenti() const override { return dati.Opzioni.UsaCondizionamenti; }
    bool UsaOrtogonale() const override { return dati.Opzioni.UsaOrtogonale; }
    bool SorgenteDaPronostico() const override { return dati.Provenienza == TDatiSviluppo::DaPronostico; }
    bool ValutazioneCompletaCnd() const override { return false; }
    std::vector<uint8_t> NumeriFissi() const override {
        std::vector<uint8_t> v;
        for (int16_t n : dati.Fisse) v.push_back(uint8_t(n));
        return v;
    }
    void PreparaCondizionamenti() override { TContestoSviluppo::PreparaCondizionamenti(gestore); }
    int64_t ColonneFinali() const override { return colonneFinali; }
    void ImpostaColonneFinali(int64_t n) override { colonneFinali = n; }
    void ImpostaCalcoloRendimento(bool) override {}
    const T_GestoreListaColonne* ListaColonne() const override { return &colonne; }

    // TContestoSviluppo
    using TContestoSviluppo::PreparaCondizionamenti;
    int rapportiParziali = 0;
    void MostraProgressoSviluppo(bool tutto, int64_t, int64_t, int64_t t) override {
        ultimoTotale = t;
        rapportiParziali += !tutto;
    }
    void InizioCondizionamento() override {
        if (inizio) inizio();
    }
    bool Annullato() override { return annullaDopoEventi >= 0 && eventi >= annullaDopoEventi; }
    void ElaboraEventi() override { ++eventi; }
    bool FinestraVisibile() override {
        if (alPasso) std::exchange(alPasso, nullptr)();
        return chiudiDopoColonne < 0 || !corrente || corrente->Richiami < chiudiDopoColonne;
    }
    void ChiudiFinestra() override { ++chiusure; }
    void CalcoloTerminato(int64_t n) override { terminato = n; }
    std::vector<T_Colonna> esclusePassate;  // the refused columns handed to the reduction
    bool Riduci(T_GestoreListaColonne& c, const T_GestoreListaColonne& escluse, int) override {
        esclusePassate.assign(escluse.begin(), escluse.end());
        return riduci ? riduci(c) : true;
    }
};

// A device that keeps the size of every write.
#include <QIODevice>
class TDispositivoScritture : public QIODevice {
public:
    TDispositivoScritture() { open(QIODevice::WriteOnly); }
    std::vector<qint64> scritture;
    QByteArray dati;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* d, qint64 n) override {
        scritture.push_back(n);
        dati.append(d, n);
        return n;
    }
};
