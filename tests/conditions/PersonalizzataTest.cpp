// The scripted condition: its default scripts, values from scripts in the
// three syntaxes, compile and run-time failures, out-of-range values, the
// record and the copy.
#include "support/ContestoScriptColonna.h"
#include "SupportoCondizioni.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/T_Personalizzata.h"
#include "core/TRegistroMessaggi.h"
#include "platform/script/TScript.h"
#include "platform/script/TScriptController.h"

namespace {

// Puts a test column context into the shared script controller for the life of the object and
// gives the earlier one back at the end. Tests declare it before their conditions, so the context
// is in place when scripts are compiled and run.
struct TAmbienteScript : TAmbienteCondizioni {
    testsupport::TContestoColonna contesto;
    // Saved by the member initializer, which runs before the constructor body replaces the
    // context.
    TContestoScript* precedente = ScriptController->Contesto();
    // Collects the messages the conditions send out, so that tests can count them; it is not
    // handed to the conditions.
    TRegistroMessaggi messaggi;
    TAmbienteScript() { const_cast<TScriptController*>(ScriptController)->ImpostaContesto(&contesto); }
    // The destructor body runs before the members are destroyed, so the controller lets go of
    // contesto while it still exists.
    ~TAmbienteScript() { const_cast<TScriptController*>(ScriptController)->ImpostaContesto(precedente); }
};

// Accepts exactly the presence values from da to a. Values outside the range are switched off as
// well, so a second call replaces the first one instead of adding to it.
void Accetta(T_Punteggio_Common& t, int da, int a) {
    t.Presenza.Usata = true;
    for (int v = 0; v <= t.Max; ++v) t.Presenza.Valori[size_t(v)].Stato = (v >= da && v <= a) ? 1 : 0;
}

// Thirteen starting numbers with three shapes each, 39 columns. The shift b opens a gap after the
// first number: a = 1 with b = 1 gives 1 3 4 5 6 7.
std::vector<T_Colonna> Campione() {
    std::vector<T_Colonna> v;
    for (int a = 1; a <= 85; a += 7)
        for (int b = 0; b < 3; ++b) v.push_back(Colonna({a, a + 1 + b, a + 2 + b, a + 3 + b, a + 4 + b, a + 5 + b}));
    return v;
}
}  // namespace

TEST(Personalizzata, PredefinitiDelleTreSintassiDannoZero) {
    TAmbienteScript amb;
    // 0 is Pascal, 1 is Basic and 2 is JScript.
    for (int linguaggio : {0, 1, 2}) {
        SCOPED_TRACE(linguaggio);
        T_Personalizzata p(&amb.gestore);
        EXPECT_EQ(p.Linguaggio, 1);
        EXPECT_EQ(p.Tipo, 24);
        EXPECT_EQ(p.Nome, "Personalizzata");
        p.Linguaggio = linguaggio;
        // Only zero is accepted, so VerificaColonna succeeds only if the default script gives 0.
        Accetta(*p.TabPunti, 0, 0);
        ASSERT_TRUE(p.Prepara()) << p.Motore->Errore().messaggio.toStdString();
        for (const T_Colonna& c : Campione()) {
            int64_t v = -1;
            ASSERT_TRUE(p.CalcolaValori(c, v));
            EXPECT_EQ(v, 0);
            // CalcolaValori makes its argument the current column, which is why VerificaColonna
            // below needs no assignment.
            EXPECT_EQ(ColonnaCorrente, c);
            EXPECT_TRUE(p.VerificaColonna());
        }
        // The opposite choice: with zero left out, the same scripts must have the same columns
        // refused. This shows that the earlier acceptance did not come from an idle condition.
        Accetta(*p.TabPunti, 1, 999);
        ASSERT_TRUE(p.Prepara());
        for (const T_Colonna& c : Campione()) {
            // Set by hand here, because CalcolaValori is not called in this loop.
            ColonnaCorrente = c;
            EXPECT_FALSE(p.VerificaColonna());
        }
    }
    // The stored Pascal text has no main block; the compiled one has.
    T_Personalizzata p(&amb.gestore);
    EXPECT_EQ(p.ScriptPascal.size(), 4);
    EXPECT_FALSE(p.ScriptPascal.contains(QStringLiteral("end.")));
    EXPECT_EQ(p.Descrizione.value(0), QStringLiteral(" La visualizzazione dello script non è abilitata."));
    EXPECT_TRUE(amb.messaggi.Messaggi.isEmpty());
}

