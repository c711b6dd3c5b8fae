/*
 * Converts column files one at a time by passing each record through a T_Colonna, the common form
 * between any two formats. The reader turns a line or a fixed-size record into a column, sorts it
 * and checks it; the writer puts it out in the target format and counts it. Converte joins the two
 * for each file, asks before overwriting and stops at the first error, leaving the files already
 * finished in place. A writer needs Chiudi once after the last column, because the Enl trailer
 * holds the final count.
 */
#include "core/TConvertitoreColonne.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>
#include <exception>

#include "platform/FileBinario.h"
#include "core/Messaggi.h"

namespace {
struct TDatiFormato {
    const char* Voce;
    const char* Estensione;
};
// Indexed by TFormatoConversione, so the rows must keep the order of the enum: fcSt6 is 4 and
// finds "St6" in the fifth row.
const TDatiFormato formati[NumeroFormatiConversione] = {
    {"Txt (Formato testo)", "Txt"}, {"Asc (Formato testo)", "Asc"}, {"Cmb (Brivasto 1.x)", "Cmb"},
    {"Cmb (Brivasto 2-7)", "Cmb"},  {"St6", "St6"},                 {"Enl", "Enl"},
};

bool Testo(int formato) { return formato == fcTxt || formato == fcAsc; }
// A format that is neither text, six-byte nor fcEnl is handled as eight-byte records by both
// reader and writer, so a new format must be added to these tests.
bool SeiByte(int formato) { return formato == fcCmb1 || formato == fcSt6; }

constexpr int CodaEnl = 6;  // Int32 count and two zero bytes

QString Unisci(const QString& cartella, const QString& nome) {
    return cartella.endsWith(u'/') ? cartella + nome : cartella + u'/' + nome;
}

void AvvisaErrore(const QString& nome) {
    MostraMessaggio(QStringLiteral("Impossibile convertire il file ") + nome + QStringLiteral(". Elaborazione terminata"),
                    mtErrore, mbOK);
}
}  // namespace

QString VoceFormatoConversione(int Formato) {
    return Formato >= 0 && Formato < NumeroFormatiConversione ? QString::fromLatin1(formati[Formato].Voce) : QString();
}

QString EstensioneFormatoConversione(int Formato) {
    return Formato >= 0 && Formato < NumeroFormatiConversione ? QString::fromLatin1(formati[Formato].Estensione)
                                                              : QString();
}

// The device must already be open, since Enl needs its size. Three columns make 36 bytes, so the
// trailer begins at 30. Without a trailer, two columns make 20 bytes and the limit is 14: the
// second starts at 10, below it, and is still read.
TLettoreColonne::TLettoreColonne(QIODevice& Dispositivo, int Formato) : d_(Dispositivo), formato_(Formato) {
    if (formato_ == fcEnl) fineColonne_ = d_.size() - CodaEnl;
}

TLettoreColonne::TEsito TLettoreColonne::Leggi(T_Colonna& Col) {
    // Only a record that was really read goes on to the sorting and the check; Fine and Errore
    // pass through unchanged.
    const TEsito e = LeggiRecord(Col);
    if (e != Colonna) return e;
    // Numbers in any order are put in order; a number above 90, a repeated
    // one or a 0 among them is no column: the file is not of this format.
    OrdinaColonna(Col);
    return ColonnaValida(Col) ? e : Errore;
}

TLettoreColonne::TEsito TLettoreColonne::LeggiRecord(T_Colonna& Col) {
    // Six-byte records fill only the first six places, so the last two must be zeroed here or they
    // would keep numbers from the previous column.
    Col.fill(0);
    if (Testo(formato_)) {
        if (d_.atEnd()) return Fine;
        const QByteArray riga = d_.readLine();
        const QString testo = QString::fromLatin1(riga).trimmed();
        if (testo.isEmpty()) return Colonna;  // an empty column, skipped by the caller
        return TestoAColonna(testo, Col) ? Colonna : Errore;
    }
    if (formato_ == fcEnl) {
        if (d_.pos() >= fineColonne_) return Fine;
        char buf[10];
        const qint64 letti = d_.read(buf, 10);
        if (letti < 0) return Errore;
        if (letti < 10) return Fine;
        // The last two bytes of the ten are read only to reach the next record, and are dropped.
        std::memcpy(Col.data(), buf, 8);
        return Colonna;
    }
    const int n = SeiByte(formato_) ? 6 : 8;
    const qint64 letti = d_.read(reinterpret_cast<char*>(Col.data()), n);
    if (letti < 0) return Errore;
    // Example: 20 bytes of six-byte records give three columns; the two bytes left over are
    // cleared from Col and end the file without an error.
    if (letti < n) {
        Col.fill(0);
        return Fine;
    }
    return Colonna;
}

// Sets the shared column length to this column's own while the text is made, then puts it back, so
// the caller's setting is unchanged afterwards.
QString RigaDiTesto(const T_Colonna& Col) {
    const int prima = NumeriPerColonna;
    NumeriPerColonna = LunghezzaColonna(Col);
    QString s;
    ColonnaATesto(Col, true, s);
    NumeriPerColonna = prima;
    return s;
}

