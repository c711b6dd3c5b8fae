#include "core/TFormazione.h"

#include "platform/FileBinario.h"

namespace {
constexpr int DimensioneCoda = 20;
}

int TFormazione::TrovaElemento(const QString& NomeCercato) const {
    const QString cercato = MaiuscoloAscii(NomeCercato);
    for (size_t i = 0; i < Elementi.size(); ++i)
        if (MaiuscoloAscii(Elementi[i]->Nome) == cercato) return int(i);
    return -1;
}

void TFormazione::Copia(const TFormazione& Altra) {
    Svuota();
    Nome = Altra.Nome;
    Descrizione = Altra.Descrizione;
    for (const auto& e : Altra.Elementi) {
        auto copia = std::make_unique<TElementoFormazione>();
        copia->Copia(*e);
        Elementi.push_back(std::move(copia));
    }
}

void TFormazione::InserisciElemento(std::unique_ptr<TElementoFormazione> Elemento) {
    InserisciInNomeOrdine(Elementi, std::move(Elemento));
}

void TFormazione::Svuota() {
    Nome.clear();
    Elementi.clear();
    Descrizione.clear();
}

bool TFormazione::Salva(TFileBinario& f) const {
    if (!ScriviStringaCorta(f, Nome) || !ScriviListaTesti(f, Descrizione)) return false;
    if (!ScriviValore<int32_t>(f, int32_t(Elementi.size()))) return false;
    for (const auto& e : Elementi)
        if (!e->Salva(f)) return false;
    const char coda[DimensioneCoda] = {};
    return ScriviBlocco(f, coda, DimensioneCoda);
}

bool TFormazione::Carica(TFileBinario& f) {
    Svuota();
    if (!LeggiStringaCorta(f, Nome) || !LeggiListaTesti(f, Descrizione)) return false;
    int32_t m = 0;
    if (!LeggiValore(f, m)) return false;
    if (m < 0 || qint64(m) * TElementoFormazione::DimensioneMinima > f.BytesRimasti()) return false;
    for (int32_t k = 0; k < m; ++k) {
        auto e = std::make_unique<TElementoFormazione>();
        if (!e->Carica(f)) return false;
        InserisciElemento(std::move(e));
    }
    char coda[DimensioneCoda];
    return LeggiBlocco(f, coda, DimensioneCoda);
}
