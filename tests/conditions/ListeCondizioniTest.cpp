// The list conditions of positions, distances, remainders, sequelae,
// filter and special combinations and presences of distances.
#include "SupportoCondizioni.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/TEsameTraLink.h"
#include "conditions/T_CombinazioneSpeciale.h"
#include "conditions/T_DistanzeParticolari.h"
#include "conditions/T_GestoreListaCF.h"
#include "conditions/T_GestoreListaCS.h"
#include "conditions/T_GestoreListaDP.h"
#include "conditions/T_GestoreListaPD.h"
#include "conditions/T_GestoreListaPO.h"
#include "conditions/T_GestoreListaRE.h"
#include "conditions/T_GestoreListaSQ.h"
#include "conditions/T_Posizioni.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Sequela.h"
#include "core/TGestoreFormazioni.h"
#include "support/StatoGlobale.h"

namespace {
// An item that answers as told and counts the questions.
class TSpia : public T_Cond_Common {
public:
    // Attiva is set here so that the item already counts as active when a list asks it, with no
    // call of Prepara. Tipo 35 is the item type that belongs to list type 11, the kind of list the
    // spies are put in.
    TSpia(T_GestoreCondizionamenti_Common* g, bool esito) : T_Cond_Common(g), esito_(esito) {
        Attiva = true;
        Tipo = 35;
    }
    int domande = 0;
    bool VerificaColonna() override {
        ++domande;
        return esito_;
    }
    // The single = assigns: preparing marks the item active and returns true.
    bool Prepara() override { return Attiva = true; }

private:
    bool esito_;
};

}  // namespace

TEST(ListeCondizioni, TipiENomi) {
    TAmbienteCondizioni amb;
    struct Caso {
        int tipo;
        const char* nome;
        int elemento;
    };
    // Each row holds the list type, its name and the type of the items it takes. The item type
    // differs from the list type: list 10 takes items of type 43.
    const Caso casi[] = {{10, "Gruppo Posizioni", 43},       {11, "Gruppo Distanze Particolari", 35},
                         {12, "Gruppo Resti", 36},            {14, "Gruppo Sequele", 40},
                         {15, "Gruppo Comb. Filtro", 37},     {16, "Gr. Comb. Speciali", 41},
                         {21, "Gruppo Presenze Distanze", 45}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        const T_Cond_Common* g = amb.gestore.Condizione(c.tipo);
        // ASSERT leaves the test at once, because the lines below dereference the pointer.
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Tipo, c.tipo);
        EXPECT_EQ(g->Nome, c.nome);
        EXPECT_TRUE(g->Abilitata);
        EXPECT_FALSE(g->Semplice());
        // The factory is asked with the type of the list, not of the item: 10 goes in and an item
        // of type 43 comes out.
        auto e = amb.gestore.CreaElemento(uint8_t(c.tipo));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Tipo, c.elemento);
    }
}

TEST(ListeCondizioni, IlPrimoRifiutoFermaLaProva) {
    TAmbienteCondizioni amb;
    struct Caso {
        bool inReport, completa;
        int domandeSeconda;
    };
    // With both flags off the first refusal ends the check, so the second item gets 0 questions.
    // Either flag alone makes the list go on past the refusal, so the second item gets 1.
    for (const Caso& c : {Caso{false, false, 0}, Caso{true, false, 1}, Caso{false, true, 1}}) {
        SCOPED_TRACE(c.inReport * 10 + c.completa);
        // A new list and new spies for each case, so the counters start from 0, while the manager
        // and its two flags are shared by the cases.
        T_GestoreListaDP g(&amb.gestore);
        auto a = std::make_unique<TSpia>(&amb.gestore, false);
        auto b = std::make_unique<TSpia>(&amb.gestore, true);
        // The list takes ownership with the move below, so the plain pointer is taken first. It
        // stays usable because g lives to the end of the loop body.
        TSpia* sb = b.get();
        g.Lista->Aggiungi(std::move(a));
        g.Lista->Aggiungi(std::move(b));
        amb.gestore.InReport = c.inReport;
        amb.gestore.ValutazioneCompleta = c.completa;
        ColonnaCorrente = Colonna({1, 2, 3, 4, 5, 6});
        // The first item refuses in all three cases, so the result is always false. Only the
        // second item's counter tells a check that stopped from one that went on.
        EXPECT_FALSE(g.VerificaColonna());
        EXPECT_EQ(sb->domande, c.domandeSeconda);
    }
    amb.gestore.InReport = false;
    amb.gestore.ValutazioneCompleta = false;
}

