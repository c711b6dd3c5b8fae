/*
 * Converts millimetre positions into the units of one of two canvases and draws there.
 * StampaDiretta picks both the canvas and the job behind it, so it has to stay the same from
 * InizioStampa to FineStampa. A job runs InizioStampa, drawing with NuovaPagina between pages,
 * then FineStampa; a finished preview can afterwards be replayed on the device by StampaAnteprima.
 */
#include "core/TmmPrinter.h"

#include <QPageLayout>
#include <QPagedPaintDevice>

#include "core/Numerici.h"
#include "core/Stampanti.h"
#include "core/TGrigliaStampabile.h"

namespace {
// Inches per millimetre. The header's inverse conversions repeat this number, so the two must
// change together or measured text widths would no longer match drawn positions.
constexpr double PolliciPerMm = 0.03937;
const QString TitoloStampa = QStringLiteral("Brivasto");
}  // namespace

// 90 degrees is stored as 900.
void ImpostaRotazione(TTelaStampa& tela, int32_t angolo) { tela.Orientamento = angolo * 10; }

TmmPrinter::TmmPrinter() : TmmPrinter(PagineStampanteSelezionata()) {}

// The canvases' callbacks capture this, so the object must stay at the address where it was built,
// and the device must outlive it. The direct canvas takes its resolution from the two members
// initialised first.
TmmPrinter::TmmPrinter(QPagedPaintDevice& stampante)
    : PixelPerPolliceX(stampante.logicalDpiX()),
      PixelPerPolliceY(stampante.logicalDpiY()),
      stampante_(stampante),
      diretta_(CreaStampaSu(stampante)),
      telaAnteprima_(TStampaRegistrata::UnitaPerPollice, TStampaRegistrata::UnitaPerPollice,
                     [this](const TPrimitivaStampa& p) { anteprima_.Disegna(p); }),
      telaDiretta_(PixelPerPolliceX, PixelPerPolliceY,
                   [this](const TPrimitivaStampa& p) { diretta_->Disegna(p); }) {
    ImpostaTitolo(TitoloStampa);
    // StampaDiretta is still false here, so this starts the preview job. For direct printing, set
    // the flag and call InizioStampa again.
    InizioStampa();
}

void TmmPrinter::ImpostaTitolo(const QString& titolo) {
    anteprima_.ImpostaTitolo(titolo);
    diretta_->ImpostaTitolo(titolo);
}

TDestinazioneStampa& TmmPrinter::Attiva() {
    if (StampaDiretta) return *diretta_;
    return anteprima_;
}

// Restarts the page count for whichever job the flag selects.
bool TmmPrinter::InizioStampa() {
    Pagina = 1;
    return Attiva().Inizia();
}

bool TmmPrinter::NuovaPagina() {
    // The footer belongs to the page being left, so it is written before the number goes up and
    // before the device moves on.
    PiePagina();
    ++Pagina;
    TTelaStampa& t = TelaStampa();
    const QFont font = t.Font;
    const QColor coloreFont = t.ColoreFont;
    const int spessore = t.SpessorePenna;
    const QColor colore = t.ColorePenna;
    const bool ok = Attiva().NuovaPagina();
    // Font, text colour, pen width and pen colour are put back after the reset, so callers can go
    // on drawing in the same style. Brush settings are not, and must be set again when needed.
    t.Ripristina();
    t.Font = font;
    t.ColoreFont = coloreFont;
    t.SpessorePenna = spessore;
    t.ColorePenna = colore;
    return ok;
}

void TmmPrinter::PiePagina() {
    if (!NumeraPagine) return;
    TTelaStampa& t = TelaStampa();
    const QFont vecchio = t.Font;
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(8);
    t.Font = f;
    const QString testo = QStringLiteral("Pagina Nº ");
    // The baseline of the sum is the printable height: at 287 mm with text 3 mm high, the footer
    // goes to y = 274. Height is measured without the number, while centring uses the whole
    // string.
    ScriviTestoCentrato(testo + QString::number(Pagina), AltezzaPagina() - AltezzaTesto(testo) - 10);
    t.Font = vecchio;
}

bool TmmPrinter::FineStampa() {
    // NuovaPagina writes a footer only on pages it leaves, so the last page gets its own here.
    PiePagina();
    return Attiva().Termina();
}

