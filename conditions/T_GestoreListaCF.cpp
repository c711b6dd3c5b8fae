#include "conditions/T_GestoreListaCF.h"

#include <QFont>

#include "conditions/T_ColonnaFiltro.h"
#include "core/TTelaStampa.h"
#include "core/TmmPrinter.h"

namespace {
// One strip of cells from node primo (list position indice) at y: the title
// only on the first strip; stops at the cell that passes the page width,
// which is blanked and left for the next strip. Returns the bottom; primo
// becomes the first item not printed (null when all were).
double Striscia(TmmPrinter& st, const QString& titolo, TNodoCondizione*& primo, int& indice, double y) {
    const double alto = y;
    if (indice == 0) {
        QFont& f = st.TelaStampa().Font;
        const bool grassetto = f.bold();
        f.setBold(true);
        st.ScriviTestoCentrato(titolo, y);
        y += st.AltezzaTesto(titolo);
        f.setBold(grassetto);
    }
    double x = 8, fondo = y + 2;
    const double cima = y + 2;
    for (; primo; primo = primo->Successivo, ++indice) {
        auto* c = dynamic_cast<T_ColonnaFiltro*>(primo->Condizione.get());
        if (!c || !c->Attiva) continue;
        const double inizio = x;
        double f = fondo;
        T_ColonnaFiltro::StampaCellaFiltro(*c, x, indice, f, st, cima);
        if (x > st.LarghezzaPagina() - 4 && inizio > 8) {
            st.CancellaRettangolo(inizio, cima, x, f);
            break;
        }
        fondo = f;
    }
    st.Rettangolo(6, alto, st.LarghezzaPagina() - 6, fondo);
    return fondo;
}
}  // namespace

void T_GestoreListaCF::Stampa(double& y, TmmPrinter& st) {
    TNodoCondizione* nodo = Lista->Testa;
    int indice = 0;
    bool nuovaPagina = false;  // a strip is reprinted on a new page only once
    while (true) {
        TNodoCondizione* inizio = nodo;
        const int indiceInizio = indice;
        const double fondo = Striscia(st, NomeEsteso, nodo, indice, y);
        if (fondo > st.AltezzaPagina() && !nuovaPagina) {
            st.CancellaRettangolo(5, y, st.LarghezzaPagina() - 5, fondo);
            st.NuovaPagina();
            y = 5;
            nodo = inizio;
            indice = indiceInizio;
            nuovaPagina = true;
            continue;
        }
        nuovaPagina = false;
        y = fondo + 2;
        if (!nodo) return;
        y -= 2;
    }
}
