/*
 * Turns a list of columns, or a few ready-made number sets, into marked slips or a tabulate. A
 * caller fills Colonne and the mode flags, calls ContaSchedine and then PreparaSelezione, which
 * needs its count, and, for a cedola, ImpostaCedolaGenerale; EseguiStampa then runs one of the two
 * drivers and closes the job. Both drivers walk columns and slip numbers in step, ask the parser
 * which slips to print and poll the progress for a cancel. Comb[1] and Comb[2] feed the cedola and
 * the two-panel slips, Comb[3] a single-panel slip. Failures inside a driver travel as exceptions
 * to its own catch.
 */
#include "printing/TStampaSchedine.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TConfigurazione.h"
#include "core/TFont.h"
#include "core/TLogoProspetto.h"
#include "core/TProgresso.h"
#include "core/T_TaraturaSchedine.h"
#include "core/TmmPrinter.h"
#include "printing/TMarcaturaSchedina.h"
#include "system/T_Sistema.h"

namespace {
// Rotated layouts mirror the across position from this width, as in W - 3 - ax, so text keeps its
// distance from the edge after the turn.
constexpr double W = TMarcaturaSchedina::LArghezzaSchedina;

QFont FontTimes(int punti) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setBold(true);
    f.setPointSize(punti);
    return f;
}

double CostoBase() { return ConfigurazioneProgramma ? ConfigurazioneProgramma->CostoColonna : 1.0; }

const char* const NomiCategorie[] = {"Due", "Tre", "Quattro", "Cinque", "Sei", "Cinque+"};

// Built once from a reader that yields no lines. It is static because TaraturaInUso hands out a
// reference that must outlive the call.
const T_TaraturaSchedine& TaraturaVuota() {
    static const T_TaraturaSchedine t([] { return QStringList(); });
    return t;
}
}  // namespace

TStampaSchedine::TStampaSchedine() = default;
TStampaSchedine::~TStampaSchedine() = default;

// The caller's calibration wins over the settings', and an empty one stands in when there is
// neither, so the reference is valid even without a configuration.
const T_TaraturaSchedine& TStampaSchedine::TaraturaInUso() const {
    if (Taratura) return *Taratura;
    if (ConfigurazioneProgramma) return ConfigurazioneProgramma->TaraturaSchedine;
    return TaraturaVuota();
}

TSchedinaEnalotto TStampaSchedine::Layout() const { return TaraturaInUso().Schedina(CurrTipo); }

// The answer may be null, when no logo was lent and no system is open, so callers test it before
// use.
TLogoProspetto* TStampaSchedine::Logo() const {
    if (LogoDelSistema) return LogoDelSistema;
    return SistemaCorrente ? &SistemaCorrente->Logo : nullptr;
}

// Rounds up, so a last partly filled slip counts: 11 columns at 5 per slip give 2 + 1 = 3. A
// columns-per-slip below 1 is taken as 1, as in both drivers, which keeps the count in line with
// the slips they walk.
void TStampaSchedine::ContaSchedine() {
    const int64_t n = Colonne.NumeroDiColonne();
    const int cps = std::max(1, ColonnePerSchedina);
    MaxSchedine = int32_t(n / cps + (n % cps ? 1 : 0));
}

bool TStampaSchedine::PreparaSelezione(bool tutte, const QString& testo) {
    if (tutte) {
        ParserStampa.Tutti(MaxSchedine);
        return true;
    }
    // Cleared before the text is parsed, so an earlier choice of all slips does not linger over
    // the new intervals.
    ParserStampa.ModoTutti = false;
    if (ParserStampa.Analizza(testo, MaxSchedine)) return true;
    MostraMessaggio(QString::fromUtf8(MessaggioIntervalliNonValidi), mtAttenzione, mbOK);
    return false;
}

