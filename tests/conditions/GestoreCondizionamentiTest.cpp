/*
 * Checks the conditions manager: accepting or refusing columns, reporting the reasons, creating
 * conditions by type, saving lists, naming items, measuring yields and opening editors. In the
 * column tests conditions go into slots or a group, Prepara follows, and only then are columns
 * asked about; they reach the conditions through the global ColonnaCorrente. Refusals are read
 * back from ListaErrori and yields from ListaPunteggi. Small derived classes record the calls they
 * receive or give answers set by the test.
 */
#include <stdexcept>

#include "SupportoCondizioni.h"
#include "conditions/RegistroEditor.h"
#include "conditions/T_GestoreListaCondizioni.h"
#include "conditions/T_PresenzaDistanza.h"

namespace {
// A presence-of-distances item that counts how often it is asked.
class TSpiaDistanza : public T_PresenzaDistanza {
public:
    using T_PresenzaDistanza::T_PresenzaDistanza;
    int chiamate = 0;
    // Counts the call and then gives the real answer, so a test can tell whether an earlier
    // refusal kept this condition from being asked.
    bool VerificaColonna() override {
        ++chiamate;
        return T_PresenzaDistanza::VerificaColonna();
    }
};

// Distance d; the presence values in `accettati` pass (state 1).
std::unique_ptr<TSpiaDistanza> Distanza(T_GestoreCondizionamenti& g, int d, std::initializer_list<int> accettati) {
    auto c = std::make_unique<TSpiaDistanza>(&g);
    c->Distanza = d;
    // Values not listed keep the state they were built with and are refused: with {0, 1}, a column
    // with two steps of length d fails as 2 (Pres.).
    for (int v : accettati) c->TabDistanza->Presenza.Valori[size_t(v)] = {1, 0};
    return c;
}

// A group of conditions over the engine's sub-condition list.
class TGruppoDiProva : public T_Cond_Common {
public:
    explicit TGruppoDiProva(T_GestoreCondizionamenti_Common* g) : T_Cond_Common(g), Lista(g) {
        Nome = "Gruppo";
        Tipo = 21;
    }
    T_GestoreListaCondizioni Lista;
    bool Prepara() override {
        // Lista.Prepara stands first in the && so that it runs for a disabled group as well; the
        // other way round, short-circuiting would leave the items as an earlier call prepared
        // them.
        Attiva = Lista.Prepara(Abilitata) && Abilitata;
        return Attiva;
    }
    bool VerificaColonna() override { return Lista.VerificaColonna(ColonnaCorrente); }
    void ElencaErrori() override { Lista.ElencaErroriAttive(ColonnaCorrente); }
    void ImpostaNomeEsteso(const QString& percorso) override {
        // The name carries a leading backslash while the items use it as their path, and loses it
        // only at the end. Removing it earlier would cost the items a letter, because they drop
        // their own first character too.
        NomeEsteso = (percorso + "\\" + Nome).left(255);
        // Counts from 1, as Nodo does, so the item at Nodo(2) gets [002].
        int k = 1;
        for (TNodoCondizione* n = Lista.Testa; n; n = n->Successivo, ++k) {
            n->Condizione->ImpostaNomeEsteso(NomeEsteso);
            n->Condizione->NomeEsteso += QString(" [%1]").arg(k, 3, 10, QChar('0'));
        }
        NomeEsteso.remove(0, 1);
    }
};

// Superlinks with answers set by the test: attivi tells whether there are any, esito is the
// verdict on a column, and chiamate shows whether the manager got as far as asking them.
class TSuperlinkDiProva : public T_VerificaSuperlink {
public:
    bool attivi = false;
    bool esito = true;
    int chiamate = 0;
    bool SuperlinkAttivi() const override { return attivi; }
    bool VerificaColonna() override {
        ++chiamate;
        return esito;
    }
    void ElencaErroriSuperlink() override {}
};

struct Riga {
    QString condizione, tipo, punteggio;
};

// Keeps the three texts and leaves out the first member of TErrore, so expected rows can be
// written as plain strings.
std::vector<Riga> Righe(const T_GestoreCondizionamenti& g) {
    std::vector<Riga> r;
    for (const TErrore& e : g.ListaErrori) r.push_back({e.Condizione, e.Tipo, e.Punteggio});
    return r;
}

void ConfrontaRighe(const std::vector<Riga>& attese, const std::vector<Riga>& ottenute) {
    // Must come before the loop, which uses the positions of attese to index ottenute. A failure
    // here leaves only this function, and the calling test goes on.
    ASSERT_EQ(ottenute.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(ottenute[i].condizione, attese[i].condizione) << i;
        EXPECT_EQ(ottenute[i].tipo, attese[i].tipo) << i;
        EXPECT_EQ(ottenute[i].punteggio, attese[i].punteggio) << i;
    }
}
}  // namespace

