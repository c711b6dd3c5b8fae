/*
 * Prints the cedole of a system, several to a sheet, one for each copy. StampaCedoleSuFogli
 * prepares the options, divides the page into equal strips and calls StampaCedola for each copy,
 * which draws the boxes in the three columns laid out by TColonneCedola. Positions are in
 * millimetres and box heights are fractions of the strip's height. The boxes share the font,
 * colours and pen of the printer's canvas, so each one sets what it needs, and TPennino brings
 * back the base state before titles and frames.
 */
#include "printing/TCedolaProspetto.h"

#include <QFileInfo>
#include <cmath>

#include "conditions/T_GestoreCondizionamenti.h"
#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/TConfigurazione.h"
#include "core/TFont.h"
#include "core/TImpProspetto.h"
#include "core/TmmPrinter.h"
#include "printing/DisegniProspetto.h"
#include "system/T_Sistema.h"

namespace {
QFont FontBase(int punti = 10, bool grassetto = false) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(punti);
    f.setBold(grassetto);
    return f;
}

// The characteristics and the fixed-numbers box both ask this, so they agree: fixed numbers are
// shown as such only while the system uses its conditions.
bool FisseStampate(const T_Sistema& s) { return s.Fisse.NumElementi > 0 && s.Elaborazione.UsaCondizionamenti; }

QString Livello(int k) {
    static const char* const nomi[] = {"Tre", "Quattro", "Cinque"};
    // The range test guards the table, where 3 is entry 0; other values give an empty text.
    return k >= 3 && k <= 5 ? "\"" + QString::fromUtf8(nomi[k - 3]) + "\"" : QString();
}

QString Numeri(const TCombinazione& c, int da, int a) {
    QStringList l;
    // The range is counted from 0 and excludes its end, while the set is indexed from 1. A range
    // of 0 to 9 therefore prints elements 1 to 9, or fewer when the set is shorter.
    for (int i = da; i < a && i < c.NumElementi; ++i) l << QString::number(c.Numeri[i + 1]);
    return l.join(' ');
}

// The current font made smaller, down to 5 points, until testo fits within
// larghezza and altezza (mm).
void RiduciAlRiquadro(TmmPrinter& p, const QString& testo, double larghezza, double altezza = 1e9) {
    // This is the canvas's own font, not a copy: the measures follow each reduction, and the text
    // written next comes out in the size found here. Set the starting font before the call.
    QFont& f = p.TelaStampa().Font;
    while (f.pointSize() > 5 && (p.LarghezzaTesto(testo) > larghezza || p.AltezzaTesto(testo) > altezza))
        f.setPointSize(f.pointSize() - 1);
}

void ImmagineInMm(TmmPrinter& p, const QImage& i, double x1, double y1, double x2, double y2) {
    p.TelaStampa().DisegnaImmagine(p.MmInUnitaX(x1), p.MmInUnitaY(y1), p.MmInUnitaX(x2), p.MmInUnitaY(y2), i);
}

// The base font and the frame pen every box starts with.
struct TPennino {
    TmmPrinter& p;
    QColor cornice;
    void Base() {
        TTelaStampa& t = p.TelaStampa();
        t.Font = FontBase();
        t.ColoreFont = Qt::black;
        t.SpessorePenna = 3;
        t.ColorePenna = cornice;
    }
    // The title at (x, y); the box's top below it.
    double Titolo(const QString& testo, double x, double y, const char* misura = "Tg") {
        // The base font comes first because the title's height is measured with it. An empty title
        // writes nothing but still takes up its height, so the frame below stays in line with
        // titled ones.
        Base();
        if (!testo.isEmpty()) p.ScriviTesto(testo, x, y);
        return y + p.AltezzaTesto(QString::fromLatin1(misura)) + 0.5;
    }
};
}  // namespace

// R is the right limit, 5 mm inside the page, and M the gap that lets three columns of width C
// fill the space from X0. The third column ends at X0 + 3C + 2M, which is R - 0.5.
TColonneCedola::TColonneCedola(double larghezzaPagina)
    : R(larghezzaPagina - 5), M((R - X0 - 3 * C - 0.5) / 2), K1(X0), K2(X0 + C + M), K3(X0 + 2 * (C + M)) {}

