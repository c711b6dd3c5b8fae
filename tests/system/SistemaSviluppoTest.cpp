/*
 * Runs whole developments of a T_Sistema and checks the columns, the counts and the state each one
 * leaves behind. Every test starts from a TAmbienteAvvio, sets the source, the conditions and the
 * options on its system, then calls Sviluppa or Ricalcola and reads the result from Colonne,
 * ColonneFinali and UltimoConteggio. Windows, the condition manager, the draw archive and its
 * tables are reached through globals, so a test that points one of them at a local object must
 * clear it before that object dies.
 */
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

#include "conditions/T_Personalizzata.h"
#include "conditions/T_PresenzaDistanza.h"
#include "core/TEngine.h"
#include "core/CartelleDati.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/Numerici.h"
#include "system/SviluppoIntegrale.h"
#include "system/TFinestraRicalcolo.h"
#include "system/TInstradamentoSviluppo.h"
#include "support/TestSupport.h"
#include "tests/system/SupportoSistema.h"
#include "tests/system/SupportoSviluppo.h"

namespace {
// Keeps the last pair of counts passed to CalcoloTerminato and how often the window was
// initialised; the progress calls are ignored, as no test here reads them.
class TRicalcoloRegistrato : public TFinestraRicalcolo {
public:
    int64_t colonne = -1, precedente = -1;
    int inizi = 0;
    void Inizializza() override { ++inizi; }
    void AggiornaCond(int64_t, int64_t, int64_t) override {}
    void AggiornaCondRid(int64_t, int64_t, int64_t, int64_t) override {}
    void AggiornaRidOtt(int64_t, int64_t, int64_t) override {}
    void CalcoloTerminato(int64_t n, int64_t p) override {
        colonne = n;
        precedente = p;
    }
};

// At most one pair of consecutive numbers.
void PresenzaDistanza(T_GestoreCondizionamenti& g) {
    auto c = std::make_unique<T_PresenzaDistanza>(&g);
    c->Distanza = 1;
    // All the Consecutivi values are enabled, so this table excludes nothing; the limit comes from
    // Presenza, where just 0 and 1 are set.
    for (int v = 0; v <= 7; ++v) c->TabDistanza->Consecutivi.Valori[size_t(v)] = {1, 0};
    c->TabDistanza->Presenza.Valori[0] = {1, 0};
    c->TabDistanza->Presenza.Valori[1] = {1, 0};
    g.ImpostaCondizione(1, std::move(c));
}
}  // namespace

TEST(SistemaSviluppo, SviluppaConFisseEResa) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    s.Pronostico = Da1A(10);
    s.Fisse.ImpostaDaByte({2, 7});
    // The source count ignores the fixed numbers: C(10, 6) = 210. With 2 and 7 fixed, four numbers
    // are left to choose among eight, C(8, 4) = 70.
    EXPECT_EQ(s.ColonneSorgente(), 210);
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_TRUE(s.Sviluppato);
    EXPECT_EQ(s.ColonneFinali, 70);
    EXPECT_EQ(s.UltimoConteggio, 70);
    EXPECT_EQ(s.Colonne->NumeroDiColonne(), 70);
    // The yield run develops the system again with the table cleared.
    s.Fisse.Azzera();
    s.Pronostico = Da1A(12);
    PresenzaDistanza(*GestoreCondizionamenti);
    ASSERT_TRUE(s.Sviluppa());
    const int64_t condizionate = s.ColonneFinali;
    ASSERT_LT(condizionate, 924);
    ASSERT_TRUE(GestoreCondizionamenti->CalcolaRendimento(s.PerCondizionamenti()));
    int64_t resa = 0;
    for (const auto& i : GestoreCondizionamenti->ListaPunteggi) resa = std::max(resa, i.Resa);
    // The yield is the number of columns the condition removes: those of the full system, C(12, 6)
    // = 924, less those that passed. The run must also leave the system's own count as it found
    // it.
    EXPECT_EQ(resa, 924 - condizionate);
    EXPECT_EQ(s.ColonneFinali, condizionate);
}

TEST(SistemaSviluppo, RicalcoloPerStimaEReale) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    TRicalcoloRegistrato finestra;
    TInstradamentoSviluppo::ImpostaFinestre(nullptr, nullptr, &finestra);
    s.Pronostico = Da1A(12);
    PresenzaDistanza(*GestoreCondizionamenti);
    s.Ricalcola();  // by estimate: 12 numbers, every column sampled
    EXPECT_FALSE(s.RicalcoloInCorso);
    const int64_t stima = s.UltimoConteggio;
    EXPECT_GT(stima, 0);
    EXPECT_EQ(finestra.colonne, stima);
    // An estimate gives a count only: no columns are stored and the system does not become
    // developed.
    EXPECT_TRUE(s.Colonne->Vuota());
    EXPECT_FALSE(s.Sviluppato);
    // For real, into a file: the window hears the count written, against the estimate.
    s.Elaborazione.CalcoloReale = true;
    s.Elaborazione.SviluppaInMemoria = false;
    s.Elaborazione.FileDestinatario = CartellaCombinazioni() + "/ricalcolo.Cmb";
    s.Ricalcola();
    // The estimate sampled every column, so the real count must equal it exactly; a partial sample
    // would not justify this comparison.
    EXPECT_EQ(finestra.colonne, stima);
    EXPECT_EQ(finestra.precedente, stima);
    EXPECT_EQ(s.UltimoConteggio, stima);
    // A column takes 8 bytes in the file, with no header, so the size proves how many were
    // written.
    EXPECT_EQ(QFile(s.Elaborazione.FileDestinatario).size(), stima * 8);
    EXPECT_GE(finestra.inizi, 1);
    TInstradamentoSviluppo::ImpostaFinestre(nullptr, nullptr, nullptr);
}

