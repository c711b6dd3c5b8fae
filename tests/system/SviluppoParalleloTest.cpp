// The development on several workers against the one on the calling thread:
// the same columns in the same order, the same refused columns, file bytes,
// counts and verdict, over a table of systems; small ranges so that even
// these small forecasts are cut into many, and column files into units of
// one block.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <functional>
#include <set>
#include <vector>

#include "support/ContestoScriptColonna.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/RegistroCondizioni.h"
#include "conditions/T_Baricentri.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_CondizioniPreset_Common.h"
#include "conditions/T_DistanzeParticolari.h"
#include "conditions/T_GestoreListaCF.h"
#include "conditions/T_CombinazioneSpeciale.h"
#include "conditions/T_GemelliTra.h"
#include "conditions/T_GestoreListaCS.h"
#include "conditions/T_GestoreListaDP.h"
#include "conditions/T_GestoreListaGT.h"
#include "conditions/T_GestoreListaNC.h"
#include "conditions/T_GestoreListaPO.h"
#include "conditions/T_GestoreListaRE.h"
#include "conditions/T_GestoreListaSC.h"
#include "conditions/T_GestoreListaSQ.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_NumeroDiCifre.h"
#include "conditions/T_NumeroDiSequenze.h"
#include "conditions/T_Posizioni.h"
#include "conditions/T_SegniConsecutivi.h"
#include "conditions/T_Sequela.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_Specchi.h"
#include "conditions/T_CondizionatoreMultiplo.h"
#include "conditions/T_DistanzeGlobali.h"
#include "conditions/T_GestoreListaPD.h"
#include "conditions/T_GestoreListaSO.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Personalizzata.h"
#include "conditions/T_PuntiTra.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Resti.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Ritardi_IC.h"
#include "conditions/T_GestoreListaRI.h"
#include "conditions/T_Somme.h"
#include "core/MemoriaAnonima.h"
#include "core/TArchivio.h"
#include "core/TGestoreFormazioni.h"
#include "core/TRegistroMessaggi.h"
#include "platform/script/TScriptController.h"
#include "support/StatoGlobale.h"
#include "system/SviluppoIntegrale.h"
#include "tests/conditions/SupportoArchivio.h"
#include "tests/system/SupportoSviluppo.h"

namespace {

// Values of a table accepted unless divisible by `ogni`.
void Parziale(T_Punteggio_Common& t, int ogni) {
    // The table takes part in the decision only once it is marked as used. `ogni` must not be 0,
    // since it is the divisor of the remainder below.
    t.Presenza.Usata = true;
    // Zero is divisible by any `ogni`, so it is refused too. With Max 6 and `ogni` 3 the accepted
    // values are 1, 2, 4 and 5, and the refused ones 0, 3 and 6.
    for (int v = 0; v <= t.Max; ++v) t.Presenza.Valori[size_t(v)].Stato = (v % ogni) != 0 ? 1 : 0;
}
// Every value accepted but v.
void TranneUno(T_Punteggio_Common& t, int v) {
    t.Presenza.Usata = true;
    // A v outside 0..Max matches no x, so the table is in use yet refuses nothing; callers pass -1
    // for exactly that. With v 2 and Max 6 only the value 2 gets Stato 0.
    for (int x = 0; x <= t.Max; ++x) t.Presenza.Valori[size_t(x)].Stato = x != v;
}
// One list item added to the list condition in slot `tipo`.
// Every value accepted; value v through the letter at level 1.
void ConLettera(T_Punteggio_Common& t, QChar lettera, int v) {
    t.Presenza.Usata = true;
    // The loop has to come before the letter is placed, because it would overwrite the entry of v
    // with a plain 1.
    for (int x = 0; x <= t.Max; ++x) t.Presenza.Valori[size_t(x)].Stato = 1;
    t.Presenza.Lettera = lettera;
    // Stato 2 replaces the plain acceptance of this one value, and the second number is the level.
    // v is used as an index without a check, so it must lie in 0..Max.
    t.Presenza.Valori[size_t(v)] = {2, 1};
}

// A condition that throws on the columns holding 13 (made by the factory in
// place of slot 5's type while a case asks for it).
bool eccezioni = false;
// Serves the cases that need a failure inside the check of a column. It goes into slot 5 twice
// over: the case's configuration puts one there directly, and the factory registered by the test
// hands out more while `eccezioni` is true.
class TCondEccezione : public T_Cond_Common {
public:
    // Tipo has to agree with slot 5, where the cases put it and for which the factory is
    // registered.
    explicit TCondEccezione(T_GestoreCondizionamenti_Common* g) : T_Cond_Common(g) { Tipo = 5; }
    bool VerificaColonna() override {
        // Only the first NumeriPerColonna places belong to the column; the rest of the eight are
        // not numbers to be judged. Columns without 13 are accepted, so a run gets some way before
        // it fails.
        for (int i = 0; i < NumeriPerColonna; ++i)
            if (ColonnaCorrente[size_t(i)] == 13) throw std::bad_alloc();
        return true;
    }
    // An assignment, not a comparison: Attiva takes the value of Abilitata and the same value is
    // returned, so a disabled condition does not take part.
    bool Prepara() override { return Attiva = Abilitata; }
};


// Kept memory left dirty for the next run to take, its places and the
// list's blocks: a run reads only what it wrote there.
void SporcaMemoriaTenuta() {
    // What is already kept is let go first, so that the blocks found by the next run are the ones
    // dirtied here and not older ones.
    TMemoriaAnonima::RilasciaPronte();
    // Two sizes, 12 MB and 4 MB, one after the other. The elements are size_t, so the shift by 20
    // gives 12582912 and 4194304 bytes without overflow.
    for (const size_t mb : {12, 4}) {
        TMemoriaAnonima m(mb << 20, true);
        // The fill is skipped when no memory was obtained. The block is given up at the end of
        // each turn with the pattern still in it, which is how the next taker comes to see bytes
        // other than zero.
        if (m.Dati()) std::memset(m.Dati(), 0xA5, m.Byte());
    }
}

// One complete system for one run, built and destroyed inside Sviluppa. The order of the members
// matters: they are destroyed from the last to the first, so `s`, whose manager holds bare
// pointers to the link and the superlink, goes before both of them.
struct TImpianto {
    T_Link_Common link;
    std::unique_ptr<T_GestoreSuperlink_Common> superlink;
    TSistemaSviluppo s;
    // Not owned. The scripted case stores the address here before it gives the condition to the
    // manager, so the pointer is good as long as the condition stays in its slot.
    T_Personalizzata* script = nullptr;
    std::function<void()> allInizio;  // when the conditions are prepared, after the source was looked at
};

using TConfigura = std::function<void(TImpianto&)>;

// One row of the table. `configura` runs once for every development of the case, on a new system
// each time, so it must not rely on what an earlier run left. `nome` is only borrowed, and the
// text it points to must outlive the case.
struct TCaso {
    const char* nome;
    // Sviluppa does not apply this length. The tests give it to a StatoGlobale before the run, and
    // that object has to live until the runs of the case are over.
    int L;
    int numeri;
    TConfigura configura;
    bool parallelo = true;  // the run is expected on the workers
};

// What one run leaves, copied out because the system dies when Sviluppa returns. The counts and
// the times come from the `dopo` hook; if a run ends without calling it, they keep the zeros given
// here.
struct TRisultato {
    std::vector<T_Colonna> colonne, escluse;
    QByteArray file;
    TEsitoSviluppo esito;
    int64_t richiami = 0, elaborate = 0, accettate = 0, totali = 0;
    int lavoratori = 0;
    int64_t trattiUniti = 0, sguardiUnione = 0;
    T_Colonna corrente{};
    QStringList messaggi;
    bool scriptAttivo = false;
    std::vector<int> attive;  // slots whose condition took part
    // The wall time from the conditions' preparation to the end of the run;
    // over the same span the processor time of the calling (joining) thread
    // and of the whole process.
    std::chrono::nanoseconds parete{}, cpuUnione{}, cpuProcesso{};
    // The calling thread's voluntary context switches (its sleeps) over that span.
    int64_t sonniUnione = 0;
};

// The kernel counts from the start of the thread, so only the difference between two readings on
// the same thread means anything. The zeroed structure makes a failed call read as 0.
int64_t Sonni() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw;
}