void TmmPrinter::AnnullaStampa() { Attiva().Annulla(); }

bool TmmPrinter::StampaAnteprima(int da, int a) {
    // The preview's title may have been set directly through StampanteAnteprima, so it is passed
    // on before replaying; an empty one leaves the direct job's title alone.
    if (!anteprima_.Titolo().isEmpty()) diretta_->ImpostaTitolo(anteprima_.Titolo());
    return diretta_->Riproduci(anteprima_, da, a);
}

int32_t TmmPrinter::MmInPixelX(double mm) const { return ArrotondaGrande(MmInUnitaX(mm)); }

int32_t TmmPrinter::MmInPixelY(double mm) const { return ArrotondaGrande(MmInUnitaY(mm)); }

double TmmPrinter::MmInUnitaX(double mm) const {
    // At 100 units per inch, 100 mm is 393.7 preview units; on a 600 dpi device it is 2362.2
    // pixels.
    return mm * PolliciPerMm * (StampaDiretta ? PixelPerPolliceX : TStampaRegistrata::UnitaPerPollice);
}

double TmmPrinter::MmInUnitaY(double mm) const {
    return mm * PolliciPerMm * (StampaDiretta ? PixelPerPolliceY : TStampaRegistrata::UnitaPerPollice);
}

// Uses the preview scale whatever StampaDiretta says; 3.937 is 0.03937 times 100 units per inch.
int32_t TmmPrinter::MmInUnitaAnteprima(double mm) { return ArrotondaGrande(mm * 3.937); }

// The printable page from the page's own size in mm: in whole points or dots
// (what the device's pixel rectangles give) A4 is up to 0.1 mm narrower.
double TmmPrinter::LarghezzaPagina() const {
    return stampante_.pageLayout().paintRect(QPageLayout::Millimeter).width();
}

double TmmPrinter::AltezzaPagina() const {
    return stampante_.pageLayout().paintRect(QPageLayout::Millimeter).height();
}

double TmmPrinter::LarghezzaTesto(const QString& testo) {
    // Measured with the canvas's current font, so set the font before asking. The result is
    // converted back with the horizontal resolution here and the vertical one in AltezzaTesto, as
    // the two may differ.
    const double u = TelaStampa().LarghezzaTesto(testo);
    return StampaDiretta ? PixelXInMm(u) : UnitaAnteprimaInMm(u);
}

double TmmPrinter::AltezzaTesto(const QString& testo) {
    const double u = TelaStampa().AltezzaTesto(testo);
    return StampaDiretta ? PixelYInMm(u) : UnitaAnteprimaInMm(u);
}

void TmmPrinter::ScriviTesto(const QString& testo, double x, double y) {
    TelaStampa().ScriviTesto(MmInUnitaX(x), MmInUnitaY(y), testo);
}

void TmmPrinter::ScriviTestoCentrato(const QString& testo, double y) {
    // Text wider than the page gets a negative x and overhangs equally on both sides.
    ScriviTesto(testo, (LarghezzaPagina() - LarghezzaTesto(testo)) / 2, y);
}

void TmmPrinter::ScriviTestoRuotato(const QString& testo, int32_t angolo, double x, double y) {
    ImpostaRotazione(TelaStampa(), angolo);
    ScriviTesto(testo, x, y);
    // Rotation goes back to 0, not to an earlier angle.
    ImpostaRotazione(TelaStampa(), 0);
}

// Grows the font from 3 points until the text reaches the box in either direction, then steps back
// one: if 12 is the first size to touch, 11 stays. Text too big even at 3 ends at 2 points. The
// canvas keeps the chosen font.
void TmmPrinter::AdattaCarattere(const QString& testo, double larghezza, double altezza) {
    if (testo.isEmpty()) return;
    // A reference, so each new size is seen at once by the measuring calls in the loop.
    QFont& f = TelaStampa().Font;
    int dimensione = 3;
    f.setPointSize(dimensione);
    // The bound on the size only guards against absurd boxes.
    while (dimensione < 2000 && LarghezzaTesto(testo) < larghezza && AltezzaTesto(testo) < altezza)
        f.setPointSize(++dimensione);
    f.setPointSize(dimensione - 1);
}