TEST(ListeCondizioni, CopiaDiUnGruppoDiSequele) {
    TAmbienteCondizioni amb;
    auto sorgente = std::make_unique<T_GestoreListaSQ>(&amb.gestore);
    // Lengths 2, 3 and 4 put length k + 1 in node k, which lets the loop below check the order as
    // well as the content.
    for (int n : {2, 3, 4}) {
        auto s = std::make_unique<T_Sequela>(&amb.gestore);
        s->Lunghezza = n;
        s->TipoSequela = 3;
        sorgente->Lista->Aggiungi(std::move(s));
    }
    // Groups start enabled in the manager, so a false flag in the copy can be traced to Assegna.
    sorgente->Abilitata = false;
    {
        // The copy lives only in this block. Its destruction comes before the source is looked at
        // again, so items shared between the two would show up as damage to the source.
        T_GestoreListaSQ copia(&amb.gestore);
        // The target starts with an item of its own: a count of 3 after Assegna, not 4, shows that
        // the old content is replaced and not added to.
        copia.Lista->Aggiungi(std::make_unique<T_Sequela>(&amb.gestore));
        copia.Assegna(*sorgente);
        EXPECT_FALSE(copia.Abilitata);
        ASSERT_EQ(copia.Lista->Conteggio, 3);
        for (int k = 1; k <= 3; ++k) {
            const auto* s = dynamic_cast<const T_Sequela*>(copia.Lista->Nodo(k)->Condizione.get());
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->Lunghezza, k + 1);
            // Equal content at a different address: each item must be a clone, since both lists
            // own what they hold.
            EXPECT_NE(s, sorgente->Lista->Nodo(k)->Condizione.get());
        }
    }
    ASSERT_EQ(sorgente->Lista->Conteggio, 3);
    EXPECT_EQ(dynamic_cast<const T_Sequela&>(*sorgente->Lista->Nodo(3)->Condizione).Lunghezza, 4);

    // The group's record: Abilitata, the items, the end byte; read back
    // through the manager's factory.
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return sorgente->Salva(f); });
    // Type byte, Abilitata, three items of 82 bytes and the end byte: 1 + 1 + 246 + 1 = 249.
    EXPECT_EQ(d.size(), 1 + 1 + 3 * (1 + 1 + 56 + 8 + 16) + 1);
    T_GestoreListaSQ letta(&amb.gestore);
    qint64 rimasti = -1;
    // Salva writes the type byte but Carica starts after it, hence mid(1). Zero bytes left over
    // means that the read took the whole record, end byte included.
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return letta.Carica(f); }, &rimasti));
    EXPECT_EQ(rimasti, 0);
    EXPECT_EQ(letta.Lista->Conteggio, 3);
    // An item with a step of 0 fails the whole group; the list stays as it was.
    QByteArray guasto = d.mid(1);
    // Index 71 counted without the type byte: 1 for Abilitata, 1 + 1 + 56 + 8 for the first parts
    // of the item, then 4 into its last 16 bytes. A change in the item's layout moves this offset.
    guasto[1 + 1 + 1 + 56 + 8 + 4] = 0;  // first item's PassoTrovata
    T_GestoreListaSQ g2(&amb.gestore);
    // One item beforehand tells the outcomes apart: after the failed read the count must still be
    // 1, not 0 and not the number of items read so far.
    g2.Lista->Aggiungi(std::make_unique<T_Sequela>(&amb.gestore));
    EXPECT_FALSE(LeggiDaMemoria(guasto, [&](TFileBinario& f) { return g2.Carica(f); }));
    EXPECT_EQ(g2.Lista->Conteggio, 1);
}

