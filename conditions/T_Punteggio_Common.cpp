/*
 * Tests and reports whole numbers against a table with a presence part and a consecutive part, and
 * stores, lists and prints that table. AggiornaAttiva derives from the states which parts are in
 * use; the column test, the reports and the printing go by those flags, so it has to run after
 * states change or a record is loaded. Recovery values are decided by the link counters, which
 * count as they answer. Printing measures the block, moves it to a new row if needed, then draws
 * it with the same routine.
 */
#include "conditions/T_Punteggio_Common.h"

#include <algorithm>
#include <vector>

#include "conditions/TEsameTraLink.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "core/TmmPrinter.h"
#include "platform/FileBinario.h"

namespace {
void AzzeraParte(TPartePunteggio& p) {
    p.Usata = false;
    p.Lettera = u'A';
    p.GruppoTra = 0;
    p.Valori.fill(TValorePunteggio{});
}

// Looks at values 0..max only, so a state left above max does not make the part count as used.
bool StatoUsato(const TPartePunteggio& p, int max) {
    for (int v = 0; v <= max; ++v)
        if (p.Valori[size_t(v)].Stato != 0) return true;
    return false;
}

// A part as it stands in the record: Usata, letter byte, group, values 0..max+3.
void ScriviParte(const TPartePunteggio& p, int max, std::vector<uint8_t>& b) {
    b.push_back(p.Usata ? 1 : 0);
    b.push_back(uint8_t(p.Lettera.unicode() & 0xFF));
    const uint16_t g = uint16_t(p.GruppoTra);
    b.push_back(uint8_t(g & 0xFF));
    b.push_back(uint8_t(g >> 8));
    // This loop and the one in LeggiParte must cover the same values, or the second part and the
    // field range would be read from the wrong place.
    for (int v = 0; v <= max + 3; ++v) {
        b.push_back(p.Valori[size_t(v)].Stato);
        b.push_back(p.Valori[size_t(v)].Livello);
    }
}

// Moves q past the part by 4 + 2 * (max + 4) bytes, 32 for max 10, without checking the buffer
// end, so the caller must supply that much. p is already filled when a check fails; pass a
// temporary.
bool LeggiParte(const uint8_t*& q, int max, TPartePunteggio& p) {
    p.Usata = q[0] != 0;
    p.Lettera = QChar(char16_t(q[1]));
    // Low byte first. Going through uint16_t turns FF FF into -1, which the group check below
    // refuses.
    p.GruppoTra = int16_t(uint16_t(q[2] | (q[3] << 8)));
    q += 4;
    bool recuperi = false;
    for (int v = 0; v <= max + 3; ++v, q += 2) {
        p.Valori[size_t(v)] = TValorePunteggio{q[0], q[1]};
        if (q[0] == 2) {
            recuperi = true;
            if (q[1] == 0) return false;  // a recovery needs a level 1..255
        }
    }
    if (p.GruppoTra < 0 || p.GruppoTra > T_Punteggio_Common::MassimoGruppoTra) return false;
    // The letter matters only to a part with a recovery, so it is not checked for the others.
    if (recuperi && T_ContatoriLink::IndiceLettera(p.Lettera) < 0) return false;
    return true;
}

// Values from -999 up are plain numbers: the text is empty and valore stays as it is. Lower ones
// are signs, and 10000 is added in the caller's variable too: -9999 becomes 1 and gives "Segno X",
// while -5000 becomes 5000 and gives "Segno ?".
QString TestoSegno(int& valore) {
    if (valore >= -999) return {};
    static const char* const segni[] = {"1", "X", "2"};
    valore += 10000;
    const char* s = (valore >= 0 && valore <= 2) ? segni[valore] : "?";
    return QStringLiteral("Segno ") + QLatin1String(s);
}
}  // namespace

// max is held to 0..1007 because the record has three values beyond it: 1007 + 3 is 1010, the last
// index of Valori.
T_Punteggio_Common::T_Punteggio_Common(int16_t min, int16_t max, int16_t campoMax, const QString& caption,
                                       bool conConsecutivi, T_ContatoriLink* link,
                                       T_GestoreCondizionamenti_Common* gestore)
    : ConConsecutivi(conConsecutivi),
      CampoMin(1),
      CampoMax(campoMax),
      Min(min),
      Max(std::clamp<int16_t>(max, 0, MassimoMax)),
      Caption(caption),
      Link(link),
      Gestore(gestore) {
    Azzera();
}

