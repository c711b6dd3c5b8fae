// The scripted condition reading the program through the real script context:
// the column under test, a small archive with its filter, the archive tables,
// the method tables, the current draw and the running method's hook.
#include <memory>

#include "SupportoArchivio.h"
#include "SupportoCondizioni.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/TContestoScriptProgramma.h"
#include "conditions/T_Personalizzata.h"
#include "core/TEngine.h"
#include "core/TEngineMetodi.h"
#include "core/TRegistroMessaggi.h"
#include "platform/script/TScriptController.h"

namespace {
struct TAmbienteProgramma : TAmbienteCondizioni {
    TContestoScriptProgramma contesto;
    TContestoScript* precedente = ScriptController->Contesto();
    int32_t indicePrecedente = IndiceEstrazioneCorrente;
    TRegistroMessaggi messaggi;
    // Draws 1..4 (1-based positions as the scripts see them).
    TArchivioDiProva archivio{{1, 2, 3, 4, 5, 6}, {1, 10, 20, 30, 40, 50}, {2, 11, 21, 31, 41, 51},
                              {1, 12, 22, 32, 42, 52}};
    TAmbienteProgramma() { ScriptController->ImpostaContesto(&contesto); }
    ~TAmbienteProgramma() {
        ScriptController->ImpostaContesto(precedente);
        IndiceEstrazioneCorrente = indicePrecedente;
        EngineArchivio = nullptr;
        EngineMetodi = nullptr;
    }
};

// The value the condition computes for the column with a one-line Basic body.
int64_t Valore(TAmbienteProgramma& amb, const QString& espressione, const T_Colonna& colonna) {
    T_Personalizzata p(&amb.gestore);
    p.Linguaggio = 1;
    p.ScriptBasic = QStringList{"Function Calcola", "  return " + espressione, "End Function"};
    p.TabPunti->Presenza.Usata = true;
    for (int v = 0; v <= p.TabPunti->Max; ++v) p.TabPunti->Presenza.Valori[size_t(v)].Stato = 1;
    EXPECT_TRUE(p.Prepara()) << p.Motore->Errore().messaggio.toStdString();
    int64_t v = -1;
    EXPECT_TRUE(p.CalcolaValori(colonna, v)) << p.ErroreEsecuzione.toStdString();
    return v;
}
}  // namespace

TEST(ContestoScriptProgramma, ColonnaArchivioEEstrazioneCorrente) {
    TAmbienteProgramma amb;
    IndiceEstrazioneCorrente = 2;   // the third draw: 2 11 21 31 41 51
    const T_Colonna colonna = Colonna({3, 10, 11, 12, 40, 90});
    struct Caso {
        const char* espressione;
        int64_t valore;
    };
    const Caso casi[] = {
        {"combinazione(1) * 100 + combinazione(lunghezzacomb)", 390},
        {"combinazione(7) + combinazione(0) + combinazione(9)", 0},
        {"estrazioniinmemoria * 100 + estrazione(2, 2)", 410},
        {"estrazione(estrazioniinmemoria, 6)", 52},
        {"estrazione(5, 1) + estrazione(0, 1)", 0},   // outside the archive
        {"estrazione(1, 7)", 1},                      // the Jolly
        {"numeroestrazione(3)", 3},
        {"EstrazioneCorrente * 100 + E2", 311},
        {"datatonumestr(\"05/01/2020\")", 3},          // draws on the 3rd, 4th, 5th, 6th of January
        {"CInt(estrazionecontieneambo(4, 12, 52)) * 10 + CInt(estrazionecontieneambo(4, 12, 53))", 10},
        {"CInt(estrazioneaccettata(1))", 1},      // no filter: every draw
        // No archive tables, no method tables: 0.
        {"ritardonumero(1) + uscitenumero(1) + usciteambo(1, 2) + numerofrequente(1)", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.espressione);
        EXPECT_EQ(Valore(amb, c.espressione, colonna), c.valore);
    }
    EXPECT_TRUE(amb.messaggi.Messaggi.isEmpty());
}

