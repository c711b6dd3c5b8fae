// The program's settings: the main window's background, the cost of a column,
// how conditions and systems behave, the slip type, the shop's data, the
// terminal link, the archive download account and proxy, the receipt, the
// tabulate and prospect print settings and the printer calibration. Kept in
// "Brivasto.ini" and "Taratura.cfg" in the settings folder.
// The download password never goes into the ini file: it lives in the user's
// keyring. A password found in clear in an old ini file is read, and moved to
// the keyring (and out of the file) at the next Salva. With no keyring
// running it is kept for this session only (PasswordSoloPerSessione).
// Carica and Salva return false on a failure, after telling the user; a failed
// calibration load leaves the calibration as it was, is told once per run, and
// keeps Salva from overwriting that calibration file for the rest of the run.
// Every file is replaced in one step, so a failed save leaves the old one whole.
#pragma once
#include <QString>
#include <cstdint>

#include "core/TImpProspetto.h"
#include "core/TImpTabulato.h"
#include "core/T_TaraturaSchedine.h"

class TPortachiavi;
class TClasseDiEstrazioni;

struct T_DatiRicevitoria {
    static constexpr int Capacita = 60;
    QString Intestazione, Indirizzo, Citta, Telefono;
};

struct TOstrane {
    static constexpr int CapacitaPercorso = 50;
    uint8_t Porta = 2;
    bool UsaRete = false;
    bool UsaSpooler = false;
    QString PercorsoDiRete;
    // The terminal-link library: an absolute path; empty or relative means not installed.
    QString Libreria;
    // The spooler program: an absolute command, whose folder holds "Version.txt".
    QString Spooler;
    // Where the spooler program can be downloaded.
    QString IndirizzoSpooler;
};

struct TCedolina {
    bool CostoGrande = true;
    bool StampaNumeri = true;
};

struct TInternet {
    static constexpr int CapacitaIndirizzo = 15;
    bool UsaProxy = false;
    QString Indirizzo;  // of the proxy
    int32_t Porta = 80;  // of the proxy
    QString NomeUtente;
    QString Password;
};

class TConfigurazione {
public:
    static constexpr int CapacitaSfondo = 255;

    // The keyring is borrowed; null means the desktop's.
    explicit TConfigurazione(TPortachiavi* portachiavi = nullptr,
                             T_TaraturaSchedine::TFonteStampanti stampanti = {});

    T_DatiRicevitoria DatiRicevitoria;
    T_TaraturaSchedine TaraturaSchedine;
    TOstrane Ostrane;
    QString Sfondo;
    double CostoColonna = 1.0;
    bool ValutazioneCompletaCnd = false;
    bool SalvaCombNelSistema = true;
    TCedolina Cedolina;
    TInternet Internet;
    TImpTabulato ImpTabulato;
    TImpProspetto ImpProspetto;
    QString CartellaRicercaMetodi;
    // The key of the scrambled scripts of the custom condition (it hides a
    // script from a casual look; it protects nothing).
    QString ChiaveScript = QString::fromLatin1(ChiaveScriptPredefinita);
    static constexpr const char* ChiaveScriptPredefinita = "b7k2m9q4t1x8z3c6f0h5j2n7p4r9";
    int32_t TipoSchedina = 5;  // 1..6: odd vertical, even horizontal

    // The draw filter stored in the same file (section "ImpostazioniDiRicerca");
    // borrowed; when null, that of ArchivioEstrazioni, if any.
    TClasseDiEstrazioni* FiltroEstrazioni = nullptr;

    // The settings folder (CartellaDatiApplicazione), or the one given.
    bool Carica();
    bool Salva();
    bool Carica(const QString& cartella);
    bool Salva(const QString& cartella);
    // The user confirmed the calibrations in memory (the calibration window):
    // the saves of this object write them over a calibration file refused at
    // load, which each keeps beside it as "Taratura.cfg.bak" first (until a
    // copy is made); when that copy fails the save says so, answers false and
    // leaves the file whole. Without it a refused file is never written over.
    void ConfermaTaratura(const QString& cartella);
    void ConfermaTaratura();

    bool SchedinaDaDue() const { return TipoSchedina < 5; }
    int ColonnePerSchedina() const { return SchedinaDaDue() ? 2 : 5; }
    bool Orizzontale() const { return T_TaraturaSchedine::Orizzontale(TipoSchedina); }

    // The keyring could not keep the password: it lasts until the program ends.
    bool PasswordSoloPerSessione() const { return soloSessione_; }
    // True once: the first time a typed password is held only for the session.
    bool AvvisaPasswordSoloSessione();

    static QString SfondoPredefinito();
    static QString NomeFileIni(const QString& cartella);
    static QString NomeFileTaratura(const QString& cartella);

private:
    TClasseDiEstrazioni* Filtro() const;
    void LeggiPassword(const QString& valoreIni);
    void ScriviPassword();
    bool CaricaTaratura(const QString& cartella);
    bool SalvaTaratura(const QString& cartella);

    TPortachiavi* portachiavi_;
    QString confermata_;  // the calibration file ConfermaTaratura named, absolute
    bool soloSessione_ = false;
    bool avvisato_ = false;
};

inline constexpr const char* MessaggioTaraturaNonCaricata = "Impossibile caricare i dati sulla taratura";
inline constexpr const char* MessaggioTaraturaNonSalvata = "Impossibile salvare i dati sulla taratura";
inline constexpr const char* MessaggioImpostazioniNonSalvate = "Impossibile salvare le impostazioni del programma";
// What the settings window says while PasswordSoloPerSessione holds.
inline constexpr const char* MessaggioPasswordSoloSessione =
    "Il portachiavi del sistema non è disponibile: la password sarà ricordata solo fino alla chiusura del programma.";
// The key of the download password in the keyring.
inline constexpr const char* ChiavePasswordDownload = "DownloadArchivi/Password";
