// The two pictures of the prospect that are ours: the product logo at the top
// of the cedola and the four-leaf clover that fills the logo box when the
// system has no logo. A picture of the same name in the pictures folders
// ("LogoBrivasto.bmp", "Quadrifoglio.bmp", with "BN" before the extension
// for black and white) takes their place when present.
#pragma once
#include <QImage>

QImage LogoProdotto(bool colore);
QImage Quadrifoglio(bool colore);
