/*
 * Exports a Qt item model's top-level rows to an .xlsx sheet or an HTML page. Both writers read
 * the display role, put in a heading row only when some heading has text, and let Numerico decide
 * how a value is shown. Each builds its whole content in memory and saves it in the last step,
 * whose result it returns.
 */
#include "core/EsportaTabella.h"

#include <QAbstractItemModel>

#include "core/TFoglioXlsx.h"
#include "platform/FileBinario.h"

namespace {

bool HaTestate(const QAbstractItemModel& m) {
    for (int c = 0; c < m.columnCount(); ++c)
        if (!m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty()) return true;
    return false;
}

// Goes by the stored type, not the look of the text: a string "12" stays text.
bool Numerico(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

}  // namespace

bool ScriviTabellaXlsx(const QAbstractItemModel& m, const QString& nomeFile) {
    TFoglioXlsx foglio;
    // Sheet rows and columns count from 1, the model's from 0.
    int riga = 1;
    if (HaTestate(m)) {
        for (int c = 0; c < m.columnCount(); ++c) foglio.Testo(riga, c + 1, m.headerData(c, Qt::Horizontal).toString());
        ++riga;
    }
    for (int r = 0; r < m.rowCount(); ++r, ++riga) {
        // Stops before Scrivi, so a table with too many rows leaves no partial file.
        if (!TFoglioXlsx::CellaValida(riga, 1)) return false;
        for (int c = 0; c < m.columnCount(); ++c) {
            const QVariant v = m.index(r, c).data(Qt::DisplayRole);
            if (Numerico(v))
                foglio.Numero(riga, c + 1, v.toDouble());
            else
                foglio.Testo(riga, c + 1, v.toString());
        }
    }
    return foglio.Scrivi(nomeFile);
}

bool ScriviTabellaHtml(const QAbstractItemModel& m, const QString& nomeFile, const QString& titolo) {
    QString h;
    h += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + titolo.toHtmlEscaped() + "</title>\n";
    h += "</head>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n";
    if (HaTestate(m)) {
        h += "<tr>";
        for (int c = 0; c < m.columnCount(); ++c) h += "<th>" + m.headerData(c, Qt::Horizontal).toString().toHtmlEscaped() + "</th>";
        h += "</tr>\n";
    }
    for (int r = 0; r < m.rowCount(); ++r) {
        h += "<tr>";
        for (int c = 0; c < m.columnCount(); ++c) {
            const QVariant v = m.index(r, c).data(Qt::DisplayRole);
            h += Numerico(v) ? "<td align=\"right\">" : "<td>";
            // Escaping makes "<" or "&" in a cell appear as text instead of becoming markup.
            h += v.toString().toHtmlEscaped() + "</td>";
        }
        h += "</tr>\n";
    }
    h += "</table>\n</body>\n</html>\n";
    return SalvaFileDati(nomeFile, h.toUtf8());
}
