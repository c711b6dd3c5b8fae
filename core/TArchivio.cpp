/*
 * Holds the list of draws and converts it from and to the archive file, whose first
 * NumeroEstrazioniStoriche records are short and the later ones extended. A load reads into a
 * spare list and swaps it in only when every record is valid, so a failed load keeps the archive
 * loaded before. A save requires an earlier successful load, checks the draws as a load would, has
 * a refused file copied aside and then writes. caricato_ and rifiutato_ carry this state between
 * calls. The queries on positions and dates work on the same list, several through the filter
 * ClasseDiEstrazioni.
 */
#include "core/TArchivio.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <algorithm>
#include <array>
#include <numeric>

#include "core/Messaggi.h"
#include "core/CartelleComuni.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TCombinazione.h"
#include "core/StringaRiservata.h"
#include "core/T_GestoreListaColonne.h"
#include "platform/FileBinario.h"

namespace {
void Avvisa(const QString& testo) { MostraMessaggio(testo, mtErrore, mbOK); }

// The last message of DifettoEstrazione names this year in its text, so the two must change
// together.
const QDate kPrimaDataValida(1871, 1, 1);

// The draws of an archive file in archive order; the 0-based record of the
// file that is not a draw in errato, or -1.
void LeggiEstrazioni(const QByteArray& dati, std::vector<TEstrazione>& r, qint64& errato, TEstrazione& primoErrato) {
    r.clear();
    errato = -1;
    const auto* p = reinterpret_cast<const uint8_t*>(dati.constData());
    const qint64 n = dati.size();
    const int storiche = TArchivio::NumeroEstrazioniStoriche;
    const qint64 corti = std::min<qint64>(n / TEstrazione::DimensioneCorta, storiche);
    // Room is reserved for as many short records as the data and the historical limit allow, plus
    // the extended ones that fit in the rest, so the list need not grow while reading.
    r.reserve(size_t(corti + std::max<qint64>(0, n - corti * TEstrazione::DimensioneCorta) /
                                 TEstrazione::DimensioneEstesa));
    // chiavi[k] is the key of r[storiche + k]; an insertion must go at the same k in both lists.
    std::vector<int> chiavi;  // of r[storiche..], in order
    qint64 pos = 0;
    TEstrazione e(TEstrazione::SenzaData{});
    for (qint64 record = 0;; ++record) {
        // The layout of a record follows from how many draws came before it, since the file's
        // records carry no mark of it that is read here.
        const bool estesa = r.size() >= size_t(storiche);
        const int dimensione = TEstrazione::DimensioneRecord(estesa);
        // A record cut short at the end of the file is left out.
        if (n - pos < dimensione) break;
        e.DaMemoria(p + pos, estesa);
        pos += dimensione;
        // One bad record refuses the whole file: the list is emptied, and the record and its place
        // are handed back for the message.
        if (!TArchivio::EstrazioneValida(e, estesa)) {
            errato = record;
            primoErrato = e;
            r.clear();
            return;
        }
        // Historical draws keep the file's order; they take no part in the sorting by key.
        if (!estesa) {
            r.push_back(e);
            continue;
        }
        // Equal keys: the draw read later goes first.
        const int chiave = TArchivio::ChiaveOrdine(e);
        // The usual case, a file already in order, only appends. The test is strict so that an
        // equal key goes on to the insertion below.
        if (chiavi.empty() || chiave > chiavi.back()) {
            chiavi.push_back(chiave);
            r.push_back(e);
            continue;
        }
        // lower_bound finds the first key not lower: with keys 5, 7, 7 a new 7 goes in at index 1,
        // ahead of both. OrdineNelFile relies on this.
        const auto it = std::lower_bound(chiavi.begin(), chiavi.end(), chiave);
        const ptrdiff_t k = it - chiavi.begin();
        chiavi.insert(it, chiave);
        r.insert(r.begin() + storiche + k, e);
    }
}
}  // namespace

