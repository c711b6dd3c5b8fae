/*
 * Finds, describes, turns and prints the logo of a slip. For a zodiac logo ScegliSegno first fixes
 * the sign of this print in SegnoStampa; FileImmagine builds the path from it, and
 * ImmagineDaStampare loads that picture, or its black and white variant, for Stampa to draw.
 * Copies, Sospendi and Ripristina pass through one value set, TValori. The logo window is a
 * pointer shared by all logos of the program.
 */
#include "core/TLogoProspetto.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include "core/CartelleComuni.h"
#include "core/NomiFile.h"
#include "core/TmmPrinter.h"
#include "platform/FileBinario.h"

namespace {
TSelettoreLogo* selettore = nullptr;

const char* const nomiSegni[12] = {"Ariete", "Toro",    "Gemelli",    "Cancro",     "Leone",    "Vergine",
                                   "Bilancia", "Scorpione", "Sagittario", "Capricorno", "Acquario", "Pesci"};

// A picture missing from the shared data folder may have been installed with
// the program.
QString TrovaImmagine(const QString& percorso) {
    if (QFileInfo(percorso).isFile()) return percorso;
    const QString base = CartellaImmagini();
    // The slash is part of the test, so that a folder whose name merely begins like the base does
    // not match. The part kept by mid begins with that slash, ready to be joined to the program's
    // folder.
    if (percorso.startsWith(base + u'/')) {
        const QString alternativa = CartellaImmaginiProgramma() + percorso.mid(base.size());
        if (QFileInfo(alternativa).isFile()) return alternativa;
    }
    return {};
}
}  // namespace

QString CartellaSegniZodiacali() { return CartellaImmagini() + QStringLiteral("/Segni Zodiacali"); }
QString CartellaLoghiSquadre() { return CartellaImmagini() + QStringLiteral("/Loghi Squadre"); }
QString CartellaAltriLoghi() { return CartellaImmagini() + QStringLiteral("/Altri Loghi"); }

QString NomeSegnoZodiacale(int Segno) {
    return Segno >= 1 && Segno <= 12 ? QString::fromLatin1(nomiSegni[Segno - 1]) : QString();
}

TSelettoreLogo* ImpostaSelettoreLogo(TSelettoreLogo* Selettore) {
    TSelettoreLogo* prima = selettore;
    selettore = Selettore;
    return prima;
}

QString SoloNomeFileLogo(const QString& Nome) {
    // The later of the two separators counts: "a\b/c.bmp" gives "c.bmp". With neither, both
    // searches give -1 and the name is taken from place 0, whole.
    const qsizetype taglio = std::max(Nome.lastIndexOf(u'/'), Nome.lastIndexOf(u'\\'));
    QString nome = Nome.mid(taglio + 1);
    if (nome == QLatin1String(".") || nome == QLatin1String("..")) nome.clear();
    return nome;
}

// SegnoStampa keeps its value, so a print after a reset still needs ScegliSegno.
void TLogoProspetto::Reset() {
    NessunLogo = false;
    NomeFile.clear();
    Tipo = tlSegnoZodiacale;
    Stile = 1;
    SegnoScelto = 8;
}

// The reserve kept by Sospendi is not copied; each logo has its own.
void TLogoProspetto::Copia(const TLogoProspetto& Altro) { ImpostaValori(Altro.Valori()); }

void TLogoProspetto::ScegliSegno() {
    if (Tipo != tlSegnoZodiacale) return;
    // The upper bound of bounded is excluded, so the draw gives 1 to 12. SegnoScelto stays 0, and
    // the next call draws again.
    SegnoStampa = SegnoScelto != 0 ? SegnoScelto : uint8_t(QRandomGenerator::global()->bounded(1, 13));
}

QString TLogoProspetto::FileImmagine() const {
    switch (Tipo) {
    case tlSegnoZodiacale:
        // Uses the sign of the print, not the chosen one: Stile 2 with SegnoStampa 8 gives
        // "Tipo2/Scorpione.bmp" under the signs folder. While SegnoStampa is still 0 the name part
        // is empty.
        return CartellaSegniZodiacali() + QStringLiteral("/Tipo%1/").arg(Stile) + NomeSegnoZodiacale(SegnoStampa) +
               QStringLiteral(".bmp");
    case tlSquadra:
        return CartellaLoghiSquadre() + u'/' + SoloNomeFileLogo(NomeFile);
    // Also takes a kind outside 1 to 3, which Carica lets through as it is.
    default:
        return CartellaAltriLoghi() + u'/' + SoloNomeFileLogo(NomeFile);
    }
}

QString TLogoProspetto::Descrizione() const {
    if (NessunLogo) return QStringLiteral("Nessun logo");
    // Tested before the file name, which would show the sign last drawn instead of the random
    // choice.
    if (Tipo == tlSegnoZodiacale && SegnoScelto == 0) return QStringLiteral("Segno casuale");
    return NomeFileBase(FileImmagine());
}

QString TLogoProspetto::NomeLogo() const {
    if (Tipo == tlSegnoZodiacale) return NomeSegnoZodiacale(SegnoStampa);
    return NomeFileBase(FileImmagine());
}

QString TLogoProspetto::NomeTipo() const {
    switch (Tipo) {
    case tlSegnoZodiacale: return QStringLiteral("Segno zodiacale");
    case tlSquadra: return QStringLiteral("Squadra del cuore");
    case tlAltro: return QStringLiteral("Sistema");
    default: return {};
    }
}

