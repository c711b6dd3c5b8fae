/*
 * Follows the uses of recovery levels, counted by letter, from the single count to the verdict on
 * a column. ContaErroreLink records a use and tells whether its level still allows it.
 * VerificaColonna then compares the counts with the tables of accepted values and updates the
 * statistics, and superlinks sum the same counters over chosen letters and levels. The order
 * matters: the letters in use are refreshed after the conditions change, Prepara follows a change
 * to the tables, and the counters are cleared before each column. The other tests cover the file
 * sections, the editor copies and printing.
 */
#include <gtest/gtest.h>

#include "SupportoLink.h"
#include "core/TmmPrinter.h"
#include "support/PaginePdf.h"
#include "support/TestSupport.h"

namespace {
// One call to ContaErroreLink and the answer expected from it.
struct Uso {
    char lettera;
    int livello;
    bool atteso;
};
}  // namespace

TEST(Link, Verdetto) {
    struct Caso {
        const char* nome;
        std::vector<Uso> usi;
        std::vector<int> ammessiA;  // empty: table A not used
        std::vector<int> ammessiTotale;
        bool verdetto;
        int totale;
    };
    // Level n allows n uses, so the second use of level 1 and the fourth of level 3 get false.
    // Those uses are still counted, and the verdict stays true because it depends only on the
    // tables. Uses of C count nothing in the total, as no condition refers to that letter. In the
    // last case the total is 0, and a table accepting only 1 and 2 refuses it.
    const Caso casi[] = {
        {"second use of level 1", {{'A', 1, true}, {'A', 1, false}}, {}, {}, true, 2},
        {"three uses of level 3, then one over",
         {{'A', 3, true}, {'A', 3, true}, {'A', 3, true}, {'A', 3, false}}, {}, {}, true, 4},
        {"within the letter's budget", {{'A', 2, true}, {'A', 2, true}}, {0, 1, 2}, {}, true, 2},
        {"one over the letter's budget", {{'A', 2, true}, {'A', 2, true}}, {0, 1}, {}, false, 2},
        {"within the total", {{'A', 2, true}, {'B', 1, true}}, {}, {0, 1, 2}, true, 2},
        {"one over the total", {{'A', 2, true}, {'A', 2, true}, {'B', 1, true}}, {}, {0, 1, 2}, false, 3},
        {"a letter not in use is not counted", {{'C', 5, true}, {'C', 5, true}, {'C', 5, true}}, {}, {0}, true, 0},
        {"no recovery, total must accept 0", {}, {}, {1, 2}, false, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TAmbienteLink amb;
        // The last argument is the recovery level. The two conditions put A and B in use, and
        // their levels add up to the 3 checked below.
        amb.gestore.ImpostaCondizione(1, ConRecupero(amb.gestore, u'A', 3, 2));
        amb.gestore.ImpostaCondizione(2, ConRecupero(amb.gestore, u'B', 4, 1));
        amb.link.AggiornaLinkUsate();
        EXPECT_EQ(amb.link.LinkUsate, "AB");
        EXPECT_EQ(amb.link.TotaleLivelli, 3);  // level 2 of A, level 1 of B
        // Clears the letter's table, so that only the values listed in the case are ticked.
        Accetta(*amb.link.Lettera(u'A').ErroriAmmessi, std::initializer_list<int>{});
        for (int v : c.ammessiA) amb.link.Lettera(u'A').ErroriAmmessi->Presenza.Valori[size_t(v)].Stato = 1;
        for (int v : c.ammessiTotale) amb.link.ErroriAmmessiTotale->Presenza.Valori[size_t(v)].Stato = 1;
        // True as soon as one table, the letter's or the total's, has a value ticked.
        EXPECT_EQ(amb.link.Prepara(), !c.ammessiA.empty() || !c.ammessiTotale.empty());
        amb.link.AzzeraContatori();
        // The uses are replayed in order, since the answer depends on how many came before at the
        // same level.
        for (const Uso& u : c.usi) EXPECT_EQ(amb.link.Lettera(QChar(u.lettera)).ContaErroreLink(u.livello), u.atteso);
        EXPECT_EQ(amb.link.VerificaColonna(), c.verdetto);
        EXPECT_EQ(amb.link.TotaleErrori, c.totale);
    }
}

TEST(Link, ErroriStatisticheERapporto) {
    TAmbienteLink amb;
    amb.gestore.ImpostaCondizione(1, ConRecupero(amb.gestore, u'A', 3, 1));
    amb.link.AggiornaLinkUsate();
    amb.link.AzzeraStatistiche();
    // A may have 0 or 1 uses while the total accepts up to 3, so with two uses only the letter's
    // own table can refuse.
    Accetta(*amb.link.Lettera(u'A').ErroriAmmessi, {0, 1});
    Accetta(*amb.link.ErroriAmmessiTotale, {0, 1, 2, 3});
    amb.link.Prepara();
    T_RecCondizioni_Common& a = amb.link.Lettera(u'A');
    EXPECT_EQ(a.ErroriAmmessi->Caption, "Errori Ammessi nella Link A");
    EXPECT_TRUE(a.ContaErroreLink(1));
    // Refused, but counted all the same: the letter's count and the level's counter both reach 2.
    EXPECT_FALSE(a.ContaErroreLink(1));
    EXPECT_EQ(a.Errori(), 2);
    EXPECT_EQ(a.ContatoreLivello(1), 2);
    // This call also feeds the statistics. StatErrori is indexed by the letter's count, here 2,
    // while the level statistic shows 1 for level 1 although the level was used twice.
    EXPECT_FALSE(amb.link.VerificaColonna());
    EXPECT_EQ(a.StatLivelli->Frequenza(1), 1);
    EXPECT_EQ(a.StatErrori->Frequenza(2), 1);

    amb.gestore.ListaErrori.clear();
    // Two entries, for the letter's count and for the level used too often. The total of 2 is
    // accepted, so it adds none.
    amb.link.ElencaErrori(amb.gestore);
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 2u);
    const TErrore& e0 = amb.gestore.ListaErrori[0];
    EXPECT_EQ(e0.Condizione, "Errori Amessi nelle Link");
    EXPECT_EQ(e0.Tipo, "Link A");
    EXPECT_EQ(e0.Punteggio, "2");
    const TErrore& e1 = amb.gestore.ListaErrori[1];
    EXPECT_EQ(e1.Condizione, "Livelli di Recupero Link A");
    EXPECT_EQ(e1.Tipo, "Livello 1");
    EXPECT_EQ(e1.Punteggio, "2");

    // Counters back to zero; saved and restored for a trial evaluation.
    amb.link.AzzeraContatori();
    EXPECT_EQ(a.Errori(), 0);
    EXPECT_EQ(a.ContatoreLivello(1), 0);
    EXPECT_TRUE(a.ContaErroreLink(1));
    EXPECT_TRUE(amb.link.VerificaColonna());
    // Saved with one use counted. The trial use raises the count to 2, and restoring brings both
    // the letter and the total back to 1.
    amb.link.SalvaContatori();
    EXPECT_FALSE(a.ContaErroreLink(1));
    amb.link.RipristinaContatori();
    EXPECT_EQ(a.Errori(), 1);
    EXPECT_EQ(amb.link.TotaleErrori, 1);
    // The statistics restart.
    amb.link.AzzeraStatistiche();
    EXPECT_EQ(a.StatLivelli->Frequenza(1), 0);
    EXPECT_EQ(a.Eventi(), 0);
}

