/*
 * Sends printer requests to the registered service or, with none, to a built-in one that lists no
 * printers and prints to PDF; it also decides the names of the files written. FilePdf is the
 * centre of the naming: it returns the file set by the caller, or else an automatic name that it
 * reuses while still current. The automatic names stay in FileDati, where later calls recognise
 * them. AnnunciaFileStampa reports written files at once or, while a TAnnuncioFileStampaUnico
 * lives, gathers them for the last destructor.
 */
#include "core/Stampanti.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>

#include <functional>
#include <utility>
#include <vector>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/TStampaSuPagine.h"

const QString NomeStampantePdf = QStringLiteral("File PDF");
const QString NomeStampantePdfPrecedente = QStringLiteral("PDF");
const QString NomeStampanteDefault = QStringLiteral("Default");

namespace {
QString& FileScelto() {
    static QString file;
    return file;
}

// base + ".pdf", or base + " (2).pdf", ...: the first name no file has.
QString NomeLibero(const QString& base) {
    QString file = base + QStringLiteral(".pdf");
    // Counting starts at 2 because the plain name is the first: with "X.pdf" taken, the next tried
    // is "X (2).pdf".
    for (int n = 2; QFileInfo::exists(file); ++n) file = base + QStringLiteral(" (%1).pdf").arg(n);
    return file;
}

std::function<QDateTime()>& Orologio() {
    static std::function<QDateTime()> orologio;
    return orologio;
}

// The new file's name for now, without ".pdf".
QString BaseNuova() {
    const QDateTime ora = Orologio() ? Orologio()() : QDateTime::currentDateTime();
    // The time is written with dots because Windows allows no colon in a file name.
    return CartellaDocumenti() + QStringLiteral("/Stampa ") + ora.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
}

QString FileNuovo() { return NomeLibero(BaseNuova()); }

QStringList& FileDati() {
    static QStringList dati;
    return dati;
}

// file is named for the time now: the base, or the base and " (n)".
bool DellOra(const QString& file) {
    // The numbered form counts too, or a name that NomeLibero had moved on to " (2)" would look
    // out of date within its own second.
    const QString base = BaseNuova();
    return file == base + QStringLiteral(".pdf") ||
           (file.startsWith(base + QStringLiteral(" (")) && file.endsWith(QStringLiteral(").pdf")));
}

// The new file not written yet, named for the time now; every name given is kept.
QString FilePdf() {
    if (!FileScelto().isEmpty()) return FileScelto();
    QStringList& dati = FileDati();
    // A new name is made when none was given yet, when the last one has been written, or when its
    // second has passed. Otherwise asking twice gives the same name.
    if (dati.isEmpty() || QFileInfo::exists(dati.last()) || !DellOra(dati.last())) dati.append(FileNuovo());
    return dati.last();
}

// No print system: nothing to choose, every print a PDF file.
class TStampantiAssenti : public TServizioStampanti {
public:
    QStringList Nomi() override { return {}; }
    QString NomeSelezionata() override { return NomeStampanteDefault; }
    bool Seleziona(const QString& nome) override { return nome.trimmed().isEmpty(); }
    QPagedPaintDevice& Selezionata() override {
        // The path is worked out again on each call: an unchanged path returns the writer already
        // open, a changed one adds a writer.
        const QString file = FilePdf();
        if (pdf_.empty() || file_ != file) {
            file_ = file;
            // QPdfWriter creates no folders, so the folder must exist before the writer opens its
            // file.
            QDir().mkpath(QFileInfo(file_).absolutePath());
            // The writers of earlier files stay: a print may still hold one.
            pdf_.push_back(std::make_unique<QPdfWriter>(file_));
            pdf_.back()->setPageSize(QPageSize(QPageSize::A4));
        }
        return *pdf_.back();
    }
    std::unique_ptr<TStampaSuPagine> StampaSu(QPagedPaintDevice& pagine) override {
        return std::make_unique<TStampaSuPagine>(pagine);
    }

private:
    QString file_;
    std::vector<std::unique_ptr<QPdfWriter>> pdf_;
};

TServizioStampanti* registrato = nullptr;

TServizioStampanti& Servizio() {
    static TStampantiAssenti assenti;
    return registrato ? *registrato : assenti;
}

// Applied to both sides of a comparison, so " Laser " matches "LASER".
QString Normale(const QString& s) { return s.trimmed().toUpper(); }
}  // namespace