// On a 297 mm page with four cedole the height is 277 / 4 = 69.25 mm. The tops, from CimaCedola,
// are at 5, 74.25, 143.5 and 212.75, and the last strip ends at 282.
double AltezzaCedola(double altezzaPagina, int perFoglio) { return (altezzaPagina - 20) / perFoglio; }
double CimaCedola(int j, double altezza) { return (j - 1) * altezza + 5; }

// The size drops as the forecast grows, to keep it in its box: 42 numbers print at 16 points, 43
// at 13 and 64 at 10.
int PuntiPronostico(int numeri) { return numeri <= 42 ? 16 : numeri <= 63 ? 13 : 10; }

double ImportoSistema(const T_Sistema& s) {
    // Without a loaded configuration a column costs 1.
    const double costo = ConfigurazioneProgramma ? ConfigurazioneProgramma->CostoColonna : 1.0;
    return double(SestinePerColonna()) * double(s.Colonne->NumeroDiColonne()) * costo * s.SuperStar.FattoreCosto();
}

int ContaCondizioniAttive(T_Sistema& s) {
    if (!s.Elaborazione.UsaCondizionamenti) return 0;
    // The conditions are prepared before the manager is asked for their number, which is why the
    // system cannot be const here.
    s.PreparaCondizionamenti();
    return GestoreCondizionamenti ? GestoreCondizionamenti->NumeroAttive : 0;
}

// The number of lines changes with the system, and StampaCedola divides the height of the box by
// it. An integral system with no SuperStar and no shares gives eight.
QStringList RigheCaratteristiche(const T_Sistema& s, const TOpzioniCedola& o) {
    const T_Elaborazione& e = s.Elaborazione;
    QStringList r;
    r << QString::fromUtf8("Concorso Nº ") + QString::number(s.Concorso);
    QString nome = s.NomeFile;
    // QFileInfo splits at "/" on every platform but at a backslash only on Windows. After the
    // replacement a path ending in "\prova.dat" gives "prova" everywhere.
    nome.replace('\\', '/');
    r << "Nome : " + QFileInfo(nome).completeBaseName();
    QString numeri = "Numeri : " + QString::number(s.Pronostico.NumElementi);
    if (FisseStampate(s))
        numeri += s.Fisse.NumElementi == 1 ? QStringLiteral(" con 1 Fissa")
                                           : QStringLiteral(" con %1 Fisse").arg(s.Fisse.NumElementi);
    r << numeri;
    if (!e.UsaAutoRiduzione && !e.UsaOrtogonale) {
        r << "Tipo : Integrale" << "Garanzia : Integrale";
    } else if (e.UsaDistanzaMinima) {
        r << "Tipo : Ridotto" << "Dist. Min. " + QString::number(e.DistanzaMinima);
    } else {
        r << (e.UsaAutoRiduzione ? QStringLiteral("Tipo : Ridotto") : QStringLiteral("Tipo : Ortogonale"));
        // A reduction states the points it gives up, so 1 becomes 5 and reads "Cinque"; an
        // orthogonal system states its level directly.
        const int k = e.UsaAutoRiduzione ? 6 - e.PuntiDaRidurre : e.GaranziaOrtogonale;
        QString g = "Garanzia : ";
        if (NumeriPerColonna < 7 || e.UsaOrtogonale) {
            if (e.VinciteMultiple > 1) g += QString::number(e.VinciteMultiple) + " ";
            g += Livello(k);
        } else {
            // With longer columns the level is written relative to N: one win and 2 points to
            // reduce give "1*(N-2)".
            g += QStringLiteral("%1*(N-%2)").arg(e.VinciteMultiple).arg(e.PuntiDaRidurre);
        }
        g += e.UsaAutoRiduzione ? QStringLiteral(" con 6 estratti") : QStringLiteral(" con %1 estratti").arg(k);
        r << g;
    }
    r << (o.NumeroAttive > 0 ? "Condizioni utilizzate : " + QString::number(o.NumeroAttive)
                             : QStringLiteral("Condizioni utilizzate : Nessuna"));
    r << "Combinazioni : " + QString::number(s.Colonne->NumeroDiColonne()) + QString::fromUtf8("  (€ ") +
             FormattaImporto(ImportoSistema(s)) + ")";
    const TCombinazione& ss = s.SuperStar.Pronostico;
    if (s.SuperStar.UsaSuperStar && ss.NumElementi > 0) {
        // Up to seven numbers share the line with their label. From eight on the label stands
        // alone, with nine numbers on the next line and the rest on another: 12 numbers take three
        // lines.
        if (ss.NumElementi < 8) {
            r << "SuperStar : " + Numeri(ss, 0, ss.NumElementi);
        } else {
            r << "SuperStar : " << Numeri(ss, 0, 9);
            if (ss.NumElementi > 9) r << Numeri(ss, 9, ss.NumElementi);
        }
    }
    r << "Estr. convalida : " + o.Iniziale + "-" + o.Finale;
    if (s.Soci->NumeroSoci > 1) {
        // Copies are counted from 1 and the partners from 0. The test on the range comes before
        // the list is indexed, and a copy beyond the partners falls back to its number.
        const bool perNome = !o.CopieContate && s.Soci->SociNominati && o.Copia >= 1 &&
                             o.Copia <= int(s.Soci->Soci.size());
        r << (perNome ? "Copia per " + s.Soci->Soci[size_t(o.Copia - 1)]->Nome
                      : QString::fromUtf8("Copia Nº ") + QString::number(o.Copia));
    }
    return r;
}