// Reads LocalSuperStar and the global NumeriPerColonna as well as the system, so both must be set
// before this is called.
void TStampaSchedine::ImpostaCedolaGenerale(const T_Sistema& s) {
    Ced_Concorso = QString::fromUtf8("Conc.Nº ") + QString::number(s.Concorso);
    if (LocalSuperStar.UsaSuperStar) {
        Ced_Concorso += QStringLiteral(" - SUPERSTAR");
        if (LocalSuperStar.Pronostico.NumElementi > 0)
            Ced_Concorso += ":" + LocalSuperStar.Pronostico.ComeTesto(false);
    }
    Ced_NumerieFisse = QString::number(s.Pronostico.NumElementi) + " Numeri";
    // Both sets are emptied first because the loop below appends to them, and a second call would
    // otherwise pile up numbers.
    Comb[1].Azzera();
    Comb[2].Azzera();
    // Without fixed numbers the whole forecast goes to Comb[1] and Comb[2] stays empty, which the
    // printing methods read as a single group. Otherwise Comb[1] takes the fixed numbers and
    // Comb[2] the others.
    if (s.Fisse.NumElementi == 0) {
        Comb[1].Copia(s.Pronostico);
    } else {
        for (int n : s.Pronostico) {
            TCombinazione& dove = s.Fisse.Contiene(n) ? Comb[1] : Comb[2];
            // Numbers are held from place 1, so the next free place is NumElementi + 1 and the
            // count is raised only after the write.
            dove.Numeri[dove.NumElementi + 1] = int16_t(n);
            ++dove.NumElementi;
        }
        // Counts the fixed numbers found in the forecast, not all those in s.Fisse. A forecast of
        // 10 with 2 of them fixed reads "10 Numeri con 2 fisse".
        const int f = Comb[1].NumElementi;
        Ced_NumerieFisse += f == 1 ? QStringLiteral(" con 1 fissa") : QStringLiteral(" con %1 fisse").arg(f);
    }
    const T_Elaborazione& e = s.Elaborazione;
    if (!e.UsaAutoRiduzione && !e.UsaOrtogonale) {
        Ced_Garanzia = QStringLiteral("Sistema integrale");
        return;
    }
    Ced_Garanzia = e.UsaAutoRiduzione ? QStringLiteral("Ridotto a") : QStringLiteral("Ortogonale a");
    // Long reduced columns state the guarantee as a formula: with VinciteMultiple 1 and
    // PuntiDaRidurre 2 the text is "Ridotto a Garanzia 1*(N-2)".
    if (NumeriPerColonna >= 7 && !e.UsaOrtogonale) {
        Ced_Garanzia += QStringLiteral(" Garanzia %1*(N-%2)").arg(e.VinciteMultiple).arg(e.PuntiDaRidurre);
        return;
    }
    Ced_Garanzia += QStringLiteral(" garanzia di %1").arg(e.VinciteMultiple);
    // A reduction gives its level as points lost, an orthogonal system gives it directly. Columns
    // of six with PuntiDaRidurre 1 give k = 5, hence "Cinque".
    const int k = e.UsaAutoRiduzione ? NumeriPerColonna - e.PuntiDaRidurre : e.GaranziaOrtogonale;
    static const char* const livelli[] = {"Tre", "Quattro", "Cinque"};
    // The range test also keeps k - 3 inside the three names; at other levels the text ends
    // without one.
    if (k >= 3 && k <= 5) Ced_Garanzia += QStringLiteral(" \"%1\"").arg(livelli[k - 3]);
}

double TStampaSchedine::FattoreSuperStar() const { return LocalSuperStar.FattoreCosto(); }

// IndiceAbbonamento counts from 1 and the table from 0, hence the minus one. An index of 0 or
// beyond the table leaves the cost without a subscription factor.
double TStampaSchedine::CostoColonnaSchedina(int n) const {
    double c = CostoDiUnaColonna(n) * FattoreSuperStar();
    if (IndiceAbbonamento >= 1 && IndiceAbbonamento <= int(std::size(CostoAbbonamento)))
        c *= CostoAbbonamento[IndiceAbbonamento - 1];
    return c;
}

QString TStampaSchedine::TestoCosto(double importo, bool conTotale) const {
    const QString totale = QString::fromUtf8(" Totale € ") + FormattaImporto(importo);
    // Ready-made reductions divide by Quote: an amount of 30 with 3 shares prints the formatted 10
    // followed by " 1/3". With one share the plain amount is returned and conTotale has no effect,
    // since the total would be the same figure.
    if (RidottiImmediati && !SistemiAutomatici) {
        const int q = Quote;
        if (q <= 1) return FormattaImporto(importo);
        QString s = FormattaImporto(importo / q) + QStringLiteral(" 1/%1").arg(q);
        if (conTotale) s += totale;
        return s;
    }
    QString s;
    ImportoPerSocio(false, s, importo);
    // The total is added only when there is more than one partner; with a single one it would
    // repeat the amount.
    if (conTotale && SistemaCorrente && SistemaCorrente->Soci->NumeroPartecipanti() > 1) s += totale;
    return s;
}

