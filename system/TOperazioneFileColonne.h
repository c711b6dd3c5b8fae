// Operations between two column files: union, intersection, symmetric
// difference and difference of their columns, the columns of a file that a
// reduced system leaves uncovered at N-1, N-2 or N-3 numbers, and the random
// shuffle of one file.
//
// The first file is held whole; the second one is streamed through Elabora in
// blocks. Every test of a column is a hash look-up (keys of the columns over
// the length, and for the coverage an index of the sub-combinations of the
// first file), and the results are exactly those of comparing each column of
// the second file with the first file's columns one by one: first
// occurrences, list order and duplicates included.
#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Colonne.h"

class T_GestoreListaColonne;
class TProgresso;

enum TOperazioneFile : int {
    ofOR = 0,          // "OR (somma)"
    ofAND,             // "AND (cmb. in comune)"
    ofXOR,             // "XOR (cmb. non in comune)"
    ofSottrazione,     // "Sottrazione"
    ofCopertura1,      // "Copertura N-1"
    ofCopertura2,      // "Copertura N-2"
    ofCopertura3,      // "Copertura N-3"
    ofDisordinatore,   // "Disordinatore"
    NumeroOperazioniFile
};

// The outcome of a run on files, with the text to show (empty for none).
struct TEsitoOperazioneFile {
    enum TStato { Completata, Interrotta, LunghezzeDiverse, Errore };
    TStato Stato = Errore;
    int64_t Colonne = 0;       // columns of the result
    bool FileScritto = false;
    QString Messaggio;
};

class TOperazioneFileColonne {
public:
    // Operation (ofOR .. ofCopertura3) on Primo, over `lunghezza` places
    // (6, 7 or 8). Primo is copied; it need not outlive the call.
    TOperazioneFileColonne(int Operazione, const T_GestoreListaColonne& Primo, int lunghezza);
    ~TOperazioneFileColonne();
    TOperazioneFileColonne(const TOperazioneFileColonne&) = delete;
    TOperazioneFileColonne& operator=(const TOperazioneFileColonne&) = delete;

    // The next columns of the second file, in file order. False when memory ran out.
    bool Elabora(const T_Colonna* colonne, int64_t quante);
    // The result in list order: Colonne for OR, XOR and Sottrazione, the
    // columns found (AND) or left uncovered (coverage) otherwise.
    bool Risultato(T_GestoreListaColonne& Ris) const;
    int64_t NumeroRisultati() const;

    // The operations of the window on files. Primo and Secondo are read, the
    // result written to Uscita (replaced in one step) when it is not empty.
    // NumeriPerColonna is set to the files' length for the run and restored.
    static TEsitoOperazioneFile EseguiSuFile(int Operazione, const QString& Primo, const QString& Secondo,
                                             const QString& Uscita, TProgresso* Progresso);
    // "Disordinatore": Primo's columns in a random order into Uscita. With
    // Randomizza the generator is seeded from the clock first.
    static TEsitoOperazioneFile DisordinaFile(const QString& Primo, const QString& Uscita, TProgresso* Progresso,
                                              bool Randomizza = true);
    // The shuffle itself: every item goes to a random place r = Random(items + 1)
    // of the list built so far (appended when r is the count), then the first
    // item moves to the place drawn last. O(n log n).
    static std::vector<T_Colonna> Disordina(const std::vector<T_Colonna>& colonne);

    static constexpr int ColonneBloccoSecondo = 1000;

private:
    struct TDati;
    std::unique_ptr<TDati> d_;
};