void StampaCedola(TmmPrinter& p, T_Sistema& s, const TImpProspetto& imp, const TOpzioniCedola& o, double Y,
                  double H, bool taglio) {
    TTelaStampa& t = p.TelaStampa();
    const TColonneCedola k(p.LarghezzaPagina());
    const double C = TColonneCedola::C;
    const double Y27 = Y + 0.27 * H;
    TPennino b{p, o.Colore ? ColoreDaIntero(imp.ColoreBordiIntestazione) : QColor(Qt::black)};

    // Product logo, centred across the top of column 1, which the
    // characteristics leave free down to Y27 (over column 2 it would cover
    // the forecast).
    b.Base();
    {
        const QImage logo = LogoProdotto(o.Colore);
        const double h = o.QuattroPerFoglio ? 0.17 * H + 0.3 : 0.15 * H;
        // The width follows the picture's proportions, so a 720 by 240 logo is three times as wide
        // as it is high. A picture without height would divide by zero and gets a square instead.
        const double w = logo.height() > 0 ? h * logo.width() / logo.height() : h;
        const double y = Y + p.AltezzaTesto(QStringLiteral("Tg")) + 0.5;
        const double x = k.K1 + (C - w) / 2;
        ImmagineInMm(p, logo, x, y, x + w, y + h);
    }

    // Characteristics.
    const double B1 = b.Titolo(QStringLiteral("Caratteristiche del sistema"), k.K1, Y27);
    const QStringList righe = RigheCaratteristiche(s, o);
    // The lines share the frame's height less 2 mm. With H at 69.25 and eight lines the step is
    // 41.63 / 8, about 5.2 mm. The maximum keeps the divisor above zero.
    const double passoRighe = (0.63 * H - 2) / std::max<qsizetype>(1, righe.size());
    for (int i = 0; i < righe.size(); ++i) {
        // 12 points, smaller for a line that would cross the frame or the next line.
        t.Font = FontBase(12);
        RiduciAlRiquadro(p, righe[i], C - 3, passoRighe);
        p.ScriviTesto(righe[i], k.K1 + 2, B1 + 1 + i * passoRighe);
    }
    p.Rettangolo(k.K1, B1, k.K1 + C, B1 + 0.63 * H);

    // Forecast.
    const double B2 = b.Titolo(QStringLiteral("Numeri del pronostico"), k.K2, Y);
    t.Font = FontBase(PuntiPronostico(s.Pronostico.NumElementi), true);
    {
        // Numbers stand on a grid whose step is 1.4 times the width of two digits, measured in the
        // font just chosen. L is how many steps fit in the column, at least one, and x0 centres
        // the whole row: were C 60 and the step 7, there would be 8 to a row with 2 mm spare on
        // either side.
        const double a = 1.4 * p.LarghezzaTesto(QStringLiteral("99"));
        const int L = std::max(1, int(C / a));
        const double x0 = k.K2 + 1 + (C - a * L) / 2;
        const double passo = p.AltezzaTesto(QStringLiteral("99"));
        double x = x0, y = B2 + 1;
        for (int i = 1; i <= s.Pronostico.NumElementi; ++i) {
            p.ScriviTesto(QString::number(s.Pronostico.Numeri[i]), x, y);
            if (i % L == 0) {
                x = x0;
                y += passo;
            } else {
                x += a;
            }
        }
    }
    b.Base();
    p.Rettangolo(k.K2, B2, k.K2 + C, B2 + 0.53 * H);

    // Fixed numbers, below the forecast.
    {
        const double u = 0.08 * H, v = B2 + 0.53 * H + 0.02 * H;
        const QString etichetta = QStringLiteral("Numeri fissi");
        p.ScriviTesto(etichetta, k.K2, v + (u - p.AltezzaTesto(QStringLiteral("Nu"))) / 2 - 0.3);
        // The frame begins where the label ends, so the label is measured while the base font is
        // still set, before the bold one below.
        const double B = k.K2 + p.LarghezzaTesto(etichetta) + 3;
        t.Font = FontBase(14, true);
        t.ColoreFont = o.Colore ? QColor(Qt::red) : QColor(Qt::black);
        const double y = v + (u - p.AltezzaTesto(QStringLiteral("33"))) / 2;
        if (FisseStampate(s)) {
            // Every fixed number inside the frame: n numbers w wide, 1.4 w apart,
            // take (1.4 n - 0.4) w.
            const int n = s.Fisse.NumElementi;
            const double spazio = k.K2 + C - 1 - (B + 3);
            // RiduciAlRiquadro measures the digits without gaps, n w, so the limit is scaled down
            // to leave room for them. With five numbers it is 5 / 6.6 of the space, about 76
            // percent.
            RiduciAlRiquadro(p, QStringLiteral("99").repeated(n), spazio * n / (1.4 * n - 0.4), u);
            // Measured after the reduction, because the step must match the final font.
            const double a = 1.4 * p.LarghezzaTesto(QStringLiteral("99"));
            for (int i = 1; i <= s.Fisse.NumElementi; ++i)
                p.ScriviTesto(QString::number(s.Fisse.Numeri[i]), B + 3 + (i - 1) * a, y);
        } else {
            p.ScriviTesto(QStringLiteral("Nessuno"), B + 3, y);
        }
        b.Base();
        p.Rettangolo(B, v, k.K2 + C, v + u);
    }

    // Cost of the system or of one share.
    {
        const double B3 = b.Titolo(s.Soci->NumeroSoci >= 2 ? QStringLiteral("Costo della quota")
                                                           : QStringLiteral("Costo del sistema"),
                                   k.K3, Y27);
        QString importo;
        ImportoPerSocio(true, importo, ImportoSistema(s));
        const QString testo = QString::fromUtf8("€ ") + importo;
        t.Font = FontBase(10, true);
        // The font is fitted first and the text measured afterwards; centring on the earlier width
        // would put the amount out of place.
        p.AdattaCarattere(testo, C - 2, 0.18 * H - 1);
        p.ScriviTesto(testo, k.K3 + (C - p.LarghezzaTesto(testo)) / 2,
                      B3 + (0.18 * H - p.AltezzaTesto(testo)) / 2);
        b.Base();
        p.Rettangolo(k.K3, B3, k.K3 + C, B3 + 0.18 * H);
    }

    // Credit.
    {
        const double B4 = b.Titolo(QStringLiteral("Sistema realizzato con il software"), k.K3, Y);
        const QString righe[] = {"Brivasto " + VersioneProgramma() + " - by Marlocor",
                                 imp.IndirizzoWeb + "  " + imp.IndirizzoEMail};
        for (int i = 0; i < 2; ++i) {
            // 12 points, smaller for a line that would leave the box.
            t.Font = FontBase(12);
            // Each of the two lines gets half of the box's height less 2 mm, the same step used to
            // place it.
            RiduciAlRiquadro(p, righe[i], C - 3, (0.17 * H - 2) / 2);
            p.ScriviTesto(righe[i], k.K3 + 2, B4 + 2 + i * (0.17 * H - 2) / 2);
        }
        b.Base();
        p.Rettangolo(k.K3, B4, k.K3 + C, B4 + 0.17 * H);
    }

    // The system's logo.
    {
        const double Y5 = Y + 0.55 * H, g = 0.35 * H;
        const TLogoProspetto& logo = s.Logo;
        if (logo.NessunLogo) {
            const double m = b.Titolo(QString(), k.K3, Y5, "gH");
            p.Rettangolo(k.K3, m, k.K3 + C, m + g);
            const QImage q = Quadrifoglio(o.Colore);
            // 1.18 is the proportion of the drawn clover, 472 by 400.
            const double w = 1.18 * g;
            ImmagineInMm(p, q, k.K3 + (C - w) / 2, m + 0.01 * g + 1, k.K3 + (C + w) / 2, m + 0.98 * g);
        } else {
            const double m = b.Titolo(logo.NomeTipo(), k.K3, Y5, "gH");
            p.Rettangolo(k.K3, m, k.K3 + C, m + g);
            // The sign is chosen before the name is asked for. The logo variable refers to the
            // same object, so the name and the picture below follow that choice.
            s.Logo.ScegliSegno();
            const QString nome = logo.NomeLogo();
            t.Font = FontBase(10, true);
            t.ColoreFont = Qt::black;
            // The name leaves 1.05 g free on the right for the picture, which is 0.96 g wide and
            // starts 1.02 g before the frame's edge.
            p.AdattaCarattere(nome, C - 2 - 1.05 * g, g);
            p.ScriviTesto(nome, k.K3 + 2, m + (g - p.AltezzaTesto(nome)) / 2);
            // A zodiac logo that still has no sign after the choice has no picture to show, and
            // its name stands alone.
            const bool casuale = logo.Tipo == TLogoProspetto::tlSegnoZodiacale && logo.SegnoScelto == 0;
            if (!casuale) logo.Stampa(o.Colore, p, k.K3 + C - 1.02 * g, m + 0.02 * g, 0.96 * g, 0.96 * g, true, false);
        }
    }

    // Cut line above the second and later cedole of a sheet.
    if (taglio) {
        t.SpessorePenna = 1;
        t.ColorePenna = Qt::black;
        // Draws 51 dashes of 2 mm, starting a fiftieth of the width apart, in the strip just above
        // the cedola. Over 200 mm the step is 4 mm, so dash and gap are equal.
        for (int i = 0; i <= 50; ++i) {
            const double x = k.X0 + (k.R - k.X0) * 2 * i / 100;
            p.SpostaA(x, Y - 1);
            p.LineaA(x + 2, Y - 1);
        }
    }
    b.Base();
}

