// Every save of the printing library over an existing file on a full, a
// read-only and a blocked file system: each reports failure and keeps the old file.
#include <QFile>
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
        // After a failed read the unreadable file stays in place until the new one replaces it.
        {base + "/7/DbClienti.bin",
         [&](const QString& f) {
             TDbClienti letti(f);
             EXPECT_FALSE(letti.Carica());
             letti.Aggiungi(TRecordCliente{"Bianchi", "", "", ""});
             return letti.Salva();
         }},
        // A damaged plays file: nothing is copied at its load, and the save
        // that would replace it cannot make the copy and refuses.
        {TArchivioGiocate::NomeFile(13, TArchivioGiocate::DataOggi()),
         [&](const QString& f) {
             TArchivioGiocate danneggiato(13);
             messaggi.Messaggi.clear();
             EXPECT_FALSE(danneggiato.Carica());
             EXPECT_FALSE(QFile::exists(f + ".bak"));
             EXPECT_EQ(messaggi.Testi().size(), 1);
             EXPECT_TRUE(messaggi.Testi().value(0).contains("è danneggiato e non è stato caricato"));
             danneggiato.AggiungiSchedina({T_Colonna{7, 8, 9, 10, 11, 12, 0, 0}});
             return danneggiato.Salva();
         }},
    };
    for (const auto& s : scrittori) {
        SCOPED_TRACE(s.file.toStdString());
        testsupport::VerificaSalvataggioImpossibile(s.file, [&] { return s.salva(s.file); });
    }
}