// A filled Comb[3] replaces the list altogether. Otherwise each column is priced by its own count
// of numbers, so mixed lengths add up correctly. The subscription factor is not applied here,
// unlike in CostoColonnaSchedina.
double TStampaSchedine::CostoTotale() const {
    double t = 0;
    if (Comb[3].NumElementi > 0) {
        t = CostoDiUnaColonna(Comb[3].NumElementi);
    } else {
        for (const T_Colonna& c : Colonne) t += CostoDiUnaColonna(NumeriInColonna(c));
    }
    return t * FattoreSuperStar();
}

QString TStampaSchedine::NomeSistemaSenzaCartella() const {
    QString n = NomeDelSistema;
    n.replace('\\', '/');
    // With no separator lastIndexOf gives -1, so the cut starts at 0 and the whole name is kept.
    return n.mid(n.lastIndexOf('/') + 1);
}

// The slip number s is printed only in the ordinary modes; single and BV slips use
// NumeroDelSistema, NumeroScBV or no number at all.
QString TStampaSchedine::TestoScritta(int s, double costo) {
    if (StampaDiTaratura) return QString::fromUtf8("Nome del Sistema Sc. Nº 1 € 2,00");
    QString t;
    const bool singole = SchedineSingole || SchedineBV;
    if (!singole) {
        t = QString::fromUtf8("Sc. Nº ") + QString::number(s) + QString::fromUtf8(" € ") + FormattaImporto(costo);
        if (!RidottiImmediati) t = NomeSistemaSenzaCartella() + " " + t;
        return t;
    }
    // The last case pads the amount on the left to ten characters, so short costs end at the same
    // place; a longer text is not cut.
    if (Metodi)
        t = QString::fromUtf8("Bolletta Nº ") + QString::number(NumeroDelSistema) + " - " + FormattaImporto(costo);
    else if (SchedineBV && NumeroScBV > 0)
        t = QString::fromUtf8("Sc. Nº ") + QString::number(NumeroScBV) + QString::fromUtf8(" € ") + FormattaImporto(costo);
    else
        t = (QString::fromUtf8("€ ") + FormattaImporto(costo)).rightJustified(10, ' ');
    TLogoProspetto* logo = Logo();
    if (logo && !logo->NessunLogo) {
        logo->ScegliSegno();
        t += " - " + logo->NomeLogo();
    }
    return t;
}

// The big line is used only for single or BV slips that carry no BV number, and only when
// ScrittaGrande is set.
void TStampaSchedine::ScrittaSeRichiesta(TMarcaturaSchedina& m, int s, double costo) {
    if (!TaraturaInUso().StampaScritta()) return;
    const bool grande = (SchedineSingole || SchedineBV) && NumeroScBV == 0 && ScrittaGrande;
    m.StampaScritta(TestoScritta(s, costo), grande);
}

// Besides asking, this moves the progress on to slip s, so the drivers call it once per selected
// slip. Without a Progresso a run cannot be cancelled.
bool TStampaSchedine::Annullato(int s) const {
    if (!Progresso) return false;
    Progresso->Aggiorna(s);
    return Progresso->Annullato();
}

// Upright layouts place everything from ax and ay. Rotated ones pass ay as the first coordinate
// and take the second from yOrizzTesto or yOrizzFigura, already mirrored by the caller.
void TStampaSchedine::StampaBloccoLogo(TMarcaturaSchedina& m, double ax, double ay, double lato,
                                       double yOrizzTesto, double yOrizzFigura) {
    TLogoProspetto* logo = Logo();
    if (!logo || logo->NessunLogo) return;
    TmmPrinter& p = m.Stampante();
    TTelaStampa& t = p.TelaStampa();
    logo->ScegliSegno();
    // A zodiac logo with no sign chosen prints no figure, so its name is given 51 instead of 31 to
    // spread into the space left free.
    const bool casuale = logo->Tipo == TLogoProspetto::tlSegnoZodiacale && logo->SegnoScelto == 0;
    t.Font.setPointSize(10);
    if (m.Orizzontale())
        p.ScriviTestoRuotato(logo->NomeTipo(), 90, ay, yOrizzTesto);
    else
        p.ScriviTesto(logo->NomeTipo(), ax, ay);
    p.AdattaCarattere(logo->NomeLogo(), casuale ? 51 : 31, m.Tipo() % 2 ? 12 : 15);
    if (m.Orizzontale())
        p.ScriviTestoRuotato(logo->NomeLogo(), 90, ay + 5, yOrizzTesto);
    else
        p.ScriviTesto(logo->NomeLogo(), ax, ay + 5);
    if (casuale) return;
    if (m.Orizzontale())
        logo->Stampa(true, p, ay, yOrizzFigura, lato, lato, false, false);
    else
        logo->Stampa(true, p, ax + 41, ay, lato, lato, true, false);
}