bool TScrittoreColonne::Scrivi(const T_Colonna& Col) {
    bool ok;
    if (Testo(formato_)) {
        QByteArray riga = RigaDiTesto(Col).toLatin1();
        // The line end goes before every column but the first, so the file does not end with one:
        // three columns have two separators.
        if (scritte_ > 0) riga.prepend("\r\n");
        ok = ScriviTutto(d_, riga.constData(), riga.size());
    } else if (formato_ == fcEnl) {
        char buf[10] = {};
        std::memcpy(buf, Col.data(), 8);
        ok = ScriviTutto(d_, buf, 10);
    } else {
        ok = ScriviTutto(d_, reinterpret_cast<const char*>(Col.data()), SeiByte(formato_) ? 6 : 8);
    }
    // Only complete writes count, because this number also decides the text separator and fills
    // the Enl trailer.
    if (ok) ++scritte_;
    return ok;
}

// For 300 columns the trailer is the bytes 2C 01 00 00 00 00, the count with its low byte first.
// The other formats add nothing.
bool TScrittoreColonne::Chiudi() {
    if (formato_ != fcEnl) return true;
    char coda[CodaEnl] = {};
    qToLittleEndian<int32_t>(int32_t(scritte_), coda);
    return ScriviTutto(d_, coda, CodaEnl);
}

QString TConvertitoreColonne::NomeDestinazione(const QString& CartellaSorgente, const QString& NomeFile,
                                               const QString& CartellaDestinazione, int FormatoDestinazione) {
    const QString sorgente = Unisci(CartellaSorgente, NomeFile);
    const QString estensione = EstensioneFormatoConversione(FormatoDestinazione);
    // Only the last extension goes: "gioco.v2.txt" converted to fcCmb becomes "gioco.v2.Cmb".
    const qsizetype punto = NomeFile.lastIndexOf(u'.');
    const QString base = punto >= 0 ? NomeFile.left(punto) : NomeFile;
    QString destinazione = Unisci(CartellaDestinazione, base + u'.' + estensione);
    // Both Cmb formats share an extension, so converting "a.Cmb" in its own folder would replace
    // the source; it becomes "a_Conv.Cmb". cleanPath keeps a doubled slash from hiding the match.
    if (QDir::cleanPath(destinazione) == QDir::cleanPath(sorgente))
        destinazione = Unisci(CartellaDestinazione, base + QStringLiteral("_Conv.") + estensione);
    return destinazione;
}

TConvertitoreColonne::TEsito TConvertitoreColonne::Converte(const QStringList& Files, const QString& CartellaSorgente,
                                                            int FormatoSorgente, const QString& CartellaDestinazione,
                                                            int FormatoDestinazione,
                                                            IAvanzamentoConversione* Avanzamento, int* FileCreati) {
    int creati = 0;
    // Updates the caller's count after each file, so it is right on every way out, exceptions
    // included.
    auto Conta = [&] {
        if (FileCreati) *FileCreati = creati;
        if (Avanzamento) Avanzamento->FileCreati(creati);
    };
    Conta();
    bool sovrascriviTutti = false;
    // Declared outside the try so that the handler can name the file being converted.
    QString corrente;
    try {
        for (const QString& nome : Files) {
            corrente = nome;
            const QString sorgente = Unisci(CartellaSorgente, nome);
            const QString destinazione =
                NomeDestinazione(CartellaSorgente, nome, CartellaDestinazione, FormatoDestinazione);
            if (!sovrascriviTutti && QFileInfo::exists(destinazione)) {
                const int r = MostraMessaggio(QStringLiteral("Il file ") + QFileInfo(destinazione).fileName() +
                                                  QString::fromUtf8(" esiste già. Vuoi sovrascriverlo ?"),
                                              mtConferma, mbSi | mbNo | mbSiATutti | mbAnnulla);
                // No skips this file alone, and yes to all holds for the rest of this call. Any
                // other answer but yes ends the run.
                if (r == mrNo) continue;
                if (r == mrSiATutti) sovrascriviTutti = true;
                else if (r != mrSi) return Rinunciata;
            }
            QFile in(sorgente);
            // Local to each turn of the loop: a QSaveFile destroyed without a commit discards what
            // was written, which covers the early returns and exceptions.
            QSaveFile out(destinazione);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
                AvvisaErrore(nome);
                return Errore;
            }
            TLettoreColonne lettore(in, FormatoSorgente);
            TScrittoreColonne scrittore(out, FormatoDestinazione);
            T_Colonna col;
            for (;;) {
                const TLettoreColonne::TEsito e = lettore.Leggi(col);
                if (e == TLettoreColonne::Fine) break;
                // An empty column, such as a blank text line, has 0 in its first place and is
                // passed over: neither written nor counted.
                if (e == TLettoreColonne::Errore || (col[0] != 0 && !scrittore.Scrivi(col))) {
                    out.cancelWriting();
                    AvvisaErrore(nome);
                    return Errore;
                }
                // Asked after the column is written, so that column is kept too. The interrupted
                // file is saved without Chiudi and is not added to the created files.
                if (Avanzamento && Avanzamento->Interrotta()) {
                    // What was converted so far stays, as it always has.
                    if (!ConfermaSalvataggio(out, true)) {
                        AvvisaErrore(nome);
                        return Errore;
                    }
                    MostraMessaggio(QStringLiteral("Conversione Interrotta."), mtInformazione, mbOK);
                    return Interrotta;
                }
            }
            // Chiudi runs first, as an argument, so the trailer is in the file before it is
            // confirmed, and a failed trailer fails the file.
            if (!ConfermaSalvataggio(out, scrittore.Chiudi())) {
                AvvisaErrore(nome);
                return Errore;
            }
            ++creati;
            Conta();
        }
    } catch (const std::exception&) {
        AvvisaErrore(corrente);
        return Errore;
    }
    MostraMessaggio(QStringLiteral("Conversione terminata con successo."), mtInformazione, mbOK);
    return Completata;
}
