/*
 * Stores, prices and prints lists of base-and-variant slips. A slip reads and writes its own
 * record, and the list class puts these records one after another with nothing between them, so
 * the file size alone tells how many slips there are. Loading fills new objects at both levels and
 * assigns them only once the checks have passed. The printed table carries one vertical position
 * through the slips, and the number rows move it down when they wrap.
 */
#include "printing/TGestoreBV.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>

#include "core/Colonne.h"
#include "core/TmmPrinter.h"
#include "core/Numerici.h"
#include "platform/FileBinario.h"

bool TSchedinaBV::Salva(TFileBinario& f) const {
    // Carica reads in this same order, so a change here needs the same change there and in
    // DimensioneRecord.
    return Basi.ScriviFissa(f) && Varianti.ScriviFissa(f) && ScriviValore<uint8_t>(f, NumBasi);
}

bool TSchedinaBV::Carica(TFileBinario& f) {
    TSchedinaBV s;
    if (!s.Basi.LeggiFissa(f) || !s.Varianti.LeggiFissa(f) || !LeggiValore(f, s.NumBasi)) return false;
    if (s.NumBasi < 1 || s.NumBasi > 5 || !s.Basi.NumeriDistintiDa1A90() ||
        !s.Varianti.NumeriDistintiDa1A90()) return false;
    *this = s;
    return true;
}

// Variants that are also bases are left out first. With 5 bases, NumBasi 2 and 10 variants of
// which 1 is a base, the result is C(5,2) x C(9,4) = 10 x 126 = 1260.
int64_t TSchedinaBV::Combinazioni() const {
    int varianti = 0;
    for (int i = 1; i <= Varianti.NumElementi; ++i) varianti += !Basi.Contiene(Varianti.Numeri[i]);
    return CoefficienteBinomiale(Basi.NumElementi, NumBasi) * CoefficienteBinomiale(varianti, 6 - NumBasi);
}

double TSchedinaBV::Costo() const { return double(Combinazioni()) * CostoDiUnaColonna(6); }

bool TGestoreBV::Salva(const QString& nome) const {
    return SalvaFileBinario(nome, [this](TFileBinario& f) {
        for (const TSchedinaBV& s : Schedine)
            if (!s.Salva(f)) return false;
        return true;
    });
}

bool TGestoreBV::Carica(const QString& nome) {
    QFile file(nome);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Refused before reading unless the length is a whole number of records: 810 bytes are two
    // slips, 811 are an error.
    if (file.size() % TSchedinaBV::DimensioneRecord != 0) return false;
    TFileBinario f(file);
    std::vector<TSchedinaBV> lette;
    lette.reserve(size_t(file.size() / TSchedinaBV::DimensioneRecord));
    while (!f.FineFile()) {
        TSchedinaBV s;
        if (!s.Carica(f)) return false;
        lette.push_back(s);
    }
    Schedine = std::move(lette);
    return true;
}

double TGestoreBV::CostoTotale() const {
    double t = 0.0;
    for (const TSchedinaBV& s : Schedine) t += s.Costo();
    return t;
}

namespace {
// The label at 10 mm, then the numbers, wrapping before the right margin.
void RigaNumeriBV(TmmPrinter& st, const QString& etichetta, const TCombinazione& numeri, double& y) {
    st.ScriviTesto(etichetta, 10.0, y);
    // Wrapped lines restart here, under the first number and not under the label.
    const double inizio = 10.0 + st.LarghezzaTesto(etichetta) + 1.5;
    double x = inizio;
    for (int i = 1; i <= numeri.NumElementi; ++i) {
        if (x > st.LarghezzaPagina() - 15.0) {
            y += st.AltezzaTesto(QStringLiteral("99"));
            x = inizio;
        }
        const QString t = QStringLiteral("%1 ").arg(int(numeri.Numeri[i]), 2);
        st.ScriviTesto(t, x, y);
        x += st.LarghezzaTesto(t) + 1.0;
    }
}
}  // namespace

void StampaTabulatoBV(TmmPrinter& st, const TGestoreBV& gestore, const QString& nomeFile) {
    TTelaStampa& tela = st.TelaStampa();
    tela.Font = QFont(QStringLiteral("Courier New"), 10);
    tela.SpessorePenna = 2;
    st.ScriviTestoCentrato(QStringLiteral("Stampa del Tabulato del Sistema ") + QFileInfo(nomeFile).fileName(), 1.0);
    double y = 15.0;
    int n = 0;
    for (const TSchedinaBV& s : gestore.Schedine) {
        ++n;
        const double h = st.AltezzaTesto(QStringLiteral("Schedina"));
        // Room for four lines and a 4 mm gap above a 10 mm bottom margin. With h = 4 on a 297 mm
        // page, a slip that would start below 267 goes to a new page.
        if (y + 4 * h + 4 > st.AltezzaPagina() - 10) {
            st.NuovaPagina();
            y = 15.0;
        }
        st.ScriviTestoCentrato(QStringLiteral("Schedina Nº %1").arg(n), y);
        y += h;
        st.ScriviTesto(QStringLiteral("Tipo : B%1").arg(int(s.NumBasi)), 10.0, y);
        y += h;
        RigaNumeriBV(st, QStringLiteral("Numeri nelle Basi : "), s.Basi, y);
        y += h;
        RigaNumeriBV(st, QStringLiteral("Numeri nelle Varianti : "), s.Varianti, y);
        y += h + 4;
    }
}
