// The saves of the system library over an existing file on a full, a
// read-only and a blocked file system: each reports failure and keeps the old file.
#include <QFileInfo>

#include "SupportoSistema.h"
#include "support/DiscoPieno.h"
#include "support/TestSupport.h"
#include "system/RidottiImmediati.h"
#include "system/TOperazioneFileColonne.h"

TEST(Scrittori, DiscoPienoSolaLetturaOCartellaAlPosto) {
    RICHIEDE_MONTAGGIO();
    TAmbienteAvvio avvio;
    T_Sistema& sistema = avvio.Sistema();
    sistema.Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8});
    for (uint8_t i = 1; i <= 20; ++i) sistema.Colonne->AggiungiColonna(T_Colonna{i, 30, 40, 50, 60, 70, 0, 0});
    TDatiRidotto ridotto;
    ridotto.Numeri1.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7});
    const QString base = testsupport::NuovaCartella();
    const QString sorgente = base + "/Sorgente.Cmb";
    ASSERT_TRUE(sistema.Colonne->SalvaSuFile(sorgente));

    const struct {
        const char* file;
        std::function<bool(const QString& file)> salva;
    } scrittori[] = {
        {"Sistema.Qst",
         [&](const QString& f) {
             sistema.NomeFile = f;
             return sistema.Salva();
         }},
        {"Ridotto.Rid", [&](const QString& f) { return SalvaRidotto(f, ridotto); }},
        {"Disordinato.Cmb",
         [&](const QString& f) {
             return TOperazioneFileColonne::DisordinaFile(sorgente, f, nullptr, false).FileScritto;
         }},
        // The development straight to its file: 28 columns, a file small
        // enough to sit in the write buffer until the save ends.
        {"Sviluppo.Cmb",
         [&](const QString& f) {
             sistema.Elaborazione.SviluppaInMemoria = false;
             sistema.Elaborazione.FileDestinatario = f;
             const bool sviluppato = sistema.Sviluppa();
             sistema.Elaborazione.SviluppaInMemoria = true;
             return sviluppato;
         }},
    };
    int i = 0;
    for (const auto& s : scrittori) {
        SCOPED_TRACE(s.file);
        const QString nome = base + "/" + QString::number(++i) + "/" + s.file;
        testsupport::VerificaSalvataggioImpossibile(nome, [&] { return s.salva(nome); });
    }
}