TServizioStampanti* ImpostaServizioStampanti(TServizioStampanti* servizio) {
    TServizioStampanti* prima = registrato;
    registrato = servizio;
    return prima;
}

QStringList ElencoNomiStampanti() { return Servizio().Nomi(); }

QString NomeStampanteSelezionata() { return Servizio().NomeSelezionata(); }

// Gives -1 also for a selected name that is not listed, as with the built-in service, whose
// "Default" stands beside an empty list.
int IndiceStampanteSelezionata() {
    const QString n = Normale(NomeStampanteSelezionata());
    if (n.isEmpty()) return -1;
    const QStringList l = ElencoNomiStampanti();
    for (int i = 0; i < l.size(); ++i)
        if (Normale(l[i]) == n) return i;
    return -1;
}

bool SelezionaStampante(const QString& nome) { return Servizio().Seleziona(nome); }

QPagedPaintDevice& PagineStampanteSelezionata() { return Servizio().Selezionata(); }

std::unique_ptr<TStampaSuPagine> CreaStampaSu(QPagedPaintDevice& pagine) { return Servizio().StampaSu(pagine); }

QString FileStampaPdf() { return FilePdf(); }

// A name given at 10.00.00 is out of date if the print begins at 10.00.05, so FilePdf is asked
// again; a file set by the caller, or one not in FileDati, passes through unchanged.
QString FileStampaPdfAllInizio(const QString& file) {
    if (!FileScelto().isEmpty() || !FileDati().contains(file)) return file;
    return FilePdf();
}

std::function<QDateTime()> ImpostaOrologioStampe(std::function<QDateTime()> orologio) {
    return std::exchange(Orologio(), std::move(orologio));
}

void ImpostaFileStampaPdf(const QString& percorso) { FileScelto() = percorso; }

bool FileStampaPdfScelto() { return !FileScelto().isEmpty(); }

QString FileDelLavoro(const QString& file, int lavoro) {
    // The suffix is removed in any case: "Stampa.PDF" has 10 characters, 6 are kept, and job 2
    // gets "Stampa-2.pdf".
    const qsizetype punto = file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? file.size() - 4 : file.size();
    return NomeLibero(file.left(punto) + QStringLiteral("-%1").arg(lavoro));
}

namespace {
int annunciRaccolti = 0;  // the gatherers alive
QStringList& FileRaccolti() {
    static QStringList f;
    return f;
}
}  // namespace

TAnnuncioFileStampaUnico::TAnnuncioFileStampaUnico() { ++annunciRaccolti; }

TAnnuncioFileStampaUnico::~TAnnuncioFileStampaUnico() {
    // The counter drops before the announcement: at 0, AnnunciaFileStampa shows the message
    // instead of gathering the files again. The exchange empties the list, so the next run starts
    // with none.
    if (--annunciRaccolti > 0) return;
    AnnunciaFileStampa(std::exchange(FileRaccolti(), QStringList()));
}

void AnnunciaFileStampa(const QStringList& file) {
    if (file.isEmpty()) return;
    if (annunciRaccolti > 0) {
        FileRaccolti() << file;
        return;
    }
    QStringList nomi;
    for (const QString& f : file) nomi << QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(f));
    MostraMessaggio(file.size() == 1 ? QString::fromUtf8("La stampa è stata salvata nel file %1.").arg(nomi[0])
                                     : QString::fromUtf8("La stampa è stata salvata nei file:\n%1.").arg(nomi.join(",\n")),
                    mtInformazione, mbOK);
}

bool FileStampaPdfNuovo(const QString& file) {
    for (const QString& dato : FileDati()) {
        // The names in FileDati come from NomeLibero and so end in ".pdf", which makes cutting 4
        // characters right. The prefix test then accepts "X-2.pdf" and also "X-2 (2).pdf".
        const QString base = dato.chopped(4);  // without ".pdf"
        if (file == dato || (file.startsWith(base + QLatin1Char('-')) && file.endsWith(QLatin1String(".pdf"))))
            return true;
    }
    return false;
}