void T_Punteggio_Common::Azzera() {
    AzzeraParte(Presenza);
    AzzeraParte(Consecutivi);
    Attivo = false;
    usoPresenza_ = usoConsecutivi_ = false;
}

// Clears one part and returns whether the table stays active, which then depends on the other
// part's Usata.
bool T_Punteggio_Common::AzzeraTabella(bool presenza) {
    AzzeraParte(presenza ? Presenza : Consecutivi);
    (presenza ? usoPresenza_ : usoConsecutivi_) = false;
    Attivo = Presenza.Usata || Consecutivi.Usata;
    return Attivo;
}

// Max comes along, and with it the record size. Link and Gestore are not copied, so the target
// keeps its own counters and manager.
void T_Punteggio_Common::Assegna(const T_Punteggio_Common& s) {
    Min = s.Min;
    Max = s.Max;
    Caption = s.Caption;
    ConConsecutivi = s.ConConsecutivi;
    CampoMin = s.CampoMin;
    CampoMax = s.CampoMax;
    Presenza = s.Presenza;
    Consecutivi = s.Consecutivi;
    Attivo = s.Attivo;
    usoPresenza_ = s.usoPresenza_;
    usoConsecutivi_ = s.usoConsecutivi_;
}

bool T_Punteggio_Common::CalcolaAttiva(bool& attivo, bool& usataPresenza, bool& usataConsecutivi,
                                       bool abilitata) const {
    // The results are cleared before the exit, so a disabled table answers false for all three. No
    // member changes, which lets ElencaPunteggio ask with variables of its own.
    attivo = usataPresenza = usataConsecutivi = false;
    if (!abilitata) return false;
    usataPresenza = StatoUsato(Presenza, Max);
    usataConsecutivi = ConConsecutivi && StatoUsato(Consecutivi, Max);
    attivo = usataPresenza || usataConsecutivi;
    return attivo;
}

void T_Punteggio_Common::AggiornaAttiva(bool abilitata) {
    bool a = false;
    // Passes true instead of abilitata on purpose: a disabled table gets Attivo and both Usata
    // false but keeps its uso flags, so ContaTra still tallies its values.
    CalcolaAttiva(a, usoPresenza_, usoConsecutivi_, true);
    Presenza.Usata = abilitata && usoPresenza_;
    Consecutivi.Usata = abilitata && usoConsecutivi_;
    Attivo = abilitata && a;
}

void T_Punteggio_Common::ContaTra(int valore, int valoreCons) {
    if (!Gestore) return;
    if (UsoTraPresenza()) Gestore->ContaTra(Presenza.GruppoTra, valore);
    if (UsoTraConsecutivi()) Gestore->ContaTra(Consecutivi.GruppoTra, valoreCons);
}

// True for a presence part without group or recoveries and a consecutive part with no state set.
// The scan runs to 1000 whatever Max is, which the fixed array allows.
bool T_Punteggio_Common::Semplice() const {
    if (Presenza.GruppoTra != 0) return false;
    for (int v = 0; v <= UltimoValore; ++v)
        if (Presenza.Valori[size_t(v)].Stato > 1 || Consecutivi.Valori[size_t(v)].Stato != 0) return false;
    return true;
}

bool T_Punteggio_Common::HaRecuperi(const TPartePunteggio& parte) const {
    for (int v = 0; v <= UltimoValore; ++v)
        if (parte.Valori[size_t(v)].Stato == 2) return true;
    return false;
}

void T_Punteggio_Common::SegnaLivelliUsati(const TPartePunteggio& parte) {
    if (!Link) return;
    const int lettera = T_ContatoriLink::IndiceLettera(parte.Lettera);
    for (int v = 0; v <= UltimoValore; ++v)
        if (parte.Valori[size_t(v)].Stato == 2) Link->SegnaLivelloUsato(lettera, parte.Valori[size_t(v)].Livello);
}

void T_Punteggio_Common::RegistraParte(TPartePunteggio& parte, int valore, const QString& testoValore,
                                       T_Cond_Common* oggetto, const QString& condizione, const QString& tipo) {
    // Marks each recovery level of the part, not just the one this value may hit. Gestore is used
    // below without a test because RegistraErrore has already made it.
    SegnaLivelliUsati(parte);
    // The column test's own rule, with its count on the link.
    const bool accettato = ParteAccetta(parte, valore);
    if (!accettato || Gestore->ElencaTutto)
        Gestore->ListaErrori.push_back(TErrore{oggetto, condizione, tipo, testoValore});
}

