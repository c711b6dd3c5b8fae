// The shop's clients: name, telephone, address and notes, sorted by name, kept
// whole in "DbClienti.bin" of the clients folder.
// File layout (little-endian): the four bytes "DBCL", Int32 version (1),
// Int32 count, then per client Nome, Telefono, Indirizzo, Note as short
// strings of fixed capacity 50, 20, 90 and 255 (length byte and all the
// places, Windows-1252): 419 bytes a client.
// A failed Carica leaves the table as it was and remembers the failure: the
// next Salva first keeps the unreadable file as "DbClienti.bin.bak".
#pragma once
#include <QString>
#include <vector>

class TCliente;

struct TRecordCliente {
    QString Nome, Telefono, Indirizzo, Note;
};

class TDbClienti {
public:
    static constexpr int LunghezzaNome = 50;
    static constexpr int LunghezzaTelefono = 20;
    static constexpr int LunghezzaIndirizzo = 90;
    static constexpr int LunghezzaNote = 255;
    static constexpr int DimensioneRecord = LunghezzaNome + LunghezzaTelefono + LunghezzaIndirizzo + LunghezzaNote + 4;
    static constexpr int Versione = 1;

    // CartellaDBClienti() + "/DbClienti.bin".
    static QString NomeFileClienti();

    explicit TDbClienti(const QString& nomeFile = NomeFileClienti());

    std::vector<TRecordCliente> Righe;

    const QString& NomeFile() const { return nomeFile_; }
    bool Esiste() const;
    // Reads the file when it exists (true when it does not); false, the table
    // untouched, on a cut, foreign or unreadable file.
    bool Carica();
    // Sorts, then writes the whole table in one step.
    bool Salva();
    bool LetturaFallita() const { return letturaFallita_; }

    // The fields cut to the table's sizes.
    static TRecordCliente Taglia(const TRecordCliente& r);
    // Appends r, cut, and keeps the table sorted.
    void Aggiungi(const TRecordCliente& r);
    void Ordina();

    // A client as a participant (each field cut to 80) and back.
    static void InCliente(const TRecordCliente& r, TCliente& c);
    static TRecordCliente DaCliente(const TCliente& c);

private:
    QString nomeFile_;
    bool letturaFallita_ = false;
};
