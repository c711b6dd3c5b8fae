/*
 * Counts how many numbers of a filter a column holds and the longest run of them, and has one
 * table judge the two together. CalcolaValori gives the pair to the test, the error list and the
 * statistics, which differ in whether they ask for it when the table is inactive. Prepara must run
 * before columns are tested, since it sets the table's activity that CalcolaValori looks at. The
 * last part draws a filter as a framed cell of a grid, handing the position on from cell to cell
 * through x and fondo.
 */
#include "conditions/T_ColonnaFiltro.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"
#include "core/TmmPrinter.h"
#include "core/TTelaStampa.h"

T_ColonnaFiltro::T_ColonnaFiltro(T_GestoreCondizionamenti_Common* gestore)
    : T_ColonnaFiltro(gestore, Codice, QStringLiteral("Combinazione Filtro")) {}

// Shared with derived conditions, which pass their own code and name but keep the same table and
// accumulators. The table starts at 0 because a column may hold none of the filter's numbers.
T_ColonnaFiltro::T_ColonnaFiltro(T_GestoreCondizionamenti_Common* gestore, uint8_t tipo, const QString& nome)
    : T_Cond_Common(gestore),
      TabPresenze(std::make_unique<T_Punteggio>(0, 8, int16_t(NumeriPerColonna), QStringLiteral("Presenze"), true,
                                                gestore ? gestore->Link : nullptr, gestore)),
      StatPresenze(std::make_unique<T_FrequenzeRitardi>()),
      StatPresenzeAccettati(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = tipo;
    Nome = nome;
}

void T_ColonnaFiltro::AccumulaColonna() {
    int32_t c = 0, p = 0;
    // True asks for the real values even when the table is inactive. With the filter 5, 12, 30, 41
    // and a column holding 5, 12 and 41, p is 3 and c is 2, as the missing 30 breaks the run.
    // CalcolaValori returns the run first, while the tables take the presences first.
    CalcolaValori(ColonnaCorrente, true, c, p);
    StatPresenze->AggiungiEvento(p, c, false);
    if (TabPresenze->ValoreAccettato(p, c)) StatPresenzeAccettati->AggiungiEvento(p, c, false);
}

// Kept apart from the virtual VerificaColonna so that a derived class can run it once for each of
// several filters. It reads the filter from Combinazione, and feeds the tally before testing, so
// refused columns are counted too.
bool T_ColonnaFiltro::VerificaCombinazione() {
    int32_t c = 0, p = 0;
    CalcolaValori(ColonnaCorrente, false, c, p);
    ContaTraTabella(Gestore(), *TabPresenze, p, c);
    return TabPresenze->ValoreAccettato(p, c);
}

bool T_ColonnaFiltro::VerificaColonna() { return VerificaCombinazione(); }

void T_ColonnaFiltro::ElencaErrori() {
    int32_t c = 0, p = 0;
    CalcolaValori(ColonnaCorrente, false, c, p);
    TabPresenze->RegistraErrore(p, c, this, NomeEsteso, QStringLiteral(" "));
}

bool T_ColonnaFiltro::Salva(TFileBinario& f) {
    // Writing stops at the first failure. The order is the file format and must match Carica,
    // which expects the code byte to have been read already.
    return ScriviValore<uint8_t>(f, Codice) && TabPresenze->SalvaPunteggio(f) && ScriviBooleano(f, Abilitata) &&
           ScriviBooleano(f, SoloPronostico) && Combinazione.ScriviFissa(f) &&
           ScriviStringaCortaFissa(f, Etichetta, CapacitaEtichetta);
}

