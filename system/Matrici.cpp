/*
 * Turns a system's characteristics into a matrix file name and back, picks the file to read and
 * maps its columns onto real numbers. MatriceDaLeggere chooses between the system's own matrix and
 * the smaller base one, and its FisseElim must go on to CaricaMatrice, which puts the removed
 * fixed numbers back.
 */
#include "system/Matrici.h"

#include <QFileInfo>
#include <algorithm>

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/TCombinazione.h"
#include "core/T_GestoreListaColonne.h"

QString NomeMatrice(int N, int F, int G, int L, int E, int V, const QString& Suffisso) {
    // The name's order differs from the parameters': N=10, F=0, G=3, L=6, E=6, V=1 gives
    // N10F0G3V1E6L6.Cmb.
    QString s = QStringLiteral("N%1F%2G%3V%4E%5L%6")
                    .arg(N, 2, 10, QLatin1Char('0'))
                    .arg(F)
                    .arg(G)
                    .arg(V)
                    .arg(E)
                    .arg(L);
    if (!Suffisso.isEmpty()) s += QLatin1Char('_') + Suffisso;
    return s + QStringLiteral(".Cmb");
}

QString NomeMatriceBase(int N, int F, int G, int L, int E, int V) {
    // N=20, F=2, G=5, L=6, E=6, V=1 gives N18F0G3V1E4L4.Cmb.
    return NomeMatrice(N - F, 0, std::max(G - F, 0), L - F, std::max(E - F, 0), V);
}

namespace {
bool Numero(const QString& t, int& v) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    bool ok = false;
    v = t.toInt(&ok);
    return ok;
}
}  // namespace

bool AnalizzaNomeMatrice(const QString& Nome, int& N, int& F, int& G, int& L, int& E, int& V) {
    const QString s = QFileInfo(Nome).completeBaseName().toUpper();
    // Thirteen is the shortest full name, such as N07F0G3V1E6L6. N, F and G sit at fixed places,
    // while V, E and L are found by their letters because V may have two digits.
    if (s.size() < 13) return false;
    QString n = s.mid(1, 2);
    if (n.startsWith(QLatin1Char('0'))) n.remove(0, 1);
    if (!Numero(n, N) || !Numero(s.mid(4, 1), F) || !Numero(s.mid(6, 1), G)) return false;
    QString resto = s.mid(8);
    const int e = resto.indexOf(QLatin1Char('E'));
    if (e < 0 || !Numero(resto.left(e), V)) return false;
    resto = resto.mid(e + 1);
    const int l = resto.indexOf(QLatin1Char('L'));
    if (l < 0 || !Numero(resto.left(l), E)) return false;
    resto = resto.mid(l + 1);
    const int u = resto.indexOf(QLatin1Char('_'));
    return Numero(u >= 0 ? resto.left(u) : resto, L);
}

QString MatriceDaLeggere(const QString& Cartella, const QString& Nome, int& FisseElim) {
    const QString nudo = QFileInfo(Nome).fileName();
    FisseElim = 0;
    if (QFileInfo::exists(Cartella + QLatin1Char('/') + nudo)) return nudo;
    int N, F, G, L, E, V;
    if (!AnalizzaNomeMatrice(nudo, N, F, G, L, E, V)) return nudo;
    FisseElim = F;
    return NomeMatriceBase(N, F, G, L, E, V);
}

bool CaricaMatrice(const QString& Nome, T_GestoreListaColonne& Colonne, int FisseElim, const TCombinazione& Numeri,
                   const QString& Cartella) {
    const QString cartella = Cartella.isEmpty() ? CartellaMatrici() : Cartella;
    T_GestoreListaColonne lette;
    if (!lette.CaricaDaFileFN(cartella + QLatin1Char('/') + QFileInfo(Nome).fileName())) return false;
    if (lette.Vuota()) {
        Colonne.Clear();
        return true;
    }
    const int n = NumeriInColonna(lette.First());
    const int f = FisseElim > 0 ? FisseElim : 0;
    if (n + f > 8) return false;
    for (int64_t i = 0; i < lette.NumeroDiColonne(); ++i) {
        T_Colonna& c = lette[i];
        T_Colonna m{};
        // With f = 2 the stored column 1 3 4 5 becomes 1 2 3 5 6 7; these are positions in Numeri,
        // so the fixed numbers must be its first f entries.
        for (int k = 0; k < f; ++k) m[size_t(k)] = uint8_t(k + 1);
        for (int k = 0; k < n; ++k) m[size_t(k + f)] = uint8_t(c[size_t(k)] + f);
        for (int k = 0; k < n + f; ++k) {
            const int pos = m[size_t(k)];
            if (pos < 1 || pos > Numeri.NumElementi) return false;
            m[size_t(k)] = uint8_t(Numeri.Numeri[pos]);
        }
        // Ascending positions give ascending numbers only if Numeri is itself ascending.
        OrdinaColonna(m);
        c = m;
    }
    return Colonne.Copia(lette);
}
