#include <QFile>
#include <algorithm>
#include <cstring>
#include <set>

#include "core/Numerici.h"
#include "core/TRegistroMessaggi.h"
#include "support/TestSupport.h"
#include "system/RiduzioneSistema.h"
#include "system/TRidEngineNox.h"
#include "system/TVistaRiduzione.h"
#include "system/T_Elaborazione.h"
#include "tests/system/SupportoSviluppo.h"
#include "tests/system/VerificaRiduzione.h"
#include "support/StatoGlobale.h"

namespace {

// The reduction box of the development window: what the engine wrote.
struct TVista : TVistaRiduzione {
    TRidEngineNox** riduttore = nullptr;
    int caricamenti = 0;
    int iniziali = -1;
    int finali = -1;
    bool riduttoreVisto = false;
    QString annullaAlTesto;  // "Annulla" pressed once the engine shows this text
    bool premuto = false;
    void ImpostaTestoProgresso(const QString& t) override { premuto = premuto || t == annullaAlTesto; }
    void ImpostaColonneIniziali(int n) override {
        ++caricamenti;
        iniziali = n;
        riduttoreVisto = riduttore && *riduttore;
    }
    void FineRid(int f, int, int) override { finali = f; }
    QString testoFinali;
    void ImpostaColonneFinali(const QString& t) override { testoFinali = t; }
};

// A system whose options are a system's options record: its development and
// its reduction stage read them through the mappings the system object uses.
class TSistemaRidotto : public TSistemaSviluppo {
public:
    T_Elaborazione elaborazione;
    double costoColonna = 1.0;
    QString cartellaSemi;
    TVista vista;
    TRidEngineNox* riduttore = nullptr;
    std::vector<T_Colonna> sviluppate, escluse;  // what the reduction was given
    TDatiRiduzione datiRiduzione;                  // what the reduction read
    int annullaAlControllo = -1;  // "Annulla" pressed at that check of the reduction
    int controlli = 0;
    bool inRiduzione = false;

    bool Sviluppa() override {
        dati.Opzioni = OpzioniSviluppo(elaborazione);
        return TSistemaSviluppo::Sviluppa();
    }
    bool Annullato() override {
        if (!inRiduzione) return TSistemaSviluppo::Annullato();
        return (annullaAlControllo >= 0 && controlli++ >= annullaAlControllo) || vista.premuto;
    }
    bool Riduci(T_GestoreListaColonne& c, const T_GestoreListaColonne& e, int K) override {
        sviluppate.assign(c.begin(), c.end());
        escluse.assign(e.begin(), e.end());
        TAnnullamentoSviluppo finestra(*this);
        const bool attive = elaborazione.UsaCondizionamenti && gestore.NumeroAttive > 0;
        TDatiRiduzione d = DatiRiduzioneSistema(elaborazione, dati.Pronostico, dati.Provenienza, attive,
                                                dati.Fisse.NumElementi > 0, dati.RicalcoloInCorso, costoColonna);
        d.FinestraAnnullamento = &finestra;
        d.Vista = &vista;
        d.Riduttore = &riduttore;
        d.MisuraCaricoMemoria = [] { return 10; };
        d.CartellaSemi = cartellaSemi;
        datiRiduzione = d;
        vista.riduttore = &riduttore;
        inRiduzione = true;
        const bool ok = RiduciColonne(d, K, c, e);
        inRiduzione = false;
        return ok;
    }
};

std::vector<T_Colonna> DaFile(const QString& nome) {
    const QByteArray b = testsupport::LeggiFile(nome);
    std::vector<T_Colonna> v(size_t(b.size() / 8));
    std::memcpy(v.data(), b.constData(), v.size() * 8);
    return v;
}

std::set<std::set<int>> Insiemi(const std::vector<T_Colonna>& v) {
    std::set<std::set<int>> s;
    for (const auto& c : v) s.insert(InsiemeColonna(c));
    return s;
}

bool Contenute(const std::vector<T_Colonna>& scelte, const std::set<std::set<int>>& ammesse) {
    for (const auto& c : scelte)
        if (!ammesse.count(InsiemeColonna(c))) return false;
    return true;
}

class Riduzione : public ::testing::Test {
protected:
    void SetUp() override {
        cartella = testsupport::NuovaCartella();
        TSviluppo::IntervalloProgressoMs = 0;
    }
    void TearDown() override { TSviluppo::IntervalloProgressoMs = 40; }
    testsupport::StatoGlobale stato{6};
    // A system reducing the forecast 1..n; the matrix shortcut never applies
    // (its folder is empty).
    void Prepara(TSistemaRidotto& s, int n, bool automatica, bool condizioni, bool condizione = true) {
        s.dati.CartellaCombinazioni = cartella;
        s.dati.CartellaMatrici = cartella;
        s.cartellaSemi = cartella;
        if (condizione) s.AggiungiCondizione(4, 1);
        s.dati.Pronostico = Da1A(n);
        T_Elaborazione& e = s.elaborazione;
        e.UsaCondizionamenti = condizioni;
        e.UsaAutoRiduzione = automatica;
        e.UsaOrtogonale = !automatica;
        e.TipoOttimizzazione = {2, 1};
        e.FileDestinatario = cartella + "/ridotto.Cmb";
        e.Avanzate = {20, 100, 20, 100};
    }
    QString cartella;
    TRegistroMessaggi messaggi;
};

}  // namespace