TArchivio::TArchivio() : ClasseDiEstrazioni(this) {}

QString TArchivio::CartellaArchivio() {
    return CartellaConcorsi();
}

QString TArchivio::NomeFile(const QString& BackupPath, bool vecchioFormato) {
    const QString cartella = BackupPath.isEmpty() ? CartellaArchivio() : BackupPath;
    return cartella + QLatin1Char('/') +
           QString::fromLatin1(vecchioFormato ? NomeFileArchivioVecchioFormato : NomeFileArchivioEstrazioni);
}

bool TArchivio::EstrazioneValida(const TEstrazione& e, bool estesa) {
    // A draw holds six distinct numbers of 1 to 90; an empty historical place none.
    if (e.Vuota()) {
        if (estesa) return false;
    } else {
        TCombinazione numeri;
        for (int i = 0; i < 6; ++i) numeri.Numeri[++numeri.NumElementi] = e.Comb[size_t(i)];
        if (!numeri.NumeriDistintiDa1A90()) return false;
    }
    // A Jolly or SuperStar of 0 passes; only values above 90 are refused.
    return e.NumCompl <= 90 && e.SuperStar <= 90 && e.Data.isValid() && e.Data >= kPrimaDataValida;
}

// Repeats the rules of EstrazioneValida one at a time to name the first one broken. The final
// return is what remains when the other reasons are ruled out, so a rule added there needs its own
// line here.
QString TArchivio::DifettoEstrazione(const TEstrazione& e, bool estesa) {
    if (EstrazioneValida(e, estesa)) return {};
    int presenti = 0;
    for (int i = 0; i < 6; ++i) {
        const int n = e.Comb[size_t(i)];
        if (n > 90) return QStringLiteral("il numero %1 è oltre 90").arg(n);
        // Zeros are not repeats, they only lower the count: 1 2 3 4 0 0 is reported as having 4
        // numbers.
        for (int k = 0; k < i; ++k)
            if (n != 0 && e.Comb[size_t(k)] == n) return QStringLiteral("il numero %1 è ripetuto").arg(n);
        presenti += n != 0 ? 1 : 0;
    }
    // An empty draw is a defect only in the extended part; an empty historical one goes on to the
    // tests below.
    if (e.Vuota() ? estesa : presenti != 6) return QStringLiteral("ha %1 numeri invece di 6").arg(presenti);
    if (e.NumCompl > 90) return QStringLiteral("il Jolly %1 è oltre 90").arg(e.NumCompl);
    if (e.SuperStar > 90) return QStringLiteral("il SuperStar %1 è oltre 90").arg(e.SuperStar);
    if (!e.Data.isValid()) return QStringLiteral("la data manca");
    return QStringLiteral("la data è anteriore al 1871");
}

void TArchivio::Inserisci(const TEstrazione& e) {
    // While the historical places are not full the draw is appended without sorting, as a load
    // does. After that the search below needs the extended part to be in key order already.
    if (Estrazioni.size() < size_t(NumeroEstrazioniStoriche)) {
        Estrazioni.push_back(e);
        return;
    }
    // Before the first draw whose key is not lower, as a load puts it.
    const int chiave = ChiaveOrdine(e);
    const auto it = std::lower_bound(Estrazioni.begin() + NumeroEstrazioniStoriche, Estrazioni.end(), chiave,
                                     [](const TEstrazione& a, int k) { return ChiaveOrdine(a) < k; });
    Estrazioni.insert(it, e);
}