TEST(Link, NelTestDellaColonna) {
    TAmbienteLink amb;
    // Two conditions of distance 1 with value 5 (1 2 3 4 5 6) in recovery on
    // A at level 1: one use passes, the second one is refused.
    amb.gestore.ImpostaCondizione(1, ConRecupero(amb.gestore, u'A', 5, 1));
    // Conditions, then the letters in use, then the tables: the same order is followed wherever a
    // column is judged as a whole.
    amb.sistema.PreparaCondizionamenti();
    amb.link.AggiornaLinkUsate();
    amb.link.Prepara();
    const T_Colonna c = Colonna({1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(c));
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(c));  // counters reset per column
    amb.gestore.ImpostaCondizione(2, ConRecupero(amb.gestore, u'A', 5, 1));
    // Needed again because a condition was added. The letters in use need no refresh, since A was
    // already among them.
    amb.sistema.PreparaCondizionamenti();
    EXPECT_FALSE(amb.gestore.ColonnaAccettata(c));
    // With 7 in place of 6 the column has four pairs at distance 1 instead of five, so neither
    // condition calls on its recovery level.
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(Colonna({1, 2, 3, 4, 5, 7})));
}

TEST(Link, SezioneDelFileDiSistema) {
    TAmbienteLink amb;
    Accetta(*amb.link.Lettera(u'C').ErroriAmmessi, {0, 4});
    // State, level and a letter that differs from the table's own, to check that these fields
    // travel through the file too.
    amb.link.Lettera(u'Z').ErroriAmmessi->Presenza.Valori[7] = {2, 3};
    amb.link.Lettera(u'Z').ErroriAmmessi->Presenza.Lettera = u'Q';
    Accetta(*amb.link.ErroriAmmessiTotale, {99});
    bool ok = false;
    const QByteArray dati = ScriviInMemoria([&](TFileBinario& f) { return amb.link.Salva(f); }, &ok);
    ASSERT_TRUE(ok);
    // One table for each of the 26 letters and one for the total, 424 bytes each: 11448 bytes with
    // no header.
    ASSERT_EQ(dati.size(), 27 * 424);

    T_Link_Common letto(&amb.gestore);
    qint64 rimasti = -1;
    ASSERT_TRUE(LeggiDaMemoria(dati, [&](TFileBinario& f) { return letto.Carica(f); }, &rimasti));
    // Nothing left over: the loader consumes exactly what Salva wrote, as it must when other
    // sections follow.
    EXPECT_EQ(rimasti, 0);
    EXPECT_EQ(letto.Lettera(u'C').ErroriAmmessi->Presenza.Valori[4].Stato, 1);
    EXPECT_EQ(letto.Lettera(u'Z').ErroriAmmessi->Presenza.Lettera, u'Q');
    // Saving again and comparing the bytes covers the fields that are not checked one by one.
    EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return letto.Salva(f); }), dati);

    // Cut inside the fourth table: the first three are read, the rest stays.
    T_Link_Common corto(&amb.gestore);
    // A mark in the fifth table, beyond the cut, which must survive the failed load.
    Accetta(*corto.Lettera(u'E').ErroriAmmessi, {9});
    // 1372 bytes: A, B and C are whole and D is cut after 100 bytes. A failed load therefore
    // leaves this object partly replaced.
    EXPECT_FALSE(LeggiDaMemoria(dati.left(3 * 424 + 100), [&](TFileBinario& f) { return corto.Carica(f); }));
    EXPECT_EQ(corto.Lettera(u'C').ErroriAmmessi->Presenza.Valori[4].Stato, 1);
    EXPECT_EQ(corto.Lettera(u'E').ErroriAmmessi->Presenza.Valori[9].Stato, 1);

    // The editor's copy.
    T_Link_Common copia(&amb.gestore);
    amb.link.Modificato = true;
    // Takes the tables and the Modificato flag. The saved bytes must match those of the source.
    copia.Assegna(amb.link);
    EXPECT_TRUE(copia.Modificato);
    EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return copia.Salva(f); }), dati);
}