// Everything is read into locals and assigned only at the end, so a file cut short leaves the
// condition unchanged. Fields depend on the version: 450 has SoloPronostico but no label, 399 has
// neither, and those fields then become false and empty.
bool T_ColonnaFiltro::Carica(TFileBinario& f) {
    T_Punteggio t(*TabPresenze);
    bool abilitata = false, soloPronostico = false;
    TCombinazione comb;
    QString etichetta;
    if (!LeggiTabella(f, *TabPresenze, t, VersioneFileLetto <= 406 ? 6 : 0) || !LeggiBooleano(f, abilitata) ||
        (VersioneFileLetto >= 400 && !LeggiBooleano(f, soloPronostico)) || !comb.LeggiFissa(f) ||
        (VersioneFileLetto >= 500 && !LeggiStringaCortaFissa(f, etichetta, CapacitaEtichetta)))
        return false;
    *TabPresenze = t;
    Abilitata = abilitata;
    SoloPronostico = soloPronostico;
    Combinazione = comb;
    Etichetta = etichetta;
    return true;
}

void T_ColonnaFiltro::AzzeraStatistiche() {
    StatPresenze->Inizializza(NumeriPerColonna);
    StatPresenzeAccettati->Inizializza(NumeriPerColonna);
}

bool T_ColonnaFiltro::Prepara() {
    // Values beyond the column's length are cleared before the activity is worked out, so the flag
    // is computed on the trimmed table.
    TabPresenze->AzzeraValoriOltreColonna();
    TabPresenze->AggiornaAttiva(Abilitata);
    // An empty filter keeps the condition inactive even when its table is active.
    Attiva = TabPresenze->Attivo && Combinazione.NumElementi > 0;
    return Attiva;
}

void T_ColonnaFiltro::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_ColonnaFiltro*>(&sorgente)) {
        TabPresenze->Assegna(*s->TabPresenze);
        Combinazione = s->Combinazione;
        SoloPronostico = s->SoloPronostico;
        Etichetta = s->Etichetta;
    }
}

void T_ColonnaFiltro::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                     T_Cond_Common* oggetto) {
    TabPresenze->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

void T_ColonnaFiltro::Stampa(double& y, TmmPrinter& stampante) {
    StampaPunteggi({TabPresenze.get()}, y, Variante != 0, stampante);
}

void T_ColonnaFiltro::AnalizzaArchivio() {
    StatPresenze->Inizializza(6);
    ScandisciArchivio([&](const TEstrazione& e, int) {
        int32_t c = 0, p = 0;
        CalcolaValori(e.Comb, true, c, p);
        StatPresenze->AggiungiEvento(p, c, true);
    });
}

void T_ColonnaFiltro::AnalizzaColonne() {
    StatPresenzeAccettati->Inizializza(NumeriPerColonna);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& col) {
        int32_t c = 0, p = 0;
        CalcolaValori(col, true, c, p);
        // Every column of the system is counted, without asking the table whether it accepts the
        // pair.
        StatPresenzeAccettati->AggiungiEvento(p, c, false);
    });
}

namespace {
// One table part as a column of the cell: the accepted values, and with
// recovery values a column of those and one of their levels.
void ColonnaTabella(TmmPrinter& st, const TPartePunteggio& parte, const QString& caption, double& x, double y1,
                    double w, double passo) {
    // A single recovery value (Stato 2) is enough to widen the part from one printed column to
    // three.
    bool recuperi = false;
    for (int m = 0; m <= NumeriPerColonna && !recuperi; ++m) recuperi = parte.Valori[size_t(m)].Stato == 2;
    auto centrato = [&](const QString& t, double colonna, double y) {
        st.ScriviTesto(t, colonna + (2 * w - st.LarghezzaTesto(t)) / 2, y);
    };
    for (int m = 0; m <= NumeriPerColonna; ++m) {
        const TValorePunteggio v = parte.Valori[size_t(m)];
        // Row 0 is left for the caption, so value m stands on row m + 1.
        const double y = y1 + 1 + (m + 1) * passo;
        centrato(v.Stato == 1 ? QString::number(m) : QStringLiteral("."), x + 1, y);
        if (recuperi) {
            centrato(v.Stato == 2 ? QString::number(m) : QStringLiteral("."), x + 1 + 2 * w, y);
            centrato(v.Stato == 2 ? QString::number(v.Livello) : QStringLiteral("."), x + 1 + 4 * w, y);
        }
    }
    centrato(caption, x + 1, y1 + 1);
    if (recuperi) {
        centrato(QStringLiteral("Re"), x + 1 + 2 * w, y1 + 1);
        centrato(QStringLiteral("Lv"), x + 1 + 4 * w, y1 + 1);
    }
    // The fields are 2w wide each: with w = 3, x moves by 8 without recoveries and by 20 with
    // them.
    x += 2 + (recuperi ? 6 : 2) * w;
}
}  // namespace

