// The quadro: verdicts by relation, shortcuts and inactive sub-conditions,
// preparation, the report, the record and its limits on load.
#include "SupportoCondizioni.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Resti.h"

namespace {
// A sub-condition that answers as told and counts what it is asked.
class TSpiaQuadro : public T_Cond_Common {
public:
    // A negative esito makes the spy inactive from the start. It has to be switched off here
    // because the verdict tests never call Prepara on it.
    TSpiaQuadro(T_GestoreCondizionamenti_Common* g, int esito) : T_Cond_Common(g), esito_(esito) {
        Attiva = esito >= 0;
        Tipo = 6;
        Nome = QStringLiteral("Spia");
    }
    int domande = 0, preparazioni = 0;
    // The question is counted before the answer is given, so a sub-condition skipped by a shortcut
    // or for being inactive keeps domande at 0.
    bool VerificaColonna() override {
        ++domande;
        return esito_ == 1;
    }
    // Adds its line whatever esito_ says, so the report tests can tell whether the quadro passed
    // the request down.
    void ElencaErrori() override {
        if (Gestore()) Gestore()->ListaErrori.push_back(TErrore{this, QStringLiteral("spia"), QString(), QString()});
    }
    // The return assigns Attiva from esito_ again, so preparing an inactive spy cannot switch it
    // on.
    bool Prepara() override {
        ++preparazioni;
        return Attiva = esito_ >= 0;
    }

private:
    int esito_;
};

// Clears the old ticks first, so repeated calls replace the accepted scores instead of adding to
// them. The values index Presenza.Valori directly and must lie inside it.
void AccettaSolo(T_Punteggio_Common& t, std::initializer_list<int> valori) {
    for (auto& v : t.Presenza.Valori) v.Stato = 0;
    for (int v : valori) t.Presenza.Valori[size_t(v)].Stato = 1;
    t.AggiornaAttiva(true);
}

// The list takes ownership of the spies. The returned raw pointers are taken before the move and
// are good only while the quadro's list keeps those objects.
std::vector<TSpiaQuadro*> Riempi(T_Quadro& q, std::initializer_list<int> esiti) {
    std::vector<TSpiaQuadro*> spie;
    for (int e : esiti) {
        auto s = std::make_unique<TSpiaQuadro>(q.Gestore(), e);
        spie.push_back(s.get());
        q.Lista->Aggiungi(std::move(s));
    }
    return spie;
}

// A quadro record with the given sub-condition records and the end byte.
QByteArray RecordQuadro(T_GestoreCondizionamenti& g, const QByteArray& sotto) {
    T_Quadro q(&g);
    QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return q.Salva(f); });
    // An empty quadro's record ends with its list's end byte. It is removed so that the
    // sub-records go inside the list, then written again after them. The leading type byte stays,
    // which lets the result serve as a sub-record of another quadro.
    d.chop(1);
    return d + sotto + char(T_GestoreListaCondizioni::FineLista);
}
}  // namespace

