/*
 * Keeps one calibration per printer name and answers slip, text-line and ink questions for the
 * printer selected for printing. Construction fills the list from the printer source, and a later
 * Carica swaps in the file's list, then tops it up from the same source. Lookups go through
 * TrovaStampante, so a name matches whatever its case or outer white space. Salva and Carica must
 * keep the same field order: columns, preference, count, records.
 */
#include "core/T_TaraturaSchedine.h"

#include <algorithm>

#include "core/Stampanti.h"
#include "platform/FileBinario.h"

namespace {
// Applied to both sides of a comparison, so " pdf " and "PDF" are the same printer; the stored
// name keeps its own case.
QString Normale(const QString& s) { return s.trimmed().toUpper(); }
}  // namespace

// The source has to be in place before AggiornaElenco runs, since that calls it at once. An empty
// function would throw when called, hence the fallback to ElencoNomiStampanti.
T_TaraturaSchedine::T_TaraturaSchedine(TFonteStampanti fonte)
    : fonte_(fonte ? std::move(fonte) : TFonteStampanti(ElencoNomiStampanti)) {
    DefaultPrinter.NomeStampante = QStringLiteral("Default");
    AggiornaElenco();
}

// Only adds: a printer that the source no longer lists keeps its calibration, and one already
// known keeps its values.
void T_TaraturaSchedine::AggiornaElenco() {
    for (const QString& nome : fonte_()) {
        TrovaOAggiungi(nome);
    }
}

// Gives the first match or -1. The index holds only until DatiTaratura is replaced or reordered.
int T_TaraturaSchedine::TrovaStampante(const QString& nome) const {
    const QString n = Normale(nome);
    for (size_t i = 0; i < DatiTaratura.size(); ++i)
        if (Normale(DatiTaratura[i].NomeStampante) == n) return int(i);
    return -1;
}

int T_TaraturaSchedine::TrovaOAggiungi(const QString& nome) {
    const int i = TrovaStampante(nome);
    // A blank name is never added: it gives -1, unless a stored entry has a blank name too.
    if (i >= 0 || nome.trimmed().isEmpty()) return i;
    T_TaraturaStampante t;
    t.NomeStampante = nome.trimmed();
    DatiTaratura.push_back(t);
    return int(DatiTaratura.size()) - 1;
}

// The reference may point into DatiTaratura, so it must not be kept across anything that adds to
// or replaces that list.
const T_TaraturaStampante& T_TaraturaSchedine::TaraturaInUso() const {
    // By name only: asking the print system for its list costs too much here.
    const QString nome = NomeStampanteSelezionata();
    if (nome.isEmpty()) return DefaultPrinter;
    const int i = TrovaStampante(nome);
    return i >= 0 ? DatiTaratura[size_t(i)] : DefaultPrinter;
}

TSchedinaEnalotto T_TaraturaSchedine::Schedina(int tipo) const {
    // The calibration's own Schedina indexes with tipo - 1 unchecked, so the range is enforced
    // here; a type outside it gives a layout of zeros.
    if (tipo < 1 || tipo > 6) return TSchedinaEnalotto{};
    return TaraturaInUso().Schedina(tipo);
}

bool T_TaraturaSchedine::StampaScritta() const { return TaraturaInUso().StampaScritta; }
int32_t T_TaraturaSchedine::Consumo() const { return TaraturaInUso().Consumo; }

// One level of undo for the calibrations alone: a second Push overwrites the first copy, and the
// two printing preferences are not part of it. Pop needs an earlier Push, because the copy starts
// out empty.
void T_TaraturaSchedine::Push() { PushDatiTaratura = DatiTaratura; }
void T_TaraturaSchedine::Pop() { DatiTaratura = PushDatiTaratura; }

bool T_TaraturaSchedine::Salva(TFileBinario& f) const {
    if (!ScriviValore(f, ColPerSched) || !ScriviBooleano(f, RidImm_StampaConc) ||
        !ScriviValore(f, int32_t(DatiTaratura.size())))
        return false;
    for (const T_TaraturaStampante& t : DatiTaratura)
        if (!t.Salva(f)) return false;
    return true;
}

bool T_TaraturaSchedine::Carica(TFileBinario& f) {
    int32_t colonne = 0, n = 0;
    bool stampaConc = false;
    if (!LeggiValore(f, colonne) || !LeggiBooleano(f, stampaConc) || !LeggiValore(f, n)) return false;
    if (colonne < 1 || colonne > 5) return false;
    // However many printers the file lists, it must hold them all.
    if (n < 0 || qint64(n) > f.BytesRimasti() / T_TaraturaStampante::DimensioneRecord) return false;
    // The count check above bounds this allocation: with 1400 bytes left and 693 per record, a
    // count of 3 has already been refused.
    std::vector<T_TaraturaStampante> lette(static_cast<size_t>(n));
    for (T_TaraturaStampante& t : lette)
        if (!t.Carica(f)) return false;
    // The PDF writer's calibration, kept under its former name.
    const auto cerca = [&lette](const QString& nome) {
        return std::find_if(lette.begin(), lette.end(), [&](const T_TaraturaStampante& t) {
            return Normale(t.NomeStampante) == Normale(nome);
        });
    };
    // Renamed only when the file has no entry under the current name; otherwise two entries would
    // share it and TrovaStampante would see just the first.
    if (const auto vecchia = cerca(NomeStampantePdfPrecedente); vecchia != lette.end() &&
                                                                 cerca(NomeStampantePdf) == lette.end())
        vecchia->NomeStampante = NomeStampantePdf;
    ColPerSched = colonne;
    RidImm_StampaConc = stampaConc;
    DatiTaratura = std::move(lette);
    // Runs after the swap so that printers absent from the file get a default entry in the new
    // list, and after the renaming so that the PDF entry is found instead of being added again.
    AggiornaElenco();
    return true;
}
