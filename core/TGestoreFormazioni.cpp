#include "core/TGestoreFormazioni.h"

#include <QFile>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "platform/FileBinario.h"

namespace {
const char* const MessaggioSalvataggio = "Errore durante il salvataggio del file delle formazioni numeriche";
const char* const MessaggioCaricamento = "Errore durante il caricamento del file delle formazioni numeriche";

bool ScriviFile(TFileBinario& f, const std::vector<std::unique_ptr<TFormazione>>& formazioni) {
    if (!ScriviValore<int32_t>(f, TGestoreFormazioni::Etichetta)) return false;
    if (!ScriviValore<int32_t>(f, int32_t(formazioni.size()))) return false;
    for (const auto& fz : formazioni)
        if (!fz->Salva(f)) return false;
    const char coda[TGestoreFormazioni::DimensioneCoda] = {};
    return ScriviBlocco(f, coda, TGestoreFormazioni::DimensioneCoda);
}

// Every formation of the file, in file order; false at the first record that
// is not whole.
bool LeggiFile(TFileBinario& f, std::vector<std::unique_ptr<TFormazione>>& lette) {
    int32_t etichetta = 0, n = 0;
    if (!LeggiValore(f, etichetta) || !LeggiValore(f, n)) return false;
    if (n < 0 || qint64(n) * TFormazione::DimensioneMinima > f.BytesRimasti()) return false;
    lette.reserve(size_t(n));
    for (int32_t k = 0; k < n; ++k) {
        auto fz = std::make_unique<TFormazione>();
        if (!fz->Carica(f)) return false;
        lette.push_back(std::move(fz));
    }
    // The trailer is reserved: read, and neither its content nor its length matters.
    char coda[TGestoreFormazioni::DimensioneCoda];
    LeggiBlocco(f, coda, TGestoreFormazioni::DimensioneCoda);
    return true;
}
}  // namespace

QString TGestoreFormazioni::NomeFilePredefinito() { return CartellaShared() + "/FormazioniNumeriche.Frn"; }

int TGestoreFormazioni::TrovaFormazione(const QString& Nome) const {
    const QString cercato = MaiuscoloAscii(Nome);
    for (size_t i = 0; i < Formazioni.size(); ++i)
        if (MaiuscoloAscii(Formazioni[i]->Nome) == cercato) return int(i);
    return -1;
}

void TGestoreFormazioni::ElencoNomi(QStringList& Lista) const {
    Lista.clear();
    for (const auto& fz : Formazioni) Lista.append(fz->Nome);
}

void TGestoreFormazioni::InserisciFormazione(std::unique_ptr<TFormazione> Formazione) {
    InserisciInNomeOrdine(Formazioni, std::move(Formazione));
}

bool TGestoreFormazioni::Salva(const QString& NomeFile) const {
    const bool ok = SalvaFileBinario(NomeFile.isEmpty() ? NomeFilePredefinito() : NomeFile,
                                     [this](TFileBinario& f) { return ScriviFile(f, Formazioni); });
    if (!ok) MostraMessaggio(MessaggioSalvataggio, mtErrore, mbOK);
    return ok;
}

bool TGestoreFormazioni::Carica(const QString& NomeFile, bool Svuota) {
    QFile file(NomeFile.isEmpty() ? NomeFilePredefinito() : NomeFile);
    std::vector<std::unique_ptr<TFormazione>> lette;
    bool ok = file.open(QIODevice::ReadOnly);
    if (ok) {
        try {
            TFileBinario f(file);
            ok = LeggiFile(f, lette);
        } catch (const EErroreIO&) {
            ok = false;
        }
    }
    if (!ok) {
        MostraMessaggio(MessaggioCaricamento, mtErrore, mbOK);
        return false;
    }
    if (Svuota) this->Svuota();
    for (auto& fz : lette) InserisciFormazione(std::move(fz));
    return true;
}

void TGestoreFormazioni::Svuota() { Formazioni.clear(); }
