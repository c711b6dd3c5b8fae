/*
 * Turns a 1-based, inclusive range of archive positions into a column file, a text file or
 * spreadsheet rows. The three exports share one path: the range is checked, then the draws that
 * are not empty are visited in archive order and handed to a lambda that formats them. The two
 * file exports build their whole content in memory and save it once, while the spreadsheet one
 * writes cell by cell.
 */
#include "printing/TEsportaArchivio.h"

#include <QByteArray>
#include <algorithm>

#include "core/TArchivio.h"
#include "core/TEstrazione.h"
#include "core/TExcel.h"
#include "platform/TestoAnsi.h"
#include "platform/FileBinario.h"

T_Colonna ColonnaEstrazione(const TEstrazione& e, bool conJolly) {
    T_Colonna c{};
    for (int p = 0; p < 6; ++p) c[size_t(p)] = e.Comb[size_t(p)];
    int n = 6;
    if (conJolly) c[size_t(n++)] = e.NumCompl;
    // Only the n filled places are sorted, so the unused tail stays zero. The draw 3 15 27 40 61
    // 88 with Jolly 7 becomes 3 7 15 27 40 61 88 0.
    std::sort(c.begin(), c.begin() + n);
    // Zeros after the last number.
    std::stable_partition(c.begin(), c.begin() + n, [](uint8_t v) { return v != 0; });
    return c;
}

QString RigaEstrazione(const TEstrazione& e, bool conData, bool conJolly) {
    QString riga;
    if (conData)
        riga = QStringLiteral("Conc. N. %1 del %2 : ")
                   .arg(int(e.Numero), 3)
                   .arg(e.Data.toString(QStringLiteral("dd/MM/yyyy")));
    QStringList numeri;
    for (int p = 0; p < 6; ++p) numeri << QStringLiteral("%1").arg(int(e.Comb[size_t(p)]), 2);
    riga += numeri.join(QLatin1Char(' '));
    if (conJolly) riga += QStringLiteral("%1").arg(int(e.NumCompl), 6);
    return riga;
}

namespace {
// An empty archive has Count() 0, so no i and j pass.
bool Intervallo(const TArchivio& a, int i, int j) { return i >= 1 && j >= i && j <= a.Count(); }

// The draws at positions i..j in order; the empty historical records are no draws.
template <typename F>
void PerOgniEstrazione(const TArchivio& a, int i, int j, F&& f) {
    for (int k = i; k <= j; ++k)
        if (const TEstrazione& e = a.Estrazioni[size_t(k - 1)]; !e.Vuota()) f(e);
}
}  // namespace

bool EsportaArchivioInColonne(const TArchivio& a, int i, int j, bool conJolly, const QString& nomeFile) {
    if (!Intervallo(a, i, j)) return false;
    QByteArray dati;
    dati.reserve(qsizetype(j - i + 1) * qsizetype(sizeof(T_Colonna)));
    PerOgniEstrazione(a, i, j, [&](const TEstrazione& e) {
        const T_Colonna c = ColonnaEstrazione(e, conJolly);
        dati.append(reinterpret_cast<const char*>(c.data()), qsizetype(c.size()));
    });
    return SalvaFileDati(nomeFile, dati);
}

bool EsportaArchivioInTesto(const TArchivio& a, int i, int j, bool conData, bool conJolly, const QString& nomeFile) {
    if (!Intervallo(a, i, j)) return false;
    QString testo;
    PerOgniEstrazione(a, i, j, [&](const TEstrazione& e) { testo += RigaEstrazione(e, conData, conJolly) + "\r\n"; });
    return SalvaFileDati(nomeFile, InAnsi(testo));
}

void EsportaArchivioInExcel(const TArchivio& a, int i, int j, bool conData, bool conJolly, TExcel& excel) {
    if (!Intervallo(a, i, j)) return;
    int riga = 0;
    PerOgniEstrazione(a, i, j, [&](const TEstrazione& e) {
        // Counts the draws written, not positions, so skipped records leave no blank rows.
        ++riga;
        int colonna = 1;
        if (conData) {
            excel.PutStr(riga, colonna++, QStringLiteral("Conc. N. %1").arg(int(e.Numero)));
            excel.PutStr(riga, colonna++, e.Data.toString(QStringLiteral("dd/MM/yyyy")));
        }
        for (int p = 0; p < 6; ++p) excel.PutInt(riga, colonna++, e.Comb[size_t(p)]);
        // Column 9 when the draw number and date take columns 1 and 2, otherwise column 7.
        if (conJolly) excel.PutInt(riga, colonna, e.NumCompl);
    });
}