TEST(Personalizzata, ValoriDegliScript) {
    TAmbienteScript amb;
    struct Caso {
        int linguaggio;
        QStringList testo;
        T_Colonna colonna;
        int64_t valore;
    };
    // Places count from 1. By hand: 3 + 90 = 93; the sum 166 mod 100 = 66; the second number 7 * 3
    // = 21; 8 / 2 = 4, a whole real.
    const Caso casi[] = {
        {1, {"Function Calcola", "  return combinazione(1) + combinazione(6)", "End Function"},
         Colonna({3, 10, 11, 12, 40, 90}), 93},
        {0,
         {"function Calcola: Integer;", "var i, s: Integer;", "begin", "  s := 0;",
          "  for i := 1 to lunghezzacomb do", "    s := s + combinazione(i);", "  Result := s mod 100;", "end;"},
         Colonna({3, 10, 11, 12, 40, 90}), 66},
        {2, {"function calcola() {", "  return combinazione(2) * 3;", "}"}, Colonna({1, 7, 8, 9, 10, 11}), 21},
        // A real with no fractional part is taken as an integer.
        {1, {"Function Calcola", "  return combinazione(2) / 2", "End Function"}, Colonna({1, 8, 9, 10, 11, 12}), 4},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.join(' ').toStdString());
        T_Personalizzata p(&amb.gestore);
        p.Linguaggio = c.linguaggio;
        // Script gives access to the text of the given language, so this replaces the default that
        // Prepara would otherwise compile.
        p.Script(c.linguaggio) = c.testo;
        // The whole range is accepted: the table has to be in use for the condition to be active,
        // and no value here should be refused.
        Accetta(*p.TabPunti, 0, 999);
        ASSERT_TRUE(p.Prepara()) << p.Motore->Errore().messaggio.toStdString();
        int64_t v = -1;
        ASSERT_TRUE(p.CalcolaValori(c.colonna, v)) << p.ErroreEsecuzione.toStdString();
        EXPECT_EQ(v, c.valore);
    }
    EXPECT_TRUE(amb.messaggi.Messaggi.isEmpty());
}

TEST(Personalizzata, ErroriDiCompilazione) {
    TAmbienteScript amb;
    struct Caso {
        QStringList testo;
        bool attiva;
        int messaggi;
    };
    const Caso casi[] = {
        {{"Function Calcola", "  return (", "End Function"}, true, 1},
        {{"Function Calcola", "  return (", "End Function"}, false, 0},  // inactive: no message
        {{"Function Altro", "  return 1", "End Function"}, true, 1},     // no Calcola
        // Only what the program registers and the standard library exist.
        {{"Function Calcola", "  Shell(\"rm -rf /\")", "  return 0", "End Function"}, true, 1},
        {{"Function Calcola", "  Set o = CreateObject(\"WScript.Shell\")", "  return 0", "End Function"}, true, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.join(' ').toStdString());
        // The environment is shared by the cases, so messages of the previous one must not be
        // counted.
        amb.messaggi.Messaggi.clear();
        T_Personalizzata p(&amb.gestore);
        // Basic is the default language, so this is the text that gets compiled.
        p.ScriptBasic = c.testo;
        if (c.attiva) Accetta(*p.TabPunti, 0, 999);
        // False covers both an inactive condition and a failed compilation; the number of messages
        // tells them apart.
        EXPECT_FALSE(p.Prepara());
        ASSERT_EQ(amb.messaggi.Messaggi.size(), c.messaggi);
        // The engine's own text after the line that says what happened.
        if (c.messaggi) {
            // Only the first line is fixed; what the engine adds after it is left free.
            EXPECT_TRUE(amb.messaggi.Testi()[0].startsWith("Errore nel codice sorgente\n"));
        }
    }
}

