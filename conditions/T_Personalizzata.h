// Condition type 24, "Personalizzata": the value of a column is what the
// user's script function "Calcola" returns for it, tested by "Punti" (values
// 0..999, no consecutive part). The script is one of three texts, chosen by
// Linguaggio (0 PascalScript, 1 BasicScript, 2 JScript), compiled once in
// Prepara with the program's registered functions and the engine's standard
// library (no file, process or network access), then called once per column
// with the column in ColonnaCorrente.
//
// A call that fails, or gives no integer, switches the condition off for the
// rest of the run with one message; a value outside 0..999 refuses the column
// and is counted in FuoriIntervallo instead of reaching the table or the
// statistics.
#pragma once
#include <QStringList>
#include <array>
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

class TScript;

class T_Personalizzata : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 24;
    static constexpr int MassimoValore = 999;

    explicit T_Personalizzata(T_GestoreCondizionamenti_Common* gestore);
    ~T_Personalizzata() override;

    int32_t Linguaggio = 1;
    QStringList ScriptPascal;
    QStringList ScriptBasic;
    QStringList ScriptJScript;
    QStringList Descrizione;
    std::unique_ptr<T_Punteggio> TabPunti;
    std::unique_ptr<TScript> Motore;
    bool ScriptNascosto = false;
    std::unique_ptr<T_FrequenzeRitardi> StatPunti;
    std::unique_ptr<T_FrequenzeRitardi> StatPuntiAccettati;

    // Values outside 0..999 met by the column test and AccumulaColonna since
    // the last Prepara.
    int64_t FuoriIntervallo = 0;
    // The failure that switched the condition off during the run; empty when none.
    QString ErroreEsecuzione;

    QStringList& Script(int linguaggio);
    const QStringList& Script(int linguaggio) const;
    static QString NomeSintassi(int linguaggio);

    // Copies colonna into ColonnaCorrente (which keeps it) and runs "Calcola".
    // False when the call failed or gave no integer (then ErroreEsecuzione
    // says why); the value may lie outside 0..999.
    bool CalcolaValori(const T_Colonna& colonna, int64_t& valore);

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    bool Salva(TFileBinario& f) override;
    // Refuses a language outside 0..2.
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    void Stampa(double& y, TmmPrinter& stampante) override;

private:
    enum class TEsito { Valore, FuoriIntervallo, Spenta };
    // The value of ColonnaCorrente for the table (the raw value in grezzo);
    // switches the condition off at the first failed call.
    TEsito Valuta(int32_t& valore, int64_t* grezzo = nullptr);
    void Spegni();
    int indiceCalcola_ = -1;
    bool daCompilare_ = false;  // Prepara left the script uncompiled
    // Compiles the script and finds "Calcola"; the error, empty when none.
    QString Compila();
};
