// Reads back what a test wrote into an .xlsx workbook: the cells of its first
// sheet as the sheet XML holds them (unzip is on every test machine).
#pragma once
#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

namespace testsupport {

inline QByteArray VoceZip(const QString& zip, const QString& voce) {
    QProcess p;
    p.start("unzip", {"-p", zip, voce});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

struct CellaXlsx {
    QString tipo;   // the t attribute: "inlineStr", "s", "str", empty for numbers
    QString valore; // the inline text or the <v> value
    QString stile;  // the s attribute
    bool formula = false;
};

// Cells by reference ("A1"), and the sheet's dimension.
struct FoglioXlsx {
    QMap<QString, CellaXlsx> celle;
    QString dimensione;
};

inline FoglioXlsx LeggiFoglio(const QString& zip) {
    FoglioXlsx f;
    QXmlStreamReader x(VoceZip(zip, "xl/worksheets/sheet1.xml"));
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const auto n = x.name();
        if (n == u"dimension") {
            f.dimensione = x.attributes().value("ref").toString();
        } else if (n == u"c") {
            ref = x.attributes().value("r").toString();
            CellaXlsx& c = f.celle[ref];
            c.tipo = x.attributes().value("t").toString();
            c.stile = x.attributes().value("s").toString();
        } else if (n == u"t" || n == u"v") {
            f.celle[ref].valore = x.readElementText();
        } else if (n == u"f") {
            f.celle[ref].formula = true;
        }
    }
    return f;
}

}  // namespace testsupport