TEST(SistemaSviluppo, ArchivioComeSorgente) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    s.Sorgente.Provenienza = T_Sorgente::spArchivio;
    const QString file = s.Sorgente.FileSorgente;
    // With conditions off no draw is filtered out, so the final count must match the archive's.
    s.Elaborazione.UsaCondizionamenti = false;
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(s.ColonneFinali, ArchivioEstrazioni->NumeroDiEstrazioni());
    // Using the archive must not alter the player's source settings, nor leave its temporary
    // column file behind.
    EXPECT_EQ(s.Sorgente.Provenienza, T_Sorgente::spArchivio);
    EXPECT_EQ(s.Sorgente.FileSorgente, file);
    EXPECT_FALSE(QFile::exists(CartellaCombinazioni() + "/archivio.tmp.cmb"));
}

// The windows' amount: each participant's share of the columns' cost.
namespace {
// The development window, visible; its first look cuts the source file.
class TFinestraCheTaglia : public TFinestraSviluppoMuta {
public:
    // Mutable because Visibile is const and has to clear it.
    mutable std::function<void()> taglia;
    bool Visibile() const override {
        // The function is taken out before it is called, so the cut happens once per assignment,
        // and an empty taglia afterwards shows that it ran.
        if (taglia) std::exchange(taglia, nullptr)();
        return true;
    }
};
}  // namespace

// A column file cut short while the pass reads it: the development fails with
// its message, and the system keeps its columns and its state as they were.
// The file whole develops, its columns in place of the
// system's, and the optimised reduction reduces those.
TEST(SistemaSviluppo, FileSorgenteTroncatoDuranteIlPassaggio) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    TFinestraCheTaglia finestra;
    TInstradamentoSviluppo::ImpostaFinestre(&finestra, nullptr, nullptr);
    // A failed ASSERT returns from the test early; the guard still clears the routing, and being
    // declared after finestra it runs before the window is destroyed.
    const auto via = qScopeGuard([] { TInstradamentoSviluppo::ImpostaFinestre(nullptr, nullptr, nullptr); });
    // 8008 columns, past what a read keeps buffered ahead.
    const QString nome = CartellaCombinazioni() + "/sedici.Cmb";
    T_GestoreListaColonne tutte;
    bool annullato = false;
    // C(16, 6) = 8008 columns, collected in tutte, which stays whole and serves to write the file
    // again after a cut.
    SviluppaIntegrale(Da1A(16), 6, [&](T_Colonna& c, int) { tutte.AggiungiColonna(c); }, annullato, 0);
    ASSERT_TRUE(tutte.SalvaSuFile(nome));
    s.Sorgente.Provenienza = T_Sorgente::spFileColonne;
    s.Sorgente.FileSorgente = nome;
    s.Elaborazione.UsaCondizionamenti = false;
    ASSERT_TRUE(s.Sviluppa());
    ASSERT_EQ(s.ColonneFinali, 8008);
    // 4000 columns of 8 bytes remain, so column 4001 is the first that cannot be read, the one the
    // message names.
    finestra.taglia = [&] { ASSERT_TRUE(QFile(nome).resize(8 * 4000)); };
    avvio.messaggi.Messaggi.clear();
    EXPECT_FALSE(s.Sviluppa());
    EXPECT_FALSE(finestra.taglia);
    EXPECT_EQ(avvio.messaggi.Testi(),
              QStringList{QStringLiteral("Impossibile Caricare il File di Combinazioni\nLa colonna 4001 del file "
                                         "sorgente non si può leggere: il file non ha più le 8008 colonne che aveva "
                                         "all'apertura.")});
    // These values come from the earlier successful run; a failed one may replace neither the
    // columns nor the counts.
    EXPECT_TRUE(s.Sviluppato);
    EXPECT_EQ(s.ColonneFinali, 8008);
    EXPECT_EQ(s.UltimoConteggio, 8008);
    const std::vector<T_Colonna> file(tutte.begin(), tutte.end());
    EXPECT_EQ(std::vector<T_Colonna>(s.Colonne->begin(), s.Colonne->end()), file);
    // Into a file: the file there stays as it was.
    ASSERT_TRUE(tutte.SalvaSuFile(nome));
    const QString destinazione = CartellaCombinazioni() + "/destinazione.Cmb";
    // Sixteen known bytes: if the failed run had opened the destination for writing, or emptied
    // it, the comparison below would show it.
    ASSERT_TRUE(testsupport::ScriviFile(destinazione, QByteArray(16, '\x02')));
    s.Elaborazione.SviluppaInMemoria = false;
    s.Elaborazione.FileDestinatario = destinazione;
    finestra.taglia = [&] { ASSERT_TRUE(QFile(nome).resize(8 * 4000)); };
    EXPECT_FALSE(s.Sviluppa());
    EXPECT_EQ(testsupport::LeggiFile(destinazione), QByteArray(16, '\x02'));
    EXPECT_EQ(s.Colonne->NumeroDiColonne(), 8008);
    s.Elaborazione.SviluppaInMemoria = true;
    // The file of 4000 columns, reduced to a guarantee of 5.
    s.Elaborazione.UsaAutoRiduzione = true;
    // A guarantee of 5 is the column length 6 less the 1 point in PuntiDaRidurre. The source is
    // still the file left by the second cut.
    s.Elaborazione.TipoOttimizzazione[0] = 1;
    s.Elaborazione.PuntiDaRidurre = 1;
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_GT(s.Colonne->NumeroDiColonne(), 0);
    EXPECT_LT(s.Colonne->NumeroDiColonne(), 4000);
    // The search stops at the first 4000 columns: one from the lost part of the file would be in
    // the full list, yet must not appear here.
    for (const T_Colonna& c : *s.Colonne) ASSERT_TRUE(std::find(file.begin(), file.begin() + 4000, c) != file.begin() + 4000);
}

