/*
 * Holds what the condition types have in common: the full name, the copy of the base fields, and
 * the printing of tables and grid cells. Derived classes call Assegna first and then copy their
 * own data. The printing methods leave the layout to StampaBloccoTabelle and supply only the
 * drawing of each table.
 */
#include "conditions/T_Cond_Common.h"

#include <algorithm>

#include "conditions/RegistroEditor.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/T_PunteggioInt_Common.h"
#include "conditions/T_Punteggio_Common.h"
#include "core/TmmPrinter.h"

void T_Cond_Common::ComponiNomeEsteso(const QString& percorso, const QString& nome) {
    // Cut to 255 characters before the first one is dropped, so at most 254 remain. An empty path
    // with "Vortice" gives "Vortice", and "\A" gives "A\Vortice"; a path that is not empty must
    // therefore start with the backslash.
    NomeEsteso = (percorso + QLatin1Char('\\') + nome).left(255);
    NomeEsteso.remove(0, 1);
}

void T_Cond_Common::ImpostaNomeEsteso(const QString& percorso) { ComponiNomeEsteso(percorso, Nome); }

void T_Cond_Common::Modifica() { ApriEditorCondizione(*this); }

void T_Cond_Common::Assegna(const T_Cond_Common& s) {
    Attiva = s.Attiva;
    Abilitata = s.Abilitata;
    Tipo = s.Tipo;
    Nome = s.Nome;
    NomeEsteso = s.NomeEsteso;
    Variante = s.Variante;
    Selezionata = s.Selezionata;
}

void T_Cond_Common::StampaPunteggi(const std::vector<T_Punteggio_Common*>& tabelle, double& y, bool campoVisibile,
                                   TmmPrinter& st) {
    StampaBloccoTabelle(st, NomeEsteso, y, int(tabelle.size()),
                        [&](int i, double& x, double& yt, double& ym, bool disegna) {
                            tabelle[size_t(i)]->Stampa(x, yt, st, campoVisibile, ym, disegna);
                        });
}

void T_Cond_Common::StampaPunteggiInt(const std::vector<T_PunteggioInt_Common*>& tabelle, double& y,
                                      TmmPrinter& st) {
    StampaBloccoTabelle(st, NomeEsteso, y, int(tabelle.size()),
                        [&](int i, double& x, double& yt, double& ym, bool disegna) {
                            tabelle[size_t(i)]->Stampa(x, yt, st, ym, disegna);
                        });
}

// Draws the number k + 1 in three digits and, in a box below it, the first letters of the name one
// under the other.
void T_Cond_Common::StampaCellaCondizione(const T_Cond_Common& sotto, double& x, int k, double y, int lettere,
                                          TmmPrinter& st, double& fondoMinimo) {
    const QString numero = QString::number(k + 1).rightJustified(3, QLatin1Char('0'));
    st.ScriviTesto(numero, x, y);
    const double hn = st.AltezzaTesto(numero);
    const double h = st.AltezzaTesto(QStringLiteral("1X2"));
    const double larghezza = 3 * st.LarghezzaTesto(QStringLiteral("X"));
    for (int i = 0; i < lettere && i < sotto.Nome.size(); ++i) {
        const QString c = sotto.Nome.mid(i, 1);
        st.ScriviTesto(c, x + (larghezza - st.LarghezzaTesto(c)) / 2, y + hn + 1 + i * 0.9 * h);
    }
    const double alto = y + hn;
    // The height depends on lettere, not on the name's length, so cells given the same count are
    // equally tall even when a name is shorter.
    const double fondo = alto + 1.1 * lettere * h + 2;
    st.Rettangolo(x, alto, x + larghezza, fondo);
    x += larghezza + 2;
    fondoMinimo = std::max(fondoMinimo, fondo + 2);
}