// A script that fails while running must not stop the run or refuse columns. The condition reports
// once, switches itself off and lets everything through until it is prepared again.
TEST(Personalizzata, ErroreInEsecuzioneSpegneLaCondizioneUnaVolta) {
    TAmbienteScript amb;
    const QStringList casi[] = {
        {"Function Calcola", "  return 10 \\ (5 - combinazione(1)) + 20", "End Function"},  // 0 at 5
        {"Function Calcola", "  If combinazione(1) = 5 Then", "    return \"x\"", "  End If", "  return 3",
         "End Function"},
        {"Function Calcola", "  If combinazione(1) = 5 Then", "    return 2.5", "  End If", "  return 3",
         "End Function"},
        {"Function Calcola", "  If combinazione(1) = 5 Then", "    return", "  End If", "  return 3",
         "End Function"},
    };
    for (const QStringList& testo : casi) {
        SCOPED_TRACE(testo.join(' ').toStdString());
        amb.messaggi.Messaggi.clear();
        T_Personalizzata p(&amb.gestore);
        p.ScriptBasic = testo;
        Accetta(*p.TabPunti, 1, 999);
        ASSERT_TRUE(p.Prepara()) << p.Motore->Errore().messaggio.toStdString();
        ColonnaCorrente = Colonna({1, 2, 3, 4, 5, 6});
        // A good column first, to show that the script compiled and that its value is accepted
        // before the failure.
        EXPECT_TRUE(p.VerificaColonna());
        // The failing column, then more columns: one message, the condition
        // off, the run going on without it.
        for (int primo : {5, 5, 1, 5}) {
            ColonnaCorrente = Colonna({primo, 20, 30, 40, 50, 60});
            // True even for the column on which the script fails: a broken script does not count
            // as a refusal.
            EXPECT_TRUE(p.VerificaColonna());
            // Accumulating and listing errors also depend on the script's value, so they are
            // called after the failure to show that they add no second message.
            p.AccumulaColonna();
            p.ElencaErrori();
        }
        EXPECT_FALSE(p.Attiva);
        EXPECT_FALSE(p.ErroreEsecuzione.isEmpty());
        EXPECT_EQ(amb.messaggi.Messaggi.size(), 1);
        // A new preparation starts clean.
        EXPECT_TRUE(p.Prepara());
        EXPECT_TRUE(p.ErroreEsecuzione.isEmpty());
    }
}

TEST(Personalizzata, ValoriFuoriIntervalloRifiutatiEContati) {
    TAmbienteScript amb;
    T_Personalizzata p(&amb.gestore);
    p.ScriptBasic = QStringList{"Function Calcola", "  return combinazione(1) * 100 - 200", "End Function"};
    Accetta(*p.TabPunti, 0, 999);
    ASSERT_TRUE(p.Prepara());
    p.AzzeraStatistiche();
    struct Caso {
        int primo;
        bool accettata;
    };
    // The script gives first number * 100 - 200: 1 gives -100, 2 gives 0, 11 gives 900, 12 gives
    // 1000 and 50 gives 4800. Accepted values run from 0 to 999, so the cases sit on both sides of
    // each end.
    const Caso casi[] = {{1, false}, {2, true}, {11, true}, {12, false}, {50, false}};
    int fuori = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.primo);
        ColonnaCorrente = Colonna({c.primo, 60, 70, 80, 85, 90});
        EXPECT_EQ(p.VerificaColonna(), c.accettata);
        p.AccumulaColonna();
        // A refused column adds 2, because VerificaColonna and AccumulaColonna each evaluate it
        // and each count it. Three refused columns bring the counter to 6.
        fuori += c.accettata ? 0 : 2;
        EXPECT_EQ(p.FuoriIntervallo, fuori);
    }
    // Only the columns starting with 2 and 11 reach the statistics.
    EXPECT_EQ(p.StatPunti->TotaleEventi, 2);
    EXPECT_EQ(p.StatPunti->MassimoValore, 999);  // never grown by a wild value
    amb.gestore.ListaErrori.clear();
    ColonnaCorrente = Colonna({50, 60, 70, 80, 85, 90});
    p.ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    // The list shows the value as computed, 50 * 100 - 200, not cut to the end of the range.
    EXPECT_EQ(amb.gestore.ListaErrori[0].Punteggio, "4800");
    EXPECT_TRUE(amb.messaggi.Messaggi.isEmpty());
    // Unlike a script error, a value out of range neither sends a message nor switches the
    // condition off.
    EXPECT_TRUE(p.Attiva);
}

