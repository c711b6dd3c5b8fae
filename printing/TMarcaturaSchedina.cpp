/*
 * Places the marks and texts of a slip by reducing each slip type to a grid. A number becomes a
 * column and a row, the panel origin and the cell steps turn these into millimetres, and the
 * mark's rectangle is converted to pixels last. Odd types are upright; even ones use the same
 * layout with the axes swapped and the old x measured back from the slip width. The brush is
 * shared state: the marking methods set it, draw and reset it, and the drawing helpers use it as
 * they find it.
 */
#include "printing/TMarcaturaSchedina.h"

#include <QImage>
#include <algorithm>
#include <vector>

#include "core/TmmPrinter.h"

namespace {
constexpr double W = TMarcaturaSchedina::LArghezzaSchedina;

// 8 x 8 ink pattern: black where the predicate holds, white elsewhere.
template <typename F>
QImage Motivo(F nero) {
    QImage m(8, 8, QImage::Format_RGB32);
    m.fill(Qt::white);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (nero(x, y)) m.setPixel(x, y, qRgb(0, 0, 0));
    return m;
}

// Inks 4 of the 64 pixels, against 16 in MotivoMedio; each image is built on first use and then
// reused.
const QImage& MotivoBasso() {
    static const QImage m = Motivo([](int x, int y) { return x % 4 == 0 && y % 4 == 0; });
    return m;
}

const QImage& MotivoMedio() {
    static const QImage m = Motivo([](int x, int y) { return x % 2 == 1 && y % 2 == 1; });
    return m;
}

QFont FontTimes(int punti) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setBold(true);
    f.setPointSize(punti);
    return f;
}
}  // namespace

TCombinazione NumeriColonna(const uint8_t* colonna, int posti) {
    TCombinazione c;
    // Stops at the first zero, so the numbers must be packed to the front: 3 15 0 27 gives just 3
    // and 15.
    for (int i = 0; i < posti && colonna[i] != 0; ++i) {
        c.Numeri[c.NumElementi + 1] = colonna[i];
        ++c.NumElementi;
    }
    return c;
}

TMarcaturaSchedina::TMarcaturaSchedina(TmmPrinter& stampante, const TSchedinaEnalotto& schedina, int tipo,
                                       int consumo)
    : p_(stampante), s_(schedina), tipo_(std::clamp(tipo, 1, 6)), consumo_(consumo) {}

// Types 1 and 3 lay the panels out leftwards from the first, type 5 downwards. On the turned types
// an upright x becomes W - 6 - x along the page's y, so the leftward step of types 2 and 4 turns
// into + i * P, and the downward step of type 6 runs along x.
QPointF TMarcaturaSchedina::OrigineQuadro(int i) const {
    const double P = PassoQuadri();
    switch (tipo_) {
    case 2:
    case 4:
        return {s_.YPrimaCol, (W - 6 - s_.XPrimaCol) + i * P};
    case 5:
        return {s_.XPrimaCol, s_.YPrimaCol + i * P};
    case 6:
        return {s_.YPrimaCol + i * P, W - 6 - s_.XPrimaCol};
    default:
        return {s_.XPrimaCol - i * P, s_.YPrimaCol};
    }
}

// Types 1 to 4 fill columns of 15 rows, types 5 and 6 rows of 15 columns. Counting from 0, number
// 47 is at column 3, row 1 on the former and at column 1, row 3 on the latter.
void TMarcaturaSchedina::CellaNumero(int n, int& c, int& r) const {
    if (DaCinque()) {
        c = (n - 1) % 15;
        r = (n - 1) / 15;
    } else {
        c = (n - 1) / 15;
        r = (n - 1) % 15;
    }
}

// Columns run leftwards on types 1 and 3, rightwards on type 5. On turned slips rows follow x and
// columns follow y, with the sign of the column step reversed.
QPointF TMarcaturaSchedina::Cella(double x0, double y0, int c, int r) const {
    const double S = PassoOriz(), V = PassoVert();
    if (!Orizzontale()) return DaCinque() ? QPointF(x0 + c * S, y0 + r * V) : QPointF(x0 - c * S, y0 + r * V);
    return DaCinque() ? QPointF(x0 + r * V, y0 - c * S) : QPointF(x0 + r * V, y0 + c * S);
}