void T_Punteggio_Common::RegistraErrore(int valore, int valoreCons, T_Cond_Common* oggetto,
                                        const QString& nomeCondizione, const QString& tipo) {
    if (!Gestore) return;
    // Runs before valore is used, since it may rewrite it. For a plain number segno stays empty
    // and the report shows the number itself.
    const QString segno = TestoSegno(valore);
    const QString condizione =
        !nomeCondizione.isEmpty() ? nomeCondizione : (oggetto ? oggetto->NomeEsteso : QString());
    const QString t = !tipo.isEmpty() ? tipo : Caption;
    // Nothing is tested or counted in this mode. Each part in use gets its own entry, with a
    // pointer to this table, which must outlive the list's use of it.
    if (Gestore->CalcoloRendimento) {
        if (!Attivo) return;
        if (Presenza.Usata) {
            TInfoCondizione i;
            i.Oggetto = oggetto;
            i.Condizione = condizione;
            i.Tipo = ConConsecutivi ? t + QStringLiteral(" (Pres.)") : t;
            i.Punteggio = this;
            Gestore->ListaPunteggi.push_back(i);
        }
        if (Consecutivi.Usata) {
            TInfoCondizione i;
            i.Oggetto = oggetto;
            i.Condizione = condizione;
            i.Tipo = t + QStringLiteral(" (Cons.)");
            i.Punteggio = this;
            // Both entries point to the same table; this flag tells the consecutive one from the
            // presence one.
            i.ParteConsecutivi = true;
            Gestore->ListaPunteggi.push_back(i);
        }
        return;
    }
    if (!Attivo) return;
    if (Presenza.Usata) {
        QString testo = segno.isEmpty() ? QString::number(valore) : segno;
        if (ConConsecutivi) testo += QStringLiteral(" (Pres.)");
        RegistraParte(Presenza, valore, testo, oggetto, condizione, t);
    }
    // Reached even when the presence value was refused, whereas ValoreAccettato stops there. A
    // report can therefore count a consecutive recovery that the column test did not reach.
    if (Consecutivi.Usata)
        RegistraParte(Consecutivi, valoreCons, QString::number(valoreCons) + QStringLiteral(" (Cons.)"), oggetto,
                      condizione, t);
}

void T_Punteggio_Common::ElencaPunteggio(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                         const QString& tipo, const T_Cond_Common* oggetto) const {
    bool attivo = false, usataP = false, usataC = false;
    // Passing true judges the table by its states alone, so a disabled one is listed as well.
    CalcolaAttiva(attivo, usataP, usataC, true);
    const QString t = tipo.isEmpty() ? Caption : tipo;
    const QString tCons = t + QStringLiteral(" - Consecutività");
    if (modoLink) {
        auto esamina = [&](const TPartePunteggio& parte, bool usata, const QString& caption) {
            // A part needs the wanted letter and at least one recovery. It then gives one element,
            // however many levels it marks.
            if (!usata || parte.Lettera != lettera || !HaRecuperi(parte)) return;
            esame.Elementi.push_back(TElemTraLink{caption, oggetto});
            for (int v = 0; v <= UltimoValore; ++v)
                if (parte.Valori[size_t(v)].Stato == 2) esame.SegnaLivello(parte.Valori[size_t(v)].Livello);
        };
        esamina(Presenza, usataP, t);
        if (ConConsecutivi) esamina(Consecutivi, usataC, tCons);
        return;
    }
    auto esamina = [&](const TPartePunteggio& parte, bool usata, const QString& caption) {
        if (!usata || parte.GruppoTra != gruppo) return;
        esame.Elementi.push_back(TElemTraLink{caption, oggetto});
        // These starting values get replaced, since usata means that some state in 0..Max is set.
        int minimo = Max, massimo = 0;
        for (int v = 0; v <= Max; ++v)
            if (parte.Valori[size_t(v)].Stato != 0) {
                minimo = v;
                break;
            }
        for (int v = Max; v >= 0; --v)
            if (parte.Valori[size_t(v)].Stato != 0) {
                massimo = v;
                break;
            }
        // With states set at 2, 3 and 5, 2 goes into the sum of minimums and 5 into that of
        // maximums; the gap at 4 plays no part.
        esame.SommaMinimi += minimo;
        esame.SommaMassimi += massimo;
    };
    esamina(Presenza, usataP, t);
    if (ConConsecutivi) esamina(Consecutivi, usataC, tCons);
}