// Works for the clock of a thread and for that of the whole process. Both grow from their own
// start, so callers subtract two readings. 2 s and 500 ns become 2000000500 ns.
std::chrono::nanoseconds TempoCpu(clockid_t orologio) {
    timespec t{};
    clock_gettime(orologio, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// Builds a new system, lets the case configure it, runs it through the hooks `inizio` and `dopo`,
// and copies out the outcome. The caller must have set the column length through StatoGlobale.
// Memory limit, `eccezioni` and MinimoParallelo, which a case may change, are not put back here:
// the caller does it after the run or before the next one.
TRisultato Sviluppa(const TCaso& c, int lavoratori) {
    TImpianto im;
    TSistemaSviluppo& s = im.s;
    // Link and superlink are attached before the number of conditions is set below, because that
    // call makes the conditions, and they are meant to find both in place.
    s.gestore.Link = &im.link;
    im.link.Inizializza(&s.gestore);
    im.superlink = std::make_unique<T_GestoreSuperlink_Common>(&im.link, &s.gestore);
    s.gestore.Superlink = im.superlink.get();
    // The conditions made again with the link in place.
    s.gestore.ImpostaNumeroCondizioni(26);
    // Forecast and workers are set before `configura`, so a case can replace them; the unsorted
    // forecast depends on this.
    s.dati.Pronostico = Da1A(c.numeri);
    s.dati.Lavoratori = lavoratori;
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    // From here on the conditions, options and source are those of the case. Whatever is derived
    // from the options has to follow this call.
    c.configura(im);
    // Looked at after the configuration, since that is where a case turns the development in
    // memory off. For the other cases the buffer stays empty, and so does the `file` of the
    // result.
    if (!s.dati.Opzioni.SviluppaInMemoria) s.dati.Destinazione = &file;
    // Links and superlinks prepared with the conditions, as the program's system does.
    TRegistroMessaggi messaggi;
    TRisultato r;
    std::chrono::steady_clock::time_point pareteInizio;
    std::chrono::nanoseconds cpuUnione{}, cpuProcesso{};
    int64_t sonni = 0;
    // Captures the locals by reference, which is enough because they outlive the call of Sviluppa
    // below. The link's counters are cleared and the used links brought up to date before link and
    // superlink are prepared.
    s.inizio = [&] {
        im.link.AzzeraContatori();
        im.link.AggiornaLinkUsate();
        im.link.Prepara();
        im.superlink->Prepara();
        // The clocks start after links and superlinks are ready, so that their preparation is not
        // charged to the development.
        pareteInizio = std::chrono::steady_clock::now();
        cpuUnione = TempoCpu(CLOCK_THREAD_CPUTIME_ID);
        cpuProcesso = TempoCpu(CLOCK_PROCESS_CPUTIME_ID);
        sonni = Sonni();
        // Called last, so that a test can change the source once the settings have accepted it but
        // before the columns are read. Whatever it does falls inside the measured span.
        if (im.allInizio) im.allInizio();
    };
    // The development is seen here only by reference, so its counts are copied one by one while it
    // is there.
    s.dopo = [&](const TSviluppo& v) {
        // The clocks are read before the counts are copied, in the same order in which they were
        // started.
        r.parete = std::chrono::steady_clock::now() - pareteInizio;
        r.cpuUnione = TempoCpu(CLOCK_THREAD_CPUTIME_ID) - cpuUnione;
        r.cpuProcesso = TempoCpu(CLOCK_PROCESS_CPUTIME_ID) - cpuProcesso;
        r.sonniUnione = Sonni() - sonni;
        r.elaborate = v.ColonneElaborate;
        r.accettate = v.ColonneAccettate;
        r.totali = v.ColonneTotali;
        r.lavoratori = v.LavoratoriUsati;
        r.trattiUniti = v.TrattiUniti;
        r.sguardiUnione = v.SguardiUnione;
    };
    // Cleared so that the column left by an earlier run cannot pass for the result of this one
    // when `corrente` is compared.
    ColonnaCorrente = T_Colonna{};
    s.Sviluppa();
    // Read while the condition still belongs to the living system. Cases without a script leave
    // the pointer null and the result false.
    r.scriptAttivo = im.script && im.script->Attiva;
    // Slots are counted from 1, and an empty one gives a null pointer. A condition counts only
    // when it is both active and enabled, so merely filling a slot does not satisfy the check on
    // the types at the end of the table test.
    for (int i = 1; i <= s.gestore.NumeroCondizioni; ++i)
        if (const T_Cond_Common* k = s.gestore.Condizione(i); k && k->Attiva && k->Abilitata) r.attive.push_back(i);
    r.escluse = s.esclusePassate;
    r.esito = s.esito;
    r.richiami = s.richiami;
    r.colonne.assign(s.colonne.begin(), s.colonne.end());
    r.file = file.data();
    // The column left in ColonnaCorrente after the run. With several workers it must be the one a
    // single worker leaves, and the table test compares it for the runs that go to the end.
    r.corrente = ColonnaCorrente;
    r.messaggi = messaggi.Testi();
    return r;
}

// Takes the configuration by value and moves it in, so a lambda or a plain function such as
// TreTipi can be passed directly.
TCaso Caso(const char* nome, int L, int numeri, TConfigura f, bool parallelo = true) {
    return TCaso{nome, L, numeri, std::move(f), parallelo};
}

// Even/odd and a sum; the sum alone in slot 1, or as the program holds it,
// an item of the sums list (which the workers' copies take).
void PariSomma(TImpianto& im, int pariMin, int pariMax, int sommaMin, int sommaMax, bool inLista = false) {
    T_GestoreCondizionamenti& g = im.s.gestore;
    auto pd = std::make_unique<T_PariDispari>(&g);
    // Only the values in the range are set to 1; the others stay as the constructor left them.
    // With 2 and 4 a column must hold two, three or four even numbers.
    for (int v = pariMin; v <= pariMax; ++v) pd->TabPari->Presenza.Valori[size_t(v)].Stato = 1;
    g.ImpostaCondizione(2, std::move(pd));
    auto so = std::make_unique<T_Somme>(&g);
    // The list runs to 90, so whatever the forecast is, none of its numbers is missing from the
    // sum.
    for (int n = 1; n <= 90; ++n) so->Numeri.AggiungiNumeri({uint8_t(n)});
    // The casts are needed, because braces do not allow an int variable to be narrowed silently to
    // double. The next line has to go with this one: the count says how many of the intervals are
    // filled in.
    so->TabSomma->Intervalli[0] = {double(sommaMin), double(sommaMax), 1, 1};
    so->TabSomma->NumeroIntervalli = 1;
    if (inLista) {
        auto lista = std::make_unique<T_GestoreListaSO>(&g);
        // `so` is moved in one of the two branches only, and is null from then on. Its table must
        // therefore be complete before the choice.
        lista->Lista->Aggiungi(std::move(so));
        g.ImpostaCondizione(1, std::move(lista));
    } else {
        g.ImpostaCondizione(1, std::move(so));
    }
}

// An item of the list kind TLista put in its slot, alone.
template <typename TLista>
void InLista(TImpianto& im, std::unique_ptr<T_Cond_Common> e) {
    // Makes a new list at each call, so a second call with the same kind would replace the first
    // list instead of adding to it. Where two items of one kind are needed, the list is built by
    // hand.
    T_GestoreCondizionamenti& g = im.s.gestore;
    auto lista = std::make_unique<TLista>(&g);
    lista->Lista->Aggiungi(std::move(e));
    g.ImpostaCondizione(TLista::Codice, std::move(lista));
}

// Black hall, symmetries, breaks, number of sequences and mirrors, each
// refusing one value.
void QuattroTipi(TImpianto& im) {
    // Despite the name, five slots are filled. In each block the table is set before the condition
    // is handed over, since the pointer is null after the move.
    T_GestoreCondizionamenti& g = im.s.gestore;
    auto bh = std::make_unique<T_BlackHall>(&g);
    TranneUno(*bh->TabBracciDiretto, 1);
    g.ImpostaCondizione(T_BlackHall::Codice, std::move(bh));
    auto si = std::make_unique<T_Simmetrie>(&g);
    TranneUno(*si->TabTotali, 1);
    g.ImpostaCondizione(T_Simmetrie::Codice, std::move(si));
    auto in = std::make_unique<T_Interruzioni>(&g);
    TranneUno(*in->TabGlobali, 2);
    g.ImpostaCondizione(T_Interruzioni::Codice, std::move(in));
    auto se = std::make_unique<T_NumeroDiSequenze>(&g);
    TranneUno(*se->TabLunghezza1, 2);
    g.ImpostaCondizione(T_NumeroDiSequenze::Codice, std::move(se));
    auto sp = std::make_unique<T_Specchi>(&g);
    TranneUno(*sp->TabSpecchi, 1);
    g.ImpostaCondizione(T_Specchi::Codice, std::move(sp));
}

// Lists of places, particular distances, remainders and signs.
void ListeDiPosti(TImpianto& im) {
    T_GestoreCondizionamenti& g = im.s.gestore;
    auto po = std::make_unique<T_Posizioni>(&g);
    // The upper 8 of the 20 numbers in the case that uses this are left out of the list, so that
    // columns differ in how many of their numbers are in play.
    for (int n = 1; n <= 12; ++n) po->NumeriInGioco.AggiungiNumeri({uint8_t(n)});
    InLista<T_GestoreListaPO>(im, std::move(po));
    auto dp = std::make_unique<T_DistanzeParticolari>(&g);
    TranneUno(*dp->TabDistanza, 1);
    InLista<T_GestoreListaDP>(im, std::move(dp));
    auto re = std::make_unique<T_Resti>(&g);
    TranneUno(*re->TabResto, 1);
    InLista<T_GestoreListaRE>(im, std::move(re));
    auto sc = std::make_unique<T_SegniConsecutivi>(&g);
    // With -1 the table of the signs is in use but accepts each of its values; the refusing is
    // left to the value 2 of the next table.
    TranneUno(*sc->TabSegni, -1);
    TranneUno(*sc->TabConsecutivita, 2);
    InLista<T_GestoreListaSC>(im, std::move(sc));
}

// Lists of digits, filter combinations and sequelae.
void ListeDiCifre(TImpianto& im) {
    T_GestoreCondizionamenti& g = im.s.gestore;
    auto nc = std::make_unique<T_NumeroDiCifre>(&g);
    TranneUno(*nc->TabCifre, 1);
    InLista<T_GestoreListaNC>(im, std::move(nc));
    auto cf = std::make_unique<T_ColonnaFiltro>(&g);
    cf->Combinazione.ImpostaDaByte({1, 2, 3, 4});
    TranneUno(*cf->TabPresenze, 2);
    InLista<T_GestoreListaCF>(im, std::move(cf));
    auto sq = std::make_unique<T_Sequela>(&g);
    // The length of the sequela is chosen before the table of presences is set and the item handed
    // to its list.
    sq->Lunghezza = 3;
    TranneUno(*sq->TabPresenze, 1);
    InLista<T_GestoreListaSQ>(im, std::move(sq));
}

// Twins among two listed remainders of Tra group 2, and the pairs of the formation
// "Coppie" (set up by the test) as special combinations.
void GemelliECombinazioni(TImpianto& im) {
    T_GestoreCondizionamenti& g = im.s.gestore;
    // Built by hand rather than with InLista, because both remainders must end up in the same
    // list.
    auto resti = std::make_unique<T_GestoreListaRE>(&g);
    for (int divisore : {17, 14}) {
        auto r = std::make_unique<T_Resti>(&g);
        r->Divisore = divisore;
        // These tables refuse nothing. They are in use so that their values are there for the
        // group, and the choice of columns is left to the twins below.
        TranneUno(*r->TabResto, -1);
        r->TabResto->Presenza.GruppoTra = 2;
        resti->Lista->Aggiungi(std::move(r));
    }
    g.ImpostaCondizione(T_GestoreListaRE::Codice, std::move(resti));
    auto gt = std::make_unique<T_GemelliTra>(&g);
    // Must be the same group number as the one given to the two tables of remainders above, or the
    // twins would have no tables to compare.
    gt->GruppoTra = 2;
    gt->PunteggioScelto = 4;
    TranneUno(*gt->TabGemelli, 2);
    InLista<T_GestoreListaGT>(im, std::move(gt));
    auto cs = std::make_unique<T_CombinazioneSpeciale>(&g);
    // The formation is looked up by this name, so it must match the one the test puts in
    // GestoreFormazioni before the runs.
    cs->NomeFormazione = QStringLiteral("Coppie");
    cs->NomeElemento = QStringLiteral("TUTTE");
    TranneUno(*cs->TabPresenze, 2);
    InLista<T_GestoreListaCS>(im, std::move(cs));
}

// Two chosen presets, a distance-1 and a sum table, of which one must accept.
void DuePreset(TImpianto& im) {
    T_GestoreCondizionamenti& g = im.s.gestore;
    auto p = std::make_unique<T_CondizioniPreset_Common>(&g);
    // The requirement to satisfy each chosen preset is turned off, and both bounds are 1, so it is
    // their number that decides.
    p->Tutte = false;
    p->MinimoVerificate = p->MassimoVerificate = 1;
    auto d = std::make_unique<T_PresenzaDistanza>(&g);
    d->Distanza = 1;
    TranneUno(*d->TabDistanza, 0);
    auto b = std::make_unique<T_Baricentri>(&g);
    Parziale(*b->TabTutti, 3);
    // An array rather than a braced list in the loop: the elements of an initializer list are
    // const, and unique pointers could not be moved out of it.
    std::unique_ptr<T_Cond_Common> scelte[] = {std::move(d), std::move(b)};
    for (auto& c : scelte) {
        auto e = std::make_unique<T_Preset_Elem>();
        e->Condizione = std::move(c);
        // The label is the size before the insertion, so the two presets are called 0 and 1 and
        // stay distinct.
        e->Etichetta = QString::number(p->Elementi.size());
        e->Selezionato = true;
        p->Elementi.push_back(std::move(e));
    }
    g.ImpostaCondizione(T_CondizioniPreset_Common::Codice, std::move(p));
}

// Repetitions of the last draw and the sum of delays, over the test's archive.
void RipetizioniERitardi(TImpianto& im) {
    // Both conditions read past draws, so an archive must be in place before the run. The table
    // test keeps one of three draws alive around the whole loop.
    T_GestoreCondizionamenti& g = im.s.gestore;
    auto ri = std::make_unique<T_Ripetizioni>(&g);
    TranneUno(*ri->TabRipetizioni, 1);
    InLista<T_GestoreListaRI>(im, std::move(ri));
    auto rt = std::make_unique<T_Ritardi_IC>(&g);
    // One interval is filled in, from 0 to 12, and the count on the next line makes it the only
    // one looked at.
    rt->TabSommaRitardi->Intervalli[0] = {0, 12, 1, 1};
    rt->TabSommaRitardi->NumeroIntervalli = 1;
    g.ImpostaCondizione(T_Ritardi_IC::Codice, std::move(rt));
}

// Centre of gravity, global distances and runs, each refusing part of the columns.
void TreTipi(TImpianto& im) {
    // The divisors are 4, 3 and 5, so the three tables refuse different values, for instance 4 and
    // 8, 3 and 6, or 5. Value 0 is refused by each, as Parziale does for any divisor.
    T_GestoreCondizionamenti& g = im.s.gestore;
    auto b = std::make_unique<T_Baricentri>(&g);
    Parziale(*b->TabTutti, 4);
    g.ImpostaCondizione(3, std::move(b));
    auto d = std::make_unique<T_DistanzeGlobali>(&g);
    Parziale(*d->TabMinima, 3);
    g.ImpostaCondizione(4, std::move(d));
    auto n = std::make_unique<T_NumeriConsecutivi>(&g);
    Parziale(*n->TabConsecutivita, 5);
    g.ImpostaCondizione(6, std::move(n));
}

// Every L-combination of 1..n, in a scrambled order, as a column file;
// `coda` bytes of a cut record after them.
void ScriviFileColonne(const QString& nome, int n, int L, int coda = 0) {
    // The columns are gathered first and written afterwards, because the scrambling needs to know
    // how many there are. The callback gets a reference, so it stores a copy.
    std::vector<T_Colonna> tutte;
    bool annullato = false;
    const TCombinazione numeri = Da1A(n);
    SviluppaIntegrale(numeri, L, [&](T_Colonna& c, int) { tutte.push_back(c); }, annullato, 0);
    QByteArray b;
    const size_t k = tutte.size();
    // 7919 is prime, so as long as it does not divide k the step visits each index exactly once.
    // With k 8008 the order is 0, 7919, 7830, 7741 and so on. The sizes used here, 8008, 18564,
    // 38760 and 230230, are not multiples of it. A record is the 8 bytes of a column.
    for (size_t i = 0; i < k; ++i) b.append(reinterpret_cast<const char*>(tutte[(i * 7919) % k].data()), 8);
    b.append(QByteArray(coda, '\x05'));
    QFile f(nome);
    // A failed ASSERT leaves only this function, which has to return void for it; the caller goes
    // on. The file is flushed and closed when `f` goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(b), b.size());
}

// A draws archive of `quante` draws of 1..40, the same every time.
void RiempiArchivio(TArchivio& a, int quante) {
    // A fixed seed and a generator in unsigned 32-bit arithmetic, whose overflow wraps by
    // definition, give the same draws on any run.
    uint32_t x = 12345;
    for (int i = 0; i < quante; ++i) {
        TEstrazione d(TEstrazione::SenzaData{});
        // Numero holds one byte, so the draw numbers go from 1 to 200 and start again: index 199
        // gives 200, index 200 gives 1.
        d.Numero = uint8_t(i % 200 + 1);
        // The set drops repeated numbers and keeps the rest in ascending order, so each draw has
        // six distinct sorted numbers however many values had to be generated.
        std::set<int> numeri;
        while (numeri.size() < 6) {
            x = x * 1103515245u + 12345u;
            // The upper bits are taken and reduced to 1..40. The first x is 3554416254; shifted by
            // 16 it is 54236, the remainder by 40 is 36, and the number is 37.
            numeri.insert(int((x >> 16) % 40) + 1);
        }
        size_t k = 0;
        for (int v : numeri) d.Comb[k++] = uint8_t(v);
        a.Estrazioni.push_back(d);
    }
}

// The limits it changes are static members of TSviluppo, shared by the whole process, so each test
// saves them and gives them back. The saved values are also used by the tests that want the
// program's own settings.
class TSviluppoParallelo : public testing::Test {
protected:
    void SetUp() override {
        minimo_ = TSviluppo::MinimoParallelo;
        tratto_ = TSviluppo::ColonnePerTratto;
        posti_ = TSviluppo::TrattiPerLavoratore;
        intervallo_ = TSviluppo::IntervalloProgressoMs;
        unitaFile_ = TSviluppo::ColonneUnitaFile;
        // With the minimum at 0 no development is too small for the workers, so a case stays on
        // the calling thread only for its conditions, or because it raises this value itself.
        TSviluppo::MinimoParallelo = 0;
        TSviluppo::ColonneUnitaFile = 1;
        // The 74613 columns of 22 numbers in sixes hold about 770 times 97 columns, so ranges end
        // and are joined often, at many different points of the development.
        TSviluppo::ColonnePerTratto = 97;
        TSviluppo::TrattiPerLavoratore = 2;
        TSviluppo::IntervalloProgressoMs = 0;
    }
    // GoogleTest calls this also after a failed ASSERT in the body, so the small values do not
    // reach the next test.
    void TearDown() override {
        TSviluppo::MinimoParallelo = minimo_;
        TSviluppo::ColonnePerTratto = tratto_;
        TSviluppo::TrattiPerLavoratore = posti_;
        TSviluppo::IntervalloProgressoMs = intervallo_;
        TSviluppo::ColonneUnitaFile = unitaFile_;
    }
    int64_t minimo_ = 0;
    int tratto_ = 0, posti_ = 0, intervallo_ = 0, unitaFile_ = 0;
};

TEST_F(TSviluppoParallelo, SameColumnsAndCountsAsOneWorker) {
    // The two cases that run out of memory lower this limit from inside their configuration. The
    // loop puts the value back after each run.
    const int64_t limitePrima = T_GestoreListaColonne::LimiteMemoria();
    // The return type is written out because a plain lambda would deduce a value, and the options
    // would be set on a copy.
    const auto opzioni = [](TImpianto& im) -> TOpzioniSviluppo& { return im.s.dati.Opzioni; };
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString file20 = cartella.filePath(QStringLiteral("tutte20.cmb"));
    const QString file18 = cartella.filePath(QStringLiteral("tagliato18.cmb"));
    const QString file16 = cartella.filePath(QStringLiteral("tutte16.cmb"));
    // The files hold 38760, 18564 and 8008 columns, that is the combinations of 20, 18 and 16
    // numbers in sixes. The middle one ends with 5 bytes that do not make a record.
    ScriviFileColonne(file20, 20, 6);
    ScriviFileColonne(file18, 18, 6, 5);
    ScriviFileColonne(file16, 16, 6);
    TArchivio sorgenteArchivio;
    RiempiArchivio(sorgenteArchivio, 3500);
    const auto daFile = [](TImpianto& im, const QString& nome) {
        im.s.dati.Provenienza = TDatiSviluppo::DaFile;
        im.s.dati.FileSorgente = nome;
    };
    // The lambdas capture the file names, the folder and the archive by reference, so those are
    // declared earlier and outlive the table. Each configuration is called twice by the loop, once
    // for each number of workers.
    const TCaso casi[] = {
        Caso("EvenOddAndSumTables", 6, 22, [](TImpianto& im) { PariSomma(im, 2, 4, 50, 90); }),
        Caso("TablesIntoFile", 6, 22,
             [&](TImpianto& im) {
                 PariSomma(im, 2, 4, 50, 90);
                 opzioni(im).SviluppaInMemoria = false;
             }),
        Caso("NoConditioningUnsortedForecast", 6, 16,
             [&](TImpianto& im) {
                 opzioni(im).UsaCondizionamenti = false;
                 // Replaces the ascending forecast set by Sviluppa with the same 16 numbers out of
                 // order. With no condition in force, the check that some columns are refused does
                 // not apply to this case.
                 im.s.dati.Pronostico.ImpostaDaByte({9, 2, 14, 7, 1, 16, 3, 12, 5, 10, 8, 4, 15, 6, 11, 13});
             }),
        Caso("ThreeTypes", 6, 20, TreTipi),
        Caso("ThreeTypesLength7", 7, 16, TreTipi),
        Caso("BlackHallSymmetriesBreaksSequencesMirrors", 6, 20, QuattroTipi),
        Caso("ListsOfPlacesDistancesRemaindersSigns", 6, 20, ListeDiPosti),
        Caso("ListsOfDigitsFiltersSequelae", 6, 20, ListeDiCifre),
        Caso("ListsOfTwinsAndSpecialCombinations", 6, 20, GemelliECombinazioni),
        Caso("RepetitionsAndDelaysOverAnArchive", 6, 20, RipetizioniERitardi),
        Caso("PresetsStayOnOneThread", 6, 18, DuePreset, false),
        Caso("ThreeTypesLength8IntoFile", 8, 15,
             [&](TImpianto& im) {
                 TreTipi(im);
                 opzioni(im).SviluppaInMemoria = false;
             }),
        Caso("ListOfSumsAndEvenRuns", 6, 20,
             [](TImpianto& im) {
                 T_GestoreCondizionamenti& g = im.s.gestore;
                 auto lista = std::make_unique<T_GestoreListaSO>(&g);
                 auto so = std::make_unique<T_Somme>(&g);
                 for (int n = 1; n <= 90; ++n) so->Numeri.AggiungiNumeri({uint8_t(n)});
                 so->TabSomma->Intervalli[0] = {40, 80, 1, 1};
                 so->TabSomma->NumeroIntervalli = 1;
                 lista->Lista->Aggiungi(std::move(so));
                 g.ImpostaCondizione(1, std::move(lista));
                 auto pd = std::make_unique<T_PariDispari>(&g);
                 // Columns with no even number or with six are refused by the presence; the runs
                 // in the same table narrow the choice further.
                 for (int v = 1; v <= 5; ++v) pd->TabPari->Presenza.Valori[size_t(v)].Stato = 1;
                 for (int v = 0; v <= 2; ++v) pd->TabPari->Consecutivi.Valori[size_t(v)].Stato = 1;
                 pd->TabPari->Consecutivi.Usata = true;
                 g.ImpostaCondizione(2, std::move(pd));
             }),
        Caso("ListOfDistancesWithEvenOdd", 6, 20,
             [](TImpianto& im) {
                 T_GestoreCondizionamenti& g = im.s.gestore;
                 auto d = std::make_unique<T_PresenzaDistanza>(&g);
                 d->Distanza = 1;
                 for (int v : {0, 1, 2}) d->TabDistanza->Presenza.Valori[size_t(v)] = {1, 0};
                 auto lista = std::make_unique<T_GestoreListaPD>(&g);
                 lista->Lista->Aggiungi(std::move(d));
                 g.ImpostaCondizione(21, std::move(lista));
                 auto pd = std::make_unique<T_PariDispari>(&g);
                 for (int v = 2; v <= 4; ++v) pd->TabPari->Presenza.Valori[size_t(v)].Stato = 1;
                 g.ImpostaCondizione(2, std::move(pd));
             }),
        Caso("ListsOfTwoSumsAndTwoDistancesWithEvenOdd", 6, 22,
             [](TImpianto& im) {
                 T_GestoreCondizionamenti& g = im.s.gestore;
                 // Works on the conditions already made in their slots instead of new ones. A cast
                 // to a reference throws if the slot holds another type, so a mismatch cannot go
                 // unnoticed.
                 auto& somme = dynamic_cast<T_CondizionatoreMultiplo&>(*g.Condizione(T_GestoreListaSO::Codice));
                 for (int primo : {1, 2}) {
                     std::unique_ptr<T_Cond_Common> c = g.CreaElemento(T_GestoreListaSO::Codice);
                     auto& so = dynamic_cast<T_Somme&>(*c);
                     // The first sum lists 1, 2, 3 up to 90, the second only the even numbers. The
                     // column 2 4 10 15 20 21 has 72 in the first, within 50 and 100, and 36 in
                     // the second, within 10 and 50, so both accept it.
                     for (int n = primo; n <= 90; n += primo) so.Numeri.AggiungiNumeri({uint8_t(n)});
                     so.TabSomma->Intervalli[0] = {primo == 1 ? 50.0 : 10.0, primo == 1 ? 100.0 : 50.0, 1, 1};
                     so.TabSomma->NumeroIntervalli = 1;
                     somme.Lista->Aggiungi(std::move(c));
                 }
                 auto& distanze = dynamic_cast<T_CondizionatoreMultiplo&>(*g.Condizione(T_GestoreListaPD::Codice));
                 for (int d : {1, 3}) {
                     std::unique_ptr<T_Cond_Common> c = g.CreaElemento(T_GestoreListaPD::Codice);
                     auto& pd = dynamic_cast<T_PresenzaDistanza&>(*c);
                     pd.Distanza = d;
                     for (int v : {0, 1, 2}) pd.TabDistanza->Presenza.Valori[size_t(v)] = {1, 0};
                     distanze.Lista->Aggiungi(std::move(c));
                 }
                 auto& pd = dynamic_cast<T_PariDispari&>(*g.Condizione(T_PariDispari::Codice));
                 for (int v = 2; v <= 4; ++v) pd.TabPari->Presenza.Valori[size_t(v)].Stato = 1;
             }),
        Caso("QuadroOfThree", 6, 18,
             [](TImpianto& im) {
                 T_GestoreCondizionamenti& g = im.s.gestore;
                 auto q = std::make_unique<T_Quadro>(&g);
                 auto b = std::make_unique<T_Baricentri>(&g);
                 // With divisor 2 only the odd values of the first two tables are accepted; the
                 // third refuses the multiples of 3.
                 Parziale(*b->TabTutti, 2);
                 auto n = std::make_unique<T_NumeriConsecutivi>(&g);
                 Parziale(*n->TabConsecutivita, 2);
                 auto r = std::make_unique<T_Resti>(&g);
                 Parziale(*r->TabResto, 3);
                 q->Lista->Aggiungi(std::move(b));
                 q->Lista->Aggiungi(std::move(n));
                 q->Lista->Aggiungi(std::move(r));
                 // The table is cleared before 2 and 3 are allowed, so a column passes when at
                 // least two of the three inner conditions accept it, whatever the constructor had
                 // set.
                 for (auto& v : q->TabAccettate->Presenza.Valori) v.Stato = 0;
                 q->TabAccettate->Presenza.Valori[2].Stato = q->TabAccettate->Presenza.Valori[3].Stato = 1;
                 // Comes after the values, so that the table's active state is worked out from the
                 // final ones.
                 q->TabAccettate->AggiornaAttiva(true);
                 g.ImpostaCondizione(18, std::move(q));
             }),
        Caso("LinkWithTwoLetters", 6, 20,
             [](TImpianto& im) {
                 T_GestoreCondizionamenti& g = im.s.gestore;
                 auto b = std::make_unique<T_Baricentri>(&g);
                 ConLettera(*b->TabTutti, u'A', 10);
                 g.ImpostaCondizione(3, std::move(b));
                 auto n = std::make_unique<T_NumeriConsecutivi>(&g);
                 ConLettera(*n->TabConsecutivita, u'B', 1);
                 g.ImpostaCondizione(6, std::move(n));
                 // Each letter needs a table of admitted errors: here only 0 is accepted. The case
                 // is expected on one thread, as the `false` at its end says.
                 for (QChar l : {QChar(u'A'), QChar(u'B')}) {
                     T_Punteggio_Common& e = *im.link.Lettera(l).ErroriAmmessi;
                     e.Presenza.Usata = true;
                     e.Presenza.Valori[0].Stato = 1;
                 }
             },
             false),
        Caso("PointsBetween", 6, 20,
             [](TImpianto& im) {
                 T_GestoreCondizionamenti& g = im.s.gestore;
                 auto n = std::make_unique<T_NumeriConsecutivi>(&g);
                 // The condition refuses nothing by itself. It is there to give its points to
                 // group 3, whose table below decides.
                 for (int v = 0; v <= n->TabConsecutivita->Max; ++v) n->TabConsecutivita->Presenza.Valori[size_t(v)].Stato = 1;
                 n->TabConsecutivita->Presenza.Usata = true;
                 n->TabConsecutivita->Presenza.GruppoTra = 3;
                 g.ImpostaCondizione(6, std::move(n));
                 auto pt = std::make_unique<T_PuntiTra>(&g);
                 // The index of the table is the group number given above. The interval from 0 to
                 // 1 is the only one filled in.
                 pt->Tabelle[3]->Intervalli[0] = {0, 1, 1, 0};
                 pt->Tabelle[3]->NumeroIntervalli = 1;
                 g.ImpostaCondizione(26, std::move(pt));
             }),
        Caso("FixedNumbers", 6, 20,
             [](TImpianto& im) {
                 TreTipi(im);
                 im.s.dati.Fisse.ImpostaDaByte({4, 9});
             }),
        Caso("FastReductionTwoPasses", 6, 16,
             [&](TImpianto& im) {
                 PariSomma(im, 2, 4, 40, 70);
                 opzioni(im).UsaAutoRiduzione = true;
                 // Asking for 2 multiple wins is what makes the reduction go over the columns
                 // twice, so the second pass is compared as well.
                 opzioni(im).VinciteMultiple = 2;
             }),
        Caso("MinimumDistance", 6, 18,
             [&](TImpianto& im) {
                 TreTipi(im);
                 opzioni(im).UsaAutoRiduzione = opzioni(im).UsaDistanzaMinima = true;
                 opzioni(im).DistanzaMinima = 3;
             }),
        Caso("ExternalReduction", 6, 18,
             [&](TImpianto& im) {
                 TreTipi(im);
                 opzioni(im).UsaRiduzioneEsterna = opzioni(im).UsaAutoRidOrtoOttimizzata = true;
                 im.s.riduci = [](T_GestoreListaColonne&) { return true; };
             }),
        Caso("Cancelled", 6, 22,
             [](TImpianto& im) {
                 PariSomma(im, 2, 4, 50, 90);
                 // Even for a stopped run the columns, the refused ones and the verdict must
                 // agree; only the running counts are left out of the comparison.
                 im.s.annullaDopoEventi = 3;
             }),
        Caso("OutOfMemory", 6, 24,
             [](TImpianto& im) {
                 // Bounds so wide that the columns of 24 numbers pass, which is what fills the
                 // list up to the limit set below. The limit starts from the memory in use at that
                 // moment, and a column takes 8 bytes.
                 PariSomma(im, 0, 6, 0, 999);
                 // Room for the workers' buffers and two blocks of the list.
                 T_GestoreListaColonne::ImpostaLimiteMemoria(T_GestoreListaColonne::MemoriaInUso() + (1 << 16) +
                                                              2 * 8 * T_GestoreListaColonne::ColonneMemoria);
             }),
        Caso("WorkerThrows", 6, 18,
             [](TImpianto& im) {
                 // Raised in the configuration, and so again for each run; the loop lowers it
                 // afterwards. While it is up, the factory for type 5 also gives throwing
                 // conditions.
                 eccezioni = true;
                 T_GestoreCondizionamenti& g = im.s.gestore;
                 g.ImpostaCondizione(5, std::make_unique<TCondEccezione>(&g));
             }),
        Caso("ColumnFileThreeTypes", 6, 20,
             [&](TImpianto& im) {
                 TreTipi(im);
                 daFile(im, file20);
             }),
        // 18564 columns and 5 bytes of a cut record, which are ignored.
        Caso("ColumnFileCutLastRecordIntoFile", 6, 20,
             [&](TImpianto& im) {
                 TreTipi(im);
                 daFile(im, file18);
                 opzioni(im).SviluppaInMemoria = false;
             }),
        Caso("ColumnFileFixedNumbersExternalReduction", 6, 20,
             [&](TImpianto& im) {
                 TreTipi(im);
                 daFile(im, file20);
                 im.s.dati.Fisse.ImpostaDaByte({4});
                 opzioni(im).UsaRiduzioneEsterna = opzioni(im).UsaAutoRidOrtoOttimizzata = true;
                 im.s.riduci = [](T_GestoreListaColonne&) { return true; };
             }),
        Caso("ColumnFileFastReductionTwoPasses", 6, 20,
             [&](TImpianto& im) {
                 PariSomma(im, 2, 4, 40, 70, true);
                 daFile(im, file16);
                 opzioni(im).UsaAutoRiduzione = true;
                 opzioni(im).VinciteMultiple = 2;
             }),
        Caso("ColumnFileWindowClosed", 6, 20,
             [&](TImpianto& im) {
                 ListeDiPosti(im);
                 daFile(im, file20);
                 // The window closes after 5000 of the 38760 columns, and either run must stop at
                 // exactly that one.
                 im.s.chiudiDopoColonne = 5000;
             }),
        Caso("ColumnFileOutOfMemory", 6, 20,
             [&](TImpianto& im) {
                 PariSomma(im, 0, 6, 0, 999, true);
                 daFile(im, file20);
                 // Room for the workers' blocks and two blocks of the list.
                 T_GestoreListaColonne::ImpostaLimiteMemoria(T_GestoreListaColonne::MemoriaInUso() + (1 << 17) +
                                                              2 * 8 * T_GestoreListaColonne::ColonneMemoria);
             }),
        Caso("ColumnFileWorkerThrows", 6, 20,
             [&](TImpianto& im) {
                 eccezioni = true;
                 T_GestoreCondizionamenti& g = im.s.gestore;
                 g.ImpostaCondizione(5, std::make_unique<TCondEccezione>(&g));
                 daFile(im, file18);
             }),
        Caso("SmallColumnFileStaysOnCallingThread", 6, 20,
             [&](TImpianto& im) {
                 TreTipi(im);
                 daFile(im, file16);
                 // One more than the 8008 columns of the file, so this is the largest source that
                 // still stays on the calling thread. The loop sets the minimum back to 0 before
                 // each run.
                 TSviluppo::MinimoParallelo = 8009;
             },
             false),
        Caso("ArchiveSource", 6, 20,
             [&](TImpianto& im) {
                 TreTipi(im);
                 im.s.dati.Provenienza = TDatiSviluppo::DaArchivio;
                 im.s.dati.Archivio = &sorgenteArchivio;
                 // The draws pass through a temporary column file in this folder, and the loop
                 // checks that it is gone at the end.
                 im.s.dati.CartellaCombinazioni = cartella.path();
             }),
        Caso("ScriptedConditionStaysOnOneThread", 6, 14,
             [](TImpianto& im) {
                 T_GestoreCondizionamenti& g = im.s.gestore;
                 auto p = std::make_unique<T_Personalizzata>(&g);
                 p->Linguaggio = 2;
                 // The script counts its own calls, so its answers depend on the order in which
                 // columns reach it: 1, 2, 0, 1, 2, 0. Divided among workers, each with its own
                 // counter, it would refuse other columns.
                 p->Script(2) = QStringList{"var chiamate = 0;", "function calcola() {", "  chiamate = chiamate + 1;",
                                            "  return chiamate % 3;", "}"};
                 // Only 0 is refused, which is the answer to the third, sixth and ninth call, and
                 // so on.
                 for (int v = 0; v <= p->TabPunti->Max; ++v) p->TabPunti->Presenza.Valori[size_t(v)].Stato = v != 0;
                 p->TabPunti->Presenza.Usata = true;
                 // The address is taken before the move, which leaves `p` null.
                 im.script = p.get();
                 g.ImpostaCondizione(24, std::move(p));
             },
             false),
    };
    TGestoreFormazioni formazioni;
    {
        auto f = std::make_unique<TFormazione>();
        f->Nome = QStringLiteral("Coppie");
        for (int k = 1; k <= 4; ++k) {
            auto e = std::make_unique<TElementoFormazione>();
            e->Nome = QString::number(k);
            // The four pairs are 1 and 6, 2 and 7, 3 and 8, 4 and 9, all within the 20 numbers of
            // the case that uses them.
            e->Combinazione.ImpostaDaByte({uint8_t(k), uint8_t(k + 5)});
            f->Elementi.push_back(std::move(e));
        }
        formazioni.InserisciFormazione(std::move(f));
    }
    // The global pointer is put back at the end of the test, because `formazioni` is a local and
    // dies with it.
    TGestoreFormazioni* formazioniPrima = GestoreFormazioni;
    GestoreFormazioni = &formazioni;
    const TArchivioDiProva archivio({{1, 3, 5, 7, 9, 11}, {2, 4, 12, 13, 17, 20}, {5, 6, 8, 14, 15, 18}});
    testsupport::TContestoColonna contesto;
    auto* controllo = const_cast<TScriptController*>(ScriptController);
    TContestoScript* contestoPrima = controllo->Contesto();
    controllo->ImpostaContesto(&contesto);
    // Static because the factory is a plain function pointer: the lambda may not capture anything,
    // so the previous factory has to be reachable without a capture.
    static TFabbricaCondizione fabbrica5 = nullptr;
    // The previous factory is kept and called whenever no case asks for the exception, so slot 5
    // has its ordinary condition in the rest of the table. Until the assignment is done the
    // pointer is null, and the lambda answers null instead of calling it.
    fabbrica5 = RegistraTipoCondizione(5, [](T_GestoreCondizionamenti_Common& g) -> std::unique_ptr<T_Cond_Common> {
        if (eccezioni) return std::make_unique<TCondEccezione>(&g);
        return fabbrica5 ? fabbrica5(g) : nullptr;
    });
    std::set<int> attive;
    for (const TCaso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Sets the column length for both runs of the case and lives until the end of the turn.
        testsupport::StatoGlobale stato(c.L);
        // Set again for each run, since the configuration of one case raises it.
        TSviluppo::MinimoParallelo = 0;
        const TRisultato uno = Sviluppa(c, 1);
        // The limit and the flag are put back at once, so that neither the second run nor the next
        // case starts with them changed.
        T_GestoreListaColonne::ImpostaLimiteMemoria(limitePrima);
        eccezioni = false;
        TSviluppo::MinimoParallelo = 0;
        // Done just before the run on several workers, whose results are then held against those
        // of a run that came before the pattern was written.
        SporcaMemoriaTenuta();
        const TRisultato piu = Sviluppa(c, 3);
        T_GestoreListaColonne::ImpostaLimiteMemoria(limitePrima);
        eccezioni = false;
        const QByteArray nome(c.nome);
        // Gathered from the run with one worker alone; the next line makes sure that the other run
        // had the same conditions at work.
        attive.insert(uno.attive.begin(), uno.attive.end());
        EXPECT_EQ(uno.attive, piu.attive);
        EXPECT_EQ(uno.lavoratori, 1);
        EXPECT_EQ(piu.lavoratori, c.parallelo ? 3 : 1);
        EXPECT_EQ(uno.scriptAttivo, piu.scriptAttivo);
        if (QByteArray(c.nome).startsWith("Scripted")) {
            EXPECT_TRUE(uno.scriptAttivo);
        }
        // Vectors are compared element by element, so a range joined out of turn fails here even
        // when the columns are the right ones.
        EXPECT_EQ(uno.colonne, piu.colonne);
        EXPECT_EQ(uno.escluse, piu.escluse);
        EXPECT_EQ(uno.file, piu.file);
        EXPECT_EQ(uno.esito.Sviluppato, piu.esito.Sviluppato);
        EXPECT_EQ(uno.esito.Annullato, piu.esito.Annullato);
        EXPECT_EQ(uno.esito.MemoriaEsaurita, piu.esito.MemoriaEsaurita);
        EXPECT_EQ(uno.esito.ColonneFinali, piu.esito.ColonneFinali);
        EXPECT_EQ(uno.esito.UltimoConteggio, piu.esito.UltimoConteggio);
        EXPECT_EQ(uno.messaggi, piu.messaggi);
        // Several workers may fail in the same run, but the user must be told once.
        EXPECT_LE(piu.messaggi.size(), 1);
        EXPECT_EQ(uno.totali, piu.totali);
        // The suffix matches two cases, the one over a forecast and the one over a column file.
        if (nome.endsWith("ExternalReduction")) {
            EXPECT_GT(piu.escluse.size(), 0u);
        }
        if (nome == "ColumnFileCutLastRecordIntoFile") {
            // 18564 is the number of whole records, so the 5 bytes at the end neither count as a
            // column nor raise an error. The written file is 8 bytes for each final column.
            EXPECT_EQ(piu.totali, 18564);
            EXPECT_EQ(piu.richiami, 18564);
            EXPECT_EQ(piu.file.size(), 8 * piu.esito.ColonneFinali);
        }
        if (nome == "ColumnFileWindowClosed") {
            // Stopped with the columns accepted so far.
            EXPECT_TRUE(piu.esito.Annullato);
            EXPECT_EQ(uno.richiami, 5000);
            EXPECT_EQ(piu.richiami, 5000);
            EXPECT_EQ(uno.corrente, piu.corrente);
            EXPECT_GT(piu.colonne.size(), 0u);
        }
        if (nome.endsWith("OutOfMemory")) {
            EXPECT_TRUE(piu.esito.MemoriaEsaurita);
        }
        if (nome == "ColumnFileWorkerThrows") {
            // The file's message, and no partial system.
            EXPECT_FALSE(piu.esito.Sviluppato);
            EXPECT_TRUE(piu.colonne.empty());
            EXPECT_EQ(piu.messaggi.size(), 1);
        }
        if (nome == "ArchiveSource") {
            EXPECT_EQ(piu.totali, 3500);
            EXPECT_FALSE(QFile::exists(cartella.filePath(QStringLiteral("archivio.tmp.cmb"))));
        }
        // Running counts are compared only for runs that reached the end: after a stop or a
        // failure the workers may already have gone past the point where the result was cut.
        if (!uno.esito.Annullato && !uno.esito.MemoriaEsaurita && uno.messaggi.isEmpty()) {
            EXPECT_EQ(uno.richiami, piu.richiami);
            EXPECT_EQ(uno.elaborate, piu.elaborate);
            EXPECT_EQ(uno.accettate, piu.accettate);
            EXPECT_EQ(uno.corrente, piu.corrente);
            // Guards against a case that proves nothing because both results are empty. The
            // columns are either in the list or in the file, hence the sum.
            EXPECT_GT(uno.colonne.size() + size_t(uno.file.size()), 0u);
            // The conditions refuse part of the columns.
            if (!uno.attive.empty()) {
                EXPECT_LT(uno.accettate, uno.elaborate);
            }
        }
    }
    // Every condition type took part in some system.
    for (int tipo = 1; tipo <= 26; ++tipo) EXPECT_EQ(attive.count(tipo), 1u) << "type " << tipo;
    // Needed also when the test is repeated in the same process: otherwise the lambda itself would
    // be taken as the previous factory, and would call itself without end.
    RegistraTipoCondizione(5, fabbrica5);
    controllo->ImpostaContesto(contestoPrima);
    GestoreFormazioni = formazioniPrima;
}


// A column file changed under the development: a column spoilt (each rule a
// source column can break), the file emptied, cut short or removed, before
// "Sviluppo" (after the settings closed), between the development's first
// look at it and its pass, or while the pass reads it. Whether one worker
// reads it or several (as the program sets them, the 230,230 columns of 26
// numbers go to the workers), the file is refused: before the run as the
// settings refuse it, after it with "Impossibile Caricare il File di
// Combinazioni" and a line naming the column and the rule it breaks; and the
// system keeps its columns. A file removed while its one pass reads it is
// read whole from the open file; one removed during the first of two passes
// is missed by the second. Units of one block: the reading runs at most a
// few blocks per worker ahead of the first join, where the changes during
// the pass are made, far before the columns they change.
TEST_F(TSviluppoParallelo, DamagedColumnFileRefusedOnAnyNumberOfWorkers) {
    // Back to the values the program uses, so that it is the size of the file that brings in the
    // workers. The progress interval stays at the 0 given by SetUp.
    TSviluppo::MinimoParallelo = minimo_;
    TSviluppo::ColonneUnitaFile = TSviluppo::ColonneBuffer;
    TSviluppo::ColonnePerTratto = tratto_;
    TSviluppo::TrattiPerLavoratore = posti_;
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    // Counted from 0, while the messages count from 1. Its record starts at byte 799992.
    constexpr int64_t Danneggiata = 100000 - 1;  // the 100,000th column
    const QString incompatibile = QString::fromUtf8(MessaggioSorgenteIncompatibile);
    const QString carica = QStringLiteral("Impossibile Caricare il File di Combinazioni\n");
    const QString colonna = QStringLiteral("La colonna 100000 del file sorgente ");
    const QString illeggibile = QStringLiteral(
        " del file sorgente non si può leggere: il file non ha più le 230230 colonne che aveva all'apertura.");
    const QString manca = QStringLiteral("Il File Sorgente non Esiste.");
    // The rule each spoilt column breaks.
    const std::pair<T_Colonna, QString> guaste[] = {
        {{1, 2, 0, 4, 5, 6, 0, 0}, "(1 2 0 4 5 6) non è una colonna di 6 numeri."},
        {{7, 6, 5, 4, 3, 2, 0, 0}, "(7 6 5 4 3 2) non ha i numeri in ordine crescente."},
        {{1, 2, 5, 5, 6, 7, 0, 0}, "(1 2 5 5 6 7) contiene due volte il numero 5."},
        {{1, 2, 3, 4, 5, 91, 0, 0}, "(1 2 3 4 5 91) contiene il numero 91, oltre 90."},
        {{1, 2, 3, 4, 5, 6, 7, 0}, "(1 2 3 4 5 6 7) non è una colonna di 6 numeri."},
    };
    using TCambio = std::function<void(const QString&)>;
    // The column is captured by value, because the returned function is called long after this one
    // has ended.
    const auto guasta = [](T_Colonna c) -> TCambio {
        return [c](const QString& n) {
            // Opened for reading and writing: write-only would empty the file, and the damage
            // would no longer be a single column.
            QFile f(n);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(8 * Danneggiata));
            ASSERT_EQ(f.write(reinterpret_cast<const char*>(c.data()), 8), 8);
        };
    };
    const auto tronca = [](qint64 byte) -> TCambio { return [byte](const QString& n) { ASSERT_TRUE(QFile(n).resize(byte)); }; };
    const TCambio rimuovi = [](const QString& n) { ASSERT_TRUE(QFile::remove(n)); };
    // Prima acts while the system is being configured, AllInizio from the hook that runs once the
    // conditions are prepared, AlPasso while the columns are being read.
    enum class Quando { Prima, AllInizio, AlPasso };
    // One kind of damage with the message it must produce. An empty message means that the run
    // must succeed, which holds for the untouched file and for one removed during its only pass.
    struct TDanno {
        std::string nome;
        Quando quando;
        TCambio cambia;     // nullptr: the file as written
        QString messaggio;  // empty: developed
        bool duePassi = false;
    };
    // The lengths of the cuts decide which column is named. At 8 * 100000 bytes 100000 whole
    // columns remain and number 100001 is missing; with 8 * 100500 + 3 column 100501 has only 3 of
    // its 8 bytes. The 5 bytes left at the start do not make even one column.
    std::vector<TDanno> danni = {
        {"Undamaged", Quando::AllInizio, nullptr, {}},
        {"EmptiedBeforeRun", Quando::Prima, tronca(0), incompatibile},
        {"RemovedBeforeRun", Quando::Prima, rimuovi, manca},
        {"EmptiedAtStart", Quando::AllInizio, tronca(0), carica + incompatibile},
        {"PartOfAColumnLeftAtStart", Quando::AllInizio, tronca(5), carica + incompatibile},
        {"RemovedAtStart", Quando::AllInizio, rimuovi, carica + manca},
        {"ReplacedAtStart", Quando::AllInizio,
         [&](const QString& n) {
             // The new file is completed and spoilt under another name and only then takes the
             // place of the first. The old one is removed before that, because QFile::rename does
             // not overwrite an existing file.
             const QString altro = n + ".nuovo";
             ScriviFileColonne(altro, 26, 6);
             guasta(guaste[2].first)(altro);
             ASSERT_TRUE(QFile::remove(n));
             ASSERT_TRUE(QFile::rename(altro, n));
         },
         carica + colonna + guaste[2].second},
        {"CutAtABlockMidPass", Quando::AlPasso, tronca(8 * 100000), carica + "La colonna 100001" + illeggibile},
        {"CutInsideAColumnMidPass", Quando::AlPasso, tronca(8 * 100500 + 3), carica + "La colonna 100501" + illeggibile},
        {"RemovedMidPass", Quando::AlPasso, rimuovi, {}},
        {"RemovedMidFirstPass", Quando::AlPasso, rimuovi, carica + manca, true},
    };
    // Each of the five spoilt columns is tried at the three moments, which adds 15 cases to the 11
    // above.
    for (size_t i = 0; i < std::size(guaste); ++i) {
        const auto& [c, regola] = guaste[i];
        const std::string n = std::to_string(i + 1);
        // Before the run it is the settings that refuse, with their own text ahead of the rule; in
        // the other two cases the line about loading the file comes first.
        danni.push_back({"SpoiltBeforeRun" + n, Quando::Prima, guasta(c), incompatibile + '\n' + colonna + regola});
        danni.push_back({"SpoiltAtStart" + n, Quando::AllInizio, guasta(c), carica + colonna + regola});
        danni.push_back({"SpoiltMidPass" + n, Quando::AlPasso, guasta(c), carica + colonna + regola});
    }
    // Put into the system before the run, so that a refused file can be shown to leave the earlier
    // columns untouched.
    const T_Colonna prima{20, 21, 22, 23, 24, 25, 0, 0};
    for (const TDanno& d : danni) {
        SCOPED_TRACE(d.nome);
        const QString nome = cartella.filePath(QString::fromStdString(d.nome) + ".cmb");
        bool cambiato = false;
        // The flag is set even when there is nothing to change, so the test can tell that the hook
        // was really called.
        const auto cambia = [&] {
            if (d.cambia) d.cambia(nome);
            cambiato = true;
        };
        const TCaso caso = Caso(d.nome.c_str(), 6, 26, [&](TImpianto& im) {
            PariSomma(im, 2, 4, 50, 120, true);
            im.s.dati.Provenienza = TDatiSviluppo::DaFile;
            im.s.dati.FileSorgente = nome;
            if (d.duePassi) {
                im.s.dati.Opzioni.UsaAutoRiduzione = true;
                im.s.dati.Opzioni.VinciteMultiple = 2;
            }
            im.s.colonne.AggiungiColonna(prima);
            // The first kind is applied on the spot, since the configuration comes before the
            // development. The other two are left to the hooks of the run.
            if (d.quando == Quando::Prima) cambia();
            else if (d.quando == Quando::AllInizio) im.allInizio = cambia;
            else im.s.alPasso = cambia;
        });
        std::vector<TRisultato> risultati;
        for (int lavoratori : {1, 4, 8}) {
            SCOPED_TRACE(lavoratori);
            testsupport::StatoGlobale stato(6);
            cambiato = false;
            // The file is made anew for each number of workers, because the run before has spoilt,
            // cut or removed it.
            QFile::remove(nome);
            ScriviFileColonne(nome, 26, 6);
            risultati.push_back(Sviluppa(caso, lavoratori));
            const TRisultato& r = risultati.back();
            EXPECT_TRUE(cambiato);
            // The messages are joined, so one too many fails as well as a wrong one. Standard
            // strings are compared because GoogleTest prints them readably.
            EXPECT_EQ(r.messaggi.join('|').toStdString(), d.messaggio.toStdString());
            if (!d.messaggio.isEmpty()) {
                // Tells the two refusals apart: the settings raise this flag, while a file found
                // damaged later fails as a development.
                EXPECT_EQ(r.esito.SorgenteRifiutata, d.quando == Quando::Prima);
                EXPECT_FALSE(r.esito.Sviluppato);
                EXPECT_FALSE(r.esito.Annullato);
                EXPECT_EQ(r.colonne, std::vector<T_Colonna>{prima});
                // A file refused before its pass never gets to the workers, so the counts below
                // are checked only for damage made during the pass and for the runs that succeed.
                if (d.quando != Quando::AlPasso) continue;
            } else {
                EXPECT_TRUE(r.esito.Sviluppato);
                EXPECT_GT(r.colonne.size(), 0u);
                // 230230 is the number of combinations of 26 numbers in sixes; fewer must remain,
                // because the conditions refuse some.
                EXPECT_LT(r.colonne.size(), 230230u);
                EXPECT_EQ(r.esito.ColonneFinali, int64_t(r.colonne.size()));
            }
            EXPECT_EQ(r.lavoratori, lavoratori);
            EXPECT_EQ(r.totali, 230230);
        }
        // The three results are there for each kind of damage, since they are stored before any
        // check can skip ahead. One worker, four and eight must leave the same columns in the same
        // order.
        EXPECT_EQ(risultati[0].colonne, risultati[1].colonne);
        EXPECT_EQ(risultati[0].colonne, risultati[2].colonne);
    }
}


// While the workers develop, the calling thread sleeps until ranges are
// ready to be joined: over a development of 131 million columns it looks at
// them a few times a range and a few times an interval of the progress, and
// it goes to sleep (gives its core away) for many of the ranges, where a
// thread spinning until they are ready never does.
TEST_F(TSviluppoParallelo, JoiningThreadSleepsWhileWorkersDevelop) {
    // The program's own sizes again: with the tiny ranges of SetUp the joining thread would nearly
    // always find something ready and seldom have to sleep.
    TSviluppo::MinimoParallelo = minimo_;
    TSviluppo::ColonneUnitaFile = unitaFile_;
    TSviluppo::ColonnePerTratto = tratto_;
    TSviluppo::TrattiPerLavoratore = posti_;
    TSviluppo::IntervalloProgressoMs = 200;
    testsupport::StatoGlobale stato(6);
    // Three even numbers and a narrow sum: few columns to join.
    const TCaso caso = Caso("Join", 6, 70, [](TImpianto& im) { PariSomma(im, 3, 3, 200, 203); });
    const TRisultato r = Sviluppa(caso, 4);
    ASSERT_EQ(r.lavoratori, 4);
    ASSERT_TRUE(r.esito.Sviluppato);
    // The combinations of 70 numbers in sixes. Of these, 6545 * 6545 or 42837025 have three even
    // and three odd numbers, and the narrow sum leaves only a small part of them.
    EXPECT_EQ(r.elaborate, 131115985);
    EXPECT_GT(r.colonne.size(), 0u);
    // Above 16, so that the division by 16 further down asks for at least one sleep.
    EXPECT_GT(r.trattiUniti, 16);
    const auto ms = [](std::chrono::nanoseconds t) { return t.count() / 1000000; };
    // The added 1 stands for the interval under way at the end: 1950 ms give 9 full ones and 10 in
    // all.
    const int64_t intervalli = ms(r.parete) / 200 + 1;
    // For 100 ranges joined in 1950 ms the bound is 4 * (100 + 10), that is 440 looks. A thread
    // that kept asking without waiting would go far beyond it.
    EXPECT_LE(r.sguardiUnione, 4 * (r.trattiUniti + intervalli))
        << r.trattiUniti << " ranges joined in " << ms(r.parete) << " ms";
    // A low bound on purpose, since several ranges may be ready at one awakening: 100 ranges ask
    // for 6 sleeps.
    EXPECT_GE(r.sonniUnione, r.trattiUniti / 16)
        << r.trattiUniti << " ranges joined in " << ms(r.parete) << " ms, the joining thread on the processor "
        << ms(r.cpuUnione) << " ms, the workers " << ms(r.cpuProcesso - r.cpuUnione) << " ms";
}

}  // namespace