void TStampaSchedine::StampaCedolinaCopie(TMarcaturaSchedina& m) {
    TmmPrinter& p = m.Stampante();
    TTelaStampa& t = p.TelaStampa();
    const TSchedinaEnalotto& s = m.Schedina();
    const double S = m.PassoOriz(), V = m.PassoVert(), P = m.PassoQuadri();
    const bool cinque = m.DaCinque();
    // One cedola per share is made only for ready-made reductions with CedolaPerCopia; a Quote
    // below 1 still gives one.
    const int copie = RidottiImmediati && CedolaPerCopia ? std::max(1, int(Quote)) : 1;
    const bool numeri = !ConfigurazioneProgramma || ConfigurazioneProgramma->Cedolina.StampaNumeri;
    const bool costoGrande = !ConfigurazioneProgramma || ConfigurazioneProgramma->Cedolina.CostoGrande;
    m.Cedola = true;
    for (int copia = 0; copia < copie; ++copia) {
        // Does nothing for the first copy, which uses the page already open; later copies find the
        // page request left at the end of the previous turn.
        ApriPagina(p);
        if (numeri) {
            m.StampaNumeriInChiaro(Comb[1], Comb[2]);
        } else {
            const QPointF o0 = m.OrigineQuadro(0);
            m.SegnaQuadro(Comb[1], false, o0.x(), o0.y());
            if (Comb[2].NumElementi > 0) {
                const QPointF o1 = m.OrigineQuadro(1);
                m.SegnaQuadro(Comb[2], true, o1.x(), o1.y());
            }
        }
        double ay = cinque ? s.YPrimaCol + 2 * P : s.YPrimaCol + 15 * V;
        const double ax = cinque ? s.XPrimaCol : s.XPrimaCol - P - 5 * S;
        const double totale = CostoTotale();
        QString t1, t2;
        // A zero total leaves both texts empty, which drops the big cost and leaves only
        // Ced_Concorso on the fourth line.
        if (totale > 0) {
            t1 = QString::fromUtf8("€ ") + TestoCosto(totale, true);
            t2 = QString::fromUtf8("€ ") + TestoCosto(totale, false);
        }
        t.Font = FontTimes(10);
        t.ColorePennello = Qt::white;
        if (costoGrande && totale > 0) {
            t.ColoreFont = Qt::black;
            p.AdattaCarattere(t2, 65, 20);
            // On five-panel slips the big cost sits in the text block and pushes the lines below
            // it down by 19; on the others it goes to the top edge and nothing moves.
            const double y = cinque ? ay : 0;
            if (m.Orizzontale())
                p.ScriviTestoRuotato(t2, 90, y, W - 10 - ax);
            else
                p.ScriviTesto(t2, ax, y);
            if (cinque) ay += 19;
        } else if (cinque) {
            ay += 1;
        }
        t.Font.setPointSize(cinque ? 12 : 10);
        // Measured after the size is set, because the line step must follow the font really used
        // for the four lines.
        const double h = p.AltezzaTesto(QStringLiteral("Hg")) - 0.5;
        const QString righe[] = {"Brivasto " + VersioneProgramma() + " - " + NomeDelSistema, Ced_NumerieFisse,
                                 Ced_Garanzia, t1 + " " + Ced_Concorso};
        for (int k = 0; k < 4; ++k) {
            if (m.Orizzontale())
                p.ScriviTestoRuotato(righe[k], 90, ay + k * h, W - 3 - ax);
            else
                p.ScriviTesto(righe[k], ax, ay + k * h);
        }
        ay += 4 * h;
        StampaBloccoLogo(m, ax, ay, cinque ? 20 : 16, W - 3 - ax, W - ax - 64);
        // The page is requested here but not begun, so no blank sheet comes out if nothing
        // follows. With CedolaPerProspetto no request is left.
        if (!CedolaPerProspetto) paginaDaAprire_ = true;
    }
    t.Font.setPointSize(10);
    m.Cedola = false;
}

