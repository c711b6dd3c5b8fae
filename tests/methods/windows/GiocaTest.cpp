// The play window on a folder: methods in play, a damaged file, the plays of
// a date and of a colpo.
#include <QComboBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../SupportoMetodi.h"
#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "methods/TGiocoMetodi.h"
#include "methods/TMetodo.h"
#include "methods/windows/TFormGiocaMetodoSE.h"
#include "printing/windows/TFormStampaBollette.h"
#include "core/Colonne.h"
#include "support/TestSupport.h"
#include "support/StatoGlobale.h"
#include "support/Elemento.h"
#include "support/StampaInUso.h"

namespace {
// Y1 = E1, Y2 = E2, applied at draws whose E1 is below `soglia`.
void Salva(const QString& nome, int colpi, const char* condizione, int tipo = 0, bool puntataSingola = true) {
    TMetodo m;
    m.EspressioniSemplici[1] = "E1";
    m.EspressioniSemplici[2] = "E2";
    if (*condizione) {
        m.UtilizzaCondizioni = true;
        m.Condizioni[1] = condizione;
    }
    m.TipoPronostico = tipo;
    m.Gioco.NumeroDiColpi = colpi;
    m.Gioco.PuntataSingola = puntataSingola;
    m.RicreaGiocate();
    for (size_t c = 0; c < m.Gioco.Giocate.size(); ++c) {
        TGiocataMetodo& g = m.Gioco.Giocate[c]->Giocata(1);
        g.Numeri[0] = 1;
        g.Numeri[1] = c % 2 ? 0 : 1;
        g.Combinazioni = int(c) + 1;
    }
    ASSERT_TRUE(m.Salva(nome));
}
}  // namespace

TEST(Gioca, CartellaConUnFileDanneggiato) {
    TArchivioMetodi amb;
    amb.Riempi(50);
    TCartellaMetodi cm(testsupport::NuovaCartella());
    const QString& cartella = cm.cartella;
    // Applied only at draw 45 (numbers from the index: E1 = 46), 10 colpi:
    // in play, with the next draw its 5th colpo.
    Salva(cartella + "/a.mse", 10, "EstrazioneCorrente = 46");
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/b.mse", QByteArray(300, '\0')));
    Salva(cartella + "/c.mse", 3, "EstrazioneCorrente < 10");  // never in play
    Salva(cartella + "/d.mse", 10, "", 1, false);              // every recent draw in play
    {
        TFormGiocaMetodoSE f;
        f.show();
        EXPECT_EQ(f.CurrentCartella, cartella);
        ASSERT_EQ(f.ModelloMetodi->rowCount(), 4);
        auto cella = [&](int r, int c) { return Esiste(f.ModelloMetodi->item(r, c))->text(); };
        EXPECT_EQ(cella(0, 0), "a.mse");
        EXPECT_EQ(cella(0, 1), " " + amb.archivio.Estrazioni[45].Data.toString("dd/MM/yyyy"));
        EXPECT_EQ(cella(0, 2), " 5");
        EXPECT_EQ(cella(1, 1), " Non disp.");
        EXPECT_EQ(cella(2, 2), " Non disp.");
        EXPECT_EQ(cella(3, 2), " 1");
        ASSERT_EQ(amb.messaggi.Testi().size(), 1);
        EXPECT_TRUE(amb.messaggi.Testi()[0].startsWith("Errore durante il caricamento del file."));

        // The first method shown: its one date, colpo 5, its numbers.
        EXPECT_FALSE(f.GruppoMetodo->isHidden());
        EXPECT_EQ(f.ListaDate->count(), 1);
        EXPECT_EQ(f.SpinColpo->value(), 5);
        EXPECT_EQ(f.SpinColpo->maximum(), 10);
        const TEstrazione& e = amb.archivio.Estrazioni[45];
        EXPECT_EQ(Esiste(f.ModelloGiocate->item(0, 1))->text(), QStringLiteral("%1 %2 ").arg(e.Comb[0]).arg(e.Comb[1]));
        EXPECT_EQ(f.ModelloGiocate->rowCount(), 4);

        // A method never in play hides the group.
        f.GrigliaMetodi->selectRow(2);
        EXPECT_TRUE(f.GruppoMetodo->isHidden());
        // Different plays per colpo: the spin follows the chosen date and
        // shows that colpo's plays; a spin changed by hand returns to it.
        f.GrigliaMetodi->selectRow(3);
        EXPECT_FALSE(f.GruppoMetodo->isHidden());
        EXPECT_TRUE(f.StampaSchedineBtn->isHidden());
        EXPECT_TRUE(f.GrigliaGiocate->isColumnHidden(2));
        ASSERT_EQ(f.ListaDate->count(), 10);
        f.ListaDate->setCurrentIndex(7);
        EXPECT_EQ(f.SpinColpo->value(), 3);
        const TEstrazione& e47 = amb.archivio.Estrazioni[47];
        EXPECT_EQ(Esiste(f.ModelloGiocate->item(0, 1))->text(), QStringLiteral("%1 ").arg(e47.Comb[0]));  // colpo 3: one position
        f.SpinColpo->setValue(6);
        EXPECT_EQ(f.SpinColpo->value(), 3);
    }
}

