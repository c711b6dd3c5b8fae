#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <deque>
#include <numeric>

#include "core/Numerici.h"
#include "core/TArchivio.h"
#include "core/TRegistroMessaggi.h"
#include "support/TestSupport.h"
#include "conditions/T_PresenzaDistanza.h"
#include "system/Matrici.h"
#include "tests/system/SupportoSviluppo.h"
#include "support/StatoGlobale.h"

namespace {

TCombinazione Comb(std::initializer_list<uint8_t> v) {
    TCombinazione c;
    c.ImpostaDaByte(v);
    return c;
}

std::vector<T_Colonna> Elenco(const T_GestoreListaColonne& l) { return {l.begin(), l.end()}; }

std::vector<T_Colonna> DaFile(const QString& nome) {
    const QByteArray b = testsupport::LeggiFile(nome);
    std::vector<T_Colonna> v(size_t(b.size() / 8));
    std::memcpy(v.data(), b.constData(), v.size() * 8);
    return v;
}

bool ScriviColonne(const QString& nome, const std::vector<T_Colonna>& v, int extra = 0) {
    QByteArray b(reinterpret_cast<const char*>(v.data()), qsizetype(v.size() * 8));
    b.append(QByteArray(extra, '\x01'));
    return testsupport::ScriviFile(nome, b);
}

// Every column of L numbers of the forecast, in lexicographic order, by a plain loop.
std::vector<T_Colonna> Tutte(const TCombinazione& pro, int L) {
    std::vector<T_Colonna> out;
    const int n = pro.NumElementi;
    if (n < L) return out;
    std::vector<int> p(static_cast<size_t>(L));
    std::iota(p.begin(), p.end(), 0);
    for (;;) {
        T_Colonna c{};
        for (int i = 0; i < L; ++i) c[size_t(i)] = uint8_t(pro.Numeri[p[size_t(i)] + 1]);
        OrdinaColonna(c);
        out.push_back(c);
        int i = L - 1;
        while (i >= 0 && p[size_t(i)] == n - L + i) --i;
        if (i < 0) return out;
        ++p[size_t(i)];
        for (int j = i + 1; j < L; ++j) p[size_t(j)] = p[size_t(j - 1)] + 1;
    }
}

// The plain count: every column through the same column test, fixed numbers held.
std::vector<T_Colonna> ForzaBruta(TSistemaSviluppo& s, const std::vector<T_Colonna>& sorgente, bool conFisse) {
    s.PreparaCondizionamenti();
    s.gestore.VerificaFisseSempre = false;
    s.gestore.HaFisse = s.dati.Fisse.NumElementi > 0;
    std::vector<T_Colonna> out;
    for (const T_Colonna& c : sorgente) {
        bool fisse = true;
        if (conFisse) {
            for (int16_t f : s.dati.Fisse)
                fisse = fisse && std::find(c.begin(), c.begin() + NumeriPerColonna, f) != c.begin() + NumeriPerColonna;
        }
        if (!fisse) continue;
        if (!s.dati.Opzioni.UsaCondizionamenti || s.gestore.ColonnaAccettata(c)) out.push_back(c);
    }
    return out;
}

// The fast and minimum-distance reductions as written: walks of the kept list
// from its head, the held-back list and the passes.
std::vector<T_Colonna> RiduzioneDiRiferimento(const std::vector<T_Colonna>& accettate, int L, int P, int V,
                                               bool distanza, int D) {
    std::deque<T_Colonna> tenute;
    if (distanza) {
        for (const T_Colonna& c : accettate) {
            bool ok = true;
            for (const T_Colonna& k : tenute) ok = ok && L - NumeriComuniColonne(c, k) >= D;
            if (ok) tenute.push_front(c);
        }
        return {tenute.begin(), tenute.end()};
    }
    for (int passo = 1; passo <= V; ++passo) {
        std::vector<T_Colonna> attesa;
        const int S = passo == 1 ? (P >= 2 ? L - P - 1 : L - P) : L - P;
        for (const T_Colonna& c : accettate) {
            int contatore = 0, massimo = 0;
            for (const T_Colonna& k : tenute) {
                const int cc = NumeriComuniColonne(c, k);
                massimo = std::max(massimo, cc);
                if (cc > S) contatore = passo;
                else if (cc == S) ++contatore;
                if (contatore >= passo) break;
            }
            if (contatore < passo) tenute.push_front(c);
            else if (passo == 1 && massimo < L - P) attesa.push_back(c);
        }
        for (const T_Colonna& c : attesa) {
            bool scoperta = true;
            for (const T_Colonna& k : tenute) scoperta = scoperta && NumeriComuniColonne(c, k) < L - P;
            if (scoperta) tenute.push_front(c);
        }
    }
    return {tenute.begin(), tenute.end()};
}

class Sviluppo : public ::testing::Test {
protected:
    void SetUp() override {
        cartella = testsupport::NuovaCartella();
        s.dati.CartellaCombinazioni = cartella;
        s.dati.CartellaMatrici = cartella;
        // A run always has its list and manager, also one built only to ask it.
        s.dati.Colonne = &s.colonne;
        s.dati.Gestore = &s.gestore;
        TSviluppo::IntervalloProgressoMs = 0;
    }
    void TearDown() override { TSviluppo::IntervalloProgressoMs = 40; }
    testsupport::StatoGlobale stato{6};
    QString cartella;
    TSistemaSviluppo s;
    TRegistroMessaggi messaggi;
};

}  // namespace

