// A recording stand-in for the print windows, for the shop windows' tests.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/T_GestoreListaColonne.h"
#include "system/ServiziStampa.h"

// Records what the window asks of the print windows.
struct TServiziFinti : IServiziStampa {
    // Keeps nothing itself: each call is noted in the TServiziFinti it refers to, so the records
    // are still there after the window has destroyed its archive. That object must outlive the
    // archive.
    struct TArchivioFinto : IArchivioGiocate {
        TServiziFinti& s;
        explicit TArchivioFinto(TServiziFinti& s) : s(s) {}
        bool Carica() override { return true; }
        // The comma operator counts the save first and then reports success.
        bool Salva() override { return ++s.salvataggi, true; }
        void AggiungiSchedina(const T5Colonne& c) override { s.schedine.push_back(c); }
        void AggiungiBVS(const TCombinazione&, const TCombinazione&, int k) override { s.bvs.push_back(k); }
        void AggiungiIntegrale(const TCombinazione&) override { ++s.integrali; }
        void AggiungiSistema(int, const T_GestoreListaColonne& c) override {
            ++s.sistemi;
            s.colonneRegistrate.push_back(c.NumeroDiColonne());
        }
    };
    // A snapshot of one print request. StampaSchedine fills the members up to richiesta by
    // position, so a member added or moved among them shifts the values after it.
    struct TStampa {
        std::vector<T_Colonna> colonne;
        int basi, varianti, numeroBasi, cps, tipo;
        bool singole, bv, grande;
        TRichiestaStampa richiesta;  // its Colonne not kept
        int quote = 1;
        bool cedolaPerCopia = false;
    };
    std::vector<TStampa> stampe;
    std::vector<T5Colonne> schedine;
    std::vector<int> bvs;
    int sistemi = 0, integrali = 0, salvataggi = 0, orientamenti = 0, invii = 0;
    std::vector<int64_t> colonneRegistrate;  // of each system recorded
    // The answers the fake gives, set by a test beforehand. By default everything succeeds.
    bool conferma = true, esito = true, inviato = true;
    QString nomeInviato;
    TPronosticoSuperStar superStarInviata;
    int64_t colonneInviate = 0, colonneSpoglio = 0;

    TEsitoStampa StampaSchedine(const TRichiestaStampa& r, QWidget*) override {
        // A request without its own columns per slip takes the configured number, read now so that
        // later changes to the configuration don't alter the record.
        TStampa s{{}, r.Comb[1].NumElementi, r.Comb[2].NumElementi, r.NumeroBasi,
                  r.ColPerSched.value_or(ConfigurazioneProgramma->TaraturaSchedine.ColPerSched),
                  ConfigurazioneProgramma->TipoSchedina, r.SchedineSingole, r.SchedineBV, r.ScrittaGrande, r};
        // The list belongs to the caller and may be gone when the test reads the record, so the
        // pointer is dropped and the columns are copied. A null list leaves them empty.
        s.richiesta.Colonne = nullptr;
        if (r.Colonne) s.colonne.assign(r.Colonne->begin(), r.Colonne->end());
        s.quote = r.Quote;
        s.cedolaPerCopia = r.CedolaPerCopia;
        stampe.push_back(s);
        return {esito, esito};
    }
    int tipoScelto = 0;  // the slip type "Stampa" of the orientation dialog sets, 0 none
    bool ChiediOrientamento(QWidget*) override {
        ++orientamenti;
        // As with a real dialog, a refusal leaves the configured slip type alone, even when
        // tipoScelto is set.
        if (conferma && tipoScelto) ConfigurazioneProgramma->TipoSchedina = tipoScelto;
        return conferma;
    }
    // Called while the prospect or the check is open.
    std::function<void()> durante;
    int prospetti = 0;
    void StampaProspetto(QWidget*) override {
        ++prospetti;
        if (durante) durante();
    }
    bool Terminale(const QString& nome, const T_GestoreListaColonne& c, const TPronosticoSuperStar& ss,
                   QWidget*) override {
        ++invii;
        nomeInviato = nome;
        superStarInviata.Copia(ss);
        colonneInviate = c.NumeroDiColonne();
        return inviato;
    }
    void Spoglio(const T_GestoreListaColonne& c, QWidget*) override {
        // Counted before the hook runs, so that the hook can read it and cannot alter it by
        // changing the list.
        colonneSpoglio = c.NumeroDiColonne();
        if (durante) durante();
    }
    std::unique_ptr<IArchivioGiocate> ArchivioGiocate(int) override {
        return std::make_unique<TArchivioFinto>(*this);
    }
};