TEST(GestoreCondizionamenti, TestDellaColonnaERagioniDelRifiuto) {
    struct Caso {
        const char* nome;
        T_Colonna colonna;
        bool gruppo;          // the two tables inside a group in slot 10, else slots 4 and 9
        bool completa;        // full evaluation on (setting and superlinks active)
        std::vector<uint8_t> fisse;
        bool accettata;
        int chiamateSeconda;  // how often the second table was asked by the column test
        std::vector<Riga> righe;
    };
    // The first table accepts 0 or 1 steps of distance 1, the second no step of distance 2. In 1 2
    // 3 5 20 30 the steps are 1, 1, 2, 15 and 10, so the first table refuses a 2 and the second a
    // 1. For items of a group the condition text is the path without the item's name, which
    // appears as the type.
    const Caso casi[] = {
        {"accettata", Colonna({1, 5, 10, 20, 40, 60}), false, false, {}, true, 1, {}},
        {"rifiutata alla prima tabella", Colonna({1, 2, 3, 10, 20, 30}), false, false, {}, false, 0,
         {{"Distanza 1", "Distanza 1", "2 (Pres.)"}}},
        {"due rifiuti, il secondo solo nel rapporto", Colonna({1, 2, 3, 5, 20, 30}), false, false, {}, false, 0,
         {{"Distanza 1", "Distanza 1", "2 (Pres.)"}, {"Distanza 2", "Distanza 2", "1 (Pres.)"}}},
        {"gruppo: si ferma al primo rifiuto", Colonna({1, 2, 3, 5, 20, 30}), true, false, {}, false, 0,
         {{"Gruppo\\[001]", "Distanza 1", "2 (Pres.)"}, {"Gruppo\\[002]", "Distanza 2", "1 (Pres.)"}}},
        {"gruppo: valutazione completa", Colonna({1, 2, 3, 5, 20, 30}), true, true, {}, false, 1,
         {{"Gruppo\\[001]", "Distanza 1", "2 (Pres.)"}, {"Gruppo\\[002]", "Distanza 2", "1 (Pres.)"}}},
        {"manca una fissa", Colonna({1, 5, 10, 20, 40, 60}), false, false, {5, 7}, false, 0,
         {{"Fisse", "7", ""}}},
        {"fisse presenti", Colonna({1, 5, 10, 20, 40, 60}), false, false, {5, 60}, true, 1, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Built anew for each case, so slots, fixed numbers and counters do not carry over from
        // the one before.
        TAmbienteCondizioni amb;
        TSuperlinkDiProva superlink;
        superlink.attivi = c.completa;
        amb.gestore.Superlink = &superlink;
        amb.sistema.valutazioneCompleta = c.completa;
        amb.sistema.fisse = c.fisse;
        amb.gestore.HaFisse = !c.fisse.empty();
        auto prima = Distanza(amb.gestore, 1, {0, 1});
        auto seconda = Distanza(amb.gestore, 2, {0});
        // Taken before the move; it stays valid because the manager or the group keeps the
        // condition alive for the rest of the case.
        TSpiaDistanza* s = seconda.get();
        if (c.gruppo) {
            auto g = std::make_unique<TGruppoDiProva>(&amb.gestore);
            g->Lista.Aggiungi(std::move(prima));
            g->Lista.Aggiungi(std::move(seconda));
            amb.gestore.ImpostaCondizione(10, std::move(g));
        } else {
            amb.gestore.ImpostaCondizione(4, std::move(prima));
            amb.gestore.ImpostaCondizione(9, std::move(seconda));
        }
        amb.Prepara();
        // A group counts as one active condition, however many items it holds.
        EXPECT_EQ(amb.gestore.NumeroAttive, c.gruppo ? 1 : 2);
        EXPECT_EQ(amb.gestore.ColonnaAccettata(c.colonna), c.accettata);
        EXPECT_EQ(amb.gestore.ValutazioneCompleta, c.completa);
        // The column test normally stops at the first refusal, so the second table is not reached.
        // Full evaluation goes on through the group, which is why it is asked once there even
        // though the column is refused.
        EXPECT_EQ(s->chiamate, c.chiamateSeconda);
        // A refusal by a condition or the fixed numbers leaves the superlinks unasked.
        EXPECT_EQ(superlink.chiamate, c.accettata ? 1 : 0);
        EXPECT_EQ(ColonnaCorrente, c.colonna);

        // The report starts from an empty list, whatever an earlier column left.
        amb.gestore.ListaErrori.push_back(TErrore{nullptr, "vecchia", "", ""});
        amb.gestore.ElencaErrori(c.colonna, false);
        ConfrontaRighe(c.righe, Righe(amb.gestore));
        EXPECT_FALSE(amb.gestore.InReport);
    }
}

TEST(GestoreCondizionamenti, CasiParticolariDelTest) {
    TAmbienteCondizioni amb;
    amb.Prepara();
    // Nothing active, no fixed numbers, no links: every column passes.
    EXPECT_EQ(amb.gestore.NumeroAttive, 0);
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(Colonna({1, 2, 3, 4, 5, 6})));

    // The forecast as source inserts the fixed numbers itself.
    amb.sistema.fisse = {80};
    amb.sistema.daPronostico = true;
    amb.gestore.HaFisse = true;
    amb.Prepara();
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(Colonna({1, 2, 3, 4, 5, 6})));
    // This flag lifts the exception made for the forecast, so the missing 80 now refuses the same
    // column.
    amb.gestore.VerificaFisseSempre = true;
    EXPECT_FALSE(amb.gestore.ColonnaAccettata(Colonna({1, 2, 3, 4, 5, 6})));

    // Not using conditions: the report is empty.
    amb.sistema.usaCondizionamenti = false;
    // The leftover entry shows that the list is emptied even when there is nothing to report.
    amb.gestore.ListaErrori.push_back(TErrore{});
    amb.gestore.ElencaErrori(Colonna({1, 2, 3, 4, 5, 6}), false);
    EXPECT_TRUE(amb.gestore.ListaErrori.empty());
}