void TMarcaturaSchedina::DisegnaOvale(double x, double y) {
    // The box turns with the slip, so its width and height change places.
    const double dx = Orizzontale() ? s_.AltOvale : s_.LargOvale;
    const double dy = Orizzontale() ? s_.LargOvale : s_.AltOvale;
    p_.TelaStampa().Rettangolo(p_.MmInPixelX(x), p_.MmInPixelY(y), p_.MmInPixelX(x + dx), p_.MmInPixelY(y + dy));
}

void TMarcaturaSchedina::DisegnaSegno(int c, int r, double x0, double y0) {
    const QPointF a = Cella(x0, y0, c, r);
    DisegnaOvale(a.x(), a.y());
}

void TMarcaturaSchedina::ImpostaRiempimento() {
    TTelaStampa& t = p_.TelaStampa();
    t.ColorePennello = Qt::black;
    if (Cedola) {
        t.MotivoPennello = QImage();
        t.StilePennello = Qt::SolidPattern;
        return;
    }
    switch (consumo_) {
    case 0:
        t.MotivoPennello = MotivoBasso();
        break;
    case 1:
        t.MotivoPennello = MotivoMedio();
        break;
    case 2:
        t.MotivoPennello = QImage();
        t.StilePennello = Qt::SolidPattern;
        break;
    // Another level sets the colour alone and keeps the pattern the brush already had.
    default:
        break;
    }
}

void TMarcaturaSchedina::TogliRiempimento() {
    TTelaStampa& t = p_.TelaStampa();
    t.MotivoPennello = QImage();
    t.StilePennello = Qt::SolidPattern;
    t.ColorePennello = Qt::white;
}

void TMarcaturaSchedina::SegnaQuadro(const TCombinazione& numeri, bool secondoQuadro, double x0, double y0) {
    ImpostaRiempimento();
    int c = 0, r = 0;
    if (Taratura) {
        SegnaCasellaSuperStar(x0, y0);
        for (int n = 1; n <= 90; ++n) {
            CellaNumero(n, c, r);
            DisegnaSegno(c, r, x0, y0);
        }
    } else {
        if (UsaSuperStar && !secondoQuadro) SegnaCasellaSuperStar(x0, y0);
        for (int n : numeri) {
            // A value outside the grid would still get a cell: 0 would give row -1 on types 1 to
            // 4.
            if (n < 1 || n > 90) continue;
            CellaNumero(n, c, r);
            DisegnaSegno(c, r, x0, y0);
        }
    }
    TogliRiempimento();
}

// Leaves the brush alone, so it must be called between ImpostaRiempimento and TogliRiempimento, as
// SegnaQuadro does.
void TMarcaturaSchedina::SegnaCasellaSuperStar(double x0, double y0) {
    if (Cedola) return;
    if (tipo_ == 3 || tipo_ == 4)
        DisegnaSegno(0, 32, x0, y0);
    else
        DisegnaSegno(15, 0, x0, y0);
}

void TMarcaturaSchedina::SegnaNumeriSuperStar(const TCombinazione& numeri, double x0, double y0) {
    if (Cedola || tipo_ < 3) return;
    ImpostaRiempimento();
    std::vector<int> elenco;
    if (Taratura)
        for (int m = 1; m <= 90; ++m) elenco.push_back(m);
    else
        for (int m : numeri)
            if (m >= 1 && m <= 90) elenco.push_back(m);
    // This grid repeats the 15-row columns 16 rows further down, leaving row 15 free between the
    // two: number 90 goes to column 5, row 30.
    if (tipo_ <= 4) {
        for (int m : elenco) DisegnaSegno((m - 1) / 15, (m - 1) % 15 + 16, x0, y0);
    } else {
        // The origin is five panel steps past the first panel; two rows are then skipped, so
        // number 90 goes to column 14, row 7.
        const QPointF o = OrigineQuadro(5);
        for (int m : elenco) DisegnaSegno((m - 1) % 15, (m - 1) / 15 + 2, o.x(), o.y());
    }
    TogliRiempimento();
}

