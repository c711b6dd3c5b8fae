// A PDF file standing for the printer in the print tests: A4, no margins, at
// a known resolution, so the tests do not depend on the machine's printers.
#pragma once
#include <QPdfWriter>

struct TPaginePdf : QPdfWriter {
    explicit TPaginePdf(const QString& file, int dpi = 600) : QPdfWriter(file) {
        setResolution(dpi);
        setPageSize(QPageSize(QPageSize::A4));
        setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
};