TEST(SistemaSviluppo, ImportoDelleColonne) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    ConfigurazioneProgramma->CostoColonna = 1.0;
    s.Soci->NumeroSoci = 2;
    QString atteso;
    // Two participants split 100 columns at 1.0 each, so the share is 50.0, marked 1/2.
    ImportoPerSocio(false, atteso, 100.0);
    EXPECT_EQ(ImportoColonne(100, true), atteso);
    EXPECT_TRUE(atteso.endsWith(" 1/2"));
    EXPECT_TRUE(atteso.startsWith(FormattaImporto(50.0)));
    avvio.stato.Lunghezza(7);  // 7 sestine a column
    // C(7, 6) = 7, so 100 columns now cost 700.0 before the split.
    ImportoPerSocio(false, atteso, 700.0);
    EXPECT_EQ(ImportoColonne(100, false), atteso);
}

TEST(SistemaSviluppo, CondizionePersonalizzataLeggeLeTabelleDellArchivio) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    // 1 and 2 came out twice, 3 to 6 once, 7 to 10 never.
    ArchivioEstrazioni->Estrazioni.clear();
    // Columns hold eight places; six numbers are followed by zeros.
    for (const T_Colonna& c : {T_Colonna{1, 2, 3, 4, 5, 6, 0, 0}, T_Colonna{1, 2, 20, 30, 40, 50, 0, 0}}) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Data = QDate(2024, 1, 2);
        e.Comb = c;
        ArchivioEstrazioni->Estrazioni.push_back(e);
    }
    auto p = std::make_unique<T_Personalizzata>(GestoreCondizionamenti);
    p->Linguaggio = 1;
    p->ScriptBasic = QStringList{"Function Calcola", "  return uscitenumero(combinazione(1))", "End Function"};
    p->TabPunti->Presenza.Usata = true;
    // Only a script result of 2 is accepted. The script looks up the first number of the column,
    // so one starting with 3, which came out once, is rejected.
    for (int v = 0; v <= p->TabPunti->Max; ++v) p->TabPunti->Presenza.Valori[size_t(v)].Stato = v == 2 ? 1 : 0;
    GestoreCondizionamenti->ImpostaCondizione(24, std::move(p));
    s.Pronostico = Da1A(10);
    // Messages already present are counted, not cleared, so any message added by the runs, such as
    // a script error, would change the size.
    const auto messaggiAvvio = avvio.messaggi.Messaggi.size();   // the missing archive's
    ASSERT_TRUE(s.Sviluppa());
    // The columns that start with 1 or 2: C(9, 5) + C(8, 5).
    EXPECT_EQ(s.ColonneFinali, 126 + 56);
    EXPECT_EQ(EngineArchivio, nullptr);  // made for the run only
    EXPECT_EQ(avvio.messaggi.Messaggi.size(), messaggiAvvio);

    // Tables that exist already (the editor's) are used and kept.
    TEngine editore;
    EngineArchivio = &editore;
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(s.ColonneFinali, 126 + 56);
    EXPECT_EQ(EngineArchivio, &editore);
    // The global still points at the local editore, so it is cleared before the test ends.
    EngineArchivio = nullptr;
}