TEST(GestoreCondizionamenti, RecuperiNelTestEnelRapporto) {
    TAmbienteCondizioni amb;
    // Presence value 1 in recovery at level 1 of letter B, in two conditions.
    for (int slot : {4, 9}) {
        auto c = Distanza(amb.gestore, slot == 4 ? 1 : 2, {0});
        // With 0 accepted and 1 in recovery, a column needs one recovery for each of the two
        // distances that it contains exactly once.
        c->TabDistanza->Presenza.Valori[1] = {2, 1};
        c->TabDistanza->Presenza.Lettera = u'B';
        amb.gestore.ImpostaCondizione(slot, std::move(c));
    }
    amb.Prepara();
    // One recovery on B passes, and the next column starts from zero again.
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(Colonna({1, 2, 10, 20, 40, 60})));
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(Colonna({1, 2, 10, 20, 40, 60})));
    // Two recoveries at level 1 on B in one column: the second fails.
    const T_Colonna due = Colonna({1, 2, 10, 12, 40, 60});
    // The steps are 1, 8, 2, 28 and 20, so both distances occur once: distance 1 takes the
    // recovery of letter B, and distance 2 finds it already used.
    EXPECT_FALSE(amb.gestore.ColonnaAccettata(due));
    amb.gestore.ElencaErrori(due, false);
    // Only the second table is listed, because the first had its recovery granted.
    ConfrontaRighe({{"Distanza 2", "Distanza 2", "1 (Pres.)"}}, Righe(amb.gestore));
    // Listing every value: both lines, and the levels marked.
    amb.gestore.ElencaErrori(due, true);
    ConfrontaRighe({{"Distanza 1", "Distanza 1", "1 (Pres.)"}, {"Distanza 2", "Distanza 2", "1 (Pres.)"}},
                   Righe(amb.gestore));
    EXPECT_TRUE(amb.link.LivelliUsati[1][1]);
    // Both flags are down again once the report is done, so they do not affect the columns tested
    // next.
    EXPECT_FALSE(amb.gestore.ElencaTutto);
    EXPECT_FALSE(amb.gestore.InReport);
}