TEST(Quadro, Verdetti) {
    TAmbienteCondizioni amb;
    struct Caso {
        uint8_t relazione;
        bool relazioneUsata, inReport, completa, consecutiviUsati;
        std::vector<int> esiti;  // 1 passes, 0 fails, -1 inactive
        int presenze, consecutivi;
        std::vector<int> domande;
    };
    // With relation 0 and outcomes 1, 0, 1 the shortcut stops at the second spy and gives 0 and 0.
    // A report or complete evaluation asks the third too and gives 2 present, longest run 1. An
    // inactive spy counts as passed without being asked: under relation 0 it adds to the 3, under
    // relation 1 it settles the verdict alone.
    const Caso casi[] = {
        {0, true, false, false, false, {1, 1, 1}, 3, 3, {1, 1, 1}},
        {0, true, false, false, false, {1, 0, 1}, 0, 0, {1, 1, 0}},
        {0, true, true, false, false, {1, 0, 1}, 2, 1, {1, 1, 1}},
        {0, true, false, true, false, {1, 0, 1}, 2, 1, {1, 1, 1}},
        {0, true, false, false, false, {-1, 1, 1}, 3, 3, {0, 1, 1}},
        {1, true, false, false, false, {-1, 0, 1}, 1, 1, {0, 0, 0}},
        {1, true, false, false, false, {0, 0, 1}, 1, 1, {1, 1, 1}},
        {1, true, false, false, false, {0, 0, 0}, 0, 0, {1, 1, 1}},
        {1, true, false, false, true, {1, 1, 0}, 2, 2, {1, 1, 1}},  // counts every one
        {2, true, false, false, false, {0, 1, 0}, 1, 1, {1, 1, 1}},
        {3, true, false, false, false, {0, 0, 0}, 0, 0, {1, 1, 1}},
        {0, false, false, false, false, {1, 0, 1, 1}, 3, 2, {1, 1, 1, 1}},  // hand mode: no shortcut
        {0, true, false, false, false, {}, 0, 0, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << int(c.relazione) << c.relazioneUsata << c.inReport << c.completa
                                        << c.consecutiviUsati << " " << c.esiti.size());
        // A new quadro for each case starts the counters at zero. The manager is shared, so its
        // two flags are set again in each round and lowered after the loop.
        T_Quadro q(&amb.gestore);
        q.Relazione = c.relazione;
        q.UsaRelazione = c.relazioneUsata;
        q.TabAccettate->Consecutivi.Usata = c.consecutiviUsati;
        std::vector<TSpiaQuadro*> spie;
        // Riempi takes an initializer_list, which a vector cannot become, so the spies are
        // appended one at a time.
        for (int e : c.esiti) spie.push_back(Riempi(q, {e})[0]);
        amb.gestore.InReport = c.inReport;
        amb.gestore.ValutazioneCompleta = c.completa;
        // The flag is raised by hand because CalcolaValori is called directly. Cases needing full
        // counts must ask every active spy even with it raised.
        q.Scorciatoia = true;
        // No case expects -1, so a result left unwritten shows up.
        int32_t p = -1, k = -1;
        q.CalcolaValori(Colonna({1, 2, 3, 4, 5, 6}), p, k);
        EXPECT_EQ(p, c.presenze);
        EXPECT_EQ(k, c.consecutivi);
        for (size_t i = 0; i < spie.size(); ++i) EXPECT_EQ(spie[i]->domande, c.domande[i]) << i;
    }
    amb.gestore.InReport = false;
    amb.gestore.ValutazioneCompleta = false;

    // "Accettate" with only 3 ticked: 0 and 2 are refused.
    T_Quadro q(&amb.gestore);
    AccettaSolo(*q.TabAccettate, {3});
    Riempi(q, {1, 1, 1});
    // VerificaColonna takes no argument; the column under test goes through this global.
    ColonnaCorrente = Colonna({1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(q.VerificaColonna());
    EXPECT_FALSE(q.Scorciatoia);
    T_Quadro q2(&amb.gestore);
    AccettaSolo(*q2.TabAccettate, {3});
    Riempi(q2, {1, 0, 1});
    EXPECT_FALSE(q2.VerificaColonna());
    q2.UsaRelazione = false;
    EXPECT_FALSE(q2.VerificaColonna());  // (2, 1)
    // The relation fills the table as the editor does.
    for (uint8_t r : {0, 1, 2, 3}) {
        q2.Relazione = r;
        // The ticks depend on the three spies in the list: relation 0 ticks 3, relation 1 ticks 1
        // to 3. Ticks of the previous round must disappear, and this works with UsaRelazione off.
        q2.ApplicaRelazione();
        std::vector<int> accettati;
        for (int v = 0; v <= 5; ++v)
            if (q2.TabAccettate->Presenza.Valori[size_t(v)].Stato == 1) accettati.push_back(v);
        const std::vector<int> attesi[] = {{3}, {1, 2, 3}, {1}, {0}};
        EXPECT_EQ(accettati, attesi[r]) << int(r);
    }
}

TEST(Quadro, PreparazioneEReport) {
    TAmbienteCondizioni amb;
    auto q = std::make_unique<T_Quadro>(&amb.gestore);
    EXPECT_EQ(q->Tipo, 18);
    EXPECT_EQ(q->Nome, "Quadro");
    EXPECT_TRUE(q->UsaRelazione);
    EXPECT_EQ(q->Relazione, 0);
    auto spie = Riempi(*q, {1, 0});
    EXPECT_FALSE(q->Prepara());  // empty table: the sub-conditions are left alone
    EXPECT_EQ(spie[0]->preparazioni, 0);
    AccettaSolo(*q->TabAccettate, {1, 2});
    EXPECT_TRUE(q->Prepara());
    EXPECT_EQ(spie[0]->preparazioni, 1);
    T_Quadro vuoto(&amb.gestore);
    AccettaSolo(*vuoto.TabAccettate, {0});
    // A ticked table is not enough: without sub-conditions the quadro stays inactive.
    EXPECT_FALSE(vuoto.Prepara());

    // An accepted quadro lists none of its sub-conditions' failures unless
    // every line is asked for.
    q->UsaRelazione = false;
    // Taken before the move, since the manager owns the quadro afterwards.
    T_Quadro* quadro = q.get();
    amb.gestore.ImpostaCondizione(18, std::move(q));
    ColonnaCorrente = Colonna({1, 2, 3, 4, 5, 6});
    amb.gestore.ListaErrori.clear();
    quadro->ElencaErrori();
    EXPECT_TRUE(amb.gestore.ListaErrori.empty());
    amb.gestore.ElencaTutto = true;
    quadro->ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 3u);
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Pres. Condizioni");
    amb.gestore.ElencaTutto = false;
    // Refused: the report keeps the sub-conditions' lines.
    AccettaSolo(*quadro->TabAccettate, {2});
    amb.gestore.ListaErrori.clear();
    quadro->ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 3u);
    EXPECT_EQ(amb.gestore.ListaErrori[2].Condizione, "spia");
}

