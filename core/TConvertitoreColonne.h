// The conversion of column files between the program's six formats, file by
// file: two text formats (one column per line), the 6-byte columns of the
// first version and of St6, the 8-byte column file, and Enl (10-byte columns
// and a trailer with their count). The window picks the files and formats;
// this does the work and asks and tells through MostraMessaggio.
//
// Each output is written through QSaveFile: a failed conversion leaves no
// partial file and an existing file as it was; an interrupted one keeps the
// columns written so far (Enl without its trailer). An existing target is
// replaced only when the user says so.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "core/Colonne.h"

class QIODevice;

enum TFormatoConversione : int {
    fcTxt = 0,  // "Txt (Formato testo)"
    fcAsc,      // "Asc (Formato testo)"
    fcCmb1,     // "Cmb (Brivasto 1.x)": six bytes a column
    fcCmb,      // "Cmb (Brivasto 2-7)": the 8-byte column file
    fcSt6,      // six bytes a column
    fcEnl,      // ten bytes a column, then the trailer
    NumeroFormatiConversione
};

QString VoceFormatoConversione(int Formato);        // the format lists' item
QString EstensioneFormatoConversione(int Formato);  // "Txt", "Asc", "Cmb", "Cmb", "St6", "Enl"

// Reads the columns of one file of a format from its start.
class TLettoreColonne {
public:
    enum TEsito { Colonna, Fine, Errore };
    TLettoreColonne(QIODevice& Dispositivo, int Formato);
    // The next column (an empty text line gives an empty column); Errore for a
    // text line that is not a column and for a number above 90. A cut last
    // record ends the file.
    TEsito Leggi(T_Colonna& Col);

private:
    TEsito LeggiRecord(T_Colonna& Col);
    QIODevice& d_;
    int formato_;
    qint64 fineColonne_ = 0;  // Enl: where the trailer begins
};

// Writes columns in a format; Chiudi adds what the format puts after them.
// Every write is checked: false at the first short one.
class TScrittoreColonne {
public:
    TScrittoreColonne(QIODevice& Dispositivo, int Formato) : d_(Dispositivo), formato_(Formato) {}
    // Text formats write each column's own numbers (6, 7 or 8), whatever the
    // current length; the 6-byte formats keep the first six.
    bool Scrivi(const T_Colonna& Col);
    bool Chiudi();
    int64_t ColonneScritte() const { return scritte_; }

private:
    QIODevice& d_;
    int formato_;
    int64_t scritte_ = 0;
};

// One text line of a column, as the text formats write it.
QString RigaDiTesto(const T_Colonna& Col);

// What the conversion tells its window: the files created so far, and after
// every column whether "Interrompi" was pressed (the window pumps its events there).
class IAvanzamentoConversione {
public:
    virtual ~IAvanzamentoConversione() = default;
    virtual void FileCreati(int Numero) = 0;
    virtual bool Interrotta() = 0;
};

class TConvertitoreColonne {
public:
    enum TEsito { Completata, Interrotta, Errore, Rinunciata };

    // The target of one file: the target folder, the name without its last
    // extension, "." and the target extension; "_Conv" before the point when
    // that is the source itself.
    static QString NomeDestinazione(const QString& CartellaSorgente, const QString& NomeFile,
                                    const QString& CartellaDestinazione, int FormatoDestinazione);

    // Converts the files (names in CartellaSorgente) in order, with the
    // messages of the window. Rinunciata: the user declined to overwrite and
    // asked to stop.
    static TEsito Converte(const QStringList& Files, const QString& CartellaSorgente, int FormatoSorgente,
                           const QString& CartellaDestinazione, int FormatoDestinazione,
                           IAvanzamentoConversione* Avanzamento, int* FileCreati = nullptr);
};