// Returns the number of sheets used, 0 when no copies are asked for, or -1 as soon as the printer
// refuses a new page; the remaining copies are then not printed.
int StampaCedoleSuFogli(TmmPrinter& p, T_Sistema& s, const TImpProspetto& imp, TOpzioniCedola o, int perFoglio,
                        int copie) {
    p.NumeraPagine = false;
    // A request other than 3 is treated as 4.
    perFoglio = perFoglio == 3 ? 3 : 4;
    o.QuattroPerFoglio = perFoglio == 4;
    // Counted once here, since the conditions are the same on every copy.
    o.NumeroAttive = ContaCondizioniAttive(s);
    const double h = AltezzaCedola(p.AltezzaPagina(), perFoglio);
    int fogli = copie > 0 ? 1 : 0;
    for (int i = 1; i <= copie; ++i) {
        // The place on the sheet runs from 1 to perFoglio. With four to a sheet the fifth copy
        // returns to place 1, opens a second page and makes the result 2. The first copy uses the
        // page already open.
        const int j = (i - 1) % perFoglio + 1;
        if (j == 1 && i > 1) {
            if (!p.NuovaPagina()) return -1;
            ++fogli;
        }
        p.TelaStampa().Font = FontBase();
        o.Copia = i;
        StampaCedola(p, s, imp, o, CimaCedola(j, h), h, j > 1);
    }
    return fogli;
}
