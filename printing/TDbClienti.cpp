/*
 * Keeps a table of clients in memory and moves it to and from one binary file of fixed-size
 * records. Carica fills a separate vector and replaces Righe only when the whole file has been
 * read, while a failure sets a flag that Salva consults before it writes. Texts are cut to the
 * record's capacities on the way in and again on saving, and the table is sorted after loading,
 * after adding and before saving.
 */
#include "printing/TDbClienti.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>

#include "core/CartelleDati.h"
#include "core/TCliente.h"
#include "platform/FileBinario.h"

namespace {
const char Firma[4] = {'D', 'B', 'C', 'L'};

// Fields are read in file order, the same as in ScriviRecord; the two must change together, along
// with DimensioneRecord.
bool LeggiRecord(TFileBinario& f, TRecordCliente& r) {
    return LeggiStringaCortaFissa(f, r.Nome, TDbClienti::LunghezzaNome) &&
           LeggiStringaCortaFissa(f, r.Telefono, TDbClienti::LunghezzaTelefono) &&
           LeggiStringaCortaFissa(f, r.Indirizzo, TDbClienti::LunghezzaIndirizzo) &&
           LeggiStringaCortaFissa(f, r.Note, TDbClienti::LunghezzaNote);
}

bool ScriviRecord(TFileBinario& f, const TRecordCliente& r) {
    return ScriviStringaCortaFissa(f, r.Nome, TDbClienti::LunghezzaNome) &&
           ScriviStringaCortaFissa(f, r.Telefono, TDbClienti::LunghezzaTelefono) &&
           ScriviStringaCortaFissa(f, r.Indirizzo, TDbClienti::LunghezzaIndirizzo) &&
           ScriviStringaCortaFissa(f, r.Note, TDbClienti::LunghezzaNote);
}
}  // namespace

QString TDbClienti::NomeFileClienti() { return CartellaDBClienti() + QStringLiteral("/DbClienti.bin"); }

TDbClienti::TDbClienti(const QString& nomeFile) : nomeFile_(nomeFile) {}

bool TDbClienti::Esiste() const { return QFile::exists(nomeFile_); }

bool TDbClienti::Carica() {
    // A missing file counts as success and leaves Righe and the failure flag as they were.
    if (!Esiste()) return true;
    QFile file(nomeFile_);
    bool ok = false;
    std::vector<TRecordCliente> lette;
    if (file.open(QIODevice::ReadOnly)) {
        try {
            TFileBinario f(file);
            char firma[4] = {};
            int32_t versione = 0, n = 0;
            // The count must match the bytes left exactly, so three clients need 3 * 419 = 1257
            // after the 12 of the header. The test comes before the resize, so a wrong count
            // allocates nothing, and the 64-bit product cannot overflow.
            ok = LeggiBlocco(f, firma, 4) && std::equal(firma, firma + 4, Firma) && LeggiValore(f, versione) &&
                 versione == Versione && LeggiValore(f, n) && n >= 0 &&
                 int64_t(n) * DimensioneRecord == f.BytesRimasti();
            if (ok) {
                lette.resize(size_t(n));
                for (auto& r : lette)
                    if (!(ok = LeggiRecord(f, r))) break;
            }
        } catch (const EErroreIO&) {
            ok = false;
        }
    }
    if (!ok) {
        letturaFallita_ = true;
        return false;
    }
    Righe = std::move(lette);
    Ordina();
    letturaFallita_ = false;
    return true;
}

bool TDbClienti::Salva() {
    // Keep what could not be read rather than overwrite it with this table;
    // the file itself stays until the new one replaces it.
    if (!CopiaDelFileRifiutato(letturaFallita_, nomeFile_)) return false;
    Ordina();
    const bool ok = SalvaFileBinario(nomeFile_, [this](TFileBinario& f) {
        if (!ScriviBlocco(f, Firma, 4) || !ScriviValore<int32_t>(f, Versione) ||
            !ScriviValore<int32_t>(f, int32_t(Righe.size())))
            return false;
        for (const auto& r : Righe)
            if (!ScriviRecord(f, Taglia(r))) return false;
        return true;
    });
    // Cleared only by a successful write; after a failed one the next Salva goes through the copy
    // step again.
    if (ok) letturaFallita_ = false;
    return ok;
}

TRecordCliente TDbClienti::Taglia(const TRecordCliente& r) {
    return {r.Nome.left(LunghezzaNome), r.Telefono.left(LunghezzaTelefono), r.Indirizzo.left(LunghezzaIndirizzo),
            r.Note.left(LunghezzaNote)};
}

void TDbClienti::Aggiungi(const TRecordCliente& r) {
    Righe.push_back(Taglia(r));
    Ordina();
}

// Case is ignored, so "Rossi" and "rossi" compare equal, and the stable sort keeps such clients in
// the order they had.
void TDbClienti::Ordina() {
    std::stable_sort(Righe.begin(), Righe.end(), [](const TRecordCliente& a, const TRecordCliente& b) {
        return QString::compare(a.Nome, b.Nome, Qt::CaseInsensitive) < 0;
    });
}

void TDbClienti::InCliente(const TRecordCliente& r, TCliente& c) {
    c.Nome = r.Nome.left(TCliente::LunghezzaCampo);
    c.Telefono = r.Telefono.left(TCliente::LunghezzaCampo);
    c.Indirizzo = r.Indirizzo.left(TCliente::LunghezzaCampo);
    c.Note = r.Note.left(TCliente::LunghezzaCampo);
}

// Copies without cutting; Aggiungi and Salva apply the table's sizes.
TRecordCliente TDbClienti::DaCliente(const TCliente& c) { return {c.Nome, c.Telefono, c.Indirizzo, c.Note}; }