// The automatic reduction through the development, into memory and into a
// file: every developed column has a chosen column within K errors, and only
// developed columns are chosen.
TEST_F(Riduzione, AutomaticaCopreOgniColonnaSviluppata) {
    // massimo: the size the reduction reaches today; a worse search fails.
    struct Caso {
        int n, K;
        bool condizioni;
        uint8_t tipo;
        size_t massimo;
    };
    const Caso casi[] = {{10, 1, false, 2, 15}, {11, 1, true, 1, 26}, {12, 2, true, 2, 4},
                         {11, 2, false, 3, 5},  {12, 3, true, 2, 3},  {10, 1, true, 3, 12}};
    for (const Caso& c : casi) {
        for (bool inMemoria : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.n << " numbers, K " << c.K << ", mode " << int(c.tipo)
                                            << (inMemoria ? ", memory" : ", file"));
            TSistemaRidotto s;
            Prepara(s, c.n, true, c.condizioni);
            s.elaborazione.PuntiDaRidurre = uint8_t(c.K);
            s.elaborazione.TipoOttimizzazione[0] = c.tipo;
            s.elaborazione.SviluppaInMemoria = inMemoria;
            s.costoColonna = 2.5;
            ASSERT_TRUE(s.Sviluppa());
            const auto ridotte = inMemoria ? ElencoColonne(s.colonne) : DaFile(cartella + "/ridotto.Cmb");
            if (!inMemoria) {
                EXPECT_TRUE(s.colonne.Vuota());
            }
            ASSERT_FALSE(ridotte.empty());
            EXPECT_LT(ridotte.size(), s.sviluppate.size());
            EXPECT_LE(ridotte.size(), c.massimo);
            if (!c.condizioni) {
                EXPECT_EQ(int64_t(s.sviluppate.size()), CoefficienteBinomiale(c.n, 6));
            }
            EXPECT_EQ(NonCoperte(s.sviluppate, ridotte, c.K, false), 0);
            EXPECT_TRUE(Contenute(ridotte, Insiemi(s.sviluppate)));
            EXPECT_EQ(Insiemi(ridotte).size(), ridotte.size());
            EXPECT_EQ(s.vista.iniziali, int(s.sviluppate.size()));
            EXPECT_EQ(s.vista.finali, int(ridotte.size()));
            // Priced at the settings' column cost.
            EXPECT_EQ(s.vista.testoFinali,
                      QString("%1 (€ %2)").arg(ridotte.size()).arg(FormattaImporto(2.5 * double(ridotte.size()))));
            EXPECT_TRUE(s.vista.riduttoreVisto);
            EXPECT_EQ(s.riduttore, nullptr);
        }
    }
    EXPECT_TRUE(messaggi.Messaggi.empty());
}

// The columns the conditions refused join as candidates only; with no column
// refused the result is the one without them.
TEST_F(Riduzione, ColonneEsterne) {
    auto esegui = [&](bool condizioni, bool esterne, std::vector<T_Colonna>* sviluppate,
                      std::vector<T_Colonna>* escluse) {
        TSistemaRidotto s;
        Prepara(s, 11, true, condizioni);
        s.elaborazione.UsaColonneEsterne = esterne;
        EXPECT_TRUE(s.Sviluppa());
        if (sviluppate) *sviluppate = s.sviluppate;
        if (escluse) *escluse = s.escluse;
        return ElencoColonne(s.colonne);
    };
    std::vector<T_Colonna> sviluppate, escluse;
    const auto ridotte = esegui(true, true, &sviluppate, &escluse);
    // Only the columns the conditions refused are the external ones.
    for (const auto& x : Insiemi(escluse)) EXPECT_FALSE(Insiemi(sviluppate).count(x));
    ASSERT_FALSE(escluse.empty());
    EXPECT_EQ(sviluppate.size() + escluse.size(), size_t(CoefficienteBinomiale(11, 6)));
    EXPECT_EQ(NonCoperte(sviluppate, ridotte, 1, false), 0);
    auto ammesse = Insiemi(sviluppate);
    for (const auto& x : Insiemi(escluse)) ammesse.insert(x);
    EXPECT_TRUE(Contenute(ridotte, ammesse));

    std::vector<T_Colonna> nessuna;
    EXPECT_EQ(esegui(false, true, nullptr, &nessuna), esegui(false, false, nullptr, nullptr));
    EXPECT_TRUE(nessuna.empty());
}

