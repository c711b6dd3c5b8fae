// One PDF job written to a temporary file in its file's folder and put in
// place in one step (the program's save rule) only when it is a whole PDF:
// a full disk, a read-only folder or a cancel leave the file that was there
// untouched and no temporary behind.
#pragma once
#include <QByteArray>
#include <QString>

class TLavoroPdf {
public:
    TLavoroPdf() = default;
    ~TLavoroPdf() { Annulla(); }
    TLavoroPdf(const TLavoroPdf&) = delete;
    TLavoroPdf& operator=(const TLavoroPdf&) = delete;

    // Creates the temporary beside file; false when the folder takes none.
    bool Inizia(const QString& file);
    const QString& File() const { return file_; }
    const QString& Temporaneo() const { return temporaneo_; }
    bool InCorso() const { return !temporaneo_.isEmpty(); }
    // The job ended (riuscito: the writer says so): a whole PDF replaces the
    // file; the temporary goes in any case. False when the file is not in place.
    bool Concludi(bool riuscito);
    // The job given up: the temporary goes, the file stays as it was.
    void Annulla();

private:
    QString file_;
    QString temporaneo_;
};

// A whole PDF: its last "startxref" points at its cross-reference table,
// every object the table lists starts where the table says, and "%%EOF" ends
// it. A write that failed part way breaks one of these.
bool PdfCompleto(const QByteArray& dati);
