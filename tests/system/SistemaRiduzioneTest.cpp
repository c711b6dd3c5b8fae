#include <QFile>
#include <cstring>

#include "conditions/T_PresenzaDistanza.h"
#include "core/CartelleDati.h"
#include "core/Numerici.h"
#include "core/TRegistroMessaggi.h"
#include "system/RiduzioneSistema.h"
#include "system/TFinestraRicalcolo.h"
#include "system/TFinestraSviluppo.h"
#include "system/TInstradamentoSviluppo.h"
#include "system/TRidEngineNox.h"
#include "system/TVistaRiduzione.h"
#include "tests/system/SupportoSistema.h"
#include "tests/system/SupportoSviluppo.h"
#include "tests/system/VerificaRiduzione.h"

namespace {

// The development window as the system sees it: its reduction box records
// what the engine wrote; hiding it stops the run.
class TFinestraRegistrata : public TFinestraSviluppoMuta, public TVistaRiduzione {
public:
    T_Sistema* sistema = nullptr;
    bool nascondiInOttimizzazione = false;
    bool nascosta = false;
    int iniziali = -1, finali = -1;
    bool riduttoreVisto = false;
    QString colonneFinali;
    using TFinestraSviluppoMuta::FineRid;
    bool Visibile() const override { return !nascosta; }
    void ImpostaTestoProgresso(const QString& t) override {
        if (nascondiInOttimizzazione && t == "Ottimizzazione in corso...") nascosta = true;
    }
    void ImpostaColonneIniziali(int n) override {
        iniziali = n;
        riduttoreVisto = sistema && sistema->Riduttore;
    }
    void ImpostaColonneFinali(const QString& t) override { colonneFinali = t; }
    void FineRid(int f, int, int) override { finali = f; }
};

class TRicalcoloRegistrato : public TFinestraRicalcolo {
public:
    int aggiornamenti = 0;
    int64_t colonne = -1;
    void Inizializza() override {}
    void AggiornaCond(int64_t, int64_t, int64_t) override {}
    void AggiornaCondRid(int64_t, int64_t, int64_t, int64_t) override {}
    void AggiornaRidOtt(int64_t, int64_t, int64_t) override { ++aggiornamenti; }
    void CalcoloTerminato(int64_t n, int64_t) override { colonne = n; }
};

struct Finestre {
    TFinestraRegistrata sviluppo;
    TRicalcoloRegistrato ricalcolo;
    Finestre() { TInstradamentoSviluppo::ImpostaFinestre(&sviluppo, nullptr, &ricalcolo); }
    ~Finestre() { TInstradamentoSviluppo::ImpostaFinestre(nullptr, nullptr, nullptr); }
};

}  // namespace

// The system's options reach the engine: automatic and orthogonal (with fixed
// numbers: combinations of G numbers covered by whole columns), shown in the
// development window, and the result in the system's columns.
TEST(SistemaRiduzione, RiduceConLeOpzioniDelSistema) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    Finestre f;
    f.sviluppo.sistema = &s;
    s.Pronostico = Da1A(11);
    s.Elaborazione.UsaAutoRiduzione = true;
    s.Elaborazione.TipoOttimizzazione = {2, 2};
    s.Elaborazione.PuntiDaRidurre = 1;
    s.Elaborazione.Avanzate = {20, 95, 20, 100};  // 95 %: no matrix
    ASSERT_TRUE(s.Sviluppa());
    const auto tutte = CombinazioniDa1A(11, 6);
    const auto ridotte = ElencoColonne(*s.Colonne);
    ASSERT_FALSE(ridotte.empty());
    EXPECT_LE(ridotte.size(), 20u);  // today's size: a worse search fails
    EXPECT_LE(NonCoperte(tutte, ridotte, 1, false), int64_t(tutte.size()) * 5 / 100);
    EXPECT_EQ(f.sviluppo.iniziali, 462);
    EXPECT_EQ(f.sviluppo.finali, int(ridotte.size()));
    EXPECT_TRUE(f.sviluppo.colonneFinali.startsWith(QString::number(ridotte.size()) + " (€ "));
    EXPECT_TRUE(f.sviluppo.riduttoreVisto);
    EXPECT_EQ(s.Riduttore, nullptr);
    EXPECT_EQ(s.ColonneFinali, 462);

    s.Elaborazione.UsaAutoRiduzione = false;
    s.Elaborazione.UsaOrtogonale = true;
    s.Elaborazione.GaranziaOrtogonale = 3;
    s.Elaborazione.Avanzate = {20, 100, 20, 90};
    s.Fisse.ImpostaDaByte({1});
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(NumeriPerColonna, 6);
    std::vector<T_Colonna> conUno;
    for (const auto& c : CombinazioniDa1A(11, 3))
        if (c[0] == 1) conUno.push_back(c);
    const auto ortogonali = ElencoColonne(*s.Colonne);
    ASSERT_FALSE(ortogonali.empty());
    EXPECT_LE(ortogonali.size(), 6u);  // today's size
    for (const auto& c : ortogonali) EXPECT_EQ(InsiemeColonna(c).size(), 6u);
    EXPECT_EQ(f.sviluppo.iniziali, int(conUno.size()));
    EXPECT_LE(NonCoperte(conUno, ortogonali, 0, true), int64_t(conUno.size()) * 10 / 100);
}