void TmmPrinter::SpostaA(double x, double y) { TelaStampa().SpostaA(MmInUnitaX(x), MmInUnitaY(y)); }

void TmmPrinter::LineaA(double x, double y) { TelaStampa().LineaA(MmInUnitaX(x), MmInUnitaY(y)); }

// Draws four lines with the current pen and fills nothing, so what lies inside stays visible; the
// pen ends at the starting corner.
void TmmPrinter::Rettangolo(double x1, double y1, double x2, double y2) {
    SpostaA(x1, y1);
    LineaA(x2, y1);
    LineaA(x2, y2);
    LineaA(x1, y2);
    LineaA(x1, y1);
}

void TmmPrinter::CancellaRettangolo(double x1, double y1, double x2, double y2) {
    TTelaStampa& t = TelaStampa();
    const QColor penna = t.ColorePenna;
    const QColor pennello = t.ColorePennello;
    const Qt::BrushStyle stile = t.StilePennello;
    const QImage motivo = t.MotivoPennello;
    // The pen is white as well, so the erased area gets no visible outline. The caller's pen
    // colour and brush are restored afterwards.
    t.ColorePenna = Qt::white;
    t.ColorePennello = Qt::white;
    t.StilePennello = Qt::SolidPattern;
    t.MotivoPennello = QImage();
    t.Rettangolo(MmInUnitaX(x1), MmInUnitaY(y1), MmInUnitaX(x2), MmInUnitaY(y2));
    t.ColorePenna = penna;
    t.ColorePennello = pennello;
    t.StilePennello = stile;
    t.MotivoPennello = motivo;
}

// Draws a block of cells with its top-left corner at x, y. Cell ranges are not checked against the
// grid, the font must be chosen beforehand, and the brush and black pen set here stay in force
// afterwards.
void TmmPrinter::StampaCelleGriglia(const TGrigliaStampabile& g, int primaColonna, int primaRiga,
                                    int numColonne, int numRighe, double x, double y, double scala) {
    TTelaStampa& t = TelaStampa();
    t.ColorePennello = Qt::white;
    t.StilePennello = Qt::SolidPattern;
    t.MotivoPennello = QImage();
    t.ColorePenna = Qt::black;

    auto posColonna = [&](int k) {
        double s = 0;
        // Each column takes its width plus 1, scaled to millimetres: with a width of 64 and scala
        // 0.25, the next column starts 16.25 mm further right. Counting from primaColonna puts the
        // first printed column at x.
        for (int j = primaColonna; j < k; ++j) s += (g.LarghezzaColonna(j) + 1) * scala;
        return s;
    };
    auto posRiga = [&](int r) {
        double s = 0;
        for (int j = primaRiga; j < r; ++j) s += (g.AltezzaRiga(j) + 1) * scala;
        return s;
    };
    const double mezzoSpazio = LarghezzaTesto(QStringLiteral(" ")) / 2;
    for (int r = primaRiga; r < primaRiga + numRighe; ++r) {
        const double y1 = y + posRiga(r);
        const double y2 = y + posRiga(r + 1);
        for (int k = primaColonna; k < primaColonna + numColonne; ++k) {
            const double x1 = x + posColonna(k);
            // The right edge is the next column's left edge, computed by the same sum, so
            // neighbouring cells share their border.
            Rettangolo(x1, y1, x + posColonna(k + 1), y2);
            const QString testo = g.Cella(k, r);
            // Centred in the row, then lowered by 0.5 mm: text 4 mm high in a 6 mm row starts 1.5
            // mm below its top. Long text is neither shrunk nor wrapped here.
            ScriviTesto(testo, x1 + mezzoSpazio, y1 + ((y2 - y1) - AltezzaTesto(testo)) / 2 + 0.5);
        }
    }
}

// Prints from cell 0, 0 without starting new pages; a grid taller than the page has to be split by
// the caller with StampaCelleGriglia.
void TmmPrinter::StampaGriglia(const TGrigliaStampabile& g, double x, double y, double scala) {
    StampaCelleGriglia(g, 0, 0, g.NumeroColonne(), g.NumeroRighe(), x, y, scala);
}