TEST(Quadro, RecordECopia) {
    TAmbienteCondizioni amb;
    T_Quadro q(&amb.gestore);
    q.Nome = QStringLiteral("Il mio quadro");
    q.Relazione = 2;
    q.UsaRelazione = false;
    q.Commento = QStringList{"uno", "due"};
    AccettaSolo(*q.TabAccettate, {1});
    auto r = std::make_unique<T_Resti>(&amb.gestore);
    r->Divisore = 9;
    q.Lista->Aggiungi(std::move(r));
    auto interno = std::make_unique<T_Quadro>(&amb.gestore);
    interno->Lista->Aggiungi(std::make_unique<T_NumeriConsecutivi>(&amb.gestore));
    q.Lista->Aggiungi(std::move(interno));
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return q.Salva(f); });
    // An empty quadro takes 4289 bytes: type, 256-byte name field, three flag bytes, table, the
    // comment's 4-byte end mark and the list's end byte.
    const int vuoto = 1 + 256 + 1 + 1 + 1 + 4024 + 4 + 1;
    // Each comment line adds a 4-byte length and its 3 characters. The inner quadro's 62-byte
    // sub-condition goes in before its end byte.
    EXPECT_EQ(d.size(), vuoto + (4 + 3 + 4 + 3) + 430 + (vuoto - 1 + 62 + 1));
    // Field by field: type, name, the three flag bytes, the table, the comment.
    EXPECT_EQ(uint8_t(d[0]), 18);
    EXPECT_EQ(uint8_t(d[1]), 13);
    EXPECT_EQ(d.mid(2, 13), QByteArray("Il mio quadro"));
    EXPECT_EQ(d.mid(257, 3), QByteArray("\x01\x00\x02", 3));
    const int commento = 1 + 256 + 3 + 4024;
    EXPECT_EQ(d.mid(commento, 18), QByteArray::fromHex("03000000756e6f03000000647565ffffffff"));
    EXPECT_EQ(uint8_t(d[commento + 18]), 36);  // the first sub-condition's type byte
    EXPECT_EQ(uint8_t(d.back()), T_GestoreListaCondizioni::FineLista);

    T_Quadro l(&amb.gestore);
    qint64 rimasti = -1;
    // Carica starts after the type byte, so that byte is dropped. No bytes may remain: both the
    // inner and outer lists must consume their end bytes.
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }, &rimasti));
    EXPECT_EQ(rimasti, 0);
    EXPECT_EQ(l.Nome, "Il mio quadro");
    EXPECT_EQ(l.Relazione, 2);
    EXPECT_FALSE(l.UsaRelazione);
    EXPECT_EQ(l.Commento, q.Commento);
    ASSERT_EQ(l.Lista->Conteggio, 2);
    // Nodo counts from 1. The cast to a reference throws if the loaded type is wrong.
    EXPECT_EQ(dynamic_cast<const T_Resti&>(*l.Lista->Nodo(1)->Condizione).Divisore, 9);
    EXPECT_EQ(dynamic_cast<const T_Quadro&>(*l.Lista->Nodo(2)->Condizione).Lista->Conteggio, 1);
    EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return l.Salva(f); }), d);

    // A relation outside the four is refused.
    QByteArray guasto = d.mid(1);
    // The relation is at offset 259 of the full record, 258 once the type byte is gone.
    guasto[256 + 2] = 4;
    T_Quadro g(&amb.gestore);
    EXPECT_FALSE(LeggiDaMemoria(guasto, [&](TFileBinario& f) { return g.Carica(f); }));
    // The name precedes the bad byte in the record, yet the default remains: a failed load keeps
    // nothing it has read.
    EXPECT_EQ(g.Nome, "Quadro");

    // The copy re-creates the sub-conditions; the comment stays its own.
    T_Quadro c(&amb.gestore);
    c.Assegna(l);
    EXPECT_EQ(c.Relazione, 2);
    EXPECT_TRUE(c.Commento.isEmpty());
    ASSERT_EQ(c.Lista->Conteggio, 2);
    EXPECT_NE(c.Lista->Nodo(1)->Condizione.get(), l.Lista->Nodo(1)->Condizione.get());
    EXPECT_EQ(c.TabAccettate->Presenza.Valori[1].Stato, 1);
}