// Each source and destination against the plain loop, with and without fixed
// numbers and conditions, at lengths 6 and 7.
TEST_F(Sviluppo, ControForzaBruta) {
    struct Caso {
        int n, L;
        std::vector<uint8_t> fisse;
        bool condizioni, inMemoria;
        int provenienza;
    };
    const Caso casi[] = {
        {10, 6, {}, true, true, 1},      {12, 6, {3, 9}, true, true, 1},  {12, 6, {3, 9}, true, false, 1},
        {11, 7, {1}, true, true, 1},     {12, 6, {3, 9}, false, true, 1}, {9, 6, {}, false, false, 1},
        {12, 6, {3, 9}, true, true, 0},  {12, 6, {}, true, false, 0},     {11, 7, {5}, true, true, 0},
        {13, 6, {2, 4, 6}, true, true, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.n << " numbers, L " << c.L << ", fixed " << c.fisse.size()
                                        << ", source " << c.provenienza << ", memory " << c.inMemoria);
        stato.Lunghezza(c.L);
        TSistemaSviluppo t;
        t.dati.CartellaCombinazioni = cartella;
        t.AggiungiCondizione(3, 0);
        // Scrambled forecast: columns come out ascending all the same.
        std::vector<uint8_t> pro(static_cast<size_t>(c.n));
        for (int i = 0; i < c.n; ++i) pro[size_t(i)] = uint8_t(((i * 7) % c.n) + 1);
        t.dati.Pronostico.ImpostaDaByte(pro.data(), c.n);
        t.dati.Fisse.ImpostaDaByte(c.fisse.data(), int(c.fisse.size()));
        t.dati.Opzioni.UsaCondizionamenti = c.condizioni;
        t.dati.Opzioni.SviluppaInMemoria = c.inMemoria;
        t.dati.Opzioni.FileDestinatario = cartella + "/uscita.cmb";
        t.dati.Provenienza = c.provenienza;
        // The plain loop walks the forecast's places in order, as the development does.
        const std::vector<T_Colonna> tutte = Tutte(t.dati.Pronostico, c.L);
        if (c.provenienza == 0) {
            t.dati.FileSorgente = cartella + "/sorgente";  // completed to .Cmb in the folder
            ASSERT_TRUE(ScriviColonne(cartella + "/sorgente.Cmb", tutte));
        }
        // The forecast source inserts the fixed numbers (conditions on); a file's columns are tested for them.
        const std::vector<T_Colonna> attese = ForzaBruta(t, tutte, c.condizioni);
        ASSERT_TRUE(t.Sviluppa());
        const std::vector<T_Colonna> avute = c.inMemoria ? Elenco(t.colonne) : DaFile(cartella + "/uscita.cmb");
        EXPECT_EQ(avute, attese);
        EXPECT_EQ(t.esito.ColonneFinali, int64_t(attese.size()));
        EXPECT_EQ(t.esito.UltimoConteggio, int64_t(attese.size()));
        if (!c.inMemoria) {
            EXPECT_TRUE(t.colonne.Vuota());
        }
    }
}

