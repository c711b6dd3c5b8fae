#include "system/TGestoreListaMatrici.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <vector>

#include "core/CartelleDati.h"
#include "system/Matrici.h"

namespace {
struct TVoce {
    QString nome;
    int N, F, G, L, E, V;
};

// By N, F, G, V, E, L; two reduced matrices compare their errors E - G in
// place of G.
int Confronta(const TVoce& a, const TVoce& b) {
    const bool ridotte = a.G < a.E && b.G < b.E;
    const std::array<int, 6> ka{a.N, a.F, ridotte ? a.E - a.G : a.G, a.V, a.E, a.L};
    const std::array<int, 6> kb{b.N, b.F, ridotte ? b.E - b.G : b.G, b.V, b.E, b.L};
    return ka < kb ? -1 : kb < ka ? 1 : 0;
}
}  // namespace

TGestoreListaMatrici::TGestoreListaMatrici(const QString& cartella)
    : CurrDir(cartella.isEmpty() ? CartellaMatrici() : cartella) {}

void TGestoreListaMatrici::AggiornaLista(int NFisse, bool SoloSestine) {
    Lista.clear();
    std::vector<TVoce> voci;
    const QFileInfoList files = QDir(CurrDir).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& fi : files) {
        if (fi.suffix().compare(QLatin1String("Cmb"), Qt::CaseInsensitive) != 0) continue;
        TVoce v{fi.fileName(), 0, 0, 0, 0, 0, 0};
        if (!AnalizzaNomeMatrice(v.nome, v.N, v.F, v.G, v.L, v.E, v.V)) continue;
        if (v.L > 5 && v.G > 1) voci.push_back(v);
        if (v.L > 2 && !fi.completeBaseName().contains(QLatin1Char('_')) && v.F == 0) {
            for (int i = 1; i <= NFisse; ++i) {
                const int l = v.L + i;
                if (SoloSestine ? l != 6 : (l < 6 || l > 8)) continue;
                voci.push_back({NomeMatrice(v.N + i, i, v.G + i, l, v.E + i, v.V), v.N + i, i, v.G + i, l, v.E + i,
                                v.V});
            }
        }
    }
    // Insertion keeps equal entries in the order found and stays in bounds
    // whatever the mixed comparison of reduced and orthogonal matrices gives.
    for (size_t i = 1; i < voci.size(); ++i)
        for (size_t j = i; j > 0 && Confronta(voci[j], voci[j - 1]) < 0; --j) std::swap(voci[j], voci[j - 1]);
    for (const TVoce& v : voci) Lista << v.nome;
}

void TGestoreListaMatrici::Nome2NomeEffettivo(QString& Nome, int& FisseElim) const {
    Nome = MatriceDaLeggere(CurrDir, Nome, FisseElim);
}