TEST(GestoreCondizionamenti, Fabbrica) {
    TAmbienteCondizioni amb;
    struct Caso {
        uint8_t tipo;
        bool condizione;  // CreaCondizione makes one
        bool elemento;    // CreaElemento makes one
        uint8_t tipoElemento;
    };
    // CreaElemento makes what goes inside a group, not the group: 21 gives an item of type 45 and
    // 1 gives one of type 42, while the item types 45 and 42 give themselves. For types that are
    // not built both calls return null.
    const Caso casi[] = {{45, true, true, 45},  {21, true, true, 45}, {42, true, true, 42}, {1, true, true, 42},
                         {38, false, false, 0}, {100, false, false, 0}, {0, false, false, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(c.tipo));
        auto cond = amb.gestore.CreaCondizione(c.tipo);
        auto elem = amb.gestore.CreaElemento(c.tipo);
        EXPECT_EQ(cond != nullptr, c.condizione);
        EXPECT_EQ(elem != nullptr, c.elemento);
        if (elem) {
            EXPECT_EQ(elem->Tipo, c.tipoElemento);
        }
    }
    // Slot i holds the condition of type i when that type is built, else nothing.
    for (int i = 1; i <= 26; ++i) {
        const T_Cond_Common* c = amb.gestore.Condizione(i);
        if (c) {
            EXPECT_EQ(c->Tipo, i);
        }
    }
    // The loop above lets an empty slot pass; this one requires all 26 to be filled.
    for (int i = 1; i <= 26; ++i) EXPECT_NE(amb.gestore.Condizione(i), nullptr) << i;
}

TEST(GestoreCondizionamenti, ListaDiSottocondizioni) {
    TAmbienteCondizioni amb;
    T_GestoreListaCondizioni lista(&amb.gestore);
    // A list with no items is the single byte 100.
    EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return lista.Salva(f); }), QByteArray(1, char(100)));
    for (int d : {1, 2, 3}) lista.Aggiungi(Distanza(amb.gestore, d, {0}));
    const QByteArray tre = ScriviInMemoria([&](TFileBinario& f) { return lista.Salva(f); });
    // Three distance records of 62 bytes and the closing byte 100, 187 in all.
    EXPECT_EQ(tre.size(), 3 * 62 + 1);

    struct Caso {
        const char* nome;
        QByteArray dati;
        bool esito;
        int conteggio;  // items afterwards
    };
    QByteArray ignoto = tre;
    ignoto[62] = char(38);  // second record's type byte: no such type
    // The copy cut to 100 bytes holds the first record and 38 bytes of the second; the one without
    // its end holds all three records and lacks only the closing byte. Both must fail although
    // good items come first.
    const Caso casi[] = {
        {"tre elementi", tre, true, 3},
        {"tipo sconosciuto", ignoto, false, 1},
        {"senza fine lista", tre.left(tre.size() - 1), false, 1},
        {"record tronco", tre.left(100), false, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        T_GestoreListaCondizioni l(&amb.gestore);
        l.Aggiungi(Distanza(amb.gestore, 9, {0}));
        // A good load replaces the item of distance 9 instead of adding to it, so the count
        // becomes 3 and not 4.
        EXPECT_EQ(LeggiDaMemoria(c.dati, [&](TFileBinario& f) { return l.Carica(f); }), c.esito);
        // A failed load appends nothing and keeps the list it had.
        EXPECT_EQ(l.Conteggio, c.conteggio);
        if (!c.esito) {
            EXPECT_EQ(static_cast<T_PresenzaDistanza*>(l.Testa->Condizione.get())->Distanza, 9);
        }
    }

    // Positions.
    lista.Elimina(2);
    EXPECT_EQ(lista.Conteggio, 2);
    EXPECT_EQ(static_cast<T_PresenzaDistanza*>(lista.Nodo(2)->Condizione.get())->Distanza, 3);
    EXPECT_EQ(lista.Coda, lista.Nodo(2));
    auto nodo = std::make_unique<TNodoCondizione>();
    nodo->Condizione = Distanza(amb.gestore, 7, {0});
    lista.Inserisci(std::move(nodo), 1);
    EXPECT_EQ(static_cast<T_PresenzaDistanza*>(lista.Testa->Condizione.get())->Distanza, 7);
    lista.Elimina(3);
    EXPECT_EQ(lista.Conteggio, 2);
    EXPECT_EQ(lista.Coda, lista.Nodo(2));

    // A disabled group prepares its items as disabled and gives them back their own flag.
    EXPECT_FALSE(lista.Prepara(false));
    EXPECT_TRUE(lista.Testa->Condizione->Abilitata);
    EXPECT_TRUE(lista.Prepara(true));
}