TEST(ListeCondizioni, PosizioniNelVecchioFormato) {
    TAmbienteCondizioni amb;
    // Version 300: per place a table of Max 84 + place; places 2 and 5 in use.
    QByteArray d = ScriviInMemoria([&](TFileBinario& f) {
        bool ok = true;
        for (int i = 1; i <= 6; ++i) {
            // In a rising column of six numbers up to 90, place i can hold at most 84 + i: 85 for
            // the first place, 90 for the sixth.
            T_Punteggio t(0, int16_t(84 + i), 6, QString(), false, nullptr, &amb.gestore);
            if (i == 2 || i == 5) {
                t.Presenza.Usata = true;
                // Three marks that depend on the place: 2, 20 and 82 for place 2; 5, 50 and 85 for
                // place 5. A table taken for the wrong place would give other numbers.
                for (int n : {i, 10 * i, 80 + i}) t.Presenza.Valori[size_t(n)].Stato = 1;
            }
            ok = ok && t.SalvaPunteggio(f);
        }
        // One more byte closes the record after the six tables. The short read further down drops
        // just this byte and must fail.
        return ok && ScriviValore<uint8_t>(f, 0);
    });
    // The version selects the old form while reading. The object has a name so that it lives to
    // the end of the test; a temporary would be gone after this statement.
    const testsupport::StatoGlobale v(testsupport::VersioneLetta{300});
    T_GestoreListaPO g(&amb.gestore);
    // Set to false so that the true expected below can only come from the load.
    g.Abilitata = false;
    qint64 rimasti = -1;
    ASSERT_TRUE(LeggiDaMemoria(d, [&](TFileBinario& f) { return g.Carica(f); }, &rimasti));
    EXPECT_EQ(rimasti, 0);
    EXPECT_TRUE(g.Abilitata);
    ASSERT_EQ(g.Lista->Conteggio, 2);
    for (int k : {1, 2}) {
        // Only tables in use become items, in the order of the places: node 1 comes from place 2
        // and node 2 from place 5.
        const int posto = k == 1 ? 2 : 5;
        SCOPED_TRACE(posto);
        const auto& p = dynamic_cast<const T_Posizioni&>(*g.Lista->Nodo(k)->Condizione);
        // Posizioni counts from 0, so place 2 is index 1. Exactly one of the eight entries may be
        // set.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(p.Posizioni[size_t(i)], i == posto - 1);
        ASSERT_EQ(p.NumeriInGioco.NumElementi, 3);
        // Numeri counts from 1, unlike Posizioni above.
        EXPECT_EQ(p.NumeriInGioco.Numeri[1], posto);
        EXPECT_EQ(p.NumeriInGioco.Numeri[2], 10 * posto);
        EXPECT_EQ(p.NumeriInGioco.Numeri[3], 80 + posto);
    }
    // A short file is reported as such and the list kept.
    T_GestoreListaPO corto(&amb.gestore);
    EXPECT_FALSE(LeggiDaMemoria(d.left(d.size() - 1), [&](TFileBinario& f) { return corto.Carica(f); }));
    EXPECT_EQ(corto.Lista->Conteggio, 0);
    EXPECT_FALSE(LeggiDaMemoria(d.left(200), [&](TFileBinario& f) { return corto.Carica(f); }));
}