// Coverage below 100 %: the build stops once at most (100 - p) % of the
// columns to cover are left.
TEST_F(Riduzione, CoperturaParziale) {
    TSistemaRidotto piena, parziale;
    Prepara(piena, 12, true, false);
    Prepara(parziale, 12, true, false);
    parziale.elaborazione.Avanzate[1] = 80;
    ASSERT_TRUE(piena.Sviluppa());
    ASSERT_TRUE(parziale.Sviluppa());
    const auto ridotte = ElencoColonne(parziale.colonne);
    const int64_t scoperte = NonCoperte(parziale.sviluppate, ridotte, 1, false);
    EXPECT_EQ(parziale.sviluppate.size(), 924u);
    EXPECT_GT(scoperte, 0);
    EXPECT_LE(scoperte, 924 * 20 / 100);
    EXPECT_LT(ridotte.size(), piena.colonne.NumeroDiColonne());
    EXPECT_LE(piena.colonne.NumeroDiColonne(), 42);  // today's sizes
    EXPECT_LE(ridotte.size(), 20u);
}

// Orthogonal reduction without conditions: every combination of G forecast
// numbers lies inside a chosen column, chosen among the developed columns.
// With conditions (or fixed numbers) the development selects combinations of
// G numbers and whole columns of the forecast cover them.
TEST_F(Riduzione, OrtogonaleCopreOgniCombinazione) {
    struct Caso {
        int n, G;
        bool condizioni, fisse;
        bool inMemoria;
        uint8_t tipo;
        size_t massimo;  // today's size
    };
    const Caso casi[] = {{10, 3, false, false, true, 2, 10}, {11, 4, false, false, false, 3, 37},
                         {12, 3, false, false, true, 1, 15}, {10, 3, true, false, true, 2, 8},
                         {11, 4, true, false, false, 3, 32}, {10, 3, false, true, true, 2, 5},
                         {12, 5, true, false, true, 2, 149}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.n << " numbers, G " << c.G << (c.condizioni ? ", conditions" : "")
                                        << (c.fisse ? ", fixed" : ""));
        TSistemaRidotto s;
        Prepara(s, c.n, false, c.condizioni || c.fisse, !c.fisse);
        if (c.fisse) s.dati.Fisse.ImpostaDaByte({1});
        s.elaborazione.GaranziaOrtogonale = uint8_t(c.G);
        s.elaborazione.SviluppaInMemoria = c.inMemoria;
        s.elaborazione.TipoOttimizzazione[1] = c.tipo;
        ASSERT_TRUE(s.Sviluppa());
        const auto ridotte = c.inMemoria ? ElencoColonne(s.colonne) : DaFile(cartella + "/ridotto.Cmb");
        ASSERT_FALSE(ridotte.empty());
        EXPECT_LE(ridotte.size(), c.massimo);
        for (const auto& r : ridotte) EXPECT_EQ(InsiemeColonna(r).size(), 6u);
        if (c.condizioni || c.fisse) {
            // The combinations the development kept, each of G numbers.
            ASSERT_FALSE(s.sviluppate.empty());
            for (const auto& x : s.sviluppate) EXPECT_EQ(InsiemeColonna(x).size(), size_t(c.G));
            EXPECT_EQ(NonCoperte(s.sviluppate, ridotte, 0, true), 0);
            EXPECT_TRUE(Contenute(ridotte, Insiemi(CombinazioniDa1A(c.n, 6))));
            EXPECT_EQ(s.vista.iniziali, int(s.sviluppate.size()));
        } else {
            EXPECT_EQ(int64_t(s.sviluppate.size()), CoefficienteBinomiale(c.n, 6));
            EXPECT_EQ(NonCoperte(CombinazioniDa1A(c.n, c.G), ridotte, 0, true), 0);
            EXPECT_TRUE(Contenute(ridotte, Insiemi(s.sviluppate)));
            EXPECT_EQ(s.vista.iniziali, int(CoefficienteBinomiale(c.n, c.G)));
        }
        if (c.fisse) {
            for (const auto& x : s.sviluppate) EXPECT_TRUE(InsiemeColonna(x).count(1));
        }
        EXPECT_EQ(s.riduttore, nullptr);
    }
    EXPECT_TRUE(messaggi.Messaggi.empty());
}

