// An ini file as the program has always written it: "[Section]" lines and
// "Key=Value" lines, no escaping, Booleans as 1 and 0, sections and keys found
// without regard to case, their order kept, Windows-1252 text on disk, lines
// ended by CR LF (a bare LF is read as well).
// The file is read once by the constructor and held in memory; nothing reaches
// the disk before UpdateFile, which replaces the file in one step and returns
// false when it could not. A file that exists but cannot be read leaves the
// object empty and UpdateFile then refuses to overwrite it.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class TFileIni {
public:
    explicit TFileIni(const QString& nomeFile);
    ~TFileIni();
    TFileIni(const TFileIni&) = delete;
    TFileIni& operator=(const TFileIni&) = delete;

    const QString& FileName() const { return nomeFile_; }
    // False when the file exists but could not be read.
    bool Letto() const { return letto_; }
    bool Modificato() const { return modificato_; }

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    // Decimal, or hexadecimal after "0x" or "$"; anything else gives Default.
    int ReadInteger(const QString& Section, const QString& Ident, int Default) const;
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    // Any integer but 0 is true; a value that is no integer gives Default.
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    // Written with a point; read with a point or a comma.
    double ReadFloat(const QString& Section, const QString& Ident, double Default) const;
    void WriteFloat(const QString& Section, const QString& Ident, double Value);

    QStringList ReadSections() const;
    QStringList ReadSection(const QString& Section) const;        // its keys, in order
    QStringList ReadSectionValues(const QString& Section) const;  // "Key=Value", in order
    bool SectionExists(const QString& Section) const;
    bool ValueExists(const QString& Section, const QString& Ident) const;
    void EraseSection(const QString& Section);
    void DeleteKey(const QString& Section, const QString& Ident);

    // The whole file as it would be written.
    QByteArray Testo() const;
    bool UpdateFile();

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
    QString nomeFile_;
    bool letto_ = true;
    bool modificato_ = false;
};