TEST_F(Sviluppo, FisseConCondizioniEdEsclusione) {
    // 10 numbers, 2 fixed, no active condition: C(8,4) = 70 callbacks of weight 3.
    s.dati.Pronostico = Da1A(10);
    s.dati.Fisse = Comb({2, 7});
    s.dati.Opzioni.UsaCondizionamenti = true;
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(s.richiami, 70);
    EXPECT_EQ(s.esito.ColonneFinali, 70);
    for (const T_Colonna& c : s.colonne) {
        EXPECT_NE(std::find(c.begin(), c.begin() + 6, 2), c.begin() + 6);
        EXPECT_NE(std::find(c.begin(), c.begin() + 6, 7), c.begin() + 6);
    }
    {
        TSviluppo v(s.dati, s);
        ASSERT_TRUE(v.Sviluppa());
        EXPECT_EQ(v.PesoColonna, 3);
        EXPECT_EQ(v.ColonneElaborate, 210);
    }
    // Conditions off: the fixed numbers play no part.
    s.dati.Opzioni.UsaCondizionamenti = false;
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(s.esito.ColonneFinali, 210);
    // A forecast shorter than the length: nothing and no message.
    s.dati.Pronostico = Da1A(5);
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(s.esito.ColonneFinali, 0);
    EXPECT_TRUE(messaggi.Messaggi.isEmpty());
    // A fixed number outside the forecast.
    s.dati.Pronostico = Da1A(10);
    s.dati.Fisse = Comb({2, 40});
    s.dati.Opzioni.UsaCondizionamenti = true;
    s.Sviluppa();
    EXPECT_TRUE(s.colonne.Vuota());
    EXPECT_EQ(s.richiami, 0);
    ASSERT_EQ(messaggi.Messaggi.size(), 1);
    EXPECT_EQ(messaggi.Testi().first(),
              QString::fromUtf8("Le fisse selezionate non sono contenute nel pronostico. Impossibile completare lo sviluppo."));
}

TEST_F(Sviluppo, FileSorgenteEDestinazioneABlocchi) {
    // 8003 bytes: 1000 columns, the 3 extra bytes ignored.
    std::vector<T_Colonna> mille = Tutte(Da1A(13), 6);
    mille.resize(1000);
    ASSERT_TRUE(ScriviColonne(cartella + "/mille.Cmb", mille, 3));
    s.dati.Provenienza = TDatiSviluppo::DaFile;
    s.dati.FileSorgente = "mille";
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(s.esito.ColonneFinali, 1000);
    EXPECT_EQ(Elenco(s.colonne), mille);
    // 2500 columns to a file: two blocks of 8000 bytes, then 4000.
    s.dati.Provenienza = TDatiSviluppo::DaPronostico;
    s.dati.Pronostico = Da1A(14);  // 3003 columns, 2500 of them taken by the test below
    std::vector<T_Colonna> tutte = Tutte(s.dati.Pronostico, 6);
    s.dati.Provenienza = TDatiSviluppo::DaFile;
    tutte.resize(2500);
    ASSERT_TRUE(ScriviColonne(cartella + "/s.Cmb", tutte));
    s.dati.FileSorgente = cartella + "/s.Cmb";
    s.dati.Opzioni.SviluppaInMemoria = false;
    TDispositivoScritture dispositivo;
    s.dati.Destinazione = &dispositivo;
    s.dati.RicalcoloInCorso = true;
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(dispositivo.scritture, (std::vector<qint64>{8000, 8000, 4000}));
    EXPECT_EQ(s.esito.ColonneFinali, 2500);
    EXPECT_EQ(s.esito.UltimoConteggio, 2500);
    // The recalculation window hears the developed count, not the empty list's 0.
    EXPECT_EQ(s.terminato, 2500);
    // A source of no column (an empty or missing file is refused before, see
    // below): 0 columns of 0, and the window's share is 0 %.
    s.dati.Destinazione = nullptr;
    s.dati.Opzioni.SviluppaInMemoria = true;
    s.dati.Provenienza = TDatiSviluppo::DaPronostico;
    s.dati.Pronostico = Da1A(5);
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(s.ultimoTotale, 0);
    EXPECT_EQ(PercentualeAvanzamento(0, 0, false), 0);
    EXPECT_EQ(PercentualeAvanzamento(1, 3, false), 33);
    EXPECT_EQ(PercentualeAvanzamento(2, 3, true), 67);
    // A block holding what is no column ends the pass with nothing developed.
    std::vector<T_Colonna> guaste = mille;
    guaste[500][2] = 0;
    ASSERT_TRUE(ScriviColonne(cartella + "/guasto.Cmb", guaste));
    s.dati.Provenienza = TDatiSviluppo::DaFile;
    s.dati.FileSorgente = cartella + "/guasto.Cmb";
    s.Sviluppa();
    EXPECT_TRUE(Elenco(s.colonne).empty());
    EXPECT_EQ(s.esito.ColonneFinali, 0);
}