// Carica reads the fields in this same order. SegnoStampa is left out, since it belongs to a
// single print.
bool TLogoProspetto::Salva(TFileBinario& F) const {
    return ScriviValore<uint8_t>(F, Tipo) && ScriviValore<uint8_t>(F, Stile) &&
           ScriviValore<uint8_t>(F, SegnoScelto) && ScriviBooleano(F, NessunLogo) &&
           ScriviStringaCortaFissa(F, NomeFile, LunghezzaNomeFile);
}

bool TLogoProspetto::Carica(TFileBinario& F) {
    // Read into locals first, so a short record leaves the logo as it was.
    uint8_t tipo = 0, stile = 0, segno = 0;
    bool nessuno = false;
    QString nome;
    if (!LeggiValore(F, tipo) || !LeggiValore(F, stile) || !LeggiValore(F, segno) || !LeggiBooleano(F, nessuno) ||
        !LeggiStringaCortaFissa(F, nome, LunghezzaNomeFile))
        return false;
    Tipo = tipo;
    Stile = stile;
    SegnoScelto = segno;
    NessunLogo = nessuno;
    NomeFile = SoloNomeFileLogo(nome);
    return true;
}

void TLogoProspetto::Seleziona(int32_t ContestoAiuto) {
    if (selettore) selettore->Seleziona(*this, ContestoAiuto);
}

TLogoProspetto::TValori TLogoProspetto::Valori() const {
    return {Tipo, Stile, SegnoScelto, SegnoStampa, NessunLogo, NomeFile};
}

void TLogoProspetto::ImpostaValori(const TValori& v) {
    Tipo = v.Tipo;
    Stile = v.Stile;
    SegnoScelto = v.SegnoScelto;
    SegnoStampa = v.SegnoStampa;
    NessunLogo = v.NessunLogo;
    NomeFile = v.NomeFile;
}

// Hides the logo until Ripristina. There is one reserve only: a second Sospendi in between would
// store the logo as already hidden, and Ripristina would then leave it so.
void TLogoProspetto::Sospendi() {
    riserva_ = Valori();
    NessunLogo = true;
}

// Puts back every field, so changes made to the logo since Sospendi are lost. Without a Sospendi
// it brings back the values set by the constructor.
void TLogoProspetto::Ripristina() { ImpostaValori(riserva_); }

QImage RuotaDiUnQuarto(const QImage& Figura, bool Orario) {
    // RGB32 has four bytes for each pixel, which is what lets the rows be read and written as
    // QRgb.
    const QImage src = Figura.convertToFormat(QImage::Format_RGB32);
    const int w = src.width(), h = src.height();
    QImage dst(w, h, QImage::Format_RGB32);
    dst.fill(Qt::white);
    for (int y = 0; y < h; ++y) {
        const QRgb* riga = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // Clockwise (x, y) goes to (h-1-y, x); counter-clockwise to (y, w-1-x).
            const int dx = Orario ? h - 1 - y : y;
            const int dy = Orario ? x : w - 1 - x;
            // The size does not swap with the turn, so points can land outside. With a picture 4
            // wide and 2 high turned clockwise, source columns 2 and 3 would go to rows 2 and 3
            // and are dropped, while target columns 2 and 3 stay white.
            if (dx < w && dy < h) reinterpret_cast<QRgb*>(dst.scanLine(dy))[dx] = riga[x];
        }
    }
    return dst;
}

QImage TLogoProspetto::ImmagineDaStampare(bool Colore, bool Diritto, bool Orario) const {
    const QString colori = FileImmagine();
    QString file = TrovaImmagine(colori);
    bool monocromo = false;
    if (!Colore) {
        QString bn = colori;
        // Goes in before the last four characters, taken as the extension: "Leone.bmp" becomes
        // "LeoneBN.bmp". The max keeps the place from going negative on a shorter path.
        bn.insert(std::max<qsizetype>(0, bn.size() - 4), QStringLiteral("BN"));
        const QString trovato = TrovaImmagine(bn);
        if (!trovato.isEmpty())
            file = trovato;
        else
            monocromo = true;
    }
    // Tested only now, because the "BN" variant may exist where the colour picture does not.
    if (file.isEmpty()) return {};
    QImage figura(file);
    if (figura.isNull()) return {};
    // Reduced to two tones by threshold, then back to 32 bits, so the caller gets an ordinary
    // colour format. This comes before the turn, which fills the uncovered part with plain white.
    if (monocromo)
        figura = figura.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither).convertToFormat(QImage::Format_RGB32);
    if (!Diritto) figura = RuotaDiUnQuarto(figura, Orario);
    return figura;
}

void TLogoProspetto::Stampa(bool Colore, TmmPrinter& Stampante, double X, double Y, double Larghezza,
                            double Altezza, bool Diritto, bool Orario) const {
    const QImage figura = ImmagineDaStampare(Colore, Diritto, Orario);
    if (figura.isNull()) return;
    Stampante.TelaStampa().DisegnaImmagine(Stampante.MmInPixelX(X), Stampante.MmInPixelY(Y),
                                           Stampante.MmInPixelX(X + Larghezza), Stampante.MmInPixelY(Y + Altezza),
                                           figura);
}
