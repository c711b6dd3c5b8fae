// The plays a shop printed for one draw, in four lists: single slips, integral
// systems, base-and-variant plays and reduced systems; their file "C_" + year
// + "_" + draw + ".dat" in the plays folder (the year of the computer's date),
// their cost and their wins against a draw.
//
// Carica reads into temporaries: a missing file is an empty archive; a file
// that cannot be read whole leaves the lists empty and tells the user; the
// next save first copies it beside as ".bak" and, when that copy fails, tells
// the user and writes nothing. Salva replaces the file in one step; on failure
// it tells the user why (MessaggioGiocateNonSalvate) and answers false.
#pragma once
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/Colonne.h"
#include "core/TCombinazione.h"
#include "core/T_GestoreListaColonne.h"
#include "printing/TVincite.h"

class TFileBinario;

struct TGiocataSchedina {
    T5Colonne Cols{};
};

struct TGiocataIntegrale {
    TCombinazione Comb;
};

struct TGiocataBVS {
    TCombinazione Basi, Varianti;
    uint8_t NumBasi = 0;  // base numbers in each combination ("Basi" of the file)
};

struct TGiocataSistema {
    T_GestoreListaColonne ListaColonne;
    QDate Data;
    QTime Ora;
    int32_t NumNum = 0;
    TVincite Vincite{};
    QString Nome;  // in memory only
};

class TArchivioGiocate {
public:
    explicit TArchivioGiocate(int concorso);

    std::vector<std::unique_ptr<TGiocataSchedina>> ListaSchedine;
    std::vector<std::unique_ptr<TGiocataIntegrale>> ListaIntegrali;
    std::vector<std::unique_ptr<TGiocataBVS>> ListaBVS;
    std::vector<std::unique_ptr<TGiocataSistema>> ListaSistemi;
    int Concorso;
    TVincite VinciteSchedine{}, VinciteIntegrale{}, VinciteBVS{}, VinciteSistemi{};

    void AggiungiSchedina(const T5Colonne& cols);
    void AggiungiIntegrale(const TCombinazione& comb);
    void AggiungiBVS(const TCombinazione& basi, const TCombinazione& varianti, int numBasi);
    // A copy of the columns; Data today and Ora now.
    TGiocataSistema& AggiungiSistema(int numNum, const T_GestoreListaColonne& colonne);
    void Clear();

    QString NomeFile() const;  // in the plays folder
    static QString NomeFile(int concorso, const QDate& oggi);
    // False when the file exists but cannot be read whole (the user is told).
    bool Carica();
    // False when the file cannot be written (the user is told why).
    bool Salva() const;
    void EliminaConcorso() const;
    static void EliminaTutto();

    // The file's bytes, and its reading (false, with the archive as it was, for
    // a file that cannot be read whole).
    QByteArray Dati() const;
    bool LeggiDati(const QByteArray& dati);

    double VolumeTotale() const;
    void Spoglio(const uint8_t numeri[6], int jolly);

    // The computer's date for the file name; tests replace it.
    static std::function<QDate()> DataOggi;

private:
    mutable bool copiaDaFare_ = false;  // the unreadable file is not yet kept as ".bak"
};

// What a failed save of the plays file tells: its name and the system's reason.
QString MessaggioGiocateNonSalvate(const QString& nomeFile, const QString& motivo);
