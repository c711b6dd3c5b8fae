#include "conditions/StampaCondizioni.h"

#include <algorithm>

#include "core/TmmPrinter.h"

namespace {
constexpr double MargineBasso = 8.0;
constexpr double InizioPaginaComune = 4.0;

void Cornice(TmmPrinter& st, double y1, double y2) {
    TTelaStampa& t = st.TelaStampa();
    const int spessore = t.SpessorePenna;
    t.SpessorePenna = 2;
    st.Rettangolo(6, y1, st.LarghezzaPagina() - 6, y2);
    t.SpessorePenna = spessore;
}

// The title; returns its height.
double Titolo(TmmPrinter& st, const QString& titolo, double y) {
    QFont& f = st.TelaStampa().Font;
    const bool grassetto = f.bold();
    f.setBold(true);
    st.ScriviTestoCentrato(titolo, y);
    const double h = st.AltezzaTesto(titolo);
    f.setBold(grassetto);
    return h;
}

// One pass of the block from y without page breaks; returns the lowest bottom.
double Blocco(TmmPrinter& st, const QString& titolo, double y, int n, const TStampaTabella& tabella) {
    const double h = Titolo(st, titolo, y);
    double yt = y + h + 2, x = 8, yMassimo = yt;
    for (int i = 0; i < n; ++i) tabella(i, x, yt, yMassimo, true);
    return yMassimo;
}
}  // namespace

void StampaBloccoTabelle(TmmPrinter& st, const QString& titolo, double& y, int n, const TStampaTabella& tabella) {
    StampaBloccoTabelle(st, titolo, y, n, InizioPaginaComune, tabella);
}

void StampaBloccoTabelle(TmmPrinter& st, const QString& titolo, double& y, int n, double inizioPagina,
                         const TStampaTabella& tabella) {
    const double limite = st.AltezzaPagina() - MargineBasso;
    double inizio = y;
    for (;;) {
        const double fondo = Blocco(st, titolo, inizio, n, tabella);
        if (fondo <= limite) {
            Cornice(st, inizio + st.AltezzaTesto(titolo), fondo);
            y = fondo + 2;
            return;
        }
        st.CancellaRettangolo(5, inizio, st.LarghezzaPagina() - 6, fondo);
        // A block taller than an empty page would start new pages forever:
        // it is printed from here across pages instead.
        if (fondo - inizio > limite - inizioPagina || inizio <= inizioPagina) break;
        st.NuovaPagina();
        inizio = inizioPagina;
    }
    // Taller than a page: once, across pages, breaking between rows of tables.
    const double h = Titolo(st, titolo, inizio);
    double alto = inizio + st.AltezzaTesto(titolo);
    double yt = inizio + h + 2, x = 8, yMassimo = yt;
    bool paginaVuota = true;  // no table on this page yet
    for (int i = 0; i < n; ++i) {
        double xp = x, yp = yt, ymp = yMassimo;
        tabella(i, xp, yp, ymp, false);
        if (!paginaVuota && ymp > limite) {
            Cornice(st, alto, yMassimo);
            st.NuovaPagina();
            x = 8;
            yt = yMassimo = alto = inizioPagina;
            paginaVuota = true;
        }
        const double primaX = x;
        tabella(i, x, yt, yMassimo, true);
        paginaVuota = paginaVuota && x == primaX;
    }
    Cornice(st, alto, yMassimo);
    y = yMassimo + 2;
}