void T_ColonnaFiltro::StampaCellaFiltro(T_ColonnaFiltro& c, double& x, int indice, double& fondo, TmmPrinter& st,
                                        double alto) {
    const double h = st.AltezzaTesto(QStringLiteral("32"));
    double w = st.LarghezzaTesto(QStringLiteral("X")) * 1.1;
    const double sinistra = x;
    QString caption;
    // A reference to the canvas's own font: the small label font stays in force until it is put
    // back, which has to happen after the caption is measured and before the numbers are written.
    QFont& font = st.TelaStampa().Font;
    const QFont prima = font;
    if (!c.Etichetta.isEmpty()) {
        caption = c.Etichetta.left(13);
        font = QFont(QStringLiteral("Arial"), 6);
    } else {
        // The position counts from 0 but is shown from 1: indice 4 gives C.F.005.
        caption = QStringLiteral("C.F.") + QString::number(indice + 1).rightJustified(3, QLatin1Char('0'));
    }
    st.ScriviTesto(caption, sinistra, alto);
    const double altezzaCaption = st.AltezzaTesto(caption);
    font = prima;
    const int n = c.Combinazione.NumElementi;
    double blocco = 3 * w;
    if (n > 8) {
        w = st.LarghezzaTesto(QStringLiteral("X")) * 1.3;
        // Numbers run down in columns of eight. With n = 20 there are two full columns and a
        // started one, so the block is 6w wide.
        blocco = w * 2 * (n / 8 + (n % 8 ? 1 : 0));
    }
    const double y1 = alto + altezzaCaption;
    const double basso = y1 + 9 * 1.1 * h + 2;
    for (int i = 0; i < n; ++i)
        st.ScriviTesto(TestoNumero(c.Combinazione.Numeri[i + 1]), sinistra + 1 + (i / 8) * 2 * w,
                       y1 + 1 + (i % 8) * h);
    x = sinistra + 1 + blocco;
    st.SpostaA(x, y1);
    st.LineaA(x, basso);
    // The frame height is split so that the caption and the values 0 to NumeriPerColonna fit above
    // its lower edge.
    const double passo = (9 * 1.1 * h + 2) / (NumeriPerColonna + 3) * 1.08;
    T_Punteggio& t = *c.TabPresenze;
    if (t.Attivo && t.Presenza.Usata) ColonnaTabella(st, t.Presenza, QStringLiteral("Pt"), x, y1, w, passo);
    if (t.Attivo && t.Consecutivi.Usata) {
        st.SpostaA(x, y1);
        st.LineaA(x, y1 + 7 * 1.1 * h + 2);
        ColonnaTabella(st, t.Consecutivi, QStringLiteral("Cs"), x, y1, w, passo);
    }
    // Recoveries in either part bring up the line, but the letter shown is that of the presence
    // part. It sits on row 8, just under the eight rows of numbers.
    if (t.HaRecuperi(t.Presenza) || t.HaRecuperi(t.Consecutivi))
        st.ScriviTesto(QStringLiteral("L.") + t.Presenza.Lettera, sinistra + 0.5, y1 + 1 + 8 * h);
    if (t.Presenza.GruppoTra != 0)
        st.ScriviTesto(QStringLiteral("T.") + QString::number(t.Presenza.GruppoTra), sinistra + 0.5,
                       y1 + 1 + 9 * h);
    st.SpostaA(sinistra, y1 + 1 + 8 * h);
    st.LineaA(sinistra + 1 + blocco, y1 + 1 + 8 * h);
    st.Rettangolo(sinistra, y1, x, basso);
    x += 2;
    // Keeps the lowest bottom met so far, so a row of cells of different heights ends below the
    // tallest.
    fondo = std::max(fondo, basso + 2);
}