TEST(ListeCondizioni, CombinazioniSpecialiTutteNellEsame) {
    TAmbienteCondizioni amb;
    TGestoreFormazioni formazioni;
    auto f = std::make_unique<TFormazione>();
    f->Nome = QStringLiteral("Quattro");
    for (int k = 1; k <= 4; ++k) {
        auto e = std::make_unique<TElementoFormazione>();
        e->Nome = QString::number(k);
        e->Combinazione.ImpostaDaByte({uint8_t(k), uint8_t(k + 10)});
        f->Elementi.push_back(std::move(e));
    }
    formazioni.InserisciFormazione(std::move(f));
    // The global pointer is kept aside because formazioni is local: it has to be put back before
    // the test ends, or the global would point to a destroyed object.
    TGestoreFormazioni* prima = GestoreFormazioni;
    GestoreFormazioni = &formazioni;

    auto gruppo = std::make_unique<T_GestoreListaCS>(&amb.gestore);
    auto s = std::make_unique<T_CombinazioneSpeciale>(&amb.gestore);
    s->NomeFormazione = QStringLiteral("Quattro");
    // No element bears this name, they are called "1" to "4". It stands for all the elements of
    // the formation together.
    s->NomeElemento = QStringLiteral("TUTTE");
    s->TabPresenze->Presenza.Usata = true;
    s->TabPresenze->Presenza.Valori[0].Stato = 1;
    s->TabPresenze->Presenza.GruppoTra = 4;
    // The names are resolved into combinations here, so the global pointer and both names must be
    // set before this call.
    s->RicavaCombinazioni();
    gruppo->Lista->Aggiungi(std::move(s));
    amb.gestore.ImpostaCondizione(16, std::move(gruppo));
    TEsameTraLink esame;
    esame.Esamina(amb.gestore, false, 4, u'A');
    // One entry for each of the four elements, although the list holds a single item. EXPECT does
    // not leave the test on failure, so the global pointer is still restored.
    EXPECT_EQ(esame.Elementi.size(), 4u);
    GestoreFormazioni = prima;
}

TEST(ListeCondizioni, ReportEPresenzeDistanze) {
    TAmbienteCondizioni amb;
    auto g = std::make_unique<T_GestoreListaPD>(&amb.gestore);
    for (int d : {2, 3}) {
        auto p = std::make_unique<T_PresenzaDistanza>(&amb.gestore);
        p->Distanza = d;
        p->TabDistanza->Presenza.Usata = true;
        // Only a count of 0 is allowed: each item accepts a column that has no pair at its
        // distance.
        p->TabDistanza->Presenza.Valori[0].Stato = 1;
        g->Lista->Aggiungi(std::move(p));
    }
    // The manager owns the list after the next line; this pointer is kept to reach it with its own
    // type.
    T_GestoreListaPD* pd = g.get();
    amb.gestore.ImpostaCondizione(21, std::move(g));
    amb.Prepara();
    amb.gestore.AggiornaNomiEstesi();
    ASSERT_TRUE(pd->Attiva);
    // The number in brackets is the place in the list, not the distance: the second item has
    // distance 3 and gets 002.
    EXPECT_EQ(pd->Lista->Nodo(2)->Condizione->NomeEsteso, "Gruppo Presenze Distanze\\Distanza 3 [002]");
    // Emptied so that the size checked below counts only what ElencaErrori adds.
    amb.gestore.ListaErrori.clear();
    // 1 and 4 are 3 apart and no two numbers are 2 apart. The item for distance 2 counts 0 and
    // accepts; the one for distance 3 counts 1, which is not marked, and refuses.
    ColonnaCorrente = Colonna({1, 4, 20, 30, 40, 50});  // one pair 3 apart
    EXPECT_FALSE(pd->VerificaColonna());
    pd->ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    // The error splits the extended name: group and place go into Condizione, the item's
    // description into Tipo.
    EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Gruppo Presenze Distanze\\[002]");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Distanza 3");
}

#include "conditions/T_GestoreListaRI.h"
#include "conditions/T_GestoreListaSO.h"
#include "conditions/T_PunteggioInt.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Somme.h"