void TStampaSchedine::StampaSchedaRidottiSu(TMarcaturaSchedina& m) {
    TmmPrinter& p = m.Stampante();
    TTelaStampa& t = p.TelaStampa();
    const TSchedinaEnalotto& s = m.Schedina();
    const double S = m.PassoOriz(), P = m.PassoQuadri();
    const QPointF o0 = m.OrigineQuadro(0), o1 = m.OrigineQuadro(1);
    m.SegnaQuadro(Comb[1], false, o0.x(), o0.y());
    if (Comb[2].NumElementi > 0) m.SegnaQuadro(Comb[2], true, o1.x(), o1.y());
    m.ImpostaRiempimento();
    // The mark's second index falls as the guarantee rises: 2 gives 25, 5 gives 22. The fill is
    // switched on for this mark alone and off again after it.
    m.DisegnaSegno(3, 27 - SchedaRidotti_Garanzia, o1.x(), o1.y());
    m.TogliRiempimento();
    const double yl = s.YPrimaCol + 123;
    const double xt = s.XPrimaCol - P - 5 * S - 2;
    QString testo = QString::number(Comb[1].NumElementi);
    if (Comb[2].NumElementi > 0) testo += "+" + QString::number(Comb[2].NumElementi);
    // Keeps the index inside NomiCategorie. With 8 and 4 numbers and a guarantee of 4 the text
    // begins 8+4 Numeri Garanzia "Quattro".
    const int g = std::clamp(int(SchedaRidotti_Garanzia), 2, 7);
    testo += QStringLiteral(" Numeri Garanzia \"%1\" ").arg(NomiCategorie[g - 2]) + QString::fromUtf8("€ ") +
             FormattaImporto(SchedaRidotti_Costo);
    t.Font = FontTimes(11);
    t.ColorePennello = Qt::white;
    if (m.Orizzontale())
        p.ScriviTestoRuotato(testo, 90, s.YPrimaCol - 11, W - 12 - xt);
    else
        p.ScriviTesto(testo, xt, s.YPrimaCol - 11);
    StampaBloccoLogo(m, xt, yl + 4, 12, W - 12 - xt, W - xt - 70);
    t.Font.setPointSize(10);
}

void TStampaSchedine::StampaSchedinaBVSu(TMarcaturaSchedina& m) {
    const TSchedinaEnalotto& s = m.Schedina();
    // Turns SuperStar off for the marking only; the cost below still includes its factor.
    m.UsaSuperStar = false;
    // Only these two types get panels and the mark for the number of bases, at 5 - NumeroBasi, so
    // 2 bases give 3. Other types receive just the text line.
    if (m.Tipo() == 3 || m.Tipo() == 4) {
        const QPointF o0 = m.OrigineQuadro(0), o1 = m.OrigineQuadro(1);
        m.SegnaQuadro(Comb[1], false, o0.x(), o0.y());
        m.SegnaQuadro(Comb[2], true, o1.x(), o1.y());
        m.ImpostaRiempimento();
        if (m.Orizzontale())
            m.DisegnaSegno(5 - NumeroBasi, 0, s.YPrimaCol + 162, W - 6 - s.XPrimaCol);
        else
            m.DisegnaSegno(5 - NumeroBasi, 0, s.XPrimaCol, s.YPrimaCol + 162);
        m.TogliRiempimento();
    }
    const int b = NumeroBasi;
    // Rounded to whole cents after all the factors, so 10.004 becomes 10.00; rounding each column
    // first could add up to a different sum.
    const double costo = std::round(double(ColonneBV(Comb[1].NumElementi, Comb[2].NumElementi, b)) *
                                    CostoBase() * FattoreSuperStar() * 100.0) / 100.0;
    ScrittaSeRichiesta(m, 1, costo);
}

void TStampaSchedine::StampaQuadroSingolo(TMarcaturaSchedina& m) {
    const QPointF o = m.OrigineQuadro(0);
    m.SegnaQuadro(Comb[3], false, o.x(), o.y());
    ScrittaSeRichiesta(m, 1, CostoDiUnaColonna(Comb[3].NumElementi) * FattoreSuperStar());
}

void TStampaSchedine::NomeSistemaPredefinito() {
    // completeBaseName drops the folder and the last extension only, so "dir/a.b.ext" gives "a.b".
    // A name already set is kept.
    if (NomeDelSistema.isEmpty() && SistemaCorrente)
        NomeDelSistema = QFileInfo(SistemaCorrente->NomeFile).completeBaseName();
}