// Hiding the development window during the rounds stops the reduction: the
// best reduction found by then, which gives the guarantee, stays, and the
// player is told. An automatic recalculation cannot be stopped and reports to
// its own window.
TEST(SistemaRiduzione, FinestraNascostaERicalcolo) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    Finestre f;
    s.Pronostico = Da1A(11);
    s.Elaborazione.UsaAutoRiduzione = true;
    s.Elaborazione.TipoOttimizzazione = {2, 2};
    s.Elaborazione.Avanzate = {50, 90, 50, 90};
    f.sviluppo.nascondiInOttimizzazione = true;
    EXPECT_TRUE(s.Sviluppa());
    EXPECT_TRUE(f.sviluppo.nascosta);
    EXPECT_TRUE(s.Sviluppato);
    const auto tutte = CombinazioniDa1A(11, 6);
    const auto ridotte = ElencoColonne(*s.Colonne);
    ASSERT_FALSE(ridotte.empty());
    EXPECT_LT(ridotte.size(), tutte.size());
    EXPECT_LE(NonCoperte(tutte, ridotte, 1, false), int64_t(tutte.size()) * 10 / 100);
    EXPECT_EQ(f.sviluppo.finali, int(ridotte.size()));
    EXPECT_EQ(s.Riduttore, nullptr);
    EXPECT_EQ(avvio.messaggi.Testi(),
              QStringList{QString::fromUtf8(TestoRiduzioneMigliore).arg(FormattaIntero(int64_t(ridotte.size())))});
    avvio.messaggi.Messaggi.clear();

    f.sviluppo.nascosta = false;
    s.Elaborazione.CalcoloReale = true;
    s.Ricalcola();
    EXPECT_TRUE(s.Sviluppato);
    EXPECT_FALSE(s.Colonne->Vuota());
    EXPECT_GT(f.ricalcolo.aggiornamenti, 0);
    EXPECT_EQ(f.ricalcolo.colonne, s.Colonne->NumeroDiColonne());
    EXPECT_TRUE(avvio.messaggi.Testi().isEmpty()) << avvio.messaggi.Testi().join("|").toStdString();
}

// Orthogonal development with a condition: the condition picks combinations
// of G numbers, and the reduction covers exactly those with whole columns.
TEST(SistemaRiduzione, OrtogonaleConCondizione) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    Finestre f;
    s.Pronostico = Da1A(11);
    auto c = std::make_unique<T_PresenzaDistanza>(GestoreCondizionamenti);
    c->Distanza = 1;
    for (int v = 0; v <= 7; ++v) c->TabDistanza->Consecutivi.Valori[size_t(v)] = {1, 0};
    c->TabDistanza->Presenza.Valori[0] = {1, 0};
    c->TabDistanza->Presenza.Valori[1] = {1, 0};
    GestoreCondizionamenti->ImpostaCondizione(1, std::move(c));
    s.Elaborazione.UsaOrtogonale = true;
    s.Elaborazione.GaranziaOrtogonale = 3;
    s.Elaborazione.TipoOttimizzazione = {2, 2};
    s.Elaborazione.Avanzate = {20, 100, 20, 100};
    ASSERT_TRUE(s.Sviluppa());
    // The accepted combinations of 3, by the same column test.
    avvio.stato.Lunghezza(3);
    s.PerCondizionamenti().PreparaCondizionamenti();
    std::vector<T_Colonna> accettate;
    for (const auto& x : CombinazioniDa1A(11, 3))
        if (GestoreCondizionamenti->ColonnaAccettata(x)) accettate.push_back(x);
    avvio.stato.Lunghezza(6);
    ASSERT_FALSE(accettate.empty());
    ASSERT_LT(accettate.size(), size_t(CoefficienteBinomiale(11, 3)));
    EXPECT_EQ(f.sviluppo.iniziali, int(accettate.size()));
    const auto ridotte = ElencoColonne(*s.Colonne);
    ASSERT_FALSE(ridotte.empty());
    for (const auto& r : ridotte) EXPECT_EQ(InsiemeColonna(r).size(), 6u);
    EXPECT_EQ(NonCoperte(accettate, ridotte, 0, true), 0);
}
