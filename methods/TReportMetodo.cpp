/*
 * Prints a method's description line by line, then works out its forecast for the next draw.
 * ComponiReportMetodo writes through a TPagina, which keeps the vertical position and starts new
 * pages; StampaGiocate lists the plays, first by position and at the end with the numbers
 * themselves. Those numbers are read from m.Numeri after CalcolaPrevisione has run, so the
 * forecast has to come before the last block. CalcolaPrevisione works on the caller's own method
 * and changes its state.
 */
#include "methods/TReportMetodo.h"

#include <QStringList>
#include <algorithm>

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TFont.h"
#include "core/TmmPrinter.h"
#include "methods/TMetodo.h"

namespace {
// Entry 0 is blank so that a day number 1..7 is the index itself, with 1 for Sunday.
const char* const Giorni[8] = {"", "Domenica", "Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato"};
const char* const Modalita[3] = {"Giocate Integrali e Sistemistiche", "Ricerca Fisse", "Ricerca Combinazioni Filtro"};

QString Data(int d) {
    const TArchivio* a = ArchivioEstrazioni;
    if (!a || d < 0 || d >= a->Count() || !a->Estrazioni[size_t(d)].Data.isValid()) return {};
    return a->Estrazioni[size_t(d)].Data.toString(QStringLiteral("dd/MM/yyyy"));
}

// Lines down the page, a new page when the next one would pass the bottom margin.
class TPagina {
public:
    explicit TPagina(TmmPrinter& st) : st_(st) {}
    static constexpr double Margine = 15.0;
    void Font(int dimensione, bool grassetto) {
        TFont f(QStringLiteral("Arial"), dimensione);
        f.Bold = grassetto;
        st_.TelaStampa().ImpostaFont(f);
    }
    void Riga(const QString& testo, double x = Margine, double dopo = 1.3) {
        // The height of hJj serves as the line height, so lines in one font are evenly spaced
        // whatever their text. The room is checked before writing because a page break moves y_.
        Spazio(st_.AltezzaTesto(QStringLiteral("hJj")) * dopo);
        st_.ScriviTesto(testo, x, y_);
        y_ += st_.AltezzaTesto(QStringLiteral("hJj")) * dopo;
    }
    // Several texts on one line at the given columns.
    void Colonne(const QStringList& testi, const std::vector<double>& x) {
        Spazio(st_.AltezzaTesto(QStringLiteral("hJj")) * 1.3);
        for (size_t i = 0; i < size_t(testi.size()) && i < x.size(); ++i)
            if (!testi[qsizetype(i)].isEmpty()) st_.ScriviTesto(testi[qsizetype(i)], x[i], y_);
        y_ += st_.AltezzaTesto(QStringLiteral("hJj")) * 1.3;
    }
    void Centrato(const QString& testo) {
        st_.ScriviTestoCentrato(testo, y_);
        y_ += st_.AltezzaTesto(testo) * 1.5;
    }
    void Salto(double mm) { y_ += mm; }

private:
    void Spazio(double h) {
        // On a page 297 mm high the limit is 282: a 6 mm line at y 276 still fits, one at 277 goes
        // to the next page at 15.
        if (y_ + h <= st_.AltezzaPagina() - Margine) return;
        st_.NuovaPagina();
        y_ = Margine;
    }
    TmmPrinter& st_;
    double y_ = Margine;
};

// With numeri null this lists the plays as stored, by position. With numeri it lists the forecast:
// cancelled plays are left out and each position is replaced by its number. A colpo of 0 prints no
// Colpo label.
void StampaGiocate(TPagina& p, const TMetodo& m, const TGiocateColpo& gc, int colpo, const TNumeriTrovati* numeri) {
    bool primo = true;
    for (int g = 1; g <= std::clamp(m.Gioco.GiocatePerColpo, 1, 20); ++g) {
        const TGiocataMetodo& x = gc.Giocata(g);
        if (x.Posizioni() == 0 || (numeri && x.Annullata)) continue;
        QString testoNumeri;
        if (numeri) {
            // x.Numeri counts positions from 0 and numeri from 1: a mark in x.Numeri[4] prints
            // (*numeri)[5].
            for (size_t pos = 1; pos <= 180; ++pos)
                if (x.Numeri[pos - 1]) testoNumeri += QString::number((*numeri)[pos]) + QLatin1Char(' ');
        } else {
            testoNumeri = TestoPosizioni(x.Numeri);
        }
        // primo is cleared only after a printed play, so the label lands on the first line shown
        // even when earlier plays are empty.
        QStringList t{colpo > 0 && primo ? QString::fromUtf8("%1º Colpo").arg(colpo) : QString(),
                      QString::fromUtf8("Giocata Nº %1").arg(g), QStringLiteral("Numeri : ") + testoNumeri};
        // Both branches add two texts, the second one blank for scores, so that Ann. Prima stays
        // the sixth text and falls in the column at 182.
        if (m.TipoPronostico == 0)
            t << QStringLiteral("Garanzia : ") + NomeGaranzia(x.Garanzia)
              << QStringLiteral("Comb. : ") + (x.Garanzia == 0 ? TestoCombinazioniIntegrale(x.Posizioni()) : QString::number(x.Combinazioni));
        else
            t << QStringLiteral("Punti : ") + x.TestoPunteggio() << QString();
        t << (!numeri && x.AnnullaPrima ? QStringLiteral("Ann. Prima") : QString());
        p.Colonne(t, {TPagina::Margine, 38, 65, 125, 160, 182});
        primo = false;
    }
}
}  // namespace

