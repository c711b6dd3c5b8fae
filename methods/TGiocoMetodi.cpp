/*
 * Evaluates a stored method over the latest draws, expands its plays at one draw into rows, and
 * prints those rows as a prospect. SelectMetodo loads the method and prepares its scripts, then
 * lists the draws still in play; GiocateAllaData recalculates the numbers at one draw of the same
 * method, and ComponiProspettoMetodo draws the resulting rows. The evaluation state lives in the
 * TMetodo passed in, so each call overwrites what the previous one calculated.
 */
#include "methods/TGiocoMetodi.h"

#include <algorithm>

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "methods/TMetodo.h"

namespace {
int NumeroEstrazioni() { return ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0; }

// Releases the method's tables on each way out of the scope, early returns on script failure
// included.
struct TLiberaTabelle {
    TMetodo& m;
    ~TLiberaTabelle() { m.LiberaTabelle(); }
};
}  // namespace

// letto tells the two failures apart: false when the file did not load, true when it loaded but a
// script failed. After a script failure inGioco may already hold some draws.
bool SelectMetodo(TMetodo& m, const QString& file, std::vector<int>& inGioco, bool& letto) {
    inGioco.clear();
    letto = m.Carica(file);
    if (!letto) return false;
    const int n = NumeroEstrazioni();
    // The search is stretched to the newest draw in the archive, whatever end the file stored.
    m.Ricerca.DataFinale = n - 1;
    m.AzzeraRisultati();
    TLiberaTabelle libera{m};
    if (!m.PreparaScript()) return false;
    // With 1000 draws and 5 colpi this visits 995 to 999. max covers an archive shorter than the
    // number of colpi; an empty one skips the loop.
    for (int d = std::max(0, n - m.Gioco.NumeroDiColpi); d < n; ++d) {
        m.ImpostaIndice(d);
        // The index is set and the tables are brought to draw d before the method is tested or its
        // numbers calculated, since both belong to that draw.
        if (m.ContieneTabEngine) m.PortaTabelleA(d);
        if (!m.MetodoApplicabile()) continue;
        m.VincitaTrovata = false;
        if (!m.CalcolaNumeri()) return false;
        if (m.GiocaMetodo()) inGioco.push_back(d);
    }
    return true;
}

// Neither loads the method nor prepares its scripts, so m must arrive loaded.
bool GiocateAllaData(TMetodo& m, int d, int colpo, std::vector<TGiocataInGioco>& giocate) {
    giocate.clear();
    TLiberaTabelle libera{m};
    m.ImpostaIndice(d);
    if (m.ContieneTabEngine) m.PortaTabelleA(d);
    if (!m.CalcolaNumeri()) return false;
    // Entry 0 serves the single stake, entries 1 and up one colpo each. With 5 colpi there are 6
    // entries, so a colpo of 9 is brought back to 5 and one of 0 becomes 1.
    const size_t entry = m.Gioco.PuntataSingola ? 0 : size_t(std::clamp<int>(colpo, 1, int(m.Gioco.Giocate.size()) - 1));
    const TGiocateColpo& gc = *m.Gioco.Giocate[entry];
    for (int g = 1; g <= std::clamp(m.Gioco.GiocatePerColpo, 1, 20); ++g) {
        const TGiocataMetodo& x = gc.Giocata(g);
        TGiocataInGioco r;
        r.NumGiocata = g;
        r.AnnullaPrima = x.AnnullaPrima;
        r.Combinazioni = x.Combinazioni;
        r.Punteggio = x.TestoPunteggio();
        r.Garanzia = NomeGaranzia(x.Garanzia);
        // Positions count from 1 in m.Numeri but from 0 in the play's flags, hence p and p - 1.
        for (size_t p = 1; p <= 180; ++p)
            if (x.Numeri[p - 1]) {
                r.ListaNumeri.push_back(m.Numeri[p]);
                r.Numeri += QString::number(m.Numeri[p]) + QLatin1Char(' ');
            }
        giocate.push_back(r);
    }
    return true;
}

#include <QFileInfo>

#include "core/TFont.h"
#include "core/TmmPrinter.h"

void ComponiProspettoMetodo(TMetodo& m, const QString& nomeFile, const QString& dataLancio, int colpo,
                            const std::vector<TGiocataInGioco>& giocate, TmmPrinter& st) {
    auto font = [&](int dimensione, bool grassetto) {
        TFont f(QStringLiteral("Times New Roman"), dimensione);
        f.Bold = grassetto;
        st.TelaStampa().ImpostaFont(f);
    };
    const TArchivio* a = ArchivioEstrazioni;
    // An empty or absent archive leaves the date blank.
    const QString ultima = a && a->Count() > 0 ? a->Estrazioni.back().Data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    double y = 5;
    font(20, true);
    st.ScriviTestoCentrato(QStringLiteral("Metodo ") + QFileInfo(nomeFile).completeBaseName(), y);
    y += 25;
    font(18, true);
    st.ScriviTesto(QStringLiteral("Pronostico per l'estrazione del ") + ultima, 10, y);
    y += 15;
    st.ScriviTesto(QStringLiteral("Data di lancio : ") + dataLancio + QString::fromUtf8("     Colpo Nº %1").arg(colpo), 10, y);
    y += 18;
    font(14, true);
    const double x0 = 10;
    // Column positions come from text widths in the current font, so the 14 point bold font must
    // be set first. The row font is set only after all columns are fixed.
    const double xNumeri = x0 + st.LarghezzaTesto(QStringLiteral("Giocata    "));
    const double xTerza = xNumeri + st.LarghezzaTesto(QStringLiteral("Numeri                   "));
    double xQuarta = 0, fine = 0;
    st.ScriviTesto(QStringLiteral("Giocata"), x0, y);
    st.ScriviTesto(QStringLiteral("Numeri"), xNumeri, y);
    if (m.TipoPronostico == 0) {
        xQuarta = xTerza + st.LarghezzaTesto(QStringLiteral("Garanzia          "));
        st.ScriviTesto(QStringLiteral("Garanzia"), xTerza, y);
        st.ScriviTesto(QStringLiteral("Combinazioni"), xQuarta, y);
        fine = xQuarta + st.LarghezzaTesto(QStringLiteral("Punteggio"));
    } else {
        st.ScriviTesto(QStringLiteral("Punteggio"), xTerza, y);
        fine = xTerza + st.LarghezzaTesto(QStringLiteral("Punteggio"));
    }
    y += st.AltezzaTesto(QStringLiteral("hJj")) * 1.5;
    st.SpostaA(x0 - 1, y - 2);
    st.LineaA(fine + 1, y - 2);
    font(14, false);
    for (const TGiocataInGioco& g : giocate) {
        st.ScriviTesto(QString::number(g.NumGiocata), x0 + 6, y);
        st.ScriviTesto(g.Numeri, xNumeri, y);
        if (m.TipoPronostico == 0) {
            st.ScriviTesto(g.Garanzia, xTerza, y);
            st.ScriviTesto(QString::number(g.Combinazioni), xQuarta, y);
        } else if (m.TipoPronostico == 2) {
            st.ScriviTesto(g.Punteggio, xTerza, y);
        }
        y += st.AltezzaTesto(QStringLiteral("jhg")) * 1.2;
    }
}