TEST(ContestoScriptProgramma, TabelleDellArchivioEDeiMetodi) {
    TAmbienteProgramma amb;
    const T_Colonna colonna = Colonna({1, 2, 3, 4, 5, 6});
    {
        TEngine tabelle;
        EngineArchivio = &tabelle;
        // 1 came out in draws 1, 2, 4; 2 in 1 and 3; the pair {1, 2} only in draw 1.
        EXPECT_EQ(Valore(amb, "uscitenumero(1) * 10 + ritardonumero(1)", colonna), 30);
        EXPECT_EQ(Valore(amb, "uscitenumero(2) * 10 + ritardonumero(2)", colonna), 21);
        EXPECT_EQ(Valore(amb, "usciteambo(1, 2) * 10 + ritardoambo(2, 1)", colonna), 13);
        EXPECT_EQ(Valore(amb, "uscitenumero(91) + ritardoambo(3, 3)", colonna), 0);
        EngineArchivio = nullptr;
    }
    {
        TEngineMetodi metodi;
        metodi.Riordina(4);   // every draw
        EngineMetodi = &metodi;
        // Most delayed: 7 (never out, lowest of its kind); most frequent: 1.
        EXPECT_EQ(Valore(amb, "numeroritardato(1) * 100 + numerofrequente(1)", colonna), 701);
        EngineMetodi = nullptr;
    }
    // The archive's filter: from the third draw on.
    amb.archivio.archivio.ClasseDiEstrazioni.Tutte = false;
    amb.archivio.archivio.ClasseDiEstrazioni.PosizioneIniziale = 2;
    EXPECT_EQ(Valore(amb, "CInt(estrazioneaccettata(2)) * 10 + CInt(estrazioneaccettata(3))", colonna), 1);
    TEngine filtrate;
    EngineArchivio = &filtrate;
    EXPECT_EQ(Valore(amb, "uscitenumero(1) * 10 + uscitenumero(2)", colonna), 11);
    EXPECT_TRUE(amb.messaggi.Messaggi.isEmpty());
}

TEST(ContestoScriptProgramma, PronosticoMultiploAlMetodoInCorso) {
    TAmbienteProgramma amb;
    IndiceEstrazioneCorrente = 1;   // 1 10 20 30 40 50: many pairs at distance 10
    const T_Colonna colonna = Colonna({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Valore(amb, "NumeriDistanza(10, 1)", colonna), 10);   // no method: nothing raised
    int segnalati = 0;
    amb.contesto.AlPronosticoMultiplo = [&] { ++segnalati; };
    EXPECT_EQ(Valore(amb, "NumeriDistanza(10, 2)", colonna), 20);
    EXPECT_EQ(segnalati, 1);
    EXPECT_EQ(Valore(amb, "NumeriDistanza(9, 1)", colonna), 1);     // 1 and 10 only
    EXPECT_EQ(segnalati, 1);
}

TEST(ContestoScriptProgramma, SenzaArchivio) {
    TContestoScriptProgramma c;
    TArchivio* precedente = std::exchange(ArchivioEstrazioni, nullptr);
    TEstrazioneScript e;
    EXPECT_EQ(c.NumeroEstrazioni(), 0);
    EXPECT_FALSE(c.Estrazione(0, e));
    EXPECT_FALSE(c.EstrazioneAccettata(0));
    ArchivioEstrazioni = precedente;
}

// An empty historical record answers as a draw number outside the archive:
// no day, no Saturday, no numbers (30/12/1899, day 0, was a Saturday).
TEST(ContestoScriptProgramma, RecordVuotoComeNumeroNonValido) {
    TAmbienteProgramma amb;
    TEstrazione& vuota = amb.archivio.archivio.Estrazioni.front();
    vuota.Comb = T_Colonna{};
    vuota.NumCompl = 0;
    vuota.Data = TEstrazione::SerialeInData(0);
    IndiceEstrazioneCorrente = 1;
    const T_Colonna colonna = Colonna({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Valore(amb, "giornodellestrazione(1) * 10 + CInt(estrazionedelsabato(1))", colonna), 0);
    EXPECT_EQ(Valore(amb, "giornodellestrazione(0) * 10 + CInt(estrazionedelsabato(0))", colonna), 0);
    EXPECT_EQ(Valore(amb, "estrazione(EstrazioneCorrente - 1, 1) * 100 + estrazione(EstrazioneCorrente, 2)", colonna), 10);
    EXPECT_TRUE(amb.messaggi.Messaggi.isEmpty());
}