TPrevisioneMetodo CalcolaPrevisione(TMetodo& m, int posizioneFinale, const QString& dataEstrazione) {
    TPrevisioneMetodo r;
    const TArchivio* a = ArchivioEstrazioni;
    const int n = a ? a->Count() : 0;
    const QString prossima = a ? a->DataProssimaEstrazione().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    m.Ricerca.DataFinale = n - 1;
    // The destructor runs at each return below, so the tables are released and DataFinale becomes
    // posizioneFinale even when the method cannot be evaluated or never applies.
    struct TFine {
        TMetodo& m;
        int finale;
        ~TFine() {
            m.LiberaTabelle();
            m.Ricerca.DataFinale = finale;
        }
    } fine{m, posizioneFinale};
    if (n == 0 || !m.PreparaScript()) {
        r.Intestazione = QStringLiteral("Previsione : il metodo non può essere valutato");
        return r;
    }
    // Goes back from the newest draw and stops at the first where the method applies. The method's
    // index is still at that draw when CalcolaNumeri runs below.
    for (int d = n - 1; d >= 0 && r.Estrazione < 0; --d) {
        m.ImpostaIndice(d);
        if (m.ContieneTabEngine) m.PortaTabelleA(d);  // made afresh: the tables only move forward
        if (m.MetodoApplicabile()) r.Estrazione = d;
    }
    if (r.Estrazione < 0) {
        r.Intestazione = QString::fromUtf8("Il metodo non è mai risultato applicabile");
        return r;
    }
    const int d = r.Estrazione;
    // The next draw would have index n, so n - d is its distance from draw d: with n = 100 and d =
    // 97 it is the third colpo. When Giocate is too short its last entry is used, number 2 of 3
    // entries. A single stake uses entry 0.
    r.Ncolpo = m.Gioco.PuntataSingola ? 0 : std::min(n - d, int(m.Gioco.Giocate.size()) - 1);
    m.VincitaTrovata = false;
    const bool annullaTutte = m.AnnullaTutteLeGiocate;
    // Switched off for this one evaluation and put back right after GiocaMetodo, so the caller's
    // setting outlives the forecast.
    m.AnnullaTutteLeGiocate = false;
    m.CalcolaNumeri();
    const bool inGioco = m.GiocaMetodo();
    m.AnnullaTutteLeGiocate = annullaTutte;
    if (inGioco) {
        r.Intestazione = QStringLiteral("Metodo del : ") + (dataEstrazione.isNull() ? Data(d) : dataEstrazione) +
                         QStringLiteral("  Colpo N. %1").arg(n - d) +
                         QStringLiteral("   Previsione per l'estrazione del ") + prossima;
        if (m.VincitaTrovata) r.Intestazione += QStringLiteral(" (vincita conseguita)");
        r.Applicata = true;
    } else {
        r.Intestazione =
            QString::fromUtf8("Previsione : il metodo non è applicabile per la prossima estrazione del ") + prossima;
    }
    return r;
}

