// The printers as the engines see them: their names, the one selected for
// printing and its page device. The printer library of the windows installs
// the machine's printers at start-up (InstallaStampanti, core/windows); until
// then, and in every headless run, no printer is listed, the selected one is
// "Default" (so the calibration in use is the default one) and prints go to
// the PDF file FileStampaPdf().
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class TStampaSuPagine;

// The program's own PDF writer: a name no print queue can take (queue names
// hold no blanks). Its calibrations were kept under "PDF" before.
extern const QString NomeStampantePdf;           // "File PDF"
extern const QString NomeStampantePdfPrecedente;  // "PDF"
extern const QString NomeStampanteDefault;       // "Default"

// What a print system offers; the printer library implements it over QPrinter.
class TServizioStampanti {
public:
    virtual ~TServizioStampanti() = default;
    virtual QStringList Nomi() = 0;
    virtual QString NomeSelezionata() = 0;
    // False, with the selection unchanged, for a name not in Nomi().
    virtual bool Seleziona(const QString& nome) = 0;
    virtual QPagedPaintDevice& Selezionata() = 0;
    // The direct-print target on a page device (one of its printers or not).
    virtual std::unique_ptr<TStampaSuPagine> StampaSu(QPagedPaintDevice& pagine) = 0;
};

// Makes servizio (borrowed) the print system; null goes back to the headless
// one. Returns the one it replaces (null for the headless one).
TServizioStampanti* ImpostaServizioStampanti(TServizioStampanti* servizio);

// The printers in the order the print system lists them ("PDF" last).
QStringList ElencoNomiStampanti();

// The printer selected for printing (the machine's default at first); empty
// and -1 when none is.
QString NomeStampanteSelezionata();
int IndiceStampanteSelezionata();
// Selects a printer of the list by its name (case and outer blanks ignored);
// an empty name selects none. False, with the selection unchanged, when the
// name is not in the list.
bool SelezionaStampante(const QString& nome);

// The selected printer's pages, set up for its name, at its own resolution.
QPagedPaintDevice& PagineStampanteSelezionata();
// The target that draws straight on pagine.
std::unique_ptr<TStampaSuPagine> CreaStampaSu(QPagedPaintDevice& pagine);

// Where a print to the PDF writer (and every headless print) starting now
// writes: the file set with ImpostaFileStampaPdf, or else a new file of the
// documents folder, "Stampa" and the date and time, that overwrites nothing
// (the same name until a print has written it or the time has changed).
QString FileStampaPdf();
// As a print to file begins: the file it writes. For a new file FileStampaPdf()
// gave, the one FileStampaPdf() gives now; any other file is kept.
QString FileStampaPdfAllInizio(const QString& file);
// The clock of the new files' names (empty: the system clock); returns the
// one it replaces. For the tests.
std::function<QDateTime()> ImpostaOrologioStampe(std::function<QDateTime()> orologio);
// An empty path goes back to the new files.
void ImpostaFileStampaPdf(const QString& percorso);
// A file was set, so the user (or the caller) knows where the print goes.
bool FileStampaPdfScelto();
// The file of job number lavoro (from 2) of a print that wrote file first:
// "<file>-<lavoro>.pdf", or with " (2)" and on after it while that exists.
QString FileDelLavoro(const QString& file, int lavoro);
// Tells the user, in one message, where a print wrote its new files (nothing
// for none).
void AnnunciaFileStampa(const QStringList& file);
// While one lives, the prints' new files are gathered and told in one message
// as the outermost one ends: a run of several prints says it once.
class TAnnuncioFileStampaUnico {
public:
    TAnnuncioFileStampaUnico();
    ~TAnnuncioFileStampaUnico();
    TAnnuncioFileStampaUnico(const TAnnuncioFileStampaUnico&) = delete;
    TAnnuncioFileStampaUnico& operator=(const TAnnuncioFileStampaUnico&) = delete;
};
// file is one of the new files FileStampaPdf() gave (or a later job's file
// numbered after it, "...-2.pdf"): nobody chose it.
bool FileStampaPdfNuovo(const QString& file);