bool TArchivio::CaricaDaDati(const QByteArray& dati, const QString& nomeFile) {
    qint64 errato = -1;
    TEstrazione primoErrato(TEstrazione::SenzaData{});
    // Read into the spare list, which keeps its room from one load to the next.
    LeggiEstrazioni(dati, lette_, errato, primoErrato);
    if (errato < 0 && !lette_.empty()) {
        // The swap hands the old list's memory to lette_, and clearing it keeps that room for the
        // next load.
        Estrazioni.swap(lette_);
        lette_.clear();
        caricato_ = true;
        return true;
    }
    const QString file = nomeFile.isEmpty() ? QStringLiteral("dell'archivio") : QStringLiteral("\"%1\"").arg(nomeFile);
    QString motivo;
    // No bad record and still no draws: the data was empty or shorter than one record.
    if (errato < 0) {
        motivo = QStringLiteral("il file %1 non contiene alcuna estrazione.").arg(file);
    } else {
        // errato counts from 0, so record 0 is reported as draw 1. Each earlier record gave
        // exactly one draw, so the same number also tells whether this one was extended.
        motivo = QStringLiteral("il file %1 è danneggiato: nell'estrazione %2 del file, del %3, %4.")
                     .arg(file)
                     .arg(errato + 1)
                     .arg(primoErrato.Data.toString(QStringLiteral("dd/MM/yyyy")),
                          DifettoEstrazione(primoErrato, errato >= NumeroEstrazioniStoriche));
    }
    NonCaricato(QString::fromLatin1(MessaggioArchivioNonCaricato) + QStringLiteral(": ") + motivo +
                QStringLiteral("\nRipristinare gli archivi da una copia di backup."));
    return false;
}

void TArchivio::NonCaricato(const QString& messaggio) {
    // A loaded archive stays as it was; with none, one default draw stands in.
    if (!caricato_ || Estrazioni.empty()) Estrazioni.assign(1, TEstrazione());
    Avvisa(messaggio);
}

bool TArchivio::Carica(const QString& BackupPath) {
    const QString nome = NomeFile(BackupPath);
    QFile file(nome);
    QByteArray dati;
    // The size is checked before reading, so an oversized file is not brought into memory.
    bool letto = file.open(QIODevice::ReadOnly) && file.size() <= DimensioneMassimaFile;
    if (letto) {
        dati = file.readAll();
        // A partial read counts as a failure; otherwise its whole records could pass for a shorter
        // but valid archive.
        letto = file.error() == QFileDevice::NoError && dati.size() == file.size();
    }
    // The refused file is remembered by absolute path, so a save can recognise it even if the path
    // was written differently.
    const QString assoluto = QFileInfo(nome).absoluteFilePath();
    if (letto && CaricaDaDati(dati, QDir::toNativeSeparators(nome))) {
        // Only a good load of the same file lifts the refusal; loading a backup from another
        // folder leaves it standing.
        if (rifiutato_ == assoluto) rifiutato_.clear();
        return true;
    }
    // CaricaDaDati has already reported its own refusals, so this covers just the file that could
    // not be read and the user sees one message.
    if (!letto) NonCaricato(QString::fromLatin1(MessaggioArchivioNonCaricato));
    if (QFileInfo::exists(nome)) rifiutato_ = assoluto;
    return false;
}

// Element i of the result is the index in Estrazioni of the draw to write at place i of the file.
// Historical draws, and those with a key of their own, stay where they are.
std::vector<size_t> TArchivio::OrdineNelFile() const {
    std::vector<size_t> ordine(Estrazioni.size());
    std::iota(ordine.begin(), ordine.end(), size_t(0));
    const size_t storiche = std::min(Estrazioni.size(), size_t(NumeroEstrazioniStoriche));
    // A load puts a draw before those of its year and number read earlier:
    // such draws are written in reverse order among themselves, in the places
    // they hold, so that a load gives them back in the order they stand in.
    std::vector<size_t> perChiave(ordine.begin() + qsizetype(storiche), ordine.end());
    // The sort must be stable: draws with equal keys have to stay in list order for the reversal
    // below to be exact.
    std::stable_sort(perChiave.begin(), perChiave.end(), [this](size_t a, size_t b) {
        return ChiaveOrdine(Estrazioni[a]) < ChiaveOrdine(Estrazioni[b]);
    });
    for (size_t inizio = 0; inizio < perChiave.size();) {
        const int chiave = ChiaveOrdine(Estrazioni[perChiave[inizio]]);
        size_t fine = inizio + 1;
        while (fine < perChiave.size() && ChiaveOrdine(Estrazioni[perChiave[fine]]) == chiave) ++fine;
        // With a group from inizio 4 to fine 7, k = 4, 5, 6 takes members 6, 5, 4. A group of one
        // maps to itself.
        for (size_t k = inizio; k < fine; ++k) ordine[perChiave[k]] = perChiave[inizio + fine - 1 - k];
        inizio = fine;
    }
    return ordine;
}