bool T_Punteggio_Common::SalvaPunteggio(TFileBinario& f) const {
    std::vector<uint8_t> b;
    // For Max 10 each part takes 32 bytes and the field range 4, so 68 in all, the same as 4 * 10
    // + 28.
    b.reserve(size_t(DimensioneRecord()));
    ScriviParte(Presenza, Max, b);
    ScriviParte(Consecutivi, Max, b);
    // Low byte first: 300 is stored as 2C 01.
    for (int16_t x : {CampoMin, CampoMax}) {
        b.push_back(uint8_t(uint16_t(x) & 0xFF));
        b.push_back(uint8_t(uint16_t(x) >> 8));
    }
    return ScriviBlocco(f, b.data(), int32_t(b.size()));
}

bool T_Punteggio_Common::CaricaPunteggio(TFileBinario& f) {
    // The record does not carry Max, so its length comes from this table's own.
    std::vector<uint8_t> b(static_cast<size_t>(DimensioneRecord()));
    if (!LeggiBlocco(f, b.data(), int32_t(b.size()))) return false;
    TPartePunteggio presenza, consecutivi;
    const uint8_t* q = b.data();
    if (!LeggiParte(q, Max, presenza) || !LeggiParte(q, Max, consecutivi)) return false;
    // Both parts have passed their checks by now, and q stands on the four bytes of the field
    // range.
    Presenza = presenza;
    Consecutivi = consecutivi;
    CampoMin = int16_t(uint16_t(q[0] | (q[1] << 8)));
    CampoMax = int16_t(uint16_t(q[2] | (q[3] << 8)));
    return true;
}

void T_Punteggio_Common::IntervalloStampato(int& primo, int& ultimo) const {
    // Short tables print in full: up to 16 values, or 21 without a consecutive part.
    if (Max <= 15 || (!ConConsecutivi && Max <= 20)) {
        primo = 0;
        ultimo = Max;
        return;
    }
    primo = Max;
    for (int v = 0; v <= Max; ++v)
        if (Presenza.Valori[size_t(v)].Stato != 0 || Consecutivi.Valori[size_t(v)].Stato != 0) {
            primo = v;
            break;
        }
    ultimo = 0;
    for (int v = Max; v >= 0; --v)
        if (Presenza.Valori[size_t(v)].Stato != 0) {
            ultimo = v;
            break;
        }
    // At least 0..5 is shown: if the last value set is 3, ultimo becomes 5 and primo 0.
    ultimo = std::max(ultimo, 5);
    if (ultimo < 6) primo = 0;
    // Keeps the block to 59 columns: a range of 10 to 100 is cut to 10 to 68.
    if (ultimo - primo > 58) ultimo = primo + 58;
    primo = std::min(primo, ultimo);
}

double T_Punteggio_Common::AltezzaBlocco(TmmPrinter& st) {
    const double h = st.AltezzaTesto(QStringLiteral("13"));
    // Must agree with the box in Disegna, which has one row, or three with recoveries. With a
    // caption 4 high and rows of 3, that is 8 or 14.
    return st.AltezzaTesto(Caption) + h + 1 + (Recuperi() ? 2 * h : 0);
}

