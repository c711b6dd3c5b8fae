// The saves of the methods over an existing file on a full, a read-only and a
// blocked file system: each reports failure and keeps the old file.
#include "methods/FileScriptCondizione.h"
#include "methods/TMetodo.h"
#include "support/DiscoPieno.h"
#include "support/TestSupport.h"

TEST(Scrittori, DiscoPienoSolaLetturaOCartellaAlPosto) {
    RICHIEDE_MONTAGGIO();
    const QString base = testsupport::NuovaCartella();
    TMetodo metodo;
    const QStringList script = {"if Numero(1) > 45 then", "  Accetta := False;"};
    const struct {
        const char* file;
        std::function<bool(const QString& file)> salva;
    } scrittori[] = {
        {"Metodo.Mse", [&](const QString& f) { return metodo.Salva(f); }},
        {"Condizione.txt", [&](const QString& f) { return SalvaScriptCondizione(f, script, false, QString()); }},
        {"Cifrata.txt", [&](const QString& f) { return SalvaScriptCondizione(f, script, true, "chiave"); }},
    };
    int i = 0;
    for (const auto& s : scrittori) {
        SCOPED_TRACE(s.file);
        const QString nome = base + "/" + QString::number(++i) + "/" + s.file;
        testsupport::VerificaSalvataggioImpossibile(nome, [&] { return s.salva(nome); });
    }
}