// The modes are tried in a fixed order and the first that applies ends the run: BV slip,
// reduced-systems slip, single panel from Comb[3], cedola alone, then the column list. The job is
// left open on return, since EseguiStampa ends or abandons it.
bool TStampaSchedine::StampaSchedine(TmmPrinter& p) {
    p.NumeraPagine = false;
    NomeSistemaPredefinito();
    if (p.StampaDiretta && !p.InizioStampa()) {
        MostraMessaggio(QString::fromUtf8(MessaggioSchedineNonStampate), mtErrore, mbOK);
        return false;
    }
    p.StampanteAnteprima().ImpostaTitolo(QStringLiteral("Schedine"));
    try {
        const T_TaraturaSchedine& tar = TaraturaInUso();
        TMarcaturaSchedina m(p, tar.Schedina(CurrTipo), CurrTipo, tar.Consumo());
        m.Taratura = StampaDiTaratura;
        m.UsaSuperStar = LocalSuperStar.UsaSuperStar;
        if (SchedineBV) {
            StampaSchedinaBVSu(m);
            return true;
        }
        // Types 5 and 6 fall back to 3 and 4; lower ones are kept. The marker m is bound to
        // CurrTipo's layout, so a second one is built for the type used here.
        if (SchedaRidotti) {
            // The reduced-systems slip is laid out on the two-panel family.
            const int tipo = CurrTipo >= 5 ? CurrTipo - 2 : CurrTipo;
            TMarcaturaSchedina r(p, tar.Schedina(tipo), tipo, tar.Consumo());
            StampaSchedaRidottiSu(r);
            return true;
        }
        // A run that stopped early may have left a page request behind; without this reset the
        // next run would open with an extra page.
        paginaDaAprire_ = false;
        if (StampaCedolina) StampaCedolinaCopie(m);
        if (Comb[3].NumElementi > 0) {
            ApriPagina(p);
            StampaQuadroSingolo(m);
            return true;
        }
        if (CedolaPerProspetto) return true;

        const int64_t n = Colonne.NumeroDiColonne();
        const int cps = std::max(1, ColonnePerSchedina);
        // Types below 3 get no panel marks, but their columns are still counted in the cost and
        // the text line is still printed.
        const bool segnaQuadri = CurrTipo >= 3;
        if (Progresso) Progresso->Inizializza(MaxSchedine);
        int64_t i = 0;
        int eseguite = 0;  // columns of this run, for the method sets
        // The cedola's page is a page of the first job; pauses come between slips.
        bool inizioLavoro = false;
        TCombinazione superStar;
        for (int s = 1; i < n; ++s) {
            if (!ParserStampa.Selezionato(s)) {
                // Skipped slips must still use up their columns, so that slip s starts at index (s
                // - 1) * cps: with 5 per slip, slip 3 starts at 10. Here i may pass n, which
                // simply ends the loop.
                i += cps;
                continue;
            }
            // Checked before the slip's page is begun: a cancel leaves no blank page.
            if (Annullato(s)) {
                // Cancel and failure both return false; this flag is how EseguiStampa tells them
                // apart.
                StampaAnnullata = true;
                return false;
            }
            if (paginaDaAprire_) {
                paginaDaAprire_ = false;
                // With the pause each slip becomes a job of its own, ended before the user is
                // asked to continue. inizioLavoro is still false at the first slip, so one that
                // follows the cedola stays in the cedola's job.
                if (PausaTraSchedine && p.StampaDiretta && inizioLavoro) {
                    if (!p.FineStampa()) throw std::runtime_error("fine documento");
                    // Tested because calling an empty std::function throws, which would end the
                    // run as a failure.
                    if (Pausa) Pausa();
                    if (!p.InizioStampa()) throw std::runtime_error("inizio documento");
                } else if (!p.NuovaPagina()) {
                    throw std::runtime_error("nuova pagina");
                }
            }
            inizioLavoro = true;
            m.SegnaAbbonamento(IndiceAbbonamento);
            double costo = 0;
            // Drawn by slip number and not by printed order, so leaving slips out does not change
            // the numbers of the others.
            if (LocalSuperStar.UsaSuperStar) LocalSuperStar.GetNumeriSchedina(s, superStar);
            // The second test serves a short last slip: 12 columns at 5 per slip leave 2 for the
            // third.
            for (int k = 0; k < cps && i < n; ++k, ++i) {
                ++eseguite;
                TCombinazione numeri;
                if (Metodi) {
                    // Method sets are taken in printing order, whatever slips were skipped. Past
                    // NumeroComb nothing is copied, which also keeps the index inside Comb.
                    if (eseguite <= NumeroComb) numeri.Copia(Comb[eseguite]);
                } else {
                    numeri = NumeriColonna(Colonne[i].data());
                }
                const bool vuota = numeri.NumElementi == 0 || numeri.Numeri[1] == 0;
                // An empty list column is left unmarked and costs nothing, though its panel stays
                // reserved because k and i still advance.
                if (vuota && !StampaDiTaratura && !Metodi) continue;
                if (segnaQuadri) {
                    const QPointF o = m.OrigineQuadro(k);
                    m.SegnaQuadro(numeri, false, o.x(), o.y());
                    // Up to type 4 the SuperStar numbers are marked beside every panel printed; on
                    // later types once per slip, with the first panel.
                    if (LocalSuperStar.UsaSuperStar || StampaDiTaratura) {
                        if (CurrTipo <= 4)
                            m.SegnaNumeriSuperStar(superStar, o.x(), o.y());
                        else if (k == 0)
                            m.SegnaNumeriSuperStar(superStar, o.x(), o.y());
                    }
                }
                costo += CostoColonnaSchedina(numeri.NumElementi);
            }
            // Comes after the columns because the line shows the cost they add up to.
            ScrittaSeRichiesta(m, s, costo);
            // The next slip begins its page (or, with the pause, its job).
            if (i < n && !ParserStampa.UltimoSelezionato(s)) paginaDaAprire_ = true;
        }
        return true;
    } catch (const std::exception&) {
        MostraMessaggio(QString::fromUtf8(MessaggioSchedineNonStampate), mtErrore, mbOK);
        return false;
    }
}