TEST(Superlink, Verdetto) {
    struct Caso {
        const char* nome;
        bool abilitato;
        std::vector<int> ammessi;
        bool verdetto;
    };
    const Caso casi[] = {
        {"sum 3 within 0..3", true, {0, 1, 2, 3}, true},
        {"sum 3 one over 0..2", true, {0, 1, 2}, false},
        {"manager switched off", false, {0}, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TAmbienteLink amb;
        T_SuperLink_Common& s = *amb.superlink.SuperLink[0];
        // Indexed by letter from A = 0, so 0 and 2 choose A and C.
        s.LettereScelte[0] = s.LettereScelte[2] = 1;  // A and C
        Accetta(*s.TabLivelli, {1, 2});
        Accetta(*s.TabErrori, std::initializer_list<int>{});
        for (int v : c.ammessi) s.TabErrori->Presenza.Valori[size_t(v)].Stato = 1;
        amb.superlink.Abilitato = c.abilitato;
        // With a letter chosen and values ticked, the answer here follows the manager's switch.
        EXPECT_EQ(amb.superlink.Prepara(), c.abilitato);
        amb.superlink.AzzeraStatistiche();
        amb.link.AzzeraContatori();
        amb.link.ContaErroreLink(u'A', 2);
        amb.link.ContaErroreLink(u'A', 2);
        amb.link.ContaErroreLink(u'C', 1);
        amb.link.ContaErroreLink(u'C', 5);  // level 5 not ticked
        amb.link.ContaErroreLink(u'B', 1);  // letter not chosen
        // The sum counts uses, not levels: two of A at level 2 and one of C at level 1 make 3. C
        // at level 5 and B are left out.
        EXPECT_EQ(s.Somma(), 3);
        // With the manager off the verdict is true, even though 3 is not among the accepted values
        // {0}.
        EXPECT_EQ(amb.superlink.VerificaColonna(), c.verdetto);
        if (!c.verdetto) {
            // Only the refused case is inspected further. The statistic is indexed by the sum, and
            // the error entry names the superlink by its Numero and carries the sum as text.
            EXPECT_EQ(s.Stat->Frequenza(3), 1);
            amb.gestore.ListaErrori.clear();
            amb.superlink.ElencaErrori();
            ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
            EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Super Link");
            EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "N. 1");
            EXPECT_EQ(amb.gestore.ListaErrori[0].Punteggio, "3");
        }
    }
}

