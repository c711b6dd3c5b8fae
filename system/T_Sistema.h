// The system of this game: forecast, fixed numbers, SuperStar forecast, logo,
// development source and options, and the developed columns. Its conditions,
// links, superlinks and picchetti live in the per-system managers (globals),
// which Nuovo and Carica replace. Owns everything it holds; Carica and the
// columns-only reader leave the system and the managers as they were when the
// file cannot be read whole.
#pragma once
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "conditions/T_SistemaCondizionamenti.h"
#include "core/T_GestoreListaColonne.h"
#include "core/TCombinazione.h"
#include "core/TLogoProspetto.h"
#include "core/TPronosticoSuperStar.h"
#include "system/TSistemaPicchetto.h"
#include "system/T_Elaborazione.h"
#include "system/T_InfoSistema.h"
#include "system/T_Sistema_Common.h"
#include "system/T_Sorgente.h"
#include "system/T_Vincita.h"

class TFileBinario;
class TRidEngineNox;

class T_Sistema : public T_Sistema_Common, public TSistemaPicchetto {
public:
    T_Sistema();
    ~T_Sistema() override;

    std::unique_ptr<T_GestoreListaColonne> Colonne;  // never null
    TCombinazione Pronostico;
    TCombinazione Fisse;
    TPronosticoSuperStar SuperStar;
    TLogoProspetto Logo;
    T_Sorgente Sorgente;
    T_Elaborazione Elaborazione;
    std::unique_ptr<T_GestoreListaColonne> ColonneMatrice;  // never null, normally empty
    int32_t EstrattiGaranzie = 0;
    int64_t UltimoConteggio = 0;
    int64_t TotaleGaranzie = 0;
    int64_t ConfrontiGaranzie = 0;
    QDateTime InizioSviluppo;
    TRidEngineNox* Riduttore = nullptr;                     // only during a reduction
    std::unique_ptr<T_GestoreListaColonne> ColonneInAttesa;  // only during a development
    std::unique_ptr<T_GestoreListaColonne> ColonneEscluse;   // only during a development
    TCombinazione NumeriDaSviluppare;
    std::unique_ptr<T_InfoSistema> InfoSistema;  // never null; Nuovo makes a fresh one
    // The guarantee outcomes, one list for each count of drawn numbers in the
    // forecast from 3 to 8; empty until a guarantee computation fills them.
    std::array<std::vector<T_Vincita>, 6> ListeVincite;

    bool RicalcoloAttivo() const override { return Elaborazione.UsaRicalcolo; }
    void AnteprimaRicalcolo(T_Cond_Common* Condizione, bool Attivo, const TAcquisizione& Acquisisci,
                            TVisteCondizione* ListaViste) override;

    // A new empty system in place: column length 6, default name, options,
    // source and logo, no forecast, participants or comment, and new
    // per-system managers. ColonneFinali, UltimoConteggio, ColonneMatrice and
    // the settings stay.
    void Nuovo();

    // The system file (.Qst) at NomeFile, written at VersioneFile and replaced
    // in one step; false when any part was not written (the old file stays).
    bool Salva();
    // Reads a system file of any version. On success the system, the
    // per-system managers, NumeriPerColonna and VersioneFileLetto hold what
    // the file gave; on failure all of them are as before. NomeFile is not
    // changed.
    bool Carica(const QString& nomeFile);

    // Development of the columns (TSviluppo), estimated count (TStimaColonne)
    // and automatic recalculation, over the system's state and the global
    // managers (system/T_SistemaSviluppo.cpp).
    bool Sviluppa() override;
    void Ricalcola() override;
    void ExitPoll();
    int64_t ColonneSorgente() const;
    bool CondizionamentoAttivo();
    bool FisseAttive() const;
    // The optimised and orthogonal reductions of the developed columns (the
    // reduction driver), in their list; true when they succeeded. escluse:
    // the refused columns.
    bool Riduci(int PuntiDaRidurre, T_GestoreListaColonne& colonne, const T_GestoreListaColonne& escluse);
    // The routing of the reports: to the automatic-recalculation window while
    // RicalcoloInCorso, else to the development or estimate window.
    void MostraProgressoSviluppo(bool Tutto, int64_t esaminate, int64_t finali, int64_t totali);
    void MostraProgressoStima(bool Tutto, int64_t esaminate, int64_t finali, int64_t totali);
    void MostraProgressoRiduzione(bool Tutto, int64_t tenute, int64_t esaminate, int64_t accettate, int64_t totali);
    void InizioCondizionamento();
    void FineCondizionamento();

    // The generation from a picchetto: the current picchetti, the system's
    // columns, its conditions prepared and asked column by column.
    const TGestorePicchetti& PicchettiSistema() const override;
    T_GestoreListaColonne& ColonneSistema() override { return *Colonne; }
    void PreparaCondizionamenti() override { perCondizionamenti_.PreparaCondizionamenti(); }
    bool ColonnaAccettata(const T_Colonna& colonna) override;

    // What the conditioning manager reads of this system.
    T_SistemaCondizionamenti& PerCondizionamenti() { return perCondizionamenti_; }
    // The conditioning manager's yield run is developing this system.
    bool CalcoloRendimentoInCorso() const { return calcoloRendimento_; }

    static QString NomeFilePredefinito();  // CartellaSistemi + "/SenzaNome.Qst"

private:
    class TPerCondizionamenti : public T_SistemaCondizionamenti {
    public:
        explicit TPerCondizionamenti(T_Sistema& s) : s_(s) {}
        bool UsaCondizionamenti() const override { return s_.Elaborazione.UsaCondizionamenti; }
        bool UsaOrtogonale() const override { return s_.Elaborazione.UsaOrtogonale; }
        bool SorgenteDaPronostico() const override { return s_.Sorgente.Provenienza == T_Sorgente::spPronostico; }
        bool ValutazioneCompletaCnd() const override;
        std::vector<uint8_t> NumeriFissi() const override;
        void PreparaCondizionamenti() override;
        int64_t ColonneFinali() const override { return s_.ColonneFinali; }
        int LunghezzaColonneFinali() const override { return s_.lunghezzaFinali_; }
        void ImpostaColonneFinali(int64_t n) override { s_.ColonneFinali = n; }
        void ImpostaCalcoloRendimento(bool inCorso) override { s_.calcoloRendimento_ = inCorso; }
        bool Sviluppa() override { return s_.Sviluppa(); }
        const T_GestoreListaColonne* ListaColonne() const override { return s_.Colonne.get(); }

    private:
        T_Sistema& s_;
    };
    TPerCondizionamenti perCondizionamenti_{*this};
    bool calcoloRendimento_ = false;
    int lunghezzaFinali_ = 0;  // numbers in each column ColonneFinali counts, from the last development
};

// The developed columns of another system file and their length, read without
// touching the current system, its managers, NumeriPerColonna or
// VersioneFileLetto. False when the file cannot be read whole; a file saved
// without its columns gives an empty list and true.
bool LeggiColonneFileSistema(const QString& nomeFile, std::unique_ptr<T_GestoreListaColonne>& colonne,
                             int32_t& lunghezza);

// An amount in euro for each participant of the current system: the amount
// divided by their number n, followed by " 1/n" (" (1/n)" with TraParentesi)
// when there are at least two.
void ImportoPerSocio(bool TraParentesi, QString& S, double Importo);
// The amount of n columns of the current system for each participant:
// SestinePerColonna x n x CostoColonna, times the SuperStar factor when asked.
QString ImportoColonne(int64_t n, bool conSuperStar);