TEST(ListeCondizioni, RipetizioniPrimaDellaVersione600) {
    TAmbienteCondizioni amb;
    // Old record: Variante, enabled flag, two score tables (Max 8; 6 up to 406).
    auto record = [&](bool abilitata, int16_t massimo, bool primaUsata, bool secondaUsata) {
        return ScriviInMemoria([&](TFileBinario& f) {
            bool ok = ScriviValore<uint8_t>(f, 1) && ScriviBooleano(f, abilitata);
            // Both tables are written in every case, so the record keeps its shape; a table out of
            // use simply has no score marked.
            for (bool usata : {primaUsata, secondaUsata}) {
                T_Punteggio t(0, massimo, 6, QString(), true, nullptr, &amb.gestore);
                if (usata) t.Presenza.Valori[1].Stato = 1;
                ok = ok && t.SalvaPunteggio(f);
            }
            return ok;
        });
    };
    struct Caso {
        int32_t versione;
        int16_t massimo;
        bool abilitata, prima, seconda;
        std::vector<QString> caption;
    };
    // Each table in use becomes an item with its own caption. In the second row only the second
    // table has a mark, so its caption must come out as the only one. The last row has the smaller
    // Max 6 of the older form.
    const Caso casi[] = {
        {550, 8, true, true, true, {"Su una Colonna Precedente", "Su due Colonne Precedenti"}},
        {550, 8, true, false, true, {"Su due Colonne Precedenti"}},
        {550, 8, false, true, true, {}},  // the old condition was off
        {406, 6, true, true, false, {"Su una Colonna Precedente"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.versione * 10 + c.prima);
        const QByteArray d = record(c.abilitata, c.massimo, c.prima, c.seconda);
        const testsupport::StatoGlobale v(testsupport::VersioneLetta{c.versione});
        T_GestoreListaRI g(&amb.gestore);
        // An item already in the list must disappear on a successful read, also in the third case,
        // where nothing takes its place.
        g.Lista->Aggiungi(std::make_unique<T_Ripetizioni>(&amb.gestore));
        qint64 rimasti = -1;
        ASSERT_TRUE(LeggiDaMemoria(d, [&](TFileBinario& f) { return g.Carica(f); }, &rimasti));
        EXPECT_EQ(rimasti, 0);
        EXPECT_EQ(g.Variante, 1);
        // The old enabled flag decides whether items are made, not the state of the group: in the
        // third case the group is enabled with an empty list.
        EXPECT_TRUE(g.Abilitata);
        ASSERT_EQ(size_t(g.Lista->Conteggio), c.caption.size());
        for (size_t k = 0; k < c.caption.size(); ++k) {
            const auto& r = dynamic_cast<const T_Ripetizioni&>(*g.Lista->Nodo(int(k) + 1)->Condizione);
            EXPECT_EQ(r.TabRipetizioni->Caption, c.caption[k]);
            // Tables read with Max 6 are brought to 8 too, with their marks kept.
            EXPECT_EQ(r.TabRipetizioni->Max, 8);
            EXPECT_EQ(r.TabRipetizioni->Presenza.Valori[1].Stato, 1);
        }
        // A cut record is a failed read; the list is kept.
        T_GestoreListaRI corto(&amb.gestore);
        corto.Lista->Aggiungi(std::make_unique<T_Ripetizioni>(&amb.gestore));
        EXPECT_FALSE(LeggiDaMemoria(d.left(d.size() - 3), [&](TFileBinario& f) { return corto.Carica(f); }));
        EXPECT_EQ(corto.Lista->Conteggio, 1);
    }
}

TEST(ListeCondizioni, SommePrimaDellaVersione300) {
    TAmbienteCondizioni amb;
    // Old record: a byte, then three interval tables in the 864-byte form.
    const auto intervallo = [](TFileBinario& f, bool usata) {
        bool ok = true;
        // Each interval takes 8 + 8 + 2 + 2 = 20 bytes and the two closing fields 4, so 864 bytes
        // mean 43 intervals. The unused ones are written as zeros.
        for (int i = 0; i < T_PunteggioInt_Common::MassimoIntervalli; ++i) {
            const bool primo = usata && i == 0;
            ok = ok && ScriviValore<double>(f, primo ? 100 : 0) && ScriviValore<double>(f, primo ? 200 : 0) &&
                 ScriviValore<int16_t>(f, primo ? 1 : 0) && ScriviValore<int16_t>(f, 0);
        }
        return ok && ScriviValore<int16_t>(f, usata ? 1 : 0) && ScriviValore<uint16_t>(f, 'A');
    };
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) {
        // Only the second of the three tables is in use; it is the one that must come back as
        // "Pari".
        return ScriviValore<uint8_t>(f, 0) && intervallo(f, false) && intervallo(f, true) && intervallo(f, false);
    });
    ASSERT_EQ(d.size(), 1 + 3 * 864);
    {
        const testsupport::StatoGlobale v(testsupport::VersioneLetta{250});
        T_GestoreListaSO g(&amb.gestore);
        qint64 rimasti = -1;
        ASSERT_TRUE(LeggiDaMemoria(d, [&](TFileBinario& f) { return g.Carica(f); }, &rimasti));
        EXPECT_EQ(rimasti, 0);
        ASSERT_EQ(g.Lista->Conteggio, 1);
        const auto& s = dynamic_cast<const T_Somme&>(*g.Lista->Nodo(1)->Condizione);
        EXPECT_EQ(s.TabSomma->Caption, "Pari");
        EXPECT_EQ(s.TabSomma->NumeroIntervalli, 1);
        EXPECT_EQ(s.TabSomma->Intervalli[0].Massimo, 200);
        // The old record holds no list of numbers: the item gets the 45 even numbers from 1 to 90
        // from the table's position alone.
        ASSERT_EQ(s.Numeri.NumElementi, 45);
        for (int n : s.Numeri) EXPECT_EQ(n % 2, 0);

        T_GestoreListaSO corto(&amb.gestore);
        // 800 bytes end inside the first table, which runs up to byte 865.
        EXPECT_FALSE(LeggiDaMemoria(d.left(800), [&](TFileBinario& f) { return corto.Carica(f); }));
        EXPECT_EQ(corto.Lista->Conteggio, 0);
    }
    // From version 300 the list is read as a group: Abilitata and the end byte.
    const testsupport::StatoGlobale v(testsupport::VersioneLetta{300});
    T_GestoreListaSO letta(&amb.gestore);
    letta.Abilitata = true;
    // The length is given because the first byte is 0: taken as a C string the array would be
    // empty. The 0 is Abilitata, the second byte ends the list.
    const QByteArray vuoto("\x00\x64", 2);
    qint64 rimasti = -1;
    ASSERT_TRUE(LeggiDaMemoria(vuoto, [&](TFileBinario& f) { return letta.Carica(f); }, &rimasti));
    EXPECT_EQ(rimasti, 0);
    EXPECT_FALSE(letta.Abilitata);
    EXPECT_EQ(letta.Lista->Conteggio, 0);
}