TEST(Quadro, LimitiAlCaricamento) {
    TAmbienteCondizioni amb;
    T_NumeriConsecutivi item(&amb.gestore);
    const QByteArray unItem = ScriviInMemoria([&](TFileBinario& f) { return item.Salva(f); });
    struct Caso {
        int quanti;
        bool ok;
    };
    for (const Caso& c : {Caso{999, true}, Caso{1000, false}}) {
        SCOPED_TRACE(c.quanti);
        QByteArray sotto;
        for (int i = 0; i < c.quanti; ++i) sotto += unItem;
        const QByteArray d = RecordQuadro(amb.gestore, sotto);
        T_Quadro q(&amb.gestore);
        EXPECT_EQ(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return q.Carica(f); }), c.ok);
        // At 1000 the whole load is refused and the list is empty, not cut to 999.
        EXPECT_EQ(q.Lista->Conteggio, c.ok ? c.quanti : 0);
    }
    // Quadri inside quadri: up to the nesting limit.
    for (const Caso& c : {Caso{T_Quadro::MassimoAnnidamento, true}, Caso{T_Quadro::MassimoAnnidamento + 1, false}}) {
        SCOPED_TRACE(c.quanti);
        QByteArray d = RecordQuadro(amb.gestore, {});
        // The innermost record is already one level, so wrapping starts at 1: for quanti 3 it
        // wraps twice. The outermost quadro counts towards the limit.
        for (int i = 1; i < c.quanti; ++i) d = RecordQuadro(amb.gestore, d);
        T_Quadro q(&amb.gestore);
        EXPECT_EQ(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return q.Carica(f); }), c.ok);
        EXPECT_EQ(q.Lista->Conteggio, c.ok ? 1 : 0);
    }
}
