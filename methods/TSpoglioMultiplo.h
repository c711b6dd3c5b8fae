// The back-test of many stored methods over one range of draws, their wins and
// their yields side by side. The methods run on several threads, each with
// its own method, scripts, tables and script context; what comes out (rows,
// messages in file order, totals, the method left holding the last file) is
// what one method after the other gives. An unreadable file stops the run
// there: the results of the files after it are dropped.
#pragma once
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class TMetodo;

struct TRigaVincitaSpoglio {
    QString NomeMetodo, DataUscita, DataPronostico, Numeri, Esito;
    int Giocata = 0;
    int Estrazione = 0;  // archive index of the winning draw
};

struct TRisultatoMetodo {
    QString File;
    QString Nome;  // without folder and extension
    bool Letto = false;
    bool Elaborato = false;  // false: scripts failed (no rows), or cancelled
    std::vector<TRigaVincitaSpoglio> Vincite;
    double Investito = 0, Vincita = 0, UtileNetto = 0;
    int Rendimento = 0;
    QStringList Messaggi;
};

struct TSpoglioMultiplo {
    std::vector<TRisultatoMetodo> Risultati;  // up to and including an unreadable file
    double Investito = 0, Vincita = 0, UtileNetto = 0;
    int Rendimento = 0;
    bool Interrotto = false;   // an unreadable file stopped the run
    bool Annullato = false;
    int UltimoIndice = -1;     // the draw index the last method evaluated
    std::unique_ptr<TMetodo> Ultimo;  // the method holding the last file run
};

// Runs the files over the draws primo..ultimo on `lavoratori` threads (1: on
// the calling thread). attesa is called on the calling thread while the
// workers run, with the count of methods done; annulla stops them.
TSpoglioMultiplo EseguiSpoglioMultiplo(const QStringList& files, int primo, int ultimo, int lavoratori,
                                       const std::atomic<bool>* annulla = nullptr,
                                       const std::function<void(int fatti)>& attesa = {});