QByteArray TArchivio::DatiFile(bool vecchioFormato) const {
    const int offset = vecchioFormato ? TEstrazione::OffsetVecchioFormato : TEstrazione::OffsetArchivio;
    const size_t storiche = std::min(Estrazioni.size(), size_t(NumeroEstrazioniStoriche));
    // The size must equal the sum of the steps p takes in the loop below: the buffer starts
    // uninitialised, and a mismatch would leave stray bytes or write past the end.
    const size_t dimensione = storiche * TEstrazione::DimensioneCorta +
                              (Estrazioni.size() - storiche) * size_t(TEstrazione::DimensioneRecord(true, offset));
    QByteArray dati(qsizetype(dimensione), Qt::Uninitialized);
    auto* p = reinterpret_cast<uint8_t*>(dati.data());
    // The plug-ins' copy is never loaded back: it holds the draws as they stand.
    std::vector<size_t> ordine;
    if (vecchioFormato) {
        ordine.resize(Estrazioni.size());
        std::iota(ordine.begin(), ordine.end(), size_t(0));
    } else {
        ordine = OrdineNelFile();
    }
    for (size_t i = 0; i < Estrazioni.size(); ++i) {
        const bool estesa = i >= size_t(NumeroEstrazioniStoriche);
        Estrazioni[ordine[i]].InMemoria(p, estesa, offset);
        p += TEstrazione::DimensioneRecord(estesa, offset);
    }
    return dati;
}

bool TArchivio::Salva(const QString& BackupPath, bool vecchioFormato) const {
    if (!caricato_) {
        Avvisa(QString::fromLatin1(MessaggioArchivioNonSalvato) +
                     QStringLiteral(": l'archivio dei concorsi non è stato caricato."));
        return false;
    }
    // Nothing a load would refuse: the file would be lost at the next start.
    QString motivo;
    if (Estrazioni.empty()) motivo = QStringLiteral("l'archivio non contiene alcuna estrazione.");
    // The loop ends at the first defect, as soon as motivo has text. The check uses the archive's
    // layout even when the older format is being written.
    for (size_t i = 0; i < Estrazioni.size() && motivo.isEmpty(); ++i) {
        // Each draw as it stands and as a load reads it back from its record
        // (a draw without a date would come back dated by day 0).
        const bool estesa = i >= size_t(NumeroEstrazioniStoriche);
        uint8_t record[TEstrazione::DimensioneEstesa];
        Estrazioni[i].InMemoria(record, estesa);
        TEstrazione riletta(TEstrazione::SenzaData{});
        riletta.DaMemoria(record, estesa);
        // A draw already invalid in memory is reported as it stands; a valid one is judged by what
        // its record gives back, which catches a value the record cannot hold.
        const TEstrazione& e = EstrazioneValida(Estrazioni[i], estesa) ? riletta : Estrazioni[i];
        if (EstrazioneValida(e, estesa)) continue;
        const QString data = e.Data.isValid() ? QStringLiteral(", del ") + e.Data.toString(QStringLiteral("dd/MM/yyyy"))
                                              : QString();
        motivo = QStringLiteral("nell'estrazione %1%2, %3.").arg(i + 1).arg(data, DifettoEstrazione(e, estesa));
    }
    if (!motivo.isEmpty()) {
        Avvisa(QString::fromLatin1(MessaggioArchivioNonSalvato) + QStringLiteral(": ") + motivo);
        return false;
    }
    const QString nome = NomeFile(BackupPath, vecchioFormato);
    QDir().mkpath(QFileInfo(nome).absolutePath());
    QString errore;
    // This comes before the write, which would replace the refused file and whatever could still
    // be recovered from it. If the copy fails, nothing is written.
    if (!CopiaSeRifiutato(nome, &errore)) {
        Avvisa(MessaggioArchivioNonScritto(nome, MessaggioCopiaNonFatta(nome, errore)));
        return false;
    }
    if (SalvaFileDati(nome, DatiFile(vecchioFormato), &errore)) return true;
    Avvisa(MessaggioArchivioNonScritto(nome, errore));
    return false;
}

