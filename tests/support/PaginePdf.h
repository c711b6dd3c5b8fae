// A PDF file standing for the printer in the print tests: A4, no margins, at
// a known resolution, so the tests do not depend on the machine's printers.
// ParolePdf: the words of a printed PDF file, where pdftotext finds them.
#pragma once
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <vector>

struct TPaginePdf : QPdfWriter {
    explicit TPaginePdf(const QString& file, int dpi = 600) : QPdfWriter(file) {
        setResolution(dpi);
        setPageSize(QPageSize(QPageSize::A4));
        setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
};

namespace testsupport {

// A word of a PDF file as pdftotext places it, in points (words wholly off
// their page are not among them).
struct TParolaPdf {
    int pagina;
    double larghezzaPagina, xMin, yMin, xMax, altezza;
    QString testo;
};

inline std::vector<TParolaPdf> ParolePdf(const QString& pdf) {
    QProcess pr;
    pr.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!pr.waitForFinished(60000)) return {};
    std::vector<TParolaPdf> parole;
    int pagina = 0;
    double larghezza = 0;
    const QRegularExpression rePagina(QStringLiteral(R"re(<page width="([0-9.]+)")re"));
    const QRegularExpression reParola(QStringLiteral(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">([^<]*)</word>)re"));
    for (const QString& riga : QString::fromUtf8(pr.readAllStandardOutput()).split(u'\n')) {
        if (const auto m = rePagina.match(riga); m.hasMatch()) {
            ++pagina;
            larghezza = m.captured(1).toDouble();
        } else if (const auto w = reParola.match(riga); w.hasMatch()) {
            const double yMin = w.captured(2).toDouble();
            parole.push_back({pagina, larghezza, w.captured(1).toDouble(), yMin, w.captured(3).toDouble(),
                              w.captured(4).toDouble() - yMin, w.captured(5)});
        }
    }
    return parole;
}

}  // namespace testsupport
