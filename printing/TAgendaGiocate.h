// The agenda of plays: the player's ledger of what was played, what it cost
// and what it won, kept in "DatiAgenda.Dat" (an Int32 tag 100, then one
// 731-byte record per play). Other programs of the same maker may share the
// file, so the program index of each play is kept as read.
// A record no writer makes (a text longer than 100, an amount or a date that
// is not a number, a program outside 0..18) fails the load.
// A failed Carica leaves the plays in memory as they were; after it Salva
// first keeps the unreadable file beside it as "DatiAgenda.Dat.bak". Salva
// replaces the file in one step and never throws.
#pragma once
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

class TFileBinario;

struct TGiocataInAgenda {
    static constexpr int CapacitaTesto = 100;
    static constexpr int DimensioneRecord = 731;
    QString DescrizioneGiocata;
    QString DescrizioneVincita;
    QString NomeDelFileDelSistema;
    double Costo = 0.0;
    double Vincita = 0.0;
    int32_t Programma = 0;  // 1..18, into NomiProgrammiAgenda
    double Data = 0.0;      // days since 30 December 1899, as stored

    TGiocataInAgenda();  // today's date
    QDate DataGiocata() const;  // invalid when Data is not above 0
    void ImpostaData(const QDate& d);

    bool Salva(TFileBinario& f) const;
    bool Carica(TFileBinario& f);
};

// The 18 program names of the agenda; entry 1 is this program.
constexpr int NumeroProgrammiAgenda = 18;
QString NomeProgrammaAgenda(int indice);  // empty outside 1..18

class TAgendaGiocate {
public:
    std::vector<TGiocataInAgenda> Giocate;

    static QString NomeFile();  // CartellaAgenda + "/DatiAgenda.Dat"
    // The plays of the file in the place of the list; a missing file is an
    // empty agenda; a failure leaves the list as it was.
    bool Carica(const QString& nome = NomeFile());
    bool Salva(const QString& nome = NomeFile());
    bool CaricamentoFallito() const { return caricamentoFallito_; }

    double SommaSpesa() const;
    double TotaleVincite() const;
    int GiocateVincenti() const;

private:
    bool caricamentoFallito_ = false;
};

inline constexpr const char* MessaggioAgendaNonCaricata = "Errore durante il caricamento dell'agenda delle giocate";
inline constexpr const char* MessaggioAgendaNonSalvata = "Errore durante il salvataggio dell'agenda delle giocate";