#include "conditions/T_Personalizzata.h"
#include "conditions/T_Quadro.h"

// With every type built, the manager's conditions section holds a real record
// in each slot: written, read into another manager and written again, it is
// the same to the byte.
TEST(ListeCondizioni, SezioneCondizioniConTuttiITipi) {
    TAmbienteCondizioni amb;
    for (int i = 1; i <= 26; ++i) ASSERT_NE(amb.gestore.Condizione(i), nullptr) << i;
    // Some content in the lists and the quadro.
    auto* sq = dynamic_cast<T_GestoreListaSQ*>(amb.gestore.Condizione(14));
    ASSERT_NE(sq, nullptr);
    auto s = std::make_unique<T_Sequela>(&amb.gestore);
    s->Lunghezza = 3;
    s->TabPresenze->Presenza.Valori[2].Stato = 1;
    sq->Lista->Aggiungi(std::move(s));
    auto* q = dynamic_cast<T_Quadro*>(amb.gestore.Condizione(18));
    ASSERT_NE(q, nullptr);
    // The quadro has a list of its own that takes items of different types, so its record nests a
    // complete item.
    q->Lista->Aggiungi(std::make_unique<T_DistanzeParticolari>(&amb.gestore));
    q->Commento = QStringList{"nota"};
    auto* p = dynamic_cast<T_Personalizzata*>(amb.gestore.Condizione(24));
    ASSERT_NE(p, nullptr);
    p->Linguaggio = 0;
    bool ok = false;
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return amb.gestore.Salva(f); }, &ok);
    ASSERT_TRUE(ok);
    const testsupport::StatoGlobale v(testsupport::VersioneLetta{815});
    TAmbienteCondizioni altro;
    qint64 rimasti = -1;
    ASSERT_TRUE(LeggiDaMemoria(d, [&](TFileBinario& f) { return altro.gestore.Carica(f); }, &rimasti));
    EXPECT_EQ(rimasti, 0);
    EXPECT_EQ(dynamic_cast<T_Personalizzata&>(*altro.gestore.Condizione(24)).Linguaggio, 0);
    EXPECT_EQ(dynamic_cast<T_Quadro&>(*altro.gestore.Condizione(18)).Lista->Conteggio, 1);
    const QByteArray di = ScriviInMemoria([&](TFileBinario& f) { return altro.gestore.Salva(f); });
    // Comparing the bytes covers every field that is written, including those without a check of
    // their own above.
    EXPECT_EQ(di, d);
    // Cut anywhere inside, the read fails.
    for (qsizetype n : {qsizetype(1), d.size() / 3, d.size() - 1}) {
        // A new manager for each cut, so that no partly read state carries over to the next.
        TAmbienteCondizioni terzo;
        EXPECT_FALSE(LeggiDaMemoria(d.left(n), [&](TFileBinario& f) { return terzo.gestore.Carica(f); })) << n;
    }
}

