// The two files that carry a system to the lottery terminal: the spool
// document (a 304-byte header and 14-byte column records) that the terminal
// spooler collects from its spool folder, and the text file "Ostrane.txt"
// that the terminal-link library sends (T_GestoreListaColonne::EsportaInOstrane).
// This program writes SuperEnalotto documents (game code 1) only and never
// reads one back. Saves return false, never throw, and replace a file of the
// same name in one step.
#pragma once
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/TConfigurazione.h"

class TFileBinario;
class TPronosticoSuperStar;
class T_GestoreListaColonne;

// One column record: the numbers ascending from byte 1 (index 0), byte 14 the SuperStar number.
using TColGen = std::array<uint8_t, 14>;

class TColonnaGen {
public:
    explicit TColonnaGen(uint8_t gioco) : Gioco(gioco) {}
    virtual ~TColonnaGen() = default;
    uint8_t Gioco;
    TColGen Col{};
    virtual bool Salva(TFileBinario& f) const;  // the 14 bytes, for game codes 1 to 4
    virtual bool Carica(TFileBinario& f);
    int LungCol() const;  // numbers held (game code 1), else 14
};

// The record of the games with codes 5 to 7; never written by this program.
class TColonnaTris : public TColonnaGen {
public:
    static constexpr int CapacitaTesto = 60;
    using TColonnaGen::TColonnaGen;
    int32_t Sviluppate = 0;
    QString Testo;
    bool Salva(TFileBinario& f) const override;
    bool Carica(TFileBinario& f) override;
};

struct THeaderOstrane {
    static constexpr int Dimensione = 304;
    static constexpr int CapacitaNomeProgramma = 50;
    uint8_t Gioco = 0;
    uint8_t CombPerSche = 0;
    uint8_t Porta = 0;
    int32_t Combinazioni = 0;
    QString NomeProgramma;
    T_DatiRicevitoria DatiRicevitoria;
    // The 304 bytes as stored; unused bytes 0.
    std::array<uint8_t, Dimensione> InMemoria() const;
};

class TOstraneDocument {
public:
    TOstraneDocument() = default;
    THeaderOstrane Header;
    uint8_t Stato = 0;
    QString NomeFile;
    bool Selezionato = false;
    QDateTime DataCreazione;
    QString Codice;
    uint8_t PartentiCorsaPiu = 16;  // game code 2 only
    std::vector<std::unique_ptr<TColonnaGen>> Combinazioni;

    void AzzeraComb() { Combinazioni.clear(); }

    // Into PercorsoComputer, or the spool folder when it is empty; ":" in the
    // name become "." and only its file part is kept. False when the file
    // cannot be written.
    bool SalvaNelloSpool(const QString& Nome, const QString& PercorsoComputer = {}) const;
    // Where SalvaNelloSpool puts a document of that name.
    static QString PercorsoDocumento(const QString& Nome, const QString& PercorsoComputer);

    // The document of the columns of slips SchedIn..SchedFin (1-based, k
    // columns each; 0, 0: every slip). Each column carries the SuperStar
    // numbers of its own slip, counted over the whole list.
    void Riempi(const T_GestoreListaColonne& colonne, const TPronosticoSuperStar& superStar, const QString& nomeSistema,
                int porta, int SchedIn, int SchedFin, int k, const T_DatiRicevitoria& ricevitoria);
};

// "0" SuperStar not played, "1" played without numbers, "2" with numbers.
char ModoSuperStar(const TPronosticoSuperStar& superStar);

// The spool folder: the maker's documents folder + "/OstraneSpoolerData".
QString CartellaSpool();
// Made at start-up with the maker's documents folder; a failure is ignored.
void CreaCartellaSpool();

// The spooler command of the settings and its folder.
QString ComandoSpooler();
QString CartellaSpooler();
// True when the spooler folder holds "Version.txt" whose first line, without
// its ".", is a whole number above 154.
bool SpoolerInstallato(const QString& cartellaSpooler = CartellaSpooler());

// The clock of the spool names; tests set their own (empty: the system clock).
void ImpostaOrologioOstrane(std::function<QDateTime()> orologio);
QDateTime AdessoOstrane();
// NomeFile + "_" + the time as hh:mm:ss (its ":" become "." when saved).
QString NomeDocumentoSpool(const QString& nomeFile);
