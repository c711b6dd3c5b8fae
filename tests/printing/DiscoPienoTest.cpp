// Every save of the printing library over an existing file on a full, a
// read-only and a blocked file system: each reports failure and keeps the old file.
#include <QFileInfo>

#include "core/TArchivio.h"
#include "core/TRegistroMessaggi.h"
#include "printing/TAgendaGiocate.h"
#include "printing/TArchivioGiocate.h"
#include "printing/TDbClienti.h"
#include "printing/TEsportaArchivio.h"
#include "printing/TGestoreBV.h"
#include "printing/TOstraneDocument.h"
#include "support/DiscoPieno.h"
#include "support/TestSupport.h"

TEST(Scrittori, DiscoPienoSolaLetturaOCartellaAlPosto) {
    RICHIEDE_MONTAGGIO();
    TRegistroMessaggi messaggi;
    const QString base = testsupport::NuovaCartella();

    TArchivioGiocate giocate(12);
    giocate.AggiungiSchedina({T_Colonna{1, 2, 3, 4, 5, 6, 0, 0}});
    TCombinazione basi, varianti;
    basi.ImpostaDaByte({1, 2});
    varianti.ImpostaDaByte({10, 11, 12, 13, 14});
    giocate.AggiungiBVS(basi, varianti, 2);
    TAgendaGiocate agenda;
    agenda.Giocate.resize(3);
    const QString fileClienti = base + "/1/DbClienti.bin";
    TDbClienti clienti(fileClienti);  // before the old file: its reading did not fail
    clienti.Aggiungi(TRecordCliente{"Rossi", "06 123", "Via Roma 1", ""});
    TGestoreBV bv;
    bv.Schedine.resize(2);
    TOstraneDocument documento;
    TArchivio archivio;
    ASSERT_TRUE(archivio.CaricaDaDati(testsupport::LeggiFile(BRIVASTO_SOURCE_DIR "/data/EstrazioniSED.dat")));
    const int ultima = archivio.Count() - 1;

    const struct {
        QString file;
        std::function<bool(const QString& file)> salva;
    } scrittori[] = {
        {TArchivioGiocate::NomeFile(12, TArchivioGiocate::DataOggi()), [&](const QString&) { return giocate.Salva(); }},
        {base + "/2/DatiAgenda.Dat", [&](const QString& f) { return agenda.Salva(f); }},
        {fileClienti, [&](const QString&) { return clienti.Salva(); }},
        {base + "/3/Schedine.Cbv", [&](const QString& f) { return bv.Salva(f); }},
        {base + "/4/Sistema_10.20.30",
         [&](const QString& f) { return documento.SalvaNelloSpool("Sistema_10:20:30", QFileInfo(f).path()); }},
        {base + "/5/Estrazioni.Cmb",
         [&](const QString& f) { return EsportaArchivioInColonne(archivio, ultima - 50, ultima, true, f); }},
        {base + "/6/Estrazioni.txt",
         [&](const QString& f) { return EsportaArchivioInTesto(archivio, ultima - 50, ultima, true, true, f); }},
    };
    for (const auto& s : scrittori) {
        SCOPED_TRACE(s.file.toStdString());
        testsupport::VerificaSalvataggioImpossibile(s.file, [&] { return s.salva(s.file); });
    }
}