TEST(GestoreCondizionamenti, NomiEstesi) {
    TAmbienteCondizioni amb;
    TGruppoDiProva g(&amb.gestore);
    for (int d : {1, 3, 5, 8}) g.Lista.Aggiungi(Distanza(amb.gestore, d, {0}));
    g.ImpostaNomeEsteso(QString());
    EXPECT_EQ(g.NomeEsteso, "Gruppo");
    // The number in brackets is the place in the list, not the distance: distance 3 comes second
    // and distance 8 fourth.
    EXPECT_EQ(g.Lista.Nodo(2)->Condizione->NomeEsteso, "Gruppo\\Distanza 3 [002]");
    EXPECT_EQ(g.Lista.Nodo(4)->Condizione->NomeEsteso, "Gruppo\\Distanza 8 [004]");
    T_PresenzaDistanza sola(&amb.gestore);
    sola.ImpostaNomeEsteso(QString());
    EXPECT_EQ(sola.NomeEsteso, "Distanza 2");
}

TEST(GestoreCondizionamenti, Rendimento) {
    TAmbienteCondizioni amb;
    auto c = Distanza(amb.gestore, 1, {0});
    // Now both parts accept only 0. Of the three columns below, 1 5 10 20 40 60 has no step of 1
    // and passes; the other two score 1 and 2 in both parts and are refused.
    c->TabDistanza->Consecutivi.Valori[0] = {1, 0};
    T_PresenzaDistanza* cond = c.get();
    amb.gestore.ImpostaCondizione(4, std::move(c));
    amb.Prepara();
    const std::vector<T_Colonna> colonne = {Colonna({1, 2, 10, 20, 40, 60}), Colonna({1, 5, 10, 20, 40, 60}),
                                            Colonna({1, 2, 3, 20, 40, 60})};
    // The development: count the accepted columns.
    amb.sistema.sviluppa = [&] {
        // Prepared on every run, because CalcolaRendimento clears parts of the tables between runs
        // and the conditions must take the change in.
        amb.Prepara();
        int64_t n = 0;
        for (const T_Colonna& col : colonne) n += amb.gestore.ColonnaAccettata(col);
        amb.sistema.colonneFinali = n;
        return true;
    };
    // The count with all the tables in place must be in colonneFinali before CalcolaRendimento,
    // which measures each gain against it.
    amb.sistema.sviluppa();
    ASSERT_EQ(amb.sistema.colonneFinali, 1);
    EXPECT_TRUE(amb.gestore.CalcolaRendimento(amb.sistema));
    ASSERT_EQ(amb.gestore.ListaPunteggi.size(), 2u);
    EXPECT_EQ(amb.gestore.ListaPunteggi[0].Tipo, "Distanza 1 (Pres.)");
    EXPECT_EQ(amb.gestore.ListaPunteggi[1].Tipo, "Distanza 1 (Cons.)");
    // Clearing the presence part leaves the consecutive part, which refuses the same two columns.
    EXPECT_EQ(amb.gestore.ListaPunteggi[0].Resa, 0);
    EXPECT_EQ(amb.gestore.ListaPunteggi[1].Resa, 0);
    EXPECT_EQ(amb.sistema.colonneFinali, 1);
    EXPECT_FALSE(amb.sistema.calcoloRendimento);
    EXPECT_FALSE(amb.gestore.CalcoloRendimento);
    EXPECT_EQ(cond->TabDistanza->Presenza.Valori[0].Stato, 1);

    // Only a presence part: clearing it gains the two refused columns.
    cond->TabDistanza->Consecutivi.Valori[0] = {0, 0};
    amb.sistema.sviluppa();
    EXPECT_TRUE(amb.gestore.CalcolaRendimento(amb.sistema));
    ASSERT_EQ(amb.gestore.ListaPunteggi.size(), 1u);
    // Without the presence part all three columns pass, against one with it: 3 - 1 = 2.
    EXPECT_EQ(amb.gestore.ListaPunteggi[0].Resa, 2);

    // A development that fails midway: the table is put back all the same.
    amb.sistema.sviluppa = []() -> bool { throw std::runtime_error("sviluppo fallito"); };
    EXPECT_THROW(amb.gestore.CalcolaRendimento(amb.sistema), std::runtime_error);
    EXPECT_EQ(cond->TabDistanza->Presenza.Valori[0].Stato, 1);
    EXPECT_TRUE(cond->TabDistanza->Presenza.Usata);
    EXPECT_FALSE(amb.gestore.CalcoloRendimento);
    EXPECT_FALSE(amb.sistema.calcoloRendimento);
    // The measurement before this one had developed 3 columns in its trial, so 1 shows that the
    // starting count was put back and that the failure left it alone.
    EXPECT_EQ(amb.sistema.colonneFinali, 1);
}