// Steps are the text size plus a gap, a third across and a fifth down. With w = 3 the step wp is
// 4, so five columns give W = 5 * 4 * 1.06 = 21.2; with six SuperStar numbers the wider row
// decides, 6 * 4 * 1.1 = 26.4. Without SuperStar Hs is 0 and the band vanishes.
TMisureTabulato MisuraTabulato(TmmPrinter& p, int cps, int lunghezza, bool superStar, int ssPerSchedina) {
    TMisureTabulato q;
    q.w = p.LarghezzaTesto(QStringLiteral("00"));
    q.wp = q.w + q.w / 3;
    q.h = p.AltezzaTesto(QStringLiteral("0"));
    q.hp = q.h + q.h / 5;
    q.W = superStar ? std::max(cps, ssPerSchedina) * q.wp * 1.1 : cps * q.wp * 1.06;
    q.Hh = 1.3 * p.AltezzaTesto(QString::fromUtf8("Sch. Nº"));
    q.Hn = lunghezza * q.hp * 1.06;
    q.Hs = superStar ? 1.15 * q.hp : 0;
    return q;
}

// Lays one cell per selected slip from left to right and then downwards, walking columns and slips
// as StampaSchedine does.
bool TStampaSchedine::StampaSuTabulato(TmmPrinter& p, bool titoloConNome, double yInizio) {
    try {
        TTelaStampa& t = p.TelaStampa();
        t.ImpostaFont(FontTabulato10);
        NomeSistemaPredefinito();
        const QString titolo = titoloConNome
                                   ? QStringLiteral("Stampa delle combinazioni del sistema ") + NomeDelSistema
                                   : QStringLiteral("Tabulato delle combinazioni del sistema");
        p.ScriviTestoCentrato(titolo, yInizio);
        // Measured while the title's font is still set; the cell font comes after, and must be in
        // place before MisuraTabulato takes its sizes.
        double y = yInizio + p.AltezzaTesto(QStringLiteral("hgHH")) + 3;
        double x = 6;
        static const TImpTabulato predefinite;
        const TImpTabulato& imp = ConfigurazioneProgramma ? ConfigurazioneProgramma->ImpTabulato : predefinite;
        t.ImpostaFont(imp.Font);
        const bool ss = LocalSuperStar.UsaSuperStar;
        const int cps = std::max(1, ColonnePerSchedina);
        const int lunghezza = NumeriPerColonna;
        const TMisureTabulato q = MisuraTabulato(p, cps, lunghezza, ss, LocalSuperStar.NumeriPerSchedina);
        const double altezzaCella = q.Hn + q.Hh + q.Hs;
        const QColor bordi = ColoreDaIntero(imp.ColoreBordi);
        const int64_t n = Colonne.NumeroDiColonne();
        if (Progresso) Progresso->Inizializza(MaxSchedine);
        TCombinazione superStar;
        int64_t i = 0;
        for (int s = 1; i < n; ++s) {
            if (!ParserStampa.Selezionato(s)) {
                i += cps;
                continue;
            }
            if (Annullato(s)) {
                StampaAnnullata = true;
                return false;
            }
            if (ss) LocalSuperStar.GetNumeriSchedina(s, superStar);
            // The cell of slip s.
            t.SpessorePenna = 2;
            t.ColorePenna = bordi;
            p.Rettangolo(x, y, x + q.W, y + q.Hh + q.Hn);
            p.SpostaA(x, y + q.Hh);
            p.LineaA(x + q.W, y + q.Hh);
            const QString intestazione =
                (cps < 4 ? QString::fromUtf8("Nº ") : QString::fromUtf8("Sc.Nº ")) + QString::number(s);
            p.ScriviTesto(intestazione, x + (q.W - p.LarghezzaTesto(intestazione)) / 2,
                          y + (q.Hh - p.AltezzaTesto(intestazione)) / 2);
            // Centres the block of numbers: the last column has no gap after it, so w / 3 is taken
            // off. With w = 3 and five columns the block is 19 wide in a cell of 21.2, leaving 1.1
            // on each side.
            const double xo = (q.W - (cps * q.wp - q.w / 3)) / 2;
            const double yo = (q.Hn - (lunghezza * q.hp - q.h / 5)) / 2;
            // Each column of the system runs downwards, one number per line, with the slip's
            // columns side by side.
            for (int j = 0; j < cps && i < n; ++j, ++i) {
                const T_Colonna& c = Colonne[i];
                for (int k = 0; k < lunghezza; ++k)
                    p.ScriviTesto(QString::number(c[size_t(k)]), x + xo + j * q.wp, y + q.Hh + yo + k * q.hp);
            }
            if (ss) {
                p.Rettangolo(x, y + q.Hh + q.Hn, x + q.W, y + altezzaCella);
                const QString testo = superStar.NumElementi > 0 ? superStar.ComeTesto(false) : QStringLiteral("S.st");
                p.ScriviTesto(testo, x + 1, y + q.Hh + q.Hn + (q.Hs - q.hp) / 2);
            }
            x += q.W + imp.SpazioOriz;
            // Tests whether the next cell would still fit before the right margin of 3; if not, a
            // new row begins.
            if (x + q.W > p.LarghezzaPagina() - 3) {
                x = 6;
                y += altezzaCella + imp.SpazioVert;
                // A new page is begun only when another selected slip is still to come, so a table
                // that ends exactly at the bottom leaves no blank page.
                if (y + altezzaCella > p.AltezzaPagina() - 10 && !ParserStampa.UltimoSelezionato(s) && i < n) {
                    y = 5;
                    if (!p.NuovaPagina()) throw std::runtime_error("nuova pagina");
                    t.ImpostaFont(imp.Font);
                }
            }
        }
        return true;
    } catch (const std::exception&) {
        MostraMessaggio(QString::fromUtf8(MessaggioTabulatoNonStampato), mtErrore, mbOK);
        return false;
    }
}

