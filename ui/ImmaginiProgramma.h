// The program's own pictures: the splash, the slip behind the forecast board,
// the background tile and the frames of the busy animation. Each is read from
// its file in the program folder when one is installed there, otherwise drawn
// here, so the program never depends on pictures it does not ship.
#pragma once
#include <QImage>
#include <QString>

// Reads a picture file; false (and img untouched) when it cannot be read.
bool CaricaImmagine(const QString& nomeFile, QImage& img);

QImage DisegnaIntro();          // 500 x 310
QImage DisegnaSchedina();       // 447 x 345, the slip with the board's place left white
QImage DisegnaSfondo();         // a 64 x 64 tile
QImage DisegnaFotogramma(int n);  // frame n of 28 of the busy animation, 32 x 32
constexpr int NumeroFotogrammi = 28;