// A source file that is missing, holds no whole column, or holds a column
// that is not one of the system's length is refused before the run starts,
// as the development settings refuse it: the message names the column and the
// rule it breaks, and the system keeps its columns. On one worker and on
// eight. A file of one length develops.
TEST_F(Sviluppo, FileSorgenteConColonneFuoriSistemaRifiutato) {
    const T_Colonna sei1{1, 2, 3, 4, 5, 6, 0, 0}, sei2{7, 8, 9, 10, 11, 12, 0, 0}, sei3{13, 14, 15, 16, 17, 18, 0, 0};
    const T_Colonna sette{1, 2, 3, 4, 5, 6, 7, 0}, sette2{8, 9, 10, 11, 12, 13, 14, 0};
    const QString incompatibile =
        QString::fromUtf8("Il formato del file sorgente è imcompatibile con il formato di sviluppo impostato.");
    const QString testa = incompatibile + "\nLa colonna ";
    struct Caso {
        const char* nome;
        int L;
        std::vector<T_Colonna> file;
        QString messaggio;  // empty: developed
        int coda = 0;       // bytes of a cut column after the columns
        bool manca = false;  // no file at all
    };
    const Caso casi[] = {
        {"di 6", 6, {sei1, sei2, sei3}, {}},
        {"di 7", 7, {sette, sette2}, {}},
        {"una di 7 tra quelle di 6", 6, {sei1, sei2, sette, sei3},
         testa + "3 del file sorgente (1 2 3 4 5 6 7) non è una colonna di 6 numeri."},
        {"una di 6 in un sistema di 7", 7, {sette, sette2, sei3},
         testa + "3 del file sorgente (13 14 15 16 17 18) non è una colonna di 7 numeri."},
        {"una non in ordine", 6, {sei1, {3, 2, 1, 4, 5, 6, 0, 0}},
         testa + "2 del file sorgente (3 2 1 4 5 6) non ha i numeri in ordine crescente."},
        {"una in ordine decrescente", 6, {sei1, sei2, {7, 6, 5, 4, 3, 2, 0, 0}},
         testa + "3 del file sorgente (7 6 5 4 3 2) non ha i numeri in ordine crescente."},
        {"una con il 95", 6, {sei1, {1, 2, 3, 4, 5, 95, 0, 0}, sei3},
         testa + "2 del file sorgente (1 2 3 4 5 95) contiene il numero 95, oltre 90."},
        {"una con un numero due volte", 6, {{1, 2, 5, 5, 6, 7, 0, 0}, sei2},
         testa + "1 del file sorgente (1 2 5 5 6 7) contiene due volte il numero 5."},
        {"una con un vuoto", 6, {sei1, {1, 2, 0, 4, 5, 6, 0, 0}},
         testa + "2 del file sorgente (1 2 0 4 5 6) non è una colonna di 6 numeri."},
        {"vuoto", 6, {}, incompatibile},
        {"meno di una colonna", 6, {}, incompatibile, 5},
        {"mancante", 6, {}, QString::fromUtf8("Il File Sorgente non Esiste."), 0, true},
    };
    const T_Colonna prima{20, 21, 22, 23, 24, 25, 0, 0};
    for (const Caso& c : casi) {
        for (int lavoratori : {1, 8}) {
            SCOPED_TRACE(testing::Message() << c.nome << ", " << lavoratori << " workers");
            stato.Lunghezza(c.L);
            const QString nome = cartella + "/sorgente.Cmb";
            QFile::remove(nome);
            if (!c.manca) ASSERT_TRUE(ScriviColonne(nome, c.file, c.coda));
            s.dati.Provenienza = TDatiSviluppo::DaFile;
            s.dati.FileSorgente = nome;
            s.dati.Opzioni.UsaCondizionamenti = false;
            s.dati.Lavoratori = lavoratori;
            s.colonne.Clear();
            s.colonne.AggiungiColonna(prima);
            bool iniziato = false;
            s.inizio = [&] { iniziato = true; };
            messaggi.Messaggi.clear();
            const bool ok = s.Sviluppa();
            if (c.messaggio.isEmpty()) {
                EXPECT_TRUE(ok);
                EXPECT_EQ(Elenco(s.colonne), c.file);
                EXPECT_TRUE(messaggi.Messaggi.isEmpty());
            } else {
                EXPECT_FALSE(ok);
                EXPECT_FALSE(iniziato);
                EXPECT_TRUE(s.esito.SorgenteRifiutata);
                EXPECT_EQ(Elenco(s.colonne), std::vector<T_Colonna>{prima});
                EXPECT_EQ(messaggi.Testi().join('|').toStdString(), c.messaggio.toStdString());
            }
        }
    }
}