TEST(Gioca, PartitaGiaVinta) {
    TArchivioMetodi amb;
    amb.Riempi(30);
    // The latest forecast won two draws later: with "Annulla tutte le giocate
    // alla prima vincita" it stops and is no longer in play.
    const TEstrazione& prima = amb.archivio.Estrazioni[27];
    TEstrazione& vinta = amb.archivio.Estrazioni[29];
    vinta.Comb[4] = prima.Comb[0];
    vinta.Comb[5] = prima.Comb[1];
    const QString cartella = testsupport::NuovaCartella();
    Salva(cartella + "/a.mse", 10, "EstrazioneCorrente = 28", 1);
    TMetodo m;
    std::vector<int> inGioco;
    bool letto = false;
    EXPECT_FALSE(SelectMetodo(m, cartella + "/a.mse", inGioco, letto) && !inGioco.empty());
    EXPECT_TRUE(letto);
    EXPECT_TRUE(inGioco.empty());
    m.AnnullaTutteLeGiocate = false;
    ASSERT_TRUE(m.Salva(cartella + "/b.mse"));
    EXPECT_TRUE(SelectMetodo(m, cartella + "/b.mse", inGioco, letto));
    EXPECT_EQ(inGioco, std::vector<int>{27});
}

namespace {
class TGiocaProva : public TFormGiocaMetodoSE {
public:
    bool conferma = true;
    std::vector<std::pair<int, TCombinazione>> stampate;
    bool ChiediStampaSchedine() override { return conferma; }
    bool StampaGiocata(TFormStampaBollette& s) override {
        EXPECT_TRUE(s.Metodi);
        EXPECT_TRUE(s.SchedineSingole);
        EXPECT_FALSE(s.SchedaRidotti);
        EXPECT_EQ(s.Colonne.NumeroDiColonne(), 1);
        stampate.push_back({s.NumeroDelSistema, s.Comb[1]});
        return true;
    }
};
}  // namespace

// One print run per play with numbers, each with its own numbers; the column
// length comes back.
TEST(Gioca, StampaSchedine) {
    TArchivioMetodi amb;
    amb.Riempi(40);
    TCartellaMetodi cm(testsupport::NuovaCartella());
    const QString& cartella = cm.cartella;
    TMetodo m;
    for (int k = 1; k <= 8; ++k) m.EspressioniSemplici[size_t(k)] = QStringLiteral("E1 + %1").arg(k * 3);
    m.UtilizzaCondizioni = true;
    m.Condizioni[1] = "EstrazioneCorrente = 38";
    for (int p = 0; p < 6; ++p) m.Gioco.Giocate[0]->Giocata(1).Numeri[size_t(p)] = 1;
    for (int p = 2; p < 8; ++p) m.Gioco.Giocate[0]->Giocata(3).Numeri[size_t(p)] = 1;
    ASSERT_TRUE(m.Salva(cartella + "/a.mse"));
    {
        const testsupport::StatoGlobale stato(7);
        TGiocaProva f;
        f.show();
        ASSERT_FALSE(f.GruppoMetodo->isHidden());
        EXPECT_FALSE(f.StampaSchedineBtn->isHidden());
        f.conferma = false;
        f.StampaSchedine();
        EXPECT_TRUE(f.stampate.empty());
        f.conferma = true;
        f.StampaSchedine();
        ASSERT_EQ(f.stampate.size(), 2u);  // plays 2 and 4 have no numbers
        EXPECT_EQ(f.stampate[0].first, 1);
        EXPECT_EQ(f.stampate[1].first, 3);
        const int e1 = amb.archivio.Estrazioni[37].Comb[0];
        ASSERT_EQ(f.stampate[1].second.NumElementi, 6);
        EXPECT_EQ(f.stampate[1].second.Numeri[1], (e1 + 9 - 1) % 90 + 1);
        EXPECT_EQ(NumeriPerColonna, 7);
    }
}

// "Stampa Prospetto": the print dialog on the printer in use, and the prospect
// printed there: to the file of the PDF writer, or to a queue that refuses
// it, which is told.
namespace {
// "Stampa Prospetto" of a method in play; the messages told given back.
QStringList StampaProspetto() {
    TArchivioMetodi amb;
    amb.Riempi(50);
    TCartellaMetodi cm(testsupport::NuovaCartella());
    Salva(cm.cartella + "/a.mse", 10, "EstrazioneCorrente = 46");
    TFormGiocaMetodoSE f;
    f.show();
    EXPECT_FALSE(f.GruppoMetodo->isHidden());
    QTest::mouseClick(f.StampaProspettoBtn, Qt::LeftButton);
    return amb.messaggi.Testi();
}
}  // namespace

TEST(Gioca, StampaProspettoSullaStampanteInUso) {
    testsupport::VerificaStampaSullaStampanteInUso("Impossibile stampare il prospetto", 1, 0, StampaProspetto);
}

// The prospect on the paper of the page set-up, whatever paper the queue the
// print dialog shows starts with.
TEST(Gioca, StampaProspettoSullaCartaImpostata) {
    RICHIEDE_CODA_LETTERA();
    testsupport::VerificaCartaDopoIlDialogo("612 x 792", "792 x 612", StampaProspetto);
}