// Returns the block's width. With disegna false it follows the same path without output, so the
// measured and the drawn width agree.
double T_Punteggio_Common::Disegna(TmmPrinter& st, double x0, double y, bool campoVisibile, bool disegna) {
    auto scrivi = [&](const QString& t, double x, double yy) {
        if (disegna) st.ScriviTesto(t, x, yy);
    };
    int primo = 0, ultimo = 0;
    IntervalloStampato(primo, ultimo);
    const double h = st.AltezzaTesto(QStringLiteral("13"));
    const double c = st.LarghezzaTesto(ultimo >= 100 ? QStringLiteral("999") : QStringLiteral("99"));
    // Decided for the whole table: if either part in use has a recovery, both get three rows and
    // share one box.
    const bool r = Recuperi();
    const int righe = r ? 3 : 1;
    const double hc = st.AltezzaTesto(Caption);
    scrivi(Caption, x0, y);
    const double yr = y + hc;
    double x = x0 + 1.3;
    auto parte = [&](const TPartePunteggio& p, const QString& etichetta) {
        scrivi(etichetta, x, yr + 0.5);
        if (r) {
            scrivi(QStringLiteral("Rec"), x, yr + h + 0.5);
            scrivi(QStringLiteral("Liv"), x, yr + 2 * h + 0.5);
        }
        const double xv = x + st.LarghezzaTesto(QStringLiteral("Rec")) + 2.6;
        const QString punto = QStringLiteral(".");
        for (int j = primo; j <= ultimo; ++j) {
            const TValorePunteggio v = p.Valori[size_t(j)];
            const double xc = xv + (j - primo) * c;
            // Numbers above 9 move left by about half a column, to stay in line with the single
            // digits and dots.
            const double spostamento = c / 2 - 0.3;
            scrivi(v.Stato == 1 ? QString::number(j) : punto, xc - (j > 9 ? spostamento : 0), yr + 0.5);
            if (r) {
                scrivi(v.Stato == 2 ? QString::number(j) : punto, xc - (j > 9 ? spostamento : 0), yr + h + 0.5);
                scrivi(v.Stato == 2 ? QString::number(v.Livello) : punto,
                       xc - (v.Stato == 2 && v.Livello > 9 ? spostamento : 0), yr + 2 * h + 0.5);
            }
        }
        x = xv + (ultimo - primo + 1) * c + c / 2 + 1.3;
        // The Link and Tra labels sit one above the other, so only the wider one adds to the
        // width.
        double larghezzaLink = 0;
        if (HaRecuperi(p)) {
            const QString t = QStringLiteral("Link ") + p.Lettera;
            scrivi(t, x, r ? yr + h + 0.5 : yr + 0.5);
            larghezzaLink = st.LarghezzaTesto(t);
        }
        if (p.GruppoTra != 0) {
            const QString t = QStringLiteral("Tra ") + QString::number(p.GruppoTra);
            scrivi(t, x, r ? yr + 2 * h + 0.5 : yr + 0.5);
            larghezzaLink = std::max(larghezzaLink, st.LarghezzaTesto(t));
        }
        if (larghezzaLink > 0) x += larghezzaLink + 1.3;
    };
    const bool presenza = Presenza.Usata;
    if (presenza) parte(Presenza, QStringLiteral("Pt "));
    if (ConConsecutivi && Consecutivi.Usata) {
        if (presenza && disegna) {
            st.SpostaA(x, yr);
            st.LineaA(x, yr + righe * h + 1);
        }
        x += 1.3;
        parte(Consecutivi, QStringLiteral("Cs "));
    }
    double larghezza = std::max(x - x0, st.LarghezzaTesto(Caption));
    if (!NascondiCampo(campoVisibile)) {
        const QString t = QStringLiteral("Campo : %1-%2").arg(CampoMin).arg(CampoMax);
        // The field text shares the caption's row, flush with the right edge, so the block widens
        // if the two would not fit with a gap of 2.
        larghezza = std::max(larghezza, st.LarghezzaTesto(Caption) + st.LarghezzaTesto(t) + 2);
        scrivi(t, x0 + larghezza - st.LarghezzaTesto(t), y);
    }
    // Comes last because the width is known only once the parts and the field text are laid out.
    if (disegna) st.Rettangolo(x0, yr, x0 + larghezza, yr + righe * h + 1);
    return larghezza;
}

void T_Punteggio_Common::Stampa(double& x, double& y, TmmPrinter& st, bool campoVisibile, double& yMassimo,
                                bool disegna) {
    if (!Attivo) return;
    TTelaStampa& tela = st.TelaStampa();
    const int spessore = tela.SpessorePenna;
    tela.SpessorePenna = 1;
    const double larghezza = Disegna(st, x, y, campoVisibile, false);
    // On a page 200 wide, a block of 50 at x 150 reaches 200, past 198, and moves. Its width does
    // not depend on x, so it needs no second measuring.
    if (x + larghezza > st.LarghezzaPagina() - 2) {
        x = 8;
        y = yMassimo;
    }
    if (disegna) Disegna(st, x, y, campoVisibile, true);
    // Uses y after a possible move. The positions advance with disegna false too, so a measuring
    // run lays blocks out as a drawing run does.
    yMassimo = std::max(yMassimo, y + AltezzaBlocco(st) + 2);
    x += larghezza + 2;
    tela.SpessorePenna = spessore;
}
