/*
 * Prints the guarantees grid through a TmmPrinter: a bold title in an enlarged font, then the rows
 * in the table font, block by block. The canvas font is shared state, changed for the title and
 * put back before the cells are drawn.
 */
#include "system/StampaGaranzie.h"

#include <algorithm>

#include "core/TGrigliaStampabile.h"
#include "core/TmmPrinter.h"

namespace {
constexpr int RighePerBlocco = 63;
constexpr double Sinistra = 60, Alto = 15, AltoIntestazione = 9.84, MmPerPixel = 0.27;
}  // namespace

QString TitoloStampaGaranzie(int errori) {
    static const char* const titoli[] = {"Stampa delle garanzie del sistema",
                                         "Stampa delle garanzie del sistema con un errore sul pronostico",
                                         "Stampa delle garanzie del sistema con due errori sul pronostico",
                                         "Stampa delle garanzie del sistema con tre errori sul pronostico"};
    return QString::fromLatin1(titoli[std::clamp(errori, 0, 3)]);
}

void StampaGaranzie(TmmPrinter& st, const TGrigliaStampabile& g, int errori) {
    QFont& font = st.TelaStampa().Font;
    const QFont tabella = font;
    QFont titolo = font;
    titolo.setBold(true);
    // A font sized in pixels reports -1 points, so the floor of 10 gives its title 14 points.
    titolo.setPointSize(std::max(font.pointSize(), 10) + 4);
    font = titolo;
    st.ScriviTestoCentrato(TitoloStampaGaranzie(errori), 5);
    font = tabella;
    const int righe = g.NumeroRighe(), colonne = g.NumeroColonne();
    // 130 rows give blocks of 63, 63 and 4; with no rows the title stands alone.
    for (int da = 0; da < righe; da += RighePerBlocco) {
        const int quante = std::min(RighePerBlocco, righe - da);
        if (da > 0) {
            st.NuovaPagina();
            st.StampaCelleGriglia(g, 0, 0, colonne, 1, Sinistra, AltoIntestazione, MmPerPixel);
        }
        st.StampaCelleGriglia(g, 0, da, colonne, quante, Sinistra, Alto, MmPerPixel);
    }
}
