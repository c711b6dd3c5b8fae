// What the millimetre printer needs of a grid of texts: its cells and the
// sizes of its columns and rows in screen pixels. The windows adapt their
// grids to it.
#pragma once
#include <QString>

class TGrigliaStampabile {
public:
    virtual ~TGrigliaStampabile() = default;
    virtual int NumeroColonne() const = 0;
    virtual int NumeroRighe() const = 0;
    virtual int LarghezzaColonna(int colonna) const = 0;
    virtual int AltezzaRiga(int riga) const = 0;
    virtual QString Cella(int colonna, int riga) const = 0;
};
