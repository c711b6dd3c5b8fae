// The draws archive: every draw the program knows, loaded once at start-up
// into ArchivioEstrazioni. Draws 0..6450 are the historical ones, kept in file
// order and stored as 12-byte records; from index 6451 on come the draws of
// the game in its current form, with prize data (92-byte records), kept in
// ascending order of (year, number); of two draws with the same year and
// number the one read later stands first. Owns its draw filter.
// A load reads the whole file into a new list and takes it only when every
// record is a draw: a refused or unreadable file leaves the draws in memory
// as they were. When no archive was ever loaded, one default draw stands in
// and Salva refuses (with a message), so that it never overwrites the
// archive file. Salva replaces the file in one step: a failed save leaves the
// old file whole and tells the system's reason. A save (or a downloaded
// archive) over a file a load refused first keeps it beside as its ".bak",
// and fails when that copy cannot be made.
#pragma once
#include <QDate>
#include <QString>
#include <vector>

#include "core/TClasseDiEstrazioni.h"
#include "core/TEstrazione.h"

class TArchivio {
public:
    static constexpr int NumeroEstrazioniStoriche = 6451;  // short records before the current game
    static constexpr int IndiceInizioTreSettimanali = 6583;
    // An archive is under 1 MB and grows by some 15 KB a year; a bigger file
    // (or download) is not an archive.
    static constexpr qint64 DimensioneMassimaFile = 16 * 1024 * 1024;

    std::vector<TEstrazione> Estrazioni;  // index 0 first
    TClasseDiEstrazioni ClasseDiEstrazioni;

    TArchivio();
    TArchivio(const TArchivio&) = delete;
    TArchivio& operator=(const TArchivio&) = delete;

    // The archive file of BackupPath, or of the archive folder when it is empty.
    bool Carica(const QString& BackupPath = QString());
    // The same from the bytes of an archive file; nomeFile names it in the message.
    bool CaricaDaDati(const QByteArray& dati, const QString& nomeFile = QString());
    // Puts a draw where a load would: appended among the historical draws,
    // in (year, number) order after them.
    void Inserisci(const TEstrazione& e);
    // Whether a record is a draw: six distinct numbers of 1 to 90 (a
    // historical short record may also hold none: an empty place), a Jolly
    // and a SuperStar of at most 90, a date, from 1871. The one rule of the
    // archive's records: what a load takes and a save writes. estesa: a
    // record of the current game.
    static bool EstrazioneValida(const TEstrazione& e, bool estesa);
    // Why a record is not a draw (a number above 90, a non-zero number
    // repeated, other than six numbers, a Jolly or SuperStar above 90, no
    // date, a date before 1871); empty when it is one.
    static QString DifettoEstrazione(const TEstrazione& e, bool estesa);
    // Order of the draws of the current game: year, then number.
    static int ChiaveOrdine(const TEstrazione& e) { return e.Anno() * 256 + e.Numero; }
    // The archive file, or with vecchioFormato the old-layout copy
    // "EstrazioniSE.dat". An archive a load would refuse or read back
    // otherwise (no draw, a record that is none, a draw without a date) is
    // not written: a message names its first such draw and the file stays as
    // it was.
    bool Salva(const QString& BackupPath = QString(), bool vecchioFormato = false) const;
    // The bytes Salva writes: the draws in list order, save that in the
    // archive file draws of the same year and number stand in reverse order
    // among themselves, so that a load gives a list in (year, number) order
    // back as it stood; the old-layout copy holds them all in list order.
    QByteArray DatiFile(bool vecchioFormato = false) const;
    // Right before anything writes over the archive file nome: when a load
    // refused that file, it is first kept as its ".bak" (once); false when
    // the copy cannot be made, and nome must then not be written; motivo,
    // when given, gets the system's reason (empty when it gave none).
    bool CopiaSeRifiutato(const QString& nome, QString* motivo = nullptr) const;
    // A column file of the six numbers of every draw the filter accepts.
    bool Esporta(const QString& FileName) const;

    bool Caricato() const { return caricato_; }
    int Count() const { return int(Estrazioni.size()); }

    int NumeroDiEstrazioni() const;
    // How many draws another filter would accept.
    int NumeroDiEstrazioni(const TClasseDiEstrazioni& filtro) const;
    int PrimaEstrazioneUtile() const;   // 0 when the filter accepts none
    int UltimaEstrazioneUtile() const;  // 0 when the filter accepts none
    int CercaEstrazioneNelMese(int Estr) const;
    // Whether the draw after Estr falls (or, after the last draw, is expected)
    // in another month.
    bool UltimaDelMese(int Estr) const;
    // Date the draw after the last one is expected on, from the weekdays of
    // the last eight weeks of draws.
    QDate DataProssimaEstrazione() const;
    int Data2Pos(const QDate& Data) const;  // 1-based; the number of draws when none is on or after Data
    bool AlLimite() const;
    void ImpostaLimiteMassimo();

    static QString CartellaArchivio();
    static QString NomeFile(const QString& BackupPath, bool vecchioFormato = false);

private:
    void NonCaricato(const QString& messaggio);
    std::vector<size_t> OrdineNelFile() const;  // the list index of each record of the file
    std::vector<TEstrazione> lette_;  // the draws of a load under way
    mutable QString rifiutato_;       // the file a load refused, until it is kept aside
    bool caricato_ = false;
};

// The number of the archive's last draw plus 1 (the date is not used); 1 with
// no archive.
int ProssimoNumeroConcorso(const QDate& Data);

inline constexpr const char* MessaggioArchivioNonCaricato = "Impossibile caricare gli archivi";
inline constexpr const char* MessaggioArchivioNonSalvato = "Impossibile salvare gli archivi";
// A save the system refused, with its reason (none: the sentence ends there).
QString MessaggioArchivioNonScritto(const QString& nomeFile, const QString& motivo);
// The ".bak" of a refused archive file not made: where it was to go and the
// system's reason (none: the sentence ends at the copy's name).
QString MessaggioCopiaNonFatta(const QString& nomeFile, const QString& motivo);
