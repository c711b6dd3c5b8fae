#include "core/TListaSoci.h"

#include "core/Globali.h"
#include "platform/FileBinario.h"

bool TListaSoci::Carica(TFileBinario& F) {
    const int32_t versione = VersioneFileLetto;
    if (versione >= 400) return TListaSoci_Common::Carica(F);

    // Old files append their names to the list as it is (the system always
    // loads into a new one); nothing changes unless the whole record is read.
    std::vector<std::unique_ptr<TCliente>> letti;
    int32_t l = 0;
    if (!LeggiValore(F, l)) return false;
    while (!F.FineFile() && l != -1) {
        if (l < 0 || int64_t(l) * 2 > F.BytesRimasti()) return false;
        QByteArray b(qsizetype(l) * 2, '\0');
        if (!LeggiBlocco(F, b.data(), int32_t(b.size()))) return false;
        QString nome(l, Qt::Uninitialized);
        for (int32_t i = 0; i < l; ++i)
            nome[i] = QChar(char16_t(uint8_t(b[2 * i]) | uint8_t(b[2 * i + 1]) << 8));
        auto c = std::make_unique<TCliente>();
        c->Nome = nome.left(TCliente::LunghezzaCampo);
        letti.push_back(std::move(c));
        if (!LeggiValore(F, l)) return false;
    }
    int32_t numero = 1;
    bool nominati = false;
    if (!LeggiCoda(F, versione >= 300, numero, nominati)) return false;
    for (auto& c : letti) Soci.push_back(std::move(c));
    NumeroSoci = numero;
    SociNominati = nominati;
    return true;
}
