// A work grid of texts for the millimetre printer: fixed column widths and
// row height in screen pixels, cells addressed (column, row).
#pragma once
#include <QString>
#include <vector>

#include "core/TGrigliaStampabile.h"

// Keeps a table of texts in memory and hands its sizes and cells to the printer through the
// printable grid interface. The number of columns and rows is fixed at construction; widths can
// then change column by column, while one height serves every row.
class TGrigliaTesti : public TGrigliaStampabile {
public:
    TGrigliaTesti(int colonne, int righe, int larghezza, int altezza)
        : larghezze_(size_t(colonne), larghezza), altezza_(altezza),
          celle_(size_t(righe), std::vector<QString>(size_t(colonne))) {}
    // Indexes are not checked here or in the cell methods: the caller stays within the
    // constructor's sizes.
    void ImpostaLarghezza(int colonna, int larghezza) { larghezze_[size_t(colonna)] = larghezza; }
    // Takes column then row, but the storage is by row first.
    void ImpostaCella(int colonna, int riga, const QString& testo) { celle_[size_t(riga)][size_t(colonna)] = testo; }
    int LarghezzaTotale() const {
        int t = 0;
        for (int l : larghezze_) t += l;
        return t;
    }
    int NumeroColonne() const override { return int(larghezze_.size()); }
    int NumeroRighe() const override { return int(celle_.size()); }
    int LarghezzaColonna(int c) const override { return larghezze_[size_t(c)]; }
    int AltezzaRiga(int) const override { return altezza_; }
    QString Cella(int c, int r) const override { return celle_[size_t(r)][size_t(c)]; }

private:
    std::vector<int> larghezze_;
    int altezza_;
    std::vector<std::vector<QString>> celle_;
};