QString MessaggioArchivioNonScritto(const QString& nomeFile, const QString& motivo) {
    return QString::fromLatin1(MessaggioArchivioNonSalvato) + QStringLiteral(" nel file \"") +
           QDir::toNativeSeparators(nomeFile) + QLatin1Char('"') +
           (motivo.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + motivo);
}

QString MessaggioCopiaNonFatta(const QString& nomeFile, const QString& motivo) {
    const QString copia = QStringLiteral("non è stato possibile salvarne prima una copia in \"%1\"")
                              .arg(QDir::toNativeSeparators(nomeFile + QStringLiteral(".bak")));
    return motivo.isEmpty() ? copia : copia + QStringLiteral(": ") + motivo;
}

// daCopiare goes in as "this is the refused file" and is read again after the call. The refusal is
// forgotten only once the call has lowered it, so until then a later save asks for the copy again.
bool TArchivio::CopiaSeRifiutato(const QString& nome, QString* motivo) const {
    const bool questo = rifiutato_ == QFileInfo(nome).absoluteFilePath();
    bool daCopiare = questo;
    if (!CopiaDelFileRifiutato(daCopiare, nome, motivo)) return false;
    if (questo && !daCopiare) rifiutato_.clear();
    return true;
}

// Exports only the draws the filter accepts. A column that cannot be added stops the export before
// the file is saved.
bool TArchivio::Esporta(const QString& FileName) const {
    T_GestoreListaColonne colonne;
    for (size_t i = 0; i < Estrazioni.size(); ++i) {
        if (!ClasseDiEstrazioni.EstrazioneAccettata(Estrazioni[i], int(i))) continue;
        // A column file's numbers ascend; a draw may hold them in drawing order.
        T_Colonna c = Estrazioni[i].Comb;
        // The sort works on a copy, so the archive keeps its drawing order.
        OrdinaColonna(c);
        if (!colonne.AggiungiColonna(c)) return false;
    }
    return colonne.SalvaSuFile(FileName);
}

int TArchivio::NumeroDiEstrazioni() const { return NumeroDiEstrazioni(ClasseDiEstrazioni); }

int TArchivio::NumeroDiEstrazioni(const TClasseDiEstrazioni& filtro) const {
    int n = 0;
    for (size_t i = 0; i < Estrazioni.size(); ++i)
        if (filtro.EstrazioneAccettata(Estrazioni[i], int(i))) ++n;
    return n;
}

// 0 is also the answer when the filter accepts no draw, so it does not prove that the first one is
// accepted. UltimaEstrazioneUtile does the same.
int TArchivio::PrimaEstrazioneUtile() const {
    for (size_t i = 0; i < Estrazioni.size(); ++i)
        if (ClasseDiEstrazioni.EstrazioneAccettata(Estrazioni[i], int(i))) return int(i);
    return 0;
}

