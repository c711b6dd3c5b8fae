/*
 * Gathers cells in memory by row and column and builds an .xlsx workbook from them on request. A
 * later cell replaces the earlier one at the same place, and coordinates outside the sheet are
 * ignored silently. Scrivi leaves the cells as they are, so the same sheet can be extended and
 * written again.
 */
#include "core/TFoglioXlsx.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <xlsxwriter.h>

#include "platform/FileBinario.h"

void TFoglioXlsx::Testo(int riga, int colonna, const QString& testo) {
    if (!CellaValida(riga, colonna)) return;
    Cella c;
    c.testo = testo.left(MaxTesto);
    celle_[{riga, colonna}] = std::move(c);
}

void TFoglioXlsx::Numero(int riga, int colonna, double valore, int decimali) {
    if (!CellaValida(riga, colonna)) return;
    Cella c;
    c.tipo = Cella::Numero;
    c.numero = valore;
    // The cap keeps the index into the 16 decimal formats of Scrivi in range; a negative count
    // passes and means the general format.
    c.decimali = std::min(decimali, 15);
    celle_[{riga, colonna}] = std::move(c);
}

void TFoglioXlsx::Data(int riga, int colonna, const QDate& data) {
    if (!CellaValida(riga, colonna) || !data.isValid() || data.year() < 1900 || data.year() > 9999) return;
    Cella c;
    c.tipo = Cella::Data;
    c.data = data;
    celle_[{riga, colonna}] = std::move(c);
}

void TFoglioXlsx::Svuota(int riga, int colonna) { celle_.erase({riga, colonna}); }

bool TFoglioXlsx::Scrivi(const QString& nomeFile, const QString& nomeFoglio) const {
    // The library writes a path: the workbook is built in a scratch folder
    // of the system's (the library may keep a file open there after a
    // failure), then saved over the file like every other file of the program.
    const QTemporaryDir lavoro;
    if (!lavoro.isValid()) return false;
    const QByteArray cartella = QFile::encodeName(lavoro.path());
    const QByteArray temporaneo = cartella + "/foglio.xlsx";
    lxw_workbook_options opzioni{};
    // In this mode the library flushes a row once a later one begins, so the loop below has to
    // deliver cells by ascending row.
    opzioni.constant_memory = LXW_TRUE;  // rows go out in order; memory stays flat
    opzioni.tmpdir = const_cast<char*>(cartella.constData());
    lxw_workbook* wb = workbook_new_opt(temporaneo.constData(), &opzioni);
    if (!wb) return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nomeFoglio.toUtf8().constData());
    lxw_format* formatoData = workbook_add_format(wb);
    format_set_num_format(formatoData, "dd/mm/yyyy");
    lxw_format* formatiDecimali[16] = {};
    // One format per number of decimals, made on first use and shared by the cells: 0 gives "0", 2
    // gives "0.00".
    auto formatoDecimali = [&](int d) {
        if (!formatiDecimali[d]) {
            QByteArray maschera = "0";
            if (d > 0) maschera += "." + QByteArray(d, '0');
            formatiDecimali[d] = workbook_add_format(wb);
            format_set_num_format(formatiDecimali[d], maschera.constData());
        }
        return formatiDecimali[d];
    };

    // A refused sheet name gives a null sheet; the loop is then skipped, but workbook_close still
    // runs.
    lxw_error errore = ws ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (auto it = celle_.begin(); errore == LXW_NO_ERROR && it != celle_.end(); ++it) {
        // Cells count from 1 here, from 0 in the library.
        const lxw_row_t r = lxw_row_t(it->first.first - 1);
        const lxw_col_t k = lxw_col_t(it->first.second - 1);
        const Cella& c = it->second;
        switch (c.tipo) {
        case Cella::Testo:
            if (!c.testo.isEmpty()) errore = worksheet_write_string(ws, r, k, c.testo.toUtf8().constData(), nullptr);
            break;
        case Cella::Numero:
            errore = worksheet_write_number(ws, r, k, c.numero, c.decimali >= 0 ? formatoDecimali(c.decimali) : nullptr);
            break;
        case Cella::Data: {
            lxw_datetime dt{c.data.year(), c.data.month(), c.data.day(), 0, 0, 0};
            errore = worksheet_write_datetime(ws, r, k, &dt, formatoData);
            break;
        }
        }
    }
    // Called after an error too, because it also frees the workbook.
    const lxw_error chiusura = workbook_close(wb);
    if (errore != LXW_NO_ERROR || chiusura != LXW_NO_ERROR) return false;
    // Destroyed before lavoro, so the file is closed when the scratch folder is removed.
    QFile costruito(QFile::decodeName(temporaneo));
    if (!costruito.open(QIODevice::ReadOnly)) return false;
    return SalvaFileBinario(
            nomeFile,
            [&costruito](TFileBinario& f) {
                while (!costruito.atEnd()) {
                    const QByteArray blocco = costruito.read(1 << 20);
                    // An empty block before the end is a failed read; stopping here also keeps the
                    // loop from running forever.
                    if (blocco.isEmpty() || !ScriviBlocco(f, blocco.constData(), int32_t(blocco.size()))) return false;
                }
                return true;
            },
            true);
}