TEST_F(Sviluppo, ArchivioComeFileTemporaneo) {
    TArchivio archivio;
    archivio.Estrazioni.clear();
    for (int i = 0; i < 30; ++i) {
        TEstrazione e;
        uint8_t n[6];
        for (int k = 0; k < 6; ++k) n[k] = uint8_t(1 + (i + k * 7) % 90);
        std::sort(n, n + 6);
        e.ImpostaNumeri(n);
        archivio.Estrazioni.push_back(e);
    }
    const QString temporaneo = cartella + "/archivio.tmp.cmb";
    bool esisteva = false;
    s.inizio = [&] { esisteva = QFile::exists(temporaneo); };
    s.dati.Provenienza = TDatiSviluppo::DaArchivio;
    s.dati.Archivio = &archivio;
    s.dati.Opzioni.UsaCondizionamenti = false;
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_TRUE(esisteva);
    EXPECT_FALSE(QFile::exists(temporaneo));
    EXPECT_EQ(s.esito.ColonneFinali, archivio.NumeroDiEstrazioni());
    EXPECT_EQ(s.dati.Provenienza, TDatiSviluppo::DaArchivio);
}

TEST_F(Sviluppo, AnnullatoAMeta) {
    // Forecast: "Annulla" at the enumerator's third check point empties the list.
    s.dati.Pronostico = Da1A(20);
    s.dati.Opzioni.UsaCondizionamenti = false;
    s.annullaDopoEventi = 3;
    s.Sviluppa();
    EXPECT_TRUE(s.esito.Annullato);
    EXPECT_TRUE(s.colonne.Vuota());
    EXPECT_GT(s.richiami, 0);
    EXPECT_LT(s.richiami, 38760);
    EXPECT_GE(s.chiusure, 1);
    // Forecast into a file: the old file is kept.
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/vecchio.Cmb", QByteArray(16, '\x02')));
    s.dati.Opzioni.SviluppaInMemoria = false;
    s.dati.Opzioni.FileDestinatario = cartella + "/vecchio.Cmb";
    s.eventi = 0;
    s.Sviluppa();
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/vecchio.Cmb"), QByteArray(16, '\x02'));
    // File source: closing the window stops the pass with the columns kept so far.
    s.annullaDopoEventi = -1;
    s.dati.Opzioni.SviluppaInMemoria = true;
    ASSERT_TRUE(ScriviColonne(cartella + "/s.Cmb", Tutte(Da1A(10), 6)));
    s.dati.Provenienza = TDatiSviluppo::DaFile;
    s.dati.FileSorgente = cartella + "/s.Cmb";
    s.chiudiDopoColonne = 100;
    s.Sviluppa();
    EXPECT_EQ(s.colonne.NumeroDiColonne(), 100);
}