int TArchivio::UltimaEstrazioneUtile() const {
    // The test comes before the decrement, so the body sees size - 1 down to 0 and the unsigned
    // index is not used after wrapping.
    for (size_t i = Estrazioni.size(); i-- > 0;)
        if (ClasseDiEstrazioni.EstrazioneAccettata(Estrazioni[i], int(i))) return int(i);
    return 0;
}

// Gives the draw's rank within its month, from 1, by walking back until the month changes: for
// draws on the 28th, then the 2nd and 5th of the next month, the last one gives 2. An index out of
// range gives 0.
int TArchivio::CercaEstrazioneNelMese(int Estr) const {
    if (Estr < 0 || Estr >= Count()) return 0;
    const int mese = Estrazioni[size_t(Estr)].Data.month();
    int n = 1;
    for (int i = Estr - 1; i >= 0 && Estrazioni[size_t(i)].Data.month() == mese; --i) ++n;
    return n;
}

QDate TArchivio::DataProssimaEstrazione() const {
    if (Estrazioni.empty()) return {};
    const QDate ultima = Estrazioni.back().Data;
    // The weekdays of the draws of the last eight weeks that came in at least
    // half as many weeks as the most frequent one: a draw moved for a holiday
    // drops out, a day added to the schedule counts after four weeks.
    std::array<int, 8> conteggi{};
    for (size_t i = Estrazioni.size(); i-- > 0;) {
        const QDate d = Estrazioni[i].Data;
        // The last draw is 0 days from itself and so is counted; one 56 days older is the first
        // left out.
        if (d.daysTo(ultima) >= 56) break;
        conteggi[size_t(d.dayOfWeek())]++;
    }
    // Half of the highest count, rounded up: 8 and 7 both give 4. With 8 Tuesdays, 8 Thursdays, 7
    // Saturdays and 1 Friday, the search from a Thursday passes over Friday and returns Saturday.
    const int soglia = (*std::max_element(conteggi.begin(), conteggi.end()) + 1) / 2;
    for (int giorni = 1; giorni <= 7; ++giorni) {
        const QDate d = ultima.addDays(giorni);
        if (conteggi[size_t(d.dayOfWeek())] >= soglia) return d;
    }
    return ultima.addDays(7);
}

bool TArchivio::UltimaDelMese(int Estr) const {
    if (Estr < 0 || Estr >= Count()) return false;
    const QDate d = Estrazioni[size_t(Estr)].Data;
    // The last draw has no successor in the list, so the forecast date stands in for it.
    const QDate prossima = Estr + 1 < Count() ? Estrazioni[size_t(Estr) + 1].Data : DataProssimaEstrazione();
    // The year is compared too, so the same month a year later still ends the month.
    return prossima.month() != d.month() || prossima.year() != d.year();
}

// Returns a position counted from 1: the first draw dated Data or later. When none is, it gives
// the last position, which is 0 for an empty archive.
int TArchivio::Data2Pos(const QDate& Data) const {
    for (size_t i = 0; i < Estrazioni.size(); ++i)
        if (Estrazioni[i].Data >= Data) return int(i) + 1;
    return Count();
}

bool TArchivio::AlLimite() const {
    // PosizioneFinale counts from 1, so it equals Count() when the range ends on the last draw. A
    // filter that takes the whole archive is not at the limit, whatever the position says.
    return !ClasseDiEstrazioni.Tutte && ClasseDiEstrazioni.PosizioneFinale == Count();
}

// Adding a draw makes this position fall short again, so a range meant to follow the archive must
// be set anew.
void TArchivio::ImpostaLimiteMassimo() { ClasseDiEstrazioni.PosizioneFinale = Count(); }

// The number comes from the last draw in list order, plus one; without an archive or draws it is
// 1. The date does not affect the result.
int ProssimoNumeroConcorso(const QDate& /*Data*/) {
    if (!ArchivioEstrazioni || ArchivioEstrazioni->Estrazioni.empty()) return 1;
    return ArchivioEstrazioni->Estrazioni.back().Numero + 1;
}