#include "conditions/T_Baricentri.h"
#include "conditions/T_PuntiTra.h"

namespace {
// The record of slot i of a new manager, as written now.
QByteArray RecordPredefinito(int i) {
    // The manager is needed only while writing; the bytes returned do not depend on it. They start
    // with the type byte, as the whole section needs.
    TAmbienteCondizioni amb;
    return ScriviInMemoria([&](TFileBinario& f) { return amb.gestore.Condizione(i)->Salva(f); });
}

// Slot 3 as files up to 814 hold it: "Pari" with Max 89, "Dispari" with Max 88.
QByteArray BaricentriFino814() {
    TAmbienteCondizioni amb;
    T_Baricentri b(&amb.gestore);
    b.TabPari->Max = 89;
    b.TabDispari->Max = 88;
    // A mark in the middle of the table shows that raising Max on reading keeps the scores.
    b.TabPari->Presenza.Valori[40].Stato = 1;
    return ScriviInMemoria([&](TFileBinario& f) { return b.Salva(f); });
}

// Slot 9 before 600: the old repetitions record, its first table in use.
QByteArray RipetizioniPrima600() {
    TAmbienteCondizioni amb;
    return ScriviInMemoria([&](TFileBinario& f) {
        // Slot number, Variante and the enabled flag. The number comes first here because the
        // manager reads it before handing over to the list.
        bool ok = ScriviValore<uint8_t>(f, 9) && ScriviValore<uint8_t>(f, 0) && ScriviBooleano(f, true);
        for (int k = 0; k < 2; ++k) {
            T_Punteggio t(0, 8, 6, QString(), true, nullptr, &amb.gestore);
            // Only the first table gets a mark, so the read must make exactly one item, for one
            // preceding column.
            if (k == 0) t.Presenza.Valori[2].Stato = 1;
            ok = ok && t.SalvaPunteggio(f);
        }
        return ok;
    });
}

// Slot 26 before 500: group 1 with one interval, in the 864-byte form.
QByteArray PuntiTraPrima500() {
    return ScriviInMemoria([&](TFileBinario& f) {
        // Slot number, enabled flag and the group number as 32 bits, then the table: 1 + 1 + 4 +
        // 864 = 870 bytes.
        bool ok = ScriviValore<uint8_t>(f, 26) && ScriviBooleano(f, true) && ScriviValore<int32_t>(f, 1);
        for (int i = 0; i < T_PunteggioInt_Common::MassimoIntervalli; ++i)
            ok = ok && ScriviValore<double>(f, i == 0 ? 4 : 0) && ScriviValore<double>(f, i == 0 ? 9 : 0) &&
                 ScriviValore<int16_t>(f, i == 0 ? 1 : 0) && ScriviValore<int16_t>(f, 0);
        return ok && ScriviValore<int16_t>(f, 1) && ScriviValore<uint16_t>(f, 'A');
    });
}
}  // namespace