TEST_F(Sviluppo, MemoriaEsauritaUnSoloMessaggio) {
    const int64_t limite = T_GestoreListaColonne::LimiteMemoria();
    T_GestoreListaColonne::ImpostaLimiteMemoria(T_GestoreListaColonne::MemoriaInUso() + 4 * 8192 * 8);
    s.dati.Pronostico = Da1A(20);
    s.dati.Opzioni.UsaCondizionamenti = false;
    const bool ok = s.Sviluppa();
    T_GestoreListaColonne::ImpostaLimiteMemoria(limite);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(s.esito.Sviluppato);
    EXPECT_TRUE(s.esito.MemoriaEsaurita);
    EXPECT_TRUE(s.colonne.Vuota());
    EXPECT_EQ(messaggi.Messaggi.size(), 1);
    EXPECT_EQ(messaggi.Testi().value(0), QString::fromUtf8(MessaggioMemoriaEsaurita));
    // Stopped at the first failure, not after walking the rest.
    EXPECT_LT(s.richiami, 38760);
}

// The fast reduction and the minimum distance against the walks as written:
// same columns, same order, over passes and hold-backs.
TEST_F(Sviluppo, RiduzioniControRiferimento) {
    struct Caso {
        int n, P, V;
        bool distanza;
        int D;
        bool condizioni;
    };
    const Caso casi[] = {
        {10, 1, 1, false, 0, false}, {11, 2, 1, false, 0, false}, {12, 2, 1, false, 0, true},
        {12, 3, 1, false, 0, false}, {11, 1, 2, false, 0, false}, {12, 2, 3, false, 0, true},
        {12, 3, 2, false, 0, false}, {12, 1, 1, true, 4, false},  {13, 2, 1, true, 3, true},
        {12, 1, 3, true, 4, false},  {14, 2, 2, false, 0, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.n << " numbers, P " << c.P << ", V " << c.V << ", distance " << c.distanza);
        for (bool inMemoria : {true, false}) {
            TSistemaSviluppo t;
            t.dati.CartellaCombinazioni = cartella;
            t.AggiungiCondizione(4, 1);
            t.dati.Pronostico = Da1A(c.n);
            t.dati.Opzioni.UsaCondizionamenti = c.condizioni;
            t.dati.Opzioni.UsaAutoRiduzione = true;
            t.dati.Opzioni.TipoOttimizzazione = 0;
            t.dati.Opzioni.PuntiDaRidurre = c.P;
            t.dati.Opzioni.VinciteMultiple = c.V;
            t.dati.Opzioni.UsaDistanzaMinima = c.distanza;
            t.dati.Opzioni.DistanzaMinima = c.D;
            t.dati.Opzioni.CoperturaAutoRiduzione = 90;  // no matrix
            // Into a file: the run is held in memory for the reduction, then written.
            t.dati.Opzioni.SviluppaInMemoria = inMemoria;
            t.dati.Opzioni.FileDestinatario = cartella + "/ridotto.Cmb";
            const std::vector<T_Colonna> accettate = ForzaBruta(t, Tutte(t.dati.Pronostico, 6), false);
            const std::vector<T_Colonna> attese =
                RiduzioneDiRiferimento(accettate, 6, c.P, c.V, c.distanza, c.D);
            t.dati.RicalcoloInCorso = true;
            ASSERT_TRUE(t.Sviluppa());
            const std::vector<T_Colonna> avute = inMemoria ? Elenco(t.colonne) : DaFile(cartella + "/ridotto.Cmb");
            EXPECT_EQ(avute, attese);
            EXPECT_FALSE(attese.empty());
            // A forced in-memory run reports what it wrote, not its emptied list.
            EXPECT_EQ(t.terminato, int64_t(attese.size()));
            if (c.distanza) {
                for (size_t i = 0; i < avute.size(); ++i)
                    for (size_t j = 0; j < i; ++j) EXPECT_LE(NumeriComuniColonne(avute[i], avute[j]), 6 - c.D);
            }
        }
    }
}

