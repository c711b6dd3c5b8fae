// The translation table: maps the program's Italian texts to another language
// from the file "language.txt" of the program folder. The process-wide one is
// the global Traduttore. Without the file, or when the file cannot be read or
// split, the table is empty and every text stays as it is.
#pragma once
#include <QString>
#include <QStringList>

class TTranslator {
public:
    // Lingua 0 Italian, 1 English, 2 German.
    explicit TTranslator(const QString& NomeFile);

    // The target of the first source equal to Testo ignoring case; Testo
    // itself when no source matches.
    QString Traduci(const QString& Testo) const;
    bool Vuota() const { return Origini.isEmpty(); }

    int Lingua = 0;
    QStringList Origini;
    QStringList Traduzioni;

private:
    void Carica(const QString& nomeFile);
};

// Testo through the process-wide translator; unchanged when there is none or
// its table is empty.
QString TraduciTesto(const QString& Testo);
