// Windows-1252 text, the code page of every ANSI text in the program's files
// and in the ini file. Every byte string round-trips (the five bytes Windows
// leaves undefined map to U+0081 and its kin).
#pragma once
#include <QByteArray>
#include <QString>

QString DaAnsi(const char* dati, qsizetype n);
inline QString DaAnsi(const QByteArray& dati) { return DaAnsi(dati.constData(), dati.size()); }
QByteArray InAnsi(const QString& testo);