TEST(Superlink, InattivoENumerazione) {
    TAmbienteLink amb;
    // No letter chosen: inactive, and its inactive table accepts any sum.
    EXPECT_FALSE(amb.superlink.Prepara());
    amb.link.ContaErroreLink(u'A', 2);
    EXPECT_TRUE(amb.superlink.VerificaColonna());
    // One superlink exists from the start, so two more make the three that are looped over below.
    amb.superlink.Aggiungi();
    amb.superlink.Aggiungi();
    amb.superlink.SuperLink[0]->Numero = 9;
    amb.superlink.SuperLink[2]->Numero = 4;
    // Renumbers by position, so the 9 and the 4 set by hand are overwritten with 1 and 3.
    amb.superlink.Prepara();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(amb.superlink.SuperLink[size_t(i)]->Numero, i + 1);
}

TEST(Superlink, SezioneDelFileDiSistema) {
    TAmbienteLink amb;
    amb.superlink.Aggiungi();
    T_SuperLink_Common& s = *amb.superlink.SuperLink[1];
    s.LettereScelte[25] = 1;
    s.Abilitato = false;
    Accetta(*s.TabLivelli, {1, 99});
    Accetta(*s.TabErrori, {0, 999});
    amb.superlink.Abilitato = false;
    bool ok = false;
    const QByteArray dati = ScriviInMemoria([&](TFileBinario& f) { return amb.superlink.Salva(f); }, &ok);
    ASSERT_TRUE(ok);
    // One byte for the manager's switch, four for the count and 4475 for each superlink: 8955
    // bytes in all.
    ASSERT_EQ(dati.size(), 1 + 4 + 2 * 4475);

    T_GestoreSuperlink_Common letto(&amb.link, &amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(dati, [&](TFileBinario& f) { return letto.Carica(f); }));
    ASSERT_EQ(letto.SuperLink.size(), 2u);
    EXPECT_FALSE(letto.Abilitato);
    EXPECT_EQ(letto.SuperLink[1]->Numero, 2);
    EXPECT_EQ(letto.SuperLink[1]->LettereScelte[25], 1);
    EXPECT_FALSE(letto.SuperLink[1]->Abilitato);
    EXPECT_EQ(letto.SuperLink[1]->TabErrori->Presenza.Valori[999].Stato, 1);
    EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return letto.Salva(f); }), dati);

    // A count of 0 leaves one empty superlink numbered 1.
    QByteArray zero = dati.left(1);
    zero.append(4, '\0');
    ASSERT_TRUE(LeggiDaMemoria(zero, [&](TFileBinario& f) { return letto.Carica(f); }));
    ASSERT_EQ(letto.SuperLink.size(), 1u);
    EXPECT_EQ(letto.SuperLink[0]->Numero, 1);
    EXPECT_EQ(letto.SuperLink[0]->LettereScelte[25], 0);

    // Counts beyond the bytes left, negative or huge, and a cut record: the
    // load fails and the superlinks stay as they were.
    ASSERT_TRUE(LeggiDaMemoria(dati, [&](TFileBinario& f) { return letto.Carica(f); }));
    // With two records present, 3 asks for more bytes than are left. The negative and the huge
    // count must be refused before any space is reserved from them.
    const int32_t conteggi[] = {3, -1, 0x7FFFFFFF};
    for (int32_t n : conteggi) {
        SCOPED_TRACE(n);
        QByteArray d = dati;
        // Offset 1 skips the switch byte. The count is stored in little-endian order, whatever the
        // machine.
        qToLittleEndian<int32_t>(n, d.data() + 1);
        EXPECT_FALSE(LeggiDaMemoria(d, [&](TFileBinario& f) { return letto.Carica(f); }));
        EXPECT_EQ(letto.SuperLink.size(), 2u);
    }
    // One byte short, so the second record is incomplete. Unlike the link section, which keeps the
    // tables read before a cut, nothing is taken over, as the byte comparison shows.
    EXPECT_FALSE(LeggiDaMemoria(dati.left(dati.size() - 1), [&](TFileBinario& f) { return letto.Carica(f); }));
    EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return letto.Salva(f); }), dati);

    // The editor's copy.
    T_GestoreSuperlink_Common copia(&amb.link, &amb.gestore);
    copia.Assegna(letto);
    EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return copia.Salva(f); }), dati);
}