TEST(Personalizzata, RecordECopia) {
    TAmbienteScript amb;
    T_Personalizzata p(&amb.gestore);
    p.Linguaggio = 2;
    p.ScriptNascosto = true;
    p.Abilitata = false;
    // The accented letter is there for the encoding: the size computed below allows one byte for
    // each character.
    p.ScriptJScript = QStringList{"function calcola() {", "  return 7; // è", "}"};
    // Set directly, without marking the presence part as used, which matters for the Prepara of
    // the loaded copy further down.
    p.TabPunti->Presenza.Valori[7].Stato = 1;
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return p.Salva(f); });
    auto lista = [](const QStringList& l) {
        int n = 4;
        for (const QString& s : l) n += 4 + int(s.size());
        return n;
    };
    EXPECT_EQ(d.size(), 1 + 4024 + 1 + 1 + 4 + lista(p.ScriptPascal) + lista(p.ScriptBasic) +
                            lista(p.ScriptJScript) + lista(p.Descrizione));
    EXPECT_EQ(uint8_t(d[0]), 24);
    T_Personalizzata l(&amb.gestore);
    qint64 rimasti = -1;
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }, &rimasti));
    // Nothing is left over, so Carica consumed exactly what Salva wrote after the type byte.
    EXPECT_EQ(rimasti, 0);
    EXPECT_EQ(l.Linguaggio, 2);
    EXPECT_TRUE(l.ScriptNascosto);
    EXPECT_FALSE(l.Abilitata);
    EXPECT_EQ(l.ScriptJScript, p.ScriptJScript);
    EXPECT_EQ(l.ScriptBasic, p.ScriptBasic);
    EXPECT_EQ(l.Descrizione, p.Descrizione);
    EXPECT_EQ(l.TabPunti->Presenza.Valori[7].Stato, 1);

    // A language outside the three is refused; the condition stays as it was.
    QByteArray guasto = d.mid(1);
    // With the type byte gone, the 4 bytes of the language start after the 4024-byte block and two
    // single bytes, at offset 4026.
    guasto[4024 + 2] = 3;
    T_Personalizzata g(&amb.gestore);
    EXPECT_FALSE(LeggiDaMemoria(guasto, [&](TFileBinario& f) { return g.Carica(f); }));
    EXPECT_EQ(g.Linguaggio, 1);
    // The damaged record says disabled, yet g is still enabled: the fields read before the bad
    // language were not applied.
    EXPECT_TRUE(g.Abilitata);
    // Drops the last five bytes, so the record ends inside its final list.
    EXPECT_FALSE(LeggiDaMemoria(d.mid(1, d.size() - 6), [&](TFileBinario& f) { return g.Carica(f); }));
    // Four lines are the default text; the record holds three. The scripts read before the cut
    // were not kept.
    EXPECT_EQ(g.ScriptJScript.size(), 4);

    // The copy has the texts and stays uncompiled until its own Prepara.
    l.Abilitata = true;
    // Prepara may return false only because the table is not active; with an active table it has
    // to succeed.
    ASSERT_TRUE(l.Prepara() || !l.TabPunti->Attivo);
    T_Personalizzata c(&amb.gestore);
    c.Assegna(l);
    EXPECT_EQ(c.ScriptJScript, l.ScriptJScript);
    EXPECT_EQ(c.Linguaggio, 2);
    EXPECT_FALSE(c.Motore->Compilato());
    // The result is ignored for the same reason. What counts is that the copied script is compiled
    // now, so that CalcolaValori gives its 7.
    c.Prepara();
    int64_t v = 0;
    ASSERT_TRUE(c.CalcolaValori(Colonna({1, 2, 3, 4, 5, 6}), v));
    EXPECT_EQ(v, 7);
}