void TMarcaturaSchedina::SegnaAbbonamento(int k) {
    if (Taratura || k < 1 || k > 8 || tipo_ < 3) return;
    ImpostaRiempimento();
    if (tipo_ <= 4) {
        const QPointF o = OrigineQuadro(0);
        // Columns run leftwards on these types, so the index falls from 9 to 2 as k rises from 1
        // to 8 and the items still read left to right. The other branch rises from 4 to 11.
        DisegnaSegno(10 - k, 34, o.x(), o.y());
    } else {
        const QPointF o = OrigineQuadro(6);
        DisegnaSegno(k + 3, 3, o.x(), o.y());
    }
    TogliRiempimento();
}

void TMarcaturaSchedina::StampaScritta(const QString& testo, bool grande) {
    TTelaStampa& t = p_.TelaStampa();
    t.Font = FontTimes(10);
    t.ColorePennello = Qt::white;
    t.Font.setPointSize(grande ? 20 : 12);
    if (Orizzontale())
        p_.ScriviTestoRuotato(testo, 90, s_.ScrittaY, W - 3 - s_.ScrittaX);
    else
        p_.ScriviTesto(testo, s_.ScrittaX, s_.ScrittaY);
    t.Font.setBold(false);
}

int TMarcaturaSchedina::DimensioneNumeriInChiaro(int quanti) {
    if (quanti <= 20) return 28;
    if (quanti <= 24) return 24;
    if (quanti <= 34) return 20;
    if (quanti <= 49) return 14;
    if (quanti <= 69) return 12;
    return 10;
}

void TMarcaturaSchedina::StampaNumeriInChiaro(const TCombinazione& fisse, const TCombinazione& altri) {
    TCombinazione tutti;
    tutti.Copia(fisse);
    tutti.Unisci(altri);
    tutti.Ordina();
    TTelaStampa& t = p_.TelaStampa();
    // Must be set before the two measures below, which depend on the font.
    t.Font = FontTimes(DimensioneNumeriInChiaro(tutti.NumElementi));
    const double avanzo = 1.4 * p_.LarghezzaTesto(QStringLiteral("99"));
    const double riga = p_.AltezzaTesto(QStringLiteral("99"));
    const double S = PassoOriz();
    const double P = PassoQuadri();
    const bool conFisse = altri.NumElementi > 0;
    double x = 0, y = 0;
    switch (tipo_) {
    case 1:
    case 3:
        // Column 5 of the second panel: panels and columns run leftwards, so this is its left
        // edge, and the text runs rightwards from there.
        x = s_.XPrimaCol - P - 5 * S;
        y = s_.YPrimaCol;
        break;
    case 2:
    case 4:
        x = s_.YPrimaCol;
        y = W - 14;
        break;
    case 5:
        x = s_.XPrimaCol;
        y = s_.YPrimaCol;
        break;
    default:
        x = s_.YPrimaCol;
        y = W - 3 - s_.XPrimaCol;
        break;
    }
    const double inizioX = x, inizioY = y;
    for (int n : tutti) {
        const bool fissa = conFisse && fisse.Contiene(n);
        t.Font.setItalic(fissa);
        t.Font.setUnderline(fissa);
        const QString testo = QString::number(n);
        switch (tipo_) {
        case 1:
        case 3:
        case 5:
            p_.ScriviTesto(testo, x, y);
            x += avanzo;
            if (x > inizioX + (tipo_ == 5 ? 15 : 13) * S) {
                x = inizioX;
                y += riga;
            }
            break;
        default:
            p_.ScriviTestoRuotato(testo, 90, x, y);
            y -= avanzo;
            // Turned text advances towards smaller y, so the wrap test is a lower limit and a new
            // line moves to larger x.
            if (y < (tipo_ == 6 ? W - 3 - 15 * S : W - 13 * S)) {
                y = inizioY;
                x += riga;
            }
            break;
        }
    }
    t.Font.setItalic(false);
    t.Font.setUnderline(false);
}
