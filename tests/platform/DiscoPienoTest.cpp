// Every save of this library over an existing file on a full, a read-only
// and a blocked file system.
#include <QSaveFile>

#include "platform/FileBinario.h"
#include "platform/TFileIni.h"
#include "support/DiscoPieno.h"
#include "support/TestSupport.h"

TEST(Scrittori, DiscoPienoSolaLetturaOCartellaAlPosto) {
    RICHIEDE_MONTAGGIO();
    const QString cartella = testsupport::NuovaCartella();
    const QByteArray poco(1000, 'x'), tanto(100000, 'y');  // within and beyond the write buffer
    // Each entry pairs a label for the trace with a save reduced to one shape: a path in, true or
    // false out. The lambdas hold the two byte arrays by reference, so the arrays must outlive the
    // table.
    const struct {
        const char* nome;
        std::function<bool(const QString&)> salva;
    } scrittori[] = {
        {"SalvaFileDati, poco", [&](const QString& n) { return SalvaFileDati(n, poco); }},
        {"SalvaFileDati, tanto", [&](const QString& n) { return SalvaFileDati(n, tanto); }},
        {"SalvaFileBinario, poco",
         [&](const QString& n) {
             return SalvaFileBinario(n, [&](TFileBinario& f) { return ScriviBlocco(f, poco.data(), 1000); });
         }},
        {"SalvaFileBinario senza buffer, tanto",
         [&](const QString& n) {
             return SalvaFileBinario(n, [&](TFileBinario& f) { return ScriviBlocco(f, tanto.data(), 100000); }, true);
         }},
        {"QSaveFile confermato",
         [&](const QString& n) {
             // A short write is passed on as false. QSaveFile replaces the target only on commit,
             // so the old file survives when the save is given up.
             QSaveFile f(n);
             return f.open(QIODevice::WriteOnly) && ConfermaSalvataggio(f, f.write(poco) == poco.size());
         }},
        {"Brivasto.ini",
         [](const QString& n) {
             TFileIni ini(n);
             ini.WriteString("Varie", "Sfondo", "/img/yello032.bmp");
             // The result comes from UpdateFile alone; what WriteString does is not checked on its
             // own.
             return ini.UpdateFile();
         }},
    };
    int i = 0;
    for (const auto& s : scrittori) {
        SCOPED_TRACE(s.nome);
        // Each writer gets a numbered folder of its own, from 1 to 6, so that what one leaves
        // behind cannot change the outcome of the next.
        const QString nome = cartella + "/" + QString::number(++i) + "/Brivasto.ini";
        testsupport::VerificaSalvataggioImpossibile(nome, [&] { return s.salva(nome); });
    }
}