void ComponiReportMetodo(TMetodo& m, const QString& dataIniziale, const QString& dataFinale, int posizioneFinale,
                         TmmPrinter& st) {
    st.StampanteAnteprima().ImpostaTitolo(QStringLiteral("Descrizione del Metodo"));
    TPagina p(st);
    p.Font(16, true);
    p.Centrato(QStringLiteral("Descrizione del metodo"));
    p.Font(10, true);
    p.Riga(QStringLiteral("Estrazioni prese in esame :"));
    p.Font(10, false);
    p.Riga(QStringLiteral("Data iniziale : ") + dataIniziale, 20);
    p.Riga(QStringLiteral("Data finale : ") + dataFinale, 20);
    QString mese = QStringLiteral("Estrazioni nel mese : ");
    for (int k = 1; k <= 14; ++k)
        if (m.Ricerca.EstrazioniNelMese[size_t(k)]) mese += QString::fromUtf8("%1º  ").arg(k);
    if (m.Ricerca.EstrazioniNelMese[15]) mese += QStringLiteral("Ult.");
    p.Riga(mese, 20);
    QStringList giorni;
    for (int g = 1; g <= 7; ++g)
        if (m.Ricerca.UsaGiorniDellaSettimana[size_t(g)]) giorni << QString::fromLatin1(Giorni[g]).left(3);
    p.Riga(QStringLiteral("Estrazioni nella settimana :") + giorni.join(QLatin1Char(',')), 20);

    p.Salto(3);
    p.Font(10, true);
    p.Riga(QStringLiteral("Condizioni per l'utilizzo del metodo :"));
    p.Font(10, false);
    p.Riga(m.UtilizzaCondizioni ? QStringLiteral("Utilizza il metodo se si verificano le seguenti condizioni")
                                : QStringLiteral("Utilizza sempre il metodo"),
           20);
    if (m.UtilizzaCondizioni)
        for (int i = 1; i <= 50; ++i)
            if (!m.Condizioni[size_t(i)].isEmpty())
                p.Riga(QString::fromUtf8("Condizione Nº %1 : ").arg(i) + m.Condizioni[size_t(i)], 25);

    p.Salto(3);
    p.Font(10, true);
    p.Riga(QString::fromUtf8("Numeri da mettere in gioco (Modalità \"") +
           QString::fromLatin1(Modalita[std::clamp(m.TipoPronostico, 0, 2)]) + QStringLiteral("\")"));
    p.Font(10, false);
    for (int i = 1; i <= 180; ++i) {
        if (i <= 90) {
            if (!m.EspressioniSemplici[size_t(i)].isEmpty())
                p.Riga(QStringLiteral("Y%1=").arg(i) + m.EspressioniSemplici[size_t(i)], 20);
        } else {
            // Conditional expressions are stored from entry 1, so Y91 is read from entry 1 and
            // Y180 from entry 90.
            const TEspressioneCondizionata& e = m.EspressioniCondizionate[size_t(i - 90)];
            if (!e.Condizione.isEmpty())
                p.Riga(QStringLiteral("se ") + e.Condizione + QStringLiteral(" allora Y%1=").arg(i) + e.EspressioneVera +
                           QStringLiteral(" altrimenti Y%1=").arg(i) + e.EspressioneFalsa,
                       20);
        }
    }

    p.Salto(3);
    p.Font(10, true);
    p.Riga(QStringLiteral("Giocate : ") + (m.Gioco.PuntataSingola ? QStringLiteral("Stesse puntate ad ogni colpo")
                                                                 : QStringLiteral("Giocate diverse ad ogni colpo")));
    p.Font(9, false);
    // Entry 0 holds the plays of the single-stake mode; otherwise entries 1 onwards hold one colpo
    // each, and c becomes the label.
    if (m.Gioco.PuntataSingola)
        StampaGiocate(p, m, *m.Gioco.Giocate[0], 0, nullptr);
    else
        for (size_t c = 1; c < m.Gioco.Giocate.size(); ++c) StampaGiocate(p, m, *m.Gioco.Giocate[c], int(c), nullptr);

    const TPrevisioneMetodo prev = CalcolaPrevisione(m, posizioneFinale, QString());
    p.Salto(3);
    p.Font(10, true);
    p.Riga(prev.Intestazione);
    p.Font(9, false);
    // The size test also covers an Ncolpo of -1, which an empty Giocate gives: as size_t it is
    // larger than any size.
    if (prev.Applicata && size_t(prev.Ncolpo) < m.Gioco.Giocate.size())
        StampaGiocate(p, m, *m.Gioco.Giocate[size_t(prev.Ncolpo)], 0, &m.Numeri);
}
