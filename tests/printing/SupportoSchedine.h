// Shared pieces of the slip print tests: a printed PDF read back as a raster
// at 254 dpi (one pixel a tenth of a millimetre) through pdftoppm.
#pragma once
#include <QImage>
#include <QProcess>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace supporto {

// One page of a PDF at 254 dpi in grey levels.
struct TRaster {
    QImage img;
    bool Valido() const { return !img.isNull(); }
    // The pixel holding the point (mm) is dark.
    bool Inchiostro(double xmm, double ymm) const {
        const int x = int(std::floor(xmm * 10)), y = int(std::floor(ymm * 10));
        if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return false;
        return qGray(img.pixel(x, y)) < 128;
    }
    // Dark share of the box (mm).
    double Copertura(double x1, double y1, double x2, double y2) const {
        int neri = 0, tutti = 0;
        for (int y = int(std::ceil(y1 * 10)); y < int(std::floor(y2 * 10)); ++y)
            for (int x = int(std::ceil(x1 * 10)); x < int(std::floor(x2 * 10)); ++x) {
                ++tutti;
                neri += qGray(img.pixel(x, y)) < 128;
            }
        return tutti ? double(neri) / tutti : 0;
    }
    // Mean darkness of the box (mm): 0 white, 1 black.
    double Scurezza(double x1, double y1, double x2, double y2) const {
        double somma = 0;
        int tutti = 0;
        for (int y = int(std::ceil(y1 * 10)); y < int(std::floor(y2 * 10)); ++y)
            for (int x = int(std::ceil(x1 * 10)); x < int(std::floor(x2 * 10)); ++x) {
                ++tutti;
                somma += (255 - qGray(img.pixel(x, y))) / 255.0;
            }
        return tutti ? somma / tutti : 0;
    }
    // First dark pixel along a row (y) from x1 to x2, in mm; -1 when none.
    double PrimoNeroX(double y, double x1, double x2) const {
        for (double x = x1; x <= x2; x += 0.1)
            if (Inchiostro(x, y)) return std::floor(x * 10) / 10;
        return -1;
    }
    double PrimoNeroY(double x, double y1, double y2) const {
        for (double y = y1; y <= y2; y += 0.1)
            if (Inchiostro(x, y)) return std::floor(y * 10) / 10;
        return -1;
    }
};

inline TRaster Rasterizza(const QString& pdf, int pagina = 1) {
    const QString base = pdf + "-r";
    QProcess::execute("pdftoppm", {"-r", "254", "-gray", "-f", QString::number(pagina), "-l",
                                   QString::number(pagina), "-singlefile", pdf, base});
    TRaster r;
    r.img.load(base + ".pgm");
    return r;
}

// The left and top edges (mm) of the box of w x h mm expected near (x, y),
// found along its middle lines; -1 where no ink is.
struct TBordi {
    double x, y;
};
inline TBordi Bordi(const TRaster& r, double x, double y, double w, double h) {
    return {r.PrimoNeroX(y + h / 2, x - 1, x + w), r.PrimoNeroY(x + w / 2, y - 1, y + h)};
}

// A box of w x h mm at (x, y) is inked inside and white 0.3 mm around it; its
// left and top edges lie within 0.2 mm of x and y.
inline void VerificaCasella(const TRaster& r, double x, double y, double w, double h) {
    EXPECT_TRUE(r.Inchiostro(x + w / 2, y + h / 2)) << "centre " << x << "," << y;
    EXPECT_NEAR(r.PrimoNeroX(y + h / 2, x - 1, x + w), x, 0.2);
    EXPECT_NEAR(r.PrimoNeroY(x + w / 2, y - 1, y + h), y, 0.2);
    EXPECT_FALSE(r.Inchiostro(x - 0.3, y + h / 2)) << "left of " << x << "," << y;
    EXPECT_FALSE(r.Inchiostro(x + w + 0.3, y + h / 2)) << "right of " << x << "," << y;
    EXPECT_FALSE(r.Inchiostro(x + w / 2, y - 0.3)) << "above " << x << "," << y;
    EXPECT_FALSE(r.Inchiostro(x + w / 2, y + h + 0.3)) << "below " << x << "," << y;
}

}  // namespace supporto