// The conditions section of older system files, each slot in the form its
// version wrote, read by the real types.
TEST(ListeCondizioni, SezioneCondizioniDelleVersioniPrecedenti) {
    struct Caso {
        int32_t versione;
        std::vector<int> slot;
    };
    // The slots present depend on the version: 1 to 21, 25 and 26 for 550; 1 to 18 and 26 for 450.
    // A slot too many or too few would shift everything read after it.
    std::vector<int> da500, sotto500;
    for (int i = 1; i <= 21; ++i) da500.push_back(i);
    da500.push_back(25);
    da500.push_back(26);
    for (int i = 1; i <= 18; ++i) sotto500.push_back(i);
    sotto500.push_back(26);
    for (const Caso& c : {Caso{550, da500}, Caso{450, sotto500}}) {
        SCOPED_TRACE(c.versione);
        QByteArray d;
        // The records are joined with nothing between them, so their order must be the one in
        // which the manager reads the slots.
        for (int i : c.slot) {
            if (i == 3)
                d += BaricentriFino814();
            else if (i == 9)
                d += RipetizioniPrima600();
            else if (i == 26 && c.versione < 500)
                d += PuntiTraPrima500();
            else
                d += RecordPredefinito(i);
        }
        TAmbienteCondizioni amb;
        const testsupport::StatoGlobale v(testsupport::VersioneLetta{c.versione});
        qint64 rimasti = -1;
        ASSERT_TRUE(LeggiDaMemoria(d, [&](TFileBinario& f) { return amb.gestore.Carica(f); }, &rimasti));
        EXPECT_EQ(rimasti, 0);
        const auto& b = dynamic_cast<const T_Baricentri&>(*amb.gestore.Condizione(3));
        // Both limits go up by one on reading: 89 becomes 90 and 88 becomes 89.
        EXPECT_EQ(b.TabPari->Max, 90);
        EXPECT_EQ(b.TabDispari->Max, 89);
        EXPECT_EQ(b.TabPari->Presenza.Valori[40].Stato, 1);
        const auto& ri = dynamic_cast<const T_GestoreListaRI&>(*amb.gestore.Condizione(9));
        ASSERT_EQ(ri.Lista->Conteggio, 1);
        EXPECT_EQ(dynamic_cast<const T_Ripetizioni&>(*ri.Lista->Nodo(1)->Condizione).TabRipetizioni->Caption,
                  "Su una Colonna Precedente");
        const auto& pt = dynamic_cast<const T_PuntiTra&>(*amb.gestore.Condizione(26));
        // Below 500 the old record brings its one interval into group 1; for 550 the slot was
        // written with its default content and has none.
        EXPECT_EQ(pt.Tabelle[1]->NumeroIntervalli, c.versione < 500 ? 1 : 0);
        // Slots without a record in the older section must still hold a condition after the read.
        for (int i = 1; i <= 26; ++i) EXPECT_NE(amb.gestore.Condizione(i), nullptr) << i;
        // Written again, the section is the current layout and reads back whole.
        const QByteArray nuova = ScriviInMemoria([&](TFileBinario& f) { return amb.gestore.Salva(f); });
        // Declared while v still exists and destroyed before it, so 815 is the version in force
        // only for this second read.
        const testsupport::StatoGlobale attuale(testsupport::VersioneLetta{815});
        TAmbienteCondizioni altro;
        ASSERT_TRUE(LeggiDaMemoria(nuova, [&](TFileBinario& f) { return altro.gestore.Carica(f); }, &rimasti));
        EXPECT_EQ(rimasti, 0);
    }
}
