// Every save of the core over an existing file on a full, a read-only and a
// blocked file system: each reports failure and keeps the old file.
#include <QFile>
#include <QFileInfo>

#include "core/AggiornamentoArchivio.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TConvertitoreColonne.h"
#include "core/TFoglioXlsx.h"
#include "core/TGestore90Numeri.h"
#include "core/TGestoreFormazioni.h"
#include "core/TPronosticoSuperStar.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "platform/TPortachiavi.h"
#include "support/DiscoPieno.h"
#include "support/TestSupport.h"

// Prepares one object of each kind that can save itself, wraps each save in a function that
// returns true on success, and gives them all to the same helper. A new writer is covered by
// adding a row to the table.
TEST(Scrittori, DiscoPienoSolaLetturaOCartellaAlPosto) {
    RICHIEDE_MONTAGGIO();
    TRegistroMessaggi messaggi;
    QFile spedito(QStringLiteral(BRIVASTO_SOURCE_DIR "/data/EstrazioniSED.dat"));
    ASSERT_TRUE(spedito.open(QIODevice::ReadOnly));
    // Kept apart from the loaded archive, because the replacement by a download further down needs
    // the raw bytes again.
    const QByteArray datiArchivio = spedito.readAll();
    TArchivio archivio;
    ASSERT_TRUE(archivio.CaricaDaDati(datiArchivio));

    T_GestoreListaColonne colonne;
    // Thirty columns of six consecutive numbers, from 1-6 to 30-35, so the saves have real content
    // to write.
    for (uint8_t i = 1; i <= 30; ++i) colonne.AggiungiColonna(T_Colonna{i, uint8_t(i + 1), uint8_t(i + 2), uint8_t(i + 3),
                                                                        uint8_t(i + 4), uint8_t(i + 5), 0, 0});
    TPronosticoSuperStar superStar;
    superStar.UsaSuperStar = true;
    superStar.Pronostico.ImpostaDaByte({4, 8, 15});
    TGestoreFormazioni formazioni;
    // Declared before the settings that receive its address. Locals are destroyed in reverse
    // order, so it outlives them, and the same holds for the archive and the tables built on it.
    TPortachiaviMemoria portachiavi;
    TConfigurazione configurazione(&portachiavi, [] { return QStringList{"Laser"}; });

    const QString base = testsupport::NuovaCartella();
    TGestore90Numeri tabelle(&archivio);
    // The text to convert lies in a folder of its own, away from the ones where the saves are made
    // to fail.
    const QString cartellaTesto = testsupport::NuovaCartella();
    ASSERT_TRUE(testsupport::ScriviFile(cartellaTesto + "/Colonne.Txt", "1 2 3 4 5 6\r\n7 8 9 10 11 12\r\n"));
    const auto converti = [&](const QString& f) {
        // The answer has to be given before the call, since the conversion asks its question while
        // it runs. It is given anew each time because the helper may call the save more than once.
        messaggi.Rispondi(mrSi);  // over the old file
        // The conversion takes a folder, not a file name, and names its output after the source:
        // Colonne.Txt becomes Colonne.Cmb. The table must use that name, or the helper would watch
        // the wrong file.
        return TConvertitoreColonne::Converte({"Colonne.Txt"}, cartellaTesto, fcTxt, QFileInfo(f).path(), fcCmb,
                                              nullptr) == TConvertitoreColonne::Completata;
    };
    TFoglioXlsx foglio;
    foglio.Testo(1, 1, "Concorso");
    foglio.Numero(2, 1, 186);
    // Stopped after the first column: what was converted is saved like a whole file.
    struct TFermaSubito : IAvanzamentoConversione {
        void FileCreati(int) override {}
        bool Interrotta() override { return true; }
    } ferma;
    const auto convertiInterrotta = [&](const QString& f) {
        messaggi.Rispondi(mrSi);
        // Here an interrupted conversion is the good outcome, so a failed save must come back as
        // something other than Interrotta.
        return TConvertitoreColonne::Converte({"Colonne.Txt"}, cartellaTesto, fcTxt, QFileInfo(f).path(), fcCmb,
                                              &ferma) == TConvertitoreColonne::Interrotta;
    };
    // The archive replaced by a download says why it could not be.
    const auto sostituisci = [&](const QString& f) {
        QString motivo;
        const bool sostituito = SostituisciArchivio(archivio, datiArchivio, QFileInfo(f).path(), &motivo);
        // A failure must carry a reason, and "Unknown error", the text Qt gives when no error was
        // recorded, does not count as one. After a success the reason is not looked at.
        EXPECT_TRUE(sostituito || (!motivo.isEmpty() && motivo != "Unknown error")) << motivo.toStdString();
        return sostituito;
    };
    // Each row has the file to protect, the save that writes it, and the other files the same save
    // also writes. The settings write two files in one go, so they appear twice, each time with
    // the other file as the target.
    const struct {
        const char* file;
        std::function<bool(const QString& file)> salva;
        QStringList altri;
    } scrittori[] = {
        {"Sistema.Cmb", [&](const QString& f) { return colonne.SalvaSuFile(f); }, {}},
        {"Sistema.str", [&](const QString& f) { return superStar.SalvaSuFile(f); }, {}},
        {"FormazioniNumeriche.Frn", [&](const QString& f) { return formazioni.Salva(f); }, {}},
        {"EstrazioniSED.dat",
         [&](const QString& f) { return archivio.Salva(QFileInfo(f).path()); }, {}},
        {"EstrazioniSED.dat", sostituisci, {}},
        {"Esportato.Cmb", [&](const QString& f) { return archivio.Esporta(f); }, {}},
        {"Taratura.cfg", [&](const QString& f) { return configurazione.Salva(QFileInfo(f).path()); }, {"Brivasto.ini"}},
        {"Brivasto.ini", [&](const QString& f) { return configurazione.Salva(QFileInfo(f).path()); }, {"Taratura.cfg"}},
        {"tab90numeri.dat", [&](const QString& f) { return tabelle.Salva(f); }, {}},
        {"Terminale.txt",
         [&](const QString& f) { return colonne.EsportaInOstrane(f, "Sistema", 1, 6, superStar); }, {}},
        {"Colonne.Cmb", converti, {}},
        {"Colonne.Cmb", convertiInterrotta, {}},
        {"Tabella.xlsx", [&](const QString& f) { return foglio.Scrivi(f, "Tabella"); }, {}},
    };
    int i = 0;
    for (const auto& s : scrittori) {
        SCOPED_TRACE(s.file);
        // The counter gives each row its own folder, such as base/4 and base/5 for the two rows of
        // EstrazioniSED.dat, so rows with the same file name do not meet.
        const QString nome = base + "/" + QString::number(++i) + "/" + s.file;
        // The save is passed as a function, so it runs when the helper calls it and not while the
        // arguments are built.
        testsupport::VerificaSalvataggioImpossibile(nome, [&] { return s.salva(nome); }, s.altri);
    }
}
