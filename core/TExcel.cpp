/*
 * Turns the commands of a spreadsheet conversation into cells of an in-memory sheet and saves that
 * as a workbook file. Connect must come before commands and cells, or CheckConnection throws. The
 * Put calls go through Metti, which either holds the cell in the batch rows or passes it to the
 * sheet; TransferBlock later moves held rows there. EndBatch saves the file, while ChiudiCartella
 * saves what is still unsaved and hands the file to the desktop.
 */
#include "core/TExcel.h"

#include "core/CartelleDati.h"
#include "core/TApriEsterno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

QString TestoCella(int riga, int colonna) { return QString("R%1C%2").arg(riga).arg(colonna); }

// TFoglioXlsx drops an invalid cell without a word; checking here turns it into an exception the
// caller sees.
void ControllaCella(int riga, int colonna) {
    if (!TFoglioXlsx::CellaValida(riga, colonna))
        throw EErroreExcel("\"" + TestoCella(riga, colonna) + "\" not accepted by Excel");
}

}  // namespace

TExcel::TExcel() : ultimoControllo_(QDateTime::currentDateTime()) {}

TExcel::~TExcel() {
    try {
        ChiudiCartella();
    } catch (const std::exception&) {
        // Nothing can be reported from here; the caller saw its own failures earlier.
    }
}

void TExcel::SetExeName(const QString& nome) {
    Disconnect();
    exeName_ = QFileInfo(nome).completeBaseName();
}

// The minimum is held at or below the maximum, so the erase in Metti cannot run past the rows
// held. To raise both, set the maximum first: from 200 and 250, SetBatchMin(300) gives 250.
void TExcel::SetBatchMin(int v) { batchMin_ = std::min(v, batchMax_); }
void TExcel::SetBatchMax(int v) { batchMax_ = std::max(v, batchMin_); }

void TExcel::Connect() {
    if (connected_) return;
    // Where the player looks for a workbook no program opened.
    const QString cartella = CartellaFile.isEmpty() ? CartellaDocumenti() : CartellaFile;
    if (!QDir().mkpath(cartella)) throw EErroreExcel("Excel cannot be lunched\r" + exeName_);
    CartellaFile = cartella;
    // Set before OnOpen, so that the handler can already send commands.
    connected_ = true;
    if (OnOpen) OnOpen(this);
}

void TExcel::Disconnect() {
    if (!connected_) return;
    ChiudiCartella();
    connected_ = false;
    if (OnClose) OnClose(this);
}

void TExcel::CheckConnection() {
    if (!connected_) throw EErroreExcel("Excel not connected");
    Yield();
}

void TExcel::Yield() {
    // Windows stay responsive; a long export is not slowed by a pump per cell.
    if (!QCoreApplication::instance() || (ultimaAttesa_.isValid() && ultimaAttesa_.elapsed() < 20)) return;
    // Restarted before the pump, so that a nested Yield in the next 20 ms returns at once. The
    // events handled here may call back into this object.
    ultimaAttesa_.start();
    QCoreApplication::processEvents();
}

QString TExcel::Request(const QString& item) {
    CheckConnection();
    if (item.compare("Status", Qt::CaseInsensitive) == 0) return "Ready";
    if (item.compare("Selection", Qt::CaseInsensitive) == 0) {
        if (!cartellaAperta_) return "*** No Reply ***";
        return "[" + QFileInfo(fileCartella_).fileName() + "]Foglio1!" + TestoCella(selRiga_, selColonna_);
    }
    return "*** No Reply ***";
}

bool TExcel::IsReady() { return Request("Status") == "Ready"; }

void TExcel::WaitReady() {
    for (int i = 0; i < 64; ++i) {
        Yield();
        if (IsReady()) return;
    }
    throw EErroreExcel("Excel not responding");
}