TEST(Link, RapportoDelGestoreEStampa) {
    TAmbienteLink amb;
    // Ties the superlinks to the condition manager, so that ColonnaAccettata asks them as well.
    amb.gestore.Superlink = &amb.superlink;
    amb.gestore.ImpostaCondizione(1, ConRecupero(amb.gestore, u'A', 5, 1));
    amb.gestore.ImpostaCondizione(2, ConRecupero(amb.gestore, u'A', 5, 1));
    amb.sistema.PreparaCondizionamenti();
    amb.link.AggiornaLinkUsate();
    // Two uses exceed this, while the superlink below accepts up to 2 and does not interfere with
    // the first check.
    Accetta(*amb.link.ErroriAmmessiTotale, {0, 1});
    amb.link.Prepara();
    T_SuperLink_Common& s = *amb.superlink.SuperLink[0];
    s.LettereScelte[0] = 1;
    Accetta(*s.TabLivelli, {1});
    Accetta(*s.TabErrori, {0, 1, 2});
    amb.superlink.Prepara();
    const T_Colonna c = Colonna({1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(amb.gestore.ColonnaAccettata(c));  // the second use of level 1 fails
    // A null pointer removes the condition. One use of A at level 1 remains, which the link tables
    // accept.
    amb.gestore.ImpostaCondizione(2, nullptr);
    amb.sistema.PreparaCondizionamenti();
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(c));
    // The superlink, asked last, sees the column's use of A at level 1.
    s.TabErrori->Presenza.Valori[1].Stato = 0;
    s.TabErrori->Presenza.Valori[2].Stato = 0;
    amb.superlink.Prepara();
    EXPECT_FALSE(amb.gestore.ColonnaAccettata(c));

    // With false only the values that are refused are listed, and here that is the superlink's
    // sum.
    amb.gestore.ElencaErrori(c, false);
    std::vector<std::string> righe;
    for (const TErrore& e : amb.gestore.ListaErrori)
        righe.push_back((e.Condizione + "|" + e.Tipo + "|" + e.Punteggio).toStdString());
    EXPECT_EQ(righe, (std::vector<std::string>{"Super Link|N. 1|1"}));
    // Every value listed: the levels met, the letter's and the total's counts.
    amb.gestore.ElencaErrori(c, true);
    righe.clear();
    // Entries with Oggetto set are skipped, which leaves those of the links and superlinks. Their
    // order is part of the check: level, total, superlink.
    for (const TErrore& e : amb.gestore.ListaErrori)
        if (e.Oggetto == nullptr) righe.push_back((e.Condizione + "|" + e.Tipo + "|" + e.Punteggio).toStdString());
    EXPECT_EQ(righe, (std::vector<std::string>{"Livelli di Recupero Link A|Livello 1|1",
                                               "Errori ammessi tra tutte le Link| |1", "Super Link|N. 1|1"}));

    TPaginePdf pdf(testsupport::NuovaCartella() + "/l.pdf");
    TmmPrinter st(pdf);
    double y = 10;
    // Printing moves y down the page through the reference, so its growth shows that something was
    // laid out.
    amb.link.Stampa(y, st);
    EXPECT_GT(y, 10 + 2);  // title and the active total table
}