namespace {
// The editor function has no state of its own, so it leaves here the type it was opened for; the
// test sets this to 0 before each step that must not open one.
int editoreAperto = 0;
void EditoreDiProva(T_Cond_Common& c) { editoreAperto = c.Tipo; }
}  // namespace

TEST(GestoreCondizionamenti, EditoriRegistratiPerTipo) {
    TAmbienteCondizioni amb;
    T_PresenzaDistanza c(&amb.gestore);
    editoreAperto = 0;
    c.Modifica();  // no editor registered: nothing happens
    EXPECT_EQ(editoreAperto, 0);
    RegistraEditorCondizione(45, &EditoreDiProva);
    c.Modifica();
    EXPECT_EQ(editoreAperto, 45);
    // Null removes the editor for type 45. The registration does not belong to the test's
    // environment, so it would otherwise stay in force for later tests.
    RegistraEditorCondizione(45, nullptr);
    editoreAperto = 0;
    EXPECT_FALSE(ApriEditorCondizione(c));
    EXPECT_EQ(editoreAperto, 0);
}

namespace {
class TAvanzamentoDiProva : public T_AvanzamentoRendimento {
public:
    int massimo = -1, posizione = 0, domande = 0, annullaDopo = 1000;
    bool chiuso = false;
    QString testo;
    void Apri(int m, const QString& t) override {
        massimo = m;
        testo = t;
    }
    void Posiziona(int p) override { posizione = p; }
    // Counts the question first and then compares: with annullaDopo at 1 the first question gets
    // false and the second true.
    bool Annullato() override { return ++domande > annullaDopo; }
    void Chiudi() override { chiuso = true; }
};
}  // namespace

TEST(GestoreCondizionamenti, RendimentoAnnullato) {
    TAmbienteCondizioni amb;
    for (int slot : {4, 9}) amb.gestore.ImpostaCondizione(slot, Distanza(amb.gestore, slot == 4 ? 1 : 2, {0}));
    amb.Prepara();
    int sviluppi = 0;
    amb.sistema.sviluppa = [&] {
        // The first trial gives 11 columns against the 10 set below, hence a yield of 1 for the
        // first table.
        amb.sistema.colonneFinali = 10 + (++sviluppi);
        return true;
    };
    amb.sistema.colonneFinali = 10;
    TAvanzamentoDiProva avanzamento;
    avanzamento.annullaDopo = 1;
    EXPECT_FALSE(amb.gestore.CalcolaRendimento(amb.sistema, &avanzamento));
    EXPECT_EQ(avanzamento.massimo, 2);
    EXPECT_EQ(avanzamento.testo, "Elaborazione in corso...");
    // The position has reached 2 although the second table was not measured, so it is not a count
    // of finished tables.
    EXPECT_EQ(avanzamento.posizione, 2);
    EXPECT_TRUE(avanzamento.chiuso);
    ASSERT_EQ(amb.gestore.ListaPunteggi.size(), 2u);
    // The table measured before the cancel keeps its yield; the other stays 0.
    EXPECT_EQ(amb.gestore.ListaPunteggi[0].Resa, 1);
    EXPECT_EQ(amb.gestore.ListaPunteggi[1].Resa, 0);
    // The trial had written 11, so 10 shows that a cancelled calculation puts the starting count
    // back too.
    EXPECT_EQ(amb.sistema.colonneFinali, 10);
}