// The request is cleared before the page is begun, so each one is served once. A refusal is thrown
// and reaches the catch in StampaSchedine, which shows the message.
void TStampaSchedine::ApriPagina(TmmPrinter& p) {
    if (!paginaDaAprire_) return;
    paginaDaAprire_ = false;
    if (!p.NuovaPagina()) throw std::runtime_error("nuova pagina");
}

bool TStampaSchedine::EseguiStampa(TmmPrinter& p, bool schedine) {
    // Reset before the driver starts, since the test below would otherwise see the cancel of an
    // earlier run.
    StampaAnnullata = false;
    const bool ok = schedine ? StampaSchedine(p) : StampaSuTabulato(p, true, 5);
    if (StampaAnnullata) {
        // Nothing of a cancelled job is printed: the queue gets no job, the
        // file is not written.
        p.AnnullaStampa();
        MostraMessaggio(QString::fromUtf8(MessaggioStampaAnnullata), mtInformazione, mbOK);
        return false;
    }
    // The job is ended whatever happened, so the printer is left free.
    const bool fine = p.FineStampa();
    // Shown only when the driver succeeded; a failed driver has already given its own message and
    // the user would see two.
    if (ok && !fine) MostraMessaggio(QString::fromUtf8(MessaggioStampaNonRiuscita), mtErrore, mbOK);
    return ok && fine;
}