TEST_F(Sviluppo, StadioDiRiduzioneDietroIlGancio) {
    s.dati.Pronostico = Da1A(9);
    s.dati.Opzioni.UsaCondizionamenti = false;
    s.dati.Opzioni.UsaAutoRiduzione = true;
    s.dati.Opzioni.TipoOttimizzazione = 2;
    s.dati.Opzioni.UsaAutoRidOrtoOttimizzata = true;
    s.dati.Opzioni.CoperturaAutoRiduzione = 90;
    int64_t ricevute = 0;
    s.riduci = [&](T_GestoreListaColonne& c) {
        ricevute = c.NumeroDiColonne();
        T_Colonna prima = c.First();
        c.Clear();
        c.AggiungiColonna(prima);
        return true;
    };
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(ricevute, 84);
    EXPECT_EQ(s.colonne.NumeroDiColonne(), 1);
}

TEST_F(Sviluppo, MatricePronta) {
    // N08F0G4V1E5L5 applied with one fixed number: 1 in front, the rest + 1, then mapped.
    const std::vector<T_Colonna> matrice = {{1, 2, 3, 4, 5}, {4, 5, 6, 7, 8}, {1, 3, 5, 7, 8}};
    ASSERT_TRUE(ScriviColonne(cartella + "/N08F0G4V1E5L5.Cmb", matrice));
    s.dati.Pronostico = Comb({40, 3, 17, 22, 5, 61, 70, 8, 12});
    s.dati.Fisse = Comb({40});
    s.dati.Opzioni.UsaAutoRiduzione = true;
    s.dati.Opzioni.PuntiDaRidurre = 1;
    s.dati.Opzioni.TipoOttimizzazione = 2;
    {
        TSviluppo v(s.dati, s);
        EXPECT_EQ(v.MatricePronta(), "N08F0G4V1E5L5.Cmb");
    }
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_TRUE(s.esito.MatriceUsata);
    const int mappa[] = {0, 40, 3, 17, 22, 5, 61, 70, 8, 12};
    ASSERT_EQ(s.colonne.NumeroDiColonne(), 3);
    for (int64_t i = 0; i < 3; ++i) {
        T_Colonna atteso{};
        atteso[0] = 40;
        for (int k = 0; k < 5; ++k) atteso[size_t(k + 1)] = uint8_t(mappa[matrice[size_t(i)][size_t(k)] + 1]);
        std::sort(atteso.begin(), atteso.begin() + 6);
        EXPECT_EQ(s.colonne[i], atteso);
    }
    // An active condition, or coverage below 100 %, develops for real.
    s.AggiungiCondizione(2, 0);
    {
        TSviluppo v(s.dati, s);
        EXPECT_TRUE(v.MatricePronta().isEmpty());
    }
}

TEST(NomiMatrici, Nome) {
    EXPECT_EQ(NomeMatrice(10, 0, 5, 6, 6, 1), "N10F0G5V1E6L6.Cmb");
    EXPECT_EQ(NomeMatrice(8, 0, 4, 5, 5, 1), "N08F0G4V1E5L5.Cmb");
    EXPECT_EQ(NomeMatrice(12, 1, 4, 6, 6, 2, "Pers"), "N12F1G4V2E6L6_Pers.Cmb");
    // Parsing names is checked by the matrix list's table of cases.
}

