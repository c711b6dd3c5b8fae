// A table of texts laid out for the millimetre printer: rows of cells, the
// column widths and the row height in screen pixels.
#pragma once
#include <QString>
#include <vector>

#include "core/TGrigliaStampabile.h"

class TTabellaStampa : public TGrigliaStampabile {
public:
    std::vector<std::vector<QString>> Righe;
    std::vector<int> Larghezze;
    int Altezza = 18;

    int NumeroColonne() const override { return int(Larghezze.size()); }
    int NumeroRighe() const override { return int(Righe.size()); }
    int LarghezzaColonna(int c) const override { return Larghezze[size_t(c)]; }
    int AltezzaRiga(int) const override { return Altezza; }
    QString Cella(int c, int r) const override {
        const auto& riga = Righe[size_t(r)];
        return size_t(c) < riga.size() ? riga[size_t(c)] : QString();
    }
    int LarghezzaTotale() const {
        int t = 0;
        for (int l : Larghezze) t += l;
        return t;
    }
};