void TExcel::ThrottleExec() {
    // With ExecLimit 99 the 100th command resets the count; only if the last check was under 1728
    // ms ago does it call WaitReady.
    if (++comandiEseguiti_ <= ExecLimit) return;
    comandiEseguiti_ = 0;
    const QDateTime ora = QDateTime::currentDateTime();
    if (ultimoControllo_.msecsTo(ora) < 1728) WaitReady();
    ultimoControllo_ = ora;
}

void TExcel::Exec(const QString& comando) {
    CheckConnection();
    ThrottleExec();
    const QString c = comando.trimmed();
    if (c.startsWith("[New(", Qt::CaseInsensitive)) {
        // Closing comes first because it saves and opens the previous workbook, whose cells and
        // file name are replaced below.
        ChiudiCartella();
        cartellaAperta_ = true;
        modificata_ = false;
        foglio_.Azzera();
        fileCartella_ = NuovoNomeFile();
        selRiga_ = selColonna_ = 1;
    } else if (c.startsWith("[SELECT(", Qt::CaseInsensitive)) {
        static const QRegularExpression re("R(\\d+)C(\\d+)", QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(c);
        if (!m.hasMatch()) throw EErroreExcel("\"" + comando + "\" not accepted by Excel");
        ApriCartellaSeServe();
        // The selection is only remembered for Request; it does not affect where the Put calls
        // write.
        selRiga_ = m.captured(1).toInt();
        selColonna_ = m.captured(2).toInt();
    }
    Yield();
}

void TExcel::Select(int riga, int colonna) { Exec(QString("[SELECT(\"R%1C%2\")]").arg(riga).arg(colonna)); }

QString TExcel::GetSelection() { return Request("Selection").remove('\''); }

void TExcel::PutStr(int riga, int colonna, const QString& testo) {
    Cella c;
    c.tipo = Cella::Testo;
    c.testo = testo.left(TFoglioXlsx::MaxTesto);
    Metti(riga, colonna, std::move(c));
}

void TExcel::PutFloat(int riga, int colonna, double x) {
    // The value the user sees is the one written with Decimals decimals.
    char buf[64];
    const int decimali = std::clamp(Decimals, 0, 15);
    std::snprintf(buf, sizeof buf, "%0.*f", decimali, x);
    Cella c;
    c.tipo = Cella::Numero;
    // Reading the text back gives the rounded value, 3.14 for 3.14159 with 2 decimals; snprintf
    // and strtod share the locale, so the decimal separator agrees.
    c.numero = std::strtod(buf, nullptr);
    c.decimali = decimali;
    Metti(riga, colonna, std::move(c));
}

void TExcel::PutInt(int riga, int colonna, qint64 n) {
    Cella c;
    c.tipo = Cella::Numero;
    c.numero = double(n);
    Metti(riga, colonna, std::move(c));
}

void TExcel::PutDate(int riga, int colonna, const QDate& d) {
    if (!d.isValid() || d.year() < 1900 || d.year() > 9999)
        throw EErroreExcel("\"" + TestoCella(riga, colonna) + "\" not accepted by Excel");
    Cella c;
    c.tipo = Cella::Data;
    c.data = d;
    Metti(riga, colonna, std::move(c));
}

void TExcel::Metti(int riga, int colonna, Cella c) {
    CheckConnection();
    ControllaCella(riga, colonna);
    // Cells above or left of the batch origin have no place in the rows held and go straight to
    // the sheet.
    if (!batch_ || riga < origineRiga_ || colonna < origineColonna_) {
        ThrottleExec();
        MettiInCartella(riga, colonna, std::move(c));
        return;
    }
    size_t indice = size_t(riga - origineRiga_);
    if (righe_.size() < indice + 1) righe_.resize(indice + 1);
    // With origin 1 and limits 200 and 250, rows filled in turn up to 251 send rows 1 to 200 to
    // the sheet; the origin becomes 201 and the index 251 - 201 = 50.
    if (int(righe_.size()) > batchMax_) {
        TransferBlock(origineRiga_, origineColonna_, batchMin_, ultimaColonna_);
        righe_.erase(righe_.begin(), righe_.begin() + batchMin_);
        origineRiga_ += batchMin_;
        indice = size_t(riga - origineRiga_);
    }
    ultimaColonna_ = std::max(ultimaColonna_, colonna);
    Riga& r = righe_[indice];
    const size_t posto = size_t(colonna - origineColonna_);
    if (r.size() < posto + 1) r.resize(posto + 1);
    r[posto] = std::move(c);
}

void TExcel::MettiInCartella(int riga, int colonna, Cella c) {
    ApriCartellaSeServe();
    switch (c.tipo) {
    case Cella::Vuota: foglio_.Svuota(riga, colonna); break;
    case Cella::Testo: foglio_.Testo(riga, colonna, c.testo); break;
    case Cella::Numero: foglio_.Numero(riga, colonna, c.numero, c.decimali); break;
    case Cella::Data: foglio_.Data(riga, colonna, c.data); break;
    }
    modificata_ = true;
}

void TExcel::ApriCartellaSeServe() {
    // A conversation finds the empty workbook the program starts with.
    if (cartellaAperta_) return;
    cartellaAperta_ = true;
    modificata_ = false;
    foglio_.Azzera();
    fileCartella_ = NuovoNomeFile();
}

void TExcel::StartBatch(int riga, int colonna) {
    // Rows of a batch not ended are discarded.
    righe_.clear();
    origineRiga_ = riga;
    origineColonna_ = colonna;
    ultimaColonna_ = colonna;
    batch_ = true;
}

void TExcel::EndBatch() {
    if (batch_ && !righe_.empty())
        TransferBlock(origineRiga_, origineColonna_, int(righe_.size()), ultimaColonna_);
    // Not reached when the transfer throws: the batch then stays active until the caller's
    // DropBatch.
    DropBatch();
    // The sheet stays in memory after the write, so later cells join the same workbook and the
    // next write replaces the file.
    if (cartellaAperta_ && modificata_) ScriviCartella();
}

void TExcel::DropBatch() {
    righe_.clear();
    righe_.shrink_to_fit();
    batch_ = false;
}

void TExcel::TransferBlock(int primaRiga, int primaColonna, int righe, int ultimaColonna) {
    CheckConnection();
    // The far corner is checked before the first cell is written, so a block that reaches beyond
    // the sheet changes nothing.
    ControllaCella(primaRiga + righe - 1, ultimaColonna);
    // A block replaces the whole range: cells left empty in a row are cleared.
    for (int i = 0; i < righe && i < int(righe_.size()); ++i) {
        Riga& r = righe_[size_t(i)];
        for (int col = primaColonna; col <= ultimaColonna; ++col) {
            const size_t posto = size_t(col - primaColonna);
            // The cells are moved out, so the rows must be erased or dropped afterwards.
            MettiInCartella(primaRiga + i, col, posto < r.size() ? std::move(r[posto]) : Cella{});
        }
    }
    Yield();
}

QString TExcel::NuovoNomeFile() const {
    const QString base = CartellaFile + "/Cartella_" + QDateTime::currentDateTime().toString("yyyyMMdd_hhmmss");
    QString nome = base + ".xlsx";
    for (int n = 2; QFileInfo::exists(nome); ++n) nome = base + QString("_%1.xlsx").arg(n);
    return nome;
}

void TExcel::ScriviCartella() {
    if (!foglio_.Scrivi(fileCartella_)) throw EErroreExcel("\"" + fileCartella_ + "\" not accepted by Excel");
    modificata_ = false;
    ultimoFile_ = fileCartella_;
}

void TExcel::ChiudiCartella() {
    if (!cartellaAperta_) return;
    // A failed write throws before the state below changes, so the workbook stays open with its
    // cells.
    if (modificata_) ScriviCartella();
    // A workbook that was never changed was not written either, so there is no file to open.
    const bool scritta = ultimoFile_ == fileCartella_;
    cartellaAperta_ = false;
    foglio_.Azzera();
    if (scritta) ultimoAperto_ = ApriEsternamente(QUrl::fromLocalFile(fileCartella_));
}
