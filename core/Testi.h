// Small text helpers. A blank is the character 32; upper case turns only the
// letters a to z into A to Z (the program's case-insensitive comparisons).
#pragma once
#include <QString>

QString MaiuscoloAscii(const QString& testo);
QString TogliSpazi(const QString& testo);
QString TogliSpaziEsterni(const QString& testo);  // other white space stays
bool SoloCifre(const QString& testo);              // digits and blanks; true when empty

// Replaces in testo the first occurrence of vecchio found ignoring case, then
// every later occurrence written exactly as vecchio, in one left-to-right
// pass: text already inserted is never searched again, so a nuovo holding
// vecchio is safe. Nothing changes when the two are equal ignoring case.
void SostituisciTesto(const QString& vecchio, const QString& nuovo, QString& testo);

// Even/odd code of a pattern position: 1 "P", 2 "D", 3 "PD"; others empty / 0.
QString TestoPariDispari(int codice);
int CodicePariDispari(const QString& testo);  // also "DP", any case