TEST_F(Sviluppo, CaricaMatriceLasciaLaListaSeFallisce) {
    ASSERT_TRUE(ScriviColonne(cartella + "/N03F0G2V1E3L3.Cmb", {{1, 2, 9}}));
    T_GestoreListaColonne l;
    l.AggiungiColonna({1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(CaricaMatrice("N03F0G2V1E3L3.Cmb", l, 0, Comb({5, 6, 7}), cartella));
    EXPECT_EQ(l.NumeroDiColonne(), 1);
    EXPECT_FALSE(CaricaMatrice("manca.Cmb", l, 0, Comb({5, 6, 7}), cartella));
    EXPECT_EQ(l.NumeroDiColonne(), 1);
}

// The yield run re-develops the system once per score table: the gain of a
// table is what the development gives with it cleared.
TEST_F(Sviluppo, CalcolaRendimentoRisviluppa) {
    s.dati.Pronostico = Da1A(12);
    auto c = std::make_unique<T_PresenzaDistanza>(&s.gestore);
    c->Distanza = 1;
    for (int v = 0; v <= 7; ++v) c->TabDistanza->Consecutivi.Valori[size_t(v)] = {1, 0};
    c->TabDistanza->Presenza.Valori[0] = {1, 0};
    c->TabDistanza->Presenza.Valori[1] = {1, 0};
    s.gestore.ImpostaCondizione(1, std::move(c));
    ASSERT_TRUE(s.Sviluppa());
    const int64_t condizionate = s.colonneFinali;
    const int64_t attese = int64_t(ForzaBruta(s, Tutte(s.dati.Pronostico, 6), true).size());
    EXPECT_EQ(condizionate, attese);
    ASSERT_LT(condizionate, 924);
    EXPECT_TRUE(s.gestore.CalcolaRendimento(s));
    // The presence part gives every refused column back; the consecutive part refuses none.
    ASSERT_EQ(s.gestore.ListaPunteggi.size(), 2u);
    std::vector<int64_t> rese;
    for (const auto& i : s.gestore.ListaPunteggi) rese.push_back(i.Resa);
    std::sort(rese.begin(), rese.end());
    EXPECT_EQ(rese, (std::vector<int64_t>{0, 924 - condizionate}));
    EXPECT_EQ(s.colonneFinali, condizionate);
}

// Reports every 201 callbacks when the clock allows; never more often than the interval.
TEST_F(Sviluppo, ProgressoOgni201Colonne) {
    s.dati.Pronostico = Da1A(12);  // 924 columns: 4 reports of 201
    s.dati.Opzioni.UsaCondizionamenti = false;
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(s.rapportiParziali, 924 / 201);
    TSviluppo::IntervalloProgressoMs = 60000;
    s.rapportiParziali = 0;
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(s.rapportiParziali, 0);
}

// The shipped library's matrix replaces the reduction: 10 numbers reduced to
// "Tre" with no conditions are 2 columns, every draw among them reaching 3.
TEST_F(Sviluppo, DieciNumeriATreDallaLibreriaSpedita) {
    s.dati.CartellaMatrici = QStringLiteral(BRIVASTO_SOURCE_DIR "/data/Matrici");
    s.dati.Pronostico = Comb({4, 9, 15, 23, 31, 38, 47, 56, 72, 88});
    s.dati.Opzioni.UsaAutoRiduzione = true;
    s.dati.Opzioni.PuntiDaRidurre = 3;
    s.dati.Opzioni.TipoOttimizzazione = 2;
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_TRUE(s.esito.MatriceUsata);
    ASSERT_EQ(s.colonne.NumeroDiColonne(), 2);
    const std::vector<int> numeri = {4, 9, 15, 23, 31, 38, 47, 56, 72, 88};
    std::vector<bool> scelta(10, false);
    std::fill(scelta.begin(), scelta.begin() + 6, true);
    do {
        int massimo = 0;
        for (const T_Colonna& c : s.colonne) {
            int comuni = 0;
            for (int i = 0; i < 10; ++i)
                if (scelta[size_t(i)] && std::find(c.begin(), c.begin() + 6, uint8_t(numeri[size_t(i)])) != c.begin() + 6)
                    ++comuni;
            massimo = std::max(massimo, comuni);
        }
        EXPECT_GE(massimo, 3);
    } while (std::prev_permutation(scelta.begin(), scelta.end()));
}