// "Annulla" during the reduction's run or during the orthogonal enumeration:
// no columns, the development not reported as done, the destination file as it
// was. During the rounds the reduction already covers: the best one found
// stays, in memory or in the file. During an automatic recalculation nothing
// stops the reduction.
TEST_F(Riduzione, AnnullataDuranteLaRiduzione) {
    struct Caso {
        bool automatica;
        int controllo;       // or at the first check of the reduction
        const char* testo;  // or when the engine shows this
        bool caricata;       // the engine was loaded before the cancel
        bool tenuta;         // the best reduction found stays
    };
    const Caso casi[] = {
        {true, 0, "", true, false},                               // coverage pass
        {true, -1, "Autoriduzione in corso...", true, false},     // first build
        {true, -1, "Ottimizzazione in corso...", true, true},     // rounds
        {false, 0, "", false, false},                             // enumeration of the combinations
        {false, -1, "Ottimizzazione in corso...", true, true},
    };
    for (const Caso& c : casi) {
        for (bool inMemoria : {true, false}) {
            SCOPED_TRACE(testing::Message() << (c.automatica ? "automatic" : "orthogonal") << ", check "
                                            << c.controllo << " " << c.testo << (inMemoria ? ", memory" : ", file"));
            TSistemaRidotto s;
            Prepara(s, 11, c.automatica, false);
            s.elaborazione.SviluppaInMemoria = inMemoria;
            ASSERT_TRUE(testsupport::ScriviFile(cartella + "/ridotto.Cmb", QByteArray("precedente")));
            s.annullaAlControllo = c.controllo;
            s.vista.annullaAlTesto = QString::fromUtf8(c.testo);
            EXPECT_EQ(s.Sviluppa(), c.tenuta);
            EXPECT_EQ(s.vista.caricamenti, c.caricata ? 1 : 0);
            if (c.controllo < 0) {
                EXPECT_TRUE(s.vista.premuto);
            }
            EXPECT_EQ(s.riduttore, nullptr);
            if (!c.tenuta) {
                EXPECT_TRUE(s.colonne.Vuota());
                EXPECT_EQ(testsupport::LeggiFile(cartella + "/ridotto.Cmb"), QByteArray("precedente"));
                continue;
            }
            const auto ridotte = inMemoria ? ElencoColonne(s.colonne) : DaFile(cartella + "/ridotto.Cmb");
            ASSERT_FALSE(ridotte.empty());
            EXPECT_LT(ridotte.size(), 462u);
            EXPECT_EQ(NonCoperte(c.automatica ? CombinazioniDa1A(11, 6) : CombinazioniDa1A(11, 3), ridotte,
                                 c.automatica ? 1 : 0, !c.automatica),
                      0);
            EXPECT_EQ(s.vista.finali, int(ridotte.size()));
        }
    }
    for (bool automatica : {true, false}) {
        TSistemaRidotto s;
        Prepara(s, 11, automatica, false);
        s.dati.RicalcoloInCorso = true;
        s.annullaAlControllo = 0;
        ASSERT_TRUE(s.Sviluppa());
        EXPECT_EQ(s.controlli, 0);
        EXPECT_EQ(NonCoperte(automatica ? s.sviluppate : CombinazioniDa1A(11, 3), ElencoColonne(s.colonne), 1,
                             !automatica),
                  0);
    }
    EXPECT_TRUE(messaggi.Messaggi.empty());
}

// Same system, same options: the same columns, run after run.
TEST_F(Riduzione, StessiDatiStessoRisultato) {
    for (bool automatica : {true, false}) {
        std::vector<T_Colonna> prima;
        for (int volta = 0; volta < 3; ++volta) {
            TSistemaRidotto s;
            Prepara(s, 12, automatica, true);
            s.elaborazione.TipoOttimizzazione = {3, 3};
            ASSERT_TRUE(s.Sviluppa());
            if (volta == 0) prima = ElencoColonne(s.colonne);
            else EXPECT_EQ(ElencoColonne(s.colonne), prima);
        }
        EXPECT_FALSE(prima.empty());
    }
}

// An orthogonal reduction of a column file whose columns cannot hold every
// combination of the forecast: told, and no system rather than a partial one.
TEST_F(Riduzione, CoperturaImpossibileDetta) {
    TSistemaRidotto s;
    Prepara(s, 10, false, false);
    const std::vector<T_Colonna> file = {{1, 2, 3, 4, 5, 6}, {5, 6, 7, 8, 9, 10}};
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/fonte.Cmb",
                                        QByteArray(reinterpret_cast<const char*>(file.data()), 16)));
    s.dati.Provenienza = TDatiSviluppo::DaFile;
    s.dati.FileSorgente = cartella + "/fonte.Cmb";
    EXPECT_FALSE(s.Sviluppa());
    EXPECT_EQ(s.sviluppate, file);
    EXPECT_TRUE(s.colonne.Vuota());
    ASSERT_EQ(messaggi.Messaggi.size(), 1u);
    EXPECT_EQ(messaggi.Messaggi[0].Testo, QString::fromUtf8(TestoRiduzioneImpossibile));
}
