// Many methods over one range: the parallel run gives what the serial one
// gives, an unreadable file stops there, a faulty script only skips its method.
#include <QFileInfo>

#include "SupportoMetodi.h"
#include "methods/TMetodo.h"
#include "methods/TSpoglioMultiplo.h"
#include "support/TestSupport.h"

namespace {
// Saves a small method as a file and returns its path; k varies the delay argument, kind of
// forecast and number of colpi. For k = 7 that is kind 1, 6 colpi and "m07.mse". A failed save is
// reported but the path is still returned.
QString Metodo(const QString& cartella, int k, const QString& espressione, bool sweep = false) {
    TMetodo m;
    m.EspressioniSemplici[1] = espressione;
    m.EspressioniSemplici[2] = sweep ? QStringLiteral("numeroritardato(X1(1,3))") : QStringLiteral("numeroritardato(%1)").arg(k % 5 + 1);
    m.TipoPronostico = k % 2;
    m.Gioco.NumeroDiColpi = 3 + k % 4;
    // Runs after the number of colpi is set and before the play is filled in.
    m.RicreaGiocate();
    TGiocataMetodo& g = m.Gioco.Giocate[0]->Giocata(1);
    g.Numeri[0] = 1;
    g.Numeri[1] = k % 2 == 0;  // the fixed ones play one number: it comes out again often
    g.Combinazioni = 1;
    const QString nome = cartella + QStringLiteral("/m%1.mse").arg(k, 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(m.Salva(nome));
    return nome;
}

// Compares two runs field by field. A failed ASSERT leaves only this function, not the calling
// test, so callers check the sizes they index themselves.
void Uguali(const TSpoglioMultiplo& a, const TSpoglioMultiplo& b) {
    ASSERT_EQ(a.Risultati.size(), b.Risultati.size());
    for (size_t i = 0; i < a.Risultati.size(); ++i) {
        const TRisultatoMetodo &x = a.Risultati[i], &y = b.Risultati[i];
        SCOPED_TRACE(x.File.toStdString());
        EXPECT_EQ(x.Letto, y.Letto);
        EXPECT_EQ(x.Elaborato, y.Elaborato);
        EXPECT_EQ(x.Messaggi, y.Messaggi);
        // Amounts may differ by a few units in the last place; counts, messages and win lists must
        // match exactly.
        EXPECT_DOUBLE_EQ(x.Investito, y.Investito);
        EXPECT_DOUBLE_EQ(x.Vincita, y.Vincita);
        EXPECT_EQ(x.Rendimento, y.Rendimento);
        ASSERT_EQ(x.Vincite.size(), y.Vincite.size());
        for (size_t k = 0; k < x.Vincite.size(); ++k) {
            EXPECT_EQ(x.Vincite[k].DataUscita, y.Vincite[k].DataUscita);
            EXPECT_EQ(x.Vincite[k].Numeri, y.Vincite[k].Numeri);
            EXPECT_EQ(x.Vincite[k].Esito, y.Vincite[k].Esito);
        }
    }
    EXPECT_DOUBLE_EQ(a.Investito, b.Investito);
    EXPECT_DOUBLE_EQ(a.Vincita, b.Vincita);
    EXPECT_EQ(a.Rendimento, b.Rendimento);
    EXPECT_EQ(a.Interrotto, b.Interrotto);
    EXPECT_EQ(a.UltimoIndice, b.UltimoIndice);
    // Both last methods are dereferenced below, so this helper does not suit a run without
    // methods, where Ultimo is null.
    ASSERT_TRUE(a.Ultimo && b.Ultimo);
    EXPECT_EQ(a.Ultimo->EspressioniSemplici[1], b.Ultimo->EspressioniSemplici[1]);
    EXPECT_EQ(a.Ultimo->Casi.Esaminati, b.Ultimo->Casi.Esaminati);
}
}  // namespace

TEST(SpoglioMultiplo, ParalleloComeSeriale) {
    TArchivioMetodi amb;
    amb.RiempiCasuale(400);
    // Prizes from 9.0 to 21.0, different for each category, so a win counted in the wrong category
    // changes the amounts.
    for (auto& e : amb.archivio.Estrazioni)
        for (int c = 3; c <= 7; ++c) e.Quote.VinCat[c].Quota = c * 3.0;
    const QString cartella = testsupport::NuovaCartella();
    QStringList files;
    // Twelve methods with two special ones in the middle: m04 has an expression that does not
    // compile, m07 sweeps X1 from 1 to 3.
    for (int k = 0; k < 12; ++k)
        files << Metodo(cartella, k, k == 4 ? QStringLiteral("E1 +* 2") : QStringLiteral("E%1").arg(k % 6 + 1), k == 7);
    // The last argument is the number of parallel workers: 1 gives the serial reference. The range
    // ends at 399, the last index of the 400 draws.
    const TSpoglioMultiplo serie = EseguiSpoglioMultiplo(files, 100, 399, 1);
    const TSpoglioMultiplo parallelo = EseguiSpoglioMultiplo(files, 100, 399, 6);
    Uguali(serie, parallelo);
    ASSERT_EQ(serie.Risultati.size(), 12u);
    EXPECT_FALSE(serie.Interrotto);
    EXPECT_FALSE(serie.Risultati[4].Elaborato);  // the faulty script: no rows, the run goes on
    // value(0) gives an empty string when there are no messages, so a missing one fails the check
    // instead of reading past the list.
    EXPECT_TRUE(serie.Risultati[4].Messaggi.value(0).startsWith(QString::fromUtf8("Errore nel codice sorgente\nErrore nell'espressione Nº 1")));
    EXPECT_TRUE(serie.Risultati[7].Messaggi.value(0).startsWith("Rendimento massimo del "));
    EXPECT_TRUE(serie.Risultati[5].Elaborato);
    EXPECT_EQ(serie.Ultimo->EspressioniSemplici[1], "E6");  // the last file, m11
    EXPECT_EQ(serie.UltimoIndice, 399);
    int vincite = 0;
    for (const auto& r : serie.Risultati) vincite += int(r.Vincite.size());
    // Without at least one win, the comparison of the win lists would prove nothing.
    EXPECT_GT(vincite, 0);

    // An unreadable file in the middle stops the run there.
    ASSERT_TRUE(testsupport::ScriviFile(files[6], QByteArray(100, '\0')));
    const TSpoglioMultiplo s2 = EseguiSpoglioMultiplo(files, 100, 399, 1);
    const TSpoglioMultiplo p2 = EseguiSpoglioMultiplo(files, 100, 399, 5);
    Uguali(s2, p2);
    EXPECT_TRUE(s2.Interrotto);
    // m00 to m06: the unreadable file keeps its own row, and m07 to m11 have none, even when
    // several workers run at once.
    ASSERT_EQ(s2.Risultati.size(), 7u);
    EXPECT_FALSE(s2.Risultati[6].Letto);
    EXPECT_EQ(s2.Ultimo->EspressioniSemplici[1], "E6");  // m05, the last that read

    // Nothing selected: zeros.
    const TSpoglioMultiplo vuoto = EseguiSpoglioMultiplo({}, 100, 399, 4);
    EXPECT_TRUE(vuoto.Risultati.empty());
    EXPECT_EQ(vuoto.Investito, 0.0);
    // With nothing invested there is no quotient to take, so the yield is plainly 0.
    EXPECT_EQ(vuoto.Rendimento, 0);
    EXPECT_FALSE(vuoto.Ultimo);
}

// Both ends of the range are included, so 20 to 20 examines one case. It can show no win, because
// no later draw lies within the range.
TEST(SpoglioMultiplo, UnaSolaEstrazione) {
    TArchivioMetodi amb;
    amb.Riempi(50);
    const QString cartella = testsupport::NuovaCartella();
    const TSpoglioMultiplo s = EseguiSpoglioMultiplo({Metodo(cartella, 1, "E1")}, 20, 20, 2);
    ASSERT_EQ(s.Risultati.size(), 1u);
    EXPECT_TRUE(s.Risultati[0].Vincite.empty());
    EXPECT_EQ(s.Ultimo->Casi.Esaminati, 1);
}
