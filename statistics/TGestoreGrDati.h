// The statistics holder with its filling: CalcolaDati prepares the five series
// and hands the holder to the analysis routine registered for the condition's
// type; EsaminaColonneSistema runs the condition over every column the current
// system's source gives (the integral development of the forecast, or the
// columns of the source file). A type with no routine leaves the holder empty.
#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "conditions/TEsameTraLink.h"
#include "conditions/TGestoreGrDati_Common.h"

class QIODevice;
class TProgresso;
class TGestoreGrDati;

// The analysis routine of one condition type: fills the holder's series,
// NumeroSerie, Intervalli and the titles for the mode (0 columns, 1 archive).
using TAnalisiCondizione = void (*)(TGestoreGrDati& dati, T_Cond_Common& condizione, uint8_t modo);
// A null routine removes the type's analysis.
void RegistraAnalisiCondizione(uint8_t tipo, TAnalisiCondizione analisi);

// The condition the development callback feeds.
extern T_Cond_Common* CondizioneInEsame;

// Shown when the source file cannot be opened or read.
inline constexpr const char* TestoSviluppoIncompleto = "Impossibile Completare lo Sviluppo.";

// What an analysis routine reads of the editor beyond its copy of the
// condition: whether "Archivio" is enabled there (the archive statistics are
// computed only then), the sequence length and the position shown, the vortex
// page, which state group is visible, the combination text of the special
// combinations editor, and the pending state "Attivato".
struct TStatoEditore {
    bool ArchivioAbilitato = true;
    int CurrSequenza = 1;
    int CurrPosizione = 1;
    int PaginaVortice = 0;        // 0 "Diretto", 1 "Inverso"
    int PaginaRitardi = 0;        // sums of delays and IC: 0 "Ritardi", 1 "IC"
    bool StatoElementoVisibile = false;  // the navigator's "Stato " group (type 34)
    QString TestoCombinazione;           // "EditComb" (type 41)
    bool Attivato = true;
    // Twins and points between: the Tra group shown (0: the condition's own)
    // and the score marked in "Punteggio" (PunteggioDellaCondizione: the
    // element's own).
    static constexpr int PunteggioDellaCondizione = -2;
    int GruppoTra = 0;
    int PunteggioScelto = PunteggioDellaCondizione;
    // Points between: the editor's examination of that group; the analysis
    // keeps its own copy.
    std::optional<TEsameTraLink> EsameTra;
};

class TGestoreGrDati : public TGestoreGrDati_Common {
public:
    TStatoEditore Editore;
    // The file loop pumps events at most this often (milliseconds).
    int IntervalloEventiMs = 40;

    void CalcolaDati(T_Cond_Common& condizione, uint8_t modo) override;
    bool HaColonne() const override;

    // The evaluation over the system's columns: the condition's statistics and
    // those of the links in lettere (the letters of its tables, at most 80)
    // start empty, every column feeds AccumulaColonna. Sets Completato and
    // ColonneAnalizzate; the link manager's LinkUsate is put back afterwards.
    void EsaminaColonneSistema(T_Cond_Common& condizione, const QString& lettere);
    // The file loop over a device already open: 8-byte columns until the end
    // (a trailing partial column is ignored), Completato false when cancelled
    // or on a read error (with the message).
    void ScorriFileColonne(QIODevice& file, T_Cond_Common& condizione, TProgresso* progresso);

    // The letters of the table's presence and consecutive parts appended to
    // lettere, each once.
    static void AggiungiLinkPunteggio(QString& lettere, const T_Punteggio_Common& tabella);
    static void AggiungiLinkPunteggioInt(QString& lettere, const T_PunteggioInt_Common& tabella);
};

// Makes TGestoreGrDati the holder the engine creates (RegistroGrDati.h).
void InstallaGestoreGrDati();
